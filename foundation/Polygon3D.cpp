/*
 * Stores a polygon's placement and classes, turning each nonzero drawing argument into a cleared
 * flag.
 */
#include "foundation/Polygon3D.h"

void CPolygon3D::SetAttributes(const int& a0, const int& s0, const int& a, const int& b,
                               const int& c, const int& pen, const int& brush)
{
    axis = a0;
    side = s0;
    penClass = pen;
    brushClass = brush;
    firstPass = a ? 0 : 1;
    secondPass = b ? 0 : 1;
    outline = c ? 0 : 1;
}
