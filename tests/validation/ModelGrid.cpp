/*
 * Turns the blocks of a model into a rectilinear grid in one pass of the constructor. Block faces
 * are merged into planes per axis, each block claims the intervals between its planes, FindEdges
 * marks the planes where the field is singular, and SubCells cuts the intervals, finer next to
 * those marks. The cut gives the nodes per axis and a block number per sub-cell, which the lookups
 * read. The order matters, since each step reads the members filled by the one before. Bad
 * geometry is reported through m_ok, not thrown.
 */
#include "ModelGrid.h"

#include <algorithm>
#include <cmath>

namespace validation
{

namespace
{

// Index of the first plane within the SamePlane tolerance of x, or -1. An exact comparison would
// miss faces whose origin + size differs by rounding from the origin of the neighbouring block.
int PlaneIndex(const std::vector<double>& planes, double x)
{
    for (size_t p = 0; p < planes.size(); ++p) {
        if (SamePlane(planes[p], x))
            return static_cast<int>(p);
    }
    return -1;
}

// The sub-cell widths of one interval, graded from its lower and/or upper end.
std::vector<double> SubCells(double length, const GridSizing& sizing, bool rampLow, bool rampHigh)
{
    // The 1e-9 keeps a quotient that rounding left just above a whole number, say 20.0000000001,
    // from adding a sub-cell.
    const int uniform = std::max(sizing.minimum, static_cast<int>(std::ceil(length / sizing.largest - 1e-9)));
    const int ends = (rampLow ? 1 : 0) + (rampHigh ? 1 : 0);
    if (sizing.smallest <= 0.0 || sizing.smallest >= sizing.largest || ends == 0)
        return std::vector<double>(static_cast<size_t>(uniform), length / uniform);
    // Geometric ramps from the graded ends, then equal sub-cells no larger than the largest.
    std::vector<double> ramp;
    double next = sizing.smallest, rest = length;
    // Each pass takes one sub-cell from every graded end, and only while more than the next size
    // remains, so the middle keeps a positive length. Length 0.1, smallest 0.005, growth 2,
    // largest 0.02 with both ends graded: the ramp is 0.005, 0.01, the rest 0.07, and the middle
    // becomes ceil(3.5) = 4 sub-cells of 0.0175.
    while (next < sizing.largest && rest - ends * next > next * sizing.growth) {
        ramp.push_back(next);
        rest -= ends * next;
        next *= sizing.growth;
    }
    const double middleSize = std::min(next, sizing.largest);
    const int middle = std::max(1, static_cast<int>(std::ceil(rest / middleSize - 1e-9)));
    std::vector<double> widths;
    if (rampLow)
        widths = ramp;
    widths.insert(widths.end(), static_cast<size_t>(middle), rest / middle);
    if (rampHigh)
        widths.insert(widths.end(), ramp.rbegin(), ramp.rend());
    // A short interval may leave no room for a ramp and end as a single sub-cell; equal sub-cells
    // then restore the minimum.
    if (static_cast<int>(widths.size()) < sizing.minimum)
        return std::vector<double>(static_cast<size_t>(uniform), length / uniform);
    return widths;
}

} // namespace

ModelGrid::ModelGrid(const ModelData& model, const GridSizing& sizing, int refine)
{
    if (model.blocks.empty()) {
        m_ok = false;
        return;
    }
    for (int a = 0; a < 3; ++a) {
        std::vector<double> all;
        for (const BlockData& b : model.blocks) {
            all.push_back(b.origin[a]);
            all.push_back(b.origin[a] + b.size[a]);
        }
        // Sorting lets the merge below compare each coordinate with the last plane kept; of
        // coordinates that coincide, the lowest stays.
        std::sort(all.begin(), all.end());
        for (double x : all) {
            if (m_planes[a].empty() || !SamePlane(m_planes[a].back(), x))
                m_planes[a].push_back(x);
        }
        m_intervals[a] = static_cast<int>(m_planes[a].size()) - 1;
    }
    m_blockOfInterval.assign(static_cast<size_t>(m_intervals[0]) * m_intervals[1] * m_intervals[2], -1);
    for (size_t b = 0; b < model.blocks.size(); ++b) {
        const BlockData& block = model.blocks[b];
        int from[3], to[3];
        for (int a = 0; a < 3; ++a) {
            from[a] = PlaneIndex(m_planes[a], block.origin[a]);
            to[a] = PlaneIndex(m_planes[a], block.origin[a] + block.size[a]);
            // Also refuses a block so thin that both its faces merged into one plane. The return
            // below then leaves the sub-cell counts at zero, so BlockAt answers -1 everywhere.
            if (from[a] < 0 || to[a] <= from[a])
                m_ok = false;
        }
        if (!m_ok)
            return;
        for (int k = from[2]; k < to[2]; ++k) {
            for (int j = from[1]; j < to[1]; ++j) {
                for (int i = from[0]; i < to[0]; ++i) {
                    int& slot = m_blockOfInterval[IntervalIndex(i, j, k)];
                    if (slot >= 0)
                        m_ok = false; // two blocks in one place
                    slot = static_cast<int>(b);
                }
            }
        }
    }
    // Needs the filled m_blockOfInterval, and must precede the cutting below, which reads m_edges.
    FindEdges(model);
    std::vector<int> interval[3]; // of each sub-cell
    for (int a = 0; a < 3; ++a) {
        // Nothing changes along an axis that every block spans between two faces without flux.
        bool uniform = m_intervals[a] == 1;
        for (const BlockData& b : model.blocks) {
            for (int side = 0; side < 2; ++side) {
                if (model.inputs.at(static_cast<size_t>(b.inputs[a][side])).Kind() != Exchange::ADIABATIC)
                    uniform = false;
            }
        }
        m_nodes[a].push_back(m_planes[a][0]);
        for (int p = 0; p < m_intervals[a]; ++p) {
            const double length = m_planes[a][p + 1] - m_planes[a][p];
            const std::vector<double> widths = uniform ? std::vector<double>{length}
                                                       : SubCells(length, sizing, m_edges[a][static_cast<size_t>(p)],
                                                                  m_edges[a][static_cast<size_t>(p) + 1]);
            const int split = uniform ? 1 : refine;
            double at = m_planes[a][p];
            for (size_t w = 0; w < widths.size(); ++w) {
                for (int r = 1; r <= split; ++r) {
                    const bool last = w + 1 == widths.size() && r == split;
                    // The last node of an interval takes the plane's own coordinate, so that
                    // rounding summed over the widths does not shift it. Otherwise a width of 0.02
                    // from 0.1 with refine 2 gives nodes at 0.11 and 0.12.
                    m_nodes[a].push_back(last ? m_planes[a][p + 1] : at + widths[w] * r / split);
                    interval[a].push_back(p);
                }
                at += widths[w];
            }
        }
        m_n[a] = static_cast<int>(interval[a].size());
    }
    m_block.assign(static_cast<size_t>(m_n[0]) * m_n[1] * m_n[2], -1);
    for (int k = 0; k < m_n[2]; ++k) {
        for (int j = 0; j < m_n[1]; ++j) {
            for (int i = 0; i < m_n[0]; ++i)
                m_block[Index(i, j, k)] =
                    m_blockOfInterval[IntervalIndex(interval[0][static_cast<size_t>(i)],
                                                    interval[1][static_cast<size_t>(j)],
                                                    interval[2][static_cast<size_t>(k)])];
        }
    }
}

int ModelGrid::NodeAt(int axis, double x) const
{
    const std::vector<double>& nodes = m_nodes[axis];
    // The nodes ascend: the first one not below x, or its predecessor, is the only candidate.
    const auto above = std::lower_bound(nodes.begin(), nodes.end(), x);
    // The predecessor counts because a node may lie a rounding error below x; it is also the one
    // candidate when x falls just past the last node.
    for (auto at = above == nodes.begin() ? above : above - 1; at != nodes.end() && at <= above; ++at) {
        if (SamePlane(*at, x))
            return static_cast<int>(at - nodes.begin());
    }
    return -1;
}

void ModelGrid::FindEdges(const ModelData& model)
{
    // What meets across a plane at each position of it: nothing (the same material on both
    // sides, no block on either, or a cut without flux at the model's end, across which the
    // field is mirrored), two materials, or a material and the ambiance of its face. Where that
    // changes from one interval of the plane to the next there is an edge, on this plane and on
    // the plane between the two intervals.
    struct Meeting {
        // Materials below and above the plane and the index of the face's input record, -1 for
        // none. Records compare by index, so two with equal values still make an edge.
        int lower, upper, exposure;
        bool operator==(const Meeting&) const = default;
    };
    auto meeting = [&](int axis, int plane, const int in[3]) {
        int below[3] = {in[0], in[1], in[2]}, above[3] = {in[0], in[1], in[2]};
        below[axis] = plane - 1;
        above[axis] = plane;
        auto blockOf = [&](const int at[3]) {
            // Checked before indexing, since an interval outside the axis would alias another one.
            if (at[axis] < 0 || at[axis] >= m_intervals[axis])
                return -1;
            return m_blockOfInterval[IntervalIndex(at[0], at[1], at[2])];
        };
        const int lb = blockOf(below), ub = blockOf(above);
        if (lb >= 0 && ub >= 0) {
            const int lm = model.blocks[static_cast<size_t>(lb)].material;
            const int um = model.blocks[static_cast<size_t>(ub)].material;
            return lm == um ? Meeting{-1, -1, -1} : Meeting{lm, um, -1};
        }
        if (lb < 0 && ub < 0)
            return Meeting{-1, -1, -1};
        const BlockData& b = model.blocks[static_cast<size_t>(lb >= 0 ? lb : ub)];
        // A block below the plane shows its upper face (side 1) to it, a block above its lower
        // face (side 0).
        const int input = b.inputs[axis][lb >= 0 ? 1 : 0];
        const bool end = plane == 0 || plane == m_intervals[axis];
        if (end && model.inputs.at(static_cast<size_t>(input)).Kind() == Exchange::ADIABATIC)
            return Meeting{-1, -1, -1};
        return lb >= 0 ? Meeting{b.material, -1, input} : Meeting{-1, b.material, input};
    };
    for (int a = 0; a < 3; ++a)
        m_edges[a].assign(static_cast<size_t>(m_intervals[a]) + 1, false);
    for (int axis = 0; axis < 3; ++axis) {
        for (int plane = 0; plane <= m_intervals[axis]; ++plane) {
            for (int d = 1; d <= 2; ++d) {
                const int along = (axis + d) % 3, other = (axis + 3 - d) % 3;
                for (int io = 0; io < m_intervals[other]; ++io) {
                    for (int ia = 1; ia < m_intervals[along]; ++ia) {
                        int before[3], after[3];
                        before[axis] = after[axis] = 0;
                        before[other] = after[other] = io;
                        before[along] = ia - 1;
                        after[along] = ia;
                        if (!(meeting(axis, plane, before) == meeting(axis, plane, after))) {
                            // Two materials side by side along x with a common free face at y = 0
                            // mark both that y plane and the x plane between them. The mark holds
                            // for the whole plane, even if the edge covers part of it, because all
                            // blocks share the sub-cells.
                            m_edges[axis][static_cast<size_t>(plane)] = true;
                            m_edges[along][static_cast<size_t>(ia)] = true;
                        }
                    }
                }
            }
        }
    }
}

} // namespace validation
