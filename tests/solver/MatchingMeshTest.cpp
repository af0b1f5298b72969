// Touching blocks get matching meshes: the planes of a model, the nodes that the blocks spanning
// an interval share, the counts of the intervals, and the one cell that every covered cell of a
// contact finds against it.
#include "solver/mesh/AxisPlanes.h"
#include "solver/mesh/FaceExchange.h"
#include "solver/ThermalProblem.h"

#include "tests/solver/InputFiles.h"
#include "tests/solver/ProblemBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Box {
    float x, y, z, sx, sy, sz;
};

// Blocks of one material over the boxes, every face on input 0 (DI at 0 C).
struct Boxes : ProblemBuilder {
    explicit Boxes(const std::vector<Box>& boxes, const std::vector<const char*>& conductivities = {"1"})
        : ProblemBuilder(conductivities, {{FACE_TYPE_DI}}, static_cast<int>(boxes.size()))
    {
        for (size_t b = 0; b < boxes.size(); ++b) {
            const Box& x = boxes[b];
            Block(static_cast<int>(b), x.x, x.y, x.z, x.sx, x.sy, x.sz);
        }
        p.passCount = 12;
    }
    // Gives block b a previous mesh of one cell per axis whose cell has flow differences of
    // `flow` on all three axes: criterion 3 flow, every axis criterion `flow` (lambda 1, cells
    // of unit widths).
    void Criteria(int b, float flow)
    {
        Mesh(b, 1, 1, 1);
        CMeshBlock& block = p.blocks[b];
        block.Cell(1, 0, 0).flux[0] = flow;
        block.Cell(0, 1, 0).flux[1] = flow;
        block.Cell(0, 0, 1).flux[2] = flow;
    }
    int Count(int b, int axis) const { return p.blocks[b].nodes[axis].GetSize() - 1; }
    std::vector<float> Nodes(int b, int axis) const
    {
        const CDynArray<float>& n = p.blocks[b].nodes[axis];
        return std::vector<float>(n.GetData(), n.GetData() + n.GetSize());
    }
};

// Whether `part` lies in `whole` as one run of equal values, bit for bit.
bool IsRunOf(const std::vector<float>& part, const std::vector<float>& whole)
{
    for (size_t start = 0; start + part.size() <= whole.size(); ++start) {
        bool same = true;
        for (size_t n = 0; n < part.size() && same; ++n)
            same = part[n] == whole[start + n];
        if (same)
            return true;
    }
    return false;
}

// Every boundary cell of every face in contact: the cells of touching blocks that overlap it. The
// grids match, so a cell has one partner, with the same corners, or none (it then faces its
// ambiance).
void ExpectOnePartnerPerCoveredCell(const CThermalProblem& p, const std::string& where)
{
    for (int b = 0; b < p.blocks.GetSize(); ++b) {
        const CMeshBlock& block = p.blocks[b];
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            const CBlockFace& face = block.faces[f];
            if (face.neighbours.GetSize() == 0)
                continue;
            const int nu = face.cellCount[0];
            const int nv = face.cellCount[1];
            const int axisU = CBlockFace::InPlaneAxis(f, 0);
            const int axisV = CBlockFace::InPlaneAxis(f, 1);
            const int g = CBlockFace::OppositeFace(f);
            std::vector<int> partners(static_cast<size_t>(nu) * static_cast<size_t>(nv), 0);
            for (int l = 0; l < face.neighbours.GetSize(); ++l) {
                const CMeshBlock& other = p.blocks[face.neighbours[l]];
                ForEachCellOverlap(block, f, other, [&](int u, int v, int un, int vn, float area) {
                    ++partners[static_cast<size_t>(u * nv + v)];
                    const CPoint3D& a1 = block.cells[block.FaceNodeIndex(f, u, v)].position;
                    const CPoint3D& a2 = block.cells[block.FaceNodeIndex(f, u + 1, v + 1)].position;
                    const CPoint3D& b1 = other.cells[other.FaceNodeIndex(g, un, vn)].position;
                    const CPoint3D& b2 = other.cells[other.FaceNodeIndex(g, un + 1, vn + 1)].position;
                    EXPECT_TRUE(a1.GetAxis(axisU) == b1.GetAxis(axisU) && a1.GetAxis(axisV) == b1.GetAxis(axisV) &&
                                a2.GetAxis(axisU) == b2.GetAxis(axisU) && a2.GetAxis(axisV) == b2.GetAxis(axisV))
                        << where << ": block " << b << " face " << f << " cell " << u << ", " << v;
                    EXPECT_EQ(area, FaceCellArea(block, f, u, v)) << where;
                });
            }
            for (int u = 0; u < nu; ++u)
                for (int v = 0; v < nv; ++v) {
                    const int n = partners[static_cast<size_t>(u * nv + v)];
                    EXPECT_LE(n, 1) << where << ": block " << b << " face " << f << " cell " << u << ", " << v;
                    EXPECT_EQ(n == 0, face.IsAmbianceCell(u, v))
                        << where << ": block " << b << " face " << f << " cell " << u << ", " << v;
                }
        }
    }
}

} // namespace

TEST(AxisPlanes, PlanesOfSmallModels)
{
    struct Row {
        const char* name;
        std::vector<Box> boxes;
        int axis;
        std::vector<float> planes;
        std::vector<std::pair<int, int>> spans; // per block: first interval, end interval
    };
    const float rounded = 0.3f + 2e-7f; // 0.3 as another float: the same plane
    const Row rows[] = {
        {"two touching slabs of unequal extents, along their faces",
         {{0, 0, 0, 0.2f, 1, 1}, {0.2f, 0.25f, 0.25f, 0.1f, 0.5f, 0.5f}},
         1,
         {0, 0.25f, 0.75f, 1},
         {{0, 3}, {1, 2}}},
        {"the same slabs across their faces",
         {{0, 0, 0, 0.2f, 1, 1}, {0.2f, 0.25f, 0.25f, 0.1f, 0.5f, 0.5f}},
         0,
         {0, 0.2f, 0.2f + 0.1f},
         {{0, 1}, {1, 2}}},
        {"an L-shaped corner",
         {{0, 0, 0, 0.2f, 0.2f, 1}, {0.2f, 0, 0, 0.8f, 0.2f, 1}, {0, 0.2f, 0, 0.2f, 0.8f, 1}},
         0,
         {0, 0.2f, 1},
         {{0, 1}, {1, 2}, {0, 1}}},
        {"a block spanning several intervals",
         {{0, 0, 0, 1, 1, 1}, {1, 0, 0, 0.1f, 0.3f, 1}, {1, 0.3f, 0, 0.1f, 0.7f, 1}},
         1,
         {0, 0.3f, 1},
         {{0, 2}, {0, 1}, {1, 2}}},
        {"coordinates that differ by rounding",
         {{0, 0, 0, 0.3f, 1, 1}, {rounded, 0, 0, 0.5f, 1, 1}},
         0,
         {0, rounded, rounded + 0.5f},
         {{0, 1}, {1, 2}}},
        {"an interval that no block spans",
         {{0, 0, 0, 1, 1, 1}, {2, 0, 0, 1, 1, 1}},
         0,
         {0, 1, 2, 3},
         {{0, 1}, {2, 3}}},
    };
    for (const Row& row : rows) {
        Boxes t(row.boxes);
        CAxisPlanes planes;
        ASSERT_EQ(planes.Build(t.p.blocks, row.axis), 0) << row.name;
        ASSERT_EQ(planes.PlaneCount(), static_cast<int>(row.planes.size())) << row.name;
        for (int n = 0; n < planes.PlaneCount(); ++n)
            EXPECT_EQ(planes.Plane(n), row.planes[static_cast<size_t>(n)]) << row.name << ", plane " << n;
        for (size_t b = 0; b < row.spans.size(); ++b) {
            EXPECT_EQ(planes.FirstInterval(static_cast<int>(b)), row.spans[b].first) << row.name << ", block " << b;
            EXPECT_EQ(planes.EndInterval(static_cast<int>(b)), row.spans[b].second) << row.name << ", block " << b;
        }
    }
}

TEST(AxisPlanes, BlockWithoutExtentOnTheAxisIsRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float size : {0.0f, nan}) {
        Boxes t({{0, 0, 0, 1, 1, 1}, {1, 0, 0, 1, 1, 1}});
        t.p.blocks[1].box.size.x = size; // as no data file gives it
        CAxisPlanes planes;
        EXPECT_EQ(planes.Build(t.p.blocks, 0), BLOCK_AXIS_WITHOUT_CELL) << "size " << size;
        EXPECT_EQ(planes.Build(t.p.blocks, 1), 0) << "size " << size;
    }
}

TEST(AxisPlanes, BlocksTakeTheNodesOfTheirIntervals)
{
    // A wall along y over two blocks that split it at y = 0.3 and end at 1.
    Boxes t({{0, 0, 0, 1, 1, 1}, {1, 0, 0, 0.1f, 0.3f, 1}, {1, 0.3f, 0, 0.1f, 0.7f, 1}});
    CAxisPlanes planes;
    ASSERT_EQ(planes.Build(t.p.blocks, 1), 0);
    ASSERT_TRUE(planes.SetCounts({2, 3}));
    const float inner[2] = {0.4f, 0.9f};
    planes.SetInnerNodes(1, inner);
    EXPECT_EQ(planes.BlockCount(0), 5);
    std::vector<float> wall, low, high;
    planes.BlockNodes(0, wall);
    planes.BlockNodes(1, low);
    planes.BlockNodes(2, high);
    EXPECT_EQ(wall, (std::vector<float>{0, 0.15f, 0.3f, 0.4f, 0.9f, 1}));
    EXPECT_EQ(low, (std::vector<float>{0, 0.15f, 0.3f}));
    EXPECT_EQ(high, (std::vector<float>{0.3f, 0.4f, 0.9f, 1}));
    EXPECT_FALSE(planes.SetCounts({2})) << "counts of another number of intervals";
    EXPECT_FALSE(planes.SetCounts({2, 0})) << "an interval without a cell";
    EXPECT_EQ(planes.BlockCount(0), 5);
}

TEST(MatchingMesh, TouchingFacesShareTheirNodesBitForBit)
{
    struct Row {
        const char* name;
        std::vector<Box> boxes;
    };
    const float rounded = 0.3f + 2e-7f;
    const Row rows[] = {
        {"a small slab on a larger one", {{0, 0, 0, 0.2f, 1, 1}, {0.2f, 0.25f, 0.25f, 0.1f, 0.5f, 0.5f}}},
        {"an L-shaped corner", {{0, 0, 0, 0.2f, 0.2f, 1}, {0.2f, 0, 0, 0.8f, 0.2f, 1}, {0, 0.2f, 0, 0.2f, 0.8f, 1}}},
        {"a block against two, its planes off by rounding",
         {{0, 0, 0, 1, rounded, 1}, {0, 0.3f, 0, 1, 0.7f, 1}, {1, 0, 0, 0.5f, 1, 1}}},
    };
    for (const Row& row : rows) {
        Boxes t(row.boxes);
        const float flows[] = {1.0f, 0.3f, 0.05f};
        for (int b = 0; b < t.p.blocks.GetSize(); ++b)
            t.Criteria(b, flows[b]);
        t.p.pass = 12;
        t.p.meshLevel = 4;
        ASSERT_EQ(t.p.FindBlockContacts(t.p.blocks), 0) << row.name;
        ASSERT_EQ(t.p.SizeMeshForPass(false), 0) << row.name;
        for (int b = 0; b < t.p.blocks.GetSize(); ++b) {
            for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
                const CBlockFace& face = t.p.blocks[b].faces[f];
                for (int l = 0; l < face.neighbours.GetSize(); ++l) {
                    const int n = face.neighbours[l];
                    for (int which = 0; which < 2; ++which) {
                        const int axis = CBlockFace::InPlaneAxis(f, which);
                        const std::vector<float> own = t.Nodes(b, axis);
                        const std::vector<float> other = t.Nodes(n, axis);
                        EXPECT_TRUE(IsRunOf(own, other) || IsRunOf(other, own))
                            << row.name << ": blocks " << b << " and " << n << " on axis " << axis;
                    }
                }
            }
        }
        for (int b = 0; b < t.p.blocks.GetSize(); ++b)
            ASSERT_EQ(t.p.blocks[b].BuildCells(), 0) << row.name;
        t.p.MarkAmbianceCells();
        ExpectOnePartnerPerCoveredCell(t.p, row.name);
    }
}

TEST(MatchingMesh, AnIntervalTakesTheLargestDemandOfItsBlocks)
{
    // Two blocks over the same x and z intervals, apart along y; the second with a quarter of the
    // first's criteria, whose own count would be 2 (4.17 x 0.5 before rounding) against 4.
    Boxes t({{0, 0, 0, 1, 1, 1}, {0, 2, 0, 1, 1, 1}});
    t.Criteria(0, 1.0f);
    t.Criteria(1, 0.25f);
    t.p.pass = 12;
    t.p.meshLevel = 2;
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    EXPECT_EQ(t.Count(0, 0), 4);
    EXPECT_EQ(t.Count(1, 0), 4);
    EXPECT_EQ(t.Count(0, 2), 4);
    EXPECT_EQ(t.Count(1, 2), 4);
    // Along y each keeps its own.
    EXPECT_EQ(t.Count(0, 1), 4);
    EXPECT_EQ(t.Count(1, 1), 2);
    EXPECT_EQ(t.Nodes(0, 0), t.Nodes(1, 0));
}

TEST(MatchingMesh, ABlockSharesItsCountOutOverItsIntervalsByWeight)
{
    // Block 0 spans x = 0 to 2, block 1 (apart along y) x = 0 to 1. Block 0's weight lies in its
    // first layer: its 4 cells go to the first interval, which takes them, and the second interval
    // keeps the one cell it must have. Block 0 gets at least its 4 cells.
    Boxes t({{0, 0, 0, 2, 1, 1}, {0, 2, 0, 1, 1, 1}});
    t.Mesh(0, 2, 1, 1);
    CMeshBlock& block = t.p.blocks[0];
    block.Cell(0, 1, 0).flux[1] = 1.0f;
    block.Cell(0, 0, 1).flux[2] = 1.0f;
    block.Cell(1, 0, 0).flux[0] = 1.0f;
    t.Criteria(1, 0.01f);
    t.p.pass = 12;
    t.p.meshLevel = 2;
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    EXPECT_EQ(t.p.meshPlanes[0].Count(0), 4);
    EXPECT_EQ(t.p.meshPlanes[0].Count(1), 1);
    ASSERT_EQ(t.Count(0, 0), 5);
    EXPECT_EQ(t.Nodes(0, 0)[4], 1.0f);
    EXPECT_EQ(t.Nodes(0, 0)[5], 2.0f);
    EXPECT_EQ(t.Count(1, 0), 4);
}

TEST(MatchingMesh, AnIntervalIsEverywhereAsFineAsEachOfItsBlocksOnItsOwn)
{
    // Two blocks over the same x interval, apart along y, each with four layers of 0.25 m along x:
    // block 0's weight lies in its first layer, block 1's in its last. On its own each would put
    // its four cells inside its heavy layer (inner nodes 1/16 apart) and one long cell over the
    // rest. The interval takes both placements: eight cells, the three inner nodes of each block
    // where that block alone would place them, and one cell in between. Placed over the two
    // weights summed, four cells would have split the interval at its middle.
    Boxes t({{0, 0, 0, 1, 1, 1}, {0, 2, 0, 1, 1, 1}});
    for (int b = 0; b < 2; ++b) {
        t.Mesh(b, 4, 1, 1);
        const int layer = b == 0 ? 0 : 3;
        CMeshBlock& block = t.p.blocks[b];
        block.Cell(layer + 1, 0, 0).flux[0] = 1.0f;
        block.Cell(layer, 1, 0).flux[1] = 1.0f;
        block.Cell(layer, 0, 1).flux[2] = 1.0f;
    }
    t.p.pass = 12;
    t.p.meshLevel = 2;
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    const std::vector<float> x = t.Nodes(0, 0);
    ASSERT_EQ(x.size(), 9u);
    const float expected[] = {0.0f, 0.0625f, 0.125f, 0.1875f, 0.25f, 0.8125f, 0.875f, 0.9375f, 1.0f};
    for (size_t n = 0; n < x.size(); ++n)
        EXPECT_NEAR(x[n], expected[n], 1e-6f) << "node " << n;
    EXPECT_EQ(t.Nodes(1, 0), x);
}

TEST(MatchingMesh, CountsNeverFallFromOnePassToTheNext)
{
    Boxes t({{0, 0, 0, 1, 1, 1}});
    t.Criteria(0, 1.0f);
    t.p.pass = 12;
    t.p.meshLevel = 2;
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    ASSERT_EQ(t.Count(0, 0), 4);
    // The field of the next mesh is uniform: its own count would be the 2 of every pass after
    // the first.
    CMeshBlock& block = t.p.blocks[0];
    ASSERT_EQ(block.BuildCells(), 0);
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    for (int a = 0; a < 3; ++a) {
        ASSERT_EQ(t.Count(0, a), 4) << "axis " << a;
        EXPECT_FLOAT_EQ(t.Nodes(0, a)[1], 0.25f) << "axis " << a;
    }
}

TEST(MatchingMesh, LevelZeroAndOneCellGiveEveryModelerBlockOneCellPerAxis)
{
    // A box of 3 x 2 x 2 modeler cells, each spanning one interval; coordinates in metres from
    // millimetres, whose sums differ from the next cell's origin by rounding.
    const float x[] = {0, 333, 666, 999};
    const float y[] = {0, 120, 1250};
    const float z[] = {0, 70, 310};
    std::vector<Box> cells;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                cells.push_back({x[i] * 0.001f, y[j] * 0.001f, z[k] * 0.001f, (x[i + 1] - x[i]) * 0.001f,
                                 (y[j + 1] - y[j]) * 0.001f, (z[k + 1] - z[k]) * 0.001f});
    struct Row {
        const char* name;
        int level;
        bool oneCell;
    };
    for (const Row row : {Row{"mesh level 0", 0, false}, Row{"one cell asked", 6, true}}) {
        Boxes t(cells);
        for (int b = 0; b < t.p.blocks.GetSize(); ++b)
            t.Criteria(b, 0.1f * (b + 1));
        t.p.pass = 12;
        t.p.meshLevel = row.level;
        ASSERT_EQ(t.p.FindBlockContacts(t.p.blocks), 0) << row.name;
        ASSERT_EQ(t.p.SizeMeshForPass(row.oneCell), 0) << row.name;
        for (int b = 0; b < t.p.blocks.GetSize(); ++b)
            for (int a = 0; a < 3; ++a)
                EXPECT_EQ(t.Count(b, a), 1) << row.name << ", block " << b << ", axis " << a;
    }
}

TEST(MatchingMesh, EveryCoveredCellHasExactlyOnePartnerInEveryPass)
{
    // Models of several blocks each, meshed pass after pass from their own (partly relaxed)
    // fields, so that the counts and nodes differ from block to block and pass to pass.
    for (const char* model : {"bridge7", "slab", "bar", "corner"}) {
        inputfiles::ScratchFolder folder("compute");
        std::filesystem::copy_file(std::filesystem::path(TEST_DATA_DIR) / (std::string(model) + ".don"),
                                   folder.Path() / "sample1.don");
        std::filesystem::copy_file(std::filesystem::path(TEST_DATA_DIR) / (std::string(model) + ".par"),
                                   folder.Path() / "sample1.par");
        CThermalProblem p;
        std::ostringstream console;
        p.console = &console;
        p.baseName = folder.Base().c_str();
        ASSERT_EQ(p.ReadInputs(), 0) << model;
        p.meshLevel = 3;
        p.maxIterations = 300;
        ASSERT_EQ(p.ApplyConditionsToFaces(0), 0) << model;
        p.passCount = 12;
        for (p.pass = 1; p.pass <= p.passCount; ++p.pass) {
            ASSERT_EQ(p.BuildMeshPass(true, false), 0) << model << ", pass " << p.pass;
            ExpectOnePartnerPerCoveredCell(p, std::string(model) + ", pass " + std::to_string(p.pass));
            ASSERT_EQ(p.Assemble(false), 0) << model;
            ASSERT_EQ(p.TimeLoop(), 0) << model;
            for (int b = 0; b < p.blocks.GetSize(); ++b)
                p.blocks[b].meanTemperature = p.blocks[b].MeanTemperature();
        }
    }
}

TEST(MatchingMesh, ContactLinksJoinEachCoveredCellToItsPartner)
{
    // A block of concrete under one of insulation that covers part of its face 1 (Z+); the rest of
    // that face exchanges with the ambiance (PT, h = 8).
    ProblemBuilder t({"1.75", "0.04"}, {{FACE_TYPE_NH}, {FACE_TYPE_PT, 20.0f, 8.0f}}, 2);
    t.Block(0, 0, 0, 0, 1, 1, 0.2f, 0);
    t.Block(1, 0.25f, 0, 0.2f, 0.5f, 0.75f, 0.1f, 1);
    t.FaceInput(0, 1, 1);
    t.p.passCount = 12;
    t.p.pass = 1;
    t.p.meshLevel = 2;
    ASSERT_EQ(t.p.FindBlockContacts(t.p.blocks), 0);
    ASSERT_EQ(t.p.SizeMeshForPass(false), 0);
    for (int b = 0; b < 2; ++b)
        ASSERT_EQ(t.p.blocks[b].BuildCells(), 0);
    t.p.MarkAmbianceCells();
    t.Network();
    ASSERT_EQ(t.p.BuildFaceLinks(), 0);

    const CMeshBlock& low = t.p.blocks[0];
    const CMeshBlock& high = t.p.blocks[1];
    const CBlockFace& face = low.faces[1];
    // One cell per interval: x 0 | 0.25 | 0.75 | 1 and y 0 | 0.75 | 1, the middle x interval and
    // the first y interval covered.
    ASSERT_EQ(face.cellCount[0], 3);
    ASSERT_EQ(face.cellCount[1], 2);
    EXPECT_EQ(face.AmbianceCellCount(), 5);
    const float k = 1.0f / (0.5f * 0.2f / 1.75f + 0.5f * 0.1f / 0.04f);
    for (int u = 0; u < 3; ++u)
        for (int v = 0; v < 2; ++v) {
            const CDynArray<CCellLink>& links = face.Links(u, v);
            ASSERT_EQ(links.GetSize(), 1) << u << ", " << v;
            const CCellLink& link = links[0];
            const float area = FaceCellArea(low, 1, u, v);
            if (u == 1 && v == 0) {
                EXPECT_FALSE(face.IsAmbianceCell(u, v));
                EXPECT_EQ(link.neighbour, 1);
                EXPECT_FLOAT_EQ(link.coefficient, area * k); // an upper face: positive
                EXPECT_EQ(link.temperature1, low.FaceCellIndex(1, u, v));
                EXPECT_EQ(link.temperature2, high.FaceCellIndex(0, 0, 0));
                EXPECT_EQ(link.flux2, high.FaceNodeIndex(0, 0, 0));
                EXPECT_FLOAT_EQ(low.cells[low.FaceNodeIndex(1, u, v)].conductance[2], area * k);
            } else {
                EXPECT_TRUE(face.IsAmbianceCell(u, v));
                EXPECT_EQ(link.neighbour, -1);
                const float g = 1.0f / (0.5f * 0.2f / (1.75f * area) + 1.0f / (8.0f * area));
                EXPECT_FLOAT_EQ(-link.coefficient, g) << u << ", " << v;
                EXPECT_FLOAT_EQ(low.cells[low.FaceNodeIndex(1, u, v)].conductance[2], g);
            }
        }
    // The pair's links lie on the face of the block with the smaller number.
    EXPECT_EQ(high.faces[0].Links(0, 0).GetSize(), 0);
    EXPECT_FLOAT_EQ(high.cells[high.FaceNodeIndex(0, 0, 0)].conductance[2], FaceCellArea(low, 1, 1, 0) * k);
}
