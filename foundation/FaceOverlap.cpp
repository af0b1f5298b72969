#include "foundation/FaceOverlap.h"

#include <algorithm>
#include <cmath>

float FaceOverlapArea(const int& skipPlaneTest, const CPoint3D& a1, const CPoint3D& a2, const CPoint3D& b1,
                      const CPoint3D& b2)
{
    // 1. Flat axes of A; the tolerances are compared in double precision.
    bool flat[3];
    int flatCount = 0;
    for (int c = 0; c < 3; ++c) {
        const double p = a1.GetAxis(c);
        const double q = a2.GetAxis(c);
        flat[c] = std::fabs(p - q) <= std::fabs(p) * 1e-6 + 5e-7;
        flatCount += flat[c] ? 1 : 0;
    }
    // 2. A point has no area.
    if (flatCount == 3)
        return 0.0f;

    // 3. Plane test: the callers that already know the faces are coplanar skip it.
    if (skipPlaneTest == 0) {
        for (int c = 0; c < 3; ++c) {
            if (!flat[c])
                continue;
            const double p = a1.GetAxis(c);
            if (std::fabs(p - double(b2.GetAxis(c))) >= (std::fabs(p) + 1.0) * 5e-5)
                return 0.0f;
        }
    }

    // 4. In-plane lengths in the order x, y, z: an axis is measured when A is flat on one of the
    // other two. On a segment (two flat axes) all three are tested for disjointness.
    float lengths[3];
    int measured = 0;
    for (int c = 0; c < 3; ++c) {
        if (!flat[(c + 1) % 3] && !flat[(c + 2) % 3])
            continue;
        const float pa = a1.GetAxis(c), qa = a2.GetAxis(c);
        const float pb = b1.GetAxis(c), qb = b2.GetAxis(c);
        const float maxA = std::max(pa, qa), minA = std::min(pa, qa);
        const float maxB = std::max(pb, qb), minB = std::min(pb, qb);
        if (minB > maxA || maxB < minA)
            return 0.0f;
        // Touching intervals give a length of 0, not a rejection.
        lengths[measured++] = std::min(maxA, maxB) - std::max(minA, minB);
    }

    // 5. The product of the first two lengths measured.
    if (measured < 2)
        return 0.0f;
    return lengths[0] * lengths[1];
}
