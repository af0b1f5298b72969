#include "modeler/MainMenuTrim.h"

#include "platform/ui/Menu.h"

namespace
{

// Items kept by "&Fichier" (New, Open, Save, Save as, a separator, Quit) and by "&Calculs"
// (the calculation, a separator, the options); the items after them go first.
constexpr UINT FILE_ITEMS_KEPT = 6;
constexpr int FILE_FIRST_REMOVED = 4;
constexpr UINT CALCULATION_ITEMS_KEPT = 3;
constexpr int CALCULATION_FIRST_REMOVED = 3;

void RemoveItemsFrom(CMenu* popup, int position, UINT kept)
{
    if (!popup)
        return;
    while (popup->GetMenuItemCount() > kept) {
        if (!popup->DeleteMenu(static_cast<UINT>(position), MF_BYPOSITION))
            return;
    }
}

} // namespace

int FindPopupByFirstItem(CMenu& menuBar, UINT firstItem)
{
    for (int i = static_cast<int>(menuBar.GetMenuItemCount()) - 1; i >= 0; --i) {
        CMenu* popup = menuBar.GetSubMenu(i);
        if (popup && popup->GetMenuItemCount() > 0 && popup->GetMenuItemID(0) == firstItem)
            return i;
    }
    return -1;
}

void TrimModelerMenu(CMenu* menuBar)
{
    if (!menuBar)
        return;
    int at = FindPopupByFirstItem(*menuBar, TRIM_FILE_FIRST_ITEM);
    if (at >= 0)
        RemoveItemsFrom(menuBar->GetSubMenu(at), FILE_FIRST_REMOVED, FILE_ITEMS_KEPT);
    at = FindPopupByFirstItem(*menuBar, TRIM_EDIT_FIRST_ITEM);
    if (at >= 0)
        menuBar->DeleteMenu(static_cast<UINT>(at), MF_BYPOSITION);
    at = FindPopupByFirstItem(*menuBar, TRIM_CALCULATION_FIRST_ITEM);
    if (at >= 0)
        RemoveItemsFrom(menuBar->GetSubMenu(at), CALCULATION_FIRST_REMOVED, CALCULATION_ITEMS_KEPT);
}
