// A float 3-D box: the origin (smallest coordinates), the extents and eight corner points.
// Corner c takes origin + size on x when c >= 4, on y when c is 2, 3, 6 or 7 and on z when c is
// odd. The corners are derived data: only ComputeCorners fills them (the solver's contact search
// does so before it compares corners); copying a box by construction or SetBox leaves them zero
// or untouched.
#pragma once

#include "foundation/Point3D.h"

class CBox3D : public CBaseObject {
public:
    CBox3D() = default;
    CBox3D(const CPoint3D& o, const CPoint3D& s) : origin(o), size(s) {}
    // Origin and size only; the corners start at zero.
    CBox3D(const CBox3D& b) : CBaseObject(), origin(b.origin), size(b.size) {}
    // Assignment copies everything, corners included.
    CBox3D& operator=(const CBox3D& b) = default;

    // Origin and size of b; the corners are left as they are.
    void SetBox(const CBox3D& b);
    // Recomputes the eight corners from origin and size.
    void ComputeCorners();

    CPoint3D origin;
    CPoint3D size;
    CPoint3D corners[8];
};

// The common part of two boxes, axis by axis; the zero box (origin and size all 0) when they do
// not overlap on some axis. Boxes that only touch depend on the argument order: when a ends where
// b begins the result is the zero box, when b ends where a begins it is a box of size 0 on that
// axis lying in the touching plane.
CBox3D IntersectBoxes(const CBox3D& a, const CBox3D& b);

// One axis of IntersectBoxes: the common part of [ao, ao + as] and [bo, bo + bs], its origin and
// size as the boxes' intersection holds them; false when the two do not overlap there (the
// intersection is then the zero box). Lets a caller that meets the same intervals many times
// (two grids of boxes) work axis by axis and come to the same values.
bool IntersectIntervals(double ao, double as, double bo, double bs, float& origin, float& size);
