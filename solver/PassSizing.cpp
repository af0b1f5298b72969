// The cell counts and node positions of every block for the next mesh pass.
//
// The counts grow with the pass and the mesh level and are shared out between the blocks and
// axes by the refinement criteria of the previous pass; along an axis the nodes are placed so
// that every new cell holds an equal share of the previous mesh's criterion-weighted volume.
#include "solver/ThermalProblem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Counts beyond this are no mesh any memory holds; building the cells refuses what is left.
constexpr double MAX_AXIS_COUNT = 1e6;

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

// An axis without flux: every block lies at the start of the modeler's grid on it and has an NH
// face normal to it.
bool IsFlatAxis(const CDynArray<CMeshBlock>& blocks, int axis)
{
    if (blocks.GetSize() == 0)
        return false;
    const int low = axis == 0 ? 2 : axis == 1 ? 4 : 0;
    for (int b = 0; b < blocks.GetSize(); ++b) {
        const CMeshBlock& block = blocks[b];
        const bool noFlux =
            block.faces[low].input.type == FACE_TYPE_NH || block.faces[low + 1].input.type == FACE_TYPE_NH;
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

void UniformNodes(std::vector<float>& nodes, float origin, float size)
{
    const int count = static_cast<int>(nodes.size()) - 1;
    nodes[0] = origin;
    for (int n = 1; n < count; ++n)
        nodes[n] = nodes[n - 1] + size / count;
    nodes[count] = origin + size;
}

// The nodes of axis a for count new cells: equal shares of the previous mesh's criterion-weighted
// volume, walking its layers along the axis.
void WeightedNodes(const CMeshBlock& block, int axis, std::vector<float>& nodes)
{
    const int count = static_cast<int>(nodes.size()) - 1;
    const float origin = block.box.origin.GetAxis(axis);
    const float size = block.box.size.GetAxis(axis);
    nodes[0] = origin;
    nodes[count] = origin + size;
    if (count == 1)
        return;

    // The weight of every layer of the previous mesh along the axis.
    const int layers = block.HasCells() ? block.cellCount[axis] : 0;
    std::vector<double> weight(static_cast<size_t>(layers), 0.0);
    double total = 0.0;
    for (int k = 0; k < block.cellCount[2] && layers > 0; ++k)
        for (int j = 0; j < block.cellCount[1]; ++j)
            for (int i = 0; i < block.cellCount[0]; ++i) {
                const CMeshCell& cell = block.Cell(i, j, k);
                const double w = static_cast<double>(cell.criterion) * cell.volume;
                const int at[3] = {i, j, k};
                weight[at[axis]] += w;
                total += w;
            }
    const double share = total / count;
    if (!(share > 1e-5) || layers == 0 || block.widths[axis].GetSize() < layers ||
        block.nodes[axis].GetSize() < layers + 1) {
        UniformNodes(nodes, origin, size);
        return;
    }

    int k = 1;
    double position = origin; // of node k, placed provisionally
    double carried = 0.0;
    double running = 0.0;
    for (int layer = 0; layer < layers; ++layer) {
        const double density = block.widths[axis][layer] / (weight[layer] + 1e-13);
        running += weight[layer];
        while (running >= share && k < count) {
            position += (share - carried) * density;
            carried = 0.0;
            nodes[k] = static_cast<float>(position);
            ++k;
            running -= share;
        }
        carried = running;
        position = block.nodes[axis][layer + 1];
    }
    // A walk that could not place every node (weights that are not numbers) or that places two
    // nodes together gives no mesh: such an axis is divided evenly.
    if (k < count || !NodesAreOrdered(nodes))
        UniformNodes(nodes, origin, size);
}

} // namespace

int CThermalProblem::SizeMeshForPass(bool oneCell)
{
    const int blockCount = blocks.GetSize();

    // 1.
    float largest = 1e-10f;
    for (int b = 0; b < blockCount; ++b) {
        blocks[b].ComputeRefinementCriteria();
        for (int a = 0; a < 3; ++a)
            largest = std::max(largest, CrossCriterion(blocks[b], a));
    }

    // 2.
    bool flat[3];
    int flatAxes = 0;
    for (int a = 0; a < 3; ++a) {
        flat[a] = IsFlatAxis(blocks, a);
        flatAxes += flat[a];
    }

    // 3. A model one cell thick between two faces without flux gets twice the cells in plane.
    const double passes = passCount;
    double growth = std::pow(static_cast<double>(meshLevel) + 1.0, 1.3) * pass * std::sqrt(static_cast<double>(pass)) /
                    (passes * std::sqrt(passes));
    if (3 - flatAxes == 2)
        growth *= 2.0;

    // 4.
    for (int b = 0; b < blockCount; ++b) {
        CMeshBlock& block = blocks[b];
        for (int a = 0; a < 3; ++a) {
            double wanted = std::trunc(std::sqrt(CrossCriterion(block, a) / (largest + 1e-13)) * growth + 0.5);
            if (!(wanted <= MAX_AXIS_COUNT))
                wanted = MAX_AXIS_COUNT;
            int n = static_cast<int>(wanted);
            if (n < 1)
                n = 1;
            if (pass >= 2 && n < 2)
                n = 2;

            int count = n;
            if (block.cellCount[a] == 0 || meshLevel <= 0 || flat[a] || oneCell)
                count = 1;
            else if (n == 1 && HasFaceWithSeveralNeighbours(block, a))
                count = 2;

            std::vector<float> nodes(static_cast<size_t>(count) + 1);
            WeightedNodes(block, a, nodes);
            // Even nodes can still fall together where the cells are too thin for the precision of
            // the block's coordinates (a block of 1 mm at 10 km): such cells have no volume.
            if (!NodesAreOrdered(nodes))
                return BLOCK_AXIS_WITHOUT_CELL;
            block.SetNodes(a, nodes.data(), count + 1);
        }
        // 5.
        const int code = block.ComputeInitialValues();
        if (code != 0)
            return code;
    }

    // 6.
    linksBuilt = false;
    boundaryFlows.Clear();
    return 0;
}
