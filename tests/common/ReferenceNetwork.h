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
