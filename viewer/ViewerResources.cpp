/*
 * Defines the viewer's menu, shortcuts, strings, toolbars, status panes and About box as constant
 * tables, and registers most of them with the framework. The tables are tied together by command
 * ids: one id links a menu item or button to its prompt and tooltip. Several are built by function
 * calls before main runs, so global objects of other source files must not rely on them in their
 * constructors.
 */
#include "viewer/ViewerResources.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowMessages.h"
#include "viewer/ToolBarImages.h"

namespace
{

// The bar items, then the display modes.
std::vector<MenuItemTemplate> ViewerViewItems()
{
    // Works on a copy, so the framework's own list stays as it is; the empty entry comes between
    // its items and the viewer's.
    std::vector<MenuItemTemplate> items = FrameworkViewItems();
    items.insert(items.end(),
                 {{}, {"Aucun affichage", ID_NO_DISPLAY}, {"Cartographie", ID_MAPPING}, {"Isovaleurs", ID_ISOVALUES}});
    return items;
}

// The class library's keys and two that send commands without a handler.
std::vector<AcceleratorEntry> ViewerAccelerators()
{
    std::vector<AcceleratorEntry> keys = FrameworkAccelerators();
    keys.insert(keys.end(), {{"Ctrl+E", ID_EDIT_REPEAT_E}, {"Ctrl+R", ID_EDIT_REPEAT_R}});
    return keys;
}

} // namespace

// A const at namespace scope is private to its source file unless declared extern first, so these
// definitions need the header included above.
const char* const VIEWER_NAME = "Lumitra";
const char* const VIEWER_VERSION = "1.21a";

const MenuTemplate VIEWER_MENU{
    IDR_MAINFRAME,
    {
        FrameworkFilePopup(),
        FrameworkEditPopup(),
        {"&Affichage", ViewerViewItems()},
        {"&?", {{"Aide", ID_VIEWER_HELP}, {}, {"&A propos du logiciel ...", ID_APP_ABOUT}}},
    },
};

// Carries the same IDR_MAINFRAME as the menu, the standard toolbar and the document string; the
// kind of resource tells them apart.
const AcceleratorTemplate VIEWER_ACCELERATORS{IDR_MAINFRAME, ViewerAccelerators()};

const std::vector<StringResource> VIEWER_STRINGS{
    {IDR_MAINFRAME, "Lumitra\n\nLumitra\nFichiers Lumitra (*.drw)\n.drw\nLumitra.Document\nLumitra Document"},
    {AFX_IDS_APP_TITLE, "Lumitra"},
    {ID_FILE_NEW, "Relit les r\xe9sultats du dernier calcul\nNouveau"},
    {ID_FILE_PRINT_PREVIEW, "Affiche la page enti\xe8re\nAper\xe7u avant impression"},
    {ID_APP_EXIT, "Quitte l'application\nQuitter"},
    {ID_VIEW_TOOLBAR, "Affiche ou masque la barre d'outils\nBarre d'outils"},
    {ID_VIEW_STATUS_BAR, "Affiche ou masque la barre d'\xe9tat\nBarre d'\xe9tat"},
    {ID_APP_ABOUT, "Affiche le nom et la version du programme\nA propos de"},
    {ID_SHOW_CELLS, "Affichage des cellules\nTrac\xe9 Cellules"},
    {ID_SHOW_CELL_PLOTS, "Affichage des trac\xe9s par cellules\nTrac\xe9 par cellules"},
    {ID_SHOW_TRIANGLE_PLOTS, "Affichage des trac\xe9s par triangularisation des cellules\nTrac\xe9 triangul\xe9"},
    {ID_SHOW_MESH, "Affichage du maillage\nMaillage"},
    {ID_SHOW_PALETTE, "Affichage de la palette\nPalette"},
    {ID_ZOOM_OUT, "Zoom arri\xe8re\nZoom arri\xe8re"},
    {ID_ZOOM_IN, "Zoom avant\nZoom avant"},
    {ID_ZOOM_TO_GEOMETRY, "Zoom aux dimensions de la g\xe9om\xe9trie\nZoom g\xe9om\xe9trie"},
    {ID_VIEWER_HELP, "Aide\nAide"},
    {ID_NO_DISPLAY, "Aucun affichage\nAucun affichage"},
    {ID_MAPPING, "Cartographie\nCartographie"},
    {ID_ISOVALUES, "Isovaleurs\nIsovaleurs"},
};

// The image function itself is stored, not its result, so nothing is painted while the tables are
// being built.
const ToolBarTemplate STANDARD_TOOLBAR{
    IDR_MAINFRAME,
    BUTTON_IMAGE_WIDTH,
    BUTTON_IMAGE_HEIGHT,
    {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR,
     ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT},
    ViewerStandardToolBarImages,
};

// Separators use up no picture: ID_SHOW_MESH is the fifth entry but takes the fourth image.
const ToolBarTemplate DRAWING_TOOLBAR{
    IDR_DRAWING_TOOLBAR,
    BUTTON_IMAGE_WIDTH,
    BUTTON_IMAGE_HEIGHT,
    {ID_SHOW_CELLS, ID_SHOW_CELL_PLOTS, ID_SHOW_TRIANGLE_PLOTS, ID_SEPARATOR, ID_SHOW_MESH, ID_SHOW_PALETTE,
     ID_SEPARATOR, ID_ZOOM_OUT, ID_ZOOM_IN, ID_ZOOM_TO_GEOMETRY},
    ViewerDrawingToolBarImages,
};

// The size is also part of the header's declaration, so a new pane changes both.
const UINT STATUS_INDICATORS[4] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Positions and sizes are in dialog units, which scale with the font: the button ends at 178 + 32
// = 210 of 217.
const DialogTemplate ABOUT_DIALOG_TEMPLATE{
    IDD_ABOUTBOX,
    "A propos de Lumitra",
    "MS Sans Serif",
    8,
    217,
    55,
    {
        {DLG_LTEXT, IDC_ABOUT_VERSION, "Lumitra", 40, 10, 119, 8},
        {DLG_LTEXT, IDC_ABOUT_NAME, "Lumitra", 40, 25, 119, 8},
        {DLG_DEFPUSHBUTTON, IDOK, "OK", 178, 7, 32, 14},
    },
};

// The About template and the status panes are not registered here; other code reaches them through
// the header.
void RegisterViewerResources()
{
    AfxAddStringResources(FrameworkStrings());
    AfxAddStringResources(VIEWER_STRINGS);
    AfxRegisterMenu(VIEWER_MENU);
    AfxRegisterAccelerators(VIEWER_ACCELERATORS);
    AfxRegisterToolBar(STANDARD_TOOLBAR);
    AfxRegisterToolBar(DRAWING_TOOLBAR);
}
