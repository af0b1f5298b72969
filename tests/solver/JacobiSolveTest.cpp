/*
 * Runs the Jacobi solver on systems of two to four unknowns and checks its return code, sweep
 * count, printed progress and result vector. The tests give matrices as row, column, value
 * triplets and capture stdout around each solve, since the solver writes its progress there. Code
 * 0 covers both a settled solution and a run that used up its sweeps, so only the sweep count
 * tells them apart. On a breakdown or a system that does not fit, the code is nonzero and the
 * caller's vector must keep its old contents.
 */
#include "solver/matrices/JacobiSolve.h"
#include "solver/matrices/ConjugateGradientSolve.h"
#include "solver/matrices/FloatVector.h"
#include "solver/matrices/SparseMatrix.h"

#include "common/AlgebraTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// The first sweep goes from (0, 0) to 2/2 = 1 and 4/2 = 2, the exact solution. The second changes
// nothing, and only that ends the iteration, hence two sweeps.
TEST(JacobiSolve, DiagonalSystemIsSolvedInTwoSweeps)
{
    CSparseMatrix a = Sorted({{0, 0, 2}, {1, 1, 2}});
    CFloatVector x;
    int sweeps = 0;
    testing::internal::CaptureStdout();
    ASSERT_EQ(JacobiSolve(a, Vector({0, 0}), Vector({2, 4}), x, &sweeps), 0);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ValuesOf(x), (std::vector<float>{1, 2}));
    EXPECT_EQ(sweeps, 2);
    // The 38 backspaces match the 38 characters of the text, so each print overwrites the one
    // before. The exponent has three digits, and the second sweep prints nothing.
    EXPECT_EQ(printed, std::string(38, '\b') + "   iteration :    0, erreur= 1.00e+000");
}

TEST(JacobiSolve, ConductionNetworkConvergesToItsSolution)
{
    // A chain of four cells between two ambiances: symmetric, positive definite and dominant,
    // solved from 10 in every element as the state-matrix test starts.
    CSparseMatrix a = Sorted({{0, 0, 3},
                              {0, 1, -1},
                              {1, 0, -1},
                              {1, 1, 2},
                              {1, 2, -1},
                              {2, 1, -1},
                              {2, 2, 2},
                              {2, 3, -1},
                              {3, 2, -1},
                              {3, 3, 3}});
    const std::vector<float> exact = {12.5f, 17.5f, 20.0f, 25.0f};
    CFloatVector b;
    // The right-hand side comes from the known solution and works out to (20, 2.5, -2.5, 55), for
    // instance 3 * 12.5 - 17.5 = 20.
    ASSERT_EQ(b.Multiply(a, Vector(exact)), 0);
    CFloatVector x0(4);
    x0.Fill(10.0f);
    CFloatVector x;
    int sweeps = 0;
    testing::internal::CaptureStdout();
    ASSERT_EQ(JacobiSolve(a, x0, b, x, &sweeps), 0);
    std::string printed = testing::internal::GetCapturedStdout();
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(x[i], exact[static_cast<size_t>(i)], 1e-3) << "element " << i;
    // More than 25 sweeps are needed for the second progress line, checked below, to appear at
    // all.
    EXPECT_GT(sweeps, 25);
    EXPECT_LT(sweeps, 10000);
    // The progress line is rewritten at sweeps 0, 25, 50, ...
    std::string first = std::string(38, '\b') + "   iteration :    0, erreur= 1.00e+000";
    EXPECT_EQ(printed.substr(0, first.size()), first);
    EXPECT_NE(printed.find("   iteration :   25, erreur= "), std::string::npos);
    EXPECT_EQ(printed.size() % first.size(), 0u);
    // Sweeps are numbered from 0 in the output: 25 sweeps end at number 24 and give one line, 26
    // give two.
    EXPECT_EQ(printed.size() / first.size(), static_cast<size_t>((sweeps - 1) / 25 + 1));

    // Starts above the bound, so a call that leaves it unset fails the check.
    float difference = 1;
    ASSERT_EQ(Vector(exact).MaxRelativeDifference(x, difference), 0);
    EXPECT_LE(difference, 1e-4);
}

TEST(JacobiSolve, StepsFromTheSweepStartNotFromFreshValues)
{
    // [2 1; 1 2] x = (3, 3) from (0, 0): a Jacobi sweep gives (1.5, 1.5); Gauss-Seidel would
    // give (1.5, 0.75).
    CSparseMatrix a = Sorted({{0, 0, 2}, {0, 1, 1}, {1, 0, 1}, {1, 1, 2}});
    CFloatVector x;
    testing::internal::CaptureStdout();
    ASSERT_EQ(JacobiSolve(a, Vector({0, 0}), Vector({3, 3}), x), 0);
    testing::internal::GetCapturedStdout();
    // The iterates 1.5, 0.75, 1.125 close in on 1 from alternating sides, halving the error in
    // every sweep.
    EXPECT_NEAR(x[0], 1.0f, 1e-4);
    EXPECT_NEAR(x[1], 1.0f, 1e-4);
    // After the sweep (1.5, 1.5) the residual is symmetric, so both elements stay equal.
    EXPECT_EQ(x[0], x[1]);
}

TEST(JacobiSolve, EndsAfterTheSweepLimitWithoutAnError)
{
    // A singular system without a solution: the elements drift apart by a constant step and
    // never settle.
    CSparseMatrix a = Sorted({{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}});
    CFloatVector x;
    int sweeps = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(JacobiSolve(a, Vector({0, 0}), Vector({1, 3}), x, &sweeps), 0);
    testing::internal::GetCapturedStdout();
    // The iterates run (1, 3), (-2, 2), (-1, 5), (-4, 4): the largest change stays 3 while the
    // values grow by 2 every two sweeps. Even near 10000 that is a relative change of about 3e-4,
    // still too much to stop.
    EXPECT_EQ(sweeps, 10000);
    EXPECT_EQ(x.GetSize(), 2);
}

TEST(JacobiSolve, StopsWithACodeWhenTheIterationBreaksDown)
{
    // Strongly off-dominant: the elements grow until they are no longer numbers. Such an iterate
    // is no solution: the caller gets a code and its vector back unchanged.
    CSparseMatrix a = Sorted({{0, 0, 1}, {0, 1, 1000}, {1, 0, 1000}, {1, 1, 1}});
    // One element for a system of two: a changed size would show as well as a changed value.
    CFloatVector x = Vector({7});
    int sweeps = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(JacobiSolve(a, Vector({1, 1}), Vector({1, 1}), x, &sweeps), JACOBI_DIVERGED);
    testing::internal::GetCapturedStdout();
    // Each sweep multiplies the elements by about -1000, so they leave the range of float after
    // about 13 sweeps, far below the limit.
    EXPECT_GT(sweeps, 1);
    EXPECT_LT(sweeps, 10000);
    EXPECT_EQ(ValuesOf(x), (std::vector<float>{7}));
}

TEST(JacobiSolve, ANonFiniteRightHandSideGivesACode)
{
    // The same matrix as in the two-sweep test, so only the infinite right-hand side can cause the
    // code.
    CSparseMatrix a = Sorted({{0, 0, 2}, {1, 1, 2}});
    CFloatVector x = Vector({7});
    testing::internal::CaptureStdout();
    EXPECT_EQ(JacobiSolve(a, Vector({0, 0}), Vector({1, INFINITY}), x), JACOBI_DIVERGED);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ValuesOf(x), (std::vector<float>{7}));
}

TEST(JacobiSolve, RefusesSystemsThatDoNotFit)
{
    const SystemCase cases[] = {
        {"not square", Sorted({{0, 0, 1}, {0, 2, 1}, {1, 1, 1}}), Vector({0, 0}), Vector({1, 1})},
        {"start vector too short", Sorted({{0, 0, 1}, {1, 1, 1}}), Vector({0}), Vector({1, 1})},
        {"start vector too long", Sorted({{0, 0, 1}, {1, 1, 1}}), Vector({0, 0, 0}), Vector({1, 1})},
        {"right-hand side too short", Sorted({{0, 0, 1}, {1, 1, 1}}), Vector({0, 0}), Vector({1})},
        {"diagonal entry missing", Sorted({{0, 0, 1}, {1, 0, 1}, {1, 1, 0}, {0, 1, 1}}), Vector({0, 0}),
         Vector({1, 1})},
        {"diagonal entry absent", Sorted({{0, 0, 1}, {1, 0, 1}}), Vector({0, 0}), Vector({1, 1})},
    };
    for (const SystemCase& c : cases) {
        CFloatVector x = Vector({7});
        testing::internal::CaptureStdout();
        EXPECT_EQ(JacobiSolve(c.a, c.x0, c.b, x), 212) << c.name;
        // Empty output shows that the system is refused before the first progress line.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.name;
        EXPECT_EQ(ValuesOf(x), (std::vector<float>{7})) << c.name;
        // Nor can the gradient that the state-matrix test tries first take them.
        testing::internal::CaptureStdout();
        // The gradient solver reports refusal as false instead of a code, and x must still hold
        // its 7 after both solvers.
        EXPECT_FALSE(ConjugateGradientSolve(c.a, c.x0, c.b, x)) << c.name;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(ValuesOf(x), (std::vector<float>{7})) << c.name;
    }
}
