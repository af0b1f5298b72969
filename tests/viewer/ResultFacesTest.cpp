#include "ResultTestFiles.h"

#include "model/BoxFaceTables.h"
#include "model/ColourClass.h"
#include "model/HyperGObject.h"
#include "viewer/ResultFaces.h"
#include "viewer/ResultFiles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace resultfiles;

namespace {

// Z+ of a block: slot 5 (axis 2, side 1).
constexpr int Z_AXIS = 2;
constexpr int HIGH = 1;

class ResultFaces : public ::testing::Test {
protected:
    void SetUp() override { BuildColourClasses(); }

    ScratchFolder folder{"faces"};
    HyperGObject model;

    // Reads one block and loads it into the box-face tables, with the colour classes over its
    // values, as the reading of the results does.
    void Load(const Block& block, const Field& field)
    {
        WriteBytes(folder.Path() / "r.msh", MeshText({block}));
        WriteBytes(folder.Path() / "r.val", ValuesText({block}, field));
        ASSERT_EQ(ReadMeshFile(model.problem, folder.File("r.msh").c_str()), 0);
        ASSERT_EQ(ReadValuesFile(model.problem, folder.File("r.val").c_str()), 0);
        ResetColourClassBounds();
        ComputeValueRange(model.problem);
        for (CBlockFace& face : model.problem.blocks[0].faces)
            face.mesh.FindNeighbours();
        model.LoadBlockFaces(0);
    }

    static std::vector<const CPolygon3D*> List(const CIndexedList<CPolygon3D>& polygons)
    {
        std::vector<const CPolygon3D*> out;
        for (int i = 0; i < polygons.GetCount(); ++i)
            out.push_back(polygons.GetAt(i));
        return out;
    }
};

Block Strip(int cells, double width)
{
    Block b;
    b.cells[0] = cells;
    b.size[0] = width;
    b.size[1] = 0.1;
    b.size[2] = 0.1;
    return b;
}

void ExpectPoint(const CPoint3D& p, float x, float y, float z, const std::string& what)
{
    EXPECT_NEAR(p.x, x, 1e-3f) << what;
    EXPECT_NEAR(p.y, y, 1e-3f) << what;
    EXPECT_NEAR(p.z, z, 1e-3f) << what;
}

} // namespace

TEST(TriangleEdge, TheNumberOfTheDirectedEdge)
{
    CFaceTriangle t;
    t.vertex[0] = 7, t.vertex[1] = 8, t.vertex[2] = 9;
    struct Case {
        int p, q, edge;
    } cases[] = {
        {8, 9, 0}, {9, 7, 1}, {7, 8, 2}, // the three edges
        {9, 8, -1}, {7, 9, -1}, {8, 7, -1}, // both vertices, the wrong way
        {1, 8, 0}, {8, 1, 0}, {1, 2, 0}, // not a vertex
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTriangleEdge(t, c.p, c.q), c.edge) << c.p << " -> " << c.q;
}

TEST_F(ResultFaces, CellPlotsTakeTheClassOfEachCellsFirstCorner)
{
    // Two cells along x on the top side: corners at x = 0, 0.1 and 0.2 m with the values 0, 10
    // and 20; the cell centres are at 50, which plays no part but sets the range to 0..50.
    Load(Strip(2, 0.2), [](int, double x, double, double) {
        const double cell = x / 0.1;
        return std::fabs(cell - std::floor(cell) - 0.5) < 1e-6 ? 50.0 : 100.0 * x;
    });
    CIndexedList<CPolygon3D> polygons;
    polygons.AppendNew(3);
    BuildCellPlotPolygons(HIGH, Z_AXIS, polygons);
    const auto list = List(polygons);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->brushClass, FindColourClass(0.0f));
    EXPECT_EQ(list[1]->brushClass, FindColourClass(10.0f));
    EXPECT_EQ(list[0]->brushClass, 0);
    EXPECT_EQ(list[1]->brushClass, 2);
    for (const CPolygon3D* p : list) {
        EXPECT_EQ(p->penClass, p->brushClass);
        EXPECT_EQ(p->axis, Z_AXIS);
        EXPECT_EQ(p->side, HIGH);
        EXPECT_EQ(p->outline, 0);
        EXPECT_NE(p->firstPass, p->secondPass) << "second pass";
        ASSERT_EQ(p->points.GetCount(), 4);
    }
    // The second cell: corners 1, 2, 5 and 4, in millimetres at the side's plane (z = 100 mm).
    ExpectPoint(*list[1]->points.GetAt(0), 100, 0, 100, "corner 1");
    ExpectPoint(*list[1]->points.GetAt(1), 200, 0, 100, "corner 2");
    ExpectPoint(*list[1]->points.GetAt(2), 200, 100, 100, "corner 5");
    ExpectPoint(*list[1]->points.GetAt(3), 100, 100, 100, "corner 4");
}

TEST_F(ResultFaces, OneClassGivesOneRectangleForTheTriangulatedPlot)
{
    Load(Strip(3, 0.3), [](int face, double, double, double) { return face == 1 ? 20.0 : 30.0; });
    CIndexedList<CPolygon3D> polygons;
    BuildTrianglePlotPolygons(HIGH, Z_AXIS, polygons);
    const auto list = List(polygons);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->brushClass, FindColourClass(20.0f));
    EXPECT_EQ(list[0]->penClass, list[0]->brushClass);
    EXPECT_EQ(list[0]->outline, 0);
    ASSERT_EQ(list[0]->points.GetCount(), 4);
    ExpectPoint(*list[0]->points.GetAt(0), 0, 0, 100, "low corner");
    ExpectPoint(*list[0]->points.GetAt(2), 300, 100, 100, "high corner");
}

TEST_F(ResultFaces, EachRegionOfAClassBecomesOnePolygonUpToFourteen)
{
    // 29 cells in a row; the centres of the even cells are cold and of the odd ones hot, so the
    // four triangles of each cell form a region of their own: 15 cold and 14 hot ones.
    Load(Strip(29, 2.9), [](int, double x, double, double) {
        const double t = x / 0.1;
        const double cell = std::floor(t);
        if (std::fabs(t - cell - 0.5) > 1e-6)
            return 5.0;
        return static_cast<int>(cell) % 2 == 0 ? -90.0 : 90.0;
    });
    const int cold = FindColourClass((-90.0f + 10.0f) / 3.0f);
    const int hot = FindColourClass((90.0f + 10.0f) / 3.0f);
    ASSERT_LT(cold, hot);
    CIndexedList<CPolygon3D> polygons;
    BuildTrianglePlotPolygons(HIGH, Z_AXIS, polygons);
    const auto list = List(polygons);
    ASSERT_EQ(list.size(), 28u);
    for (size_t i = 0; i < list.size(); ++i) {
        const bool isCold = i < 14;
        EXPECT_EQ(list[i]->brushClass, isCold ? cold : hot) << "polygon " << i;
        // The boundary of one cell: its four corners.
        ASSERT_EQ(list[i]->points.GetCount(), 4) << "polygon " << i;
        // Cold regions are the even cells from 0, hot ones the odd cells from 1, in the order
        // of their first triangles.
        const float left = 100.0f * static_cast<float>(isCold ? 2 * i : 2 * (i - 14) + 1);
        float umin = 1e9f, umax = -1e9f;
        for (int k = 0; k < 4; ++k) {
            umin = std::min(umin, list[i]->points.GetAt(k)->x);
            umax = std::max(umax, list[i]->points.GetAt(k)->x);
        }
        EXPECT_NEAR(umin, left, 1e-2f) << "polygon " << i;
        EXPECT_NEAR(umax, left + 100.0f, 1e-2f) << "polygon " << i;
    }
}

TEST_F(ResultFaces, AConnectedRegionIsTracedAlongItsBoundary)
{
    // Hot on the right half of a 4 x 1 strip (x > 0.2 m), cold on the left: two regions, each a
    // polygon around its own half.
    Load(Strip(4, 0.4), [](int, double x, double, double) { return x > 0.2 + 1e-9 ? 90.0 : 0.0; });
    CIndexedList<CPolygon3D> polygons;
    BuildTrianglePlotPolygons(HIGH, Z_AXIS, polygons);
    const auto list = List(polygons);
    ASSERT_GE(list.size(), 2u);
    for (const CPolygon3D* p : list) {
        ASSERT_GE(p->points.GetCount(), 3);
        // Every point lies on the side.
        for (int k = 0; k < p->points.GetCount(); ++k) {
            const CPoint3D& q = *p->points.GetAt(k);
            EXPECT_GE(q.x, -1e-3f);
            EXPECT_LE(q.x, 400.001f);
            EXPECT_NEAR(q.z, 100.0f, 1e-3f);
        }
    }
    EXPECT_EQ(list.front()->brushClass, FindColourClass(0.0f));
}

TEST_F(ResultFaces, TheMeshIsTheOutlineAndEveryTriangleEdgeOnce)
{
    Block b;
    b.cells[0] = 3, b.cells[1] = 2;
    Load(b, [](int, double x, double, double) { return x; });
    CIndexedList<CPolygon3D> outline;
    BuildMeshPolygons(HIGH, Z_AXIS, outline, SOLID_TYPE_OUTLINE);
    ASSERT_EQ(outline.GetCount(), 1);
    const CPolygon3D& ring = *outline.GetAt(0);
    ASSERT_EQ(ring.points.GetCount(), 5);
    ExpectPoint(*ring.points.GetAt(0), 0, 0, 1000, "start");
    ExpectPoint(*ring.points.GetAt(2), 1000, 1000, 1000, "opposite corner");
    ExpectPoint(*ring.points.GetAt(4), 0, 0, 1000, "closed");

    CIndexedList<CPolygon3D> mesh;
    BuildMeshPolygons(HIGH, Z_AXIS, mesh, SOLID_TYPE_MESH);
    // Four diagonals and two sides per cell: with the outline every edge of the grid is drawn.
    ASSERT_EQ(mesh.GetCount(), 1 + 6 * 3 * 2);
    for (const CPolygon3D* p : List(mesh)) {
        EXPECT_EQ(p->outline, 1);
        EXPECT_EQ(p->penClass, CLASS_BLACK);
        EXPECT_EQ(p->brushClass, CLASS_WHITE);
        if (p != mesh.GetAt(0)) {
            EXPECT_EQ(p->points.GetCount(), 2);
        }
    }
}

TEST_F(ResultFaces, EverySideWithTrianglesGetsFourFacesOfTheFourModes)
{
    Block b;
    b.cells[0] = 2;
    b.free[1] = false; // the top touches another block
    b.free[4] = false;
    Load(b, [](int, double x, double y, double z) { return x + y + z; });
    const CMeshBlock& block = model.problem.blocks[0];
    ASSERT_EQ(CountResultSides(block), 4);
    CIndexedList<CSolid3D> faces;
    faces.AppendNew(4 * RESULT_FACES_PER_SIDE);
    int next = 0;
    AddResultBlockFaces(block, [&]() -> CSolid3D& { return *faces.GetAt(next++); });
    ASSERT_EQ(next, 16);
    struct Expected {
        int axis, side;
    } sides[] = {{0, 0}, {0, 1}, {1, 1}, {2, 0}};
    const int types[4] = {SOLID_TYPE_TRIANGLE_PLOTS, SOLID_TYPE_CELL_PLOTS, SOLID_TYPE_MESH, SOLID_TYPE_CELLS};
    for (int i = 0; i < 16; ++i) {
        const CSolid3D& face = *faces.GetAt(i);
        const Expected& e = sides[i / 4];
        EXPECT_EQ(face.type, types[i % 4]) << "face " << i;
        EXPECT_EQ(face.axis, e.axis) << "face " << i;
        EXPECT_EQ(face.side, e.side) << "face " << i;
        EXPECT_EQ(face.visible, 0);
        EXPECT_GT(face.polygons.GetCount(), 0) << "face " << i;
        const CPoint3D n = CSolid3D::OutwardNormal(e.axis, e.side);
        EXPECT_EQ(face.normal.x, n.x);
        EXPECT_EQ(face.normal.y, n.y);
        EXPECT_EQ(face.normal.z, n.z);
        EXPECT_FLOAT_EQ(face.planeValue, e.side == 0 ? 0.0f : 1000.0f) << "face " << i;
        EXPECT_EQ(face.cellIndex.i, 0);
    }
    // The cell plot of a side of 2 x 1 cells (X low: z by y, one cell each) and of the Y high
    // side (x by z: two cells).
    EXPECT_EQ(faces.GetAt(1)->polygons.GetCount(), 1);
    EXPECT_EQ(faces.GetAt(9)->polygons.GetCount(), 2);
    // The cells: one rectangle in class 0, the viewer's colour index.
    EXPECT_EQ(faces.GetAt(3)->polygons.GetCount(), 1);
    EXPECT_EQ(faces.GetAt(3)->polygons.GetAt(0)->brushClass, 0);
}

TEST_F(ResultFaces, EachRegionsPolygonRunsAlongItsWholeBoundaryOnce)
{
    // Bands of a field that rises across the side: regions without holes or pinches, whose
    // boundaries are known from their triangles alone.
    Block b;
    b.cells[0] = 12, b.cells[1] = 9;
    Load(b, [](int face, double x, double y, double) { return face == 1 ? 20.0 * x + 30.0 * y : 0.0; });
    const CFaceMesh& mesh = BoxFaceTables().faceMesh[5];
    const int count = mesh.triangles.GetSize();
    ASSERT_EQ(count, 4 * 12 * 9);
    // The class of each triangle, and per class the edges whose far side is no triangle of it.
    std::vector<int> classOf(static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
        const int* v = mesh.triangles[t].vertex;
        const float sum = mesh.vertices[v[0]].value + mesh.vertices[v[1]].value + mesh.vertices[v[2]].value;
        classOf[static_cast<size_t>(t)] = FindColourClass(sum * 0.33333334f);
        ASSERT_GE(classOf[static_cast<size_t>(t)], 0);
    }
    std::vector<int> boundary(static_cast<size_t>(ColourClasses().GetCount()), 0);
    for (int t = 0; t < count; ++t) {
        for (int e = 0; e < 3; ++e) {
            const int n = mesh.triangles[t].neighbour[e];
            if (n < 0 || classOf[static_cast<size_t>(n)] != classOf[static_cast<size_t>(t)])
                ++boundary[static_cast<size_t>(classOf[static_cast<size_t>(t)])];
        }
    }
    CIndexedList<CPolygon3D> polygons;
    BuildTrianglePlotPolygons(HIGH, Z_AXIS, polygons);
    std::vector<int> points(boundary.size(), 0);
    std::vector<int> pieces(boundary.size(), 0);
    for (const CPolygon3D* p : List(polygons)) {
        points[static_cast<size_t>(p->brushClass)] += p->points.GetCount();
        ++pieces[static_cast<size_t>(p->brushClass)];
    }
    int classesUsed = 0;
    for (size_t c = 0; c < boundary.size(); ++c) {
        ASSERT_LE(pieces[c], TRIANGLE_PLOT_ATTEMPTS) << "class " << c;
        EXPECT_EQ(points[c], boundary[c]) << "class " << c;
        classesUsed += boundary[c] > 0 ? 1 : 0;
    }
    EXPECT_GE(classesUsed, 8);
}
