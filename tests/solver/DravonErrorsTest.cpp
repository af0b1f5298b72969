// Dravon itself on damaged input files: every code of the readers reaches the console with the
// text of its family from the shipped "message.err".

#include "DataFileFaults.h"
#include "DravonRun.h"
#include "InputFiles.h"
#include "ParameterFileFaults.h"
#include "solver/ComputeCodes.h"
#include "solver/mesh/MeshBlock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>

using namespace inputfiles;

namespace {

// The first line of the message that the code shows: codes of 1000 and more share the message
// of their tenth.
std::string FirstLineOfMessage(int code)
{
    // Codes below 1000 are looked up as they stand, while a longer one loses its last digit: 2105
    // is looked up as 210.
    int number = code >= 1000 ? code / 10 : code;
    for (const std::string& line : FixtureLinesAt(std::filesystem::path(EXAMPLES_DIR) / "message.err")) {
        // The length test keeps substr(5) in range and passes over lines with nothing after the
        // number; a line that starts with text gives 0 from atoi and so matches no real code.
        if (line.size() > 5 && std::atoi(line.substr(0, 3).c_str()) == number)
            return line.substr(5);
    }
    return {};
}

using DravonRun = CommandOutput;

// The run starts inside the scratch folder so that the bare base name finds the files written
// there. Empty standard input ends any wait for a key, and the error stream is merged into the
// captured output.
DravonRun RunDravon(const ScratchFolder& folder)
{
    return RunCommandLine("cd '" + folder.Path().string() + "' && '" DRAVON_EXE
                                 "' 9 0 sample1 sample1 </dev/null 2>&1");
}

void ExpectPrinted(const FaultCase& c, const ScratchFolder& folder)
{
    DravonRun run = RunDravon(folder);
    std::string text = FirstLineOfMessage(c.code);
    // Without this stop an empty text would let the bare header count as a match. The assertion
    // leaves only this helper, so the caller's loop goes on with its next case.
    ASSERT_FALSE(text.empty()) << c.name << ": no message for " << c.code;
    std::string expected = "Erreur " + std::to_string(c.code) + " :\n\n" + text;
    EXPECT_NE(run.output.find(expected), std::string::npos) << c.name << "\n" << run.output;
    // A process exit status keeps only the low eight bits of the code: 2105 comes back as 57.
    EXPECT_EQ(run.status, c.code & 0xff) << c.name;
}

TEST(DravonErrors, EveryDataFileFaultIsPrintedWithItsText)
{
    ScratchFolder folder("dravon");
    folder.Write("message.err", ReadBytes(std::filesystem::path(EXAMPLES_DIR) / "message.err"));
    folder.Write("sample1.par", ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "sample1.par"));
    const std::vector<std::string> good = FixtureLines("sample1.don");
    for (const FaultCase& c : DataFileFaults()) {
        // Edits are applied to the intact lines each time, so faults never pile up from one case
        // to the next.
        folder.Write("sample1.don", JoinLines(Apply(good, c.edits)));
        ExpectPrinted(c, folder);
    }
}

TEST(DravonErrors, EveryParameterFileFaultIsPrintedWithItsText)
{
    ScratchFolder folder("dravon");
    folder.Write("message.err", ReadBytes(std::filesystem::path(EXAMPLES_DIR) / "message.err"));
    folder.Write("sample1.don", ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "sample1.don"));
    const std::vector<std::string> good = FixtureLines("sample1.par");
    for (const FaultCase& c : ParameterFileFaults()) {
        folder.Write("sample1.par", JoinLines(Apply(good, c.edits)));
        ExpectPrinted(c, folder);
    }
}

TEST(DravonErrors, MissingFilesArePrintedWithTheirText)
{
    ScratchFolder folder("dravon");
    folder.Write("message.err", ReadBytes(std::filesystem::path(EXAMPLES_DIR) / "message.err"));
    // With both files absent the parameter file is the one reported; adding it moves the failure
    // on to the data file, so the order of these steps matters.
    ExpectPrinted({"no parameter file", {}, PAR_NOT_OPENED}, folder);
    folder.Write("sample1.par", ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "sample1.par"));
    ExpectPrinted({"no data file", {}, DATA_NOT_OPENED}, folder);
}

TEST(DravonErrors, ABodyWithoutAmbianceUnderAnImposedFluxHasNoSteadyState)
{
    // The new document's blocks touch only adiabatic faces; a free face of the first block (the
    // corner cell's X+) takes the imposed flux of input 11 (1000 W/m2), and with it the body has
    // no steady state. With input 10 (-1000 W/m2) on its Y+ face of the same area as well, the
    // two cancel and the run ends as before.
    ScratchFolder folder("dravon");
    folder.Write("message.err", ReadBytes(std::filesystem::path(EXAMPLES_DIR) / "message.err"));
    folder.Write("sample1.par", ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "sample1.par"));
    const std::vector<std::string> good = FixtureLines("sample1.don");
    folder.Write("sample1.don", JoinLines(Apply(good, {Replace(RecordLine(1, 8), "I=  0  11   0   0   0   0 ")})));
    ExpectPrinted({"heated body", {}, COMPUTE_NOT_BALANCED}, folder);
    folder.Write("sample1.don", JoinLines(Apply(good, {Replace(RecordLine(1, 8), "I=  0  11   0  10   0   0 ")})));
    DravonRun run = RunDravon(folder);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Global Elapsed Time"), std::string::npos) << run.output;
}

TEST(DravonErrors, SectionCodesAreAnnouncedByTheReader)
{
    ScratchFolder folder("dravon");
    folder.Write("message.err", ReadBytes(std::filesystem::path(EXAMPLES_DIR) / "message.err"));
    folder.Write("sample1.par", ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "sample1.par"));
    std::vector<std::string> lines = Apply(FixtureLines("sample1.don"), {Replace(RecordLine(3, 7), "M= 40")});
    folder.Write("sample1.don", JoinLines(lines));
    DravonRun run = RunDravon(folder);
    // Both the reader's own line and the message header must appear, each with the full four-digit
    // code.
    EXPECT_NE(run.output.find("ERREUR lecture fichier = 2105\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Erreur 2105 :"), std::string::npos) << run.output;
}

// The example's files in the folder, at a mesh level written into line 11 of its parameter file.
void WriteExampleAtLevel(const ScratchFolder& folder, int level)
{
    const std::filesystem::path examples(EXAMPLES_DIR);
    folder.Write("message.err", ReadBytes(examples / "message.err"));
    folder.Write("sample1.don", ReadBytes(examples / "sample1.don"));
    std::vector<std::string> par = FixtureLinesAt(examples / "sample1.par");
    char line[80];
    std::snprintf(line, sizeof line, "%12d: niveau de maillage", level);
    par.at(10) = line;
    folder.Write("sample1.par", JoinLines(par));
}

// A run whose mesh outgrows the memory that a limit leaves it ends with the code of the stage
// that ran out, and its text, whichever stage it is; no result file is left behind.
TEST(DravonErrors, ARunBeyondItsMemoryEndsWithTheCodeOfItsStage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps its shadow memory beyond any limit";
#endif
    ScratchFolder folder("dravon");
    WriteExampleAtLevel(folder, 11);
    const DravonRun run = RunCommandLine("cd '" + folder.Path().string() +
                                         "' && ulimit -v 60000 && DRAVON_THREADS=16 '" DRAVON_EXE
                                         "' 9 0 sample1 sample1 </dev/null 2>&1");
    const size_t at = run.output.find("Erreur ");
    ASSERT_NE(at, std::string::npos) << run.output;
    const int code = std::atoi(run.output.c_str() + at + 7);
    EXPECT_TRUE(code == BLOCK_TOO_MANY_CELLS || code == COMPUTE_NETWORK_MEMORY || code == COMPUTE_SOLVE_MEMORY)
        << code << "\n"
        << run.output;
    const std::string expected = "Erreur " + std::to_string(code) + " :\n\n" + FirstLineOfMessage(code);
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    EXPECT_EQ(run.status, code);
    for (const char* extension : {"msh", "val", "mtS"})
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / (std::string("sample1.") + extension))) << extension;
}

// A level far beyond the memory is refused by the sizing of its first pass that would outgrow it,
// before the cells are made: the run takes next to nothing of the 1 GB that its limit allows.
TEST(DravonErrors, ALevelFarBeyondTheMemoryIsRefusedWithoutTakingIt)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer maps its shadow memory beyond any limit";
#endif
    ScratchFolder folder("dravon");
    WriteExampleAtLevel(folder, 1000);
    const DravonRun run =
        RunCommandLine("cd '" + folder.Path().string() +
                       "' && ulimit -v 1000000 && '" DRAVON_EXE "' 9 0 sample1 sample1 </dev/null 2>&1");
    const std::string expected = "Erreur 146 :\n\n" + FirstLineOfMessage(BLOCK_TOO_MANY_CELLS);
    EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
    EXPECT_EQ(run.status, BLOCK_TOO_MANY_CELLS);
    // The largest resident size of the processes this test has started (KiB).
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    EXPECT_LT(usage.ru_maxrss, 256 * 1024);
}

} // namespace
