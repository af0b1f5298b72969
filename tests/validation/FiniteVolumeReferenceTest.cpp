// The independent discretization that the solver is judged by, judged itself: exact on a layered
// wall, blind to how the model is turned, refusing points where the surface is not flat.

#include "FiniteVolumeReference.h"
#include "DataFileModel.h"
#include "ModelRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace validation;

namespace
{

ModelData Fixture(const char* name)
{
    ModelData d = ParseDataFile(Model::Fixture(name).data);
    EXPECT_TRUE(d.ok) << name << ": " << d.error;
    return d;
}

struct SizingCase {
    const char* what;
    GridSizing sizing;
};

const SizingCase SIZINGS[] = {
    {"equal sub-cells", {0.01, 2, 0.0, 1.3}},
    {"graded sub-cells", {0.02, 1, 0.001, 1.5}},
};

// 200 mm of lambda 1.75 and 100 mm of lambda 0.04 between 20 C through h = 9.09 and -10 C
// through h = 16.67: along one axis the discretization is exact, whatever its sub-cells.
TEST(FiniteVolumeReference, LayeredWallGivesTheSeriesResistance)
{
    const ModelData d = Fixture("wall_two_layers");
    ASSERT_EQ(d.blocks.size(), 2u);
    const double hIn = d.inputs.at(1).h, hOut = d.inputs.at(2).h;
    const double q = 30.0 / (1 / hIn + 0.2 / 1.75 + 0.1 / 0.04 + 1 / hOut);
    for (const SizingCase& c : SIZINGS) {
        FiniteVolumeReference reference(d, c.sizing);
        ASSERT_TRUE(reference.Solve()) << c.what;
        EXPECT_EQ(reference.Count(1), 1) << c.what << ": nothing changes along y";
        EXPECT_EQ(reference.Count(2), 1) << c.what << ": nothing changes along z";
        const std::vector<double> flows = reference.OutputFlows();
        ASSERT_EQ(flows.size(), d.outputs.size());
        EXPECT_NEAR(flows[1], q, 1e-9 * q) << c.what << ": the room's face";
        EXPECT_NEAR(flows[2], -q, 1e-9 * q) << c.what << ": the outside face";
        const double inner[3] = {0, 0, 0}, outer[3] = {0.3, 1, 1};
        EXPECT_NEAR(reference.SurfaceTemperature(inner, 0, 0), 20 - q / hIn, 1e-9) << c.what;
        EXPECT_NEAR(reference.SurfaceTemperature(outer, 0, 1), -10 + q / hOut, 1e-9) << c.what;
    }
}

// The model with its axes turned x -> y -> z -> x: the same grid turned, the same flows.
ModelData Turned(const ModelData& d)
{
    ModelData t = d;
    for (BlockData& b : t.blocks) {
        const BlockData o = b;
        for (int a = 0; a < 3; ++a) {
            const int to = (a + 1) % 3;
            b.origin[to] = o.origin[a];
            b.size[to] = o.size[a];
            b.position[to] = o.position[a];
            for (int side = 0; side < 2; ++side) {
                b.inputs[to][side] = o.inputs[a][side];
                for (int slot = 0; slot < 3; ++slot)
                    b.outputs[slot][to][side] = o.outputs[slot][a][side];
            }
        }
    }
    return t;
}

TEST(FiniteVolumeReference, TurningTheModelAboutItsAxesChangesNothing)
{
    const ModelData d = Fixture("corner_three");
    const ModelData t = Turned(d);
    const GridSizing sizing{0.1, 1, 0.02, 1.5};
    FiniteVolumeReference straight(d, sizing), turned(t, sizing);
    ASSERT_TRUE(straight.Solve());
    ASSERT_TRUE(turned.Solve());
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(turned.Count((a + 1) % 3), straight.Count(a)) << "axis " << a;
    const std::vector<double> f = straight.OutputFlows(), g = turned.OutputFlows();
    ASSERT_EQ(f.size(), g.size());
    for (size_t o = 0; o < f.size(); ++o)
        EXPECT_NEAR(g[o], f[o], 1e-7 * std::fabs(f[1])) << "output " << o;
    const double at[3] = {0.2, 0.3, 0.6}, turnedAt[3] = {0.6, 0.2, 0.3};
    EXPECT_NEAR(turned.SurfaceTemperature(turnedAt, 1, 1), straight.SurfaceTemperature(at, 0, 1), 1e-8);
}

// Points on the corner of three walls; at an edge where the surface bends the temperature has
// no value of its own, and between the grid's nodes the reference does not interpolate.
struct PointCase {
    const char* what;
    double at[3];
    int axis;
    int side;
    bool defined;
};

TEST(FiniteVolumeReference, SurfaceTemperatureOnlyWhereTheSurfaceIsFlat)
{
    const ModelData d = Fixture("corner_one");
    FiniteVolumeReference reference(d, GridSizing{0.05, 2, 0.0, 1.3});
    ASSERT_TRUE(reference.Solve());
    const PointCase cases[] = {
        {"a corner of blocks inside a flat face", {0.2, 0.3, 0.3}, 0, 1, true},
        {"the edge of a face at a cut without flux", {0.2, 0.4, 0.3}, 0, 1, true},
        {"the edge where two inside faces meet", {0.2, 0.2, 0.3}, 0, 1, false},
        {"the edge where two outside faces meet", {0.0, 0.0, 0.3}, 0, 0, false},
        {"a point between the grid's nodes", {0.2, 0.31, 0.3}, 0, 1, false},
        {"a plane with no free face", {0.1, 0.3, 0.3}, 0, 1, false},
        {"the other side of the face", {0.2, 0.3, 0.3}, 0, 0, false},
    };
    for (const PointCase& c : cases) {
        const double t = reference.SurfaceTemperature(c.at, c.axis, c.side);
        EXPECT_EQ(!std::isnan(t), c.defined) << c.what << ": " << t;
        if (c.defined) {
            EXPECT_GT(t, -10.0) << c.what;
            EXPECT_LT(t, 20.0) << c.what;
        }
    }
}

TEST(FiniteVolumeReference, OverlappingBlocksAreRefused)
{
    ModelData d = Fixture("wall_two_layers");
    d.blocks[1].origin[0] -= 0.05;
    FiniteVolumeReference reference(d, GridSizing{});
    EXPECT_FALSE(reference.Solve());
}

struct ExtrapolationCase {
    const char* what;
    std::vector<double> values;
    double value;
    double error;
    double order;
};

TEST(FiniteVolumeReference, ExtrapolationFollowsTheOrderItSees)
{
    const ExtrapolationCase cases[] = {
        // 1 + 0.8 h^2 on h = 1, 1/2, 1/4
        {"second order", {1.8, 1.2, 1.05}, 1.0, 0.05, 2.0},
        // 1 + 0.8 h on h = 1, 1/2, 1/4
        {"first order", {1.8, 1.4, 1.2}, 1.0, 0.2, 1.0},
        {"two grids", {1.8, 1.2}, 1.2, 0.6, 0.0},
        {"changes that do not shrink", {1.0, 1.1, 1.0}, 1.0, 0.1, 0.0},
        {"no change", {2.0, 2.0, 2.0}, 2.0, 0.0, 0.0},
    };
    for (const ExtrapolationCase& c : cases) {
        const Extrapolation e = Extrapolate(c.values);
        EXPECT_NEAR(e.value, c.value, 1e-12) << c.what;
        EXPECT_NEAR(e.error, c.error, 1e-12) << c.what;
        EXPECT_NEAR(e.order, c.order, 1e-12) << c.what;
    }
}

} // namespace
