// The mouse in the panes: turning the 3-D view, dragging a division plane, the rubber band of a
// rectangle selection and the double click that edits one cell's sizes.
#include "modeler/MyDrawView.h"

#include "model/BoxGrid.h"
#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "modeler/CellIntervalDlg.h"
#include "modeler/PaneDrawing.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/WinApp.h"

// A press ends in one of three ways: a 3-D pane starts a turn, grid editing looks for a plane
// under the mouse, and rectangle selection starts a band. Grid editing is tested first, so it wins
// if both modes are set. OnMouseMove and OnLButtonUp act on a drag only while dragging is set, and
// it is set together with the capture so that a release outside the pane still arrives here.
void CMyDrawView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (viewNumber == VIEW_3D) {
        SetCapture();
        lastPoint = point;
        dragging = 1;
        return;
    }
    CMyDrawDoc* doc = GetDocument();
    if (!doc || !IsPlanView()) {
        CScrollView::OnLButtonDown(nFlags, point);
        return;
    }
    doc->selectingPane = viewNumber;
    const CPoint q = ToLogical(point);
    if (doc->gridEditMode) {
        CCellBox* box = FirstBoxMadeCurrent();
        if (box) {
            if (CShpSurface* plane = box->grid.HitTestPlane(q, viewNumber, Arrangement()))
                StartPlaneDrag(*box, *plane, q);
        }
    } else if (doc->rectSelectMode) {
        if (const CCellBox* box = CurrentBox()) {
            SetCapture();
            dragging = 1;
            const CPoint m = ModelPoint(*box, viewNumber, q);
            // Left and top hold the press; right and bottom are placeholders that OnLButtonUp
            // overwrites before the rectangle is read.
            selectionRect = CRect(m.x, m.y, 32, 32);
            rubberBand = std::make_unique<CShpRectangle>();
            rubberBand->selected = 0;
            // Position and size start at the same point, so the band is empty; OnMouseMove then
            // stretches it with ResizeTo.
            rubberBand->MoveTo(viewNumber, Arrangement(), m);
            rubberBand->ResizeTo(viewNumber, Arrangement(), m);
        }
    }
    CScrollView::OnLButtonDown(nFlags, point);
}

// The selected flag changes between the two drawings and stays set until the release, so the
// wiping in MovePlane finds the plane in the state it was last drawn in.
void CMyDrawView::StartPlaneDrag(CCellBox& box, CShpSurface& plane, const CPoint& logical)
{
    SetCapture();
    dragging = 1;
    pickedShape = &plane;
    {
        CClientDC dc(this);
        // A fresh client DC knows nothing of scrolling; without this call the plane would be drawn
        // away from its painted place in a scrolled pane.
        OnPrepareDC(&dc);
        DrawShapeXor(&dc, plane, true);
        plane.selected = 1;
        DrawShapeXor(&dc, plane, true);
    }
    SetStatusText(GridPlaneStatusText(plane));
    // Must come before the first MovePlane, because Bound works from the offset and limits stored
    // here.
    planeDrag.Start(box.grid, plane, viewNumber, Arrangement(), ModelPoint(box, viewNumber, logical));
    ::SetCursor(AfxGetApp() ? AfxGetApp()->LoadStandardCursor(IDC_CROSS) : nullptr);
}

// Moves the grid's own plane, while the cells keep their old boxes until OnLButtonUp updates them.
// The final step differs in clearing the status text.
void CMyDrawView::MovePlane(CShpSurface& plane, const CPoint& logical, bool final)
{
    const CCellBox* box = CurrentBox();
    if (!box)
        return;
    const CPoint n = planeDrag.Bound(plane, viewNumber, Arrangement(), ModelPoint(*box, viewNumber, logical));
    CClientDC dc(this);
    OnPrepareDC(&dc);
    SetStatusText(final ? CString() : GridPlaneStatusText(plane));
    // Inverting the same pixels twice restores them, so the wipe has to come while the plane still
    // has its old position.
    DrawShapeXor(&dc, plane, true);
    plane.MoveTo(viewNumber, Arrangement(), n);
    DrawShapeXor(&dc, plane, true);
}

void CMyDrawView::OnMouseMove(UINT nFlags, CPoint point)
{
    if (viewNumber == VIEW_3D) {
        if (dragging) {
            // The rotation accumulates, so it turns by the step since the last message: moves from
            // x 100 to 110 and then 130 turn it by 10 and then 20 pixels.
            TurnPaneRotation(rotation, point.x - lastPoint.x, point.y - lastPoint.y);
            lastPoint = point;
            Invalidate(FALSE);
        }
        return;
    }
    if (dragging && IsPlanView()) {
        const CPoint q = ToLogical(point);
        // During a rectangle drag pickedShape is null, the cast gives null too, and the band
        // branch runs.
        if (auto* plane = dynamic_cast<CShpSurface*>(pickedShape)) {
            MovePlane(*plane, q, false);
        } else if (rubberBand) {
            if (const CCellBox* box = CurrentBox()) {
                CClientDC dc(this);
                OnPrepareDC(&dc);
                DrawShapeXor(&dc, *rubberBand, true);
                rubberBand->ResizeTo(viewNumber, Arrangement(), ModelPoint(*box, viewNumber, q));
                DrawShapeXor(&dc, *rubberBand, true);
            }
        }
    }
    CScrollView::OnMouseMove(nFlags, point);
}

// Finishes what OnLButtonDown began. A release without a drag changes nothing in the model and, in
// a plan pane, just goes on to the base class.
void CMyDrawView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (viewNumber == VIEW_3D) {
        if (dragging) {
            ReleaseCapture();
            dragging = 0;
        }
        return;
    }
    CMyDrawDoc* doc = GetDocument();
    CCellBox* box = CurrentBox();
    if (dragging && doc && box && IsPlanView()) {
        const CPoint q = ToLogical(point);
        if (auto* plane = dynamic_cast<CShpSurface*>(pickedShape)) {
            ReleaseCapture();
            dragging = 0;
            MovePlane(*plane, q, true);
            // Cleared after the last MovePlane, whose wipe needs the flag as it was during the
            // drag.
            plane->selected = 0;
            box->UpdateCellsFromGrid(plane->axis, Arrangement() ? 1 : 0);
            // The planes are the cells' sizes in the document file: a plane dropped elsewhere is
            // an edit that closing the program must offer to save.
            if (CBoxGrid::PlaneCoordinate(*plane) != planeDrag.startCoordinate)
                doc->SetModifiedFlag(TRUE);
            // The argument is true where the cells were taken from the grid again, and false where
            // just the selection changed.
            doc->UpdateViews(true);
            pickedShape = nullptr;
        } else if (rubberBand) {
            ReleaseCapture();
            dragging = 0;
            const CPoint m = ModelPoint(*box, viewNumber, q);
            // The corners stay in drag order: a press at (500, 300) released at (200, 100) leaves
            // left 500 and right 200.
            selectionRect.right = m.x;
            selectionRect.bottom = m.y;
            if (box->SelectInRect(selectionRect, viewNumber, Arrangement())) {
                doc->UpdateViews(false);
            } else {
                // Nothing was selected, so nothing redraws the pane: wipe the band alone.
                const CRect wipe =
                    SelectionWipeRect(box->GetViewMapping(viewNumber), selectionRect, GetScrollPosition());
                InvalidateRect(&wipe, TRUE);
            }
            rubberBand.reset();
        }
    }
    CScrollView::OnLButtonUp(nFlags, point);
}

// Windows sends press, release, double click, release. A drag begun by the first press is
// therefore over by now, and the last release finds dragging at 0.
void CMyDrawView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    if (viewNumber == VIEW_3D)
        return;
    CMyDrawDoc* doc = GetDocument();
    if (doc && IsPlanView()) {
        if (doc->gridEditMode) {
            if (CCellBox* box = FirstBoxMadeCurrent()) {
                if (CShpRectangle* cell = box->HitTestCell(ToLogical(point), viewNumber, Arrangement()))
                    EditCellIntervals(*box, *cell);
            }
        } else if (doc->rectSelectMode) {
            doc->DeselectAllCells();
            doc->UpdateViews(false);
        }
    }
    CScrollView::OnLButtonDblClk(nFlags, point);
}

// The caller has already checked that there is a document. While the dialog is open dragging stays
// 0, so the mouse handlers leave pickedShape alone.
void CMyDrawView::EditCellIntervals(CCellBox& box, CShpRectangle& cell)
{
    CMyDrawDoc* doc = GetDocument();
    pickedShape = &cell;
    // The hit selected the cell: show it so while the dialog asks.
    doc->UpdateViews(false);
    CCellIntervalDlg dialog(this);
    dialog.originX = cell.box.x;
    dialog.originY = cell.box.y;
    dialog.originZ = cell.box.z;
    dialog.intervalX = cell.box.dx;
    dialog.intervalY = cell.box.dy;
    dialog.intervalZ = cell.box.dz;
    if (dialog.DoModal() == IDOK) {
        // The order X, Y, Z matters: ApplyCellIntervals uses the index as the axis number.
        const int sizes[3] = {dialog.intervalX, dialog.intervalY, dialog.intervalZ};
        if (ApplyCellIntervals(box, cell, sizes, Arrangement()))
            doc->SetModifiedFlag(TRUE);
        // Both are reset before the redraw, so that the panes show the cell unselected.
        cell.selected = 0;
        pickedShape = nullptr;
        doc->UpdateViews(true);
    } else {
        cell.selected = 0;
        pickedShape = nullptr;
        doc->UpdateViews(false);
    }
}

void CMyDrawView::AbandonDrag()
{
    // ReleaseCapture acts on whichever window of the thread holds the capture, so it is called
    // only when this pane took it for a drag.
    if (dragging)
        ReleaseCapture();
    dragging = 0;
    pickedShape = nullptr;
    rubberBand.reset();
}
