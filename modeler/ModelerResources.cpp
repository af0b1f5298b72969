/*
 * Holds the modeler's menus, shortcut keys, toolbars and command texts as constant tables and
 * hands them to the window layer in one registration call. The tables are tied together by command
 * id: a menu item or button names an id, and the string table gives that id its prompt and
 * tooltip. Entries of the class library's own menus, keys and strings come from the Framework
 * functions and are combined with the modeler's. Nested popups are separate objects that the menus
 * point to, so they are defined ahead of them.
 */
#include "modeler/ModelerResources.h"

#include "desktop/FrameworkResources.h"
#include "modeler/ModelerCommands.h"
#include "modeler/ToolBarImages.h"
#include "platform/ui/WindowMessages.h"

namespace
{

// MAIN_MENU keeps the address of this popup, so it must stay an object of static lifetime and not
// become a temporary or a local.
const MenuPopupTemplate CELL_SIZE_LISTS{
    "Listes des tailles de cellules",
    {{"Liste des tailles de cellules en X", ID_CELL_SIZES_X},
     {"Liste des tailles de cellules en Y", ID_CELL_SIZES_Y},
     {"Liste des tailles de cellules en Z", ID_CELL_SIZES_Z}},
};

// The element pop-ups of the context menu hold one filler item until the pane fills them.
const MenuPopupTemplate MATERIALS_IN_PLANE{"Mat\xE9riau dans le plan", {{"Vide", 0}}};
// Lists the same materials as the popup above; only the command base tells the two apart. The
// material with id 3 is command 1003 in the plane and 2003 through the depth.
const MenuPopupTemplate MATERIALS_IN_DEPTH{"Mat\xE9riau dans la profondeur", {{"Vide", 0}}};
// Filled from AMBIANCE_MENU_BASE, so the ambiance with id 3 becomes command 3003.
const MenuPopupTemplate AMBIANCES_ON_FACES{"Ambiance sur les surfaces vues", {{"Vide", 0}}};
// Filled from AVERAGE_MENU_BASE, so the average with id 3 becomes command 5003.
const MenuPopupTemplate AVERAGES_ON_FACES{"Moyenne sur les surfaces vues", {{"Vide", 0}}};

// In a command's text the part before \n is the status prompt and the part after it the tooltip;
// ID_DESELECT, for one, has a prompt only. The document string is read by position, so its empty
// second field, the double \n, must stay. Literals are split wherever an accented letter is
// followed by a hex digit: in "pr\xE9" "c\xE9" "dent" the c and the d would otherwise be taken
// into the escape. "arri\xE8re" needs no split, as r is not a hex digit.
const std::vector<StringResource> STRINGS{
    // The document string: window title, document name (none), new-file name, filter name,
    // extension, file-type id and name.
    {IDR_MAINFRAME, "Pavelto\n\nPavelto\nFichiers Pavelto(*.pvx)\n.pvx\nPavelto.Document\nPavelto Document"},
    {AFX_IDS_APP_TITLE, "Pavelto"},
    // The class library's commands.
    {ID_FILE_NEW, "Cr\xE9"
                  "e un nouveau document\nNouveau"},
    {ID_FILE_PRINT_PREVIEW, "Affiche des pages enti\xE8res\nAper\xE7u avant impression"},
    {ID_APP_EXIT, "Quitte l'application et propose d'enregistrer les documents\nQuitter"},
    {ID_VIEW_TOOLBAR, "Affiche ou masque la barre d'outils\nAfficher/Masquer la barre d'outils"},
    {ID_VIEW_STATUS_BAR, "Affiche ou masque la barre d'\xE9tat\nAfficher/Masquer la barre d'\xE9tat"},
    {ID_NEXT_PANE, "Passe au volet suivant\nVolet suivant"},
    {ID_PREV_PANE, "Revient au volet pr\xE9"
                   "c\xE9"
                   "dent\nVolet pr\xE9"
                   "c\xE9"
                   "dent"},
    {ID_HELP_FINDER, "Affiche la liste des rubriques de l'aide\nRubriques de l'aide"},
    {ID_APP_ABOUT, "Affiche des informations sur le programme, le num\xE9ro de version et le copyright\nA propos de"},
    // The document's commands.
    {ID_MOVE_Z_MINUS, "D\xE9placement selon les Z d\xE9"
                      "croissants\nD\xE9placement Z-"},
    {ID_MOVE_Z_PLUS, "D\xE9placement selon les Z croissants\nD\xE9placement Z+"},
    {ID_MOVE_X_PLUS, "D\xE9placement selon les X croissants\nD\xE9placement X+"},
    {ID_MOVE_X_MINUS, "D\xE9placement selon les X d\xE9"
                      "croissants\nD\xE9placement X-"},
    {ID_MOVE_Y_PLUS, "D\xE9placement selon les Y croissants\nD\xE9placement Y+"},
    {ID_MOVE_Y_MINUS, "D\xE9placement selon les Y d\xE9"
                      "croissants\nD\xE9placement Y-"},
    {ID_DESELECT, "D\xE9s\xE9lection"},
    {ID_SELECT_CELLS, "S\xE9lection de cellules par un rectangle englobant\nS\xE9lection de cellules"},
    {ID_EDIT_GRID, "Mofication de la grille par s\xE9lection d'une ligne et d\xE9placement\nS\xE9lection de la grille"},
    {ID_SHOW_GRID, "Affichage de la grille\nAffichage de la grille"},
    {ID_ZOOM_IN, "Zoom avant\nZoom avant"},
    {ID_ZOOM_OUT, "Zoom arri\xE8re\nZoom arri\xE8re"},
    {ID_ZOOM_FIT, "Zoom aux dimensions de la g\xE9om\xE9trie\nZoom nul"},
    {ID_SWITCH_AXES, "Switch des rep\xE8res (X,Y,Z) : passage d'un rep\xE8re \xE0 l'autre\nChangement de rep\xE8re"},
    {ID_SWITCH_DISPLAY, "Switch Conditions aux Limites / Mat\xE9riaux\nSwitch des affichages"},
    {ID_MATERIAL_PALETTE, "Affichage de la liste de s\xE9lection des Mat\xE9riaux\nPalette des Mat\xE9riaux"},
    {ID_AMBIANCE_PALETTE, "Affichage de la liste de s\xE9lection des Ambiances\nPalette des Ambiances"},
    {ID_AVERAGE_PALETTE, "Affichage de la liste de s\xE9lection des Moyennes\nPalette des Moyennes"},
    {ID_MATERIAL_LIST, "Liste des Mat\xE9riaux"},
    {ID_AMBIANCE_LIST, "Liste des Ambiances"},
    {ID_AVERAGE_LIST, "Liste des Moyennes"},
    {ID_CELL_SIZES_X, "Liste des tailles de cellules en X"},
    {ID_CELL_SIZES_Y, "Liste des tailles de cellules en Y"},
    {ID_CELL_SIZES_Z, "Liste des tailles de cellules en Z"},
    {ID_CALC_OPTIONS, "Options de calcul"},
    {ID_DELETE_IN_PLANE, "Suppression dans le plan"},
    {ID_DELETE_IN_DEPTH, "Suppression dans la profondeur"},
    {ID_RUN_CALCULATION, "Execute Calcul"},
    {ID_RUN_CALCULATION_BUTTON, "Lance le calcul\nCalculer"},
    {ID_SHOW_RESULTS, "Visualise Calcul"},
    {ID_SHOW_RESULTS_BUTTON, "Trace les r\xE9sultats dans une fen\xEAtre 3D\nTracer"},
    {ID_SHOW_AVERAGES, "Visualise Moyennes"},
    {ID_SHOW_AVERAGES_BUTTON, "Affiche les valeurs des moyennes\nVisualiser"},
    {ID_PROBLEM_MATRIX, "Matrice du probl\xE8me"},
    {ID_BUILD_STATE_MATRICES, "Cr\xE9"
                              "ation des matrices d'\xE9tat"},
    {ID_TEST_STATE_MATRICES, "Cr\xE9"
                             "ation et test des matrices d'\xE9tat"},
};

} // namespace

// An empty {} is a separator, and an item with id 0 and a pointer opens a nested popup. The order
// inside "&Calculs" matters to TrimModelerMenu: it finds the popup by its first item,
// ID_RUN_CALCULATION (32833), then deletes at position 3 until three items are left. Of the eight
// items here, the calculation, a separator and the options remain. Another first item would leave
// the popup untrimmed, and an item inserted among the first three would push the options out.
const MenuTemplate MAIN_MENU{
    IDR_MAINFRAME,
    {
        FrameworkFilePopup(),
        FrameworkEditPopup(),
        {"&Affichage", FrameworkViewItems()},
        {"&Entr\xE9"
         "es",
         {{"Liste des Mat\xE9riaux", ID_MATERIAL_LIST},
          {"Liste des Ambiances", ID_AMBIANCE_LIST},
          {},
          {"Liste des Moyennes", ID_AVERAGE_LIST},
          {},
          {"Listes des tailles de cellules", 0, &CELL_SIZE_LISTS}}},
        {"&Calculs",
         {{"Execute Calcul", ID_RUN_CALCULATION},
          {},
          {"Options de calcul", ID_CALC_OPTIONS},
          {},
          {"Matrice du probl\xE8me", ID_PROBLEM_MATRIX},
          {},
          {"Cr\xE9"
           "ation des matrices d'\xE9tat",
           ID_BUILD_STATE_MATRICES},
          {"Cr\xE9"
           "ation et test des matrices d'\xE9tat",
           ID_TEST_STATE_MATRICES}}},
        {"&Sorties", {{"Visualise Calcul", ID_SHOW_RESULTS}, {"Visualise Moyennes", ID_SHOW_AVERAGES}}},
        {"&?", {{"&Rubriques de l'aide", ID_HELP_FINDER}, {}, {"&A propos du logiciel ...", ID_APP_ABOUT}}},
    },
};

// The two deletions have fixed command ids and work as they stand. The four element popups have id
// 0 and offer no command until the pane fills them.
const MenuTemplate PANE_MENU{
    IDR_PANE_MENU,
    {
        {"Mat\xE9riaux",
         {{"Suppression dans le plan", ID_DELETE_IN_PLANE},
          {"Suppression dans la profondeur", ID_DELETE_IN_DEPTH},
          {"Mat\xE9riau dans le plan", 0, &MATERIALS_IN_PLANE},
          {"Mat\xE9riau dans la profondeur", 0, &MATERIALS_IN_DEPTH},
          {"Ambiance sur les surfaces vues", 0, &AMBIANCES_ON_FACES},
          {"Moyenne sur les surfaces vues", 0, &AVERAGES_ON_FACES}}},
    },
};

// Shares IDR_MAINFRAME with the main menu, the "Standard" toolbar and the document string, so that
// the main frame finds its resources under a single id.
const AcceleratorTemplate MAIN_ACCELERATORS{IDR_MAINFRAME, FrameworkAccelerators()};

// The calculation and result buttons use their own _BUTTON ids, not those of the menu items: the
// button sends 32876 where "Execute Calcul" sends 32833. This gives them a separate prompt and a
// tooltip, but a handler has to answer both ids.
const ToolBarTemplate STANDARD_TOOLBAR{
    IDR_MAINFRAME,
    16,
    15,
    {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_APP_EXIT, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
     ID_SEPARATOR, ID_FILE_PRINT, ID_SEPARATOR, ID_RUN_CALCULATION_BUTTON, ID_SEPARATOR, ID_SHOW_RESULTS_BUTTON,
     ID_SHOW_AVERAGES_BUTTON, ID_SEPARATOR, ID_APP_ABOUT},
    StandardToolBarImages,
};

// Needs an id of its own because IDR_MAINFRAME already names the "Standard" toolbar. A button
// added here also needs an entry in STRINGS, with a \n before its tooltip.
const ToolBarTemplate DRAWING_TOOLBAR{
    IDR_DRAWING_TOOLBAR,
    16,
    15,
    {ID_SELECT_CELLS,    ID_EDIT_GRID,    ID_SHOW_GRID,      ID_SEPARATOR,    ID_MATERIAL_PALETTE, ID_AMBIANCE_PALETTE,
     ID_AVERAGE_PALETTE, ID_SEPARATOR,    ID_SWITCH_DISPLAY, ID_SWITCH_AXES,  ID_SEPARATOR,        ID_MOVE_Z_MINUS,
     ID_MOVE_Z_PLUS,     ID_MOVE_Y_MINUS, ID_MOVE_Y_PLUS,    ID_MOVE_X_MINUS, ID_MOVE_X_PLUS,      ID_SEPARATOR,
     ID_ZOOM_OUT,        ID_ZOOM_IN,      ID_ZOOM_FIT},
    DrawingToolBarImages,
};

// Has to run before the main frame is made, since the frame builds its menu and bars from these
// resources and its creation fails when a bar's resource is lacking.
void RegisterModelerResources()
{
    AfxAddStringResources(FrameworkStrings());
    // Added after the class library's strings, as this table also words library commands such as
    // ID_FILE_NEW; keep the two calls in this order.
    AfxAddStringResources(STRINGS);
    AfxRegisterMenu(MAIN_MENU);
    AfxRegisterMenu(PANE_MENU);
    AfxRegisterAccelerators(MAIN_ACCELERATORS);
    AfxRegisterToolBar(STANDARD_TOOLBAR);
    AfxRegisterToolBar(DRAWING_TOOLBAR);
}
