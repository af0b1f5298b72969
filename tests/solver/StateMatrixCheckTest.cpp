// The mode-6 check of the state-space files: matrices and vectors written by hand, read back,
// solved and compared.

#include "StateSpaceModel.h"

#include "solver/matrices/JacobiSolve.h"
#include "solver/files/MatrixFile.h"
#include "solver/results/StateMatrixTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace statespace;

namespace
{

void WriteMatrix(const CModel& model, const char* letter, int rows, int columns, const std::vector<Entry>& entries)
{
    // The sizes are set after Build because the entries need not reach the last row or column: D
    // of OneCell has one entry at (1, 0) but must be 2 x 2. An empty list gives a matrix of zeros.
    CSparseMatrix m = Build(entries);
    m.SetSize(rows);
    m.SetColumns(columns);
    // ASSERT_EQ leaves this helper, not the test that called it.
    ASSERT_EQ(m.Write(model.File(letter).c_str()), 0) << letter;
}

void WriteVector(const CModel& model, const char* letter, const std::vector<float>& values)
{
    ASSERT_EQ(Vector(values).Write(model.File(letter).c_str()), 0) << letter;
}

// One cell between two ambiances (inputs 0 and 1) of conductances g0 and g1; output 1 is the
// heat flow entering through the face of input 0. Every file agrees with the others.
struct OneCell {
    // Half of a 200 mm wall of conductivity 1.75 in series with a surface resistance: 1 / (0.1 /
    // 1.75 + 0.11) = 5.983, and 8.537 with 0.06.
    float g0 = 5.9829f, g1 = 8.5366f;
    float t0 = 20, t1 = -10;
    // The balance of the cell, (119.66 - 85.37) / 14.52 = 2.36 C. Members are initialised in the
    // order of declaration, so x has to follow the four values it uses.
    float x = (g0 * t0 + g1 * t1) / (g0 + g1);

    void Write(const CModel& model) const
    {
        // The signs follow A x + B u = 0 for the steady state and S = H x + D u for the outputs.
        // Output 1 is g0 t0 - g0 x, about 105.5 W; output 0 has no entries in H or D, so its value
        // in S is 0.
        WriteMatrix(model, "A", 1, 1, {{0, 0, -(g0 + g1)}});
        WriteMatrix(model, "B", 1, 2, {{0, 0, g0}, {0, 1, g1}});
        WriteMatrix(model, "D", 2, 2, {{1, 0, g0}});
        WriteMatrix(model, "H", 2, 1, {{1, 0, -g0}});
        WriteVector(model, "U", {t0, t1});
        WriteVector(model, "X", {x});
        WriteVector(model, "S", {0, g0 * (t0 - x)});
    }
};

struct CheckRun {
    int code = -1;
    CStateMatrixCheck check;
    std::string printed;
};

// Collects the return code, the measured differences and the text, which the check prints to
// stdout. The two results are separate: a code of 0 means the comparison took place, and
// check.passed tells how it ended.
CheckRun RunCheck(const CModel& model)
{
    CheckRun run;
    testing::internal::CaptureStdout();
    run.code = CheckStateMatrixFiles(model.problem, &run.check);
    run.printed = testing::internal::GetCapturedStdout();
    return run;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Both verdicts contain "***", which the tests of failing runs look for to show that no verdict
// was printed.
const char* const PASSED = "\n   *** PAS D'ERREUR ***\n";
const char* const FAILED = "\n   *** ERREUR SUR LES MATRICES D'ETAT ***\n";

} // namespace

TEST(StateMatrixCheck, ConsistentFilesPass)
{
    // The model serves for its folder and file names. Its block gets no grid, and the number of
    // cells comes from the files, so the two-cell tests below use one block as well.
    CModel model(1);
    OneCell().Write(model);
    CheckRun run = RunCheck(model);
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.check.passed);
    EXPECT_LE(run.check.stateDifference, 1e-5);
    EXPECT_LE(run.check.outputDifference, 1e-5);
    // The heading is 27 characters long with its two line breaks, and nothing may be printed
    // before it.
    EXPECT_EQ(run.printed.substr(0, 27), "\nTest des matrices d'etats\n");
    EXPECT_TRUE(Contains(run.printed, "\n   X Delta Solution = ")) << run.printed;
    // Matches an exponent from -01 to -09, the size expected of rounding in single precision.
    EXPECT_TRUE(Contains(run.printed, "e-0")) << run.printed;
    EXPECT_TRUE(Contains(run.printed, "   S Delta Solution = ")) << run.printed;
    // The verdict must be the last thing printed.
    EXPECT_EQ(run.printed.substr(run.printed.size() - std::string(PASSED).size()), PASSED);
    EXPECT_FALSE(Contains(run.printed, "ATTENTION")) << run.printed;
}

TEST(StateMatrixCheck, DifferencesAboveATenthOfAPerCentAreReported)
{
    // An empty x or s leaves the consistent file in place, so each case disturbs one side. An
    // error of 1 % is ten times the limit. The last case sets 5 against a computed 0, where
    // dividing by the computed value would not work.
    struct Case {
        const char* name;
        std::vector<float> x, s;
    } cases[] = {
        {"state off by 1 %", {OneCell().x * 1.01f}, {}},
        {"state of zeros", {0}, {}},
        {"outputs off by 1 %", {}, {0, OneCell().g0 * (20 - OneCell().x) * 1.01f}},
        {"outputs of zeros", {}, {0, 0}},
        {"an output where H and D give none", {}, {5, OneCell().g0 * (20 - OneCell().x)}},
    };
    for (const Case& c : cases) {
        // A new model empties the folder, so no altered file carries over from the case before.
        CModel model(1);
        OneCell().Write(model);
        if (!c.x.empty())
            WriteVector(model, "X", c.x);
        if (!c.s.empty())
            WriteVector(model, "S", c.s);
        CheckRun run = RunCheck(model);
        // Files that disagree are a finding, not a failure to run, so the code stays 0.
        EXPECT_EQ(run.code, 0) << c.name;
        EXPECT_FALSE(run.check.passed) << c.name;
        EXPECT_TRUE(Contains(run.printed, FAILED)) << c.name << "\n" << run.printed;
        EXPECT_FALSE(Contains(run.printed, "PAS D'ERREUR")) << c.name;
    }
}

TEST(StateMatrixCheck, FilesThatCannotBeUsedEndTheRunWithTheirCode)
{
    // The malformed cases are of two kinds: files broken in themselves, such as a header
    // announcing an entry that does not follow, and readable files whose sizes do not fit the
    // others, such as B with two rows for one cell. Both end with the same code. A without its
    // diagonal belongs here too, because a Jacobi solve divides by it.
    struct Case {
        const char* name;
        const char* letter;
        const char* bytes; // nullptr: the file is removed
        int code;
    } cases[] = {
        {"A missing", "A", nullptr, MATRIX_FILE_NOT_OPENED},
        {"B missing", "B", nullptr, MATRIX_FILE_NOT_OPENED},
        {"D missing", "D", nullptr, MATRIX_FILE_NOT_OPENED},
        {"H missing", "H", nullptr, MATRIX_FILE_NOT_OPENED},
        {"S missing", "S", nullptr, MATRIX_FILE_NOT_OPENED},
        {"U missing", "U", nullptr, MATRIX_FILE_NOT_OPENED},
        {"X missing", "X", nullptr, MATRIX_FILE_NOT_OPENED},
        {"A short", "A", "     1     1     1\n", MATRIX_FILE_MALFORMED},
        {"U short", "U", "     2     1     2\n     0     0   2.000000000000e+001\n", MATRIX_FILE_MALFORMED},
        {"X empty", "X", "", MATRIX_FILE_MALFORMED},
        {"X not a number", "X", "     1     1     1\n     0     0   nan\n", MATRIX_FILE_MALFORMED},
        {"U of three inputs", "U", "     3     1     3\n     0     0   1\n     1     0   1\n     2     0   1\n",
         MATRIX_FILE_MALFORMED},
        {"X of two cells", "X", "     2     1     2\n     0     0   1\n     1     0   1\n", MATRIX_FILE_MALFORMED},
        {"S of one output", "S", "     1     1     1\n     0     0   1\n", MATRIX_FILE_MALFORMED},
        {"B of two cells", "B", "     2     2     1\n     0     0   1\n", MATRIX_FILE_MALFORMED},
        {"A not square", "A", "     1     2     1\n     0     0   -1\n", MATRIX_FILE_MALFORMED},
        {"A without its diagonal", "A", "     1     1     0\n", MATRIX_FILE_MALFORMED},
    };
    for (const Case& c : cases) {
        CModel model(1);
        OneCell().Write(model);
        const std::string file = model.File(c.letter);
        // Tests the pointer, not the text: "" in "X empty" writes a file of no bytes, while
        // nullptr removes it.
        if (c.bytes)
            WriteText(file, c.bytes);
        else
            std::filesystem::remove(file);
        CheckRun run = RunCheck(model);
        EXPECT_EQ(run.code, c.code) << c.name;
        EXPECT_FALSE(Contains(run.printed, "***")) << c.name << "\n" << run.printed;
    }
}

TEST(StateMatrixCheck, AnAsymmetricMatrixIsReportedAndChecked)
{
    // Two cells, each towards one ambiance, exchanging 1 W/K one way and 1.2 W/K the other.
    CModel model(1);
    // Each row balances with its 2 W/K in B: -3 + 1 + 2 = 0 and 1.2 - 3.2 + 2 = 0. The diagonals 3
    // and 3.2 exceed 1 and 1.2, so the symmetry warning is the one expected.
    WriteMatrix(model, "A", 2, 2, {{0, 0, -3}, {0, 1, 1}, {1, 0, 1.2f}, {1, 1, -3.2f}});
    WriteMatrix(model, "B", 2, 2, {{0, 0, 2}, {1, 1, 2}});
    WriteMatrix(model, "D", 1, 2, {});
    WriteMatrix(model, "H", 1, 2, {});
    WriteVector(model, "U", {10, 20});
    // -3 x0 + x1 = -20, 1.2 x0 - 3.2 x1 = -40.
    const float x1 = (40 + 1.2f * 20 / 3) / (3.2f - 1.2f / 3);
    // Putting x0 = (20 + x1) / 3 into the second equation gives x1 = 48 / 2.8 = 17.143, then x0 =
    // 12.381.
    WriteVector(model, "X", {(20 + x1) / 3, x1});
    WriteVector(model, "S", {0});
    CheckRun run = RunCheck(model);
    EXPECT_EQ(run.code, 0);
    // \351 is the single Latin-1 byte of the accented e, so the comparison fails if the message is
    // printed in UTF-8.
    EXPECT_TRUE(Contains(run.printed, "ATTENTION : A n'est pas sym\351trique !\n")) << run.printed;
    EXPECT_FALSE(Contains(run.printed, "diagonal dominante")) << run.printed;
    // The warning does not decide the verdict: the solution still agrees with X.
    EXPECT_TRUE(Contains(run.printed, PASSED)) << run.printed;
}

TEST(StateMatrixCheck, ASolveThatBreaksDownEndsTheRunWithItsCode)
{
    CModel model(1);
    // With 1 on the diagonal and 1000 beside it, each Jacobi sweep multiplies the error by 1000.
    WriteMatrix(model, "A", 2, 2, {{0, 0, 1}, {0, 1, 1000}, {1, 0, 1000}, {1, 1, 1}});
    WriteMatrix(model, "B", 2, 1, {{0, 0, 1}, {1, 0, 1}});
    WriteMatrix(model, "D", 1, 1, {});
    WriteMatrix(model, "H", 1, 2, {});
    WriteVector(model, "U", {1});
    WriteVector(model, "X", {1, 1});
    WriteVector(model, "S", {0});
    CheckRun run = RunCheck(model);
    EXPECT_EQ(run.code, JACOBI_DIVERGED);
    // Both rows fail the dominance test, but the first alone is printed. The warning comes out
    // even though the solve then fails.
    EXPECT_TRUE(Contains(run.printed, "line 0, diag = 1.000000 sum = 1000.000000\n")) << run.printed;
    EXPECT_TRUE(Contains(run.printed, "ATTENTION : A n'est pas diagonal dominante !\n")) << run.printed;
    EXPECT_FALSE(Contains(run.printed, "***")) << run.printed;
}

TEST(StateMatrixCheck, TemperaturesAreComparedToTheFieldNotCellByCell)
{
    // Two cells, one at 10 C, one near 0 C: 0.2 millidegree off on the second is nothing next to
    // the field, though a fifth of that cell's temperature.
    CModel model(1);
    WriteMatrix(model, "A", 2, 2, {{0, 0, -1}, {1, 1, -1}});
    WriteMatrix(model, "B", 2, 2, {{0, 0, 1}, {1, 1, 1}});
    WriteMatrix(model, "D", 1, 2, {});
    WriteMatrix(model, "H", 1, 2, {});
    WriteVector(model, "U", {10, 0.0012f});
    WriteVector(model, "S", {0});
    // Differences are measured against the 10 C of the field, with a limit of 0.001: 0.0002 / 10 =
    // 0.00002 passes, 0.02 / 10 = 0.002 and 0.1 / 10 = 0.01 do not.
    struct Case {
        const char* name;
        std::vector<float> x;
        bool passed;
    } cases[] = {
        {"near 0 C", {10, 0.001f}, true},
        {"0.02 C off", {10, 0.0212f}, false},
        {"off by 1 % at 10 C", {10.1f, 0.0012f}, false},
    };
    for (const Case& c : cases) {
        // Replaces X alone; the other files serve all three cases.
        WriteVector(model, "X", c.x);
        CheckRun run = RunCheck(model);
        EXPECT_EQ(run.code, 0) << c.name;
        EXPECT_EQ(run.check.passed, c.passed) << c.name << "\n" << run.printed;
        EXPECT_TRUE(Contains(run.printed, c.passed ? PASSED : FAILED)) << c.name;
    }
}
