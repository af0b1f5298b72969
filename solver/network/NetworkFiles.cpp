// Part of CConductionNetwork (network/ConductionNetwork.h): its matrix files.
//
// The state-space matrices A and B written from a mesh's conduction network, so that the files
// and the converged solve describe one network.
#include "solver/network/ConductionNetwork.h"

#include "solver/files/MatrixFile.h"

#include <algorithm>
#include <vector>

int CConductionNetwork::WriteConductanceMatrix(const char* fileName) const
{
    // Build keeps the contacts only on request; without them the file would lack the couplings
    // between blocks.
    if (!m_forMatrixFile)
        return MATRIX_FILE_NOT_WRITTEN;
    CMatrixFileWriter file;
    for (const ContactLink& c : m_contacts) {
        file.AddEntry(c.p, c.q, c.conductance);
        file.AddEntry(c.q, c.p, c.conductance);
    }
    // Cells in the order i, j, k, k innermost.
    auto forEachCell = [&](auto&& visit) {
        for (size_t b = 0; b + 1 < m_offsets.size(); ++b) {
            const int nx = m_cellCounts[3 * b];
            const int ny = m_cellCounts[3 * b + 1];
            const int nz = m_cellCounts[3 * b + 2];
            // A block without cells has the same offset as its successor and adds nothing.
            if (m_offsets[b + 1] == m_offsets[b])
                continue;
            for (int i = 0; i < nx; ++i)
                for (int j = 0; j < ny; ++j)
                    for (int k = 0; k < nz; ++k)
                        visit(i, j, k, nx, ny, nz, m_offsets[b] + i + nx * (j + ny * k));
        }
    };
    // Looks only at the next cell along each axis, so each pair is met once and written both ways.
    // With nx = 4 and ny = 3 the steps are 1, 4 and 12: cell (1, 2, 0) is the block's number 9,
    // couples to 10 along x and has no next cell along y.
    forEachCell([&](int i, int j, int k, int nx, int ny, int nz, int p) {
        const int at[3] = {i, j, k};
        const int count[3] = {nx, ny, nz};
        const int step[3] = {1, nx, nx * ny};
        for (int a = 0; a < 3; ++a) {
            if (at[a] + 1 >= count[a])
                continue;
            const int q = p + step[a];
            // The solve's matrix is K = -A, so its negative off-diagonal turns back into a
            // positive conductance.
            const double g = -m_matrix.UpperValue(p, q);
            file.AddEntry(p, q, g);
            file.AddEntry(q, p, g);
        }
    });
    // The pins belong to the solve alone and are taken off the diagonal again: conductances 2 and
    // 3 with a pin of 1 stand as 6 in K and are written as -5.
    std::vector<double> pins(static_cast<size_t>(m_matrix.size), 0.0);
    for (const Pin& pin : m_pins)
        pins[static_cast<size_t>(pin.cell)] = pin.conductance;
    forEachCell([&](int, int, int, int, int, int, int p) {
        file.AddEntry(p, p, -(m_matrix.diagonal[static_cast<size_t>(p)] - pins[static_cast<size_t>(p)]));
    });
    return file.Save(fileName, m_matrix.size, m_matrix.size);
}

int CConductionNetwork::WriteInputMatrix(const CDynArray<CMeshBlock>& blocks, int inputCount,
                                         const char* fileName) const
{
    struct Term {
        int cell;
        int input;
        double value;
    };
    std::vector<Term> terms;
    auto inputOf = [&](int source) {
        const Source& s = m_sources[static_cast<size_t>(source)];
        return blocks[s.block].faces[s.face].input.id;
    };
    for (const AmbianceLink& a : m_ambiances)
        terms.push_back({a.cell, inputOf(a.source), a.conductance});
    for (const FixedFlow& f : m_fixedFlows)
        terms.push_back({f.cell, inputOf(f.source), f.area});
    // Brings the terms of one cell and input together, which the summing loop below relies on.
    std::stable_sort(terms.begin(), terms.end(), [](const Term& x, const Term& y) {
        return x.cell != y.cell ? x.cell < y.cell : x.input < y.input;
    });
    CMatrixFileWriter file;
    // The inner loop advances t, by at least one since the first term matches itself. Terms (7, 0,
    // 2.0), (7, 0, 0.5) and (7, 1, 3.0) become the entries 2.5 and 3.0.
    for (size_t t = 0; t < terms.size();) {
        const Term first = terms[t];
        double sum = 0.0;
        for (; t < terms.size() && terms[t].cell == first.cell && terms[t].input == first.input; ++t)
            sum += terms[t].value;
        // An input number outside the matrix's columns gets no entry, though its terms are still
        // consumed.
        if (first.input >= 0 && first.input < inputCount)
            file.AddEntry(first.cell, first.input, sum);
    }
    return file.Save(fileName, m_matrix.size, inputCount);
}
