// The viewer's resources: its menu bar, shortcut keys, string table, toolbars and About box, and
// the ids of its own commands. RegisterViewerResources hands the tables to the framework once at
// start-up.
#pragma once

#include "desktop/FrameworkResources.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

#include <vector>

// The "Drawing" toolbar.
constexpr UINT IDR_DRAWING_TOOLBAR = 130;
constexpr UINT IDD_ABOUTBOX = 100;
constexpr int IDC_ABOUT_VERSION = 1030;
constexpr int IDC_ABOUT_NAME = 1031;

enum ViewerCommand : UINT {
    ID_EDIT_REPEAT_R = 32771, // Ctrl+R: no handler
    ID_EDIT_REPEAT_E = 32772, // Ctrl+E: no handler
    ID_ZOOM_OUT = 32824,
    ID_ZOOM_IN = 32825,
    ID_ISOVALUES = 32830,
    ID_MAPPING = 32831,
    ID_SHOW_MESH = 32832,
    ID_SHOW_CELL_PLOTS = 32833,
    ID_NO_DISPLAY = 32834,
    ID_ZOOM_TO_GEOMETRY = 32839,
    ID_SHOW_TRIANGLE_PLOTS = 32841,
    ID_SHOW_CELLS = 32842,
    ID_VIEWER_HELP = 32843,
    ID_SHOW_PALETTE = 32844,
};

extern const char* const VIEWER_NAME;
extern const char* const VIEWER_VERSION;

// "&Fichier", "&Edition", "&Affichage" and "&?" as stored; the view trims it.
extern const MenuTemplate VIEWER_MENU;
extern const AcceleratorTemplate VIEWER_ACCELERATORS;
// The document string, the application title and the prompts and tooltips of the commands,
// registered after the class library's strings.
extern const std::vector<StringResource> VIEWER_STRINGS;
// "Standard" (resource 128) and "Drawing" (130): their buttons in order (ID_SEPARATOR a
// separator) and their images.
extern const ToolBarTemplate STANDARD_TOOLBAR;
extern const ToolBarTemplate DRAWING_TOOLBAR;
// The panes of the status bar: the message pane and the three lock indicators.
extern const UINT STATUS_INDICATORS[4];
extern const DialogTemplate ABOUT_DIALOG_TEMPLATE;

void RegisterViewerResources();
