// The division grid, the box shapes and the shape factory.
#include "foundation/BCondition.h"
#include "foundation/WindowConstants.h"
#include "model/BoxGrid.h"
#include "model/BoxShape.h"
#include "model/Shape.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Returns the positions along one axis in the order GetPlanes holds them, so comparing two results
// checks the order of the planes as well as their values.
std::vector<int> Coordinates(const CBoxGrid& grid, int axis)
{
    std::vector<int> c;
    for (const CShpSurface* plane : grid.GetPlanes(axis))
        c.push_back(CBoxGrid::PlaneCoordinate(*plane));
    return c;
}

// A count of n cells needs n + 1 planes. A count of 0 still leaves the one plane at the origin,
// and a negative count leaves that axis without planes while the other two axes are built as
// usual.
TEST(BoxGrid, RegularGridsByCount)
{
    struct Case {
        int n;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {{3, {10, 110, 210, 310}}, {1, {10, 110}}, {0, {10}}, {-2, {}}};
    for (const Case& c : cases) {
        CBoxGrid grid;
        // The box gives the origin and then the size of one cell, not of the whole grid: Y starts
        // at 20 and takes two steps of 50, giving 20, 70, 120.
        grid.BuildRegular(CIntBox(10, 20, 30, 100, 50, 25), c.n, 2, 1);
        EXPECT_EQ(Coordinates(grid, 0), c.expected) << c.n;
        EXPECT_EQ(Coordinates(grid, 1), (std::vector<int>{20, 70, 120})) << c.n;
        EXPECT_EQ(Coordinates(grid, 2), (std::vector<int>{30, 55})) << c.n;
        // The shape count covers the planes of the three axes together: for n = 3 it is 4 + 3 + 2
        // = 9, for n = -2 it is 0 + 3 + 2 = 5.
        EXPECT_EQ(grid.GetShapeCount(), static_cast<int>(c.expected.size()) + 3 + 2) << c.n;
        EXPECT_EQ(grid.layer, LAYER_GRID);
    }
}

TEST(BoxGrid, PlanesSpanTheBoxAndCarryTheirSlab)
{
    CBoxGrid grid;
    grid.BuildRegular(CIntBox(0, 0, 0, 100, 200, 300), 2, 2, 2);
    // The middle of the three X planes. It is flat along X, so anchor and corner share x = 100,
    // and it reaches across the full grid: two cells of 200 along Y and two of 300 along Z.
    const CShpSurface* x1 = grid.GetPlanes(0)[1];
    EXPECT_EQ(x1->kind, SHAPE_KIND_PLANE);
    EXPECT_EQ(x1->axis, 0);
    EXPECT_EQ(x1->anchor.x, 100);
    EXPECT_EQ(x1->anchor.y, 0);
    EXPECT_EQ(x1->anchor.z, 0);
    EXPECT_EQ(x1->corner.x, 100);
    EXPECT_EQ(x1->corner.y, 400);
    EXPECT_EQ(x1->corner.z, 600);
    // A press picks the plane within fourteen system border widths of it, on either side.
    const int reach = 14 * GetSystemMetrics(SM_CXBORDER);
    const CIntBox slab = x1->GetBox();
    EXPECT_EQ(slab.x, 100 - reach);
    EXPECT_EQ(slab.y, -reach);
    EXPECT_EQ(slab.dx, 2 * reach);
    EXPECT_EQ(slab.dy, 400);
    EXPECT_EQ(slab.dz, 600);
}

// Each size is cut to an integer before it is added. Three sizes of 333.7 give 333, 666, 999;
// adding first and cutting afterwards would end at 1001.
TEST(BoxGrid, SizesAreTruncatedToWholeMillimetres)
{
    CBoxGrid grid;
    const std::vector<float> x = {333.7f, 333.7f, 333.7f};
    const std::vector<float> y = {10.0f, 20.9f};
    const std::vector<float> z = {5.0f};
    grid.BuildFromSizes(CIntBox(0, 0, 0, 200, 200, 200), x, y, z);
    EXPECT_EQ(Coordinates(grid, 0), (std::vector<int>{0, 333, 666, 999}));
    EXPECT_EQ(Coordinates(grid, 1), (std::vector<int>{0, 10, 30}));
    EXPECT_EQ(Coordinates(grid, 2), (std::vector<int>{0, 5}));
    // Nominal far ends until the planes are aligned.
    EXPECT_EQ(grid.GetPlanes(0)[0]->corner.y, 400);
    // Aligning along Y moves the far ends of the X and Z planes to the last Y plane, at 10 + 20 =
    // 30. Before that they stand at 400, which is two nominal cells of 200.
    grid.AlignPlanes(1);
    EXPECT_EQ(grid.GetPlanes(0)[0]->corner.y, 30);
    EXPECT_EQ(grid.GetPlanes(2)[0]->corner.y, 30);
    EXPECT_EQ(grid.GetPlanes(0)[0]->GetBox().dy, 30);
}

TEST(BoxGrid, AlignmentReachesBeyondThirtyTwoThousand)
{
    CBoxGrid grid;
    grid.BuildRegular(CIntBox(-50000, 0, 0, 40000, 10, 10), 2, 1, 1);
    // The Y and Z planes span -50000 .. 30000 along X.
    grid.AlignPlanes(0);
    // The X planes are left out because they have no extent along X to align. The expected start,
    // -50000, does not fit in a 16-bit coordinate, so a narrowing anywhere on the way would show
    // here.
    for (int a : {1, 2}) {
        for (const CShpSurface* plane : grid.GetPlanes(a)) {
            EXPECT_EQ(plane->anchor.x, -50000) << a;
            EXPECT_EQ(plane->corner.x, 30000) << a;
        }
    }
}

TEST(BoxGrid, CopyKeepsEveryPlane)
{
    CBoxGrid source;
    source.BuildRegular(CIntBox(5, 6, 7, 10, 20, 30), 3, 2, 1);
    // Moves the third X plane from its regular place at 25 to 27. A copy rebuilt from the cell
    // size and the counts would put it back at 25 and fail the comparison.
    source.GetPlanes(0)[2]->SetAxisPosition(27);
    CBoxGrid copy;
    copy.CopyFrom(source);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(Coordinates(copy, a), Coordinates(source, a)) << a;
        for (int i = 0; i < copy.GetPlaneCount(a); ++i) {
            // The copy must hold plane objects of its own; with shared pointers, moving a plane in
            // one grid would move it in the other.
            EXPECT_NE(copy.GetPlanes(a)[i], source.GetPlanes(a)[i]);
            EXPECT_EQ(copy.GetPlanes(a)[i]->corner.y, source.GetPlanes(a)[i]->corner.y);
        }
    }
}

// The flag picks the direction: true gives the next plane up the axis, false the one before, and
// there is null past either end.
TEST(BoxGrid, AdjacentPlanesAndBounds)
{
    CBoxGrid grid;
    grid.BuildRegular(CIntBox(0, 100, 0, 10, 20, 30), 2, 1, 0);
    const auto& x = grid.GetPlanes(0);
    EXPECT_EQ(grid.GetAdjacentPlane(x[0], true), x[1]);
    EXPECT_EQ(grid.GetAdjacentPlane(x[1], false), x[0]);
    EXPECT_EQ(grid.GetAdjacentPlane(x[2], true), nullptr);
    EXPECT_EQ(grid.GetAdjacentPlane(x[0], false), nullptr);
    CBoxGrid other;
    other.BuildRegular(CIntBox(0, 0, 0, 1, 1, 1), 1, 1, 1);
    // This foreign plane lies at x = 0, just as x[0] does, and still gets null: a plane is looked
    // up by identity, not by position.
    EXPECT_EQ(grid.GetAdjacentPlane(other.GetPlanes(0)[0], true), nullptr);
    EXPECT_EQ(grid.GetAdjacentPlane(nullptr, true), nullptr);

    const CIntBox b = grid.GetBounds();
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.dx, 20);
    EXPECT_EQ(b.y, 100);
    EXPECT_EQ(b.dy, 20);
    EXPECT_EQ(b.z, 0);
    // Zero cells along Z leave a single plane, so the grid has a place on that axis but no
    // thickness. The largest extent is then the 20 shared by X and Y.
    EXPECT_EQ(b.dz, 0);
    EXPECT_EQ(grid.GetLargestExtent(), 20);

    CBoxGrid flat;
    flat.BuildRegular(CIntBox(5, 5, 5, 10, 10, 10), 0, 0, 0);
    EXPECT_EQ(flat.GetLargestExtent(), 0);
    // A grid that was never built has no planes to measure, and must answer zero instead of
    // reading a first plane.
    CBoxGrid empty;
    EXPECT_EQ(empty.GetLargestExtent(), 0);
    EXPECT_EQ(empty.GetBounds().dx, 0);
}

TEST(BoxGrid, PlanesOfTheViewsOwnAxisAreNeverHit)
{
    CBoxGrid grid;
    grid.BuildRegular(CIntBox(0, 0, 0, 100, 100, 100), 2, 2, 2);
    // View 2 (x, y): the point on x = 100 hits the X plane there; Z planes are edge-on.
    EXPECT_EQ(grid.HitTestPlaneAt(CPoint(100, 50), 2), grid.GetPlanes(0)[1]);
    EXPECT_EQ(grid.HitTestPlaneAt(CPoint(50, 100), 2), grid.GetPlanes(1)[1]);
    EXPECT_EQ(grid.HitTestPlaneAt(CPoint(50, 50), 2), nullptr);
    for (int view = 0; view < 3; ++view) {
        // The sweep runs from -20 to 218 over a grid that spans 0 to 200, so it passes outside on
        // each side. Misses are accepted; what is checked is that a plane seen edge-on does not
        // come back.
        for (int h = -20; h < 220; h += 7) {
            for (int v = -20; v < 220; v += 7) {
                const CShpSurface* hit = grid.HitTestPlaneAt(CPoint(h, v), view);
                if (hit) {
                    EXPECT_NE(hit->axis, view);
                }
            }
        }
    }
}

TEST(ShapeFactory, MakesCellsAndPlanesAndNothingElse)
{
    CDrawObject container;
    // An unknown kind gives null and adds nothing to the list, which the count of 0 below
    // confirms.
    EXPECT_EQ(container.AddShape(0, 9), nullptr);
    EXPECT_EQ(container.AddShape(0, -1), nullptr);
    EXPECT_EQ(container.GetShapeCount(), 0);
    // The first argument is an axis that only matters to a plane: the cell made with 5 keeps
    // AXIS_NONE, while the plane below takes its 2. The cast is unchecked, so it relies on the
    // kind asked for being a box.
    auto* cell = static_cast<NShpBox*>(container.AddShape(5, SHAPE_KIND_CELL));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->kind, SHAPE_KIND_CELL);
    EXPECT_EQ(cell->axis, AXIS_NONE);
    EXPECT_EQ(cell->GetBox().dx, 100);
    EXPECT_EQ(cell->GetBox().dz, 100);
    EXPECT_EQ(cell->layer, LAYER_SHAPES);
    auto* plane = static_cast<NShpBox*>(container.AddShape(2, SHAPE_KIND_PLANE));
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->kind, SHAPE_KIND_PLANE);
    EXPECT_EQ(plane->axis, 2);
    // New shapes go in at the head, so the list runs from newest to oldest.
    EXPECT_EQ(container.GetShapes().GetHead(), plane);
    EXPECT_EQ(container.AddShape(0, 9), nullptr);
    EXPECT_EQ(container.GetShapeCount(), 2);
    container.DeleteAllShapes();
    EXPECT_EQ(container.GetShapeCount(), 0);
}

TEST(ShapeFactory, MakesTheFourDrawableShapes)
{
    CDrawObject container;
    struct Case {
        int kind;
        const CRuntimeClass* runtimeClass;
    };
    const std::vector<Case> cases = {{SHAPE_KIND_RECTANGLE, RUNTIME_CLASS(NShpRectangle)},
                                     {SHAPE_KIND_LINE, RUNTIME_CLASS(NShpLine)},
                                     {SHAPE_KIND_POLYLINE, RUNTIME_CLASS(NShpPolyLine)},
                                     {SHAPE_KIND_TEXT, RUNTIME_CLASS(NShpText)}};
    for (const Case& c : cases) {
        NShape* shape = container.AddShape(0, c.kind);
        ASSERT_NE(shape, nullptr) << c.kind;
        EXPECT_EQ(shape->kind, c.kind);
        // The class is checked as well as the kind, because callers cast the returned pointer
        // according to the kind they asked for.
        EXPECT_EQ(shape->GetRuntimeClass(), c.runtimeClass) << c.kind;
        EXPECT_EQ(container.GetShapes().GetHead(), shape);
    }
    EXPECT_EQ(container.GetShapeCount(), 4);
}

TEST(ShapeFactory, OnlyRectanglesAndTextsAnswerTheContainersHitTest)
{
    CDrawObject container;
    // A cell and a plane under the point first: they never answer.
    auto* cell = static_cast<NShpBox*>(container.AddShape(0, SHAPE_KIND_CELL));
    // The box covers every point tested below, so a null answer comes from the kind of the shape
    // and not from its position. At (25, 5) the cell is still there and the answer is null.
    cell->box = CIntBox(0, 0, 0, 50, 50, 50);
    container.AddShape(0, SHAPE_KIND_PLANE);
    container.AddShape(0, SHAPE_KIND_LINE);
    EXPECT_EQ(container.HitTest(CPoint(5, 5)), nullptr);
    auto* text = static_cast<NShpText*>(container.AddShape(0, SHAPE_KIND_TEXT));
    text->rect = CRect(0, 0, 10, 10);
    auto* rectangle = static_cast<NShpRectangle*>(container.AddShape(0, SHAPE_KIND_RECTANGLE));
    rectangle->rect = CRect(0, 0, 20, 20);
    // The first in creation order that holds the point.
    EXPECT_EQ(container.HitTest(CPoint(5, 5)), text);
    // The text ends at 10, so only the rectangle holds this point. At (5, 5) both do, and the
    // older text wins although the newer rectangle stands nearer the head of the list.
    EXPECT_EQ(container.HitTest(CPoint(15, 15)), rectangle);
    EXPECT_EQ(container.HitTest(CPoint(25, 5)), nullptr);
}

TEST(ShapeFactory, CellsAndPlanesDrawNothingThroughTheContainer)
{
    CBoxGrid grid;
    // The grid spans 0 to 20 in each direction, well within the 40 by 40 canvas, so anything it
    // drew would leave marks in the picture.
    grid.BuildRegular(CIntBox(0, 0, 0, 10, 10, 10), 2, 2, 2);
    Canvas canvas(40, 40);
    grid.Draw(&canvas.dc);
    std::string blank;
    for (int y = 0; y < 40; ++y)
        blank += std::string(40, '.') + "\n";
    EXPECT_EQ(canvas.Art(), blank);
}

TEST(BoxShape, RectanglesSeenFromTheViews)
{
    CShpRectangle cell;
    cell.box = CIntBox(10, 20, 30, 5, 6, 7);
    // View 0 shows Z across and Y down, view 1 X across and Z down, view 2 X across and Y down.
    // Here Z gives 30 to 37 and Y gives 20 to 26.
    EXPECT_EQ(cell.GetRectInView(0), CRect(30, 20, 37, 26));
    EXPECT_EQ(cell.GetRectInView(1), CRect(10, 30, 15, 37));
    EXPECT_EQ(cell.GetRectInView(2), CRect(10, 20, 15, 26));
    EXPECT_TRUE(cell.HitTestInView(2, CPoint(10, 20)));
    EXPECT_FALSE(cell.HitTestInView(2, CPoint(15, 20)));
    EXPECT_FALSE(cell.HitTestInView(2, CPoint(10, 26)));
    // The far corner (15, 26) must itself lie inside the frame, whose right and bottom edges are
    // excluded. A frame ending at 16 and 27 holds the cell; one ending at 15 does not.
    EXPECT_TRUE(cell.IsInsideRect(2, CRect(10, 20, 16, 27)));
    EXPECT_FALSE(cell.IsInsideRect(2, CRect(10, 20, 15, 27)));
    EXPECT_FALSE(cell.IsInsideRect(2, CRect(11, 20, 16, 27)));
}

TEST(BoxShape, ArrangementMirrors)
{
    // The extent is a global that MirrorVertical reads. Views 0 and 2 mirror within Y when the
    // flag is true: 0 + 1000 - 100 = 900. View 1 mirrors within Z when it is false: 50 + 450 - 100
    // = 400.
    ARRANGEMENT_EXTENT = CIntBox(0, 0, 50, 0, 1000, 400);
    struct Case {
        int view;
        bool flag;
        int v, expected;
    };
    const std::vector<Case> cases = {{2, true, 100, 900}, {0, true, 100, 900}, {1, true, 100, 100},
                                     {1, false, 100, 400}, {0, false, 100, 100}, {2, false, 100, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(MirrorVertical(c.view, c.flag, c.v), c.expected) << c.view << c.flag;
        // Mirroring twice must return the start value, since the same function converts in both
        // directions.
        EXPECT_EQ(MirrorVertical(c.view, c.flag, MirrorVertical(c.view, c.flag, c.v)), c.v) << c.view << c.flag;
    }
    // Puts the global back so that the extent does not leak into later tests. The checks above do
    // not stop the test when they fail, so this line is still reached.
    ARRANGEMENT_EXTENT = CIntBox();
}

TEST(BoxShape, MoveResizeAndPlaneSetters)
{
    CShpRectangle cell;
    cell.box = CIntBox(10, 20, 30, 5, 6, 7);
    cell.MoveTo(0, false, CPoint(100, 200));
    EXPECT_EQ(cell.box.z, 100);
    EXPECT_EQ(cell.box.y, 200);
    // The point is the cell's own origin, which would leave a size of zero; the size is held at 1
    // at least.
    cell.ResizeTo(0, false, CPoint(100, 200));
    EXPECT_EQ(cell.box.dz, 1);
    EXPECT_EQ(cell.box.dy, 1);
    EXPECT_EQ(cell.GetOriginInView(0, false).x, 100);

    CShpSurface plane;
    plane.axis = 0;
    plane.anchor = CIntPoint3D(100, 0, 0);
    plane.SetCorner(CIntPoint3D(100, 400, 300));
    EXPECT_EQ(plane.GetBox().dx, 2 * BORDER_WIDTH);
    EXPECT_EQ(plane.GetBox().dy, 400);
    EXPECT_EQ(plane.GetBox().dz, 300);
    // Moves anchor and corner together along the plane's axis, which keeps the plane flat, and its
    // box follows.
    plane.SetAxisPosition(150);
    EXPECT_EQ(plane.anchor.x, 150);
    EXPECT_EQ(plane.corner.x, 150);
    EXPECT_EQ(plane.GetBox().x, 150 - BORDER_WIDTH);
    // A move keeps the extent: the anchor goes from y = 0 to 50, so the corner goes from 400 to
    // 450.
    plane.MoveTo(2, false, CPoint(150, 50));
    EXPECT_EQ(plane.anchor.y, 50);
    EXPECT_EQ(plane.corner.y, 450);
    EXPECT_EQ(plane.GetAnchorInView(2).y, 50);
    EXPECT_EQ(plane.GetCornerInView(1).y, 300);
}

TEST(BoxShape, FaceConditionFollowsTheListFlag)
{
    CBConditionList conditions;
    conditions.SetDefaults();
    CShpRectangle cell;
    // Both lists hold a condition with the id 4003, so the id cannot tell where it belongs. The
    // condition itself decides which slot of the face it fills, and the second call leaves the
    // first slot alone.
    CBCondition* ambiance = conditions.FindById(CONDITION_LIST_AMBIANCES, 4003);
    CBCondition* output = conditions.FindById(CONDITION_LIST_OUTPUTS, 4003);
    cell.SetFaceCondition(1, 0, ambiance);
    cell.SetFaceCondition(1, 0, output);
    EXPECT_EQ(cell.Face(1, 0).ambiance, ambiance);
    EXPECT_EQ(cell.Face(1, 0).output, output);
    EXPECT_EQ(cell.Face(1, 1).ambiance, nullptr);
    CShpRectangle copy;
    copy.cellIndex = CCellIndex(0, 7, 8, 9);
    copy.CopyFrom(cell);
    EXPECT_EQ(copy.Face(1, 0).output, output);
    // Copying takes over the faces, pointing at the same conditions, but leaves the target its own
    // place in the grid.
    EXPECT_EQ(copy.cellIndex.i, 7);
}

} // namespace
