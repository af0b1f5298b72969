/*
 * Defines the constant menu and dialog layout of the table windows; the dialog template holds the
 * menu's address, so it shows whatever the menu table lists.
 */
#include "desktop/TableResources.h"

#include "platform/ui/MessageBox.h"

// Each hex escape here is followed by a letter beyond F, which ends it.
const MenuTemplate TABLE_MENU{
    IDR_TABLE_MENU,
    {
        {"Fen\xEAtre",
         {{"Fermer sans Enregistrer", ID_TABLE_CLOSE_DISCARD}, {"Fermer et Enregistrer", ID_TABLE_CLOSE_SAVE}}},
        {"Edition",
         {{"D\xE9placer vers le bas", ID_TABLE_MOVE_DOWN},
          {"D\xE9placer vers le haut", ID_TABLE_MOVE_UP},
          {},
          {"Editer", ID_TABLE_EDIT}}},
        {"Aide", {{"Aide", ID_TABLE_HELP}, {"Rubriques de l'aide", ID_TABLE_HELP_TOPICS}}},
    },
};

const DialogTemplate TABLE_DIALOG_TEMPLATE{
    IDD_TABLE_DIALOG,
    "Dialog",
    "MS Sans Serif",
    8,
    187,
    95,
    {
        {DLG_DEFPUSHBUTTON, IDOK, "OK", 130, 7, 50, 14},
        {DLG_PUSHBUTTON, IDCANCEL, "Annuler", 130, 24, 50, 14},
    },
    &TABLE_MENU,
};
