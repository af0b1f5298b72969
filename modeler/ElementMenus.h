// The element items of the plan panes' context menu: the materials (to give in the plane or
// through the depth) and the conditions of one kind (to give to the faces seen), each item's
// command id the menu's base plus the element's id, so that the document's command routing finds
// the element again.
#pragma once

#include "platform/core/PlatformTypes.h"
#include "platform/core/String.h"

#include <vector>

class CMaterialList;
class CBConditionList;
class CMenu;

// Command bases of the four element popups.
constexpr UINT MATERIAL_IN_PLANE_BASE = 1000;
constexpr UINT MATERIAL_IN_DEPTH_BASE = 2000;
constexpr UINT AMBIANCE_MENU_BASE = 3000;
constexpr UINT AVERAGE_MENU_BASE = 5000;
// Materials conducting better than this (W/m.K) come first, above a separator.
constexpr float CONDUCTOR_THRESHOLD = 0.5f;

// One item; id 0 is a separator.
struct CElementMenuItem {
    UINT id = 0;
    CString text;
};

// In list order the materials whose conductivity reads as a number above 0.5, a separator, then
// the others (an unreadable conductivity reads as 0).
std::vector<CElementMenuItem> MaterialMenuItems(const CMaterialList& materials, UINT base);
// Every condition of the kind's list (1 ambiances, 0 output averages), in list order.
std::vector<CElementMenuItem> ConditionMenuItems(const CBConditionList& conditions, UINT base, int kind);
