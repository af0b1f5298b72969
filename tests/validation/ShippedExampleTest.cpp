// The shipped example (a steel anchor through an insulated concrete wall, 20 C inside, -10 C
// outside, 0 C held at the anchor's outer end) run as the modeler runs it, with its own
// parameter file.

#include "ModelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace validation;

namespace
{

// Every surface temperature lies between the coldest and the warmest ambiance: a vertex value
// outside them is one made up beyond the cells it comes from.
TEST(ShippedExample, EveryVertexValueLiesBetweenTheAmbiances)
{
    RunFolder folder("example");
    const DravonRun run = DravonRun::Start(folder, Model::Example(), 9, "DRAVON_THREADS=1");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<double> values = run.Values();
    ASSERT_FALSE(values.empty());
    ASSERT_FALSE(run.SurfaceVertices().empty()) << "the values do not pair with the mesh's points";
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    size_t outside = 0;
    for (double v : values)
        outside += (v < -10.0 || v > 20.0) ? 1 : 0;
    EXPECT_EQ(outside, 0u) << "of " << values.size() << " vertex values; they range from " << *low << " to " << *high
                           << " C";
}

// The state-matrix test of mode 6 on the example as shipped, at its own precision.
TEST(ShippedExample, StateMatrixTestFindsNoError)
{
    RunFolder folder("example");
    const DravonRun run = DravonRun::Start(folder, Model::Example(), 6, "DRAVON_THREADS=1");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("PAS D'ERREUR"), std::string::npos) << run.output;
}

} // namespace

namespace
{

// The example with every block moved by `distance` metres along `axis`: each origin written in
// full (the file's "%e" keeps seven digits, a tenth of a millimetre at 10 km).
Model MovedExample(int axis, double distance)
{
    Model model = Model::Example();
    for (std::string& line : model.data) {
        double at[3] = {0, 0, 0};
        if (line.rfind("X=", 0) != 0 || std::sscanf(line.c_str(), "X=%lf Y=%lf Z=%lf", &at[0], &at[1], &at[2]) != 3)
            continue;
        at[axis] += distance;
        char text[120];
        std::snprintf(text, sizeof text, "X=%.17g Y=%.17g Z=%.17g", at[0], at[1], at[2]);
        line = text;
    }
    return model;
}

} // namespace

// Far from the origin the example is the same model: its heat flows and its surface temperatures
// are those of the example where it stands, and its mesh file gives its positions where the data
// file puts them.
TEST(ShippedExample, TheExampleMovedFarAwayGivesTheSameFlows)
{
    RunFolder folder("example");
    const DravonRun here = DravonRun::Start(folder, Model::Example(), 9, "DRAVON_THREADS=1");
    ASSERT_EQ(here.status, 0) << here.output;
    const std::vector<double> flows = here.Vector('S');
    const std::vector<double> values = here.Values();
    ASSERT_EQ(flows.size(), 4u);
    ASSERT_GT(std::fabs(flows[1]), 1.0);
    struct Case {
        int axis;
        double distance;
    };
    const Case cases[] = {{0, 1e4}, {1, 1e4}, {2, 1e4}, {0, 1e5}, {1, 1e5}, {2, 1e5}, {0, -1e5}};
    for (const Case& c : cases) {
        const std::string row = "axis " + std::to_string(c.axis) + ", " + std::to_string(c.distance) + " m";
        const DravonRun moved = DravonRun::Start(folder, MovedExample(c.axis, c.distance), 9, "DRAVON_THREADS=1");
        ASSERT_EQ(moved.status, 0) << row << "\n" << moved.output;
        const std::vector<double> movedFlows = moved.Vector('S');
        ASSERT_EQ(movedFlows.size(), flows.size()) << row;
        for (size_t o = 0; o < flows.size(); ++o)
            EXPECT_NEAR(movedFlows[o], flows[o], 1e-6 * std::fabs(flows[o])) << row << ", output " << o;
        const std::vector<double> movedValues = moved.Values();
        ASSERT_EQ(movedValues.size(), values.size()) << row;
        double largest = 0.0;
        for (size_t v = 0; v < values.size(); ++v)
            largest = std::max(largest, std::fabs(movedValues[v] - values[v]));
        EXPECT_LE(largest, 1e-6) << row << ": surface temperatures apart by up to " << largest << " K";
        // The first point of the mesh file lies where the moved data file puts it (to the seven
        // digits that the file's "%e" writes).
        const std::vector<DravonRun::SurfaceVertex> near = here.SurfaceVertices();
        const std::vector<DravonRun::SurfaceVertex> there = moved.SurfaceVertices();
        ASSERT_EQ(there.size(), near.size()) << row;
        ASSERT_FALSE(there.empty()) << row;
        EXPECT_NEAR(there[0].at[c.axis] - near[0].at[c.axis], c.distance, 1e-6 * std::fabs(c.distance) + 1e-3) << row;
    }
}
