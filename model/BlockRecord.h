// CBlockRecord: one block of the solver's data file and of the document file, eleven lines under
// a " BLOK%5d " banner: the cell's address, its box in metres, its material's values, the initial
// temperature, its material number and, for the faces X-, X+, Y-, Y+, Z-, Z+, the number of the
// ambiance and of the output average on each (the solver reads three output slots per face; only
// the first is filled).
//
// The writer fills one record per present cell in turn and writes it; nothing of the record
// outlives the file.
#pragma once

#include "foundation/CellIndex.h"

#include <string>

class CMaterial;

class CBlockRecord {
public:
    // Appends the record, numbered n, to out. A record without material writes the values 0 and
    // the material number -1.
    void WriteRecord(std::string& out, int n) const;

    CCellIndex firstIndex{0, 0, 0, 0};
    // Nothing in the modeler sets it: it stays (0, 0, 0, 0).
    CCellIndex secondIndex{0, 0, 0, 0};
    // Origin and size along X, Y, Z in metres.
    float origin[3] = {0, 0, 0};
    float size[3] = {0, 0, 0};
    const CMaterial* material = nullptr;
    // Per face, in record order X-, X+, Y-, Y+, Z-, Z+ (face 2 * axis + side).
    int inputNumbers[6] = {0, 0, 0, 0, 0, 0};
    int outputNumbers[6] = {0, 0, 0, 0, 0, 0};
};

// A separator line of the modeler's text files: 60 "=" and the line end.
void AppendSeparator(std::string& out);
