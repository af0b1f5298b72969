// The finite-element reference of the surface temperatures, judged itself: exact on a layered
// wall, blind to how the model is turned, holding imposed temperatures to the edges of their
// faces, converging from grid to grid, and agreeing with the finite-volume reference where both
// give a surface temperature.

#include "FiniteElementReference.h"
#include "DataFileModel.h"
#include "FiniteVolumeReference.h"
#include "ModelRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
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

// 200 mm of lambda 1.75 and 100 mm of lambda 0.04 between 20 C through h = 9.09 and -10 C through
// h = 16.67: the field is linear in each layer, which the elements hold exactly on any grid.
TEST(FiniteElementReference, LayeredWallIsExact)
{
    const ModelData d = Fixture("wall_two_layers");
    const double hIn = d.inputs.at(1).h, hOut = d.inputs.at(2).h;
    const double q = 30.0 / (1 / hIn + 0.2 / 1.75 + 0.1 / 0.04 + 1 / hOut);
    for (const GridSizing& sizing : {GridSizing{0.05, 1, 0.0, 1.3}, GridSizing{0.02, 1, 0.001, 2.0}}) {
        FiniteElementReference reference(d, sizing);
        ASSERT_TRUE(reference.Solve());
        EXPECT_EQ(reference.Count(1), 1) << "nothing changes along y";
        const double inner[3] = {0, 0.3, 0.7}, joint[3] = {0.2, 0.5, 0.5}, outer[3] = {0.3, 1, 1};
        EXPECT_NEAR(reference.Temperature(inner), 20 - q / hIn, 1e-7);
        EXPECT_NEAR(reference.Temperature(joint), 20 - q / hIn - q * 0.2 / 1.75, 1e-7);
        EXPECT_NEAR(reference.Temperature(outer), -10 + q / hOut, 1e-7);
        EXPECT_NEAR(reference.SurfaceMinimum(1), 20 - q / hIn, 1e-7);
    }
}

// The model with its axes turned x -> y -> z -> x: the same grid turned, the same temperatures.
TEST(FiniteElementReference, TurningTheModelAboutItsAxesChangesNothing)
{
    const ModelData d = Fixture("corner_three");
    ModelData t = d;
    for (BlockData& b : t.blocks) {
        const BlockData o = b;
        for (int a = 0; a < 3; ++a) {
            const int to = (a + 1) % 3;
            b.origin[to] = o.origin[a];
            b.size[to] = o.size[a];
            for (int side = 0; side < 2; ++side)
                b.inputs[to][side] = o.inputs[a][side];
        }
    }
    const GridSizing sizing{0.1, 1, 0.01, 2.0};
    FiniteElementReference straight(d, sizing), turned(t, sizing);
    ASSERT_TRUE(straight.Solve());
    ASSERT_TRUE(turned.Solve());
    EXPECT_EQ(turned.NodeCount(), straight.NodeCount());
    const double points[][3] = {{0.2, 0.2, 0.45}, {0.2, 0.0, 0.69}, {0.3, 0.2, 0.6}, {0.0, 0.3, 0.45}};
    for (const auto& at : points) {
        const double turnedAt[3] = {at[2], at[0], at[1]};
        EXPECT_NEAR(turned.Temperature(turnedAt), straight.Temperature(at), 1e-7)
            << at[0] << ", " << at[1] << ", " << at[2];
    }
    for (int input = 0; input < 5; ++input)
        EXPECT_EQ(std::isnan(turned.SurfaceMinimum(input)), std::isnan(straight.SurfaceMinimum(input)));
}

// The pin's end and the insulation held at -5 C: every point of that face, its edges included,
// is at -5 C; inside the wall the field is warmer.
TEST(FiniteElementReference, AnImposedTemperatureHoldsItsFaceToItsEdges)
{
    FiniteElementReference reference(Fixture("pin_wall"), GridSizing{0.02, 1, 0.002, 2.0});
    ASSERT_TRUE(reference.Solve());
    const double points[][3] = {{0.25, 0.05, 0.05}, {0.25, 0.0475, 0.0525}, {0.25, 0.0, 0.0}, {0.25, 0.1, 0.03}};
    for (const auto& at : points)
        EXPECT_DOUBLE_EQ(reference.Temperature(at), -5.0) << at[1] << ", " << at[2];
    const double inside[3] = {0.2, 0.05, 0.05};
    EXPECT_GT(reference.Temperature(inside), -5.0);
}

TEST(FiniteElementReference, NoValueOutsideTheBlocksNorForOverlappingOnes)
{
    const ModelData d = Fixture("corner_one");
    FiniteElementReference reference(d, GridSizing{0.1, 1, 0.0, 1.3});
    const double room[3] = {0.3, 0.3, 0.3}, beyond[3] = {0.5, 0.1, 0.1}, wall[3] = {0.1, 0.3, 0.3};
    EXPECT_TRUE(std::isnan(reference.Temperature(wall))) << "before a solve";
    ASSERT_TRUE(reference.Solve());
    EXPECT_TRUE(std::isnan(reference.Temperature(room)));
    EXPECT_TRUE(std::isnan(reference.Temperature(beyond)));
    EXPECT_FALSE(std::isnan(reference.Temperature(wall)));
    EXPECT_TRUE(std::isnan(reference.SurfaceMinimum(3))) << "no face of imposed temperature";

    ModelData overlapping = Fixture("wall_two_layers");
    overlapping.blocks[1].origin[0] -= 0.05;
    FiniteElementReference refused(overlapping, GridSizing{});
    EXPECT_FALSE(refused.Solve());
}

// The inside corner of three concrete walls, the coldest point of the room's surface, and a point
// of the flat inside face: from grid to grid (each halving the one before) the values change less
// and less, the flat point's at second order.
TEST(FiniteElementReference, ValuesConvergeFromGridToGrid)
{
    const ModelData d = Fixture("corner_one");
    const GridSizing sizing{0.1, 1, 0.02, 2.0};
    const double corner[3] = {0.2, 0.2, 0.2}, flat[3] = {0.2, 0.3, 0.3};
    std::vector<double> atCorner, atFlat, minimum;
    for (int refine = 1; refine <= 4; refine *= 2) {
        FiniteElementReference reference(d, sizing, refine);
        ASSERT_TRUE(reference.Solve()) << "refine " << refine;
        atCorner.push_back(reference.Temperature(corner));
        atFlat.push_back(reference.Temperature(flat));
        minimum.push_back(reference.SurfaceMinimum(1));
    }
    EXPECT_LT(std::fabs(atCorner[2] - atCorner[1]), 0.7 * std::fabs(atCorner[1] - atCorner[0]));
    EXPECT_LT(std::fabs(atFlat[2] - atFlat[1]), 0.35 * std::fabs(atFlat[1] - atFlat[0]));
    for (size_t g = 0; g < minimum.size(); ++g)
        EXPECT_DOUBLE_EQ(minimum[g], atCorner[g]) << "the inside corner is the coldest point, grid " << g;
}

// Where the surface is flat, the finite-volume reference gives a surface temperature too: the two
// discretizations agree there.
TEST(FiniteElementReference, AgreesWithTheFiniteVolumesWhereTheSurfaceIsFlat)
{
    const ModelData d = Fixture("interface");
    FiniteElementReference elements(d, GridSizing{0.006, 1, 0.0002, 2.0}, 2);
    FiniteVolumeReference volumes(d, GridSizing{0.006, 1, 0.0006, 1.4}, 2);
    ASSERT_TRUE(elements.Solve());
    ASSERT_TRUE(volumes.Solve());
    struct Point {
        double at[3];
        int axis;
        int side;
    };
    const Point points[] = {{{0.2, 0.0, 0.15}, 2, 1}, {{0.2, 0.0, 0.0}, 2, 0}, {{0.0, 0.0, 0.15}, 0, 0}};
    for (const Point& p : points)
        EXPECT_NEAR(elements.Temperature(p.at), volumes.SurfaceTemperature(p.at, p.axis, p.side), 0.01)
            << p.at[0] << ", " << p.at[1] << ", " << p.at[2];
}

} // namespace
