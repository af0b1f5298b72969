// The state-matrix check of mode 6 on the shipped example, a steel anchor through an insulated
// wall: a stiff network, on which the check's own solve must reach the steady state for its
// verdict to judge the matrices.

#include "DravonRun.h"

#include "solver/matrices/FloatVector.h"
#include "solver/matrices/SparseMatrix.h"
#include "solver/results/StateMatrixTest.h"
#include "solver/ThermalProblem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace dravonrun;
using inputfiles::ScratchFolder;

namespace
{

const char* const PASSED = "\n   *** PAS D'ERREUR ***\n";
const char* const FAILED = "\n   *** ERREUR SUR LES MATRICES D'ETAT ***\n";

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The shipped example as "sample1" in the folder, with its own parameters (the modeler's
// precision, at which the sweeps alone stop far from the steady state of this stiff network: the
// solve ends at it all the same).
void WriteExample(const ScratchFolder& folder)
{
    const std::filesystem::path examples(EXAMPLES_DIR);
    for (const char* name : {"message.err", "sample1.don", "sample1.par"})
        folder.Write(name, inputfiles::ReadBytes(examples / name));
}

std::string File(const ScratchFolder& folder, const char* letter)
{
    return folder.Base() + ".mt" + letter;
}

CSparseMatrix ReadMatrix(const ScratchFolder& folder, const char* letter)
{
    CSparseMatrix m;
    EXPECT_EQ(m.Read(File(folder, letter).c_str()), 0) << letter;
    return m;
}

CFloatVector ReadVector(const ScratchFolder& folder, const char* letter)
{
    CFloatVector v;
    EXPECT_EQ(v.Read(File(folder, letter).c_str()), 0) << letter;
    return v;
}

// The off-diagonal entry of A carrying the largest flow in the stored field.
CMatrixEntry LargestFlowLink(const CSparseMatrix& a, const CFloatVector& x)
{
    CMatrixEntry largest;
    double flow = -1;
    for (int k = 0; k < a.GetEntryCount(); ++k) {
        const CMatrixEntry& e = a.GetEntry(k);
        const double f = std::fabs(e.value * (x[e.row] - x[e.column]));
        if (e.row != e.column && f > flow) {
            flow = f;
            largest = e;
        }
    }
    return largest;
}

// The entry of B with the largest coupling.
CMatrixEntry LargestCoupling(const CSparseMatrix& b)
{
    CMatrixEntry largest;
    for (int k = 0; k < b.GetEntryCount(); ++k) {
        if (std::fabs(b.GetEntry(k).value) > std::fabs(largest.value))
            largest = b.GetEntry(k);
    }
    return largest;
}

// The conductance of a link doubled, the diagonals of its two cells made to balance again:
// a matrix still symmetric and dominant, of another network.
void DoubleLink(CSparseMatrix& a, const CMatrixEntry& link)
{
    const float g = link.value;
    a.SetElement(link.row, link.column, 2 * g);
    a.SetElement(link.column, link.row, 2 * g);
    a.SetElement(link.row, link.row, a.GetValue(link.row, link.row) - g);
    a.SetElement(link.column, link.column, a.GetValue(link.column, link.column) - g);
}

} // namespace

TEST(ExampleStateMatrix, Mode6FindsNoErrorOnTheShippedExample)
{
    ScratchFolder folder("example");
    WriteExample(folder);
    DravonOutput run = RunDravon(folder, 6, "sample1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "\nTest des matrices d'etats\n")) << run.output;
    EXPECT_TRUE(Contains(run.output, PASSED)) << run.output;
    EXPECT_FALSE(Contains(run.output, "ATTENTION")) << run.output;
    // Far inside the check's 0.1 %: the state vector is the solution of the matrices.
    for (const char* line : {"X Delta Solution = ", "S Delta Solution = "}) {
        const auto at = run.output.find(line);
        ASSERT_NE(at, std::string::npos) << run.output;
        EXPECT_LT(std::atof(run.output.c_str() + at + std::string(line).size()), 1e-5) << line;
    }
}

TEST(ExampleStateMatrix, ACorruptedMatrixOfTheShippedExampleIsReported)
{
    ScratchFolder folder("example");
    WriteExample(folder);
    ASSERT_EQ(RunDravon(folder, 4, "sample1").status, 0);
    const CSparseMatrix a = ReadMatrix(folder, "A");
    const CSparseMatrix b = ReadMatrix(folder, "B");
    const CFloatVector x = ReadVector(folder, "X");
    ASSERT_EQ(x.GetSize(), a.GetRows());

    struct Case {
        const char* name;
        const char* letter;
        CSparseMatrix matrix;
    } cases[] = {
        {"as written", "A", a},
        {"the link of the largest flow doubled, its cells balanced", "A", a},
        {"the largest coupling to an ambiance 10 % high", "B", b},
    };
    DoubleLink(cases[1].matrix, LargestFlowLink(a, x));
    const CMatrixEntry coupling = LargestCoupling(b);
    cases[2].matrix.SetElement(coupling.row, coupling.column, 1.1f * coupling.value);

    CThermalProblem problem;
    problem.baseName = folder.Base().c_str();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(c.matrix.Write(File(folder, c.letter).c_str()), 0) << c.name;
        testing::internal::CaptureStdout();
        CStateMatrixCheck check;
        const int code = CheckStateMatrixFiles(problem, &check);
        const std::string printed = testing::internal::GetCapturedStdout();
        // The next case starts from the files as written.
        ASSERT_EQ((c.letter[0] == 'A' ? a : b).Write(File(folder, c.letter).c_str()), 0);
        EXPECT_EQ(code, 0) << c.name;
        EXPECT_FALSE(Contains(printed, "ATTENTION")) << c.name << "\n" << printed;
        const bool corrupted = i > 0;
        EXPECT_EQ(check.passed, !corrupted) << c.name << ": " << check.stateDifference << " "
                                            << check.outputDifference;
        EXPECT_TRUE(Contains(printed, corrupted ? FAILED : PASSED)) << c.name << "\n" << printed;
    }
}
