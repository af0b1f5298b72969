/*
 * Pins down the point and box types: default values, axis access, copying, conversion from float
 * to int, unions of integer boxes and intersections of float boxes. Small helpers build a box from
 * origin and size and compare results coordinate by coordinate, exactly and without a tolerance,
 * so the inputs are chosen to have results that a float holds. The corners of a CBox3D are
 * separate state: they change in ComputeCorners and do not follow the origin and size by
 * themselves.
 */
#include "foundation/Box3D.h"
#include "foundation/IntBox.h"
#include "foundation/IntPoint.h"
#include "foundation/Point3D.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// The last three arguments are extents, not the far corner: Box(1, 2, 3, 4, 5, 6) ends at (5, 7,
// 9).
CBox3D Box(float x, float y, float z, float sx, float sy, float sz)
{
    return CBox3D(CPoint3D(x, y, z), CPoint3D(sx, sy, sz));
}

// EXPECT_EQ does not stop the test, so one call reports each wrong coordinate, labelled with what.
void ExpectPoint(const CPoint3D& p, float x, float y, float z, const char* what)
{
    EXPECT_EQ(p.x, x) << what;
    EXPECT_EQ(p.y, y) << what;
    EXPECT_EQ(p.z, z) << what;
}

void ExpectIntBox(const CIntBox& b, int x, int y, int z, int dx, int dy, int dz)
{
    EXPECT_EQ(b.x, x);
    EXPECT_EQ(b.y, y);
    EXPECT_EQ(b.z, z);
    EXPECT_EQ(b.dx, dx);
    EXPECT_EQ(b.dy, dy);
    EXPECT_EQ(b.dz, dz);
}

} // namespace

TEST(Points, UnsetCoordinatesAreZero)
{
    ExpectPoint(CPoint3D(), 0, 0, 0, "point");
    CIntPoint2D p2;
    EXPECT_EQ(p2.x, 0);
    EXPECT_EQ(p2.y, 0);
    CIntPoint3D p3;
    EXPECT_EQ(p3.x, 0);
    EXPECT_EQ(p3.y, 0);
    EXPECT_EQ(p3.z, 0);
    CIntBox box;
    ExpectIntBox(box, 0, 0, 0, 0, 0, 0);
    CBox3D b;
    ExpectPoint(b.origin, 0, 0, 0, "origin");
    ExpectPoint(b.size, 0, 0, 0, "size");
    for (const CPoint3D& c : b.corners)
        ExpectPoint(c, 0, 0, 0, "corner");
}

TEST(Points, SetAxisSendsEveryAxisBeyondOneToZ)
{
    CPoint3D p(1, 2, 3);
    p.SetAxis(0, 10);
    p.SetAxis(1, 20);
    ExpectPoint(p, 10, 20, 3, "after x and y");
    p.SetAxis(7, 30);
    ExpectPoint(p, 10, 20, 30, "after axis 7");
    // The axis is not range checked: a negative number falls to z just as 7 does, so a bad index
    // overwrites z silently.
    p.SetAxis(-1, 40);
    ExpectPoint(p, 10, 20, 40, "after axis -1");
    EXPECT_EQ(p.GetAxis(0), 10);
    EXPECT_EQ(p.GetAxis(1), 20);
    EXPECT_EQ(p.GetAxis(2), 40);
}

TEST(Points, CopyAndAssignmentTakeAllThreeCoordinates)
{
    CPoint3D a(1.5f, -2.5f, 3.25f);
    CPoint3D b(a);
    CPoint3D c;
    c = a;
    EXPECT_TRUE(b == a);
    EXPECT_TRUE(c == a);
    EXPECT_FALSE(CPoint3D(1.5f, -2.5f, 3.0f) == a);
}

TEST(IntBox, FloatConstructorTruncatesTowardZero)
{
    // Truncation differs from rounding down for negative values: -0.5 becomes 0 where a floor
    // would give -1, and -2.9 in the next check becomes -2.
    ExpectIntBox(CIntBox(0.5f, 1.99f, -0.5f, 10.7f, 3.0f, 2.2f), 0, 1, 0, 10, 3, 2);
    ExpectIntBox(CIntBox(2.9f, -2.9f, -3.0f, 0.0f, -0.99f, 1e9f), 2, -2, -3, 0, 0, 1000000000);
}

TEST(IntBox, FloatsBeyondTheIntRangeSaturate)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 2147483648.0f is one more than INT_MAX and is capped, while -2147483648.0f is exactly
    // INT_MIN and fits. NaN has no nearest int and becomes 0.
    ExpectIntBox(CIntBox(3e9f, -3e9f, nan, 2147483648.0f, -2147483648.0f, 0.0f), INT_MAX, INT_MIN, 0, INT_MAX,
                 INT_MIN, 0);
}

TEST(IntBox, UnionIsTheBoundingBox)
{
    CIntBox a(0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 10.0f);
    // The extents are recomputed from the outer ends. On y the boxes span 0 to 10 and -5 to 5,
    // giving -5 to 10 and an extent of 15; on z, 0 to 10 and 20 to 21 give 21, the gap included.
    a.Union(CIntBox(5.0f, -5.0f, 20.0f, 10.0f, 10.0f, 1.0f));
    ExpectIntBox(a, 0, -5, 0, 15, 15, 21);
}

TEST(IntBox, UnionCountsZeroExtentsAndContainedBoxes)
{
    // A box of extent 0 far away still widens the union: no box counts as empty.
    CIntBox a(10.0f, 10.0f, 10.0f, 5.0f, 5.0f, 5.0f);
    // The default box is a point at the origin. It pulls the near ends from 10 to 0 while the far
    // ends stay at 15, so each extent grows from 5 to 15.
    a.Union(CIntBox());
    ExpectIntBox(a, 0, 0, 0, 15, 15, 15);
    CIntBox inner(2.0f, 3.0f, 4.0f, 1.0f, 1.0f, 1.0f);
    a.Union(inner);
    ExpectIntBox(a, 0, 0, 0, 15, 15, 15);
}

TEST(IntBox, UnionNearTheIntLimitsDoesNotOverflow)
{
    // b's far end lies beyond INT_MAX; the extent of the union still fits.
    CIntBox a;
    a.x = INT_MAX - 10;
    a.dx = 10;
    CIntBox b;
    b.x = INT_MAX - 5;
    b.dx = 100;
    a.Union(b);
    EXPECT_EQ(a.x, INT_MAX - 10);
    // The far end is INT_MAX - 5 + 100, or INT_MAX + 95, and taking away INT_MAX - 10 leaves 105.
    // The sum needs a type wider than int even though the result fits one.
    EXPECT_EQ(a.dx, 105);

    // An extent that cannot be an int saturates.
    CIntBox c;
    c.x = INT_MIN;
    CIntBox d;
    d.x = INT_MAX - 1;
    d.dx = 10;
    c.Union(d);
    EXPECT_EQ(c.x, INT_MIN);
    EXPECT_EQ(c.dx, INT_MAX);
}

TEST(Box3D, CopyConstructionTakesOriginAndSizeButNotTheCorners)
{
    CBox3D a = Box(1, 2, 3, 4, 5, 6);
    a.ComputeCorners();
    CBox3D b(a);
    ExpectPoint(b.origin, 1, 2, 3, "origin");
    ExpectPoint(b.size, 4, 5, 6, "size");
    // Corner 7 of a is (5, 7, 9) by now, so zeros here prove that the copy starts with unset
    // corners. Code that copies a box must call ComputeCorners on the copy before reading them.
    ExpectPoint(b.corners[7], 0, 0, 0, "corner 7");

    CBox3D c = Box(9, 9, 9, 9, 9, 9);
    c.ComputeCorners();
    c.SetBox(a);
    ExpectPoint(c.origin, 1, 2, 3, "origin after SetBox");
    ExpectPoint(c.size, 4, 5, 6, "size after SetBox");
    // The corners still belong to the old box, 9 + 9 = 18, because SetBox leaves them alone. They
    // are stale until ComputeCorners runs again.
    ExpectPoint(c.corners[7], 18, 18, 18, "corner 7 after SetBox");
}

TEST(Box3D, CornersFollowTheirNumbering)
{
    CBox3D b = Box(1, 2, 3, 10, 20, 30);
    b.ComputeCorners();
    // The bits of the corner number choose the far end: 4 for x, 2 for y, 1 for z. Corner 6 is 4 +
    // 2, so it lies at the far x and y and the near z: (11, 22, 3).
    const float expected[8][3] = {{1, 2, 3},   {1, 2, 33},   {1, 22, 3},   {1, 22, 33},
                                  {11, 2, 3}, {11, 2, 33}, {11, 22, 3}, {11, 22, 33}};
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        ExpectPoint(b.corners[c], expected[c][0], expected[c][1], expected[c][2], "corner");
    }
}

TEST(IntersectBoxes, TableOfCases)
{
    struct Case {
        const char* name;
        CBox3D a, b;
        CBox3D expected;
    };
    // Touching boxes depend on the argument order. When b ends where a begins, the result keeps
    // its place with an extent of 0 on that axis; when a ends where b begins, the answer is the
    // all-zero box, the same as for boxes that are apart.
    const Case cases[] = {
        {"overlapping cubes", Box(0, 0, 0, 2, 2, 2), Box(1, 1, 1, 2, 2, 2), Box(1, 1, 1, 1, 1, 1)},
        {"overlapping cubes, swapped", Box(1, 1, 1, 2, 2, 2), Box(0, 0, 0, 2, 2, 2), Box(1, 1, 1, 1, 1, 1)},
        {"b inside a", Box(0, 0, 0, 10, 10, 10), Box(2, 3, 4, 1, 2, 3), Box(2, 3, 4, 1, 2, 3)},
        {"a inside b", Box(2, 3, 4, 1, 2, 3), Box(0, 0, 0, 10, 10, 10), Box(2, 3, 4, 1, 2, 3)},
        {"identical", Box(-1, -2, -3, 1, 2, 3), Box(-1, -2, -3, 1, 2, 3), Box(-1, -2, -3, 1, 2, 3)},
        {"separated along z only", Box(0, 0, 0, 2, 2, 1), Box(0, 0, 5, 2, 2, 1), Box(0, 0, 0, 0, 0, 0)},
        {"separated along x", Box(5, 0, 0, 1, 1, 1), Box(0, 0, 0, 1, 1, 1), Box(0, 0, 0, 0, 0, 0)},
        {"a ends where b begins", Box(0, 0, 0, 1, 1, 1), Box(1, 0, 0, 1, 1, 1), Box(0, 0, 0, 0, 0, 0)},
        {"b ends where a begins", Box(1, 0, 0, 1, 1, 1), Box(0, 0, 0, 1, 1, 1), Box(1, 0, 0, 0, 1, 1)},
        {"touching on z, b below", Box(0, 0, 1, 1, 1, 1), Box(0.5f, 0, 0, 1, 1, 1), Box(0.5f, 0, 1, 0.5f, 1, 0)},
        {"touching on z, b above", Box(0, 0, 0, 1, 1, 1), Box(0.5f, 0, 1, 1, 1, 1), Box(0, 0, 0, 0, 0, 0)},
        // A later axis that fails discards what the earlier axes gave.
        {"x and y overlap, z apart", Box(0, 0, 0, 4, 4, 1), Box(1, 1, 3, 4, 4, 1), Box(0, 0, 0, 0, 0, 0)},
        {"partial overlap", Box(0, 0, 0, 3, 1, 1), Box(-1, 0.25f, 0.5f, 2, 0.5f, 2), Box(0, 0.25f, 0.5f, 1, 0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBox3D r = IntersectBoxes(c.a, c.b);
        ExpectPoint(r.origin, c.expected.origin.x, c.expected.origin.y, c.expected.origin.z, "origin");
        ExpectPoint(r.size, c.expected.size.x, c.expected.size.y, c.expected.size.z, "size");
    }
}

TEST(IntersectBoxes, FarEndsAreFormedInDoublePrecision)
{
    // 1e8 + 1 is not a float, so a float sum would make b end at 1e8 and reject the overlap; the
    // ends formed in double overlap by 1 on x and store its size as a float.
    CBox3D a = Box(1e8f, 0, 0, 4, 1, 1);
    CBox3D b = Box(1, 0, 0, 1e8f, 1, 1);
    CBox3D r = IntersectBoxes(a, b);
    ExpectPoint(r.origin, 1e8f, 0, 0, "origin");
    ExpectPoint(r.size, 1, 1, 1, "size");
}
