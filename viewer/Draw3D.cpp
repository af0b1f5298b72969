/*
 * Shows the results model of the document as a picture the user can drag and zoom, and cuts the
 * menu down to what the viewer offers. An initial update empties the faces, reads the files into
 * the document and asks for a repaint; OnDraw then hands the model, the client area and the
 * display flags to the scene. Dragging changes the scene, while the zoom commands change the
 * mapping kept in the document's results, and both leave the drawing to the next paint. The
 * closing of the palette arrives as a window message and is passed to the document, which owns
 * that window.
 */
#include "viewer/Draw3D.h"

#include "desktop/PaletteOwner.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MessageBox.h"
#include "viewer/MyDrawDoc.h"
#include "viewer/ViewerResources.h"

IMPLEMENT_DYNCREATE(CDraw3D, CScrollView)

const char* const RESULTS_BASE_NAME = "sample1";
// The literal is split after \xe9 because a hexadecimal escape takes in the hex digits that follow
// it, and the next letter, e, is one.
const char* const VIEWER_HELP_MESSAGE = "L'aide doit \xeatre appell\xe9" "e \xe0 partir du modeller ...";
const char* const FEATURE_UNAVAILABLE_MESSAGE = "Fonctionnalit\xe9 absente de cette version ...";

namespace {

// The position of the last popup whose first item is the command; -1 when there is none.
int FindPopup(CMenu* menuBar, UINT firstCommand)
{
    for (int pos = static_cast<int>(menuBar->GetMenuItemCount()) - 1; pos >= 0; --pos) {
        CMenu* popup = menuBar->GetSubMenu(pos);
        if (popup && popup->GetMenuItemCount() > 0 && popup->GetMenuItemID(0) == firstCommand)
            return pos;
    }
    return -1;
}

} // namespace

void TrimViewerMenu(CMenu* menuBar)
{
    if (!menuBar)
        return;
    // "&Fichier" keeps its last item, "&Quitter".
    const int file = FindPopup(menuBar, ID_FILE_NEW);
    if (file >= 0) {
        CMenu* popup = menuBar->GetSubMenu(file);
        // Each deletion at position 0 moves the rest up, so a popup of five items loses four and
        // keeps its former last one.
        while (popup->GetMenuItemCount() > 1)
            popup->DeleteMenu(0, MF_BYPOSITION);
    }
    // The "View" and "Edit" menus go: the display modes and zooms are on the "Drawing" toolbar; nothing can be edited.
    const int view = FindPopup(menuBar, ID_VIEW_TOOLBAR);
    if (view >= 0)
        menuBar->DeleteMenu(static_cast<UINT>(view), MF_BYPOSITION);
    // Searched only now, since deleting the "View" popup shifts the popups to its right by one; an
    // index taken earlier could name the wrong menu.
    const int edit = FindPopup(menuBar, ID_EDIT_UNDO);
    if (edit >= 0)
        menuBar->DeleteMenu(static_cast<UINT>(edit), MF_BYPOSITION);
}

CDraw3D::CDraw3D() = default;

CDraw3D::~CDraw3D() = default;

CMyDrawDoc* CDraw3D::GetDocument() const
{
    return static_cast<CMyDrawDoc*>(CScrollView::GetDocument());
}

void CDraw3D::OnInitialUpdate()
{
    CMyDrawDoc* doc = GetDocument();
    if (!doc)
        return;
    CSize total;
    CSize page;
    CSize line;
    doc->GetScrollSizes(total, page, line);
    SetScrollSizes(MM_TEXT, total, page, line);
    FitToWindow();
    doc->DeleteContents();
    // Must come before the reading and the title, which both take fullPath from the texts set
    // here.
    doc->SetPathTexts(RESULTS_BASE_NAME);
    // A failed reading has told the user; the view then shows what the model still holds.
    ReadResults(doc->results, doc->fullPath);
    doc->SetTitle(doc->fullPath);
    m_scene.hint = 1;
    if (CFrameWnd* frame = GetParentFrame())
        TrimViewerMenu(frame->GetMenu());
    Invalidate(TRUE);
}

void CDraw3D::OnDraw(CDC* pDC)
{
    CMyDrawDoc* doc = GetDocument();
    if (!doc)
        return;
    CRect client;
    GetClientRect(&client);
    m_scene.Paint(pDC, client, doc->results, doc->DisplayModes());
}

BOOL CDraw3D::OnPreparePrinting(CPrintInfo* /*pInfo*/)
{
    MessageBox(FEATURE_UNAVAILABLE_MESSAGE, "Information", MB_ICONINFORMATION);
    // FALSE makes the framework give up the print job before a page is drawn.
    return FALSE;
}

void CDraw3D::WinHelp(DWORD dwData, UINT nCmd)
{
    // The viewer's help service answers with the message: shown here as well, it would come twice.
    CScrollView::WinHelp(dwData, nCmd);
}

BOOL CDraw3D::OnHelpInfo(HELPINFO* pHelpInfo)
{
    AfxMessageBox(VIEWER_HELP_MESSAGE, MB_ICONINFORMATION);
    return CScrollView::OnHelpInfo(pHelpInfo);
}

int CDraw3D::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CScrollView::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CDraw3D::OnLButtonDown(UINT nFlags, CPoint point)
{
    // With the capture, moves and the release reach this view even when the pointer leaves the
    // window during a drag.
    SetCapture();
    m_scene.ButtonDown(point);
    CScrollView::OnLButtonDown(nFlags, point);
}

void CDraw3D::OnMouseMove(UINT nFlags, CPoint point)
{
    // The background is not erased first, which would flicker during a drag.
    if (m_scene.MouseMove(point))
        Invalidate(FALSE);
    CScrollView::OnMouseMove(nFlags, point);
}

void CDraw3D::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_scene.ButtonUp())
        ReleaseCapture();
    CScrollView::OnLButtonUp(nFlags, point);
}

BOOL CDraw3D::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND) {
        switch (nID) {
        case ID_ZOOM_IN:
            return AfxRunCommand(pHandlerInfo, [this] { OnZoomIn(); });
        case ID_ZOOM_OUT:
            return AfxRunCommand(pHandlerInfo, [this] { OnZoomOut(); });
        case ID_ZOOM_TO_GEOMETRY:
            return AfxRunCommand(pHandlerInfo, [this] { OnZoomToGeometry(); });
        default:
            break;
        }
    }
    return CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CDraw3D::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PALETTE_CLOSED)
        return OnPaletteClosed(wParam, lParam);
    return CScrollView::SendMessage(message, wParam, lParam);
}

void CDraw3D::FitToWindow()
{
    CMyDrawDoc* doc = GetDocument();
    if (!doc)
        return;
    CRect client;
    GetClientRect(&client);
    CResultView3D::FitToWindow(doc->results, client);
}

void CDraw3D::Zoom(double factor)
{
    if (CMyDrawDoc* doc = GetDocument())
        ZoomMapping(doc->results.mainMapping, factor);
    Invalidate(TRUE);
}

void CDraw3D::OnZoomIn()
{
    Zoom(ZOOM_IN_FACTOR);
}

void CDraw3D::OnZoomOut()
{
    Zoom(ZOOM_OUT_FACTOR);
}

void CDraw3D::OnZoomToGeometry()
{
    FitToWindow();
    Invalidate(TRUE);
}

LRESULT CDraw3D::OnPaletteClosed(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // OnShowPalette toggles, so this counts on the shown flag still being 1 when the message
    // arrives: the window is then destroyed and the flag falls to 0.
    if (CMyDrawDoc* doc = GetDocument())
        doc->OnShowPalette();
    return 0;
}
