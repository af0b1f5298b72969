/*
 * Fills a grid with cells, lets them be drawn, picked, selected, hidden and edited, and keeps the
 * finished boxes in a list with one current box. CreateCells sets the order the rest leans on:
 * cells, then the line lists, the links from faces to grid planes, the boxes read from those
 * planes, and last the neighbour flags. A face list is a run of equally long lines along one axis,
 * so the view methods step through it by LineLength and treat a line's first cell as the nearest.
 * Edits mark cells without taking them out, so positions keep their meaning until the next
 * CreateCells.
 */
#include "model/CellBox.h"

#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/BoxShape.h"

#include <algorithm>

IMPLEMENT_SERIAL(CCellBox, HyperCube, 1)
IMPLEMENT_SERIAL(CCellBoxList, CObject, 1)

namespace {

// The lists that run upwards (downwards) along each axis: (X, 0), (Y, 1), (Z, 1) and
// (X, 1), (Y, 0), (Z, 0).
constexpr int UPWARD_SIDE[3] = {0, 1, 1};
// The walk in UpdateNeighbourFlags needs the downward order, so that the cell before the current
// one is its neighbour on the high side.
constexpr int DOWNWARD_SIDE[3] = {1, 0, 0};

// Removal is only a layer value: the cell stays in m_cells and in the face lists, which keeps
// index arithmetic and line lengths valid.
bool IsPresent(const CShpRectangle& cell)
{
    return cell.layer != LAYER_REMOVED;
}

} // namespace

// IMPLEMENT_SERIAL needs a constructor without arguments; it leaves the box without cells until
// CreateCells runs.
CCellBox::CCellBox() = default;

CCellBox::CCellBox(const CBoxGrid& source, CMaterial* material)
{
    CreateCells(source, material);
    SetViewWorldSize(1000, 1000);
}

CCellBox::~CCellBox()
{
    ClearFaceLists();
}

// The old cells go before the grid is overwritten, because their faces borrow its planes, and the
// lists pointing to those cells are emptied before the cells are deleted.
void CCellBox::CreateCells(const CBoxGrid& source, CMaterial* material)
{
    // Away with the old cells.
    ClearFaceLists();
    m_cells.clear();
    DeleteAllShapes();
    flag = 0;
    // The grid and the counts it gives; a grid without a layer on some axis gives no cells at all.
    grid.CopyFrom(source);
    // Planes bound layers, so three planes at 0, 100 and 250 give two cells. One axis without a
    // layer sets all three counts to 0, and the loops below then add nothing.
    const int cx = grid.GetPlaneCount(0) - 1;
    const int cy = grid.GetPlaneCount(1) - 1;
    const int cz = grid.GetPlaneCount(2) - 1;
    const bool empty = cx <= 0 || cy <= 0 || cz <= 0;
    nx = empty ? 0 : cx;
    ny = empty ? 0 : cy;
    nz = empty ? 0 : cz;
    // The cells, z outer, x middle, y inner.
    m_cells.reserve(static_cast<size_t>(nx) * ny * nz);
    // GetCell computes a cell's place in m_cells from this nesting; the two must change together.
    for (int k = 0; k < nz; ++k) {
        for (int i = 0; i < nx; ++i) {
            for (int j = 0; j < ny; ++j) {
                auto* cell = static_cast<CShpRectangle*>(AddShape(0, SHAPE_KIND_CELL));
                cell->cellIndex = CCellIndex(0, i, j, k);
                cell->element = material;
                m_cells.push_back(cell);
            }
        }
    }
    // Everything visible.
    firstVisibleX = 1;
    // firstVisibleX is a position counted from 1, while visibleY and visibleZ are numbers of
    // visible layers, so the full range reads 1, ny, nz.
    visibleY = ny;
    visibleZ = nz;
    // Lines, planes, true boxes; the outline of the new box is drawn from the neighbour flags.
    BuildFaceLists();
    LinkCellsToPlanes();
    for (int a = 0; a < 3; ++a)
        UpdateCellsFromGrid(a, 0);
    UpdateNeighbourFlags();
}

void CCellBox::ClearFaceLists()
{
    for (auto& list : faceLists)
        list.clear();
}

// Each list holds every cell once, grouped in lines. The two lists of an axis take the lines in
// the same order and differ only in the direction within a line: with nz = 3, the first line of z0
// has z = 2, 1, 0 and that of z1 has 0, 1, 2.
void CCellBox::BuildFaceLists()
{
    ClearFaceLists();
    const size_t total = m_cells.size();
    for (auto& list : faceLists)
        list.reserve(total);
    auto& x0 = faceLists[0];
    auto& x1 = faceLists[1];
    auto& y0 = faceLists[2];
    auto& y1 = faceLists[3];
    auto& z0 = faceLists[4];
    auto& z1 = faceLists[5];
    for (int x = 0; x < nx; ++x) {
        for (int y = 0; y < ny; ++y) {
            for (int z = nz - 1; z >= 0; --z)
                z0.push_back(GetCell(x, y, z));
            for (int z = 0; z < nz; ++z)
                z1.push_back(GetCell(x, y, z));
        }
    }
    // For X the numbering is the other way round: list 0 runs upwards and list 1 downwards.
    // AssignCondition allows for this when it chooses a face.
    for (int z = 0; z < nz; ++z) {
        for (int y = 0; y < ny; ++y) {
            for (int x = nx - 1; x >= 0; --x)
                x1.push_back(GetCell(x, y, z));
            for (int x = 0; x < nx; ++x)
                x0.push_back(GetCell(x, y, z));
        }
    }
    for (int x = 0; x < nx; ++x) {
        for (int z = 0; z < nz; ++z) {
            for (int y = 0; y < ny; ++y)
                y1.push_back(GetCell(x, y, z));
            for (int y = ny - 1; y >= 0; --y)
                y0.push_back(GetCell(x, y, z));
        }
    }
}

CShpRectangle* CCellBox::GetCell(const int& x, const int& y, const int& z) const
{
    if (x < 0 || x >= nx || y < 0 || y >= ny || z < 0 || z >= nz)
        return nullptr;
    // Follows the creation order, z outer, x middle, y inner: with nx = 2 and ny = 3, cell (1, 2,
    // 1) is at (2 * 1 + 1) * 3 + 2 = 11.
    const size_t turn = (static_cast<size_t>(nx) * z + x) * ny + y;
    return turn < m_cells.size() ? m_cells[turn] : nullptr;
}

// Lies on the upward lists, where the position in a line equals the cell index, so cell i gets
// plane i as its low face and plane i + 1 as its high face. Inner planes are thus shared by two
// neighbouring cells.
void CCellBox::LinkCellsToPlanes()
{
    for (int a = 0; a < 3; ++a) {
        const auto& planes = grid.GetPlanes(a);
        const auto& list = FaceList(a, UPWARD_SIDE[a]);
        const int length = LineLength(a);
        for (size_t n = 0; n < list.size(); ++n) {
            const size_t i = n % length;
            if (i + 1 >= planes.size())
                continue;
            list[n]->Face(a, 0).plane = planes[i];
            list[n]->Face(a, 1).plane = planes[i + 1];
        }
    }
}

// Gives cells their origin and size along one axis from the planes they are linked to, so
// LinkCellsToPlanes must have run; a cell lacking either plane keeps its box. Planes at 100 and
// 250 give origin 100 and size 150. Either side serves, since both lists hold the same cells.
void CCellBox::UpdateCellsFromGrid(int axis, int side)
{
    grid.AlignPlanes(axis);
    for (CShpRectangle* cell : FaceList(axis, side)) {
        const CShpSurface* low = cell->Face(axis, 0).plane;
        const CShpSurface* high = cell->Face(axis, 1).plane;
        if (!low || !high)
            continue;
        const int lo = AxisCoordinate(low->corner, axis);
        const int hi = AxisCoordinate(high->corner, axis);
        BoxOrigin(cell->box, axis) = lo;
        BoxSize(cell->box, axis) = hi - lo;
    }
}

// Walks each line from high to low, setting the high flag of the current cell and the low flag of
// the one before it. With the middle one of three cells removed, both outer cells get 0 towards
// the gap. A removed cell keeps its old high flag.
void CCellBox::UpdateNeighbourFlags()
{
    for (int a = 0; a < 3; ++a) {
        const auto& list = FaceList(a, DOWNWARD_SIDE[a]);
        const int length = LineLength(a);
        for (size_t start = 0; start < list.size(); start += length) {
            bool previousPresent = false;
            CShpRectangle* previous = nullptr;
            for (int p = 0; p < length; ++p) {
                CShpRectangle* cell = list[start + p];
                const bool present = IsPresent(*cell);
                if (present)
                    cell->Face(a, 1).neighbourPresent = previousPresent ? 1 : 0;
                if (previous)
                    previous->Face(a, 0).neighbourPresent = present ? 1 : 0;
                previousPresent = present;
                previous = cell;
            }
            // The last cell of the line lies at the low end of the box and has no neighbour there.
            if (previous)
                previous->Face(a, 0).neighbourPresent = 0;
        }
    }
}

// The neighbour flags are not recomputed here; they match the new layers only after
// UpdateNeighbourFlags.
void CCellBox::SetAllLayers(int cellLayer)
{
    for (CShpRectangle* cell : m_cells)
        cell->layer = cellLayer;
}

int CCellBox::CountPresentCells() const
{
    int count = 0;
    for (const CShpRectangle* cell : m_cells)
        count += IsPresent(*cell) ? 1 : 0;
    return count;
}

// Applies the same test as ShownCells in the block model, so both must agree on what counts as
// shown.
int CCellBox::CountShownCells() const
{
    int count = 0;
    for (const CShpRectangle* cell : m_cells)
        count += IsPresent(*cell) && cell->visible && cell->element && cell->element->shown ? 1 : 0;
    return count;
}

// Valid indices run from 0 to the number of cells inclusive, as there is one more plane than
// cells. The 0 returned for a bad axis or index looks the same as a plane lying at 0.
int CCellBox::GetPlanePosition(int axis, int index) const
{
    if (axis < 0 || axis >= 3 || index < 0 || index >= grid.GetPlaneCount(axis))
        return 0;
    return CBoxGrid::PlaneCoordinate(*grid.GetPlanes(axis)[index]);
}

// Here p is the position in a line counted from its near end, not the cell index. With
// firstVisibleX = 3, positions 0 and 1 are out; with ny = 5 and visibleY = 3, again 0 and 1.
bool CCellBox::IsInVisibleRange(int axis, int p) const
{
    switch (axis) {
    case 0:
        return p + 1 >= firstVisibleX;
    case 1:
        return p >= ny - visibleY;
    default:
        return p >= nz - visibleZ;
    }
}

bool CCellBox::SelectInRect(const CRect& rect, int view, bool arrangement)
{
    // 1. The rectangle in model coordinates.
    CRect r(rect.left, MirrorVertical(view, arrangement, rect.bottom), rect.right,
            MirrorVertical(view, arrangement, rect.top));
    // Mirroring swaps which edge is the larger, so the rectangle is put in order for both
    // arrangements before the strict inside test.
    r.NormalizeRect();
    // 2. Every line, its whole depth. A cell hidden by the range of another axis is not visible
    // either, and a band must never select what the user cannot see.
    bool any = false;
    const auto& list = FaceList(view, arrangement ? 1 : 0);
    const int length = LineLength(view);
    for (size_t n = 0; n < list.size(); ++n) {
        CShpRectangle* cell = list[n];
        const int p = static_cast<int>(n % length);
        if (!IsInVisibleRange(view, p) || !cell->visible || !IsPresent(*cell) || !cell->IsInsideRect(view, r))
            continue;
        // Adds to the selection; cells selected earlier stay selected.
        cell->selected = 1;
        any = true;
    }
    return any;
}

CShpRectangle* CCellBox::HitTestCellAt(const CPoint& point, int view, bool arrangement)
{
    const CPoint p(point.x, MirrorVertical(view, arrangement, point.y));
    const auto& list = FaceList(view, arrangement ? 1 : 0);
    const int length = LineLength(view);
    for (size_t start = 0; start < list.size(); start += length) {
        for (int i = 0; i < length; ++i) {
            CShpRectangle* cell = list[start + i];
            if (!IsInVisibleRange(view, i) || !cell->visible || !cell->HitTestInView(view, p))
                continue;
            if (IsPresent(*cell)) {
                cell->selected = 1;
                return cell;
            }
            break;
        }
    }
    return nullptr;
}

// Calls treat on the selected cells of each line, from the near end: with positions 1 and 3
// selected, only 1 is treated unless throughDepth is set. The selected flag alone decides.
template <class Treat>
void CCellBox::TreatSelectedCells(int axis, int side, const bool& throughDepth, Treat treat)
{
    const auto& list = FaceList(axis, side);
    const int length = LineLength(axis);
    for (size_t start = 0; start < list.size(); start += length) {
        for (int i = 0; i < length; ++i) {
            CShpRectangle* cell = list[start + i];
            if (!cell->selected)
                continue;
            treat(*cell);
            if (!throughDepth)
                break;
        }
    }
}

// The flags are rebuilt after the removal because cells next to the new gaps now need edges drawn.
void CCellBox::RemoveSelectedCells(int axis, int side, bool throughDepth)
{
    TreatSelectedCells(axis, side, throughDepth, [](CShpRectangle& cell) { cell.layer = LAYER_REMOVED; });
    UpdateNeighbourFlags();
}

// Boxes, layers and neighbour flags do not depend on the material and stay as they are. A null
// material leaves a cell present but outside CountShownCells.
void CCellBox::AssignMaterial(int axis, int side, CMaterial* material, const bool& throughDepth)
{
    TreatSelectedCells(axis, side, throughDepth, [material](CShpRectangle& cell) { cell.element = material; });
}

// List side and face side agree only for X. List (Y, 0) starts at the highest y, so its near face
// is side 1; list (X, 0) starts at the lowest x, so its near face is side 0.
void CCellBox::AssignCondition(int axis, int side, CBCondition* condition, const bool& throughDepth)
{
    // The face that looks towards the near end of the line.
    const int faceSide = axis == 0 ? side : 1 - side;
    TreatSelectedCells(axis, side, throughDepth,
                       [&](CShpRectangle& cell) { cell.SetFaceCondition(axis, faceSide, condition); });
}

bool CCellBox::ShiftVisibleRange(int side, int dx, int dy, int dz)
{
    // Without cells the lower limits below would force the range to 1 in a box of no layers.
    if (m_cells.empty())
        return false;
    // The new range, kept inside the box.
    int x = std::min(firstVisibleX + dx, nx);
    // The upper limit comes first and the lower one after it, so at least one layer stays visible:
    // with ny = 4 and visibleY = 3, a dy of -5 ends at 1.
    int y = std::min(visibleY + dy, ny);
    int z = std::min(visibleZ + dz, nz);
    x = std::max(x, 1);
    y = std::max(y, 1);
    z = std::max(z, 1);
    // The range is where it was: nothing changes.
    if (x == firstVisibleX && y == visibleY && z == visibleZ)
        return false;
    // Hide the first cells of every line.
    for (CShpRectangle* cell : m_cells)
        cell->visible = 1;
    // Turns the range into the number of hidden layers at the near end of each axis, matching
    // IsInVisibleRange. A cell hidden along one axis stays hidden whatever the others say, as all
    // flags were set to 1 before.
    const int hidden[3] = {x - 1, ny - y, nz - z};
    for (int a = 0; a < 3; ++a) {
        const auto& list = FaceList(a, side);
        const int length = LineLength(a);
        for (size_t start = 0; start < list.size(); start += length) {
            for (int i = 0; i < hidden[a] && i < length; ++i)
                list[start + i]->visible = 0;
        }
    }
    firstVisibleX = x;
    visibleY = y;
    visibleZ = z;
    return true;
}

// Resets both the range and the cell flags, since picking tests the two together.
void CCellBox::ShowAllCells()
{
    firstVisibleX = 1;
    visibleY = ny;
    visibleZ = nz;
    for (CShpRectangle* cell : m_cells)
        cell->visible = 1;
}

// Takes the point in screen units and converts it with the view's own mapping, so the mapping must
// be the one used for drawing. The range check also guards the array index.
CShpRectangle* CCellBox::HitTestCell(const CPoint& point, int view, bool arrangement, int)
{
    if (view < 0 || view >= 3)
        return nullptr;
    const CViewMapping& mapping = viewMappings[view];
    return HitTestCellAt(CPoint(mapping.ToWorldUnit(0, static_cast<float>(point.x)),
                                mapping.ToWorldUnit(1, static_cast<float>(point.y))),
                         view, arrangement);
}

// Draws at most one cell per line, the first that is visible and present; hidden and removed cells
// let the one behind them show.
void CCellBox::DrawFrontCells(CDC* dc, int view, bool arrangement) const
{
    if (view < 0 || view >= 3)
        return;
    const auto& list = FaceList(view, arrangement ? 1 : 0);
    const int length = LineLength(view);
    for (size_t start = 0; start < list.size(); start += length) {
        for (int i = 0; i < length; ++i) {
            const CShpRectangle* cell = list[start + i];
            if (cell->visible && IsPresent(*cell)) {
                cell->DrawInView(dc, view, &viewMappings[view], arrangement);
                break;
            }
        }
    }
}

// Sets the grid and the box alike, so that planes and cells land on the same pixels. It ends by
// setting the screen size, which discards any earlier zoom.
void CCellBox::SetViewWorldSize(int cx, int cy)
{
    for (HyperCube* owner : {static_cast<HyperCube*>(&grid), static_cast<HyperCube*>(this)}) {
        for (CViewMapping& mapping : owner->viewMappings) {
            mapping.mode = MAPPING_EQUAL_SCALES;
            mapping.UpdateScales();
            mapping.SetWorldExtent(cx, cy);
            mapping.UpdateScales();
            mapping.worldOrigin[0] = MAPPING_PIXEL_GUARD;
            mapping.worldOrigin[1] = static_cast<float>(cy) + MAPPING_PIXEL_GUARD;
        }
    }
    SetViewScreenSize(200, 201);
}

// The height goes in negated because model coordinates grow upwards and screen ones downwards;
// GetScreenSize takes the sign off again.
void CCellBox::SetViewScreenSize(int w, int h)
{
    for (HyperCube* owner : {static_cast<HyperCube*>(this), static_cast<HyperCube*>(&grid)}) {
        for (CViewMapping& mapping : owner->viewMappings) {
            mapping.SetScreenSize(w, -h);
            mapping.SetScreenOrigin(10, 10);
        }
    }
}

CIntSize CCellBox::GetScreenSize(int view) const
{
    const CViewMapping& mapping = viewMappings[view >= 0 && view < VIEW_COUNT ? view : 0];
    const int w = TruncateToInt(static_cast<double>(mapping.screenSize[0]) + MAPPING_PIXEL_GUARD);
    const int h = TruncateToInt(static_cast<double>(mapping.screenSize[1]) + MAPPING_PIXEL_GUARD);
    return CIntSize(w, h < 0 ? -h : h);
}

// The step is a percentage change: 10 turns a width of 200 into 220, and -10 into 180. View 0 can
// stand for all views because SetViewScreenSize gives them the same size.
void CCellBox::Zoom(int step)
{
    const CIntSize size = GetScreenSize(0);
    const int w = TruncateToInt((step + 100) * size.width * 0.01);
    const int h = TruncateToInt((step + 100) * size.height * 0.01);
    SetViewScreenSize(w, h);
}

CCellBoxList::CCellBoxList() = default;
CCellBoxList::~CCellBoxList() = default;

// The source grid lives only for this call; the cells link to the planes of the box's own grid,
// filled in CreateCells.
CCellBox* CCellBoxList::AddCellBox(const CIntBox& cell, const int& cx, const int& cy, const int& cz,
                                   CMaterial* material)
{
    CBoxGrid source;
    source.BuildRegular(cell, cx, cy, cz);
    return AddBox(std::make_unique<CCellBox>(source, material));
}

// The list owns the box, and the returned pointer is borrowed. New boxes go to the front and
// become current.
CCellBox* CCellBoxList::AddBox(std::unique_ptr<CCellBox> box)
{
    m_boxes.insert(m_boxes.begin(), std::move(box));
    current = m_boxes.front().get();
    return current;
}

void CCellBoxList::ShowAllCells()
{
    for (auto& box : m_boxes)
        box->ShowAllCells();
}

// current points to a box owned by the list, so it must be reset with the clearing.
void CCellBoxList::DeleteAll()
{
    m_boxes.clear();
    current = nullptr;
}
