// Physical identities that any right answer to steady conduction satisfies, checked on the field
// and the averages of real runs: the heat entering through all ambiances balances; the problem is
// linear in the ambient temperatures; the layered wall lies between its two classic bounds; the
// heat flow settles as the mesh gets finer; cutting a block into cells changes nothing but the
// mesh.

#include "DataFileModel.h"
#include "ModelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace validation;

namespace {

struct PhysicsCase {
    const char* model;
    int level;
    const char* precision;
    // The two ambiances of the model and the outputs that collect their faces.
    int inputA;
    int inputB;
    int outputA;
    int outputB;
};

std::string Name(const PhysicsCase& c)
{
    return c.model;
}

// The total heat flows of the outputs that cover every face with an ambiance.
double Imbalance(const std::vector<double>& s, double& largest)
{
    double sum = 0;
    largest = 0;
    for (int o : {OUTPUT_INSIDE, OUTPUT_OUTSIDE, OUTPUT_IMPOSED}) {
        sum += s.at(static_cast<size_t>(o));
        largest = std::max(largest, std::fabs(s[static_cast<size_t>(o)]));
    }
    return sum;
}

DravonRun RunModel(const std::string& suffix, const Model& model, int mode = 9)
{
    RunFolder folder("physics", suffix);
    return DravonRun::Start(folder, model, mode);
}

class Physics : public ::testing::TestWithParam<PhysicsCase> {
protected:
    Model Base() const
    {
        const PhysicsCase& c = GetParam();
        Model m = Model::Fixture(c.model);
        m.Level(c.level).Precision(c.precision);
        return m;
    }
};

TEST_P(Physics, HeatFlowsOfAllAmbiancesBalance)
{
    const PhysicsCase& c = GetParam();
    const DravonRun run = RunModel("", Base());
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<double> s = run.Vector('S');
    ASSERT_EQ(s.size(), 4u);
    double largest = 0;
    const double sum = Imbalance(s, largest);
    EXPECT_GT(largest, 0.0);
    // Every solve ends at the solution of its network, whose flows balance.
    EXPECT_LE(std::fabs(sum), 1e-6 * largest)
        << c.model << ": inside " << s[1] << " W, outside " << s[2] << " W, imposed " << s[3] << " W";
}

struct TemperatureMap {
    double a;
    double b;
};
const TemperatureMap MAPS[] = {{2.0, -5.0}, {-0.5, 10.0}};

// The heat flows scale with a on the model's own mesh levels. The mesh itself follows the
// refinement criteria of the relaxed field, which carry the relaxation's residual where the flow
// is nearly one-dimensional, so the nodes move a little with the temperature scale; the flows,
// sums over whole faces, do not notice.
TEST_P(Physics, MappedAmbientTemperaturesScaleTheFlows)
{
    const PhysicsCase& c = GetParam();
    const DravonRun base = RunModel("_base", Base());
    ASSERT_EQ(base.status, 0) << base.output;
    const std::vector<double> s = base.Vector('S');
    ASSERT_EQ(s.size(), 4u);
    double largestFlow = 0;
    Imbalance(s, largestFlow);
    for (const TemperatureMap& m : MAPS) {
        Model mapped = Base();
        mapped.MapTemperatures(m.a, m.b);
        const DravonRun run = RunModel("_mapped", mapped);
        ASSERT_EQ(run.status, 0) << run.output;
        const std::vector<double> t = run.Vector('S');
        ASSERT_EQ(t.size(), s.size());
        for (int o : {OUTPUT_INSIDE, OUTPUT_OUTSIDE, OUTPUT_IMPOSED})
            EXPECT_NEAR(t[o], m.a * s[o], 2e-3 * std::fabs(m.a) * largestFlow) << c.model << " a " << m.a << " output " << o;
    }
}

// On a mesh that cannot move (one cell per block, mesh level 0) every value of the values file
// maps as the ambient temperatures do.
TEST_P(Physics, MappedAmbientTemperaturesMapEveryValueOnAFixedMesh)
{
    const PhysicsCase& c = GetParam();
    Model model = Base();
    model.Level(0);
    const DravonRun base = RunModel("_base", model);
    ASSERT_EQ(base.status, 0) << base.output;
    const std::vector<double> v = base.Values();
    ASSERT_FALSE(v.empty());
    const auto [low, high] = std::minmax_element(v.begin(), v.end());
    const double range = *high - *low;
    ASSERT_GT(range, 1.0);
    for (const TemperatureMap& m : MAPS) {
        Model mapped = model;
        mapped.MapTemperatures(m.a, m.b);
        const DravonRun run = RunModel("_mapped", mapped);
        ASSERT_EQ(run.status, 0) << run.output;
        ASSERT_TRUE(run.File("msh") == base.File("msh")) << c.model << ": the mesh of level 0 moved";
        const std::vector<double> w = run.Values();
        ASSERT_EQ(w.size(), v.size()) << c.model;
        double worst = 0;
        size_t at = 0;
        for (size_t n = 0; n < v.size(); ++n) {
            const double d = std::fabs(w[n] - (m.a * v[n] + m.b));
            if (d > worst) {
                worst = d;
                at = n;
            }
        }
        EXPECT_LE(worst, 1e-4 * std::fabs(m.a) * range)
            << c.model << " a " << m.a << " b " << m.b << ": vertex " << at << " " << w[at] << " for " << v[at];
    }
}

TEST_P(Physics, SwappedAmbiancesNegateTheirFlows)
{
    const PhysicsCase& c = GetParam();
    const DravonRun base = RunModel("_base", Base());
    ASSERT_EQ(base.status, 0) << base.output;
    Model swapped = Base();
    const double ta = swapped.InputTemperature(static_cast<size_t>(c.inputA));
    const double tb = swapped.InputTemperature(static_cast<size_t>(c.inputB));
    swapped.SetInputTemperature(static_cast<size_t>(c.inputA), tb).SetInputTemperature(static_cast<size_t>(c.inputB), ta);
    const DravonRun run = RunModel("_swapped", swapped);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<double> s = base.Vector('S');
    const std::vector<double> t = run.Vector('S');
    ASSERT_EQ(s.size(), 4u);
    ASSERT_EQ(t.size(), s.size());
    double largest = 0;
    Imbalance(s, largest);
    EXPECT_GT(std::fabs(s[c.outputA]), 0.1 * largest);
    EXPECT_NEAR(t[c.outputA], -s[c.outputA], 2e-3 * largest) << c.model;
    EXPECT_NEAR(t[c.outputB], -s[c.outputB], 2e-3 * largest) << c.model;
}

INSTANTIATE_TEST_SUITE_P(Models, Physics,
                         ::testing::Values(PhysicsCase{"corner", 2, "1.000000e-06", INPUT_INSIDE, INPUT_OUTSIDE,
                                                       OUTPUT_INSIDE, OUTPUT_OUTSIDE},
                                           PhysicsCase{"slab", 2, "1.000000e-06", INPUT_INSIDE, INPUT_OUTSIDE,
                                                       OUTPUT_INSIDE, OUTPUT_OUTSIDE},
                                           PhysicsCase{"bar", 2, "1.000000e-06", INPUT_INSIDE, INPUT_IMPOSED,
                                                       OUTPUT_INSIDE, OUTPUT_IMPOSED}),
                         [](const auto& info) { return Name(info.param); });

// Surface resistance of an input, m2.K/W: 1/h for an exchange with an ambiance, 0 for an
// imposed surface temperature.
double SurfaceResistance(const ModelData& d, int input)
{
    const AmbianceData& a = d.inputs.at(static_cast<size_t>(input));
    return a.key == "PT" ? 1.0 / a.h : 0.0;
}

// Bounds of the heat flow through a wall of layers along x whose blocks line up in columns:
// parallel adiabatic paths (each column a chain of its layers) and isothermal planes (each layer
// its area-weighted conductivity). The true flow lies between the two.
void LayeredBounds(const ModelData& d, double deltaT, double& parallelPaths, double& isothermalPlanes)
{
    std::map<std::pair<double, double>, std::vector<const BlockData*>> columns;
    std::map<double, std::vector<const BlockData*>> layers;
    for (const BlockData& b : d.blocks) {
        columns[{b.origin[1], b.origin[2]}].push_back(&b);
        layers[b.origin[0]].push_back(&b);
    }
    double area = 0, rIn = 0, rOut = 0;
    parallelPaths = 0;
    for (auto& [yz, column] : columns) {
        std::sort(column.begin(), column.end(), [](auto* p, auto* q) { return p->origin[0] < q->origin[0]; });
        const double a = column.front()->size[1] * column.front()->size[2];
        rIn = SurfaceResistance(d, column.front()->inputs[0][0]);
        rOut = SurfaceResistance(d, column.back()->inputs[0][1]);
        double r = rIn + rOut;
        for (const BlockData* b : column)
            r += b->size[0] / b->conductivity;
        parallelPaths += a * deltaT / r;
        area += a;
    }
    double r = rIn + rOut;
    for (auto& [x, layer] : layers) {
        double conductance = 0;
        for (const BlockData* b : layer)
            conductance += b->conductivity * b->size[1] * b->size[2];
        r += layer.front()->size[0] / (conductance / area);
    }
    isothermalPlanes = area * deltaT / r;
}

struct LayeredCase {
    const char* model;
    int level;
    int outsideInput;
};

class LayeredWall : public ::testing::TestWithParam<LayeredCase> {};

TEST_P(LayeredWall, HeatFlowLiesBetweenParallelPathsAndIsothermalPlanes)
{
    const LayeredCase& c = GetParam();
    Model model = Model::Fixture(c.model);
    model.Level(c.level).Precision("1.000000e-06");
    const ModelData d = ParseDataFile(model.data);
    ASSERT_TRUE(d.ok) << d.error;
    const double deltaT = model.InputTemperature(INPUT_INSIDE) - model.InputTemperature(static_cast<size_t>(c.outsideInput));
    double lower = 0, upper = 0;
    LayeredBounds(d, deltaT, lower, upper);
    ASSERT_LT(lower, 0.9 * upper) << "bounds too close to show anything";

    const DravonRun run = RunModel("", model);
    ASSERT_EQ(run.status, 0) << run.output;
    const double q = run.Vector('S').at(OUTPUT_INSIDE);
    EXPECT_GE(q, lower * (1 - 1e-3)) << c.model;
    EXPECT_LE(q, upper * (1 + 1e-3)) << c.model;
    std::printf("%s: parallel paths %.4f W <= %.4f W <= isothermal planes %.4f W\n", c.model, lower, q, upper);
}

INSTANTIATE_TEST_SUITE_P(Models, LayeredWall,
                         ::testing::Values(LayeredCase{"bar", 3, INPUT_IMPOSED}, LayeredCase{"bridge", 2, INPUT_OUTSIDE}),
                         [](const auto& info) { return std::string(info.param.model); });

// Heat flow of the model's interior faces at each mesh level, the runs side by side.
std::vector<double> FlowsByLevel(const char* name, int lastLevel, std::vector<int>& cells)
{
    std::vector<double> flows(static_cast<size_t>(lastLevel + 1), 0.0);
    cells.assign(flows.size(), 0);
    std::vector<std::thread> runs;
    for (int level = 0; level <= lastLevel; ++level) {
        runs.emplace_back([&, level] {
            Model model = Model::Fixture(name);
            model.Level(level).Precision("1.000000e-06");
            const DravonRun run = RunModel("_L" + std::to_string(level), model);
            if (run.status == 0 && run.Vector('S').size() > OUTPUT_INSIDE) {
                flows[static_cast<size_t>(level)] = run.Vector('S')[OUTPUT_INSIDE];
                cells[static_cast<size_t>(level)] = run.Cells();
            }
        });
    }
    for (std::thread& t : runs)
        t.join();
    return flows;
}

TEST(MeshLevels, HeatFlowConvergesAsTheMeshGetsFiner)
{
    // All the levels run side by side; the finest takes seconds, half a minute sanitized (where
    // it stops at level 6, of some 18,000 cells).
    const int lastLevel = SANITIZED_BUILD ? 6 : 8;
    std::vector<int> cells;
    const std::vector<double> q = FlowsByLevel("bar", lastLevel, cells);
    for (int level = 0; level <= lastLevel; ++level) {
        ASSERT_GT(q[level], 0.0) << "level " << level;
        std::printf("level %d: %d cells, %.5f W\n", level, cells[level], q[level]);
    }
    // The cells multiply and the flow settles: it spreads far less over the last three levels
    // than over the first three, and the last step is small.
    auto spread = [&](int from) {
        const auto [low, high] = std::minmax_element(q.begin() + from, q.begin() + from + 3);
        return *high - *low;
    };
    EXPECT_LT(spread(lastLevel - 2), 0.5 * spread(0));
    EXPECT_LT(std::fabs(q[lastLevel] - q[lastLevel - 1]), 0.03 * q[lastLevel]);
    for (int level = 1; level <= lastLevel; ++level)
        EXPECT_GE(cells[level], cells[level - 1]) << "level " << level;
    EXPECT_GT(cells[lastLevel], 50 * cells[0]);
}

// The 27 cells of the modeler's default box and the same wall as 7 blocks. The meshes of touching
// blocks match, so the large blocks carry the cells that their neighbours' planes and criteria
// ask for; the counts still follow each model's own criteria, and the two flows meet as the
// meshes get finer.
TEST(MergedBlocks, OneBlockPerCellAndLargeBlocksGiveTheSameHeatFlow)
{
    struct Flow {
        double perCell;
        double merged;
        double Gap() const { return std::fabs(merged - perCell) / perCell; }
    };
    auto flowsAt = [](int level) {
        Model perCell = Model::Fixture("bridge");
        perCell.Level(level).Precision("1.000000e-06");
        Model merged = Model::Fixture("bridge7");
        merged.Level(level).Precision("1.000000e-06");
        const DravonRun a = RunModel("_cells" + std::to_string(level), perCell);
        const DravonRun b = RunModel("_blocks" + std::to_string(level), merged);
        EXPECT_EQ(a.status, 0) << a.output;
        EXPECT_EQ(b.status, 0) << b.output;
        const std::vector<double> s = a.Vector('S');
        const std::vector<double> t = b.Vector('S');
        if (s.size() != 4u || t.size() != 4u)
            return Flow{1.0, 0.0};
        std::printf("level %d: 27 blocks %.4f W (%d cells), 7 blocks %.4f W (%d cells)\n", level, s[OUTPUT_INSIDE],
                    a.Cells(), t[OUTPUT_INSIDE], b.Cells());
        EXPECT_NEAR(s[OUTPUT_INSIDE], -s[OUTPUT_OUTSIDE], 1e-6 * s[OUTPUT_INSIDE]);
        EXPECT_NEAR(t[OUTPUT_INSIDE], -t[OUTPUT_OUTSIDE], 1e-6 * t[OUTPUT_INSIDE]);
        return Flow{s[OUTPUT_INSIDE], t[OUTPUT_INSIDE]};
    };
    const Flow coarse = flowsAt(2);
    const Flow fine = flowsAt(SANITIZED_BUILD ? 4 : 8);
    EXPECT_LT(fine.Gap(), coarse.Gap());
    EXPECT_LT(coarse.Gap(), 0.03);
    EXPECT_LT(fine.Gap(), 0.02);
}

} // namespace
