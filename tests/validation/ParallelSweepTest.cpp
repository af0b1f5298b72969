// The sweep on many threads against the sweep on one, value for value: the blocks of different
// sizes and the z layers of the large ones are relaxed in pieces on all threads, and every
// temperature, flow and change must equal those of relaxing the blocks one after the other.

#include "common/BlockRow.h"
#include "solver/relaxation/ParallelSweep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A row of blocks of growing meshes, started from uneven temperatures so that every cell moves.
struct Row : CBlockRow {
    explicit Row(const std::vector<int>& meshes) : CBlockRow(meshes, CPoint3D(1.0f, 0.7f, 1.3f), "1.5")
    {
        for (int b = 0; b < p.blocks.GetSize(); ++b) {
            CMeshBlock& block = p.blocks[b];
            for (int e = 0; e < block.EntryCount(); ++e)
                block.cells[e].temperature = static_cast<float>((e * 7919) % 211) * 0.1f;
        }
    }
};

TEST(ParallelSweep, ManyThreadsGiveTheValuesOfOne)
{
    if (SweepThreadCount() < 2)
        GTEST_SKIP() << "one thread only";
    // Enough cells for the sweep to go parallel, in blocks of different sizes, one of them
    // skipping.
    const std::vector<int> meshes = {4, 40, 2, 30, 16};
    Row serial(meshes);
    Row parallel(meshes);
    ASSERT_GE(serial.CellCount(), 2L * SweepPieceCells()) << "too few cells for the sweeps to be shared out";
    serial.p.blocks[2].skipCount = parallel.p.blocks[2].skipCount = 3;

    for (int sweep = 0; sweep < 25; ++sweep) {
        double a = 0.0, b = 0.0;
        if (!serial.p.linksBuilt)
            serial.p.BuildFaceLinks();
        serial.p.ApplyBoundaryFluxes();
        for (int n = 0; n < serial.p.blocks.GetSize(); ++n) {
            CMeshBlock& block = serial.p.blocks[n];
            if (block.skipCount == 0)
                block.RelaxSweep(false, a);
            else
                block.lastChange = 0.0f;
        }
        parallel.p.SweepBlocks(false, b);
        ASSERT_EQ(a, b) << "sweep " << sweep;
        for (int n = 0; n < serial.p.blocks.GetSize(); ++n) {
            const CMeshBlock& s = serial.p.blocks[n];
            const CMeshBlock& t = parallel.p.blocks[n];
            ASSERT_EQ(s.lastChange, t.lastChange) << "block " << n << " sweep " << sweep;
            ASSERT_EQ(0, std::memcmp(s.cells.GetData(), t.cells.GetData(), sizeof(CMeshCell) * s.EntryCount()))
                << "block " << n << " sweep " << sweep;
        }
    }
}

} // namespace
