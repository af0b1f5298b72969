#include "solver/results/SurfaceValues.h"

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
enum Input { NONE, INSIDE, OUTSIDE, IMPOSED };

struct BlockSpec {
    float x, y, z, sx, sy, sz;
    int nx, ny, nz;
    int material;
};

// Blocks of concrete, insulation and steel between 20 C inside (h 7.7), -10 C outside (h 25) and
// 5 C imposed, every face without flux unless `exposure` gives it an input.
struct SolvedModel : ProblemBuilder {
    template <class Exposure>
    SolvedModel(const std::vector<BlockSpec>& specs, Exposure exposure)
        : ProblemBuilder(
              {"2.0", "0.04", "50"},
              {{FACE_TYPE_NH}, {FACE_TYPE_PT, 20.0f, 7.7f}, {FACE_TYPE_PT, -10.0f, 25.0f}, {FACE_TYPE_DI, 5.0f}},
              static_cast<int>(specs.size()))
    {
        for (size_t n = 0; n < specs.size(); ++n) {
            const BlockSpec& s = specs[n];
            const int b = static_cast<int>(n);
            Block(b, s.x, s.y, s.z, s.sx, s.sy, s.sz, s.material);
            p.blocks[b].meanTemperature = 5.0f;
            for (int f = 0; f < 6; ++f)
                FaceInput(b, f, exposure(s, f));
            Mesh(b, s.nx, s.ny, s.nz);
        }
        EXPECT_EQ(p.FindBlockContacts(p.blocks), 0);
        Network();
        p.precision = 1e-6f;
        EXPECT_EQ(p.TimeLoop(), 0);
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

// Inside at the smallest x of the model, outside at the largest.
struct Across {
    float low;
    float high;
    int operator()(const BlockSpec& s, int f) const
    {
        if (f == 2 && s.x == low)
            return INSIDE;
        if (f == 3 && s.x + s.sx == high)
            return OUTSIDE;
        return NONE;
    }
};

SolvedModel SolvedAcross(const std::vector<BlockSpec>& specs)
{
    float low = specs.front().x;
    float high = specs.front().x + specs.front().sx;
    for (const BlockSpec& s : specs) {
        low = std::min(low, s.x);
        high = std::max(high, s.x + s.sx);
    }
    return SolvedModel(specs, Across{low, high});
}

// A vertex of a free face's mesh in block coordinates with its value.
struct Vertex {
    int block;
    int face;
    CPoint3D at;
    float value;
    bool centre;
};

std::vector<Vertex> Vertices(const CThermalProblem& p)
{
    std::vector<Vertex> vertices;
    for (int b = 0; b < p.blocks.GetSize(); ++b)
        for (int f = 0; f < 6; ++f) {
            const CBlockFace& face = p.blocks[b].faces[f];
            const int corners = (face.cellCount[0] + 1) * (face.cellCount[1] + 1);
            for (int v = 0; v < face.mesh.vertices.GetSize(); ++v)
                vertices.push_back({b, f, CBlockFace::FaceFramePoint(f, face.mesh.vertices[v].point),
                                    face.mesh.vertices[v].value, v >= corners});
        }
    return vertices;
}

std::string Where(const Vertex& v)
{
    return "block " + std::to_string(v.block) + " face " + std::to_string(v.face) + " at (" + std::to_string(v.at.x) +
           ", " + std::to_string(v.at.y) + ", " + std::to_string(v.at.z) + ")";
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

class SurfaceValuesOfModels : public ::testing::TestWithParam<ModelCase>
{
};

} // namespace

TEST_P(SurfaceValuesOfModels, FacesMeetingAtAPointGiveItOneValue)
{
    const SolvedModel model = SolvedAcross(GetParam().blocks);
    const std::vector<Vertex> vertices = Vertices(model.p);
    int shared = 0;
    for (size_t m = 0; m < vertices.size(); ++m)
        for (size_t n = m + 1; n < vertices.size(); ++n) {
            const Vertex& a = vertices[m];
            const Vertex& b = vertices[n];
            if (a.centre || b.centre || (a.block == b.block && a.face == b.face) || !a.at.IsNear(b.at))
                continue;
            ++shared;
            EXPECT_EQ(a.value, b.value) << Where(a) << " and " << Where(b);
        }
    EXPECT_GT(shared, 0);
}

TEST_P(SurfaceValuesOfModels, ValuesStayInsideTheAmbiances)
{
    const SolvedModel model = SolvedAcross(GetParam().blocks);
    for (const Vertex& v : Vertices(model.p)) {
        EXPECT_GE(v.value, -10.0f) << Where(v);
        EXPECT_LE(v.value, 20.0f) << Where(v);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, SurfaceValuesOfModels, ::testing::ValuesIn(MODELS), CaseName);

// Two blocks of one material side by side along x, of uneven cells that do not match across
// their contact, carrying a linear field: every estimate carries it exactly, so every vertex,
// inner or on a border, at a corner of the blocks or where the grids meet, takes the field's
// value at its place.
TEST(SurfaceValues, ALinearFieldIsReproducedAtEveryVertex)
{
    ProblemBuilder t({"1.5"}, {{FACE_TYPE_NH}}, 2);
    t.Block(0, 0.0f, 0.0f, 0.0f, 0.5f, 0.3f, 0.6f);
    t.Block(1, 0.5f, 0.0f, 0.0f, 0.4f, 0.3f, 0.6f);
    t.Touch(0, 3, 1);
    const float g[3] = {20.0f, -7.0f, 11.0f};
    auto field = [&](const CPoint3D& at) { return 3.0f + g[0] * at.x + g[1] * at.y + g[2] * at.z; };
    SetGrid(t.p.blocks[0], Nodes(0.0f, {0.1f, 0.4f}), Nodes(0.0f, {0.2f, 0.05f, 0.05f}),
            Nodes(0.0f, {0.2f, 0.1f, 0.3f}));
    SetGrid(t.p.blocks[1], Nodes(0.5f, {0.3f, 0.1f}), Nodes(0.0f, {0.1f, 0.2f}), Nodes(0.0f, {0.15f, 0.45f}));
    for (int b = 0; b < 2; ++b) {
        ASSERT_EQ(t.p.blocks[b].BuildCells(), 0);
        SetLinearField(t.p.blocks[b], 1.5f, 3.0f, g);
        t.p.blocks[b].ComputeFaceTemperatures();
        ASSERT_EQ(t.p.blocks[b].DefinitionMaillageDeFace(), 0);
        for (CBlockFace& face : t.p.blocks[b].faces)
            if (face.neighbours.GetSize() != 0)
                face.Clear();
    }
    ASSERT_EQ(t.p.TransferToFaceMeshes(), 0);
    int count = 0;
    for (const Vertex& v : Vertices(t.p)) {
        EXPECT_NEAR(v.value, field(v.at), 2e-5f * 30.0f) << Where(v);
        ++count;
    }
    EXPECT_GT(count, 100);
}

// The corner of a wall (an L of three blocks in section, the room in the quadrant they leave free):
// on either side the surface is coldest at the corner, colder than every face centre around it,
// and the corners' values say so: a mean of the centres could not.
TEST(SurfaceValues, TheCornersOfAWallAreColderThanTheFaceCentresAroundThem)
{
    const std::vector<BlockSpec> specs{{0.0f, 0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 4, 4, 2, CONCRETE},
                                       {0.2f, 0.0f, 0.0f, 0.6f, 0.2f, 0.4f, 8, 4, 2, CONCRETE},
                                       {0.0f, 0.2f, 0.0f, 0.2f, 0.6f, 0.4f, 4, 8, 2, CONCRETE}};
    const SolvedModel model(specs, [](const BlockSpec& s, int f) {
        const bool corner = s.x == 0.0f && s.y == 0.0f;
        if (f == 2 && s.x == 0.0f)
            return OUTSIDE;
        if (f == 4 && s.y == 0.0f)
            return OUTSIDE;
        if (!corner && ((f == 5 && s.y == 0.0f) || (f == 3 && s.x == 0.0f)))
            return INSIDE;
        return NONE;
    });
    const CPoint3D inside(0.2f, 0.2f, 0.2f);
    const CPoint3D outside(0.0f, 0.0f, 0.2f);
    int insideCorners = 0;
    int outsideCorners = 0;
    int compared = 0;
    const std::vector<Vertex> vertices = Vertices(model.p);
    for (const Vertex& corner : vertices) {
        if (corner.centre)
            continue;
        const bool atInside = corner.at.IsNear(inside);
        const bool atOutside = corner.at.IsNear(outside);
        if (!atInside && !atOutside)
            continue;
        (atInside ? insideCorners : outsideCorners) += 1;
        for (const Vertex& centre : vertices) {
            const float dx = centre.at.x - corner.at.x, dy = centre.at.y - corner.at.y, dz = centre.at.z - corner.at.z;
            if (!centre.centre || std::sqrt(dx * dx + dy * dy + dz * dz) > 0.12f)
                continue;
            const bool sameKind =
                model.p.blocks[centre.block].faces[centre.face].input.temperature == (atInside ? 20.0f : -10.0f);
            if (!sameKind)
                continue;
            ++compared;
            EXPECT_LT(corner.value, centre.value) << Where(corner) << " against " << Where(centre);
        }
    }
    EXPECT_GT(insideCorners, 0);
    EXPECT_GT(outsideCorners, 0);
    EXPECT_GE(compared, 4 * (insideCorners + outsideCorners));
}

// Where the outside face of a steel bar meets that of the insulation around it, the surface
// temperature is the steel's (the insulation beside it is held by the steel): the junction's
// value lies nearer the steel's face centre beside it than the insulation's.
TEST(SurfaceValues, AtAJunctionTheMoreConductiveMaterialLeads)
{
    const SolvedModel model = SolvedAcross(SteelThroughInsulation());
    int junctions = 0;
    const std::vector<Vertex> vertices = Vertices(model.p);
    for (const Vertex& corner : vertices) {
        if (corner.centre || corner.block != 5 || corner.face != 3) // the steel's outer face
            continue;
        const bool onEdge = std::fabs(corner.at.y - 0.24f) < 1e-6f || std::fabs(corner.at.y - 0.26f) < 1e-6f ||
                            std::fabs(corner.at.z - 0.24f) < 1e-6f || std::fabs(corner.at.z - 0.26f) < 1e-6f;
        if (!onEdge)
            continue;
        // The nearest face centres of the steel and of the insulation.
        float steel = 0.0f, insulation = 0.0f;
        float steelDistance = 1e9f, insulationDistance = 1e9f;
        for (const Vertex& centre : vertices) {
            if (!centre.centre || centre.face != 3)
                continue;
            const float d = std::hypot(centre.at.y - corner.at.y, centre.at.z - corner.at.z);
            const bool isSteel = centre.block == 5;
            if (isSteel && d < steelDistance) {
                steelDistance = d;
                steel = centre.value;
            } else if (!isSteel && d < insulationDistance) {
                insulationDistance = d;
                insulation = centre.value;
            }
        }
        ++junctions;
        EXPECT_LT(std::fabs(corner.value - steel), std::fabs(corner.value - insulation)) << Where(corner);
    }
    EXPECT_GT(junctions, 0);
}

// A block whose top face is held at 5 C: every vertex of that face, its edges and corners shared
// with the block's other faces included, is at 5 C.
TEST(SurfaceValues, AFaceOfImposedTemperatureHoldsItToItsEdges)
{
    const SolvedModel model({{0.0f, 0.0f, 0.0f, 0.3f, 0.2f, 0.1f, 3, 2, 2, CONCRETE}}, [](const BlockSpec&, int f) {
        return f == 1 ? IMPOSED : f == 2 ? INSIDE : f == 3 ? OUTSIDE : NONE;
    });
    int onFace = 0;
    for (const Vertex& v : Vertices(model.p)) {
        if (std::fabs(v.at.z - 0.1f) > 1e-6f)
            continue;
        EXPECT_NEAR(v.value, 5.0f, 1e-5f) << Where(v);
        ++onFace;
    }
    EXPECT_GT(onFace, 12);
}

TEST(SurfaceValues, APointOnTheEdgeOfAnotherGridTakesItsCellsToo)
{
    // Two coplanar top faces side by side along x: the left one of one cell, the right one with a
    // node half way along the shared edge, where the left grid has none. Left at 0, right at 10,
    // no flow.
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}}, 2);
    t.Block(0, 0, 0, 0, 1, 1, 1);
    t.Block(1, 1, 0, 0, 1, 1, 1);
    t.Touch(0, 3, 1);
    t.Mesh(0, 1, 1, 1);
    t.Mesh(1, 1, 2, 1);
    for (int b = 0; b < 2; ++b) {
        CMeshBlock& block = t.p.blocks[b];
        for (int e = 0; e < block.EntryCount(); ++e) {
            block.cells[e].temperature = 10.0f * b;
            for (int a = 0; a < 3; ++a) {
                block.cells[e].faceTemperature[a] = 10.0f * b;
                block.cells[e].flux[a] = 0.0f;
            }
        }
        EXPECT_EQ(block.BuildFaceMesh(1), 0);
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
    // The far edges keep their own blocks' values.
    EXPECT_EQ(left.vertices[0].value, 0.0f);
    EXPECT_EQ(right.vertices[1].value, 10.0f);
}
