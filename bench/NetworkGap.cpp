// How far a run's field and averages lie from the exact solution of the network it wrote:
//
//   dravon_gap BASE
//
// reads BASE.mtA, .mtB, .mtU, .mtX and .mtS (a run in mode 4 or 5), solves -A x = B U again by a
// conjugate gradient preconditioned by the diagonal, in double precision, from the values as
// written, down to a relative residual of 1e-15 (or the end of its steps, whichever first), and
// prints one line of "name value" pairs:
//
//   cells        the unknowns
//   gap          max |X - x| over the span (the range of the inputs' values and of x)
//   gap-flow     the largest relative difference of the inside flow (output 1) of x from S
//   balance      |S1 + S2 + S3| / max |S_o| (the outputs of the benchmark models: every face
//                with an ambiance belongs to one of them)
//   residual     the reference's relative residual at its end
//
// The reference is written here from the file format alone, with none of the solver's network.

#include "solver/MatrixFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

struct Entries {
    int rows = 0;
    int columns = 0;
    std::vector<int> row, column;
    std::vector<double> value;
};

bool Read(const std::string& name, Entries& m)
{
    CMatrixFileReader reader(name.c_str());
    int count = 0;
    if (reader.Open() != 0 || reader.ReadHeader(m.rows, m.columns, count) != 0)
        return false;
    for (int e = 0; e < count; ++e) {
        int r = 0, c = 0;
        double v = 0;
        if (reader.ReadEntry(r, c, v) != 0)
            return false;
        m.row.push_back(r);
        m.column.push_back(c);
        m.value.push_back(v);
    }
    return true;
}

std::vector<double> Values(const Entries& m)
{
    std::vector<double> v(static_cast<size_t>(m.rows), 0.0);
    for (size_t e = 0; e < m.value.size(); ++e)
        v[static_cast<size_t>(m.row[e])] = m.value[e];
    return v;
}

// y = -A x, the entries as they come.
void Product(const Entries& a, const std::vector<double>& x, std::vector<double>& y)
{
    std::fill(y.begin(), y.end(), 0.0);
    for (size_t e = 0; e < a.value.size(); ++e)
        y[static_cast<size_t>(a.row[e])] -= a.value[e] * x[static_cast<size_t>(a.column[e])];
}

double Norm(const std::vector<double>& v)
{
    double s = 0;
    for (double x : v)
        s += x * x;
    return std::sqrt(s);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dravon_gap BASE\n");
        return 2;
    }
    const std::string base = argv[1];
    Entries a, b, u, x, s;
    if (!Read(base + ".mtA", a) || !Read(base + ".mtB", b) || !Read(base + ".mtU", u) || !Read(base + ".mtX", x) ||
        !Read(base + ".mtS", s)) {
        std::fprintf(stderr, "dravon_gap: cannot read the matrix files of %s\n", base.c_str());
        return 1;
    }
    const size_t n = static_cast<size_t>(a.rows);
    const std::vector<double> inputs = Values(u);
    const std::vector<double> stored = Values(x);
    const std::vector<double> averages = Values(s);
    std::vector<double> rhs(n, 0.0), diagonal(n, 0.0);
    std::vector<bool> used(inputs.size(), false);
    for (size_t e = 0; e < b.value.size(); ++e) {
        rhs[static_cast<size_t>(b.row[e])] += b.value[e] * inputs[static_cast<size_t>(b.column[e])];
        used[static_cast<size_t>(b.column[e])] = true;
    }
    for (size_t e = 0; e < a.value.size(); ++e)
        if (a.row[e] == a.column[e])
            diagonal[static_cast<size_t>(a.row[e])] -= a.value[e];

    if (std::getenv("GAP_WHERE")) {
        std::vector<double> sum(n, 0.0);
        for (size_t e = 0; e < a.value.size(); ++e)
            sum[static_cast<size_t>(a.row[e])] += a.value[e];
        for (size_t e = 0; e < b.value.size(); ++e)
            sum[static_cast<size_t>(b.row[e])] += b.value[e];
        double worst = 0;
        size_t at = 0;
        for (size_t i = 0; i < n; ++i)
            if (std::fabs(sum[i]) / diagonal[i] > worst) {
                worst = std::fabs(sum[i]) / diagonal[i];
                at = i;
            }
        std::printf("row balance: worst %.3e at %zu\n", worst, at);
    }
    {
        std::vector<double> kx(n);
        Product(a, stored, kx);
        double worst = 0, sumr = 0;
        for (size_t i = 0; i < n; ++i) {
            worst = std::max(worst, std::fabs(rhs[i] - kx[i]) / diagonal[i]);
            sumr += rhs[i] - kx[i];
        }
        std::printf("stored field: max |r|/d %.3e sum r %.3e\n", worst, sumr);
    }
    // The reference, from the stored field.
    std::vector<double> ref(stored), r(n), z(n), p(n), q(n);
    Product(a, ref, q);
    for (size_t i = 0; i < n; ++i)
        r[i] = rhs[i] - q[i];
    const double scale = Norm(rhs) + 1e-300;
    for (size_t i = 0; i < n; ++i)
        z[i] = r[i] / diagonal[i];
    p = z;
    double rz = 0;
    for (size_t i = 0; i < n; ++i)
        rz += r[i] * z[i];
    // Until the true residual stops falling: it is formed every 100 steps, and the gradient
    // restarts from it (the recursion drifts from it on a stiff network).
    const long limit = std::max<long>(20000, 20 * static_cast<long>(n));
    double best = Norm(r);
    long bestAt = 0, it = 0;
    for (; it < limit && it - bestAt < 3000; ++it) {
        Product(a, p, q);
        double pq = 0;
        for (size_t i = 0; i < n; ++i)
            pq += p[i] * q[i];
        if (!(pq > 0))
            break;
        const double alpha = rz / pq;
        for (size_t i = 0; i < n; ++i) {
            ref[i] += alpha * p[i];
            r[i] -= alpha * q[i];
            z[i] = r[i] / diagonal[i];
        }
        double next = 0;
        for (size_t i = 0; i < n; ++i)
            next += r[i] * z[i];
        const double beta = next / rz;
        rz = next;
        for (size_t i = 0; i < n; ++i)
            p[i] = z[i] + beta * p[i];
        if (it % 100 == 99) {
            Product(a, ref, q);
            for (size_t i = 0; i < n; ++i)
                r[i] = rhs[i] - q[i];
            const double now = Norm(r);
            if (now < 0.5 * best) {
                best = now;
                bestAt = it;
            }
            if (now <= 1e-15 * scale)
                break;
            for (size_t i = 0; i < n; ++i)
                z[i] = r[i] / diagonal[i];
            p = z;
            rz = 0;
            for (size_t i = 0; i < n; ++i)
                rz += r[i] * z[i];
        }
    }
    Product(a, ref, q);
    for (size_t i = 0; i < n; ++i)
        r[i] = rhs[i] - q[i];

    double low = 1e300, high = -1e300, gap = 0;
    for (size_t i = 0; i < inputs.size(); ++i)
        if (used[i]) {
            low = std::min(low, inputs[i]);
            high = std::max(high, inputs[i]);
        }
    for (size_t i = 0; i < n; ++i) {
        low = std::min(low, ref[i]);
        high = std::max(high, ref[i]);
        if (std::fabs(stored[i] - ref[i]) > gap && std::getenv("GAP_WHERE"))
            std::printf("cell %zu stored %.9f ref %.9f d %.3e\n", i, stored[i], ref[i], diagonal[i]);
        gap = std::max(gap, std::fabs(stored[i] - ref[i]));
    }
    // The inside flow of the reference: sum over the couplings of input 1 of g (T - x).
    double inside = 0;
    for (size_t e = 0; e < b.value.size(); ++e)
        if (b.column[e] == 1)
            inside += b.value[e] * (inputs[1] - ref[static_cast<size_t>(b.row[e])]);
    double sum = 0, largest = 0;
    for (size_t o = 1; o < averages.size() && o <= 3; ++o) {
        sum += averages[o];
        largest = std::max(largest, std::fabs(averages[o]));
    }
    std::printf("cells %zu gap %.3e gap-flow %.3e balance %.3e residual %.1e steps %ld\n", n, gap / (high - low),
                averages.size() > 1 ? std::fabs(averages[1] - inside) / std::fabs(inside) : 0.0,
                largest > 0 ? std::fabs(sum) / largest : 0.0, Norm(r) / scale, it);
    return 0;
}
