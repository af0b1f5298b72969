#include "foundation/FaceOverlap.h"

#include <gtest/gtest.h>

namespace {

CPoint3D P(float x, float y, float z)
{
    return CPoint3D(x, y, z);
}

struct Case {
    const char* name;
    int skipPlaneTest;
    CPoint3D a1, a2, b1, b2;
    float expected;
};

} // namespace

TEST(FaceOverlapArea, TableOfCases)
{
    const Case cases[] = {
        {"unit squares on z = 0", 0, P(0, 0, 0), P(1, 1, 0), P(0.5f, 0.5f, 0), P(2, 2, 0), 0.25f},
        {"a contains b", 0, P(0, 0, 0), P(4, 4, 0), P(1, 1, 0), P(2, 3, 0), 2.0f},
        {"b contains a", 0, P(1, 1, 0), P(2, 3, 0), P(0, 0, 0), P(4, 4, 0), 2.0f},
        {"sharing an edge along x", 0, P(0, 0, 0), P(1, 1, 0), P(1, 0, 0), P(2, 1, 0), 0.0f},
        {"sharing an edge along y", 0, P(0, 0, 0), P(1, 1, 0), P(0, 1, 0), P(1, 2, 0), 0.0f},
        {"sharing only a corner", 0, P(0, 0, 0), P(1, 1, 0), P(1, 1, 0), P(2, 2, 0), 0.0f},
        {"apart along x", 0, P(0, 0, 0), P(1, 1, 0), P(2, 0, 0), P(3, 1, 0), 0.0f},
        {"apart along y, b below", 0, P(0, 2, 0), P(1, 3, 0), P(0, 0, 0), P(1, 1, 0), 0.0f},
        // Corners in either order.
        {"a corners reversed", 0, P(1, 1, 0), P(0, 0, 0), P(0.5f, 0.5f, 0), P(2, 2, 0), 0.25f},
        {"b corners reversed", 0, P(0, 0, 0), P(1, 1, 0), P(2, 2, 0), P(0.5f, 0.5f, 0), 0.25f},
        {"both reversed", 0, P(1, 1, 0), P(0, 0, 0), P(2, 2, 0), P(0.5f, 0.5f, 0), 0.25f},
        {"a mixed corners", 0, P(1, 0, 0), P(0, 1, 0), P(0, 0.5f, 0), P(0.5f, 2, 0), 0.25f},
        // The plane test with and without its skip flag.
        {"b on z = 1", 0, P(0, 0, 0), P(1, 1, 0), P(0, 0, 1), P(1, 1, 1), 0.0f},
        {"b on z = 1, plane test skipped", 1, P(0, 0, 0), P(1, 1, 0), P(0.5f, 0.5f, 1), P(2, 2, 1), 0.25f},
        {"b on z = 0.00004 is coplanar", 0, P(0, 0, 0), P(1, 1, 0), P(0, 0, 4e-5f), P(1, 1, 4e-5f), 1.0f},
        {"b on z = 0.00006 is not", 0, P(0, 0, 0), P(1, 1, 0), P(0, 0, 6e-5f), P(1, 1, 6e-5f), 0.0f},
        {"tolerance grows with the plane", 0, P(0, 0, 100), P(1, 1, 100), P(0, 0, 100.004f), P(1, 1, 100.004f),
         1.0f},
        // Only b2 is compared with a's plane.
        {"b1 off the plane, b2 on it", 0, P(0, 0, 0), P(1, 1, 0), P(0, 0, 5), P(1, 1, 0), 1.0f},
        {"b1 on the plane, b2 off it", 0, P(0, 0, 0), P(1, 1, 0), P(0, 0, 0), P(1, 1, 5), 0.0f},
        // Faces normal to x and to y: their in-plane axes in x, y, z order.
        {"faces normal to x", 0, P(2, 0, 0), P(2, 3, 4), P(2, 1, 1), P(2, 5, 2), 2.0f},
        {"faces normal to y", 0, P(0, 2, 0), P(3, 2, 4), P(1, 2, 1), P(5, 2, 2), 2.0f},
        {"normal to x, b elsewhere", 0, P(2, 0, 0), P(2, 3, 4), P(3, 1, 1), P(3, 5, 2), 0.0f},
        // Flatness within |a1.c| * 1e-6 + 5e-7: a z spread of 4e-7 still makes a face.
        {"nearly flat a", 0, P(0, 0, 0), P(2, 2, 4e-7f), P(0, 0, 0), P(1, 1, 0), 1.0f},
        {"a point", 0, P(1, 1, 0), P(1, 1, 0), P(0, 0, 0), P(2, 2, 0), 0.0f},
        {"a point, plane test skipped", 1, P(1, 1, 0), P(1, 1, 0), P(0, 0, 0), P(2, 2, 0), 0.0f},
        // A segment along x (flat on y and z) gives the product of its x and y lengths: 0.
        {"a segment inside b", 0, P(0, 0.5f, 0), P(1, 0.5f, 0), P(0, 0, 0), P(2, 2, 0), 0.0f},
        // A box for a is outside the contract and gives 0.
        {"a box", 1, P(0, 0, 0), P(1, 1, 1), P(0, 0, 0), P(1, 1, 1), 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(FaceOverlapArea(c.skipPlaneTest, c.a1, c.a2, c.b1, c.b2), c.expected) << c.name;
    }
}

TEST(FaceOverlapArea, FaceADecidesTheNormal)
{
    // A is a face normal to z; B is a thin slab. Swapping them makes the slab decide: it is flat
    // on no axis, so nothing is measured.
    CPoint3D a1(0, 0, 0), a2(2, 2, 0), b1(1, 1, -1), b2(3, 3, 0);
    EXPECT_FLOAT_EQ(FaceOverlapArea(0, a1, a2, b1, b2), 1.0f);
    EXPECT_FLOAT_EQ(FaceOverlapArea(0, b1, b2, a1, a2), 0.0f);
}
