// Temperatures carried over from one mesh to the next.
#include "solver/mesh/MeshBlock.h"

#include "tests/solver/BlockGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The carried values as a walk over every current cell for every new cell gives them: the
// overlap volume of the two boxes, kept above 1e-14, weighting the current temperature.
std::vector<float> AllCellsReference(const CMeshBlock& block)
{
    const int n[3] = {block.nodes[0].GetSize() - 1, block.nodes[1].GetSize() - 1, block.nodes[2].GetSize() - 1};
    std::vector<float> values(static_cast<size_t>(n[0] * n[1] * n[2]), 0.0f);
    for (int i = 0; i < n[0]; ++i)
        for (int j = 0; j < n[1]; ++j)
            for (int k = 0; k < n[2]; ++k) {
                const CBox3D cell(CPoint3D(block.nodes[0][i], block.nodes[1][j], block.nodes[2][k]),
                                  CPoint3D(block.widths[0][i], block.widths[1][j], block.widths[2][k]));
                double value = 0.0;
                for (int a = 0; a < block.cellCount[0]; ++a)
                    for (int b = 0; b < block.cellCount[1]; ++b)
                        for (int c = 0; c < block.cellCount[2]; ++c) {
                            const CPoint3D& low = block.Cell(a, b, c).position;
                            const CPoint3D& high = block.Cell(a + 1, b + 1, c + 1).position;
                            const CBox3D current(low, CPoint3D(high.x - low.x, high.y - low.y, high.z - low.z));
                            const CBox3D common = IntersectBoxes(cell, current);
                            const float v = common.size.x * common.size.y * common.size.z;
                            if (v > 1e-14)
                                value += static_cast<double>(v) * block.Cell(a, b, c).temperature /
                                         (block.widths[0][i] * block.widths[1][j] * block.widths[2][k]);
                        }
                values[static_cast<size_t>(i + n[0] * (j + n[1] * k))] = static_cast<float>(value);
            }
    return values;
}

// Gives every cell a temperature that differs from its neighbours'.
void PaintTemperatures(CMeshBlock& block)
{
    for (int k = 0; k < block.cellCount[2]; ++k)
        for (int j = 0; j < block.cellCount[1]; ++j)
            for (int i = 0; i < block.cellCount[0]; ++i)
                block.Cell(i, j, k).temperature =
                    static_cast<float>(std::sin(1.3 * i + 0.7 * j * j + 2.1 * k) * 20.0 + 5.0 + 0.37 * i * j);
}

void ExpectSameAsReference(const CMeshBlock& block, const std::vector<float>& reference, const char* what)
{
    ASSERT_EQ(block.initialValues.GetSize(), static_cast<int>(reference.size())) << what;
    for (size_t n = 0; n < reference.size(); ++n)
        ASSERT_EQ(block.initialValues[static_cast<int>(n)], reference[n]) << what << ": new cell " << n;
}

} // namespace

TEST(InitialValues, RefinedGridGetsTheSameValuesAsTheWalkOverAllCells)
{
    struct Row {
        const char* name;
        std::vector<float> oldX, oldY, oldZ, newX, newY, newZ;
    };
    const std::vector<Row> rows = {
        {"irregular refinement",
         Nodes(0.0f, {0.1f, 0.15f, 0.05f, 0.3f}), Nodes(1.0f, {0.2f, 0.3f}), Nodes(-0.4f, {0.05f, 0.25f, 0.01f, 0.09f}),
         Nodes(0.0f, {0.03f, 0.07f, 0.02f, 0.08f, 0.06f, 0.04f, 0.15f, 0.15f}), Nodes(1.0f, {0.1f, 0.15f, 0.1f, 0.15f}),
         Nodes(-0.4f, {0.02f, 0.05f, 0.1f, 0.13f, 0.1f})},
        {"coarsening", Nodes(-2.0f, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}), Nodes(3.0f, {0.7f, 0.1f, 0.2f}),
         Nodes(0.0f, {0.01f, 0.02f, 0.03f}), Nodes(-2.0f, {0.7f, 1.4f}), Nodes(3.0f, {0.35f, 0.65f}),
         Nodes(0.0f, {0.06f})},
        // A new cell's upper end, formed in double as origin + width, can reach a hair into the
        // next current cell: that sliver counts.
        {"the same grid again", Nodes(0.0f, {0.1f, 0.15f, 0.05f}), Nodes(1.0f, {0.2f, 0.3f}),
         Nodes(-0.4f, {0.05f, 0.25f}), Nodes(0.0f, {0.1f, 0.15f, 0.05f}), Nodes(1.0f, {0.2f, 0.3f}),
         Nodes(-0.4f, {0.05f, 0.25f})},
        {"nodes off the old ones", Nodes(10.0f, {0.3f, 0.3f, 0.3f}), Nodes(-5.0f, {1.0f, 1.0f}),
         Nodes(0.0f, {0.25f, 0.5f, 0.25f}), Nodes(10.0f, {0.123f, 0.456f, 0.1f, 0.221f}),
         Nodes(-5.0f, {0.3f, 0.9f, 0.8f}), Nodes(0.0f, {0.11f, 0.2f, 0.33f, 0.36f})},
    };
    for (const Row& r : rows) {
        CMeshBlock block;
        SetGrid(block, r.oldX, r.oldY, r.oldZ);
        ASSERT_EQ(block.BuildCells(), 0) << r.name;
        PaintTemperatures(block);
        SetGrid(block, r.newX, r.newY, r.newZ);
        const std::vector<float> reference = AllCellsReference(block);
        ASSERT_EQ(block.ComputeInitialValues(), 0) << r.name;
        EXPECT_EQ(block.initialCount[0], static_cast<int>(r.newX.size()) - 1) << r.name;
        EXPECT_EQ(block.initialCount[2], static_cast<int>(r.newZ.size()) - 1) << r.name;
        ExpectSameAsReference(block, reference, r.name);
    }
}

TEST(InitialValues, UnorderedOldNodesStillGiveTheWalkOverAllCells)
{
    // Nodes out of order make cells of negative width; the carried values must still be those of
    // the walk over all current cells.
    CMeshBlock block;
    SetGrid(block, {0.0f, 0.5f, 0.2f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.4f, 1.0f});
    ASSERT_EQ(block.BuildCells(), 0);
    PaintTemperatures(block);
    SetGrid(block, Nodes(0.0f, {0.1f, 0.2f, 0.3f, 0.4f}), {0.0f, 0.5f, 1.0f}, Nodes(0.0f, {0.3f, 0.3f, 0.4f}));
    const std::vector<float> reference = AllCellsReference(block);
    ASSERT_EQ(block.ComputeInitialValues(), 0);
    ExpectSameAsReference(block, reference, "unordered");
}

TEST(InitialValues, AnIdenticalGridReproducesTheTemperatures)
{
    // Up to rounding: a new cell's upper end, formed as origin + width, can reach a hair into the
    // next current cell.
    CMeshBlock block;
    const std::vector<float> x = Nodes(0.0f, {0.1f, 0.15f, 0.05f}), y = Nodes(1.0f, {0.2f, 0.3f}),
                             z = Nodes(-0.4f, {0.05f, 0.25f});
    SetGrid(block, x, y, z);
    ASSERT_EQ(block.BuildCells(), 0);
    PaintTemperatures(block);
    SetGrid(block, x, y, z);
    ASSERT_EQ(block.ComputeInitialValues(), 0);
    ASSERT_EQ(block.initialValues.GetSize(), 3 * 2 * 2);
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(block.initialValues[i + 3 * (j + 2 * k)], block.Cell(i, j, k).temperature, 1e-4f)
                    << i << " " << j << " " << k;
}

TEST(InitialValues, AUniformFieldStaysUniformOnAnyGrid)
{
    CMeshBlock block;
    block.meanTemperature = 21.0f;
    SetGrid(block, Nodes(0.0f, {0.1f, 0.15f, 0.05f}), Nodes(1.0f, {0.2f, 0.3f}), Nodes(-0.4f, {0.05f, 0.25f}));
    ASSERT_EQ(block.BuildCells(), 0);
    SetGrid(block, Nodes(0.0f, {0.07f, 0.07f, 0.07f, 0.09f}), Nodes(1.0f, {0.5f}), Nodes(-0.4f, {0.1f, 0.1f, 0.1f}));
    ASSERT_EQ(block.ComputeInitialValues(), 0);
    ASSERT_EQ(block.initialValues.GetSize(), 4 * 1 * 3);
    for (int n = 0; n < block.initialValues.GetSize(); ++n)
        EXPECT_NEAR(block.initialValues[n], 21.0f, 1e-4f) << "new cell " << n;
}

TEST(InitialValues, OneCellPerAxisOrNoCurrentCells)
{
    // One cell per axis: no carried values, whatever the block had.
    CMeshBlock block;
    block.meanTemperature = 15.0f;
    SetGrid(block, Nodes(0.0f, {0.1f, 0.1f}), Nodes(0.0f, {0.1f}), Nodes(0.0f, {0.1f}));
    ASSERT_EQ(block.BuildCells(), 0);
    SetGrid(block, {0.0f, 0.2f}, {0.0f, 0.1f}, {0.0f, 0.1f});
    ASSERT_EQ(block.ComputeInitialValues(), 0);
    EXPECT_EQ(block.initialValues.GetSize(), 0);

    // A block without cells gets its initial temperature in every new cell.
    CMeshBlock fresh;
    fresh.meanTemperature = 15.0f;
    SetGrid(fresh, Nodes(0.0f, {0.1f, 0.1f}), Nodes(0.0f, {0.1f, 0.2f, 0.3f}), Nodes(0.0f, {0.1f}));
    ASSERT_EQ(fresh.ComputeInitialValues(), 0);
    ASSERT_EQ(fresh.initialValues.GetSize(), 6);
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(fresh.initialValues[n], 15.0f) << "new cell " << n;

    // Widths that do not cover the nodes are refused.
    fresh.widths[1].SetSize(1);
    EXPECT_EQ(fresh.ComputeInitialValues(), 145);
    EXPECT_EQ(fresh.initialValues.GetSize(), 0);
}

TEST(InitialValues, ABlockNearTheFloatRangeKeepsItsTemperatures)
{
    // A block 3.3e38 m high (the limit of a float) refined from one cell: every overlap volume
    // times a temperature of 20 C is beyond the float range, the average is not.
    CMeshBlock block;
    block.meanTemperature = 20.0f;
    SetGrid(block, {0.0f, 0.333f}, {0.0f, 3.33e38f}, {0.0f, 1.0f});
    ASSERT_EQ(block.BuildCells(), 0);
    SetGrid(block, {0.0f, 0.333f}, {0.0f, 1.665e38f, 3.33e38f}, {0.0f, 0.5f, 1.0f});
    ASSERT_EQ(block.ComputeInitialValues(), 0);
    ASSERT_EQ(block.initialValues.GetSize(), 4);
    for (int n = 0; n < 4; ++n)
        EXPECT_NEAR(block.initialValues[n], 20.0f, 1e-4f) << "new cell " << n;
}
