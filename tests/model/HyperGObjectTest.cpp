// The 3-D block model: blocks and display faces from the shown cells, colour classes by list
// position, the fit of the view, the depth lists of every octant (back to front for any rotation)
// and the drawing through a device context.
#include "common/ElementAt.h"
#include "model/BoxFaceTables.h"
#include "model/BoxShape.h"
#include "model/ColourClass.h"
#include "model/HyperGObject.h"
#include "model/ModelData.h"
#include "platform/gdi/DC.h"
#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

constexpr float PI = 3.1415927f;
constexpr BYTE SHOW[6] = {1, 0, 0, 0, 0, 0};

// A document's model data with one box of the given cell sizes (mm) per axis.
void MakeBox(CModelData& data, const std::vector<float>& sx, const std::vector<float>& sy, const std::vector<float>& sz)
{
    data.NewModel({1, 1, 1}, {100, 100, 100});
    CBoxGrid grid;
    grid.BuildFromSizes(CIntBox(0, 0, 0, 200, 200, 200), sx, sy, sz);
    data.cellBoxes.DeleteAll();
    data.cellBoxes.AddBox(std::make_unique<CCellBox>(grid, data.materials.current));
}

CMaterial* MaterialAt(CModelData& data, int position)
{
    return ElementAt<CMaterial>(data.materials.list, position);
}

CBCondition* AmbianceAt(CModelData& data, int position)
{
    return ElementAt<CBCondition>(data.conditions.ambiances, position);
}

int Rebuild(HyperGObject& model, CModelData& data, int list = DISPLAYED_MATERIALS)
{
    SetColourClassColours(DisplayedElementColours(list, data.materials, data.conditions));
    return model.Rebuild(list, &data.cellBoxes, &data.materials, &data.conditions);
}

// Every display face as a display solid, in the order of the faces.
std::vector<std::unique_ptr<CSolid3D>> Solids(const HyperGObject& model)
{
    std::vector<std::unique_ptr<CSolid3D>> solids;
    for (const CCellFace& face : model.CellFaces()) {
        solids.push_back(std::make_unique<CSolid3D>());
        model.FillCellFace(face, *solids.back());
    }
    return solids;
}

// (cell i, j, k, axis, side) of every display face.
using FaceKey = std::tuple<int, int, int, int, int>;

FaceKey KeyOf(const HyperGObject& model, const CCellFace& face)
{
    const CCellBlock& b = model.CellBlocks()[static_cast<size_t>(face.block)];
    return {b.cell[0], b.cell[1], b.cell[2], face.axis, face.side};
}

std::set<FaceKey> FaceKeys(const HyperGObject& model)
{
    std::set<FaceKey> keys;
    for (const CCellFace& face : model.CellFaces())
        keys.insert(KeyOf(model, face));
    return keys;
}

class BlockModel : public ::testing::Test {
protected:
    void SetUp() override { BuildColourClasses(); }
    void TearDown() override { BuildColourClasses(); }
};

TEST_F(BlockModel, OneCellGivesSixFacesAndTwoCellsTen)
{
    struct Case {
        std::vector<float> sx, sy, sz;
        int blocks, faces;
    } cases[] = {
        {{1000}, {1000}, {1000}, 1, 6},
        {{400, 600}, {1000}, {1000}, 2, 10},
        {{500}, {300, 300}, {200, 200}, 4, 16},
        {{100, 100, 100}, {100, 100, 100}, {100, 100, 100}, 27, 54},
    };
    for (const Case& c : cases) {
        CModelData data;
        MakeBox(data, c.sx, c.sy, c.sz);
        HyperGObject model;
        ASSERT_EQ(Rebuild(model, data), 0);
        const std::string row = std::to_string(c.blocks) + " blocks";
        EXPECT_EQ(model.BlockCount(), c.blocks) << row;
        EXPECT_EQ(static_cast<int>(model.CellFaces().size()), c.faces) << row;
        EXPECT_EQ(model.loaded, 1) << row;
        EXPECT_EQ(model.needsRebuild, 0) << row;
        for (const auto& f : Solids(model)) {
            EXPECT_EQ(f->polygons.GetCount(), 1) << row;
            EXPECT_EQ(f->polygons.GetAt(0)->points.GetCount(), 4) << row;
        }
    }
}

TEST_F(BlockModel, TouchingSidesGetNoFaces)
{
    CModelData data;
    MakeBox(data, {400, 600}, {1000}, {1000});
    HyperGObject model;
    ASSERT_EQ(Rebuild(model, data), 0);
    const std::set<FaceKey> keys = FaceKeys(model);
    EXPECT_EQ(keys.count({0, 0, 0, 0, 1}), 0u) << "X+ of the left cell";
    EXPECT_EQ(keys.count({1, 0, 0, 0, 0}), 0u) << "X- of the right cell";
    EXPECT_EQ(keys.count({0, 0, 0, 0, 0}), 1u);
    EXPECT_EQ(keys.count({1, 0, 0, 0, 1}), 1u);
    // The rectangle of the right cell's top lies at z = 1000 mm over x 400 to 1000.
    for (const auto& f : Solids(model)) {
        if (f->cellIndex.i == 1 && f->axis == 2 && f->side == 1) {
            const CPolygon3D& p = *f->polygons.GetAt(0);
            EXPECT_FLOAT_EQ(p.points.GetAt(0)->x, 400);
            EXPECT_FLOAT_EQ(p.points.GetAt(2)->x, 1000);
            EXPECT_FLOAT_EQ(p.points.GetAt(2)->z, 1000);
            EXPECT_FLOAT_EQ(f->planeValue, 1000);
            EXPECT_EQ(f->normal.z, 1.0f);
        }
    }
}

// Whether side (axis, side) of box a meets a face of box b: b's opposite face lies on the same
// plane and the two overlap over some area (boxes in whole millimetres, so exactly).
bool MeetsFace(const CIntBox& a, const CIntBox& b, int axis, int side)
{
    const int lo[2][3] = {{a.x, a.y, a.z}, {b.x, b.y, b.z}};
    const int size[2][3] = {{a.dx, a.dy, a.dz}, {b.dx, b.dy, b.dz}};
    const int plane = side == 1 ? lo[0][axis] + size[0][axis] : lo[0][axis];
    const int other = side == 1 ? lo[1][axis] : lo[1][axis] + size[1][axis];
    if (plane != other)
        return false;
    for (int c = 0; c < 3; ++c) {
        if (c != axis && (std::min(lo[0][c] + size[0][c], lo[1][c] + size[1][c]) <= std::max(lo[0][c], lo[1][c])))
            return false;
    }
    return true;
}

// The sides that get display faces are exactly those that meet no other block's face, whatever
// the layer sizes (layers of no extent included, whose cells are then all removed), the removed
// cells and the materials hidden by the palette; blocks that meet along an edge or at a corner do
// not touch.
TEST_F(BlockModel, FreeSidesAreThoseThatMeetNoOtherBlocksFace)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> layerSize(1, 400);
    std::bernoulli_distribution flat(0.15);
    std::bernoulli_distribution removed(0.35);
    std::bernoulli_distribution otherMaterial(0.2);
    for (int trial = 0; trial < 40; ++trial) {
        const std::string row = "trial " + std::to_string(trial);
        std::vector<float> sizes[3];
        for (auto& axis : sizes)
            for (int i = 0; i < 4; ++i)
                axis.push_back(i > 0 && flat(random) ? 0.0f : static_cast<float>(layerSize(random)));
        CModelData data;
        MakeBox(data, sizes[0], sizes[1], sizes[2]);
        CCellBox* box = data.cellBoxes.current;
        MaterialAt(data, 3)->shown = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k) {
                    CShpRectangle* cell = box->GetCell(i, j, k);
                    const bool thin = sizes[0][i] == 0 || sizes[1][j] == 0 || sizes[2][k] == 0;
                    if (thin || removed(random))
                        cell->layer = LAYER_REMOVED;
                    if (otherMaterial(random))
                        cell->element = MaterialAt(data, 3);
                }
        HyperGObject model;
        ASSERT_EQ(Rebuild(model, data), 0) << row;

        // Every pair of blocks compared.
        std::set<FaceKey> free;
        const std::vector<CCellBlock>& blocks = model.CellBlocks();
        for (const CCellBlock& a : blocks) {
            for (int k = 0; k < BOX_FACE_SLOTS; ++k) {
                bool touches = false;
                for (const CCellBlock& b : blocks)
                    touches = touches ||
                              (&a != &b && MeetsFace(a.sourceCell->GetBox(), b.sourceCell->GetBox(), k / 2, k % 2));
                if (!touches)
                    free.insert({a.cell[0], a.cell[1], a.cell[2], k / 2, k % 2});
            }
        }
        EXPECT_EQ(FaceKeys(model), free) << row;
    }
}

TEST_F(BlockModel, BlocksThatMeetAlongAnEdgeKeepTheirSides)
{
    // Two cells that meet only along the edge y = 359, z = 432 mm. In metres the lower cell's top
    // (0.405 + 0.027) comes out a rounding above the upper cell's bottom (0.432), which must not
    // make their Y sides touch.
    CModelData data;
    MakeBox(data, {31}, {251, 108, 212}, {405, 27, 269});
    CCellBox* box = data.cellBoxes.current;
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            if (!(j == 1 && k == 1) && !(j == 2 && k == 2))
                box->GetCell(0, j, k)->layer = LAYER_REMOVED;
    HyperGObject model;
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_EQ(model.CellFaces().size(), 12u);
    EXPECT_EQ(FaceKeys(model).count({0, 2, 2, 1, 0}), 1u) << "Y- of the upper cell";
    EXPECT_EQ(FaceKeys(model).count({0, 1, 1, 1, 1}), 1u) << "Y+ of the lower cell";
}

TEST_F(BlockModel, RepeatedRebuildsKeepOneFacePerFreeSide)
{
    CModelData data;
    MakeBox(data, {300, 300}, {300, 300}, {300});
    HyperGObject model;
    ASSERT_EQ(Rebuild(model, data), 0);
    ASSERT_EQ(Rebuild(model, data), 0);
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_EQ(model.CellFaces().size(), 16u);
    EXPECT_EQ(FaceKeys(model).size(), 16u);
    for (int o = 0; o < OCTANT_COUNT; ++o) {
        const auto& list = model.CellFaceOrder(o);
        std::set<int> distinct(list.begin(), list.end());
        EXPECT_EQ(distinct.size(), list.size()) << "octant " << o;
        // One side per axis faces the viewer: half the faces.
        EXPECT_EQ(list.size(), 8u) << "octant " << o;
    }
}

TEST_F(BlockModel, FacesTakeTheClassOfTheirElementsPosition)
{
    CModelData data;
    MakeBox(data, {300, 300}, {300}, {300});
    CCellBox* box = data.cellBoxes.current;
    CMaterial* brick = MaterialAt(data, 4);
    box->GetCell(1, 0, 0)->element = brick;
    HyperGObject model;
    ASSERT_EQ(Rebuild(model, data), 0);
    auto classOf = [&](int i, int axis, int side) {
        for (const auto& f : Solids(model))
            if (f->cellIndex.i == i && f->axis == axis && f->side == side)
                return f->polygons.GetAt(0)->brushClass;
        return -100;
    };
    EXPECT_EQ(classOf(1, 2, 1), 4);
    EXPECT_EQ(classOf(0, 2, 1), 0);

    // A row moved in the list window: the brick is now third, and its class follows, so that its
    // faces keep the brick's colour.
    MoveInList(data.materials.list, 4, 2);
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_EQ(classOf(1, 2, 1), 2);
    EXPECT_EQ(ColourClasses().GetAt(2)->GetColor(), brick->GetColor());

    // A selected cell is drawn in the last class, red.
    box->GetCell(0, 0, 0)->selected = 1;
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_EQ(classOf(0, 2, 1), ColourClasses().GetCount() - 1);
    EXPECT_EQ(ColourClasses().GetAt(classOf(0, 2, 1))->GetColor(), RGB(255, 0, 0));
    box->GetCell(0, 0, 0)->selected = 0;

    // Ambiances: a face without one, and a face whose ambiance the palette hides, take class 0.
    CBCondition* inside = AmbianceAt(data, 5);
    CBCondition* outside = AmbianceAt(data, 7);
    box->GetCell(0, 0, 0)->SetFaceCondition(2, 1, inside);
    box->GetCell(1, 0, 0)->SetFaceCondition(2, 1, outside);
    outside->shown = 0;
    ASSERT_EQ(Rebuild(model, data, DISPLAYED_AMBIANCES), 0);
    EXPECT_EQ(classOf(0, 2, 1), 5);
    EXPECT_EQ(classOf(1, 2, 1), 0);
    EXPECT_EQ(classOf(0, 0, 0), 0);
}

TEST_F(BlockModel, TheBlocksFollowTheShownCellsWithoutBeingAsked)
{
    CModelData data;
    MakeBox(data, {300, 300, 300}, {300}, {300});
    HyperGObject model;
    ASSERT_EQ(Rebuild(model, data), 0);
    ASSERT_EQ(model.BlockCount(), 3);

    // A cell removed, the flag not set.
    data.cellBoxes.current->GetCell(1, 0, 0)->layer = LAYER_REMOVED;
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_EQ(model.BlockCount(), 2);
    EXPECT_EQ(model.CellFaces().size(), 12u);

    // A material hidden by the palette.
    data.cellBoxes.current->GetCell(2, 0, 0)->element = MaterialAt(data, 3);
    MaterialAt(data, 3)->shown = 0;
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_EQ(model.BlockCount(), 1);
    MaterialAt(data, 3)->shown = 1;

    // The box replaced: the old cells are gone, the blocks are made from the new ones.
    data.cellBoxes.DeleteAll();
    data.cellBoxes.AddCellBox(CIntBox(0, 0, 0, 250, 250, 250), 1, 2, 1, data.materials.current);
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_EQ(model.BlockCount(), 2);
    EXPECT_EQ(model.CellFaces().size(), 10u);
    for (int b = 0; b < 2; ++b)
        EXPECT_EQ(model.CellBlocks()[static_cast<size_t>(b)].sourceCell->GetBox().dx, 250);

    // A cell that grew: same cells, new contacts and rectangles.
    data.cellBoxes.current->GetCell(0, 1, 0)->box.y = 600;
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_EQ(model.CellFaces().size(), 12u);

    // No box: an empty model.
    data.cellBoxes.DeleteAll();
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_EQ(model.BlockCount(), 0);
    EXPECT_EQ(model.CellFaces().size(), 0u);
    const CIntBox b = model.GetBoundingBox();
    EXPECT_EQ(std::make_tuple(b.x, b.y, b.z, b.dx, b.dy, b.dz), std::make_tuple(0, 0, 0, 1, 1, 1));
}

TEST_F(BlockModel, TheViewFitsTheDiagonalAndCentresTheBox)
{
    CModelData data;
    MakeBox(data, {1000}, {1000, 1000}, {2000});
    HyperGObject model;
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_FLOAT_EQ(model.mainMapping.worldExtent[0], 3000);
    EXPECT_FLOAT_EQ(model.mainMapping.worldExtent[1], 3000);
    EXPECT_FLOAT_EQ(model.mainMapping.worldOrigin[0], 500);
    EXPECT_FLOAT_EQ(model.mainMapping.worldOrigin[1], 1000);
    for (const auto& f : Solids(model)) {
        const CPoint3D pivot = f->transform.GetPivot();
        EXPECT_EQ(std::make_tuple(pivot.x, pivot.y, pivot.z), std::make_tuple(500.0f, 1000.0f, 1000.0f));
    }

    // With the low cells along y removed, the box starts at y = 1000: its centre is the origin.
    data.cellBoxes.current->GetCell(0, 0, 0)->layer = LAYER_REMOVED;
    ASSERT_EQ(Rebuild(model, data), 0);
    EXPECT_FLOAT_EQ(model.mainMapping.worldOrigin[0], 500);
    EXPECT_FLOAT_EQ(model.mainMapping.worldOrigin[1], 1500);
    EXPECT_EQ(Solids(model)[0]->transform.GetPivot().y, 1500.0f);
}

TEST_F(BlockModel, BoundingBoxTruncatesMillimetres)
{
    CThermalProblem problem;
    problem.blocks.SetSize(1);
    problem.blocks[0].box.origin = CPoint3D(0.0005f, 0, 0);
    problem.blocks[0].box.size = CPoint3D(1, 1, 1);
    const CIntBox b = ProblemBoundingBox(problem, 1000);
    EXPECT_EQ(std::make_tuple(b.x, b.y, b.z, b.dx, b.dy, b.dz), std::make_tuple(0, 0, 0, 1000, 1000, 1000));
}

TEST_F(BlockModel, Octants)
{
    CTransform3D identity;
    EXPECT_EQ(ViewingOctant(identity), 7);
    struct Case {
        int axis;
        float angle;
        int octant;
    } cases[] = {
        {0, PI, 4},            // y and z turned away
        {1, PI / 2 + 0.1f, 2}, // x and z turned away
        {0, PI / 2 + 0.1f, 6}, // z turned away
        {2, PI, 7},            // x and y stay in the screen plane
    };
    for (const Case& c : cases) {
        CTransform3D r;
        r.SetRotation(CPoint3D(), c.axis, c.angle);
        EXPECT_EQ(ViewingOctant(r), c.octant) << "axis " << c.axis;
    }
}

TEST_F(BlockModel, OctantTwoPaintsAColumnFromTheTopDown)
{
    CModelData data;
    MakeBox(data, {300}, {300}, {100, 100, 100, 100});
    HyperGObject model;
    ASSERT_EQ(Rebuild(model, data), 0);
    // Octant 2 (bx 0, by 1, bz 0): the X- sides, the Y+ sides and the bottom, highest z first.
    std::vector<int> zs;
    for (int index : model.CellFaceOrder(2)) {
        const CCellFace& f = model.CellFaces()[static_cast<size_t>(index)];
        if (f.axis == 0) {
            EXPECT_EQ(f.side, 0);
            zs.push_back(model.CellBlocks()[static_cast<size_t>(f.block)].cell[2]);
        }
    }
    EXPECT_EQ(zs, (std::vector<int>{3, 2, 1, 0}));
}

// ------------------------------------------------------------------------------------------------
// Back to front for every octant: for random rotations, of two faces that overlap on the screen
// the one painted later is nearer the viewer where they overlap.

struct ScreenFace {
    std::vector<CPoint3D> corners; // x, y on the screen (model units), z towards the viewer
    const CSolid3D* face;
};

using Poly = std::vector<std::pair<double, double>>;

double SignedArea(const Poly& p)
{
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& u = p[i];
        const auto& v = p[(i + 1) % p.size()];
        a += u.first * v.second - v.first * u.second;
    }
    return a / 2;
}

// The common part of two convex polygons, both counter-clockwise.
Poly Clip(const Poly& subject, const Poly& clip)
{
    Poly out = subject;
    for (size_t i = 0; i < clip.size() && !out.empty(); ++i) {
        const auto a = clip[i];
        const auto b = clip[(i + 1) % clip.size()];
        auto inside = [&](const std::pair<double, double>& p) {
            return (b.first - a.first) * (p.second - a.second) - (b.second - a.second) * (p.first - a.first) >= 0;
        };
        auto cut = [&](const std::pair<double, double>& p, const std::pair<double, double>& q) {
            const double dp = (b.first - a.first) * (p.second - a.second) - (b.second - a.second) * (p.first - a.first);
            const double dq = (b.first - a.first) * (q.second - a.second) - (b.second - a.second) * (q.first - a.first);
            const double t = dp / (dp - dq);
            return std::make_pair(p.first + t * (q.first - p.first), p.second + t * (q.second - p.second));
        };
        Poly in = out;
        out.clear();
        for (size_t j = 0; j < in.size(); ++j) {
            const auto p = in[j];
            const auto q = in[(j + 1) % in.size()];
            if (inside(q)) {
                if (!inside(p))
                    out.push_back(cut(p, q));
                out.push_back(q);
            } else if (inside(p)) {
                out.push_back(cut(p, q));
            }
        }
    }
    return out;
}

double DepthAt(const ScreenFace& f, double x, double y)
{
    const CPoint3D& p0 = f.corners[0];
    const CPoint3D& p1 = f.corners[1];
    const CPoint3D& p2 = f.corners[2];
    const double ux = p1.x - p0.x, uy = p1.y - p0.y, uz = p1.z - p0.z;
    const double vx = p2.x - p0.x, vy = p2.y - p0.y, vz = p2.z - p0.z;
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    return p0.z - (nx * (x - p0.x) + ny * (y - p0.y)) / nz;
}

TEST_F(BlockModel, EveryOctantListPaintsBackToFront)
{
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> angle(-PI, PI);
    std::bernoulli_distribution removed(0.3);
    int octantsSeen[OCTANT_COUNT] = {};

    for (int trial = 0; trial < 120; ++trial) {
        CModelData data;
        MakeBox(data, {150, 400, 90}, {300, 60, 220}, {500, 120, 250});
        CCellBox* box = data.cellBoxes.current;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k)
                    if (removed(random))
                        box->GetCell(i, j, k)->layer = LAYER_REMOVED;
        HyperGObject model;
        ASSERT_EQ(Rebuild(model, data), 0);

        CTransform3D r;
        r.Rotate(0, angle(random));
        r.Rotate(1, angle(random));
        r.Rotate(2, angle(random));
        const int octant = ViewingOctant(r);
        ++octantsSeen[octant];
        Canvas canvas(8, 8);
        model.DrawModel(&canvas.dc, &r, SHOW);

        // Every face that looks towards the viewer is in the octant's list, and only those are
        // drawn.
        std::vector<ScreenFace> painted;
        const std::vector<int>& order = model.CellFaceOrder(octant);
        const std::set<int> listed(order.begin(), order.end());
        const std::vector<std::unique_ptr<CSolid3D>> solids = Solids(model);
        for (size_t i = 0; i < solids.size(); ++i) {
            if (model.IsCellFaceVisible(model.CellFaces()[i])) {
                EXPECT_EQ(listed.count(static_cast<int>(i)), 1u)
                    << "trial " << trial << ": a visible face missing from octant " << octant;
            }
        }
        for (int index : order) {
            if (!model.IsCellFaceVisible(model.CellFaces()[static_cast<size_t>(index)]))
                continue;
            const CSolid3D* f = solids[static_cast<size_t>(index)].get();
            CTransform3D t;
            t.CopyFrom(f->transform);
            t.Compose(r);
            ScreenFace s{{}, f};
            const CPolygon3D& p = *f->polygons.GetAt(0);
            for (int i = 0; i < p.points.GetCount(); ++i) {
                CPoint3D q = *p.points.GetAt(i);
                t.Apply(q.x, q.y, q.z);
                s.corners.push_back(q);
            }
            painted.push_back(s);
        }

        for (size_t a = 0; a < painted.size(); ++a) {
            for (size_t b = a + 1; b < painted.size(); ++b) {
                Poly pa, pb;
                for (const CPoint3D& c : painted[a].corners)
                    pa.push_back({c.x, c.y});
                for (const CPoint3D& c : painted[b].corners)
                    pb.push_back({c.x, c.y});
                if (SignedArea(pa) < 0)
                    std::reverse(pa.begin(), pa.end());
                if (SignedArea(pb) < 0)
                    std::reverse(pb.begin(), pb.end());
                const Poly common = Clip(pa, pb);
                if (common.size() < 3 || SignedArea(common) < 1.0)
                    continue;
                double cx = 0, cy = 0;
                for (const auto& p : common) {
                    cx += p.first;
                    cy += p.second;
                }
                cx /= common.size();
                cy /= common.size();
                EXPECT_LE(DepthAt(painted[a], cx, cy), DepthAt(painted[b], cx, cy) + 1e-2)
                    << "trial " << trial << ", octant " << octant << ": face " << a << " painted before face " << b
                    << " lies in front of it";
            }
        }
    }
    for (int o = 0; o < OCTANT_COUNT; ++o)
        EXPECT_GT(octantsSeen[o], 0) << "octant " << o << " never drawn";
}

// ------------------------------------------------------------------------------------------------

TEST_F(BlockModel, VisibilityThreshold)
{
    CModelData data;
    MakeBox(data, {100}, {100}, {100});
    HyperGObject model;
    ASSERT_EQ(Rebuild(model, data), 0);
    // A view that turns the normal of the top (0, 0, 1) to z = m22, everything else unchanged.
    for (float m22 : {0.001f, 0.000999f}) {
        CTransform3D r;
        r.matrix[8] = m22;
        Canvas canvas(8, 8);
        model.DrawModel(&canvas.dc, &r, SHOW);
        for (const CCellFace& f : model.CellFaces()) {
            if (f.axis == 2 && f.side == 1) {
                EXPECT_EQ(model.IsCellFaceVisible(f), m22 == 0.001f) << "z = " << m22;
            }
        }
    }
    // The first display flag hides the cells.
    CTransform3D r;
    const BYTE hidden[6] = {0, 1, 1, 1, 1, 1};
    Canvas canvas(8, 8);
    model.DrawModel(&canvas.dc, &r, hidden);
    for (const CCellFace& f : model.CellFaces())
        EXPECT_FALSE(model.IsCellFaceVisible(f));
}

// The pixel at which a model point appears, as the drawing maps it.
CPoint PixelOf(const HyperGObject& model, const CSolid3D& face, const CTransform3D& r, CPoint3D p)
{
    CTransform3D t;
    t.CopyFrom(face.transform);
    t.Compose(r);
    int x = 0, y = 0;
    t.Project(p, x, y);
    return CPoint(model.mainMapping.ToPixel(0, static_cast<float>(x)), model.mainMapping.ToPixel(1, static_cast<float>(y)));
}

TEST_F(BlockModel, DrawsTheFacesTowardsTheViewerInTheirColours)
{
    // Two cells side by side along x, concrete and insulation, seen turned about x and y.
    CModelData data;
    MakeBox(data, {600, 400}, {500}, {300});
    CMaterial* insulation = MaterialAt(data, 9);
    data.cellBoxes.current->GetCell(1, 0, 0)->element = insulation;
    HyperGObject model;
    ASSERT_EQ(Rebuild(model, data), 0);
    const COLORREF concrete = MaterialAt(data, 0)->GetColor();
    const COLORREF wool = insulation->GetColor();
    ASSERT_NE(concrete, wool);

    const int size = 240;
    model.mainMapping.SetScreenSize(size, -size);
    model.mainMapping.SetScreenOrigin(size / 2, size / 2);
    CTransform3D r;
    r.Rotate(0, -0.6f);
    r.Rotate(1, 0.5f);
    Canvas canvas(size, size, RGB(255, 255, 255));
    model.DrawModel(&canvas.dc, &r, SHOW);

    if (const char* dir = std::getenv("PAVELTO_TEST_PNG_DIR"))
        SaveDCAsPng(canvas.dc, (std::filesystem::path(dir) / "block_model.png").string().c_str());

    // The centre of every drawn face has its material's colour; the faces turned away are not
    // drawn, so the centre of a hidden face shows whatever lies in front of it.
    int drawn = 0;
    const std::vector<std::unique_ptr<CSolid3D>> solids = Solids(model);
    for (size_t i = 0; i < solids.size(); ++i) {
        if (!model.IsCellFaceVisible(model.CellFaces()[i]))
            continue;
        const CSolid3D* f = solids[i].get();
        ++drawn;
        const CPolygon3D& p = *f->polygons.GetAt(0);
        CPoint3D centre(0, 0, 0);
        for (int i = 0; i < 4; ++i) {
            centre.x += p.points.GetAt(i)->x / 4;
            centre.y += p.points.GetAt(i)->y / 4;
            centre.z += p.points.GetAt(i)->z / 4;
        }
        const CPoint pixel = PixelOf(model, *f, r, centre);
        const COLORREF expected = f->cellIndex.i == 0 ? concrete : wool;
        EXPECT_EQ(canvas.dc.GetPixel(pixel), expected)
            << "face of cell " << f->cellIndex.i << " axis " << f->axis << " side " << f->side;
    }
    // Of the ten faces, three kinds of side look towards the viewer: the top, one X end and one Y
    // side of each cell, less the side they share.
    EXPECT_EQ(drawn, 5);
    // The corners of the picture lie outside the model, and the faces are outlined in black.
    EXPECT_EQ(canvas.dc.GetPixel(2, 2), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.GetPixel(size - 3, size - 3), RGB(255, 255, 255));
    const CSolid3D* top = nullptr;
    for (size_t i = 0; i < solids.size(); ++i)
        if (model.IsCellFaceVisible(model.CellFaces()[i]) && solids[i]->axis == 2 && solids[i]->cellIndex.i == 0)
            top = solids[i].get();
    ASSERT_NE(top, nullptr);
    const CPoint corner = PixelOf(model, *top, r, *top->polygons.GetAt(0)->points.GetAt(0));
    EXPECT_EQ(canvas.dc.GetPixel(corner), RGB(0, 0, 0));
}

TEST_F(BlockModel, PolygonsOfAnyLengthAreDrawn)
{
    HyperGObject model;
    // A mapping that maps every point to itself.
    model.mainMapping = CViewMapping();
    CIndexedList<CPoint3D> many;
    many.AppendNew(700);
    for (int i = 0; i < 700; ++i) {
        const float a = 2 * PI * i / 700;
        many.GetAt(i)->x = 50 + 40 * std::cos(a);
        many.GetAt(i)->y = 50 + 40 * std::sin(a);
    }
    CTransform3D identity;
    model.ProjectPoints(&identity, many, true);
    EXPECT_EQ(model.pointCount, 701);
    EXPECT_EQ(model.points[700].x, model.points[0].x);
    Canvas canvas(100, 100);
    model.DrawPolygon(&canvas.dc, CLASS_BLACK, CLASS_BLACK);
    EXPECT_EQ(canvas.dc.GetPixel(50, 50), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(5, 5), RGB(255, 255, 255));
}

TEST_F(BlockModel, AFailedRebuildReportsItsCodeAndKeepsThePicture)
{
    // A cell too thin to be a block: the block refuses it, whether the blocks are made anew or
    // only refreshed, and the last good picture stays.
    struct Case {
        const char* name;
        bool remake;
        int dz;
    } cases[] = {
        {"no extent, refreshed", false, 0},
        {"no extent, made anew", true, 0},
        {"negative extent, made anew", true, -300},
        {"negative extent, refreshed", false, -300},
    };
    for (const Case& c : cases) {
        CModelData data;
        MakeBox(data, {1000, 500}, {1000}, {1000});
        HyperGObject model;
        ASSERT_EQ(Rebuild(model, data), 0) << c.name;
        ASSERT_EQ(model.CellFaces().size(), 10u) << c.name;
        model.SetScreenSize(60, -60);
        model.mainMapping.SetScreenOrigin(30, 30);
        model.mainMapping.UpdateScales();
        CTransform3D r;
        r.Rotate(1, -0.4f);
        r.Rotate(0, 0.4f);
        Canvas before(60, 60);
        model.DrawModel(&before.dc, &r, SHOW);

        data.cellBoxes.current->GetCell(1, 0, 0)->box.dz = c.dz;
        data.cellBoxes.current->GetCell(0, 0, 0)->selected = 1;
        if (c.remake)
            model.needsRebuild = 1;
        CString reported;
        model.errorReporter = [&](const CString& message) { reported = message; };
        const int code = Rebuild(model, data);
        EXPECT_EQ(code, BLOCK_TOO_THIN) << c.name;
        EXPECT_EQ(reported.str(), BlockModelErrorText(code).str()) << c.name;
        EXPECT_EQ(reported.str(), std::string("Erreur 131 en lecture des donn\xe9") + "es") << c.name;
        EXPECT_EQ(model.needsRebuild, 1) << c.name << ": the blocks are made again once the cells are right";
        EXPECT_EQ(model.CellFaces().size(), 10u) << c.name;
        Canvas after(60, 60);
        model.DrawModel(&after.dc, &r, SHOW);
        EXPECT_EQ(after.Art(), before.Art()) << c.name << ": the picture changed";

        // Mended, the model follows the cells again.
        data.cellBoxes.current->GetCell(1, 0, 0)->box.dz = 1000;
        ASSERT_EQ(Rebuild(model, data), 0) << c.name;
        EXPECT_EQ(model.CellFaces().size(), 10u) << c.name;
    }
}

} // namespace
