// How far the vertex values of runs lie from the finite-element reference of the tests:
//
//   dravon_surface_errors MODEL LARGEST SMALLEST GROWTH RUN...
//
// reads MODEL.don, solves the reference (tests/validation/FiniteElementReference.h) on the grid
// of the given sizing and on the one that halves it, and for every RUN (the base path of a run's
// mesh and values files) prints one line of "name value" pairs:
//
//   run          the base path
//   vertices     the vertices of the free faces
//   worst        max |value - reference| over them (K), the reference's finer grid
//   at           where (x,y,z)
//   beyond       the vertices beyond 0.5 % of the model's span or, where that is larger, the
//                reference's precision (its change from the coarser grid / (2^(2/3) - 1))
//   lowest-I     for every ambiance I with an ambient temperature that a free face carries: the
//                lowest value of its faces' vertices less the reference's lowest (K)
//
// The reference and the readers are the tests' own, written from the file formats alone.

#include "tests/validation/DataFileModel.h"
#include "tests/validation/FiniteElementReference.h"
#include "tests/validation/SurfaceFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace validation;

namespace
{

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s MODEL LARGEST SMALLEST GROWTH RUN...\n", argv[0]);
        return 2;
    }
    const ModelData d = ParseDataFile(SplitLines(ReadAll(std::string(argv[1]) + ".don")));
    if (!d.ok) {
        std::fprintf(stderr, "%s.don: %s\n", argv[1], d.error.c_str());
        return 1;
    }
    const GridSizing sizing{std::atof(argv[2]), 1, std::atof(argv[3]), std::atof(argv[4])};
    FiniteElementReference coarser(d, sizing, 1), finer(d, sizing, 2);
    bool coarserSolved = false;
    std::thread other([&] { coarserSolved = coarser.Solve(); });
    const bool finerSolved = finer.Solve();
    other.join();
    if (!coarserSolved || !finerSolved) {
        std::fprintf(stderr, "the reference did not solve\n");
        return 1;
    }
    const double span = d.TemperatureSpan();
    const double factor = 1.0 / (std::pow(2.0, 2.0 / 3.0) - 1.0);
    for (int a = 5; a < argc; ++a) {
        const std::string run = argv[a];
        const std::vector<SurfaceFace> faces = ReadSurfaceFaces(ReadAll(run + ".msh"), ReadAll(run + ".val"));
        if (faces.empty()) {
            std::printf("run %s unreadable 1\n", run.c_str());
            continue;
        }
        size_t vertices = 0;
        int beyond = 0;
        double worst = 0;
        SurfaceVertex worstAt{};
        std::vector<double> lowest(d.inputs.size(), 1e300);
        for (const SurfaceFace& face : faces)
            for (const SurfaceVertex& v : face.vertices) {
                const double t = finer.Temperature(v.at);
                if (std::isnan(t))
                    continue;
                ++vertices;
                const double error = std::fabs(v.value - t);
                if (error > worst) {
                    worst = error;
                    worstAt = v;
                }
                if (error > std::max(0.005 * span, factor * std::fabs(t - coarser.Temperature(v.at))))
                    ++beyond;
                const int input = d.blocks.at(static_cast<size_t>(v.block)).inputs[v.NormalAxis()][v.Side()];
                lowest[static_cast<size_t>(input)] = std::min(lowest[static_cast<size_t>(input)], v.value);
            }
        std::printf("run %s vertices %zu worst %.4f at %.5f,%.5f,%.5f beyond %d", run.c_str(), vertices, worst,
                    worstAt.at[0], worstAt.at[1], worstAt.at[2], beyond);
        for (size_t i = 0; i < d.inputs.size(); ++i) {
            const double reference = finer.SurfaceMinimum(static_cast<int>(i));
            if (d.inputs[i].Kind() == Exchange::AMBIENT && !std::isnan(reference) && lowest[i] < 1e300)
                std::printf(" lowest-%zu %+.4f", i, lowest[i] - reference);
        }
        std::printf("\n");
    }
    return 0;
}
