#include "foundation/IntBox.h"
#include "foundation/Truncation.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

int ClampToInt(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// One axis of the union: the far ends are formed in 64 bits so that boxes near the int limits
// cannot overflow; the result saturates at those limits.
void UniteAxis(int& origin, int& extent, int otherOrigin, int otherExtent)
{
    std::int64_t lo = std::min<std::int64_t>(origin, otherOrigin);
    std::int64_t hi = std::max<std::int64_t>(std::int64_t{origin} + extent, std::int64_t{otherOrigin} + otherExtent);
    origin = ClampToInt(lo);
    extent = ClampToInt(hi - origin);
}

} // namespace

CIntBox::CIntBox(float px, float py, float pz, float pdx, float pdy, float pdz)
    : x(TruncateToInt(px)), y(TruncateToInt(py)), z(TruncateToInt(pz)), dx(TruncateToInt(pdx)),
      dy(TruncateToInt(pdy)), dz(TruncateToInt(pdz))
{
}

void CIntBox::Union(const CIntBox& b)
{
    UniteAxis(x, dx, b.x, b.dx);
    UniteAxis(y, dy, b.y, b.dy);
    UniteAxis(z, dz, b.z, b.dz);
}
