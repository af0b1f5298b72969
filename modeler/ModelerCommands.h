// The command ids of the modeler's main window: menus, toolbars and the plan panes' context menu
// (the class library's own ids, "&Fichier" and the help, are the window layer's). The document
// handles most of them; the application keeps New and About, the panes printing.
#pragma once

#include "platform/core/PlatformTypes.h"

enum ModelerCommand : UINT {
    // Visible-range moves ("Drawing" toolbar).
    ID_MOVE_Z_MINUS = 32794,
    ID_MOVE_Z_PLUS = 32795,
    ID_MOVE_X_PLUS = 32796,
    ID_MOVE_X_MINUS = 32797,
    ID_MOVE_Y_PLUS = 32798,
    ID_MOVE_Y_MINUS = 32799,

    // Mouse modes, grid, zoom, arrangement and display.
    ID_DESELECT = 32786,
    ID_SELECT_CELLS = 32807,
    ID_EDIT_GRID = 32829,
    ID_SHOW_GRID = 145,
    ID_ZOOM_IN = 32825,
    ID_ZOOM_OUT = 32824,
    ID_ZOOM_FIT = 32856,
    ID_SWITCH_AXES = 166,
    ID_SWITCH_DISPLAY = 169,

    // Palettes ("Drawing" toolbar) and list windows ("&Entrées").
    ID_MATERIAL_PALETTE = 32872,
    ID_AMBIANCE_PALETTE = 32873,
    ID_AVERAGE_PALETTE = 32874,
    ID_MATERIAL_LIST = 32820,
    ID_AMBIANCE_LIST = 167,
    ID_AVERAGE_LIST = 168,
    ID_CELL_SIZES_X = 32843,
    ID_CELL_SIZES_Y = 32844,
    ID_CELL_SIZES_Z = 32845,

    // "&Calculs" and "&Sorties", with their "Standard" buttons.
    ID_RUN_CALCULATION = 32833,
    ID_RUN_CALCULATION_BUTTON = 32876,
    ID_CALC_OPTIONS = 32852,
    ID_PROBLEM_MATRIX = 32864,
    ID_BUILD_STATE_MATRICES = 170,
    ID_TEST_STATE_MATRICES = 32854,
    ID_SHOW_RESULTS = 32834,
    ID_SHOW_RESULTS_BUTTON = 32877,
    ID_SHOW_AVERAGES = 32875,
    ID_SHOW_AVERAGES_BUTTON = 32879,

    // The plan panes' context menu.
    ID_DELETE_IN_PLANE = 32826,
    ID_DELETE_IN_DEPTH = 32827,
};
