/*
 * Checks the arithmetic of a vector of floats: construction, filling, scaling, copying, adding,
 * and the largest relative difference between two vectors. Operations that can fail return 0 on
 * success and 212 when the sizes do not fit, leaving their result untouched.
 */
#include "solver/matrices/FloatVector.h"

#include "common/AlgebraTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(FloatVector, StartsZeroed)
{
    EXPECT_EQ(ValuesOf(CFloatVector(3)), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(CFloatVector().GetSize(), 0);
    // A negative size gives an empty vector.
    EXPECT_EQ(CFloatVector(-2).GetSize(), 0);
}

TEST(FloatVector, FillScaleCopyAndAdd)
{
    CFloatVector v(3);
    v.Fill(10.0f);
    v.Scale(-0.5f);
    EXPECT_EQ(ValuesOf(v), (std::vector<float>{-5, -5, -5}));

    CFloatVector copy;
    copy.CopyFrom(Vector({1, 2}));
    EXPECT_EQ(ValuesOf(copy), (std::vector<float>{1, 2}));
    // Copying a vector onto itself must keep its elements, which clearing the target first would
    // lose.
    copy.CopyFrom(copy);
    EXPECT_EQ(ValuesOf(copy), (std::vector<float>{1, 2}));

    ASSERT_EQ(v.Add(Vector({1, 2, 3})), 0);
    EXPECT_EQ(ValuesOf(v), (std::vector<float>{-4, -3, -2}));
    // A longer addend gives its first elements.
    ASSERT_EQ(v.Add(Vector({1, 1, 1, 100})), 0);
    EXPECT_EQ(ValuesOf(v), (std::vector<float>{-3, -2, -1}));
    // A shorter one is refused and nothing changes.
    EXPECT_EQ(v.Add(Vector({1, 1})), 212);
    EXPECT_EQ(ValuesOf(v), (std::vector<float>{-3, -2, -1}));
}

TEST(FloatVector, MaxRelativeDifferenceComparesWhereEitherIsSignificant)
{
    // Each difference is divided by this vector's element: 2 against 3 gives 1/2, and in "largest
    // wins" the ratios 0.1, 0.01 and 2/4 give 0.5. A pair counts when either element is
    // significant, so 0.0004 against -0.0004 is skipped.
    struct Case {
        const char* name;
        std::vector<float> mine, other;
        float expected;
    } cases[] = {
        {"equal", {1, 2, 3}, {1, 2, 3}, 0},
        {"relative to this vector", {2, 10}, {3, 10}, 0.5f},
        {"largest wins", {1, 100, 4}, {1.1f, 101, 2}, 0.5f},
        {"this element near zero", {0.0004f, 5}, {1, 5}, (1 - 0.0004f) / (0.0004f + 5e-7f)},
        {"other element near zero", {1, 5}, {-0.0004f, 5}, 1.0004f},
        {"a zero solution differs", {2, 4}, {0, 0}, 1},
        {"both near zero", {0.0004f, 5}, {-0.0004f, 5}, 0},
        {"negative values", {-4, 1}, {-2, 1}, 0.5f},
        {"none to compare", {0, 0}, {0, 0}, 0},
        {"empty", {}, {}, 0},
        {"not a number differs", {1, 2}, {1, NAN}, INFINITY},
        {"not a number in this vector", {NAN, 2}, {1, 2}, INFINITY},
        {"two not-a-numbers differ", {NAN}, {NAN}, INFINITY},
        {"infinities differ", {INFINITY}, {INFINITY}, INFINITY},
    };
    for (const Case& c : cases) {
        // Starts at a value no comparison gives, so an expected 0 must really have been written.
        float difference = -1;
        ASSERT_EQ(Vector(c.mine).MaxRelativeDifference(Vector(c.other), difference), 0) << c.name;
        // Infinity minus infinity is not a number, so a tolerance check could not pass here.
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(difference)) << c.name;
        else
            EXPECT_NEAR(difference, c.expected, 1e-6 * (1 + c.expected)) << c.name;
    }
    // Unlike Add, which accepts a longer argument, the comparison refuses unequal sizes both ways.
    float difference = -1;
    EXPECT_EQ(Vector({1, 2}).MaxRelativeDifference(Vector({1}), difference), 212);
    EXPECT_EQ(Vector({1}).MaxRelativeDifference(Vector({1, 2}), difference), 212);
    EXPECT_EQ(difference, -1);
}
