/*
 * Keeps a document's path, title, modified flag and list of views, and runs the prompts around
 * saving and opening. Saving goes from SaveModified through DoFileSave to DoSave, which finds a
 * path and calls OnSaveDocument; a FALSE anywhere on the way stops the caller's action. The base
 * versions of the open and save handlers only check the file and reset state, so reading and
 * writing contents falls to derived classes. Views are not owned: AddView and RemoveView keep the
 * list and each view's back pointer in step.
 */
#include "platform/ui/Document.h"

#include "platform/ui/DocTemplate.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace
{

// The file name of a path, whichever separator it uses.
CString FileNameOf(const CString& path)
{
    // "C:\docs\a.txt" gives "a.txt"; a path without a separator is returned whole, and one ending
    // in a separator gives an empty name.
    const std::string& s = path.str();
    const size_t slash = s.find_last_of("/\\");
    return CString(slash == std::string::npos ? s : s.substr(slash + 1));
}

} // namespace

CDocument::~CDocument()
{
    // A view may outlive its document, so its pointer back is cleared here.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    const CString path(lpszPathName);
    std::error_code error;
    // The overload with an error code reports failure as false instead of throwing.
    const bool isFile = !path.IsEmpty() && std::filesystem::is_regular_file(path.str(), error);
    std::ifstream probe;
    if (isFile)
        probe.open(path.str(), std::ios::binary);
    if (!probe.is_open()) {
        // The class library's texts: a name that leads to no file, or a file it may not read.
        AfxMessageBox(isFile ? "Impossible d'ouvrir le document." : "Nom de fichier non valide.",
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The old contents go only once the file has proved readable, so a refused path leaves the
    // document untouched; OpenDocumentFile relies on this.
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR /*lpszPathName*/)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The frames are gathered first because destroying one can take its views out of m_views
    // during the loop. A frame that holds two views is listed once and so destroyed once.
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_views)
        if (CFrameWnd* frame = view->GetParentFrame();
            frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    for (CFrameWnd* frame : frames)
        frame->DestroyWindow();
    DeleteContents();
}

void CDocument::DeleteContents() {}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    const CString name = m_strTitle.IsEmpty() ? CString("Sans nom") : m_strTitle;
    // The literal is split after \xE9 because the next letter, e, is a hex digit and would be read
    // as part of the escape.
    const CString prompt = CString("Enregistrer les modifications apport\xE9") + "es \xE0 " + name + "?";
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A save that fails or is cancelled counts as a refusal, so unsaved changes are not
        // dropped.
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    // A document that has never had a path passes null, which makes DoSave ask for one.
    return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strPathName));
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString path(lpszPathName);
    if (path.IsEmpty()) {
        CString extension;
        CString filter;
        if (m_pDocTemplate) {
            m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt);
            filter = m_pDocTemplate->GetFileFilter();
        }
        // The dialog takes the extension without its dot.
        if (!extension.IsEmpty() && extension.str()[0] == '.')
            extension = CString(extension.str().substr(1));
        CFileDialog dialog(FALSE, extension.IsEmpty() ? nullptr : static_cast<LPCTSTR>(extension), m_strTitle,
                           OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           filter.IsEmpty() ? nullptr : static_cast<LPCTSTR>(filter));
        if (dialog.DoModal() != IDOK)
            return FALSE;
        path = dialog.GetPathName();
    }
    if (!OnSaveDocument(path))
        return FALSE;
    // Without bReplace the document keeps its former path and title, as when saving a copy.
    if (bReplace)
        SetPathName(path);
    return TRUE;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    m_bModified = bModified ? TRUE : FALSE;
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = CString(lpszPathName);
    SetTitle(FileNameOf(m_strPathName));
    if (bAddToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = CString(lpszTitle);
    for (CView* view : m_views)
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A null sender updates every view. OnUpdate must not add or remove views, since that would
    // invalidate this loop.
    for (CView* view : m_views)
        if (view != pSender)
            view->OnUpdate(pSender, lHint, pHint);
}

POSITION CDocument::GetFirstViewPosition() const
{
    // A position is the index of the view plus one, so that no position is null.
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    const auto index = reinterpret_cast<std::uintptr_t>(rPosition);
    if (index == 0 || index > m_views.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    // With three views, position 1 returns the first view and moves on to 2; position 3 returns
    // the last and becomes null, which ends the caller's loop.
    rPosition = index < m_views.size() ? reinterpret_cast<POSITION>(index + 1) : nullptr;
    return m_views[index - 1];
}

void CDocument::AddView(CView* pView)
{
    // A view already listed is not added twice, so one RemoveView is enough to detach it.
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    const auto it = std::find(m_views.begin(), m_views.end(), pView);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    pView->m_pDocument = nullptr;
}
