/*
 * Builds the planes of a three-axis grid and answers which plane lies next to another, under a
 * point or at the outer limits. Both builders reduce their cells to plane coordinates and far ends
 * per axis, and BuildPlanes makes the planes from these. Each plane is a shape of the base class
 * and is also listed by axis in m_planes, in build order, on which the neighbour and bounds
 * lookups rely.
 */
#include "model/BoxGrid.h"

#include "foundation/WindowConstants.h"
#include "model/BoxShape.h"

#include <algorithm>
#include <climits>

IMPLEMENT_SERIAL(CBoxGrid, HyperCube, 1)

CBoxGrid::CBoxGrid()
{
    layer = LAYER_GRID;
    for (CViewMapping& mapping : viewMappings) {
        mapping.mode = MAPPING_EQUAL_SCALES;
        mapping.worldOrigin[0] = MAPPING_PIXEL_GUARD;
        mapping.worldOrigin[1] = 1000 + MAPPING_PIXEL_GUARD;
        mapping.SetWorldExtent(1000, 1000);
        mapping.UpdateScales();
    }
}

CBoxGrid::~CBoxGrid()
{
    ClearPlaneLists();
}

void CBoxGrid::ClearPlaneLists()
{
    // The lists hold plain pointers, so clearing them deletes no plane.
    for (auto& planes : m_planes)
        planes.clear();
}

int CBoxGrid::PlaneCoordinate(const CShpSurface& plane)
{
    // A plane's position is its anchor's coordinate along its own axis; an axis outside 0 to 2
    // counts as position 0.
    return plane.axis >= 0 && plane.axis < 3 ? AxisCoordinate(plane.anchor, plane.axis) : 0;
}

void CBoxGrid::BuildPlanes(const CIntBox& cell, const std::vector<int> (&coordinates)[3], const int (&farEnds)[3])
{
    // The shapes and the lists are emptied together, since the lists would otherwise keep pointers
    // to deleted planes.
    DeleteAllShapes();
    ClearPlaneLists();
    const int origin[3] = {cell.x, cell.y, cell.z};
    for (int a = 0; a < 3; ++a) {
        for (int c : coordinates[a]) {
            auto* plane = static_cast<CShpSurface*>(AddShape(a, SHAPE_KIND_PLANE));
            // Anchor and corner share c on the plane's own axis and span the grid on the other
            // two. With origin (0, 0, 0), far ends (20, 30, 40) and c = 10 on axis 0, they are
            // (10, 0, 0) and (10, 30, 40).
            CIntPoint3D anchor(origin[0], origin[1], origin[2]);
            AxisCoordinate(anchor, a) = c;
            CIntPoint3D corner(farEnds[0], farEnds[1], farEnds[2]);
            AxisCoordinate(corner, a) = c;
            plane->anchor = anchor;
            plane->box.x = anchor.x - BORDER_WIDTH;
            plane->box.y = anchor.y - BORDER_WIDTH;
            plane->box.z = anchor.z - BORDER_WIDTH;
            plane->SetCorner(corner);
            m_planes[a].push_back(plane);
        }
    }
}

void CBoxGrid::BuildRegular(const CIntBox& cell, int cx, int cy, int cz)
{
    const int counts[3] = {cx, cy, cz};
    const int origin[3] = {cell.x, cell.y, cell.z};
    const int sizes[3] = {cell.dx, cell.dy, cell.dz};
    std::vector<int> coordinates[3];
    int farEnds[3];
    for (int a = 0; a < 3; ++a) {
        // One plane more than cells: origin 0, size 10 and count 3 give 0, 10, 20, 30. A count of
        // 0 gives one plane, a negative count none.
        for (int i = 0; i <= counts[a]; ++i)
            coordinates[a].push_back(origin[a] + i * sizes[a]);
        farEnds[a] = origin[a] + counts[a] * sizes[a];
    }
    BuildPlanes(cell, coordinates, farEnds);
}

void CBoxGrid::BuildFromSizes(const CIntBox& cell, std::span<const float> sizesX, std::span<const float> sizesY,
                              std::span<const float> sizesZ)
{
    const std::span<const float> sizes[3] = {sizesX, sizesY, sizesZ};
    const int origin[3] = {cell.x, cell.y, cell.z};
    const int nominal[3] = {cell.dx, cell.dy, cell.dz};
    std::vector<int> coordinates[3];
    int farEnds[3];
    for (int a = 0; a < 3; ++a) {
        int c = origin[a];
        coordinates[a].push_back(c);
        for (float s : sizes[a]) {
            // Each size loses its fraction before it is added: 10.9 and 5.5 from 0 give planes at
            // 0, 10 and 15.
            c += static_cast<int>(s);
            coordinates[a].push_back(c);
        }
        // The far end counts nominal cells, not the sizes given: two cells of nominal 10 end at 20
        // even if the last plane is at 15. AlignPlanes fits the other planes to the real extremes.
        farEnds[a] = origin[a] + static_cast<int>(sizes[a].size()) * nominal[a];
    }
    BuildPlanes(cell, coordinates, farEnds);
}

void CBoxGrid::CopyFrom(const CBoxGrid& other)
{
    // This first makes as many planes as the other grid has, so that the loop below can pair them
    // by index. One less than the plane count is the cell count, and an axis without planes passes
    // -1, which builds none.
    BuildRegular(CIntBox(0, 0, 0, 3, 3, 3), other.GetPlaneCount(0) - 1, other.GetPlaneCount(1) - 1,
                 other.GetPlaneCount(2) - 1);
    for (int a = 0; a < 3; ++a) {
        for (size_t i = 0; i < m_planes[a].size(); ++i)
            m_planes[a][i]->CopyFrom(*other.m_planes[a][i]);
    }
}

void CBoxGrid::AlignPlanes(int axis)
{
    if (axis < 0 || axis >= 3 || m_planes[axis].empty())
        return;
    // The extremes are searched for, so the order of the list does not matter here. Planes at 0,
    // 10 and 15 on this axis make the planes of the other two axes run from 0 to 15 along it.
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (const CShpSurface* plane : m_planes[axis]) {
        const int c = AxisCoordinate(plane->anchor, axis);
        lowest = std::min(lowest, c);
        highest = std::max(highest, c);
    }
    for (int other : {1, 0, 2}) {
        if (other == axis)
            continue;
        for (CShpSurface* plane : m_planes[other]) {
            plane->SetAnchorCoordinate(axis, lowest);
            plane->SetCornerCoordinate(axis, highest);
        }
    }
}

CShpSurface* CBoxGrid::GetAdjacentPlane(const CShpSurface* plane, bool higher) const
{
    if (!plane || plane->axis < 0 || plane->axis >= 3)
        return nullptr;
    // Neighbours go by place in the list, not by coordinate. The result is null at either end and
    // for a plane that this grid does not list.
    const auto& planes = m_planes[plane->axis];
    const auto it = std::find(planes.begin(), planes.end(), plane);
    if (it == planes.end())
        return nullptr;
    if (higher)
        return it + 1 == planes.end() ? nullptr : *(it + 1);
    return it == planes.begin() ? nullptr : *(it - 1);
}

CIntBox CBoxGrid::GetBounds() const
{
    CIntBox bounds;
    for (int a = 0; a < 3; ++a) {
        if (m_planes[a].empty())
            continue;
        // The first and last planes are taken as the limits, so the size is negative if the last
        // one lies below the first.
        const int lowest = PlaneCoordinate(*m_planes[a].front());
        BoxOrigin(bounds, a) = lowest;
        BoxSize(bounds, a) = PlaneCoordinate(*m_planes[a].back()) - lowest;
    }
    return bounds;
}

int CBoxGrid::GetLargestExtent() const
{
    const CIntBox b = GetBounds();
    // The 0 keeps the result from being negative and is the answer when no axis has a positive
    // extent.
    return std::max({0, b.dx, b.dy, b.dz});
}

CShpSurface* CBoxGrid::HitTestPlaneAt(const CPoint& point, int view) const
{
    for (int a = 0; a < 3; ++a) {
        // Planes whose axis has the view's number are not tested. Among the rest the first hit
        // wins, lower axes first.
        if (a == view)
            continue;
        for (CShpSurface* plane : m_planes[a]) {
            if (plane->HitTestInView(view, point))
                return plane;
        }
    }
    return nullptr;
}

CShpSurface* CBoxGrid::HitTestPlane(const CPoint& point, int view, bool flag) const
{
    if (view < 0 || view >= 3)
        return nullptr;
    const CViewMapping& mapping = viewMappings[view];
    // The mouse point is in pixels and the planes in world units, so both coordinates are
    // converted, and the vertical one goes through MirrorVertical, before the planes are tested.
    const int h = mapping.ToWorldUnit(0, static_cast<float>(point.x));
    const int v = mapping.ToWorldUnit(1, static_cast<float>(point.y));
    return HitTestPlaneAt(CPoint(h, MirrorVertical(view, flag, v)), view);
}
