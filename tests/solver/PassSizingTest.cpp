#include "solver/ThermalProblem.h"

#include "tests/solver/ProblemBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// One block per entry of `flows`, 1 m wide, apart from each other on every axis (so that no two
// share an interval of the model's planes and each keeps the count of its own criteria), with the
// counts given. In every block cell (0, 0, 0) gets flow differences of the given size on its three
// axes (its upper faces), which makes its criterion 3 x flow and every axis criterion of the block
// flow (lambda 1, unit widths when the block has one cell per axis).
struct Sized : ProblemBuilder {
    Sized(const std::vector<float>& flows, int nx = 1, int ny = 1, int nz = 1)
        : ProblemBuilder({"1"}, {{FACE_TYPE_DI}}, static_cast<int>(flows.size()))
    {
        for (size_t b = 0; b < flows.size(); ++b) {
            const int n = static_cast<int>(b);
            Block(n, 2.0f * n, 2.0f * n, 2.0f * n, 1, 1, 1);
            Mesh(n, nx, ny, nz);
            CMeshBlock& block = p.blocks[n];
            block.Cell(1, 0, 0).flux[0] = flows[b];
            block.Cell(0, 1, 0).flux[1] = flows[b];
            block.Cell(0, 0, 1).flux[2] = flows[b];
        }
        p.passCount = 12;
        p.pass = 12;
        p.meshLevel = 2;
    }
    int Count(int b, int axis) const { return p.blocks[b].nodes[axis].GetSize() - 1; }
};

// The flow difference across the upper face of cell (i, j, k) on one axis.
struct CellFlow {
    int i, j, k;
    int axis;
    float difference;
};

// One block of edge `size` at the origin in nx x 1 x 1 cells with the flow differences given, at
// the last of twelve passes of the given level.
struct LastPass : ProblemBuilder {
    LastPass(int nx, int level, const std::vector<CellFlow>& flows, float size = 1.0f)
        : ProblemBuilder({"1"}, {{FACE_TYPE_DI}}, 1)
    {
        Block(0, 0, 0, 0, size, size, size);
        Mesh(0, nx, 1, 1);
        for (const CellFlow& f : flows)
            p.blocks[0].Cell(f.i, f.j, f.k).flux[f.axis] = f.difference;
        p.passCount = 12;
        p.pass = 12;
        p.meshLevel = level;
    }
    CMeshBlock& TheBlock() { return p.blocks[0]; }
};

} // namespace

TEST(PassSizing, FirstPassGivesOneCellPerAxisAndInterval)
{
    // Block 0 spans the z planes 0, 1 and 3 (block 1 ends at z = 1): one cell on each interval.
    ProblemBuilder t({"1"}, {{FACE_TYPE_DI}}, 2);
    t.Block(0, 0, 0, 0, 1, 2, 3);
    t.Block(1, 0, 5, 0, 1, 1, 1);
    t.p.pass = 1;
    t.p.meshLevel = 6;
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    const std::vector<float> expected[2][3] = {{{0, 1}, {0, 2}, {0, 1, 3}}, {{0, 1}, {5, 6}, {0, 1}}};
    for (int b = 0; b < 2; ++b)
        for (int a = 0; a < 3; ++a) {
            const CDynArray<float>& nodes = t.p.blocks[b].nodes[a];
            ASSERT_EQ(nodes.GetSize(), static_cast<int>(expected[b][a].size())) << "block " << b << " axis " << a;
            for (int n = 0; n < nodes.GetSize(); ++n)
                EXPECT_EQ(nodes[n], expected[b][a][static_cast<size_t>(n)]) << "block " << b << " axis " << a;
        }
    EXPECT_EQ(t.p.blocks[1].initialValues.GetSize(), 0);
}

TEST(PassSizing, CountsGrowWithTheLevelAndThePass)
{
    struct Row {
        const char* name;
        int level;
        int pass;
        bool oneCell;
        int count;
    };
    const Row rows[] = {
        {"level 2, pass 12: trunc(3^1.3 + 0.5)", 2, 12, false, 4},
        {"level 6, pass 12: trunc(7^1.3 + 0.5)", 6, 12, false, 13},
        {"level 2, pass 6", 2, 6, false, 2},
        {"level 0", 0, 12, false, 1},
        {"one cell asked", 6, 12, true, 1},
        {"pass 2 gets at least 2", 1, 2, false, 2},
    };
    for (const Row& row : rows) {
        Sized t({1.0f});
        t.p.meshLevel = row.level;
        t.p.pass = row.pass;
        ASSERT_EQ(t.p.SizeMeshForPass(row.oneCell), 0) << row.name;
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(t.Count(0, a), row.count) << row.name << ", axis " << a;
        EXPECT_FALSE(t.p.linksBuilt) << row.name;
    }
}

TEST(PassSizing, OneFlatAxisGivesMoreCellsInPlane)
{
    // Both z faces without flux and the block at the start of the grid on z: one cell on z, more
    // on x and y. At level 2 twice the solid's (4.17 x 2); above it the plane grows faster, by the
    // root of the growth: level 8 gives 2 x 17.40 x sqrt(17.40 / 4.17) = 71.1 (a solid 17,
    // doubled 35).
    struct Row {
        int level;
        int inPlane;
    };
    for (const Row& row : {Row{2, 8}, Row{8, 71}}) {
        Sized t({1.0f});
        t.p.meshLevel = row.level;
        t.p.inputs[0].type = FACE_TYPE_NH;
        t.FaceInput(0, 0, 0);
        t.FaceInput(0, 1, 0);
        ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
        EXPECT_EQ(t.Count(0, 0), row.inPlane) << "level " << row.level;
        EXPECT_EQ(t.Count(0, 1), row.inPlane) << "level " << row.level;
        EXPECT_EQ(t.Count(0, 2), 1) << "level " << row.level;
    }
    // Not flat when a block lies further along the axis in the modeler's grid.
    Sized u({1.0f});
    u.p.inputs[0].type = FACE_TYPE_NH;
    u.FaceInput(0, 0, 0);
    u.FaceInput(0, 1, 0);
    u.p.blocks[0].firstIndex.k = 1;
    ASSERT_EQ(u.p.SizeMeshForPass(false), 0);
    EXPECT_EQ(u.Count(0, 2), 4);
    // Nor when only one of the two faces is without flux: heat crosses the thickness towards the
    // other one, which a single cell across would not resolve.
    Sized v({1.0f});
    v.p.inputs[0].type = FACE_TYPE_NH;
    v.FaceInput(0, 0, 0);
    ASSERT_EQ(v.p.SizeMeshForPass(false), 0);
    EXPECT_EQ(v.Count(0, 0), 4);
    EXPECT_EQ(v.Count(0, 2), 4);
}

TEST(PassSizing, CountsFollowTheRootOfTheCriterionShare)
{
    // A quarter of the largest criterion sum: half the count before truncation (2.09 against 4.17).
    Sized t({1.0f, 0.25f});
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    EXPECT_EQ(t.Count(0, 0), 4);
    EXPECT_EQ(t.Count(1, 0), 2);
    // Without any criterion every axis has the 2 cells of the passes after the first.
    Sized u({0.0f, 0.0f});
    ASSERT_EQ(u.p.SizeMeshForPass(false), 0);
    EXPECT_EQ(u.Count(0, 1), 2);
    EXPECT_EQ(u.Count(1, 2), 2);
}

TEST(PassSizing, AnAxisGetsTheCellsItsOwnCriterionAsksFor)
{
    // Flow differences of 1 along x and 100 along y and z in one unit cell: the criterion of x is
    // 100, those of y and z 10. From the two other axes' criteria x would get 2 cells (20 against
    // the largest sum, 110); its own criterion, the largest, asks for the full 4 of level 2.
    LastPass t(1, 2, {{1, 0, 0, 0, 1.0f}, {0, 1, 0, 1, 100.0f}, {0, 0, 1, 2, 100.0f}});
    const CMeshBlock& block = t.TheBlock();
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    EXPECT_FLOAT_EQ(block.axisCriterion[0], 100.0f);
    EXPECT_FLOAT_EQ(block.axisCriterion[1], 10.0f);
    EXPECT_EQ(block.nodes[0].GetSize() - 1, 4);
    EXPECT_EQ(block.nodes[1].GetSize() - 1, 4);
    EXPECT_EQ(block.nodes[2].GetSize() - 1, 4);
}

TEST(PassSizing, UniformFieldGivesEvenNodes)
{
    Sized t({0.0f}, 3, 1, 1);
    t.p.blocks[0].Cell(0, 0, 0).temperature = 7.0f; // carried over, volume-weighted
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    ASSERT_EQ(t.Count(0, 0), 2);
    EXPECT_FLOAT_EQ(t.p.blocks[0].nodes[0][1], 0.5f);
    EXPECT_FLOAT_EQ(t.p.blocks[0].widths[0][0], 0.5f);
    ASSERT_EQ(t.p.blocks[0].initialValues.GetSize(), 2 * 2 * 2);
    EXPECT_NEAR(t.p.blocks[0].initialValues[0], 7.0f * 2.0f / 3.0f, 1e-5f);
}

TEST(PassSizing, WeightInTheFirstLayerPutsTheInnerNodesInsideIt)
{
    // Four layers of 0.25 m along x, all the weight in the first: the three inner nodes of the
    // four new cells split that layer evenly.
    Sized t({1.0f}, 4, 1, 1);
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    ASSERT_EQ(t.Count(0, 0), 4);
    const CDynArray<float>& x = t.p.blocks[0].nodes[0];
    EXPECT_FLOAT_EQ(x[0], 0.0f);
    EXPECT_FLOAT_EQ(x[1], 0.0625f);
    EXPECT_FLOAT_EQ(x[2], 0.125f);
    EXPECT_FLOAT_EQ(x[3], 0.1875f);
    EXPECT_FLOAT_EQ(x[4], 1.0f);
    for (int n = 0; n < 4; ++n)
        EXPECT_GT(t.p.blocks[0].widths[0][n], 0.0f);
}

TEST(PassSizing, SmallModelsPlaceTheirNodesByTheirWeightToo)
{
    // The weight in the first of four layers of a block, whatever the size of the model: its
    // criterion-weighted volume (a volume times flux differences) falls with the size, and a
    // bound fixed in absolute terms left every small model with even nodes.
    struct Row {
        const char* name;
        float size;
        float flow;
    };
    const Row rows[] = {{"1 m block", 1.0f, 1.0f}, {"10 mm block", 0.01f, 1e-3f}, {"5 mm block", 0.005f, 1e-4f}};
    for (const Row& row : rows) {
        LastPass t(4, 2, {{1, 0, 0, 0, row.flow}, {0, 1, 0, 1, row.flow}, {0, 0, 1, 2, row.flow}}, row.size);
        const CMeshBlock& block = t.TheBlock();
        ASSERT_EQ(t.p.SizeMeshForPass(false), 0) << row.name;
        const CDynArray<float>& x = block.nodes[0];
        ASSERT_EQ(x.GetSize(), 5) << row.name;
        for (int n = 1; n < 4; ++n)
            EXPECT_NEAR(x[n], row.size * 0.0625f * n, row.size * 1e-5f) << row.name << ", node " << n;
    }
}

TEST(PassSizing, WeightCarriedAcrossLayers)
{
    // Two layers of 0.5 m along x with weights 0.5 and 1.5 (criteria 1 and 3 from flows along y
    // and z), two new cells of weight 1 each (level 1: trunc(2^1.3 + 0.5)): the first takes
    // layer 0 and a third of layer 1.
    LastPass t(2, 1, {{0, 1, 0, 1, 1.0f}, {0, 0, 1, 2, 1.0f}, {1, 1, 0, 1, 3.0f}, {1, 0, 1, 2, 3.0f}});
    const CMeshBlock& block = t.TheBlock();
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    ASSERT_EQ(block.nodes[0].GetSize(), 3);
    EXPECT_NEAR(block.nodes[0][1], 0.5f + 0.5f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(block.nodes[0][2], 1.0f);
}

TEST(PassSizing, CellsTooThinForTheirCoordinatesAreRefused)
{
    // 1 mm along x split in two: at x = 10 m the inner node lies between the ends, at x = 10 km
    // single precision puts it on the far end, and the first cell would have no volume.
    const struct {
        float x;
        int code;
    } rows[] = {{10.0f, 0}, {1e4f, 145}};
    for (const auto& row : rows) {
        ProblemBuilder t({"1"}, {{FACE_TYPE_DI}}, 1);
        t.Block(0, row.x, 0, 0, 0.001f, 1, 1);
        t.Mesh(0, 1, 1, 1);
        t.p.passCount = 12;
        t.p.pass = 2;
        t.p.meshLevel = 2;
        EXPECT_EQ(t.p.SizeMeshForPass(false), row.code) << "x = " << row.x;
        if (row.code == 0) {
            ASSERT_EQ(t.p.blocks[0].nodes[0].GetSize(), 3);
            EXPECT_GT(t.p.blocks[0].widths[0][0], 0.0f);
            EXPECT_GT(t.p.blocks[0].widths[0][1], 0.0f);
        }
    }
}
