// The document file's layout pinned by a fixed file: the known model below is written byte for
// byte as tests/data/reference.pvx, and that file reads back as the known model. A change of the
// layout made alike in the writer and the reader keeps their round trip but not this file, and
// older documents of that layout would no longer open.
#include "common/ElementAt.h"
#include "common/ScratchFile.h"
#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/BoxShape.h"
#include "model/DocumentFile.h"
#include "model/ModelData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The known model, list by list, in list order. The material ids are a permutation of the ids of
// the presets (rows moved in the list window), the conditions keep theirs; texts fill their
// columns exactly ("0.0400000001"), hold decimal commas and exponents, names hold accents and one
// runs far beyond the columns.
struct MaterialRow {
    // Cells refer to their material by this id, not by the row's position: id 3008 stands at
    // position 1 here.
    int id;
    // Accented letters are single bytes written as escapes (\xe9), not the two bytes UTF-8 would
    // take, because the comparison with the reference file is byte for byte.
    const char* name;
    // Numbers are kept as text, so the spelling itself is tested: "0,035" coming back as "0.035"
    // is a mismatch although the value is the same.
    const char* conductivity;
    const char* density;
    const char* specificHeat;
};
// A row's index is its position in the material list. Row 0 is also the material expected of every
// present cell that CELL_MATERIALS does not name, which holds only while the current material of a
// new model is the first one.
const MaterialRow MATERIALS[] = {
    {3001, "B\xe9ton1", "1.75", "2000", "1000"},
    {3008, "Pl\xe2tre2", "0.35", "900", "1000"},
    {3002, "B\xe9ton2", "1.75", "2000", "1000"},
    {3003, "Laine de roche", "0,035", "140", "1030"},
    {3004, "Brique1", "1.1", "2000", "1000"},
    {3005, "Brique2", "1.1", "1800.5", "1.25e+003"},
    {3006, "Brique3", "1.1", "2000", "1000"},
    {3007, "Pl\xe2tre1", "0.35", "900", "1000"},
    {3009, "Pl\xe2tre3", "0.35", "900", "1000"},
    {3010, "Isolant1", "0.0400000001", "30", "1400"},
    {3011, "Isolant2 d'une appellation longue, bien au-del\xe0 des colonnes de la ligne", "0.04", "30", "1400"},
    {3012, "Isolant3", "0.04", "30", "1400"},
};

// Serves both condition lists. The type comes from the AMBIANCE_ or the OUTPUT_ constants
// according to the table the row is in.
struct ConditionRow {
    int type;
    const char* F;
    const char* R;
    const char* T;
    const char* name;
};
// FACES refers to these rows by position, so inserting or moving a row changes which condition a
// face gets. Some names are split after \xb0 because a hex escape takes in every hex digit that
// follows, and the C of "(20\xb0C)" would become part of it.
const ConditionRow AMBIANCES[] = {
    {AMBIANCE_TYPE_NO_FLUX, "0", "0", "0", "Flux Nul"},
    {AMBIANCE_TYPE_TEMPERATURE, "0", "0", "50", "Temp\xe9rature = 50"},
    {AMBIANCE_TYPE_TEMPERATURE, "0", "0", "20", "Temp\xe9rature = 20"},
    {AMBIANCE_TYPE_TEMPERATURE, "0", "0", "0", "Temp\xe9rature =  0"},
    {AMBIANCE_TYPE_EXCHANGE, "0", "0.11", "20",
     "Interieur standard (20\xb0"
     "C)"},
    {AMBIANCE_TYPE_TEMPERATURE, "0", "0", "-12.5", "Temp\xe9rature = -12,5"},
    {AMBIANCE_TYPE_EXCHANGE, "0", "0.13", "5",
     "Interieur froid (5\xb0"
     "C)"},
    {AMBIANCE_TYPE_EXCHANGE, "0", "0.06", "10",
     "Exterieur standard (10\xb0"
     "C)"},
    {AMBIANCE_TYPE_EXCHANGE, "0", "0.04", "-1.0e+001",
     "Exterieur froid (-10\xb0"
     "C)"},
    {AMBIANCE_TYPE_CONTACT, "0", "0", "0", "Contact"},
    {AMBIANCE_TYPE_FLUX, "-250,5", "0", "0", "Flux (F=-250,5)"},
    {AMBIANCE_TYPE_FLUX, "1000", "0", "0", "Flux (F=1000)"},
};
// The last two rows are equal in every field, so only their positions, 8 and 9, tell them apart.
const ConditionRow OUTPUTS[] = {
    {OUTPUT_TYPE_NONE, "0", "0", "0", "Aucune sortie"},
    {OUTPUT_TYPE_MEAN_TEMPERATURE, "0", "0.2", "0", "Temp\xe9rature Moyenne 1"},
    {OUTPUT_TYPE_MEAN_TEMPERATURE, "0", "0", "0", "Temp\xe9rature Moyenne 3"},
    {OUTPUT_TYPE_UNDEFINED, "0", "0", "0",
     "Ind\xe9"
     "fini"},
    {OUTPUT_TYPE_MEAN_FLUX, "0", "0", "0", "Flux Moyen 1"},
    {OUTPUT_TYPE_MEAN_FLUX, "0", "0", "0", "Flux Moyen 2"},
    {OUTPUT_TYPE_MEAN_FLUX, "0", "0", "0", "Flux Moyen 3"},
    {OUTPUT_TYPE_MEAN_FLUX, "12,5", "1", "-3", "Flux Moyen 4"},
    {OUTPUT_TYPE_MEAN_FLUX, "0", "0", "0", "Flux Moyen 5"},
    {OUTPUT_TYPE_MEAN_FLUX, "0", "0", "0", "Flux Moyen 5"},
};

// The cells: 3 x 2 x 2 on uneven planes from 0, two removed, three of other materials than the
// first, and conditions on five faces (face k is axis k / 2, side k % 2).
const std::vector<float> SIZES[3] = {{100, 250, 30}, {400, 120}, {60, 240}};
// Running sums of SIZES: along x 100, 100 + 250 = 350 and 350 + 30 = 380. The -1 fills the rows of
// the two axes that have only three planes and is never compared, as the check stops at the axis's
// own cell count.
const int PLANES[3][4] = {{0, 100, 350, 380}, {0, 400, 520, -1}, {0, 60, 300, -1}};
struct CellAddress {
    int x, y, z;
};
// No removed cell appears in CELL_MATERIALS or FACES. The reading test skips removed cells after
// checking their layer, so an entry for one would go unchecked.
const CellAddress REMOVED[] = {{1, 0, 0}, {2, 1, 1}};
struct CellMaterial {
    CellAddress cell;
    int materialId;
};
const CellMaterial CELL_MATERIALS[] = {{{2, 0, 1}, 3010}, {{0, 1, 0}, 3008}, {{1, 1, 1}, 3003}};
struct FaceCondition {
    CellAddress cell;
    int face;
    int ambiance; // position in the ambiance list, or -1
    int output;   // position in the output list, or -1
};
// The rows cover a face with an ambiance alone, with an output alone and with both. The third puts
// "Flux (F=1000)" and "Flux Moyen 1" on face 5, the upper z side, of cell (0, 1, 1). The fourth
// lies on the side that cell (1, 1, 0) shares with the removed cell (1, 0, 0).
const FaceCondition FACES[] = {
    {{0, 0, 0}, 0, 4, -1}, {{2, 0, 0}, 1, 8, -1}, {{0, 1, 1}, 5, 11, 4}, {{1, 1, 0}, 2, -1, 1}, {{2, 1, 0}, 3, 9, 7},
};
constexpr BYTE MESH_TYPE = 0;
constexpr int MESH_LEVEL = 5;

std::string ReferencePath()
{
    return std::string(TEST_DATA_DIR) + "/reference.pvx";
}

std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an
    // empty string, which the caller has to check for.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Overwrites a condition already in a list, so its address and position stay the same. Fields that
// the row does not have keep the values they had.
void SetCondition(CBCondition& c, const ConditionRow& row)
{
    c.type = row.type;
    c.F = row.F;
    c.R = row.R;
    c.T = row.T;
    c.name = row.name;
}

// Overwrites the presets of a new model in place and adds no list entries, so a table must not
// have more rows than the list it fills. Both condition lists and the material ids have to be
// final before the faces and cells refer to them.
void BuildKnownModel(CModelData& model)
{
    model.NewModel({1, 1, 1}, {1000, 1000, 1000});
    for (int p = 0; p < static_cast<int>(std::size(MATERIALS)); ++p) {
        CMaterial& m = *ElementAt<CMaterial>(model.materials.list, p);
        m.id = MATERIALS[p].id;
        m.name = MATERIALS[p].name;
        m.conductivity = MATERIALS[p].conductivity;
        m.density = MATERIALS[p].density;
        m.specificHeat = MATERIALS[p].specificHeat;
    }
    // The ids were changed directly on the materials, so the index is rebuilt before FindById is
    // used on the cells below.
    model.materials.RebuildIndex();
    for (int p = 0; p < static_cast<int>(std::size(AMBIANCES)); ++p)
        SetCondition(*ElementAt<CBCondition>(model.conditions.ambiances, p), AMBIANCES[p]);
    for (int p = 0; p < static_cast<int>(std::size(OUTPUTS)); ++p)
        SetCondition(*ElementAt<CBCondition>(model.conditions.outputs, p), OUTPUTS[p]);
    model.meshType = MESH_TYPE;
    model.meshLevel = MESH_LEVEL;

    CBoxGrid grid;
    grid.BuildFromSizes(CIntBox(0, 0, 0, 200, 200, 200), SIZES[0], SIZES[1], SIZES[2]);
    // The box built here must be the only one in the model: the reading test asserts a count of
    // one.
    model.cellBoxes.DeleteAll();
    // The list takes ownership of the box, and the returned pointer is used for the changes that
    // follow. All cells start with the current material.
    CCellBox* box = model.cellBoxes.AddBox(std::make_unique<CCellBox>(grid, model.materials.current));
    for (const CellAddress& c : REMOVED)
        box->GetCell(c.x, c.y, c.z)->layer = LAYER_REMOVED;
    for (const CellMaterial& c : CELL_MATERIALS)
        box->GetCell(c.cell.x, c.cell.y, c.cell.z)->element = model.materials.FindById(c.materialId);
    // Face 5 becomes axis 5 / 2 = 2 and side 5 % 2 = 1. Ambiance and output go through the same
    // call, and a face given both must keep both.
    for (const FaceCondition& f : FACES) {
        CShpRectangle* cell = box->GetCell(f.cell.x, f.cell.y, f.cell.z);
        // With -1 the face stays as the new cell has it, which is expected to read back as the
        // condition at position 0.
        if (f.ambiance >= 0)
            cell->SetFaceCondition(f.face / 2, f.face % 2,
                                   ElementAt<CBCondition>(model.conditions.ambiances, f.ambiance));
        if (f.output >= 0)
            cell->SetFaceCondition(f.face / 2, f.face % 2, ElementAt<CBCondition>(model.conditions.outputs, f.output));
    }
    // Comes after the removals, so that the flags are worked out from the cells that remain.
    box->UpdateNeighbourFlags();
}

TEST(DocumentReference, TheKnownModelIsWrittenAsTheReferenceFile)
{
    CModelData model;
    BuildKnownModel(model);
    std::string text;
    ASSERT_EQ(BuildDocumentFileText(model, text), 0);
    const std::string reference = ReadBytes(ReferencePath());
    // Stops with the path in the message when the reference is missing or empty, instead of
    // reporting a mere difference in size.
    ASSERT_FALSE(reference.empty()) << ReferencePath();
    // The first line that differs, for a readable failure.
    size_t line = 1;
    // Runs over the common length only and ends the test at the first difference. A text that is
    // just the beginning of the other passes the loop and is caught by the size comparison after
    // it.
    for (size_t i = 0; i < std::min(text.size(), reference.size()); ++i) {
        if (text[i] != reference[i]) {
            const size_t start = text.rfind('\n', i) == std::string::npos ? 0 : text.rfind('\n', i) + 1;
            FAIL() << "line " << line << ", column " << i - start << ":\n  written   "
                   << text.substr(start, text.find('\n', i) - start) << "\n  reference "
                   << reference.substr(start, reference.find('\n', i) - start);
        }
        // Adds one for each line end passed, so the number, counted from 1, is that of the line
        // holding the next character.
        line += text[i] == '\n';
    }
    EXPECT_EQ(text.size(), reference.size());
}

TEST(DocumentReference, TheReferenceFileReadsAsTheKnownModel)
{
    // Read into a new document, whose lists hold the presets in their first order.
    CModelData model;
    model.NewModel({3, 3, 3}, {1000, 1000, 1000});
    // An assertion, because everything below looks into lists and a box that a failed read may not
    // have filled.
    ASSERT_EQ(ReadDocumentFile(ReferencePath(), model), 0);

    for (int p = 0; p < static_cast<int>(std::size(MATERIALS)); ++p) {
        const CMaterial& m = *ElementAt<CMaterial>(model.materials.list, p);
        const MaterialRow& row = MATERIALS[p];
        EXPECT_EQ(m.id, row.id) << "material " << p;
        // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(m.name.GetText(), row.name) << "material " << p;
        EXPECT_STREQ(m.conductivity.GetText(), row.conductivity) << "material " << p;
        EXPECT_STREQ(m.density.GetText(), row.density) << "material " << p;
        EXPECT_STREQ(m.specificHeat.GetText(), row.specificHeat) << "material " << p;
        // The lookup by id must lead to the very object in the list, which shows that the index
        // follows the ids read from the file.
        EXPECT_EQ(model.materials.FindById(row.id), &m) << "material " << p;
    }
    const struct {
        const CObList& list;
        const ConditionRow* rows;
        // The count is carried along because a table held as a pointer no longer knows its length.
        int count;
        const char* what;
    } lists[] = {
        {model.conditions.ambiances, AMBIANCES, static_cast<int>(std::size(AMBIANCES)), "ambiance"},
        {model.conditions.outputs, OUTPUTS, static_cast<int>(std::size(OUTPUTS)), "output"},
    };
    for (const auto& l : lists) {
        for (int p = 0; p < l.count; ++p) {
            const CBCondition& c = *ElementAt<CBCondition>(l.list, p);
            EXPECT_EQ(c.type, l.rows[p].type) << l.what << " " << p;
            EXPECT_EQ(std::string(c.F), l.rows[p].F) << l.what << " " << p;
            EXPECT_EQ(std::string(c.R), l.rows[p].R) << l.what << " " << p;
            EXPECT_EQ(std::string(c.T), l.rows[p].T) << l.what << " " << p;
            EXPECT_STREQ(c.name.GetText(), l.rows[p].name) << l.what << " " << p;
        }
    }
    EXPECT_EQ(model.meshType, MESH_TYPE);
    EXPECT_EQ(model.meshLevel, MESH_LEVEL);

    ASSERT_EQ(model.cellBoxes.GetCount(), 1);
    const CCellBox& box = *model.FirstCellBox();
    const int counts[3] = {box.nx, box.ny, box.nz};
    for (int a = 0; a < 3; ++a) {
        // An assertion, since the count bounds the loop below: three cells use planes 0 to 3,
        // which is all that a row of PLANES holds.
        ASSERT_EQ(counts[a], static_cast<int>(SIZES[a].size())) << "axis " << a;
        for (int i = 0; i <= counts[a]; ++i)
            EXPECT_EQ(box.GetPlanePosition(a, i), PLANES[a][i]) << "axis " << a << ", plane " << i;
    }

    // Every cell: present unless removed, its material, and on each face the condition of the
    // table or, where the table has none, the condition at the id base that the records write for
    // no condition.
    const CBCondition* firstAmbiance = ElementAt<CBCondition>(model.conditions.ambiances, 0);
    // Faces are compared with these by address, so they must be the objects of the model just
    // read.
    const CBCondition* firstOutput = ElementAt<CBCondition>(model.conditions.outputs, 0);
    for (int z = 0; z < box.nz; ++z) {
        for (int y = 0; y < box.ny; ++y) {
            for (int x = 0; x < box.nx; ++x) {
                const CShpRectangle& cell = *box.GetCell(x, y, z);
                const std::string at =
                    "cell (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
                bool removed = false;
                for (const CellAddress& r : REMOVED)
                    removed = removed || (r.x == x && r.y == y && r.z == z);
                // Fails both for a removed cell that came back and for a present one that was
                // lost.
                EXPECT_EQ(cell.layer == LAYER_REMOVED, removed) << at;
                if (removed)
                    continue;
                int materialId = MATERIALS[0].id;
                for (const CellMaterial& c : CELL_MATERIALS) {
                    if (c.cell.x == x && c.cell.y == y && c.cell.z == z)
                        materialId = c.materialId;
                }
                ASSERT_NE(cell.element, nullptr) << at;
                EXPECT_EQ(cell.element->id, materialId) << at;
                for (int k = 0; k < 6; ++k) {
                    const CBCondition* ambiance = firstAmbiance;
                    const CBCondition* output = firstOutput;
                    // Replaces the defaults where the table has an entry. For face 2 of cell (1,
                    // 1, 0) the ambiance stays the first one, as its entry is -1, and the output
                    // becomes the one at position 1.
                    for (const FaceCondition& f : FACES) {
                        if (f.cell.x != x || f.cell.y != y || f.cell.z != z || f.face != k)
                            continue;
                        if (f.ambiance >= 0)
                            ambiance = ElementAt<CBCondition>(model.conditions.ambiances, f.ambiance);
                        if (f.output >= 0)
                            output = ElementAt<CBCondition>(model.conditions.outputs, f.output);
                    }
                    // Compares addresses: the face must point to the condition in the list, and an
                    // equal copy or an equal row at another position does not pass.
                    EXPECT_EQ(cell.faces[k].ambiance, ambiance) << at << ", face " << k;
                    EXPECT_EQ(cell.faces[k].output, output) << at << ", face " << k;
                }
            }
        }
    }
}

} // namespace
