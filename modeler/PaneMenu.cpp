/*
 * Holds the template of the plan panes' context menu, registers it on first use and fills its
 * popups. The pane registers, loads the menu, then fills each element popup before showing it.
 */
#include "modeler/PaneMenu.h"

#include "modeler/ElementMenus.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace
{

// Each element popup holds one filler item until the pane fills it.
const MenuPopupTemplate MATERIAL_IN_PLANE = {"Mat\xe9riau dans le plan", {{"Vide", 0}}};
const MenuPopupTemplate MATERIAL_IN_DEPTH = {"Mat\xe9riau dans la profondeur", {{"Vide", 0}}};
const MenuPopupTemplate AMBIANCES = {"Ambiance sur les surfaces vues", {{"Vide", 0}}};
const MenuPopupTemplate AVERAGES = {"Moyenne sur les surfaces vues", {{"Vide", 0}}};

// Reads the texts of the four templates above, so they must stay defined before it: objects of one
// file are initialised from top to bottom.
const MenuTemplate PLAN_PANE_MENU = {
    IDR_PLAN_PANE_MENU,
    {{"Mat\xe9riaux",
      {{"Suppression dans le plan", ID_DELETE_MATERIAL_IN_PLANE},
       {"Suppression dans la profondeur", ID_DELETE_MATERIAL_IN_DEPTH},
       {MATERIAL_IN_PLANE.text, 0, &MATERIAL_IN_PLANE},
       {MATERIAL_IN_DEPTH.text, 0, &MATERIAL_IN_DEPTH},
       {AMBIANCES.text, 0, &AMBIANCES},
       {AVERAGES.text, 0, &AVERAGES}}}},
};

} // namespace

void RegisterPlanPaneMenu()
{
    if (!AfxFindMenu(IDR_PLAN_PANE_MENU))
        AfxRegisterMenu(PLAN_PANE_MENU);
}

void FillElementMenu(CMenu& popup, const std::vector<CElementMenuItem>& items)
{
    // Position 0 is deleted until one item remains. A failed deletion would leave the count
    // unchanged and loop forever, hence the return.
    while (popup.GetMenuItemCount() > 1) {
        if (!popup.DeleteMenu(0, MF_BYPOSITION))
            return;
    }
    // An id of 0 marks a separator. With three items the popup grows from 1 to 4 entries, and the
    // last deletion leaves the three.
    for (const CElementMenuItem& item : items) {
        if (item.id == 0)
            popup.AppendMenu(MF_SEPARATOR);
        else
            popup.AppendMenu(MF_STRING, item.id, item.text);
    }
    popup.DeleteMenu(0, MF_BYPOSITION);
}
