// Integer points in whole model or screen units: the 2-D extents and origins of shapes and tables,
// and the 3-D anchor and end points of the box shapes. Both start at zero.
#pragma once

#include "foundation/BaseObject.h"

class CIntPoint2D : public CBaseObject {
public:
    CIntPoint2D() = default;
    CIntPoint2D(int px, int py) : x(px), y(py) {}

    int x = 0;
    int y = 0;
};

class CIntPoint3D : public CBaseObject {
public:
    CIntPoint3D() = default;
    CIntPoint3D(int px, int py, int pz) : x(px), y(py), z(pz) {}

    int x = 0;
    int y = 0;
    int z = 0;
};
