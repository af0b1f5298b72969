#include "solver/ThermalProblem.h"
#include "solver/network/ConvergedSolve.h"

#include "solver/ComputeCodes.h"
#include "tests/solver/ProblemBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One block of 1 x 1 x 1 m with its x faces on inputs 1 and 2, the others on input 0.
struct Bar : ProblemBuilder {
    explicit Bar(const std::vector<InputSpec>& inputs, int nx = 1) : ProblemBuilder({"1"}, inputs, 1)
    {
        Block(0, 0, 0, 0, 1, 1, 1);
        // Faces come in lower/upper pairs by axis: 0 and 1 for z, 2 and 3 for x, 4 and 5 for y.
        FaceInput(0, 2, 1);
        FaceInput(0, 3, 2);
        Mesh(0, nx, 1, 1);
        Network();
    }
};

// Sums the lengths of the per-cell link lists over the face's u by v grid, so a face whose lists
// are empty gives 0.
int LinkTotal(const CBlockFace& face)
{
    int total = 0;
    for (int u = 0; u < face.cellCount[0]; ++u)
        for (int v = 0; v < face.cellCount[1]; ++v)
            total += face.Links(u, v).GetSize();
    return total;
}

} // namespace

TEST(IterationControl, OneIterationAllowedRunsNoSweep)
{
    Bar t({{FACE_TYPE_NH}, {FACE_TYPE_DI, 0.0f}, {FACE_TYPE_DI, 20.0f}});
    // 3 is neither the starting 0 nor the solution 10, so even one sweep would show in the exact
    // comparison below.
    t.p.blocks[0].Cell(0, 0, 0).temperature = 3.0f;
    t.p.maxIterations = 1;
    EXPECT_EQ(t.p.Iterate(), 0);
    EXPECT_EQ(t.p.sweepCount, 0);
    EXPECT_EQ(t.p.blocks[0].Cell(0, 0, 0).temperature, 3.0f);
}

TEST(IterationControl, IterationLimitIsNoError)
{
    Bar t({{FACE_TYPE_NH}, {FACE_TYPE_DI, 0.0f}, {FACE_TYPE_DI, 20.0f}}, 8);
    // A precision of 0 keeps the run from converging early, so that the iteration limit ends it.
    // The limit counts one more than the sweeps done: 5 gives 4 sweeps, as 1 gives none in the
    // test above.
    t.p.precision = 0.0f;
    t.p.maxIterations = 5;
    EXPECT_EQ(t.p.Iterate(), 0);
    EXPECT_EQ(t.p.sweepCount, 4);
}

TEST(IterationControl, OneCellBetweenTwoTemperaturesConverges)
{
    Bar t({{FACE_TYPE_NH}, {FACE_TYPE_DI, 0.0f}, {FACE_TYPE_DI, 20.0f}});
    EXPECT_EQ(t.p.Iterate(), 0);
    // Both half cells have the same resistance, 0.5 m / 1 W/(m K) = 0.5 K/W over 1 m2, so the cell
    // settles at the mean of 0 and 20.
    EXPECT_NEAR(t.p.blocks[0].Cell(0, 0, 0).temperature, 10.0f, 1e-5f);
    // The flows through the two faces: 20 K over 1 K/W.
    EXPECT_NEAR(t.FaceTotal(0, 2), -20.0f, 1e-4f);
    // Face totals are positive for heat entering the block: it comes in through the warm face 3
    // and leaves through the cold face 2.
    EXPECT_NEAR(t.FaceTotal(0, 3), 20.0f, 1e-4f);
}

TEST(IterationControl, LargeChangeDiverges)
{
    // From 0 towards 1e5 in one sweep: a change of 1e6 relative to the mean of 0.
    Bar t({{FACE_TYPE_NH}, {FACE_TYPE_DI, 0.0f}, {FACE_TYPE_DI, 2e5f}});
    EXPECT_EQ(t.p.Iterate(), COMPUTE_DIVERGES);
    EXPECT_EQ(t.p.sweepCount, 1);
}

// Comparisons with NaN are false, so a check that only asks whether the change is too large would
// let it pass; this case has to be caught in its own right.
TEST(IterationControl, ChangeThatIsNotANumberDiverges)
{
    Bar t({{FACE_TYPE_NH}, {FACE_TYPE_DI, 0.0f}, {FACE_TYPE_DI, 20.0f}});
    t.p.blocks[0].faces[3].input.temperature = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(t.p.Iterate(), COMPUTE_DIVERGES);
    t.p.blocks[0].faces[3].input.temperature = std::numeric_limits<float>::infinity();
    // The first run may have left NaN in the cell. Resetting the field makes the second result
    // depend on the infinite input alone.
    t.p.blocks[0].InitTemperatures(0.0f);
    EXPECT_EQ(t.p.Iterate(), COMPUTE_DIVERGES);
}

TEST(IterationControl, FirstConvergenceUnderSkippingIsCheckedAgain)
{
    // A block at its steady state: its first sweep converges; one more sweep with every block
    // active, and skipping is off for good.
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}}, 1);
    t.Block(0, 0, 0, 0, 1, 1, 1);
    t.p.blocks[0].meanTemperature = 20.0f;
    t.Mesh(0, 2, 2, 2);
    t.Network();
    EXPECT_TRUE(t.p.adaptiveSkipping);
    EXPECT_EQ(t.p.Iterate(), 0);
    EXPECT_EQ(t.p.sweepCount, 2);
    EXPECT_FALSE(t.p.adaptiveSkipping);
    // The switched-off skipping outlasts the call: the second run needs no confirming sweep and
    // ends after one.
    EXPECT_EQ(t.p.Iterate(), 0);
    EXPECT_EQ(t.p.sweepCount, 1);
}

TEST(IterationControl, SkipCountsFollowTheShareOfTheLargestChange)
{
    struct Row {
        float change;
        int skipBefore;
        int skipAfter;
    };
    const Row rows[] = {
        {1.0f, 0, 0},   {0.004f, 0, 32}, {0.009f, 0, 16}, {0.04f, 0, 8}, {0.09f, 0, 4},
        {0.4f, 0, 2},   {0.6f, 0, 0},    {0.0f, 3, 2},    {0.0f, 1, 0},
    };
    const int n = static_cast<int>(std::size(rows));
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}}, n);
    // With so small a precision, a largest change of 1.0 is far from convergence, which the first
    // half of the test needs for blocks to be skipped at all.
    t.p.precision = 1e-9f;
    for (int b = 0; b < n; ++b) {
        t.p.blocks[b].lastChange = rows[b].change;
        t.p.blocks[b].skipCount = rows[b].skipBefore;
    }
    t.p.UpdateSkipCounts(false);
    for (int b = 0; b < n; ++b)
        EXPECT_EQ(t.p.blocks[b].skipCount, rows[b].skipAfter) << "row " << b;

    // Close to convergence every block takes part; with reset too; without skipping nothing moves.
    for (int b = 0; b < n; ++b) {
        // One common factor leaves the shares as they were, so row 1 would still earn 32 if the
        // share alone decided. What differs is the largest change, now 7e-9 against a precision of
        // 1e-9.
        t.p.blocks[b].lastChange = rows[b].change * 7e-9f;
        t.p.blocks[b].skipCount = rows[b].skipBefore;
    }
    t.p.UpdateSkipCounts(false);
    for (int b = 0; b < n; ++b)
        EXPECT_EQ(t.p.blocks[b].skipCount, 0) << "row " << b;
    t.p.blocks[1].skipCount = 4;
    t.p.adaptiveSkipping = false;
    t.p.UpdateSkipCounts(false);
    EXPECT_EQ(t.p.blocks[1].skipCount, 4);
    // The reset clears the counts even while skipping is off, so no block stays left out with an
    // old count.
    t.p.UpdateSkipCounts(true);
    EXPECT_EQ(t.p.blocks[1].skipCount, 0);
}

// A lone block's change is itself the largest one, a share of 1, which earns no skipping, as in
// row 0 of the table above.
TEST(IterationControl, SingleBlockIsNeverSkipped)
{
    Bar t({{FACE_TYPE_NH}, {FACE_TYPE_DI, 0.0f}, {FACE_TYPE_DI, 20.0f}}, 6);
    for (int sweep = 0; sweep < 50; ++sweep) {
        double change = 0.0;
        t.p.SweepBlocks(false, change);
        t.p.UpdateSkipCounts(false);
        ASSERT_EQ(t.p.blocks[0].skipCount, 0) << sweep;
    }
}

TEST(IterationControl, TransientRunStopsAfterTheStepLimit)
{
    Bar t({{FACE_TYPE_NH}, {FACE_TYPE_DI, 0.0f}, {FACE_TYPE_DI, 20.0f}});
    t.p.transient = true;
    t.p.maxSteps = 3;
    t.p.timeStep = 2.0f;
    // The end time is out of reach, so the step limit ends the loop. It stops once the limit is
    // exceeded: with maxSteps 3, four steps of 2 are made and the time is 8.
    t.p.endTime = 1e9f;
    EXPECT_EQ(t.p.TimeLoop(), 0);
    EXPECT_FLOAT_EQ(t.p.time, 8.0f);
    // Temperatures stay: the relaxation cannot step in time.
    EXPECT_EQ(t.p.blocks[0].Cell(0, 0, 0).temperature, 0.0f);

    t.p.time = 0.0f;
    // Here the end time decides: 2 is still below 3, so a second step follows and the time ends at
    // 4, beyond the end time and not cut back to it.
    t.p.endTime = 3.0f;
    EXPECT_EQ(t.p.TimeLoop(), 0);
    EXPECT_FLOAT_EQ(t.p.time, 4.0f);

    t.p.transient = false;
    t.p.time = 0.0f;
    EXPECT_EQ(t.p.TimeLoop(), 0);
    EXPECT_EQ(t.p.time, 0.0f);
}

TEST(IterationControl, OnlyFacesTowardsPtOrDiAmbiancesGetLinks)
{
    ProblemBuilder t({"1"},
                     {{FACE_TYPE_NN, 0.0f, 0.0f, 10.0f},
                      {FACE_TYPE_NH},
                      {FACE_TYPE_CN},
                      {FACE_TYPE_PT, 20.0f, 8.0f},
                      {FACE_TYPE_DI, 5.0f},
                      {FACE_TYPE_UN}},
                     1);
    t.Block(0, 0, 0, 0, 1, 1, 1);
    // Face f gets input f, so the expected array below can be read against the input list by
    // position.
    for (int f = 0; f < 6; ++f)
        t.FaceInput(0, f, f);
    t.Mesh(0, 2, 3, 2);
    t.Network();
    ASSERT_EQ(t.p.BuildFaceLinks(), 0);
    EXPECT_TRUE(t.p.linksBuilt);
    const CMeshBlock& block = t.p.blocks[0];
    const bool expected[6] = {false, false, false, true, true, false};
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(block.faces[f].hasLinks != 0, expected[f]) << "face " << f;
        EXPECT_EQ(LinkTotal(block.faces[f]), expected[f] ? block.faces[f].cellCount[0] * block.faces[f].cellCount[1] : 0)
            << "face " << f;
    }
    // The link towards the ambiance carries the conductance stored at the face, negated on an
    // upper face.
    const CCellLink& link = block.faces[3].Links(1, 2)[0];
    const int node = block.FaceNodeIndex(3, 1, 2);
    EXPECT_FLOAT_EQ(link.coefficient, -block.cells[node].conductance[0]);
    EXPECT_EQ(link.flux1, node);
    // Towards an ambiance, the second temperature is that of the block's own cell at the face; in
    // a contact between blocks it is the neighbour's cell.
    EXPECT_EQ(link.temperature2, block.FaceCellIndex(3, 1, 2));
    // A neighbour of -1 marks an ambiance; a contact holds the number of the other block here.
    EXPECT_EQ(link.neighbour, -1);
    EXPECT_FLOAT_EQ(block.faces[4].Links(0, 0)[0].coefficient, block.cells[block.FaceNodeIndex(4, 0, 0)].conductance[1]);
}

TEST(IterationControl, HalfSharedFaceLinksOnlyTheOverlappingCells)
{
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}}, 2);
    t.Block(0, 0, 0, 0, 1, 1, 1);
    t.Block(1, 1, 0.5f, 0, 1, 1, 1);
    t.Touch(0, 3, 1);
    t.Mesh(0, 1, 2, 1);
    // Block 1 starts at y = 0.5 with cells 0.25 high, so its cells 0 and 1 lie against block 0's
    // upper cell (0.5 to 1), and cells 2 and 3 lie beyond block 0.
    t.Mesh(1, 1, 4, 1);
    t.Network();
    ASSERT_EQ(t.p.BuildFaceLinks(), 0);
    const CBlockFace& face = t.p.blocks[0].faces[3];
    // Face 3 has nu = 1 along z and nv = 2 along y: the upper half touches two cells of block 1.
    EXPECT_EQ(face.Links(0, 0).GetSize(), 0);
    ASSERT_EQ(face.Links(0, 1).GetSize(), 2);
    for (int l = 0; l < 2; ++l) {
        const CCellLink& link = face.Links(0, 1)[l];
        EXPECT_EQ(link.neighbour, 1);
        EXPECT_FLOAT_EQ(link.coefficient, 0.25f); // 0.25 m2 times 1 / (0.5 + 0.5)
        EXPECT_EQ(link.flux2, t.p.blocks[1].FaceNodeIndex(2, 0, l));
        EXPECT_EQ(link.temperature2, t.p.blocks[1].FaceCellIndex(2, 0, l));
    }
    // The pair is linked once, from the block with the smaller number.
    EXPECT_FALSE(t.p.blocks[1].faces[2].hasLinks);
    // The contacts enter the diagonals: the node-layer conductances sum the couplings.
    EXPECT_FLOAT_EQ(t.p.blocks[0].Cell(1, 1, 0).conductance[0], 0.5f);
    // With one cell along x, index 1 is the layer after the last cell, where the values of the
    // upper x face are kept. The lower half touches nothing and stays at 0, while the upper one
    // sums two couplings of 0.25.
    EXPECT_EQ(t.p.blocks[0].Cell(1, 0, 0).conductance[0], 0.0f);
    EXPECT_FLOAT_EQ(t.p.blocks[1].Cell(0, 0, 0).conductance[0], 0.25f);
    EXPECT_EQ(t.p.blocks[1].Cell(0, 2, 0).conductance[0], 0.0f);
}

TEST(IterationControl, SmallContactKeepsItsLinksOnFineCells)
{
    // A 5 x 5 mm steel contact whose cells are 2.5 x 2.5 mm: 6.25e-6 m2 per cell pair.
    ProblemBuilder t({"50"}, {{FACE_TYPE_NH}}, 2);
    t.Block(0, 0, 0, 0, 0.1f, 0.1f, 0.1f);
    t.Block(1, 0.1f, 0, 0, 0.1f, 0.005f, 0.005f);
    t.Touch(0, 3, 1);
    // 0.1 m / 40 gives the same 2.5 mm as 0.005 m / 2 in block 1, so the cells pair one to one and
    // the contact has 2 x 2 links. Areas this small must not be dropped as if there were no
    // overlap.
    t.Mesh(0, 1, 40, 40);
    t.Mesh(1, 1, 2, 2);
    t.Network();
    ASSERT_EQ(t.p.BuildFaceLinks(), 0);
    const CBlockFace& face = t.p.blocks[0].faces[3];
    EXPECT_EQ(LinkTotal(face), 4);
    ASSERT_EQ(face.Links(1, 1).GetSize(), 1);
    EXPECT_NEAR(face.Links(1, 1)[0].coefficient, 6.25e-6f / (0.5f * 0.1f / 50.0f + 0.5f * 0.1f / 50.0f), 1e-6f);
}

TEST(IterationControl, ContactFlowsReachOnlyActiveBlocks)
{
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}}, 2);
    t.Block(0, 0, 0, 0, 1, 1, 1);
    t.Block(1, 1, 0, 0, 1, 1, 1);
    t.Touch(0, 3, 1);
    t.Mesh(0, 1, 1, 1);
    t.Mesh(1, 1, 1, 1);
    t.Network();
    t.p.blocks[0].Cell(0, 0, 0).temperature = 10.0f;
    ASSERT_EQ(t.p.BuildFaceLinks(), 0);
    CMeshCell& far = t.p.blocks[1].Cell(0, 0, 0);
    // 5 is a marker that the contact itself would not produce, so a write to the skipping block
    // would be noticed.
    far.flux[0] = 5.0f;
    t.p.blocks[1].skipCount = 2;
    t.p.ApplyBoundaryFluxes();
    // The skipping block keeps its flow; the active one gets the flow of 10 K through 1 W/K.
    EXPECT_EQ(far.flux[0], 5.0f);
    EXPECT_FLOAT_EQ(t.p.blocks[0].Cell(1, 0, 0).flux[0], 10.0f);
    // Applying again must replace the flow, not add to it: the active side stays at 10 rather than
    // reaching 20.
    t.p.ApplyBoundaryFluxes();
    EXPECT_EQ(far.flux[0], 5.0f);
    EXPECT_FLOAT_EQ(t.p.blocks[0].Cell(1, 0, 0).flux[0], 10.0f);
    t.p.blocks[1].skipCount = 0;
    t.p.ApplyBoundaryFluxes();
    // Both sides store the same sign, because a cell's flux is counted along the axis, unlike the
    // face totals, which are counted into the block.
    EXPECT_FLOAT_EQ(far.flux[0], 10.0f);
}

TEST(IterationControl, ImposedFluxEntersTheBlock)
{
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}, {FACE_TYPE_NN, 0.0f, 0.0f, 100.0f}}, 1);
    t.Block(0, 0, 0, 0, 1, 1, 2);
    t.FaceInput(0, 0, 1);
    t.FaceInput(0, 1, 1);
    t.Mesh(0, 2, 1, 1);
    t.Network();
    const CMeshBlock& block = t.p.blocks[0];
    ASSERT_EQ(t.p.BuildFaceLinks(), 0);
    EXPECT_FALSE(block.faces[0].hasLinks);
    t.p.ApplyBoundaryFluxes();
    // 100 W/m2 on 0.5 m2 cell faces, heat entering through both z faces.
    EXPECT_FLOAT_EQ(block.Cell(1, 0, 0).flux[2], 50.0f);
    // Heat entering through the upper face runs against the z axis, hence the minus sign; the face
    // total counts it as positive again.
    EXPECT_FLOAT_EQ(block.Cell(0, 0, 1).flux[2], -50.0f);
    EXPECT_FLOAT_EQ(t.FaceTotal(0, 0), 50.0f + 50.0f);
    // Not in the input runs of the problem matrix.
    t.p.applyImposedFluxes = false;
    t.p.ApplyBoundaryFluxes();
    // The 50 from the previous call has to be overwritten with 0, not just left without an
    // addition.
    EXPECT_EQ(block.Cell(1, 0, 0).flux[2], 0.0f);
}

TEST(IterationControl, TwoLayerWallPassesTheSeriesFlow)
{
    // 200 mm of lambda 1.75 and 100 mm of lambda 0.04 between 20 and -10 degC, 1 m2.
    ProblemBuilder t({"1.75", "0.04"},
                     {{FACE_TYPE_NH}, {FACE_TYPE_DI, 20.0f}, {FACE_TYPE_DI, -10.0f}}, 2);
    t.Block(0, 0, 0, 0, 0.2f, 1, 1, 0);
    t.Block(1, 0.2f, 0, 0, 0.1f, 1, 1, 1);
    t.FaceInput(0, 2, 1);
    t.FaceInput(1, 3, 2);
    t.Touch(0, 3, 1);
    t.Mesh(0, 4, 1, 2);
    t.Mesh(1, 3, 2, 1);
    t.Network();
    // The whole steady solve: sweeps, then the network's solution, whose flows every face of
    // the series passes.
    EXPECT_EQ(t.p.TimeLoop(), 0);
    const float flow = 30.0f / (0.2f / 1.75f + 0.1f / 0.04f);
    EXPECT_NEAR(t.FaceTotal(0, 2), flow, flow * 1e-6f);
    EXPECT_NEAR(t.FaceTotal(1, 3), -flow, flow * 1e-6f);
    EXPECT_NEAR(t.FaceTotal(0, 3), -flow, flow * 1e-6f);
    EXPECT_NEAR(t.FaceTotal(1, 2), flow, flow * 1e-6f);
}

TEST(IterationControl, SkippingLeavesTheConvergedFieldAsItIs)
{
    // A chain of blocks with one end warm: far blocks settle and skip, the field comes out the
    // same as with every block relaxed in every sweep.
    auto run = [](bool skipping) {
        ProblemBuilder t({"1", "0.1"}, {{FACE_TYPE_NH}, {FACE_TYPE_DI, 40.0f}, {FACE_TYPE_DI, 0.0f}}, 4);
        for (int b = 0; b < 4; ++b) {
            t.Block(b, 0.25f * b, 0, 0, 0.25f, 1, 1, b % 2);
            if (b > 0)
                t.Touch(b - 1, 3, b);
        }
        t.FaceInput(0, 2, 1);
        t.FaceInput(3, 3, 2);
        for (int b = 0; b < 4; ++b)
            t.Mesh(b, 3, 1, 1);
        t.Network();
        t.p.precision = 1e-9f;
        t.p.adaptiveSkipping = skipping;
        // The sweeps alone, to their precision.
        t.p.ConvergedSolve().handOverToNetwork = false;
        EXPECT_EQ(t.p.Iterate(), 0);
        std::vector<float> field;
        for (int b = 0; b < 4; ++b)
            for (int i = 0; i < 3; ++i)
                field.push_back(t.p.blocks[b].Cell(i, 0, 0).temperature);
        return field;
    };
    const std::vector<float> skipped = run(true);
    const std::vector<float> plain = run(false);
    for (size_t c = 0; c < plain.size(); ++c)
        EXPECT_NEAR(skipped[c], plain[c], 1e-4f) << c;
}

TEST(IterationControl, FlowsBuiltFaceByFaceAreThoseOfTheFacesTablesAndFreeThem)
{
    // Three blocks whose contacts overlap several cells, an ambiance on two faces and an imposed
    // flux on one: every kind of run, in the order of the blocks and faces.
    auto build = [](ProblemBuilder& t) {
        t.Block(0, 0, 0, 0, 1, 1, 1);
        t.Block(1, 1, 0.25f, 0, 1, 1, 1);
        t.Block(2, 0, 1, 0, 1, 1, 1);
        t.Touch(0, 3, 1);
        t.Touch(0, 5, 2);
        t.FaceInput(0, 2, 1);
        t.FaceInput(1, 3, 2);
        t.FaceInput(2, 1, 3);
        t.Mesh(0, 2, 3, 2);
        // Against block 0's three cells along y, these four give five overlaps between 0.25 and 1.
        // With two cells against one along z, that makes ten links for this contact.
        t.Mesh(1, 3, 4, 1);
        t.Mesh(2, 4, 2, 3);
        t.Network();
        // Neighbouring entries get different temperatures, so a link that reads the wrong cell
        // changes a flow. The steps of 0.125 are exact in float.
        for (int b = 0; b < 3; ++b)
            for (int e = 0; e < t.p.blocks[b].EntryCount(); ++e)
                t.p.blocks[b].cells[e].temperature = 3.0f * b + 0.125f * e;
    };
    const std::vector<InputSpec> inputs = {
        {FACE_TYPE_NH}, {FACE_TYPE_DI, 20.0f}, {FACE_TYPE_PT, -5.0f, 7.7f}, {FACE_TYPE_NN, 0.0f, 0.0f, 40.0f}};
    ProblemBuilder tables({"1", "2", "0.5"}, inputs, 3);
    ProblemBuilder stepwise({"1", "2", "0.5"}, inputs, 3);
    build(tables);
    build(stepwise);
    ASSERT_EQ(tables.p.BuildFaceLinks(), 0);
    tables.p.ApplyBoundaryFluxes();
    stepwise.p.BuildBoundaryFlows();
    // linksBuilt is set on this path as well, although the faces' own lists are empty afterwards,
    // so the flag does not tell that a face's Links() can be read.
    EXPECT_TRUE(stepwise.p.linksBuilt);
    stepwise.p.ApplyBoundaryFluxes();

    // Guards against a comparison of two nearly empty sets of flows, which would agree without
    // proving anything.
    EXPECT_GT(tables.p.boundaryFlows.LinkCount(), 3 * 4);
    EXPECT_EQ(stepwise.p.boundaryFlows.LinkCount(), tables.p.boundaryFlows.LinkCount());
    EXPECT_EQ(stepwise.p.boundaryFlows.RunCount(), tables.p.boundaryFlows.RunCount());
    for (int b = 0; b < 3; ++b) {
        // The comparison is exact on purpose: several links feed one face node, and a float sum
        // can depend on the order of its terms, so both ways must add them in the same order.
        for (int e = 0; e < tables.p.blocks[b].EntryCount(); ++e)
            for (int a = 0; a < 3; ++a)
                EXPECT_EQ(stepwise.p.blocks[b].cells[e].flux[a], tables.p.blocks[b].cells[e].flux[a])
                    << "block " << b << " entry " << e << " axis " << a;
        for (int f = 0; f < 6; ++f) {
            EXPECT_EQ(stepwise.p.blocks[b].faces[f].LinkListCount(), 0) << "block " << b << " face " << f;
            EXPECT_FALSE(stepwise.p.blocks[b].faces[f].hasLinks) << "block " << b << " face " << f;
        }
    }
}
