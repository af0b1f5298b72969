// Part of CMeshBlock (mesh/MeshBlock.h): its record in the data file.
//
// Reading of one block record of the data file: eleven lines recognised by their positions (the
// labels are read and never compared).
//
//   1  banner                                   not looked at
//   2  "C=" and eight fixed-width numbers       the two cell-address records
//   3  "X=%e Y=%e Z=%e"                         box origin (m)
//   4  "L=%e H=%e P=%e"                         box size (m)
//   5  conductivity, density, specific heat     not used: they come from the material
//   6  "T=%e"                                   initial temperature (C)
//   7  "M=%3d"                                  material number
//   8  "I=" and six input numbers               faces X-, X+, Y-, Y+, Z-, Z+
//   9  to 11: "O=" and six output numbers       output slots 0, 1, 2 of the same faces

#include "foundation/FieldScanner.h"
#include "foundation/TextFile.h"
#include "solver/InputCodes.h"
#include "solver/files/MaterialLookup.h"
#include "solver/mesh/MeshBlock.h"

#include <cmath>
#include <string>

namespace {

// Reads "<label>%e<label>%e<label>%e" into three floats, and into d as read: 0, badLine or
// badValue.
int ReadTriple(const std::string& line, float v[3], double d[3], int badLine, int badValue)
{
    CFieldScanner scan(line);
    for (int a = 0; a < 3; ++a) {
        d[a] = 0.0;
        if (!scan.Label() || !scan.Double(d[a]))
            return badLine;
    }
    for (int a = 0; a < 3; ++a) {
        if (!NarrowToFloat(d[a], v[a]))
            return badValue;
    }
    return 0;
}

// "<label>" and six numbers, negatives taken as 0.
bool ReadSixNumbers(const std::string& line, int n[6])
{
    CFieldScanner scan(line);
    if (!scan.Label())
        return false;
    for (int p = 0; p < 6; ++p) {
        if (!scan.Int(n[p]))
            return false;
        if (n[p] < 0)
            n[p] = 0;
    }
    return true;
}

} // namespace

int CMeshBlock::Read(CTextLineReader& in, const CDynArray<CFaceCondition>& inputs,
                     const CDynArray<CFaceCondition>& outputs, const CMaterialLookup& materials, double* exactOrigin)
{
    std::string line;
    // 1: banner.
    if (!in.ReadLine(line))
        return BLOCK_LINE_MISSING;

    // 2: cell addresses, eight "%3d" side by side.
    if (!in.ReadLine(line))
        return BLOCK_CELL_LINE;
    {
        CFieldScanner scan(line);
        int c[8] = {};
        if (!scan.Label() || !scan.Columns(c, 8, 3))
            return BLOCK_CELL_LINE;
        firstIndex = CCellIndex(c[0], c[1], c[2], c[3]);
        secondIndex = CCellIndex(c[4], c[5], c[6], c[7]);
    }

    // 3 and 4: origin and size.
    float origin[3] = {0, 0, 0};
    float size[3] = {0, 0, 0};
    double asRead[2][3] = {};
    for (int n = 0; n < 2; ++n) {
        if (!in.ReadLine(line))
            return BLOCK_BOX_MISSING;
        int code = ReadTriple(line, n == 0 ? origin : size, asRead[n], BLOCK_BOX_LINE, BLOCK_BOX_VALUE);
        if (code != 0)
            return code;
    }
    if (exactOrigin) {
        for (int a = 0; a < 3; ++a)
            exactOrigin[a] = asRead[0][a];
    }
    // The nodes of the mesh run from the origin to origin + size: both ends must be numbers.
    for (int a = 0; a < 3; ++a) {
        if (!std::isfinite(origin[a] + size[a]))
            return BLOCK_BOX_VALUE;
    }
    // Every cell's volume and the block's mean temperature are taken from the block's volume.
    if (!std::isfinite(size[0] * size[1] * size[2]))
        return BLOCK_BOX_VALUE;
    CBox3D b;
    b.origin = CPoint3D(origin[0], origin[1], origin[2]);
    b.size = CPoint3D(size[0], size[1], size[2]);
    int code = SetBox(b);
    if (code != 0)
        return code;
    // The nodes of the first mesh are the origin and origin + size in single precision: a size
    // that the origin swallows (a block 1 m wide at 1e30 m) leaves cells of no width, which the
    // computation divides by. The far side must lie as far beyond the origin as a block must be
    // thick.
    for (int a = 0; a < 3; ++a) {
        const float span = (origin[a] + size[a]) - origin[a];
        if (!(span >= 0.0009))
            return BLOCK_BOX_VALUE;
    }

    // 5: the material's properties as the modeler saw them; the material's own texts count.
    if (!in.ReadLine(line))
        return BLOCK_LINE_MISSING;

    // 6: initial temperature.
    if (!in.ReadLine(line))
        return BLOCK_LINE_MISSING;
    {
        CFieldScanner scan(line);
        double t = 0;
        if (!scan.Label() || !scan.Double(t))
            return BLOCK_TEMPERATURE_LINE;
        if (!NarrowToFloat(t, meanTemperature))
            return BLOCK_TEMPERATURE_VALUE;
    }

    // 7: material number.
    if (!in.ReadLine(line))
        return BLOCK_MATERIAL_MISSING;
    {
        CFieldScanner scan(line);
        int m = 0;
        if (!scan.Label() || !scan.Int(m))
            return BLOCK_MATERIAL_LINE;
        material = materials.Find(m);
        if (!material)
            return BLOCK_MATERIAL_UNKNOWN;
    }

    // 8: the faces' input numbers. The problem keeps one record more than its inputs, so every
    // number below the size of its array names a record.
    if (!in.ReadLine(line))
        return BLOCK_INPUT_LINE;
    int n[6] = {};
    if (!ReadSixNumbers(line, n))
        return BLOCK_INPUT_LINE;
    for (int p = 0; p < 6; ++p) {
        if (n[p] >= inputs.GetSize())
            return BLOCK_INPUT_UNKNOWN;
        faces[RecordFaceToFace(p)].input = inputs[n[p]];
    }

    // 9 to 11: the faces' three output slots. The modeler fills only the first and writes -1 in
    // the others, which become output 0.
    for (int k = 0; k < CBlockFace::OUTPUT_COUNT; ++k) {
        if (!in.ReadLine(line))
            return BLOCK_OUTPUT_LINE;
        if (!ReadSixNumbers(line, n))
            return BLOCK_OUTPUT_LINE;
        for (int p = 0; p < 6; ++p) {
            if (n[p] >= outputs.GetSize())
                return BLOCK_OUTPUT_UNKNOWN;
            faces[RecordFaceToFace(p)].SetOutputCondition(k, outputs[n[p]]);
        }
    }
    return 0;
}
