// The main window's full menu, before the panes trim it, and a description of a menu bar that
// tests compare.
#pragma once

#include "platform/ui/Menu.h"

#include <string>
#include <vector>

// The full menu of the main window, before any trimming (the nested popup of "&Entrées" left out:
// the trimming does not look into it).
inline const MenuTemplate FULL_MENU = {
    128,
    {
        {"&Fichier",
         {{"&Nouveau\tCtrl+N", 57600},
          {"&Ouvrir...\tCtrl+O", 57601},
          {"&Enregistrer\tCtrl+S", 57603},
          {"En&registrer sous...", 57604},
          {},
          {"&Imprimer...\tCtrl+P", 57607},
          {"Aper\xe7u a&vant impression", 57609},
          {"C&onfiguration de l'impression...", 57606},
          {},
          {"Fichier r\xe9"
           "cent",
           57616},
          {},
          {"&Quitter", 57665}}},
        {"&Edition",
         {{"&Annuler\tCtrl+Z", 57643},
          {},
          {"&Couper\tCtrl+X", 57635},
          {"&Copier\tCtrl+C", 57634},
          {"C&oller\tCtrl+V", 57637}}},
        {"&Affichage", {{"&Barre d'outils", 59392}, {"Barre d'\xe9&tat", 59393}}},
        {"&Entr\xe9"
         "es",
         {{"Liste des Mat\xe9riaux", 32820}, {"Liste des Ambiances", 167}, {}, {"Liste des Moyennes", 168}}},
        {"&Calculs",
         {{"Execute Calcul", 32833},
          {},
          {"Options de calcul", 32852},
          {},
          {"Matrice du probl\xe8me", 32864},
          {},
          {"Cr\xe9"
           "ation des matrices d'\xe9tat",
           170},
          {"Cr\xe9"
           "ation et test des matrices d'\xe9tat",
           32854}}},
        {"&Sorties", {{"Visualise Calcul", 32834}, {"Visualise Moyennes", 32875}}},
        {"&?", {{"&Rubriques de l'aide", 57667}, {}, {"&A propos du logiciel ...", 57664}}},
    },
};

// Each popup as its title and the ids of its items (0 a separator).
inline std::vector<std::string> Describe(CMenu& bar)
{
    std::vector<std::string> out;
    for (UINT i = 0; i < bar.GetMenuItemCount(); ++i) {
        CMenu* popup = bar.GetSubMenu(static_cast<int>(i));
        CString title;
        bar.GetMenuString(i, title, MF_BYPOSITION);
        std::string line = title.str() + ":";
        for (UINT k = 0; popup && k < popup->GetMenuItemCount(); ++k)
            line += " " + std::to_string(popup->GetMenuItemID(static_cast<int>(k)));
        out.push_back(line);
    }
    return out;
}

// The menu bar the trimming leaves.
inline const std::vector<std::string> TRIMMED_MENU = {
    "&Fichier: 57600 57601 57603 57604 0 57665",
    "&Affichage: 59392 59393",
    "&Entr\xe9"
    "es: 32820 167 0 168",
    "&Calculs: 32833 0 32852",
    "&Sorties: 32834 32875",
    "&?: 57667 0 57664",
};
