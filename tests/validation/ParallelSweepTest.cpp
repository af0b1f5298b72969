// The sweep on many threads against the sweep on one, value for value: the blocks of different
// sizes and the z layers of the large ones are relaxed in pieces on all threads, and every
// temperature, flow and change must equal those of relaxing the blocks one after the other.

#include "solver/ParallelSweep.h"
#include "solver/ThermalProblem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

namespace {

// A row of blocks of growing meshes touching along x, 20 C held on the first X- face and 0 C on
// the last X+ face, started from uneven temperatures so that every cell moves.
struct Row {
    CThermalProblem p;
    std::ostringstream console;

    explicit Row(const std::vector<int>& meshes)
    {
        p.console = &console;
        p.materials.SetSize(2);
        p.materials[0].conductivity = "1.5";
        p.materials[0].id = MATERIAL_ID_BASE;
        p.materialCount = 1;
        p.inputCount = 3;
        p.inputs.SetSize(4);
        const int types[3] = {FACE_TYPE_NH, FACE_TYPE_DI, FACE_TYPE_DI};
        const float temperatures[3] = {0.0f, 20.0f, 0.0f};
        for (int i = 0; i < 3; ++i) {
            p.inputs[i].Reset();
            p.inputs[i].id = i;
            p.inputs[i].type = types[i];
            p.inputs[i].temperature = temperatures[i];
        }
        const int count = static_cast<int>(meshes.size());
        p.blocks.SetSize(count);
        for (int b = 0; b < count; ++b) {
            CMeshBlock& block = p.blocks[b];
            EXPECT_EQ(block.SetBox(CBox3D(CPoint3D(static_cast<float>(b), 0.0f, 0.0f), CPoint3D(1.0f, 0.7f, 1.3f))), 0);
            block.material = &p.materials[0];
            block.meanTemperature = 10.0f;
            for (int f = 0; f < 6; ++f)
                block.faces[f].input = p.inputs[0];
            if (b > 0) {
                Append(p.blocks[b - 1].faces[3].neighbours, b);
                Append(block.faces[2].neighbours, b - 1);
            }
        }
        p.blocks[0].faces[2].input = p.inputs[1];
        p.blocks[count - 1].faces[3].input = p.inputs[2];
        for (int b = 0; b < count; ++b) {
            CMeshBlock& block = p.blocks[b];
            const int n = meshes[static_cast<size_t>(b)];
            for (int a = 0; a < 3; ++a) {
                std::vector<float> nodes;
                for (int i = 0; i <= n + a; ++i)
                    nodes.push_back(block.box.origin.GetAxis(a) + block.box.size.GetAxis(a) * static_cast<float>(i) / (n + a));
                block.SetNodes(a, nodes.data(), static_cast<int>(nodes.size()));
            }
            EXPECT_EQ(block.BuildCells(), 0);
            for (int e = 0; e < block.EntryCount(); ++e)
                block.cells[e].temperature = static_cast<float>((e * 7919) % 211) * 0.1f;
        }
        EXPECT_EQ(p.WriteCapacityMatrix(false, false), 0);
        EXPECT_EQ(p.AssembleConductanceMatrix(false, false, CTextString("")), 0);
        p.linksBuilt = false;
    }

    static void Append(CDynArray<int>& list, int value)
    {
        const int size = list.GetSize();
        list.SetSize(size + 1);
        list[size] = value;
    }
};

TEST(ParallelSweep, ManyThreadsGiveTheValuesOfOne)
{
    if (SweepThreadCount() < 2)
        GTEST_SKIP() << "one thread only";
    // Enough cells for the sweep to go parallel, in blocks of different sizes, one of them
    // skipping.
    const std::vector<int> meshes = {4, 30, 2, 24, 12};
    Row serial(meshes);
    Row parallel(meshes);
    long cells = 0;
    for (int b = 0; b < serial.p.blocks.GetSize(); ++b)
        cells += static_cast<long>(serial.p.blocks[b].cellCount[0]) * serial.p.blocks[b].cellCount[1] *
                 serial.p.blocks[b].cellCount[2];
    ASSERT_GE(cells, PARALLEL_SWEEP_MIN_CELLS);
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
