// Dravon itself writing and checking the state-space files and the problem matrix: modes 4, 6
// and 1 on small models in scratch folders.

#include "DravonRun.h"
#include "StateSpaceModel.h"

#include "solver/matrices/FloatVector.h"
#include "solver/matrices/SparseMatrix.h"

#include "common/AlgebraTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace dravonrun;
using inputfiles::ScratchFolder;

namespace
{

// Input numbers of the models below.
constexpr int ADIABATIC = 0;
constexpr int INSIDE = 1;  // 20 C, R 0.11
constexpr int OUTSIDE = 2; // -10 C, R 0.06

const InputSpec WALL_INPUTS[] = {
    {"NH"},
    {"PT", 0, 1 / 0.11f, 20},
    {"PT", 0, 1 / 0.06f, -10},
};

// The two-ambiance wall: 200 mm of lambda 1.75 over 1 m2, its y and z faces adiabatic; output 1
// the heat entering through the inside face, output 2 the mean outside surface temperature.
ModelSpec Wall()
{
    ModelSpec m;
    m.materials = {{1.75f}};
    m.inputs.assign(std::begin(WALL_INPUTS), std::end(WALL_INPUTS));
    m.outputs = {"NO", "MF", "MV"};
    m.blocks = {
        {0, 0, 0, 0.2f, 1, 1, 0, {INSIDE, OUTSIDE, ADIABATIC, ADIABATIC, ADIABATIC, ADIABATIC}, {1, 2, 0, 0, 0, 0}}};
    return m;
}

const float WALL_U = 1 / (0.11f + 0.2f / 1.75f + 0.06f);

// Three blocks in a row along x with contacts: concrete, insulation, and a concrete block
// shifted by 0.1 m along y, so that it touches the insulation over two thirds of its face. The
// inside is on the first block's X- face, the outside on the last block's X+ face, the top of the
// insulation is held at 0 C; outputs of every type.
ModelSpec ThreeBlocks()
{
    ModelSpec m;
    m.materials = {{1.75f}, {0.04f, 30, 1400}};
    m.inputs.assign(std::begin(WALL_INPUTS), std::end(WALL_INPUTS));
    m.inputs.push_back({"DI", 0, 0, 0});
    m.outputs = {"NO", "MF", "MV", "CV", "NO", "MF"};
    m.blocks = {
        {0, 0, 0, 0.1f, 0.3f, 0.3f, 0, {INSIDE, 0, 0, 0, 0, 0}, {1, 0, 3, 4, 0, 0}},
        {0.1f, 0, 0, 0.05f, 0.3f, 0.3f, 1, {0, 0, 0, 0, 0, 3}, {0, 0, 0, 0, 0, 5}},
        {0.15f, 0.1f, 0, 0.05f, 0.3f, 0.3f, 0, {0, OUTSIDE, 0, 0, 0, 0}, {0, 2, 0, 0, 0, 0}},
    };
    return m;
}

// A wall heated by an imposed flux density of 50 W/m2 on its X- face, cooled by the outside.
ModelSpec HeatedWall()
{
    ModelSpec m = Wall();
    m.inputs[INSIDE] = {"NN", 50, 0, 0};
    m.outputs = {"NO", "MF", "MV", "MV"};
    // Output 1 the heat flow through the outside face, 2 and 3 the mean temperatures of the heated
    // and the outside faces.
    m.blocks[0].outputs[0] = 2;
    m.blocks[0].outputs[1] = 1;
    m.blocks[0].secondOutputs[1] = 3;
    return m;
}

CSparseMatrix ReadMatrix(const ScratchFolder& folder, const char* letter)
{
    CSparseMatrix m;
    EXPECT_EQ(m.Read(folder.Base("model").append(".mt").append(letter).c_str()), 0) << letter;
    return m;
}

CFloatVector ReadVector(const ScratchFolder& folder, const char* letter)
{
    CFloatVector v;
    EXPECT_EQ(v.Read(folder.Base("model").append(".mt").append(letter).c_str()), 0) << letter;
    return v;
}

void ExpectExactHeader(const ScratchFolder& folder, const char* letter)
{
    statespace::ExpectHeaderCountsItsLines(folder.Base("model") + ".mt" + letter);
}

double RowSum(const CSparseMatrix& m, int row)
{
    double sum = 0;
    for (int e : m.RowEntries(row))
        sum += m.GetEntry(e).value;
    return sum;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(StateSpaceRun, Mode4WritesAConsistentNetwork)
{
    ScratchFolder folder("statespace");
    ModelSpec model = ThreeBlocks();
    DravonOutput run = RunModel(folder, model, 4);
    ASSERT_EQ(run.status, 0) << run.output;

    for (const char* letter : {"A", "B", "D", "G", "H", "U", "X", "S"})
        ExpectExactHeader(folder, letter);
    CSparseMatrix a = ReadMatrix(folder, "A");
    CSparseMatrix b = ReadMatrix(folder, "B");
    CSparseMatrix h = ReadMatrix(folder, "H");
    CSparseMatrix d = ReadMatrix(folder, "D");
    CSparseMatrix g = ReadMatrix(folder, "G");
    CFloatVector u = ReadVector(folder, "U");
    CFloatVector x = ReadVector(folder, "X");
    CFloatVector s = ReadVector(folder, "S");

    const int cells = a.GetRows();
    ASSERT_GT(cells, 3);
    EXPECT_TRUE(a.IsSquare());
    EXPECT_TRUE(a.IsSymmetric());
    EXPECT_EQ(b.GetRows(), cells);
    EXPECT_EQ(b.GetColumns(), 4);
    EXPECT_EQ(h.GetColumns(), cells);
    EXPECT_EQ(h.GetRows(), 6);
    EXPECT_EQ(d.GetRows(), 6);
    EXPECT_EQ(d.GetColumns(), 4);
    EXPECT_EQ(g.GetEntryCount(), cells);
    EXPECT_EQ(x.GetSize(), cells);
    EXPECT_EQ(ValuesOf(u), (std::vector<float>{0, 20, -10, 0}));

    // Every cell balances: the conductances to its neighbours and to the ambiances (the PT and DI
    // columns of B) make up its diagonal.
    for (int p = 0; p < cells; ++p) {
        const double balance = RowSum(a, p) + RowSum(b, p);
        EXPECT_LE(std::fabs(balance), 1e-5 * std::fabs(a.GetValue(p, p))) << "cell " << p;
        EXPECT_LT(a.GetValue(p, p), 0.0f) << "cell " << p;
    }
    // Outputs 0 (the faces without an average), 3 (CV) and 4 (NO) have no rows and 0 in S.
    for (int o : {0, 3, 4}) {
        EXPECT_TRUE(h.RowEntries(o).empty()) << "output " << o;
        EXPECT_TRUE(d.RowEntries(o).empty()) << "output " << o;
        EXPECT_EQ(s[o], 0.0f) << "output " << o;
    }
    for (int o : {1, 2, 5})
        EXPECT_FALSE(h.RowEntries(o).empty()) << "output " << o;

    // The matrices give back the outputs of the relaxed field.
    CFloatVector hx, du;
    ASSERT_EQ(hx.Multiply(h, x), 0);
    ASSERT_EQ(du.Multiply(d, u), 0);
    for (int o : {1, 2, 5})
        EXPECT_NEAR(hx[o] + du[o], s[o], 1e-3 * (std::fabs(s[o]) + 0.1)) << "output " << o;
    EXPECT_GT(s[1], 0.0f);
    EXPECT_LT(s[5], 0.0f);
}

TEST(StateSpaceRun, TheOneCellWallSolvesToItsSteadyTemperature)
{
    // Mesh level 0: one cell per axis, so A and B are the one-cell network of the wall.
    ScratchFolder folder("statespace");
    WriteModel(folder, Wall());
    std::string par = ParameterFileText();
    par.replace(par.find("           2: niveau"), 12, "           0");
    folder.Write("model.par", par);
    DravonOutput run = RunDravon(folder, 4);
    ASSERT_EQ(run.status, 0) << run.output;

    const float g0 = 1 / (0.1f / 1.75f + 0.11f);
    const float g1 = 1 / (0.1f / 1.75f + 0.06f);
    CSparseMatrix a = ReadMatrix(folder, "A");
    CSparseMatrix b = ReadMatrix(folder, "B");
    ASSERT_EQ(a.GetEntryCount(), 1);
    EXPECT_NEAR(a.GetValue(0, 0), -(g0 + g1), 1e-4);
    ASSERT_EQ(b.GetEntryCount(), 2);
    EXPECT_NEAR(b.GetValue(0, INSIDE), g0, 1e-5);
    EXPECT_NEAR(b.GetValue(0, OUTSIDE), g1, 1e-5);
    const float steady = (20 * b.GetValue(0, INSIDE) - 10 * b.GetValue(0, OUTSIDE)) / -a.GetValue(0, 0);
    EXPECT_NEAR(steady, 20 - 30 * (0.11f + 0.1f / 1.75f) / (0.11f + 0.2f / 1.75f + 0.06f), 1e-4);
    EXPECT_NEAR(ReadVector(folder, "X")[0], steady, 1e-3);
}

TEST(StateSpaceRun, Mode6FindsNoErrorOnConsistentModels)
{
    struct Case {
        const char* name;
        ModelSpec model;
    } cases[] = {
        {"two ambiances", Wall()},
        {"three blocks in contact, imposed temperature", ThreeBlocks()},
        {"imposed flux", HeatedWall()},
    };
    for (const Case& c : cases) {
        ScratchFolder folder("statespace");
        DravonOutput run = RunModel(folder, c.model, 6);
        EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output;
        EXPECT_TRUE(Contains(run.output, "\nTest des matrices d'etats\n")) << c.name << "\n" << run.output;
        EXPECT_TRUE(Contains(run.output, "\n   *** PAS D'ERREUR ***\n")) << c.name << "\n" << run.output;
        EXPECT_FALSE(Contains(run.output, "ATTENTION")) << c.name << "\n" << run.output;
        EXPECT_FALSE(Contains(run.output, "Definition du maillage")) << c.name;
    }
}

TEST(StateSpaceRun, TheImposedFluxCrossesTheWall)
{
    ScratchFolder folder("statespace");
    DravonOutput run = RunModel(folder, HeatedWall(), 4);
    ASSERT_EQ(run.status, 0) << run.output;
    CFloatVector s = ReadVector(folder, "S");
    ASSERT_EQ(s.GetSize(), 4);
    // 50 W enter on the heated face and leave through the outside face.
    EXPECT_NEAR(s[1], -50, 0.05);
    EXPECT_NEAR(s[3], -10 + 50 * 0.06f, 0.01);
    EXPECT_NEAR(s[2], -10 + 50 * (0.06f + 0.2f / 1.75f), 0.01);
}

TEST(StateSpaceRun, AMatrixFileThatCannotBeWrittenEndsTheRun)
{
    ScratchFolder folder("statespace");
    WriteModel(folder, Wall());
    // A folder where the solver writes D, which the removal of the old outputs cannot remove.
    std::filesystem::create_directory(folder.Path() / "model.mtD");
    folder.Write("model.mtD/kept", "");
    DravonOutput run = RunDravon(folder, 6);
    EXPECT_EQ(run.status, 9999 & 0xff) << run.output;
    EXPECT_TRUE(Contains(run.output, "Erreur 9999 :")) << run.output;
    EXPECT_TRUE(Contains(run.output, "fichier matrice")) << run.output;
    EXPECT_FALSE(Contains(run.output, "Test des matrices")) << run.output;
}

TEST(StateSpaceRun, ProblemMatrixOfTheTwoAmbianceWall)
{
    ScratchFolder folder("statespace");
    DravonOutput run = RunModel(folder, Wall(), 1);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectExactHeader(folder, "P");
    CSparseMatrix p = ReadMatrix(folder, "P");
    EXPECT_EQ(p.GetRows(), 3);
    EXPECT_EQ(p.GetColumns(), 3);
    EXPECT_TRUE(p.IsSymmetric());
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(RowSum(p, i), 0, 1e-4) << "row " << i;
    EXPECT_EQ(p.FindElement(ADIABATIC, ADIABATIC), -1);
    EXPECT_NEAR(p.GetValue(INSIDE, INSIDE), WALL_U, 1e-3 * WALL_U);
    EXPECT_NEAR(p.GetValue(OUTSIDE, OUTSIDE), WALL_U, 1e-3 * WALL_U);
    EXPECT_NEAR(p.GetValue(INSIDE, OUTSIDE), -WALL_U, 1e-3 * WALL_U);
}

TEST(StateSpaceRun, ProblemMatrixKeepsOnlyFlowsAboveATenthOfAWatt)
{
    // A run holds its input 200 C above the other: the flow through a wall of U A is 200 U A.
    struct Case {
        const char* name;
        float side; // m
        bool kept;
    } cases[] = {
        {"0.05 W", std::sqrt(0.05f / (200 * WALL_U)), false},
        {"0.2 W", std::sqrt(0.2f / (200 * WALL_U)), true},
    };
    for (const Case& c : cases) {
        ScratchFolder folder("statespace");
        ModelSpec model = Wall();
        model.blocks[0].sy = c.side;
        model.blocks[0].sz = c.side;
        DravonOutput run = RunModel(folder, model, 1);
        ASSERT_EQ(run.status, 0) << c.name << "\n" << run.output;
        CSparseMatrix p = ReadMatrix(folder, "P");
        EXPECT_EQ(p.FindElement(INSIDE, INSIDE) >= 0, c.kept) << c.name;
        EXPECT_EQ(p.GetEntryCount(), c.kept ? 4 : 0) << c.name;
    }
}

TEST(StateSpaceRun, ProblemMatrixNeedsAnOutputForEveryAmbiance)
{
    ScratchFolder folder("statespace");
    ModelSpec model = Wall();
    model.outputs = {"NO", "MF"};
    model.blocks[0].outputs[1] = 0;
    DravonOutput run = RunModel(folder, model, 1);
    EXPECT_EQ(run.status, 2140 & 0xff) << run.output;
    EXPECT_TRUE(Contains(run.output, "Erreur 2140 :\n\nMatrice du probleme impossible")) << run.output;
}
