// Triangulation of the six faces of a block.
#include "solver/mesh/MeshBlock.h"

#include "tests/solver/BlockGrid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A face-frame position back in block coordinates (the frame exchanges are their own inverse).
CPoint3D ToBlock(int face, const CPoint3D& p)
{
    if (face == 2 || face == 3)
        return CPoint3D(p.z, p.y, p.x);
    if (face == 4 || face == 5)
        return CPoint3D(p.x, p.z, p.y);
    return p;
}

CPoint3D Minus(const CPoint3D& a, const CPoint3D& b)
{
    return CPoint3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

CPoint3D Cross(const CPoint3D& a, const CPoint3D& b)
{
    return CPoint3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Outward unit normals by face number, in block coordinates: the pairs run along z, x and y, with
// the even face at the lower end and the odd one at the upper.
const float OUTWARD[6][3] = {{0, 0, -1}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}};

// The entry (i, j, k) of in-face (u, v) on normal index n, written out per face.
void Address(int face, int u, int v, int n, int& i, int& j, int& k)
{
    // u and v run along x and y on faces 0 and 1, z and y on faces 2 and 3, x and z on faces 4 and
    // 5. CBlockFace::InPlaneAxis is not asked, so a wrong axis order there shows up here as a
    // mismatch.
    if (face <= 1) {
        i = u, j = v, k = n;
    } else if (face <= 3) {
        i = n, j = v, k = u;
    } else {
        i = u, j = n, k = v;
    }
}

// Expects a block whose BuildMesh(true) has succeeded. A failed ASSERT returns from this function
// only; the calling test goes on.
void CheckFaceMeshes(const CMeshBlock& block, const std::string& what)
{
    for (int f = 0; f < 6; ++f) {
        const CBlockFace& face = block.faces[f];
        const CFaceMesh& mesh = face.mesh;
        const int nu = face.cellCount[0];
        const int nv = face.cellCount[1];
        const std::string where = what + ", face " + std::to_string(f);
        // The corners come first, then one centre per rectangle, and four triangles surround each
        // centre: 2 x 3 cells give 12 + 6 = 18 vertices and 24 triangles.
        ASSERT_EQ(mesh.vertices.GetSize(), (nu + 1) * (nv + 1) + nu * nv) << where;
        ASSERT_EQ(mesh.triangles.GetSize(), 4 * nu * nv) << where;

        // Grid corners: the nodes of the node layer; centres: the middles of the boundary cells'
        // faces on the block face.
        for (int v = 0; v <= nv; ++v)
            for (int u = 0; u <= nu; ++u) {
                int i, j, k;
                Address(f, u, v, face.nodeLayer, i, j, k);
                const CPoint3D p = ToBlock(f, mesh.vertices[v * (nu + 1) + u].point);
                const CPoint3D& node = block.Cell(i, j, k).position;
                EXPECT_EQ(p.x, node.x) << where << " corner " << u << " " << v;
                EXPECT_EQ(p.y, node.y) << where << " corner " << u << " " << v;
                EXPECT_EQ(p.z, node.z) << where << " corner " << u << " " << v;
            }
        for (int v = 0; v < nv; ++v)
            for (int u = 0; u < nu; ++u) {
                int i, j, k;
                Address(f, u, v, face.cellLayer, i, j, k);
                CPoint3D centre;
                block.MilCell(f, i, j, k, centre);
                // The centres start after the corners and take nu to a row, u running fastest. On
                // 2 x 3 cells, centre (1, 2) is vertex 12 + 2 * 2 + 1 = 17, the last one.
                const CPoint3D p = ToBlock(f, mesh.vertices[(nu + 1) * (nv + 1) + v * nu + u].point);
                EXPECT_EQ(p.x, centre.x) << where << " centre " << u << " " << v;
                EXPECT_EQ(p.y, centre.y) << where << " centre " << u << " " << v;
                EXPECT_EQ(p.z, centre.z) << where << " centre " << u << " " << v;
            }

        // Every triangle lies in the face plane, starts at its rectangle's centre and faces out
        // of the block.
        const float plane = block.nodes[CBlockFace::NormalAxis(f)][face.nodeLayer];
        for (int t = 0; t < mesh.triangles.GetSize(); ++t) {
            const CFaceTriangle& tri = mesh.triangles[t];
            const int rectangle = t / 4;
            EXPECT_EQ(tri.vertex[0], (nu + 1) * (nv + 1) + rectangle) << where << " triangle " << t;
            CPoint3D p[3];
            for (int c = 0; c < 3; ++c) {
                // An index out of range ends the check here, before it is used to read a vertex.
                ASSERT_GE(tri.vertex[c], 0) << where;
                ASSERT_LT(tri.vertex[c], mesh.vertices.GetSize()) << where;
                p[c] = ToBlock(f, mesh.vertices[tri.vertex[c]].point);
                EXPECT_EQ(p[c].GetAxis(CBlockFace::NormalAxis(f)), plane) << where << " triangle " << t;
            }
            // The order of the vertices decides which way the normal points. It has to be taken in
            // block coordinates: exchanging two axes mirrors a triangle, so in the face frame of
            // faces 2 to 5 the sign would come out reversed. A triangle without area gives zero
            // and fails too.
            const CPoint3D n = Cross(Minus(p[1], p[0]), Minus(p[2], p[0]));
            const float outward = n.x * OUTWARD[f][0] + n.y * OUTWARD[f][1] + n.z * OUTWARD[f][2];
            EXPECT_GT(outward, 0.0f) << where << " triangle " << t;
        }
    }
}

} // namespace

TEST(BlockFaceMesh, EveryFaceOfAnUnevenGridFacesOutward)
{
    CMeshBlock block;
    // Nodes adds cell widths to a start: x runs 0.5, 0.6, 0.8. The axes differ in start, widths
    // and count, so mixing two of them up gives wrong positions.
    SetGrid(block, Nodes(0.5f, {0.1f, 0.2f}), Nodes(1.0f, {0.2f, 0.05f, 0.25f}),
            Nodes(-0.5f, {0.1f, 0.2f, 0.2f, 0.4f}));
    ASSERT_EQ(block.BuildMesh(true), 0);
    CheckFaceMeshes(block, "2 x 3 x 4");
}

TEST(BlockFaceMesh, OneCellBlockHasFourTrianglesPerFace)
{
    CMeshBlock block;
    SetGrid(block, {0.0f, 0.4f}, {1.0f, 1.2f}, {2.0f, 2.6f});
    ASSERT_EQ(block.BuildMesh(true), 0);
    CheckFaceMeshes(block, "1 x 1 x 1");
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(block.faces[f].mesh.vertices.GetSize(), 5) << "face " << f;
        EXPECT_EQ(block.faces[f].mesh.triangles.GetSize(), 4) << "face " << f;
    }
    // The centre of face 1 is the middle of the upper z face.
    const CPoint3D& centre = block.faces[1].mesh.vertices[4].point;
    EXPECT_FLOAT_EQ(centre.x, 0.2f);
    EXPECT_FLOAT_EQ(centre.y, 1.1f);
    EXPECT_FLOAT_EQ(centre.z, 2.6f);
    // The triangle orders of faces 1 and 0.
    const int up[4][3] = {{4, 0, 1}, {4, 2, 0}, {4, 3, 2}, {4, 1, 3}};
    // Corners 0 to 3 are (0, 0), (1, 0), (0, 1) and (1, 1) in (u, v). Seen from the centre, the
    // edges of {4, 0, 1} are (-0.2, -0.1) and (0.2, -0.1), whose cross product is +0.04 along z:
    // up, as face 1 needs. Face 0 looks down, so the last two vertices trade places.
    const int down[4][3] = {{4, 1, 0}, {4, 0, 2}, {4, 2, 3}, {4, 3, 1}};
    for (int t = 0; t < 4; ++t)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(block.faces[1].mesh.triangles[t].vertex[c], up[t][c]) << "triangle " << t;
            EXPECT_EQ(block.faces[0].mesh.triangles[t].vertex[c], down[t][c]) << "triangle " << t;
        }
}

TEST(BlockFaceMesh, FaceThreeRunsAlongZThenYAndStoresZYX)
{
    CMeshBlock block;
    SetGrid(block, Nodes(0.0f, {0.1f, 0.2f}), Nodes(0.0f, {0.1f, 0.1f, 0.1f}), Nodes(0.0f, {0.1f, 0.2f, 0.3f, 0.4f}));
    ASSERT_EQ(block.BuildMesh(true), 0);
    const CBlockFace& face = block.faces[3];
    EXPECT_EQ(face.cellCount[0], 4);
    EXPECT_EQ(face.cellCount[1], 3);
    ASSERT_EQ(face.mesh.vertices.GetSize(), 5 * 4 + 4 * 3);
    // Corner (u = 2, v = 1) is node (2, 1, 2), stored as (z, y, x).
    const CPoint3D& corner = face.mesh.vertices[1 * 5 + 2].point;
    EXPECT_FLOAT_EQ(corner.x, 0.3f);
    EXPECT_FLOAT_EQ(corner.y, 0.1f);
    EXPECT_FLOAT_EQ(corner.z, 0.3f);
    // The centres are included. The block's z runs from 0 to 1.0 over this face, so a constant 0.3
    // can only be its upper x.
    for (int v = 0; v < face.mesh.vertices.GetSize(); ++v)
        EXPECT_FLOAT_EQ(face.mesh.vertices[v].point.z, 0.3f) << "vertex " << v;
}

TEST(BlockFaceMesh, MeshesOnlyWhenAskedAndClearedByEveryRebuild)
{
    CMeshBlock block;
    SetGrid(block, Nodes(0.0f, {0.1f, 0.2f}), Nodes(0.0f, {0.1f}), Nodes(0.0f, {0.1f}));
    ASSERT_EQ(block.BuildMesh(false), 0);
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(block.faces[f].mesh.vertices.GetSize(), 0) << "face " << f;
    ASSERT_EQ(block.BuildMesh(true), 0);
    EXPECT_EQ(block.faces[0].mesh.triangles.GetSize(), 8);
    // Rebuilding the cells drops the triangles made from the earlier ones, so a caller who still
    // needs them has to ask for them again.
    ASSERT_EQ(block.BuildCells(), 0);
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(block.faces[f].mesh.triangles.GetSize(), 0) << "face " << f;
    // Works on the cells that BuildCells left, without another BuildMesh.
    ASSERT_EQ(block.DefinitionMaillageDeFace(), 0);
    block.ClearFaceMeshes();
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(block.faces[f].mesh.vertices.GetSize(), 0) << "face " << f;
}

TEST(BlockFaceMesh, NoMeshWithoutCellsAndNoFaceBeyondFive)
{
    CMeshBlock block;
    EXPECT_EQ(block.DefinitionMaillageDeFace(), 990);

    SetGrid(block, Nodes(0.0f, {0.1f}), Nodes(0.0f, {0.1f}), Nodes(0.0f, {0.1f}));
    ASSERT_EQ(block.BuildCells(), 0);
    // A refused face number also prints a line to standard output, so the output is captured: two
    // calls, two identical lines.
    testing::internal::CaptureStdout();
    EXPECT_EQ(block.BuildFaceMesh(6), 999);
    EXPECT_EQ(block.BuildFaceMesh(-1), 999);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "pb DefinitionMaillageDeFace\npb DefinitionMaillageDeFace\n");
}
