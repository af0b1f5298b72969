// The rectilinear grid that the independent references lay over the blocks of a data file: every
// interval between the block planes of the model is cut into sub-cells (GridSizing), all the
// blocks share them, and every sub-cell belongs to the block that holds it or to none. The
// finite-volume reference takes the sub-cells as its cells, the finite-element reference as its
// elements.
#pragma once

#include "DataFileModel.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace validation
{

// How the intervals between the block planes are cut. Without `smallest`, every interval gets
// max(minimum, ceil(length / largest)) equal sub-cells. With it, the sub-cells start at that
// size at the planes that carry edges, where blocks of different materials or conditions meet
// along a line, and grow by `growth` from one to the next up to `largest`: the field is
// singular along such edges, and with equal sub-cells the error of a flow shrinks only about
// linearly with their size.
struct GridSizing {
    double largest = 0.01;
    int minimum = 2;
    double smallest = 0.0;
    double growth = 1.3;
};

// Block planes closer than this are one plane: the data file writes seven significant digits.
inline bool SamePlane(double a, double b)
{
    return std::fabs(a - b) <= 1e-7 * (1.0 + std::fabs(a));
}

class ModelGrid
{
  public:
    // `refine` cuts every sub-cell of the sizing into that many equal ones, so that the grids of
    // refine 1, 2 and 4 halve one another everywhere. An axis along which nothing changes (every
    // block spans it and both its faces normal to it have no flux) gets a single sub-cell.
    ModelGrid(const ModelData& model, const GridSizing& sizing, int refine);

    // False when the blocks do not make a grid (no block, or blocks that overlap).
    bool Ok() const { return m_ok; }
    // Sub-cells along an axis, and their nodes (Count + 1 coordinates).
    int Count(int axis) const { return m_n[axis]; }
    const std::vector<double>& Nodes(int axis) const { return m_nodes[axis]; }
    double Width(int axis, int index) const { return m_nodes[axis][index + 1] - m_nodes[axis][index]; }
    // The block that holds sub-cell (i, j, k), -1 for none or an address outside the grid.
    int BlockAt(int i, int j, int k) const
    {
        if (i < 0 || j < 0 || k < 0 || i >= m_n[0] || j >= m_n[1] || k >= m_n[2])
            return -1;
        return m_block[Index(i, j, k)];
    }
    size_t Index(int i, int j, int k) const
    {
        return static_cast<size_t>(i) +
               static_cast<size_t>(m_n[0]) *
                   (static_cast<size_t>(j) + static_cast<size_t>(m_n[1]) * static_cast<size_t>(k));
    }
    size_t CellCount() const { return m_block.size(); }
    // The index of the node at coordinate x along an axis, -1 when no node lies there.
    int NodeAt(int axis, double x) const;

  private:
    size_t IntervalIndex(int i, int j, int k) const
    {
        return static_cast<size_t>(i) +
               static_cast<size_t>(m_intervals[0]) *
                   (static_cast<size_t>(j) + static_cast<size_t>(m_intervals[1]) * static_cast<size_t>(k));
    }
    // Marks the planes that carry edges, where what meets across a plane changes along it.
    void FindEdges(const ModelData& model);

    bool m_ok = true;
    std::vector<double> m_planes[3];
    std::vector<int> m_blockOfInterval;
    int m_intervals[3] = {};
    std::vector<bool> m_edges[3]; // per plane of each axis
    std::vector<double> m_nodes[3];
    int m_n[3] = {};
    std::vector<int> m_block; // per sub-cell, -1 outside every block
};

} // namespace validation
