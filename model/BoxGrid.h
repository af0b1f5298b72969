// CBoxGrid: the division of a cell box into cells. For each axis an ordered set of division planes
// (CShpSurface), each at one coordinate of its axis and spanning the box in the two other axes;
// the cells between planes i and i + 1 of an axis form layer i of that axis. The planes are shapes
// of the grid's own list, which owns them; the per-axis lists only refer to them. All coordinates
// are whole millimetres.
#pragma once

#include "foundation/IntBox.h"
#include "model/DrawObject.h"
#include "platform/core/Rect.h"

#include <span>
#include <vector>

class CShpSurface;

class CBoxGrid : public HyperCube {
    DECLARE_SERIAL(CBoxGrid)
public:
    CBoxGrid();
    ~CBoxGrid() override;

    // A regular grid: nx + 1 planes along X at x0 + i dx (none for a negative count), likewise
    // along Y and Z, each plane spanning the whole box in the other two axes. The old planes go.
    void BuildRegular(const CIntBox& cell, int nx, int ny, int nz);
    // As BuildRegular with the size of each layer taken from the arrays (truncated to whole mm);
    // one layer per entry. The far ends of the planes come from the nominal cell size of the box,
    // so the caller aligns the planes afterwards.
    void BuildFromSizes(const CIntBox& cell, std::span<const float> sizesX, std::span<const float> sizesY,
                        std::span<const float> sizesZ);
    // The other grid's numbers of planes, each plane a copy of the other's.
    void CopyFrom(const CBoxGrid& other);
    // Empties the per-axis lists (the planes stay in the shape list).
    void ClearPlaneLists();
    // Makes the planes of the two other axes span exactly the range of this axis's planes.
    void AlignPlanes(int axis);

    // The plane next to the given one along its axis (the next higher coordinate when higher is
    // set); null when there is none or the plane is not in its list.
    CShpSurface* GetAdjacentPlane(const CShpSurface* plane, bool higher) const;
    // Per axis: origin = coordinate of the lowest plane, size = highest minus lowest; 0 and 0 for
    // an axis without planes.
    CIntBox GetBounds() const;
    // The largest of the three sizes of the bounds, at least 0.
    int GetLargestExtent() const;

    // The planes of an axis from the lowest coordinate to the highest.
    const std::vector<CShpSurface*>& GetPlanes(int axis) const { return m_planes[axis]; }
    int GetPlaneCount(int axis) const { return static_cast<int>(m_planes[axis].size()); }
    // The coordinate of a plane along its own axis.
    static int PlaneCoordinate(const CShpSurface& plane);
    // The first plane of the two axes other than the view's own whose slab holds the point (mm,
    // already mirrored by the axis arrangement), tested from the lowest upwards; null when none.
    CShpSurface* HitTestPlaneAt(const CPoint& point, int view) const;
    // The same for a device point of the view, taken into the model through the view's mapping
    // and mirrored by the axis arrangement.
    CShpSurface* HitTestPlane(const CPoint& point, int view, bool flag) const;

private:
    // Builds nx + 1, ny + 1, nz + 1 planes with the coordinates given per axis.
    void BuildPlanes(const CIntBox& cell, const std::vector<int> (&coordinates)[3], const int (&farEnds)[3]);

    std::vector<CShpSurface*> m_planes[3];
};
