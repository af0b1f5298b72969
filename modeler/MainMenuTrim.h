// The main window's menu as the modeler offers it. The panes trim the full menu when they are
// first shown: the print items and the recent-file list leave "&Fichier", "&Edition" goes whole,
// and "&Calculs" keeps the calculation and its options only. Trimming a trimmed menu finds nothing
// left to remove.
#pragma once

#include "platform/core/PlatformTypes.h"

class CMenu;

// The first items of the popups the trimming looks for.
constexpr UINT TRIM_FILE_FIRST_ITEM = 57600;
constexpr UINT TRIM_EDIT_FIRST_ITEM = 57643;
constexpr UINT TRIM_CALCULATION_FIRST_ITEM = 32833;

// The position of the last popup of the menu bar whose first item has that id; -1 when none.
int FindPopupByFirstItem(CMenu& menuBar, UINT firstItem);
// Trims the menu bar in place; a null menu is left alone.
void TrimModelerMenu(CMenu* menuBar);
