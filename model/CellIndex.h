// CCellIndex: the address of a cell, a block number and the cell's position i, j, k along X, Y
// and Z. The modeler's cells carry one (block 0) and the block records write it on their "C=" line.
#pragma once

#include "foundation/BaseObject.h"

class CCellIndex : public CBaseObject {
public:
    CCellIndex() = default;
    CCellIndex(int blockNumber, int ci, int cj, int ck) : block(blockNumber), i(ci), j(cj), k(ck) {}

    int block = 0;
    int i = 0;
    int j = 0;
    int k = 0;
};
