// The solver's inner kernels under Google Benchmark: one relaxation sweep of a block, the
// boundary flows of a row of touching blocks, the carried-over values of a new grid, and, for
// scale, the copy of an array as large as a block's grid. At the end the time of a sweep is set
// against the copy of the same bytes ("sweep/stream").

#include "solver/MeshBlock.h"
#include "solver/ThermalProblem.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A row of `count` cubes of 1 m, each meshed n x n x n, touching along x; the first X- face held
// at 20 C, the last X+ face at 0 C, the others without flux; the network built.
class Row {
public:
    Row(int count, int n)
    {
        p.console = &console;
        p.materials.SetSize(2);
        p.materials[0].conductivity = "2.0";
        p.materials[0].id = MATERIAL_ID_BASE;
        p.materialCount = 1;
        p.inputCount = 3;
        p.inputs.SetSize(4);
        const int types[3] = {FACE_TYPE_NH, FACE_TYPE_DI, FACE_TYPE_DI};
        const float temperatures[3] = {0.0f, 20.0f, 0.0f};
        for (int i = 0; i < 3; ++i) {
            p.inputs[i].Reset();
            p.inputs[i].id = i;
            p.inputs[i].type = types[i];
            p.inputs[i].temperature = temperatures[i];
        }
        p.blocks.SetSize(count);
        for (int b = 0; b < count; ++b) {
            CMeshBlock& block = p.blocks[b];
            block.SetBox(CBox3D(CPoint3D(static_cast<float>(b), 0.0f, 0.0f), CPoint3D(1.0f, 1.0f, 1.0f)));
            block.material = &p.materials[0];
            block.meanTemperature = 10.0f;
            for (int f = 0; f < 6; ++f)
                block.faces[f].input = p.inputs[0];
            if (b > 0)
                Touch(b - 1, 3, b);
        }
        p.blocks[0].faces[2].input = p.inputs[1];
        p.blocks[count - 1].faces[3].input = p.inputs[2];
        for (int b = 0; b < count; ++b)
            Mesh(p.blocks[b], n, 0.0f);
        p.WriteCapacityMatrix(false, false);
        p.AssembleConductanceMatrix(false, false, CTextString(""));
        p.linksBuilt = false;
        p.BuildFaceLinks();
    }

    // Nodes over the block's box, the inner ones shifted by `shift` of a cell.
    static void Mesh(CMeshBlock& block, int n, float shift)
    {
        for (int a = 0; a < 3; ++a) {
            std::vector<float> nodes;
            const float o = block.box.origin.GetAxis(a);
            const float s = block.box.size.GetAxis(a);
            for (int i = 0; i <= n; ++i)
                nodes.push_back(o + s * (static_cast<float>(i) + (i > 0 && i < n ? shift : 0.0f)) / static_cast<float>(n));
            block.SetNodes(a, nodes.data(), static_cast<int>(nodes.size()));
        }
        block.BuildCells();
        block.InitTemperatures(block.meanTemperature);
    }

    CThermalProblem p;
    std::ostringstream console;

private:
    void Touch(int b, int f, int n)
    {
        Append(p.blocks[b].faces[f].neighbours, n);
        Append(p.blocks[n].faces[CBlockFace::OppositeFace(f)].neighbours, b);
    }
    static void Append(CDynArray<int>& list, int value)
    {
        const int size = list.GetSize();
        list.SetSize(size + 1);
        list[size] = value;
    }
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
    const double cells = static_cast<double>(n) * n * n;
    state.counters["cells"] = cells;
    state.counters["ns_per_cell"] =
        benchmark::Counter(cells, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(block.EntryCount()) * sizeof(CMeshCell));
}

// The copy of an array of the bytes of the grid of an n x n x n block.
void BM_StreamCopy(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const size_t bytes = static_cast<size_t>(n + 1) * (n + 1) * (n + 1) * sizeof(CMeshCell);
    std::vector<char> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        from[static_cast<size_t>(state.iterations()) % bytes] ^= 1;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}

// The flows across the faces of a row of blocks: eight touching cubes of n x n x n cells.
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

// The values carried from an n x n x n grid over to one of n + 1 cells per axis, shifted.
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
    state.counters["ns_per_cell"] =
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
