// A face that touches other blocks over part of its area exchanges with its own ambiance over the
// rest, cell by cell; and a contact between matching meshes is the network of one block.
#include "solver/mesh/FaceExchange.h"
#include "solver/matrices/FloatVector.h"
#include "solver/matrices/SparseMatrix.h"
#include "solver/ThermalProblem.h"

#include "tests/solver/InputFiles.h"
#include "tests/solver/ProblemBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

enum { NONE = 0, INSIDE = 1, OUTSIDE = 2, IMPOSED_FLUX = 3 };
enum { OUT_NONE = 0, OUT_INSIDE = 1, OUT_SLAB = 2, OUT_PATCH = 3 };

// A concrete slab 200 mm thick over 1 x 1 m, 20 C inside (X-) and -10 C outside (X+), with a
// patch of insulation 100 mm thick on the middle of its outer face, itself outside on its X+ face.
// The slab is one block (its outer face touches the patch over a ninth of it) or, cut, nine
// blocks in a 3 x 3 grid whose middle one the patch covers whole. The slab's outer face may
// instead lose 30 W/m2 (an imposed flux). Outputs: 1 the inner faces, 2 the outer faces of the
// slab, 3 the outer face of the patch.
struct Patched : ProblemBuilder {
    explicit Patched(bool cut, int slabOutside = OUTSIDE)
        : ProblemBuilder({"1.75", "0.04"},
                         {{FACE_TYPE_NH},
                          {FACE_TYPE_PT, 20.0f, 8.0f},
                          {FACE_TYPE_PT, -10.0f, 25.0f},
                          {FACE_TYPE_NN, 0.0f, 0.0f, -30.0f}},
                         cut ? 10 : 2),
          outside(slabOutside)
    {
        p.outputCount = 4;
        p.outputs.SetSize(5);
        for (int o = 0; o < 4; ++o) {
            p.outputs[o].id = o;
            p.outputs[o].type = o == 0 ? FACE_TYPE_UN : FACE_TYPE_MF;
        }
        const float planes[] = {0.0f, 0.35f, 0.65f, 1.0f};
        int b = 0;
        if (cut) {
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 3; ++j)
                    Slab(b++, planes[j], planes[k], planes[j + 1] - planes[j], planes[k + 1] - planes[k]);
        } else {
            Slab(b++, 0.0f, 0.0f, 1.0f, 1.0f);
        }
        patch = b;
        Block(patch, 0.2f, 0.35f, 0.35f, 0.1f, 0.3f, 0.3f, 1);
        Face(patch, 3, OUTSIDE, OUT_PATCH);
        p.passCount = 12;
        p.precision = 1e-8f;
    }
    void Slab(int b, float y, float z, float sy, float sz)
    {
        Block(b, 0.0f, y, z, 0.2f, sy, sz, 0);
        Face(b, 2, INSIDE, OUT_INSIDE);
        Face(b, 3, outside, OUT_SLAB);
    }
    void Face(int b, int f, int input, int output)
    {
        FaceInput(b, f, input);
        p.blocks[b].faces[f].outputs[0].id = output;
    }
    // The passes of a run up to `last`, each relaxed, then the averages.
    void Run(int level, int last)
    {
        p.meshLevel = level;
        ASSERT_EQ(p.ApplyConditionsToFaces(0), 0);
        for (p.pass = 1; p.pass <= last; ++p.pass) {
            ASSERT_EQ(p.BuildMeshPass(true, false), 0);
            ASSERT_EQ(p.Assemble(false), 0);
            ASSERT_EQ(p.TimeLoop(), 0);
            for (int n = 0; n < p.blocks.GetSize(); ++n)
                p.blocks[n].meanTemperature = p.blocks[n].MeanTemperature();
        }
        ASSERT_EQ(p.ComputeResults(false), 0);
    }
    float Output(int o) const { return p.outputs[o].flux; }

    int outside;
    int patch = 0;
};

} // namespace

TEST(PartialContact, UncoveredCellsExchangeWithTheAmbianceAndTheBalanceCloses)
{
    for (const int level : {0, 2}) {
        Patched t(false);
        t.Run(level, level == 0 ? 1 : 3);
        const CMeshBlock& slab = t.p.blocks[0];
        const CBlockFace& face = slab.faces[3];
        ASSERT_EQ(face.neighbours.GetSize(), 1) << "level " << level;
        EXPECT_EQ(face.input.type, FACE_TYPE_CN);
        EXPECT_EQ(face.input.AmbianceType(), FACE_TYPE_PT);
        ASSERT_GT(face.AmbianceCellCount(), 0);
        ASSERT_LT(face.AmbianceCellCount(), face.cellCount[0] * face.cellCount[1]);

        // Cell by cell: the uncovered cells' flows to the ambiance, recomputed from their
        // boundary conductance, and the covered ones' flows into the patch.
        double toAmbiance = 0.0, intoPatch = 0.0, openArea = 0.0;
        for (int u = 0; u < face.cellCount[0]; ++u)
            for (int v = 0; v < face.cellCount[1]; ++v) {
                const float flow = t.FaceFlow(0, 3, u, v);
                const CMeshCell& cell = slab.cells[slab.FaceCellIndex(3, u, v)];
                if (face.IsAmbianceCell(u, v)) {
                    const float area = FaceCellArea(slab, 3, u, v);
                    const float g =
                        1.0f / (0.5f * slab.widths[0][face.cellLayer] / (1.75f * area) + 1.0f / (25.0f * area));
                    EXPECT_NEAR(flow, g * (-10.0f - cell.temperature), 1e-4f * std::fabs(flow)) << u << ", " << v;
                    toAmbiance += flow;
                    openArea += area;
                } else {
                    intoPatch += flow;
                }
            }
        EXPECT_NEAR(openArea, 1.0 - 0.09, 1e-5);
        EXPECT_LT(toAmbiance, 0.0);
        EXPECT_LT(intoPatch, 0.0);
        // The slab's outer average counts its ambiance only; what crosses into the patch leaves
        // through the patch's own outer face.
        EXPECT_NEAR(t.Output(OUT_SLAB), toAmbiance, 1e-4 * std::fabs(toAmbiance)) << "level " << level;
        EXPECT_NEAR(t.Output(OUT_PATCH), intoPatch, 2e-3 * std::fabs(intoPatch)) << "level " << level;
        const double balance = t.Output(OUT_INSIDE) + t.Output(OUT_SLAB) + t.Output(OUT_PATCH);
        EXPECT_NEAR(balance, 0.0, 1e-4 * t.Output(OUT_INSIDE)) << "level " << level;
    }
}

TEST(PartialContact, AnImposedFluxLeavesThroughTheUncoveredCellsOnly)
{
    Patched t(false, IMPOSED_FLUX);
    t.Run(0, 1);
    EXPECT_EQ(t.p.blocks[0].faces[3].input.AmbianceType(), FACE_TYPE_NN);
    EXPECT_NEAR(t.Output(OUT_SLAB), -30.0 * (1.0 - 0.09), 1e-4);
    ASSERT_GT(t.Output(OUT_INSIDE), 0.0f);
    EXPECT_NEAR(t.Output(OUT_INSIDE) + t.Output(OUT_SLAB) + t.Output(OUT_PATCH), 0.0, 1e-4 * t.Output(OUT_INSIDE));
}

TEST(PartialContact, FlowsAreThoseOfTheSlabCutSoThatEveryContactIsWhole)
{
    // At mesh level 0 both models have one cell per interval: the same cells, the same network.
    Patched whole(false);
    Patched cut(true);
    whole.Run(0, 1);
    cut.Run(0, 1);
    EXPECT_EQ(whole.p.cellTotal, cut.p.cellTotal);
    for (int o : {OUT_INSIDE, OUT_SLAB, OUT_PATCH})
        EXPECT_NEAR(whole.Output(o), cut.Output(o), 1e-4 * std::fabs(cut.Output(OUT_INSIDE))) << "output " << o;
}

TEST(PartialContact, StateMatricesDescribeTheUncoveredCells)
{
    inputfiles::ScratchFolder folder("compute");
    Patched t(false);
    t.p.baseName = folder.Base().c_str();
    t.Run(0, 1);
    t.p.writeMatrices = true;
    ASSERT_EQ(t.p.Assemble(true), 0);
    CSparseMatrix a, b, h, d;
    ASSERT_EQ(a.Read((folder.Base() + ".mtA").c_str()), 0);
    ASSERT_EQ(b.Read((folder.Base() + ".mtB").c_str()), 0);
    ASSERT_EQ(h.Read((folder.Base() + ".mtH").c_str()), 0);
    ASSERT_EQ(d.Read((folder.Base() + ".mtD").c_str()), 0);
    ASSERT_EQ(a.GetRows(), t.p.cellTotal);
    EXPECT_TRUE(a.IsSymmetric());
    // Every row of A sums to minus the cell's couplings to the ambiances in B.
    std::vector<double> sum(static_cast<size_t>(a.GetRows()), 0.0), scale(sum.size(), 0.0);
    for (int e = 0; e < a.GetEntryCount(); ++e) {
        sum[static_cast<size_t>(a.GetEntry(e).row)] += a.GetEntry(e).value;
        scale[static_cast<size_t>(a.GetEntry(e).row)] += std::fabs(a.GetEntry(e).value);
    }
    for (int e = 0; e < b.GetEntryCount(); ++e)
        sum[static_cast<size_t>(b.GetEntry(e).row)] += b.GetEntry(e).value;
    for (size_t r = 0; r < sum.size(); ++r)
        EXPECT_NEAR(sum[r], 0.0, 1e-5 * scale[r]) << "row " << r;
    // The averages of the relaxed field, and H x + D U of it.
    CFloatVector x(t.p.cellTotal), u(t.p.inputCount);
    int cell = 0;
    for (int n = 0; n < t.p.blocks.GetSize(); ++n) {
        const CMeshBlock& block = t.p.blocks[n];
        for (int k = 0; k < block.cellCount[2]; ++k)
            for (int j = 0; j < block.cellCount[1]; ++j)
                for (int i = 0; i < block.cellCount[0]; ++i)
                    x[cell++] = block.Cell(i, j, k).temperature;
    }
    for (int i = 0; i < t.p.inputCount; ++i)
        u[i] = t.p.inputs[i].temperature;
    CFloatVector hx, du;
    ASSERT_EQ(hx.Multiply(h, x), 0);
    ASSERT_EQ(du.Multiply(d, u), 0);
    for (int o : {OUT_INSIDE, OUT_SLAB, OUT_PATCH})
        EXPECT_NEAR(hx[o] + du[o], t.Output(o), 1e-3 * std::fabs(t.Output(OUT_INSIDE))) << "output " << o;
}

TEST(MatchingContact, TwoTouchingSlabsAreTheNetworkOfOneSlab)
{
    // 200 mm of one material between a PT and a DI face, as one block of 4 x 3 x 2 cells and as
    // two blocks of 100 mm of 2 x 3 x 2 cells each: the same cells, the same conductances.
    inputfiles::ScratchFolder folder("compute");
    auto network = [&](bool split, CSparseMatrix& a, CSparseMatrix& b, std::vector<int>& order) {
        ProblemBuilder t({"1.75"}, {{FACE_TYPE_NH}, {FACE_TYPE_PT, 20.0f, 8.0f}, {FACE_TYPE_DI, -5.0f}}, split ? 2 : 1);
        if (split) {
            t.Block(0, 0, 0, 0, 0.1f, 0.6f, 0.4f);
            t.Block(1, 0.1f, 0, 0, 0.1f, 0.6f, 0.4f);
            t.FaceInput(0, 2, 1);
            t.FaceInput(1, 3, 2);
            t.Mesh(0, 2, 3, 2);
            t.Mesh(1, 2, 3, 2);
            ASSERT_EQ(t.p.FindBlockContacts(t.p.blocks), 0);
            t.p.MarkAmbianceCells();
        } else {
            t.Block(0, 0, 0, 0, 0.2f, 0.6f, 0.4f);
            t.FaceInput(0, 2, 1);
            t.FaceInput(0, 3, 2);
            t.Mesh(0, 4, 3, 2);
        }
        t.Network();
        const std::string base = folder.Base(split ? "split" : "whole");
        t.p.baseName = base.c_str();
        ASSERT_EQ(t.p.AssembleConductanceMatrix(false, true, CTextString((base + ".mtA").c_str())), 0);
        ASSERT_EQ(t.p.WriteInputMatrix(), 0);
        ASSERT_EQ(a.Read((base + ".mtA").c_str()), 0);
        ASSERT_EQ(b.Read((base + ".mtB").c_str()), 0);
        // The number of each cell (i, j, k) of the whole slab in this network.
        order.clear();
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 4; ++i)
                    order.push_back(split ? (i / 2) * 12 + (i % 2) + 2 * (j + 3 * k) : i + 4 * (j + 3 * k));
    };
    CSparseMatrix wholeA, wholeB, splitA, splitB;
    std::vector<int> wholeOrder, splitOrder;
    network(false, wholeA, wholeB, wholeOrder);
    network(true, splitA, splitB, splitOrder);
    ASSERT_EQ(wholeA.GetRows(), 24);
    ASSERT_EQ(splitA.GetRows(), 24);
    for (int p = 0; p < 24; ++p) {
        for (int q = 0; q < 24; ++q) {
            const float w = wholeA.GetValue(wholeOrder[p], wholeOrder[q]);
            EXPECT_NEAR(splitA.GetValue(splitOrder[p], splitOrder[q]), w, 1e-6f * std::fabs(w)) << p << ", " << q;
        }
        for (int i = 0; i < 3; ++i) {
            const float w = wholeB.GetValue(wholeOrder[p], i);
            EXPECT_NEAR(splitB.GetValue(splitOrder[p], i), w, 1e-6f * std::fabs(w)) << p << ", input " << i;
        }
    }
}
