// The modeler's fixed resources: the main menu, its shortcut keys, the "Standard" and "Drawing"
// toolbars with their button images, the plan panes' context menu and the string table (the
// document string, the application title, and each command's status prompt and tooltip).
#pragma once

#include "desktop/FrameworkResources.h"
#include "platform/ui/Resources.h"

// The main frame's resources (menu, keys, "Standard" toolbar, document string) are IDR_MAINFRAME;
// the others:
constexpr UINT IDR_DRAWING_TOOLBAR = 130;
constexpr UINT IDR_PANE_MENU = 132;
constexpr UINT IDD_ABOUTBOX = 100;

extern const MenuTemplate MAIN_MENU;
extern const MenuTemplate PANE_MENU;
extern const AcceleratorTemplate MAIN_ACCELERATORS;
extern const ToolBarTemplate STANDARD_TOOLBAR;
extern const ToolBarTemplate DRAWING_TOOLBAR;

// Registers every table above and the string table, after the class library's strings, with the
// window layer.
void RegisterModelerResources();
