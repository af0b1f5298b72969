/*
 * Gives the unit normal of a block side, pointing away from the block.
 */
#include "model/Solid3D.h"

CSolid3D::CSolid3D() = default;

CSolid3D::~CSolid3D() = default;

CPoint3D CSolid3D::OutwardNormal(int a, int s)
{
    if (a < 0 || a > 2 || s < 0 || s > 1)
        return CPoint3D(0, 0, 0);
    CPoint3D n(0, 0, 0);
    n.SetAxis(a, s == 0 ? -1.0f : 1.0f);
    return n;
}
