/*
 * Checks a block face by itself: its state when new, the mapping of face numbers to axes, and the
 * handling of output conditions, link lists and copies. Faces 0 and 1 are normal to z, 2 and 3 to
 * x, 4 and 5 to y, and the face frame puts the normal coordinate last. ResetLinks sizes the table
 * of link lists, which AddLink then fills by boundary cell. Assignment carries the description of
 * a face across but leaves what was built for the target, its mesh and links, in place.
 */
#include "solver/mesh/BlockFace.h"

#include <gtest/gtest.h>

#include <type_traits>

TEST(BlockFace, NewFaceHasThreeOutputsAndNothingElse)
{
    CBlockFace face;
    // The three slots exist from construction on, so they can be indexed without sizing the array
    // first.
    EXPECT_EQ(face.outputs.GetSize(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(face.outputs[k].id, -1) << "output " << k;
        EXPECT_EQ(face.outputs[k].type, FACE_TYPE_UN) << "output " << k;
    }
    EXPECT_EQ(face.input.id, -1);
    EXPECT_EQ(face.input.type, FACE_TYPE_UN);
    EXPECT_EQ(face.mesh.vertices.GetSize(), 0);
    EXPECT_EQ(face.mesh.triangles.GetSize(), 0);
    EXPECT_EQ(face.LinkListCount(), 0);
    EXPECT_EQ(face.neighbours.GetSize(), 0);
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(face.cellCount[a], 0);
    // Layers are indices, and 0 would already name a real layer; -1 says that none is set.
    EXPECT_EQ(face.cellLayer, -1);
    EXPECT_EQ(face.nodeLayer, -1);
    EXPECT_EQ(face.hasLinks, 0);
    EXPECT_EQ(face.colourClass, 0);
    EXPECT_EQ(face.thickness, 0.0f);
    EXPECT_EQ(face.area, 0.0f);
}

TEST(BlockFace, AxisFunctions)
{
    struct Row {
        int face;
        int first, second, normal;
    };
    // Axes are 0 for x, 1 for y and 2 for z. On faces 2 and 3 the first in-plane axis is z, not y.
    // The numbers -1 and 6, outside the range, get the same answer as faces 0 and 1.
    const Row rows[] = {
        {0, 0, 1, 2}, {1, 0, 1, 2}, {2, 2, 1, 0},  {3, 2, 1, 0},
        {4, 0, 2, 1}, {5, 0, 2, 1}, {-1, 0, 1, 2}, {6, 0, 1, 2},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CBlockFace::InPlaneAxis(r.face, 0), r.first) << "face " << r.face;
        EXPECT_EQ(CBlockFace::InPlaneAxis(r.face, 1), r.second) << "face " << r.face;
        EXPECT_EQ(CBlockFace::NormalAxis(r.face), r.normal) << "face " << r.face;
    }
    for (int f = 0; f < 6; ++f) {
        EXPECT_EQ(CBlockFace::OppositeFace(CBlockFace::OppositeFace(f)), f);
        EXPECT_EQ(CBlockFace::NormalAxis(CBlockFace::OppositeFace(f)), CBlockFace::NormalAxis(f));
        EXPECT_EQ(CBlockFace::IsUpperFace(f), f % 2 == 1);
    }
}

TEST(BlockFace, FaceFramePointExchangesTheNormalIntoThirdPlace)
{
    // Three different coordinates, so that any exchange is visible in the result.
    const CPoint3D p(1, 2, 3);
    const float expected[6][3] = {{1, 2, 3}, {1, 2, 3}, {3, 2, 1}, {3, 2, 1}, {1, 3, 2}, {1, 3, 2}};
    for (int f = 0; f < 6; ++f) {
        const CPoint3D q = CBlockFace::FaceFramePoint(f, p);
        EXPECT_EQ(q.x, expected[f][0]) << "face " << f;
        EXPECT_EQ(q.y, expected[f][1]) << "face " << f;
        EXPECT_EQ(q.z, expected[f][2]) << "face " << f;
        // The third coordinate is the one along the face's normal, and the way back is the same.
        EXPECT_EQ(q.z, p.GetAxis(CBlockFace::NormalAxis(f))) << "face " << f;
        // An exchange of two coordinates undoes itself: on face 2, (1, 2, 3) becomes (3, 2, 1) and
        // then (1, 2, 3) again.
        const CPoint3D back = CBlockFace::FaceFramePoint(f, q);
        EXPECT_TRUE(back == p) << "face " << f;
    }
}

TEST(BlockFace, SetOutputConditionCopiesIntoItsSlotOnly)
{
    CBlockFace face;
    CFaceCondition average;
    average.id = 4;
    average.type = FACE_TYPE_MV;
    average.area = 2.5f;
    EXPECT_TRUE(face.SetOutputCondition(1, average));
    EXPECT_EQ(face.outputs[1].id, 4);
    EXPECT_EQ(face.outputs[1].type, FACE_TYPE_MV);
    EXPECT_EQ(face.outputs[1].area, 2.5f);
    EXPECT_EQ(face.outputs[0].id, -1);
    EXPECT_EQ(face.outputs[2].id, -1);

    // A slot outside 0 to 2 is refused with false, and the array does not grow to make room for
    // it.
    EXPECT_FALSE(face.SetOutputCondition(3, average));
    EXPECT_FALSE(face.SetOutputCondition(-1, average));
    EXPECT_EQ(face.outputs.GetSize(), 3);
}

namespace {

// The other fields keep their defaults; the flux1 numbers serve to tell the links apart and to
// show their order in a list.
CCellLink Link(float coefficient, int flux1)
{
    CCellLink link;
    link.coefficient = coefficient;
    link.flux1 = flux1;
    return link;
}

} // namespace

TEST(BlockFace, LinkTableIsOneListPerBoundaryCellInUVOrder)
{
    // A member with a copy constructor or destructor of its own would stop the build here.
    static_assert(std::is_trivially_copyable_v<CCellLink>, "links are copied byte for byte");
    CCellLink unset;
    EXPECT_EQ(unset.coefficient, 0.0f);
    EXPECT_EQ(unset.neighbour, -1);
    EXPECT_EQ(unset.flux1, -1);
    EXPECT_EQ(unset.flux2, -1);
    EXPECT_EQ(unset.temperature1, -1);
    EXPECT_EQ(unset.temperature2, -1);

    CBlockFace face;
    face.ResetLinks(2, 3);
    ASSERT_EQ(face.LinkListCount(), 6);
    face.AddLink(1, 2, Link(1.0f, 10));
    face.AddLink(1, 2, Link(2.0f, 11));
    face.AddLink(0, 1, Link(3.0f, 12));
    EXPECT_EQ(face.Links(1, 2).GetSize(), 2);
    EXPECT_EQ(face.Links(1, 2)[0].flux1, 10);
    EXPECT_EQ(face.Links(1, 2)[1].flux1, 11);
    EXPECT_EQ(face.Links(0, 1)[0].coefficient, 3.0f);
    // Storage order is u outer, v inner.
    EXPECT_EQ(&face.links[1 * 3 + 2], &face.Links(1, 2));
    // Addresses are compared, so Links must hand out the stored list itself and not a copy. Cell
    // (0, 1) is list 1 and cell (1, 2) above is list 5; v runs fastest here, unlike in the face
    // mesh, where u does.
    EXPECT_EQ(&face.links[0 * 3 + 1], &face.Links(0, 1));

    // A new mesh empties every list, whatever the new size.
    face.ResetLinks(3, 1);
    ASSERT_EQ(face.LinkListCount(), 3);
    for (int u = 0; u < 3; ++u)
        EXPECT_EQ(face.Links(u, 0).GetSize(), 0) << "u " << u;
    // Back to the first size: lists 1 and 5 held links then, and these must not reappear after the
    // table has been smaller in between.
    face.ResetLinks(2, 3);
    for (int l = 0; l < face.LinkListCount(); ++l)
        EXPECT_EQ(face.links[l].GetSize(), 0) << "list " << l;
    face.ResetLinks(0, 4);
    EXPECT_EQ(face.LinkListCount(), 0);
}

TEST(BlockFace, AssignmentCopiesTheDescriptionNotTheMeshOrTheLinks)
{
    CBlockFace source;
    source.nodeLayer = 4;
    source.cellLayer = 3;
    source.neighbours.SetSize(2);
    source.neighbours[0] = 3;
    source.neighbours[1] = 7;
    source.cellCount[0] = 2;
    source.cellCount[1] = 3;
    source.cellCount[2] = 4;
    source.input.id = 2;
    source.input.type = FACE_TYPE_PT;
    source.input.exchange = 8.0f;
    source.input.temperature = -5.0f;
    source.input.name = "source";
    for (int k = 0; k < 3; ++k) {
        source.outputs[k].id = 10 + k;
        source.outputs[k].type = FACE_TYPE_MF;
    }
    source.area = 0.25f;
    source.thickness = 0.2f;
    source.colourClass = 5;
    source.hasLinks = 1;
    // One cell here against 2 x 3 in the target, and six link lists against one: a mesh or table
    // copied by mistake would change the target's counts.
    ASSERT_EQ(source.mesh.SetGridSize(1, 1), 0);
    source.ResetLinks(2, 3);
    source.AddLink(0, 0, Link(1.0f, 1));

    CBlockFace target;
    target.input.name = "target";
    ASSERT_EQ(target.mesh.SetGridSize(2, 3), 0);
    target.ResetLinks(1, 1);
    target.AddLink(0, 0, Link(9.0f, 9));
    target.AddLink(0, 0, Link(9.0f, 9));
    target.colourClass = 1;

    target = source;
    EXPECT_EQ(target.nodeLayer, 4);
    EXPECT_EQ(target.cellLayer, 3);
    ASSERT_EQ(target.neighbours.GetSize(), 2);
    EXPECT_EQ(target.neighbours[0], 3);
    EXPECT_EQ(target.neighbours[1], 7);
    EXPECT_EQ(target.cellCount[0], 2);
    EXPECT_EQ(target.cellCount[1], 3);
    EXPECT_EQ(target.cellCount[2], 4);
    EXPECT_EQ(target.input.id, 2);
    EXPECT_EQ(target.input.type, FACE_TYPE_PT);
    EXPECT_EQ(target.input.exchange, 8.0f);
    EXPECT_EQ(target.input.temperature, -5.0f);
    // The condition's id, type, exchange and temperature came across, but the name did not.
    EXPECT_STREQ(target.input.name.GetText(), "target");
    ASSERT_EQ(target.outputs.GetSize(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(target.outputs[k].id, 10 + k) << "output " << k;
    EXPECT_EQ(target.area, 0.25f);
    EXPECT_EQ(target.thickness, 0.2f);
    // Left alone: the mesh, the links, the colour class and the link flag.
    EXPECT_EQ(target.mesh.vertices.GetSize(), 12 + 6);
    EXPECT_EQ(target.mesh.triangles.GetSize(), 24);
    ASSERT_EQ(target.LinkListCount(), 1);
    EXPECT_EQ(target.Links(0, 0).GetSize(), 2);
    EXPECT_EQ(target.colourClass, 1);
    // The flag is separate from the lists: it reads 0 while the target holds two links.
    EXPECT_EQ(target.hasLinks, 0);

    // A copy is described like its source and has no mesh of its own.
    const CBlockFace copy(source);
    EXPECT_EQ(copy.nodeLayer, 4);
    EXPECT_EQ(copy.neighbours.GetSize(), 2);
    // Still three outputs: the source's slots are not appended to those a new face starts with.
    EXPECT_EQ(copy.outputs.GetSize(), 3);
    EXPECT_EQ(copy.mesh.vertices.GetSize(), 0);
    EXPECT_EQ(copy.LinkListCount(), 0);

    // Until here the source still has the mesh of its 1 x 1 grid; neither copying took it away.
    source.Clear();
    EXPECT_EQ(source.mesh.vertices.GetSize(), 0);
    EXPECT_EQ(source.mesh.triangles.GetSize(), 0);
}
