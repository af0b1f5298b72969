// The cell box: creation and lookup, face lists, neighbour flags, visible range, selection,
// removal and assignment, counts.
#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/BoxShape.h"
#include "model/CellBox.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace {

// Cell counts along the three axes. Some tests also use it for a cell position.
struct Dims {
    int nx, ny, nz;
};

// Also supplies the suffix of the parameterised test names, where only letters, digits and
// underscores may stand. Negative numbers therefore appear only in failure messages.
std::string Name(const Dims& d)
{
    return std::to_string(d.nx) + "x" + std::to_string(d.ny) + "x" + std::to_string(d.nz);
}

// Builds a box of cubes with the given edge, starting at the origin. The grid is a local that ends
// with this function, so the box must work on planes of its own, which the tests later read
// through box->grid.
std::unique_ptr<CCellBox> MakeBox(const Dims& d, int size, CMaterial* material = nullptr)
{
    CBoxGrid grid;
    grid.BuildRegular(CIntBox(0, 0, 0, size, size, size), d.nx, d.ny, d.nz);
    return std::make_unique<CCellBox>(grid, material);
}

int Coord(const CShpRectangle& c, int axis)
{
    return axis == 0 ? c.cellIndex.i : axis == 1 ? c.cellIndex.j : c.cellIndex.k;
}

// The cell the table of face lists puts at walk position n of list (axis, side).
CCellIndex ExpectedInFaceList(const Dims& d, int axis, int side, int n)
{
    const int counts[3] = {d.nx, d.ny, d.nz};
    // Outer and inner axes of the lines of each axis: X (z, y), Y (x, z), Z (x, y).
    const int outer[3] = {2, 0, 0};
    const int inner[3] = {1, 2, 1};
    const int length = counts[axis];
    // Splits the walk position into a place on the line and a line number. For 2 x 3 x 4 cells,
    // list (Y, 0) and n = 21, the lines are 3 long, so p = 0 and line = 7.
    const int p = n % length;
    const int line = n / length;
    int c[3];
    c[inner[axis]] = line % counts[inner[axis]];
    c[outer[axis]] = line / counts[inner[axis]];
    // Upwards along the axis: (X, 0), (Y, 1), (Z, 1).
    const bool upward = axis == 0 ? side == 0 : side == 1;
    // A downward line starts at the last cell: in the same example y = 3 - 1 - 0 = 2, so position
    // 21 holds the cell (1, 2, 3).
    c[axis] = upward ? p : length - 1 - p;
    return CCellIndex(0, c[0], c[1], c[2]);
}

class CellBoxSizes : public ::testing::TestWithParam<Dims> {};

TEST_P(CellBoxSizes, CellsAreCreatedAndFoundByPosition)
{
    const Dims d = GetParam();
    const int size = 50;
    auto box = MakeBox(d, size);
    const int total = d.nx * d.ny * d.nz;
    ASSERT_EQ(box->nx, d.nx);
    ASSERT_EQ(box->ny, d.ny);
    ASSERT_EQ(box->nz, d.nz);
    ASSERT_EQ(box->GetShapeCount(), total);
    EXPECT_EQ(box->CountPresentCells(), total);
    // The visible range is kept as the one-based number of the first X layer and as layer counts
    // for Y and Z. A new box therefore starts with 1, ny and nz, which shows all of it.
    EXPECT_EQ(box->firstVisibleX, 1);
    EXPECT_EQ(box->visibleY, d.ny);
    EXPECT_EQ(box->visibleZ, d.nz);
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(box->grid.GetPlaneCount(a), (a == 0 ? d.nx : a == 1 ? d.ny : d.nz) + 1);

    // Counts the cells in creation order: y runs fastest, then x, then z, so a cell's turn is (z *
    // nx + x) * ny + y. Cells() must keep this order, whatever order the shape list has.
    int turn = 0;
    for (int z = 0; z < d.nz; ++z) {
        for (int x = 0; x < d.nx; ++x) {
            for (int y = 0; y < d.ny; ++y, ++turn) {
                const CShpRectangle* cell = box->GetCell(x, y, z);
                // The assertions in this loop are fatal, so a broken lookup stops at the first bad
                // cell instead of reporting thousands or reading through null.
                ASSERT_NE(cell, nullptr) << x << "," << y << "," << z;
                ASSERT_EQ(cell, box->Cells()[turn]);
                ASSERT_EQ(cell->cellIndex.i, x);
                ASSERT_EQ(cell->cellIndex.j, y);
                ASSERT_EQ(cell->cellIndex.k, z);
                ASSERT_EQ(cell->cellIndex.block, 0);
                const CIntBox b = cell->GetBox();
                ASSERT_EQ(b.x, x * size);
                ASSERT_EQ(b.y, y * size);
                ASSERT_EQ(b.z, z * size);
                ASSERT_EQ(b.dx, size);
                ASSERT_EQ(b.dy, size);
                ASSERT_EQ(b.dz, size);
            }
        }
    }
    // The head of the shape list is the newest cell.
    const auto* head = static_cast<const CShpRectangle*>(box->GetShapes().GetHead());
    EXPECT_EQ(head, box->GetCell(d.nx - 1, d.ny - 1, d.nz - 1));
    // Lookups in any order, and outside the box.
    EXPECT_EQ(box->GetCell(0, 0, 0), box->Cells().front());
    EXPECT_EQ(box->GetCell(d.nx - 1, d.ny - 1, d.nz - 1), box->Cells().back());
    EXPECT_EQ(box->GetCell(0, 0, 0), box->Cells().front());
    // The values are positions here, not counts. Each is one step before the first or past the
    // last cell, where a lookup must answer null rather than a cell from another row.
    for (const auto& outside : std::vector<Dims>{{-1, 0, 0}, {d.nx, 0, 0}, {0, -1, 0}, {0, d.ny, 0}, {0, 0, -1},
                                                 {0, 0, d.nz}, {d.nx, d.ny, d.nz}})
        EXPECT_EQ(box->GetCell(outside.nx, outside.ny, outside.nz), nullptr) << Name(outside);
}

TEST_P(CellBoxSizes, FaceListsFollowTheirTable)
{
    const Dims d = GetParam();
    auto box = MakeBox(d, 10);
    const int total = d.nx * d.ny * d.nz;
    for (int a = 0; a < 3; ++a) {
        for (int s = 0; s < 2; ++s) {
            const auto& list = box->FaceList(a, s);
            // The size is checked before the positions, so the indexing below stays in range. Each
            // of the six lists holds all cells, differing only in order.
            ASSERT_EQ(static_cast<int>(list.size()), total) << a << s;
            for (int n = 0; n < total; ++n) {
                const CCellIndex e = ExpectedInFaceList(d, a, s, n);
                ASSERT_EQ(list[n], box->GetCell(e.i, e.j, e.k)) << "list " << a << s << " position " << n;
            }
        }
    }
}

TEST_P(CellBoxSizes, NewBoxShowsItsOutline)
{
    const Dims d = GetParam();
    auto box = MakeBox(d, 10);
    const int counts[3] = {d.nx, d.ny, d.nz};
    for (const CShpRectangle* cell : box->Cells()) {
        for (int a = 0; a < 3; ++a) {
            const int c = Coord(*cell, a);
            // With all cells present, only the two end cells of a line lack a neighbour on one
            // side. In a line of length 1 the same cell lacks both.
            EXPECT_EQ(cell->Face(a, 0).neighbourPresent, c > 0 ? 1 : 0);
            EXPECT_EQ(cell->Face(a, 1).neighbourPresent, c < counts[a] - 1 ? 1 : 0);
        }
    }
}

TEST_P(CellBoxSizes, CellsLieBetweenTheirPlanes)
{
    const Dims d = GetParam();
    auto box = MakeBox(d, 10);
    for (const CShpRectangle* cell : box->Cells()) {
        for (int a = 0; a < 3; ++a) {
            const int c = Coord(*cell, a);
            // Cell c lies between planes c and c + 1. The pointers are compared, so neighbouring
            // cells must share the plane between them, and it must belong to the box's own grid.
            ASSERT_EQ(cell->Face(a, 0).plane, box->grid.GetPlanes(a)[c]);
            ASSERT_EQ(cell->Face(a, 1).plane, box->grid.GetPlanes(a)[c + 1]);
        }
    }
}

// 40 x 40 x 21 holds 33600 cells, past the 32000 that a shared walking cursor could serve.
INSTANTIATE_TEST_SUITE_P(Sizes, CellBoxSizes,
                         ::testing::Values(Dims{1, 1, 1}, Dims{2, 1, 1}, Dims{1, 1, 2}, Dims{1, 2, 1}, Dims{3, 3, 3},
                                           Dims{2, 3, 4}, Dims{40, 40, 21}),
                         [](const auto& info) { return Name(info.param); });

TEST(CellBox, LookupsOfTwoBoxesDoNotDisturbEachOther)
{
    auto a = MakeBox({2, 1, 1}, 10);
    auto b = MakeBox({1, 1, 2}, 10);
    // Lookups alternate between the boxes, and the second round repeats them after both have been
    // used. The two null checks ask each box for a cell that only the other one has, which would
    // expose state shared between them.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a->GetCell(1, 0, 0)->cellIndex.i, 1);
        EXPECT_EQ(b->GetCell(0, 0, 1)->cellIndex.k, 1);
        EXPECT_EQ(a->GetCell(0, 0, 0)->cellIndex.i, 0);
        EXPECT_EQ(b->GetCell(0, 0, 0)->cellIndex.k, 0);
        EXPECT_EQ(a->GetCell(0, 0, 1), nullptr);
        EXPECT_EQ(b->GetCell(1, 0, 0), nullptr);
    }
}

TEST(CellBox, CellOfTheTwentyThirdTurnAndItsLine)
{
    auto box = MakeBox({2, 3, 4}, 10);
    // The turn follows from the creation order: (3 * 2 + 1) * 3 + 2 = 23, the last of the 24
    // cells.
    EXPECT_EQ(box->GetCell(1, 2, 3), box->Cells()[23]);
    // The line of (Y, 0) through x 1, z 3 holds y = 2, 1, 0.
    const auto& list = box->FaceList(1, 0);
    // Lines of the Y lists are numbered x * nz + z, here 7. With three cells to a line, it takes
    // positions 21 to 23.
    const int line = 1 * 4 + 3;
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(list[line * 3 + p], box->GetCell(1, 2 - p, 3));
}

TEST(CellBox, EmptyCountsMakeNoCells)
{
    // One count of zero or below is enough to empty the whole box. Shifting and selecting must
    // then answer false without looking for a cell.
    for (const Dims d : {Dims{0, 3, 3}, Dims{3, -1, 3}}) {
        auto box = MakeBox(d, 10);
        EXPECT_EQ(box->GetShapeCount(), 0) << Name(d);
        EXPECT_EQ(box->CountPresentCells(), 0) << Name(d);
        EXPECT_FALSE(box->ShiftVisibleRange(0, 1, 0, 0)) << Name(d);
        EXPECT_FALSE(box->SelectInRect(CRect(-100, -100, 100, 100), 2, false)) << Name(d);
    }
}

// Neighbour flags after removals: the cells removed, then (cell, axis, side, expected flag).
struct NeighbourCase {
    const char* name;
    Dims dims;
    // An index is written as block, x, y, z, so {0, 1, 0, 0} is the cell x = 1 of block 0.
    std::vector<CCellIndex> removed;
    struct Flag {
        int x, y, z, axis, side, expected;
    };
    std::vector<Flag> flags;
};

TEST(CellBox, NeighbourFlagsFollowRemovals)
{
    // The flag tells whether a present cell adjoins that face, so the outer faces of the box stay
    // 0. When the first of three cells is removed, cell 1 loses its low neighbour but still has
    // cell 2 on the high side, giving 0 and 1.
    const std::vector<NeighbourCase> cases = {
        {"middle of three along X",
         {3, 1, 1},
         {{0, 1, 0, 0}},
         {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0}, {2, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 1, 0}}},
        {"first of three along X",
         {3, 1, 1},
         {{0, 0, 0, 0}},
         {{1, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 1}, {2, 0, 0, 0, 0, 1}, {2, 0, 0, 0, 1, 0}}},
        {"top of two along Z",
         {1, 1, 2},
         {{0, 0, 0, 1}},
         {{0, 0, 0, 2, 0, 0}, {0, 0, 0, 2, 1, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0}}},
        {"centre of 3 x 3 x 3",
         {3, 3, 3},
         {{0, 1, 1, 1}},
         {{0, 1, 1, 0, 1, 0},
          {2, 1, 1, 0, 0, 0},
          {1, 0, 1, 1, 1, 0},
          {1, 2, 1, 1, 0, 0},
          {1, 1, 0, 2, 1, 0},
          {1, 1, 2, 2, 0, 0},
          {0, 0, 0, 0, 1, 1},
          {1, 0, 1, 0, 0, 1}}},
        {"two apart along Y",
         {1, 4, 1},
         {{0, 0, 1, 0}, {0, 0, 3, 0}},
         {{0, 0, 0, 1, 0, 0}, {0, 0, 0, 1, 1, 0}, {0, 2, 0, 1, 0, 0}, {0, 2, 0, 1, 1, 0}}},
    };
    for (const auto& c : cases) {
        auto box = MakeBox(c.dims, 10);
        for (const auto& r : c.removed)
            box->GetCell(r.i, r.j, r.k)->selected = 1;
        // Removal works on the selection, so the cells were marked first. With the depth flag set
        // all marked cells go, whatever their place on a line, and the axis and side passed here
        // do not limit the result.
        box->RemoveSelectedCells(0, 0, true);
        EXPECT_EQ(box->CountPresentCells(), c.dims.nx * c.dims.ny * c.dims.nz - static_cast<int>(c.removed.size()))
            << c.name;
        for (const auto& f : c.flags)
            EXPECT_EQ(box->GetCell(f.x, f.y, f.z)->Face(f.axis, f.side).neighbourPresent, f.expected)
                << c.name << ": cell " << f.x << f.y << f.z << " face " << f.axis << f.side;
    }
}

// Visible range: a sequence of steps from a fresh 3 x 3 x 3 box, each with its answer and the range
// after it, then the number of visible cells.
TEST(CellBox, VisibleRangeShiftsInsideTheBox)
{
    // One call with its side and three steps, the answer expected from it, then the range and the
    // number of visible cells it must leave.
    struct Step {
        int side, dx, dy, dz;
        bool changed;
        int x, y, z, visibleCells;
    };
    // The visible cells number (3 - firstVisibleX + 1) * visibleY * visibleZ. With x starting at
    // 2, y at 2 and z at 3 layers this is 2 * 2 * 3 = 12. A step that would leave the box answers
    // false and keeps the range as it was.
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"x forward to the end",
         {{0, 1, 0, 0, true, 2, 3, 3, 18}, {0, 1, 0, 0, true, 3, 3, 3, 9}, {0, 1, 0, 0, false, 3, 3, 3, 9}}},
        {"x back below one", {{0, -1, 0, 0, false, 1, 3, 3, 27}}},
        {"z down to one",
         {{0, 0, 0, -1, true, 1, 3, 2, 18}, {0, 0, 0, -1, true, 1, 3, 1, 9}, {0, 0, 0, -1, false, 1, 3, 1, 9}}},
        {"y up past the box", {{0, 0, 1, 0, false, 1, 3, 3, 27}}},
        {"y down and up again", {{1, 0, -1, 0, true, 1, 2, 3, 18}, {1, 0, 1, 0, true, 1, 3, 3, 27}}},
        {"all three", {{0, 1, -1, 0, true, 2, 2, 3, 12}, {0, 0, 0, -1, true, 2, 2, 2, 8}}},
    };
    for (const auto& [name, steps] : cases) {
        auto box = MakeBox({3, 3, 3}, 10);
        int n = 0;
        // The steps of one case run on the same box, so each starts from the range that the one
        // before it left.
        for (const Step& s : steps) {
            EXPECT_EQ(box->ShiftVisibleRange(s.side, s.dx, s.dy, s.dz), s.changed) << name << " step " << n;
            EXPECT_EQ(box->firstVisibleX, s.x) << name << " step " << n;
            EXPECT_EQ(box->visibleY, s.y) << name << " step " << n;
            EXPECT_EQ(box->visibleZ, s.z) << name << " step " << n;
            // Counts the flags on the cells themselves, as a range that changed without updating
            // them would still pass the three checks above.
            int visible = 0;
            for (const CShpRectangle* cell : box->Cells())
                visible += cell->visible;
            EXPECT_EQ(visible, s.visibleCells) << name << " step " << n;
            ++n;
        }
        // Must bring back all cells from any range that the steps ended with.
        box->ShowAllCells();
        for (const CShpRectangle* cell : box->Cells())
            EXPECT_EQ(cell->visible, 1) << name;
    }
}

TEST(CellBox, HiddenCellsAreTheNearOnesOfTheSide)
{
    auto box = MakeBox({3, 3, 3}, 10);
    // Side 0: the X lines of (X, 0) run upwards, so x = 0 is hidden first.
    ASSERT_TRUE(box->ShiftVisibleRange(0, 1, 0, 0));
    for (const CShpRectangle* cell : box->Cells())
        EXPECT_EQ(cell->visible, cell->cellIndex.i == 0 ? 0 : 1);
    // Side 1, z down: the lines of (Z, 1) run upwards too, so z = 0 is hidden.
    auto other = MakeBox({3, 3, 3}, 10);
    // The stored range holds only a layer count for Z; the side decides at which end layers
    // vanish. With side 0 the same step hides z = 2 instead.
    ASSERT_TRUE(other->ShiftVisibleRange(1, 0, 0, -1));
    for (const CShpRectangle* cell : other->Cells())
        EXPECT_EQ(cell->visible, cell->cellIndex.k == 0 ? 0 : 1);
}

// The selected flag is 0 or 1, so the sum is the number of selected cells.
int CountSelected(const CCellBox& box)
{
    int n = 0;
    for (const CShpRectangle* cell : box.Cells())
        n += cell->selected;
    return n;
}

// A 3 x 3 x 3 box of 100-mm cells with those cells removed, nothing selected, and the visible
// range shifted by (side, dx, dy, dz).
std::unique_ptr<CCellBox> PreparedBox(const std::vector<CCellIndex>& removed, const int (&shift)[4])
{
    auto box = MakeBox({3, 3, 3}, 100);
    for (const auto& r : removed)
        box->GetCell(r.i, r.j, r.k)->selected = 1;
    // The removed cells stay selected after this call. Without the clearing that follows, they
    // would count as part of the later selection.
    box->RemoveSelectedCells(0, 0, true);
    box->SetAllSelected(false);
    // The answer is ignored on purpose: a case without a shift passes zeros, which change nothing.
    box->ShiftVisibleRange(shift[0], shift[1], shift[2], shift[3]);
    return box;
}

// Rubber bands over a 3 x 3 x 3 box of 100-mm cells (model extent 0 .. 300 on every axis).
TEST(CellBox, SelectionByRectangle)
{
    struct Case {
        const char* name;
        int view;
        bool flag;
        CRect rect;
        // Applied before the band: removed cells and a range shift (side, dx, dy, dz).
        std::vector<CCellIndex> removed;
        int shift[4];
        int expected;
    };
    // A cell is taken when its rectangle lies inside the band, through the whole visible depth. A
    // band of exactly 0 to 300 misses the cells that end at 300, which leaves 2 x 2 columns of 3
    // cells. A hidden layer takes 9 of the 27 cells away, whichever axis hides it.
    const std::vector<Case> cases = {
        {"whole box from Z, whole depth", 2, false, CRect(-1, -1, 301, 301), {}, {0, 0, 0, 0}, 27},
        {"right and bottom edges must not touch", 2, false, CRect(0, 0, 300, 300), {}, {0, 0, 0, 0}, 4 * 3},
        {"one column from Z", 2, false, CRect(-1, -1, 101, 101), {}, {0, 0, 0, 0}, 3},
        {"one column from X", 0, false, CRect(-1, -1, 101, 101), {}, {0, 0, 0, 0}, 3},
        {"removed cells are not taken", 2, false, CRect(-1, -1, 101, 101), {{0, 0, 0, 2}}, {0, 0, 0, 0}, 2},
        {"depth range of the view's own axis", 2, false, CRect(-1, -1, 301, 301), {}, {0, 0, 0, -1}, 18},
        {"cells hidden by another axis's range", 2, false, CRect(-1, -1, 301, 301), {}, {0, 1, 0, 0}, 18},
        {"hidden by the X range, seen from Y", 1, false, CRect(-1, -1, 301, 301), {}, {0, 1, 0, 0}, 18},
        // Flag set mirrors y in view 2 inside the extent 0 .. 300: the band 0 .. 101 is y 199 .. 300.
        {"mirrored top row", 2, true, CRect(-1, -1, 101, 101), {}, {1, 0, 0, 0}, 3},
    };
    // Has to match the box of 3 x 100 per axis, since mirrored views convert through this global.
    // View 1 needs it even with the flag clear, because z is mirrored there.
    ARRANGEMENT_EXTENT = CIntBox(0, 0, 0, 300, 300, 300);
    for (const Case& c : cases) {
        auto box = PreparedBox(c.removed, c.shift);
        // The answer tells only whether at least one cell was taken; the number is checked
        // separately.
        EXPECT_EQ(box->SelectInRect(c.rect, c.view, c.flag), c.expected > 0) << c.name;
        EXPECT_EQ(CountSelected(*box), c.expected) << c.name;
        for (const CShpRectangle* cell : box->Cells()) {
            if (cell->selected) {
                EXPECT_EQ(cell->visible, 1) << c.name;
                EXPECT_NE(cell->layer, LAYER_REMOVED) << c.name;
            }
        }
    }
    // The mirrored band took the cells of y = 2.
    auto box = MakeBox({3, 3, 3}, 100);
    // The vertical range -1 to 101 becomes y 199 to 301 after mirroring, which encloses the cells
    // from 200 to 300.
    box->SelectInRect(CRect(-1, -1, 101, 101), 2, true);
    for (const CShpRectangle* cell : box->Cells())
        EXPECT_EQ(cell->selected, cell->cellIndex.i == 0 && cell->cellIndex.j == 2 ? 1 : 0);
    ARRANGEMENT_EXTENT = CIntBox();
}

TEST(CellBox, SelectionByHit)
{
    struct Case {
        const char* name;
        int view;
        bool flag;
        CPoint point;
        std::vector<CCellIndex> removed;
        int shift[4];
        bool found;
        CCellIndex expected;
    };
    // The flag changes both the mirroring and the end from which the depth is searched. In view 1
    // with the flag clear, the point (50, 50) means x = 50 and z = 300 - 50 = 250, so the hit is x
    // 0, z 2, on the nearest layer y = 2.
    const std::vector<Case> cases = {
        {"Z view, flag clear: nearest is the top", 2, false, CPoint(150, 50), {}, {0, 0, 0, 0}, true, {0, 1, 0, 2}},
        {"Z view, flag set: y mirrored, nearest is the bottom",
         2,
         true,
         CPoint(150, 50),
         {},
         {1, 0, 0, 0},
         true,
         {0, 1, 2, 0}},
        {"X view, flag clear: from x = 0", 0, false, CPoint(250, 150), {}, {0, 0, 0, 0}, true, {0, 0, 1, 2}},
        {"Y view, flag clear: z mirrored", 1, false, CPoint(50, 50), {}, {0, 0, 0, 0}, true, {0, 0, 2, 2}},
        {"left edge belongs to the cell", 2, false, CPoint(100, 0), {}, {0, 0, 0, 0}, true, {0, 1, 0, 2}},
        {"outside the box", 2, false, CPoint(300, 50), {}, {0, 0, 0, 0}, false, {}},
        {"first in-range cell removed", 2, false, CPoint(50, 50), {{0, 0, 0, 2}}, {0, 0, 0, 0}, false, {}},
        {"depth range skips the near layer", 2, false, CPoint(50, 50), {}, {0, 0, 0, -1}, true, {0, 0, 0, 1}},
        {"removed cell hidden by the range", 2, false, CPoint(50, 50), {{0, 0, 0, 2}}, {0, 0, 0, -1}, true, {0, 0, 0, 1}},
        {"hidden by another axis's range", 2, false, CPoint(50, 50), {}, {0, 1, 0, 0}, false, {}},
    };
    ARRANGEMENT_EXTENT = CIntBox(0, 0, 0, 300, 300, 300);
    for (const Case& c : cases) {
        auto box = PreparedBox(c.removed, c.shift);
        // The search stops at the first cell within the depth range. If that cell was removed, the
        // result is null and the cell behind it is not offered; but when the range hides the
        // removed cell, the search starts behind it and finds z = 1.
        CShpRectangle* hit = box->HitTestCellAt(c.point, c.view, c.flag);
        ASSERT_EQ(hit != nullptr, c.found) << c.name;
        // A hit also selects the cell, and a miss must leave the selection empty.
        EXPECT_EQ(CountSelected(*box), c.found ? 1 : 0) << c.name;
        if (hit) {
            EXPECT_EQ(hit->selected, 1) << c.name;
            EXPECT_EQ(hit->cellIndex.i, c.expected.i) << c.name;
            EXPECT_EQ(hit->cellIndex.j, c.expected.j) << c.name;
            EXPECT_EQ(hit->cellIndex.k, c.expected.k) << c.name;
        }
    }
    ARRANGEMENT_EXTENT = CIntBox();
}

// Removal and assignment over a selected column of a 1 x 1 x 3 box, then over a 3 x 3 x 3 box.
TEST(CellBox, RemovalInPlaneAndInDepth)
{
    struct Case {
        const char* name;
        int axis, side;
        bool throughDepth;
        std::vector<int> selectedZ;
        std::vector<int> removedZ;
    };
    // In plane, each line of the walked axis loses its first selected cell. Along Z from the top
    // with z 0 and 1 selected, the walk passes the unselected z = 2 and removes z = 1. Along X
    // each of the three cells is a line of its own, so both selected ones go.
    const std::vector<Case> cases = {
        {"from the top, in plane", 2, 0, false, {0, 1, 2}, {2}},
        {"from the bottom, in plane", 2, 1, false, {0, 1, 2}, {0}},
        {"in depth", 2, 0, true, {0, 1, 2}, {0, 1, 2}},
        {"in plane takes the first selected, not the first cell", 2, 0, false, {0, 1}, {1}},
        {"in plane, one per line of another axis", 0, 0, false, {0, 2}, {0, 2}},
        {"nothing selected", 2, 0, true, {}, {}},
    };
    for (const Case& c : cases) {
        auto box = MakeBox({1, 1, 3}, 10);
        for (int z : c.selectedZ)
            box->GetCell(0, 0, z)->selected = 1;
        box->RemoveSelectedCells(c.axis, c.side, c.throughDepth);
        for (int z = 0; z < 3; ++z) {
            const bool removed = std::find(c.removedZ.begin(), c.removedZ.end(), z) != c.removedZ.end();
            EXPECT_EQ(box->GetCell(0, 0, z)->layer, removed ? LAYER_REMOVED : LAYER_SHAPES) << c.name << " z " << z;
            // The selection stays for the document to clear.
            const bool selected = std::find(c.selectedZ.begin(), c.selectedZ.end(), z) != c.selectedZ.end();
            EXPECT_EQ(box->GetCell(0, 0, z)->selected, selected ? 1 : 0) << c.name << " z " << z;
        }
    }
}

TEST(CellBox, MaterialAssignmentInPlaneAndInDepth)
{
    CMaterialList materials;
    materials.SetDefaults();
    CMaterial* brick = materials.FindById(3004);
    for (const bool depth : {false, true}) {
        // The cells start with the list's current material, so those that the assignment passes
        // over can be told from those it changed.
        auto box = MakeBox({3, 3, 3}, 100, materials.current);
        box->SetAllSelected(true);
        box->AssignMaterial(1, 0, brick, depth);
        int bricks = 0;
        for (const CShpRectangle* cell : box->Cells()) {
            if (cell->element == brick) {
                ++bricks;
                // (Y, 0) lines run downwards: the first cell of each is y = 2.
                if (!depth) {
                    EXPECT_EQ(cell->cellIndex.j, 2);
                }
            } else {
                EXPECT_EQ(cell->element, materials.current);
            }
        }
        // In depth all 27 cells change. In plane it is one cell on each of the 3 x 3 lines along
        // Y, thus 9.
        EXPECT_EQ(bricks, depth ? 27 : 9) << depth;
    }
}

TEST(CellBox, ConditionLandsOnTheFaceTowardsTheViewer)
{
    CBConditionList conditions;
    conditions.SetDefaults();
    CBCondition* inside = conditions.FindById(CONDITION_LIST_AMBIANCES, 4006);
    CBCondition* meanFlux = conditions.FindById(CONDITION_LIST_OUTPUTS, 4005);
    struct Case {
        int axis, side;
        int faceAxis, faceSide;
        // The cell that the in-plane assignment reaches first on the line through (0, 0, 0).
        CCellIndex first;
    };
    // The face is the one at which the walk enters the line. X is walked upwards for side 0 and so
    // gets its low face, while Y and Z are walked downwards for side 0 and get their high face.
    // Side 1 swaps this on each axis.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, {0, 0, 0, 0}}, {0, 1, 0, 1, {0, 2, 0, 0}}, {1, 0, 1, 1, {0, 0, 2, 0}},
        {1, 1, 1, 0, {0, 0, 0, 0}}, {2, 0, 2, 1, {0, 0, 0, 2}}, {2, 1, 2, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The same cases run with a condition from each list, as the two go to different slots of
        // a face, and the slot not meant must stay null.
        for (CBCondition* condition : {inside, meanFlux}) {
            auto box = MakeBox({3, 3, 3}, 100);
            box->SetAllSelected(true);
            box->AssignCondition(c.axis, c.side, condition, false);
            const CShpRectangle* cell = box->GetCell(c.first.i, c.first.j, c.first.k);
            const CBoxFace& face = cell->Face(c.faceAxis, c.faceSide);
            const bool ambiance = condition == inside;
            EXPECT_EQ(ambiance ? face.ambiance : face.output, condition) << c.axis << c.side;
            EXPECT_EQ(ambiance ? face.output : face.ambiance, nullptr) << c.axis << c.side;
            // Searches all faces of all cells, so a condition that also landed on a second face or
            // a deeper cell is noticed. One face on each of the 3 x 3 lines makes 9.
            int faces = 0;
            for (const CShpRectangle* any : box->Cells()) {
                for (const CBoxFace& f : any->faces)
                    faces += (f.ambiance == condition || f.output == condition) ? 1 : 0;
            }
            EXPECT_EQ(faces, 9) << c.axis << c.side;
        }
    }
}

TEST(CellBox, CountsOfShownCells)
{
    CMaterialList materials;
    materials.SetDefaults();
    CMaterial* other = materials.FindById(3002);
    auto box = MakeBox({3, 3, 3}, 100, materials.current);
    EXPECT_EQ(box->CountShownCells(), 27);
    // Two cells get a material that is then switched off, leaving 27 - 2 = 25. The flag sits on
    // the material, so one change hides all the cells that use it.
    box->GetCell(0, 0, 0)->element = other;
    box->GetCell(1, 0, 0)->element = other;
    other->shown = 0;
    EXPECT_EQ(box->CountShownCells(), 25);
    // A cell without a material is not shown either, which leaves 24.
    box->GetCell(2, 2, 2)->element = nullptr;
    EXPECT_EQ(box->CountShownCells(), 24);
    box->GetCell(2, 1, 2)->selected = 1;
    // The only selected cell on its line is also the first one found, so exactly one cell goes.
    // Shown cells drop to 23, while the present count is 26 because it ignores materials.
    box->RemoveSelectedCells(2, 0, false);
    EXPECT_EQ(box->CountShownCells(), 23);
    EXPECT_EQ(box->CountPresentCells(), 26);
    // Hides the nine cells of z = 2. Two of them were already not counted, so the number falls by
    // 7, from 23 to 16.
    box->ShiftVisibleRange(0, 0, 0, -1);
    // The layer z = 2 (one removed, one without material) is hidden.
    EXPECT_EQ(box->CountShownCells(), 16);
    // Marks all cells as removed at once, without going through the selection.
    box->SetAllLayers(LAYER_REMOVED);
    EXPECT_EQ(box->CountShownCells(), 0);
    EXPECT_EQ(box->CountPresentCells(), 0);
}

TEST(CellBoxList, AddsAtTheHeadAndDeletesAll)
{
    CCellBoxList list;
    EXPECT_EQ(list.current, nullptr);
    EXPECT_EQ(list.GetHead(), nullptr);
    // Each new box becomes both the head of the list and the current one, so after the second call
    // this first box is neither.
    CCellBox* first = list.AddCellBox(CIntBox(0, 0, 0, 333, 333, 333), 3, 3, 3, nullptr);
    CCellBox* second = list.AddCellBox(CIntBox(0, 0, 0, 10, 10, 10), 1, 2, 1, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(list.GetHead(), second);
    EXPECT_EQ(list.current, second);
    EXPECT_EQ(list.GetCount(), 2);
    // The last of the four planes lies at 3 * 333 = 999.
    EXPECT_EQ(first->GetPlanePosition(0, 3), 999);
    // Hides one of the two Y layers, so that the call on the list has something to restore.
    second->ShiftVisibleRange(0, 0, -1, 0);
    list.ShowAllCells();
    EXPECT_EQ(second->visibleY, 2);
    // The current pointer must be cleared along with the list, or it would still name a box that
    // the list no longer holds.
    list.DeleteAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.current, nullptr);
}

} // namespace
