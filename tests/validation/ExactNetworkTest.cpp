// The network that a run builds, solved exactly (in double precision, apart from the solver's
// own sweeps), against the heat flow of an independent fine-grid solution of the same model. A
// network whose touching blocks' meshes match converges to it as the mesh gets finer; a contact
// that linked cells lying apart sideways would carry heat along the interface where none crosses
// it, and the flow would stay high however fine the cells.
//
// The fine-grid flows are those of a finite-volume solve on uniform cells over the same blocks
// (every interval between the model's planes cut into cells of about h, two-point fluxes with
// the half-cell resistances in series, the surface resistances of the ambiances), extrapolated
// from h = 2.5, 1.25 and 0.625 mm (the walls) or 20, 10 and 8 mm (the 3-D corner).

#include "ModelRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace validation;

namespace {

// The outputs S = H x + D U of the run's network, x the exact solution of -A x = B U.
std::vector<double> ExactOutputs(const DravonRun& run)
{
    const MatrixFile a = run.Matrix('A');
    const MatrixFile b = run.Matrix('B');
    const MatrixFile h = run.Matrix('H');
    const MatrixFile d = run.Matrix('D');
    const std::vector<double> u = run.Vector('U');
    if (!a.ok || !b.ok || !h.ok || !d.ok || u.empty())
        return {};
    const referencenetwork::System k = referencenetwork::FromMatrices(a.rows, Entries(a), Entries(b), u);
    const std::vector<double> x = referencenetwork::Solve(k, std::vector<double>(static_cast<size_t>(k.n), 0.0));
    std::vector<double> s(static_cast<size_t>(h.rows), 0.0);
    for (const MatrixFile::Entry& e : h.entries)
        s.at(static_cast<size_t>(e.row)) += e.value * x.at(static_cast<size_t>(e.column));
    for (const MatrixFile::Entry& e : d.entries)
        s.at(static_cast<size_t>(e.row)) += e.value * u.at(static_cast<size_t>(e.column));
    return s;
}

// The interior heat flow of the exact network of a model at a mesh level (0 when the run failed).
double ExactInteriorFlow(const char* name, int level, int& cells)
{
    RunFolder folder("exact", "_" + std::string(name) + "_L" + std::to_string(level));
    Model model = Model::Fixture(name);
    model.Level(level);
    const DravonRun run = DravonRun::Start(folder, model, 5);
    EXPECT_EQ(run.status, 0) << name << "\n" << run.output;
    cells = run.Cells();
    const std::vector<double> s = ExactOutputs(run);
    if (s.size() <= OUTPUT_OUTSIDE)
        return 0.0;
    // The exact network loses no heat: what enters inside leaves outside.
    EXPECT_NEAR(s[OUTPUT_INSIDE], -s[OUTPUT_OUTSIDE], 5e-3 * std::fabs(s[OUTPUT_INSIDE])) << name;
    return s[OUTPUT_INSIDE];
}

struct ConvergenceCase {
    const char* model;
    int level;
    double fineGrid; // W
    double tolerance; // relative
    bool heavy;       // left to the normal build
};

class ExactNetwork : public ::testing::TestWithParam<ConvergenceCase> {};

TEST_P(ExactNetwork, HeatFlowApproachesTheFineGridSolution)
{
    const ConvergenceCase& c = GetParam();
    if (c.heavy && SANITIZED_BUILD)
        GTEST_SKIP() << "a fine mesh takes too long sanitized";
    int cells = 0;
    const double q = ExactInteriorFlow(c.model, c.level, cells);
    std::printf("%s level %d: %d cells, exact network %.5f W, fine grid %.5f W (%+.3f %%)\n", c.model, c.level, cells,
                q, c.fineGrid, 100.0 * (q / c.fineGrid - 1.0));
    EXPECT_NEAR(q, c.fineGrid, c.tolerance * c.fineGrid) << c.model << " level " << c.level;
}

// A single material (the corners) leaves the exact network within a few hundredths of a per cent
// of the fine grid from level 4 on; the steel pin of 5 mm through 100 mm of insulation, whose
// field bends sharply around the pin, converges from below and slowly.
INSTANTIATE_TEST_SUITE_P(Models, ExactNetwork,
                         ::testing::Values(ConvergenceCase{"lcorner", 4, 185.005, 5e-4, false},
                                           ConvergenceCase{"lcorner", 8, 185.005, 2e-4, false},
                                           ConvergenceCase{"corner", 8, 230.313, 1e-3, true},
                                           ConvergenceCase{"pin", 8, 0.1487, 5e-2, true}),
                         [](const auto& info) {
                             return std::string(info.param.model) + "_level" + std::to_string(info.param.level);
                         });

TEST(ExactNetwork, ASplitPinCarriesTheHeatOfTheWholeOne)
{
    // The pin as one block through the insulation and as two halves touching over their 5 x 5 mm
    // ends, at a level where the pass sizing gives both the same cells (at level 4 it meshes the
    // whole pin coarser, from the refinement criteria of converged fields).
    const int level = SANITIZED_BUILD ? 2 : 6;
    int cellsWhole = 0, cellsSplit = 0;
    const double whole = ExactInteriorFlow("pin", level, cellsWhole);
    const double split = ExactInteriorFlow("pin_split", level, cellsSplit);
    std::printf("level %d: whole pin %.5f W (%d cells), split %.5f W (%d cells)\n", level, whole, cellsWhole, split,
                cellsSplit);
    ASSERT_GT(whole, 0.0);
    EXPECT_NEAR(split, whole, (level >= 4 ? 5e-3 : 6e-2) * whole);
}

} // namespace
