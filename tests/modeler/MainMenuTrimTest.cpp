// The trimming of the main window's menu: what each popup keeps, the edit popup gone, and a second
// trimming that finds nothing left to remove.
#include "modeler/MainMenuTrim.h"
#include "platform/ui/Menu.h"
#include "tests/modeler/MainMenuTable.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

namespace
{

TEST(MainMenuTrim, KeepsTheModelersMenuAndFindsNothingTheSecondTime)
{
    QWidget window;
    std::unique_ptr<CMenu> bar = CMenu::CreateMenuBar(FULL_MENU, &window, nullptr);
    const std::vector<std::string>& expected = TRIMMED_MENU;
    TrimModelerMenu(bar.get());
    EXPECT_EQ(Describe(*bar), expected);
    // Every pane trims at its first update: the later ones find nothing left to remove.
    TrimModelerMenu(bar.get());
    TrimModelerMenu(bar.get());
    EXPECT_EQ(Describe(*bar), expected);
}

TEST(MainMenuTrim, PopupsAreFoundByTheirFirstItemFromTheLast)
{
    const MenuTemplate twice = {1, {{"a", {{"x", 57643}}}, {"b", {{"y", 57643}}}, {"c", {{"z", 32833}}}}};
    QWidget window;
    std::unique_ptr<CMenu> bar = CMenu::CreateMenuBar(twice, &window, nullptr);
    EXPECT_EQ(FindPopupByFirstItem(*bar, 57643), 1);
    EXPECT_EQ(FindPopupByFirstItem(*bar, 57600), -1);
    TrimModelerMenu(bar.get());
    EXPECT_EQ(Describe(*bar), (std::vector<std::string>{"a: 57643", "c: 32833"}));
}

} // namespace
