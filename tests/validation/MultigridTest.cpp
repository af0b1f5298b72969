// Dravon with the multigrid preconditioner: the input runs of the problem matrix reuse the
// multigrid of the last pass (the setups in the stage record). The multigrid's solves of the
// models of tests/data are in tests/solver (ConvergedSolveTest.cpp).

#include "ModelRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

using namespace validation;

namespace
{

const char* const MULTIGRID = "DRAVON_THREADS=1 DRAVON_PRECONDITIONER=multigrid";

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

TEST(Multigrid, InputRunsOfTheProblemMatrixReuseTheLastPassSetup)
{
    // The bar between the room and the imposed outside temperature: two input runs on the
    // network of the last pass, after one setup per pass.
    Model model = Model::Fixture("bar");
    model.Level(SANITIZED_BUILD ? 2 : 4);
    RunFolder folder("multigrid_problem_matrix");
    const DravonRun run = DravonRun::Start(folder, model, 1, std::string(MULTIGRID) + " DRAVON_STAGE_TIMES=1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::map<int, int> setups = Setups(run.output);
    ASSERT_EQ(setups.size(), 13u) << run.output;
    for (int pass = 1; pass <= 12; ++pass)
        EXPECT_EQ(setups.at(pass), 1) << "pass " << pass;
    EXPECT_EQ(setups.at(0), 0) << "the input runs set up a preconditioner of their own";
}

} // namespace
