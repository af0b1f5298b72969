// An independent discretization of the steady conduction problem of a data file, to judge the
// solver's answers against: the sub-cells of the model's grid (ModelGrid) are its cells, neighbouring
// sub-cells exchange heat through the harmonic conductance of their two half-widths, a free face
// of a block exchanges with its ambiance through the half-width and the surface resistance 1/h,
// an imposed temperature acts through the half-width alone, a face without flux exchanges
// nothing. The cell balances are solved in double by a conjugate gradient preconditioned with a
// multigrid cycle on aggregates of two sub-cells per axis.
#pragma once

#include "DataFileModel.h"
#include "ModelGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace validation
{

class FiniteVolumeReference
{
  public:
    // The cells of ModelGrid (model, sizing, refine).
    FiniteVolumeReference(const ModelData& model, const GridSizing& sizing, int refine = 1);

    // Solves the balances; false when the model does not make a grid (overlapping blocks) or
    // the iteration does not converge.
    bool Solve();

    size_t CellCount() const { return m_cells; }
    int Iterations() const { return m_iterations; }
    int Count(int axis) const { return m_grid.Count(axis); }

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
    size_t Index(int i, int j, int k) const { return m_grid.Index(i, j, k); }
    int BlockAt(int i, int j, int k) const { return m_grid.BlockAt(i, j, k); }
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
    double Width(int axis, int index) const { return m_grid.Width(axis, index); }

    const ModelData& m_model;
    ModelGrid m_grid;
    int m_n[3] = {};
    size_t m_cells = 0;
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
