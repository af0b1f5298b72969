// An independent solve of a network as the state-space files write it: -A x = B U, from the
// entries of A, B and U alone, by a conjugate gradient preconditioned by the diagonal in double
// precision that forms its true residual every 100 steps (and starts again from it when the
// recursion has drifted from it), until that residual stops falling. Nothing of the solver's own network or gradient is
// used, so that the tests (and the benchmark of the gap) compare the solver's field with a second opinion.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace referencenetwork
{

struct Entry {
    int row;
    int column;
    double value;
};

// -A in compressed rows (equal positions summed) and B U.
struct System {
    int n = 0;
    std::vector<int> start;
    std::vector<int> column;
    std::vector<double> value;
    std::vector<double> diagonal;
    std::vector<double> rhs;

    void Multiply(const std::vector<double>& x, std::vector<double>& y) const
    {
        y.assign(static_cast<size_t>(n), 0.0);
        for (int p = 0; p < n; ++p) {
            double s = 0;
            for (int e = start[static_cast<size_t>(p)]; e < start[static_cast<size_t>(p) + 1]; ++e)
                s += value[static_cast<size_t>(e)] * x[static_cast<size_t>(column[static_cast<size_t>(e)])];
            y[static_cast<size_t>(p)] = s;
        }
    }
};

inline System FromMatrices(int n, const std::vector<Entry>& a, const std::vector<Entry>& b,
                           const std::vector<double>& u)
{
    System k;
    k.n = n;
    std::vector<std::vector<std::pair<int, double>>> rows(static_cast<size_t>(n));
    for (const Entry& e : a)
        rows.at(static_cast<size_t>(e.row)).push_back({e.column, -e.value});
    k.start.push_back(0);
    k.diagonal.assign(static_cast<size_t>(n), 0.0);
    for (int p = 0; p < n; ++p) {
        auto& row = rows[static_cast<size_t>(p)];
        std::sort(row.begin(), row.end());
        for (const auto& [c, v] : row) {
            if (static_cast<int>(k.column.size()) > k.start.back() && k.column.back() == c) {
                k.value.back() += v;
            } else {
                k.column.push_back(c);
                k.value.push_back(v);
            }
            if (c == p)
                k.diagonal[static_cast<size_t>(p)] += v;
        }
        k.start.push_back(static_cast<int>(k.column.size()));
    }
    k.rhs.assign(static_cast<size_t>(n), 0.0);
    for (const Entry& e : b)
        k.rhs.at(static_cast<size_t>(e.row)) += e.value * u.at(static_cast<size_t>(e.column));
    return k;
}

inline double Norm(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x * x;
    return std::sqrt(s);
}

// The solution from x (of the system's size); residual (when given) receives the final true
// residual relative to |B U|.
inline std::vector<double> Solve(const System& k, std::vector<double> x, double* residual = nullptr)
{
    const size_t n = static_cast<size_t>(k.n);
    std::vector<double> r(n), z(n), p(n), q(n);
    auto restart = [&](double& rz) {
        k.Multiply(x, q);
        for (size_t i = 0; i < n; ++i) {
            r[i] = k.rhs[i] - q[i];
            z[i] = r[i] / k.diagonal[i];
        }
        p = z;
        rz = 0;
        for (size_t i = 0; i < n; ++i)
            rz += r[i] * z[i];
        return Norm(r);
    };
    const double scale = Norm(k.rhs) + 1e-300;
    double rz = 0;
    double best = restart(rz);
    long bestAt = 0;
    const long limit = std::max<long>(20000, 20 * static_cast<long>(n));
    for (long it = 1; it <= limit && it - bestAt < 3000 && best > 1e-15 * scale; ++it) {
        k.Multiply(p, q);
        double pq = 0;
        for (size_t i = 0; i < n; ++i)
            pq += p[i] * q[i];
        if (!(pq > 0))
            break;
        const double alpha = rz / pq;
        double next = 0;
        for (size_t i = 0; i < n; ++i) {
            x[i] += alpha * p[i];
            r[i] -= alpha * q[i];
            z[i] = r[i] / k.diagonal[i];
            next += r[i] * z[i];
        }
        const double beta = next / rz;
        rz = next;
        for (size_t i = 0; i < n; ++i)
            p[i] = z[i] + beta * p[i];
        if (it % 100 == 0) {
            const double recursive = Norm(r);
            k.Multiply(x, q);
            std::vector<double> trueResidual(n);
            for (size_t i = 0; i < n; ++i)
                trueResidual[i] = k.rhs[i] - q[i];
            double now = Norm(trueResidual);
            if (now > 2 * recursive)
                now = restart(rz);
            if (now < 0.5 * best)
                bestAt = it;
            best = std::min(best, now);
        }
    }
    if (residual) {
        k.Multiply(x, q);
        for (size_t i = 0; i < n; ++i)
            r[i] = k.rhs[i] - q[i];
        *residual = Norm(r) / scale;
    }
    return x;
}

// The solution by a direct method, for networks too stiff for the gradient above (a thin metal
// layer beside insulation: its diagonal preconditioner stalls far from the solution): the cells
// renumbered by reverse Cuthill-McKee, then a Cholesky factorisation of the band, which a
// symmetric, diagonally dominant matrix allows without pivoting. The band of a 2-D model stays
// a few hundred wide; empty when it would exceed `bandLimit` (memory n x band doubles).
inline std::vector<double> SolveDirect(const System& k, size_t bandLimit = 2000)
{
    const size_t n = static_cast<size_t>(k.n);
    // Reverse Cuthill-McKee: breadth-first from a cell of least degree, neighbours by degree.
    std::vector<int> degree(n), order;
    for (size_t p = 0; p < n; ++p)
        degree[p] = k.start[p + 1] - k.start[p];
    std::vector<bool> seen(n, false);
    order.reserve(n);
    for (size_t first = 0; order.size() < n; ++first) {
        size_t seed = n;
        for (size_t p = 0; p < n; ++p)
            if (!seen[p] && (seed == n || degree[p] < degree[seed]))
                seed = p;
        seen[seed] = true;
        order.push_back(static_cast<int>(seed));
        for (size_t at = order.size() - 1; at < order.size(); ++at) {
            const int c = order[at];
            std::vector<int> next;
            for (int e = k.start[static_cast<size_t>(c)]; e < k.start[static_cast<size_t>(c) + 1]; ++e) {
                const int q = k.column[static_cast<size_t>(e)];
                if (!seen[static_cast<size_t>(q)] && k.value[static_cast<size_t>(e)] != 0.0) {
                    seen[static_cast<size_t>(q)] = true;
                    next.push_back(q);
                }
            }
            std::sort(next.begin(), next.end(),
                      [&](int a, int b) { return degree[static_cast<size_t>(a)] < degree[static_cast<size_t>(b)]; });
            order.insert(order.end(), next.begin(), next.end());
        }
    }
    std::reverse(order.begin(), order.end());
    std::vector<size_t> place(n);
    for (size_t i = 0; i < n; ++i)
        place[static_cast<size_t>(order[i])] = i;
    size_t band = 0;
    for (size_t p = 0; p < n; ++p)
        for (int e = k.start[p]; e < k.start[p + 1]; ++e) {
            const size_t a = place[p], b = place[static_cast<size_t>(k.column[static_cast<size_t>(e)])];
            band = std::max(band, a > b ? a - b : b - a);
        }
    if (band > bandLimit)
        return {};
    // Row i of the lower band: entries (i, i - band) to (i, i) at l[i * (band + 1) + (j - i + band)].
    const size_t width = band + 1;
    std::vector<double> l(n * width, 0.0);
    auto at = [&](size_t i, size_t j) -> double& { return l[i * width + (j + band - i)]; };
    for (size_t p = 0; p < n; ++p)
        for (int e = k.start[p]; e < k.start[p + 1]; ++e) {
            const size_t a = place[p], b = place[static_cast<size_t>(k.column[static_cast<size_t>(e)])];
            if (b <= a)
                at(a, b) += k.value[static_cast<size_t>(e)];
        }
    for (size_t i = 0; i < n; ++i) {
        const size_t from = i > band ? i - band : 0;
        for (size_t j = from; j <= i; ++j) {
            double sum = at(i, j);
            const size_t lo = std::max(from, j > band ? j - band : 0);
            for (size_t m = lo; m < j; ++m)
                sum -= at(i, m) * at(j, m);
            if (j == i) {
                if (!(sum > 0.0))
                    return {};
                at(i, i) = std::sqrt(sum);
            } else {
                at(i, j) = sum / at(j, j);
            }
        }
    }
    std::vector<double> y(n);
    for (size_t i = 0; i < n; ++i) {
        double sum = k.rhs[static_cast<size_t>(order[i])];
        for (size_t m = i > band ? i - band : 0; m < i; ++m)
            sum -= at(i, m) * y[m];
        y[i] = sum / at(i, i);
    }
    for (size_t i = n; i-- > 0;) {
        double sum = y[i];
        for (size_t m = i + 1; m < n && m <= i + band; ++m)
            sum -= at(m, i) * y[m];
        y[i] = sum / at(i, i);
    }
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i)
        x[static_cast<size_t>(order[i])] = y[i];
    return x;
}

// The range of the inputs that B couples and of the field.
inline double Span(const std::vector<Entry>& b, const std::vector<double>& u, const std::vector<double>& x)
{
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (const Entry& e : b) {
        low = std::min(low, u.at(static_cast<size_t>(e.column)));
        high = std::max(high, u.at(static_cast<size_t>(e.column)));
    }
    for (double t : x) {
        low = std::min(low, t);
        high = std::max(high, t);
    }
    return high - low;
}

// The largest difference of two fields.
inline double Gap(const std::vector<double>& x, const std::vector<double>& y)
{
    double largest = 0;
    for (size_t i = 0; i < x.size() && i < y.size(); ++i)
        largest = std::max(largest, std::fabs(x[i] - y[i]));
    return largest;
}

} // namespace referencenetwork
