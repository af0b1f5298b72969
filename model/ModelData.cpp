/*
 * Makes and empties the document's model and writes it out as the solver's text files. Cells refer
 * to their material and face conditions by pointer, while the data file refers to conditions by
 * number, so BuildDataFileText makes a CConditionNumbers table and FillBlockFromCell looks up each
 * face in it. Gathering the cells and checking the values come before any text is appended, so a
 * refused model leaves the output string as it was. WriteDataFile replaces the file only once the
 * whole text is built.
 */
#include "model/ModelData.h"

#include "foundation/ParameterFileLayout.h"
#include "foundation/TextFormat.h"
#include "model/BlockRecord.h"
#include "model/BoxShape.h"
#include "model/ElementOrder.h"
#include "model/FileReplace.h"
#include "model/SolverValueCheck.h"

#include <algorithm>

namespace {

// Millimetres of the model to metres of the solver.
constexpr float MM_TO_M = 0.001f;

} // namespace

const char* ConditionKeyText(const CBCondition& condition)
{
    const char* key = ConditionTypeKey(condition.listFlag, condition.type);
    // The fallback text keeps a null pointer from reaching the %s of the callers.
    return key ? key : "--";
}

// Numbers run from 0 over the conditions whose flag matches the list; others are skipped without
// using up a number. With flags matching, other, matching, the first and third entries get 0 and
// 1.
CConditionNumbers::CConditionNumbers(const CBConditionList& conditions)
{
    auto number = [](const CObList& list, int listFlag, Positions& positions, int& fallback) {
        int position = 0;
        bool fallbackFound = false;
        ForEachInOrder<CBCondition>(list, [&](const CBCondition& c) {
            if (c.listFlag != listFlag)
                return;
            positions.emplace(&c, position);
            // The first condition whose id equals its idBase becomes the fallback; later ones
            // don't replace it, and without one the fallback keeps its initial value.
            if (!fallbackFound && c.id == c.idBase) {
                fallback = position;
                fallbackFound = true;
            }
            ++position;
        });
    };
    number(conditions.ambiances, CONDITION_LIST_AMBIANCES, m_inputs, m_defaultInput);
    number(conditions.outputs, CONDITION_LIST_OUTPUTS, m_outputs, m_defaultOutput);
}

// Conditions are matched by address, not by content: a null pointer and a condition absent from
// the numbered list both give the fallback.
int CConditionNumbers::Lookup(const Positions& positions, int fallback, const CBCondition* condition)
{
    const auto it = condition ? positions.find(condition) : positions.end();
    return it == positions.end() ? fallback : it->second;
}

CModelData::CModelData()
{
    layers[LAYER_GRID].shown = 1;
}

CModelData::~CModelData()
{
    DeleteContents();
}

void CModelData::DeleteContents()
{
    // Cells point to materials and conditions, so they go first and never outlive what they refer
    // to.
    cellBoxes.DeleteAll();
    materials.DeleteAll();
    conditions.DeleteAll();
}

void CModelData::NewModel(const int (&cellCounts)[3], const int (&boxSize)[3])
{
    DeleteContents();
    // The defaults must be in place before the box is added, since its cells take
    // materials.current.
    materials.SetDefaults();
    conditions.SetDefaults();
    int counts[3];
    int sizes[3];
    for (int a = 0; a < 3; ++a) {
        // Raising the count to at least 1 also keeps the division below from dividing by zero. The
        // size is truncated: 1000 over 3 cells gives 333 each, and the remaining 1 is dropped.
        counts[a] = std::max(cellCounts[a], 1);
        sizes[a] = static_cast<int>(static_cast<double>(boxSize[a]) / counts[a]);
    }
    cellBoxes.AddCellBox(CIntBox(0, 0, 0, sizes[0], sizes[1], sizes[2]), counts[0], counts[1], counts[2],
                         materials.current);
}

void CModelData::WriteMaterials(std::string& out) const
{
    out += FormatText("N=%d  : nb de materiaux (MT)\n", materials.list.GetCount());
    ForEachInOrder<CMaterial>(materials.list, [&](const CMaterial& m) {
        // O is the id's offset from idBase, not the position in the list.
        out += FormatText("M=XX O=%3d L=%12s R=%12s C=%12s N=%s\n", m.id - m.idBase, m.conductivity.GetText(),
                          m.density.GetText(), m.specificHeat.GetText(), m.name.GetText());
    });
    AppendSeparator(out);
}

// Sets the block's material, index, box and all six faces' numbers, so one record can be reused
// from cell to cell. A size of 250 mm becomes 0.25 m.
void CModelData::FillBlockFromCell(const CShpRectangle& cell, CBlockRecord& block, const CConditionNumbers& numbers)
{
    block.material = cell.element;
    block.firstIndex = cell.cellIndex;
    const CIntBox b = cell.GetBox();
    for (int a = 0; a < 3; ++a) {
        block.origin[a] = static_cast<float>(BoxOrigin(b, a)) * MM_TO_M;
        block.size[a] = static_cast<float>(BoxSize(b, a)) * MM_TO_M;
    }
    for (int f = 0; f < 6; ++f) {
        block.inputNumbers[f] = numbers.InputNumber(cell.faces[f].ambiance);
        block.outputNumbers[f] = numbers.OutputNumber(cell.faces[f].output);
    }
}

int CModelData::BuildDataFileText(std::string& out) const
{
    const CCellBox* box = FirstCellBox();
    // The cells in the order of the shape list from its head: the newest first.
    std::vector<const CShpRectangle*> present;
    if (box) {
        for (POSITION pos = box->GetShapes().GetHeadPosition(); pos;) {
            const auto* cell = static_cast<const CShpRectangle*>(box->GetShapes().GetNext(pos));
            // Tested before the material, so a removed cell without one doesn't stop the export.
            if (cell->layer == LAYER_REMOVED)
                continue;
            if (!cell->element)
                return DATA_FILE_CELL_WITHOUT_MATERIAL;
            present.push_back(cell);
        }
    }
    if (const int code = CheckSolverValues(*this))
        return code;

    out += FormatText("%s: numero de version\n", SOLVER_FILE_VERSION);
    out += "titre\n";
    AppendSeparator(out);
    WriteMaterials(out);

    out += FormatText("N=%d  : nb de valeurs d'entree (VE)\n", conditions.GetCount(CONDITION_LIST_AMBIANCES));
    ForEachInOrder<CBCondition>(conditions.ambiances, [&](const CBCondition& c) {
        if (c.listFlag != CONDITION_LIST_AMBIANCES)
            return;
        // The temporary strings last until the end of the statement, so their c_str pointers are
        // valid while the line is formatted.
        out += FormatText("I=%s F=%12s h=%12s T=%12s N=%s\n", ConditionKeyText(c), SolverNumberText(c.F).c_str(),
                          c.GetExchangeCoefficientText().GetText(), SolverNumberText(c.T).c_str(), c.name.GetText());
    });
    AppendSeparator(out);

    out += FormatText("N=%d  : nb de valeurs de sortie (VS)\n", conditions.GetCount(CONDITION_LIST_OUTPUTS));
    // Same order and flag test as in CConditionNumbers, so the nth line written, from 0, is the
    // condition that blocks refer to as n.
    ForEachInOrder<CBCondition>(conditions.outputs, [&](const CBCondition& c) {
        if (c.listFlag == CONDITION_LIST_OUTPUTS)
            out += FormatText("O=%s\n", ConditionKeyText(c));
    });
    AppendSeparator(out);

    out += FormatText("N=%d  : nb de Blocs\n", static_cast<int>(present.size()));
    const CConditionNumbers numbers(conditions);
    CBlockRecord block;
    int n = 0;
    for (const CShpRectangle* cell : present) {
        FillBlockFromCell(*cell, block, numbers);
        // Block records count from 1, unlike the condition numbers inside them.
        block.WriteRecord(out, ++n);
    }
    AppendSeparator(out);
    return 0;
}

int CModelData::WriteDataFile(const std::string& basePath) const
{
    std::string text;
    // A refused model returns here, before the existing file is touched.
    if (const int code = BuildDataFileText(text))
        return code;
    return ReplaceFileContents(basePath + ".don", text);
}

std::string CModelData::BuildParameterFileText() const
{
    // Any non-zero mesh type is written as 1.
    return ParameterFileText(meshType ? 1 : 0, meshLevel);
}

int CModelData::WriteParameterFile(const std::string& basePath) const
{
    return ReplaceFileContents(basePath + ".par", BuildParameterFileText());
}
