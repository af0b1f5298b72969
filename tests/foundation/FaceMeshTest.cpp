/*
 * Checks a triangle mesh over a flat face: sizing its arrays for a grid, linking triangles across
 * shared edges and measuring its bounds. GridMesh builds regular meshes and MeshOf builds others
 * from bare vertex numbers. The links made by FindNeighbours are compared with hand-worked ones
 * for small cases and with ReferenceNeighbours, a slow but simple search, for grids and random
 * meshes. Slot k of a triangle stands for the edge opposite its vertex k, and -1 marks an edge
 * without a neighbour.
 */
#include "foundation/FaceMesh.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace {

using Neighbours = std::vector<std::vector<int>>;

// Plain vectors let EXPECT_EQ compare all links at once and print them on failure.
Neighbours NeighboursOf(const CFaceMesh& mesh)
{
    Neighbours out;
    for (int t = 0; t < mesh.triangles.GetSize(); ++t) {
        const CFaceTriangle& tri = mesh.triangles[t];
        out.push_back({tri.neighbour[0], tri.neighbour[1], tri.neighbour[2]});
    }
    return out;
}

// The plain scan of all later triangles that the edge lookup must reproduce.
Neighbours ReferenceNeighbours(const CFaceMesh& mesh)
{
    const int n = mesh.triangles.GetSize();
    std::vector<std::vector<int>> v(n), nb(n, std::vector<int>(3, -1));
    for (int t = 0; t < n; ++t)
        v[t] = {mesh.triangles[t].vertex[0], mesh.triangles[t].vertex[1], mesh.triangles[t].vertex[2]};
    for (int t = 0; t < n; ++t) {
        for (int s = 0; s < 3; ++s) {
            // An earlier triangle may already have linked this slot. Skipping it makes the result
            // depend on triangle order, and FindNeighbours must show the same dependence.
            if (nb[t][s] != -1)
                continue;
            // The edge opposite vertex s, in the triangle's own turning direction: slot 0 runs
            // from vertex 1 to vertex 2, slot 2 from vertex 0 to vertex 1.
            const int a = v[t][(s + 1) % 3], b = v[t][(s + 2) % 3];
            bool found = false;
            // Earlier triangles are not looked at again, and the first later match wins.
            for (int u = t + 1; u < n && !found; ++u) {
                for (int m = 0; m < 3; ++m) {
                    bool hasA = v[u][0] == a || v[u][1] == a || v[u][2] == a;
                    bool hasB = v[u][0] == b || v[u][1] == b || v[u][2] == b;
                    // The other triangle must run along the edge from b to a. Two triangles that
                    // turn the same way pass their common edge in opposite directions.
                    if (hasA && hasB && v[u][(m + 1) % 3] == b && v[u][(m + 2) % 3] == a) {
                        nb[t][s] = u;
                        // Written even if the slot already holds a link, so when several triangles
                        // find the same edge of u, the last one stays.
                        nb[u][m] = t;
                        found = true;
                        break;
                    }
                }
            }
        }
    }
    return nb;
}

// The vertex array stays empty: linking works on vertex numbers alone and needs no points.
CFaceMesh MeshOf(const std::vector<std::vector<int>>& tris)
{
    CFaceMesh mesh;
    mesh.triangles.SetSize(static_cast<int>(tris.size()));
    for (size_t t = 0; t < tris.size(); ++t)
        mesh.SetTriangle(static_cast<int>(t), tris[t][0], tris[t][1], tris[t][2]);
    return mesh;
}

// A face grid of nu x nv rectangles in the block faces' layout, turning counter-clockwise (as on
// faces 1, 2 and 4) or clockwise (faces 0, 3 and 5), with the grid positions in the face frame.
CFaceMesh GridMesh(int nu, int nv, bool counterClockwise, float x0 = 0, float y0 = 0)
{
    CFaceMesh mesh;
    // ASSERT cannot be used in a function that returns a value, hence EXPECT.
    EXPECT_EQ(mesh.SetGridSize(nu, nv), 0);
    // Corners come first, row by row with nu + 1 to a row. The third coordinate is a constant 7,
    // which GetBounds is expected to leave out.
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i)
            mesh.vertices[j * (nu + 1) + i].point = CPoint3D(x0 + i, y0 + j, 7);
    // The centres follow the corners: a 2 x 3 grid has corners 0 to 11 and centres 12 to 17.
    const int centres = (nu + 1) * (nv + 1);
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            const int c = centres + j * nu + i;
            mesh.vertices[c].point = CPoint3D(x0 + i + 0.5f, y0 + j + 0.5f, 7);
            const int ll = j * (nu + 1) + i, lr = ll + 1, ul = ll + nu + 1, ur = ul + 1;
            // Each rectangle takes four consecutive triangles, in the order bottom, left, top,
            // right. All have the centre as vertex 0, so slot 0 is an edge of the rectangle. The
            // two turning directions differ only in the order of the last two vertices.
            const int t = 4 * (j * nu + i);
            if (counterClockwise) {
                mesh.SetTriangle(t, c, ll, lr);
                mesh.SetTriangle(t + 1, c, ul, ll);
                mesh.SetTriangle(t + 2, c, ur, ul);
                mesh.SetTriangle(t + 3, c, lr, ur);
            } else {
                mesh.SetTriangle(t, c, lr, ll);
                mesh.SetTriangle(t + 1, c, ll, ul);
                mesh.SetTriangle(t + 2, c, ul, ur);
                mesh.SetTriangle(t + 3, c, ur, lr);
            }
        }
    }
    return mesh;
}

} // namespace

// One step back in the cycle 0, 1, 2, where 0 wraps round to 2.
TEST(FaceMesh, PreviousAxis)
{
    EXPECT_EQ(PreviousAxis(0), 2);
    EXPECT_EQ(PreviousAxis(1), 0);
    EXPECT_EQ(PreviousAxis(2), 1);
}

TEST(FaceMesh, NewElementsAreZeroWithUnlinkedNeighbours)
{
    CFaceTriangle t;
    EXPECT_EQ(t.meanValue, 0.0f);
    EXPECT_EQ(t.classIndex, 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(t.vertex[k], 0);
        // Unlinked has to be -1, because 0 is a valid triangle number.
        EXPECT_EQ(t.neighbour[k], -1);
    }
    CFaceVertex v;
    EXPECT_EQ(v.flag, 0);
    EXPECT_EQ(v.value, 0.0f);
    EXPECT_EQ(v.value2, 0.0f);
    EXPECT_TRUE(v.point == CPoint3D(0, 0, 0));
    CFaceMesh mesh;
    EXPECT_EQ(mesh.triangles.GetSize(), 0);
    EXPECT_EQ(mesh.vertices.GetSize(), 0);
    EXPECT_EQ(mesh.planeCoordinate, 0.0f);
}

TEST(FaceMesh, SetGridSizeCounts)
{
    struct Case {
        int nu, nv, vertices, triangles;
    };
    // Vertices are (nu + 1)(nv + 1) corners plus nu nv centres, triangles 4 nu nv. For 2 x 3 that
    // is 12 + 6 = 18 and 24.
    const Case cases[] = {{1, 1, 5, 4}, {2, 3, 18, 24}, {3, 2, 18, 24}, {1, 7, 23, 28}, {10, 10, 221, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nu << " x " << c.nv);
        CFaceMesh mesh;
        ASSERT_EQ(mesh.SetGridSize(c.nu, c.nv), 0);
        EXPECT_EQ(mesh.vertices.GetSize(), c.vertices);
        EXPECT_EQ(mesh.triangles.GetSize(), c.triangles);
        EXPECT_EQ(mesh.vertices.GetCapacity(), c.vertices);
        EXPECT_EQ(mesh.triangles.GetCapacity(), c.triangles);
    }
}

TEST(FaceMesh, SetGridSizeMakesFreshElements)
{
    CFaceMesh mesh = GridMesh(2, 2, true);
    mesh.FindNeighbours();
    // These values would show up again if the old blocks, with 13 vertices and 16 triangles, were
    // merely cut down in size.
    mesh.vertices[0].value = 20.5f;
    mesh.triangles[0].classIndex = 3;
    ASSERT_EQ(mesh.SetGridSize(1, 1), 0);
    EXPECT_EQ(mesh.vertices.GetCapacity(), 5); // storage made anew, not kept from the 2 x 2 grid
    EXPECT_EQ(mesh.vertices[0].value, 0.0f);
    EXPECT_EQ(mesh.triangles[0].classIndex, 0);
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(mesh.triangles[t].neighbour[k], -1);
            EXPECT_EQ(mesh.triangles[t].vertex[k], 0);
        }
}

TEST(FaceMesh, SetGridSizeRefusesBadCountsAndKeepsTheMesh)
{
    struct Case {
        int nu, nv;
    };
    // Counts that are not positive, and counts whose vertex or triangle totals exceed an int.
    const Case cases[] = {{0, 3}, {3, 0}, {0, 0}, {-1, 2}, {2, -5}, {INT_MIN, 1},
                          {23171, 23171}, {INT_MAX, 1}, {1, INT_MAX}, {INT_MAX, INT_MAX}, {1073741823, 1}};
    // 23171 x 23171 fails on its triangles alone: 4 x 23171 x 23171 = 2147580964 is above the int
    // limit of 2147483647, while its vertices would still fit. One less each way would pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nu << " x " << c.nv);
        CFaceMesh mesh = GridMesh(2, 1, false);
        mesh.vertices[3].value = 12.0f;
        // The counts have to be checked before anything is resized, since the old mesh must
        // survive a refusal whole.
        EXPECT_EQ(mesh.SetGridSize(c.nu, c.nv), 990);
        EXPECT_EQ(mesh.vertices.GetSize(), 8);
        EXPECT_EQ(mesh.triangles.GetSize(), 8);
        EXPECT_EQ(mesh.vertices[3].value, 12.0f);
        // Triangle 5 belongs to the second rectangle, whose centre is vertex 6 + 1 = 7.
        EXPECT_EQ(mesh.triangles[5].vertex[0], 7);
    }
}

TEST(FaceMesh, ClearEmptiesBothArrays)
{
    CFaceMesh mesh = GridMesh(3, 3, true);
    mesh.Clear();
    EXPECT_EQ(mesh.vertices.GetSize(), 0);
    // The storage is released as well, not just the sizes set to 0.
    EXPECT_EQ(mesh.vertices.GetCapacity(), 0);
    EXPECT_EQ(mesh.triangles.GetSize(), 0);
    EXPECT_EQ(mesh.triangles.GetCapacity(), 0);
    EXPECT_EQ(mesh.triangles.GetData(), nullptr);
}

TEST(FaceMesh, CopiesCarryEveryMember)
{
    CFaceMesh mesh = GridMesh(1, 1, true);
    mesh.triangles[2].meanValue = 4.5f;
    mesh.triangles[2].classIndex = 7;
    mesh.vertices[1].flag = 1;
    mesh.vertices[1].value2 = 2.5f;
    mesh.FindNeighbours();
    CFaceMesh copy;
    copy.triangles = mesh.triangles;
    copy.vertices = mesh.vertices;
    EXPECT_EQ(copy.triangles[2].meanValue, 4.5f);
    EXPECT_EQ(copy.triangles[2].classIndex, 7);
    // In a 1 x 1 grid the corners are vertices 0 to 3 and the centre is 4. Triangle 2 is (4, 3,
    // 2); its slot 1 is the edge from 2 to 4, shared with triangle 1.
    EXPECT_EQ(copy.triangles[2].neighbour[1], 1);
    EXPECT_EQ(copy.triangles[3].vertex[2], 3);
    EXPECT_EQ(copy.vertices[1].flag, 1);
    EXPECT_EQ(copy.vertices[1].value2, 2.5f);
    EXPECT_TRUE(copy.vertices[4].point == CPoint3D(0.5f, 0.5f, 7));
}

TEST(FaceMesh, OneRectangleIsARingOfFourTriangles)
{
    for (bool ccw : {true, false}) {
        SCOPED_TRACE(ccw ? "counter-clockwise" : "clockwise");
        CFaceMesh mesh = GridMesh(1, 1, ccw);
        EXPECT_EQ(mesh.FindNeighbours(), 0);
        // Slot 0 is opposite the centre: the outer edge. The two others cross to the triangles
        // before and after in the ring.
        const Neighbours expected = ccw ? Neighbours{{-1, 3, 1}, {-1, 0, 2}, {-1, 1, 3}, {-1, 2, 0}}
                                        : Neighbours{{-1, 1, 3}, {-1, 2, 0}, {-1, 3, 1}, {-1, 0, 2}};
        // Counter-clockwise, triangle 0 is (4, 0, 1): slot 1 is the edge from 1 to 4, shared with
        // triangle 3, and slot 2 the edge from 4 to 0, shared with triangle 1. Turning the other
        // way swaps these two slots.
        EXPECT_EQ(NeighboursOf(mesh), expected);
    }
}

TEST(FaceMesh, GridsLinkEveryInnerEdgeBothWays)
{
    for (bool ccw : {true, false}) {
        for (auto [nu, nv] : {std::pair{1, 1}, {2, 3}, {5, 1}, {4, 4}, {7, 3}}) {
            SCOPED_TRACE(testing::Message() << (ccw ? "ccw " : "cw ") << nu << " x " << nv);
            CFaceMesh mesh = GridMesh(nu, nv, ccw);
            mesh.FindNeighbours();
            EXPECT_EQ(NeighboursOf(mesh), ReferenceNeighbours(mesh));
            // Outer edges: 2 (nu + nv) of them stay unlinked; every link is mutual.
            int unlinked = 0;
            for (int t = 0; t < mesh.triangles.GetSize(); ++t) {
                for (int s = 0; s < 3; ++s) {
                    const int u = mesh.triangles[t].neighbour[s];
                    if (u == -1) {
                        ++unlinked;
                        continue;
                    }
                    const CFaceTriangle& other = mesh.triangles[u];
                    // The slot that links back can have a different number, so all three are
                    // tried.
                    EXPECT_TRUE(other.neighbour[0] == t || other.neighbour[1] == t || other.neighbour[2] == t);
                }
            }
            EXPECT_EQ(unlinked, 2 * (nu + nv));
        }
    }
}

TEST(FaceMesh, SameDirectionEdgesAreNotLinked)
{
    // Both triangles run 0 -> 1: one of them is turned the wrong way.
    CFaceMesh mesh = MeshOf({{0, 1, 2}, {0, 1, 3}});
    mesh.FindNeighbours();
    EXPECT_EQ(NeighboursOf(mesh), (Neighbours{{-1, -1, -1}, {-1, -1, -1}}));
    // Turned the right way they are linked across the shared edge.
    CFaceMesh good = MeshOf({{0, 1, 2}, {1, 0, 3}});
    good.FindNeighbours();
    // Slot 2 lies opposite the third vertex, so it is the edge between 0 and 1 in both triangles.
    EXPECT_EQ(NeighboursOf(good), (Neighbours{{-1, -1, 1}, {-1, -1, 0}}));
}

TEST(FaceMesh, EdgeSharedByThreeTrianglesKeepsTheLastBackLink)
{
    // Triangles 0 and 1 both run 0 -> 1 and triangle 2 runs 1 -> 0: each of the first two finds
    // triangle 2, and triangle 2's slot ends up pointing at the later one.
    CFaceMesh mesh = MeshOf({{0, 1, 2}, {0, 1, 4}, {1, 0, 3}});
    mesh.FindNeighbours();
    EXPECT_EQ(NeighboursOf(mesh), (Neighbours{{-1, -1, 2}, {-1, -1, 2}, {-1, -1, 1}}));
    // A slot that an earlier triangle has linked is not searched again.
    CFaceMesh second = MeshOf({{0, 1, 2}, {1, 0, 3}, {0, 1, 4}, {1, 0, 5}});
    second.FindNeighbours();
    // Triangle 1 is already linked to 0 and does not search. Triangle 2 looks only at later
    // triangles, so it pairs with 3 although triangle 1 has a matching edge too.
    EXPECT_EQ(NeighboursOf(second), (Neighbours{{-1, -1, 1}, {-1, -1, 0}, {-1, -1, 3}, {-1, -1, 2}}));
}

TEST(FaceMesh, FindNeighboursResetsEarlierLinks)
{
    CFaceMesh mesh = MeshOf({{0, 1, 2}, {3, 4, 5}});
    // False links between triangles without a common vertex. They have to be cleared before the
    // search, because a slot that is already linked would be skipped.
    mesh.triangles[0].neighbour[1] = 1;
    mesh.triangles[1].neighbour[2] = 0;
    mesh.FindNeighbours();
    EXPECT_EQ(NeighboursOf(mesh), (Neighbours{{-1, -1, -1}, {-1, -1, -1}}));
}

TEST(FaceMesh, RandomMeshesMatchTheScanOfAllLaterTriangles)
{
    // A fixed seed makes a failing round repeatable. The distribution's results are left to the
    // standard library, so another library may produce other meshes.
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round) {
        // Few vertices for many triangles: shared edges in both directions, edges shared by more
        // than two triangles, and degenerate triangles with repeated vertices.
        const int vertexRange = 2 + round % 9;
        // Can be 0, so the empty mesh is tried as well.
        const int count = static_cast<int>(random() % 80);
        // Both limits are included, so -1, which is no vertex number, turns up as well and must be
        // compared like the others.
        std::uniform_int_distribution<int> pick(-1, vertexRange);
        std::vector<std::vector<int>> tris;
        for (int t = 0; t < count; ++t)
            tris.push_back({pick(random), pick(random), pick(random)});
        CFaceMesh mesh = MeshOf(tris);
        mesh.FindNeighbours();
        ASSERT_EQ(NeighboursOf(mesh), ReferenceNeighbours(mesh)) << "round " << round;
    }
}

TEST(FaceMesh, ShuffledGridMatchesTheScan)
{
    // A grid whose triangles come in a scrambled order, some of them turned the wrong way.
    CFaceMesh grid = GridMesh(6, 5, true);
    std::vector<std::vector<int>> tris;
    for (int t = 0; t < grid.triangles.GetSize(); ++t) {
        const int* v = grid.triangles[t].vertex;
        // Swapping the last two vertices turns the triangle over, so its edges run the same way as
        // its neighbours' and must not be linked to them.
        tris.push_back(t % 7 == 3 ? std::vector<int>{v[0], v[2], v[1]} : std::vector<int>{v[0], v[1], v[2]});
    }
    std::shuffle(tris.begin(), tris.end(), std::mt19937(7));
    CFaceMesh mesh = MeshOf(tris);
    mesh.FindNeighbours();
    EXPECT_EQ(NeighboursOf(mesh), ReferenceNeighbours(mesh));
}

TEST(FaceMesh, BoundsOfAnEmptyMesh)
{
    CFaceMesh mesh;
    CPoint3D origin(1, 2, 3), size(4, 5, 6);
    mesh.GetBounds(origin, size);
    // The search starts with a minimum of 1e7 and a maximum of -1e7. With no vertex to narrow
    // them, the size comes out as -1e7 - 1e7 = -2e7, so a negative size marks an empty mesh. The
    // values passed in are overwritten.
    EXPECT_TRUE(origin == CPoint3D(1e7f, 1e7f, 0));
    EXPECT_TRUE(size == CPoint3D(-2e7f, -2e7f, 0));
    // Vertices that no triangle uses do not count either.
    mesh.vertices.SetSize(3);
    mesh.vertices[1].point = CPoint3D(5, 5, 5);
    mesh.GetBounds(origin, size);
    EXPECT_TRUE(origin == CPoint3D(1e7f, 1e7f, 0));
    EXPECT_TRUE(size == CPoint3D(-2e7f, -2e7f, 0));
}

TEST(FaceMesh, BoundsOfTheUsedVerticesInTheFacePlane)
{
    CFaceMesh mesh = GridMesh(3, 2, false, -1.5f, 10.0f);
    CPoint3D origin, size;
    mesh.GetBounds(origin, size);
    EXPECT_TRUE(origin == CPoint3D(-1.5f, 10.0f, 0));
    // The corners run from (-1.5, 10) to (1.5, 12). The third coordinate is 0 in both results,
    // although the points lie at 7.
    EXPECT_TRUE(size == CPoint3D(3, 2, 0));

    // An unused vertex far away, and a triangle pointing outside the array, change nothing.
    CFaceMesh extra = GridMesh(1, 1, true);
    extra.vertices.SetSize(6);
    extra.vertices[5].point = CPoint3D(100, -100, 0);
    extra.triangles.SetSize(5);
    // With six vertices, 6 and -2 are not valid numbers and must be skipped rather than read.
    // Vertex 0 is already within the bounds.
    extra.SetTriangle(4, 0, 6, -2);
    extra.GetBounds(origin, size);
    EXPECT_TRUE(origin == CPoint3D(0, 0, 0));
    EXPECT_TRUE(size == CPoint3D(1, 1, 0));
}
