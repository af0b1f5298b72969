#include "model/BoxFaceTables.h"

#include <gtest/gtest.h>

namespace {

void ExpectPoint(const CPoint3D& p, float x, float y, float z, const std::string& what)
{
    EXPECT_FLOAT_EQ(p.x, x) << what;
    EXPECT_FLOAT_EQ(p.y, y) << what;
    EXPECT_FLOAT_EQ(p.z, z) << what;
}

// A mesh of one cell covering (u0, v0) to (u1, v1): four corners and a centre.
void MakeCellMesh(CFaceMesh& mesh, float u0, float v0, float u1, float v1)
{
    ASSERT_EQ(mesh.SetGridSize(1, 1), 0);
    const float pts[5][2] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}, {(u0 + u1) / 2, (v0 + v1) / 2}};
    for (int i = 0; i < 5; ++i)
        mesh.vertices[i].point = CPoint3D(pts[i][0], pts[i][1], 0);
    mesh.SetTriangle(0, 4, 0, 1);
    mesh.SetTriangle(1, 4, 1, 3);
    mesh.SetTriangle(2, 4, 3, 2);
    mesh.SetTriangle(3, 4, 2, 0);
}

} // namespace

TEST(BoxFaceTables, FacePointsMapToModelAxes)
{
    struct Case {
        int axis;
        float x, y, z;
    } cases[] = {{0, 3, 2, 1}, {1, 1, 3, 2}, {2, 1, 2, 3}};
    for (const Case& c : cases) {
        CPoint3D p;
        MapFacePoint(c.axis, 1, 2, 3, p);
        ExpectPoint(p, c.x, c.y, c.z, "axis " + std::to_string(c.axis));
        CPoint3D q;
        PutFacePoint(c.axis, CPoint3D(1, 2, 99), 3, q);
        ExpectPoint(q, c.x, c.y, c.z, "planar, axis " + std::to_string(c.axis));
    }
    CPoint3D untouched(7, 8, 9);
    MapFacePoint(3, 1, 2, 3, untouched);
    ExpectPoint(untouched, 7, 8, 9, "other axis");
}

TEST(BoxFaceTables, SlotsAndBlockFaces)
{
    const int faces[6] = {2, 3, 4, 5, 0, 1};
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            const int k = BoxFaceSlot(axis, side);
            EXPECT_EQ(k, 2 * axis + side);
            EXPECT_EQ(BlockFaceOfSlot(k), faces[k]);
        }
    EXPECT_EQ(BoxFaceSlot(3, 0), -1);
    EXPECT_EQ(BoxFaceSlot(0, 2), -1);
    EXPECT_EQ(BlockFaceOfSlot(6), -1);
}

TEST(BoxFaceTables, ACellFaceIsTheRectangleOfItsSideAtItsPlane)
{
    // The high X side of a block from (0.2, 0.1, 0.05) m of size (0.4, 0.3, 0.25) m: the mesh in
    // (z, y) millimetres, the plane at x = 0.6 m.
    CBoxFaceTables& tables = BoxFaceTables();
    const int k = BoxFaceSlot(0, 1);
    MakeCellMesh(tables.faceMesh[k], 50, 100, 300, 400);
    tables.planeCoordinate[k] = 0.6f;
    tables.colourIndex[k] = 4;

    CIndexedList<CPolygon3D> polygons;
    polygons.AppendNew(3);
    polygons.GetAt(0)->points.AppendNew(9);
    BuildCellFacePolygon(1, 0, polygons);
    ASSERT_EQ(polygons.GetCount(), 1);
    const CPolygon3D& p = *polygons.GetAt(0);
    ASSERT_EQ(p.points.GetCount(), 4);
    EXPECT_EQ(p.axis, 0);
    EXPECT_EQ(p.side, 1);
    EXPECT_EQ(p.penClass, 4);
    EXPECT_EQ(p.brushClass, 4);
    EXPECT_EQ(p.outline, 0);
    EXPECT_EQ(p.firstPass, 0);
    EXPECT_EQ(p.secondPass, 1);
    // (u, v) = (z, y): (umin, vmin), (umax, vmin), (umax, vmax), (umin, vmax).
    ExpectPoint(*p.points.GetAt(0), 600, 100, 50, "corner 0");
    ExpectPoint(*p.points.GetAt(1), 600, 100, 300, "corner 1");
    ExpectPoint(*p.points.GetAt(2), 600, 400, 300, "corner 2");
    ExpectPoint(*p.points.GetAt(3), 600, 400, 50, "corner 3");

    // The low Z side: (u, v) = (x, y), the plane at z = 0.05 m; an empty list gains its polygon.
    const int z = BoxFaceSlot(2, 0);
    MakeCellMesh(tables.faceMesh[z], 200, 100, 600, 400);
    tables.planeCoordinate[z] = 0.05f;
    tables.colourIndex[z] = 0;
    CIndexedList<CPolygon3D> bottom;
    BuildCellFacePolygon(0, 2, bottom);
    ASSERT_EQ(bottom.GetCount(), 1);
    ExpectPoint(*bottom.GetAt(0)->points.GetAt(2), 600, 400, 50, "bottom corner 2");
    EXPECT_EQ(bottom.GetAt(0)->brushClass, 0);

    tables.faceMesh[k].Clear();
    tables.faceMesh[z].Clear();
}

TEST(BoxFaceTables, ASideOutsideTheBoxBuildsNothing)
{
    CIndexedList<CPolygon3D> polygons;
    polygons.AppendNew(2);
    BuildCellFacePolygon(0, 3, polygons);
    EXPECT_EQ(polygons.GetCount(), 2);
}
