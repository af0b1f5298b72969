#include "solver/relaxation/ParallelSweep.h"

#include "solver/MemoryLimits.h"
#include "solver/network/ParallelAlgebra.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// A piece of a sweep: the whole blocks [first, last], or the z layers [k0, k1) of block first
// alone when it is too large for one piece (split).
struct SweepPiece {
    int first;
    int last;
    bool split;
    int k0;
    int k1;
    float largest;
    bool notANumber;
};

long CellsOf(const CMeshBlock& block)
{
    return block.HasCells() ? static_cast<long>(block.cellCount[0]) * block.cellCount[1] * block.cellCount[2] : 0;
}

// A whole number from the environment within [low, high], else fallback.
long NumberFromEnvironment(const char* name, long low, long high, long fallback)
{
    if (const char* text = std::getenv(name)) {
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n >= low && n <= high)
            return n;
    }
    return fallback;
}

int ThreadsFromEnvironment()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(NumberFromEnvironment("DRAVON_THREADS", 1, 1024, cores > 0 ? cores : 1));
}

} // namespace

int SweepThreadCount()
{
    static const int threads = ThreadsFromEnvironment();
    return threads;
}

int SweepPieceCells()
{
    static const int cells =
        static_cast<int>(NumberFromEnvironment("DRAVON_SWEEP_PIECE_CELLS", 256, 1L << 30, DEFAULT_SWEEP_PIECE_CELLS));
    return cells;
}

namespace {

// The threads for a sweep of these blocks: every thread gets at least a piece's worth of cells;
// 1 for a sweep of few cells.
int ThreadsFor(const CDynArray<CMeshBlock>& blocks, long& cells)
{
    cells = 0;
    for (int b = 0; b < blocks.GetSize(); ++b) {
        if (blocks[b].skipCount == 0)
            cells += CellsOf(blocks[b]);
    }
    const int threads =
        static_cast<int>(std::max<long>(1, std::min<long>(SweepThreadCount(), cells / SweepPieceCells())));
    // Under an address-space limit only the threads whose stacks fit: the threading library ends
    // the process when it cannot make one.
    return ThreadsWithinAddressSpace(threads);
}

void RelaxBlocksOn(CDynArray<CMeshBlock>& blocks, CBoundaryFlows* flows, bool imposedFluxes, bool transient,
                   double& change)
{
    long cells = 0;
    const int threads = ThreadsFor(blocks, cells);
    if (threads <= 1) {
        if (flows) {
            for (int b = 0; b < blocks.GetSize(); ++b)
                blocks[b].ClearBoundaryFluxes();
            flows->Apply(blocks, imposedFluxes);
        }
        for (int b = 0; b < blocks.GetSize(); ++b) {
            CMeshBlock& block = blocks[b];
            if (block.skipCount == 0)
                block.RelaxSweep(transient, change);
            else
                block.lastChange = 0.0f;
        }
        return;
    }

    // Pieces of about an equal share of cells, several per thread so that the threads stay busy
    // when the blocks differ in size: runs of small blocks together, a large block cut between
    // its z layers.
    const long target = std::max<long>(cells / (4L * threads), SweepPieceCells() / 4);
    std::vector<SweepPiece> pieces;
    const int count = blocks.GetSize();
    for (int b = 0; b < count;) {
        CMeshBlock& block = blocks[b];
        const long own = block.skipCount == 0 ? CellsOf(block) : 0;
        if (own > target) {
            const int nz = block.cellCount[2];
            const int parts = static_cast<int>(std::clamp<long>((own + target - 1) / target, 1, nz));
            for (int p = 0; p < parts; ++p)
                pieces.push_back({b, b, true, static_cast<int>(static_cast<long>(nz) * p / parts),
                                  static_cast<int>(static_cast<long>(nz) * (p + 1) / parts), 0.0f, false});
            ++b;
            continue;
        }
        // Blocks after it while they are small and the run stays within the target.
        int last = b;
        long run = own;
        while (last + 1 < count) {
            const CMeshBlock& next = blocks[last + 1];
            const long more = next.skipCount == 0 ? CellsOf(next) : 0;
            if (more > target || run + more > target)
                break;
            run += more;
            ++last;
        }
        pieces.push_back({b, last, false, 0, 0, 0.0f, false});
        b = last + 1;
    }
    const int n = static_cast<int>(pieces.size());
    std::vector<float> largest(static_cast<size_t>(count), 0.0f);
    std::vector<char> notANumber(static_cast<size_t>(count), 0);

    // Runs of blocks for the flows: many small blocks share a chunk, a few large ones go one by one.
    const int flowChunk = std::max(1, count / (8 * threads));
    if (flows)
        flows->IndexByBlock(count);

    // Each block clears and takes its own boundary flows; the temperatures they come from stay
    // as they are until every block has its flows.
    if (flows)
        ForItems((count + flowChunk - 1) / flowChunk, threads, [&](int chunk) {
            const int last = std::min(count, (chunk + 1) * flowChunk);
            for (int b = chunk * flowChunk; b < last; ++b) {
                blocks[b].ClearBoundaryFluxes();
                flows->ApplyInto(blocks, imposedFluxes, b);
            }
        });
    // The z flows into each cut piece from the layer below, before any layer moves.
    ForItems(n, threads, [&](int p) {
        if (pieces[static_cast<size_t>(p)].split)
            blocks[pieces[static_cast<size_t>(p)].first].RelaxInterfaceFlows(pieces[static_cast<size_t>(p)].k0);
    });
    ForItems(n, threads, [&](int p) {
        SweepPiece& piece = pieces[static_cast<size_t>(p)];
        if (piece.split) {
            CMeshBlock& block = blocks[piece.first];
            block.RelaxLayers(piece.k0, piece.k1, transient, piece.largest, piece.notANumber);
            return;
        }
        for (int b = piece.first; b <= piece.last; ++b) {
            CMeshBlock& block = blocks[b];
            if (block.skipCount != 0 || !block.HasCells())
                continue;
            bool nan = false;
            block.RelaxLayers(0, block.cellCount[2], transient, largest[static_cast<size_t>(b)], nan);
            notANumber[static_cast<size_t>(b)] = nan;
        }
    });

    // The pieces of a cut block lie together; their largest change is a maximum, whatever the
    // order. Then every block in order, as one thread would.
    for (const SweepPiece& piece : pieces) {
        if (!piece.split)
            continue;
        const size_t b = static_cast<size_t>(piece.first);
        largest[b] = std::max(largest[b], piece.largest);
        notANumber[b] = notANumber[b] || piece.notANumber;
    }
    for (int b = 0; b < count; ++b) {
        CMeshBlock& block = blocks[b];
        block.lastChange = 0.0f;
        if (block.skipCount == 0)
            block.FinishSweep(transient, largest[static_cast<size_t>(b)], notANumber[static_cast<size_t>(b)] != 0, change);
    }
}

} // namespace

void RelaxBlocks(CDynArray<CMeshBlock>& blocks, bool transient, double& change)
{
    RelaxBlocksOn(blocks, nullptr, false, transient, change);
}

void SweepAllBlocks(CDynArray<CMeshBlock>& blocks, CBoundaryFlows& flows, bool imposedFluxes, bool transient,
                    double& change)
{
    RelaxBlocksOn(blocks, &flows, imposedFluxes, transient, change);
}
