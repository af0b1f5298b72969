// A computation whose memory runs out ends with the code of the part that ran out of it: every
// part that allocates in proportion to the cells is run with no address space left to grow into,
// after the parts before it have run as the pipeline runs them.

#include "common/AddressSpaceLimit.h"
#include "solver/ComputeCodes.h"
#include "solver/files/MatrixFile.h"
#include "solver/mesh/MeshBlock.h"
#include "solver/network/ConvergedSolve.h"
#include "solver/results/SurfaceValues.h"
#include "tests/solver/DravonRun.h"
#include "tests/solver/SolverRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace
{

// The shipped example at mesh level 5 (24,000 cells): large enough for each part to need new
// storage of the size of its mesh, small enough for its sweeps to run on one thread. Or the slab
// at level 8: 5,000 cells, all on its two free faces, whose triangulations are then as large as
// the mesh.
enum class Model { EXAMPLE, SLAB };

struct ExampleRun : SolverRun {
    ExampleRun(int runMode, Model model, int level = -1) : SolverRun("sample1.don", "sample1.par", runMode)
    {
        if (level < 0)
            level = model == Model::SLAB ? 8 : 5;
        const std::filesystem::path examples(EXAMPLES_DIR);
        folder.Write("sample1.don", model == Model::SLAB ? dravonrun::DataFileText(dravonrun::SlabModel())
                                                         : inputfiles::ReadBytes(examples / "sample1.don"));
        std::string par = inputfiles::ReadBytes(examples / "sample1.par");
        size_t at = 0;
        for (int line = 1; line < 11; ++line)
            at = par.find('\n', at) + 1;
        par.replace(at, 12, FormatNumber12(level));
        folder.Write("sample1.par", par);
    }

    // The passes before the last, then of the last the parts before `upTo`.
    enum Part { MESH, LINKS, NETWORK, SOLVE, SECOND_SOLVE, RESULTS };
    int RunUpTo(Part upTo)
    {
        int code = Start();
        for (int p = 1; p < 12 && code == 0; ++p)
            code = RunPass(p);
        CThermalProblem& t = problem;
        if (code != 0)
            return code;
        if (upTo == MESH) {
            // What the mesh of a pass would find freed by the network of the last.
            t.ConvergedSolve().network.Clear();
            t.boundaryFlows.Clear();
            return 0;
        }
        t.pass = 12;
        if ((code = t.BuildMeshPass(true, false)) != 0)
            return code;
        for (int b = 0; b < t.blocks.GetSize(); ++b)
            t.blocks[b].initialValues.RemoveAll();
        if (upTo == LINKS)
            return 0;
        t.BuildBoundaryFlows();
        if (upTo == NETWORK)
            return 0;
        if ((code = t.Assemble(true)) != 0 || upTo == SOLVE)
            return code;
        if ((code = t.TimeLoop()) != 0)
            return code;
        if (upTo == RESULTS)
            return 0;
        // A field away from the solution, for a solve that has to work on it.
        for (int b = 0; b < t.blocks.GetSize(); ++b)
            t.blocks[b].InitTemperatures(t.blocks[b].meanTemperature);
        t.adaptiveSkipping = true;
        return 0;
    }
};

struct MemoryCase {
    const char* name;
    Model model;
    int mode;
    ExampleRun::Part upTo;
    // The part run without room to grow.
    std::function<int(ExampleRun&)> part;
    int code;
};

TEST(MemoryLimit, EveryPartThatGrowsWithTheCellsEndsWithItsCode)
{
    if (!ADDRESS_SPACE_LIMITS)
        GTEST_SKIP() << "the address sanitizer maps its shadow memory beyond any limit";
    using P = ExampleRun::Part;
    const MemoryCase cases[] = {
        {"the cells of the last pass", Model::EXAMPLE, 9, P::MESH, [](ExampleRun& r) { return r.RunPass(12); },
         BLOCK_TOO_MANY_CELLS},
        {"the exchange links and their flows", Model::EXAMPLE, 9, P::LINKS,
         [](ExampleRun& r) { return r.problem.Assemble(true); }, COMPUTE_NETWORK_MEMORY},
        {"the network's matrix", Model::EXAMPLE, 9, P::NETWORK, [](ExampleRun& r) { return r.problem.Assemble(true); },
         COMPUTE_NETWORK_MEMORY},
        {"the preconditioner of the solve", Model::EXAMPLE, 9, P::SOLVE,
         [](ExampleRun& r) { return r.problem.TimeLoop(); }, COMPUTE_SOLVE_MEMORY},
        {"the gradient's vectors of a second solve", Model::EXAMPLE, 9, P::SECOND_SOLVE,
         [](ExampleRun& r) { return r.problem.TimeLoop(); }, COMPUTE_SOLVE_MEMORY},
        // The result files triangulate each free face for the time of its lines: what fails is the
        // triangulation of the face (990).
        {"the mesh file", Model::SLAB, 9, P::RESULTS, [](ExampleRun& r) { return r.problem.WriteMeshFile(); },
         SURFACE_VALUES_NO_MEMORY},
        {"the values file", Model::SLAB, 9, P::RESULTS, [](ExampleRun& r) { return r.problem.WriteValuesFile(); },
         SURFACE_VALUES_NO_MEMORY},
        {"the state-space matrices", Model::EXAMPLE, 5, P::NETWORK,
         [](ExampleRun& r) { return r.problem.Assemble(true); }, MATRIX_FILE_NOT_WRITTEN},
    };
    for (const MemoryCase& c : cases) {
        ExampleRun run(c.mode, c.model);
        // The network of the matrices is built beforehand: what fails is their writing.
        const bool matrices = c.code == MATRIX_FILE_NOT_WRITTEN;
        const LimitedRun limited = RunWithAddressSpaceLimit(
            0,
            [&] {
                int code = run.RunUpTo(c.upTo);
                if (code == 0 && matrices)
                    code = run.problem.ConvergedSolve().BuildNetwork(run.problem, true);
                return code;
            },
            [&] { return c.part(run); });
        if (!limited.reported || !limited.prepared) {
            ADD_FAILURE() << c.name << (limited.reported ? ": the parts before it ended with " : ": ended by signal ")
                          << (limited.reported ? limited.code : limited.signal) << ", exit status "
                          << limited.exitStatus;
            continue;
        }
        EXPECT_EQ(limited.code, c.code) << c.name;
        // A result file that could not be made whole is not left behind.
        for (const char* extension : {"msh", "val", "mtG", "mtA", "mtB", "mtH", "mtD", "mtU"})
            EXPECT_FALSE(run.Exists(extension)) << c.name << ": " << extension;
    }
}

// The sizing of a pass knows its cells before any is made: a mesh beyond what the machine can
// hold is refused then, with nothing of it made, instead of once its allocations fail. The runs
// are held within a limit all the same, so that a sizing that lets such a mesh through cannot
// take the machine's memory.
TEST(MemoryLimit, AMeshBeyondTheMachineIsRefusedBeforeAnyCellOfItIsMade)
{
    if (!ADDRESS_SPACE_LIMITS)
        GTEST_SKIP() << "the address sanitizer maps its shadow memory beyond any limit";
    struct {
        const char* name;
        int level;
        long long headroom;
    } const cases[] = {
        // Pass 2 at level 1000 has more grid entries than an int counts.
        {"beyond the numbering of the cells", 1000, 1LL << 30},
        // Pass 2 at level 200 needs some 70 MB for its cell records.
        {"beyond the memory that the limit allows", 200, 16LL << 20},
    };
    for (const auto& c : cases) {
        ExampleRun run(9, Model::EXAMPLE, c.level);
        CThermalProblem& p = run.problem;
        const LimitedRun limited = RunWithAddressSpaceLimit(
            c.headroom, [&] { return run.Start() != 0 ? -1 : run.RunPass(1); },
            [&] {
                p.pass = 2;
                const int code = p.SizeMeshForPass(false);
                // Nothing of the new mesh: the blocks keep the one cell per axis of the first pass.
                for (int b = 0; b < p.blocks.GetSize(); ++b)
                    if (p.blocks[b].initialValues.GetSize() != 0 || p.blocks[b].EntryCount() != 8)
                        return -1;
                return code;
            });
        EXPECT_TRUE(limited.prepared) << c.name << ": " << limited.code << ", signal " << limited.signal;
        EXPECT_EQ(limited.code, BLOCK_TOO_MANY_CELLS) << c.name;
    }
}

} // namespace
