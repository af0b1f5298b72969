/*
 * Takes single blocks through the steps of a relaxation by hand and compares conductances,
 * diagonal factors, flows and temperatures with numbers worked out on paper. TestBlock builds the
 * cells, a test then sets its face conditions, and the capacities, conductances, their sum and its
 * inverse follow in that order, each step using what the ones before left in the cells. Where
 * faces impose temperatures, their flows are put in afresh before each sweep. A block's entries
 * hold one more per axis than its cells: an entry carries its cell's temperature and the flow and
 * conductance of its lower faces, so an upper face of the block lies one entry past the last cell.
 */
#include "solver/mesh/MeshBlock.h"

#include "tests/solver/BlockGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A block of one material over the given nodes, its cells built, every face of type NH.
struct TestBlock {
    explicit TestBlock(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& z,
                       const char* lambda = "1")
    {
        material.conductivity = lambda;
        // The block keeps a pointer to the member, so properties changed later, such as a density,
        // still reach it. A copied TestBlock would go on pointing at the material of its source.
        block.material = &material;
        SetGrid(block, x, y, z);
        for (int f = 0; f < 6; ++f)
            block.faces[f].input.Reset();
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(block.BuildCells(), 0);
    }
    // Faces 0 and 1 are the lower and upper z faces, 2 and 3 those of x, 4 and 5 those of y. Only
    // the input record changes here; the conductances follow at the next ComputeConductances.
    void SetInput(int f, int type, float temperature = 0.0f, float exchange = 0.0f)
    {
        block.faces[f].input.type = type;
        block.faces[f].input.temperature = temperature;
        block.faces[f].input.exchange = exchange;
    }
    // Assembles for steady state, with zero capacities. The order matters: factor first receives
    // the sum of the conductances and is then replaced by its inverse.
    void Assemble()
    {
        block.ComputeCapacities(false);
        block.ComputeConductances();
        block.SumConductances();
        block.InvertDiagonal(false);
    }
    // Declared before the block so that it is destroyed after it and the block's pointer stays
    // valid to the end.
    CMaterial material;
    CMeshBlock block;
};

// The flows that a face towards a DI ambiance sends into the cells of its node layer, as the exchange
// links of the problem give them: (ambient - cell) times the stored conductance, negated on an
// upper face.
void ApplyImposedTemperatures(CMeshBlock& block)
{
    // The loop below adds to the flux members, so the flows of the previous sweep have to go first
    // or they would pile up.
    block.ClearBoundaryFluxes();
    for (int f = 0; f < 6; ++f) {
        const CBlockFace& face = block.faces[f];
        const int normal = CBlockFace::NormalAxis(f);
        for (int u = 0; u < face.cellCount[0]; ++u)
            for (int v = 0; v < face.cellCount[1]; ++v) {
                // On an upper face the flow and conductance are in the entry past the last cell,
                // while the temperature is in the cell itself, hence two lookups.
                CMeshCell& node = block.cells[block.FaceNodeIndex(f, u, v)];
                const CMeshCell& cell = block.cells[block.FaceCellIndex(f, u, v)];
                const float g = CBlockFace::IsUpperFace(f) ? -node.conductance[normal] : node.conductance[normal];
                // Flows count positive along the axis, so heat entering through an upper face is
                // negative: ambiance 20, cell 0 and conductance 10 give -200.
                node.flux[normal] += (face.input.temperature - cell.temperature) * g;
            }
    }
}

} // namespace

TEST(BlockRelaxation, LengthOverAreaAndCellFaceArea)
{
    // Three different widths, so that mixed-up axes show: the area across x is 0.5 * 4 = 2, across
    // y 0.2 * 4 = 0.8, across z 0.2 * 0.5 = 0.1.
    TestBlock t({0.0f, 0.2f}, {0.0f, 0.5f}, {0.0f, 4.0f});
    EXPECT_FLOAT_EQ(t.block.AxisLengthOverArea(0, 0, 0, 0), 0.2f / 2.0f);
    EXPECT_FLOAT_EQ(t.block.AxisLengthOverArea(1, 0, 0, 0), 0.5f / 0.8f);
    EXPECT_FLOAT_EQ(t.block.AxisLengthOverArea(2, 0, 0, 0), 4.0f / 0.1f);
    EXPECT_FLOAT_EQ(t.block.CellFaceArea(0, 0, 0, 0), 2.0f);
    EXPECT_FLOAT_EQ(t.block.CellFaceArea(1, 0, 0, 0), 0.8f);
    EXPECT_FLOAT_EQ(t.block.CellFaceArea(2, 0, 0, 0), 0.1f);
}

TEST(BlockRelaxation, ConductancesBetweenCellsAndToTheFaces)
{
    // Two cells along x of 0.1 and 0.3 m, 1 m2 faces, lambda 2.
    TestBlock t({0.0f, 0.1f, 0.4f}, {0.0f, 1.0f}, {0.0f, 1.0f}, "2");
    t.SetInput(2, FACE_TYPE_DI, 0.0f);
    t.SetInput(3, FACE_TYPE_PT, 0.0f, 10.0f);
    t.block.ComputeConductances();
    // Between the centres: (0.05 + 0.15) / 2.
    EXPECT_FLOAT_EQ(t.block.Cell(1, 0, 0).conductance[0], 1.0f / (0.2f / 2.0f));
    // DI: centre to face; PT: centre to face plus 1 / (A h).
    EXPECT_FLOAT_EQ(t.block.Cell(0, 0, 0).conductance[0], 1.0f / (0.05f / 2.0f));
    // 0.075 + 1 / (1 * 10) = 0.175 K/W, about 5.71 W/K.
    EXPECT_FLOAT_EQ(t.block.Cell(2, 0, 0).conductance[0], 1.0f / (0.15f / 2.0f + 0.1f));
    // The NH faces on y and z are adiabatic.
    EXPECT_EQ(t.block.Cell(0, 0, 0).conductance[1], 0.0f);
    EXPECT_EQ(t.block.Cell(0, 1, 0).conductance[1], 0.0f);
    EXPECT_EQ(t.block.Cell(1, 0, 1).conductance[2], 0.0f);
}

TEST(BlockRelaxation, SurfaceExchangeOfOneMetreSquare)
{
    // 0.1 m along the normal, 1 m2, lambda 1, h 10: 1 / (0.05 + 0.1) W/K.
    TestBlock t({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.1f});
    t.SetInput(1, FACE_TYPE_PT, 20.0f, 10.0f);
    t.block.ComputeConductances();
    EXPECT_FLOAT_EQ(t.block.Cell(0, 0, 1).conductance[2], 1.0f / (0.05f + 0.1f));
}

TEST(BlockRelaxation, FacesWithoutExchangeHaveNoConductance)
{
    struct Row {
        const char* name;
        int type;
        bool neighbour;
    };
    const Row rows[] = {
        {"NN", FACE_TYPE_NN, false}, {"NH", FACE_TYPE_NH, false},   {"contact without neighbour", FACE_TYPE_CN, false},
        {"UN", FACE_TYPE_UN, false}, {"DI touching", FACE_TYPE_DI, true}, {"PT touching", FACE_TYPE_PT, true},
    };
    for (const Row& row : rows) {
        TestBlock t({0.0f, 0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
        // Every face starts with a conductance and only face 3 is then changed, so the checks on
        // entries 0 and 1 prove that the zero stays confined to that face.
        for (int f = 0; f < 6; ++f)
            t.SetInput(f, FACE_TYPE_DI, 5.0f);
        t.SetInput(3, row.type, 5.0f, 8.0f);
        if (row.neighbour) {
            // One listed neighbour is enough for the face to count as touching, and a DI or PT
            // condition then no longer links it to the ambiance.
            t.block.faces[3].neighbours.SetSize(1);
            t.block.faces[3].neighbours[0] = 1;
        }
        t.block.ComputeConductances();
        EXPECT_EQ(t.block.Cell(2, 0, 0).conductance[0], 0.0f) << row.name;
        EXPECT_GT(t.block.Cell(0, 0, 0).conductance[0], 0.0f) << row.name;
        EXPECT_GT(t.block.Cell(1, 0, 0).conductance[0], 0.0f) << row.name;
    }
}

TEST(BlockRelaxation, TinyResistancesBecomeLargeConductances)
{
    // A cell 1 mm long with 100 m2 faces and lambda 1000: centre to face 5e-9 K/W, far below
    // 1e-7, still a resistance to invert.
    TestBlock t({0.0f, 0.001f}, {0.0f, 10.0f}, {0.0f, 10.0f}, "1000");
    t.SetInput(2, FACE_TYPE_DI, 0.0f);
    t.block.ComputeConductances();
    // The tolerance is relative: floats near 2e8 are 16 apart, so a small absolute one would
    // demand an exact match.
    EXPECT_NEAR(t.block.Cell(0, 0, 0).conductance[0], 2e8f, 2e8f * 1e-5f);
}

TEST(BlockRelaxation, DiagonalSumsTheSixFacesAndItsInverseIsTheFactor)
{
    TestBlock t({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    for (int f = 0; f < 6; ++f)
        t.SetInput(f, FACE_TYPE_DI, 0.0f);
    t.block.ComputeConductances();
    t.block.SumConductances();
    // Cell 0: x faces 2 and 1, y faces 2 and 2, z faces 2 and 2.
    EXPECT_FLOAT_EQ(t.block.Cell(0, 0, 0).factor, 11.0f);
    // Half a cell of 1 m gives 2 W/K to a face and a full metre between centres gives 1, so the
    // sum is 2 + 1 + 4 * 2 = 11 before it is inverted in place.
    t.block.InvertDiagonal(false);
    EXPECT_FLOAT_EQ(t.block.Cell(0, 0, 0).factor, 1.0f / 11.0f);
}

TEST(BlockRelaxation, AdiabaticCellHasFactorZeroAndDoesNotMove)
{
    TestBlock t({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    // A mean other than the cell's own 0 shows that a cell without exchange keeps its temperature
    // instead of taking the mean.
    t.block.meanTemperature = 7.0f;
    t.Assemble();
    EXPECT_EQ(t.block.Cell(0, 0, 0).factor, 0.0f);
    // On the upper x face this is 3 W entering the cell. The zero sum must give a factor of 0, as
    // an infinite one would carry this flow into the temperature.
    t.block.Cell(1, 0, 0).flux[0] = -3.0f; // a flow the cell cannot answer
    double change = 0.0;
    t.block.RelaxSweep(false, change);
    EXPECT_EQ(t.block.Cell(0, 0, 0).temperature, 0.0f);
}

TEST(BlockRelaxation, TransientAddsCapacityToTheDiagonal)
{
    TestBlock t({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    t.material.density = "2";
    t.material.specificHeat = "3";
    t.SetInput(2, FACE_TYPE_DI, 0.0f);
    t.block.ComputeCapacities(true);
    EXPECT_FLOAT_EQ(t.block.Cell(0, 0, 0).capacity, 6.0f);
    t.block.ComputeConductances();
    t.block.SumConductances();
    // The capacity is 2 * 3 * 1 m3 = 6 and the one DI face adds 1 / 0.5 = 2, which makes the
    // diagonal 8.
    t.block.InvertDiagonal(true);
    EXPECT_FLOAT_EQ(t.block.Cell(0, 0, 0).factor, 1.0f / 8.0f);
    // A steady assembly after a transient one must overwrite the old 6 with 0, not just leave it.
    t.block.ComputeCapacities(false);
    EXPECT_EQ(t.block.Cell(0, 0, 0).capacity, 0.0f);
}

TEST(BlockRelaxation, OneCellBetweenZeroAndTwentyRelaxesToTen)
{
    TestBlock t({0.0f, 0.2f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    t.SetInput(2, FACE_TYPE_DI, 0.0f);
    t.SetInput(3, FACE_TYPE_DI, 20.0f);
    t.Assemble();
    double change = 0.0;
    // The first sweep already lands on 10: 200 W come in through the upper face against a diagonal
    // of 10 + 10. The later ones must hold it there, which brings the change down to zero.
    for (int sweep = 0; sweep < 3; ++sweep) {
        ApplyImposedTemperatures(t.block);
        change = 0.0;
        t.block.RelaxSweep(false, change);
    }
    EXPECT_NEAR(t.block.Cell(0, 0, 0).temperature, 10.0f, 1e-5f);
    EXPECT_LT(change, 1e-6);
}

TEST(BlockRelaxation, MultiCellBarReachesTheLinearProfile)
{
    TestBlock t({0.0f, 0.1f, 0.25f, 0.3f, 0.5f}, {0.0f, 1.0f}, {0.0f, 0.5f, 1.0f});
    t.SetInput(2, FACE_TYPE_DI, -10.0f);
    t.SetInput(3, FACE_TYPE_DI, 30.0f);
    t.Assemble();
    // A Jacobi sweep carries a change only one cell further, so the uneven bar needs many of them
    // to settle.
    for (int sweep = 0; sweep < 2000; ++sweep) {
        ApplyImposedTemperatures(t.block);
        double change = 0.0;
        t.block.RelaxSweep(false, change);
    }
    // Midpoints of the nodes, for example (0.1 + 0.25) / 2 = 0.175. The slope is 40 / 0.5 = 80 per
    // metre, so that cell settles at -10 + 14 = 4.
    const float centres[4] = {0.05f, 0.175f, 0.275f, 0.4f};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(t.block.Cell(i, 0, k).temperature, -10.0f + 80.0f * centres[i], 1e-3f) << i;
    // The face temperatures extrapolate to the imposed ones, and every inner face sees the flow.
    t.block.ComputeFaceTemperatures();
    EXPECT_NEAR(t.block.Cell(0, 0, 0).faceTemperature[0], -10.0f, 1e-3f);
    EXPECT_NEAR(t.block.Cell(4, 0, 0).faceTemperature[0], 30.0f, 1e-3f);
    EXPECT_NEAR(t.block.Cell(2, 0, 1).faceTemperature[0], -10.0f + 80.0f * 0.25f, 1e-3f);
    EXPECT_NEAR(t.block.Cell(4, 1, 2).cornerTemperature, 30.0f, 1e-3f);
    EXPECT_NEAR(t.block.Cell(0, 1, 2).cornerTemperature, -10.0f, 1e-3f);
}

TEST(BlockRelaxation, SweepFormsFlowsFromTheOldTemperatures)
{
    TestBlock t({0.0f, 1.0f, 2.0f, 3.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    t.Assemble();
    t.block.Cell(0, 0, 0).temperature = 3.0f;
    t.block.Cell(1, 0, 0).temperature = 0.0f;
    t.block.Cell(2, 0, 0).temperature = 0.0f;
    double change = 0.0;
    t.block.RelaxSweep(false, change);
    // Jacobi: cell 2 sees the flow from cell 1's old value (0), not its new one.
    EXPECT_FLOAT_EQ(t.block.Cell(0, 0, 0).temperature, 0.0f);
    // Cell 1 has conductance 1 on both sides, so its factor is 1/2 and the 3 W raise it by 1.5.
    // Cell 0 has one neighbour and a factor of 1, and loses the full 3.
    EXPECT_FLOAT_EQ(t.block.Cell(1, 0, 0).temperature, 1.5f);
    EXPECT_FLOAT_EQ(t.block.Cell(2, 0, 0).temperature, 0.0f);
    // The stored flow is the one the sweep used, not one recomputed from the new temperatures,
    // which would be -1.5.
    EXPECT_FLOAT_EQ(t.block.Cell(1, 0, 0).flux[0], 3.0f);
}

TEST(BlockRelaxation, TransientSweepFormsFlowsOnly)
{
    TestBlock t({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    t.Assemble();
    t.block.Cell(0, 0, 0).temperature = 4.0f;
    double change = 0.0;
    // With the transient flag the sweep ends once the flows are formed: 4 * 1 W between the cells,
    // no temperature moved and no change reported.
    t.block.RelaxSweep(true, change);
    EXPECT_FLOAT_EQ(t.block.Cell(0, 0, 0).temperature, 4.0f);
    EXPECT_FLOAT_EQ(t.block.Cell(1, 0, 0).flux[0], 4.0f);
    EXPECT_EQ(t.block.lastChange, 0.0f);
    EXPECT_EQ(change, 0.0);
}

TEST(BlockRelaxation, ChangeIsRelativeToTheMeanTemperature)
{
    struct Row {
        float mean;
        float expected;
    };
    // Both cells move by 2, and the divisor is the magnitude of the mean plus 0.1, which keeps a
    // mean of zero usable: for -9.9 it is 10 and the change 0.2.
    for (const Row row : {Row{0.0f, 2.0f / 0.1f}, Row{-9.9f, 2.0f / 10.0f}, Row{19.9f, 2.0f / 20.0f}}) {
        TestBlock t({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
        t.Assemble();
        t.block.meanTemperature = row.mean;
        t.block.Cell(0, 0, 0).temperature = 2.0f;
        // The sweep only ever raises the caller's value, so several blocks can share one: 0.2
        // leaves the 0.5 standing, 20 replaces it.
        double change = 0.5;
        t.block.RelaxSweep(false, change);
        EXPECT_FLOAT_EQ(t.block.lastChange, row.expected) << row.mean;
        EXPECT_FLOAT_EQ(static_cast<float>(change), std::max(0.5f, row.expected)) << row.mean;
    }
}

TEST(BlockRelaxation, ChangeThatIsNotANumberIsInfinite)
{
    TestBlock t({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    t.Assemble();
    // Comparisons with NaN are false, so a plain maximum would pass over it and report a change of
    // 0, as if the block had converged. Infinity can't be mistaken for that.
    t.block.Cell(0, 0, 0).temperature = std::numeric_limits<float>::quiet_NaN();
    double change = 0.0;
    t.block.RelaxSweep(false, change);
    EXPECT_TRUE(std::isinf(t.block.lastChange));
    EXPECT_TRUE(std::isinf(change));
}

TEST(BlockRelaxation, SkippingBlockKeepsItsBoundaryFlows)
{
    TestBlock t({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    t.block.Cell(1, 0, 0).flux[0] = 2.0f;
    t.block.Cell(0, 1, 0).flux[1] = 3.0f;
    t.block.Cell(0, 0, 1).flux[2] = 4.0f;
    // Any flows put on the faces have to survive while the block sits out its sweeps; the same
    // call clears them once the count is 0.
    t.block.skipCount = 3;
    t.block.ClearBoundaryFluxes();
    EXPECT_EQ(t.block.Cell(1, 0, 0).flux[0], 2.0f);
    t.block.skipCount = 0;
    t.block.ClearBoundaryFluxes();
    EXPECT_EQ(t.block.Cell(1, 0, 0).flux[0], 0.0f);
    EXPECT_EQ(t.block.Cell(0, 1, 0).flux[1], 0.0f);
    EXPECT_EQ(t.block.Cell(0, 0, 1).flux[2], 0.0f);
}

TEST(BlockRelaxation, FaceTemperaturesComeFromTheLastCellThatWritesThem)
{
    // Two cells along y at 1 and 3 with a flow of 4 W from the first into the second through a
    // 1 m2 face, lambda 1, widths 0.5: h = 0.25.
    TestBlock t({0.0f, 1.0f}, {0.0f, 0.5f, 1.0f}, {0.0f, 1.0f});
    t.block.Cell(0, 0, 0).temperature = 1.0f;
    t.block.Cell(0, 1, 0).temperature = 3.0f;
    // Set by hand and not in step with the temperatures, so the two cells disagree on the shared
    // face: the first gives 1 - 0.25 * 4 = 0, the second 4. The result tells which one wrote last.
    t.block.Cell(0, 1, 0).flux[1] = 4.0f;
    t.block.ComputeFaceTemperatures();
    // The shared face is the lower face of the second cell: 3 + 0.25 * 4.
    EXPECT_FLOAT_EQ(t.block.Cell(0, 1, 0).faceTemperature[1], 4.0f);
    // The shared corner nodes come from the second cell too; the top ones from it as its upper
    // corners.
    EXPECT_FLOAT_EQ(t.block.Cell(0, 1, 0).cornerTemperature, 4.0f);
    // No flow crosses the outer faces, so the corners there take the temperature of their cell
    // unchanged.
    EXPECT_FLOAT_EQ(t.block.Cell(1, 2, 1).cornerTemperature, 3.0f);
    EXPECT_FLOAT_EQ(t.block.Cell(0, 0, 0).cornerTemperature, 1.0f);
}

TEST(BlockRelaxation, ValuesGoIntoTheFaceMeshVertices)
{
    // A linear field over cells of uneven widths: every vertex of every face, corner or centre,
    // takes the field's value at its place.
    TestBlock t({0.0f, 1.0f, 2.0f}, {0.0f, 1.0f}, {0.0f, 1.0f, 3.0f});
    const float g[3] = {2.0f, -3.0f, 0.5f};
    // The conductivity has to be the block's own, here 1, because the face temperatures are
    // extrapolated from these flows through half a cell.
    SetLinearField(t.block, 1.0f, 10.0f, g);
    t.block.ComputeFaceTemperatures();
    // The face meshes must exist before values can be transferred, and the loop below reads their
    // vertices, so a failure ends the test here.
    ASSERT_EQ(t.block.DefinitionMaillageDeFace(), 0);
    EXPECT_EQ(t.block.TransferToFaceMesh(), 0);
    for (int f = 0; f < 6; ++f) {
        const CFaceMesh& mesh = t.block.faces[f].mesh;
        ASSERT_EQ(mesh.vertices.GetSize(), (t.block.faces[f].cellCount[0] + 1) * (t.block.faces[f].cellCount[1] + 1) +
                                               t.block.faces[f].cellCount[0] * t.block.faces[f].cellCount[1]);
        for (int v = 0; v < mesh.vertices.GetSize(); ++v) {
            // Vertices are stored in the frame of their face and are turned back into block
            // coordinates to evaluate the field: at (2, 1, 3) it is 10 + 4 - 3 + 1.5 = 12.5.
            const CPoint3D at = CBlockFace::FaceFramePoint(f, mesh.vertices[v].point);
            EXPECT_NEAR(mesh.vertices[v].value, 10.0f + g[0] * at.x + g[1] * at.y + g[2] * at.z, 1e-5f)
                << "face " << f << " vertex " << v;
        }
    }
}

TEST(BlockRelaxation, BlockWithoutCellsIsLeftAlone)
{
    // Has neither nodes nor a material, so every step has to return without needing them and leave
    // the caller's change at 0.25.
    CMeshBlock block;
    double change = 0.25;
    block.ComputeCapacities(true);
    block.ComputeConductances();
    block.SumConductances();
    block.InvertDiagonal(true);
    block.ClearBoundaryFluxes();
    block.RelaxSweep(false, change);
    block.ComputeFaceTemperatures();
    block.TransferToFaceMesh();
    EXPECT_EQ(change, 0.25);
    EXPECT_EQ(block.lastChange, 0.0f);
    EXPECT_EQ(block.EntryCount(), 0);
}
