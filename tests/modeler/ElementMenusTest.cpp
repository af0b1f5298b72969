// The element items of the plan panes' context menu: conductors first, a separator, the rest; the
// conditions of one kind; every id the base plus the element's id (materials from 3001, conditions
// from 4001).
#include "modeler/ElementMenus.h"
#include "foundation/BCondition.h"
#include "foundation/Material.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// An item with id 0 is the separator and becomes "----"; others become "id text". One comparison
// thus covers ids, texts, order and the place of the separator.
std::vector<std::string> Texts(const std::vector<CElementMenuItem>& items)
{
    std::vector<std::string> out;
    for (const CElementMenuItem& item : items)
        out.push_back(item.id == 0 ? "----" : std::to_string(item.id) + " " + item.text.str());
    return out;
}

TEST(ElementMenus, PresetMaterialsConductorsFirstAboveASeparator)
{
    CMaterialList materials;
    materials.SetDefaults();
    // The first material has id 3001 and the base adds 1000, giving 4001. The base for the depth
    // adds 2000, hence 5001 below.
    const std::vector<std::string> expected = {
        "4001 B\xe9ton1", "4002 B\xe9ton2", "4003 B\xe9ton3",  "4004 Brique1",    "4005 Brique2",
        "4006 Brique3",   "----",           "4007 Pl\xe2tre1", "4008 Pl\xe2tre2", "4009 Pl\xe2tre3",
        "4010 Isolant1",  "4011 Isolant2",  "4012 Isolant3",
    };
    EXPECT_EQ(Texts(MaterialMenuItems(materials, MATERIAL_IN_PLANE_BASE)), expected);
    EXPECT_EQ(MaterialMenuItems(materials, MATERIAL_IN_DEPTH_BASE).front().id, 5001u);
}

TEST(ElementMenus, ConductivityAtTheThresholdOrUnreadableGoesBelowTheSeparator)
{
    CMaterialList materials;
    // Only a conductivity above 0.5 goes first. "0,6" is read with its comma as 0.6 and passes, as
    // does 0.51; exactly 0.5 and the unreadable "abc" go below. Each group keeps the list order.
    materials.Add(3001, 0, "a", "0.5", "1", "1");
    materials.Add(3002, 1, "b", "0,6", "1", "1");
    materials.Add(3003, 2, "c", "abc", "1", "1");
    materials.Add(3004, 3, "d", "0.51", "1", "1");
    EXPECT_EQ(Texts(MaterialMenuItems(materials, 1000)),
              (std::vector<std::string>{"4002 b", "4004 d", "----", "4001 a", "4003 c"}));
}

TEST(ElementMenus, ConditionsOfOneKindInListOrder)
{
    CBConditionList conditions;
    conditions.SetDefaults();
    // Both kinds number their conditions from 4001, so the base keeps the commands apart: 4001
    // becomes 7001 for an ambiance and 9001 for an average.
    const auto ambiances = ConditionMenuItems(conditions, AMBIANCE_MENU_BASE, 1);
    const auto averages = ConditionMenuItems(conditions, AVERAGE_MENU_BASE, 0);
    // Fatal, because fixed positions are read at the end.
    ASSERT_EQ(ambiances.size(), 12u);
    ASSERT_EQ(averages.size(), 10u);
    for (size_t i = 0; i < ambiances.size(); ++i)
        EXPECT_EQ(ambiances[i].id, 7001u + i) << i;
    for (size_t i = 0; i < averages.size(); ++i)
        EXPECT_EQ(averages[i].id, 9001u + i) << i;
    EXPECT_EQ(ambiances[0].text.str(), conditions.FindById(1, 4001)->name.GetText());
    EXPECT_EQ(averages[9].text.str(), conditions.FindById(0, 4010)->name.GetText());
}

} // namespace
