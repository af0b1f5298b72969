// Part of CThermalProblem (solver/ThermalProblem.h): the pass sizing.
//
// The cell counts and node positions of every block for the next mesh pass.
//
// The counts grow with the pass and the mesh level and are shared out between the blocks and
// axes by the refinement criteria of the previous pass; along an axis the nodes are placed so
// that every new cell holds an equal share of the previous mesh's criterion-weighted volume,
// which concentrates cells where the temperature field bends most.
//
// Touching blocks get matching meshes. On each axis the nodes are placed per interval between
// the model's planes (CAxisPlanes) and shared by every block that spans the interval: a contact
// then links each cell with the one cell whose face it shares. A link between cells that lie
// apart sideways would carry heat along an interface where none crosses it. Each block asks for
// the count its own criteria give it, shared out over its intervals by their weight, and places
// them over its own previous layers as the criteria weigh them; at every place the interval takes
// the densest of those placements, and keeps at least the count it had in the last pass.
//
// The last pass then halves the cells beside the planes of the lines where materials meet next to
// a free face (CGradedPlanes): the surface temperatures change there over lengths far below the
// cells that the criteria place.
#include "solver/ThermalProblem.h"

#include "solver/mesh/GradedPlanes.h"
#include "solver/MemoryLimits.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Counts beyond this are no mesh any memory holds: the sizing refuses a block that would get more
// cells along an axis.
constexpr double MAX_AXIS_COUNT = 1e6;
// Below this criterion-weighted volume per new cell the field counts as uniform. The weight
// scales with the model (a volume times flux differences), so a small model (a pin in a wall
// element of 100 x 100 mm) would never reach a fixed bound and keep even nodes however the field
// bends: the bound is also taken relative to the weight of the heaviest block, and the smaller
// of the two counts.
constexpr double UNIFORM_SHARE = 1e-5;
constexpr double UNIFORM_FRACTION = 1e-9;

// The growth F of the counts at the default level 2 in the last pass: 3^1.3.
const double DEFAULT_LEVEL_GROWTH = std::pow(3.0, 1.3);

// The in-plane growth of a model one cell thick between two faces without flux, from the growth
// F of a model of three dimensions: twice F, and more once F exceeds its value at the default
// level 2 (DEFAULT_LEVEL_GROWTH), 2 F sqrt(F / F2). A block of three dimensions gets up to F^3
// cells, one of two (2 F)^2: doubling F keeps the two alike at level 2 (4.2^3 = 73 against
// 8.3^2 = 70) but leaves the plane ever further behind above it (level 8: 5,268 cells against
// 1,211), and the flows of a slab's or a screed's end against an insulation layer stayed 1 % off at
// level 8 where the solids' came within a few tenths. Growing by the root of F beyond level 2 keeps
// the plane's cells the share of the solid's that level 2 gives them; levels 0 to 2 and the passes
// whose F lies below F2 keep the doubling.
double PlanarGrowth(double growth)
{
    return 2.0 * growth * std::max(1.0, std::sqrt(growth / DEFAULT_LEVEL_GROWTH));
}

// Sum of the axisCriterion of the two other axes.
float CrossCriterion(const CMeshBlock& block, int axis)
{
    return block.axisCriterion[(axis + 1) % 3] + block.axisCriterion[(axis + 2) % 3];
}

int FirstIndexOn(const CMeshBlock& block, int axis)
{
    const CCellIndex& first = block.firstIndex;
    return axis == 0 ? first.i : axis == 1 ? first.j : first.k;
}

// An axis without flux: every block lies at the start of the modeler's grid on it and both its
// faces normal to it are NH.
bool IsFlatAxis(const CDynArray<CMeshBlock>& blocks, int axis)
{
    if (blocks.GetSize() == 0)
        return false;
    const int low = axis == 0 ? 2 : axis == 1 ? 4 : 0;
    for (int b = 0; b < blocks.GetSize(); ++b) {
        const CMeshBlock& block = blocks[b];
        // Both faces: with one of them open to an ambiance, heat crosses the thickness and one
        // cell across it would be a plainly coarse answer.
        const bool noFlux =
            block.faces[low].input.type == FACE_TYPE_NH && block.faces[low + 1].input.type == FACE_TYPE_NH;
        if (!noFlux || FirstIndexOn(block, axis) != 0)
            return false;
    }
    return true;
}

bool HasFaceWithSeveralNeighbours(const CMeshBlock& block, int axis)
{
    for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f)
        if (CBlockFace::NormalAxis(f) != axis && block.faces[f].neighbours.GetSize() > 1)
            return true;
    return false;
}

// Nodes in order and apart, all finite: cells of positive width.
bool NodesAreOrdered(const std::vector<float>& nodes)
{
    for (size_t n = 0; n + 1 < nodes.size(); ++n)
        if (!std::isfinite(nodes[n]) || !(nodes[n + 1] > nodes[n]))
            return false;
    return true;
}

// The cells that the refinement criteria give a block along an axis, before the grids are made
// to match: n from the criteria and the growth factor (at least 2 after the first pass), 1 for a
// block without a previous mesh, and 2 for an n of 1 when a face along the axis touches several
// blocks. (Mesh level 0, a flat axis and a call for one cell give every block one cell per
// interval, without asking the criteria.)
//
// A block also gets at least the count that the criterion of the axis itself asks for, measured
// against the largest such criterion: the criteria of the two other axes grow with the widths
// of the cells along those axes, so on a long thin block (a steel pin of 5 mm with cells 20 mm
// long and 0.3 mm across) they refine across it, where the cells are fine already, and never
// along it, where the field turns at the pin's ends; there the flow stayed 5 % low at the
// finest level.
int CriteriaCount(const CMeshBlock& block, int axis, float largest, float largestOwn, double growth, int pass)
{
    if (block.cellCount[axis] == 0)
        return 1;
    double wanted = std::trunc(std::sqrt(CrossCriterion(block, axis) / (largest + 1e-13)) * growth + 0.5);
    const double own = std::trunc(std::sqrt(block.axisCriterion[axis] / (largestOwn + 1e-13)) * growth + 0.5);
    if (own > wanted)
        wanted = own;
    if (!(wanted <= MAX_AXIS_COUNT))
        wanted = MAX_AXIS_COUNT;
    int n = static_cast<int>(wanted);
    if (n < 1)
        n = 1;
    if (pass >= 2 && n < 2)
        n = 2;
    if (n == 1 && HasFaceWithSeveralNeighbours(block, axis))
        n = 2;
    return n;
}

// The previous mesh of a block along an axis: the bounds of its layers and the criterion-weighted
// volume of each. Empty for a block without cells.
struct LayerProfile {
    std::vector<float> bounds;
    std::vector<double> weight;
    double total = 0.0;
};

LayerProfile ProfileOf(const CMeshBlock& block, int axis)
{
    LayerProfile p;
    if (!block.HasCells())
        return p;
    const int layers = block.cellCount[axis];
    p.bounds.resize(static_cast<size_t>(layers) + 1);
    for (int n = 0; n <= layers; ++n)
        p.bounds[static_cast<size_t>(n)] = block.cells[n * block.EntryStride(axis)].position.GetAxis(axis);
    p.weight.assign(static_cast<size_t>(layers), 0.0);
    for (int k = 0; k < block.cellCount[2]; ++k)
        for (int j = 0; j < block.cellCount[1]; ++j)
            for (int i = 0; i < block.cellCount[0]; ++i) {
                const CMeshCell& cell = block.Cell(i, j, k);
                const double w = static_cast<double>(cell.criterion) * cell.volume;
                const int at[3] = {i, j, k};
                p.weight[static_cast<size_t>(at[axis])] += w;
                p.total += w;
            }
    return p;
}

// Calls add(layer, part) for every layer of the profile that overlaps [lo, hi], part being the
// share of its width inside: a layer's weight counts as spread evenly over it.
template <class Add>
void ForEachLayerWithin(const LayerProfile& p, float lo, float hi, Add&& add)
{
    if (p.weight.empty())
        return;
    // The first layer whose upper bound lies above lo.
    size_t layer = static_cast<size_t>(std::upper_bound(p.bounds.begin(), p.bounds.end(), lo) - p.bounds.begin());
    layer = layer > 0 ? layer - 1 : 0;
    for (; layer < p.weight.size() && p.bounds[layer] < hi; ++layer) {
        const double low = p.bounds[layer];
        const double high = p.bounds[layer + 1];
        const double inside = std::min<double>(high, hi) - std::max<double>(low, lo);
        if (high > low && inside > 0.0)
            add(layer, inside / (high - low));
    }
}

// Shares `count` cells of a block out over its intervals first to end - 1 of the planes: in
// proportion to the block's weight in each (to their widths when the field is uniform), the
// remainders going to the largest fractions, so that the shares add up to count. A share may be
// 0; the interval still gets its one cell.
void ShareOut(const CAxisPlanes& planes, int first, int end, const LayerProfile& profile, int count,
              double uniformShare, std::vector<int>& shares)
{
    const size_t intervals = static_cast<size_t>(end - first);
    std::vector<double> weight(intervals, 0.0);
    double total = 0.0;
    for (size_t i = 0; i < intervals; ++i) {
        const int interval = first + static_cast<int>(i);
        ForEachLayerWithin(profile, planes.Plane(interval), planes.Plane(interval + 1),
                           [&](size_t layer, double part) { weight[i] += profile.weight[layer] * part; });
        total += weight[i];
    }
    if (!(profile.total / count > uniformShare) || !(total > 0.0) || !std::isfinite(total)) {
        total = 0.0;
        for (size_t i = 0; i < intervals; ++i) {
            const int interval = first + static_cast<int>(i);
            weight[i] = static_cast<double>(planes.Plane(interval + 1)) - planes.Plane(interval);
            total += weight[i];
        }
    }
    shares.assign(intervals, 0);
    std::vector<double> fraction(intervals, 0.0);
    int given = 0;
    for (size_t i = 0; i < intervals; ++i) {
        const double exact = total > 0.0 ? count * weight[i] / total : 0.0;
        shares[i] = static_cast<int>(std::floor(exact));
        fraction[i] = exact - shares[i];
        given += shares[i];
    }
    std::vector<size_t> order(intervals);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return fraction[x] > fraction[y]; });
    for (size_t r = 0; given < count && r < order.size(); ++r, ++given)
        ++shares[order[r]];
    // Rounding that leaves cells over (it should not) goes to the first interval.
    if (given < count && !shares.empty())
        shares[0] += count - given;
}

// The inner nodes of an interval of `count` cells from the previous layers that lie in it (bounds
// in order, from the interval's low plane to its high one, and their weights): every new cell
// holds an equal share of the weight, node positions interpolated inside a layer. False when
// there is no weight to place by or the walk places no usable nodes.
bool WeightedInnerNodes(const std::vector<float>& bounds, const std::vector<double>& weight, int count,
                        std::vector<float>& inner)
{
    inner.assign(static_cast<size_t>(count) - 1, 0.0f);
    double total = 0.0;
    for (double w : weight)
        total += w;
    const double share = total / count;
    if (!(share > 0.0))
        return false;
    int k = 1;
    double position = bounds.front(); // of node k, placed provisionally
    double carried = 0.0;
    double running = 0.0;
    for (size_t layer = 0; layer < weight.size(); ++layer) {
        const double width = static_cast<double>(bounds[layer + 1]) - bounds[layer];
        const double density = width / (weight[layer] + 1e-13);
        running += weight[layer];
        while (running >= share && k < count) {
            position += (share - carried) * density;
            carried = 0.0;
            inner[static_cast<size_t>(k) - 1] = static_cast<float>(position);
            ++k;
            running -= share;
        }
        carried = running;
        position = bounds[layer + 1];
    }
    if (k < count)
        return false;
    // Nodes that fall together or outside the interval (weights that are not numbers) give no mesh.
    std::vector<float> all(inner);
    all.insert(all.begin(), bounds.front());
    all.push_back(bounds.back());
    return NodesAreOrdered(all);
}

// What a block that spans an interval asks of it: `cells` cells placed over its own previous
// layers.
struct Demand {
    const LayerProfile* profile;
    int cells;
};

// The cells that the blocks spanning interval [low, high] ask for, piece by piece: the pieces lie
// between the bounds of all their previous layers, and on each the interval takes the most cells
// that any one of the blocks would place there on its own, every cell of that block holding an
// equal share of its weight in the interval (spread evenly when its field counts as uniform).
// The nodes that follow these counts are, everywhere, at least as dense as those each block's own
// criteria would give it: a steel pin that needs fine cells at its ends and the insulation around
// it that needs them along its sides both get them, where one placement over their summed weights
// would give each the average of the two. Whether any block's cells follow its weight (else they
// all lie evenly).
bool FinestDemand(const std::vector<Demand>& demands, float low, float high, double uniformShare,
                  std::vector<float>& bounds, std::vector<double>& cells)
{
    bounds.assign({low, high});
    for (const Demand& d : demands)
        for (float x : d.profile->bounds)
            if (x > low && x < high)
                bounds.push_back(x);
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    cells.assign(bounds.size() - 1, 0.0);
    const double length = static_cast<double>(high) - low;
    std::vector<double> own;
    bool weighted = false;
    for (const Demand& d : demands) {
        const LayerProfile& p = *d.profile;
        // The block's weight in the interval.
        double total = 0.0;
        ForEachLayerWithin(p, low, high, [&](size_t layer, double part) { total += p.weight[layer] * part; });
        own.assign(cells.size(), 0.0);
        if (total / d.cells > uniformShare && std::isfinite(total)) {
            weighted = true;
            ForEachLayerWithin(p, low, high, [&](size_t layer, double) {
                const double from = std::max<double>(p.bounds[layer], low);
                const double to = std::min<double>(p.bounds[layer + 1], high);
                const double perMetre =
                    d.cells * p.weight[layer] / total / (static_cast<double>(p.bounds[layer + 1]) - p.bounds[layer]);
                size_t piece = static_cast<size_t>(
                    std::upper_bound(bounds.begin(), bounds.end(), static_cast<float>(from)) - bounds.begin());
                piece = piece > 0 ? piece - 1 : 0;
                for (; piece < own.size() && bounds[piece] < to; ++piece) {
                    const double inside =
                        std::min<double>(bounds[piece + 1], to) - std::max<double>(bounds[piece], from);
                    if (inside > 0.0)
                        own[piece] += perMetre * inside;
                }
            });
        } else {
            for (size_t piece = 0; piece < own.size(); ++piece)
                own[piece] = d.cells * (static_cast<double>(bounds[piece + 1]) - bounds[piece]) / length;
        }
        for (size_t piece = 0; piece < cells.size(); ++piece)
            cells[piece] = std::max(cells[piece], own[piece]);
    }
    return weighted;
}

// The nodes of an interval (from its low plane to its high one, at least two) with the cell at a
// graded end halved `low` and `high` times: cut at its half, its quarter and so on. The new nodes
// lie inside the end cells; ones that the precision of the coordinates cannot hold apart from
// others fall together with them and are kept once.
void GradeEnds(std::vector<float>& nodes, int low, int high)
{
    const size_t n = nodes.size();
    if (n < 2)
        return;
    const float first = nodes[1] - nodes[0];
    const float last = nodes[n - 1] - nodes[n - 2];
    for (int m = 1; m <= low; ++m)
        nodes.push_back(nodes[0] + first / static_cast<float>(1 << m));
    for (int m = 1; m <= high; ++m)
        nodes.push_back(nodes[n - 1] - last / static_cast<float>(1 << m));
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
}

// Whether the grids that the blocks' nodes now describe can be built: their entries (one record
// per node: the cells and the upper faces) counted by an int over all blocks, as the global
// numbering counts them, and their records alone within the memory of the machine.
bool MeshFitsTheMachine(const CDynArray<CMeshBlock>& blocks)
{
    double entries = 0.0;
    for (int b = 0; b < blocks.GetSize(); ++b) {
        double block = 1.0;
        for (int a = 0; a < 3; ++a)
            block *= std::max(1, blocks[b].nodes[a].GetSize());
        entries += block;
    }
    if (entries > static_cast<double>(INT_MAX))
        return false;
    return entries * static_cast<double>(sizeof(CMeshCell)) <= static_cast<double>(MemoryForRecords());
}

} // namespace

int CThermalProblem::SizeMeshForPass(bool oneCell)
{
    const int blockCount = blocks.GetSize();

    // The criteria of the current cells, and the largest of them that the counts are measured
    // against.
    float largest = 1e-10f;
    float largestOwn = 1e-10f;
    for (int b = 0; b < blockCount; ++b) {
        blocks[b].ComputeRefinementCriteria();
        for (int a = 0; a < 3; ++a) {
            largest = std::max(largest, CrossCriterion(blocks[b], a));
            largestOwn = std::max(largestOwn, blocks[b].axisCriterion[a]);
        }
    }

    // Axes without flux: a model one cell thick between two faces without flux.
    bool flat[3];
    int flatAxes = 0;
    for (int a = 0; a < 3; ++a) {
        flat[a] = IsFlatAxis(blocks, a);
        flatAxes += flat[a];
    }

    // The growth of the counts with the level and the pass; a model one cell thick between two
    // faces without flux gets more cells in plane (PlanarGrowth).
    const double passes = passCount;
    double growth = std::pow(static_cast<double>(meshLevel) + 1.0, 1.3) * pass * std::sqrt(static_cast<double>(pass)) /
                    (passes * std::sqrt(passes));
    if (3 - flatAxes == 2)
        growth = PlanarGrowth(growth);

    // The last pass grades its cells toward the planes of the lines where materials meet next to a
    // free face (CGradedPlanes), for the surface temperatures of the result files. A run that
    // writes the state-space matrices keeps the mesh of the criteria: the matrices grow with the
    // cells, and their file holds at most 999,999 entries. The halvings grow with the level, as
    // the rest of the mesh grows finer: at most level - 2, so that the coarse levels (2, the
    // modeler's own, among them) keep the cells their criteria give them.
    CGradedPlanes graded;
    const int deepest = std::min(meshLevel - 2, CGradedPlanes::MAX_DEPTH);
    const bool grading = pass == passCount && deepest > 0 && !oneCell && !writeMatrices;
    if (grading) {
        CAxisPlanes all[3];
        for (int a = 0; a < 3; ++a) {
            const int code = all[a].Build(blocks, a);
            if (code != 0)
                return code;
        }
        graded.Find(blocks, all);
    }

    // Axis by axis: the planes, the count of every interval, its nodes, and the nodes of every
    // block made of those of its intervals.
    std::vector<LayerProfile> profiles(static_cast<size_t>(blockCount));
    std::vector<int> shares;
    std::vector<float> nodes, bounds, inner;
    std::vector<double> weight;
    for (int a = 0; a < 3; ++a) {
        CAxisPlanes planes;
        const int code = planes.Build(blocks, a);
        if (code != 0)
            return code;
        const int intervals = planes.IntervalCount();
        // One cell per interval for every block: nothing to weigh.
        const bool uniform = meshLevel <= 0 || flat[a] || oneCell;

        // The blocks that span each interval.
        std::vector<int> spanStart(static_cast<size_t>(intervals) + 1, 0);
        for (int b = 0; b < blockCount; ++b)
            for (int i = planes.FirstInterval(b); i < planes.EndInterval(b); ++i)
                ++spanStart[static_cast<size_t>(i) + 1];
        std::partial_sum(spanStart.begin(), spanStart.end(), spanStart.begin());
        std::vector<int> spanning(static_cast<size_t>(spanStart.back()));
        {
            std::vector<int> next(spanStart.begin(), spanStart.end() - 1);
            for (int b = 0; b < blockCount; ++b)
                for (int i = planes.FirstInterval(b); i < planes.EndInterval(b); ++i)
                    spanning[static_cast<size_t>(next[static_cast<size_t>(i)]++)] = b;
        }

        double heaviest = 0.0;
        if (!uniform) {
            for (int b = 0; b < blockCount; ++b) {
                profiles[static_cast<size_t>(b)] = ProfileOf(blocks[b], a);
                if (std::isfinite(profiles[static_cast<size_t>(b)].total))
                    heaviest = std::max(heaviest, profiles[static_cast<size_t>(b)].total);
            }
        }
        const double uniformShare = std::min(UNIFORM_SHARE, UNIFORM_FRACTION * heaviest);

        // What every block asks of each interval it spans: the cells its criteria give it on the
        // axis, shared out over its intervals by its weight in each.
        std::vector<std::vector<Demand>> demands(static_cast<size_t>(uniform ? 0 : intervals));
        if (!uniform) {
            for (int b = 0; b < blockCount; ++b) {
                const int n = CriteriaCount(blocks[b], a, largest, largestOwn, growth, pass);
                const int first = planes.FirstInterval(b);
                ShareOut(planes, first, planes.EndInterval(b), profiles[static_cast<size_t>(b)], n, uniformShare,
                         shares);
                for (size_t s = 0; s < shares.size(); ++s)
                    if (shares[s] > 0)
                        demands[static_cast<size_t>(first) + s].push_back({&profiles[static_cast<size_t>(b)], shares[s]});
            }
        }

        // The count of every interval: the cells that the densest of its blocks' placements give
        // it piece by piece, at least the largest demand, and no fewer cells than in the last
        // pass; its nodes follow those cells.
        std::vector<int> counts(static_cast<size_t>(intervals), 1);
        std::vector<std::vector<float>> innerNodes(static_cast<size_t>(uniform ? 0 : intervals));
        const CAxisPlanes& last = meshPlanes[a];
        const bool samePlanes = last.SamePlanes(planes);
        for (int i = 0; i < intervals && !uniform; ++i) {
            const std::vector<Demand>& asked = demands[static_cast<size_t>(i)];
            int count = 1;
            bool weighted = false;
            for (const Demand& d : asked)
                count = std::max(count, d.cells);
            if (!asked.empty()) {
                weighted = FinestDemand(asked, planes.Plane(i), planes.Plane(i + 1), uniformShare, bounds, weight);
                double total = 0.0;
                for (double w : weight)
                    total += w;
                if (std::isfinite(total) && total < MAX_AXIS_COUNT)
                    count = std::max(count, static_cast<int>(std::lround(total)));
            }
            if (samePlanes) {
                bool meshed = false;
                for (int s = spanStart[static_cast<size_t>(i)]; s < spanStart[static_cast<size_t>(i) + 1]; ++s)
                    meshed = meshed || blocks[spanning[static_cast<size_t>(s)]].HasCells();
                if (meshed)
                    count = std::max(count, last.Count(i));
            }
            counts[static_cast<size_t>(i)] = count;
            if (count >= 2 && weighted && WeightedInnerNodes(bounds, weight, count, inner))
                innerNodes[static_cast<size_t>(i)] = inner;
        }
        for (int i = 0; i < intervals && grading && !uniform; ++i) {
            const int low = std::min(graded.Depth(a, i), deepest);
            const int high = std::min(graded.Depth(a, i + 1), deepest);
            if (low == 0 && high == 0)
                continue;
            const int count = counts[static_cast<size_t>(i)];
            std::vector<float> all{planes.Plane(i)};
            const std::vector<float>& weighted = innerNodes[static_cast<size_t>(i)];
            for (int n = 1; n < count; ++n)
                all.push_back(weighted.empty() ? planes.Plane(i) + (planes.Plane(i + 1) - planes.Plane(i)) * n / count
                                               : weighted[static_cast<size_t>(n) - 1]);
            all.push_back(planes.Plane(i + 1));
            GradeEnds(all, low, high);
            counts[static_cast<size_t>(i)] = static_cast<int>(all.size()) - 1;
            innerNodes[static_cast<size_t>(i)].assign(all.begin() + 1, all.end() - 1);
        }
        if (!planes.SetCounts(counts))
            return BLOCK_TOO_MANY_CELLS;
        for (int b = 0; b < blockCount; ++b)
            if (planes.BlockCount(b) > MAX_AXIS_COUNT)
                return BLOCK_TOO_MANY_CELLS;
        for (int i = 0; i < intervals && !uniform; ++i)
            if (!innerNodes[static_cast<size_t>(i)].empty())
                planes.SetInnerNodes(i, innerNodes[static_cast<size_t>(i)].data());

        // The blocks take the nodes of their intervals. Even nodes can still fall together where
        // the cells are too thin for the precision of the coordinates (a block of 1 mm at 10 km):
        // such cells have no volume.
        for (int b = 0; b < blockCount; ++b) {
            planes.BlockNodes(b, nodes);
            if (!NodesAreOrdered(nodes))
                return BLOCK_AXIS_WITHOUT_CELL;
            blocks[b].SetNodes(a, nodes.data(), static_cast<int>(nodes.size()));
        }
        meshPlanes[a] = std::move(planes);
    }

    // The counts are known before any cell is made: a mesh that no memory of the machine holds,
    // or whose cells the int numbering cannot count, is refused here rather than after it has
    // taken all the memory there is.
    if (!MeshFitsTheMachine(blocks))
        return BLOCK_TOO_MANY_CELLS;

    // The temperatures of the current cells carried over to the new ones.
    for (int b = 0; b < blockCount; ++b) {
        const int code = blocks[b].ComputeInitialValues();
        if (code != 0)
            return code;
    }

    // The links and flows of the old mesh are of no use to the new one.
    linksBuilt = false;
    boundaryFlows.Clear();
    return 0;
}
