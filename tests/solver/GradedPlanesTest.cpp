#include "solver/mesh/GradedPlanes.h"

#include "solver/ThermalProblem.h"
#include "tests/solver/ProblemBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{

enum Material { CONCRETE, INSULATION, STEEL, BRICK };
enum Input { NONE, INSIDE, OUTSIDE, IMPOSED };

// A block of the grid of a model: its cell (i, j, k) between the planes of each axis, its
// material, and the inputs of its faces that no block of the model touches (0 X-, 1 X+, 2 Y-,
// 3 Y+, 4 Z-, 5 Z+; NONE for no flux).
struct GridBlock {
    int at[3];
    int material;
    int inputs[6] = {NONE, NONE, NONE, NONE, NONE, NONE};
};

struct GridModel {
    const char* name;
    std::vector<float> planes[3];
    std::vector<GridBlock> blocks;
    // The planes expected graded, as (axis, plane index, depth); every other plane has depth 0.
    struct Graded {
        int axis;
        int plane;
        int depth;
    };
    std::vector<Graded> graded;
};

void PrintTo(const GridModel& m, std::ostream* out)
{
    *out << m.name;
}

// The blocks in a problem, with the faces that touch other blocks marked as contacts.
struct Built : ProblemBuilder {
    explicit Built(const GridModel& m)
        : ProblemBuilder(
              {"2.0", "0.04", "50", "0.6"},
              {{FACE_TYPE_NH}, {FACE_TYPE_PT, 20.0f, 7.7f}, {FACE_TYPE_PT, -10.0f, 25.0f}, {FACE_TYPE_DI, -5.0f}},
              static_cast<int>(m.blocks.size()))
    {
        for (size_t n = 0; n < m.blocks.size(); ++n) {
            const GridBlock& g = m.blocks[n];
            const int b = static_cast<int>(n);
            float origin[3];
            float size[3];
            for (int a = 0; a < 3; ++a) {
                origin[a] = m.planes[a][static_cast<size_t>(g.at[a])];
                size[a] = m.planes[a][static_cast<size_t>(g.at[a]) + 1] - origin[a];
            }
            Block(b, origin[0], origin[1], origin[2], size[0], size[1], size[2], g.material);
            for (int r = 0; r < 6; ++r)
                FaceInput(b, CMeshBlock::RecordFaceToFace(r), g.inputs[r]);
        }
        EXPECT_EQ(p.FindBlockContacts(p.blocks), 0);
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(planes[a].Build(p.blocks, a), 0);
    }
    CAxisPlanes planes[3];
};

// x: the concrete wall (0.15), the insulation (0.1), the plate's part in the exterior (0.1); z: the
// wall below, a steel plate of 10 mm, the wall above; one cell along y between cuts.
GridModel SteelPlate()
{
    GridModel m{"SteelPlateLeavingTheInsulation",
                {{0.0f, 0.15f, 0.25f, 0.35f}, {0.0f, 1.0f}, {0.0f, 0.295f, 0.305f, 0.6f}},
                {},
                {}};
    for (int k = 0; k < 3; ++k) {
        m.blocks.push_back({{0, 0, k}, CONCRETE, {INSIDE}});
        m.blocks.push_back({{1, 0, k}, k == 1 ? STEEL : INSULATION, {NONE, k == 1 ? NONE : OUTSIDE}});
    }
    m.blocks.push_back({{2, 0, 1}, STEEL, {NONE, OUTSIDE, NONE, NONE, OUTSIDE, OUTSIDE}});
    // Steel against insulation: round(log2(1250) / 2) = 5, one more on the outer surface; the
    // lines where concrete, steel and insulation meet end at the cuts: 5.
    m.graded = {{0, 1, 5}, {0, 2, 6}, {2, 1, 6}, {2, 2, 6}};
    return m;
}

// A steel anchor through the insulation of a concrete wall, its end on the outer face of imposed
// temperature; cut on every side without flux.
GridModel AnchorOnImposedFace()
{
    GridModel m{"AnchorEndingOnAFaceOfImposedTemperature",
                {{0.0f, 0.15f, 0.27f}, {0.0f, 0.24f, 0.26f, 0.5f}, {0.0f, 0.24f, 0.26f, 0.5f}},
                {},
                {}};
    for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j) {
            m.blocks.push_back({{0, j, k}, CONCRETE, {INSIDE}});
            m.blocks.push_back({{1, j, k}, j == 1 && k == 1 ? STEEL : INSULATION, {NONE, IMPOSED}});
        }
    return m;
}

// Concrete and insulation in layers along x between the room and the exterior, cut along y and z:
// the interface crosses the cuts flat.
GridModel Layers()
{
    GridModel m{"LayersCrossingTheCuts", {{0.0f, 0.2f, 0.3f}, {0.0f, 0.5f, 1.0f}, {0.0f, 1.0f}}, {}, {}};
    for (int j = 0; j < 2; ++j) {
        m.blocks.push_back({{0, j, 0}, CONCRETE, {INSIDE}});
        m.blocks.push_back({{1, j, 0}, INSULATION, {NONE, OUTSIDE}});
    }
    return m;
}

// The corner of a concrete wall, its room in the quadrant the three blocks leave free.
GridModel ConcreteCorner()
{
    GridModel m{"InsideCornerOfOneMaterial", {{0.0f, 0.2f, 1.0f}, {0.0f, 0.2f, 1.0f}, {0.0f, 1.0f}}, {}, {}};
    m.blocks.push_back({{0, 0, 0}, CONCRETE, {OUTSIDE, NONE, OUTSIDE}});
    m.blocks.push_back({{1, 0, 0}, CONCRETE, {NONE, NONE, OUTSIDE, INSIDE}});
    m.blocks.push_back({{0, 1, 0}, CONCRETE, {OUTSIDE, INSIDE}});
    return m;
}

// A brick wall beside insulation and concrete (x: brick, the rest; y: insulation, concrete), the
// outside at x = 0 and y = 0, the room beyond the concrete, cut below, above and at the far ends:
// the line where the three meet ends at the cuts.
GridModel ThreeMaterials()
{
    GridModel m{"ThreeMaterialsMeetingAtTheCuts", {{0.0f, 0.2f, 0.4f}, {0.0f, 0.1f, 0.2f}, {0.0f, 0.5f}}, {}, {}};
    m.blocks.push_back({{0, 0, 0}, BRICK, {OUTSIDE, NONE, OUTSIDE}});
    m.blocks.push_back({{0, 1, 0}, BRICK, {OUTSIDE}});
    m.blocks.push_back({{1, 0, 0}, INSULATION, {NONE, NONE, OUTSIDE}});
    m.blocks.push_back({{1, 1, 0}, CONCRETE, {NONE, NONE, NONE, INSIDE}});
    // The triple line: concrete against insulation, round(log2(50) / 2) = 3, on the planes x = 0.2
    // and y = 0.1; the brick and the insulation side by side on the outer face y = 0: brick against
    // insulation 2, one more on the surface, on x = 0.2 and y = 0; the room's face of the concrete
    // against the brick beyond the cut y = 0.2 (mirrored): 1, one more on the surface.
    m.graded = {{0, 1, 3}, {1, 0, 3}, {1, 1, 3}, {1, 2, 2}};
    return m;
}

const GridModel MODELS[] = {SteelPlate(), AnchorOnImposedFace(), Layers(), ConcreteCorner(), ThreeMaterials()};

class GradedPlanesOfModels : public ::testing::TestWithParam<GridModel>
{
};

} // namespace

TEST(GradedPlanes, DepthGrowsWithTheContrastOfTheConductivities)
{
    struct Row {
        float low, high;
        int depth;
    };
    const Row rows[] = {
        {0.04f, 50.0f, 5},  // steel against insulation
        {0.04f, 380.0f, 6}, // copper against insulation: more than the limit would give
        {0.04f, 2.0f, 3},   // concrete against insulation
        {0.04f, 0.6f, 2},   // brick against insulation
        {0.6f, 2.0f, 1},    // brick against concrete
        {2.0f, 2.1f, 1},    // barely different
        {2.0f, 2.0f, 0},    // one material
        {0.0f, 2.0f, 0},    // not a conductivity
        {-1.0f, 2.0f, 0},
    };
    for (const Row& row : rows) {
        const int depth = std::min(row.depth, CGradedPlanes::MAX_DEPTH);
        EXPECT_EQ(CGradedPlanes::DepthFor(row.low, row.high), depth) << row.low << " against " << row.high;
        EXPECT_EQ(CGradedPlanes::DepthFor(row.high, row.low), depth) << row.high << " against " << row.low;
    }
    EXPECT_EQ(CGradedPlanes::DepthFor(std::nanf(""), 2.0f), 0);
}

TEST_P(GradedPlanesOfModels, GradesThePlanesOfLinesWhereMaterialsMeetAtAFreeFace)
{
    const GridModel& m = GetParam();
    Built t(m);
    CGradedPlanes graded;
    graded.Find(t.p.blocks, t.planes);
    for (int a = 0; a < 3; ++a)
        for (int p = 0; p < t.planes[a].PlaneCount(); ++p) {
            int expected = 0;
            for (const GridModel::Graded& g : m.graded)
                if (g.axis == a && g.plane == p)
                    expected = g.depth;
            EXPECT_EQ(graded.Depth(a, p), expected) << m.name << ": axis " << a << " plane " << t.planes[a].Plane(p);
        }
    EXPECT_EQ(graded.Depth(0, -1), 0);
    EXPECT_EQ(graded.Depth(3, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, GradedPlanesOfModels, ::testing::ValuesIn(MODELS),
                         [](const ::testing::TestParamInfo<GridModel>& info) { return std::string(info.param.name); });

// The last pass of a run that writes the result files halves the cells beside the graded planes:
// the insulation below the plate (one cell along z when it has no mesh yet) gets its cell at the
// plate cut at 1/2, 1/4 ... 1/64 of it at level 8, the halvings growing with the level (at most
// the level less 2). The passes before, and a run that writes the state-space matrices, keep the
// cells of the criteria.
TEST(GradedPlanes, TheLastPassHalvesTheCellsBesideAGradedPlane)
{
    struct Row {
        const char* what;
        int level;
        int pass;
        bool matrices;
        int halvings;
    };
    const Row rows[] = {{"last pass at level 8", 8, 12, false, 6},
                        {"last pass at level 4", 4, 12, false, 2},
                        {"last pass at level 2", 2, 12, false, 0},
                        {"pass before", 8, 11, false, 0},
                        {"state-space run", 8, 12, true, 0}};
    for (const Row& row : rows) {
        Built t(SteelPlate());
        t.p.passCount = 12;
        t.p.pass = row.pass;
        t.p.meshLevel = row.level;
        t.p.writeMatrices = row.matrices;
        ASSERT_EQ(t.p.SizeMeshForPass(false), 0) << row.what;
        // Block 1: the insulation below the plate, z from 0 to 0.295.
        const CDynArray<float>& z = t.p.blocks[1].nodes[2];
        const int cells = row.halvings + 1;
        ASSERT_EQ(z.GetSize(), cells + 1) << row.what;
        EXPECT_EQ(z[0], 0.0f) << row.what;
        EXPECT_EQ(z[cells], 0.295f) << row.what;
        if (row.halvings == 0)
            continue;
        EXPECT_FLOAT_EQ(z[cells - 1], 0.295f - 0.295f / static_cast<float>(1 << row.halvings)) << row.what;
        EXPECT_FLOAT_EQ(z[1], 0.295f / 2.0f) << row.what;
        for (int n = 1; n + 1 < cells; ++n)
            EXPECT_NEAR((z[n + 1] - z[n]) / (z[n + 2] - z[n + 1]), n + 2 == cells ? 1.0f : 2.0f, 1e-4f)
                << row.what << " node " << n;
    }
}
