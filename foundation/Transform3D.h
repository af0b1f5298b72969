// The mapping of model points in the 3-D views: a 3 x 3 matrix applied about a pivot, followed by
// an offset, p' = M (p - pivot) + pivot + offset, and its projection onto two integer screen
// coordinates. The views keep a rotation turned step by step by the mouse; the block model and
// its display faces keep their own transforms, whose pivot is the model centre.
#pragma once

#include "foundation/Point3D.h"

class CTransform3D : public CBaseObject {
public:
    CTransform3D() { SetIdentity(); }

    // M = identity, pivot and offset zero.
    void SetIdentity();
    void CopyFrom(const CTransform3D& t);
    CPoint3D GetPivot() const { return CPoint3D(pivot[0], pivot[1], pivot[2]); }
    void SetPivot(const CPoint3D& p);

    // p := M (p - pivot) + pivot + offset, in place.
    void Apply(float& x, float& y, float& z) const;
    // The first two coordinates of the mapped point, truncated toward zero (saturating at the
    // int range; NaN gives 0). The third is not computed.
    void Project(const CPoint3D& p, int& sx, int& sy) const;
    // target := M source: a direction, untouched by pivot and offset.
    void RotateVector(const CPoint3D& source, CPoint3D& target) const;

    // M := T.M M, offset := T applied to the offset as a point; the pivot stays. With zero pivots
    // this is this mapping followed by T; with a pivot q it turns the mapping about q.
    void Compose(const CTransform3D& t);
    // Identity, then the rotation of angle (radians) about axis 0 (X), 1 (Y) or any other (Z),
    // counter-clockwise seen from the positive axis; pivot = the given point, offset zero.
    void SetRotation(const CPoint3D& p, const int& axis, const float& angle);
    // Composes the rotation of angle about axis, taken about this transform's own pivot.
    void Rotate(const int& axis, const float& angle);

    // Row by row: matrix[3 r + c] is M[r][c].
    float matrix[9];
    float pivot[3];
    float offset[3];
};
