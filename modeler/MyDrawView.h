// CMyDrawView: one of the four panes of the modeler's main window. Three panes show the first cell
// box in plan along X, Y or Z: the user drags division planes (grid editing), selects cells with
// a rectangle (rectangle selection), edits one cell's sizes with a double click and gives
// materials and conditions through the context menu. The fourth pane shows the 3-D block model
// and turns it with the mouse. Every change goes through the document, whose UpdateViews redraws
// the panes; the drag feedback (a plane, the rubber band) is drawn in R2_NOT and wiped by drawing
// it again.
//
// The document numbers the panes and gives each its view (CDocumentPane); until then a pane shows
// view 3 and does nothing with the mouse.
//
// Ownership: the pane owns its off-screen bitmap and the rubber band while a rectangle is
// dragged; pickedShape is a plane of the document's grid or one of its cells, held only while a
// drag or a cell edit lasts.
#pragma once

#include "foundation/Transform3D.h"
#include "modeler/MyDrawDoc.h"
#include "modeler/PlanPaneEditing.h"
#include "platform/ui/ScrollView.h"

#include <memory>

class CMenu;
class CCellBox;
class NShpBox;
class CShpRectangle;
class CShpSurface;

// The help context that a help request naming it opens.
constexpr int PANE_HELP_CONTEXT = 12002;

// "Fonctionnalité absente de cette version ..." (Windows-1252): printing is refused.
extern const char* const PRINT_REFUSED_MESSAGE;

class CMyDrawView : public CScrollView, public CDocumentPane
{
    DECLARE_DYNCREATE(CMyDrawView)

  public:
    CMyDrawView();
    ~CMyDrawView() override;

    CMyDrawDoc* GetDocument() const;

    void SetPaneNumber(int pane) override { paneNumber = pane; }
    int GetPaneNumber() const override { return paneNumber; }
    void SetViewNumber(int view) override { viewNumber = view; }
    int GetViewNumber() const { return viewNumber; }

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;
    // The palettes' closing messages; everything else as any view.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;

    // Keeps materials conducting better than 0.5 W/m.K first, above a separator.
    void FillMaterialMenu(CMenu* popup, UINT base) const;
    void FillConditionMenu(CMenu* popup, UINT base, int kind) const;

    // The off-screen picture of the last paint.
    std::unique_ptr<CBitmap> offscreenBitmap;
    CTransform3D rotation;
    CPoint lastPoint;
    int viewNumber = VIEW_UNASSIGNED;
    NShpBox* pickedShape = nullptr;
    std::unique_ptr<CShpRectangle> rubberBand;
    // Model millimetres: left and top from the press, right and bottom from the release.
    CRect selectionRect;
    BYTE dragging = 0;
    int paneNumber = 0;
    // pickOffset, lowLimit and highLimit of the plane being dragged.
    CPlaneDrag planeDrag;

  private:
    bool IsPlanView() const { return viewNumber >= 0 && viewNumber < 3; }
    bool Arrangement() const;
    // The document's current cell box, which the mouse points are mapped through.
    CCellBox* CurrentBox() const;
    // The head of the list made current, as grid editing works on it.
    CCellBox* FirstBoxMadeCurrent() const;
    CPoint ToLogical(const CPoint& point) const;
    // Draws the shape as this pane's view sees it, through R2_NOT when xorMode is set.
    void DrawShapeXor(CDC* pDC, const NShpBox& shape, bool xorMode) const;
    // Pane 0 of the main window's status bar, shown at once.
    void SetStatusText(const CString& text) const;
    // Leaves a drag without touching the model (a new document replaces what it pointed to).
    void AbandonDrag();
    // The main window's menu as the modeler offers it.
    void TrimMainMenu();

    void StartPlaneDrag(CCellBox& box, CShpSurface& plane, const CPoint& logical);
    void MovePlane(CShpSurface& plane, const CPoint& logical, bool final);
    void EditCellIntervals(CCellBox& box, CShpRectangle& cell);
};
