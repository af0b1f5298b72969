// Dravon on thin metal layers: a fin of aluminium, steel or copper, 1 to 5 mm thick, through the
// insulation of a plastered lining (bench/gen_models.py, the layer_ models). Its cells couple
// with thousands of W/K to one another and with a thousandth of that to the insulation beside
// them, the stiffest networks a user meets daily (metal profiles). Every level from 6 to 16
// solves to the solution of its network, with the heat balance of the averages, and level 8
// lies within 1 % of an independent discretization (FiniteVolumeReference).
//
// The models are written as the modeler writes them and run with the modeler's parameter file:
// precision 9.9e-6, 10000 iterations, automatic mesh; only the level changes. The sanitized
// build runs levels 6 and 8.

#include "DataFileModel.h"
#include "FiniteVolumeReference.h"
#include "ModelRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

using namespace validation;

namespace
{

const std::vector<int> LEVELS = SANITIZED_BUILD ? std::vector<int>{6, 8} : std::vector<int>{6, 8, 10, 12, 16};
constexpr int COMPARED_LEVEL = 8;
const int REFERENCE_GRIDS = 3;
constexpr double FLOW_BOUND = 0.01;     // of the reference
constexpr double BALANCE_BOUND = 1e-6;  // of the larger flow
// The outputs of the layer models: 1 the room's faces, 2 the exterior's.
constexpr size_t ROOM = 1;
constexpr size_t EXTERIOR = 2;

const char* const LAYERS[] = {
    "layer_al_1mm",    "layer_al_1_5mm",    "layer_al_2mm",    "layer_al_5mm",
    "layer_steel_1mm", "layer_steel_1_5mm", "layer_steel_2mm", "layer_steel_5mm",
    "layer_cu_1mm",    "layer_cu_1_5mm",    "layer_cu_2mm",    "layer_cu_5mm",
};

// The reference's coarsest grid: sub-cells of 0.3 mm at the planes that carry edges (the fin's
// faces and ends), growing by 1.4 up to 6 mm; the finer grids halve and quarter them.
const GridSizing REFERENCE_SIZING{0.006, 1, 0.0003, 1.4};

// Every run on one thread: the models run side by side.
const char* const ONE_THREAD = "DRAVON_THREADS=1";

class ThinLayer : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ThinLayer, EveryLevelSolvesAndLevelEightMeetsTheReference)
{
    const std::string name = GetParam();
    std::vector<DravonRun> runs(LEVELS.size());
    {
        std::vector<std::thread> threads;
        for (size_t n = 0; n < LEVELS.size(); ++n) {
            threads.emplace_back([&, n] {
                RunFolder folder("layer_" + name, "_L" + std::to_string(LEVELS[n]));
                Model model = Model::Fixture(name);
                model.Level(LEVELS[n]);
                runs[n] = DravonRun::Start(folder, model, 9, ONE_THREAD);
            });
        }
        const ModelData data = ParseDataFile(Model::Fixture(name).data);
        ASSERT_TRUE(data.ok) << name << ": " << data.error;
        std::vector<double> exterior;
        bool solved = true;
        for (int g = 0; g < REFERENCE_GRIDS && solved; ++g) {
            FiniteVolumeReference grid(data, REFERENCE_SIZING, 1 << g);
            solved = grid.Solve();
            if (solved)
                exterior.push_back(grid.OutputFlows().at(EXTERIOR));
        }
        for (std::thread& t : threads)
            t.join();
        ASSERT_TRUE(solved) << name << ": the reference did not solve";
        const Extrapolation reference = Extrapolate(exterior);
        EXPECT_LE(reference.error, 0.2 * FLOW_BOUND * std::fabs(reference.value))
            << name << ": the reference is too coarse";

        std::printf("%s: reference %.5f W (within %.3f %%)", name.c_str(), reference.value,
                    100 * reference.error / std::fabs(reference.value));
        for (size_t n = 0; n < runs.size(); ++n) {
            const DravonRun& run = runs[n];
            ASSERT_EQ(run.status, 0) << name << " level " << LEVELS[n] << "\n" << run.output;
            const std::vector<double> s = run.Vector('S');
            ASSERT_EQ(s.size(), 3u) << name << " level " << LEVELS[n];
            std::printf("; L%d %.5f W (%+.2f %%, %d cells)", LEVELS[n], s[EXTERIOR],
                        100 * (s[EXTERIOR] - reference.value) / std::fabs(reference.value), run.Cells());
            const double larger = std::max(std::fabs(s[ROOM]), std::fabs(s[EXTERIOR]));
            ASSERT_GT(larger, 0.0) << name << " level " << LEVELS[n];
            EXPECT_LE(std::fabs(s[ROOM] + s[EXTERIOR]), BALANCE_BOUND * larger)
                << name << " level " << LEVELS[n] << ": " << s[ROOM] << " W in, " << s[EXTERIOR] << " W out";
            if (LEVELS[n] == COMPARED_LEVEL) {
                EXPECT_NEAR(s[EXTERIOR], reference.value, FLOW_BOUND * std::fabs(reference.value))
                    << name << " at level " << COMPARED_LEVEL;
            }
        }
        std::printf("\n");
    }
}

// The input runs of the problem matrix solve on the network of the last pass too, each from the
// field of the one before: the room and the exterior in turn at +100 C, the other at -100 C. The
// conductance between them is the flow of the plain run over its 20 K.
TEST_P(ThinLayer, ProblemMatrixRunsSolveAtLevelEight)
{
    const std::string name = GetParam();
    DravonRun plain, matrix;
    std::thread other([&] {
        RunFolder folder("layer_plain_" + name);
        plain = DravonRun::Start(folder, Model::Fixture(name).Level(COMPARED_LEVEL), 9, ONE_THREAD);
    });
    {
        RunFolder folder("layer_matrix_" + name);
        matrix = DravonRun::Start(folder, Model::Fixture(name).Level(COMPARED_LEVEL), 1, ONE_THREAD);
    }
    other.join();
    ASSERT_EQ(plain.status, 0) << plain.output;
    ASSERT_EQ(matrix.status, 0) << matrix.output;
    const double conductance = std::fabs(plain.Vector('S').at(EXTERIOR)) / 20.0;
    const MatrixFile p = matrix.Matrix('P');
    ASSERT_TRUE(p.ok) << name;
    int found = 0;
    for (const MatrixFile::Entry& e : p.entries) {
        if (e.row < 1 || e.column < 1)
            continue;
        ++found;
        const double expected = e.row == e.column ? conductance : -conductance;
        EXPECT_NEAR(e.value, expected, 1e-5 * conductance) << name << " entry " << e.row << ", " << e.column;
    }
    EXPECT_EQ(found, 4) << name;
}

INSTANTIATE_TEST_SUITE_P(Layers, ThinLayer, ::testing::ValuesIn(LAYERS),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The field that level 8 writes is the solution of the network it writes with it (conductances
// A, couplings B, inputs U, solved here in double from the files alone), on the stiffest layer.
TEST(ThinLayerNetwork, FieldOfTheThinnestCopperFinSolvesItsNetwork)
{
    RunFolder folder("layer_network");
    Model model = Model::Fixture("layer_cu_1mm");
    model.Level(COMPARED_LEVEL);
    const DravonRun run = DravonRun::Start(folder, model, 5, ONE_THREAD);
    ASSERT_EQ(run.status, 0) << run.output;
    const MatrixFile a = run.Matrix('A');
    const MatrixFile b = run.Matrix('B');
    const std::vector<double> u = run.Vector('U');
    const std::vector<double> x = run.Vector('X');
    ASSERT_TRUE(a.ok && b.ok);
    ASSERT_EQ(static_cast<size_t>(a.rows), x.size());
    const referencenetwork::System k = referencenetwork::FromMatrices(a.rows, Entries(a), Entries(b), u);
    // The diagonal-preconditioned gradient of the reference stalls on this network far from its
    // solution: the reference solves it directly.
    const std::vector<double> exact = referencenetwork::SolveDirect(k);
    ASSERT_EQ(exact.size(), x.size()) << "the network's band is too wide for the direct solve";
    double worst = 0;
    for (size_t c = 0; c < x.size(); ++c)
        worst = std::max(worst, std::fabs(x[c] - exact[c]));
    std::printf("layer_cu_1mm level %d: %zu cells, field within %.2e K of its network's solution\n", COMPARED_LEVEL,
                x.size(), worst);
    // The span of the model's ambiances: 20 K.
    EXPECT_LE(worst, 1e-5 * 20.0) << x.size() << " cells";
}

} // namespace
