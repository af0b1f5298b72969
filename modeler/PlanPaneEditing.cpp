/*
 * Turns mouse positions into changes of the grid's planes and back into screen areas, without
 * drawing anything. A mouse point passes through LogicalPoint and then ModelPoint before the other
 * functions can use it. CPlaneDrag works in two steps: Start stores the press offset and the
 * limits once, and Bound applies them to each later mouse point, leaving the move itself to the
 * caller. ApplyCellIntervals does change the grid and then updates the cells from it.
 */
#include "modeler/PlanPaneEditing.h"

#include "model/BoxGrid.h"
#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "model/ViewMapping.h"

#include <algorithm>

CPoint LogicalPoint(const CPoint& mouse, const CPoint& scroll)
{
    return CPoint(mouse.x + scroll.x, mouse.y + scroll.y);
}

CPoint ModelPoint(const CCellBox& box, int view, const CPoint& logical)
{
    const CViewMapping mapping = box.GetViewMapping(view);
    return CPoint(mapping.ToWorldUnit(0, static_cast<float>(logical.x)),
                  mapping.ToWorldUnit(1, static_cast<float>(logical.y)));
}

bool MovesHorizontally(const CShpSurface& plane, int view)
{
    return plane.axis == HorizontalAxis(view);
}

// A plane on axis 1 at 1250 gives "y= 1250" and a line feed.
CString GridPlaneStatusText(const CShpSurface& plane)
{
    CString text = plane.axis == 0 ? "x" : plane.axis == 1 ? "y" : "z";
    CString coordinate;
    coordinate.Format("= %d\n", CBoxGrid::PlaneCoordinate(plane));
    return text + coordinate;
}

// With the plane's origin at 1000, a press at 1003 and neighbours at 600 and 1400, the offset is 3
// and the limits are 643 and 1363.
void CPlaneDrag::Start(const CBoxGrid& grid, const CShpSurface& plane, int view, bool arrangement, const CPoint& press)
{
    const CIntPoint2D origin = plane.GetOriginInView(view, arrangement);
    pickOffset = CPoint(press.x - origin.x, press.y - origin.y);
    startCoordinate = CBoxGrid::PlaneCoordinate(plane);
    const bool horizontal = MovesHorizontally(plane, view);
    // Where the view turns its vertical coordinate over, the plane of the next higher coordinate
    // lies lower on the screen.
    const bool mirrored = !horizontal && IsVerticalMirrored(view, arrangement);
    const auto moving = [horizontal](const CIntPoint2D& p) { return horizontal ? p.x : p.y; };

    // Reset because the same object serves one drag after another; a neighbour from the last drag
    // must not bound this one.
    hasLow = false;
    hasHigh = false;
    lowLimit = CPoint(-PLANE_FREE_LIMIT, -PLANE_FREE_LIMIT);
    // Low and high are meant in view coordinates. With planes at 0, 1000 and 2500 in a mirrored
    // view, the low neighbour of 1000 is the one at 2500.
    if (const CShpSurface* low = grid.GetAdjacentPlane(&plane, mirrored)) {
        const CIntPoint2D o = low->GetOriginInView(view, arrangement);
        lowLimit = CPoint(o.x + pickOffset.x + PLANE_NEIGHBOUR_GAP, o.y + pickOffset.y + PLANE_NEIGHBOUR_GAP);
        hasLow = true;
        lowNeighbour = moving(o);
    }
    highLimit = CPoint(PLANE_FREE_LIMIT, PLANE_FREE_LIMIT);
    if (const CShpSurface* high = grid.GetAdjacentPlane(&plane, !mirrored)) {
        const CIntPoint2D o = high->GetOriginInView(view, arrangement);
        highLimit = CPoint(o.x + pickOffset.x - PLANE_NEIGHBOUR_GAP, o.y + pickOffset.y - PLANE_NEIGHBOUR_GAP);
        hasHigh = true;
        highNeighbour = moving(o);
    }
}

CPoint CPlaneDrag::Bound(const CShpSurface& plane, int view, bool arrangement, const CPoint& mouse) const
{
    const CIntPoint2D origin = plane.GetOriginInView(view, arrangement);
    CPoint n(mouse.x - pickOffset.x, mouse.y - pickOffset.y);
    const bool horizontal = MovesHorizontally(plane, view);
    // A reference into n, so the clamping below changes the returned point directly.
    int& c = horizontal ? n.x : n.y;
    if (horizontal)
        n.y = origin.y;
    else
        n.x = origin.x;
    // With neighbours at 1000 and 1050 and an offset of -20, the limits are 1020 and 990: the
    // second step gives 990, which the neighbour check then raises to 1001.
    c = std::max(c, horizontal ? lowLimit.x : lowLimit.y);
    c = std::min(c, horizontal ? highLimit.x : highLimit.y);
    // The limits carry the press offset, which may reach across the plane's slab: keep the plane
    // off its neighbours whatever the offset and their distance.
    if (hasLow && c <= lowNeighbour)
        c = lowNeighbour + 1;
    if (hasHigh && c >= highNeighbour)
        c = highNeighbour - 1;
    return n;
}

// With planes at 0, 1000, 2500 and 4000, giving the cell between 1000 and 2500 a size of 1800
// moves 2500 to 2800 and 4000 to 4300.
bool ApplyCellIntervals(CCellBox& box, const CShpRectangle& cell, const int (&sizes)[3], bool arrangement)
{
    bool moved = false;
    for (int a = 0; a < 3; ++a) {
        const CShpSurface* lo = cell.Face(a, 0).plane;
        const CShpSurface* hi = cell.Face(a, 1).plane;
        if (!lo || !hi)
            continue;
        const int target = CBoxGrid::PlaneCoordinate(*lo) + sizes[a];
        const auto& planes = box.grid.GetPlanes(a);
        const auto at = std::find(planes.begin(), planes.end(), hi);
        if (at == planes.end())
            continue;
        // Taken before the plane moves; afterwards the difference would be 0 and the planes beyond
        // would stay behind.
        const int shift = target - CBoxGrid::PlaneCoordinate(**at);
        if (shift == 0)
            continue;
        moved = true;
        (*at)->SetAxisPosition(target);
        for (auto above = at + 1; above != planes.end(); ++above)
            (*above)->SetAxisPosition(CBoxGrid::PlaneCoordinate(**above) + shift);
    }
    // Runs after the planes of all three axes are in place, and also when none moved.
    for (int a = 0; a < 3; ++a)
        box.UpdateCellsFromGrid(a, arrangement ? 1 : 0);
    return moved;
}

CRect SelectionWipeRect(const CViewMapping& mapping, const CRect& selection, const CPoint& scroll)
{
    CRect grown = selection;
    // Has to precede the inflation, which would shrink a reversed rectangle: left 500 and right
    // 200 would become 499 and 201.
    grown.NormalizeRect();
    grown.InflateRect(1, 1);
    const auto pixel = [&mapping](int axis, int value) { return mapping.ToPixel(axis, static_cast<float>(value)); };
    CRect screen(pixel(0, grown.left), pixel(1, grown.top), pixel(0, grown.right), pixel(1, grown.bottom));
    // Normalised again because the mapping may reverse an axis.
    screen.NormalizeRect();
    // Undoes the scroll that LogicalPoint added.
    screen.OffsetRect(-scroll.x, -scroll.y);
    return screen;
}
