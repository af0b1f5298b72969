#include "solver/ConductionNetwork.h"

#include "solver/ComputeCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Two values of one coupling seen from its two cells agree to this share.
constexpr double SYMMETRY_TOLERANCE = 1e-9;

// The cells on either side of flux member `axis` of entry e of a block, with the sign of the
// member's flow for each (positive: heat entering that cell): the member of the lower face of a
// cell flows into it, the one of its upper face out of it. count is 0 for an entry that is no
// face of a cell. cell[] are local cell numbers (i + nx (j + ny k)).
struct MemberCells {
    int count = 0;
    int cell[2] = {-1, -1};
    double sign[2] = {0.0, 0.0};
};

MemberCells CellsOfMember(const CMeshBlock& block, int entry, int axis)
{
    MemberCells m;
    const int n[3] = {block.cellCount[0], block.cellCount[1], block.cellCount[2]};
    const int sx = n[0] + 1;
    const int sy = n[1] + 1;
    if (entry < 0 || entry >= block.EntryCount() || axis < 0 || axis > 2)
        return m;
    int at[3] = {entry % sx, (entry / sx) % sy, entry / (sx * sy)};
    for (int a = 0; a < 3; ++a) {
        if (a != axis && at[a] >= n[a])
            return m;
    }
    auto local = [&](const int* c) { return c[0] + n[0] * (c[1] + n[1] * c[2]); };
    if (at[axis] < n[axis]) {
        m.cell[m.count] = local(at);
        m.sign[m.count++] = 1.0;
    }
    if (at[axis] > 0) {
        --at[axis];
        m.cell[m.count] = local(at);
        m.sign[m.count++] = -1.0;
    }
    return m;
}

// One off-diagonal coupling as the rows of its two cells see it.
struct Coupling {
    int lo;
    int hi;
    double fromLo; // K[lo][hi] as row lo adds it
    double fromHi; // K[hi][lo] as row hi adds it
};

// Collects what the boundary flows add to the balances of the cells.
class FlowCollector {
public:
    FlowCollector(const CDynArray<CMeshBlock>& blocks, const std::vector<int>& offsets, std::vector<double>& diagonal)
        : m_blocks(blocks), m_offsets(offsets), m_diagonal(diagonal)
    {
        m_sourceOf.assign(static_cast<size_t>(blocks.GetSize()) * CMeshBlock::FACE_COUNT, -1);
    }

    void Ambiance(int b, int f, int axis, int fluxEntry, int cellEntry, float coefficient)
    {
        const CMeshBlock& block = m_blocks[b];
        const int y = Global(b, CConductionNetwork::CellOfEntry(block, cellEntry));
        const MemberCells m = CellsOfMember(block, fluxEntry, axis);
        for (int s = 0; s < m.count; ++s) {
            // Into cell x: g (T - T_y), g the member's sign times the coefficient.
            const int x = Global(b, m.cell[s]);
            const double g = m.sign[s] * coefficient;
            if (x < 0 || y < 0) {
                sound = false;
                continue;
            }
            Add(x, y, g);
            if (x == y && g >= 0.0)
                ambiances.push_back({x, SourceOf(b, f), g});
            else
                sound = false;
        }
    }

    void Contact(int b, int f, int axis, int fluxEntry, int cellEntry, int n, int neighbourFluxEntry,
                 int neighbourCellEntry, float coefficient)
    {
        const int p = Global(b, CConductionNetwork::CellOfEntry(m_blocks[b], cellEntry));
        const int q = Global(n, CConductionNetwork::CellOfEntry(m_blocks[n], neighbourCellEntry));
        if (p < 0 || q < 0) {
            sound = false;
            return;
        }
        // Into a cell x of either member: c (T_p - T_q), c its member's sign times the
        // coefficient; on p's side -c is the conductance between the two.
        double own = 0.0;
        for (int side = 0; side < 2; ++side) {
            const int block = side == 0 ? b : n;
            const MemberCells m = CellsOfMember(m_blocks[block], side == 0 ? fluxEntry : neighbourFluxEntry, axis);
            for (int s = 0; s < m.count; ++s) {
                const int x = Global(block, m.cell[s]);
                const double c = m.sign[s] * coefficient;
                if (x < 0) {
                    sound = false;
                    continue;
                }
                Add(x, p, -c);
                Add(x, q, c);
                if (x == p)
                    own += -c;
            }
        }
        // The conductance between the two cells, for the file's order of the contacts.
        const CDynArray<int>& list = m_blocks[b].faces[f].neighbours;
        int position = 0;
        while (position < list.GetSize() && list[position] != n)
            ++position;
        contacts.push_back({b * CMeshBlock::FACE_COUNT + f, position, p, q, own});
    }

    void ImposedFlux(int b, int f, int axis, int fluxEntry, float coefficient)
    {
        const MemberCells m = CellsOfMember(m_blocks[b], fluxEntry, axis);
        for (int s = 0; s < m.count; ++s) {
            const int x = Global(b, m.cell[s]);
            if (x < 0) {
                sound = false;
                continue;
            }
            fixedFlows.push_back({x, SourceOf(b, f), m.sign[s] * coefficient});
        }
    }

    struct KeyedContact {
        int face;     // block x 6 + face
        int position; // of the neighbour in the face's list
        int p;
        int q;
        double conductance;
    };
    struct AmbianceTerm {
        int cell;
        int source;
        double conductance;
    };
    struct FixedTerm {
        int cell;
        int source;
        double area;
    };
    std::vector<Coupling> couplings;
    std::vector<KeyedContact> contacts;
    std::vector<AmbianceTerm> ambiances;
    std::vector<FixedTerm> fixedFlows;
    std::vector<std::pair<int, int>> sources;
    bool sound = true;

private:
    int Global(int b, int local) const { return local < 0 ? -1 : m_offsets[static_cast<size_t>(b)] + local; }

    int SourceOf(int b, int f)
    {
        int& at = m_sourceOf[static_cast<size_t>(b) * CMeshBlock::FACE_COUNT + static_cast<size_t>(f)];
        if (at < 0) {
            at = static_cast<int>(sources.size());
            sources.emplace_back(b, f);
        }
        return at;
    }

    // K[x][y] += v. The balance of cell x is K x = b: minus the share of T_y in x's inflow is
    // K's entry at (x, y).
    void Add(int x, int y, double v)
    {
        if (x == y) {
            m_diagonal[static_cast<size_t>(x)] += v;
            return;
        }
        if (x < y)
            couplings.push_back({x, y, v, 0.0});
        else
            couplings.push_back({y, x, 0.0, v});
    }

    const CDynArray<CMeshBlock>& m_blocks;
    const std::vector<int>& m_offsets;
    std::vector<double>& m_diagonal;
    std::vector<int> m_sourceOf;
};

} // namespace

CNetworkSolveOptions CNetworkSolveOptions::FromEnvironment()
{
    CNetworkSolveOptions options;
    if (const char* kind = std::getenv("DRAVON_PRECONDITIONER")) {
        if (std::strcmp(kind, "jacobi") == 0)
            options.preconditioner = CPreconditionerKind::JACOBI;
        else if (std::strcmp(kind, "cholesky") == 0)
            options.preconditioner = CPreconditionerKind::INCOMPLETE_CHOLESKY;
    }
    if (const char* text = std::getenv("DRAVON_MODIFICATION")) {
        char* end = nullptr;
        const double omega = std::strtod(text, &end);
        if (end != text && *end == '\0' && omega >= 0.0 && omega <= 1.0)
            options.modification = omega;
    }
    return options;
}

void CConductionNetwork::Clear()
{
    m_built = false;
    std::vector<int>().swap(m_offsets);
    std::vector<int>().swap(m_cellCounts);
    m_matrix.Clear();
    std::vector<Source>().swap(m_sources);
    std::vector<Ambiance>().swap(m_ambiances);
    std::vector<FixedFlow>().swap(m_fixedFlows);
    std::vector<Pin>().swap(m_pins);
    std::vector<Contact>().swap(m_contacts);
    std::vector<float>().swap(m_pathResistance);
    m_roundingWeight = 0.0;
    m_ambianceConductance = 0.0;
    m_preconditioner.Clear();
    m_preconditionerReady = false;
}

int CConductionNetwork::Build(const CDynArray<CMeshBlock>& blocks, const CBoundaryFlows& flows)
{
    Clear();
    const int blockCount = blocks.GetSize();
    m_offsets.assign(static_cast<size_t>(blockCount) + 1, 0);
    m_cellCounts.assign(static_cast<size_t>(blockCount) * 3, 0);
    long total = 0;
    for (int b = 0; b < blockCount; ++b) {
        total += CConductionNetwork::CellsOf(blocks[b]);
        if (total > std::numeric_limits<int>::max())
            return COMPUTE_NOT_BALANCED;
        m_offsets[static_cast<size_t>(b) + 1] = static_cast<int>(total);
        for (int a = 0; a < 3; ++a)
            m_cellCounts[static_cast<size_t>(b) * 3 + static_cast<size_t>(a)] = blocks[b].HasCells() ? blocks[b].cellCount[a] : 0;
    }
    const int n = static_cast<int>(total);
    m_matrix.size = n;
    m_matrix.diagonal.assign(static_cast<size_t>(n), 0.0);

    // 1. The flows through the block faces, in the order of the sweeps.
    FlowCollector collect(blocks, m_offsets, m_matrix.diagonal);
    flows.Walk(blocks, collect);

    // 2. The couplings inside the blocks: the conductance of the entry of the upper cell, which
    // both cells' diagonals hold.
    std::vector<int> rowCount(static_cast<size_t>(n) + 1, 0);
    for (int b = 0; b < blockCount; ++b) {
        const CMeshBlock& block = blocks[b];
        if (CConductionNetwork::CellsOf(block) == 0)
            continue;
        const int nx = block.cellCount[0];
        const int ny = block.cellCount[1];
        const int nz = block.cellCount[2];
        const int step[3] = {1, nx, nx * ny};
        const int stride[3] = {1, block.EntryStride(1), block.EntryStride(2)};
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    const int at[3] = {i, j, k};
                    const int p = m_offsets[static_cast<size_t>(b)] + i + nx * (j + ny * k);
                    const int e = block.EntryIndex(i, j, k);
                    for (int a = 0; a < 3; ++a) {
                        if (at[a] + 1 >= block.cellCount[a])
                            continue;
                        const double g = block.cells[e + stride[a]].conductance[a];
                        m_matrix.diagonal[static_cast<size_t>(p)] += g;
                        m_matrix.diagonal[static_cast<size_t>(p + step[a])] += g;
                        ++rowCount[static_cast<size_t>(p)];
                    }
                }
    }

    // 3. The couplings of the flows, merged pair by pair; each must be the same seen from both
    // of its cells.
    std::vector<Coupling>& couplings = collect.couplings;
    std::sort(couplings.begin(), couplings.end(),
              [](const Coupling& x, const Coupling& y) { return x.lo != y.lo ? x.lo < y.lo : x.hi < y.hi; });
    size_t merged = 0;
    for (size_t c = 0; c < couplings.size();) {
        Coupling sum = couplings[c];
        for (++c; c < couplings.size() && couplings[c].lo == sum.lo && couplings[c].hi == sum.hi; ++c) {
            sum.fromLo += couplings[c].fromLo;
            sum.fromHi += couplings[c].fromHi;
        }
        const double scale = std::max(std::fabs(sum.fromLo), std::fabs(sum.fromHi));
        if (std::fabs(sum.fromLo - sum.fromHi) > SYMMETRY_TOLERANCE * scale || sum.fromLo > 0.0)
            collect.sound = false;
        couplings[merged++] = sum;
        ++rowCount[static_cast<size_t>(sum.lo)];
    }
    couplings.resize(merged);
    if (!collect.sound)
        return COMPUTE_NOT_BALANCED;

    // 4. The rows: the block's own neighbours (x, y, z, in ascending order), then the couplings
    // of the flows towards later cells, which lie in later blocks or further in the same one.
    m_matrix.rowStart.assign(static_cast<size_t>(n) + 1, 0);
    for (int p = 0; p < n; ++p)
        m_matrix.rowStart[static_cast<size_t>(p) + 1] = m_matrix.rowStart[static_cast<size_t>(p)] + rowCount[static_cast<size_t>(p)];
    std::vector<int>().swap(rowCount);
    const size_t upper = static_cast<size_t>(m_matrix.rowStart.back());
    m_matrix.column.assign(upper, 0);
    m_matrix.value.assign(upper, 0.0);
    std::vector<int> next(m_matrix.rowStart.begin(), m_matrix.rowStart.end() - 1);
    for (int b = 0; b < blockCount; ++b) {
        const CMeshBlock& block = blocks[b];
        if (CConductionNetwork::CellsOf(block) == 0)
            continue;
        const int nx = block.cellCount[0];
        const int ny = block.cellCount[1];
        const int nz = block.cellCount[2];
        const int step[3] = {1, nx, nx * ny};
        const int stride[3] = {1, block.EntryStride(1), block.EntryStride(2)};
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    const int at[3] = {i, j, k};
                    const int p = m_offsets[static_cast<size_t>(b)] + i + nx * (j + ny * k);
                    const int e = block.EntryIndex(i, j, k);
                    for (int a = 0; a < 3; ++a) {
                        if (at[a] + 1 >= block.cellCount[a])
                            continue;
                        const size_t slot = static_cast<size_t>(next[static_cast<size_t>(p)]++);
                        m_matrix.column[slot] = p + step[a];
                        m_matrix.value[slot] = -static_cast<double>(block.cells[e + stride[a]].conductance[a]);
                    }
                }
    }
    for (const Coupling& c : couplings) {
        const size_t slot = static_cast<size_t>(next[static_cast<size_t>(c.lo)]++);
        m_matrix.column[slot] = c.hi;
        m_matrix.value[slot] = c.fromLo;
    }
    std::vector<int>().swap(next);
    std::vector<Coupling>().swap(couplings);
    // A coupling of the flows may join two cells of one block that are neighbours already (a
    // block touching itself does not occur, but the rows must stay sorted and single whatever
    // the links are): sort each row and merge equal columns.
    {
        size_t write = 0;
        int rowBegin = 0;
        for (int p = 0; p < n; ++p) {
            const int first = rowBegin;
            const int last = m_matrix.rowStart[static_cast<size_t>(p) + 1];
            rowBegin = last;
            // Insertion sort: the rows are short and nearly sorted.
            for (int e = first + 1; e < last; ++e) {
                const int c = m_matrix.column[static_cast<size_t>(e)];
                const double v = m_matrix.value[static_cast<size_t>(e)];
                int at = e;
                while (at > first && m_matrix.column[static_cast<size_t>(at) - 1] > c) {
                    m_matrix.column[static_cast<size_t>(at)] = m_matrix.column[static_cast<size_t>(at) - 1];
                    m_matrix.value[static_cast<size_t>(at)] = m_matrix.value[static_cast<size_t>(at) - 1];
                    --at;
                }
                m_matrix.column[static_cast<size_t>(at)] = c;
                m_matrix.value[static_cast<size_t>(at)] = v;
            }
            const size_t rowStart = write;
            for (int e = first; e < last; ++e) {
                if (write > rowStart && m_matrix.column[write - 1] == m_matrix.column[static_cast<size_t>(e)]) {
                    m_matrix.value[write - 1] += m_matrix.value[static_cast<size_t>(e)];
                    continue;
                }
                m_matrix.column[write] = m_matrix.column[static_cast<size_t>(e)];
                m_matrix.value[write] = m_matrix.value[static_cast<size_t>(e)];
                ++write;
            }
            m_matrix.rowStart[static_cast<size_t>(p) + 1] = static_cast<int>(write);
        }
        m_matrix.column.resize(write);
        m_matrix.value.resize(write);
        m_matrix.column.shrink_to_fit();
        m_matrix.value.shrink_to_fit();
    }

    // 5. Ambiances, imposed flows and the contacts in the file's order.
    for (const auto& [block, face] : collect.sources)
        m_sources.push_back({block, face});
    for (const auto& a : collect.ambiances) {
        m_ambiances.push_back({a.cell, a.source, a.conductance});
        m_ambianceConductance += a.conductance;
    }
    for (const auto& f : collect.fixedFlows)
        m_fixedFlows.push_back({f.cell, f.source, f.area, -1});
    std::stable_sort(collect.contacts.begin(), collect.contacts.end(),
                     [](const auto& x, const auto& y) { return x.face != y.face ? x.face < y.face : x.position < y.position; });
    for (const auto& c : collect.contacts)
        m_contacts.push_back({c.p, c.q, c.conductance});

    FindPathResistances();
    m_serial = flows.Serial();
    m_built = true;
    return 0;
}

void CConductionNetwork::FindPathResistances()
{
    const int n = m_matrix.size;
    const size_t size = static_cast<size_t>(n);
    // The lower neighbours of every cell, to walk the couplings both ways.
    std::vector<int> lowerStart(size + 1, 0);
    for (int e = 0; e < m_matrix.UpperCount(); ++e)
        ++lowerStart[static_cast<size_t>(m_matrix.column[static_cast<size_t>(e)]) + 1];
    for (size_t p = 0; p < size; ++p)
        lowerStart[p + 1] += lowerStart[p];
    std::vector<int> lowerEntry(static_cast<size_t>(m_matrix.UpperCount()));
    {
        std::vector<int> next(lowerStart.begin(), lowerStart.end() - 1);
        for (int p = 0; p < n; ++p)
            for (int e = m_matrix.rowStart[static_cast<size_t>(p)]; e < m_matrix.rowStart[static_cast<size_t>(p) + 1]; ++e)
                lowerEntry[static_cast<size_t>(next[static_cast<size_t>(m_matrix.column[static_cast<size_t>(e)])]++)] = e;
    }
    std::vector<int> rowOf(static_cast<size_t>(m_matrix.UpperCount()));
    for (int p = 0; p < n; ++p)
        for (int e = m_matrix.rowStart[static_cast<size_t>(p)]; e < m_matrix.rowStart[static_cast<size_t>(p) + 1]; ++e)
            rowOf[static_cast<size_t>(e)] = p;

    // From a cell with ambiance couplings, the path ends through them in parallel.
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<double> distance(size, infinity);
    {
        std::vector<double> ground(size, 0.0);
        for (const Ambiance& a : m_ambiances)
            ground[static_cast<size_t>(a.cell)] += a.conductance;
        for (size_t p = 0; p < size; ++p)
            distance[p] = ground[p] > 0.0 ? 1.0 / ground[p] : infinity;
    }

    // Dijkstra with an indexed binary heap over the cells.
    std::vector<int> heap;
    std::vector<int> position(size, -1);
    auto less = [&](int a, int b) { return distance[static_cast<size_t>(a)] < distance[static_cast<size_t>(b)]; };
    auto place = [&](size_t at, int cell) {
        heap[at] = cell;
        position[static_cast<size_t>(cell)] = static_cast<int>(at);
    };
    auto up = [&](size_t at) {
        const int cell = heap[at];
        while (at > 0 && less(cell, heap[(at - 1) / 2])) {
            place(at, heap[(at - 1) / 2]);
            at = (at - 1) / 2;
        }
        place(at, cell);
    };
    auto down = [&](size_t at) {
        const int cell = heap[at];
        for (;;) {
            size_t child = 2 * at + 1;
            if (child >= heap.size())
                break;
            if (child + 1 < heap.size() && less(heap[child + 1], heap[child]))
                ++child;
            if (!less(heap[child], cell))
                break;
            place(at, heap[child]);
            at = child;
        }
        place(at, cell);
    };
    auto push = [&](int cell) {
        if (position[static_cast<size_t>(cell)] >= 0) {
            up(static_cast<size_t>(position[static_cast<size_t>(cell)]));
            return;
        }
        heap.push_back(cell);
        up(heap.size() - 1);
    };
    // The wave that settled each cell: -1 for the ambiances', else the pin's.
    std::vector<char> done(size, 0);
    std::vector<int> wave(size, -1);
    int currentWave = -1;
    auto relax = [&](int cell, int other, double value) {
        const double g = -value;
        if (!(g > 0.0) || done[static_cast<size_t>(other)])
            return;
        const double d = distance[static_cast<size_t>(cell)] + 1.0 / g;
        if (d < distance[static_cast<size_t>(other)]) {
            distance[static_cast<size_t>(other)] = d;
            push(other);
        }
    };
    auto run = [&] {
        while (!heap.empty()) {
            const int cell = heap.front();
            position[static_cast<size_t>(cell)] = -1;
            const int last = heap.back();
            heap.pop_back();
            if (!heap.empty()) {
                heap[0] = last;
                position[static_cast<size_t>(last)] = 0;
                down(0);
            }
            done[static_cast<size_t>(cell)] = 1;
            wave[static_cast<size_t>(cell)] = currentWave;
            for (int e = m_matrix.rowStart[static_cast<size_t>(cell)]; e < m_matrix.rowStart[static_cast<size_t>(cell) + 1]; ++e)
                relax(cell, m_matrix.column[static_cast<size_t>(e)], m_matrix.value[static_cast<size_t>(e)]);
            for (int l = lowerStart[static_cast<size_t>(cell)]; l < lowerStart[static_cast<size_t>(cell) + 1]; ++l) {
                const int e = lowerEntry[static_cast<size_t>(l)];
                relax(cell, rowOf[static_cast<size_t>(e)], m_matrix.value[static_cast<size_t>(e)]);
            }
        }
    };
    for (int p = 0; p < n; ++p)
        if (distance[static_cast<size_t>(p)] < infinity)
            push(p);
    run();

    // Every part that no ambiance reaches is held by a pin at its first cell; a wave from the
    // pin marks the part, so that its imposed flows know it.
    for (int p = 0; p < n; ++p) {
        if (done[static_cast<size_t>(p)])
            continue;
        const double d = m_matrix.diagonal[static_cast<size_t>(p)];
        const double g = d > 0.0 ? d : 1.0;
        currentWave = static_cast<int>(m_pins.size());
        m_pins.push_back({p, g});
        m_matrix.diagonal[static_cast<size_t>(p)] += g;
        distance[static_cast<size_t>(p)] = 1.0 / g;
        push(p);
        run();
    }
    for (FixedFlow& f : m_fixedFlows)
        f.pin = wave[static_cast<size_t>(f.cell)];

    m_pathResistance.assign(size, 0.0f);
    m_roundingWeight = 0.0;
    for (size_t p = 0; p < size; ++p) {
        // Rounded up, so that the bound stays a bound.
        const float r = static_cast<float>(distance[p]);
        m_pathResistance[p] = std::nextafter(r, std::numeric_limits<float>::infinity());
        m_roundingWeight += static_cast<double>(m_pathResistance[p]) * 2.0 * m_matrix.diagonal[p];
    }
}

int CConductionNetwork::CellsOf(const CMeshBlock& block)
{
    return block.HasCells() ? block.cellCount[0] * block.cellCount[1] * block.cellCount[2] : 0;
}

int CConductionNetwork::CellOfEntry(const CMeshBlock& block, int entry)
{
    const int nx = block.cellCount[0];
    const int ny = block.cellCount[1];
    const int nz = block.cellCount[2];
    if (entry < 0 || entry >= block.EntryCount())
        return -1;
    const int i = entry % (nx + 1);
    const int j = (entry / (nx + 1)) % (ny + 1);
    const int k = entry / ((nx + 1) * (ny + 1));
    if (i >= nx || j >= ny || k >= nz)
        return -1;
    return i + nx * (j + ny * k);
}
