// The field and the averages of real runs against an independent solve of the network that the
// run wrote: in mode 4 the run writes the conductances A, the input couplings B, the inputs U and
// the cell temperatures X of its last mesh, and the averages S. -A x = B U is solved again here
// (common/ReferenceNetwork.h), and every steady solve must end at that solution: X within 1e-5
// of the span (the range of the inputs and of the field) and the outputs' heat flows balanced to
// 1e-6 of the largest. The models run with the modeler's precision and iteration limit, at which
// the sweeps alone stop far from the solution of the stiff ones (the steel anchor through the
// insulation of the shipped example and of the bar).

#include "ModelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace validation;

namespace {

struct ReferenceCase {
    const char* name;
    const char* model;
    bool example; // the model of examples/, else of tests/data
    int level;
};

class ReferenceSolve : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceSolve, WrittenFieldIsTheSolutionOfTheWrittenNetwork)
{
    const ReferenceCase& c = GetParam();
    RunFolder folder("reference");
    Model model = c.example ? Model::Fixture(c.model, EXAMPLES_DIR) : Model::Fixture(c.model);
    model.Level(c.level).Precision("9.900000e-06").Iterations("000000010000");
    const DravonRun run = DravonRun::Start(folder, model, 4);
    ASSERT_EQ(run.status, 0) << c.name << "\n" << run.output;

    const MatrixFile a = run.Matrix('A');
    const MatrixFile b = run.Matrix('B');
    const std::vector<double> u = run.Vector('U');
    const std::vector<double> x = run.Vector('X');
    const std::vector<double> s = run.Vector('S');
    ASSERT_TRUE(a.ok && b.ok && !u.empty() && !x.empty() && !s.empty()) << c.name;
    ASSERT_EQ(a.rows, a.columns) << c.name;
    ASSERT_EQ(static_cast<size_t>(a.rows), x.size()) << c.name;
    ASSERT_EQ(a.rows, run.Cells()) << c.name;
    ASSERT_EQ(b.rows, a.rows) << c.name;
    ASSERT_EQ(static_cast<size_t>(b.columns), u.size()) << c.name;

    // The network itself: symmetric, conductances not negative, and every cell's diagonal the
    // sum of its conductances, those to the ambiances (the cell's entries of B) included, to the
    // twelve digits of the files.
    const referencenetwork::System k = referencenetwork::FromMatrices(a.rows, Entries(a), Entries(b), u);
    const int n = k.n;
    std::vector<double> rowSum(static_cast<size_t>(n), 0.0), scale(static_cast<size_t>(n), 0.0);
    for (int p = 0; p < n; ++p) {
        ASSERT_GT(k.diagonal[p], 0.0) << c.name << ": cell " << p;
        for (int e = k.start[p]; e < k.start[p + 1]; ++e) {
            rowSum[p] += k.value[e];
            scale[p] += std::fabs(k.value[e]);
            if (k.column[e] == p)
                continue;
            EXPECT_LE(k.value[e], 0.0) << c.name << ": a negative conductance between " << p << " and " << k.column[e];
            const int q = k.column[e];
            const int* rowEnd = k.column.data() + k.start[q + 1];
            const int* back = std::lower_bound(k.column.data() + k.start[q], rowEnd, p);
            ASSERT_TRUE(back != rowEnd && *back == p)
                << c.name << ": A has (" << p << ", " << q << ") but not (" << q << ", " << p << ")";
            EXPECT_EQ(k.value[static_cast<size_t>(back - k.column.data())], k.value[e]) << c.name;
        }
    }
    std::vector<double> ambiance(static_cast<size_t>(n), 0.0);
    for (const MatrixFile::Entry& e : b.entries)
        ambiance[e.row] += e.value;
    for (int p = 0; p < n; ++p)
        EXPECT_NEAR(rowSum[p], ambiance[p], 1e-11 * scale[p]) << c.name << ": cell " << p;

    // The field: at the solution of that network.
    double residual = 0;
    const std::vector<double> reference = referencenetwork::Solve(k, x, &residual);
    const double span = referencenetwork::Span(Entries(b), u, reference);
    const double gap = referencenetwork::Gap(x, reference);
    EXPECT_LE(gap, 1e-5 * span) << c.name << ": the written field is not the network's solution";

    // The averages: the outputs' flows balance (every face towards an ambiance is in one).
    ASSERT_EQ(s.size(), 4u) << c.name;
    const double sum = s[OUTPUT_INSIDE] + s[OUTPUT_OUTSIDE] + s[OUTPUT_IMPOSED];
    const double largest =
        std::max({std::fabs(s[OUTPUT_INSIDE]), std::fabs(s[OUTPUT_OUTSIDE]), std::fabs(s[OUTPUT_IMPOSED])});
    EXPECT_GT(largest, 0.0) << c.name;
    EXPECT_LE(std::fabs(sum), 1e-6 * largest) << c.name << ": inside " << s[OUTPUT_INSIDE] << " W, outside "
                                              << s[OUTPUT_OUTSIDE] << " W, imposed " << s[OUTPUT_IMPOSED] << " W";
    std::printf("%s level %d: %d cells, gap %.2e of the span %.1f K, balance %.1e, reference residual %.0e\n", c.name,
                c.level, n, gap / span, span, std::fabs(sum) / largest, residual);
}

INSTANTIATE_TEST_SUITE_P(Models, ReferenceSolve,
                         ::testing::Values(ReferenceCase{"slab", "slab", false, 2},
                                           ReferenceCase{"corner", "corner", false, 2},
                                           ReferenceCase{"bar", "bar", false, SANITIZED_BUILD ? 4 : 6},
                                           ReferenceCase{"bridge", "bridge", false, 4},
                                           ReferenceCase{"example", "sample1", true, SANITIZED_BUILD ? 4 : 8}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
