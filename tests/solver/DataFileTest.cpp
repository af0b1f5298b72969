/*
 * Feeds input files to the problem's reader and checks both the code it returns and the tables it
 * fills. A fixture is loaded as a list of lines, edited in memory where a case needs it, joined
 * and written to a scratch folder, and ReadDataFile then parses it into a CThermalProblem. Tests
 * that look at the tables first require the code 0, since the expected contents hold only after a
 * full read. Tests share no problem object or folder, so they can run in any order. The faulty and
 * lenient cases are small edits of one good file, which ties each result to its edit.
 */
#include "solver/InputCodes.h"
#include "solver/mesh/MeshBlock.h"
#include "solver/ThermalProblem.h"

#include "DataFileFaults.h"
#include "InputFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

using namespace inputfiles;

namespace {

// Writes the lines under the name sample1.don whatever fixture they came from, so the base name is
// the same for every caller. The folder is local and lives just for this call: callers judge the
// read by the returned code and by what p holds, not by the file.
int ReadData(const std::vector<std::string>& lines, CThermalProblem& p, const char* lineEnd = "\n")
{
    ScratchFolder folder;
    folder.Write("sample1.don", JoinLines(lines, lineEnd));
    p.baseName = folder.Base().c_str();
    return p.ReadDataFile();
}

// The edits act on the lines in memory, so the fixture on disk stays as it is for the other tests.
// Without edits the fixture is read as it stands.
int ReadFixture(const char* name, CThermalProblem& p, const std::vector<Edit>& edits = {})
{
    return ReadData(Apply(FixtureLines(name), edits), p);
}

// The record a face carries: its number and type.
void ExpectCondition(const CFaceCondition& c, int id, int type, const std::string& where)
{
    // These are EXPECT checks, so a mismatch is reported with the text in where and the caller's
    // loop goes on to the next face or record.
    EXPECT_EQ(c.id, id) << where;
    EXPECT_EQ(c.type, type) << where;
}

TEST(DataFile, NewDocumentReadsWithItsMaterials)
{
    CThermalProblem p;
    ASSERT_EQ(ReadFixture("sample1.don", p), 0);
    ASSERT_EQ(p.materialCount, 12);
    // The table is one entry longer than the count: 12 records give 13 entries. The size is
    // asserted because index 12 is read below.
    ASSERT_EQ(p.materials.GetSize(), 13);
    const char* conductivities[12] = {"1.75", "1.75", "1.75", "1.1", "1.1", "1.1",
                                      "0.35", "0.35", "0.35", "0.04", "0.04", "0.04"};
    for (int i = 0; i < 12; ++i) {
        const CMaterial& m = p.materials[i];
        std::string where = "material " + std::to_string(i);
        // Numbers run on from the base that all the records share: record 0 is 3001 and record 11
        // is 3012.
        EXPECT_EQ(m.id, 3001 + i) << where;
        EXPECT_EQ(m.idBase, 3001) << where;
        EXPECT_STREQ(m.name.GetText(), ("Material" + std::to_string(i)).c_str()) << where;
        // The properties are held as text, so this compares characters and not numbers: "1.750"
        // would fail against "1.75".
        EXPECT_STREQ(m.conductivity.GetText(), conductivities[i]) << where;
    }
    EXPECT_STREQ(p.materials[6].density.GetText(), "900");
    EXPECT_STREQ(p.materials[9].specificHeat.GetText(), "1400");
    // The entry after the last material keeps the defaults.
    const CMaterial& extra = p.materials[12];
    EXPECT_EQ(extra.id, -1);
    EXPECT_STREQ(extra.name.GetText(), "Defaut");
    EXPECT_STREQ(extra.conductivity.GetText(), "1.75");
}

TEST(DataFile, NewDocumentReadsWithItsConditions)
{
    CThermalProblem p;
    ASSERT_EQ(ReadFixture("sample1.don", p), 0);
    ASSERT_EQ(p.inputCount, 12);
    ASSERT_EQ(p.inputs.GetSize(), 13);
    struct Expected {
        int type;
        float flux, exchange, temperature;
    };
    // Only the values that the type uses are kept.
    const Expected inputs[13] = {
        {FACE_TYPE_NH, 0, 0, 0},          {FACE_TYPE_DI, 0, 0, 50},         {FACE_TYPE_DI, 0, 0, 20},
        {FACE_TYPE_DI, 0, 0, 0},          {FACE_TYPE_DI, 0, 0, -20},        {FACE_TYPE_PT, 0, 9.090909f, 20},
        {FACE_TYPE_PT, 0, 9.090909f, 5},  {FACE_TYPE_PT, 0, 16.666668f, 10}, {FACE_TYPE_PT, 0, 16.666668f, -10},
        {FACE_TYPE_PT, 0, 16.666668f, -20}, {FACE_TYPE_NN, -1000, 0, 0},    {FACE_TYPE_NN, 1000, 0, 0},
        {FACE_TYPE_UN, 0, 0, 0},
    };
    for (int i = 0; i < 13; ++i) {
        const CFaceCondition& c = p.inputs[i];
        std::string where = "input " + std::to_string(i);
        // Index 12 is the spare entry behind the 12 records. It has the number -1 and the
        // undefined type, while a real record's number equals its index.
        EXPECT_EQ(c.id, i < 12 ? i : -1) << where;
        EXPECT_EQ(c.type, inputs[i].type) << where;
        EXPECT_EQ(c.flux, inputs[i].flux) << where;
        // The comparison is exact, so the literals in the table must round to the very float that
        // the reader stores; 9.09f would not do for 9.090909f.
        EXPECT_EQ(c.exchange, inputs[i].exchange) << where;
        EXPECT_EQ(c.temperature, inputs[i].temperature) << where;
    }
    ASSERT_EQ(p.outputCount, 10);
    ASSERT_EQ(p.outputs.GetSize(), 11);
    // "NO" has no type of its own: the output stays undefined.
    const int outputs[11] = {FACE_TYPE_UN, FACE_TYPE_MV, FACE_TYPE_MV, FACE_TYPE_MV, FACE_TYPE_MF, FACE_TYPE_MF,
                             FACE_TYPE_MF, FACE_TYPE_MF, FACE_TYPE_MF, FACE_TYPE_MF, FACE_TYPE_UN};
    for (int j = 0; j < 11; ++j)
        ExpectCondition(p.outputs[j], j < 10 ? j : -1, outputs[j], "output " + std::to_string(j));
}

TEST(DataFile, NewDocumentReadsWithItsBlocks)
{
    CThermalProblem p;
    ASSERT_EQ(ReadFixture("sample1.don", p), 0);
    ASSERT_EQ(p.blocks.GetSize(), 27);
    // The records start with the newest cell: block n is the cell created in turn 27 - n, created
    // z outer, x middle, y inner.
    for (int n = 0; n < 27; ++n) {
        const CMeshBlock& b = p.blocks[n];
        int turn = 26 - n;
        // Undoes the nested creation loops. For n = 5 the turn is 21, giving j = 21 % 3 = 0, i = 7
        // % 3 = 1 and k = 21 / 9 = 2. The first record, n = 0, has turn 26 and is the cell (2, 2,
        // 2); the last is (0, 0, 0).
        int j = turn % 3, i = (turn / 3) % 3, k = turn / 9;
        std::string where = "block " + std::to_string(n + 1);
        EXPECT_EQ(b.firstIndex.block, 0) << where;
        EXPECT_EQ(b.firstIndex.i, i) << where;
        EXPECT_EQ(b.firstIndex.j, j) << where;
        EXPECT_EQ(b.firstIndex.k, k) << where;
        EXPECT_EQ(b.secondIndex.block, 0) << where;
        EXPECT_EQ(b.secondIndex.i, 0) << where;
        // The expected origin is a float product while the file gives decimal text, so the two may
        // differ in the last bits; EXPECT_FLOAT_EQ allows four units in the last place.
        EXPECT_FLOAT_EQ(b.box.origin.x, 0.333f * static_cast<float>(i)) << where;
        EXPECT_FLOAT_EQ(b.box.origin.y, 0.333f * static_cast<float>(j)) << where;
        EXPECT_FLOAT_EQ(b.box.origin.z, 0.333f * static_cast<float>(k)) << where;
        EXPECT_FLOAT_EQ(b.box.size.x, 0.333f) << where;
        EXPECT_FLOAT_EQ(b.box.size.y, 0.333f) << where;
        EXPECT_FLOAT_EQ(b.box.size.z, 0.333f) << where;
        EXPECT_EQ(b.meanTemperature, 20.0f) << where;
        // Compares addresses: the block must point at the entry in the problem's own table, and an
        // equal copy elsewhere would fail.
        EXPECT_EQ(b.material, &p.materials[0]) << where;
        for (int f = 0; f < 6; ++f) {
            std::string face = where + " face " + std::to_string(f);
            EXPECT_FLOAT_EQ(b.faces[f].thickness, 0.333f) << face;
            EXPECT_FLOAT_EQ(b.faces[f].area, 0.333f * 0.333f) << face;
            // Every face carries ambiance 0 ("Flux Nul") and output 0 in its three slots.
            ExpectCondition(b.faces[f].input, 0, FACE_TYPE_NH, face);
            // Asserted before the slots are indexed, so that a short list ends the test instead of
            // being read past its end.
            ASSERT_EQ(b.faces[f].outputs.GetSize(), 3) << face;
            for (int s = 0; s < 3; ++s)
                ExpectCondition(b.faces[f].outputs[s], 0, FACE_TYPE_UN, face + " slot " + std::to_string(s));
        }
    }
}

// The boxes are held relative to the model's lowest corner, which the problem keeps in double
// precision as the file writes it: a model far from the origin gets the boxes of the same model
// at it, bit for bit.
TEST(DataFile, BoxesLieRelativeToTheModelsLowestCorner)
{
    // The unshifted model is the reference. Its lowest corner must be exactly zero, otherwise the
    // shift added below would not be the origin expected of the second model.
    CThermalProblem near;
    ASSERT_EQ(ReadFixture("sample1.don", near), 0);
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(near.modelOrigin[a], 0.0) << a;

    std::vector<std::string> lines = FixtureLines("sample1.don");
    // Large enough for single precision to show: near 123456 neighbouring floats are about 0.008
    // apart, and near 450000 about 0.03, so a cell of 0.333 held at absolute float coordinates
    // would lose its exact place.
    const double corner[3] = {123456.789, -98765.4321, 4.5e5};
    for (std::string& line : lines) {
        double at[3];
        // rfind with position 0 is a test of the prefix alone. Requiring three converted numbers
        // as well leaves every line that is not a full origin untouched.
        if (line.rfind("X=", 0) == 0 && std::sscanf(line.c_str(), "X=%lf Y=%lf Z=%lf", &at[0], &at[1], &at[2]) == 3) {
            char text[120];
            // Seventeen significant digits carry a double through text without loss. Three such
            // numbers take at most 24 characters each, so with the labels the line stays well
            // within the 120 bytes.
            std::snprintf(text, sizeof text, "X=%.17g Y=%.17g Z=%.17g", at[0] + corner[0], at[1] + corner[1],
                          at[2] + corner[2]);
            line = text;
        }
    }
    CThermalProblem far;
    ASSERT_EQ(ReadData(lines, far), 0);
    // Boxes each within the float range but apart by more than it holds have no first mesh.
    // (Each record alone reads.)
    std::vector<std::string> apart = FixtureLines("sample1.don");
    // The lowest corner is at -2e38, so the second box would start at 1.5e38 + 2e38 = 3.5e38 from
    // it, above the largest float of about 3.4e38. Taken by itself, that box ends at 2.5e38, which
    // a float still holds.
    const std::pair<int, const char*> records[] = {{1, "X=-2e38 Y=0 Z=0"}, {2, "X=1.5e38 Y=0 Z=0"}};
    for (const auto& [record, origin] : records) {
        apart[static_cast<size_t>(RecordLine(record, 3) - 1)] = origin;
        apart[static_cast<size_t>(RecordLine(record, 4) - 1)] = "L=1e38 H=0.333 P=0.333";
    }
    CThermalProblem refused;
    EXPECT_EQ(ReadData(apart, refused), BLOCK_BOX_VALUE);
    for (int a = 0; a < 3; ++a)
        EXPECT_NEAR(far.modelOrigin[a], corner[a], 1e-9 * std::fabs(corner[a])) << a;
    ASSERT_EQ(far.blocks.GetSize(), near.blocks.GetSize());
    for (int b = 0; b < far.blocks.GetSize(); ++b)
        for (int a = 0; a < 3; ++a) {
            // Exact equality can hold because a double near 123456 resolves about 1.5e-11, far
            // finer than the float step of about 3e-8 at 0.333, so the error of the shift vanishes
            // when the difference is rounded to float.
            EXPECT_EQ(far.blocks[b].box.origin.GetAxis(a), near.blocks[b].box.origin.GetAxis(a)) << b << ", " << a;
            EXPECT_EQ(far.blocks[b].box.size.GetAxis(a), near.blocks[b].box.size.GetAxis(a)) << b << ", " << a;
        }
}

TEST(DataFile, WallCarriesItsAmbiancesAveragesAndMaterials)
{
    CThermalProblem p;
    ASSERT_EQ(ReadFixture("wall.don", p), 0);
    ASSERT_EQ(p.blocks.GetSize(), 27);
    for (int n = 0; n < 27; ++n) {
        const CMeshBlock& b = p.blocks[n];
        // The x index alone tells the layers of the wall apart: 0 and 2 are the outer ones with an
        // ambiance on their outward face, and 1 is the middle one with material 9.
        int i = b.firstIndex.i;
        std::string where = "block " + std::to_string(n + 1);
        EXPECT_EQ(b.material, &p.materials[i == 1 ? 9 : 0]) << where;
        // The record lists X- first: face 2; X+ is face 3.
        const CFaceCondition& xLow = b.faces[2].input;
        const CFaceCondition& xHigh = b.faces[3].input;
        if (i == 0) {
            ExpectCondition(xLow, 5, FACE_TYPE_PT, where);
            EXPECT_EQ(xLow.exchange, 9.090909f) << where;
            EXPECT_EQ(xLow.temperature, 20.0f) << where;
            ExpectCondition(b.faces[2].outputs[0], 1, FACE_TYPE_MV, where);
        } else {
            ExpectCondition(xLow, 0, FACE_TYPE_NH, where);
            ExpectCondition(b.faces[2].outputs[0], 0, FACE_TYPE_UN, where);
        }
        if (i == 2) {
            ExpectCondition(xHigh, 8, FACE_TYPE_PT, where);
            EXPECT_EQ(xHigh.exchange, 16.666668f) << where;
            EXPECT_EQ(xHigh.temperature, -10.0f) << where;
            ExpectCondition(b.faces[3].outputs[0], 4, FACE_TYPE_MF, where);
        } else {
            ExpectCondition(xHigh, 0, FACE_TYPE_NH, where);
        }
        // The faces across y and z carry no flux in any layer, so heat crosses the wall along x
        // only.
        for (int f : {0, 1, 4, 5})
            ExpectCondition(b.faces[f].input, 0, FACE_TYPE_NH, where + " face " + std::to_string(f));
        for (int f = 0; f < 6; ++f) {
            ExpectCondition(b.faces[f].outputs[1], 0, FACE_TYPE_UN, where);
            ExpectCondition(b.faces[f].outputs[2], 0, FACE_TYPE_UN, where);
        }
    }
}

TEST(DataFile, FieldsThatFillTheirColumnsReadAsTheWriterMeantThem)
{
    CThermalProblem p;
    ASSERT_EQ(ReadFixture("long_fields.don", p), 0);
    ASSERT_EQ(p.materialCount, 2);
    EXPECT_EQ(p.materials[1].id, 3101);
    // Twelve characters, trailing zeros included: the text must arrive whole, neither cut at the
    // end of its column nor rewritten as a number.
    EXPECT_STREQ(p.materials[1].conductivity.GetText(), "0.0400000000");
    EXPECT_STREQ(p.materials[1].density.GetText(), "30");
    EXPECT_STREQ(p.materials[1].specificHeat.GetText(), "1400.0000000");
    ASSERT_EQ(p.inputCount, 3);
    EXPECT_EQ(p.inputs[1].type, FACE_TYPE_PT);
    EXPECT_EQ(p.inputs[1].temperature, -20.0f);
    // This value is exact in a float: the step at this size is 1/32 and .21875 is 7/32, so the
    // comparison needs no tolerance.
    EXPECT_EQ(p.inputs[1].exchange, 333322.21875f);
    EXPECT_EQ(p.inputs[2].type, FACE_TYPE_NN);
    EXPECT_EQ(p.inputs[2].flux, -1000.5f);
    ASSERT_EQ(p.blocks.GetSize(), 1);
    const CMeshBlock& b = p.blocks[0];
    // An index of 100 takes up a whole three-character column, leaving no blank before it, so the
    // cell numbers can't be told apart by blanks alone.
    EXPECT_EQ(b.firstIndex.i, 100);
    EXPECT_EQ(b.firstIndex.j, 0);
    EXPECT_EQ(b.firstIndex.k, 7);
    EXPECT_EQ(b.material, &p.materials[1]);
    EXPECT_FLOAT_EQ(b.box.size.z, 0.4f);
    ExpectCondition(b.faces[2].input, 1, FACE_TYPE_PT, "X-");
    ExpectCondition(b.faces[4].input, 2, FACE_TYPE_NN, "Y-");
    ExpectCondition(b.faces[3].outputs[0], 1, FACE_TYPE_MF, "X+");
    ExpectCondition(b.faces[2].outputs[0], 0, FACE_TYPE_MV, "X-");
}

TEST(DataFile, WindowsLineEndsAndLongLinesReadTheSame)
{
    std::vector<std::string> lines = FixtureLines("sample1.don");
    // A name long enough to pass any fixed line buffer.
    lines[FIRST_MATERIAL - 1] += std::string(400, 'n');
    // The FIRST_ constants are line numbers counted from 1. The added letters lengthen record 0 of
    // the inputs, as the line above does for the materials.
    lines[FIRST_INPUT - 1] += std::string(400, 'n');
    for (const char* lineEnd : {"\n", "\r\n"}) {
        CThermalProblem p;
        ASSERT_EQ(ReadData(lines, p, lineEnd), 0) << lineEnd;
        EXPECT_EQ(p.materialCount, 12);
        // Record 1 is the one after the lengthened record, so its value shows that reading went on
        // at the next line and not in the rest of the long one. The input check below does the
        // same for its table.
        EXPECT_STREQ(p.materials[1].conductivity.GetText(), "1.75");
        EXPECT_EQ(p.inputs[1].temperature, 50.0f);
        EXPECT_EQ(p.blocks.GetSize(), 27);
    }
}

TEST(DataFile, OutputListMayBeEmpty)
{
    // No outputs, or a count line without a number: the faces' output 0 finds the one undefined
    // record that the reader keeps.
    for (const char* countLine : {"N=0  : nb de valeurs de sortie (VS)", "N=  : rien"}) {
        std::vector<std::string> lines = FixtureLines("sample1.don");
        // Takes out the ten output records so that the blocks follow the shortened list directly.
        // The count line stands before them, so its index still holds after the erase.
        lines.erase(lines.begin() + FIRST_OUTPUT - 1, lines.begin() + FIRST_OUTPUT - 1 + 10);
        lines[OUTPUT_COUNT_LINE - 1] = countLine;
        CThermalProblem p;
        ASSERT_EQ(ReadData(lines, p), 0) << countLine;
        EXPECT_EQ(p.outputCount, 0) << countLine;
        ASSERT_EQ(p.outputs.GetSize(), 1) << countLine;
        ExpectCondition(p.blocks[0].faces[0].outputs[0], -1, FACE_TYPE_UN, countLine);
    }
}

// An edit of the good file that the reader must accept, with the name shown when it does not.
struct AcceptedCase {
    const char* name;
    std::vector<Edit> edits;
};

TEST(DataFile, LenientLinesAreStillRead)
{
    // Each case is applied to its own copy of the fixture. Naming input 12 or output 10 is allowed
    // because the tables have one entry beyond their 12 and 10 records, and that entry has just
    // this index.
    const AcceptedCase cases[] = {
        {"labels are not compared", {Replace(RecordLine(1, 3), "A=0 B=0 C=0"), Replace(FIRST_MATERIAL, "Q=YY Z=  0 "
                                                                                                      "a=1.75 b=2000 "
                                                                                                      "c=1000")}},
        {"blank-separated cell numbers", {Replace(RecordLine(1, 2), "C= 0 2 2 2 0 0 0 0")}},
        {"inputs -1 become input 0", {Replace(RecordLine(1, 8), "I= -1  -1  -1  -1  -1  -1 ")}},
        {"the last input record may be named", {Replace(RecordLine(1, 8), "I= 12   0   0   0   0   0 ")}},
        {"the last output record may be named", {Replace(RecordLine(1, 9), "O= 10   0   0   0   0   0 ")}},
        {"a material number that is not an integer is 0", {Replace(FIRST_MATERIAL, "M=XX O=abc L=1 R=1 C=1")}},
        {"lines after the last record", {Insert(343, "whatever follows")}},
        {"an unknown input key leaves no flux", {Replace(FIRST_INPUT + 5, "I=ZZ F=0 h=5 T=3")}},
        {"density and specific heat of 0", {Replace(FIRST_MATERIAL, "M=XX O=  0 L=1.75 R=0 C=0,0")}},
    };
    for (const AcceptedCase& c : cases) {
        CThermalProblem p;
        // The return code alone is compared here, so a case passes whatever values the reader
        // makes of the line.
        EXPECT_EQ(ReadFixture("sample1.don", p, c.edits), 0) << c.name;
    }
}

TEST(DataFile, ValuesOfTheTypesRule)
{
    CThermalProblem p;
    // FIRST_INPUT is the line of input 0, so FIRST_INPUT + 5 rewrites input 5. Each line also
    // gives values that its type does not use, to show that they are dropped.
    ASSERT_EQ(ReadFixture("sample1.don", p,
                          {Replace(FIRST_INPUT + 5, "I=PT F=           3 h=           0 T=          20 N=x"),
                           Replace(FIRST_INPUT + 10, "I=NN F=           0 h=           5 T=           7 N=x"),
                           Replace(FIRST_INPUT + 1, "I=ZZ F=           1 h=           5 T=           7 N=x")}),
              0);
    // No exchange coefficient, no flux: the ambiance acts as no flux.
    ExpectCondition(p.inputs[5], 5, FACE_TYPE_NH, "PT with h = 0");
    // The file gives 20 here; once the type has turned into no flux, the temperature is cleared
    // too.
    EXPECT_EQ(p.inputs[5].temperature, 0.0f);
    ExpectCondition(p.inputs[10], 10, FACE_TYPE_NH, "NN with F = 0");
    ExpectCondition(p.inputs[1], 1, FACE_TYPE_NH, "unknown key");
    EXPECT_EQ(p.inputs[1].flux, 0.0f);
    EXPECT_EQ(p.inputs[1].temperature, 0.0f);
}

TEST(DataFile, EveryFaultGivesItsCode)
{
    const std::vector<std::string> good = FixtureLines("sample1.don");
    for (const FaultCase& c : DataFileFaults()) {
        // A new problem for each fault, so that nothing left by a read that stopped halfway can
        // affect the next case.
        CThermalProblem p;
        EXPECT_EQ(ReadData(Apply(good, c.edits), p), c.code) << c.name;
    }
}

TEST(DataFile, MissingFile)
{
    // Nothing is written into the folder, so the base name is valid but has no data file behind
    // it.
    ScratchFolder folder;
    CThermalProblem p;
    p.baseName = folder.Base().c_str();
    EXPECT_EQ(p.ReadDataFile(), DATA_NOT_OPENED);
}

TEST(DataFile, ReadInputsReadsBothFiles)
{
    ScratchFolder folder;
    folder.Write("sample1.par", ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "sample1.par"));
    folder.Write("sample1.don", ReadBytes(std::filesystem::path(TEST_DATA_DIR) / "sample1.don"));
    CThermalProblem p;
    p.baseName = folder.Base().c_str();
    ASSERT_EQ(p.ReadInputs(), 0);
    // The mesh level comes from the parameter file and the blocks from the data file, so the two
    // checks together show that both were read.
    EXPECT_EQ(p.meshLevel, 3);
    EXPECT_EQ(p.blocks.GetSize(), 27);
    // The parameter file stays in place, so the second read gets past it and the code returned is
    // that of the data file.
    folder.Remove("sample1.don");
    CThermalProblem q;
    q.baseName = folder.Base().c_str();
    EXPECT_EQ(q.ReadInputs(), DATA_NOT_OPENED);
}

} // namespace
