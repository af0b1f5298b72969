// The network that a run of mode 4 or 5 writes (conductances A, couplings B, inputs U) solved
// again in double precision, independently of the solver: -A x = B U by a conjugate gradient
// preconditioned with the diagonal.
#pragma once

#include "ModelRun.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace validation
{

// -A in compressed rows, duplicates summed.
struct SymmetricMatrix {
    int n = 0;
    std::vector<int> start;
    std::vector<int> column;
    std::vector<double> value;
    std::vector<double> diagonal;

    void Multiply(const std::vector<double>& x, std::vector<double>& y) const
    {
        y.assign(static_cast<size_t>(n), 0.0);
        for (int p = 0; p < n; ++p) {
            double s = 0;
            for (int e = start[p]; e < start[p + 1]; ++e)
                s += value[e] * x[column[e]];
            y[p] = s;
        }
    }
};

inline SymmetricMatrix Negated(const MatrixFile& a)
{
    SymmetricMatrix k;
    k.n = a.rows;
    std::vector<std::vector<std::pair<int, double>>> rows(static_cast<size_t>(a.rows));
    for (const MatrixFile::Entry& e : a.entries)
        rows.at(static_cast<size_t>(e.row)).push_back({e.column, -e.value});
    k.start.push_back(0);
    k.diagonal.assign(static_cast<size_t>(a.rows), 0.0);
    for (int p = 0; p < a.rows; ++p) {
        auto& row = rows[static_cast<size_t>(p)];
        std::sort(row.begin(), row.end());
        for (size_t e = 0; e < row.size(); ++e) {
            const bool sameAsLast =
                static_cast<int>(k.column.size()) > k.start.back() && k.column.back() == row[e].first;
            if (sameAsLast) {
                k.value.back() += row[e].second;
            } else {
                k.column.push_back(row[e].first);
                k.value.push_back(row[e].second);
            }
            if (row[e].first == p)
                k.diagonal[static_cast<size_t>(p)] += row[e].second;
        }
        k.start.push_back(static_cast<int>(k.column.size()));
    }
    return k;
}

// Conjugate gradient preconditioned by the diagonal, to a relative residual of 1e-14.
inline std::vector<double> SolvePcg(const SymmetricMatrix& k, const std::vector<double>& b, int& iterations)
{
    const size_t n = static_cast<size_t>(k.n);
    std::vector<double> x(n, 0.0), r = b, z(n), p(n), q(n);
    double bnorm = 0;
    for (double v : b)
        bnorm += v * v;
    bnorm = std::sqrt(bnorm);
    for (size_t i = 0; i < n; ++i)
        z[i] = r[i] / k.diagonal[i];
    p = z;
    double rz = 0;
    for (size_t i = 0; i < n; ++i)
        rz += r[i] * z[i];
    for (iterations = 0; iterations < 20 * k.n + 100; ++iterations) {
        double rnorm = 0;
        for (double v : r)
            rnorm += v * v;
        if (std::sqrt(rnorm) <= 1e-14 * bnorm)
            break;
        k.Multiply(p, q);
        double pq = 0;
        for (size_t i = 0; i < n; ++i)
            pq += p[i] * q[i];
        const double alpha = rz / pq;
        for (size_t i = 0; i < n; ++i) {
            x[i] += alpha * p[i];
            r[i] -= alpha * q[i];
            z[i] = r[i] / k.diagonal[i];
        }
        double next = 0;
        for (size_t i = 0; i < n; ++i)
            next += r[i] * z[i];
        const double beta = next / rz;
        rz = next;
        for (size_t i = 0; i < n; ++i)
            p[i] = z[i] + beta * p[i];
    }
    return x;
}

// The right-hand side B U of the written network, or empty when B and U do not fit A.
inline std::vector<double> InputLoads(const MatrixFile& b, const std::vector<double>& u, int cells)
{
    std::vector<double> rhs(static_cast<size_t>(cells), 0.0);
    for (const MatrixFile::Entry& e : b.entries) {
        if (e.row < 0 || e.row >= cells || e.column < 0 || static_cast<size_t>(e.column) >= u.size())
            return {};
        rhs[static_cast<size_t>(e.row)] += e.value * u[static_cast<size_t>(e.column)];
    }
    return rhs;
}

} // namespace validation
