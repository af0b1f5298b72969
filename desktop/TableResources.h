// The modeler's resources of the table windows: the table dialog's template and its menu, and the
// commands of that menu.
#pragma once

#include "platform/ui/DialogTemplate.h"

constexpr UINT IDD_TABLE_DIALOG = 157;
constexpr UINT IDR_TABLE_MENU = 160;

// Commands of the table menu.
enum TableCommand : UINT {
    ID_TABLE_HELP_TOPICS = 9,
    ID_TABLE_CLOSE_DISCARD = 32857,
    ID_TABLE_CLOSE_SAVE = 32858,
    ID_TABLE_MOVE_DOWN = 32859,
    ID_TABLE_MOVE_UP = 32860,
    ID_TABLE_EDIT = 32861,
    ID_TABLE_HELP = 32881,
};

// "Fenêtre", "Edition" and "Aide", in this order.
extern const MenuTemplate TABLE_MENU;
// 187 x 95 units, "MS Sans Serif" 8, the table menu, "OK" (default) and "Annuler".
extern const DialogTemplate TABLE_DIALOG_TEMPLATE;
