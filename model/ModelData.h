// CModelData: the part of the modeler's document that holds the model and writes the solver's
// input: the ten display layers, the materials, the ambiances and output averages, the cell boxes
// and the mesh settings. The document of the window program holds one and adds its windows, its
// views and its commands; everything here works without a window.
//
// The solver's two files are written under one base path: the data file (base + ".don": version,
// title, materials, input ambiances with their exchange coefficients, output averages, one block
// record per present cell of the first cell box) and the parameter file (base + ".par": fixed
// calculation parameters and the document's mesh type and level). Each is written whole into a
// temporary file and put in place only when complete, so the solver never reads a stale or
// half-written file without the writer saying so.
#pragma once

#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/CellBox.h"
#include "model/Layer.h"

#include <string>
#include <unordered_map>

class CShpRectangle;
class CBlockRecord;

// A present cell without a material: the data file is not written.
constexpr int DATA_FILE_CELL_WITHOUT_MATERIAL = 5;

// The numbers under which the block records name the conditions of the faces: the position of the
// condition among those the data file lists (its list's order), and for a face without condition
// the position of the condition whose id is the id base. The solver numbers the conditions by
// their position, so a face keeps its condition whatever order the list windows left the lists in.
class CConditionNumbers {
public:
    explicit CConditionNumbers(const CBConditionList& conditions);

    int InputNumber(const CBCondition* ambiance) const { return Lookup(m_inputs, m_defaultInput, ambiance); }
    int OutputNumber(const CBCondition* output) const { return Lookup(m_outputs, m_defaultOutput, output); }

private:
    using Positions = std::unordered_map<const CBCondition*, int>;
    static int Lookup(const Positions& positions, int fallback, const CBCondition* condition);

    Positions m_inputs;
    Positions m_outputs;
    int m_defaultInput = 0;
    int m_defaultOutput = 0;
};

// The mesh level of a new document.
constexpr int DOCUMENT_MESH_LEVEL = 3;

class CModelData {
public:
    CModelData();
    ~CModelData();
    CModelData(const CModelData&) = delete;
    CModelData& operator=(const CModelData&) = delete;

    // A new model: the presets of both lists and one regular box of cellCounts cells over boxSize
    // millimetres (each cell size the quotient truncated to whole mm), every cell of the current
    // material. Counts below 1 are taken as 1. The old contents go first.
    void NewModel(const int (&cellCounts)[3], const int (&boxSize)[3]);
    // Deletes the cell boxes, the materials and the conditions.
    void DeleteContents();
    // The box the writers and the views work on: the head of the list, or null.
    CCellBox* FirstCellBox() const { return cellBoxes.GetHead(); }

    // The data file base + ".don" and the parameter file base + ".par": 0, or a code of
    // FileReplace.h (the file could not be opened, written, closed or put in place), or
    // DATA_FILE_CELL_WITHOUT_MATERIAL, or the code of a value that the solver would refuse
    // (SolverValueCheck.h). On failure the previous file stays as it was.
    int WriteDataFile(const std::string& basePath) const;
    int WriteParameterFile(const std::string& basePath) const;

    // The texts of the two files, as they are written.
    int BuildDataFileText(std::string& out) const;
    std::string BuildParameterFileText() const;
    // The materials section, shared with the document file: the count, one line per material in
    // insertion order, a separator.
    void WriteMaterials(std::string& out) const;
    // Copies one cell into the record: its address, its box in metres, its material and the
    // numbers of its faces' conditions.
    static void FillBlockFromCell(const CShpRectangle& cell, CBlockRecord& block, const CConditionNumbers& numbers);

    CLayer layers[LAYER_COUNT];
    CMaterialList materials;
    CBConditionList conditions;
    CCellBoxList cellBoxes;
    // Set for automatic meshing.
    BYTE meshType = 1;
    int meshLevel = DOCUMENT_MESH_LEVEL;
};

// The key of a condition type in the data file; "--" for a type without one (which the solver
// reads as an unknown key).
const char* ConditionKeyText(const CBCondition& condition);
