// The relaxed field against an independent solve of the network the solver wrote: in mode 4 the
// run writes the conductances A, the input couplings B, the inputs U and the cell temperatures X
// of its last mesh. Here -A x = B U is solved again in double precision by a preconditioned
// conjugate gradient, and the written X must lie as close to that x as the requested precision
// allows.
//
// The bound. The relaxation stops when no cell moved by more than precision (|Tm| + 0.1) in a
// sweep, and a cell's move is its residual divided by its diagonal. So the residual r = A X + B U
// of the written field, divided by the diagonal d = -diag(A), must stay within that (twice, for
// the sweep after the last one measured, plus the rounding of single-precision temperatures).
// Since -A is an M-matrix, X - x = (-A)^-1 r elementwise bounded by (-A)^-1 d times max |r|/d,
// and z = (-A)^-1 d is one more solve: |X - x| <= max(z) max(|r|/d).

#include "ModelRun.h"
#include "NetworkSolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

using namespace validation;

namespace {

struct ReferenceCase {
    const char* model;
    int level;
    const char* precision; // twelve characters
};

class ReferenceSolve : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceSolve, WrittenFieldMatchesAnIndependentSolveWithinThePrecision)
{
    const ReferenceCase& c = GetParam();
    RunFolder folder("reference");
    Model model = Model::Fixture(c.model);
    model.Level(c.level).Precision(c.precision).Iterations("000000200000");
    const DravonRun run = DravonRun::Start(folder, model, 4);
    ASSERT_EQ(run.status, 0) << c.model << "\n" << run.output;

    const MatrixFile a = run.Matrix('A');
    const MatrixFile b = run.Matrix('B');
    const std::vector<double> u = run.Vector('U');
    const std::vector<double> x = run.Vector('X');
    ASSERT_TRUE(a.ok && b.ok && !u.empty() && !x.empty()) << c.model;
    ASSERT_EQ(a.rows, a.columns) << c.model;
    ASSERT_EQ(static_cast<size_t>(a.rows), x.size()) << c.model;
    ASSERT_EQ(a.rows, run.Cells()) << c.model;
    ASSERT_EQ(b.rows, a.rows) << c.model;
    ASSERT_EQ(static_cast<size_t>(b.columns), u.size()) << c.model;

    // The network itself: symmetric, and every cell's diagonal the sum of its conductances,
    // those to the ambiances (the cell's entries of B) included.
    const SymmetricMatrix k = Negated(a);
    const int n = k.n;
    std::vector<double> rowSum(static_cast<size_t>(n), 0.0), scale(static_cast<size_t>(n), 0.0);
    for (int p = 0; p < n; ++p) {
        ASSERT_GT(k.diagonal[p], 0.0) << c.model << ": cell " << p;
        for (int e = k.start[p]; e < k.start[p + 1]; ++e) {
            rowSum[p] += k.value[e];
            scale[p] += std::fabs(k.value[e]);
            if (k.column[e] == p)
                continue;
            EXPECT_LE(k.value[e], 0.0) << c.model << ": a negative conductance between " << p << " and " << k.column[e];
            const int q = k.column[e];
            const int* rowEnd = k.column.data() + k.start[q + 1];
            const int* back = std::lower_bound(k.column.data() + k.start[q], rowEnd, p);
            ASSERT_TRUE(back != rowEnd && *back == p)
                << c.model << ": A has (" << p << ", " << q << ") but not (" << q << ", " << p << ")";
            EXPECT_NEAR(k.value[static_cast<size_t>(back - k.column.data())], k.value[e],
                        1e-6 * std::fabs(k.value[e]) + 1e-12)
                << c.model;
        }
    }
    std::vector<double> rhs(static_cast<size_t>(n), 0.0), ambiance(static_cast<size_t>(n), 0.0);
    for (const MatrixFile::Entry& e : b.entries) {
        ASSERT_LT(e.row, n);
        ASSERT_LT(static_cast<size_t>(e.column), u.size());
        rhs[e.row] += e.value * u[e.column];
        ambiance[e.row] += e.value;
    }
    for (int p = 0; p < n; ++p)
        EXPECT_NEAR(rowSum[p], ambiance[p], 2e-6 * scale[p]) << c.model << ": cell " << p;

    // The reference field and the amplification of the scaled residual.
    int iterations = 0;
    const std::vector<double> reference = SolvePcg(k, rhs, iterations);
    const std::vector<double> amplification = SolvePcg(k, k.diagonal, iterations);
    const double zMax = *std::max_element(amplification.begin(), amplification.end());

    std::vector<double> kx;
    k.Multiply(x, kx);
    double scaledResidual = 0, largestDifference = 0, largestTemperature = 0;
    for (int p = 0; p < n; ++p) {
        scaledResidual = std::max(scaledResidual, std::fabs(rhs[p] - kx[p]) / k.diagonal[p]);
        largestDifference = std::max(largestDifference, std::fabs(x[p] - reference[p]));
        largestTemperature = std::max(largestTemperature, std::fabs(x[p]));
    }
    const double precision = std::atof(c.precision);
    const double allowedMove = 2.0 * precision * (largestTemperature + 0.1) + 4.0 * FLT_EPSILON * largestTemperature;

    EXPECT_LE(scaledResidual, allowedMove) << c.model << ": the written field is not relaxed to the precision";
    EXPECT_LE(largestDifference, zMax * scaledResidual * (1 + 1e-6) + 1e-9) << c.model;
    EXPECT_LE(largestDifference, zMax * allowedMove) << c.model;
    std::printf("%s level %d: %d cells, largest difference %.3e C, allowed %.3e C (amplification %.1f)\n", c.model,
                c.level, n, largestDifference, zMax * allowedMove, zMax);
}

INSTANTIATE_TEST_SUITE_P(Models, ReferenceSolve,
                         ::testing::Values(ReferenceCase{"slab", 2, "1.000000e-06"},
                                           ReferenceCase{"bar", 3, "1.000000e-06"},
                                           ReferenceCase{"corner", 2, "1.000000e-06"}),
                         [](const auto& info) { return std::string(info.param.model); });

} // namespace
