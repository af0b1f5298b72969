#include "solver/SurfaceValues.h"

#include "solver/ThermalProblem.h"
#include "tests/solver/BlockGrid.h"
#include "tests/solver/ProblemBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

enum Material { CONCRETE, INSULATION, STEEL };
enum Input { NONE, INSIDE, OUTSIDE };

struct BlockSpec {
    float x, y, z, sx, sy, sz;
    int nx, ny, nz;
    int material;
};

// A model of blocks between 20 C inside (the faces at the smallest x) and -10 C outside (the faces
// at the largest x), every other face without flux, relaxed on uniform meshes of the given counts.
struct SolvedModel : ProblemBuilder {
    explicit SolvedModel(const std::vector<BlockSpec>& specs)
        : ProblemBuilder({"2.0", "0.04", "50"},
                         {{FACE_TYPE_NH}, {FACE_TYPE_PT, 20.0f, 7.7f}, {FACE_TYPE_PT, -10.0f, 25.0f}},
                         static_cast<int>(specs.size()))
    {
        float low = specs.front().x;
        float high = specs.front().x + specs.front().sx;
        for (const BlockSpec& s : specs) {
            low = std::min(low, s.x);
            high = std::max(high, s.x + s.sx);
        }
        for (size_t n = 0; n < specs.size(); ++n) {
            const BlockSpec& s = specs[n];
            const int b = static_cast<int>(n);
            Block(b, s.x, s.y, s.z, s.sx, s.sy, s.sz, s.material);
            p.blocks[b].meanTemperature = 5.0f;
            if (s.x == low)
                FaceInput(b, 2, INSIDE);
            if (s.x + s.sx == high)
                FaceInput(b, 3, OUTSIDE);
            Mesh(b, s.nx, s.ny, s.nz);
        }
        EXPECT_EQ(p.FindBlockContacts(p.blocks), 0);
        Network();
        p.precision = 1e-6f;
        EXPECT_EQ(p.Iterate(), 0);
        EXPECT_EQ(p.ComputeResults(false), 0);
        // The meshes of the free faces, with their values.
        for (int b = 0; b < p.blocks.GetSize(); ++b) {
            EXPECT_EQ(p.blocks[b].DefinitionMaillageDeFace(), 0);
            for (CBlockFace& face : p.blocks[b].faces)
                if (face.neighbours.GetSize() != 0)
                    face.Clear();
        }
        EXPECT_EQ(p.TransferToFaceMeshes(), 0);
    }
};

// A vertex of a free face's mesh in block coordinates with its value.
struct Vertex {
    int block;
    int face;
    CPoint3D at;
    float value;
};

std::vector<Vertex> Corners(const CThermalProblem& p)
{
    std::vector<Vertex> corners;
    for (int b = 0; b < p.blocks.GetSize(); ++b)
        for (int f = 0; f < 6; ++f) {
            const CBlockFace& face = p.blocks[b].faces[f];
            const int count = (face.cellCount[0] + 1) * (face.cellCount[1] + 1);
            for (int v = 0; v < face.mesh.vertices.GetSize() && v < count; ++v)
                corners.push_back(
                    {b, f, CBlockFace::FaceFramePoint(f, face.mesh.vertices[v].point), face.mesh.vertices[v].value});
        }
    return corners;
}

// The range of the centres of the cell faces of all free faces around a point: those whose
// rectangle holds it and, where the point lies inside such a rectangle rather than at its corner,
// their neighbours on the same face too (the centres on either side of the point).
void CentreRange(const CThermalProblem& p, const CPoint3D& at, float& lowest, float& highest)
{
    lowest = 1e30f;
    highest = -1e30f;
    const float tolerance = 1e-5f;
    for (int b = 0; b < p.blocks.GetSize(); ++b)
        for (int f = 0; f < 6; ++f) {
            const CMeshBlock& block = p.blocks[b];
            const CBlockFace& face = block.faces[f];
            if (face.mesh.vertices.GetSize() == 0)
                continue;
            const int a0 = CBlockFace::InPlaneAxis(f, 0);
            const int a1 = CBlockFace::InPlaneAxis(f, 1);
            const float plane = block.cells[block.FaceNodeIndex(f, 0, 0)].position.GetAxis(CBlockFace::NormalAxis(f));
            if (std::fabs(at.GetAxis(CBlockFace::NormalAxis(f)) - plane) > tolerance)
                continue;
            for (int u = 0; u < face.cellCount[0]; ++u)
                for (int v = 0; v < face.cellCount[1]; ++v) {
                    const float u0 = block.nodes[a0][u], u1 = block.nodes[a0][u + 1];
                    const float v0 = block.nodes[a1][v], v1 = block.nodes[a1][v + 1];
                    const float x = at.GetAxis(a0), y = at.GetAxis(a1);
                    if (x < u0 - tolerance || x > u1 + tolerance || y < v0 - tolerance || y > v1 + tolerance)
                        continue;
                    const bool insideU = x > u0 + tolerance && x < u1 - tolerance;
                    const bool insideV = y > v0 + tolerance && y < v1 - tolerance;
                    for (int du = insideU ? -1 : 0; du <= (insideU ? 1 : 0); ++du)
                        for (int dv = insideV ? -1 : 0; dv <= (insideV ? 1 : 0); ++dv) {
                            const int cu = u + du, cv = v + dv;
                            if (cu < 0 || cv < 0 || cu >= face.cellCount[0] || cv >= face.cellCount[1])
                                continue;
                            const float t = face.mesh
                                                .vertices[(face.cellCount[0] + 1) * (face.cellCount[1] + 1) +
                                                          cv * face.cellCount[0] + cu]
                                                .value;
                            lowest = std::min(lowest, t);
                            highest = std::max(highest, t);
                        }
                }
        }
}

struct ModelCase {
    const char* name;
    std::vector<BlockSpec> blocks;
};

std::string CaseName(const ::testing::TestParamInfo<ModelCase>& info)
{
    return info.param.name;
}

void PrintTo(const ModelCase& c, std::ostream* out)
{
    *out << c.name;
}

// A steel bar of 2 x 2 cm through the insulation of a concrete wall, the insulation in the 3 x 3
// blocks around it.
std::vector<BlockSpec> SteelThroughInsulation()
{
    std::vector<BlockSpec> blocks{{0.0f, 0.0f, 0.0f, 0.15f, 0.5f, 0.5f, 3, 4, 4, CONCRETE}};
    const float starts[3] = {0.0f, 0.24f, 0.26f};
    const float sizes[3] = {0.24f, 0.02f, 0.24f};
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            blocks.push_back({0.15f, starts[j], starts[k], 0.12f, sizes[j], sizes[k], 3, j == 1 ? 1 : 2, k == 1 ? 1 : 2,
                              j == 1 && k == 1 ? STEEL : INSULATION});
    return blocks;
}

const ModelCase MODELS[] = {
    // A layered wall: the y and z faces of the two layers meet along their shared edges.
    {"CoplanarLayers",
     {{0.0f, 0.0f, 0.0f, 0.2f, 1.0f, 1.0f, 2, 2, 2, CONCRETE},
      {0.2f, 0.0f, 0.0f, 0.1f, 1.0f, 1.0f, 2, 2, 2, INSULATION}}},
    // The same with grids that share no node along the edges.
    {"NonMatchingLayers",
     {{0.0f, 0.0f, 0.0f, 0.2f, 1.0f, 1.0f, 2, 2, 2, CONCRETE},
      {0.2f, 0.0f, 0.0f, 0.1f, 1.0f, 1.0f, 3, 3, 3, INSULATION}}},
    // An L of three blocks: convex edges and corners of several blocks, and a concave edge.
    {"ThreeBlocksInAnL",
     {{0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 2, 2, 2, CONCRETE},
      {1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 3, 2, 2, CONCRETE},
      {0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 2, 3, 2, INSULATION}}},
    // Four blocks at a corner: points where the faces of four blocks meet.
    {"FourBlocksAtACorner",
     {{0.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 2, 2, 2, CONCRETE},
      {0.5f, 0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 2, 3, 2, CONCRETE},
      {0.0f, 0.5f, 0.0f, 0.5f, 0.5f, 0.5f, 2, 2, 3, CONCRETE},
      {0.0f, 0.0f, 0.5f, 0.5f, 0.5f, 0.5f, 3, 2, 2, INSULATION}}},
    // A steep gradient at the outer face of a steel bar.
    {"SteelThroughInsulation", SteelThroughInsulation()},
};

class SurfaceValuesOfModels : public ::testing::TestWithParam<ModelCase> {};

} // namespace

TEST_P(SurfaceValuesOfModels, FacesMeetingAtAPointGiveItOneValue)
{
    const SolvedModel model(GetParam().blocks);
    const std::vector<Vertex> corners = Corners(model.p);
    int shared = 0;
    for (size_t m = 0; m < corners.size(); ++m)
        for (size_t n = m + 1; n < corners.size(); ++n) {
            const Vertex& a = corners[m];
            const Vertex& b = corners[n];
            if ((a.block == b.block && a.face == b.face) || !a.at.IsNear(b.at))
                continue;
            ++shared;
            EXPECT_EQ(a.value, b.value) << "block " << a.block << " face " << a.face << " and block " << b.block
                                        << " face " << b.face << " at (" << a.at.x << ", " << a.at.y << ", " << a.at.z
                                        << ")";
        }
    EXPECT_GT(shared, 0);
}

TEST_P(SurfaceValuesOfModels, ValuesStayInsideTheCentresAroundThemAndTheAmbiances)
{
    const SolvedModel model(GetParam().blocks);
    for (const Vertex& corner : Corners(model.p)) {
        float lowest = 0.0f;
        float highest = 0.0f;
        CentreRange(model.p, corner.at, lowest, highest);
        const std::string where = "block " + std::to_string(corner.block) + " face " + std::to_string(corner.face) +
                                  " at (" + std::to_string(corner.at.x) + ", " + std::to_string(corner.at.y) + ", " +
                                  std::to_string(corner.at.z) + ")";
        EXPECT_GE(corner.value, lowest) << where;
        EXPECT_LE(corner.value, highest) << where;
        EXPECT_GE(corner.value, -10.0f) << where;
        EXPECT_LE(corner.value, 20.0f) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, SurfaceValuesOfModels, ::testing::ValuesIn(MODELS), CaseName);

namespace
{

// A block of 2 x 3 x 4 cells of uneven widths whose face temperatures on every axis are a linear
// function of the position, and no flow.
struct LinearField {
    LinearField()
    {
        material.conductivity = "1";
        block.material = &material;
        SetGrid(block, Nodes(0.5f, {0.1f, 0.4f}), Nodes(0.0f, {0.3f, 0.05f, 0.2f}),
                Nodes(-1.0f, {0.2f, 0.1f, 0.6f, 0.05f}));
        EXPECT_EQ(block.BuildCells(), 0);
        for (int f = 0; f < 6; ++f) {
            const int normal = CBlockFace::NormalAxis(f);
            for (int u = 0; u < block.faces[f].cellCount[0]; ++u)
                for (int v = 0; v < block.faces[f].cellCount[1]; ++v) {
                    CPoint3D centre;
                    int address[3];
                    address[CBlockFace::InPlaneAxis(f, 0)] = u;
                    address[CBlockFace::InPlaneAxis(f, 1)] = v;
                    address[normal] = block.faces[f].cellLayer;
                    block.MilCell(f, address[0], address[1], address[2], centre);
                    block.cells[block.FaceNodeIndex(f, u, v)].faceTemperature[normal] = Field(centre);
                }
        }
        EXPECT_EQ(block.DefinitionMaillageDeFace(), 0);
    }
    static float Field(const CPoint3D& at) { return 3.0f + 20.0f * at.x - 7.0f * at.y + 11.0f * at.z; }
    CMaterial material;
    CMeshBlock block;
};

} // namespace

TEST(SurfaceValues, AFieldLinearAlongAFaceIsKeptAtItsInnerCorners)
{
    LinearField t;
    EXPECT_EQ(t.block.TransferToFaceMesh(), 0);
    int inner = 0;
    for (int f = 0; f < 6; ++f) {
        const CBlockFace& face = t.block.faces[f];
        const int nu = face.cellCount[0];
        const int nv = face.cellCount[1];
        for (int j = 1; j < nv; ++j)
            for (int i = 1; i < nu; ++i) {
                const CFaceVertex& vertex = face.mesh.vertices[j * (nu + 1) + i];
                const float expected = LinearField::Field(CBlockFace::FaceFramePoint(f, vertex.point));
                EXPECT_NEAR(vertex.value, expected, 1e-5f * 20.0f) << "face " << f << " corner " << i << ", " << j;
                ++inner;
            }
    }
    EXPECT_GT(inner, 0);
}

TEST(SurfaceValues, APointOnTheEdgeOfAnotherGridTakesItsCentresToo)
{
    // Two coplanar top faces side by side along x: the left one of one cell, the right one with a
    // node half way along the shared edge, where the left grid has none. Left at 0, right at 10.
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}}, 2);
    t.Block(0, 0, 0, 0, 1, 1, 1);
    t.Block(1, 1, 0, 0, 1, 1, 1);
    t.Touch(0, 3, 1);
    t.Mesh(0, 1, 1, 1);
    t.Mesh(1, 1, 2, 1);
    for (int b = 0; b < 2; ++b) {
        for (int e = 0; e < t.p.blocks[b].EntryCount(); ++e)
            for (int a = 0; a < 3; ++a)
                t.p.blocks[b].cells[e].faceTemperature[a] = 10.0f * b;
        EXPECT_EQ(t.p.blocks[b].BuildFaceMesh(1), 0);
    }
    EXPECT_EQ(t.p.TransferToFaceMeshes(), 0);
    const CFaceMesh& left = t.p.blocks[0].faces[1].mesh;
    const CFaceMesh& right = t.p.blocks[1].faces[1].mesh;
    // Right face: corners (i, j), 2 x 3 of them; (0, 1) lies half way along the left face's edge.
    const float middle = right.vertices[1 * 2 + 0].value;
    EXPECT_GT(middle, 0.0f);
    EXPECT_LT(middle, 10.0f);
    // The ends of the shared edge are corners of both faces, with one value each.
    EXPECT_EQ(left.vertices[0 * 2 + 1].value, right.vertices[0 * 2 + 0].value);
    EXPECT_EQ(left.vertices[1 * 2 + 1].value, right.vertices[2 * 2 + 0].value);
    EXPECT_GT(left.vertices[1].value, 0.0f);
    EXPECT_LT(left.vertices[1].value, 10.0f);
    // The far edges keep their own faces' values.
    EXPECT_EQ(left.vertices[0].value, 0.0f);
    EXPECT_EQ(right.vertices[1].value, 10.0f);
}
