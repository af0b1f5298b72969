#include "solver/ThermalProblem.h"

#include "tests/solver/ProblemBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Box {
    float x, y, z, sx, sy, sz;
};

struct Contacts : ProblemBuilder {
    explicit Contacts(const std::vector<Box>& boxes)
        : ProblemBuilder({"1"}, {{FACE_TYPE_NH}}, static_cast<int>(boxes.size()))
    {
        for (size_t b = 0; b < boxes.size(); ++b) {
            const Box& x = boxes[b];
            Block(static_cast<int>(b), x.x, x.y, x.z, x.sx, x.sy, x.sz);
        }
        EXPECT_EQ(p.FindBlockContacts(p.blocks), 0);
    }
    std::vector<int> Neighbours(int b, int f) const
    {
        const CDynArray<int>& list = p.blocks[b].faces[f].neighbours;
        return std::vector<int>(list.GetData(), list.GetData() + list.GetSize());
    }
};

} // namespace

TEST(ContactSearch, AlignedCornersAreCountedContacts)
{
    struct Row {
        const char* name;
        Box other;
        int face;
    };
    const Row rows[] = {
        {"above in y", {0, 1, 0, 1, 2, 3}, 5}, {"beyond in x", {1, 0, 0, 2, 1, 1}, 3},
        {"above in z", {0, 0, 1, 1, 1, 1}, 1}, {"below in y", {0, -2, 0, 1, 2, 1}, 4},
        {"before in x", {-3, 0, 0, 3, 1, 1}, 2}, {"below in z", {0, 0, -1, 1, 1, 1}, 0},
    };
    for (const Row& row : rows) {
        Contacts t({{0, 0, 0, 1, 1, 1}, row.other});
        const int g = CBlockFace::OppositeFace(row.face);
        EXPECT_EQ(t.Neighbours(0, row.face), std::vector<int>{1}) << row.name;
        EXPECT_EQ(t.Neighbours(1, g), std::vector<int>{0}) << row.name;
        EXPECT_EQ(t.p.blocks[0].faces[row.face].input.type, FACE_TYPE_CN) << row.name;
        EXPECT_EQ(t.p.blocks[1].faces[g].input.type, FACE_TYPE_CN) << row.name;
        EXPECT_EQ(t.p.blocks[0].contactCount, 1) << row.name;
        EXPECT_EQ(t.p.blocks[1].contactCount, 1) << row.name;
        for (int f = 0; f < 6; ++f) {
            if (f != row.face) {
                EXPECT_TRUE(t.Neighbours(0, f).empty()) << row.name << ", face " << f;
            }
        }
    }
}

TEST(ContactSearch, ShiftedBlockIsFoundByItsOverlapAndNotCounted)
{
    Contacts t({{0, 0, 0, 1, 1, 1}, {1, 0.5f, 0.25f, 1, 1, 1}});
    EXPECT_EQ(t.Neighbours(0, 3), std::vector<int>{1});
    EXPECT_EQ(t.Neighbours(1, 2), std::vector<int>{0});
    EXPECT_EQ(t.p.blocks[0].contactCount, 0);
    EXPECT_EQ(t.p.blocks[1].contactCount, 0);
}

TEST(ContactSearch, SeparationAndTouchingTolerances)
{
    struct Row {
        const char* name;
        Box other;
        bool touches;
    };
    const Row rows[] = {
        {"gap within 5e-5 of the smallest extent", {1.00004f, 0.5f, 0, 1, 1, 1}, true},
        {"gap of 1 mm", {1.001f, 0.5f, 0, 1, 1, 1}, false},
        {"edge only", {1, 1, 0, 1, 1, 1}, false},
        // A thin neighbour whose edge reaches past the block's by a rounding of the coordinates
        // (0.5 um at 1 m): as a share of the thin face's area the sliver would count.
        {"edge overlapped by a rounding", {1, 1 - 5e-7f, 0, 1, 0.01f, 1}, false},
        {"thin neighbour overlapping by 2 um", {1, 1 - 2e-6f, 0, 1, 0.01f, 1}, true},
        {"3 x 3 mm contact", {1, 0.5f, 0.5f, 0.1f, 0.003f, 0.003f}, true},
        {"far away", {5, 5, 5, 1, 1, 1}, false},
    };
    for (const Row& row : rows) {
        Contacts t({{0, 0, 0, 1, 1, 1}, row.other});
        EXPECT_EQ(t.Neighbours(0, 3).size(), row.touches ? 1u : 0u) << row.name;
        EXPECT_EQ(t.Neighbours(1, 2).size(), row.touches ? 1u : 0u) << row.name;
    }
}

TEST(ContactSearch, BlockWithSixContactsLooksForNoMore)
{
    // Block 0 is surrounded on its six faces by blocks aligned with its corners; block 7 also
    // touches its X+ face, but comes after them.
    Contacts t({{0, 0, 0, 1, 1, 1},
                {0, 0, -1, 1, 1, 1},
                {0, 0, 1, 1, 1, 1},
                {-1, 0, 0, 1, 1, 1},
                {1, 0, 0, 1, 1, 1},
                {0, -1, 0, 1, 1, 1},
                {0, 1, 0, 1, 1, 1},
                {1, 0.5f, 0.5f, 1, 0.5f, 0.5f}});
    EXPECT_EQ(t.p.blocks[0].contactCount, 6);
    EXPECT_EQ(t.Neighbours(0, 3), std::vector<int>{4});
    EXPECT_TRUE(t.Neighbours(7, 2).empty());
    // The other pairs are still looked at: block 7 lies inside block 4 and touches nothing of it.
    EXPECT_EQ(t.p.blocks[4].contactCount, 1);
}

TEST(ContactSearch, NeighboursFollowTheBlockNumbers)
{
    // Blocks 0 and 1 both touch the X+ face of block 2, block 1 lower in y: the list of block 2
    // is in block order, whatever the positions.
    Contacts t({{1, 1, 0, 1, 1, 1}, {1, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 2, 1}});
    EXPECT_EQ(t.Neighbours(2, 3), (std::vector<int>{0, 1}));
    EXPECT_EQ(t.Neighbours(0, 4), std::vector<int>{1});
    EXPECT_EQ(t.Neighbours(1, 5), std::vector<int>{0});
    // The contacts of a new search replace those of the last.
    t.p.blocks[1].SetBox(CBox3D(CPoint3D(7, 7, 7), CPoint3D(1, 1, 1)));
    ASSERT_EQ(t.p.FindBlockContacts(t.p.blocks), 0);
    EXPECT_EQ(t.Neighbours(2, 3), std::vector<int>{0});
    EXPECT_TRUE(t.Neighbours(0, 4).empty());
}

TEST(ContactSearch, TinyBlocksBesideAFarOneAreStillJudged)
{
    // The buckets are as wide as the common block: tiny blocks make them so narrow that the far
    // block lies more buckets away than whole numbers can count. It is compared with every block.
    std::vector<Box> boxes;
    for (int b = 0; b < 4; ++b)
        boxes.push_back({b * 1e-3f, 0, 0, 1e-3f, 1e-3f, 1e-3f});
    boxes.push_back({1e16f, 0, 0, 1e10f, 1e10f, 1e10f});
    boxes.push_back({1e16f, 1e10f, 0, 1e10f, 1e10f, 1e10f});
    Contacts t(boxes);
    EXPECT_EQ(t.Neighbours(0, 3), std::vector<int>{1});
    EXPECT_EQ(t.Neighbours(4, 5), std::vector<int>{5});
    EXPECT_EQ(t.Neighbours(5, 4), std::vector<int>{4});
}

TEST(ContactSearch, PassesSearchAgainOnlyWhenTheBoxesOrTheFaceRecordsHaveChanged)
{
    // Two unit blocks side by side along x; the passes find their contact once and keep it while
    // the boxes stay, and find what the boxes say when one moves.
    Contacts t({{0, 0, 0, 1, 1, 1}, {1, 0, 0, 1, 1, 1}});
    CThermalProblem& p = t.p;
    p.passCount = 12;
    p.meshLevel = 1;
    ASSERT_EQ(p.ApplyConditionsToFaces(0), 0);
    EXPECT_NE(p.blocks[0].faces[3].input.type, FACE_TYPE_CN) << "the face records come back without the marks";
    auto pass = [&](int n) {
        p.pass = n;
        ASSERT_EQ(p.BuildMeshPass(true, false), 0) << "pass " << n;
    };
    pass(1);
    EXPECT_EQ(t.Neighbours(0, 3), std::vector<int>{1});
    EXPECT_EQ(p.blocks[0].faces[3].input.type, FACE_TYPE_CN);
    pass(2);
    EXPECT_EQ(t.Neighbours(0, 3), std::vector<int>{1});
    EXPECT_EQ(t.Neighbours(1, 2), std::vector<int>{0});

    CBox3D away = p.blocks[1].box;
    away.origin.x = 3.0f;
    ASSERT_EQ(p.blocks[1].SetBox(away), 0);
    pass(3);
    EXPECT_TRUE(t.Neighbours(0, 3).empty());
    EXPECT_TRUE(t.Neighbours(1, 2).empty());

    CBox3D back = away;
    back.origin.x = 1.0f;
    ASSERT_EQ(p.blocks[1].SetBox(back), 0);
    pass(4);
    EXPECT_EQ(t.Neighbours(0, 3), std::vector<int>{1});

    // Conditions applied again take the face records afresh: the next pass marks the contact anew.
    ASSERT_EQ(p.ApplyConditionsToFaces(0), 0);
    pass(5);
    EXPECT_EQ(p.blocks[0].faces[3].input.type, FACE_TYPE_CN);
    EXPECT_EQ(p.blocks[1].faces[2].input.type, FACE_TYPE_CN);
}
