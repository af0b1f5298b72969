// An independent discretization of the steady conduction problem of a data file, to judge the
// solver's answers against: every interval between the block planes of the model is cut into
// sub-cells (GridSizing), all the blocks share one rectilinear grid of them, neighbouring
// sub-cells exchange heat through the harmonic conductance of their two half-widths, a free face
// of a block exchanges with its ambiance through the half-width and the surface resistance 1/h,
// an imposed temperature acts through the half-width alone, a face without flux exchanges
// nothing. The cell balances are solved in double by a conjugate gradient preconditioned with a
// multigrid cycle on aggregates of two sub-cells per axis.
#pragma once

#include "DataFileModel.h"

#include <algorithm>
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

class FiniteVolumeReference
{
  public:
    // `refine` cuts every sub-cell of the sizing into that many equal ones, so that the grids of
    // refine 1, 2 and 4 halve one another everywhere. An axis along which nothing changes (every
    // block spans it and both its faces normal to it have no flux) gets a single sub-cell.
    FiniteVolumeReference(const ModelData& model, const GridSizing& sizing, int refine = 1);

    // Solves the balances; false when the model does not make a grid (overlapping blocks) or
    // the iteration does not converge.
    bool Solve();

    size_t CellCount() const { return m_cells; }
    int Iterations() const { return m_iterations; }
    int Count(int axis) const { return static_cast<int>(m_nodes[axis].size()) - 1; }

    // Heat flow (W) entering the blocks through the faces whose records name each output, one
    // value per output of the data file: a face adds its flow once for every slot naming it.
    std::vector<double> OutputFlows() const;
    // Sum of the heat flows entering through every free face; `exchanged` gets the sum of
    // their magnitudes.
    double BoundaryImbalance(double& exchanged) const;

    // Surface temperature at a point of a free plane: the face normal to `axis` on `side` of
    // the blocks. The point must be a node of the grid (a corner of blocks is one) where the
    // surface is flat around it, or at its edge on a face without flux that bounds the model
    // (a cut, across which the field is mirrored); otherwise NaN.
    double SurfaceTemperature(const double point[3], int axis, int side) const;

  private:
    size_t Index(int i, int j, int k) const
    {
        return static_cast<size_t>(i) +
               static_cast<size_t>(m_n[0]) *
                   (static_cast<size_t>(j) + static_cast<size_t>(m_n[1]) * static_cast<size_t>(k));
    }
    size_t IntervalIndex(int i, int j, int k) const
    {
        return static_cast<size_t>(i) +
               static_cast<size_t>(m_intervals[0]) *
                   (static_cast<size_t>(j) + static_cast<size_t>(m_intervals[1]) * static_cast<size_t>(k));
    }
    int BlockAt(int i, int j, int k) const;
    // Marks the planes that carry edges, where what meets across a plane changes along it.
    void FindEdges();
    // A face of a sub-cell of a block: to the sub-cell of a block across it (`neighbour`, and
    // `g` the conductance between the two centres) or free (-1; `g` the conductance to the
    // ambiance at `t`, `q` an imposed flow).
    struct SubFace {
        size_t cell;
        int at[3];
        int axis;
        int side;
        int block;
        int neighbour;
        size_t across;
        double area;
        double half; // resistance of the half-width, m2.K/W
        double g, t, q;
    };
    SubFace FaceOf(int i, int j, int k, int axis, int side) const;
    template <class F> void ForEachFace(F visit) const;
    // Heat entering the cell through the face.
    double Flow(const SubFace& f) const;
    // Surface temperature of the free sub-face of cell (i, j, k) on (axis, side); NaN when it is
    // not free.
    double SubFaceTemperature(int i, int j, int k, int axis, int side) const;
    double Width(int axis, int index) const { return m_nodes[axis][index + 1] - m_nodes[axis][index]; }

    const ModelData& m_model;
    bool m_ok = true;
    std::vector<double> m_nodes[3];
    std::vector<int> m_interval[3]; // interval of each sub-cell
    std::vector<double> m_planes[3];
    std::vector<int> m_blockOfInterval;
    int m_intervals[3] = {};
    std::vector<bool> m_edges[3]; // per plane of each axis
    int m_n[3] = {};
    size_t m_cells = 0;
    std::vector<int> m_block; // per sub-cell, -1 outside every block
    std::vector<double> m_temperature;
    int m_iterations = 0;
};

// A value of the reference from grids that halve one another (refine 1, 2, 4, ...).
struct Extrapolation {
    double value;
    // The estimated error of the finest grid's value, the correction that the extrapolation made.
    double error;
    double order; // of the convergence seen over the last three grids; 0 when not estimated
};

// Richardson extrapolation over the last three grids, with the order their two changes show:
// near the edges the field is singular and the order lies below 2. With two grids, the finest
// value with the last change as its error; with changes that do not shrink by a fifth at least
// from one grid to the next, the finest value with the larger change as its error.
inline Extrapolation Extrapolate(const std::vector<double>& values)
{
    const size_t n = values.size();
    if (n == 0)
        return {0.0, 0.0, 0.0};
    const double finest = values[n - 1];
    if (n == 1)
        return {finest, 0.0, 0.0};
    const double last = finest - values[n - 2];
    if (n == 2)
        return {finest, std::fabs(last), 0.0};
    const double before = values[n - 2] - values[n - 3];
    if (std::fabs(last) <= 1e-12 * std::fabs(finest))
        return {finest, std::fabs(last), 0.0};
    const double ratio = before / last;
    if (ratio <= 1.25)
        return {finest, std::max(std::fabs(last), std::fabs(before)), 0.0};
    const double correction = last / (ratio - 1.0);
    return {finest + correction, std::fabs(correction), std::log2(ratio)};
}

} // namespace validation
