/*
 * Supplies the French menu, shortcut and string tables that a program starts from. Every function
 * builds its table anew and returns it by value, so a caller can trim or reword its copy without
 * touching another's. Only the command id ties a menu item to its keys and its prompt, so a
 * changed command has to be followed through each table that names it.
 */
#include "desktop/FrameworkResources.h"

#include "platform/ui/WindowMessages.h"

MenuPopupTemplate FrameworkFilePopup()
{
    // A hex escape takes in every hex digit after it, so the recent-files text is cut before
    // "cent"; in one literal, \xE9ce would be read as a single escape too large for a char.
    return {"&Fichier",
            {{"&Nouveau\tCtrl+N", ID_FILE_NEW},
             {"&Ouvrir...\tCtrl+O", ID_FILE_OPEN},
             {"&Enregistrer\tCtrl+S", ID_FILE_SAVE},
             {"En&registrer sous...", ID_FILE_SAVE_AS},
             {},
             {"&Imprimer...\tCtrl+P", ID_FILE_PRINT},
             {"Aper\xE7u a&vant impression", ID_FILE_PRINT_PREVIEW},
             {"C&onfiguration de l'impression...", ID_FILE_PRINT_SETUP},
             {},
             {"Fichier r\xE9"
              "cent",
              ID_FILE_MRU_FILE1},
             {},
             {"&Quitter", ID_APP_EXIT}}};
}

MenuPopupTemplate FrameworkEditPopup()
{
    return {"&Edition",
            {{"&Annuler\tCtrl+Z", ID_EDIT_UNDO},
             {},
             {"&Couper\tCtrl+X", ID_EDIT_CUT},
             {"&Copier\tCtrl+C", ID_EDIT_COPY},
             {"C&oller\tCtrl+V", ID_EDIT_PASTE}}};
}

std::vector<MenuItemTemplate> FrameworkViewItems()
{
    return {{"&Barre d'outils", ID_VIEW_TOOLBAR}, {"Barre d'\xE9&tat", ID_VIEW_STATUS_BAR}};
}

std::vector<AcceleratorEntry> FrameworkAccelerators()
{
    // Undo, cut, copy and paste have two entries with the same id, so either key sends the same
    // command; the menu labels name only the Ctrl one.
    return {
        {"Ctrl+N", ID_FILE_NEW},    {"Ctrl+O", ID_FILE_OPEN},   {"Ctrl+S", ID_FILE_SAVE},
        {"Ctrl+P", ID_FILE_PRINT},  {"Ctrl+Z", ID_EDIT_UNDO},   {"Alt+Backspace", ID_EDIT_UNDO},
        {"Ctrl+X", ID_EDIT_CUT},    {"Shift+Del", ID_EDIT_CUT}, {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+Ins", ID_EDIT_COPY}, {"Ctrl+V", ID_EDIT_PASTE},  {"Shift+Ins", ID_EDIT_PASTE},
        {"F6", ID_NEXT_PANE},       {"Shift+F6", ID_PREV_PANE},
    };
}

std::vector<StringResource> FrameworkStrings()
{
    // The newline parts the prompt from the tooltip; the recent-files text has none and gives a
    // prompt alone.
    return {
        {AFX_IDS_IDLEMESSAGE, "Pr\xEAt"},
        {ID_INDICATOR_CAPS, "MAJ"},
        {ID_INDICATOR_NUM, "NUM"},
        {ID_INDICATOR_SCRL, "DEF"},
        {ID_FILE_OPEN, "Ouvre un document existant\nOuvrir"},
        {ID_FILE_SAVE, "Enregistre le document actif\nEnregistrer"},
        {ID_FILE_SAVE_AS, "Enregistre le document actif sous un nouveau nom\nEnregistrer sous"},
        {ID_FILE_PRINT_SETUP, "Modifie les options d'impression\nConfiguration de l'impression"},
        {ID_FILE_PRINT, "Imprime le document actif\nImprimer"},
        {ID_FILE_MRU_FILE1, "Ouvre ce document"},
        {ID_EDIT_UNDO, "Annule la derni\xE8re action\nAnnuler"},
        {ID_EDIT_CUT, "Coupe la s\xE9lection et la place dans le Presse-papiers\nCouper"},
        {ID_EDIT_COPY, "Copie la s\xE9lection et la place dans le Presse-papiers\nCopier"},
        {ID_EDIT_PASTE, "Ins\xE8re le contenu du Presse-papiers\nColler"},
    };
}
