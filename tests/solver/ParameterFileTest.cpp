/*
 * The tests run the parameter file reader on edited copies of a fixture and check the code it
 * returns and the values it leaves in the problem. ReadEdited is the common path: it applies the
 * edits, writes the result to a scratch folder, points the problem at it and reads. A code of 0
 * means success, and the faulty files come from the table in ParameterFileFaults.h.
 */
#include "solver/InputCodes.h"
#include "solver/ThermalProblem.h"

#include "InputFiles.h"
#include "ParameterFileFaults.h"

#include <gtest/gtest.h>

using namespace inputfiles;

namespace {

// Reads the parameter file made from the modeler's file of a new document with the edits.
int ReadEdited(const std::vector<Edit>& edits, CThermalProblem& problem, const char* fileName = "sample1.par")
{
    // The folder is local to this call, so the file is read before returning; callers look only at
    // the code and at the values in the problem.
    ScratchFolder folder;
    folder.Write(fileName, JoinLines(Apply(FixtureLines("sample1.par"), edits)));
    problem.baseName = folder.Base().c_str();
    return problem.ReadParameters();
}

// Values that the example's parameter file gives none of.
void SetValuesUnlikeTheFile(CThermalProblem& p)
{
    // Each value differs from what the fixture gives, such as mesh level 7 against 3, so a field
    // that the reader skips is noticed.
    p.transient = true;
    p.precision = 0.5f;
    p.maxIterations = 3;
    p.relaxationFactor = 0.25f;
    p.automaticMesh = false;
    p.meshLevel = 7;
    p.timeStep = -2.0f;
    p.endTime = -3.0f;
    p.maxSteps = 4;
    p.displayInterval = -5.0f;
    p.displaySteps = 6;
    p.saveInterval = -7.0f;
    p.saveSteps = 8;
}

TEST(ParameterFile, FileNamesAreBuiltFromTheBaseName)
{
    CThermalProblem p;
    p.baseName = "dir/sample1";
    EXPECT_STREQ(p.FileName("don").GetText(), "dir/sample1.don");
    // The extension is used as given, case included.
    EXPECT_STREQ(p.FileName("PAR").GetText(), "dir/sample1.PAR");
    EXPECT_STREQ(p.MatrixFileName("S").GetText(), "dir/sample1.mtS");
}

TEST(ParameterFile, TheModelersFileReadsWithItsValues)
{
    // Every value of the run comes from the file, whatever the problem held before.
    CThermalProblem p;
    SetValuesUnlikeTheFile(p);
    ASSERT_EQ(ReadEdited({}, p), 0);
    EXPECT_FALSE(p.transient);
    EXPECT_EQ(p.precision, 9.9e-6f);
    EXPECT_EQ(p.maxIterations, 10000);
    EXPECT_EQ(p.relaxationFactor, 1.0f);
    EXPECT_TRUE(p.automaticMesh);
    EXPECT_EQ(p.meshLevel, 3);
    EXPECT_EQ(p.timeStep, 1.0f);
    EXPECT_EQ(p.endTime, 180.0f);
    EXPECT_EQ(p.maxSteps, 10000);
    EXPECT_EQ(p.displayInterval, 300.0f);
    EXPECT_EQ(p.displaySteps, 10000);
    EXPECT_EQ(p.saveInterval, 60.0f);
    EXPECT_EQ(p.saveSteps, 10000);
}

TEST(ParameterFile, ManualMeshOfAnotherLevel)
{
    CThermalProblem p;
    ScratchFolder folder;
    // A second fixture, copied byte for byte; its name must match the base name given below.
    folder.Write("wall.par", ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "wall.par"));
    p.baseName = folder.Base("wall").c_str();
    ASSERT_EQ(p.ReadParameters(), 0);
    EXPECT_FALSE(p.automaticMesh);
    EXPECT_EQ(p.meshLevel, 2);
}

TEST(ParameterFile, WindowsLineEndsAndTheUpperCaseExtensionAreRead)
{
    ScratchFolder folder;
    // Only the upper case name exists, so where file names are case-sensitive the reader has to
    // find it under .PAR. The carriage return left at the end of a line must not spoil its value.
    folder.Write("sample1.PAR", JoinLines(FixtureLines("sample1.par"), "\r\n"));
    CThermalProblem p;
    p.baseName = folder.Base().c_str();
    ASSERT_EQ(p.ReadParameters(), 0);
    EXPECT_EQ(p.meshLevel, 3);
    EXPECT_EQ(p.precision, 9.9e-6f);
}

TEST(ParameterFile, MissingFile)
{
    ScratchFolder folder;
    CThermalProblem p;
    p.baseName = folder.Base().c_str();
    EXPECT_EQ(p.ReadParameters(), PAR_NOT_OPENED);
    // The folder is empty, so the data file is missing too, yet the code reported is that of the
    // parameter file.
    EXPECT_EQ(p.ReadInputs(), PAR_NOT_OPENED);
}

// One row per code and cause: the fixture with one change.
TEST(ParameterFile, EveryFaultGivesItsCode)
{
    for (const FaultCase& c : ParameterFileFaults()) {
        // A new problem for each row, so that nothing read from one faulty file carries over to
        // the next.
        CThermalProblem p;
        EXPECT_EQ(ReadEdited(c.edits, p), c.code) << c.name;
    }
}

struct LimitCase {
    const char* name;
    std::vector<Edit> edits;
    float precision;
    int maxIterations;
    int maxSteps;
    int displaySteps;
    int saveSteps;
};

TEST(ParameterFile, ValuesAreHeldToTheirLimits)
{
    const LimitCase cases[] = {
        {"as written", {}, 9.9e-6f, 10000, 10000, 10000, 10000},
        {"precision 0", {Replace(6, "0.0")}, 3e-7f, 10000, 10000, 10000, 10000},
        {"negative precision", {Replace(6, "-1.0e-003")}, 3e-7f, 10000, 10000, 10000, 10000},
        {"precision just above the floor", {Replace(6, "4e-7")}, 4e-7f, 10000, 10000, 10000, 10000},
        {"counts of 0", {Replace(7, "0"), Replace(15, "0"), Replace(17, "0"), Replace(19, "0")}, 9.9e-6f, 1, 1, 1, 1},
        {"negative counts", {Replace(7, "-5"), Replace(15, "-1"), Replace(17, "-9"), Replace(19, "-3")}, 9.9e-6f, 1, 1,
         1, 1},
        {"lines after the 19th are not read", {Insert(21, "garbage"), Insert(21, "more")}, 9.9e-6f, 10000, 10000,
         10000, 10000},
    };
    for (const LimitCase& c : cases) {
        CThermalProblem p;
        ASSERT_EQ(ReadEdited(c.edits, p), 0) << c.name;
        EXPECT_EQ(p.precision, c.precision) << c.name;
        EXPECT_EQ(p.maxIterations, c.maxIterations) << c.name;
        EXPECT_EQ(p.maxSteps, c.maxSteps) << c.name;
        EXPECT_EQ(p.displaySteps, c.displaySteps) << c.name;
        EXPECT_EQ(p.saveSteps, c.saveSteps) << c.name;
    }
}

TEST(ParameterFile, FlagsFollowTheirLines)
{
    CThermalProblem p;
    ASSERT_EQ(ReadEdited({Replace(3, "           1"), Replace(10, "           2"), Replace(8, "7.5")}, p), 0);
    EXPECT_TRUE(p.transient);
    EXPECT_FALSE(p.automaticMesh); // only 1 means automatic
    EXPECT_EQ(p.relaxationFactor, 1.0f); // the relaxation parameter acts nowhere

    CThermalProblem steady;
    ASSERT_EQ(ReadEdited({Replace(13, "0")}, steady), 0); // a steady run needs no time step
    EXPECT_EQ(steady.timeStep, 0.0f);
}

TEST(ParameterFile, ValuesBeforeAFaultyLineAreKept)
{
    CThermalProblem p;
    ASSERT_EQ(ReadEdited({Replace(11, "           5"), KeepFirst(16)}, p), PAR_DISPLAY_MISSING);
    EXPECT_EQ(p.meshLevel, 5);
    EXPECT_EQ(p.endTime, 180.0f);
}

} // namespace
