// Runs of Dravon that overlap or are killed, as two processes: a reader never finds part of a
// result file under a result's name, and what a killed run leaves does not stand in the way of
// the next.

#include "DravonProcess.h"
#include "DravonRun.h"
#include "InputFiles.h"
#include "solver/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace inputfiles;

namespace
{

namespace fs = std::filesystem;

// The slab at level 12 under the base name "sample1": 21,000 cells, a mesh file of 7 MB.
void WriteSlab(const ScratchFolder& folder)
{
    folder.Write("message.err", ReadBytes(fs::path(EXAMPLES_DIR) / "message.err"));
    folder.Write("sample1.don", dravonrun::DataFileText(dravonrun::SlabModel()));
    std::string par = dravonrun::ParameterFileText();
    const std::string level = "           2: niveau de maillage";
    par.replace(par.find(level), level.size(), "          12: niveau de maillage");
    folder.Write("sample1.par", par);
}

CommandOutput RunToTheEnd(const ScratchFolder& folder)
{
    return RunCommandLine("cd '" + folder.Path().string() +
                          "' && '" DRAVON_EXE "' 9 0 sample1 sample1 </dev/null 2>&1");
}

} // namespace

TEST(RunIsolation, ARunKilledWhileItWritesLeavesNoPartOfAResultFile)
{
    ScratchFolder folder("isolation");
    WriteSlab(folder);
    const CommandOutput whole = RunToTheEnd(folder);
    ASSERT_EQ(whole.status, 0) << whole.output;
    const std::string mesh = ReadBytes(folder.Path() / "sample1.msh");
    const std::string temporary = CAtomicFileWriter::TemporaryName((folder.Path() / "sample1.msh").string());

    // Killed as soon as its mesh file is being written; a run that ends before it is seen is
    // started again.
    bool caught = false;
    for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
        CDravonProcess run(folder.Path(), 9);
        ASSERT_TRUE(run.Started());
        while (run.Running() && !fs::exists(temporary))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        caught = fs::exists(temporary);
        run.Kill();
        run.Wait();
        // The run removed the older results at its start: under the mesh file's name lies this
        // run's whole file or none, and the files it writes after it are not there yet.
        const fs::path meshFile = folder.Path() / "sample1.msh";
        if (fs::exists(meshFile)) {
            EXPECT_EQ(ReadBytes(meshFile), mesh) << "attempt " << attempt;
        }
        for (const char* later : {"sample1.val", "sample1.mtS"}) {
            if (caught) {
                EXPECT_FALSE(fs::exists(folder.Path() / later)) << later << ", attempt " << attempt;
            }
        }
    }
    ASSERT_TRUE(caught) << "no run was seen writing its mesh file";

    // The next run is not held up by what the killed one left, and leaves no temporary.
    const CommandOutput next = RunToTheEnd(folder);
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(ReadBytes(folder.Path() / "sample1.msh"), mesh);
    EXPECT_FALSE(fs::exists(temporary));
}
