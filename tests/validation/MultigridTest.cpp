// Dravon with the multigrid preconditioner on every model of tests/data: each run reaches the
// converged solve's balance (the run ends without error) and the same averages as a run with the
// incomplete factorisation; the input runs of the problem matrix reuse the multigrid of the last
// pass (the setups in the stage record).

#include "ModelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace validation;

namespace
{

const char* const MODELS[] = {
    "bar",           "bridge",          "bridge7",        "corner",          "corner_one",
    "corner_three",  "interface",       "lcorner",        "pin",             "pin_split",
    "pin_wall",      "pin_wall_split",  "sample1",        "slab",            "slab_bridge",
    "wall",          "layer_al_1mm",    "layer_al_1_5mm", "layer_al_2mm",    "layer_al_5mm",
    "layer_steel_1mm", "layer_steel_1_5mm", "layer_steel_2mm", "layer_steel_5mm", "layer_cu_1mm",
    "layer_cu_1_5mm", "layer_cu_2mm",    "layer_cu_5mm",
};

// Level 5 gives the models 2,000 to 30,000 cells, several levels of the multigrid.
const int LEVEL = SANITIZED_BUILD ? 3 : 5;
const char* const MULTIGRID = "DRAVON_THREADS=1 DRAVON_PRECONDITIONER=multigrid";
const char* const FACTORISATION = "DRAVON_THREADS=1 DRAVON_PRECONDITIONER=cholesky";

class WithMultigrid : public ::testing::TestWithParam<const char*>
{
};

TEST_P(WithMultigrid, ReachesTheBalanceAndTheAveragesOfTheFactorisation)
{
    const std::string name = GetParam();
    Model model = Model::Fixture(name);
    model.Level(LEVEL);
    RunFolder mg("multigrid_" + name, "_mg");
    RunFolder ic("multigrid_" + name, "_ic");
    const DravonRun a = DravonRun::Start(mg, model, 9, MULTIGRID);
    const DravonRun b = DravonRun::Start(ic, model, 9, FACTORISATION);
    ASSERT_EQ(a.status, 0) << name << "\n" << a.output;
    ASSERT_EQ(b.status, 0) << name << "\n" << b.output;
    const std::vector<double> s = a.Vector('S');
    const std::vector<double> t = b.Vector('S');
    ASSERT_EQ(s.size(), t.size()) << name;
    ASSERT_FALSE(s.empty()) << name;
    double largest = 0;
    for (double v : t)
        largest = std::max(largest, std::fabs(v));
    // Both fields lie within a ten-thousandth of a percent of the span from the network's
    // solution, far closer in fact (bench/README.md): the averages agree to their last digits.
    for (size_t o = 0; o < s.size(); ++o)
        EXPECT_NEAR(s[o], t[o], 1e-6 * std::max(largest, 1.0)) << name << ": average " << o;
}

INSTANTIATE_TEST_SUITE_P(Models, WithMultigrid, ::testing::ValuesIn(MODELS),
                         [](const auto& info) { return std::string(info.param); });

// The "setups PASS COUNT" lines of a stage record.
std::map<int, int> Setups(const std::string& output)
{
    std::map<int, int> setups;
    for (const std::string& line : SplitLines(output)) {
        int pass = 0, count = 0;
        if (std::sscanf(line.c_str(), "setups %d %d", &pass, &count) == 2)
            setups[pass] = count;
    }
    return setups;
}

TEST(WithMultigrid, InputRunsOfTheProblemMatrixReuseTheLastPassSetup)
{
    // The bar between the room and the imposed outside temperature: two input runs on the
    // network of the last pass, after one setup per pass.
    Model model = Model::Fixture("bar");
    model.Level(SANITIZED_BUILD ? 2 : 4);
    RunFolder folder("multigrid_problem_matrix");
    const DravonRun run =
        DravonRun::Start(folder, model, 1, std::string(MULTIGRID) + " DRAVON_STAGE_TIMES=1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::map<int, int> setups = Setups(run.output);
    ASSERT_EQ(setups.size(), 13u) << run.output;
    for (int pass = 1; pass <= 12; ++pass)
        EXPECT_EQ(setups.at(pass), 1) << "pass " << pass;
    EXPECT_EQ(setups.at(0), 0) << "the input runs set up a preconditioner of their own";
}

} // namespace
