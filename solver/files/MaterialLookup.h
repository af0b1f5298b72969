// Finds the material that a block record names by its number (its id minus its id base) among
// the listed materials of the problem, the first one listed when several carry the number.
// Sorted once, so that every block is matched in logarithmic time.
#pragma once

#include "foundation/DynArray.h"
#include "foundation/Material.h"

#include <utility>
#include <vector>

class CMaterialLookup {
public:
    // The first count entries of materials; the array must stay in place while the lookup is used.
    CMaterialLookup(const CDynArray<CMaterial>& materials, int count);

    // The material of that number; null when none is listed with it.
    const CMaterial* Find(int number) const;

private:
    const CDynArray<CMaterial>& m_materials;
    // (number, position) sorted by number, then position.
    std::vector<std::pair<int, int>> m_byNumber;
};
