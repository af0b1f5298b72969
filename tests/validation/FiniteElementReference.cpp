#include "FiniteElementReference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

namespace validation
{

namespace
{

// Runs body(begin, end) over [0, count) in pieces on a few threads (at most four), or on the
// calling thread alone for little work. The threads block rather than spin: the tests run side by
// side, and threads that wait by spinning for a peer that has no core are what makes parallel
// code slow on a loaded machine.
template <class F> void ParallelFor(long count, long least, F body)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const long threads = std::min<long>({4, static_cast<long>(cores), count / std::max(least, 1L)});
    if (threads <= 1) {
        body(0L, count);
        return;
    }
    std::vector<std::thread> pool;
    for (long t = 1; t < threads; ++t)
        pool.emplace_back([&, t] { body(count * t / threads, count * (t + 1) / threads); });
    body(0L, count / threads);
    for (std::thread& thread : pool)
        thread.join();
}

// One level of the multigrid: the balances K T = r on a box of nodes. A trilinear element couples
// every pair of its eight corners, so each node couples with up to 26 neighbours: row c of K is
// held as 27 coefficients, the one of neighbour (i + di, j + dj, k + dk) at slot
// (di + 1) + 3 (dj + 1) + 9 (dk + 1), 0 where the neighbour is beyond the box, outside the
// blocks or fixed. Inactive nodes (outside the blocks, or at an imposed temperature) have no
// coupling and take no part.
constexpr int STENCIL = 27;
constexpr int CENTRE = 13;

int Slot(const int d[3])
{
    return (d[0] + 1) + 3 * (d[1] + 1) + 9 * (d[2] + 1);
}

struct Level {
    int n[3] = {1, 1, 1};
    size_t stride[3] = {1, 1, 1};
    std::vector<double> coordinates[3]; // of the nodes along each axis
    std::vector<double> a;              // STENCIL per node
    std::array<long, STENCIL> shift{};
    std::vector<char> active;

    size_t Size() const { return active.size(); }
    void Resize(const int counts[3])
    {
        for (int d = 0; d < 3; ++d)
            n[d] = counts[d];
        stride[1] = static_cast<size_t>(n[0]);
        stride[2] = stride[1] * static_cast<size_t>(n[1]);
        const size_t size = stride[2] * static_cast<size_t>(n[2]);
        a.assign(size * STENCIL, 0.0);
        active.assign(size, 0);
        for (int s = 0; s < STENCIL; ++s)
            shift[static_cast<size_t>(s)] = (s % 3 - 1) + static_cast<long>(stride[1]) * (s / 3 % 3 - 1) +
                                            static_cast<long>(stride[2]) * (s / 9 - 1);
    }
    size_t At(int i, int j, int k) const { return static_cast<size_t>(i) + stride[1] * j + stride[2] * k; }
    double& Diagonal(size_t c) { return a[c * STENCIL + CENTRE]; }
    double Diagonal(size_t c) const { return a[c * STENCIL + CENTRE]; }
    // Adds v to K(c, c + d) and K(c + d, c), d not 0.
    void AddCoupling(size_t c, const int d[3], double v)
    {
        const int slot = Slot(d);
        a[c * STENCIL + static_cast<size_t>(slot)] += v;
        const size_t m = c + static_cast<size_t>(shift[static_cast<size_t>(slot)]);
        a[m * STENCIL + static_cast<size_t>(STENCIL - 1 - slot)] += v;
    }
    // Sum over the neighbours of row c, K(c, m) x(m); a coefficient of 0 reads nothing, so that the
    // rows at the box's ends never reach beyond it.
    double Neighbours(const std::vector<double>& x, size_t c) const
    {
        const double* row = &a[c * STENCIL];
        double s = 0;
        for (int slot = 0; slot < STENCIL; ++slot) {
            if (slot != CENTRE && row[slot] != 0.0)
                s += row[slot] * x[c + static_cast<size_t>(shift[static_cast<size_t>(slot)])];
        }
        return s;
    }
    // y = K x
    void Multiply(const std::vector<double>& x, std::vector<double>& y) const
    {
        y.resize(Size());
        ParallelFor(static_cast<long>(Size()), 20000, [&](long begin, long end) {
            for (size_t c = static_cast<size_t>(begin); c < static_cast<size_t>(end); ++c)
                y[c] = active[c] ? Diagonal(c) * x[c] + Neighbours(x, c) : 0.0;
        });
    }
    // Gauss-Seidel by lines along an axis: every line of nodes along `axis` solved at once, with
    // its couplings to the other lines as they stand, the lines taken in four colours by the
    // parities of their other two coordinates, the colours in order or in reverse order. On the
    // graded grids the elements are far thinner across the planes that carry edges than along
    // them, and a point-by-point sweep barely smooths along the thin direction; lines along each
    // axis in turn smooth every direction. A trilinear element couples only neighbouring lines,
    // so the lines of one colour do not couple and are solved side by side on the threads.
    void SweepLines(int axis, bool reverse, const std::vector<double>& r, std::vector<double>& x) const
    {
        const int other1 = axis == 0 ? 1 : 0;
        const int other2 = axis == 2 ? 1 : 2;
        const int before = axis == 0 ? 12 : axis == 1 ? 10 : 4; // the slots of the line's neighbours
        const int after = STENCIL - 1 - before;
        const int length = n[axis];
        const size_t step = stride[axis];
        for (int m = 0; m < 4; ++m) {
            const int colour = reverse ? 3 - m : m;
            const int lines1 = (n[other1] - (colour & 1) + 1) / 2;
            const int lines2 = (n[other2] - (colour >> 1) + 1) / 2;
            const int lines = lines1 * lines2;
            ParallelFor(lines, 20000 / std::max(length, 1), [&](long begin, long end) {
                std::vector<double> work(2 * static_cast<size_t>(length));
                double* c = work.data();
                double* d = c + length;
                for (int l = static_cast<int>(begin); l < static_cast<int>(end); ++l) {
                    int at[3] = {0, 0, 0};
                    at[other1] = 2 * (l % lines1) + (colour & 1);
                    at[other2] = 2 * (l / lines1) + (colour >> 1);
                    const size_t first = At(at[0], at[1], at[2]);
                    const bool inside =
                        at[other1] > 0 && at[other1] + 1 < n[other1] && at[other2] > 0 && at[other2] + 1 < n[other2];
                    // Thomas' algorithm on the line's tridiagonal part, the rest of each row on
                    // the right; an inactive node breaks the line and stays as it is.
                    for (int t = 0; t < length; ++t) {
                        const size_t node = first + step * static_cast<size_t>(t);
                        if (!active[node]) {
                            c[t] = 0.0;
                            continue;
                        }
                        const double* row = &a[node * STENCIL];
                        double rhs = r[node];
                        if (inside && t > 0 && t + 1 < length) {
                            // Every neighbour exists: no test.
                            const double* around = &x[node];
                            for (int slot = 0; slot < STENCIL; ++slot)
                                rhs -= row[slot] * around[shift[static_cast<size_t>(slot)]];
                            rhs += row[CENTRE] * around[0] + row[before] * around[-static_cast<long>(step)] +
                                   row[after] * around[step];
                        } else {
                            for (int slot = 0; slot < STENCIL; ++slot) {
                                if (slot != CENTRE && slot != before && slot != after && row[slot] != 0.0)
                                    rhs -= row[slot] * x[node + static_cast<size_t>(shift[static_cast<size_t>(slot)])];
                            }
                        }
                        const bool start = t == 0 || !active[node - step];
                        const double lower = start ? 0.0 : row[before];
                        const double pivot = row[CENTRE] - (start ? 0.0 : lower * c[t - 1]);
                        c[t] = (t + 1 < length ? row[after] : 0.0) / pivot;
                        d[t] = (rhs - (start ? 0.0 : lower * d[t - 1])) / pivot;
                    }
                    for (int t = length; t-- > 0;) {
                        const size_t node = first + step * static_cast<size_t>(t);
                        if (!active[node])
                            continue;
                        const bool last = t + 1 == length || !active[node + step];
                        x[node] = d[t] - (last ? 0.0 : c[t] * x[node + step]);
                    }
                }
            });
        }
    }
};

// The linear interpolation along one axis from the nodes of the next level (every other node,
// the last one always kept) to those of this one: node i takes weight[0] of coarse node
// parent[0] and weight[1] of parent[1] (weight 0 where it is itself a coarse node).
struct AxisInterpolation {
    std::vector<int> parent[2];
    std::vector<double> weight[2];
    std::vector<double> coarse;
};

using Axes = std::array<AxisInterpolation, 3>;

AxisInterpolation Interpolation(const std::vector<double>& nodes)
{
    AxisInterpolation p;
    const int n = static_cast<int>(nodes.size());
    std::vector<int> kept;
    for (int i = 0; i < n; i += 2)
        kept.push_back(i);
    if (kept.back() != n - 1)
        kept.push_back(n - 1);
    for (int i : kept)
        p.coarse.push_back(nodes[static_cast<size_t>(i)]);
    for (auto& v : p.parent)
        v.assign(static_cast<size_t>(n), 0);
    for (auto& v : p.weight)
        v.assign(static_cast<size_t>(n), 0.0);
    size_t left = 0;
    for (int i = 0; i < n; ++i) {
        while (left + 1 < kept.size() && kept[left + 1] <= i)
            ++left;
        const size_t u = static_cast<size_t>(i);
        if (kept[left] == i) {
            p.parent[0][u] = p.parent[1][u] = static_cast<int>(left);
            p.weight[0][u] = 1.0;
            continue;
        }
        const double x0 = nodes[static_cast<size_t>(kept[left])], x1 = nodes[static_cast<size_t>(kept[left + 1])];
        p.parent[0][u] = static_cast<int>(left);
        p.parent[1][u] = static_cast<int>(left) + 1;
        p.weight[1][u] = (nodes[u] - x0) / (x1 - x0);
        p.weight[0][u] = 1.0 - p.weight[1][u];
    }
    return p;
}

// The next level as the Galerkin product P^T K P of the interpolation P (the product of the three
// axes' interpolations): the operator of the trilinear elements on every other node, materials
// and ambiances averaged in. Inactive fine nodes take no part.
std::unique_ptr<Level> Coarsen(const Level& fine, Axes& p)
{
    int counts[3];
    for (int d = 0; d < 3; ++d) {
        p[static_cast<size_t>(d)] = Interpolation(fine.coordinates[d]);
        counts[d] = static_cast<int>(p[static_cast<size_t>(d)].coarse.size());
    }
    auto coarse = std::make_unique<Level>();
    coarse->Resize(counts);
    for (int d = 0; d < 3; ++d)
        coarse->coordinates[d] = p[static_cast<size_t>(d)].coarse;
    // The parents of fine node (i, j, k) along each axis: one or two.
    auto parents = [&](int d, int at, int(&q)[2], double(&w)[2]) {
        const AxisInterpolation& axis = p[static_cast<size_t>(d)];
        const size_t u = static_cast<size_t>(at);
        q[0] = axis.parent[0][u];
        q[1] = axis.parent[1][u];
        w[0] = axis.weight[0][u];
        w[1] = axis.weight[1][u];
        return w[1] != 0.0 ? 2 : 1;
    };
    for (int k = 0; k < fine.n[2]; ++k)
        for (int j = 0; j < fine.n[1]; ++j)
            for (int i = 0; i < fine.n[0]; ++i) {
                const size_t c = fine.At(i, j, k);
                if (!fine.active[c])
                    continue;
                const int at[3] = {i, j, k};
                int qc[3][2];
                double wc[3][2];
                int nc[3];
                for (int d = 0; d < 3; ++d)
                    nc[d] = parents(d, at[d], qc[d], wc[d]);
                const double* row = &fine.a[c * STENCIL];
                for (int slot = 0; slot < STENCIL; ++slot) {
                    if (row[slot] == 0.0)
                        continue;
                    const int to[3] = {i + slot % 3 - 1, j + slot / 3 % 3 - 1, k + slot / 9 - 1};
                    int qm[3][2];
                    double wm[3][2];
                    int nm[3];
                    for (int d = 0; d < 3; ++d)
                        nm[d] = parents(d, to[d], qm[d], wm[d]);
                    for (int x0 = 0; x0 < nc[0]; ++x0)
                        for (int x1 = 0; x1 < nc[1]; ++x1)
                            for (int x2 = 0; x2 < nc[2]; ++x2) {
                                const double wx = wc[0][x0] * wc[1][x1] * wc[2][x2] * row[slot];
                                double* target = &coarse->a[coarse->At(qc[0][x0], qc[1][x1], qc[2][x2]) * STENCIL];
                                for (int y0 = 0; y0 < nm[0]; ++y0)
                                    for (int y1 = 0; y1 < nm[1]; ++y1)
                                        for (int y2 = 0; y2 < nm[2]; ++y2) {
                                            const int d[3] = {qm[0][y0] - qc[0][x0], qm[1][y1] - qc[1][x1],
                                                              qm[2][y2] - qc[2][x2]};
                                            target[Slot(d)] += wx * wm[0][y0] * wm[1][y1] * wm[2][y2];
                                        }
                            }
                }
            }
    for (size_t c = 0; c < coarse->Size(); ++c) {
        coarse->active[c] = coarse->Diagonal(c) > 0.0 ? 1 : 0;
        if (!coarse->active[c]) {
            std::fill(&coarse->a[c * STENCIL], &coarse->a[c * STENCIL] + STENCIL, 0.0);
            coarse->Diagonal(c) = 1.0;
        }
    }
    return coarse;
}

// The interpolation between two levels and its transpose, axis by axis.
struct Transfer {
    // fine += P coarse, on the active fine nodes.
    static void Prolong(const Level& fine, const Level& coarse, const Axes& p, const std::vector<double>& from,
                        std::vector<double>& to, std::vector<double>& t1, std::vector<double>& t2)
    {
        const int nf[3] = {fine.n[0], fine.n[1], fine.n[2]};
        const int nc[3] = {coarse.n[0], coarse.n[1], coarse.n[2]};
        t1.assign(static_cast<size_t>(nf[0]) * nc[1] * nc[2], 0.0);
        for (int k = 0; k < nc[2]; ++k)
            for (int j = 0; j < nc[1]; ++j)
                for (int i = 0; i < nf[0]; ++i)
                    t1[static_cast<size_t>(i) + static_cast<size_t>(nf[0]) * (j + static_cast<size_t>(nc[1]) * k)] =
                        Along(p[0], i, [&](int q) { return from[coarse.At(q, j, k)]; });
        t2.assign(static_cast<size_t>(nf[0]) * nf[1] * nc[2], 0.0);
        for (int k = 0; k < nc[2]; ++k)
            for (int j = 0; j < nf[1]; ++j)
                for (int i = 0; i < nf[0]; ++i)
                    t2[static_cast<size_t>(i) + static_cast<size_t>(nf[0]) * (j + static_cast<size_t>(nf[1]) * k)] =
                        Along(p[1], j, [&](int q) {
                            return t1[static_cast<size_t>(i) +
                                      static_cast<size_t>(nf[0]) * (q + static_cast<size_t>(nc[1]) * k)];
                        });
        for (int k = 0; k < nf[2]; ++k)
            for (int j = 0; j < nf[1]; ++j)
                for (int i = 0; i < nf[0]; ++i) {
                    const size_t c = fine.At(i, j, k);
                    if (fine.active[c])
                        to[c] += Along(p[2], k, [&](int q) {
                            return t2[static_cast<size_t>(i) +
                                      static_cast<size_t>(nf[0]) * (j + static_cast<size_t>(nf[1]) * q)];
                        });
                }
    }
    // coarse = P^T fine (fine 0 on its inactive nodes).
    static void Restrict(const Level& fine, const Level& coarse, const Axes& p, const std::vector<double>& from,
                         std::vector<double>& to, std::vector<double>& t1, std::vector<double>& t2)
    {
        const int nf[3] = {fine.n[0], fine.n[1], fine.n[2]};
        const int nc[3] = {coarse.n[0], coarse.n[1], coarse.n[2]};
        t2.assign(static_cast<size_t>(nf[0]) * nf[1] * nc[2], 0.0);
        for (int k = 0; k < nf[2]; ++k)
            for (int j = 0; j < nf[1]; ++j)
                for (int i = 0; i < nf[0]; ++i)
                    Spread(p[2], k, from[fine.At(i, j, k)], [&](int q, double v) {
                        t2[static_cast<size_t>(i) +
                           static_cast<size_t>(nf[0]) * (j + static_cast<size_t>(nf[1]) * q)] += v;
                    });
        t1.assign(static_cast<size_t>(nf[0]) * nc[1] * nc[2], 0.0);
        for (int k = 0; k < nc[2]; ++k)
            for (int j = 0; j < nf[1]; ++j)
                for (int i = 0; i < nf[0]; ++i)
                    Spread(
                        p[1], j,
                        t2[static_cast<size_t>(i) + static_cast<size_t>(nf[0]) * (j + static_cast<size_t>(nf[1]) * k)],
                        [&](int q, double v) {
                            t1[static_cast<size_t>(i) +
                               static_cast<size_t>(nf[0]) * (q + static_cast<size_t>(nc[1]) * k)] += v;
                        });
        to.assign(coarse.Size(), 0.0);
        for (int k = 0; k < nc[2]; ++k)
            for (int j = 0; j < nc[1]; ++j)
                for (int i = 0; i < nf[0]; ++i)
                    Spread(
                        p[0], i,
                        t1[static_cast<size_t>(i) + static_cast<size_t>(nf[0]) * (j + static_cast<size_t>(nc[1]) * k)],
                        [&](int q, double v) { to[coarse.At(q, j, k)] += v; });
    }

  private:
    template <class F> static double Along(const AxisInterpolation& axis, int at, F value)
    {
        const size_t u = static_cast<size_t>(at);
        double v = axis.weight[0][u] * value(axis.parent[0][u]);
        if (axis.weight[1][u] != 0.0)
            v += axis.weight[1][u] * value(axis.parent[1][u]);
        return v;
    }
    template <class F> static void Spread(const AxisInterpolation& axis, int at, double v, F add)
    {
        if (v == 0.0)
            return;
        const size_t u = static_cast<size_t>(at);
        add(axis.parent[0][u], axis.weight[0][u] * v);
        if (axis.weight[1][u] != 0.0)
            add(axis.parent[1][u], axis.weight[1][u] * v);
    }
};

// Dense Cholesky factor of the smallest level, over its active nodes.
struct DenseSolve {
    std::vector<size_t> nodes;
    std::vector<double> factor;
    bool ok = true;

    explicit DenseSolve(const Level& level)
    {
        for (size_t c = 0; c < level.Size(); ++c) {
            if (level.active[c])
                nodes.push_back(c);
        }
        const size_t m = nodes.size();
        std::vector<size_t> position(level.Size(), m);
        for (size_t r = 0; r < m; ++r)
            position[nodes[r]] = r;
        factor.assign(m * m, 0.0);
        for (size_t r = 0; r < m; ++r) {
            const size_t c = nodes[r];
            for (int slot = 0; slot < STENCIL; ++slot) {
                const double g = level.a[c * STENCIL + static_cast<size_t>(slot)];
                if (g != 0.0) {
                    const size_t q = position[c + static_cast<size_t>(level.shift[static_cast<size_t>(slot)])];
                    if (q < m)
                        factor[r * m + q] = g;
                }
            }
        }
        for (size_t j = 0; j < m; ++j) {
            double d = factor[j * m + j];
            for (size_t k = 0; k < j; ++k)
                d -= factor[j * m + k] * factor[j * m + k];
            if (!(d > 0)) {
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

    void Apply(const std::vector<double>& r, std::vector<double>& x) const
    {
        const size_t m = nodes.size();
        std::vector<double> y(m);
        for (size_t i = 0; i < m; ++i) {
            double s = r[nodes[i]];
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
            x[nodes[i]] = y[i];
    }
};

class Multigrid
{
  public:
    explicit Multigrid(std::unique_ptr<Level> finest)
    {
        m_levels.push_back(std::move(finest));
        while (ActiveCount(*m_levels.back()) > 1000) {
            const Level& last = *m_levels.back();
            if (last.n[0] <= 2 && last.n[1] <= 2 && last.n[2] <= 2)
                break;
            m_interpolations.emplace_back();
            m_levels.push_back(Coarsen(last, m_interpolations.back()));
        }
        m_coarsest = std::make_unique<DenseSolve>(*m_levels.back());
        m_work.resize(m_levels.size());
    }

    bool Ok() const { return m_coarsest->ok; }
    const Level& Finest() const { return *m_levels.front(); }

    // z = M^-1 r by one V-cycle: sweeps of lines along x, y and z going down, along z, y and x in
    // reverse order coming up, so that M is symmetric as the conjugate gradient needs.
    void Apply(const std::vector<double>& r, std::vector<double>& z) { Cycle(0, r, z); }

  private:
    struct Work {
        std::vector<double> residual, coarseRhs, coarseX, t1, t2, line;
    };

    static size_t ActiveCount(const Level& level)
    {
        return static_cast<size_t>(std::count(level.active.begin(), level.active.end(), 1));
    }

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
        const Axes& p = m_interpolations[l];
        for (int axis = 0; axis < 3; ++axis)
            level.SweepLines(axis, false, r, z);
        level.Multiply(z, w.residual);
        for (size_t c = 0; c < level.Size(); ++c)
            w.residual[c] = level.active[c] ? r[c] - w.residual[c] : 0.0;
        Transfer::Restrict(level, coarse, p, w.residual, w.coarseRhs, w.t1, w.t2);
        Cycle(l + 1, w.coarseRhs, w.coarseX);
        Transfer::Prolong(level, coarse, p, w.coarseX, z, w.t1, w.t2);
        for (int axis = 3; axis-- > 0;)
            level.SweepLines(axis, true, r, z);
    }

    std::vector<std::unique_ptr<Level>> m_levels;
    std::vector<Axes> m_interpolations;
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

// The 1-D element matrices of a linear element of length L: stiffness and mass.
double Stiffness(double length, int p, int q)
{
    return (p == q ? 1.0 : -1.0) / length;
}
double Mass(double length, int p, int q)
{
    return length * (p == q ? 2.0 : 1.0) / 6.0;
}

// The element interval that holds coordinate x along nodes, as the candidates [first, last]: both
// elements beside a node that x lies on (within the rounding of the coordinates that the result
// files write), else the one element around x. first > last when x lies outside the nodes.
void Candidates(const std::vector<double>& nodes, double x, int& first, int& last)
{
    const double tolerance = 1e-6 * (1.0 + std::fabs(x));
    const int elements = static_cast<int>(nodes.size()) - 1;
    first = 0;
    last = -1;
    if (x < nodes.front() - tolerance || x > nodes.back() + tolerance)
        return;
    const int above = static_cast<int>(std::lower_bound(nodes.begin(), nodes.end(), x) - nodes.begin());
    for (int n = std::max(above - 1, 0); n <= std::min(above, elements); ++n) {
        if (std::fabs(nodes[static_cast<size_t>(n)] - x) <= tolerance) {
            first = std::max(n - 1, 0);
            last = std::min(n, elements - 1);
            return;
        }
    }
    first = last = std::clamp(above - 1, 0, elements - 1);
}

} // namespace

FiniteElementReference::FiniteElementReference(const ModelData& model, const GridSizing& sizing, int refine)
    : m_model(model), m_grid(model, sizing, refine)
{
    if (!m_grid.Ok())
        return;
    for (int a = 0; a < 3; ++a)
        m_n[a] = m_grid.Count(a) + 1;
}

template <class F> void FiniteElementReference::ForEachFreeFace(F visit) const
{
    for (int k = 0; k < m_grid.Count(2); ++k) {
        for (int j = 0; j < m_grid.Count(1); ++j) {
            for (int i = 0; i < m_grid.Count(0); ++i) {
                const int block = m_grid.BlockAt(i, j, k);
                if (block < 0)
                    continue;
                for (int axis = 0; axis < 3; ++axis) {
                    for (int side = 0; side < 2; ++side) {
                        int next[3] = {i, j, k};
                        next[axis] += side ? 1 : -1;
                        if (m_grid.BlockAt(next[0], next[1], next[2]) >= 0)
                            continue;
                        visit(i, j, k, axis, side, m_model.blocks[static_cast<size_t>(block)].inputs[axis][side]);
                    }
                }
            }
        }
    }
}

bool FiniteElementReference::Solve()
{
    if (!m_grid.Ok())
        return false;
    auto level = std::make_unique<Level>();
    level->Resize(m_n);
    for (int a = 0; a < 3; ++a)
        level->coordinates[a] = m_grid.Nodes(a);
    const size_t size = level->Size();
    std::vector<double> rhs(size, 0.0);
    std::vector<char> fixed(size, 0);
    std::vector<double> fixedValue(size, 0.0);

    // The elements' stiffness.
    for (int k = 0; k < m_grid.Count(2); ++k) {
        for (int j = 0; j < m_grid.Count(1); ++j) {
            for (int i = 0; i < m_grid.Count(0); ++i) {
                const int block = m_grid.BlockAt(i, j, k);
                if (block < 0)
                    continue;
                const double lambda = m_model.blocks[static_cast<size_t>(block)].conductivity;
                const double w[3] = {m_grid.Width(0, i), m_grid.Width(1, j), m_grid.Width(2, k)};
                for (int p = 0; p < 8; ++p) {
                    const int pp[3] = {p & 1, (p >> 1) & 1, (p >> 2) & 1};
                    const size_t node = level->At(i + pp[0], j + pp[1], k + pp[2]);
                    level->active[node] = 1;
                    for (int q = p; q < 8; ++q) {
                        const int qq[3] = {q & 1, (q >> 1) & 1, (q >> 2) & 1};
                        double entry = 0;
                        for (int a = 0; a < 3; ++a) {
                            double term = lambda * Stiffness(w[a], pp[a], qq[a]);
                            for (int b = 0; b < 3; ++b) {
                                if (b != a)
                                    term *= Mass(w[b], pp[b], qq[b]);
                            }
                            entry += term;
                        }
                        if (q == p) {
                            level->Diagonal(node) += entry;
                        } else {
                            const int d[3] = {qq[0] - pp[0], qq[1] - pp[1], qq[2] - pp[2]};
                            level->AddCoupling(node, d, entry);
                        }
                    }
                }
            }
        }
    }

    // The free faces: exchange with the ambiance, imposed temperatures and fluxes.
    ForEachFreeFace([&](int i, int j, int k, int axis, int side, int input) {
        const AmbianceData& a = m_model.inputs.at(static_cast<size_t>(input));
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        const int at[3] = {i, j, k};
        const double wu = m_grid.Width(u, at[u]), wv = m_grid.Width(v, at[v]);
        size_t nodes[4];
        int local[4][2];
        for (int p = 0; p < 4; ++p) {
            int node[3] = {i, j, k};
            node[axis] += side;
            local[p][0] = p & 1;
            local[p][1] = (p >> 1) & 1;
            node[u] += local[p][0];
            node[v] += local[p][1];
            nodes[p] = level->At(node[0], node[1], node[2]);
        }
        switch (a.Kind()) {
        case Exchange::AMBIENT:
            for (int p = 0; p < 4; ++p) {
                rhs[nodes[p]] += a.h * a.temperature * wu * wv / 4.0;
                for (int q = p; q < 4; ++q) {
                    const double entry = a.h * Mass(wu, local[p][0], local[q][0]) * Mass(wv, local[p][1], local[q][1]);
                    if (q == p) {
                        level->Diagonal(nodes[p]) += entry;
                    } else {
                        int d[3] = {0, 0, 0};
                        d[u] = local[q][0] - local[p][0];
                        d[v] = local[q][1] - local[p][1];
                        level->AddCoupling(nodes[p], d, entry);
                    }
                }
            }
            break;
        case Exchange::IMPOSED:
            for (const size_t n : nodes) {
                fixed[n] = 1;
                fixedValue[n] = a.temperature;
            }
            break;
        case Exchange::FLUX:
            for (const size_t n : nodes)
                rhs[n] += a.flux * wu * wv / 4.0;
            break;
        case Exchange::ADIABATIC:
            break;
        }
    });

    // The imposed temperatures leave the unknowns: their couplings move to the right-hand side.
    m_nodeCount = 0;
    for (size_t c = 0; c < size; ++c) {
        m_nodeCount += level->active[c] ? 1 : 0;
        double* row = &level->a[c * STENCIL];
        if (fixed[c] || !level->active[c]) {
            std::fill(row, row + STENCIL, 0.0);
            row[CENTRE] = 1.0;
            level->active[c] = 0;
            rhs[c] = 0.0;
            continue;
        }
        for (int slot = 0; slot < STENCIL; ++slot) {
            const size_t m = c + static_cast<size_t>(level->shift[static_cast<size_t>(slot)]);
            if (slot != CENTRE && row[slot] != 0.0 && fixed[m]) {
                rhs[c] -= row[slot] * fixedValue[m];
                row[slot] = 0.0;
            }
        }
        if (!(row[CENTRE] > 0.0))
            return false;
    }

    Multigrid mg(std::move(level));
    if (!mg.Ok())
        return false; // a part without exchange: no steady state
    const Level& k = mg.Finest();
    std::vector<double> x(size, 0.0);
    std::vector<double> r = rhs, z, p, q;
    const double bnorm = std::sqrt(Dot(rhs, rhs));
    bool converged = bnorm == 0.0;
    if (!converged) {
        mg.Apply(r, z);
        p = z;
        double rz = Dot(r, z);
        // The residual to 1e-10 of the loads: temperatures far within the precision that the two
        // grids show.
        for (m_iterations = 0; m_iterations < 1000; ++m_iterations) {
            if (std::sqrt(Dot(r, r)) <= 1e-10 * bnorm) {
                converged = true;
                break;
            }
            k.Multiply(p, q);
            const double alpha = rz / Dot(p, q);
            for (size_t c = 0; c < size; ++c) {
                x[c] += alpha * p[c];
                r[c] -= alpha * q[c];
            }
            mg.Apply(r, z);
            const double next = Dot(r, z);
            const double beta = next / rz;
            rz = next;
            for (size_t c = 0; c < size; ++c)
                p[c] = z[c] + beta * p[c];
        }
    }
    if (!converged)
        return false;
    for (size_t c = 0; c < size; ++c) {
        if (fixed[c])
            x[c] = fixedValue[c];
    }
    m_temperature = std::move(x);
    return true;
}

double FiniteElementReference::Temperature(const double point[3]) const
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (m_temperature.empty())
        return nan;
    int first[3], last[3];
    for (int a = 0; a < 3; ++a) {
        Candidates(m_grid.Nodes(a), point[a], first[a], last[a]);
        if (first[a] > last[a])
            return nan;
    }
    for (int k = first[2]; k <= last[2]; ++k) {
        for (int j = first[1]; j <= last[1]; ++j) {
            for (int i = first[0]; i <= last[0]; ++i) {
                if (m_grid.BlockAt(i, j, k) < 0)
                    continue;
                const int at[3] = {i, j, k};
                double s[3];
                for (int a = 0; a < 3; ++a)
                    s[a] = std::clamp((point[a] - m_grid.Nodes(a)[static_cast<size_t>(at[a])]) / m_grid.Width(a, at[a]),
                                      0.0, 1.0);
                double t = 0;
                for (int p = 0; p < 8; ++p) {
                    const int pp[3] = {p & 1, (p >> 1) & 1, (p >> 2) & 1};
                    double weight = 1;
                    for (int a = 0; a < 3; ++a)
                        weight *= pp[a] ? s[a] : 1.0 - s[a];
                    t += weight * m_temperature[Node(i + pp[0], j + pp[1], k + pp[2])];
                }
                return t;
            }
        }
    }
    return nan;
}

double FiniteElementReference::SurfaceMinimum(int input) const
{
    double lowest = std::numeric_limits<double>::quiet_NaN();
    if (m_temperature.empty())
        return lowest;
    ForEachFreeFace([&](int i, int j, int k, int axis, int side, int faceInput) {
        if (faceInput != input)
            return;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int p = 0; p < 4; ++p) {
            int node[3] = {i, j, k};
            node[axis] += side;
            node[u] += p & 1;
            node[v] += (p >> 1) & 1;
            const double t = m_temperature[Node(node[0], node[1], node[2])];
            if (!(lowest <= t))
                lowest = t;
        }
    });
    return lowest;
}

std::vector<FiniteElementReference::SurfaceNode> FiniteElementReference::SurfaceNodes() const
{
    std::vector<SurfaceNode> nodes;
    std::vector<char> seen(static_cast<size_t>(m_n[0]) * m_n[1] * m_n[2] * 6, 0);
    ForEachFreeFace([&](int i, int j, int k, int axis, int side, int) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int p = 0; p < 4; ++p) {
            int node[3] = {i, j, k};
            node[axis] += side;
            node[u] += p & 1;
            node[v] += (p >> 1) & 1;
            char& mark = seen[Node(node[0], node[1], node[2]) * 6 + static_cast<size_t>(2 * axis + side)];
            if (mark)
                continue;
            mark = 1;
            SurfaceNode n{{0, 0, 0}, axis, side};
            for (int a = 0; a < 3; ++a)
                n.at[a] = m_grid.Nodes(a)[static_cast<size_t>(node[a])];
            nodes.push_back(n);
        }
    });
    return nodes;
}

} // namespace validation
