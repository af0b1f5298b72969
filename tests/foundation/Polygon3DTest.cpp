#include "foundation/Polygon3D.h"

#include "common/LiveAllocations.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

// A polygon is never copied: it owns its points, and a copy would free them twice.
static_assert(!std::is_copy_constructible_v<CPolygon3D>);
static_assert(!std::is_copy_assignable_v<CPolygon3D>);

TEST(Polygon3D, OwnsItsPointsUntilItHandsThemOut)
{
    auto polygon = std::make_unique<CPolygon3D>();
    EXPECT_EQ(polygon->points.GetCount(), 0);
    EXPECT_EQ(polygon->screenPoints.GetCount(), 0);
    polygon->points.AppendNew(5);
    for (int i = 0; i < 5; ++i)
        polygon->points.GetAt(i)->x = static_cast<float>(i);
    // Two points handed out become the caller's and outlive the polygon; the other three are
    // destroyed with it (the sanitized build's leak check sees any that are not).
    std::vector<std::unique_ptr<CPoint3D>> kept = polygon->points.RemoveLast(2, true);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(polygon->points.GetCount(), 3);
    polygon.reset();
    EXPECT_EQ(kept[0]->x, 3.0f);
    EXPECT_EQ(kept[1]->x, 4.0f);
}

TEST(Polygon3D, DestroyingAPolygonFreesAllItsPoints)
{
    const long before = LiveAllocations();
    {
        auto polygon = std::make_unique<CPolygon3D>();
        polygon->points.AppendNew(5);
        polygon->screenPoints.AppendNew(5);
    }
    EXPECT_EQ(LiveAllocations(), before);
}

TEST(Polygon3D, AttributeFlagsAreTheNegationOfTheirArguments)
{
    struct Case {
        int a, b, c;
        unsigned char first, second, outline;
    } cases[] = {
        {0, 0, 0, 1, 1, 1},
        {1, 1, 1, 0, 0, 0},
        {1, 0, 1, 0, 1, 0},
        {0, 5, 0, 1, 0, 1},
    };
    for (const Case& c : cases) {
        CPolygon3D p;
        p.SetAttributes(2, 1, c.a, c.b, c.c, CLASS_BLACK, 7);
        const std::string row = std::to_string(c.a) + "," + std::to_string(c.b) + "," + std::to_string(c.c);
        EXPECT_EQ(p.axis, 2) << row;
        EXPECT_EQ(p.side, 1) << row;
        EXPECT_EQ(p.penClass, CLASS_BLACK) << row;
        EXPECT_EQ(p.brushClass, 7) << row;
        EXPECT_EQ(p.firstPass, c.first) << row;
        EXPECT_EQ(p.secondPass, c.second) << row;
        EXPECT_EQ(p.outline, c.outline) << row;
    }
}
