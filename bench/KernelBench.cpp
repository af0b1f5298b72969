// The solver's inner kernels under Google Benchmark: one relaxation sweep of a block, the
// boundary flows of a row of touching blocks, the carried-over values of a new grid, and, for
// scale, the copy of an array as large as a block's grid. At the end the time of a sweep is set
// against the copy of the same bytes ("sweep/stream").

#include "tests/common/BlockRow.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A row of `count` blocks of 1 m with about n cells per axis (n, n + 1, n + 2), touching along x;
// the network built and the links made.
struct Row : CBlockRow {
    Row(int count, int n) : CBlockRow(std::vector<int>(static_cast<size_t>(count), n)) { p.BuildFaceLinks(); }
};

void BM_RelaxSweep(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Row row(1, n);
    CMeshBlock& block = row.p.blocks[0];
    for (auto _ : state) {
        double change = 0.0;
        block.RelaxSweep(false, change);
        benchmark::DoNotOptimize(change);
    }
    const double cells = static_cast<double>(row.CellCount());
    state.counters["cells"] = cells;
    state.counters["ns_per_cell"] =
        benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(block.EntryCount()) * sizeof(CMeshCell));
}

// The copy of an array of the bytes of the grid of the block of BM_RelaxSweep.
void BM_StreamCopy(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const size_t bytes = static_cast<size_t>(n + 1) * (n + 2) * (n + 3) * sizeof(CMeshCell);
    std::vector<char> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        from[static_cast<size_t>(state.iterations()) % bytes] ^= 1;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

// The flows across the faces of a row of blocks: eight touching cubes of about n cells per axis.
void BM_BoundaryFluxes(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Row row(8, n);
    for (auto _ : state) {
        row.p.ApplyBoundaryFluxes();
        benchmark::ClobberMemory();
    }
    state.counters["links"] = row.p.boundaryFlows.LinkCount();
    state.counters["ns_per_link"] = benchmark::Counter(row.p.boundaryFlows.LinkCount(),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// The values carried from a grid of about n cells per axis over to one of n + 1, shifted.
void BM_CarriedValues(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Row row(1, n);
    CMeshBlock& block = row.p.blocks[0];
    for (int a = 0; a < 3; ++a) {
        std::vector<float> nodes;
        for (int i = 0; i <= n + 1; ++i)
            nodes.push_back(static_cast<float>(i) / static_cast<float>(n + 1) + (i > 0 && i <= n ? 0.1f / n : 0.0f));
        nodes.front() = 0.0f;
        nodes.back() = 1.0f;
        block.SetNodes(a, nodes.data(), static_cast<int>(nodes.size()));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(block.ComputeInitialValues());
    const double cells = static_cast<double>(n + 1) * (n + 1) * (n + 1);
    state.counters["ns_per_new_cell"] =
        benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_RelaxSweep)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128);
BENCHMARK(BM_StreamCopy)->Arg(8)->Arg(16)->Arg(32)->Arg(64)->Arg(128);
BENCHMARK(BM_BoundaryFluxes)->Arg(8)->Arg(16)->Arg(32)->Arg(64);
BENCHMARK(BM_CarriedValues)->Arg(8)->Arg(16)->Arg(32)->Arg(64);

// The console report, and the times kept to set the sweep against the copy.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nsweep/stream: one sweep over the time of copying the bytes of its grid\n");
        for (const auto& [name, t] : times) {
            if (name.rfind("BM_RelaxSweep/", 0) != 0)
                continue;
            const std::string size = name.substr(std::strlen("BM_RelaxSweep/"));
            const auto copy = times.find("BM_StreamCopy/" + size);
            if (copy != times.end() && copy->second > 0)
                std::printf("  n = %-4s %6.2f\n", size.c_str(), t / copy->second);
        }
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
