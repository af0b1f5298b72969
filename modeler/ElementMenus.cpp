/*
 * Turns the document's materials and conditions into plain menu items without touching a menu.
 * Both functions walk a list in its order and add the element's id to the base, so one element can
 * appear in several popups under different commands. Materials are walked twice to put the
 * conductors first; conditions are walked once.
 */
#include "modeler/ElementMenus.h"

#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/ElementOrder.h"

std::vector<CElementMenuItem> MaterialMenuItems(const CMaterialList& materials, UINT base)
{
    std::vector<CElementMenuItem> items;
    const auto add = [&](bool conductors) {
        ForEachInOrder<const CMaterial>(materials.list, [&](const CMaterial& m) {
            // The comparison is strict: a conductivity of 0.5 goes below the separator, 0.51 above
            // it. With base 1000, id 12 becomes command 1012; ids must stay below 1000 there, or
            // they run into the commands starting at 2000.
            if ((m.conductivity.ToFloat(nullptr) > CONDUCTOR_THRESHOLD) == conductors)
                items.push_back({base + static_cast<UINT>(m.id), CString(m.name.GetText())});
        });
    };
    add(true);
    // Added even when one of the groups is empty.
    items.push_back({});
    add(false);
    return items;
}

std::vector<CElementMenuItem> ConditionMenuItems(const CBConditionList& conditions, UINT base, int kind)
{
    std::vector<CElementMenuItem> items;
    // Any kind other than 1 selects the output averages.
    ForEachInOrder<const CBCondition>(kind == 1 ? conditions.ambiances : conditions.outputs, [&](const CBCondition& c) {
        items.push_back({base + static_cast<UINT>(c.id), CString(c.name.GetText())});
    });
    return items;
}
