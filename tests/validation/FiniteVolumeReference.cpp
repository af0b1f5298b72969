/*
 * Balances the heat exchanged through the six faces of each grid cell that lies in a block, with
 * one temperature per cell centre, and reads flows and surface temperatures back from the
 * solution. FaceOf turns a face into a conductance and a load; Solve assembles the system from
 * those, and Flow applies the same numbers to the solved temperatures, so reported flows match the
 * balances that were solved. The system goes to a conjugate gradient preconditioned by Multigrid,
 * which coarsens Level boxes down to one small enough for DenseSolve. Solve has to run before the
 * result methods, which otherwise return zeros or NaN.
 */
#include "FiniteVolumeReference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace validation
{

namespace
{

// One level of the multigrid: the cell balances diag·T − Σ g·T(neighbour) = r on a box of
// cells, a link per cell to its upper neighbour on each axis (0 at the box's end and where
// either cell is outside the blocks).
struct Level {
    int n[3] = {1, 1, 1};
    std::vector<double> diag;
    // Conductances are stored positive, at the lower cell of each pair; the matrix entry is their
    // negative. The link between c and its lower neighbour is therefore found at c - stride.
    std::vector<double> link[3];
    std::vector<char> active;
    size_t stride[3] = {1, 1, 1};

    size_t Size() const { return diag.size(); }
    // The first axis varies fastest: 4 x 3 x 2 cells give strides 1, 4, 12 and 24 cells. Cells
    // start inactive, with a zero diagonal and no links, so contributions can be added directly.
    void Resize(const int counts[3])
    {
        for (int a = 0; a < 3; ++a)
            n[a] = counts[a];
        stride[1] = static_cast<size_t>(n[0]);
        stride[2] = stride[1] * static_cast<size_t>(n[1]);
        const size_t size = stride[2] * static_cast<size_t>(n[2]);
        diag.assign(size, 0.0);
        active.assign(size, 0);
        for (auto& l : link)
            l.assign(size, 0.0);
    }

    // y = K x
    void Multiply(const std::vector<double>& x, std::vector<double>& y) const
    {
        y.resize(Size());
        for (size_t c = 0; c < Size(); ++c)
            y[c] = diag[c] * x[c];
        for (int a = 0; a < 3; ++a) {
            const size_t s = stride[a];
            const std::vector<double>& g = link[a];
            // The bound only keeps c + s inside the array. On a box 4 cells wide, cell 3 plus
            // stride 1 is cell 4, the start of the next row; the zero link at the end of a row is
            // what keeps the two apart.
            for (size_t c = 0; c + s < Size(); ++c) {
                if (g[c] != 0.0) {
                    y[c] -= g[c] * x[c + s];
                    y[c + s] -= g[c] * x[c];
                }
            }
        }
    }

    double Neighbours(const std::vector<double>& x, size_t c) const
    {
        double s = 0;
        for (int a = 0; a < 3; ++a) {
            const size_t st = stride[a];
            if (c + st < Size())
                s += link[a][c] * x[c + st];
            if (c >= st)
                s += link[a][c - st] * x[c - st];
        }
        return s;
    }

    // Gauss-Seidel in place: a cell already uses the values its lower neighbours received in this
    // sweep. The division needs a positive diagonal on active cells, which Solve checks on the
    // finest level.
    void SweepForward(const std::vector<double>& r, std::vector<double>& x) const
    {
        for (size_t c = 0; c < Size(); ++c) {
            if (active[c])
                x[c] = (r[c] + Neighbours(x, c)) / diag[c];
        }
    }
    // The exact reverse order of SweepForward, which makes the pair adjoint to each other.
    // Changing the order of one sweep alone would break the symmetry of the preconditioner.
    void SweepBackward(const std::vector<double>& r, std::vector<double>& x) const
    {
        for (size_t c = Size(); c-- > 0;) {
            if (active[c])
                x[c] = (r[c] + Neighbours(x, c)) / diag[c];
        }
    }
};

// The aggregate of a cell on the next level: two cells per axis, an axis of one cell kept.
int Parent(int index, int count)
{
    // Five cells go to aggregates 0, 0, 1, 1, 2: with an odd count the last cell is alone, which
    // is why Coarsen rounds its counts up.
    return count > 1 ? index / 2 : 0;
}

// The next level as the Galerkin product of the piecewise-constant prolongation: the links
// crossing between two aggregates add up, the links inside one leave the diagonal.
std::unique_ptr<Level> Coarsen(const Level& fine)
{
    int counts[3];
    for (int a = 0; a < 3; ++a)
        counts[a] = fine.n[a] > 1 ? (fine.n[a] + 1) / 2 : 1;
    auto coarse = std::make_unique<Level>();
    coarse->Resize(counts);
    for (int k = 0; k < fine.n[2]; ++k) {
        for (int j = 0; j < fine.n[1]; ++j) {
            for (int i = 0; i < fine.n[0]; ++i) {
                const size_t c = i + fine.stride[1] * j + fine.stride[2] * k;
                if (!fine.active[c])
                    continue;
                const int fi[3] = {i, j, k};
                int pi[3];
                for (int a = 0; a < 3; ++a)
                    pi[a] = Parent(fi[a], fine.n[a]);
                const size_t p = pi[0] + coarse->stride[1] * pi[1] + coarse->stride[2] * pi[2];
                coarse->active[p] = 1;
                coarse->diag[p] += fine.diag[c];
                for (int a = 0; a < 3; ++a) {
                    const double g = fine.link[a][c];
                    if (g == 0.0)
                        continue;
                    // An inner link sits in the diagonals of both its cells and in two
                    // off-diagonal entries, so summing the four entries cancels it. Two cells
                    // linked by 3, each with an outside exchange of 1, have diagonals 4 and 4; 8 -
                    // 2 x 3 leaves 2, the outside exchange of the pair. A nonzero link guarantees
                    // that the cell at fi[a] + 1 exists.
                    if (Parent(fi[a] + 1, fine.n[a]) == pi[a])
                        coarse->diag[p] -= 2.0 * g;
                    else
                        coarse->link[a][p] += g;
                }
            }
        }
    }
    // An aggregate without an active cell gets an identity row, with no link to the others.
    for (size_t c = 0; c < coarse->Size(); ++c) {
        if (!coarse->active[c])
            coarse->diag[c] = 1.0;
    }
    return coarse;
}

// Dense Cholesky factor of the smallest level, over its active cells.
struct DenseSolve {
    // Maps a row of the dense matrix to its cell on the level; inactive cells have no row.
    std::vector<size_t> cells;
    // Row-major, m x m. After the constructor the lower triangle holds the factor; the upper one
    // still holds entries of the original matrix and must not be read as part of the factor.
    std::vector<double> factor;
    bool ok = true;

    explicit DenseSolve(const Level& level)
    {
        for (size_t c = 0; c < level.Size(); ++c) {
            if (level.active[c])
                cells.push_back(c);
        }
        const size_t m = cells.size();
        std::vector<size_t> position(level.Size(), m);
        for (size_t r = 0; r < m; ++r)
            position[cells[r]] = r;
        factor.assign(m * m, 0.0);
        for (size_t r = 0; r < m; ++r) {
            const size_t c = cells[r];
            factor[r * m + r] = level.diag[c];
            for (int a = 0; a < 3; ++a) {
                const size_t s = level.stride[a];
                if (c + s < level.Size() && level.link[a][c] != 0.0) {
                    // A link joins two active cells, so the position found here is a real row and
                    // not the filler value m.
                    const size_t q = position[c + s];
                    factor[r * m + q] = factor[q * m + r] = -level.link[a][c];
                }
            }
        }
        for (size_t j = 0; j < m; ++j) {
            double d = factor[j * m + j];
            for (size_t k = 0; k < j; ++k)
                d -= factor[j * m + k] * factor[j * m + k];
            // A pivot that is not positive means the matrix is not positive definite, as when
            // linked cells exchange with nothing else. Two cells joined by 4 give the rows (4, -4)
            // and (-4, 4): the first pivot is 2, the entry below it -2, and the second pivot 4 - 4
            // = 0.
            if (d <= 0) {
                ok = false;
                return;
            }
            d = std::sqrt(d);
            factor[j * m + j] = d;
            for (size_t i = j + 1; i < m; ++i) {
                double s = factor[i * m + j];
                for (size_t k = 0; k < j; ++k)
                    s -= factor[i * m + k] * factor[j * m + k];
                factor[i * m + j] = s / d;
            }
        }
    }

    // Forward substitution with the factor, then backward with its transpose, read from the same
    // lower triangle as factor[k * m + i]. Inactive cells get zero.
    void Apply(const std::vector<double>& r, std::vector<double>& x) const
    {
        const size_t m = cells.size();
        std::vector<double> y(m);
        for (size_t i = 0; i < m; ++i) {
            double s = r[cells[i]];
            for (size_t k = 0; k < i; ++k)
                s -= factor[i * m + k] * y[k];
            y[i] = s / factor[i * m + i];
        }
        for (size_t i = m; i-- > 0;) {
            double s = y[i];
            for (size_t k = i + 1; k < m; ++k)
                s -= factor[k * m + i] * y[k];
            y[i] = s / factor[i * m + i];
        }
        std::fill(x.begin(), x.end(), 0.0);
        for (size_t i = 0; i < m; ++i)
            x[cells[i]] = y[i];
    }
};

class Multigrid
{
  public:
    explicit Multigrid(std::unique_ptr<Level> finest)
    {
        m_levels.push_back(std::move(finest));
        // Factoring costs the cube of the cell count, hence the size limit. A 40 x 40 x 40 grid
        // gives levels of 64000, 8000, 1000 and 125 cells. A grid of 800 cells or fewer has a
        // single level, so Apply is then a direct solve.
        while (m_levels.back()->Size() > 800) {
            const Level& last = *m_levels.back();
            if (last.n[0] == 1 && last.n[1] == 1 && last.n[2] == 1)
                break;
            m_levels.push_back(Coarsen(last));
        }
        m_coarsest = std::make_unique<DenseSolve>(*m_levels.back());
        // Sized once here because Cycle holds a reference to its entry across the recursive calls;
        // growing the vector there would invalidate it.
        m_work.resize(m_levels.size());
    }

    bool Ok() const { return m_coarsest->ok; }
    const Level& Finest() const { return *m_levels.front(); }

    // z = M⁻¹ r by one W-cycle: forward sweeps down, backward sweeps up, so that M is
    // symmetric as the conjugate gradient needs; two coarse corrections per level make up for
    // the crude piecewise-constant prolongation of the aggregates.
    void Apply(const std::vector<double>& r, std::vector<double>& z) { Cycle(0, r, z); }

  private:
    struct Work {
        std::vector<double> residual, coarseRhs, coarseX;
    };

    // Approximately solves level l for r, starting from zero; r and z must be different vectors,
    // as z is cleared first. Each level hands its own coarseRhs and coarseX down, so deeper calls
    // do not overwrite them. With two corrections per level, four levels mean eight dense solves
    // per Apply.
    void Cycle(size_t l, const std::vector<double>& r, std::vector<double>& z)
    {
        const Level& level = *m_levels[l];
        z.assign(level.Size(), 0.0);
        if (l + 1 == m_levels.size()) {
            m_coarsest->Apply(r, z);
            return;
        }
        Work& w = m_work[l];
        const Level& coarse = *m_levels[l + 1];
        level.SweepForward(r, z);
        for (int correction = 0; correction < 2; ++correction) {
            // The residual is recomputed before each correction, so the second one works on what
            // the first left over.
            level.Multiply(z, w.residual);
            for (size_t c = 0; c < level.Size(); ++c)
                w.residual[c] = level.active[c] ? r[c] - w.residual[c] : 0.0;
            w.coarseRhs.assign(coarse.Size(), 0.0);
            // Residuals are summed into the aggregate and the correction is copied back unchanged
            // to its cells. These two transfers are transposes of each other and match the sums in
            // Coarsen; altering one requires altering the other and the coarse matrix.
            ForEachParent(level, coarse, [&](size_t c, size_t p) { w.coarseRhs[p] += w.residual[c]; });
            Cycle(l + 1, w.coarseRhs, w.coarseX);
            ForEachParent(level, coarse, [&](size_t c, size_t p) { z[c] += w.coarseX[p]; });
        }
        level.SweepBackward(r, z);
    }

    template <class F> static void ForEachParent(const Level& fine, const Level& coarse, F f)
    {
        for (int k = 0; k < fine.n[2]; ++k) {
            const size_t pk = coarse.stride[2] * Parent(k, fine.n[2]);
            for (int j = 0; j < fine.n[1]; ++j) {
                const size_t pj = pk + coarse.stride[1] * Parent(j, fine.n[1]);
                const size_t row = fine.stride[1] * j + fine.stride[2] * k;
                for (int i = 0; i < fine.n[0]; ++i) {
                    if (fine.active[row + i])
                        f(row + i, pj + Parent(i, fine.n[0]));
                }
            }
        }
    }

    std::vector<std::unique_ptr<Level>> m_levels;
    std::unique_ptr<DenseSolve> m_coarsest;
    std::vector<Work> m_work;
};

double Dot(const std::vector<double>& a, const std::vector<double>& b)
{
    double s = 0;
    for (size_t i = 0; i < a.size(); ++i)
        s += a[i] * b[i];
    return s;
}

} // namespace

FiniteVolumeReference::FiniteVolumeReference(const ModelData& model, const GridSizing& sizing, int refine)
    : m_model(model), m_grid(model, sizing, refine)
{
    if (!m_grid.Ok())
        return;
    for (int a = 0; a < 3; ++a)
        m_n[a] = m_grid.Count(a);
    m_cells = m_grid.CellCount();
}

// The cell must lie in a block, since its conductivity is looked up without a check; both callers
// test that first. The neighbour may be outside the grid or in no block, which makes the face a
// boundary.
FiniteVolumeReference::SubFace FiniteVolumeReference::FaceOf(int i, int j, int k, int axis, int side) const
{
    // Solve and Flow use g, t and q of a boundary face without looking at its kind, so terms a
    // case below does not set rely on this initialization.
    SubFace f{};
    f.at[0] = i;
    f.at[1] = j;
    f.at[2] = k;
    f.axis = axis;
    f.side = side;
    f.cell = Index(i, j, k);
    f.block = BlockAt(i, j, k);
    f.area = 1.0;
    for (int a = 0; a < 3; ++a) {
        if (a != axis)
            f.area *= Width(a, f.at[a]);
    }
    const BlockData& b = m_model.blocks[static_cast<size_t>(f.block)];
    // Thermal resistance per unit area from the cell centre to the face.
    f.half = 0.5 * Width(axis, f.at[axis]) / b.conductivity;
    int next[3] = {i, j, k};
    next[axis] += side ? 1 : -1;
    f.neighbour = BlockAt(next[0], next[1], next[2]);
    if (f.neighbour >= 0) {
        f.across = Index(next[0], next[1], next[2]);
        const double lambda = m_model.blocks[static_cast<size_t>(f.neighbour)].conductivity;
        // The two half-cells are resistances in series. Half-widths of 0.05 with conductivities
        // 1.75 and 0.04 give 0.0286 + 1.25, hence 0.782 per unit area. The result is the same from
        // either side of the face.
        f.g = f.area / (f.half + 0.5 * Width(axis, next[axis]) / lambda);
        return f;
    }
    const AmbianceData& input = m_model.inputs.at(static_cast<size_t>(b.inputs[axis][side]));
    switch (input.Kind()) {
    case Exchange::AMBIENT:
        // The surface film 1 / h adds to the half-cell: a resistance of 0.025 with h = 10 gives 1
        // / 0.125 = 8 per unit area. An imposed temperature acts on the face itself and has no
        // film.
        f.g = f.area / (f.half + 1.0 / input.h);
        f.t = input.temperature;
        break;
    case Exchange::IMPOSED:
        f.g = f.area / f.half;
        f.t = input.temperature;
        break;
    case Exchange::FLUX:
        // Positive when entering the block, and independent of the cell's temperature, so it only
        // adds to the right-hand side.
        f.q = input.flux * f.area;
        break;
    case Exchange::ADIABATIC:
        break;
    }
    return f;
}

// A face between two cells is visited twice, once from each cell, and a boundary face once.
// Visitors that add things up must allow for this.
template <class F> void FiniteVolumeReference::ForEachFace(F visit) const
{
    for (int k = 0; k < m_n[2]; ++k) {
        for (int j = 0; j < m_n[1]; ++j) {
            for (int i = 0; i < m_n[0]; ++i) {
                if (BlockAt(i, j, k) < 0)
                    continue;
                for (int a = 0; a < 3; ++a) {
                    for (int side = 0; side < 2; ++side)
                        visit(FaceOf(i, j, k, a, side));
                }
            }
        }
    }
}

// Positive into f.cell, so the two visits of a shared face give opposite values.
double FiniteVolumeReference::Flow(const SubFace& f) const
{
    if (f.neighbour >= 0)
        return f.g * (m_temperature[f.across] - m_temperature[f.cell]);
    return f.g * (f.t - m_temperature[f.cell]) + f.q;
}

bool FiniteVolumeReference::Solve()
{
    if (!m_grid.Ok())
        return false;
    auto level = std::make_unique<Level>();
    level->Resize(m_n);
    std::vector<double> rhs(m_cells, 0.0);
    ForEachFace([&](const SubFace& f) {
        level->active[f.cell] = 1;
        if (f.neighbour < 0) {
            level->diag[f.cell] += f.g;
            rhs[f.cell] += f.g * f.t + f.q;
        } else if (f.side == 1) {
            // Taking only the upper side counts each shared face once, and f.cell is then the
            // lower cell, where Level expects the link. Both cells receive the conductance on
            // their diagonal.
            level->link[f.axis][f.cell] = f.g;
            level->diag[f.cell] += f.g;
            level->diag[f.across] += f.g;
        }
    });
    for (size_t c = 0; c < m_cells; ++c) {
        if (!level->active[c])
            level->diag[c] = 1.0;
        else if (level->diag[c] <= 0.0)
            return false; // a block without any exchange: no steady state
    }

    Multigrid mg(std::move(level));
    if (!mg.Ok())
        return false;
    // The level was moved into the multigrid, so the matrix is reached through it from here on.
    const Level& k = mg.Finest();
    std::vector<double>& x = m_temperature;
    x.assign(m_cells, 0.0);
    std::vector<double> r = rhs, z, p, q;
    const double bnorm = std::sqrt(Dot(rhs, rhs));
    // Without loads, the zero field already in x is the solution.
    if (bnorm == 0.0)
        return true;
    mg.Apply(r, z);
    p = z;
    double rz = Dot(r, z);
    // The flows need some seven digits; a residual of 1e-9 of the loads leaves them at 1e-9.
    for (m_iterations = 0; m_iterations < 500; ++m_iterations) {
        // Measured on the residual updated along with x, relative to the loads. Cells outside the
        // blocks keep zero in r, z and p, so they do not affect the sums.
        if (std::sqrt(Dot(r, r)) <= 1e-9 * bnorm)
            return true;
        k.Multiply(p, q);
        const double alpha = rz / Dot(p, q);
        for (size_t c = 0; c < m_cells; ++c) {
            x[c] += alpha * p[c];
            r[c] -= alpha * q[c];
        }
        mg.Apply(r, z);
        const double next = Dot(r, z);
        const double beta = next / rz;
        rz = next;
        for (size_t c = 0; c < m_cells; ++c)
            p[c] = z[c] + beta * p[c];
    }
    return false;
}

std::vector<double> FiniteVolumeReference::OutputFlows() const
{
    std::vector<double> flows(m_model.outputs.size(), 0.0);
    if (m_temperature.size() != m_cells)
        return flows;
    ForEachFace([&](const SubFace& f) {
        // A face between two different blocks is kept and counted from both sides, with opposite
        // signs, each in the outputs of its own block. If both sides name the same output, the two
        // cancel there.
        if (f.neighbour == f.block)
            return; // inside the block
        const BlockData& b = m_model.blocks[static_cast<size_t>(f.block)];
        const double flow = Flow(f);
        // Each entry of b.outputs names an output for this face, so one flow can count in several
        // outputs.
        for (const auto& slot : b.outputs)
            flows[static_cast<size_t>(slot[f.axis][f.side])] += flow;
    });
    return flows;
}

// Returns the net flow into the blocks, near zero at steady state, and sets exchanged to the sum
// of magnitudes, which gives the scale to judge it by: 5 entering and 5 leaving give 0 and 10.
double FiniteVolumeReference::BoundaryImbalance(double& exchanged) const
{
    double sum = 0;
    exchanged = 0;
    if (m_temperature.size() != m_cells)
        return sum;
    ForEachFace([&](const SubFace& f) {
        if (f.neighbour >= 0)
            return;
        const double flow = Flow(f);
        sum += flow;
        exchanged += std::fabs(flow);
    });
    return sum;
}

// NaN unless the cell is in a block and the face is free. With a cell at 10, an ambiance at 20, h
// = 10 and a half resistance of 0.025, the flow is 80 per unit area and the face is at 10 + 80 x
// 0.025 = 12, which is also 20 - 80 / 10.
double FiniteVolumeReference::SubFaceTemperature(int i, int j, int k, int axis, int side) const
{
    if (BlockAt(i, j, k) < 0)
        return std::numeric_limits<double>::quiet_NaN();
    const SubFace f = FaceOf(i, j, k, axis, side);
    if (f.neighbour >= 0)
        return std::numeric_limits<double>::quiet_NaN();
    // The flow entering through the face crosses the half-width from the face to the centre.
    return m_temperature[f.cell] + Flow(f) / f.area * f.half;
}

double FiniteVolumeReference::SurfaceTemperature(const double point[3], int axis, int side) const
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (m_temperature.size() != m_cells)
        return nan;
    // The layer of cells whose face on (axis, side) lies in the point's plane.
    int layer = -1;
    for (int n = 0; n < m_n[axis]; ++n) {
        // Cell n lies between planes n and n + 1. With planes at 0, 0.1, 0.2 and 0.3, a point at
        // 0.2 picks cell 1 for side 1 and cell 2 for side 0.
        if (SamePlane(m_grid.Nodes(axis)[static_cast<size_t>(side ? n + 1 : n)], point[axis]))
            layer = n;
    }
    if (layer < 0)
        return nan;
    // The point is a node of the grid: on each in-plane axis it has a sub-cell below and above
    // it, and the value there is the linear one between the centres of their faces.
    const int inPlane[2] = {(axis + 1) % 3, (axis + 2) % 3};
    int node[2];
    for (int d = 0; d < 2; ++d) {
        const std::vector<double>& nodes = m_grid.Nodes(inPlane[d]);
        node[d] = -1;
        for (size_t n = 0; n < nodes.size(); ++n) {
            if (SamePlane(nodes[n], point[inPlane[d]]))
                node[d] = static_cast<int>(n);
        }
        if (node[d] < 0)
            return nan;
    }
    double t[2][2];
    for (int p = 0; p < 2; ++p) {
        for (int q = 0; q < 2; ++q) {
            int at[3];
            at[axis] = layer;
            // Node n has cell n - 1 below it and cell n above it. At node 0 the lower cell would
            // be -1; it is replaced by cell 0, so both samples come from the same cell.
            const int wanted[2] = {node[0] - 1 + p, node[1] - 1 + q};
            for (int d = 0; d < 2; ++d) {
                const int a = inPlane[d];
                at[a] = wanted[d];
                // Beyond the model's end the field is mirrored when the model is cut there by a
                // face without flux.
                if (at[a] < 0 || at[a] >= m_n[a])
                    at[a] = at[a] < 0 ? 0 : m_n[a] - 1;
            }
            t[p][q] = SubFaceTemperature(at[0], at[1], at[2], axis, side);
            if (std::isnan(t[p][q]))
                return nan; // the surface bends or ends here
            for (int d = 0; d < 2; ++d) {
                const int a = inPlane[d];
                if (wanted[d] == at[a])
                    continue;
                const BlockData& b = m_model.blocks[static_cast<size_t>(BlockAt(at[0], at[1], at[2]))];
                // The mirroring holds only if the block's face on the side that was left carries
                // no flux; with another exchange there, no value is given.
                const int outward = wanted[d] < 0 ? 0 : 1;
                if (m_model.inputs.at(static_cast<size_t>(b.inputs[a][outward])).Kind() != Exchange::ADIABATIC)
                    return nan;
            }
        }
    }
    double w[2][2];
    for (int d = 0; d < 2; ++d) {
        const int a = inPlane[d];
        // At an end of the grid both samples are the same cell, so equal weights return its value.
        const bool both = node[d] - 1 >= 0 && node[d] < m_n[a];
        const double lower = both ? 0.5 * Width(a, node[d] - 1) : 1.0;
        const double upper = both ? 0.5 * Width(a, node[d]) : 1.0;
        // Each weight uses the opposite half-width, so the nearer centre counts more: cells 0.02
        // and 0.06 wide have half-widths 0.01 and 0.03, giving weights 0.75 below and 0.25 above.
        // The weights of an axis sum to one.
        w[d][0] = upper / (lower + upper);
        w[d][1] = lower / (lower + upper);
    }
    double sum = 0;
    for (int p = 0; p < 2; ++p) {
        for (int q = 0; q < 2; ++q)
            sum += w[0][p] * w[1][q] * t[p][q];
    }
    return sum;
}

} // namespace validation
