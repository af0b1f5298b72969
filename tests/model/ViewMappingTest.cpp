/*
 * Checks how CViewMapping turns world coordinates into pixels and mouse points back into world
 * units. A scale is screen size over world extent, and the inverse scale is derived from it; small
 * added terms keep the divisions finite and stop whole values from truncating one too low.
 * SetWorldExtent leaves the old scales in place until SetScreenSize or UpdateScales works them out
 * again, so the order of calls matters. Some tests write the fields directly to reach states the
 * setters would not give.
 */
#include "model/ViewMapping.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// A plan view as the cell box sets it up: equal scales, world (0, 0) to (cx, cy) with y growing
// upwards, a screen of w by h pixels from (10, 10).
CViewMapping PlanView(int cx, int cy, int w, int h)
{
    // The mode and the world extent must be set before SetScreenSize, which computes the scales
    // from them. The negative height turns y over: world y cy lands on screen y 10, and world y 0
    // at the bottom.
    CViewMapping m;
    m.mode = MAPPING_EQUAL_SCALES;
    m.SetWorldExtent(cx, cy);
    m.worldOrigin[0] = 0 + MAPPING_PIXEL_GUARD;
    m.worldOrigin[1] = static_cast<float>(cy) + MAPPING_PIXEL_GUARD;
    m.SetScreenSize(w, -h);
    m.SetScreenOrigin(10, 10);
    return m;
}

} // namespace

TEST(ViewMapping, ANewMappingMapsEveryValueToItself)
{
    CViewMapping m;
    EXPECT_EQ(m.mode, MAPPING_NORMAL);
    EXPECT_EQ(m.recompute, 1);
    for (float v : {-250.0f, 0.0f, 3.5f, 1000.0f}) {
        EXPECT_EQ(m.WorldToScreen(0, v), v);
        EXPECT_EQ(m.ScreenToWorld(1, v), v);
    }
    POINT p{17, -4};
    m.MapPoint(p);
    EXPECT_EQ(p.x, 17);
    // Truncation toward zero after the guard: a negative whole value moves one toward zero.
    EXPECT_EQ(p.y, -3);
}

// Expected scales are computed in double and rounded to float once, because the comparison is
// exact. In the equal case 200 / 1000 is smaller than 201 / 1000, so both axes take about 0.2 and
// y keeps its minus sign.
TEST(ViewMapping, ScalesComeFromScreenSizeOverWorldExtentInDoublePrecision)
{
    struct Case {
        const char* name;
        int mode;
        float size[2];
        float extent[2];
        float scale[2];
    } cases[] = {
        {"normal", MAPPING_NORMAL, {200, -201}, {1000, 500}, {float(200 / 1000.00005), float(-201 / 500.00005)}},
        {"polyline mode scales as normal", MAPPING_POLYLINE, {200, -201}, {1000, 500},
         {float(200 / 1000.00005), float(-201 / 500.00005)}},
        {"equal scales take the smaller magnitude, each axis keeping its sign", MAPPING_EQUAL_SCALES, {200, -201},
         {1000, 1000}, {float(200 / 1000.00005), -float(200 / 1000.00005)}},
        {"equal scales, y the smaller", MAPPING_EQUAL_SCALES, {-300, 100}, {100, 100},
         {-float(100 / 100.00005), float(100 / 100.00005)}},
        {"a zero scale counts as negative", MAPPING_EQUAL_SCALES, {0, 50}, {100, 100}, {0.0f, -0.0f}},
        {"zero extent gives a large finite scale", MAPPING_NORMAL, {200, 10}, {0, 0}, {float(200 / 5e-5), float(10 / 5e-5)}},
    };
    for (const Case& c : cases) {
        CViewMapping m;
        m.mode = c.mode;
        m.screenSize[0] = c.size[0];
        m.screenSize[1] = c.size[1];
        m.worldExtent[0] = c.extent[0];
        m.worldExtent[1] = c.extent[1];
        m.UpdateScales();
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_EQ(m.scale[axis], c.scale[axis]) << c.name << ", axis " << axis;
            // The added 5e-6 keeps the inverse finite for a scale of 0, where it comes to about
            // 200000.
            EXPECT_EQ(m.inverseScale[axis], 1.0f / (c.scale[axis] + 5e-6f)) << c.name << ", axis " << axis;
            EXPECT_TRUE(std::isfinite(m.scale[axis])) << c.name;
        }
        EXPECT_EQ(m.recompute, 0) << c.name;
    }
}

TEST(ViewMapping, SettersAddTheGuardAndLeaveTheScalesToTheCaller)
{
    CViewMapping m;
    m.SetWorldExtent(1000, 2000);
    // Near 1000 neighbouring floats lie about 6e-5 apart, so the guard rounds away here; on the
    // origin of 10 below it still counts.
    EXPECT_EQ(m.worldExtent[0], 1000.0f + 5e-7f);
    EXPECT_EQ(m.scale[0], 1.0f) << "not recomputed";
    m.SetScreenOrigin(10, -3);
    EXPECT_EQ(m.screenOrigin[0], 10.0f + 5e-7f);
    EXPECT_EQ(m.screenOrigin[1], -3.0f + 5e-7f);
    m.SetScreenSize(500, 400);
    EXPECT_EQ(m.scale[0], float(double(500.0f + 5e-7f) / (double(1000.0f + 5e-7f) + 5e-5)));
    EXPECT_EQ(m.recompute, 0);
}

TEST(ViewMapping, PlanViewMapsCornersToTheScreenAndMousePointsBack)
{
    const CViewMapping m = PlanView(1000, 1000, 200, 201);
    POINT origin{0, 0};
    m.MapPoint(origin);
    EXPECT_EQ(origin.x, 10);
    EXPECT_EQ(origin.y, 209) << "world y grows upwards: y 0 is at the bottom";
    POINT far{1000, 1000};
    m.MapPoint(far);
    EXPECT_EQ(far.x, 209);
    EXPECT_EQ(far.y, 10);

    // A pixel is 5 mm wide; a millimetre drawn at its pixel maps back into that pixel's 5 mm, less
    // the one millimetre that each truncation may cost.
    for (int x = 0; x <= 1000; ++x) {
        // For example, x = 7 falls on pixel 11 (10 + 1.4). That pixel maps back to just under 5,
        // which truncates to 4, so the difference is 3.
        const int pixel = m.ToPixel(0, static_cast<float>(x));
        const int back = m.ToWorldUnit(0, static_cast<float>(pixel));
        EXPECT_LE(back, x) << x;
        EXPECT_LE(x - back, 6) << x;
    }
}

TEST(ViewMapping, ARescaledCopyInEqualModeKeepsEqualMagnitudes)
{
    CViewMapping m = PlanView(1000, 500, 200, 201);
    m.scale[0] = 99.0f; // stale scales are not copied over
    // The copy works its scales out afresh: y alone would give 201 / 500 = 0.402, so the smaller
    // 0.2 of x is used for both.
    const CViewMapping copy = m.Rescaled();
    EXPECT_EQ(copy.mode, MAPPING_EQUAL_SCALES);
    EXPECT_EQ(copy.scale[0], -copy.scale[1]);
    EXPECT_EQ(copy.scale[0], float(200.0000005 / (1000.0000005 + 5e-5)));
    EXPECT_EQ(copy.screenOrigin[0], m.screenOrigin[0]);
    EXPECT_EQ(copy.worldOrigin[1], m.worldOrigin[1]);
}

TEST(ViewMapping, AnInfiniteInverseOrAHugeScaleStaysInsideTheIntRange)
{
    CViewMapping m;
    // This scale cancels the 5e-6 in the inverse, which becomes 1 / 0. Converting an out-of-range
    // float to int is undefined in C++, so the result has to be clamped first.
    m.scale[0] = -5e-6f;
    m.inverseScale[0] = 1.0f / (m.scale[0] + 5e-6f);
    EXPECT_TRUE(std::isinf(m.inverseScale[0]));
    EXPECT_EQ(m.ToWorldUnit(0, 3.0f), INT_MAX);
    EXPECT_EQ(m.ToWorldUnit(0, -3.0f), INT_MIN);

    CViewMapping zero; // a world extent of 0: millions of pixels per millimetre
    zero.screenSize[0] = 200;
    zero.screenSize[1] = 200;
    zero.UpdateScales();
    // The scale is 200 / 5e-5, or 4 million, so 1000 maps to about 4e9, beyond INT_MAX.
    POINT p{1000, -1000};
    zero.MapPoint(p);
    EXPECT_EQ(p.x, INT_MAX);
    EXPECT_EQ(p.y, INT_MIN);
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    EXPECT_EQ(TruncateToInt(-2.9), -2);
}
