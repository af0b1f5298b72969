/*
 * Turns the blocks' box coordinates on one axis into shared planes, then places cell nodes in the
 * intervals between them. Build comes first and gives each interval one cell. SetCounts then sets
 * the cell counts and spaces all nodes evenly, so inner nodes placed by the caller must follow it.
 * A block's nodes are read out by joining those of the intervals it spans.
 */
#include "solver/mesh/AxisPlanes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace {

// The smallest extent of all blocks on any axis, as the contact search's tolerance takes it; 0
// when there is none that is a positive number.
float SmallestExtent(const CDynArray<CMeshBlock>& blocks)
{
    // Infinity marks that nothing was found; a NaN extent fails both comparisons and is passed
    // over.
    float smallest = std::numeric_limits<float>::infinity();
    for (int b = 0; b < blocks.GetSize(); ++b)
        for (int a = 0; a < 3; ++a) {
            const float s = blocks[b].box.size.GetAxis(a);
            if (s > 0.0f && s < smallest)
                smallest = s;
        }
    return std::isfinite(smallest) ? smallest : 0.0f;
}

struct Coordinate {
    float value;
    int block;
    bool end;
};

} // namespace

// Needs a <= b, since a negative difference would always pass. With a = 2 and a smallest extent of
// 0.01, rounding gives 2.5e-6, separation 5e-7 and the cap 0.0025, so the tolerance is 2.5e-6. An
// extent of 0 merges equal values only.
bool CAxisPlanes::SamePlane(float a, float b, float smallestExtent)
{
    const double rounding = 1e-6 * std::fabs(static_cast<double>(a)) + 5e-7;
    const double separation = 5e-5 * smallestExtent;
    const double tolerance = std::min(std::max(rounding, separation), 0.25 * smallestExtent);
    return static_cast<double>(b) - a <= tolerance;
}

int CAxisPlanes::Build(const CDynArray<CMeshBlock>& blocks, int axis)
{
    const int count = blocks.GetSize();
    m_planes.clear();
    m_first.assign(static_cast<size_t>(count), 0);
    m_end.assign(static_cast<size_t>(count), 0);
    m_counts.clear();
    m_nodeStart.clear();
    m_nodes.clear();

    std::vector<Coordinate> coordinates;
    coordinates.reserve(static_cast<size_t>(count) * 2);
    for (int b = 0; b < count; ++b) {
        const float origin = blocks[b].box.origin.GetAxis(axis);
        // The block's end as its last node has always been placed.
        const float end = origin + blocks[b].box.size.GetAxis(axis);
        // A NaN would break the ordering that std::sort relies on.
        if (!std::isfinite(origin) || !std::isfinite(end))
            return BLOCK_AXIS_WITHOUT_CELL;
        coordinates.push_back({origin, b, false});
        coordinates.push_back({end, b, true});
    }
    std::sort(coordinates.begin(), coordinates.end(),
              [](const Coordinate& x, const Coordinate& y) { return x.value < y.value; });

    // Runs of coordinates within the tolerance of the run's first one make one plane.
    const float smallest = SmallestExtent(blocks);
    for (size_t first = 0; first < coordinates.size();) {
        size_t last = first + 1;
        // Compared with the run's first value, not the previous one, so a chain of small gaps
        // cannot stretch a plane beyond the tolerance.
        while (last < coordinates.size() && SamePlane(coordinates[first].value, coordinates[last].value, smallest))
            ++last;
        float plane = coordinates[first].value;
        for (size_t c = first; c < last; ++c) {
            if (!coordinates[c].end) {
                plane = coordinates[c].value;
                break;
            }
        }
        const int index = static_cast<int>(m_planes.size());
        m_planes.push_back(plane);
        for (size_t c = first; c < last; ++c)
            (coordinates[c].end ? m_end : m_first)[static_cast<size_t>(coordinates[c].block)] = index;
        first = last;
    }
    // Catches a block whose two ends merged and one whose end lies below its origin.
    for (int b = 0; b < count; ++b)
        if (m_end[static_cast<size_t>(b)] <= m_first[static_cast<size_t>(b)])
            return BLOCK_AXIS_WITHOUT_CELL;

    SetCounts(std::vector<int>(static_cast<size_t>(IntervalCount()), 1));
    return 0;
}

bool CAxisPlanes::SetCounts(const std::vector<int>& counts)
{
    if (counts.size() != static_cast<size_t>(IntervalCount()))
        return false;
    // Each interval stores count + 1 nodes, so a plane between two intervals is held twice. Counts
    // 2 and 3 give starts 0 and 3 and a total of 7.
    std::vector<long long> start(counts.size(), 0);
    long long total = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] < 1)
            return false;
        start[i] = total;
        total += counts[i] + 1;
    }
    try {
        std::vector<float> nodes(static_cast<size_t>(total));
        m_nodes.swap(nodes);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_counts = counts;
    m_nodeStart.swap(start);
    // Reads the counts and starts, so both must be in place by now.
    for (int i = 0; i < IntervalCount(); ++i)
        SetUniformNodes(i);
    return true;
}

// The end nodes stay on their planes; with one cell, inner is not read.
void CAxisPlanes::SetInnerNodes(int i, const float* inner)
{
    const size_t at = static_cast<size_t>(m_nodeStart[static_cast<size_t>(i)]);
    for (int n = 1; n < Count(i); ++n)
        m_nodes[at + static_cast<size_t>(n)] = inner[n - 1];
}

void CAxisPlanes::SetUniformNodes(int i)
{
    const size_t at = static_cast<size_t>(m_nodeStart[static_cast<size_t>(i)]);
    const int count = Count(i);
    const float low = Plane(i);
    const float high = Plane(i + 1);
    const float size = high - low;
    m_nodes[at] = low;
    for (int n = 1; n < count; ++n)
        m_nodes[at + static_cast<size_t>(n)] = m_nodes[at + static_cast<size_t>(n) - 1] + size / count;
    // Set to the plane itself because the summed steps may miss it by rounding, and the next
    // interval's node 0 must equal it.
    m_nodes[at + static_cast<size_t>(count)] = high;
}

long long CAxisPlanes::BlockCount(int b) const
{
    long long cells = 0;
    for (int i = FirstInterval(b); i < EndInterval(b); ++i)
        cells += Count(i);
    return cells;
}

void CAxisPlanes::BlockNodes(int b, std::vector<float>& nodes) const
{
    nodes.clear();
    nodes.reserve(static_cast<size_t>(BlockCount(b)) + 1);
    for (int i = FirstInterval(b); i < EndInterval(b); ++i) {
        // Node 0 of a later interval repeats the last node already added. Counts 2 and 3 give 3 +
        // 3 = 6 nodes for 5 cells.
        const int from = i == FirstInterval(b) ? 0 : 1;
        for (int n = from; n <= Count(i); ++n)
            nodes.push_back(Node(i, n));
    }
}
