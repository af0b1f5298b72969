// The area that two axis-aligned rectangular faces have in common, each face given by two
// opposite corners in either order.
//
// Face A decides everything: its flat axes (within |a1.c| * 1e-6 + 5e-7) are its normal, and face
// B is only measured against it, so the function is not symmetric in A and B. Unless
// skipPlaneTest is set, B must lie on A's plane, judged from corner b2 alone within
// (|a1.c| + 1) * 5e-5. Faces that only touch along an edge give 0. A point gives 0; a face A that
// is flat on no axis (a box) is outside the contract and gives 0.
#pragma once

#include "foundation/Point3D.h"

float FaceOverlapArea(const int& skipPlaneTest, const CPoint3D& a1, const CPoint3D& a2, const CPoint3D& b1,
                      const CPoint3D& b2);
