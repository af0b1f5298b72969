#include "model/DocumentFile.h"

#include "foundation/BCondition.h"
#include "foundation/FilePath.h"
#include "foundation/Material.h"
#include "foundation/TextFile.h"
#include "foundation/TextFormat.h"
#include "model/BlockRecord.h"
#include "model/BoxShape.h"
#include "model/ElementOrder.h"
#include "model/FileReplace.h"
#include "model/ModelData.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// The width of the value columns of the material and condition lines ("%12s").
constexpr int VALUE_COLUMN = 12;
// The nominal cell size (mm) of the grid the reader builds; the grid's extents are aligned to its
// planes afterwards, so it shows nowhere.
constexpr int READ_GRID_NOMINAL_CELL = 200;

// The conditions of one list that carry its flag, in insertion order: the positions that the
// block records number them by.
std::vector<CBCondition*> ListedConditions(const CBConditionList& conditions, int list)
{
    std::vector<CBCondition*> out;
    ForEachInOrder<CBCondition>(list == CONDITION_LIST_AMBIANCES ? conditions.ambiances : conditions.outputs,
                                [&](CBCondition& c) {
                                    if (c.listFlag == list)
                                        out.push_back(&c);
                                });
    return out;
}

std::vector<CMaterial*> ListedMaterials(const CMaterialList& materials)
{
    std::vector<CMaterial*> out;
    ForEachInOrder<CMaterial>(materials.list, [&](CMaterial& m) { out.push_back(&m); });
    return out;
}

// ---------------------------------------------------------------------------------------------
// Writing

bool FitsColumn(const char* text)
{
    return std::strlen(text) <= static_cast<size_t>(VALUE_COLUMN);
}

// A name runs to the end of its line: it may be of any length but hold no line end. The reader
// refuses one that does (a carriage return that the line reader leaves inside a line), as the
// writer could not write it again.
bool FitsLine(const char* text)
{
    return std::strpbrk(text, "\r\n") == nullptr;
}

bool ConditionValuesAreNumbers(const CBCondition& c)
{
    return IsDocumentNumber(c.F) && IsDocumentNumber(c.R) && IsDocumentNumber(c.T);
}

bool MaterialValuesAreNumbers(const CMaterial& m)
{
    return IsDocumentNumber(m.conductivity.GetText()) && IsDocumentNumber(m.density.GetText()) &&
           IsDocumentNumber(m.specificHeat.GetText());
}

bool ConditionFits(const CBCondition& c)
{
    return FitsColumn(c.F) && FitsColumn(c.R) && FitsColumn(c.T) && FitsLine(c.name.GetText());
}

bool MaterialFits(const CMaterial& m)
{
    return FitsColumn(m.conductivity.GetText()) && FitsColumn(m.density.GetText()) &&
           FitsColumn(m.specificHeat.GetText()) && FitsLine(m.name.GetText());
}

void AppendConditions(const CBConditionList& conditions, int list, const char* countText, const char* key,
                      std::string& out)
{
    out += FormatText(countText, conditions.GetCount(list));
    for (const CBCondition* c : ListedConditions(conditions, list)) {
        // The document keeps the surface resistance as entered, where the data file has the
        // exchange coefficient.
        out += FormatText("%s=%s F=%12s h=%12s T=%12s N=%s\n", key, ConditionKeyText(*c),
                          static_cast<const char*>(c->F), static_cast<const char*>(c->R),
                          static_cast<const char*>(c->T), c->name.GetText());
    }
    AppendSeparator(out);
}

// ---------------------------------------------------------------------------------------------
// Reading

// The lines of the file in turn; past the end every read fails, and the reader turns that into
// DOCUMENT_TRUNCATED.
class CDocumentLines {
public:
    explicit CDocumentLines(const std::string& path) : m_reader(path.c_str()) {}

    bool Next(CTextString& line)
    {
        std::string text;
        if (!m_reader.ReadLine(text))
            return false;
        line.SetText(text.c_str());
        return true;
    }
    bool Skip(int n)
    {
        CTextString ignored;
        for (int i = 0; i < n; ++i) {
            if (!Next(ignored))
                return false;
        }
        return true;
    }

private:
    CTextLineReader m_reader;
};

// The number a line starts with (blanks first), which must be followed by a blank or end the
// line: the "%6d : ..." lines, whose number may outgrow its six columns.
bool LeadingNumber(const CTextString& line, int& value)
{
    const char* end = nullptr;
    if (!ScanInt(line.GetText(), value, &end))
        return false;
    return *end == '\0' || *end == ' ' || *end == '\t';
}

// A count written as "N=%d" from column 2: the number as far as it goes, so that a count of three
// digits reads too.
bool CountAfterLabel(const CTextString& line, int& value)
{
    if (line.GetCharCount() < 2 || line.GetText()[0] == ' ' || line.GetText()[1] == ' ')
        return false;
    return ScanInt(line.GetText() + 2, value);
}

bool StartsWith(const CTextString& line, const char* key)
{
    return std::strncmp(line.GetText(), key, std::strlen(key)) == 0;
}

struct CMaterialLine {
    int number = 0;
    CTextString conductivity;
    CTextString density;
    CTextString specificHeat;
    CTextString name;
};

struct CConditionLine {
    int type = -1;
    CString F;
    CString R;
    CString T;
    CTextString name;
};

struct CCellRecord {
    int address[3] = {0, 0, 0};
    int material = -1;
    int inputs[6] = {-1, -1, -1, -1, -1, -1};
    int outputs[6] = {-1, -1, -1, -1, -1, -1};
};

// Everything the file holds, read and checked before the model is touched.
struct CDocumentContents {
    std::vector<CMaterialLine> materials;
    std::vector<CConditionLine> ambiances;
    std::vector<CConditionLine> outputs;
    BYTE meshType = 1;
    int meshLevel = 0;
    int counts[3] = {0, 0, 0};
    std::vector<float> sizes[3];
    std::vector<CCellRecord> records;
};

class CDocumentReader {
public:
    CDocumentReader(const std::string& path, const CModelData& model) : m_lines(path), m_model(model) {}

    int Read(CDocumentContents& contents);

private:
    int ReadMaterials(CDocumentContents& contents);
    int ReadConditions(int list, std::vector<CConditionLine>& out);
    int ReadMeshSettings(CDocumentContents& contents);
    int ReadGrid(CDocumentContents& contents);
    int ReadRecords(CDocumentContents& contents);
    int ReadRecord(const CDocumentContents& contents, CCellRecord& record);
    int ReadFaceNumbers(const char* key, int listSize, int (&numbers)[6]);

    // The next line, or DOCUMENT_TRUNCATED.
    int Line(CTextString& line) { return m_lines.Next(line) ? 0 : DOCUMENT_TRUNCATED; }
    int Skip(int n) { return m_lines.Skip(n) ? 0 : DOCUMENT_TRUNCATED; }

    CDocumentLines m_lines;
    const CModelData& m_model;
};

int CDocumentReader::Read(CDocumentContents& contents)
{
    // 1. Version, title and separator are not looked at; a file without them is no document.
    if (!m_lines.Skip(3))
        return DOCUMENT_BAD_HEADER;
    // 2. The sections in file order; the first refusal ends the reading.
    if (const int code = ReadMaterials(contents))
        return code;
    if (const int code = ReadConditions(CONDITION_LIST_AMBIANCES, contents.ambiances))
        return code;
    if (const int code = ReadConditions(CONDITION_LIST_OUTPUTS, contents.outputs))
        return code;
    if (const int code = ReadMeshSettings(contents))
        return code;
    if (const int code = ReadGrid(contents))
        return code;
    return ReadRecords(contents);
}

int CDocumentReader::ReadMaterials(CDocumentContents& contents)
{
    CTextString line;
    int count = 0;
    if (!m_lines.Next(line) || !CountAfterLabel(line, count))
        return DOCUMENT_BAD_HEADER;
    // The lines are read into the materials the list holds: a file made for another list would
    // put them out of step.
    if (count != m_model.materials.list.GetCount())
        return DOCUMENT_MATERIAL_COUNT;
    std::vector<bool> numberSeen(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        if (const int code = Line(line))
            return code;
        CMaterialLine m;
        bool ok = false;
        m.number = ReadFieldInt(line, 7, 3, &ok);
        if (!ok)
            return DOCUMENT_MALFORMED;
        // The ids must come out dense from the id base, each once, for the id index to find
        // every material.
        if (m.number < 0 || m.number >= count || numberSeen[static_cast<size_t>(m.number)])
            return DOCUMENT_MATERIAL_NUMBERING;
        numberSeen[static_cast<size_t>(m.number)] = true;
        m.conductivity = ReadField(line, 13, VALUE_COLUMN);
        m.density = ReadField(line, 28, VALUE_COLUMN);
        m.specificHeat = ReadField(line, 43, VALUE_COLUMN);
        for (const CTextString* value : {&m.conductivity, &m.density, &m.specificHeat}) {
            if (!IsDocumentNumber(value->GetText()))
                return DOCUMENT_NOT_A_NUMBER;
        }
        m.name = line.GetCharCount() > 58 ? CTextString(line.GetText() + 58) : CTextString();
        if (!FitsLine(m.name.GetText()))
            return DOCUMENT_MALFORMED;
        contents.materials.push_back(m);
    }
    return Skip(1);
}

int CDocumentReader::ReadConditions(int list, std::vector<CConditionLine>& out)
{
    CTextString line;
    if (const int code = Line(line))
        return code;
    int count = 0;
    if (!CountAfterLabel(line, count))
        return DOCUMENT_MALFORMED;
    if (count != m_model.conditions.GetCount(list))
        return DOCUMENT_CONDITION_COUNT;
    for (int i = 0; i < count; ++i) {
        if (const int code = Line(line))
            return code;
        CConditionLine c;
        c.type = ConditionTypeFromKey(ReadField(line, 2, 2).GetText());
        c.F = ReadFieldString(line, 7, VALUE_COLUMN);
        c.R = ReadFieldString(line, 22, VALUE_COLUMN);
        c.T = ReadFieldString(line, 37, VALUE_COLUMN);
        for (const CString* value : {&c.F, &c.R, &c.T}) {
            if (!IsDocumentNumber(*value))
                return DOCUMENT_NOT_A_NUMBER;
        }
        c.name = line.GetCharCount() > 52 ? CTextString(line.GetText() + 52) : CTextString();
        if (!FitsLine(c.name.GetText()))
            return DOCUMENT_MALFORMED;
        out.push_back(c);
    }
    return Skip(1);
}

int CDocumentReader::ReadMeshSettings(CDocumentContents& contents)
{
    CTextString line;
    int type = 0;
    int level = 0;
    for (int* value : {&type, &level}) {
        if (const int code = Line(line))
            return code;
        if (!LeadingNumber(line, *value))
            return DOCUMENT_MALFORMED;
    }
    if ((type != 0 && type != 1) || level < 0 || level > DOCUMENT_MESH_LEVEL_LIMIT)
        return DOCUMENT_MESH_SETTINGS;
    contents.meshType = static_cast<BYTE>(type);
    contents.meshLevel = level;
    // The separator, the number of cell boxes (only the first is in the file) and a separator.
    return Skip(3);
}

int CDocumentReader::ReadGrid(CDocumentContents& contents)
{
    CTextString line;
    long long cells = 1;
    for (int a = 0; a < 3; ++a) {
        if (const int code = Line(line))
            return code;
        if (!LeadingNumber(line, contents.counts[a]))
            return DOCUMENT_MALFORMED;
        if (contents.counts[a] < 1 || contents.counts[a] > DOCUMENT_AXIS_CELL_LIMIT)
            return DOCUMENT_CELL_COUNTS;
        cells *= contents.counts[a];
    }
    if (cells > DOCUMENT_CELL_LIMIT)
        return DOCUMENT_CELL_COUNTS;

    for (int a = 0; a < 3; ++a) {
        long long first = 0;
        long long previous = 0;
        long long built = 0;
        for (int i = 0; i <= contents.counts[a]; ++i) {
            if (const int code = Line(line))
                return code;
            int coordinate = 0;
            if (!LeadingNumber(line, coordinate))
                return DOCUMENT_MALFORMED;
            if (i == 0) {
                first = coordinate;
            } else {
                // Every layer has a size, and the box measured from 0 stays within the int range.
                if (coordinate <= previous || coordinate - first > INT_MAX)
                    return DOCUMENT_PLANES;
                // The grid is built from the sizes held as floats, each truncated to whole mm: a
                // size that the float rounds up may carry the planes beyond the int range.
                const float size = static_cast<float>(coordinate - previous);
                built += static_cast<long long>(size);
                if (built > INT_MAX)
                    return DOCUMENT_PLANES;
                contents.sizes[a].push_back(size);
            }
            previous = coordinate;
        }
    }
    return Skip(1);
}

int CDocumentReader::ReadRecords(CDocumentContents& contents)
{
    CTextString line;
    if (const int code = Line(line))
        return code;
    int count = 0;
    if (!LeadingNumber(line, count))
        return DOCUMENT_MALFORMED;
    const long long cells = static_cast<long long>(contents.counts[0]) * contents.counts[1] * contents.counts[2];
    if (count < 0 || count > cells)
        return DOCUMENT_BLOCK_COUNT;
    // The first banner; each record then ends with the next banner, the last with the separator
    // that closes the blocks.
    if (const int code = Skip(1))
        return code;
    contents.records.resize(static_cast<size_t>(count));
    for (CCellRecord& record : contents.records) {
        if (const int code = ReadRecord(contents, record))
            return code;
    }
    return 0;
}

int CDocumentReader::ReadRecord(const CDocumentContents& contents, CCellRecord& record)
{
    CTextString line;
    // The cell address.
    if (const int code = Line(line))
        return code;
    if (!StartsWith(line, "C="))
        return DOCUMENT_MALFORMED;
    for (int a = 0; a < 3; ++a) {
        bool ok = false;
        record.address[a] = ReadFieldInt(line, 5 + 3 * a, 3, &ok);
        if (!ok)
            return DOCUMENT_MALFORMED;
        if (record.address[a] < 0 || record.address[a] >= contents.counts[a])
            return DOCUMENT_CELL_ADDRESS;
    }
    // Origin, size, material values and temperature follow from the grid and the material.
    if (const int code = Skip(4))
        return code;
    // The material: its number, or -1 for none.
    if (const int code = Line(line))
        return code;
    if (!StartsWith(line, "M="))
        return DOCUMENT_MALFORMED;
    bool ok = false;
    record.material = ReadFieldInt(line, 2, 3, &ok);
    if (!ok)
        return DOCUMENT_MALFORMED;
    if (record.material < -1 || record.material >= static_cast<int>(contents.materials.size()))
        return DOCUMENT_MATERIAL_NUMBER;
    // The ambiance and the first output of each face.
    if (const int code = ReadFaceNumbers("I=", static_cast<int>(contents.ambiances.size()), record.inputs))
        return code;
    if (const int code = ReadFaceNumbers("O=", static_cast<int>(contents.outputs.size()), record.outputs))
        return code;
    // The two unused output lines and the next banner (or the closing separator).
    return Skip(3);
}

int CDocumentReader::ReadFaceNumbers(const char* key, int listSize, int (&numbers)[6])
{
    CTextString line;
    if (const int code = Line(line))
        return code;
    if (!StartsWith(line, key))
        return DOCUMENT_MALFORMED;
    for (int k = 0; k < 6; ++k) {
        bool ok = false;
        numbers[k] = ReadFieldInt(line, 2 + 4 * k, 3, &ok);
        if (!ok)
            return DOCUMENT_MALFORMED;
        // -1 leaves the face as the new box made it.
        if (numbers[k] < -1 || numbers[k] >= listSize)
            return DOCUMENT_CONDITION_NUMBER;
    }
    return 0;
}

// The new cell box of the file: the grid from the layer sizes (its first planes at 0), every cell
// of the current material and removed, then the cells of the records present again with their
// material and face conditions. It refers to the model's elements but changes none of them.
std::unique_ptr<CCellBox> BuildCellBox(const CDocumentContents& contents, const CModelData& model)
{
    CBoxGrid grid;
    grid.BuildFromSizes(CIntBox(0, 0, 0, READ_GRID_NOMINAL_CELL, READ_GRID_NOMINAL_CELL, READ_GRID_NOMINAL_CELL),
                        contents.sizes[0], contents.sizes[1], contents.sizes[2]);
    auto box = std::make_unique<CCellBox>(grid, model.materials.current);
    box->SetAllLayers(LAYER_REMOVED);

    // Material number m is the material whose id will be the id base + m: the one whose line
    // carried m.
    const std::vector<CMaterial*> listed = ListedMaterials(model.materials);
    std::vector<CMaterial*> byNumber(listed.size(), nullptr);
    for (size_t i = 0; i < contents.materials.size(); ++i)
        byNumber[static_cast<size_t>(contents.materials[i].number)] = listed[i];
    const std::vector<CBCondition*> ambiances = ListedConditions(model.conditions, CONDITION_LIST_AMBIANCES);
    const std::vector<CBCondition*> outputs = ListedConditions(model.conditions, CONDITION_LIST_OUTPUTS);

    for (const CCellRecord& record : contents.records) {
        CShpRectangle* cell = box->GetCell(record.address[0], record.address[1], record.address[2]);
        cell->layer = LAYER_SHAPES;
        cell->element = record.material >= 0 ? byNumber[static_cast<size_t>(record.material)] : nullptr;
        for (int k = 0; k < 6; ++k) {
            if (record.inputs[k] >= 0)
                cell->SetFaceCondition(k / 2, k % 2, ambiances[static_cast<size_t>(record.inputs[k])]);
            if (record.outputs[k] >= 0)
                cell->SetFaceCondition(k / 2, k % 2, outputs[static_cast<size_t>(record.outputs[k])]);
        }
    }
    box->UpdateNeighbourFlags();
    return box;
}

void ApplyConditions(const std::vector<CConditionLine>& lines, const std::vector<CBCondition*>& conditions)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        CBCondition& c = *conditions[i];
        c.type = lines[i].type;
        c.F = lines[i].F;
        c.R = lines[i].R;
        c.T = lines[i].T;
        c.name = lines[i].name;
    }
}

} // namespace

void SplitDocumentPath(const CString& path, DocumentPath& out)
{
    const CFilePath parts{CTextString(static_cast<const char*>(path))};
    out.fullPath = CString(parts.GetFullPath().GetText());
    out.noFile = out.fullPath.IsEmpty() ? 1 : 0;
    out.basePath = CString(parts.GetDirectory().GetText()) + parts.GetName().GetText();
    out.fileExtension = CString(parts.GetExtension().GetText());
    out.title = CString(parts.GetName().GetText());
}

int BuildDocumentFileText(const CModelData& model, std::string& out)
{
    const CCellBox* box = model.FirstCellBox();
    if (!box)
        return DOCUMENT_NO_CELL_BOX;
    bool fits = true;
    bool valuesAreNumbers = true;
    ForEachInOrder<const CMaterial>(model.materials.list, [&](const CMaterial& m) {
        fits = fits && MaterialFits(m);
        valuesAreNumbers = valuesAreNumbers && MaterialValuesAreNumbers(m);
    });
    for (int list : {CONDITION_LIST_AMBIANCES, CONDITION_LIST_OUTPUTS}) {
        for (const CBCondition* c : ListedConditions(model.conditions, list)) {
            fits = fits && ConditionFits(*c);
            valuesAreNumbers = valuesAreNumbers && ConditionValuesAreNumbers(*c);
        }
    }
    if (!fits)
        return DOCUMENT_TEXT_TOO_LONG;
    // The reader refuses such a value: a document written with one could not be opened again.
    if (!valuesAreNumbers)
        return DOCUMENT_VALUE_NOT_A_NUMBER;

    // 1. Version, title, materials.
    out += FormatText("%s: numero de version\n", DOCUMENT_FILE_VERSION);
    out += "titre\n";
    AppendSeparator(out);
    model.WriteMaterials(out);
    // 2. Ambiances and output averages, all five fields.
    AppendConditions(model.conditions, CONDITION_LIST_AMBIANCES, "N=%d  : nb de valeurs d'entree (VE)\n", "I", out);
    AppendConditions(model.conditions, CONDITION_LIST_OUTPUTS, "N=%d  : nb de valeurs de sortie (VS)\n", "O", out);
    // 3. Mesh settings and the number of cell boxes.
    out += FormatText("%6d : type de maillage\n", model.meshType ? 1 : 0);
    out += FormatText("%6d : niveau de maillage\n", model.meshLevel);
    AppendSeparator(out);
    out += FormatText("%6d : nb de CellBox\n", model.cellBoxes.GetCount());
    AppendSeparator(out);
    // 4. The first box: its counts and its planes from the lowest.
    const int counts[3] = {box->nx, box->ny, box->nz};
    out += FormatText("%6d : nb de cellules en X\n", counts[0]);
    out += FormatText("%6d : nb de cellules en Y\n", counts[1]);
    out += FormatText("%6d : nb de cellules en Z\n", counts[2]);
    for (int a = 0; a < 3; ++a) {
        for (int i = 0; i <= counts[a]; ++i)
            out += FormatText("%6d : axe=%d i=%d\n", box->GetPlanePosition(a, i), a, i);
    }
    AppendSeparator(out);
    // 5. One record per present cell, from the head of the shape list (the newest first), as the
    // data file numbers them.
    out += FormatText("%6d : nb de Blocs\n", box->CountPresentCells());
    const CConditionNumbers numbers(model.conditions);
    CBlockRecord block;
    int n = 0;
    for (POSITION pos = box->GetShapes().GetHeadPosition(); pos;) {
        const auto* cell = static_cast<const CShpRectangle*>(box->GetShapes().GetNext(pos));
        if (cell->layer == LAYER_REMOVED)
            continue;
        CModelData::FillBlockFromCell(*cell, block, numbers);
        block.WriteRecord(out, ++n);
    }
    AppendSeparator(out);
    return 0;
}

int WriteDocumentFile(const CModelData& model, const std::string& path)
{
    std::string text;
    if (const int code = BuildDocumentFileText(model, text))
        return code;
    return ReplaceFileContents(path, text);
}

int ReadDocumentFile(const std::string& path, CModelData& model)
{
    CDocumentContents contents;
    std::unique_ptr<CCellBox> box;
    {
        CDocumentReader reader(path, model);
        if (const int code = reader.Read(contents))
            return code;
    }
    try {
        box = BuildCellBox(contents, model);
    } catch (const std::bad_alloc&) {
        // A box of the largest size may not find the memory; the model is still untouched.
        return DOCUMENT_CELL_COUNTS;
    }

    // Everything is read and checked: only now does the model change.
    const std::vector<CMaterial*> materials = ListedMaterials(model.materials);
    for (size_t i = 0; i < materials.size(); ++i) {
        CMaterial& m = *materials[i];
        const CMaterialLine& line = contents.materials[i];
        m.id = m.idBase + line.number;
        m.conductivity = line.conductivity;
        m.density = line.density;
        m.specificHeat = line.specificHeat;
        m.name = line.name;
    }
    model.materials.RebuildIndex();
    ApplyConditions(contents.ambiances, ListedConditions(model.conditions, CONDITION_LIST_AMBIANCES));
    ApplyConditions(contents.outputs, ListedConditions(model.conditions, CONDITION_LIST_OUTPUTS));
    model.meshType = contents.meshType;
    model.meshLevel = contents.meshLevel;
    model.cellBoxes.DeleteAll();
    model.cellBoxes.AddBox(std::move(box));
    return 0;
}

bool IsDocumentNumber(const char* text)
{
    const CTextString value(text);
    if (value.IsBlank())
        return true;
    // A line end would cut the value's line in two; the number reader would not see it.
    if (!FitsLine(text))
        return false;
    // A number followed by other characters ("1.75/") is not one: ToFloat would read the number
    // alone, and the model would silently take another value than the file shows.
    return value.IsWholeNumber();
}

CTextString ReadField(const CTextString& line, const int& start, const int& count)
{
    if (start < 0 || count <= 0 || line.GetCharCount() <= start)
        return CTextString();
    CTextString field = line.Mid(start, count);
    field.Trim();
    return field;
}

CString ReadFieldString(const CTextString& line, const int& start, const int& count)
{
    return CString(ReadField(line, start, count).GetText());
}

int ReadFieldInt(const CTextString& line, const int& start, const int& count, bool* ok)
{
    const CTextString field = ReadField(line, start, count);
    int value = 0;
    const char* end = nullptr;
    const bool read = ScanInt(field.GetText(), value, &end) && *end == '\0';
    if (ok)
        *ok = read;
    return read ? value : 0;
}
