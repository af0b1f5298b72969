// CSolid3D: a display face of the 3-D views, a flat piece of the model's surface held as a list of
// polygons in model coordinates (millimetres), with its own transform (whose pivot the block model
// sets to the model centre, so that all faces turn about one point), its outward normal, the
// plane and the block side it lies on, and the first cell index of its block (the box-shape
// part's cellIndex), from which the depth lists are built. The rest of the box-shape part stays
// as constructed; a display face is never drawn through the shape operations.
//
// It has no runtime class of its own: it reports NShpBox's.
#pragma once

#include "foundation/IndexedList.h"
#include "foundation/Point3D.h"
#include "foundation/Polygon3D.h"
#include "foundation/TextString.h"
#include "foundation/Transform3D.h"
#include "model/BoxShape.h"

// Display face types: 0 the face of a block side drawn as one rectangle (cells); the viewer adds
// its result types.
constexpr int SOLID_TYPE_CELLS = 0;

class CSolid3D : public NShpBox {
public:
    // Empty polygon list, identity transform, extra all 0.
    CSolid3D();
    ~CSolid3D() override;

    // The outward unit normal of the side (axis, side); (0, 0, 0) for a side outside the box.
    static CPoint3D OutwardNormal(int axis, int side);

    // Owned.
    CIndexedList<CPolygon3D> polygons;
    CTransform3D transform;
    CPoint3D normal;
    // The coordinate (mm) of the face's plane along its axis.
    float planeValue = 0.0f;
    // Whether the face is drawn in the current picture; recomputed at every drawing.
    BYTE visible = 0;
    int type = SOLID_TYPE_CELLS;
    CTextString name;
    int extra[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // The block side: axis 0 X, 1 Y, 2 Z, side 0 low, 1 high. They hide the box-shape part's axis,
    // which stays AXIS_NONE.
    int axis = 0;
    int side = 0;
};
