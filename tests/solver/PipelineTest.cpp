/*
 * Checks the thermal computation from input files to results, and some of its steps alone, by
 * their return codes, files, console text and numbers. Two tests start the built program through a
 * shell in a scratch folder. Others use SolverRun to take a document and a parameter file through
 * Compute and then read the averages or the matrix files. The rest mostly fill a problem in memory
 * with ProblemBuilder and call single steps such as PrepareConditions or ComputeResults. Flows are
 * signed throughout: positive into the body, negative out of it, so the two sides of a wall
 * cancel.
 */
#include "solver/ThermalProblem.h"

#include "solver/ComputeCodes.h"
#include "solver/mesh/FaceExchange.h"
#include "solver/matrices/FloatVector.h"
#include "solver/files/MatrixFile.h"
#include "solver/matrices/SparseMatrix.h"
#include "tests/solver/InputFiles.h"
#include "tests/solver/ProblemBuilder.h"
#include "tests/solver/SolverRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using inputfiles::ReadBytes;
using inputfiles::ScratchFolder;

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    // Searching resumes after the whole match, so matches never overlap: 80 backspaces in a row
    // count as two runs of 40, not 41. The searched text must not be empty, or the position would
    // not advance.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The lines of a values file after its version and its time: one vertex each.
std::vector<std::string> ValueLines(const fs::path& file)
{
    std::istringstream values(ReadBytes(file));
    std::string line;
    std::getline(values, line);
    std::getline(values, line);
    std::vector<std::string> lines;
    // A file of two lines or fewer gives an empty list, on which a loop over the values checks
    // nothing; callers therefore also check the size.
    while (std::getline(values, line))
        lines.push_back(line);
    return lines;
}

// The tolerance is a fraction of the expected value: 105.528 with 1e-3 allows about 0.106 either
// way. The absolute value keeps the bound positive for outgoing flows. An expected 0 would allow
// no deviation at all, so zeros are compared with an absolute bound instead.
void ExpectRelative(double value, double expected, double tolerance, const char* what)
{
    EXPECT_NEAR(value, expected, std::fabs(expected) * tolerance) << what;
}

} // namespace

TEST(Pipeline, DravonRunsANewDocument)
{
    ScratchFolder folder("compute");
    for (const char* name : {"sample1.don", "sample1.par"})
        fs::copy_file(fs::path(TEST_DATA_DIR) / name, folder.Path() / name);
    fs::copy_file(fs::path(EXAMPLES_DIR) / "message.err", folder.Path() / "message.err");
    // The cd makes the bare name sample1 resolve inside the scratch folder, where the results are
    // looked for afterwards. With /dev/null as input, a read from the console meets end of file
    // instead of waiting for a key.
    const std::string command = "cd '" + folder.Path().string() + "' && '" + DRAVON_EXE +
                                "' 9 0 sample1 sample1 < /dev/null > console.txt";
    const int status = std::system(command.c_str());
    // The exit status has a meaning only if the process ended by itself and not by a signal, so
    // this must hold before WEXITSTATUS is used.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string console = ReadBytes(folder.Path() / "console.txt");
    // Twelve bars of 40 characters, each drawn over the last; the last one full.
    EXPECT_EQ(Count(console, std::string(40, '\b')), 12);
    EXPECT_NE(console.find(std::string(40, '\b') + std::string(40, '*') + "\n"), std::string::npos) << console;
    EXPECT_NE(console.find("\n\nTemps global de calcul : "), std::string::npos) << console;
    EXPECT_NE(console.find(" s (216 mailles)\n"), std::string::npos) << console;
    EXPECT_NE(console.find("\nGlobal Elapsed Time : "), std::string::npos) << console;
    // A mode 4 run prints this heading; it must not show up here.
    EXPECT_EQ(console.find("Definition du maillage"), std::string::npos);
    for (const char* name : {"sample1.msh", "sample1.val", "sample1.mtS"})
        EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;
    // A uniform 20 degC: every value of the values file.
    const std::vector<std::string> values = ValueLines(folder.Path() / "sample1.val");
    for (const std::string& line : values)
        EXPECT_EQ(line, "1 2.000000e+001");
    // Without this, an empty values file would pass the loop above.
    EXPECT_GT(values.size(), 0u);
}

TEST(Pipeline, DravonRunsTheShippedExample)
{
    // A steel anchor through an insulated wall between 20 degC inside and -10 degC outside: the
    // heat that enters on one side leaves on the other.
    ScratchFolder folder("compute");
    for (const char* name : {"sample1.don", "sample1.par", "message.err"})
        fs::copy_file(fs::path(EXAMPLES_DIR) / name, folder.Path() / name);
    const std::string command = "cd '" + folder.Path().string() + "' && '" + DRAVON_EXE +
                                "' 9 0 sample1 sample1 < /dev/null > console.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadBytes(folder.Path() / "console.txt");
    for (const char* name : {"sample1.msh", "sample1.val", "sample1.mtS"})
        EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;
    CFloatVector s;
    ASSERT_EQ(s.Read((folder.Path() / "sample1.mtS").string().c_str()), 0);
    ASSERT_EQ(s.GetSize(), 4);
    // Rules out a run without any heat flow, whose two zeros would balance perfectly in the next
    // check.
    EXPECT_GT(s[1], 0.5f);
    EXPECT_NEAR(s[1] + s[2], 0.0, 0.01 * s[1]);
    // No surface temperature lies outside the two ambiances.
    const std::vector<std::string> values = ValueLines(folder.Path() / "sample1.val");
    for (size_t n = 0; n < values.size(); ++n) {
        // Skips the leading "1 " of a line such as "1 2.000000e+001" to reach the temperature.
        const double t = std::strtod(values[n].c_str() + 2, nullptr);
        EXPECT_GE(t, -10.0) << values[n] << " on line " << n + 3;
        EXPECT_LE(t, 20.0) << values[n] << " on line " << n + 3;
    }
    EXPECT_GT(values.size(), 100u);
}

TEST(Pipeline, WallBetweenTwoAmbiances)
{
    // 200 mm of lambda 1.75 between 20 degC / R 0.11 and -10 degC / R 0.06 through 1 m2:
    // 30 / (0.11 + 0.2 / 1.75 + 0.06) W.
    SolverRun run("wall_1d.don", "analytic.par");
    ASSERT_EQ(run.Compute(), 0);
    const CFloatVector s = run.Averages();
    ASSERT_EQ(s.GetSize(), 6);
    ExpectRelative(s[1], 105.528, 1e-3, "flow in");
    ExpectRelative(s[2], -105.528, 1e-3, "flow out");
    // The surface temperatures follow from the flow and the resistance in front of each: 20 -
    // 105.528 x 0.11 = 8.392 inside and -10 + 105.528 x 0.06 = -3.668 outside.
    ExpectRelative(s[3], 8.392, 1e-3, "inner surface");
    ExpectRelative(s[4], -3.668, 1e-3, "outer surface");
    EXPECT_EQ(s[0], 0.0f);
    EXPECT_EQ(s[5], 0.0f); // an output that no face names
    EXPECT_TRUE(run.Exists("msh"));
    EXPECT_TRUE(run.Exists("val"));
    EXPECT_EQ(run.problem.blocks.GetSize(), 0); // freed at the end
    EXPECT_FLOAT_EQ(run.problem.precision, 9.9e-6f);
}

TEST(Pipeline, TwoLayerWall)
{
    // 200 mm of lambda 1.75 and 100 mm of lambda 0.04 in two touching blocks; output 5 averages
    // the face temperature of the interface.
    SolverRun run("wall_two_layers.don", "analytic.par");
    ASSERT_EQ(run.Compute(), 0);
    const CFloatVector s = run.Averages();
    // The resistances add up in series: 30 / (0.11 + 0.2 / 1.75 + 0.1 / 0.04 + 0.06) = 10.775.
    ExpectRelative(s[1], 10.775, 1e-3, "flow in");
    ExpectRelative(s[2], -10.775, 1e-3, "flow out");
    // The temperature drop up to the contact is 10.775 x (0.11 + 0.2 / 1.75) = 2.42, which leaves
    // 17.58.
    ExpectRelative(s[5], 17.58, 1e-3, "interface");
    ExpectRelative(s[3], 20.0 - 10.775 * 0.11, 1e-3, "inner surface");
}

TEST(Pipeline, ImposedFluxAgainstAnImposedTemperature)
{
    // 1000 W/m2 into 200 mm of lambda 1.75 held at 0 degC on the other side: the heated surface
    // is at F d / lambda.
    SolverRun run("imposed_flux.don", "analytic.par");
    ASSERT_EQ(run.Compute(), 0);
    const CFloatVector s = run.Averages();
    ExpectRelative(s[1], 1000.0, 1e-3, "imposed flow");
    ExpectRelative(s[2], -1000.0, 1e-3, "flow out");
    ExpectRelative(s[3], 1000.0 * 0.2 / 1.75, 1e-3, "heated surface");
    // Zero is expected here, so the bound is absolute.
    EXPECT_NEAR(s[4], 0.0f, 1e-3f);
}

// No closed formula is used for these bodies: the run of the undivided one is the reference for
// the run of its two halves. Both use the same parameter file, so a difference comes from the cut
// and the meshes it leads to.
TEST(Pipeline, SplittingABlockKeepsTheHeatFlow)
{
    struct Row {
        const char* whole;
        const char* halves;
    };
    // A slab whose heat leaves through half of its face (a 2-D field), and a 5 x 5 mm steel bar
    // whose halves touch over their 5 x 5 mm ends, with cells of 2.5 x 2.5 mm after the first
    // pass.
    for (const Row row : {Row{"split_whole.don", "split_halves.don"}, Row{"bar_whole.don", "bar_halves.don"}}) {
        SolverRun whole(row.whole, "tight.par");
        SolverRun halves(row.halves, "tight.par");
        ASSERT_EQ(whole.Compute(), 0) << row.whole;
        ASSERT_EQ(halves.Compute(), 0) << row.halves;
        const CFloatVector a = whole.Averages();
        const CFloatVector b = halves.Averages();
        // The bounds below scale with the flow of the whole body, so a zero flow would make the
        // comparison worthless.
        ASSERT_GT(std::fabs(a[1]), 0.0f) << row.whole;
        EXPECT_NEAR(b[1], a[1], std::fabs(a[1]) * 5e-3) << row.halves << ": flow in";
        EXPECT_NEAR(b[2], a[2], std::fabs(a[2]) * 5e-3) << row.halves << ": flow out";
    }
}

TEST(Pipeline, StateSpaceMatricesDescribeTheRelaxedNetwork)
{
    SolverRun run("split_halves.don", "analytic.par", 4);
    ASSERT_EQ(run.Compute(), 0);
    EXPECT_NE(run.console.str().find("Definition du maillage\n\n"), std::string::npos);
    for (const char* letter : {"mtA", "mtB", "mtD", "mtG", "mtH", "mtU", "mtX", "mtS"})
        EXPECT_TRUE(run.Exists(letter)) << letter;
    CSparseMatrix a, b;
    ASSERT_EQ(a.Read(run.File("mtA").c_str()), 0);
    ASSERT_EQ(b.Read(run.File("mtB").c_str()), 0);
    EXPECT_TRUE(a.IsSymmetric());
    CFloatVector u;
    ASSERT_EQ(u.Read(run.File("mtU").c_str()), 0);
    // Every row of A and the PT and DI columns of B sum to about 0.
    std::vector<double> rowSum(static_cast<size_t>(a.GetRows()), 0.0);
    // Sums of absolute values per row, which scale the rounding allowed when large terms of
    // opposite sign cancel.
    std::vector<double> rowScale(rowSum.size(), 0.0);
    for (int e = 0; e < a.GetEntryCount(); ++e) {
        rowSum[a.GetEntry(e).row] += a.GetEntry(e).value;
        rowScale[a.GetEntry(e).row] += std::fabs(a.GetEntry(e).value);
    }
    for (int e = 0; e < b.GetEntryCount(); ++e) {
        const int input = b.GetEntry(e).column;
        // A column number of B is directly an index into the inputs. With all cells and all
        // ambiances at one temperature no heat flows, which is why the A and B terms of a row
        // cancel. Inputs of other types take no part in that balance and are left out.
        const int type = run.problem.inputs[input].type;
        if (type == FACE_TYPE_PT || type == FACE_TYPE_DI)
            rowSum[b.GetEntry(e).row] += b.GetEntry(e).value;
    }
    for (size_t r = 0; r < rowSum.size(); ++r)
        EXPECT_NEAR(rowSum[r], 0.0, 1e-5 * rowScale[r]) << "row " << r;
    // Every header counts its entry lines.
    for (const char* letter : {"mtA", "mtB", "mtD", "mtG", "mtH"}) {
        std::istringstream file(ReadBytes(run.File(letter)));
        // Starting at -1 makes an empty file fail: nothing is extracted, and -1 differs from its 0
        // lines.
        int rows = 0, columns = 0, entries = -1;
        file >> rows >> columns >> entries;
        std::string line;
        int lines = 0;
        // The extraction stops before the end of the header line; this takes the remainder, which
        // would otherwise count as an entry.
        std::getline(file, line);
        while (std::getline(file, line))
            ++lines;
        EXPECT_EQ(entries, lines) << letter;
    }
}

TEST(Pipeline, ProblemMatrixOfAWall)
{
    // Inputs 1 and 2 are the two ambiances of the wall; 0, 3 and 4 are named by no face. The
    // conductance between the ambiances is 1 / (0.11 + 0.2 / 1.75 + 0.06) W/K.
    SolverRun run("wall_1d.don", "analytic.par", 1);
    // Puts a file under the name of the values file before the run, so that its absence afterwards
    // shows that Compute removed it, not just that none was written.
    fs::copy_file(fs::path(TEST_DATA_DIR) / "wall_1d.don", run.folder.Path() / "sample1.val");
    ASSERT_EQ(run.Compute(), 0);
    const std::string console = run.console.str();
    // Twelve passes and five inputs over a bar of 12 + 4 steps: drawn 17 times, full at the end.
    EXPECT_EQ(Count(console, std::string(40, '\b')), 17);
    EXPECT_NE(console.find(std::string(40, '\b') + std::string(40, '*') + "\n"), std::string::npos);
    EXPECT_TRUE(run.Exists("msh"));
    EXPECT_FALSE(run.Exists("val")); // an older values file would not match the new mesh file
    CSparseMatrix p;
    ASSERT_EQ(p.Read(run.File("mtP").c_str()), 0);
    const double g = 1.0 / (0.11 + 0.2 / 1.75 + 0.06);
    // Each column holds the flows caused by 1 degC on one ambiance, with g about 3.518 W/K.
    // Applied to 20 and -10 degC, the first row gives 20 g + 10 g = 105.528 W, the flow of the
    // same wall in WallBetweenTwoAmbiances.
    ExpectRelative(p.GetValue(1, 1), g, 2e-3, "P(1, 1)");
    ExpectRelative(p.GetValue(2, 1), -g, 2e-3, "P(2, 1)");
    ExpectRelative(p.GetValue(1, 2), -g, 2e-3, "P(1, 2)");
    ExpectRelative(p.GetValue(2, 2), g, 2e-3, "P(2, 2)");
    // The inputs that no face names leave no entries, not even stored zeros.
    EXPECT_EQ(p.GetEntryCount(), 4);
}

TEST(Pipeline, ProblemMatrixNeedsAnOutputForEveryInput)
{
    struct Row {
        const char* name;
        float neighbourHeight; // of a block against face 3; 0 for none
        int code;
    };
    const Row rows[] = {
        {"input 2 on a face, without an output 2 to stand for it", 0.0f, COMPUTE_TOO_FEW_OUTPUTS},
        {"covered whole by a touching block, the face stands for no input", 1.0f, 0},
        {"covered over half of it, the rest of the face stands for its input", 0.5f, COMPUTE_TOO_FEW_OUTPUTS},
    };
    for (const Row& row : rows) {
        ProblemBuilder t({"1"}, {{FACE_TYPE_NH}, {FACE_TYPE_PT, 20.0f, 8.0f}, {FACE_TYPE_DI, 0.0f}}, 2);
        // Outputs 0 and 1 exist, so input 1 has its counterpart and input 2 has none.
        t.p.outputCount = 2;
        t.p.outputs.SetSize(3);
        t.Block(0, 0, 0, 0, 1, 1, 1);
        // Block 1 starts at x = 1, against face 3 of block 0, or at x = 5, clear of it. Its size
        // along y decides how much of that face it covers.
        t.Block(1, row.neighbourHeight > 0.0f ? 1.0f : 5.0f, 0, 0, 1,
                row.neighbourHeight > 0.0f ? row.neighbourHeight : 1.0f, 1);
        t.FaceInput(0, 2, 1);
        t.FaceInput(0, 3, 2);
        t.p.mode = 1;
        t.p.FindBlockContacts(t.p.blocks);
        // Two cells along y let a neighbour of height 0.5 cover exactly the lower one, while the
        // upper one stays on input 2.
        t.Mesh(0, 1, 2, 1);
        t.Mesh(1, 1, 1, 1);
        t.p.MarkAmbianceCells();
        EXPECT_EQ(t.p.PrepareConditions(), row.code) << row.name;
    }
}

TEST(Pipeline, OutputsStandForTheInputsInTheProblemMatrixMode)
{
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}, {FACE_TYPE_PT, 20.0f, 8.0f}, {FACE_TYPE_DI, 0.0f}, {FACE_TYPE_PT, 5.0f, 8.0f}},
                     2);
    t.p.outputCount = 4;
    t.p.outputs.SetSize(5);
    for (int o = 0; o < 5; ++o) {
        t.p.outputs[o].id = o < 4 ? o : -1;
        // Starts from another type than the one expected, so that the check for FACE_TYPE_MF below
        // shows that PrepareConditions set it.
        t.p.outputs[o].type = FACE_TYPE_MV;
    }
    t.Block(0, 0, 0, 0, 1, 1, 1);
    t.Block(1, 1, 0, 0, 1, 2, 1);
    t.FaceInput(0, 2, 1);
    t.FaceInput(1, 3, 2);
    t.FaceInput(0, 3, 3); // touches block 1: stands for nothing
    // Gives every face of block 0 a second output record, which PrepareConditions has to clear in
    // this mode.
    for (int f = 0; f < 6; ++f)
        t.p.blocks[0].faces[f].outputs[1].id = 3;
    t.p.FindBlockContacts(t.p.blocks);
    t.p.mode = 1;
    ASSERT_EQ(t.p.PrepareConditions(), 0);
    EXPECT_EQ(t.p.inputs[0].type, FACE_TYPE_NH);
    EXPECT_EQ(t.p.inputs[1].type, FACE_TYPE_PT);
    EXPECT_EQ(t.p.inputs[3].type, FACE_TYPE_PT); // named by a face, even one in contact
    for (int o = 0; o < 4; ++o)
        EXPECT_EQ(t.p.outputs[o].type, FACE_TYPE_MF) << o;
    // Output j collects the PT and DI faces of input j and nothing else.
    EXPECT_EQ(t.p.blocks[0].faces[2].outputs[0].id, 1);
    EXPECT_EQ(t.p.blocks[1].faces[3].outputs[0].id, 2);
    EXPECT_EQ(t.p.blocks[0].faces[3].outputs[0].id, -1);
    EXPECT_EQ(t.p.blocks[0].faces[2].outputs[1].id, -1);
    // No cells are meshed in this test, so the areas come from the boxes: 1 x 1 for face 2 of
    // block 0 and 2 x 1 for face 3 of block 1. Output 3 gets none, as the only face on input 3 is
    // in contact.
    EXPECT_FLOAT_EQ(t.p.outputs[1].area, 1.0f);
    EXPECT_FLOAT_EQ(t.p.outputs[2].area, 2.0f);
    EXPECT_EQ(t.p.outputs[3].area, 0.0f);
    EXPECT_EQ(t.p.problemMatrix.GetRows(), 4);
    EXPECT_EQ(t.p.problemMatrix.GetColumns(), 4);
}

TEST(Pipeline, AveragesCountEveryRecordOfAFace)
{
    // One cell of 1 m3 with 10 W entering through face 2: records 0 and 1 of the face both name
    // output 1, record 2 names output 2. Output 3 is named by no face.
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}}, 1);
    t.p.outputCount = 4;
    t.p.outputs.SetSize(5);
    for (int o = 0; o < 5; ++o)
        t.p.outputs[o].id = o;
    // Has to come after the outputs are sized and before the records are set: Block puts every
    // record on output 0 if there are outputs, and would overwrite the numbers given below.
    t.Block(0, 0, 0, 0, 1, 1, 1);
    CBlockFace& face = t.p.blocks[0].faces[2];
    face.outputs[0].id = 1;
    face.outputs[1].id = 1;
    face.outputs[2].id = 2;
    t.Mesh(0, 1, 1, 1);
    // Flux 0 runs along x and is positive towards larger x, so on face 2, the lower x face, a
    // positive value enters the cell.
    t.p.blocks[0].Cell(0, 0, 0).flux[0] = 10.0f;
    t.p.blocks[0].Cell(0, 0, 0).temperature = 4.0f;
    ASSERT_EQ(t.p.PrepareConditions(), 0);
    ASSERT_EQ(t.p.ComputeResults(false), 0);
    // Both records of the face add their 10 W to output 1. The temperature is a mean, so counting
    // the face twice leaves it at 9.
    EXPECT_FLOAT_EQ(t.p.outputs[1].flux, 20.0f);
    EXPECT_FLOAT_EQ(t.p.outputs[2].flux, 10.0f);
    // Face temperature 4 + 0.5 x 10.
    EXPECT_FLOAT_EQ(t.p.outputs[1].temperature, 9.0f);
    EXPECT_FLOAT_EQ(t.p.outputs[2].temperature, 9.0f);
    EXPECT_EQ(t.p.outputs[3].area, 0.0f);
    // An output without area reports 0 instead of dividing by that area.
    EXPECT_EQ(t.p.outputs[3].temperature, 0.0f);
    EXPECT_FLOAT_EQ(face.outputs[0].flux, 10.0f); // the face's own mean
}

// The first ten passes solve ten times more coarsely than the final precision, the eleventh five
// times, and only the twelfth to the full 1e-5.
TEST(Pipeline, PrecisionOfThePasses)
{
    for (int pass = 1; pass <= 10; ++pass)
        EXPECT_FLOAT_EQ(CThermalProblem::PassPrecision(pass, 1e-5f), 1e-4f) << pass;
    EXPECT_FLOAT_EQ(CThermalProblem::PassPrecision(11, 1e-5f), 5e-5f);
    EXPECT_FLOAT_EQ(CThermalProblem::PassPrecision(12, 1e-5f), 1e-5f);
}

TEST(Pipeline, TimeSteppedRunIsRefusedBeforeMeshing)
{
    SolverRun run("wall_1d.don", "analytic.par");
    // Old results are put in place first: a refused run must still remove them, so that they can't
    // be taken for its own.
    run.folder.Write("sample1.mtS", "old");
    run.folder.Write("sample1.val", "old");
    ASSERT_EQ(run.problem.ReadInputs(), 0);
    run.problem.transient = true;
    EXPECT_EQ(run.problem.Compute(), COMPUTE_TRANSIENT_REFUSED);
    // The block still has no cells, so the refusal came before any meshing.
    EXPECT_EQ(run.problem.blocks[0].cellCount[0], 0);
    EXPECT_FALSE(run.Exists("mtS"));
    EXPECT_FALSE(run.Exists("val"));
}

TEST(Pipeline, DivergingSolveEndsTheRun)
{
    SolverRun run("wall_1d.don", "analytic.par");
    ASSERT_EQ(run.problem.ReadInputs(), 0);
    // Set after the inputs are read, so the document itself stays valid and only the solve can
    // fail.
    run.problem.inputs[1].temperature = 1e9f;
    EXPECT_EQ(run.problem.Compute(), COMPUTE_DIVERGES);
    EXPECT_FALSE(run.Exists("msh"));
    EXPECT_FALSE(run.Exists("mtS"));
}

TEST(Pipeline, FilesThatCannotBeWrittenEndTheRun)
{
    struct Row {
        int mode;
        int code;
    };
    for (const Row row : {Row{9, COMPUTE_RESULT_FILE}, Row{4, MATRIX_FILE_NOT_WRITTEN}}) {
        SolverRun run("wall_1d.don", "analytic.par", row.mode);
        ASSERT_EQ(run.problem.ReadInputs(), 0);
        // Changed only after the inputs were read from the real folder, so that the missing folder
        // is met when writing. Mode 9 then reports the result file code and mode 4 the matrix file
        // code.
        run.problem.baseName = (run.folder.Base() + "/missing/sample1").c_str();
        EXPECT_EQ(run.problem.Compute(), row.code) << row.mode;
    }
}

TEST(Pipeline, RunRemovesTheOutputsOfAnOlderRun)
{
    struct Row {
        int mode;
        std::vector<const char*> removed;
        std::vector<const char*> kept;
    };
    // Which files go depends on the mode. Only the mode 9 row names all fourteen extensions; one
    // that a row leaves out, such as mtB for mode 4, is not checked there.
    const Row rows[] = {
        {9, {"crd", "res", "prb", "val", "msh", "mtA", "mtB", "mtH", "mtD", "mtG", "mtS"}, {"mtP", "mtU", "mtX"}},
        {4, {"crd", "val", "msh", "mtA", "mtG", "mtS", "mtU", "mtX"}, {"mtP"}},
        {1, {"crd", "mtP", "val", "mtS"}, {"msh", "mtA", "mtU", "mtX", "res"}},
    };
    for (const Row& row : rows) {
        SolverRun run("wall_1d.don", "analytic.par", row.mode);
        // All the files exist before the call, so a missing one was really removed.
        for (const char* e : {"crd", "res", "prb", "val", "msh", "mtA", "mtB", "mtH", "mtD", "mtG", "mtP", "mtS", "mtU",
                              "mtX"})
            run.folder.Write(std::string("sample1.") + e, "old");
        run.problem.RemoveOutputs();
        for (const char* e : row.removed)
            EXPECT_FALSE(run.Exists(e)) << "mode " << row.mode << ": " << e;
        for (const char* e : row.kept)
            EXPECT_TRUE(run.Exists(e)) << "mode " << row.mode << ": " << e;
    }
}

TEST(Pipeline, FaceThatNamesNoConditionIsRefused)
{
    ProblemBuilder t({"1"}, {{FACE_TYPE_NH}}, 1);
    t.Block(0, 0, 0, 0, 1, 1, 1);
    t.p.blocks[0].faces[1].input.id = 7;
    EXPECT_EQ(t.p.ApplyConditionsToFaces(0), 2108);
    // An input of -1 is accepted and replaced by input 0, unlike 7, which names an input that
    // doesn't exist.
    t.p.blocks[0].faces[1].input.id = -1;
    EXPECT_EQ(t.p.ApplyConditionsToFaces(0), 0);
    EXPECT_EQ(t.p.blocks[0].faces[1].input.id, 0);
    // The input is valid by now, so the code can only come from the output record: this problem
    // has no outputs, and the -1 that Block stored in the records passed the call before.
    t.p.blocks[0].faces[1].outputs[2].id = 3;
    EXPECT_EQ(t.p.ApplyConditionsToFaces(0), 2109);
}
