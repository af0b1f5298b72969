// The plan panes' editing worked out on the model: mouse points into model millimetres, the
// bounds of a dragged division plane (neighbours, free ends, a mirrored view, neighbours too close),
// the status text of a plane, one cell's new sizes, and the area a rubber band leaves to repaint.
#include "modeler/PlanPaneEditing.h"
#include "model/BoxGrid.h"
#include "tests/modeler/PaneModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

CShpSurface& Plane(CCellBox& box, int axis, int index)
{
    return *box.grid.GetPlanes(axis)[static_cast<size_t>(index)];
}

std::string Text(const CIntBox& b)
{
    return std::to_string(b.x) + " " + std::to_string(b.y) + " " + std::to_string(b.z) + " / " + std::to_string(b.dx) +
           " " + std::to_string(b.dy) + " " + std::to_string(b.dz);
}

std::vector<int> Coordinates(const CCellBox& box, int axis)
{
    std::vector<int> out;
    for (const CShpSurface* p : box.grid.GetPlanes(axis))
        out.push_back(CBoxGrid::PlaneCoordinate(*p));
    return out;
}

TEST(PlanPaneEditing, MousePointsGoIntoTheModelThroughTheScrolledMapping)
{
    PaneModel pane;
    // The plan views draw a world of 999 mm over 200 pixels from (10, 10), world y upwards.
    EXPECT_EQ(LogicalPoint(CPoint(3, 4), CPoint(10, 16)), CPoint(13, 20));
    EXPECT_EQ(ModelPoint(pane.Box(), 2, CPoint(10, 10)), CPoint(0, 999));
    const CPoint far = ModelPoint(pane.Box(), 2, CPoint(210, 210));
    EXPECT_NEAR(far.x, 999, 1);
    EXPECT_NEAR(far.y, 0, 1);
    // A model point maps back onto the pixel it came from.
    const CViewMapping& m = pane.Box().viewMappings[2];
    const CPoint q = ModelPoint(pane.Box(), 2, CPoint(76, 143));
    EXPECT_NEAR(m.ToPixel(0, static_cast<float>(q.x)), 76, 1);
    EXPECT_NEAR(m.ToPixel(1, static_cast<float>(q.y)), 143, 1);
}

TEST(PlanPaneEditing, StatusTextNamesThePlaneAndItsCoordinate)
{
    PaneModel pane;
    EXPECT_EQ(GridPlaneStatusText(Plane(pane.Box(), 0, 1)).str(), "x= 333\n");
    EXPECT_EQ(GridPlaneStatusText(Plane(pane.Box(), 1, 3)).str(), "y= 999\n");
    EXPECT_EQ(GridPlaneStatusText(Plane(pane.Box(), 2, 0)).str(), "z= 0\n");
}

TEST(PlaneDrag, BoundsBetweenNeighboursAndAtTheFreeEnds)
{
    struct Case {
        const char* name;
        int view;
        bool arrangement;
        int axis;
        int index;
        // The press and the mouse, in model mm of the view.
        CPoint press;
        CPoint mouse;
        CPoint origin;
    };
    // View 2 shows (x, y); view 1 (x, z) mirrors z inside the box while the flag is clear, so
    // that z = 333 is seen at 999 - 333 = 666.
    const std::vector<Case> cases = {
        {"inner X plane follows the mouse", 2, false, 0, 1, {333, 500}, {400, 10}, {400, 0}},
        {"inner X plane stops 40 mm from its low neighbour", 2, false, 0, 1, {333, 500}, {-700, 10}, {40, 0}},
        {"inner X plane stops 40 mm from its high neighbour", 2, false, 0, 1, {333, 500}, {900, 10}, {626, 0}},
        {"the press offset moves the bounds with it", 2, false, 0, 1, {340, 500}, {0, 10}, {47, 0}},
        {"lowest X plane is free below", 2, false, 0, 0, {0, 500}, {-5000, 10}, {-5000, 0}},
        {"lowest X plane is free down to -32000", 2, false, 0, 0, {0, 500}, {-40000, 10}, {-32000, 0}},
        {"highest Y plane is free above", 2, false, 1, 3, {500, 999}, {10, 31000}, {0, 31000}},
        {"highest Y plane stops 40 mm from its neighbour", 2, false, 1, 3, {500, 999}, {10, 0}, {0, 706}},
        {"mirrored Z plane: low limit from the higher plane", 1, false, 2, 1, {500, 666}, {10, -100}, {0, 373}},
        {"mirrored Z plane: high limit from the lower plane", 1, false, 2, 1, {500, 666}, {10, 2000}, {0, 959}},
        {"Z plane of view 0 moves horizontally", 0, false, 2, 2, {666, 10}, {100, 700}, {373, 0}},
    };
    for (const Case& c : cases) {
        PaneModel pane;
        ARRANGEMENT_EXTENT = pane.Box().GetGridBounds();
        CShpSurface& plane = Plane(pane.Box(), c.axis, c.index);
        CPlaneDrag drag;
        drag.Start(pane.Box().grid, plane, c.view, c.arrangement, c.press);
        const CIntPoint2D o = plane.GetOriginInView(c.view, c.arrangement);
        const CPoint n = drag.Bound(plane, c.view, c.arrangement, c.mouse);
        // The coordinate along the plane stays the plane's own.
        const bool horizontal = MovesHorizontally(plane, c.view);
        EXPECT_EQ(horizontal ? n.y : n.x, horizontal ? o.y : o.x) << c.name;
        EXPECT_EQ(horizontal ? n.x : n.y, horizontal ? c.origin.x : c.origin.y) << c.name;
    }
}

// The second X plane moved to x, the third to next; the drag of the second pressed at press (mm)
// in the Z view.
CPlaneDrag DragSecondXPlane(CCellBox& box, int x, int next, int press)
{
    Plane(box, 0, 1).SetAxisPosition(x);
    Plane(box, 0, 2).SetAxisPosition(next);
    CPlaneDrag drag;
    drag.Start(box.grid, Plane(box, 0, 1), 2, false, CPoint(press, 500));
    return drag;
}

TEST(PlaneDrag, NeighboursCloserThan80mmLeaveThePlaneAtTheHighLimit)
{
    PaneModel pane;
    CCellBox& box = pane.Box();
    const CPlaneDrag drag = DragSecondXPlane(box, 30, 60, 30);
    const CShpSurface& plane = Plane(box, 0, 1);
    EXPECT_EQ(drag.lowLimit.x, 40);
    EXPECT_EQ(drag.highLimit.x, 20);
    for (const int mouse : {-300, 0, 30, 45, 300})
        EXPECT_EQ(drag.Bound(plane, 2, false, CPoint(mouse, 500)).x, 20) << mouse;
}

TEST(PlaneDrag, APressAtTheEdgeOfTheSlabNeverPutsThePlaneOnANeighbour)
{
    PaneModel pane;
    CCellBox& box = pane.Box();
    // 14 mm left of the plane still hits its slab; the high limit 50 - 14 - 40 = -4 would put it
    // beyond its low neighbour at 0, turning the first cells over.
    const CPlaneDrag drag = DragSecondXPlane(box, 28, 50, 14);
    const CShpSurface& plane = Plane(box, 0, 1);
    ASSERT_EQ(box.grid.HitTestPlaneAt(CPoint(14, 500), 2), &plane);
    ASSERT_EQ(drag.highLimit.x, -4);
    for (const int mouse : {-300, 0, 30, 300}) {
        const int x = drag.Bound(plane, 2, false, CPoint(mouse, 500)).x;
        EXPECT_GT(x, 0) << mouse;
        EXPECT_LT(x, 50) << mouse;
    }
}

TEST(PlanPaneEditing, CellIntervalsMoveTheHighPlaneAndEveryPlaneAbove)
{
    PaneModel pane;
    CCellBox& box = pane.Box();
    const CShpRectangle& cell = *box.GetCell(1, 0, 2);
    const int sizes[3] = {500, 333, 100};
    EXPECT_TRUE(ApplyCellIntervals(box, cell, sizes, false));

    EXPECT_EQ(Coordinates(box, 0), (std::vector<int>{0, 333, 833, 1166}));
    EXPECT_EQ(Coordinates(box, 1), (std::vector<int>{0, 333, 666, 999}));
    EXPECT_EQ(Coordinates(box, 2), (std::vector<int>{0, 333, 666, 766}));
    EXPECT_EQ(Text(cell.box), "333 0 666 / 500 333 100");
    // The cells beyond keep their sizes and move with their planes; the box grows by 167 mm.
    EXPECT_EQ(Text(box.GetCell(2, 1, 0)->box), "833 333 0 / 333 333 333");
    EXPECT_EQ(Text(box.GetGridBounds()), "0 0 0 / 1166 999 766");
    // Every plane spans the new box.
    EXPECT_EQ(Plane(box, 1, 2).GetCorner().x, 1166);
    // The sizes the cell has already move nothing.
    const int same[3] = {500, 333, 100};
    EXPECT_FALSE(ApplyCellIntervals(box, cell, same, false));
    EXPECT_EQ(Coordinates(box, 0), (std::vector<int>{0, 333, 833, 1166}));
}

TEST(PlanPaneEditing, RubberBandWipeCoversTheBandGrownByOneMillimetre)
{
    PaneModel pane;
    const CViewMapping& m = pane.Box().viewMappings[2];
    // Pressed low right, released high left: any corner order.
    const CRect selection(600, 200, 100, 700);
    const CRect wipe = SelectionWipeRect(m, selection, CPoint(5, 7));
    EXPECT_EQ(wipe, CRect(m.ToPixel(0, 99) - 5, m.ToPixel(1, 701) - 7, m.ToPixel(0, 601) - 5, m.ToPixel(1, 199) - 7));
    EXPECT_LT(wipe.left, wipe.right);
    EXPECT_LT(wipe.top, wipe.bottom);
}

} // namespace
