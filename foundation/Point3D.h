// A point (or a vector of extents) in 3-D space, single precision as the meshes, polygons and
// transforms store it. Coordinates that no constructor sets start at zero.
#pragma once

#include "foundation/BaseObject.h"

class CPoint3D : public CBaseObject {
public:
    CPoint3D() = default;
    CPoint3D(const CPoint3D& p) : CBaseObject(), x(p.x), y(p.y), z(p.z) {}
    CPoint3D(float px, float py, float pz) : x(px), y(py), z(pz) {}
    CPoint3D& operator=(const CPoint3D& p);

    // Axis 0 is x, 1 is y and every other axis is z.
    void SetAxis(const int& axis, const float& value);
    float GetAxis(const int& axis) const;

    // Exact comparison: the contact search matches box corners that were computed the same way.
    bool operator==(const CPoint3D& p) const { return x == p.x && y == p.y && z == p.z; }
    // True when every coordinate of p lies within |own coordinate| * 1e-6 + 5e-7 of this point's.
    bool IsNear(const CPoint3D& p) const;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
