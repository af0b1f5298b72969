#include "solver/network/ConductionNetwork.h"

#include "solver/ComputeCodes.h"
#include "solver/MemoryLimits.h"
#include "solver/network/ParallelAlgebra.h"
#include "solver/relaxation/ParallelSweep.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <limits>

namespace
{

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

// What one flow of the boundary flows couples, in the global numbering: the member that takes
// it must be the face of the cell whose temperature drives it (of both cells for a contact, on
// opposite sides), so that the flow is a conductance g >= 0 in the balances of its cells.
class FlowReader
{
  public:
    FlowReader(const CDynArray<CMeshBlock>& blocks, const std::vector<int>& offsets)
        : m_blocks(blocks), m_offsets(offsets)
    {
    }

    // The cell of a member and the conductance of its flow c (T_a - T_cell): false when the flow
    // does not have that form.
    bool Ambiance(int b, int axis, int fluxEntry, int cellEntry, float coefficient, int& cell, double& g) const
    {
        const CMeshBlock& block = m_blocks[b];
        const MemberCells m = CellsOfMember(block, fluxEntry, axis);
        cell = Global(b, CConductionNetwork::CellOfEntry(block, cellEntry));
        g = m.sign[0] * coefficient;
        return m.count == 1 && cell >= 0 && cell == Global(b, m.cell[0]) && g >= 0.0;
    }
    // The two cells of a contact and its conductance: the flow c (T_p - T_q) enters p's member on
    // one side and q's member on the other.
    bool Contact(int b, int axis, int fluxEntry, int cellEntry, int n, int neighbourFluxEntry, int neighbourCellEntry,
                 float coefficient, int& p, int& q, double& g) const
    {
        const MemberCells mp = CellsOfMember(m_blocks[b], fluxEntry, axis);
        const MemberCells mq = CellsOfMember(m_blocks[n], neighbourFluxEntry, axis);
        p = Global(b, CConductionNetwork::CellOfEntry(m_blocks[b], cellEntry));
        q = Global(n, CConductionNetwork::CellOfEntry(m_blocks[n], neighbourCellEntry));
        g = -mp.sign[0] * coefficient;
        return mp.count == 1 && mq.count == 1 && p >= 0 && q >= 0 && p != q && p == Global(b, mp.cell[0]) &&
               q == Global(n, mq.cell[0]) && mp.sign[0] == -mq.sign[0] && g >= 0.0;
    }
    // The cell of an imposed flow and its area (heat entering the cell positive).
    bool ImposedFlux(int b, int axis, int fluxEntry, float coefficient, int& cell, double& area) const
    {
        const MemberCells m = CellsOfMember(m_blocks[b], fluxEntry, axis);
        cell = Global(b, m.cell[0]);
        area = m.sign[0] * coefficient;
        return m.count == 1 && cell >= 0;
    }

  private:
    int Global(int b, int local) const { return local < 0 ? -1 : m_offsets[static_cast<size_t>(b)] + local; }
    const CDynArray<CMeshBlock>& m_blocks;
    const std::vector<int>& m_offsets;
};

// Calls visit(p, q, i, j, k, block, axis, g) for every coupling between neighbouring cells p < q of
// a block (q = p + 1, p + nx or p + nx ny along x, y, z): the conductance that the block keeps at
// the entry of the upper cell, which both cells' balances hold.
template <class Visit>
void ForEachInnerCoupling(const CDynArray<CMeshBlock>& blocks, const std::vector<int>& offsets, Visit&& visit)
{
    for (int b = 0; b < blocks.GetSize(); ++b) {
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
                    const int p = offsets[static_cast<size_t>(b)] + i + nx * (j + ny * k);
                    const int e = block.EntryIndex(i, j, k);
                    for (int a = 0; a < 3; ++a)
                        if (at[a] + 1 < block.cellCount[a])
                            visit(p, p + step[a], static_cast<double>(block.cells[e + stride[a]].conductance[a]));
                }
    }
}

} // namespace

CNetworkSolveOptions CNetworkSolveOptions::FromEnvironment()
{
    CNetworkSolveOptions options;
    if (const char* kind = std::getenv("DRAVON_PRECONDITIONER")) {
        if (std::strcmp(kind, "jacobi") == 0)
            options.preconditioner = CPreconditionerKind::JACOBI;
        else if (std::strcmp(kind, "cholesky") == 0)
            options.preconditioner = CPreconditionerKind::INCOMPLETE_CHOLESKY;
        else if (std::strcmp(kind, "multigrid") == 0)
            options.multigridAlways = true;
    }
    if (const char* text = std::getenv("DRAVON_MODIFICATION")) {
        char* end = nullptr;
        const double omega = std::strtod(text, &end);
        if (end != text && *end == '\0' && omega >= 0.0 && omega <= 1.0)
            options.modification = omega;
    }
    return options;
}

CPreconditionerKind CNetworkSolveOptions::KindFor(int cells) const
{
    if (preconditioner != CPreconditionerKind::MULTIGRID || multigridAlways)
        return preconditioner;
    if (cells < MULTIGRID_CELLS)
        return CPreconditionerKind::INCOMPLETE_CHOLESKY;
    if (lastKind == CPreconditionerKind::MULTIGRID)
        return CPreconditionerKind::MULTIGRID;
    // The same network (the input runs of the problem matrix), or none solved before: as it was.
    if (lastCells <= 0 || lastCells == cells)
        return CPreconditionerKind::INCOMPLETE_CHOLESKY;
    const double expected = lastSteps * std::cbrt(static_cast<double>(cells) / lastCells);
    return expected >= MULTIGRID_STEPS ? CPreconditionerKind::MULTIGRID : CPreconditionerKind::INCOMPLETE_CHOLESKY;
}

void CNetworkSolveOptions::Solved(CPreconditionerKind kind, int cells, int steps)
{
    lastKind = kind;
    lastCells = cells;
    lastSteps = steps;
}

void CConductionNetwork::AwaitPaths() const
{
    // A failure of the search (memory it could not have) goes on here.
    if (m_paths.valid())
        m_paths.get();
}

void CConductionNetwork::Clear()
{
    // The search of a network that goes is no longer wanted, whatever became of it.
    if (m_paths.valid()) {
        m_paths.wait();
        m_paths = std::future<void>();
    }
    m_built = false;
    m_forMatrixFile = false;
    std::vector<int>().swap(m_offsets);
    std::vector<int>().swap(m_cellCounts);
    m_matrix.Clear();
    std::vector<Source>().swap(m_sources);
    std::vector<AmbianceLink>().swap(m_ambiances);
    std::vector<FixedFlow>().swap(m_fixedFlows);
    std::vector<Pin>().swap(m_pins);
    std::vector<ContactLink>().swap(m_contacts);
    std::vector<float>().swap(m_pathResistance);
    m_rowTerms = 0;
    m_ambianceConductance = 0.0;
    m_preconditioner.Clear();
    m_preconditionerReady = false;
}

int CConductionNetwork::Build(const CDynArray<CMeshBlock>& blocks, const CBoundaryFlows& flows, bool forMatrixFile)
{
    Clear();
    const int blockCount = blocks.GetSize();
    m_offsets.assign(static_cast<size_t>(blockCount) + 1, 0);
    m_cellCounts.assign(static_cast<size_t>(blockCount) * 3, 0);
    long total = 0;
    for (int b = 0; b < blockCount; ++b) {
        total += CellsOf(blocks[b]);
        if (total > std::numeric_limits<int>::max())
            return COMPUTE_NOT_BALANCED;
        m_offsets[static_cast<size_t>(b) + 1] = static_cast<int>(total);
        for (int a = 0; a < 3; ++a)
            m_cellCounts[static_cast<size_t>(b) * 3 + static_cast<size_t>(a)] =
                blocks[b].HasCells() ? blocks[b].cellCount[a] : 0;
    }
    const int n = static_cast<int>(total);
    const size_t size = static_cast<size_t>(n);
    m_matrix.size = n;
    m_matrix.diagonal.assign(size, 0.0);
    const FlowReader read(blocks, m_offsets);

    // 1. The entries of every row of the upper part: the block's own neighbours, and the
    // contacts towards later cells. rowStart counts them first (at the row's end), and serves as
    // the cursor of each row while the rows are filled.
    std::vector<int>& start = m_matrix.rowStart;
    start.assign(size + 1, 0);
    ForEachInnerCoupling(blocks, m_offsets, [&](int p, int, double) { ++start[static_cast<size_t>(p) + 1]; });
    bool sound = true;
    {
        // What the faces' flows hold beside the contacts, and the face of each flow.
        std::vector<int> sourceOf(static_cast<size_t>(blockCount) * CMeshBlock::FACE_COUNT, -1);
        auto sourceFor = [&](int b, int f) {
            int& at = sourceOf[static_cast<size_t>(b) * CMeshBlock::FACE_COUNT + static_cast<size_t>(f)];
            if (at < 0) {
                at = static_cast<int>(m_sources.size());
                m_sources.push_back({b, f});
            }
            return at;
        };
        struct Count {
            const FlowReader& read;
            std::vector<int>& start;
            std::vector<AmbianceLink>& ambiances;
            std::vector<FixedFlow>& fixedFlows;
            decltype(sourceFor)& source;
            bool& sound;
            void Ambiance(int b, int f, int axis, int fluxEntry, int cellEntry, float coefficient)
            {
                int cell = 0;
                double g = 0;
                if (read.Ambiance(b, axis, fluxEntry, cellEntry, coefficient, cell, g))
                    ambiances.push_back({cell, source(b, f), g});
                else
                    sound = false;
            }
            void Contact(int b, int, int axis, int fluxEntry, int cellEntry, int nb, int nFlux, int nCell,
                         float coefficient)
            {
                int p = 0, q = 0;
                double g = 0;
                if (read.Contact(b, axis, fluxEntry, cellEntry, nb, nFlux, nCell, coefficient, p, q, g))
                    ++start[static_cast<size_t>(std::min(p, q)) + 1];
                else
                    sound = false;
            }
            void ImposedFlux(int b, int f, int axis, int fluxEntry, float coefficient)
            {
                int cell = 0;
                double area = 0;
                if (read.ImposedFlux(b, axis, fluxEntry, coefficient, cell, area))
                    fixedFlows.push_back({cell, source(b, f), area, -1});
                else
                    sound = false;
            }
        } count{read, start, m_ambiances, m_fixedFlows, sourceFor, sound};
        flows.Walk(blocks, count);
    }
    if (!sound)
        return COMPUTE_NOT_BALANCED;
    for (size_t p = 0; p < size; ++p)
        start[p + 1] += start[p];
    m_matrix.column.assign(static_cast<size_t>(start.back()), 0);
    m_matrix.value.assign(static_cast<size_t>(start.back()), 0.0);

    // 2. The rows filled, start[p] advancing to the end of row p; the diagonals summed in double.
    auto add = [&](int p, int q, double g) {
        const int lo = std::min(p, q);
        const size_t slot = static_cast<size_t>(start[static_cast<size_t>(lo)]++);
        m_matrix.column[slot] = std::max(p, q);
        m_matrix.value[slot] = -g;
        m_matrix.diagonal[static_cast<size_t>(p)] += g;
        m_matrix.diagonal[static_cast<size_t>(q)] += g;
    };
    ForEachInnerCoupling(blocks, m_offsets, add);
    struct Fill {
        const FlowReader& read;
        decltype(add)& couple;
        const CDynArray<CMeshBlock>& blocks;
        std::vector<ContactLink>* contacts;
        std::vector<long>* order;
        void Ambiance(int, int, int, int, int, float) {}
        void Contact(int b, int f, int axis, int fluxEntry, int cellEntry, int nb, int nFlux, int nCell,
                     float coefficient)
        {
            int p = 0, q = 0;
            double g = 0;
            read.Contact(b, axis, fluxEntry, cellEntry, nb, nFlux, nCell, coefficient, p, q, g);
            couple(p, q, g);
            if (!contacts)
                return;
            // The matrix file lists the contacts by block, face and neighbour in the face's list.
            const CDynArray<int>& list = blocks[b].faces[f].neighbours;
            int position = 0;
            while (position < list.GetSize() && list[position] != nb)
                ++position;
            contacts->push_back({p, q, g});
            order->push_back((static_cast<long>(b) * CMeshBlock::FACE_COUNT + f) *
                                 (static_cast<long>(list.GetSize()) + 1) +
                             position);
        }
        void ImposedFlux(int, int, int, int, float) {}
    };
    std::vector<long> order;
    Fill fill{read, add, blocks, forMatrixFile ? &m_contacts : nullptr, &order};
    flows.Walk(blocks, fill);
    for (const AmbianceLink& a : m_ambiances) {
        m_matrix.diagonal[static_cast<size_t>(a.cell)] += a.conductance;
        m_ambianceConductance += a.conductance;
    }
    // Back to the row starts.
    for (size_t p = size; p > 0; --p)
        start[p] = start[p - 1];
    start[0] = 0;

    // 3. Each row sorted, and a pair of cells that two flows couple (a contact between two cells
    // of neighbouring faces twice, say) merged into one entry.
    {
        size_t write = 0;
        int rowBegin = 0;
        for (int p = 0; p < n; ++p) {
            const int first = rowBegin;
            const int last = start[static_cast<size_t>(p) + 1];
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
            start[static_cast<size_t>(p) + 1] = static_cast<int>(write);
        }
        m_matrix.column.resize(write);
        m_matrix.value.resize(write);
        m_matrix.column.shrink_to_fit();
        m_matrix.value.shrink_to_fit();
    }
    if (forMatrixFile) {
        std::vector<size_t> byOrder(m_contacts.size());
        for (size_t c = 0; c < byOrder.size(); ++c)
            byOrder[c] = c;
        std::stable_sort(byOrder.begin(), byOrder.end(), [&](size_t x, size_t y) { return order[x] < order[y]; });
        std::vector<ContactLink> sorted;
        sorted.reserve(m_contacts.size());
        for (size_t c : byOrder)
            sorted.push_back(m_contacts[c]);
        m_contacts.swap(sorted);
    }

    FindPins();
    CountRowTerms();
    // The least-resistance paths are needed only by the converged solve's stop test: on a
    // network large enough for several threads they are found on one of their own while the
    // sweeps and the preconditioner's setup run, which read the matrix as it now stands. Not
    // under an address-space limit: there a search without the memory it needs must end the
    // network's stage with its code.
    bool found = false;
    if (AlgebraThreads(m_matrix.size) > 1 && AddressSpaceLeft() < 0) {
        ShareOneHeap();
        try {
            m_paths = std::async(std::launch::async, [this] { FindPathResistances(); });
            found = true;
        } catch (...) {
        }
    }
    if (!found)
        FindPathResistances();
    m_serial = flows.Serial();
    m_forMatrixFile = forMatrixFile;
    m_built = true;
    return 0;
}

void CConductionNetwork::FindPins()
{
    const int n = m_matrix.size;
    const size_t size = static_cast<size_t>(n);
    // The couplings of a cell towards lower cells, through the matrix's index of its lower part.
    if (!m_matrix.HasLowerIndex())
        m_matrix.IndexLower();
    // The parts that the ambiances reach through couplings, found by a walk from them; every
    // other part is held by a pin at its first cell, and a walk from the pin marks the part
    // (its wave), so that its imposed flows know it.
    std::vector<int> wave(size, NOT_REACHED);
    std::vector<int> queue;
    auto walk = [&](int id) {
        for (size_t next = 0; next < queue.size(); ++next) {
            const int cell = queue[next];
            auto reach = [&](int other, double value) {
                if (value < 0.0 && wave[static_cast<size_t>(other)] == NOT_REACHED) {
                    wave[static_cast<size_t>(other)] = id;
                    queue.push_back(other);
                }
            };
            for (int e = m_matrix.rowStart[static_cast<size_t>(cell)];
                 e < m_matrix.rowStart[static_cast<size_t>(cell) + 1]; ++e)
                reach(m_matrix.column[static_cast<size_t>(e)], m_matrix.value[static_cast<size_t>(e)]);
            for (int k = m_matrix.lowerStart[static_cast<size_t>(cell)];
                 k < m_matrix.lowerStart[static_cast<size_t>(cell) + 1]; ++k)
                reach(m_matrix.lowerRow[static_cast<size_t>(k)], m_matrix.LowerValue(k));
        }
        queue.clear();
    };
    for (const AmbianceLink& a : m_ambiances)
        if (a.conductance > 0.0 && wave[static_cast<size_t>(a.cell)] == NOT_REACHED) {
            wave[static_cast<size_t>(a.cell)] = AMBIANCE_WAVE;
            queue.push_back(a.cell);
        }
    walk(AMBIANCE_WAVE);
    for (int p = 0; p < n; ++p) {
        if (wave[static_cast<size_t>(p)] != NOT_REACHED)
            continue;
        const double d = m_matrix.diagonal[static_cast<size_t>(p)];
        const double g = d > 0.0 ? d : 1.0;
        const int id = static_cast<int>(m_pins.size());
        m_pins.push_back({p, g});
        m_matrix.diagonal[static_cast<size_t>(p)] += g;
        wave[static_cast<size_t>(p)] = id;
        queue.push_back(p);
        walk(id);
    }
    if (!m_pins.empty())
        for (FixedFlow& f : m_fixedFlows)
            f.pin = wave[static_cast<size_t>(f.cell)];
}

void CConductionNetwork::FindPathResistances()
{
    const int n = m_matrix.size;
    const size_t size = static_cast<size_t>(n);

    // From a cell with ambiance couplings, the path ends through them in parallel; from a pin,
    // through the pin (the parts of the pins touch nothing else).
    const double infinity = std::numeric_limits<double>::infinity();
    std::vector<double> distance(size, 0.0);
    for (const AmbianceLink& a : m_ambiances)
        distance[static_cast<size_t>(a.cell)] += a.conductance;
    for (size_t p = 0; p < size; ++p)
        distance[p] = distance[p] > 0.0 ? 1.0 / distance[p] : infinity;
    for (const Pin& pin : m_pins)
        distance[static_cast<size_t>(pin.cell)] = 1.0 / pin.conductance;

    // Dijkstra with an indexed binary heap over the cells: position is a cell's place in the
    // heap, NOT_QUEUED before it enters and SETTLED once its distance is final.
    constexpr int NOT_QUEUED = -1;
    constexpr int SETTLED = -2;
    std::vector<int> heap;
    std::vector<int> position(size, NOT_QUEUED);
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
    auto relax = [&](int cell, int other, double value) {
        const double g = -value;
        if (!(g > 0.0) || position[static_cast<size_t>(other)] == SETTLED)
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
            const int last = heap.back();
            heap.pop_back();
            if (!heap.empty()) {
                heap[0] = last;
                position[static_cast<size_t>(last)] = 0;
                down(0);
            }
            position[static_cast<size_t>(cell)] = SETTLED;
            for (int e = m_matrix.rowStart[static_cast<size_t>(cell)];
                 e < m_matrix.rowStart[static_cast<size_t>(cell) + 1]; ++e)
                relax(cell, m_matrix.column[static_cast<size_t>(e)], m_matrix.value[static_cast<size_t>(e)]);
            for (int k = m_matrix.lowerStart[static_cast<size_t>(cell)];
                 k < m_matrix.lowerStart[static_cast<size_t>(cell) + 1]; ++k)
                relax(cell, m_matrix.lowerRow[static_cast<size_t>(k)], m_matrix.LowerValue(k));
        }
    };
    for (int p = 0; p < n; ++p)
        if (distance[static_cast<size_t>(p)] < infinity)
            push(p);
    run();

    m_pathResistance.assign(size, 0.0f);
    for (size_t p = 0; p < size; ++p) {
        // Rounded up, so that the bound stays a bound.
        const float r = static_cast<float>(distance[p]);
        m_pathResistance[p] = std::nextafter(r, std::numeric_limits<float>::infinity());
    }
}

void CConductionNetwork::CountRowTerms()
{
    std::vector<int> terms(static_cast<size_t>(m_matrix.size), 0);
    for (int p = 0; p < m_matrix.size; ++p)
        for (int e = m_matrix.rowStart[static_cast<size_t>(p)]; e < m_matrix.rowStart[static_cast<size_t>(p) + 1]; ++e) {
            ++terms[static_cast<size_t>(p)];
            ++terms[static_cast<size_t>(m_matrix.column[static_cast<size_t>(e)])];
        }
    for (const AmbianceLink& a : m_ambiances)
        ++terms[static_cast<size_t>(a.cell)];
    for (const FixedFlow& f : m_fixedFlows)
        ++terms[static_cast<size_t>(f.cell)];
    for (const Pin& pin : m_pins)
        ++terms[static_cast<size_t>(pin.cell)];
    m_rowTerms = terms.empty() ? 0 : *std::max_element(terms.begin(), terms.end());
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
