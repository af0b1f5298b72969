/*
 * Keeps the state behind the viewer's picture and changes it on toolbar and menu commands.
 * OnCmdMsg maps a command to its handler, a display handler switches flags and calls
 * UpdateAllViews, and the view's next paint fetches the flags through DisplayModes; update queries
 * read flags back to set the checks of their commands. The palette is a separate window governed
 * by a pointer and a shown flag, which OnShowPalette changes together. File commands that the
 * viewer does not offer are answered with a message here, before the class library can handle
 * them.
 */
#include "viewer/MyDrawDoc.h"

#include "desktop/TableWindows.h"
#include "foundation/FilePath.h"
#include "foundation/gdi/ScreenFonts.h"
#include "model/ColourClass.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/View.h"
#include "viewer/ColourClassPalette.h"
#include "viewer/Draw3D.h"
#include "viewer/ViewerResources.h"

IMPLEMENT_DYNCREATE(CMyDrawDoc, CDocument)

namespace {

constexpr int SCROLL_WIDTH = 1000;
constexpr int SCROLL_HEIGHT = 12000;
constexpr int SCROLL_STEP_DIVISOR = 10;

void ShowInformation(const char* text)
{
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

} // namespace

CMyDrawDoc::CMyDrawDoc()
{
    CreateFontTables();
    BuildColourClasses();
    // Set before the first reading, which the view starts later; the callback captures nothing, so
    // it holds no pointer to this document.
    results.errorReporter = [](const CString& message) { AfxMessageBox(message, MB_OK | MB_ICONSTOP); };
}

CMyDrawDoc::~CMyDrawDoc()
{
    DestroyPalette(m_palette);
}

BOOL CMyDrawDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

BOOL CMyDrawDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    return CDocument::OnOpenDocument(lpszPathName);
}

void CMyDrawDoc::DeleteContents()
{
    ClearResultFaces(results);
    SetModifiedFlag(FALSE);
}

void CMyDrawDoc::OnCloseDocument()
{
    // Comes before the base call, which takes down the views and may delete this document, because
    // the palette was made with this document as its owner.
    ClosePalette();
    CDocument::OnCloseDocument();
}

BOOL CMyDrawDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND) {
        switch (nID) {
        case ID_SHOW_CELLS:
            return AfxRunCommand(pHandlerInfo, [this] { OnShowCells(); });
        case ID_SHOW_CELL_PLOTS:
            return AfxRunCommand(pHandlerInfo, [this] { OnShowCellPlots(); });
        case ID_SHOW_TRIANGLE_PLOTS:
            return AfxRunCommand(pHandlerInfo, [this] { OnShowTrianglePlots(); });
        case ID_SHOW_MESH:
            return AfxRunCommand(pHandlerInfo, [this] { OnShowMesh(); });
        case ID_SHOW_PALETTE:
            return AfxRunCommand(pHandlerInfo, [this] { OnShowPalette(); });
        case ID_ISOVALUES:
        case ID_MAPPING:
        case ID_NO_DISPLAY:
        case ID_FILE_OPEN:
        case ID_FILE_SAVE:
        case ID_FILE_SAVE_AS:
            return AfxRunCommand(pHandlerInfo, [this] { OnFeatureUnavailable(); });
        case ID_VIEWER_HELP:
            return AfxRunCommand(pHandlerInfo, [this] { OnHelp(); });
        default:
            break;
        }
    } else if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
        auto* item = static_cast<CCmdUI*>(pExtra);
        switch (nID) {
        case ID_SHOW_TRIANGLE_PLOTS:
            item->SetCheck(showTrianglePlots ? 1 : 0);
            return TRUE;
        case ID_SHOW_MESH:
            item->SetCheck(showMesh ? 1 : 0);
            return TRUE;
        case ID_SHOW_PALETTE:
            item->SetCheck(paletteShown ? 1 : 0);
            return TRUE;
        default:
            break;
        }
    }
    return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMyDrawDoc::GetScrollSizes(CSize& total, CSize& page, CSize& line) const
{
    total = CSize(SCROLL_WIDTH, SCROLL_HEIGHT);
    // A page is 1000 / 10 = 100 by 12000 / 10 = 1200, and a line is 100 / 10 = 10 by 1200 / 10 =
    // 120.
    page = CSize(total.cx / SCROLL_STEP_DIVISOR, total.cy / SCROLL_STEP_DIVISOR);
    line = CSize(page.cx / SCROLL_STEP_DIVISOR, page.cy / SCROLL_STEP_DIVISOR);
}

void CMyDrawDoc::SetPathTexts(const char* path)
{
    // A null path is read as an empty one, so the text class does not receive a null pointer.
    const CFilePath split{CTextString(path ? path : "")};
    fullPath = split.GetFullPath().GetText();
    basePath = (split.GetDirectory() + split.GetName()).GetText();
    extension = split.GetExtension().GetText();
    name = split.GetName().GetText();
    noFile = fullPath.IsEmpty() ? 1 : 0;
}

ResultDisplayModes CMyDrawDoc::DisplayModes() const
{
    ResultDisplayModes modes;
    modes.cells = showCells != 0;
    modes.trianglePlots = showTrianglePlots != 0;
    modes.cellPlots = showCellPlots != 0;
    modes.mesh = showMesh != 0;
    return modes;
}

void CMyDrawDoc::OnShowCells()
{
    // Set rather than toggled: a second press leaves the cells on. The mesh flag is independent
    // and stays as it was.
    showCells = 1;
    showCellPlots = 0;
    showTrianglePlots = 0;
    UpdateAllViews(nullptr);
}

void CMyDrawDoc::OnShowCellPlots()
{
    // A second press takes this flag from 1 back to 0, and with the other two cleared below only
    // the mesh can remain in view.
    showCellPlots = showCellPlots ? 0 : 1;
    showCells = 0;
    showTrianglePlots = 0;
    UpdateAllViews(nullptr);
}

void CMyDrawDoc::OnShowTrianglePlots()
{
    showTrianglePlots = showTrianglePlots ? 0 : 1;
    showCellPlots = 0;
    UpdateAllViews(nullptr);
}

void CMyDrawDoc::OnShowMesh()
{
    showMesh = showMesh ? 0 : 1;
    UpdateAllViews(nullptr);
}

void CMyDrawDoc::OnShowPalette()
{
    // Tested before the flag flips below: from 0 a window is made and the flag becomes 1, and the
    // next call destroys it and returns the flag to 0.
    if (paletteShown && m_palette)
        DestroyPalette(m_palette);
    else
        CreatePalette();
    paletteShown = paletteShown ? 0 : 1;
}

void CMyDrawDoc::CreatePalette()
{
    DestroyPalette(m_palette);
    m_palette = CreateColourClassPalette(this);
}

void CMyDrawDoc::ClosePalette()
{
    // Without this test, closing a document that shows no palette would open one, because
    // OnShowPalette toggles.
    if (paletteShown)
        OnShowPalette();
}

void CMyDrawDoc::OnFeatureUnavailable()
{
    ShowInformation(FEATURE_UNAVAILABLE_MESSAGE);
}

void CMyDrawDoc::OnHelp()
{
    ShowInformation(VIEWER_HELP_MESSAGE);
}

CWnd* CMyDrawDoc::GetFirstView()
{
    POSITION pos = GetFirstViewPosition();
    // A null position means that no view is attached, so callers must expect a null result.
    return pos ? GetNextView(pos) : nullptr;
}

void CMyDrawDoc::UpdateViews(bool /*rebuild*/)
{
    UpdateAllViews(nullptr);
}
