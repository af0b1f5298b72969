// The solver's input files as the model writes them: the data file and the parameter file of a
// new document line for line, the numbering of conditions and records, the refusals, and the
// solver reading what was written.
#include "common/TestFolder.h"
#include "common/TextLines.h"
#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "foundation/TextFormat.h"
#include "model/BlockRecord.h"
#include "model/BoxShape.h"
#include "model/FileReplace.h"
#include "model/ModelData.h"
#include "model/SolverValueCheck.h"
#include "solver/ThermalProblem.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps the line ends as written. A file that cannot be opened gives an empty
    // text, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void NewDocument(CModelData& model)
{
    // Three cells in each direction give the 27 records that the tests count on.
    model.NewModel({3, 3, 3}, {1000, 1000, 1000});
}

// The lines of the data file that follow the " BLOK" banner of record n (1-based).
std::vector<std::string> Record(const std::vector<std::string>& lines, int n)
{
    // The number is padded to five places, which keeps the banner 60 characters long; the padding
    // here is right for numbers from 1 to 99. The result holds the banner itself at index 0 and
    // the ten lines below it, so the materials line is index 4 and the inputs are index 7. An
    // unknown number, or a text that ends too early, gives an empty vector.
    const std::string banner = "========================= BLOK" + std::string(n < 10 ? "    " : "   ") +
                               std::to_string(n) + " ========================";
    const auto it = std::find(lines.begin(), lines.end(), banner);
    if (it == lines.end() || lines.end() - it < 11)
        return {};
    return std::vector<std::string>(it, it + 11);
}

void ExpectSameLines(const std::string& written, const std::string& expected, const std::string& what)
{
    const auto a = Lines(written);
    const auto b = Lines(expected);
    // Goes line by line first, so that a failure names the first line that differs and not two
    // long texts. A failed ASSERT leaves just this helper and the calling test goes on. The
    // comparison of the whole texts at the end finds what splitting into lines can hide, such as a
    // missing last line end.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i], b[i]) << what << ", line " << i + 1;
    ASSERT_EQ(a.size(), b.size()) << what;
    EXPECT_EQ(written, expected) << what;
}

TEST(SolverInput, NewDocumentMatchesTheFixture)
{
    CTestFolder folder;
    CModelData model;
    NewDocument(model);
    ASSERT_EQ(model.WriteDataFile(folder.File("sample1")), 0);
    ASSERT_EQ(model.WriteParameterFile(folder.File("sample1")), 0);
    const std::string data = ReadFile(folder.File("sample1") + std::string(".don"));
    const std::string parameters = ReadFile(folder.File("sample1") + std::string(".par"));
    for (const char* dir : {TEST_DATA_DIR}) {
        ExpectSameLines(data, ReadFile(fs::path(dir) / "sample1.don"), std::string(dir) + "/sample1.don");
        ExpectSameLines(parameters, ReadFile(fs::path(dir) / "sample1.par"), std::string(dir) + "/sample1.par");
    }
}

TEST(SolverInput, NewDocumentDataFileLines)
{
    CModelData model;
    NewDocument(model);
    std::string text;
    ASSERT_EQ(model.BuildDataFileText(text), 0);
    const auto lines = Lines(text);
    // Lines given by number, 1-based.
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "1.21a: numero de version"},
        {2, "titre"},
        {3, std::string(60, '=')},
        {4, "N=12  : nb de materiaux (MT)"},
        {5, "M=XX O=  0 L=        1.75 R=        2000 C=        1000 N=B\xe9ton1"},
        {16, "M=XX O= 11 L=        0.04 R=          30 C=        1400 N=Isolant3"},
        {17, std::string(60, '=')},
        {18, "N=12  : nb de valeurs d'entree (VE)"},
        {19, "I=NH F=           0 h= 10000000000 T=           0 N=Flux Nul"},
        {20, "I=DI F=           0 h= 10000000000 T=          50 N=Temp\xe9rature = 50"},
        {24, "I=PT F=           0 h=    9.090909 T=          20 N=Interieur standard (20\xb0" "C)"},
        {26, "I=PT F=           0 h=   16.666668 T=          10 N=Exterieur standard (10\xb0" "C)"},
        {29, "I=NN F=       -1000 h= 10000000000 T=           0 N=Flux (F=-1000)"},
        {31, std::string(60, '=')},
        {32, "N=10  : nb de valeurs de sortie (VS)"},
        {33, "O=NO"},
        {34, "O=MV"},
        {37, "O=MF"},
        {43, std::string(60, '=')},
        {44, "N=27  : nb de Blocs"},
    };
    for (const auto& [number, line] : expected) {
        ASSERT_LT(number - 1, static_cast<int>(lines.size()));
        EXPECT_EQ(lines[number - 1], line) << "line " << number;
    }
    // 44 lines up to the block count, 27 records of 11 lines and the closing separator: 342 lines.
    EXPECT_EQ(lines.size(), 44u + 27u * 11u + 1u);
    EXPECT_EQ(lines.back(), std::string(60, '='));

    const auto first = Record(lines, 1);
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(first[0].size(), 60u);
    // The records run from the newest cell to the oldest, so record 1 is cell (2, 2, 2) and record
    // 27 is (0, 0, 0).
    EXPECT_EQ(first[1], "C=  0  2  2  2  0  0  0  0");
    // Lengths are written in metres. Each cell is 333 mm wide, a whole number, so the third one
    // starts at 0.666 and not at two thirds.
    EXPECT_EQ(first[2], "X=6.660000e-001 Y=6.660000e-001 Z=6.660000e-001");
    EXPECT_EQ(first[3], "L=3.330000e-001 H=3.330000e-001 P=3.330000e-001");
    EXPECT_EQ(first[4], "L=1.750000e+000 R=2.000000e+003 C=1.000000e+003");
    EXPECT_EQ(first[5], "T=2.000000e+001");
    EXPECT_EQ(first[6], "M=  0");
    EXPECT_EQ(first[7], "I=  0   0   0   0   0   0 ");
    EXPECT_EQ(first[8], "O=  0   0   0   0   0   0 ");
    EXPECT_EQ(first[9], "O= -1  -1  -1  -1  -1  -1 ");
    EXPECT_EQ(first[10], first[9]);
    const auto last = Record(lines, 27);
    ASSERT_EQ(last.size(), 11u);
    EXPECT_EQ(last[1], "C=  0  0  0  0  0  0  0  0");
    EXPECT_EQ(last[2], "X=0.000000e+000 Y=0.000000e+000 Z=0.000000e+000");
}

// What the modeler writes, the solver reads: the document's mesh settings, the fixed values of a
// steady run at the modeler's precision and iteration limit.
TEST(SolverInput, TheSolverReadsTheParameterFileTheModelerWrites)
{
    for (const auto& [type, level] : {std::pair<BYTE, int>{1, 3}, {0, 8}, {1, 0}}) {
        // Each round has its own folder, so the reader cannot find the file of the round before.
        CTestFolder folder;
        CModelData model;
        model.meshType = type;
        model.meshLevel = level;
        ASSERT_EQ(model.WriteParameterFile(folder.File("sample1")), 0);
        CThermalProblem problem;
        problem.baseName = folder.File("sample1").c_str();
        ASSERT_EQ(problem.ReadParameters(), 0) << "level " << level;
        EXPECT_EQ(problem.automaticMesh, type == 1) << "level " << level;
        EXPECT_EQ(problem.meshLevel, level);
        EXPECT_FALSE(problem.transient);
        // Equality of floats is right here: the file says 9.900000e-06, and reading that text
        // gives the same float as the literal.
        EXPECT_EQ(problem.precision, 9.9e-6f);
        EXPECT_EQ(problem.maxIterations, 10000);
    }
}

TEST(SolverInput, ParameterFileCarriesTheMeshSettings)
{
    struct Case {
        BYTE meshType;
        int meshLevel;
        const char* line10;
        const char* line11;
    };
    const std::vector<Case> cases = {
        {1, 3, "           1: type de maillage (0:manuel (r\xe9gulier), 1:automatic", "           3: niveau de maillage"},
        {0, 8, "           0: type de maillage (0:manuel (r\xe9gulier), 1:automatic", "           8: niveau de maillage"},
        {1, 0, "           1: type de maillage (0:manuel (r\xe9gulier), 1:automatic", "           0: niveau de maillage"},
    };
    // A model with its default mesh settings supplies the lines that must not depend on them.
    CModelData reference;
    const auto referenceLines = Lines(reference.BuildParameterFileText());
    for (const Case& c : cases) {
        CModelData model;
        model.meshType = c.meshType;
        model.meshLevel = c.meshLevel;
        const auto lines = Lines(model.BuildParameterFileText());
        ASSERT_EQ(lines.size(), 20u);
        EXPECT_EQ(lines[9], c.line10) << c.meshLevel;
        EXPECT_EQ(lines[10], c.line11) << c.meshLevel;
        EXPECT_EQ(lines[5], "9.900000e-06: precision sur la resolution matricielle (en %)");
        // Every other line is the same for every model.
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i != 9 && i != 10) {
                EXPECT_EQ(lines[i], referenceLines[i]) << "line " << i + 1;
            }
        }
    }
}

// Moves a condition to the front of its list's insertion order, as a list window does when the
// user moves its row to the top; the ids stay.
void MoveToFront(CObList& list, CBCondition* condition)
{
    // Positions are counted from the tail of the list, so appending there makes the condition
    // number 0 and moves those that stood before it up by one. The condition must be in this list,
    // since the result of Find is used unchecked. Removing takes out the list's entry and does not
    // delete the condition, so the pointer stays good.
    list.RemoveAt(list.Find(condition));
    list.AddTail(condition);
}

TEST(SolverInput, FacesNameTheirConditionsByPosition)
{
    CModelData model;
    NewDocument(model);
    CBCondition* inside = model.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006);
    CBCondition* outside = model.conditions.FindById(CONDITION_LIST_AMBIANCES, 4009);
    CBCondition* meanFlux = model.conditions.FindById(CONDITION_LIST_OUTPUTS, 4005);
    CCellBox* box = model.FirstCellBox();
    // The newest cell, record 1: X- inside, X+ outside, Z+ mean flux.
    CShpRectangle* cell = box->GetCell(2, 2, 2);
    // The arguments are axis and side: (0, 0) is X-, (0, 1) is X+ and (2, 1) is Z+. Ambiances and
    // outputs go through the same call but are kept apart, so the ambiance of Z+ stays unset and
    // the record still shows the default for it.
    cell->SetFaceCondition(0, 0, inside);
    cell->SetFaceCondition(0, 1, outside);
    cell->SetFaceCondition(2, 1, meanFlux);

    struct Case {
        const char* name;
        std::function<void()> change;
        const char* inputs;
        const char* outputs;
        // The condition lines that positions 0 and 5 of the ambiance section name.
        const char* atZero;
        const char* atFive;
    };
    // The rows build on each other, as each change acts on the model the previous row left. In id
    // order, 4006 has position 5 and 4009 has 8. With 4006 moved to position 0, the ids 4001 to
    // 4005 shift to 1 to 5, so faces without a condition, which name 4001, go from 0 to 1, while
    // 4009 stays at 8.
    const std::vector<Case> cases = {
        {"lists in id order", [] {}, "I=  5   8   0   0   0   0 ", "O=  0   0   0   0   0   4 ", "Flux Nul",
         "Interieur standard"},
        {"inside moved to the top",
         [&] { MoveToFront(model.conditions.ambiances, inside); }, "I=  0   8   1   1   1   1 ",
         "O=  0   0   0   0   0   4 ", "Interieur standard", "Temp\xe9rature = -20"},
        {"mean flux moved to the top too",
         [&] { MoveToFront(model.conditions.outputs, meanFlux); }, "I=  0   8   1   1   1   1 ",
         "O=  1   1   1   1   1   0 ", "Interieur standard", "Temp\xe9rature = -20"},
    };
    for (const Case& c : cases) {
        c.change();
        std::string text;
        ASSERT_EQ(model.BuildDataFileText(text), 0) << c.name;
        const auto lines = Lines(text);
        const auto record = Record(lines, 1);
        ASSERT_EQ(record.size(), 11u) << c.name;
        EXPECT_EQ(record[7], c.inputs) << c.name;
        EXPECT_EQ(record[8], c.outputs) << c.name;
        // The solver takes the conditions by their position in the section.
        EXPECT_NE(lines[18 + 0].find(c.atZero), std::string::npos) << c.name << ": " << lines[18];
        EXPECT_NE(lines[18 + 5].find(c.atFive), std::string::npos) << c.name << ": " << lines[23];
        // Whatever the order, the input at the face's number is the face's condition.
        const int xMinus = std::stoi(record[7].substr(2, 3));
        EXPECT_NE(lines[18 + xMinus].find("Interieur standard"), std::string::npos) << c.name;
        const int xPlus = std::stoi(record[7].substr(6, 3));
        EXPECT_NE(lines[18 + xPlus].find("Exterieur froid"), std::string::npos) << c.name;
        // Each number takes three places and a blank, so face n starts at column 2 + 4 * n, in the
        // order X-, X+, Y-, Y+, Z-, Z+. Z+ is face 5 and starts at column 22.
        const int zPlus = std::stoi(record[8].substr(22, 3));
        // The start of the output section is searched for by its header line; position 0 is the
        // line after it.
        const int outputsAt = static_cast<int>(std::find(lines.begin(), lines.end(),
                                                         "N=10  : nb de valeurs de sortie (VS)") -
                                               lines.begin()) +
                              1;
        EXPECT_EQ(lines[outputsAt + zPlus], "O=MF") << c.name;
        // The record of a cell without conditions names the id-base condition.
        const auto other = Record(lines, 2);
        const int flux = std::stoi(other[7].substr(2, 3));
        EXPECT_NE(lines[18 + flux].find("Flux Nul"), std::string::npos) << c.name;
        const int none = std::stoi(other[8].substr(2, 3));
        EXPECT_EQ(lines[outputsAt + none], "O=NO") << c.name;
    }
}

TEST(SolverInput, TextsTheSolverCannotRead)
{
    struct Case {
        const char* name;
        std::function<void(CModelData&)> change;
        const char* expectedLine;
        int lineNumber;
    };
    const std::vector<Case> cases = {
        {"decimal commas become points",
         [](CModelData& m) {
             CBCondition* c = m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006);
             c->T = "20,5";
             c->F = "-1,25";
             c->R = "0,11";
         },
         "I=PT F=       -1.25 h=    9.090909 T=        20.5 N=Interieur standard (20\xb0" "C)", 24},
        {"ambiance type without key",
         [](CModelData& m) { m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4001)->type = -1; },
         "I=-- F=           0 h= 10000000000 T=           0 N=Flux Nul", 19},
        {"output type without key",
         [](CModelData& m) { m.conditions.FindById(CONDITION_LIST_OUTPUTS, 4001)->type = 4; }, "O=--", 33},
        {"contact type has its key",
         [](CModelData& m) { m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4001)->type = AMBIANCE_TYPE_CONTACT; },
         "I=CN F=           0 h= 10000000000 T=           0 N=Flux Nul", 19},
        {"empty resistance", [](CModelData& m) { m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006)->R = ""; },
         "I=PT F=           0 h= 10000000000 T=          20 N=Interieur standard (20\xb0" "C)", 24},
        {"a long material text is written whole",
         [](CModelData& m) { m.materials.FindById(3001)->conductivity = "1.7500000000001"; },
         "M=XX O=  0 L=1.7500000000001 R=        2000 C=        1000 N=B\xe9ton1", 5},
    };
    for (const Case& c : cases) {
        CModelData model;
        NewDocument(model);
        c.change(model);
        std::string text;
        ASSERT_EQ(model.BuildDataFileText(text), 0) << c.name;
        const auto lines = Lines(text);
        EXPECT_EQ(lines[c.lineNumber - 1], c.expectedLine) << c.name;
    }
    // The document keeps the texts as typed.
    CModelData model;
    NewDocument(model);
    CBCondition* c = model.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006);
    c->T = "20,5";
    std::string text;
    model.BuildDataFileText(text);
    // The point is put in for the file alone; writing must not alter what the user typed.
    EXPECT_EQ(std::string(c->T), "20,5");
}

// The solver's own reading of a data file, in this process: 0 or its code.
int SolverReadingCode(const CTestFolder& folder, const std::string& text)
{
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the solver opens the file. Every call overwrites the same file.
        std::ofstream(folder.File("checked") + std::string(".don"), std::ios::binary) << text;
    }
    CThermalProblem problem;
    problem.baseName = folder.File("checked").c_str();
    return problem.ReadDataFile();
}

// The line the writer would write for a material or an ambiance if it did not check its values.
std::string UncheckedMaterialLine(const CMaterial& m)
{
    // Has to agree with the writer character for character, because the test looks up the line of
    // an unchanged material in a good file by it. The number is the distance from the first id:
    // 3012 gives 11. The texts go in as stored, with no change of decimal commas.
    return FormatText("M=XX O=%3d L=%12s R=%12s C=%12s N=%s", m.id - m.idBase, m.conductivity.GetText(),
                      m.density.GetText(), m.specificHeat.GetText(), m.name.GetText());
}

std::string UncheckedAmbianceLine(const CBCondition& c)
{
    // Numbers pass through the same conversion as in the writer, and the coefficient is worked out
    // from the resistance, so a bad resistance shows up in the h field.
    return FormatText("I=%s F=%12s h=%12s T=%12s N=%s", ConditionKeyText(c), SolverNumberText(c.F).c_str(),
                      c.GetExchangeCoefficientText().GetText(), SolverNumberText(c.T).c_str(), c.name.GetText());
}

// Each row changes one value of a new document. The writer refuses the values that the solver
// refuses: a refused row's line, written without the check, stops the solver's reading, unless the
// solver would silently take another value for it; an accepted row's file reads. The refusal names
// the material or the ambiance at fault.
TEST(SolverInput, ValuesTheSolverWouldRefuseAreNotWritten)
{
    struct Case {
        const char* name;
        int materialId; // the material changed, or 0
        int ambianceId; // the ambiance changed, or 0
        std::function<void(CMaterial*, CBCondition*)> change;
        int code;
        // Unchecked, the solver would read another value: no exchange for a small negative
        // coefficient, the first part of a text with a blank inside, the number before a
        // character that cannot continue it.
        bool solverMisreads = false;
    };
    // Each helper makes a change with the same signature, whichever object it uses, so the rows
    // can share one table. The pointer is captured by value, and the string literals it points to
    // live as long as the program.
    auto conductivity = [](const char* t) { return [t](CMaterial* m, CBCondition*) { m->conductivity = t; }; };
    auto density = [](const char* t) { return [t](CMaterial* m, CBCondition*) { m->density = t; }; };
    auto heat = [](const char* t) { return [t](CMaterial* m, CBCondition*) { m->specificHeat = t; }; };
    auto resistance = [](const char* t) { return [t](CMaterial*, CBCondition* c) { c->R = t; }; };
    auto flux = [](const char* t) { return [t](CMaterial*, CBCondition* c) { c->F = t; }; };
    auto temperature = [](const char* t) { return [t](CMaterial*, CBCondition* c) { c->T = t; }; };
    // Zero is refused as a conductivity but accepted as a density or specific heat. The resistance
    // itself is not written, just the coefficient from it: -0.5 gives -2 and is refused, while
    // "abc" passes although the same text is refused as a conductivity. A value of 1e39 is a fine
    // double but lies above the largest float, about 3.4e38.
    const std::vector<Case> cases = {
        {"conductivity 0", 3001, 0, conductivity("0"), DATA_FILE_CONDUCTIVITY},
        {"negative conductivity", 3005, 0, conductivity("-1.1"), DATA_FILE_CONDUCTIVITY},
        {"conductivity that is no number", 3012, 0, conductivity("abc"), DATA_FILE_CONDUCTIVITY},
        {"empty conductivity", 3001, 0, conductivity(""), DATA_FILE_CONDUCTIVITY},
        {"conductivity with a blank inside", 3001, 0, conductivity("1 75"), DATA_FILE_CONDUCTIVITY},
        {"conductivity beyond the float range", 3001, 0, conductivity("1e39"), DATA_FILE_CONDUCTIVITY},
        {"conductivity with a decimal comma", 3010, 0, conductivity("0,04"), 0},
        {"conductivity with a character after its number", 3010, 0, conductivity("1.75/"), DATA_FILE_CONDUCTIVITY,
         true},
        {"density with a character after its number", 3007, 0, density("900#"), DATA_FILE_DENSITY, true},
        {"specific heat with an unfinished exponent", 3002, 0, heat("1e"), DATA_FILE_SPECIFIC_HEAT, true},
        {"negative density", 3007, 0, density("-900"), DATA_FILE_DENSITY},
        {"density 0", 3007, 0, density("0"), 0},
        {"specific heat nan", 3002, 0, heat("nan"), DATA_FILE_SPECIFIC_HEAT},
        {"specific heat 0", 3002, 0, heat("0"), 0},
        {"resistance giving an infinite coefficient", 0, 4006, resistance("-1e-10"), DATA_FILE_EXCHANGE_COEFFICIENT},
        {"resistance giving a negative coefficient", 0, 4008, resistance("-0.5"), DATA_FILE_EXCHANGE_COEFFICIENT},
        {"resistance giving a coefficient written -0", 0, 4008, resistance("-1e7"), DATA_FILE_EXCHANGE_COEFFICIENT,
         true},
        {"negative resistance of an imposed temperature", 0, 4002, resistance("-2"), DATA_FILE_EXCHANGE_COEFFICIENT},
        {"resistance 0", 0, 4006, resistance("0"), 0},
        {"resistance that is no number", 0, 4006, resistance("abc"), 0},
        {"resistance with a character after its number", 0, 4006, resistance("0.11/"), DATA_FILE_EXCHANGE_COEFFICIENT,
         true},
        {"empty flux", 0, 4011, flux(""), DATA_FILE_FLUX},
        {"flux beyond the float range", 0, 4011, flux("-1e39"), DATA_FILE_FLUX},
        {"flux followed by letters", 0, 4012, flux("1000W"), DATA_FILE_FLUX},
        {"flux with a decimal comma", 0, 4012, flux("999,5"), 0},
        {"temperature that is no number", 0, 4009, temperature("froid"), DATA_FILE_TEMPERATURE},
        {"temperature of a sign alone", 0, 4009, temperature("-"), DATA_FILE_TEMPERATURE},
        {"temperature with a blank inside", 0, 4003, temperature("2 0"), DATA_FILE_TEMPERATURE, true},
        {"temperature in exponent form", 0, 4003, temperature("2.0e+001"), 0},
    };
    CTestFolder folder;
    CModelData reference;
    NewDocument(reference);
    std::string good;
    ASSERT_EQ(reference.BuildDataFileText(good), 0);
    // The unchanged file has to be read without error, or the failures expected further down would
    // prove nothing about the changed line.
    ASSERT_EQ(SolverReadingCode(folder, good), 0);

    for (const Case& c : cases) {
        CModelData model;
        NewDocument(model);
        // An id of 0 leaves the pointer null. The row's change must then use the other one, and
        // the same null is later expected in the fault.
        CMaterial* material = c.materialId ? model.materials.FindById(c.materialId) : nullptr;
        CBCondition* ambiance =
            c.ambianceId ? model.conditions.FindById(CONDITION_LIST_AMBIANCES, c.ambianceId) : nullptr;
        c.change(material, ambiance);

        CSolverValueFault fault;
        EXPECT_EQ(CheckSolverValues(model, &fault), c.code) << c.name;
        std::string text;
        EXPECT_EQ(model.BuildDataFileText(text), c.code) << c.name;
        if (c.code == 0) {
            // An accepted row is finished once the solver has read the file; the rest of the loop
            // is for refused values.
            EXPECT_EQ(SolverReadingCode(folder, text), 0) << c.name;
            continue;
        }
        // Comparing both pointers also checks that the fault does not name an object of the other
        // kind.
        EXPECT_EQ(fault.material, material) << c.name;
        EXPECT_EQ(fault.ambiance, ambiance) << c.name;
        EXPECT_EQ(model.WriteDataFile(folder.File("refused")), c.code) << c.name;
        // A refusal has to come before any output, so not even an empty file may appear.
        EXPECT_FALSE(fs::exists(folder.File("refused") + std::string(".don"))) << c.name;

        // The line the writer kept back, in the good file: the solver stops on it.
        std::vector<std::string> lines = Lines(good);
        // The reference model still has the original value, so this is the line as it stands in
        // the good text. Binding the temporary string to a const reference keeps it alive for the
        // rest of the round.
        const std::string& match =
            material ? UncheckedMaterialLine(*reference.materials.FindById(c.materialId))
                     : UncheckedAmbianceLine(*reference.conditions.FindById(CONDITION_LIST_AMBIANCES, c.ambianceId));
        const auto at = std::find(lines.begin(), lines.end(), match);
        ASSERT_NE(at, lines.end()) << c.name << ": " << match;
        *at = material ? UncheckedMaterialLine(*material) : UncheckedAmbianceLine(*ambiance);
        std::string unchecked;
        for (const std::string& line : lines)
            unchecked += line + "\n";
        // Reading without an error is expected exactly for the rows marked as misread; for the
        // others the solver must stop with a code.
        EXPECT_EQ(SolverReadingCode(folder, unchecked) == 0, c.solverMisreads) << c.name << ": " << *at;
    }

    // Output averages carry only their keys into the data file: their texts are not the solver's.
    CModelData model;
    NewDocument(model);
    model.conditions.FindById(CONDITION_LIST_OUTPUTS, 4002)->T = "rien";
    EXPECT_EQ(CheckSolverValues(model), 0);
}

TEST(SolverInput, RecordsOfPresentCellsOnly)
{
    struct Case {
        const char* name;
        std::vector<CCellIndex> removed;
        int count;
        const char* firstAddress;
    };
    // The record count drops by the cells removed: 27 - 1 = 26, and 27 - 9 = 18 for a layer. The
    // first address shows the order in which the cells were made: once (2, 2, 2) is gone the
    // newest is (2, 1, 2), so the second index runs fastest.
    const std::vector<Case> cases = {
        {"newest cell removed", {{0, 2, 2, 2}}, 26, "C=  0  2  1  2  0  0  0  0"},
        {"oldest cell removed", {{0, 0, 0, 0}}, 26, "C=  0  2  2  2  0  0  0  0"},
        {"top layer removed",
         {{0, 0, 0, 2}, {0, 0, 1, 2}, {0, 0, 2, 2}, {0, 1, 0, 2}, {0, 1, 1, 2}, {0, 1, 2, 2}, {0, 2, 0, 2}, {0, 2, 1, 2},
          {0, 2, 2, 2}},
         18, "C=  0  2  2  1  0  0  0  0"},
    };
    for (const Case& c : cases) {
        CModelData model;
        NewDocument(model);
        CCellBox* box = model.FirstCellBox();
        for (const auto& r : c.removed)
            box->GetCell(r.i, r.j, r.k)->selected = 1;
        // Removal works on the selection, so the cells are marked first and then taken out in one
        // call.
        box->RemoveSelectedCells(2, 0, true);
        std::string text;
        ASSERT_EQ(model.BuildDataFileText(text), 0) << c.name;
        const auto lines = Lines(text);
        EXPECT_EQ(lines[43], "N=" + std::to_string(c.count) + "  : nb de Blocs") << c.name;
        EXPECT_EQ(lines.size(), 44u + c.count * 11u + 1u) << c.name;
        EXPECT_EQ(Record(lines, 1)[1], c.firstAddress) << c.name;
        EXPECT_FALSE(Record(lines, c.count).empty()) << c.name;
        // Looking for one record too many proves that the numbering has no gap and ends at the
        // count.
        EXPECT_TRUE(Record(lines, c.count + 1).empty()) << c.name;
    }
    // Every cell removed: the count 0, then the closing separator.
    CModelData model;
    NewDocument(model);
    model.FirstCellBox()->SetAllLayers(LAYER_REMOVED);
    std::string text;
    ASSERT_EQ(model.BuildDataFileText(text), 0);
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 45u);
    EXPECT_EQ(lines[43], "N=0  : nb de Blocs");
    EXPECT_EQ(lines[44], std::string(60, '='));
}

TEST(SolverInput, RecordNumbersAndMaterials)
{
    CBlockRecord block;
    CMaterialList materials;
    materials.SetDefaults();
    block.material = materials.FindById(3012);
    // Chosen to exceed the three places of an address field. The fields have no separator, so 123
    // touches the 0 before it, and 1000 takes four places and pushes the rest to the right.
    block.firstIndex = CCellIndex(0, 123, 4, 1000);
    std::string out;
    block.WriteRecord(out, 123456);
    const auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 11u);
    // A number of six digits is written in full, which makes this banner 61 characters long in
    // place of 60.
    EXPECT_EQ(lines[0], std::string(25, '=') + " BLOK123456 " + std::string(24, '='));
    EXPECT_EQ(lines[1], "C=  0123  41000  0  0  0  0");
    EXPECT_EQ(lines[4], "L=4.000000e-002 R=3.000000e+001 C=1.400000e+003");
    EXPECT_EQ(lines[6], "M= 11");
    // A record without material names none.
    CBlockRecord bare;
    // Emptied first, so that the lines read next belong to the second record alone.
    out.clear();
    bare.WriteRecord(out, 1);
    EXPECT_EQ(Lines(out)[4], "L=0.000000e+000 R=0.000000e+000 C=0.000000e+000");
    // -1 stands for no material, as 0 is the number of the first one.
    EXPECT_EQ(Lines(out)[6], "M= -1");
}

TEST(SolverInput, WritersReportFailureAndKeepTheOldFile)
{
    CTestFolder folder;
    CModelData model;
    NewDocument(model);
    ASSERT_EQ(model.WriteDataFile(folder.File("sample1")), 0);
    const std::string before = ReadFile(folder.File("sample1") + std::string(".don"));

    // A present cell without material: refused, the file stays.
    model.FirstCellBox()->GetCell(1, 1, 1)->element = nullptr;
    EXPECT_EQ(model.WriteDataFile(folder.File("sample1")), DATA_FILE_CELL_WITHOUT_MATERIAL);
    EXPECT_EQ(ReadFile(folder.File("sample1") + std::string(".don")), before);
    // Once that cell is removed, the file is written.
    model.FirstCellBox()->GetCell(1, 1, 1)->layer = LAYER_REMOVED;
    EXPECT_EQ(model.WriteDataFile(folder.File("sample1")), 0);
    // The new file must differ, having one record fewer; otherwise a write that did nothing could
    // pass as a success.
    EXPECT_NE(ReadFile(folder.File("sample1") + std::string(".don")), before);

    // A folder that does not exist.
    const std::string missing = (folder.Path() / "no" / "such" / "folder" / "sample1").string();
    EXPECT_EQ(model.WriteDataFile(missing), FILE_WRITE_OPEN_FAILED);
    EXPECT_EQ(model.WriteParameterFile(missing), FILE_WRITE_OPEN_FAILED);

    // A target that cannot be replaced (a folder of that name).
    fs::create_directories(folder.Path() / "blocked.par" / "inside");
    EXPECT_EQ(model.WriteParameterFile(folder.File("blocked")), FILE_WRITE_RENAME_FAILED);
    EXPECT_TRUE(fs::is_directory(folder.Path() / "blocked.par" / "inside"));

    // No temporary is left behind.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    // The full set of names is compared, so a leftover temporary under any name would show.
    EXPECT_EQ(names, (std::set<std::string>{"blocked.par", "sample1.don"}));
}

// The codes of the solver's readers of the parameter file and the data file.
bool IsReadingCode(int code)
{
    static const std::set<int> single = {222, 9999, 212, 171, 405, 998, 131, 132};
    return single.count(code) || (code >= 4101 && code <= 4108) || (code >= 2101 && code <= 2139);
}

struct SolverRun {
    // -1 means that the run did not end by itself, which no exit code from 0 to 255 can be
    // mistaken for.
    int exitStatus = -1;
    std::string output;
};

// Runs the solver as a process of its own inside the test folder, where it finds its input under
// the bare name sample1. The message file is copied there first if the examples have one. The
// quotes let the paths contain blanks.
SolverRun RunSolver(const CTestFolder& folder)
{
    const fs::path messages = fs::path(EXAMPLES_DIR) / "message.err";
    if (fs::exists(messages))
        fs::copy_file(messages, folder.Path() / "message.err", fs::copy_options::overwrite_existing);
    // Input comes from the null device, so a solver that asks a question gets the end of input and
    // does not wait for ever. Both output streams go into one file, where the checks can find
    // messages from either.
    const std::string command = "cd '" + folder.Path().string() + "' && '" + DRAVON_EXE +
                                "' 9 0 sample1 sample1 < /dev/null > dravon.out 2>&1";
    SolverRun run;
    const int status = std::system(command.c_str());
    // The value from system is a wait status and not the exit code; it has to be unpacked, and a
    // process ended by a signal has no exit code at all.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.output = ReadFile(folder.Path() / "dravon.out");
    return run;
}

// The code of the solver's "Erreur %d :" line, or 0 without one.
int ErrorCode(const std::string& output)
{
    const auto at = output.find("Erreur ");
    if (at == std::string::npos)
        return 0;
    // Seven is the length of "Erreur " with its blank, and atoi stops at the first character after
    // the digits: "Erreur 222 :" gives 222. Text without a number there also gives 0, the same as
    // no error.
    return std::atoi(output.c_str() + at + 7);
}

TEST(SolverInput, TheSolverReadsWhatWasWritten)
{
    struct Case {
        const char* name;
        std::function<void(CModelData&)> change;
    };
    // The changes make files that differ where reading is most delicate: fewer records, materials
    // and conditions on faces, and positions that no longer follow the ids.
    const std::vector<Case> cases = {
        {"new document", [](CModelData&) {}},
        {"cells removed",
         [](CModelData& m) {
             CCellBox* box = m.FirstCellBox();
             box->GetCell(2, 2, 2)->selected = 1;
             box->GetCell(1, 1, 1)->selected = 1;
             box->GetCell(0, 2, 0)->selected = 1;
             box->RemoveSelectedCells(2, 0, true);
         }},
        {"materials and ambiances on faces",
         [](CModelData& m) {
             CCellBox* box = m.FirstCellBox();
             // Assigning acts on the selected cells, so the whole box is selected before and
             // released afterwards.
             box->SetAllSelected(true);
             box->AssignMaterial(0, 0, m.materials.FindById(3010), false);
             box->AssignCondition(0, 0, m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006), false);
             box->AssignCondition(0, 1, m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4009), false);
             box->AssignCondition(0, 1, m.conditions.FindById(CONDITION_LIST_OUTPUTS, 4005), false);
             box->AssignCondition(2, 0, m.conditions.FindById(CONDITION_LIST_OUTPUTS, 4002), false);
             box->SetAllSelected(false);
             m.meshLevel = 1;
         }},
        {"a list row moved",
         [](CModelData& m) {
             CCellBox* box = m.FirstCellBox();
             CBCondition* inside = m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006);
             box->SetAllSelected(true);
             box->AssignCondition(1, 0, inside, false);
             box->SetAllSelected(false);
             MoveToFront(m.conditions.ambiances, inside);
             MoveToFront(m.conditions.outputs, m.conditions.FindById(CONDITION_LIST_OUTPUTS, 4007));
         }},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps the output and results of one run from being taken
        // for those of the next.
        CTestFolder folder;
        CModelData model;
        NewDocument(model);
        c.change(model);
        ASSERT_EQ(model.WriteDataFile(folder.File("sample1")), 0) << c.name;
        ASSERT_EQ(model.WriteParameterFile(folder.File("sample1")), 0) << c.name;
        const SolverRun run = RunSolver(folder);
        const int code = ErrorCode(run.output);
        // Separates a file the solver could not read, which points at the writer, from an error
        // later in the calculation, which the check for code 0 below reports.
        EXPECT_FALSE(IsReadingCode(code)) << c.name << ": " << run.output;
        // This message is in capitals, which the search for "Erreur " does not match, so it needs
        // its own check.
        EXPECT_EQ(run.output.find("ERREUR lecture fichier"), std::string::npos) << c.name << ": " << run.output;
        // The run completes: no error, the elapsed time, exit code 0.
        EXPECT_EQ(code, 0) << c.name << ": " << run.output;
        EXPECT_EQ(run.exitStatus, 0) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find("Global Elapsed Time"), std::string::npos) << c.name << ": " << run.output;
    }
}

} // namespace
