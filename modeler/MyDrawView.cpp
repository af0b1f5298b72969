/*
 * Paints a pane through an off-screen bitmap, fills and shows the context menu of the plan panes,
 * and passes the palettes' closing messages on to the document. viewNumber picks the path: a plan
 * view, the 3-D model, or neither, which paints blank and shows no menu. The pane keeps no pointer
 * to the document or its cell box; helpers look both up when needed and may return null, which
 * callers test. ToLogical and DrawShapeXor serve the mouse handlers, which share the drag state
 * kept in the class.
 */
#include "modeler/MyDrawView.h"

#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "modeler/ElementMenus.h"
#include "modeler/MainMenuTrim.h"
#include "modeler/PaneDrawing.h"
#include "modeler/PaneMenu.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/MessageBox.h"

IMPLEMENT_DYNCREATE(CMyDrawView, CScrollView)

const char* const PRINT_REFUSED_MESSAGE = "Fonctionnalit\xe9 absente de cette version ...";

CMyDrawView::CMyDrawView() : rotation(InitialPaneRotation()) {}

// Defined here and not in the header, because deleting the rubber band needs its full class and
// the header only declares it.
CMyDrawView::~CMyDrawView() = default;

CMyDrawDoc* CMyDrawView::GetDocument() const
{
    // The cast gives null both without a document and for a document of another class, so callers
    // test the result.
    return dynamic_cast<CMyDrawDoc*>(CScrollView::GetDocument());
}

bool CMyDrawView::Arrangement() const
{
    const CMyDrawDoc* doc = GetDocument();
    return doc && doc->AXIS_ARRANGEMENT != 0;
}

CCellBox* CMyDrawView::CurrentBox() const
{
    const CMyDrawDoc* doc = GetDocument();
    if (!doc)
        return nullptr;
    // Falls back to the head of the list without storing it: looking up the box for drawing or
    // mapping leaves the document's choice as it was.
    return doc->cellBoxes.current ? doc->cellBoxes.current : doc->cellBoxes.GetHead();
}

CCellBox* CMyDrawView::FirstBoxMadeCurrent() const
{
    CMyDrawDoc* doc = GetDocument();
    if (!doc)
        return nullptr;
    // Const for the pane only: the document's current box does change. CurrentBox then returns
    // this same box, so the moves and the release of a plane drag are mapped through the box that
    // the press was tested against.
    doc->cellBoxes.current = doc->cellBoxes.GetHead();
    return doc->cellBoxes.current;
}

CPoint CMyDrawView::ToLogical(const CPoint& point) const
{
    return LogicalPoint(point, GetScrollPosition());
}

void CMyDrawView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // In MM_TEXT a logical unit is one pixel with y downwards, which lets ToLogical simply add the
    // scroll position.
    pDC->SetMapMode(MM_TEXT);
    CScrollView::OnPrepareDC(pDC, pInfo);
}

void CMyDrawView::OnInitialUpdate()
{
    // A new or opened document replaces the planes and cells a drag would point to.
    AbandonDrag();
    CScrollView::OnInitialUpdate();
    if (CMyDrawDoc* doc = GetDocument()) {
        CSize total;
        CSize page;
        CSize line;
        doc->GetScrollSizes(total, page, line);
        SetScrollSizes(MM_TEXT, total, page, line);
    }
    TrimMainMenu();
}

void CMyDrawView::OnDraw(CDC* pDC)
{
    CMyDrawDoc* doc = GetDocument();
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();

    CDC memory;
    memory.CreateCompatibleDC(pDC);
    // The bitmap of the last paint is freed here. That works because each paint ends by selecting
    // the old bitmap back: a bitmap still selected in a context cannot be deleted.
    offscreenBitmap = std::make_unique<CBitmap>();
    offscreenBitmap->CreateCompatibleBitmap(pDC, w, h);
    CBitmap* oldBitmap = memory.SelectObject(offscreenBitmap.get());
    // A new bitmap has no defined content. The white pen makes the rectangle's border as white as
    // its default filling, so the whole client area starts blank.
    memory.SelectStockObject(WHITE_PEN);
    memory.Rectangle(0, 0, w, h);

    // A pane the document has not assigned yet stays blank.
    if (doc && (viewNumber == VIEW_3D || IsPlanView())) {
        if (viewNumber == VIEW_3D)
            DrawModelPane(&memory, doc->model, rotation, doc->displayFlags, w, h);
        else
            DrawPlanPane(&memory, doc->cellBoxes, doc->layers, viewNumber, doc->AXIS_ARRANGEMENT != 0);
    }

    pDC->BitBlt(0, 0, w, h, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldBitmap);
    memory.DeleteDC();
}

// Returning FALSE ends the print command before it starts, which is why the two handlers below are
// empty.
BOOL CMyDrawView::OnPreparePrinting(CPrintInfo* /*pInfo*/)
{
    MessageBox(PRINT_REFUSED_MESSAGE, "Information", MB_ICONINFORMATION);
    return FALSE;
}

void CMyDrawView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}
void CMyDrawView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CMyDrawView::DrawShapeXor(CDC* pDC, const NShpBox& shape, bool xorMode) const
{
    const CCellBox* box = CurrentBox();
    if (!box)
        return;
    // R2_NOT inverts the pixels under the shape, so a second identical draw restores them. The
    // shape, its flags and the mapping must therefore stay unchanged between a draw and the draw
    // that wipes it.
    const int previous = xorMode ? pDC->SetROP2(R2_NOT) : 0;
    const CViewMapping mapping = box->GetViewMapping(viewNumber);
    shape.DrawInView(pDC, viewNumber, &mapping, Arrangement());
    if (xorMode)
        pDC->SetROP2(previous);
}

void CMyDrawView::FillMaterialMenu(CMenu* popup, UINT base) const
{
    const CMyDrawDoc* doc = GetDocument();
    // A null popup is accepted, so OnContextMenu can hand over the result of GetSubMenu untested.
    if (!popup || !doc)
        return;
    FillElementMenu(*popup, MaterialMenuItems(doc->materials, base));
}

void CMyDrawView::FillConditionMenu(CMenu* popup, UINT base, int kind) const
{
    const CMyDrawDoc* doc = GetDocument();
    if (!popup || !doc)
        return;
    FillElementMenu(*popup, ConditionMenuItems(doc->conditions, base, kind));
}

void CMyDrawView::SetStatusText(const CString& text) const
{
    CFrameWnd* frame = GetParentFrame();
    // Without a frame, or with a message bar of another class, the text is dropped silently.
    if (auto* bar = frame ? dynamic_cast<CStatusBar*>(frame->GetMessageBar()) : nullptr)
        bar->SetPaneText(0, text, TRUE);
}

void CMyDrawView::TrimMainMenu()
{
    if (CFrameWnd* frame = GetParentFrame())
        TrimModelerMenu(frame->GetMenu());
}

void CMyDrawView::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    if (!IsPlanView())
        return;
    RegisterPlanPaneMenu();
    // Loaded afresh for each click, so the popups start from their filler items and list the
    // elements the document holds at that moment.
    CMenu menu;
    if (!menu.LoadMenu(IDR_PLAN_PANE_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // The popups are found by position: the two deletions take 0 and 1, so the element popups
    // begin at 2. Inserting an item in the menu template shifts these constants. The last argument
    // of the condition calls is the kind: 1 for ambiances, 0 for averages.
    FillMaterialMenu(popup->GetSubMenu(MATERIAL_IN_PLANE_POPUP), MATERIAL_IN_PLANE_BASE);
    FillMaterialMenu(popup->GetSubMenu(MATERIAL_IN_DEPTH_POPUP), MATERIAL_IN_DEPTH_BASE);
    FillConditionMenu(popup->GetSubMenu(AMBIANCE_POPUP), AMBIANCE_MENU_BASE, 1);
    FillConditionMenu(popup->GetSubMenu(AVERAGE_POPUP), AVERAGE_MENU_BASE, 0);
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
    menu.DestroyMenu();
}

BOOL CMyDrawView::OnHelpInfo(HELPINFO* pHelpInfo)
{
    if (pHelpInfo && pHelpInfo->iCtrlId == PANE_HELP_CONTEXT) {
        WinHelp(PANE_HELP_CONTEXT, HELP_CONTEXT);
        return TRUE;
    }
    WinHelp(0, HELP_FINDER);
    return CScrollView::OnHelpInfo(pHelpInfo);
}

LRESULT CMyDrawView::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    CMyDrawDoc* doc = GetDocument();
    // The palette toggles close a shown palette; a closing message that arrives after the palette
    // was closed otherwise (its button) must not open it again.
    switch (message) {
    case WM_MATERIAL_PALETTE_CLOSED:
        if (doc && doc->materialPaletteShown)
            doc->OnMaterialPalette();
        return 0;
    case WM_AMBIANCE_PALETTE_CLOSED:
        if (doc && doc->ambiancePaletteShown)
            doc->OnAmbiancePalette();
        return 0;
    case WM_AVERAGE_PALETTE_CLOSED:
        if (doc && doc->averagePaletteShown)
            doc->OnAveragePalette();
        return 0;
    default:
        return CScrollView::SendMessage(message, wParam, lParam);
    }
}
