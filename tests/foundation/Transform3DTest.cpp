#include "foundation/Transform3D.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

constexpr float PI = 3.1415927f;

CPoint3D Mapped(const CTransform3D& t, CPoint3D p)
{
    t.Apply(p.x, p.y, p.z);
    return p;
}

void ExpectNear(const CPoint3D& p, float x, float y, float z, const char* what)
{
    EXPECT_NEAR(p.x, x, 1e-5f) << what;
    EXPECT_NEAR(p.y, y, 1e-5f) << what;
    EXPECT_NEAR(p.z, z, 1e-5f) << what;
}

} // namespace

TEST(Transform3D, NewTransformIsIdentityAndProjectionTruncatesTowardZero)
{
    CTransform3D t;
    ExpectNear(Mapped(t, CPoint3D(3.5f, -2.0f, 7.25f)), 3.5f, -2.0f, 7.25f, "identity");
    int sx = 99, sy = 99;
    t.Project(CPoint3D(2.7f, -2.7f, 5.0f), sx, sy);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(sy, -2);
}

TEST(Transform3D, QuarterTurnsAboutEachAxis)
{
    // Each axis turns the next one into the one after it, counter-clockwise seen from the
    // positive axis: X turns y into z, Y turns z into x, Z turns x into y.
    struct Case {
        int axis;
        CPoint3D from;
        CPoint3D to;
    } cases[] = {
        {0, CPoint3D(0, 1, 0), CPoint3D(0, 0, 1)},
        {0, CPoint3D(1, 0, 0), CPoint3D(1, 0, 0)},
        {1, CPoint3D(0, 0, 1), CPoint3D(1, 0, 0)},
        {1, CPoint3D(0, 1, 0), CPoint3D(0, 1, 0)},
        {2, CPoint3D(1, 0, 0), CPoint3D(0, 1, 0)},
        {7, CPoint3D(1, 0, 0), CPoint3D(0, 1, 0)}, // any other axis is Z
    };
    for (const Case& c : cases) {
        CTransform3D t;
        t.SetRotation(CPoint3D(), c.axis, PI / 2);
        const std::string row = "axis " + std::to_string(c.axis);
        ExpectNear(Mapped(t, c.from), c.to.x, c.to.y, c.to.z, row.c_str());
    }
}

TEST(Transform3D, RotationKeepsItsPivotInPlace)
{
    const CPoint3D pivot(1, 1, 1);
    for (int axis = 0; axis < 3; ++axis) {
        CTransform3D t;
        t.SetRotation(pivot, axis, 0.7f);
        ExpectNear(Mapped(t, pivot), 1, 1, 1, "pivot");
        ExpectNear(t.GetPivot(), 1, 1, 1, "stored pivot");
        // A point one step away from the pivot turns about it: its distance is kept.
        const CPoint3D p = Mapped(t, CPoint3D(2, 2, 2));
        const float d = std::sqrt((p.x - 1) * (p.x - 1) + (p.y - 1) * (p.y - 1) + (p.z - 1) * (p.z - 1));
        EXPECT_NEAR(d, std::sqrt(3.0f), 1e-5f) << "axis " << axis;
    }
}

TEST(Transform3D, TwoRotationsAddTheirAngles)
{
    for (int axis = 0; axis < 3; ++axis) {
        CTransform3D twice;
        twice.Rotate(axis, 0.3f);
        twice.Rotate(axis, 0.5f);
        CTransform3D once;
        once.SetRotation(CPoint3D(), axis, 0.8f);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(twice.matrix[i], once.matrix[i], 1e-6f) << "axis " << axis << " entry " << i;
    }
}

TEST(Transform3D, ComposeAppliesTheOtherTransformAfterThisOne)
{
    // With zero pivots the composite is this mapping followed by T.
    CTransform3D a;
    a.SetRotation(CPoint3D(), 0, 0.4f);
    a.offset[0] = 3;
    a.offset[1] = -1;
    a.offset[2] = 2;
    CTransform3D t;
    t.SetRotation(CPoint3D(), 1, -1.1f);
    t.offset[2] = 5;

    const CPoint3D p(0.5f, -2, 4);
    CPoint3D expected = Mapped(t, Mapped(a, p));
    CTransform3D c;
    c.CopyFrom(a);
    c.Compose(t);
    const CPoint3D got = Mapped(c, p);
    ExpectNear(got, expected.x, expected.y, expected.z, "composite");
}

TEST(Transform3D, ComposingAViewRotationTurnsTheModelAboutItsPivot)
{
    // A face transform with the model centre as pivot, composed with a view rotation about the
    // origin, keeps the centre in place and turns everything else about it.
    CTransform3D face;
    face.SetPivot(CPoint3D(500, 1000, 1000));
    CTransform3D view;
    view.SetRotation(CPoint3D(), 2, PI / 2);
    face.Compose(view);
    ExpectNear(face.GetPivot(), 500, 1000, 1000, "pivot unchanged");
    ExpectNear(Mapped(face, CPoint3D(500, 1000, 1000)), 500, 1000, 1000, "centre fixed");
    ExpectNear(Mapped(face, CPoint3D(600, 1000, 1000)), 500, 1100, 1000, "x turned into y");
}

TEST(Transform3D, RotateVectorIgnoresPivotAndOffset)
{
    CTransform3D t;
    t.SetPivot(CPoint3D(2, 3, 4));
    t.offset[0] = t.offset[1] = t.offset[2] = 5;
    CPoint3D v;
    t.RotateVector(CPoint3D(1, -2, 3), v);
    ExpectNear(v, 1, -2, 3, "identity matrix");
    t.SetRotation(CPoint3D(9, 9, 9), 2, PI / 2);
    t.RotateVector(CPoint3D(1, 0, 0), v);
    ExpectNear(v, 0, 1, 0, "rotated");
}

TEST(Transform3D, ProjectionMatchesApplyAndSaturatesFarPoints)
{
    CTransform3D t;
    t.SetRotation(CPoint3D(10, 20, 30), 0, 0.9f);
    t.offset[0] = 100;
    t.offset[1] = -50;
    CPoint3D p(17.25f, -3.5f, 44);
    int sx = 0, sy = 0;
    t.Project(p, sx, sy);
    CPoint3D q = Mapped(t, p);
    EXPECT_EQ(sx, static_cast<int>(q.x));
    EXPECT_EQ(sy, static_cast<int>(q.y));

    t.Project(CPoint3D(3e30f, -3e30f, 0), sx, sy);
    EXPECT_EQ(sx, INT_MAX);
    EXPECT_EQ(sy, INT_MIN);
}
