// The staging area of the 3-D display: one entry per side of the block being turned into display
// faces (the box-face tables), filled from one block at a time (HyperGObject::LoadBlockFaces) and
// read by the face builders, and the builder of a side's cell-face rectangle.
//
// A side is (axis, side), axis 0 X, 1 Y, 2 Z and side 0 the low face; its slot is 2 axis + side,
// and slots 0 to 5 are the block faces 2, 3, 4, 5, 0, 1. The face meshes are in face-local
// coordinates (u, v, w), u and v in the plane and w along the axis: (z, y) on the X sides, (x, z)
// on the Y sides, (x, y) on the Z sides. The tables' copies have u and v in millimetres and w in
// the block's metres.
#pragma once

#include "foundation/CellIndex.h"
#include "foundation/FaceMesh.h"
#include "foundation/IndexedList.h"
#include "foundation/Point3D.h"
#include "foundation/Polygon3D.h"

constexpr int BOX_FACE_SLOTS = 6;
constexpr float METRES_TO_MILLIMETRES = 1000.0f;

struct CBoxFaceTables {
    // The colour class of each side's cell-face polygon; the viewer leaves it 0.
    int colourIndex[BOX_FACE_SLOTS] = {0, 0, 0, 0, 0, 0};
    // Cells of each side along its first and its second in-plane coordinate.
    int gridCounts[BOX_FACE_SLOTS][2] = {};
    // The coordinate (m) of each side's plane along its axis.
    float planeCoordinate[BOX_FACE_SLOTS] = {0, 0, 0, 0, 0, 0};
    CFaceMesh faceMesh[BOX_FACE_SLOTS];
    // The first cell index of the block loaded last.
    CCellIndex cellIndex;
};

// The tables of the program; they live until it ends.
CBoxFaceTables& BoxFaceTables();

// The slot of a side, or -1 for an axis or side outside the box.
int BoxFaceSlot(const int& axis, const int& side);
// The block face of a slot (2, 3, 4, 5, 0, 1 for slots 0 to 5); -1 outside.
int BlockFaceOfSlot(const int& slot);

// The model point of face-local (u, v, w): axis 0 gives (w, v, u), axis 1 (u, w, v), axis 2
// (u, v, w); any other axis leaves the point unchanged.
void MapFacePoint(const int& axis, const float& u, const float& v, const float& w, CPoint3D& point);
// The same with u and v taken from the first two coordinates of a face-mesh point.
void PutFacePoint(const int& axis, const CPoint3D& planar, const float& w, CPoint3D& point);

// Makes the polygon list of a cell display face: exactly one filled polygon of four points (drawn
// in the second pass), the rectangle that the side's mesh covers, in millimetres at the side's
// plane, with the slot's colour index as pen and brush. Nothing for a side outside the box.
void BuildCellFacePolygon(const int& side, const int& axis, CIndexedList<CPolygon3D>& polygons);
// The corners of a cell-face rectangle: face-local (umin, vmin), (umax, vmin), (umax, vmax) and
// (umin, vmax) at w, in model coordinates.
void CellFaceCorners(const int& axis, float umin, float vmin, float umax, float vmax, float w, CPoint3D (&corners)[4]);
// Makes the polygon list hold the one polygon of a cell display face through the four corners,
// with the colour class as pen and brush.
void FillCellFacePolygon(int axis, int side, const CPoint3D (&corners)[4], int colourClass,
                         CIndexedList<CPolygon3D>& polygons);
