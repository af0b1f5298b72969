// Dravon on the models of a thermal bridge study against an independent discretization of the
// same data file (FiniteVolumeReference): as the mesh level grows, the heat flows of the
// averages come to the reference's and at level 8 lie within 1 % of it (the end of the pin on the
// concrete wall within the bound measured there, SingularFlow), and the surface
// temperatures at chosen corners of the blocks within 0.1 K; the field that a run writes is the
// solution of the network it wrote; the heat entering through all ambiances balances; a pin cut
// in two along its length carries what the whole pin carries.
//
// The models are written as the modeler writes them (bench/gen_models.py) and run with the
// modeler's parameter file: precision 9.9e-6, 10000 iterations, automatic mesh; only the level
// changes.
//
// The sanitized build (Debug with AddressSanitizer and UndefinedBehaviorSanitizer) runs the
// solver and the in-process reference 10 to 20 times slower. There the same paths run on less
// work: the solver at levels 2 and 4 instead of 2 to 8, the reference on its two coarsest grids,
// and the bounds that only a fine mesh meets (1 % at level 8, surface temperatures within 0.1 K,
// the split pin within 0.5 %) give way to the looser ones of level 4 (10 %, and 5 % for the split
// pin), surface temperatures unchecked. The bounds that hold on any mesh (the field against its
// own network, the heat balance) stay as they are, checked at level 4.

#include "DataFileModel.h"
#include "FiniteVolumeReference.h"
#include "ModelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace validation;

namespace
{

const std::vector<int> LEVELS = SANITIZED_BUILD ? std::vector<int>{2, 4} : std::vector<int>{2, 4, 6, 8};
const int FINEST_LEVEL = LEVELS.back();
const int REFERENCE_GRIDS = SANITIZED_BUILD ? 2 : 3;
const double FLOW_BOUND = SANITIZED_BUILD ? 0.10 : 0.01;
const double SPLIT_BOUND = SANITIZED_BUILD ? 0.05 : 0.005;
const double SURFACE_BOUND = 0.1;  // K
const double FIELD_BOUND = 1e-5;   // of the model's temperature span
const double BALANCE_BOUND = 1e-6; // of the largest flow
// From one level to the next a flow may move away from the reference by this much at most, of
// the reference: the meshes are adaptive, and the approach need not be monotone once close.
const double APPROACH_SLACK = 0.01;

// Every run on one thread: the tests themselves run side by side.
const char* const ONE_THREAD = "DRAVON_THREADS=1";

// A point of a free surface, a corner of blocks: the plane normal to `axis` on `side` of the
// blocks.
struct SurfacePoint {
    double at[3];
    int axis;
    int side;
    const char* where;
};

// An output whose flow converges at first order only, at a corner where the conductivities
// differ by orders of magnitude (the end of a steel pin through the insulation of a concrete
// wall): the cells that the refinement criteria give it at the finest level leave it further
// from the reference than the other flows. It is still held to
// approach the reference level by level, and at level 8 to the bound measured there, with room
// for the noise of adaptive meshes.
struct SingularFlow {
    size_t output;
    double bound;
};

struct ValidationModel {
    const char* name;
    GridSizing sizing; // the reference's coarsest grid
    std::vector<SurfacePoint> points;
    std::vector<SingularFlow> singular = {};
};

// The reference's coarsest grid: sub-cells from a tenth of the largest at the edges, growing by
// 1.4 from one to the next, up to 6 mm (the screed), 12 mm (the slab, the pin) or 3 and 4 cm (the
// corners); the second and third grids halve and quarter them. Finer grids of the same shape
// moved the extrapolated flows by less than 0.06 %.
const ValidationModel MODELS[] = {
    {"slab_bridge",
     {0.012, 1, 0.0012, 1.4},
     {{{0.0, 0.0, 0.15}, 0, 0, "inside face of the wall below the slab"},
      {{0.0, 0.0, 0.65}, 0, 0, "inside face of the wall above the slab"},
      {{-0.25, 0.0, 0.5}, 2, 1, "top of the slab in the room"},
      {{-0.25, 0.0, 0.3}, 2, 0, "underside of the slab in the room"},
      {{0.25, 0.0, 0.15}, 0, 1, "outer face of the insulation"}}},
    {"interface",
     {0.006, 1, 0.0006, 1.4},
     {{{0.2, 0.0, 0.15}, 2, 1, "top of the screed at mid-length"},
      {{0.2, 0.0, 0.0}, 2, 0, "underside of the insulation at mid-length"},
      {{0.0, 0.0, 0.15}, 0, 0, "room end of the screed"},
      {{0.4, 0.0, 0.0}, 0, 1, "outer end of the insulation"}}},
    {"corner_one",
     {0.03, 1, 0.003, 1.4},
     {{{0.2, 0.3, 0.3}, 0, 1, "inside face, 0.1 m from both inner edges"},
      {{0.2, 0.4, 0.4}, 0, 1, "inside face at the far cuts"},
      {{0.0, 0.3, 0.3}, 0, 0, "outside face"}}},
    // The pin through the insulation alone, room and exterior at its two ends: 0.93 % below the
    // reference at level 8. (At the corners of the pin's ends the surface temperature changes by
    // some 10 K within a millimetre: no point there that a grid of either side could pin down.)
    {"pin",
     {0.012, 1, 0.0012, 1.4},
     {{{0.0, 0.0, 0.0}, 0, 0, "room face between four pins"},
      {{0.1, 0.0, 0.0}, 0, 1, "exterior face between four pins"}}},
    {"pin_split",
     {0.012, 1, 0.0012, 1.4},
     {{{0.0, 0.0, 0.0}, 0, 0, "room face between four pins"},
      {{0.1, 0.0, 0.0}, 0, 1, "exterior face between four pins"}}},
    // The pin on the concrete wall, through its insulation to an end held at -5 C: the pin's end
    // 1.08 % (in halves 1.06 %) short of the reference at level 8.
    {"pin_wall",
     {0.012, 1, 0.0012, 1.4},
     {{{0.0, 0.0475, 0.0475}, 0, 0, "inside face behind the pin's corner"},
      {{0.0, 0.0, 0.0}, 0, 0, "inside face between four pins"}},
     {{4, 0.015}}},
    {"pin_wall_split",
     {0.012, 1, 0.0012, 1.4},
     {{{0.0, 0.05, 0.0475}, 0, 0, "inside face behind the pin's edge"},
      {{0.0, 0.0, 0.0}, 0, 0, "inside face between four pins"}},
     {{4, 0.015}}},
    {"corner_three",
     {0.04, 1, 0.004, 1.4},
     {{{0.2, 0.3, 0.6}, 0, 1, "brick wall in the room above"},
      {{0.3, 0.2, 0.6}, 1, 1, "concrete wall in the room above"},
      {{0.3, 0.3, 0.45}, 2, 1, "top of the slab"},
      {{0.2, 0.3, 0.1}, 0, 1, "brick wall in the room below"},
      {{0.0, 0.3, 0.45}, 0, 0, "outer face of the brick wall at the slab"}}},
};

std::string Name(const ::testing::TestParamInfo<ValidationModel>& info)
{
    return info.param.name;
}

// What a failure names the model by.
void PrintTo(const ValidationModel& m, std::ostream* out)
{
    *out << m.name;
}

// The averages of type MF that faces carry: the flows the runs are judged by.
std::vector<size_t> FlowOutputs(const ModelData& d)
{
    std::vector<bool> named(d.outputs.size(), false);
    for (const BlockData& b : d.blocks) {
        for (const auto& slot : b.outputs) {
            for (const auto& axis : slot) {
                for (int o : axis)
                    named[static_cast<size_t>(o)] = true;
            }
        }
    }
    std::vector<size_t> outputs;
    for (size_t o = 0; o < d.outputs.size(); ++o) {
        if (named[o] && d.outputs[o] == "MF")
            outputs.push_back(o);
    }
    return outputs;
}

struct Reference {
    std::vector<Extrapolation> flows;        // per output
    std::vector<Extrapolation> temperatures; // per surface point
    std::vector<size_t> cells;               // per grid
    std::string failure;                     // empty when every grid solved
};

Reference SolveReference(const ModelData& d, const ValidationModel& m)
{
    Reference r;
    std::vector<std::vector<double>> flows(d.outputs.size()), temperatures(m.points.size());
    for (int g = 0; g < REFERENCE_GRIDS; ++g) {
        FiniteVolumeReference grid(d, m.sizing, 1 << g);
        if (!grid.Solve()) {
            r.failure = "the reference's grid " + std::to_string(g) + " did not solve";
            return r;
        }
        r.cells.push_back(grid.CellCount());
        double exchanged = 0;
        const double imbalance = grid.BoundaryImbalance(exchanged);
        if (std::fabs(imbalance) > 1e-7 * exchanged) {
            r.failure = "the reference's grid " + std::to_string(g) + " does not balance";
            return r;
        }
        const std::vector<double> f = grid.OutputFlows();
        for (size_t o = 0; o < f.size(); ++o)
            flows[o].push_back(f[o]);
        for (size_t p = 0; p < m.points.size(); ++p) {
            const double t = grid.SurfaceTemperature(m.points[p].at, m.points[p].axis, m.points[p].side);
            if (std::isnan(t)) {
                r.failure = std::string("no surface temperature at the ") + m.points[p].where;
                return r;
            }
            temperatures[p].push_back(t);
        }
    }
    for (const auto& values : flows)
        r.flows.push_back(Extrapolate(values));
    for (const auto& values : temperatures)
        r.temperatures.push_back(Extrapolate(values));
    return r;
}

// Runs of the model at each level, side by side.
std::vector<DravonRun> RunLevels(const std::string& name, const std::vector<int>& levels, int mode = 9)
{
    std::vector<DravonRun> runs(levels.size());
    std::vector<std::thread> threads;
    for (size_t n = 0; n < levels.size(); ++n) {
        threads.emplace_back([&, n] {
            RunFolder folder("validation_" + name, "_L" + std::to_string(levels[n]));
            Model model = Model::Fixture(name);
            model.Level(levels[n]);
            runs[n] = DravonRun::Start(folder, model, mode, ONE_THREAD);
        });
    }
    for (std::thread& t : threads)
        t.join();
    return runs;
}

double Gap(double value, double reference)
{
    return std::fabs(value - reference) / std::fabs(reference);
}

bool SamePoint(const double a[3], const double b[3])
{
    for (int c = 0; c < 3; ++c) {
        if (std::fabs(a[c] - b[c]) > 1e-5)
            return false;
    }
    return true;
}

class AgainstReference : public ::testing::TestWithParam<ValidationModel>
{
  protected:
    void SetUp() override
    {
        model = Model::Fixture(GetParam().name);
        data = ParseDataFile(model.data);
        ASSERT_TRUE(data.ok) << GetParam().name << ": " << data.error;
    }
    Model model;
    ModelData data;
};

TEST_P(AgainstReference, FlowsApproachTheReferenceAndSurfaceTemperaturesMeetIt)
{
    const ValidationModel& m = GetParam();
    auto solverRuns = std::async(std::launch::async, [&] { return RunLevels(m.name, LEVELS); });
    const Reference reference = SolveReference(data, m);
    const std::vector<DravonRun> runs = solverRuns.get();
    ASSERT_TRUE(reference.failure.empty()) << m.name << ": " << reference.failure;

    std::printf("%s: reference on", m.name);
    for (size_t cells : reference.cells)
        std::printf(" %zu", cells);
    std::printf(" sub-cells\n");
    const std::vector<size_t> outputs = FlowOutputs(data);
    ASSERT_FALSE(outputs.empty()) << m.name;
    for (size_t o : outputs) {
        const Extrapolation& r = reference.flows[o];
        std::printf("  output %zu: reference %.5f W (finest grid within %.3f %%, order %.2f)", o, r.value,
                    100 * r.error / std::fabs(r.value), r.order);
        for (size_t n = 0; n < runs.size(); ++n) {
            const std::vector<double> s = runs[n].Vector('S');
            if (o < s.size())
                std::printf("; L%d %.5f W (%+.2f %%)", LEVELS[n], s[o], 100 * (s[o] - r.value) / std::fabs(r.value));
        }
        std::printf("\n");
        // The reference's finest grid alone lies within the bound already: the extrapolation
        // corrects less than that, and its own error is a small part of its correction.
        EXPECT_LE(r.error, FLOW_BOUND * std::fabs(r.value))
            << m.name << " output " << o << ": the reference is too coarse";
    }

    for (size_t n = 0; n < runs.size(); ++n) {
        ASSERT_EQ(runs[n].status, 0) << m.name << " level " << LEVELS[n] << "\n" << runs[n].output;
        ASSERT_EQ(runs[n].Vector('S').size(), data.outputs.size()) << m.name << " level " << LEVELS[n];
    }
    for (size_t o : outputs) {
        const double r = reference.flows[o].value;
        double previous = Gap(runs[0].Vector('S')[o], r);
        const double first = previous;
        for (size_t n = 1; n < runs.size(); ++n) {
            const double gap = Gap(runs[n].Vector('S')[o], r);
            EXPECT_LE(gap, previous + APPROACH_SLACK)
                << m.name << " output " << o << ": the flow moves away from the reference from level " << LEVELS[n - 1]
                << " to " << LEVELS[n];
            previous = gap;
        }
        EXPECT_LE(previous, std::max(first, APPROACH_SLACK))
            << m.name << " output " << o << ": level " << FINEST_LEVEL << " is no closer than level " << LEVELS[0];
        double bound = FLOW_BOUND;
        for (const SingularFlow& singular : m.singular)
            if (singular.output == o && !SANITIZED_BUILD)
                bound = singular.bound;
        EXPECT_LE(previous, bound) << m.name << " output " << o << ": " << runs.back().Vector('S')[o]
                                   << " W at level " << FINEST_LEVEL << " against " << r << " W";
    }

    if (SANITIZED_BUILD)
        return;
    const std::vector<DravonRun::SurfaceVertex> vertices = runs.back().SurfaceVertices();
    ASSERT_FALSE(vertices.empty()) << m.name << ": the mesh and values files do not pair up";
    for (size_t p = 0; p < m.points.size(); ++p) {
        const SurfacePoint& point = m.points[p];
        const double r = reference.temperatures[p].value;
        int found = 0;
        double worst = 0;
        for (const DravonRun::SurfaceVertex& v : vertices) {
            if (v.NormalAxis() != point.axis || v.Side() != point.side || !SamePoint(v.at, point.at))
                continue;
            ++found;
            worst = std::max(worst, std::fabs(v.value - r));
            EXPECT_NEAR(v.value, r, SURFACE_BOUND)
                << m.name << ", " << point.where << ": block " << v.block << " face " << v.face;
        }
        EXPECT_GT(found, 0) << m.name << ": no vertex at the " << point.where;
        std::printf("  %s: reference %.3f C (finest grid within %.3f K), level %d within %.3f K\n", point.where, r,
                    reference.temperatures[p].error, FINEST_LEVEL, worst);
        EXPECT_LE(reference.temperatures[p].error, SURFACE_BOUND)
            << m.name << ", " << point.where << ": the reference is too coarse";
    }
}

// The cell temperatures X that a run of mode 5 writes against the exact solution of the network
// it writes with them (conductances A, couplings B, inputs U), solved here in double.
TEST_P(AgainstReference, RelaxedFieldSolvesItsOwnNetwork)
{
    const ValidationModel& m = GetParam();
    RunFolder folder("network_" + std::string(m.name));
    model.Level(FINEST_LEVEL);
    const DravonRun run = DravonRun::Start(folder, model, 5, ONE_THREAD);
    ASSERT_EQ(run.status, 0) << m.name << "\n" << run.output;
    const MatrixFile a = run.Matrix('A');
    const MatrixFile b = run.Matrix('B');
    const std::vector<double> u = run.Vector('U');
    const std::vector<double> x = run.Vector('X');
    ASSERT_TRUE(a.ok && b.ok) << m.name;
    ASSERT_EQ(a.rows, a.columns) << m.name;
    ASSERT_EQ(static_cast<size_t>(a.rows), x.size()) << m.name;
    for (const MatrixFile::Entry& e : b.entries)
        ASSERT_TRUE(e.row >= 0 && e.row < a.rows && e.column >= 0 && static_cast<size_t>(e.column) < u.size())
            << m.name << ": B and U do not fit A";

    const referencenetwork::System k = referencenetwork::FromMatrices(a.rows, Entries(a), Entries(b), u);
    const std::vector<double> exact = referencenetwork::Solve(k, std::vector<double>(x.size(), 0.0));
    double worst = 0;
    size_t at = 0;
    for (size_t c = 0; c < x.size(); ++c) {
        if (std::fabs(x[c] - exact[c]) > worst) {
            worst = std::fabs(x[c] - exact[c]);
            at = c;
        }
    }
    const double span = data.TemperatureSpan();
    ASSERT_GT(span, 0.0);
    std::printf("%s level %d: %zu cells, field within %.2e of the span %.0f K of its network's solution\n", m.name,
                FINEST_LEVEL, x.size(), worst / span, span);
    EXPECT_LE(worst, FIELD_BOUND * span) << m.name << ": cell " << at << " at " << x[at] << " C, the network gives "
                                         << exact[at] << " C";
}

// The heat entering through all ambiances sums to nothing: every face with an ambiance carries
// an average of type MF, and no face carries two.
TEST_P(AgainstReference, HeatFlowsOfAllAmbiancesBalance)
{
    const ValidationModel& m = GetParam();
    for (const BlockData& b : data.blocks) {
        for (int axis = 0; axis < 3; ++axis) {
            for (int side = 0; side < 2; ++side) {
                const bool exchanges =
                    data.inputs[static_cast<size_t>(b.inputs[axis][side])].Kind() != Exchange::ADIABATIC;
                int averages = 0;
                for (const auto& slot : b.outputs)
                    averages += data.outputs[static_cast<size_t>(slot[axis][side])] == "MF" ? 1 : 0;
                ASSERT_EQ(averages, exchanges ? 1 : 0)
                    << m.name << ": a face's averages do not cover its ambiance once";
            }
        }
    }
    RunFolder folder("balance_" + std::string(m.name));
    model.Level(FINEST_LEVEL);
    const DravonRun run = DravonRun::Start(folder, model, 9, ONE_THREAD);
    ASSERT_EQ(run.status, 0) << m.name << "\n" << run.output;
    const std::vector<double> s = run.Vector('S');
    ASSERT_EQ(s.size(), data.outputs.size()) << m.name;
    double sum = 0, largest = 0;
    for (size_t o : FlowOutputs(data)) {
        sum += s[o];
        largest = std::max(largest, std::fabs(s[o]));
    }
    ASSERT_GT(largest, 0.0) << m.name;
    EXPECT_LE(std::fabs(sum), BALANCE_BOUND * largest)
        << m.name << ": " << sum << " W left over of " << largest << " W";
}

INSTANTIATE_TEST_SUITE_P(Models, AgainstReference, ::testing::ValuesIn(MODELS), Name);

// The pin in one block and in two halves side by side along its length (the plane through its
// axis cuts the insulation and the wall as well): the same heat through the room's face, the
// pin's end and the insulation's outer face.
struct PinPair {
    const char* whole;
    const char* split;
};

class SplitPin : public ::testing::TestWithParam<PinPair>
{
};

TEST_P(SplitPin, HalvesCarryTheFlowsOfTheWholePin)
{
    const PinPair pair = GetParam();
    auto halves = std::async(std::launch::async, [&] { return RunLevels(pair.split, {FINEST_LEVEL}); });
    const std::vector<DravonRun> whole = RunLevels(pair.whole, {FINEST_LEVEL});
    const std::vector<DravonRun> split = halves.get();
    ASSERT_EQ(whole[0].status, 0) << whole[0].output;
    ASSERT_EQ(split[0].status, 0) << split[0].output;
    const Model model = Model::Fixture(pair.whole);
    const ModelData d = ParseDataFile(model.data);
    ASSERT_TRUE(d.ok) << d.error;
    const std::vector<double> s = whole[0].Vector('S');
    const std::vector<double> t = split[0].Vector('S');
    ASSERT_EQ(s.size(), d.outputs.size());
    ASSERT_EQ(t.size(), s.size());
    for (size_t o : FlowOutputs(d)) {
        std::printf("%s output %zu: whole pin %.5f W, halves %.5f W (%+.2f %%)\n", pair.whole, o, s[o], t[o],
                    100 * (t[o] - s[o]) / std::fabs(s[o]));
        EXPECT_LE(Gap(t[o], s[o]), SPLIT_BOUND)
            << pair.whole << " output " << o << ": halves " << t[o] << " W, whole " << s[o] << " W";
    }
}

// The pin through the insulation alone, cut across into two halves end to end; the pin on the
// concrete wall, cut along its axis.
INSTANTIATE_TEST_SUITE_P(Pins, SplitPin,
                         ::testing::Values(PinPair{"pin", "pin_split"}, PinPair{"pin_wall", "pin_wall_split"}),
                         [](const ::testing::TestParamInfo<PinPair>& info) { return std::string(info.param.whole); });

} // namespace
