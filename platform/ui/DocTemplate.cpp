/*
 * Builds a document and its frame from runtime classes and brings them to the state of a new or an
 * opened file. OpenDocumentFile drives the work: it asks the current document whether it may be
 * replaced, makes what is missing, lets the document fill itself, then has the frame show it. The
 * document comes before the frame because the creation context hands it on. A frame made by a call
 * that then fails is dropped again, while one from an earlier call stays.
 */
#include "platform/ui/DocTemplate.h"

#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Resources.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    CString whole;
    AfxLoadString(m_nIDResource, whole);
    // The index is the enumerator's value, so the order of DocStringIndex must match the order of
    // the parts in the resource string. rString is overwritten even when the result is FALSE.
    rString = ResourceSubString(whole, static_cast<int>(index));
    return rString.IsEmpty() ? FALSE : TRUE;
}

CString CDocTemplate::GetFileFilter() const
{
    CString name;
    CString extension;
    CString filter;
    // A document name "Texte" with extension ".txt" gives "Texte|*.txt|" before the general entry.
    // If either part is missing, only the general entry remains. The double bar ends the list.
    if (GetDocString(name, filterName) && GetDocString(extension, filterExt))
        filter = name + "|*" + extension + "|";
    return filter + "Tous les fichiers (*.*)|*.*||";
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    auto* document = dynamic_cast<CDocument*>(object);
    // The cast gives null both for no object and for one of another class; deleting null does
    // nothing, so one branch serves both.
    if (!document) {
        delete object;
        return nullptr;
    }
    document->SetDocTemplate(this);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc)
{
    CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = frame;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    if (!GetDocString(title, docName))
        title = "Sans nom";
    pDocument->SetTitle(title);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    Release();
}

void CSingleDocTemplate::Release()
{
    // Both pointers end up null, so a later OpenDocumentFile makes a new pair.
    m_frame.reset();
    m_document.reset();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    bool createdDocument = false;
    if (m_document) {
        if (!m_document->SaveModified())
            return nullptr;
    } else {
        m_document.reset(CreateNewDocument());
        if (!m_document)
            return nullptr;
        createdDocument = true;
    }
    CDocument* document = m_document.get();
    bool createdFrame = false;
    if (!m_frame) {
        m_frame.reset(CreateNewFrame(document));
        if (!m_frame) {
            if (createdDocument)
                m_document.reset();
            return nullptr;
        }
        createdFrame = true;
    }
    // A first document that cannot be made takes its new frame with it.
    const auto dropNewFrame = [&] {
        if (createdFrame) {
            m_frame->DestroyWindow();
            m_frame.reset();
            if (createdDocument)
                m_document.reset();
        }
    };

    if (!lpszPathName) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            dropNewFrame();
            return nullptr;
        }
    } else {
        // The flag is cleared so that it can tell afterwards what a failed open did. Still clear
        // means the old contents stand and the saved flag is put back; set means they are gone.
        const BOOL wasModified = document->IsModified();
        document->SetModifiedFlag(FALSE);
        if (!document->OnOpenDocument(lpszPathName)) {
            if (createdFrame) {
                dropNewFrame();
            } else if (!document->IsModified()) {
                document->SetModifiedFlag(wasModified);
            } else {
                // The failed open emptied the document: what shows is a new one.
                SetDefaultTitle(document);
                document->OnNewDocument();
            }
            return nullptr;
        }
        document->SetPathName(lpszPathName);
    }

    CWinApp* app = AfxGetApp();
    // The first frame becomes the main window before it is shown, unless the application already
    // has one.
    if (createdFrame && app && !app->m_pMainWnd)
        app->m_pMainWnd = m_frame.get();
    m_frame->InitialUpdateFrame(document, bMakeVisible);
    return document;
}
