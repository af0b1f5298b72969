#include "foundation/Box3D.h"

#include <utility>

void CBox3D::SetBox(const CBox3D& b)
{
    origin = b.origin;
    size = b.size;
}

void CBox3D::ComputeCorners()
{
    for (int c = 0; c < 8; ++c) {
        corners[c].x = c >= 4 ? origin.x + size.x : origin.x;
        corners[c].y = (c & 2) != 0 ? origin.y + size.y : origin.y;
        corners[c].z = (c & 1) != 0 ? origin.z + size.z : origin.z;
    }
}

namespace {

struct IntervalEnd {
    double value;
    int box; // 0 for a, 1 for b
};

} // namespace

bool IntersectIntervals(double ao, double as, double bo, double bs, float& origin, float& size)
{
    IntervalEnd ends[4] = {{ao, 0}, {ao + as, 0}, {bo, 1}, {bo + bs, 1}};
    // A plain exchange sort with a strict comparison: which box wins a tie, and so how two
    // touching boxes come out, depends on the order the ends are listed in above.
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (ends[j].value < ends[i].value)
                std::swap(ends[i], ends[j]);
    if (ends[0].box == ends[1].box)
        return false;
    origin = static_cast<float>(ends[1].value);
    size = static_cast<float>(ends[2].value - ends[1].value);
    return true;
}

CBox3D IntersectBoxes(const CBox3D& a, const CBox3D& b)
{
    CBox3D result;
    for (int axis = 0; axis < 3; ++axis) {
        float origin = 0.0f;
        float size = 0.0f;
        if (!IntersectIntervals(a.origin.GetAxis(axis), a.size.GetAxis(axis), b.origin.GetAxis(axis),
                                b.size.GetAxis(axis), origin, size))
            return CBox3D();
        result.origin.SetAxis(axis, origin);
        result.size.SetAxis(axis, size);
    }
    return result;
}
