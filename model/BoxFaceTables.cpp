/*
 * Turns one side of a block into the single rectangle that displays it. The bounds of the side's
 * mesh give the extent in the plane, the shared tables give the plane and the colour, and one axis
 * permutation carries each corner into the model. The tables must hold the block before
 * BuildCellFacePolygon runs.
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
    return 2 * axis + side;
}

int BlockFaceOfSlot(const int& slot)
{
    static const int FACES[BOX_FACE_SLOTS] = {2, 3, 4, 5, 0, 1};
    return slot >= 0 && slot < BOX_FACE_SLOTS ? FACES[slot] : -1;
}

void MapFacePoint(const int& axis, const float& u, const float& v, const float& w, CPoint3D& point)
{
    // The new point is built whole before it is assigned, so u, v and w may refer to coordinates
    // of point itself. Axis 0 turns (1, 2, 3) into (3, 2, 1).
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

void CellFaceCorners(const int& axis, float umin, float vmin, float umax, float vmax, float w, CPoint3D (&corners)[4])
{
    // The corners run round the rectangle, so that joining them in order draws no diagonal.
    const float uv[4][2] = {{umin, vmin}, {umax, vmin}, {umax, vmax}, {umin, vmax}};
    for (int i = 0; i < 4; ++i)
        MapFacePoint(axis, uv[i][0], uv[i][1], w, corners[i]);
}

void FillCellFacePolygon(int axis, int side, const CPoint3D (&corners)[4], int colourClass,
                         CIndexedList<CPolygon3D>& polygons)
{
    polygons.SetCount(1);
    CPolygon3D& polygon = *polygons.GetAt(0);
    polygon.points.SetCount(4);
    polygon.axis = axis;
    polygon.side = side;
    polygon.penClass = polygon.brushClass = colourClass;
    polygon.outline = 0;
    polygon.firstPass = 0;
    polygon.secondPass = 1;
    for (int i = 0; i < 4; ++i)
        *polygon.points.GetAt(i) = corners[i];
}

void BuildCellFacePolygon(const int& side, const int& axis, CIndexedList<CPolygon3D>& polygons)
{
    // Side comes first in this signature but axis first in BoxFaceSlot; both are int, so the
    // compiler accepts a swap.
    const int k = BoxFaceSlot(axis, side);
    if (k < 0)
        return;
    const CBoxFaceTables& tables = BoxFaceTables();
    const float w = tables.planeCoordinate[k] * METRES_TO_MILLIMETRES;
    CPoint3D origin;
    CPoint3D size;
    tables.faceMesh[k].GetBounds(origin, size);
    CPoint3D corners[4];
    CellFaceCorners(axis, origin.x, origin.y, origin.x + size.x, origin.y + size.y, w, corners);
    FillCellFacePolygon(axis, side, corners, tables.colourIndex[k], polygons);
}
