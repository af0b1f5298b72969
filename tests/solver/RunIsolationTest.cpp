// Runs of Dravon that overlap or are killed, as two processes: a reader never finds part of a
// result file under a result's name, and what a killed run leaves does not stand in the way of
// the next.

#include "DravonProcess.h"
#include "DravonRun.h"
#include "InputFiles.h"
#include "solver/files/AtomicFileWriter.h"
#include "solver/RunLock.h"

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

    // The next run is not held up by what the killed one left (its lock file, its temporary),
    // and leaves neither.
    const fs::path lockFile = CRunLock::LockFileName((folder.Path() / "sample1").string());
    EXPECT_TRUE(fs::exists(lockFile));
    const CommandOutput next = RunToTheEnd(folder);
    EXPECT_EQ(next.status, 0) << next.output;
    EXPECT_EQ(ReadBytes(folder.Path() / "sample1.msh"), mesh);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::exists(lockFile));
}

// Two runs on one base name in one folder: the second is refused at its start with its code and
// text while the first writes on, and the first's results are those of a run alone.
TEST(RunIsolation, ASecondRunOnTheSameResultsIsRefusedWhileTheFirstRuns)
{
    ScratchFolder folder("isolation");
    WriteSlab(folder);
    const fs::path lockFile = CRunLock::LockFileName((folder.Path() / "sample1").string());
    CDravonProcess first(folder.Path(), 9);
    ASSERT_TRUE(first.Started());
    while (first.Running() && !fs::exists(lockFile))
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const CommandOutput second = RunToTheEnd(folder);
    const bool overlapped = first.Running();
    EXPECT_EQ(first.Wait(), 0);
    ASSERT_TRUE(overlapped) << "the first run ended before the second started";
    EXPECT_EQ(second.status, RUN_LOCK_HELD & 0xff) << second.output;
    EXPECT_NE(second.output.find("Erreur 4120 :\n\nCalcul refuse : un autre calcul Dravon"), std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("Temps global de calcul"), std::string::npos) << second.output;

    const std::string mesh = ReadBytes(folder.Path() / "sample1.msh");
    const std::string values = ReadBytes(folder.Path() / "sample1.val");
    EXPECT_FALSE(fs::exists(lockFile));
    const CommandOutput alone = RunToTheEnd(folder);
    ASSERT_EQ(alone.status, 0) << alone.output;
    EXPECT_EQ(ReadBytes(folder.Path() / "sample1.msh"), mesh);
    EXPECT_EQ(ReadBytes(folder.Path() / "sample1.val"), values);
}

// The lock file of a run that was killed stays; the next run takes it over. A folder in which no
// lock file can be made refuses the run with its own code.
TEST(RunIsolation, ALockFileLeftByAKilledRunDoesNotBlockTheNext)
{
    ScratchFolder folder("isolation");
    const std::string base = (folder.Path() / "sample1").string();
    // What the kill leaves: the file, without a lock on it.
    folder.Write("sample1.lck", "");
    CRunLock next;
    EXPECT_EQ(next.Acquire(base), 0);
    CRunLock other;
    EXPECT_EQ(other.Acquire(base), RUN_LOCK_HELD);
    next.Release();
    EXPECT_FALSE(fs::exists(CRunLock::LockFileName(base)));
    EXPECT_EQ(other.Acquire(base), 0);
    EXPECT_EQ(other.Acquire((folder.Path() / "missing" / "sample1").string()), RUN_LOCK_NOT_MADE);
    EXPECT_FALSE(other.IsHeld());
}
