/*
 * Numbers the sides of a block and turns the staged data of one side into the rectangle that the
 * display draws. The polygon builder finds the side's slot, reads its mesh bounds and plane, and
 * maps four corners from face-local to model axes. All callers share one set of tables, so the
 * wanted block must be loaded before its polygons are built.
 */
#include "model/BoxFaceTables.h"

CBoxFaceTables& BoxFaceTables()
{
    static CBoxFaceTables tables;
    return tables;
}

int BoxFaceSlot(const int& axis, const int& side)
{
    if (axis < 0 || axis > 2 || side < 0 || side > 1)
        return -1;
    // Axis 1, side 0 gives slot 2, which BlockFaceOfSlot turns into block face 4.
    return 2 * axis + side;
}

int BlockFaceOfSlot(const int& slot)
{
    static const int FACES[BOX_FACE_SLOTS] = {2, 3, 4, 5, 0, 1};
    return slot >= 0 && slot < BOX_FACE_SLOTS ? FACES[slot] : -1;
}

void MapFacePoint(const int& axis, const float& u, const float& v, const float& w, CPoint3D& point)
{
    if (axis == 0)
        point = CPoint3D(w, v, u);
    else if (axis == 1)
        point = CPoint3D(u, w, v);
    else if (axis == 2)
        point = CPoint3D(u, v, w);
}

void PutFacePoint(const int& axis, const CPoint3D& planar, const float& w, CPoint3D& point)
{
    MapFacePoint(axis, planar.x, planar.y, w, point);
}

void BuildCellFacePolygon(const int& side, const int& axis, CIndexedList<CPolygon3D>& polygons)
{
    const int k = BoxFaceSlot(axis, side);
    if (k < 0)
        return;
    const CBoxFaceTables& tables = BoxFaceTables();
    // Only the plane needs scaling, 0.25 m to 250, as the mesh bounds are already in millimetres.
    const float w = tables.planeCoordinate[k] * METRES_TO_MILLIMETRES;
    CPoint3D origin;
    CPoint3D size;
    tables.faceMesh[k].GetBounds(origin, size);
    const float umin = origin.x;
    const float vmin = origin.y;
    const float umax = umin + size.x;
    const float vmax = vmin + size.y;

    polygons.SetCount(1);
    CPolygon3D& polygon = *polygons.GetAt(0);
    polygon.points.SetCount(4);
    polygon.axis = axis;
    polygon.side = side;
    polygon.penClass = polygon.brushClass = tables.colourIndex[k];
    polygon.outline = 0;
    polygon.firstPass = 0;
    polygon.secondPass = 1;
    // The corners go round the rectangle, so that neighbouring points share an edge and the
    // outline does not cross itself.
    const float corners[4][2] = {{umin, vmin}, {umax, vmin}, {umax, vmax}, {umin, vmax}};
    for (int i = 0; i < 4; ++i)
        MapFacePoint(axis, corners[i][0], corners[i][1], w, *polygon.points.GetAt(i));
}
