/*
 * Sorts (number, position) pairs once at construction and answers each search by bisection in
 * them.
 */
#include "solver/files/MaterialLookup.h"

#include <algorithm>

CMaterialLookup::CMaterialLookup(const CDynArray<CMaterial>& materials, int count) : m_materials(materials)
{
    if (count > materials.GetSize())
        count = materials.GetSize();
    m_byNumber.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        const CMaterial& m = materials[i];
        // Both ids come from a reader that keeps id - id base within the int range.
        m_byNumber.emplace_back(m.id - m.idBase, i);
    }
    std::sort(m_byNumber.begin(), m_byNumber.end());
}

const CMaterial* CMaterialLookup::Find(int number) const
{
    // Position 0 is the lowest there is, so the first of equal numbers is found: with (5, 1) and
    // (5, 3), number 5 gives position 1.
    auto at = std::lower_bound(m_byNumber.begin(), m_byNumber.end(), std::make_pair(number, 0));
    if (at == m_byNumber.end() || at->first != number)
        return nullptr;
    return &m_materials[at->second];
}
