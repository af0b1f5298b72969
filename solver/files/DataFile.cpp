// Part of CThermalProblem (solver/ThermalProblem.h): the data file.
//
// Reading of the data file: a three-line header, the materials, the input conditions (ambiances),
// the output conditions (averages) and one block record per block.
//
// Every section is read record by record into a scratch list and moved into the problem's arrays
// once it is complete, so that a count that promises more records than the file holds ends with
// the section's missing-line code instead of reserving room for them first.

#include "foundation/FieldScanner.h"
#include "foundation/TextFile.h"
#include "solver/AllocationGuard.h"
#include "solver/files/DataFileValues.h"
#include "solver/InputCodes.h"
#include "solver/files/MaterialLookup.h"
#include "solver/mesh/MeshBlock.h"
#include "solver/ThermalProblem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// "N=<count>  : ...": false when the line holds no label and number.
bool ReadCount(const std::string& line, int& count)
{
    CFieldScanner scan(line);
    return scan.Label() && scan.Int(count);
}

struct MaterialLine {
    int number = 0;
    std::string conductivity;
    std::string density;
    std::string specificHeat;
};

// "M=XX O=%3d L=%12s R=%12s C=%12s N=<name>"; the name is not read.
int ParseMaterialLine(const std::string& line, MaterialLine& m)
{
    CFieldScanner scan(line);
    std::string number;
    if (!(scan.Label() && scan.Label() && scan.Label() && scan.Text(number) && scan.Label() &&
          scan.Text(m.conductivity) && scan.Label() && scan.Text(m.density) && scan.Label() &&
          scan.Text(m.specificHeat)))
        return DATA_BAD_LINE;
    // A number that is not an integer stands for 0, as it always has; one whose id would leave
    // the int range names no material.
    m.number = CTextString(number.c_str()).ToInt(nullptr);
    if (m.number > INT_MAX - MATERIAL_ID_BASE)
        return DATA_BAD_LINE;
    // The computation divides by the conductivity and multiplies by the two others: refuse what
    // it cannot use before it starts.
    if (!IsConductivityText(m.conductivity))
        return DATA_CONDUCTIVITY;
    if (!IsHeatPropertyText(m.density) || !IsHeatPropertyText(m.specificHeat))
        return DATA_HEAT_PROPERTY;
    return 0;
}

struct InputLine {
    std::string key;
    float flux = 0;
    float exchange = 0;
    float temperature = 0;
};

// "I=<key> F=%12s h=%12s T=%12s N=<name>"; the name is not read.
int ParseInputLine(const std::string& line, InputLine& c)
{
    CFieldScanner scan(line);
    double f = 0, h = 0, t = 0;
    if (!(scan.Label() && scan.Text(c.key) && scan.Label() && scan.Double(f) && scan.Label() && scan.Double(h) &&
          scan.Label() && scan.Double(t)))
        return DATA_BAD_LINE;
    if (!NarrowToFloat(f, c.flux) || !NarrowToFloat(h, c.exchange) || !NarrowToFloat(t, c.temperature))
        return DATA_CONDITION_VALUE;
    if (!IsExchangeCoefficient(c.exchange))
        return DATA_NEGATIVE_EXCHANGE;
    return 0;
}

// A record of an input condition as the computation takes it: only the values its type uses.
void SetInput(CFaceCondition& record, int id, const InputLine& c)
{
    record.Reset();
    record.id = id;
    record.SetTypeFromKey(CTextString(c.key.c_str()));
    switch (record.type) {
    case FACE_TYPE_DI:
        record.temperature = c.temperature;
        break;
    case FACE_TYPE_NN:
        record.flux = c.flux;
        if (std::fabs(c.flux) < 5e-7f)
            record.Reset();
        break;
    case FACE_TYPE_PT:
        record.exchange = c.exchange;
        record.temperature = c.temperature;
        if (std::fabs(c.exchange) < 5e-7f)
            record.Reset();
        break;
    default:
        break;
    }
}

// The count line of the materials or of the inputs.
int ReadSectionCount(CTextLineReader& in, int& count)
{
    std::string line;
    if (!in.ReadLine(line))
        return DATA_COUNT_MISSING;
    if (!ReadCount(line, count))
        return DATA_COUNT_NOT_A_NUMBER;
    if (count <= 0 || count > MAX_RECORD_COUNT)
        return DATA_NO_RECORDS;
    return 0;
}

// count lines, each taken by parse (line, record) -> code; the records in file order.
template <class Record, class Parse>
int ReadRecordLines(CTextLineReader& in, int count, std::vector<Record>& records, Parse parse)
{
    std::string line;
    for (int i = 0; i < count; ++i) {
        if (!in.ReadLine(line))
            return DATA_LINE_MISSING;
        Record r;
        int code = parse(line, r);
        if (code != 0)
            return code;
        records.push_back(std::move(r));
    }
    return 0;
}

// "O=<key>": nothing else of an output is written.
int ParseOutputLine(const std::string& line, std::string& key)
{
    CFieldScanner scan(line);
    return scan.Label() && scan.Text(key) ? 0 : DATA_OUTPUT_LINE;
}

} // namespace

int CThermalProblem::ReadDataFile()
{
    CTextLineReader in(FileName("don").GetText());
    if (!in.IsOpen())
        return DATA_NOT_OPENED;
    std::string line;
    // Line 1: the version, which is not compared with anything.
    std::string version;
    if (!in.ReadLine(line) || !CFieldScanner(line).Text(version))
        return DATA_LINE_MISSING;
    if (!in.ReadLine(line))
        return DATA_TITLE_MISSING;
    if (!in.ReadLine(line))
        return DATA_COUNT_NOT_A_NUMBER;
    // A section whose records do not fit in memory is refused as one that announces a count
    // beyond reason.
    int code = GuardAllocation(DATA_NO_RECORDS, [&] { return ReadMaterials(in); });
    if (code == 0)
        code = GuardAllocation(DATA_NO_RECORDS, [&] { return ReadConditions(in); });
    if (code == 0)
        code = GuardAllocation(DATA_NO_BLOCKS, [&] { return ReadBlocks(in); });
    if (code != 0)
        std::printf("ERREUR lecture fichier = %d\n", code);
    return code;
}

int CThermalProblem::ReadMaterials(CTextLineReader& in)
{
    std::vector<MaterialLine> read;
    int code = ReadSectionCount(in, materialCount);
    if (code == 0)
        code = ReadRecordLines(in, materialCount, read, ParseMaterialLine);
    if (code != 0)
        return code;
    materials.RemoveAll();
    materials.SetSize(materialCount + 1);
    for (int i = 0; i < materialCount; ++i) {
        CMaterial& m = materials[i];
        const MaterialLine& r = read[static_cast<size_t>(i)];
        m.idBase = MATERIAL_ID_BASE;
        m.id = MATERIAL_ID_BASE + r.number;
        m.conductivity = r.conductivity.c_str();
        m.density = r.density.c_str();
        m.specificHeat = r.specificHeat.c_str();
        // The name written after "N=" is not read: materials are known by their position.
        m.name = ("Material" + std::to_string(i)).c_str();
    }
    // The separator after the materials is not looked at.
    std::string line;
    in.ReadLine(line);
    return 0;
}

int CThermalProblem::ReadConditions(CTextLineReader& in)
{
    std::vector<InputLine> read;
    int code = ReadSectionCount(in, inputCount);
    if (code == 0)
        code = ReadRecordLines(in, inputCount, read, ParseInputLine);
    if (code != 0)
        return code;
    inputs.RemoveAll();
    inputs.SetSize(inputCount + 1);
    for (int i = 0; i < inputCount; ++i)
        SetInput(inputs[i], i, read[static_cast<size_t>(i)]);

    std::string line;
    if (!in.ReadLine(line)) // separator
        return DATA_LINE_MISSING;
    if (!in.ReadLine(line))
        return DATA_LINE_MISSING;
    // A count line without a number leaves no outputs, and the reading goes on with the blocks.
    int count = 0;
    if (ReadCount(line, count)) {
        if (count < 0 || count > MAX_RECORD_COUNT)
            return DATA_OUTPUT_LINE;
        outputCount = count;
    }
    std::vector<std::string> keys;
    code = ReadRecordLines(in, outputCount, keys, ParseOutputLine);
    if (code != 0)
        return code;
    // One record more than the outputs, also when there are none: output number 0, which every
    // face without an average carries, then finds the undefined record.
    outputs.RemoveAll();
    outputs.SetSize(outputCount + 1);
    for (int j = 0; j < outputCount; ++j) {
        outputs[j].id = j;
        outputs[j].SetTypeFromKey(CTextString(keys[static_cast<size_t>(j)].c_str()));
    }
    // The separator after the outputs is read with the blocks.
    return 0;
}

int CThermalProblem::ReadBlocks(CTextLineReader& in)
{
    std::string line;
    if (!in.ReadLine(line)) // separator
        return DATA_LINE_MISSING;
    if (!in.ReadLine(line))
        return DATA_LINE_MISSING;
    int count = 0;
    if (!ReadCount(line, count))
        return DATA_OUTPUT_LINE;
    if (count <= 0 || count > MAX_RECORD_COUNT)
        return DATA_NO_BLOCKS;
    CMaterialLookup lookup(materials, materialCount);
    std::vector<std::unique_ptr<CMeshBlock>> read;
    std::vector<double> origins;
    for (int b = 0; b < count; ++b) {
        auto block = std::make_unique<CMeshBlock>();
        double origin[3];
        int code = block->Read(in, inputs, outputs, lookup, origin);
        if (code != 0)
            return code;
        read.push_back(std::move(block));
        origins.insert(origins.end(), origin, origin + 3);
    }
    // The model's lowest corner as the file writes it: every box lies relative to it, in single
    // precision, so that the cells, their contacts and their flows are those of the same model at
    // the origin however far away it stands (a float holds a millimetre at 10 km only to a tenth
    // of itself).
    for (int a = 0; a < 3; ++a) {
        modelOrigin[a] = origins[static_cast<size_t>(a)];
        for (int b = 1; b < count; ++b)
            modelOrigin[a] = std::min(modelOrigin[a], origins[3 * static_cast<size_t>(b) + static_cast<size_t>(a)]);
    }
    // The first mesh runs from each box's origin to its far side, now taken from the corner: both
    // must be numbers, and apart as far as a block must be thick, as the record's own were.
    for (int b = 0; b < count; ++b) {
        CMeshBlock& block = *read[static_cast<size_t>(b)];
        float relative[3];
        for (int a = 0; a < 3; ++a) {
            const double from = origins[3 * static_cast<size_t>(b) + static_cast<size_t>(a)] - modelOrigin[a];
            if (!NarrowToFloat(from, relative[a]))
                return BLOCK_BOX_VALUE;
            const float end = relative[a] + block.box.size.GetAxis(a);
            if (!std::isfinite(end) || !(end - relative[a] >= 0.0009))
                return BLOCK_BOX_VALUE;
        }
        block.box.origin = CPoint3D(relative[0], relative[1], relative[2]);
    }
    blocks.RemoveAll();
    blocks.SetSize(count);
    for (int b = 0; b < count; ++b)
        blocks[b] = *read[static_cast<size_t>(b)];
    // The separator after the last record is not read.
    return 0;
}
