// One drawable polygon of the 3-D views: its corners in model coordinates (millimetres for the
// display faces), the block side it lies on, its pen and brush classes (a colour-class index, or
// PEN_BLACK / PEN_WHITE) and the flags that choose how and in which pass it is drawn: an outlined
// polygon is a line through its points (third pass); a filled one is drawn in the first pass when
// its two pass flags are equal and in the second when they differ.
//
// The polygon owns its points: they are made by its lists and destroyed with it.
#pragma once

#include "foundation/IndexedList.h"
#include "foundation/IntPoint.h"
#include "foundation/Point3D.h"

// The pen and brush classes that are no colour class.
constexpr int CLASS_BLACK = -24;
constexpr int CLASS_WHITE = -23;

class CPolygon3D : public CBaseObject {
public:
    CPolygon3D() = default;
    CPolygon3D(const CPolygon3D&) = delete;
    CPolygon3D& operator=(const CPolygon3D&) = delete;

    // Axis, side and the two classes; each flag is the negation of its argument: first pass =
    // !a, second pass = !b, outline = !c. So c = 0 makes an outlined polygon and a == b a
    // polygon of the first pass.
    void SetAttributes(const int& axis, const int& side, const int& a, const int& b, const int& c,
                       const int& pen, const int& brush);

    CIndexedList<CPoint3D> points;
    // Kept for the drawing code of the views; no operation of the polygon fills it.
    CIndexedList<CIntPoint2D> screenPoints;
    int axis = 0;
    int side = 0;
    int brushClass = 0;
    int penClass = 0;
    unsigned char outline = 0;
    unsigned char firstPass = 0;
    unsigned char secondPass = 0;
};
