// How far a run's field and averages lie from the exact solution of the network it wrote:
//
//   dravon_gap BASE
//
// reads BASE.mtA, .mtB, .mtU, .mtX and .mtS (a run in mode 4 or 5) with the values as written,
// solves -A x = B U again from the stored field (tests/common/ReferenceNetwork.h: a conjugate
// gradient preconditioned by the diagonal, in double precision, until its true residual stops
// falling), and prints one line of "name value" pairs:
//
//   cells        the unknowns
//   gap          max |X - x| over the span (the range of the inputs' values and of x)
//   flow         the inside flow (output 1) of the exact solution x, in W
//   gap-flow     the relative difference of the inside flow (output 1) of S from that of x
//   balance      |S1 + S2 + S3| / max |S_o| (the outputs of the benchmark models: every face
//                with an ambiance belongs to one of them)
//   residual     the reference's true residual at its end, relative to |B U|
//
// The reference is written from the file format alone, with none of the solver's network.

#include "solver/files/MatrixFile.h"
#include "tests/common/ReferenceNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using referencenetwork::Entry;

bool Read(const std::string& name, int& rows, std::vector<Entry>& entries)
{
    CMatrixFileReader reader(name.c_str());
    int columns = 0, count = 0;
    if (reader.Open() != 0 || reader.ReadHeader(rows, columns, count) != 0)
        return false;
    for (int e = 0; e < count; ++e) {
        Entry entry{};
        if (reader.ReadEntry(entry.row, entry.column, entry.value) != 0 || entry.row < 0 || entry.row >= rows ||
            entry.column < 0 || entry.column >= columns)
            return false;
        entries.push_back(entry);
    }
    return true;
}

// A vector file's values by their rows.
bool ReadVector(const std::string& name, std::vector<double>& v)
{
    int rows = 0;
    std::vector<Entry> entries;
    if (!Read(name, rows, entries))
        return false;
    v.assign(static_cast<size_t>(rows), 0.0);
    for (const Entry& e : entries)
        v[static_cast<size_t>(e.row)] = e.value;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dravon_gap BASE\n");
        return 2;
    }
    const std::string base = argv[1];
    int n = 0, rows = 0;
    std::vector<Entry> a, b;
    std::vector<double> u, stored, averages;
    if (!Read(base + ".mtA", n, a) || !Read(base + ".mtB", rows, b) || !ReadVector(base + ".mtU", u) ||
        !ReadVector(base + ".mtX", stored) || !ReadVector(base + ".mtS", averages) || rows != n ||
        stored.size() != static_cast<size_t>(n)) {
        std::fprintf(stderr, "dravon_gap: cannot read the matrix files of %s\n", base.c_str());
        return 1;
    }
    for (const Entry& e : b)
        if (static_cast<size_t>(e.column) >= u.size()) {
            std::fprintf(stderr, "dravon_gap: B and U do not fit\n");
            return 1;
        }
    const referencenetwork::System k = referencenetwork::FromMatrices(n, a, b, u);
    double residual = 0;
    const std::vector<double> exact = referencenetwork::Solve(k, stored, &residual);
    const double span = referencenetwork::Span(b, u, exact);

    // The inside flow of the exact field: sum over the couplings of input 1 of g (T - x).
    double inside = 0;
    for (const Entry& e : b)
        if (e.column == 1)
            inside += e.value * (u[1] - exact[static_cast<size_t>(e.row)]);
    double sum = 0, largest = 0;
    for (size_t o = 1; o < averages.size() && o <= 3; ++o) {
        sum += averages[o];
        largest = std::max(largest, std::fabs(averages[o]));
    }
    std::printf("cells %d gap %.3e flow %.6e gap-flow %.3e balance %.3e residual %.1e\n", n,
                span > 0 ? referencenetwork::Gap(stored, exact) / span : 0.0, inside,
                averages.size() > 1 && inside != 0 ? std::fabs(averages[1] - inside) / std::fabs(inside) : 0.0,
                largest > 0 ? std::fabs(sum) / largest : 0.0, residual);
    return 0;
}
