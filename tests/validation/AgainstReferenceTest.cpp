// Dravon on the models of a thermal bridge study against independent discretizations of the
// same data file: as the mesh level grows, the heat flows of the averages come to those of the
// finite-volume reference (FiniteVolumeReference) and at level 8 lie within 1 % of them (the end
// of the pin on the concrete wall within the bound measured there, SingularFlow), and the surface
// temperatures at chosen corners of the blocks within 0.1 K; every vertex of every free face that
// a run writes lies, at level 8, within 0.5 % of the model's temperature span of the temperature
// of the finite-element reference (FiniteElementReference) at that point, or within that
// reference's own precision where it has not converged further (at a singular edge); the worst
// error of the surface field that the values file describes, at the reference's own surface
// nodes, falls from level 4 to 8 to 12; the lowest value of each surface of an ambiance lies
// within 0.1 K of the reference's; every value lies within the range of the ambiances and every
// point where free faces meet has one value; the field that a run writes is the solution of the
// network it wrote; the heat entering through all ambiances balances; a pin cut in two along its
// length carries what the whole pin carries.
//
// The models are written as the modeler writes them (bench/gen_models.py) and run with the
// modeler's parameter file: precision 9.9e-6, 10000 iterations, automatic mesh; only the level
// changes.
//
// The sanitized build (Debug with AddressSanitizer and UndefinedBehaviorSanitizer) runs the
// solver and the in-process reference 10 to 20 times slower. There the same paths run on less
// work: the solver at levels 2 and 4 instead of 2 to 12, the finite-volume reference on its two
// coarsest grids, and the bounds that only a fine mesh meets (1 % at level 8, surface temperatures
// against the references, the split pin within 0.5 %) give way to the looser ones of level 4
// (10 %, and 5 % for the split pin), surface temperatures against the references unchecked and
// the finite-element reference not solved. The bounds that hold on any mesh (the field against
// its own network, the heat balance, the range of the vertex values and one value at a shared
// point) stay as they are, checked at level 4.

#include "DataFileModel.h"
#include "FiniteElementReference.h"
#include "FiniteVolumeReference.h"
#include "ModelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using namespace validation;

namespace
{

const std::vector<int> LEVELS = SANITIZED_BUILD ? std::vector<int>{2, 4} : std::vector<int>{2, 4, 6, 8};
const int FINEST_LEVEL = LEVELS.back();
// The levels whose vertex values are judged: every vertex at SURFACE_LEVEL, the worst one falling
// from level to level.
const std::vector<int> SURFACE_LEVELS = SANITIZED_BUILD ? std::vector<int>{4} : std::vector<int>{4, 8, 12};
const int SURFACE_LEVEL = SANITIZED_BUILD ? 4 : 8;
const double VERTEX_SHARE = 0.005; // of the model's temperature span
const double MINIMUM_BOUND = 0.1;  // K, the lowest value of a surface of an ambiance
// The precision of the finite-element reference at a point: the change from its coarser grid to
// its finer one, scaled for a convergence of order 2/3 (the singular field at a re-entrant edge,
// the slowest that blocks of right angles make), so that it bounds the finer grid's own error:
// |finer - coarser| / (2^(2/3) - 1).
const double PRECISION_FACTOR = 1.0 / (std::pow(2.0, 2.0 / 3.0) - 1.0);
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

// A point of a free surface named for the report: a corner, an edge or a junction of materials.
struct NamedPoint {
    double at[3];
    const char* where;
};

struct ValidationModel {
    const char* name;
    GridSizing sizing; // the finite-volume reference's coarsest grid
    std::vector<SurfacePoint> points;
    std::vector<SingularFlow> singular = {};
    // The finite-element reference's coarser grid (its finer one halves it); a largest sub-cell
    // of 0 leaves the vertex values unjudged (the split models, which the whole ones cover).
    GridSizing elements = {0.0, 1, 0.0, 1.0};
    std::vector<NamedPoint> named = {};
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
      {{0.25, 0.0, 0.15}, 0, 1, "outer face of the insulation"}},
     {},
     {0.012, 1, 0.00005, 1.4},
     {{{0.25, 0.0, 0.3}, "underside of the balcony at the insulation"},
      {{0.25, 0.0, 0.5}, "top of the balcony at the insulation"},
      {{0.0, 0.0, 0.3}, "underside of the slab at the wall in the room"}}},
    {"interface",
     {0.006, 1, 0.0006, 1.4},
     {{{0.2, 0.0, 0.15}, 2, 1, "top of the screed at mid-length"},
      {{0.2, 0.0, 0.0}, 2, 0, "underside of the insulation at mid-length"},
      {{0.0, 0.0, 0.15}, 0, 0, "room end of the screed"},
      {{0.4, 0.0, 0.0}, 0, 1, "outer end of the insulation"}},
     {},
     {0.006, 1, 0.00005, 1.4},
     {{{0.0, 0.0, 0.1}, "room end where the screed meets the insulation"},
      {{0.4, 0.0, 0.1}, "facade end where the screed meets the insulation"}}},
    {"corner_one",
     {0.03, 1, 0.003, 1.4},
     {{{0.2, 0.3, 0.3}, 0, 1, "inside face, 0.1 m from both inner edges"},
      {{0.2, 0.4, 0.4}, 0, 1, "inside face at the far cuts"},
      {{0.0, 0.3, 0.3}, 0, 0, "outside face"}},
     {},
     {0.03, 1, 0.003, 1.4},
     {{{0.2, 0.2, 0.2}, "inside corner of the three walls"}, {{0.0, 0.0, 0.0}, "outside corner"}}},
    // The pin through the insulation alone, room and exterior at its two ends: 0.93 % below the
    // reference at level 8. (At the corners of the pin's ends the surface temperature changes by
    // some 10 K within a millimetre: no point there that a grid of either side could pin down.)
    {"pin",
     {0.012, 1, 0.0012, 1.4},
     {{{0.0, 0.0, 0.0}, 0, 0, "room face between four pins"},
      {{0.1, 0.0, 0.0}, 0, 1, "exterior face between four pins"}},
     {},
     {0.012, 1, 0.00002, 2.0},
     {{{0.0, 0.0475, 0.0475}, "corner of the pin where it enters the insulation"},
      {{0.1, 0.0525, 0.0525}, "corner of the pin where it leaves the insulation"}}},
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
     {{4, 0.015}},
     {0.012, 1, 0.0012, 1.4},
     {{{0.25, 0.0475, 0.0475}, "corner of the pin where it leaves the insulation"},
      {{0.0, 0.05, 0.05}, "inside face behind the pin"}}},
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
      {{0.0, 0.3, 0.45}, 0, 0, "outer face of the brick wall at the slab"}},
     {},
     {0.04, 1, 0.0004, 2.0},
     {{{0.2, 0.2, 0.45}, "inside corner of the room above"},
      {{0.2, 0.2, 0.25}, "inside corner of the room below"},
      {{0.2, 0.0, 0.6}, "outer face where the brick meets the insulation"}}},
    // A steel plate from the concrete wall through its insulation and 100 mm out of it.
    {"plate_wall",
     {0.012, 1, 0.0012, 1.4},
     {{{0.0, 0.0, 0.0}, 0, 0, "inside face at the cut below"},
      {{0.25, 0.0, 0.0}, 0, 1, "outer face of the insulation at the cut below"}},
     {},
     {0.012, 1, 0.00005, 1.4},
     {{{0.25, 0.0, 0.295}, "underside of the plate where it leaves the insulation"},
      {{0.25, 0.0, 0.305}, "top of the plate where it leaves the insulation"},
      {{0.35, 0.0, 0.295}, "lower edge of the plate's end"}}},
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

// Within the rounding of the mesh file's coordinates (seven digits): the graded meshes place
// vertices a few micrometres apart.
bool SamePoint(const double a[3], const double b[3])
{
    for (int c = 0; c < 3; ++c) {
        if (std::fabs(a[c] - b[c]) > 1e-6 * (1e-3 + std::fabs(a[c])))
            return false;
    }
    return true;
}

// The input of the face that carries a vertex, as the data file gives it.
int InputOf(const ModelData& d, const DravonRun::SurfaceVertex& v)
{
    return d.blocks.at(static_cast<size_t>(v.block)).inputs[v.NormalAxis()][v.Side()];
}

// The finite-element reference on its two grids.
struct ElementReference {
    std::unique_ptr<FiniteElementReference> coarser, finer;
    bool solved = false;
    // At a point: the finer grid's temperature and its precision (see PRECISION_FACTOR).
    double Temperature(const double at[3], double& precision) const
    {
        const double t = finer->Temperature(at);
        precision = PRECISION_FACTOR * std::fabs(t - coarser->Temperature(at));
        return t;
    }
};

ElementReference SolveElements(const ModelData& d, const GridSizing& sizing)
{
    ElementReference r;
    r.coarser = std::make_unique<FiniteElementReference>(d, sizing, 1);
    r.finer = std::make_unique<FiniteElementReference>(d, sizing, 2);
    auto coarser = std::async(std::launch::async, [&] { return r.coarser->Solve(); });
    const bool finer = r.finer->Solve();
    r.solved = coarser.get() && finer;
    return r;
}

// The surface temperature that a run's values file describes, as the viewer draws it: on every
// cell of a free face the four triangles around its centre, each linear between its corners.
class SurfaceField
{
  public:
    explicit SurfaceField(std::vector<DravonRun::SurfaceFace> faces) : m_faces(std::move(faces)) {}

    // At a point of the plane normal to `axis` on `side` of the blocks: the first free face of that
    // plane whose rectangle holds it; NaN where none does.
    double At(const double at[3], int axis, int side) const
    {
        for (const DravonRun::SurfaceFace& f : m_faces) {
            const DravonRun::SurfaceVertex& first = f.vertices.front();
            if (first.NormalAxis() != axis || first.Side() != side || !Near(first.at[axis], at[axis]))
                continue;
            const int u = f.face < 2 ? 0 : f.face < 4 ? 2 : 0;
            const int v = f.face < 4 ? 1 : 2;
            const int row = f.nu + 1;
            auto node = [&](int i, int j) -> const DravonRun::SurfaceVertex& {
                return f.vertices[static_cast<size_t>(j * row + i)];
            };
            double s = 0, t = 0;
            int i = 0, j = 0;
            if (!Locate(
                    f.nu, [&](int n) { return node(n, 0).at[u]; }, at[u], i, s) ||
                !Locate(
                    f.nv, [&](int n) { return node(0, n).at[v]; }, at[v], j, t))
                continue;
            const double ll = node(i, j).value, lr = node(i + 1, j).value;
            const double ur = node(i + 1, j + 1).value, ul = node(i, j + 1).value;
            const double c = f.vertices[static_cast<size_t>(row * (f.nv + 1) + j * f.nu + i)].value;
            // The triangle around the centre (1/2, 1/2) that holds (s, t), by its distances to
            // the cell's edges.
            const double below = t, right = 1 - s, above = 1 - t, left = s;
            const double nearest = std::min({below, right, above, left});
            if (nearest == below)
                return Linear(c, ll, lr, s, t, 0);
            if (nearest == right)
                return Linear(c, lr, ur, s, t, 1);
            if (nearest == above)
                return Linear(c, ur, ul, s, t, 2);
            return Linear(c, ul, ll, s, t, 3);
        }
        return std::nan("");
    }

  private:
    static bool Near(double a, double b) { return std::fabs(a - b) <= 1e-6 * (1e-3 + std::fabs(a)); }
    // The cell of n along an axis that holds x and where in it (0 to 1); false beyond the nodes.
    template <class Node> static bool Locate(int n, Node node, double x, int& cell, double& s)
    {
        if (x < node(0) - 1e-9 || x > node(n) + 1e-9)
            return false;
        int lo = 0, hi = n;
        while (hi - lo > 1) {
            const int mid = (lo + hi) / 2;
            (node(mid) <= x ? lo : hi) = mid;
        }
        cell = lo;
        s = std::clamp((x - node(lo)) / (node(lo + 1) - node(lo)), 0.0, 1.0);
        return true;
    }
    // On triangle `edge` of a cell (0 below, 1 right, 2 above, 3 left) with the centre's value c
    // and those of the edge's two corners a and b (in the order LL, LR, UR, UL around the cell).
    static double Linear(double c, double a, double b, double s, double t, int edge)
    {
        // Local coordinates of the edge: along it (0 at a, 1 at b) and towards the centre (0 on
        // the edge, 1 at the centre).
        double along = 0, in = 0;
        switch (edge) {
        case 0:
            in = 2 * t, along = in < 1 ? (s - t) / (1 - in) : 0.5;
            break;
        case 1:
            in = 2 * (1 - s), along = in < 1 ? (t - (1 - s)) / (1 - in) : 0.5;
            break;
        case 2:
            in = 2 * (1 - t), along = in < 1 ? ((1 - s) - (1 - t)) / (1 - in) : 0.5;
            break;
        default:
            in = 2 * s, along = in < 1 ? ((1 - t) - s) / (1 - in) : 0.5;
            break;
        }
        along = std::clamp(along, 0.0, 1.0);
        return in * c + (1 - in) * ((1 - along) * a + along * b);
    }

    std::vector<DravonRun::SurfaceFace> m_faces;
};

// The worst error of a run's surface field at the reference's coarser surface nodes (a set of
// points that does not move with the run's mesh), against the finer grid there.
double FieldError(const SurfaceField& field, const ElementReference& r, DravonRun::SurfaceVertex& worstAt)
{
    double worst = 0;
    for (const FiniteElementReference::SurfaceNode& node : r.coarser->SurfaceNodes()) {
        const double value = field.At(node.at, node.axis, node.side);
        const double t = r.finer->Temperature(node.at);
        if (std::isnan(value) || std::isnan(t))
            continue;
        if (std::fabs(value - t) > worst) {
            worst = std::fabs(value - t);
            worstAt = DravonRun::SurfaceVertex{{node.at[0], node.at[1], node.at[2]}, value, -1, 0};
        }
    }
    return worst;
}

// The vertex values of a run against the reference: the worst error, the worst excess over what
// a vertex is allowed (VERTEX_SHARE of the span, or the reference's precision where that is
// larger) and where, and the vertices beyond it.
struct VertexErrors {
    double worst = 0;
    DravonRun::SurfaceVertex worstAt{};
    double excess = 0;
    DravonRun::SurfaceVertex excessAt{};
    double excessReference = 0, excessPrecision = 0;
    int beyond = 0;
    int judged = 0;
    int undefined = 0;
};

VertexErrors JudgeVertices(const std::vector<DravonRun::SurfaceVertex>& vertices, const ElementReference& r,
                           double span)
{
    VertexErrors e;
    for (const DravonRun::SurfaceVertex& v : vertices) {
        double precision = 0;
        const double t = r.Temperature(v.at, precision);
        if (std::isnan(t)) {
            ++e.undefined;
            continue;
        }
        ++e.judged;
        const double error = std::fabs(v.value - t);
        if (error > e.worst) {
            e.worst = error;
            e.worstAt = v;
        }
        const double excess = error - std::max(VERTEX_SHARE * span, precision);
        if (excess > 0)
            ++e.beyond;
        if (excess > e.excess) {
            e.excess = excess;
            e.excessAt = v;
            e.excessReference = t;
            e.excessPrecision = precision;
        }
    }
    return e;
}

std::string Where(const DravonRun::SurfaceVertex& v)
{
    char text[160];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f) on face %d of block %d", v.at[0], v.at[1], v.at[2], v.face,
                  v.block);
    return text;
}

// The checks that hold on any mesh: every value within the range of the ambiances, one value at
// every point where free faces meet (the grid corners; a centre belongs to one face).
void ExpectRangeAndSharedPoints(const std::string& what, const ModelData& d,
                                const std::vector<DravonRun::SurfaceVertex>& vertices)
{
    double low = 0, high = 0;
    ASSERT_TRUE(d.TemperatureRange(low, high)) << what;
    std::map<std::array<double, 3>, double> values;
    int shared = 0, outside = 0, different = 0;
    for (const DravonRun::SurfaceVertex& v : vertices) {
        if (!(v.value >= low && v.value <= high) && ++outside <= 3)
            ADD_FAILURE() << what << ": " << v.value << " C " << Where(v) << " outside " << low << " to " << high;
        const std::array<double, 3> key{v.at[0], v.at[1], v.at[2]};
        const auto found = values.find(key);
        if (found == values.end()) {
            values.emplace(key, v.value);
            continue;
        }
        ++shared;
        if (found->second != v.value && ++different <= 3)
            ADD_FAILURE() << what << ": " << v.value << " C " << Where(v) << " where another face has " << found->second
                          << " C";
    }
    EXPECT_EQ(outside, 0) << what;
    EXPECT_EQ(different, 0) << what;
    EXPECT_GT(shared, 0) << what;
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
    // The vertex values of the runs at SURFACE_LEVELS against the finite-element reference (its
    // accuracy checks in the default build only).
    template <class RunAt>
    void ExpectVertexValues(const ValidationModel& m, RunAt runAt, const ElementReference& elements) const;

    Model model;
    ModelData data;
};

template <class RunAt>
void AgainstReference::ExpectVertexValues(const ValidationModel& m, RunAt runAt, const ElementReference& elements) const
{
    std::vector<std::vector<DravonRun::SurfaceVertex>> vertices;
    for (int level : SURFACE_LEVELS) {
        const DravonRun& run = runAt(level);
        ASSERT_EQ(run.status, 0) << m.name << " level " << level << "\n" << run.output;
        vertices.push_back(run.SurfaceVertices());
        ASSERT_FALSE(vertices.back().empty())
            << m.name << " level " << level << ": the mesh and values files do not pair up";
        ExpectRangeAndSharedPoints(std::string(m.name) + " level " + std::to_string(level), data, vertices.back());
    }
    if (SANITIZED_BUILD)
        return;
    ASSERT_TRUE(elements.solved) << m.name << ": the finite-element reference did not solve";
    const double span = data.TemperatureSpan();
    std::printf("%s: finite elements on %zu and %zu nodes\n", m.name, elements.coarser->NodeCount(),
                elements.finer->NodeCount());

    // Every vertex at SURFACE_LEVEL; the worst error of the surface field, at a set of points that
    // stays, falling from level to level. (The worst vertex itself lies ever nearer a singular
    // edge as the mesh grows finer there, where the reference too runs out of precision: its
    // trend says less about the convergence than the field's at fixed points.)
    double previous = 0;
    for (size_t n = 0; n < SURFACE_LEVELS.size(); ++n) {
        const int level = SURFACE_LEVELS[n];
        const VertexErrors e = JudgeVertices(vertices[n], elements, span);
        DravonRun::SurfaceVertex fieldAt{};
        const double field = FieldError(SurfaceField(runAt(level).SurfaceFaces()), elements, fieldAt);
        std::printf("  L%d: %d cells, %d vertices, worst %.3f K at %s, %d beyond the bound; the field at the "
                    "reference's nodes within %.3f K (worst at (%.5f, %.5f, %.5f))\n",
                    level, runAt(level).Cells(), e.judged, e.worst, Where(e.worstAt).c_str(), e.beyond, field,
                    fieldAt.at[0], fieldAt.at[1], fieldAt.at[2]);
        EXPECT_EQ(e.undefined, 0) << m.name << " level " << level << ": vertices outside the reference's blocks";
        if (level == SURFACE_LEVEL) {
            EXPECT_EQ(e.beyond, 0) << m.name << " level " << level << ": " << e.beyond << " vertices beyond "
                                   << VERTEX_SHARE * span << " K or the reference's precision, the worst "
                                   << Where(e.excessAt) << " at " << e.excessAt.value << " C against "
                                   << e.excessReference << " C (precision " << e.excessPrecision << " K)";
        }
        if (n > 0) {
            EXPECT_LT(field, previous) << m.name << ": the surface field's worst error does not fall from level "
                                       << SURFACE_LEVELS[n - 1] << " to " << level;
        }
        previous = field;
    }

    // The lowest value of the surface of each ambiance, where condensation starts.
    const size_t at = static_cast<size_t>(std::find(SURFACE_LEVELS.begin(), SURFACE_LEVELS.end(), SURFACE_LEVEL) -
                                          SURFACE_LEVELS.begin());
    for (size_t input = 0; input < data.inputs.size(); ++input) {
        if (data.inputs[input].Kind() != Exchange::AMBIENT)
            continue;
        const double referenceLowest = elements.finer->SurfaceMinimum(static_cast<int>(input));
        if (std::isnan(referenceLowest))
            continue;
        double lowest = 1e300;
        DravonRun::SurfaceVertex lowestAt{};
        for (const DravonRun::SurfaceVertex& v : vertices[at])
            if (InputOf(data, v) == static_cast<int>(input) && v.value < lowest) {
                lowest = v.value;
                lowestAt = v;
            }
        const double change = std::fabs(referenceLowest - elements.coarser->SurfaceMinimum(static_cast<int>(input)));
        std::printf("  lowest of ambiance %zu: reference %.3f C (coarser grid %+.3f K), level %d %.3f C at %s\n", input,
                    referenceLowest, change, SURFACE_LEVEL, lowest, Where(lowestAt).c_str());
        EXPECT_NEAR(lowest, referenceLowest, MINIMUM_BOUND) << m.name << ": the lowest value of ambiance " << input;
        EXPECT_LE(change, 0.5 * MINIMUM_BOUND)
            << m.name << ": the reference's lowest value of ambiance " << input << " has not converged";
    }

    // The named points.
    for (const NamedPoint& point : m.named) {
        double precision = 0;
        const double t = elements.Temperature(point.at, precision);
        int found = 0;
        double worst = 0;
        for (const DravonRun::SurfaceVertex& v : vertices[at])
            if (SamePoint(v.at, point.at)) {
                ++found;
                worst = std::max(worst, std::fabs(v.value - t));
            }
        EXPECT_GT(found, 0) << m.name << ": no vertex at the " << point.where;
        EXPECT_LE(worst, std::max(VERTEX_SHARE * span, precision)) << m.name << ", " << point.where;
        std::printf("  %s: reference %.3f C (precision %.3f K), level %d within %.3f K\n", point.where, t, precision,
                    SURFACE_LEVEL, worst);
    }
}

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

// Every vertex of every free face against the finite-element reference (see the top of the file),
// on the models that carry a grid for it.
class EveryVertex : public AgainstReference
{
};

std::vector<ValidationModel> VertexModels()
{
    std::vector<ValidationModel> models;
    for (const ValidationModel& m : MODELS)
        if (m.elements.largest > 0)
            models.push_back(m);
    return models;
}

TEST_P(EveryVertex, MeetsTheFiniteElementReference)
{
    const ValidationModel& m = GetParam();
    auto solverRuns = std::async(std::launch::async, [&] { return RunLevels(m.name, SURFACE_LEVELS); });
    const ElementReference elements = SANITIZED_BUILD ? ElementReference{} : SolveElements(data, m.elements);
    const std::vector<DravonRun> runs = solverRuns.get();
    auto runAt = [&](int level) -> const DravonRun& {
        return runs[static_cast<size_t>(std::find(SURFACE_LEVELS.begin(), SURFACE_LEVELS.end(), level) -
                                        SURFACE_LEVELS.begin())];
    };
    ExpectVertexValues(m, runAt, elements);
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
INSTANTIATE_TEST_SUITE_P(Models, EveryVertex, ::testing::ValuesIn(VertexModels()), Name);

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
