// The document file: a model written, read back into a fresh document and written again gives the
// same bytes; every damaged file is refused with its code and leaves the document as it was; a
// failed write leaves the old file in place.
#include "common/ElementAt.h"
#include "common/FileSizeLimit.h"
#include "common/ScratchFile.h"
#include "common/TextLines.h"
#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/BoxShape.h"
#include "model/DocumentFile.h"
#include "model/FileReplace.h"
#include "model/ModelData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gives a cube of 1000 per side cut into n cells each way, with the preset lists. The default of 2
// puts planes at 0, 500 and 1000, and the damage table below searches for lines with just these
// numbers.
void NewDocument(CModelData& model, int n = 2)
{
    model.NewModel({n, n, n}, {1000, 1000, 1000});
}

// Puts a newline after each line, the last one included, to turn edited lines back into the text
// of a file.
std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::string DocumentText(const CModelData& model)
{
    std::string text;
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded here and the caller goes on with whatever text was built.
    EXPECT_EQ(BuildDocumentFileText(model, text), 0);
    return text;
}

// Takes a 0-based position in the list, not an id. Once the list has been reordered the two no
// longer run together, and the tests below use both.
CMaterial* MaterialAt(CModelData& model, int position)
{
    return ElementAt<CMaterial>(model.materials.list, position);
}

CBCondition* ConditionAt(const CObList& list, int position)
{
    return ElementAt<CBCondition>(list, position);
}

// A model worth a round trip: 4 x 3 x 2 cells on uneven planes, removed cells, several materials,
// ambiances and output averages on faces, edited texts and types, reordered lists, mesh level 5.
void BuildRichModel(CModelData& model)
{
    // Supplies the preset materials and conditions; the box it makes is thrown away below and
    // replaced by an uneven one.
    NewDocument(model);
    CBoxGrid grid;
    const std::vector<float> sx = {120, 35, 400, 7};
    const std::vector<float> sy = {250, 250, 1000};
    const std::vector<float> sz = {18, 300};
    grid.BuildFromSizes(CIntBox(0, 0, 0, 200, 200, 200), sx, sy, sz);
    // The old box has to go first, because the tests count on exactly one box in the model.
    model.cellBoxes.DeleteAll();
    CCellBox* box = model.cellBoxes.AddBox(std::make_unique<CCellBox>(grid, model.materials.current));

    // Reordering comes before the edits, so the positions used from here on are those of the new
    // order. The material moved to position 1 is the one with id 3008 that later tests look for.
    MoveInList(model.materials.list, 7, 1);
    MoveInList(model.conditions.ambiances, 0, 4);
    // Written with a decimal comma on purpose: the text has to come back as typed, not as a number
    // formatted anew.
    MaterialAt(model, 3)->conductivity = "0,035";
    MaterialAt(model, 3)->name = "Laine de roche";
    MaterialAt(model, 5)->specificHeat = "1.25e+003";
    ConditionAt(model.conditions.ambiances, 2)->type = AMBIANCE_TYPE_TEMPERATURE;
    ConditionAt(model.conditions.ambiances, 2)->T = "-12.5";
    ConditionAt(model.conditions.outputs, 1)->R = "0.13";
    model.meshType = 0;
    model.meshLevel = 5;

    box->GetCell(1, 0, 0)->layer = LAYER_REMOVED;
    box->GetCell(3, 2, 1)->layer = LAYER_REMOVED;
    box->GetCell(0, 1, 1)->layer = LAYER_REMOVED;
    // A cell refers to its material by pointer. The file has to turn that into a number and the
    // reader back into a pointer to its own material.
    box->GetCell(2, 1, 0)->element = MaterialAt(model, 1);
    box->GetCell(3, 0, 1)->element = MaterialAt(model, 11);
    box->GetCell(0, 2, 0)->element = MaterialAt(model, 4);
    box->GetCell(0, 0, 0)->SetFaceCondition(0, 0, ConditionAt(model.conditions.ambiances, 3));
    box->GetCell(3, 1, 0)->SetFaceCondition(0, 1, ConditionAt(model.conditions.ambiances, 11));
    box->GetCell(2, 2, 1)->SetFaceCondition(2, 1, ConditionAt(model.conditions.ambiances, 2));
    // The same face already has an ambiance from the line above; it now carries an output as well,
    // so the file must keep the two apart.
    box->GetCell(2, 2, 1)->SetFaceCondition(2, 1, ConditionAt(model.conditions.outputs, 9));
    box->GetCell(1, 1, 0)->SetFaceCondition(1, 0, ConditionAt(model.conditions.outputs, 1));
    box->UpdateNeighbourFlags();
}

TEST(DocumentFile, ARichModelComesBackByteForByte)
{
    CModelData source;
    BuildRichModel(source);
    CScratchFile file("document.pvx");
    ASSERT_EQ(WriteDocumentFile(source, file.Path()), 0);
    const std::string first = file.Get();

    CModelData fresh;
    // Starts from 3 cells per side, unlike the 4 x 3 x 2 of the file, so nothing left over from
    // the old box could pass for something read.
    NewDocument(fresh, 3);
    ASSERT_EQ(ReadDocumentFile(file.Path(), fresh), 0);
    CScratchFile again("again.pvx");
    ASSERT_EQ(WriteDocumentFile(fresh, again.Path()), 0);
    // Comparing the second file with the first covers all that is written, but it would miss a
    // value that the writer leaves out or gets wrong both times. The checks below therefore look
    // into the model itself.
    EXPECT_EQ(again.Get(), first);

    // What the bytes stand for came back too.
    const CCellBox* box = fresh.FirstCellBox();
    ASSERT_NE(box, nullptr);
    // Reading replaces the box of the document and does not add a second one; the current box must
    // be the new one too.
    EXPECT_EQ(fresh.cellBoxes.GetCount(), 1);
    EXPECT_EQ(fresh.cellBoxes.current, box);
    EXPECT_EQ(box->nx, 4);
    EXPECT_EQ(box->ny, 3);
    EXPECT_EQ(box->nz, 2);
    // Running sums of the sizes 120, 35, 400 and 7: 120, then 155, 555 and 562.
    const int planesX[] = {0, 120, 155, 555, 562};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(box->GetPlanePosition(0, i), planesX[i]) << "plane " << i;
    EXPECT_EQ(box->CountPresentCells(), 4 * 3 * 2 - 3);
    EXPECT_EQ(box->GetCell(1, 0, 0)->layer, LAYER_REMOVED);
    EXPECT_EQ(box->GetCell(1, 1, 0)->layer, LAYER_SHAPES);
    EXPECT_EQ(box->GetCell(3, 1, 1)->GetBox().dz, 300);
    EXPECT_EQ(fresh.meshType, 0);
    EXPECT_EQ(fresh.meshLevel, 5);

    // Materials by id: the reordered list keeps its ids, and the id index finds them.
    const CMaterial* moved = MaterialAt(fresh, 1);
    EXPECT_EQ(moved->id, 3008);
    EXPECT_EQ(fresh.materials.FindById(3008), moved);
    // Pointer equality shows that the cell uses the material in the list of the new model, not a
    // copy of it.
    EXPECT_EQ(box->GetCell(2, 1, 0)->element, moved);
    // The id is taken from the source, where position 3 was edited after the reordering, and then
    // looked up in the model that was read.
    const int editedId = MaterialAt(source, 3)->id;
    EXPECT_STREQ(fresh.materials.FindById(editedId)->name.GetText(), "Laine de roche");
    EXPECT_STREQ(fresh.materials.FindById(editedId)->conductivity.GetText(), "0,035");
    // Conditions by position, types from their keys.
    const CBCondition* edited = ConditionAt(fresh.conditions.ambiances, 2);
    EXPECT_EQ(edited->type, AMBIANCE_TYPE_TEMPERATURE);
    EXPECT_STREQ(static_cast<const char*>(edited->T), "-12.5");
    // The expected pointers come from the lists of the model that was read, so a face still tied
    // to an object outside them would fail.
    EXPECT_EQ(box->GetCell(2, 2, 1)->Face(2, 1).ambiance, edited);
    EXPECT_EQ(box->GetCell(2, 2, 1)->Face(2, 1).output, ConditionAt(fresh.conditions.outputs, 9));
    EXPECT_EQ(box->GetCell(3, 1, 0)->Face(0, 1).ambiance, ConditionAt(fresh.conditions.ambiances, 11));
    EXPECT_STREQ(static_cast<const char*>(ConditionAt(fresh.conditions.outputs, 1)->R), "0.13");
}

// Files whose lines end in a carriage return and a newline must read like the others. One carriage
// return before the newline is dropped; the damage table has a line with two, which is refused.
TEST(DocumentFile, LinesEndingInCarriageReturnsAndLongNamesRead)
{
    CModelData source;
    BuildRichModel(source);
    // The name stands at the end of its line and has no fixed width, so 400 characters must
    // survive uncut.
    MaterialAt(source, 2)->name = CTextString(std::string(400, 'n').c_str());
    const std::string text = DocumentText(source);
    std::string crlf;
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    CScratchFile file("crlf.pvx");
    file.Put(crlf);
    CModelData fresh;
    NewDocument(fresh);
    ASSERT_EQ(ReadDocumentFile(file.Path(), fresh), 0);
    // Written again, the document has plain newlines: the carriage returns must not have ended up
    // in names or values.
    EXPECT_EQ(DocumentText(fresh), text);
    EXPECT_EQ(MaterialAt(fresh, 2)->name.GetCharCount(), 400);
}

// One damaged file per refusal. Each row edits the lines of a good document (a 2 x 2 x 2 box,
// presets) and names the code it must be refused with.
struct Damage {
    const char* what;
    int code;
    // Changes the lines in place. They carry no newline, since Join adds it afterwards.
    std::function<void(std::vector<std::string>&)> edit;
};

// The index of the n-th line (0-based) that starts with prefix, or the size when there is none.
size_t FindLine(const std::vector<std::string>& lines, const std::string& prefix, int n = 0)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        // The counter goes down only when the prefix matches, because the second condition is not
        // evaluated otherwise. With n = 2 the third matching line is returned.
        if (lines[i].compare(0, prefix.size(), prefix) == 0 && n-- == 0)
            return i;
    }
    // Rows that index with the result directly need their prefix to exist in the good document.
    // Where the result is a length to cut to, a missing prefix would leave the lines as they were,
    // and the test refuses such a row.
    return lines.size();
}

// Replaces the whole line, not only the prefix that found it. The assertion leaves this helper
// alone, so the caller runs on after a missing prefix, with the failure recorded.
void Replace(std::vector<std::string>& lines, const std::string& prefix, const std::string& with, int n = 0)
{
    const size_t i = FindLine(lines, prefix, n);
    ASSERT_LT(i, lines.size()) << prefix;
    lines[i] = with;
}

void Truncate(std::vector<std::string>& lines, size_t keep)
{
    // A length beyond the present one would add empty lines instead of cutting, so keep has to
    // stay within the document.
    lines.resize(keep);
}

std::vector<Damage> Damages()
{
    const std::string separator(60, '=');
    // Many rows overwrite a field by its column. A material line has its number at 7, three wide,
    // then conductivity at 13, density at 28 and specific heat at 43, twelve wide each. A
    // condition line has flux at 7, resistance at 22 and temperature at 37, also twelve wide. The
    // lists hold 12 materials, 12 ambiances and 10 outputs numbered from 0, so 12 and 10 are the
    // first numbers outside them.
    return {
        {"empty file", DOCUMENT_BAD_HEADER, [](auto& l) { l.clear(); }},
        {"no count line", DOCUMENT_BAD_HEADER, [](auto& l) { Truncate(l, 3); }},
        {"count line that does not read", DOCUMENT_BAD_HEADER,
         [](auto& l) { Replace(l, "N=12  : nb de materiaux", "N=douze"); }},
        {"material count of another list", DOCUMENT_MATERIAL_COUNT,
         [](auto& l) { Replace(l, "N=12  : nb de materiaux", "N=11  : nb de materiaux (MT)"); }},
        {"material number twice", DOCUMENT_MATERIAL_NUMBERING,
         [](auto& l) { l[FindLine(l, "M=XX O=  1")].replace(7, 3, "  0"); }},
        {"material number beyond the list", DOCUMENT_MATERIAL_NUMBERING,
         [](auto& l) { l[FindLine(l, "M=XX O= 11")].replace(7, 3, " 12"); }},
        {"material number that does not read", DOCUMENT_MALFORMED,
         [](auto& l) { l[FindLine(l, "M=XX O=  4")].replace(7, 3, "abc"); }},
        {"conductivity that is not a number", DOCUMENT_NOT_A_NUMBER,
         [](auto& l) { l[FindLine(l, "M=XX O=  3")].replace(13, 12, "        abc"); }},
        {"density beyond the float range", DOCUMENT_NOT_A_NUMBER,
         [](auto& l) { l[FindLine(l, "M=XX O=  7")].replace(28, 12, "        1e39"); }},
        {"conductivity holding a carriage return", DOCUMENT_NOT_A_NUMBER,
         [](auto& l) { l[FindLine(l, "M=XX O=  2")].replace(13, 12, "       1.7\r5"); }},
        {"conductivity with characters after its number", DOCUMENT_NOT_A_NUMBER,
         [](auto& l) { l[FindLine(l, "M=XX O=  3")].replace(13, 12, "       1.75/"); }},
        {"ambiance temperature with characters after its number", DOCUMENT_NOT_A_NUMBER,
         [](auto& l) { l[FindLine(l, "I=DI")].replace(37, 12, "        20 #"); }},
        {"specific heat nan", DOCUMENT_NOT_A_NUMBER,
         [](auto& l) { l[FindLine(l, "M=XX O= 11")].replace(43, 12, "         nan"); }},
        {"material name holding a carriage return", DOCUMENT_MALFORMED,
         [](auto& l) { l[FindLine(l, "M=XX O=  0")] += "\rsuite"; }},
        {"file ending inside the materials", DOCUMENT_TRUNCATED,
         [](auto& l) { Truncate(l, FindLine(l, "M=XX O=  6")); }},
        {"ambiance count of another list", DOCUMENT_CONDITION_COUNT,
         [](auto& l) { Replace(l, "N=12  : nb de valeurs d'entree", "N=13  : nb de valeurs d'entree (VE)"); }},
        {"ambiance flux inf", DOCUMENT_NOT_A_NUMBER,
         [](auto& l) { l[FindLine(l, "I=NN", 1)].replace(7, 12, "        -inf"); }},
        {"ambiance resistance with a letter inside", DOCUMENT_NOT_A_NUMBER,
         [](auto& l) { l[FindLine(l, "I=PT", 2)].replace(22, 12, "       0.0x6"); }},
        {"ambiance temperature beyond the float range", DOCUMENT_NOT_A_NUMBER,
         [](auto& l) { l[FindLine(l, "I=DI")].replace(37, 12, "      -1e300"); }},
        {"output temperature that is not a number", DOCUMENT_NOT_A_NUMBER,
         [](auto& l) { l[FindLine(l, "O=MF", 3)].replace(37, 12, "     vingt ?"); }},
        {"output name ending in a carriage return", DOCUMENT_MALFORMED,
         [](auto& l) { l[FindLine(l, "O=MV", 1)] += "\r\r"; }},
        {"output count of another list", DOCUMENT_CONDITION_COUNT,
         [](auto& l) { Replace(l, "N=10  : nb de valeurs de sortie", "N=9  : nb de valeurs de sortie (VS)"); }},
        {"file ending inside the outputs", DOCUMENT_TRUNCATED, [](auto& l) { Truncate(l, FindLine(l, "O=", 4)); }},
        {"mesh type 2", DOCUMENT_MESH_SETTINGS,
         [](auto& l) { Replace(l, "     1 : type de maillage", "     2 : type de maillage"); }},
        {"mesh level 9", DOCUMENT_MESH_SETTINGS,
         [](auto& l) { Replace(l, "     3 : niveau de maillage", "     9 : niveau de maillage"); }},
        {"mesh level -1", DOCUMENT_MESH_SETTINGS,
         [](auto& l) { Replace(l, "     3 : niveau de maillage", "    -1 : niveau de maillage"); }},
        {"mesh level that does not read", DOCUMENT_MALFORMED,
         [](auto& l) { Replace(l, "     3 : niveau de maillage", "  trois : niveau de maillage"); }},
        {"no cells along X", DOCUMENT_CELL_COUNTS,
         [](auto& l) { Replace(l, "     2 : nb de cellules en X", "     0 : nb de cellules en X"); }},
        {"1000 cells along Y", DOCUMENT_CELL_COUNTS,
         [](auto& l) { Replace(l, "     2 : nb de cellules en Y", "  1000 : nb de cellules en Y"); }},
        {"too many cells in all", DOCUMENT_CELL_COUNTS,
         [](auto& l) {
             // Each count stays below the 1000 refused in the row above, but with 2 cells along Z
             // they make 999 x 999 x 2 = 1996002 cells.
             Replace(l, "     2 : nb de cellules en X", "   999 : nb de cellules en X");
             Replace(l, "     2 : nb de cellules en Y", "   999 : nb de cellules en Y");
         }},
        {"a plane on the one before", DOCUMENT_PLANES,
         [](auto& l) { Replace(l, "   500 : axe=1 i=1", "     0 : axe=1 i=1"); }},
        {"planes that the float sizes carry beyond the int range", DOCUMENT_PLANES,
         [](auto& l) {
             // The last plane is a valid int and the order still rises; the float size breaks it.
             // 2147483647 - 400 = 2147483247, and floats of that magnitude lie 128 apart, so it
             // becomes 2147483264. Adding 400 gives 2147483664, beyond the int range. With the
             // plane left at 500 the sum would be 2147483636 and still fit, which is why this line
             // is changed as well.
             Replace(l, "   500 : axe=1 i=1", "   400 : axe=1 i=1");
             Replace(l, "  1000 : axe=1 i=2", "2147483647 : axe=1 i=2");
         }},
        {"planes going down", DOCUMENT_PLANES, [](auto& l) { Replace(l, "  1000 : axe=2 i=2", "   100 : axe=2 i=2"); }},
        {"a plane that does not read", DOCUMENT_MALFORMED,
         [](auto& l) { Replace(l, "   500 : axe=0 i=1", "   x00 : axe=0 i=1"); }},
        {"file ending inside the planes", DOCUMENT_TRUNCATED,
         [](auto& l) { Truncate(l, FindLine(l, "   500 : axe=2")); }},
        {"more blocks than cells", DOCUMENT_BLOCK_COUNT,
         [](auto& l) { Replace(l, "     8 : nb de Blocs", "     9 : nb de Blocs"); }},
        {"a negative block count", DOCUMENT_BLOCK_COUNT,
         [](auto& l) { Replace(l, "     8 : nb de Blocs", "    -1 : nb de Blocs"); }},
        {"file ending after the block count", DOCUMENT_TRUNCATED,
         [](auto& l) { Truncate(l, FindLine(l, "     8 : nb de Blocs") + 1); }},
        {"file ending after the first banner", DOCUMENT_TRUNCATED,
         [](auto& l) { Truncate(l, FindLine(l, "     8 : nb de Blocs") + 2); }},
        {"file ending inside the last record", DOCUMENT_TRUNCATED,
         [](auto& l) { Truncate(l, FindLine(l, "I=  ", 7) + 1); }},
        {"file without the closing separator", DOCUMENT_TRUNCATED, [](auto& l) { Truncate(l, l.size() - 1); }},
        {"cell address beyond the box", DOCUMENT_CELL_ADDRESS,
         [](auto& l) { l[FindLine(l, "C=", 2)].replace(5, 3, "  2"); }},
        {"negative cell address", DOCUMENT_CELL_ADDRESS,
         [](auto& l) { l[FindLine(l, "C=", 3)].replace(11, 3, " -1"); }},
        {"cell address that does not read", DOCUMENT_MALFORMED,
         [](auto& l) { l[FindLine(l, "C=", 3)].replace(8, 3, " ?1"); }},
        {"record out of step", DOCUMENT_MALFORMED, [](auto& l) { l[FindLine(l, "C=", 4)].replace(0, 2, "X="); }},
        {"material number beyond the list in a record", DOCUMENT_MATERIAL_NUMBER,
         [](auto& l) { Replace(l, "M=  0", "M= 12", 5); }},
        {"material number below -1", DOCUMENT_MATERIAL_NUMBER, [](auto& l) { Replace(l, "M=  0", "M= -2", 1); }},
        {"ambiance number beyond the list", DOCUMENT_CONDITION_NUMBER,
         [](auto& l) { l[FindLine(l, "I=  ", 1)].replace(6, 3, " 12"); }},
        {"output number beyond the list", DOCUMENT_CONDITION_NUMBER,
         [](auto& l) {
             // The first output line of the third record: after the banner, C, X, L, L, T, M, I.
             const size_t banner = FindLine(l, "========================= BLOK    3");
             // Outputs are numbered 0 to 9, so 10 is one too many. The line is reached by counting
             // from the banner because its own prefix occurs in the other records too.
             l[banner + 8].replace(22, 3, " 10");
         }},
        {"condition number below -1", DOCUMENT_CONDITION_NUMBER,
         [](auto& l) { l[FindLine(l, "I=  ", 0)].replace(2, 3, " -2"); }},
        {"condition number that does not read", DOCUMENT_MALFORMED,
         [](auto& l) { l[FindLine(l, "I=  ", 0)].replace(2, 3, "  ;"); }},
    };
}

TEST(DocumentFile, DamagedFilesAreRefusedAndChangeNothing)
{
    CModelData good;
    NewDocument(good);
    const std::vector<std::string> lines = Lines(DocumentText(good));

    for (const Damage& damage : Damages()) {
        // Each row starts from a new copy of the good lines, so the damages do not add up and the
        // code returned belongs to one edit.
        std::vector<std::string> damaged = lines;
        damage.edit(damaged);
        // Guards the table itself: a row whose edit no longer finds its text would otherwise hand
        // over a good file.
        ASSERT_TRUE(damaged != lines) << damage.what << ": the row changes nothing";
        CScratchFile file("damaged.pvx");
        file.Put(Join(damaged));

        // The model to read into is not the one that wrote the file: a refusal must leave it
        // exactly as it was.
        CModelData model;
        BuildRichModel(model);
        // The text of the model serves as its snapshot; anything the reader had already replaced
        // before it met the damage would show as a difference.
        const std::string before = DocumentText(model);
        const CCellBox* box = model.FirstCellBox();
        EXPECT_EQ(ReadDocumentFile(file.Path(), model), damage.code) << damage.what;
        EXPECT_EQ(DocumentText(model), before) << damage.what;
        // The text would look the same if the box had been rebuilt with equal contents. The
        // pointer shows that the box was left alone, so pointers held elsewhere stay valid after a
        // refusal.
        EXPECT_EQ(model.FirstCellBox(), box) << damage.what;
        EXPECT_EQ(model.cellBoxes.GetCount(), 1) << damage.what;
        // The index by id must be unchanged too, not just the list: 3008 still leads to the
        // material at position 1.
        EXPECT_EQ(model.materials.FindById(3008), MaterialAt(model, 1)) << damage.what;
    }
}

TEST(DocumentFile, ValuesAreNumbersAsTheModelerReadsThem)
{
    struct Case {
        const char* text;
        bool number;
    };
    // An empty or blank text counts as a number, and a comma is taken as the decimal sign, but
    // only once. The range is that of a float: 3.4e38 fits, 1e39 does not. The whole text must be
    // used up, so an unfinished exponent or one extra character is refused.
    const Case cases[] = {
        {"1.75", true},   {"0,035", true},  {"-20", true},     {"1.25e+003", true}, {"3.4e38", true},
        {"", true},       {"   ", true},    {"abc", false},    {"1e39", false},     {"-1e39", false},
        {"inf", false},   {"nan", false},   {"0.0x6", false},  {"1,2,3", false},    {"1\n", false},
        {"0.1\r", false}, {"1.75/", false}, {"0,11 /", false}, {"12#", false},      {"1e", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDocumentNumber(c.text), c.number) << "\"" << c.text << "\"";

        // A document holding such a value is written and read back only when it is one.
        CModelData model;
        NewDocument(model);
        ConditionAt(model.conditions.ambiances, 5)->R = c.text;
        CScratchFile file("values.pvx");
        // The writer applies the same rule as the reader, so it does not produce a document that
        // would be refused when opened.
        ASSERT_EQ(WriteDocumentFile(model, file.Path()), c.number ? 0 : DOCUMENT_VALUE_NOT_A_NUMBER) << c.text;
        if (!c.number) {
            // The refusal comes before a file is created. The same name serves for each case, so
            // this also needs the file of the case before to be gone.
            EXPECT_FALSE(file.Exists()) << c.text;
            continue;
        }
        CModelData fresh;
        NewDocument(fresh);
        ASSERT_EQ(ReadDocumentFile(file.Path(), fresh), 0) << c.text;
        // A blank column reads as one blank.
        const bool blank = std::string(c.text).find_first_not_of(' ') == std::string::npos;
        // Holds for the empty text and for the three blanks alike: both fill their column with
        // blanks, and the difference between them is lost in the file.
        EXPECT_EQ(std::string(ConditionAt(fresh.conditions.ambiances, 5)->R), blank ? " " : c.text) << c.text;
    }

    // Each of the six values of the lists is checked, for a text that is no number and for a
    // number with a character after it.
    const std::function<void(CModelData&, const char*)> spoil[] = {
        [](CModelData& m, const char* t) { MaterialAt(m, 0)->conductivity = t; },
        [](CModelData& m, const char* t) { MaterialAt(m, 4)->density = t; },
        [](CModelData& m, const char* t) { MaterialAt(m, 11)->specificHeat = t; },
        [](CModelData& m, const char* t) { ConditionAt(m.conditions.ambiances, 11)->F = t; },
        [](CModelData& m, const char* t) { ConditionAt(m.conditions.outputs, 0)->R = t; },
        [](CModelData& m, const char* t) { ConditionAt(m.conditions.outputs, 9)->T = t; },
    };
    for (const char* spoilt : {"x", "1.75/"}) {
        // Three values belong to materials and three to conditions, at first, middle and last
        // positions, so a check that stopped short of the end of a list would be found out.
        for (size_t i = 0; i < std::size(spoil); ++i) {
            CModelData model;
            // A new model for each pass keeps one bad value at a time; otherwise an earlier one
            // could cause the refusal on behalf of a value that is not checked.
            NewDocument(model);
            spoil[i](model, spoilt);
            std::string text;
            EXPECT_EQ(BuildDocumentFileText(model, text), DOCUMENT_VALUE_NOT_A_NUMBER)
                << "value " << i << " " << spoilt;
        }
    }
}

TEST(DocumentFile, AMissingFileIsRefused)
{
    CModelData model;
    NewDocument(model);
    const std::string before = DocumentText(model);
    // A file that cannot be opened gives the same code as an empty one, so the caller cannot tell
    // the two apart by it.
    EXPECT_EQ(ReadDocumentFile("/nonexistent/folder/model.pvx", model), DOCUMENT_BAD_HEADER);
    EXPECT_EQ(DocumentText(model), before);
}

TEST(DocumentFile, TheUndamagedFileOfTheTableReads)
{
    // The rows above edit a file that reads: their refusals come from their edits.
    CModelData good;
    NewDocument(good);
    CScratchFile file("good.pvx");
    file.Put(DocumentText(good));
    CModelData model;
    BuildRichModel(model);
    EXPECT_EQ(ReadDocumentFile(file.Path(), model), 0);
    // The target started as the rich model, so equal texts also show that nothing of its
    // materials, conditions or cells outlives a successful read.
    EXPECT_EQ(DocumentText(model), DocumentText(good));
}

// Cells are present only if the file has a record for them. With a block count of 0 the box is
// still built from its planes, and all 8 of its cells count as removed.
TEST(DocumentFile, AFileWithoutBlocksGivesABoxOfRemovedCells)
{
    CModelData good;
    NewDocument(good);
    std::vector<std::string> lines = Lines(DocumentText(good));
    const size_t count = FindLine(lines, "     8 : nb de Blocs");
    lines.resize(count);
    lines.push_back("     0 : nb de Blocs");
    // The closing line has to be there even without records: a file that ends before it is refused
    // as truncated.
    lines.push_back(std::string(60, '='));
    CScratchFile file("empty.pvx");
    file.Put(Join(lines));
    CModelData model;
    NewDocument(model);
    ASSERT_EQ(ReadDocumentFile(file.Path(), model), 0);
    EXPECT_EQ(model.FirstCellBox()->CountPresentCells(), 0);
}

// Looks through the folder of the document for a name that the writer would give its temporary
// file. The path needs a folder part, because listing an empty path throws.
bool TemporaryLeftBeside(const std::string& path)
{
    const std::filesystem::path p(path);
    for (const auto& entry : std::filesystem::directory_iterator(p.parent_path())) {
        if (IsReplacementTemporaryName(p.filename().string(), entry.path().filename().string()))
            return true;
    }
    return false;
}

TEST(DocumentFile, AFailedWriteLeavesTheOldDocument)
{
    CModelData model;
    NewDocument(model);
    CScratchFile file("kept.pvx");
    ASSERT_EQ(WriteDocumentFile(model, file.Path()), 0);
    const std::string old = file.Get();

    // Changes the model after the first write, so old and new text differ and a file that was
    // replaced after all would be noticed.
    BuildRichModel(model);
    {
        // The limit lasts for this block only. It makes the write fail part way, after the file
        // has been opened, unlike the refusals further down.
        FileSizeLimit limit(100);
        EXPECT_EQ(WriteDocumentFile(model, file.Path()), FILE_WRITE_FAILED);
    }
    EXPECT_EQ(file.Get(), old);
    EXPECT_FALSE(TemporaryLeftBeside(file.Path()));

    // A text that would spoil its line is refused before anything is written.
    MaterialAt(model, 0)->density = "2000.00000001";
    // The text is a proper number, but its 13 characters do not fit the column of 12. Cutting it
    // would change the value, so the document is refused instead.
    EXPECT_EQ(WriteDocumentFile(model, file.Path()), DOCUMENT_TEXT_TOO_LONG);
    // Put back so that the next refusal can only come from the name. A newline in a name would
    // split its line in two and set the reader out of step.
    MaterialAt(model, 0)->density = "2000";
    ConditionAt(model.conditions.outputs, 0)->name = "deux\nlignes";
    EXPECT_EQ(WriteDocumentFile(model, file.Path()), DOCUMENT_TEXT_TOO_LONG);
    EXPECT_EQ(file.Get(), old);
    // The model must be writable again: texts are checked before the file is opened, and a bad one
    // would hide the open failure tested at the end.
    ConditionAt(model.conditions.outputs, 0)->name = "Flux";

    CModelData empty;
    // This model never went through NewModel, so it has no box to write. The path is a good one,
    // and the old file there must survive this refusal too.
    EXPECT_EQ(WriteDocumentFile(empty, file.Path()), DOCUMENT_NO_CELL_BOX);
    EXPECT_EQ(WriteDocumentFile(model, "/nonexistent/folder/model.pvx"), FILE_WRITE_OPEN_FAILED);
    EXPECT_EQ(file.Get(), old);
}

TEST(DocumentFile, FieldsAreTakenByColumns)
{
    const CTextString line("M=XX O= 12 L=        1.75");
    // The field covers columns 13 to 24 and loses its leading blanks. One that starts beyond the
    // end of the line is empty, not an error.
    EXPECT_STREQ(ReadField(line, 13, 12).GetText(), "1.75");
    EXPECT_STREQ(ReadField(line, 40, 12).GetText(), "");
    EXPECT_STREQ(static_cast<const char*>(ReadFieldString(line, 0, 4)), "M=XX");
    bool ok = false;
    EXPECT_EQ(ReadFieldInt(line, 7, 3, &ok), 12);
    EXPECT_TRUE(ok);
    // Columns 2 to 4 hold "XX ", which is no integer. The result is 0, a value that a good field
    // can also have, so only the flag tells a failure from a zero.
    EXPECT_EQ(ReadFieldInt(line, 2, 3, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFieldInt(line, 99, 3, &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(DocumentFile, DocumentPathsSplitIntoTheirNames)
{
    DocumentPath path;
    EXPECT_EQ(path.noFile, 1);
    EXPECT_STREQ(static_cast<const char*>(path.defaultExtension), "pvx");
    // The base path keeps the folder and drops the extension, while the title is the file name
    // without either.
    SplitDocumentPath("/home/ingenieur/murs/angle.pvx", path);
    EXPECT_EQ(path.noFile, 0);
    EXPECT_STREQ(static_cast<const char*>(path.fullPath), "/home/ingenieur/murs/angle.pvx");
    EXPECT_STREQ(static_cast<const char*>(path.basePath), "/home/ingenieur/murs/angle");
    EXPECT_STREQ(static_cast<const char*>(path.fileExtension), "pvx");
    EXPECT_STREQ(static_cast<const char*>(path.title), "angle");
    SplitDocumentPath("C:\\Data\\model.pvx", path);
    EXPECT_STREQ(static_cast<const char*>(path.basePath), "C:\\Data\\model");
    // An empty path turns the record back to having no file, and the default extension stays
    // available for a later save.
    SplitDocumentPath("", path);
    EXPECT_EQ(path.noFile, 1);
    EXPECT_STREQ(static_cast<const char*>(path.defaultExtension), "pvx");
}

} // namespace
