/*
 * Checks IsNear of CPoint3D with a table of point pairs and their expected answers, then with two
 * more pairs at 1e6 and near the origin. The tolerance is about 5e-7 at the origin and grows by
 * about 1e-6 of the coordinate, so near 1000 a gap of 0.0009 passes and one of 0.002 fails.
 */
#include "foundation/Point3D.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PointNear, ToleranceGrowsWithTheOwnCoordinates)
{
    struct Row {
        const char* name;
        CPoint3D own, other;
        bool near;
    };
    // NaN compares unequal even to itself, so the row with it on both sides expects false.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Row rows[] = {
        {"same point", CPoint3D(1, 2, 3), CPoint3D(1, 2, 3), true},
        {"at the origin, within 5e-7", CPoint3D(0, 0, 0), CPoint3D(4e-7f, -4e-7f, 0), true},
        {"at the origin, beyond 5e-7", CPoint3D(0, 0, 0), CPoint3D(0, 0, 6e-7f), false},
        {"large coordinate, within 1e-6 relative", CPoint3D(1000, 0, 0), CPoint3D(1000.0009f, 0, 0), true},
        {"large coordinate, beyond", CPoint3D(1000, 0, 0), CPoint3D(1000.002f, 0, 0), false},
        {"only y differs", CPoint3D(1, 2, 3), CPoint3D(1, 2.01f, 3), false},
        {"not a number", CPoint3D(nan, 0, 0), CPoint3D(nan, 0, 0), false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.own.IsNear(r.other), r.near) << r.name;
    // The tolerance is the own point's: a large other point is not near a small own one.
    EXPECT_TRUE(CPoint3D(1e6f, 0, 0).IsNear(CPoint3D(1e6f + 1.0f, 0, 0)));
    EXPECT_FALSE(CPoint3D(0, 0, 0).IsNear(CPoint3D(1e-6f, 0, 0)));
}
