#include "solver/matrices/ConjugateGradientSolve.h"
#include "solver/matrices/FloatVector.h"
#include "solver/matrices/JacobiSolve.h"
#include "solver/matrices/SparseMatrix.h"

#include "common/AlgebraTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A row of cells between an ambiance at 20 C (conductance 8 to the first cell) and one at -5 C
// (25 to the last), as the state-space files hold it: the conductances off the diagonal, minus
// their sums on it. between[i] joins cells i and i + 1.
struct Chain {
    std::vector<float> between;
    CSparseMatrix a;
    CFloatVector e;
    std::vector<double> exact;

    explicit Chain(std::vector<float> conductances) : between(std::move(conductances))
    {
        const int n = static_cast<int>(between.size()) + 1;
        std::vector<Entry> entries;
        std::vector<double> diagonal(static_cast<size_t>(n), 0.0), upper(static_cast<size_t>(n), 0.0);
        std::vector<float> sums(static_cast<size_t>(n), 0.0f);
        sums[0] += 8;
        sums[static_cast<size_t>(n - 1)] += 25;
        for (int i = 0; i + 1 < n; ++i) {
            const float g = between[static_cast<size_t>(i)];
            entries.push_back({i, i + 1, g});
            entries.push_back({i + 1, i, g});
            sums[static_cast<size_t>(i)] += g;
            sums[static_cast<size_t>(i + 1)] += g;
        }
        for (int i = 0; i < n; ++i)
            entries.push_back({i, i, -sums[static_cast<size_t>(i)]});
        a = Sorted(entries);
        e = CFloatVector(n);
        e.Fill(0);
        e[0] = -8.0f * 20;
        e[n - 1] = 25.0f * 5;
        // The exact solution of the float matrix, by elimination along the chain.
        std::vector<double> rhs(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            diagonal[static_cast<size_t>(i)] = a.GetValue(i, i);
            rhs[static_cast<size_t>(i)] = e[i];
            if (i + 1 < n)
                upper[static_cast<size_t>(i)] = a.GetValue(i, i + 1);
        }
        for (size_t i = 1; i < static_cast<size_t>(n); ++i) {
            const double f = upper[i - 1] / diagonal[i - 1];
            diagonal[i] -= f * upper[i - 1];
            rhs[i] -= f * rhs[i - 1];
        }
        exact.assign(static_cast<size_t>(n), 0.0);
        for (size_t i = static_cast<size_t>(n); i-- > 0;)
            exact[i] = (rhs[i] - (i + 1 < static_cast<size_t>(n) ? upper[i] * exact[i + 1] : 0.0)) / diagonal[i];
    }

    // The largest difference from the exact solution relative to its largest temperature.
    double Error(const CFloatVector& x) const
    {
        double largest = 0, scale = 0;
        for (size_t i = 0; i < exact.size(); ++i) {
            largest = std::max(largest, std::fabs(exact[i] - x[static_cast<int>(i)]));
            scale = std::max(scale, std::fabs(exact[i]));
        }
        return largest / scale;
    }
};

// Steel cells (50 W/K between them) on both sides of an insulation layer (0.04 W/K): the
// network of an anchor through an insulated wall, stiff enough that single-precision Jacobi
// stops on small steps far from the solution.
std::vector<float> AnchorThroughInsulation()
{
    std::vector<float> g(60, 50.0f);
    for (size_t i = 28; i < 32; ++i)
        g[i] = 0.04f;
    return g;
}

CFloatVector Tens(int n)
{
    CFloatVector x(n);
    x.Fill(10.0f);
    return x;
}

} // namespace

TEST(ConjugateGradientSolve, ReachesTheSolutionOfNetworksWhereJacobiStops)
{
    struct Case {
        const char* name;
        std::vector<float> conductances;
    } cases[] = {
        {"one material", std::vector<float>(20, 1.75f)},
        {"anchor through insulation", AnchorThroughInsulation()},
        {"long steel bar", std::vector<float>(300, 50.0f)},
    };
    for (const Case& c : cases) {
        Chain chain(c.conductances);
        const int n = chain.a.GetRows();
        CFloatVector x;
        int iterations = 0;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(ConjugateGradientSolve(chain.a, Tens(n), chain.e, x, &iterations)) << c.name;
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(x.GetSize(), n) << c.name;
        EXPECT_LE(chain.Error(x), 1e-6) << c.name;
        EXPECT_LE(iterations, 4 * n) << c.name;
    }
    // What the check solved before on the stiff networks.
    for (const Case& c : {cases[1], cases[2]}) {
        Chain chain(c.conductances);
        CFloatVector x;
        testing::internal::CaptureStdout();
        ASSERT_EQ(JacobiSolve(chain.a, Tens(chain.a.GetRows()), chain.e, x), 0) << c.name;
        testing::internal::GetCapturedStdout();
        EXPECT_GT(chain.Error(x), 1e-3) << c.name;
    }
}

TEST(ConjugateGradientSolve, SolvesEitherSignOfDefiniteMatrixFromAnyStart)
{
    // [2 -1; -1 2] x = (1, 1) and its negative: x = (1, 1); x0 may be the right-hand side.
    struct Case {
        const char* name;
        float sign;
    } cases[] = {{"positive diagonal", 1}, {"negative diagonal", -1}};
    for (const Case& c : cases) {
        const float s = c.sign;
        CSparseMatrix a = Sorted({{0, 0, 2 * s}, {0, 1, -s}, {1, 0, -s}, {1, 1, 2 * s}});
        CFloatVector b = Vector({s, s});
        testing::internal::CaptureStdout();
        ASSERT_TRUE(ConjugateGradientSolve(a, b, b, b)) << c.name;
        testing::internal::GetCapturedStdout();
        EXPECT_NEAR(b[0], 1.0f, 1e-6) << c.name;
        EXPECT_NEAR(b[1], 1.0f, 1e-6) << c.name;
    }
}

TEST(ConjugateGradientSolve, PrintsTheProgressLineOfTheIterativeSolves)
{
    Chain chain(AnchorThroughInsulation());
    CFloatVector x;
    int iterations = 0;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(ConjugateGradientSolve(chain.a, Tens(chain.a.GetRows()), chain.e, x, &iterations));
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::string first = std::string(38, '\b') + "   iteration :    0, erreur= ";
    EXPECT_EQ(printed.substr(0, first.size()), first);
    EXPECT_NE(printed.find("   iteration :   25, erreur= "), std::string::npos) << iterations;
    EXPECT_EQ(printed.size() % (first.size() + 9), 0u);
    EXPECT_EQ(printed.size() / (first.size() + 9), static_cast<size_t>(iterations / 25 + 1));
}

TEST(ConjugateGradientSolve, LeavesTheSystemsItCannotTakeToTheCaller)
{
    const SystemCase cases[] = {
        // Systems of the wrong shapes: with Jacobi's refusals.
        {"diagonal of both signs", Sorted({{0, 0, -1}, {1, 1, 1}}), Vector({0, 0}), Vector({1, 1})},
        // Curvature -2 along the first residual (1, -1).
        {"indefinite", Sorted({{0, 0, 1}, {0, 1, 3}, {1, 0, 3}, {1, 1, 1}}), Vector({0, 0}), Vector({1, -1})},
        {"right-hand side not a number", Sorted({{0, 0, 2}, {1, 1, 2}}), Vector({0, 0}), Vector({1, NAN})},
        {"start not finite", Sorted({{0, 0, 2}, {1, 1, 2}}), Vector({INFINITY, 0}), Vector({1, 1})},
        {"entry not finite", Sorted({{0, 0, 2}, {0, 1, INFINITY}, {1, 0, INFINITY}, {1, 1, 2}}), Vector({0, 0}),
         Vector({1, 1})},
        // Singular, without a solution: (1, 1) is no multiple of a column.
        {"singular", Sorted({{0, 0, 1}, {0, 1, -1}, {1, 0, -1}, {1, 1, 1}}), Vector({0, 0}), Vector({1, 1})},
    };
    for (const SystemCase& c : cases) {
        CFloatVector x = Vector({7});
        testing::internal::CaptureStdout();
        EXPECT_FALSE(ConjugateGradientSolve(c.a, c.x0, c.b, x)) << c.name;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(ValuesOf(x), (std::vector<float>{7})) << c.name;
    }
}
