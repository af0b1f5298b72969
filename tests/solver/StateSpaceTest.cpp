// The global cell numbering and the state-space files B, H, D, U, X and S, and the columns of the
// problem matrix, on hand-built blocks whose conductances are set as the assembly leaves them.

#include "StateSpaceModel.h"

#include "solver/ComputeCodes.h"
#include "solver/files/MatrixFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace statespace;

namespace
{

// Each field gets its own expectation, so one failure still shows the other three. An invalid cell
// is expected as -1 in all four fields, not in the block alone.
void ExpectCell(const CCellIndex& c, int block, int i, int j, int k, const std::string& what)
{
    EXPECT_EQ(c.block, block) << what;
    EXPECT_EQ(c.i, i) << what;
    EXPECT_EQ(c.j, j) << what;
    EXPECT_EQ(c.k, k) << what;
}

// Compares entries position by position, so the expected list must stand in the order that
// EntriesOf returns: by row, then by column within a row. The same entries in another order fail.
void ExpectEntries(const CSparseMatrix& m, const std::vector<Entry>& expected, const std::string& what)
{
    std::vector<Entry> got = EntriesOf(m);
    // The size check has to be fatal, because the loop indexes expected with positions taken from
    // got. ASSERT_EQ leaves this helper only; the calling test goes on with its next statement.
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t e = 0; e < got.size(); ++e) {
        EXPECT_EQ(got[e].row, expected[e].row) << what << ", entry " << e;
        EXPECT_EQ(got[e].column, expected[e].column) << what << ", entry " << e;
        // The tolerance is absolute near zero and relative for large values: an expected 0.8 may
        // be off by 1.8e-6, an expected 0 by 1e-6.
        EXPECT_NEAR(got[e].value, expected[e].value, 1e-6 * (1 + std::fabs(expected[e].value)))
            << what << ", entry " << e;
    }
}

// Block 0 of 2 x 3 x 4 cells, block 1 without cells, block 2 of 1 x 1 x 2 cells.
void MakeNumberingModel(CModel& model)
{
    // Each list holds node coordinates, one more than there are cells: 3, 4 and 5 nodes give 2 x 3
    // x 4 = 24 cells. The uneven spacing has no effect on the numbering, which depends on the
    // counts.
    model.SetBlock(0, {0.0f, 0.1f, 0.3f}, {1.0f, 1.2f, 1.25f, 1.5f}, {-0.5f, -0.4f, -0.2f, 0.0f, 0.4f});
    model.SetBlock(2, {1.0f, 2.0f}, {0.0f, 1.0f}, {0.0f, 0.5f, 1.0f});
}

} // namespace

TEST(StateSpaceNumbering, CellNumbersRunBlockAfterBlockWithXFastest)
{
    CModel model(3);
    MakeNumberingModel(model);
    const CThermalProblem& p = model.problem;
    // 24 cells of block 0, none of block 1 and 2 of block 2. The literal cell numbers in these
    // tests, such as 24 and 26, rest on this total.
    ASSERT_EQ(p.cellTotal, 26);

    // Within a block the number is i + nx * (j + ny * k), added to the cells of the blocks before
    // it. Cell (1, 2, 3) of block 0 gives 1 + 2 * (2 + 3 * 3) = 23. Block 1 adds nothing, so block
    // 2 starts at 24.
    struct Case {
        int cell, block, i, j, k;
    } cases[] = {
        {0, 0, 0, 0, 0},  {1, 0, 1, 0, 0},  {2, 0, 0, 1, 0},  {6, 0, 0, 0, 1},
        {23, 0, 1, 2, 3}, {24, 2, 0, 0, 0}, {25, 2, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const std::string what = "cell " + std::to_string(c.cell);
        ExpectCell(p.CellFromIndex(c.cell), c.block, c.i, c.j, c.k, what);
        EXPECT_EQ(p.IndexOfCell(CCellIndex(c.block, c.i, c.j, c.k)), c.cell) << what;
    }
    // The round trip covers every cell, but by itself it would accept any one-to-one numbering;
    // the table above is what pins the order.
    for (int n = 0; n < p.cellTotal; ++n)
        EXPECT_EQ(p.IndexOfCell(p.CellFromIndex(n)), n) << "cell " << n;

    // 26 is the first number past the last cell, so this checks the exact upper bound as well as
    // values far outside.
    for (int n : {-1, 26, 1000})
        ExpectCell(p.CellFromIndex(n), -1, -1, -1, -1, "number " + std::to_string(n));
    // Each index has to be checked against its own range, not just the resulting number. Cell (2,
    // 0, 0) of block 0 would otherwise compute to 2, which is the valid number of cell (0, 1, 0).
    struct Bad {
        const char* name;
        CCellIndex cell;
    } bad[] = {
        {"block without cells", CCellIndex(1, 0, 0, 0)}, {"block beyond the array", CCellIndex(3, 0, 0, 0)},
        {"negative block", CCellIndex(-1, 0, 0, 0)},     {"i beyond nx", CCellIndex(0, 2, 0, 0)},
        {"j beyond ny", CCellIndex(0, 0, 3, 0)},         {"k beyond nz", CCellIndex(2, 0, 0, 2)},
        {"negative k", CCellIndex(0, 0, 0, -1)},
    };
    for (const Bad& b : bad)
        EXPECT_EQ(p.IndexOfCell(b.cell), -1) << b.name;
}

TEST(StateSpaceNumbering, FaceCellsLieOnTheFaceCellLayer)
{
    CModel model(3);
    MakeNumberingModel(model);
    const CThermalProblem& p = model.problem;
    // Block 0 has nx = 2, ny = 3, nz = 4.
    struct Case {
        // The meaning of a and b changes with the face: i and j on faces 0 and 1, k and j on faces
        // 2 and 3, i and k on faces 4 and 5. The remaining index is 0 on the even faces and the
        // last layer on the odd ones, so face 3 with a = 3, b = 2 is cell (1, 2, 3).
        int face, a, b, i, j, k;
    } cases[] = {
        {0, 1, 2, 1, 2, 0}, {1, 1, 2, 1, 2, 3}, {2, 3, 2, 0, 2, 3},
        {3, 3, 2, 1, 2, 3}, {4, 1, 3, 1, 0, 3}, {5, 1, 3, 1, 2, 3},
    };
    for (const Case& c : cases)
        ExpectCell(p.FaceCell(0, c.face, c.a, c.b), 0, c.i, c.j, c.k, "face " + std::to_string(c.face));
    ExpectCell(p.FaceCell(0, 0, 2, 0), -1, -1, -1, -1, "a beyond the face");
    // Along a, face 2 has nz = 4 cells, so 4 is the first position outside, whereas on face 0 the
    // limit is nx = 2.
    ExpectCell(p.FaceCell(0, 2, 4, 0), -1, -1, -1, -1, "a beyond face 2 (along z)");
    ExpectCell(p.FaceCell(0, 6, 0, 0), -1, -1, -1, -1, "face 6");
    ExpectCell(p.FaceCell(1, 0, 0, 0), -1, -1, -1, -1, "block without cells");
    ExpectCell(p.FaceCell(5, 0, 0, 0), -1, -1, -1, -1, "no such block");
}

TEST(StateSpaceNumbering, CellsOnFacesAndTheirStoredConductances)
{
    CModel model(3);
    MakeNumberingModel(model);
    const CThermalProblem& p = model.problem;
    // A writable reference to the same block that p reads, so conductances stored through it below
    // are seen by p.CellFaceValue.
    CMeshBlock& block = model.problem.blocks[0];

    // Cell (1, 2, 3) of block 0 touches faces 1, 3 and 5 only.
    const int cell = p.IndexOfCell(CCellIndex(0, 1, 2, 3));
    const bool on[6] = {false, true, false, true, false, true};
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(p.IsCellOnFace(cell, f), on[f]) << "face " << f;
    // Cell (0, 1, 1) touches face 2 only; the first cell of block 2 (1 x 1 x 2) all but face 1.
    const int inner = p.IndexOfCell(CCellIndex(0, 0, 1, 1));
    for (int f = 0; f < 6; ++f) {
        // With i = 0 the cell lies on the lower x face; j = 1 and k = 1 are interior layers of 3
        // and 4 cells, so no other face qualifies.
        EXPECT_EQ(p.IsCellOnFace(inner, f), f == 2) << "face " << f;
        // Block 2 is one cell wide in x and y, so its first cell touches both faces of those axes.
        // Along z there is a second cell above it, which keeps it off face 1.
        EXPECT_EQ(p.IsCellOnFace(24, f), f != 1) << "face " << f;
    }
    EXPECT_FALSE(p.IsCellOnFace(cell, 6));
    EXPECT_FALSE(p.IsCellOnFace(26, 0));

    // Lower faces read the cell's own entry, upper faces the next entry along the normal.
    block.Cell(1, 2, 3).conductance[2] = 10;
    // Index 4 equals nz, so this entry lies one layer beyond the last cell. Blocks keep such an
    // extra layer along each axis to hold the conductances of their upper faces; the same goes for
    // index 2 in x and 3 in y below.
    block.Cell(1, 2, 4).conductance[2] = 11;
    block.Cell(1, 2, 3).conductance[0] = 12;
    block.Cell(2, 2, 3).conductance[0] = 13;
    block.Cell(1, 2, 3).conductance[1] = 14;
    block.Cell(1, 3, 3).conductance[1] = 15;
    // The stored values are 10 plus the face number, so a mix-up of axis or side shows as a wrong
    // number.
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(p.CellFaceValue(cell, f), 10.0f + static_cast<float>(f)) << "face " << f;
    // The two failures have different answers: an unknown face gives 9999, an unknown cell gives
    // 0.
    EXPECT_EQ(p.CellFaceValue(cell, 6), 9999.0f);
    EXPECT_EQ(p.CellFaceValue(cell, -1), 9999.0f);
    EXPECT_EQ(p.CellFaceValue(26, 0), 0.0f);
}

TEST(StateSpaceInputMatrix, OneCellBetweenTwoAmbiances)
{
    // A wall of 0.2 m, lambda 1.75, between 20 C (R 0.11) and -10 C (R 0.06), 1 m2.
    CModel model(1);
    // The last argument is an exchange coefficient, hence the reciprocal of the surface
    // resistance. The returned index is also the input's column in B and its position in U.
    const int inside = model.AddInput(FACE_TYPE_PT, 20, 0, 1 / 0.11f);
    const int outside = model.AddInput(FACE_TYPE_PT, -10, 0, 1 / 0.06f);
    // An input without flux gives no entry in B but still takes a column, which is why three
    // columns are expected below, and a third value of 0 in U.
    const int adiabatic = model.AddInput(FACE_TYPE_NH);
    model.SetBlock(0, {0.0f, 0.2f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    // All six faces are made adiabatic first and the two x faces overridden afterwards, which
    // leaves heat flowing along x alone.
    for (int f = 0; f < 6; ++f)
        model.SetFaceInput(0, f, adiabatic);
    model.SetFaceInput(0, 2, inside);
    model.SetFaceInput(0, 3, outside);
    // The conductance runs from the ambiance to the cell's centre: surface resistance plus half
    // the wall, 0.11 + 0.1 / 1.75 = 0.167, so g0 is about 5.98 W/K. On the other side 0.06 + 0.057
    // gives about 8.54.
    const float g0 = AmbientConductance(1, 0.2f, 1.75f, 1 / 0.11f);
    const float g1 = AmbientConductance(1, 0.2f, 1.75f, 1 / 0.06f);
    model.SetFaceConductance(0, 2, 0, 0, g0);
    model.SetFaceConductance(0, 3, 0, 0, g1);

    ASSERT_EQ(model.problem.WriteInputMatrix(), 0);
    ASSERT_EQ(model.problem.WriteInputVector(), 0);
    CSparseMatrix b = model.ReadMatrix("B");
    EXPECT_EQ(b.GetRows(), 1);
    EXPECT_EQ(b.GetColumns(), 3);
    ExpectEntries(b, {{0, 0, g0}, {0, 1, g1}}, "B");
    ExpectHeaderCountsItsLines(model.File("B"));

    // With A = -(g0 + g1), A x = -B U gives the steady temperature of the wall's middle.
    CFloatVector u = model.ReadVector("U");
    EXPECT_EQ(ValuesOf(u), (std::vector<float>{20, -10, 0}));
    CFloatVector bu;
    ASSERT_EQ(bu.Multiply(b, u), 0);
    // With one cell the system is a single equation, so a division solves it: (5.98 * 20 - 8.54 *
    // 10) / 14.52 is about 2.36 C. The series of resistances below gives the same: q is about
    // 105.5 W and 20 - 105.5 * 0.167 = 2.36.
    const float x = -bu[0] / -(g0 + g1);
    const float q = 30 / (0.11f + 0.2f / 1.75f + 0.06f);
    EXPECT_NEAR(x, 20 - q * (0.11f + 0.1f / 1.75f), 1e-4);
}

TEST(StateSpaceInputMatrix, RowsOfTheBoundaryCellsByInput)
{
    // 3 x 3 x 3 cells of 0.1 m. Faces: 0 imposed flux (input 1), 1 and 2 ambiance 0, 3 imposed
    // temperature (input 2), 4 in contact with another block, 5 ambiance 3 without a coefficient.
    CModel model(1);
    const int pt = model.AddInput(FACE_TYPE_PT, 20, 0, 8);
    const int nn = model.AddInput(FACE_TYPE_NN, 0, 50);
    const int di = model.AddInput(FACE_TYPE_DI, 5);
    const int noCoefficient = model.AddInput(FACE_TYPE_PT, 7, 0, 0);
    const std::vector<float> n{0.0f, 0.1f, 0.2f, 0.3f};
    CMeshBlock& block = model.SetBlock(0, n, n, n);
    const int inputs[6] = {nn, pt, pt, di, pt, noCoefficient};
    for (int f = 0; f < 6; ++f)
        model.SetFaceInput(0, f, inputs[f]);
    // The loop above gave face 4 the input pt with a real coefficient. Marked as a contact it must
    // give no entry, although a conductance is stored for it too.
    block.faces[4].input.MarkContact();
    block.faces[4].neighbours.SetSize(1);
    block.faces[4].neighbours[0] = 1;
    // The value encodes the face and the position on it, so a wrong entry reveals where it came
    // from: g(3, 2, 2) is 4.22. The positions u and v follow the same axes as a and b of FaceCell.
    auto g = [](int f, int u, int v) {
        return 1.0f + static_cast<float>(f) + 0.1f * static_cast<float>(u) + 0.01f * static_cast<float>(v);
    };
    for (int f = 0; f < 6; ++f)
        for (int u = 0; u < 3; ++u)
            for (int v = 0; v < 3; ++v)
                model.SetFaceConductance(0, f, u, v, g(f, u, v));

    ASSERT_EQ(model.problem.WriteInputMatrix(), 0);
    CSparseMatrix b = model.ReadMatrix("B");
    EXPECT_EQ(b.GetRows(), 27);
    EXPECT_EQ(b.GetColumns(), 4);
    ExpectHeaderCountsItsLines(model.File("B"));

    struct Case {
        const char* name;
        int i, j, k;
        // An imposed flux enters with the cell's face area, 0.1 * 0.1 = 0.01, and not with the
        // stored conductance, since U holds a flux per square metre. In the lower corner pt comes
        // before nn although face 0 precedes face 2: the order is by column, not by face.
        std::vector<std::pair<int, float>> row; // (input, value) in column order
    } cases[] = {
        {"the centre cell has no row", 1, 1, 1, {}},
        {"lower corner: ambiance on face 2, imposed flux on face 0, contact on 4",
         0,
         0,
         0,
         {{pt, g(2, 0, 0)}, {nn, 0.01f}}},
        {"upper corner: ambiance on face 1, imposed temperature on 3, none on 5",
         2,
         2,
         2,
         {{pt, g(1, 2, 2)}, {di, g(3, 2, 2)}}},
        {"two faces of one input add up", 0, 2, 2, {{pt, g(1, 0, 2) + g(2, 2, 2)}}},
        {"a cell on faces 4 and 5 only gives nothing", 1, 0, 1, {}},
        {"face 3 alone", 2, 1, 1, {{di, g(3, 1, 1)}}},
    };
    for (const Case& c : cases) {
        const int cell = model.problem.IndexOfCell(CCellIndex(0, c.i, c.j, c.k));
        const CRowBand& band = b.GetBand(cell);
        std::vector<Entry> got;
        // The band's last entry is included in its range. The check against the entry count keeps
        // the loop inside the matrix whatever range the band of an empty row holds.
        for (int e = band.firstEntry; e <= band.lastEntry && e < b.GetEntryCount(); ++e)
            got.push_back({b.GetEntry(e).row, b.GetEntry(e).column, b.GetEntry(e).value});
        std::vector<Entry> expected;
        for (const auto& [input, value] : c.row)
            expected.push_back({cell, input, value});
        // The row's entries go through a matrix of their own so that ExpectEntries can compare
        // them; the other rows of B stay out of it.
        ExpectEntries(Build(got), expected, c.name);
    }
}

TEST(StateSpaceOutputMatrices, RowsAndCouplingsOfEveryOutputAndInputType)
{
    // Face 0 of a block of 2 x 1 x 1 cells (x widths 0.1 and 0.2, y 0.5, z 0.2, lambda 2): cell
    // face areas 0.05 and 0.1, face area 0.15, half-cell resistance r = 0.05 m2.K/W; stored
    // conductances 0.3 and 0.5.
    const float r = 0.05f;
    // MF sums g * (U - x) over the cells, positive into the block, hence negative entries in H and
    // their sum 0.3 + 0.5 in D. MV averages the surface temperature x + r * q by area: for PT this
    // gives 0.035 / 0.15 = 0.233 and 0.075 / 0.15 = 0.5 in H and 0.04 / 0.15 = 0.267 in D. They
    // add up to 1, so a uniform temperature is its own mean.
    struct Case {
        const char* name;
        int outputType, inputType;
        float exchange;
        bool contact;
        float outputArea;
        int output; // 1, or 0 for the output that every face carries
        std::vector<Entry> h, d;
    } cases[] = {
        {"MF, PT", FACE_TYPE_MF, FACE_TYPE_PT, 5, false, 0.15f, 1, {{1, 0, -0.3f}, {1, 1, -0.5f}}, {{1, 1, 0.8f}}},
        {"MF, DI", FACE_TYPE_MF, FACE_TYPE_DI, 0, false, 0.15f, 1, {{1, 0, -0.3f}, {1, 1, -0.5f}}, {{1, 1, 0.8f}}},
        {"MF, NN", FACE_TYPE_MF, FACE_TYPE_NN, 0, false, 0.15f, 1, {}, {{1, 1, 0.15f}}},
        {"MF, NH", FACE_TYPE_MF, FACE_TYPE_NH, 0, false, 0.15f, 1, {}, {}},
        {"MF, PT without a coefficient", FACE_TYPE_MF, FACE_TYPE_PT, 0, false, 0.15f, 1, {}, {}},
        {"MV, PT",
         FACE_TYPE_MV,
         FACE_TYPE_PT,
         5,
         false,
         0.15f,
         1,
         {{1, 0, (0.05f - 0.3f * r) / 0.15f}, {1, 1, (0.1f - 0.5f * r) / 0.15f}},
         {{1, 1, 0.8f * r / 0.15f}}},
        {"MV, DI", FACE_TYPE_MV, FACE_TYPE_DI, 0, false, 0.15f, 1, {}, {{1, 1, 1.0f}}},
        {"MV, NN", FACE_TYPE_MV, FACE_TYPE_NN, 0, false, 0.15f, 1, {{1, 0, 1 / 3.0f}, {1, 1, 2 / 3.0f}}, {{1, 1, r}}},
        {"MV, NH", FACE_TYPE_MV, FACE_TYPE_NH, 0, false, 0.15f, 1, {{1, 0, 1 / 3.0f}, {1, 1, 2 / 3.0f}}, {}},
        {"MV over twice the face's area",
         FACE_TYPE_MV,
         FACE_TYPE_NN,
         0,
         false,
         0.3f,
         1,
         {{1, 0, 1 / 6.0f}, {1, 1, 1 / 3.0f}},
         {{1, 1, r / 2}}},
        {"MV without area", FACE_TYPE_MV, FACE_TYPE_PT, 5, false, 0, 1, {}, {}},
        {"CV", FACE_TYPE_CV, FACE_TYPE_PT, 5, false, 0.15f, 1, {}, {}},
        {"UN", FACE_TYPE_UN, FACE_TYPE_PT, 5, false, 0.15f, 1, {}, {}},
        {"output 0", FACE_TYPE_MF, FACE_TYPE_PT, 5, false, 0.15f, 0, {}, {}},
        {"face in contact", FACE_TYPE_MF, FACE_TYPE_PT, 5, true, 0.15f, 1, {}, {}},
    };
    for (const Case& c : cases) {
        CModel model(1, 2.0f);
        // The adiabatic input takes index 0 and serves the five other faces, so the input under
        // test is always column 1 of D.
        model.AddInput(FACE_TYPE_NH);
        const int input = model.AddInput(c.inputType, 12, 40, c.exchange);
        // Output 0 gets the tested type only when the case names output 0. That case then shows
        // that the index itself is what excludes it, not an undefined type.
        model.AddOutput(c.output == 0 ? c.outputType : FACE_TYPE_UN);
        model.AddOutput(c.outputType, c.outputArea);
        CMeshBlock& block = model.SetBlock(0, {0.0f, 0.1f, 0.3f}, {0.0f, 0.5f}, {0.0f, 0.2f});
        for (int f = 0; f < 6; ++f)
            model.SetFaceInput(0, f, 0);
        model.SetFaceInput(0, 0, input);
        model.SetFaceOutput(0, 0, 0, c.output);
        // Here the contact is given by the neighbour list alone, without marking the input, and
        // that is enough to keep the face out of both matrices.
        if (c.contact) {
            block.faces[0].neighbours.SetSize(1);
            block.faces[0].neighbours[0] = 1;
        }
        model.SetFaceConductance(0, 0, 0, 0, 0.3f);
        model.SetFaceConductance(0, 0, 1, 0, 0.5f);
        // Conductances of the other faces, which carry no output, must not show.
        model.SetFaceConductance(0, 1, 0, 0, 7.0f);

        ASSERT_EQ(model.problem.WriteOutputMatrices(), 0) << c.name;
        CSparseMatrix h = model.ReadMatrix("H");
        CSparseMatrix d = model.ReadMatrix("D");
        // Both matrices have one row per output; the columns of H are cells and those of D are
        // inputs. Their sizes hold even in the cases where no entry is written.
        EXPECT_EQ(h.GetRows(), 2) << c.name;
        EXPECT_EQ(h.GetColumns(), 2) << c.name;
        EXPECT_EQ(d.GetRows(), 2) << c.name;
        EXPECT_EQ(d.GetColumns(), 2) << c.name;
        ExpectEntries(h, c.h, std::string(c.name) + ", H");
        ExpectEntries(d, c.d, std::string(c.name) + ", D");
        ExpectHeaderCountsItsLines(model.File("H"));
        ExpectHeaderCountsItsLines(model.File("D"));
    }
}

TEST(StateSpaceOutputMatrices, OutputsOverSeveralFacesAndBlocks)
{
    // Two blocks of 2 x 1 x 1 cells of 0.1 m: output 1 (MV) on faces 2 and 4 of block 0, which
    // share cell 0, and on face 2 of block 1; output 2 (MF) on face 3 of block 0, named by two
    // of its records.
    CModel model(2, 1.0f);
    model.AddInput(FACE_TYPE_NH);
    model.AddInput(FACE_TYPE_NN, 0, 10);
    model.AddInput(FACE_TYPE_DI, 3);
    model.AddOutput(FACE_TYPE_UN);
    // The area is the sum over all faces that carry the output, in both blocks, so each cell's
    // share is its own area over 0.04.
    model.AddOutput(FACE_TYPE_MV, 0.04f);
    model.AddOutput(FACE_TYPE_MF);
    for (int b = 0; b < 2; ++b) {
        model.SetBlock(b, {0.0f, 0.1f, 0.2f}, {0.0f, 0.1f}, {0.0f, 0.1f});
        for (int f = 0; f < 6; ++f)
            model.SetFaceInput(b, f, 0);
    }
    model.SetFaceInput(0, 2, 1);
    model.SetFaceInput(0, 4, 1);
    model.SetFaceInput(1, 2, 1);
    model.SetFaceOutput(0, 2, 0, 1);
    model.SetFaceOutput(0, 4, 0, 1);
    // The output sits in record 2 of this face, so a search that stopped at the first record would
    // miss it.
    model.SetFaceOutput(1, 2, 2, 1);
    model.SetFaceInput(0, 3, 2);
    model.SetFaceConductance(0, 3, 0, 0, 0.25f);
    model.SetFaceOutput(0, 3, 0, 2);
    // The second record naming the same output counts again: -0.25 becomes -0.5 in H, and 0.25
    // becomes 0.5 in D.
    model.SetFaceOutput(0, 3, 1, 2);

    ASSERT_EQ(model.problem.WriteOutputMatrices(), 0);
    // Cell areas 0.01, r = 0.05 on every face. Output 1: face 2 of block 0 (cell 0), face 4 of
    // block 0 (cells 0 and 1), face 2 of block 1 (cell 2), face areas 0.01 + 0.02 + 0.01; output
    // 2 twice face 3 (cell 1). Read back, the entries are sorted by row.
    ExpectEntries(model.ReadMatrix("H"),
                  {{1, 0, 0.02f / 0.04f}, {1, 1, 0.01f / 0.04f}, {1, 2, 0.01f / 0.04f}, {2, 1, -0.5f}}, "H");
    ExpectEntries(model.ReadMatrix("D"), {{1, 1, 0.05f * 0.04f / 0.04f}, {2, 2, 0.5f}}, "D");
    ExpectHeaderCountsItsLines(model.File("H"));
    ExpectHeaderCountsItsLines(model.File("D"));
}

TEST(StateSpaceVectors, InputVectorByType)
{
    CModel model(1);
    // The value 99 stands in fields that the input's type must not use; if one were read, it would
    // turn up in U.
    model.AddInput(FACE_TYPE_PT, 20, 99, 8);
    model.AddInput(FACE_TYPE_DI, 5, 99);
    model.AddInput(FACE_TYPE_NN, 99, 30);
    model.AddInput(FACE_TYPE_NH, 99, 99);
    model.AddInput(FACE_TYPE_CN, 99, 99);
    model.AddInput(FACE_TYPE_UN, 99, 99);
    ASSERT_EQ(model.problem.WriteInputVector(), 0);
    EXPECT_EQ(ValuesOf(model.ReadVector("U")), (std::vector<float>{20, 5, 30, 0, 0, 0}));
}

TEST(StateSpaceVectors, StateVectorInTheGlobalNumbering)
{
    CModel model(3);
    MakeNumberingModel(model);
    for (int n = 0; n < model.problem.cellTotal; ++n) {
        const CCellIndex c = model.problem.CellFromIndex(n);
        // Multiples of 0.5 in this range are exact in float, so the values read back can be
        // compared without a tolerance. Each cell has a different value, which exposes any change
        // of order.
        model.problem.blocks[c.block].Cell(c.i, c.j, c.k).temperature = 0.5f * static_cast<float>(n) - 3;
    }
    ASSERT_EQ(model.problem.WriteStateVector(), 0);
    CFloatVector x = model.ReadVector("X");
    ASSERT_EQ(x.GetSize(), 26);
    for (int n = 0; n < 26; ++n)
        EXPECT_EQ(x[n], 0.5f * static_cast<float>(n) - 3) << "cell " << n;
}

TEST(StateSpaceVectors, OutputVectorByType)
{
    CModel model(1);
    const int types[] = {FACE_TYPE_MF, FACE_TYPE_MF, FACE_TYPE_MV, FACE_TYPE_CV, FACE_TYPE_UN};
    for (int t : types) {
        const int o = model.AddOutput(t);
        // Flux and temperature differ for every output, so the result shows which field was read:
        // output 1 (MF) gives its flux 3 + 1 = 4, output 2 (MV) its temperature 12 + 2 = 14.
        model.problem.outputs[o].flux = 3 + static_cast<float>(o);
        model.problem.outputs[o].temperature = 12 + static_cast<float>(o);
    }
    // A negative argument writes the vector to the file S; an input's index fills that column of
    // the problem matrix instead.
    ASSERT_EQ(model.problem.WriteOutputVector(-1), 0);
    // Output 0 has no average of its own, whatever its type.
    EXPECT_EQ(ValuesOf(model.ReadVector("S")), (std::vector<float>{0, 4, 14, 0, 0}));
}

TEST(StateSpaceVectors, ProblemMatrixColumnKeepsTheFlowsAboveATenthOfAWatt)
{
    CModel model(1);
    for (int i = 0; i < 3; ++i)
        model.AddInput(FACE_TYPE_PT, 100, 0, 8);
    // The threshold applies to the magnitude, so -0.2 is kept while 0.05 is dropped. The two flows
    // kept are scaled alike: 40 gives 0.2 and -0.2 gives -0.001.
    const float flows[] = {40, 0.05f, -0.2f, 10};
    for (float q : flows)
        model.problem.outputs[model.AddOutput(FACE_TYPE_MF)].flux = q;
    model.problem.problemMatrix.SetSize(3);
    model.problem.problemMatrix.SetColumns(3);

    ASSERT_EQ(model.problem.WriteOutputVector(1), 0);
    // Output 1 (0.05 W) leaves its entry empty; output 3 stands for no input.
    ExpectEntries(model.problem.problemMatrix, {{0, 1, 0.2f}, {2, 1, -0.001f}}, "P");
    EXPECT_EQ(model.problem.problemMatrix.GetRows(), 3);
    EXPECT_FALSE(std::filesystem::exists(model.File("S")));
}

TEST(StateSpaceFiles, AWriteThatFailsAnswersItsCode)
{
    CModel model(1);
    model.AddInput(FACE_TYPE_PT, 20, 0, 8);
    model.AddOutput(FACE_TYPE_UN);
    model.AddOutput(FACE_TYPE_MF);
    model.SetBlock(0, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    model.SetFaceInput(0, 0, 0);
    model.SetFaceOutput(0, 0, 0, 1);
    model.SetFaceConductance(0, 0, 0, 0, 1);
    // The folder "missing" is not created here, so no file can be opened under this base name. The
    // model itself is complete, which leaves the path as the cause of the failure.
    model.problem.baseName = (model.Folder() / "missing" / "model").string().c_str();
    EXPECT_EQ(model.problem.WriteInputMatrix(), MATRIX_FILE_NOT_WRITTEN);
    EXPECT_EQ(model.problem.WriteOutputMatrices(), MATRIX_FILE_NOT_WRITTEN);
    EXPECT_EQ(model.problem.WriteInputVector(), MATRIX_FILE_NOT_WRITTEN);
    EXPECT_EQ(model.problem.WriteStateVector(), MATRIX_FILE_NOT_WRITTEN);
    EXPECT_EQ(model.problem.WriteOutputVector(-1), MATRIX_FILE_NOT_WRITTEN);
}

TEST(StateSpaceFiles, EveryProblemMatrixInputNeedsItsOutput)
{
    // An ambiance or imposed temperature at index n needs an output at the same index, so at least
    // n + 1 outputs: input 2 passes with three and fails with two. The other types pass with a
    // single output.
    struct Case {
        const char* name;
        int faceType, input, outputs, code;
    } cases[] = {
        {"ambiance with its output", FACE_TYPE_PT, 2, 3, 0},
        {"ambiance without", FACE_TYPE_PT, 2, 2, COMPUTE_TOO_FEW_OUTPUTS},
        {"imposed temperature without", FACE_TYPE_DI, 1, 1, COMPUTE_TOO_FEW_OUTPUTS},
        {"imposed flux stands for no output", FACE_TYPE_NN, 2, 1, 0},
        {"no flux stands for no output", FACE_TYPE_NH, 2, 1, 0},
        {"contact stands for no output", FACE_TYPE_CN, 2, 1, 0},
    };
    for (const Case& c : cases) {
        CModel model(1);
        // All inputs but the tested one are of type NH, so no other input can ask for an output
        // and change the answer.
        for (int i = 0; i < 3; ++i)
            model.AddInput(i == c.input ? c.faceType : FACE_TYPE_NH);
        for (int o = 0; o < c.outputs; ++o)
            model.AddOutput(FACE_TYPE_MF);
        for (int f = 0; f < 6; ++f)
            model.SetFaceInput(0, f, 0);
        model.SetFaceInput(0, 3, c.input);
        EXPECT_EQ(model.problem.CheckProblemMatrixOutputs(), c.code) << c.name;
    }
}
