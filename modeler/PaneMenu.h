// The context menu of the plan panes (resource 132): its one popup "Matériaux" holds the two
// deletions and four popups that the pane fills with the elements before showing it.
#pragma once

#include "platform/core/PlatformTypes.h"

#include <vector>

class CMenu;
struct CElementMenuItem;

constexpr UINT IDR_PLAN_PANE_MENU = 132;
constexpr UINT ID_DELETE_MATERIAL_IN_PLANE = 32826;
constexpr UINT ID_DELETE_MATERIAL_IN_DEPTH = 32827;

// Positions of the element popups in the menu's popup.
constexpr int MATERIAL_IN_PLANE_POPUP = 2;
constexpr int MATERIAL_IN_DEPTH_POPUP = 3;
constexpr int AMBIANCE_POPUP = 4;
constexpr int AVERAGE_POPUP = 5;

// Registers the menu with the program's resources unless it is there already.
void RegisterPlanPaneMenu();

// Every item but the last (the resource's filler) is deleted, the items are appended, and the
// filler, first by then, goes too.
void FillElementMenu(CMenu& popup, const std::vector<CElementMenuItem>& items);
