/*
 * Copies a point, reaches its coordinates by axis number, and compares two points coordinate by
 * coordinate within a small tolerance.
 */
#include "foundation/Point3D.h"

#include <cmath>

CPoint3D& CPoint3D::operator=(const CPoint3D& p)
{
    x = p.x;
    y = p.y;
    z = p.z;
    return *this;
}

void CPoint3D::SetAxis(const int& axis, const float& value)
{
    if (axis == 0)
        x = value;
    else if (axis == 1)
        y = value;
    else
        z = value;
}

float CPoint3D::GetAxis(const int& axis) const
{
    if (axis == 0)
        return x;
    if (axis == 1)
        return y;
    return z;
}

bool CPoint3D::IsNear(const CPoint3D& p) const
{
    const float own[3] = {x, y, z};
    const float other[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
        // Scaled by this point's coordinate, so a.IsNear(b) and b.IsNear(a) may differ at the
        // edge; an own coordinate of 1000 allows 0.0010005.
        const double tolerance = std::fabs(static_cast<double>(own[a])) * 1e-6 + 5e-7;
        if (!(std::fabs(static_cast<double>(own[a]) - other[a]) <= tolerance))
            return false;
    }
    return true;
}
