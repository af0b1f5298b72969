// The shipped example (a steel anchor through an insulated concrete wall, 20 C inside, -10 C
// outside, 0 C held at the anchor's outer end) run as the modeler runs it, with its own
// parameter file.

#include "ModelRun.h"

#include <gtest/gtest.h>

#include <algorithm>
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
