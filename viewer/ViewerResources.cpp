/*
 * Holds the viewer's user interface as constant tables and hands most of them to the framework in
 * one function. Command ids tie the tables together: a menu item, a shortcut key, a toolbar button
 * and a prompt with the same id all stand for one command, so a new command usually needs an entry
 * in several tables. The frame's tables share the id IDR_MAINFRAME, while the drawing toolbar has
 * its own. The status bar panes and the About box are not registered and are reached through their
 * extern declarations.
 */
#include "viewer/ViewerResources.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowMessages.h"
#include "viewer/ToolBarImages.h"

// A const at namespace scope is local to its file by default; the extern declarations in the
// included header are what make these visible elsewhere. The string and dialog tables spell the
// name out again, so a new name must be changed there too.
const char* const VIEWER_NAME = "Lumitra";
const char* const VIEWER_VERSION = "1.21a";

// Text after \t only shows the shortcut; the key itself works through VIEWER_ACCELERATORS, so the
// two must agree. An empty {} entry separates groups. Accents are single-byte escapes, and a hex
// escape takes in every hex digit that follows: "r\xe9" "cent" is split because c and e would
// otherwise join the escape.
const MenuTemplate VIEWER_MENU{
    IDR_MAINFRAME,
    {
        {"&Fichier",
         {{"&Nouveau\tCtrl+N", ID_FILE_NEW},
          {"&Ouvrir...\tCtrl+O", ID_FILE_OPEN},
          {"&Enregistrer\tCtrl+S", ID_FILE_SAVE},
          {"En&registrer sous...", ID_FILE_SAVE_AS},
          {},
          {"&Imprimer...\tCtrl+P", ID_FILE_PRINT},
          {"Aper\xe7u a&vant impression", ID_FILE_PRINT_PREVIEW},
          {"C&onfiguration de l'impression...", ID_FILE_PRINT_SETUP},
          {},
          {"Fichier r\xe9" "cent", ID_FILE_MRU_FILE1},
          {},
          {"&Quitter", ID_APP_EXIT}}},
        {"&Edition",
         {{"&Annuler\tCtrl+Z", ID_EDIT_UNDO},
          {},
          {"&Couper\tCtrl+X", ID_EDIT_CUT},
          {"&Copier\tCtrl+C", ID_EDIT_COPY},
          {"C&oller\tCtrl+V", ID_EDIT_PASTE}}},
        {"&Affichage",
         {{"&Barre d'outils", ID_VIEW_TOOLBAR},
          {"Barre d'\xe9&tat", ID_VIEW_STATUS_BAR},
          {},
          {"Aucun affichage", ID_NO_DISPLAY},
          {"Cartographie", ID_MAPPING},
          {"Isovaleurs", ID_ISOVALUES}}},
        {"&?", {{"Aide", ID_VIEWER_HELP}, {}, {"&A propos du logiciel ...", ID_APP_ABOUT}}},
    },
};

const AcceleratorTemplate VIEWER_ACCELERATORS{
    IDR_MAINFRAME,
    {
        {"Ctrl+N", ID_FILE_NEW},
        {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+Ins", ID_EDIT_COPY},
        {"Ctrl+V", ID_EDIT_PASTE},
        {"Shift+Ins", ID_EDIT_PASTE},
        {"Ctrl+X", ID_EDIT_CUT},
        {"Shift+Del", ID_EDIT_CUT},
        {"Ctrl+Z", ID_EDIT_UNDO},
        {"Alt+Backspace", ID_EDIT_UNDO},
        {"Ctrl+E", ID_EDIT_REPEAT_E},
        {"Ctrl+R", ID_EDIT_REPEAT_R},
        {"F6", ID_NEXT_PANE},
        {"Shift+F6", ID_PREV_PANE},
    },
};

// A command's text is the status bar prompt, then \n, then the tooltip: ID_FILE_SAVE prompts
// "Enregistre le document actif" and its tip is "Enregistrer". The IDR_MAINFRAME string instead
// has seven fields read by position, so the empty second one must keep its \n or the filter and
// the .drw extension would shift.
const std::vector<StringResource> VIEWER_STRINGS{
    {IDR_MAINFRAME, "Lumitra\n\nLumitra\nFichiers Lumitra (*.drw)\n.drw\nLumitra.Document\nLumitra Document"},
    {AFX_IDS_APP_TITLE, "Lumitra"},
    {AFX_IDS_IDLEMESSAGE, "Pr\xeat"},
    {ID_FILE_NEW, "Relit les r\xe9sultats du dernier calcul\nNouveau"},
    {ID_FILE_OPEN, "Ouvre un document existant\nOuvrir"},
    {ID_FILE_SAVE, "Enregistre le document actif\nEnregistrer"},
    {ID_FILE_SAVE_AS, "Enregistre le document actif sous un nouveau nom\nEnregistrer sous"},
    {ID_FILE_PRINT_SETUP, "Modifie les options d'impression\nConfiguration de l'impression"},
    {ID_FILE_PRINT, "Imprime le document actif\nImprimer"},
    {ID_FILE_PRINT_PREVIEW, "Affiche la page enti\xe8re\nAper\xe7u avant impression"},
    {ID_FILE_MRU_FILE1, "Ouvre ce document"},
    {ID_APP_EXIT, "Quitte l'application\nQuitter"},
    {ID_EDIT_UNDO, "Annule la derni\xe8re action\nAnnuler"},
    {ID_EDIT_CUT, "Coupe la s\xe9lection et la place dans le Presse-papiers\nCouper"},
    {ID_EDIT_COPY, "Copie la s\xe9lection et la place dans le Presse-papiers\nCopier"},
    {ID_EDIT_PASTE, "Ins\xe8re le contenu du Presse-papiers\nColler"},
    {ID_VIEW_TOOLBAR, "Affiche ou masque la barre d'outils\nBarre d'outils"},
    {ID_VIEW_STATUS_BAR, "Affiche ou masque la barre d'\xe9tat\nBarre d'\xe9tat"},
    {ID_APP_ABOUT, "Affiche le nom et la version du programme\nA propos de"},
    {ID_INDICATOR_CAPS, "MAJ"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "DEF"},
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

// Separators have no picture: ID_EDIT_CUT is fifth in the list but uses the fourth image. The
// image function is passed, not called, so nothing is drawn while the globals are being built.
const ToolBarTemplate STANDARD_TOOLBAR{
    IDR_MAINFRAME,
    BUTTON_IMAGE_WIDTH,
    BUTTON_IMAGE_HEIGHT,
    {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_SEPARATOR,
     ID_FILE_PRINT, ID_SEPARATOR, ID_APP_ABOUT},
    ViewerStandardToolBarImages,
};

const ToolBarTemplate DRAWING_TOOLBAR{
    IDR_DRAWING_TOOLBAR,
    BUTTON_IMAGE_WIDTH,
    BUTTON_IMAGE_HEIGHT,
    {ID_SHOW_CELLS, ID_SHOW_CELL_PLOTS, ID_SHOW_TRIANGLE_PLOTS, ID_SEPARATOR, ID_SHOW_MESH, ID_SHOW_PALETTE,
     ID_SEPARATOR, ID_ZOOM_OUT, ID_ZOOM_IN, ID_ZOOM_TO_GEOMETRY},
    ViewerDrawingToolBarImages,
};

const UINT STATUS_INDICATORS[4] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Sizes are in dialog units, which scale with the 8-point font. The button ends at 178 + 32 = 210,
// leaving a margin of 7 in the width of 217.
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

// Must not be called from a global object's constructor: the order of initialization across source
// files is not fixed, so VIEWER_STRINGS might still be unbuilt.
void RegisterViewerResources()
{
    AfxAddStringResources(VIEWER_STRINGS);
    AfxRegisterMenu(VIEWER_MENU);
    AfxRegisterAccelerators(VIEWER_ACCELERATORS);
    AfxRegisterToolBar(STANDARD_TOOLBAR);
    AfxRegisterToolBar(DRAWING_TOOLBAR);
}
