#include "foundation/Point3D.h"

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
