// An integer 3-D box in whole units: origin (x, y, z) and extents (dx, dy, dz). All zero when
// default-constructed.
#pragma once

#include "foundation/BaseObject.h"

class CIntBox : public CBaseObject {
public:
    CIntBox() = default;
    // Each value truncated toward zero (2.9 gives 2, -2.9 gives -2); values beyond the int range
    // saturate and NaN gives 0.
    CIntBox(float px, float py, float pz, float pdx, float pdy, float pdz);

    // Becomes the bounding box of itself and b. An extent of 0 takes part like any other: no box
    // counts as empty.
    void Union(const CIntBox& b);

    int x = 0;
    int y = 0;
    int z = 0;
    int dx = 0;
    int dy = 0;
    int dz = 0;
};
