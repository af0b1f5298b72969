// CCellIndex: a cell address, a block number and the cell's position i, j, k along X, Y and Z.
// The solver's blocks keep two (the "C=" line of a block record) and number their cells with it;
// the modeler's cells carry one (block 0), the block records write it, and the display faces of
// the 3-D views keep their block's first one to be sorted by depth. All four are -1 until set.
#pragma once

#include "foundation/BaseObject.h"

class CCellIndex : public CBaseObject {
public:
    CCellIndex() = default;
    CCellIndex(int blockNumber, int ci, int cj, int ck) : block(blockNumber), i(ci), j(cj), k(ck) {}
    CCellIndex(const CCellIndex& c) : CBaseObject(), block(c.block), i(c.i), j(c.j), k(c.k) {}
    CCellIndex& operator=(const CCellIndex& c) = default;
    ~CCellIndex() override;

    int block = -1;
    int i = -1;
    int j = -1;
    int k = -1;
};
