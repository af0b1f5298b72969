// What both programs' resource tables hold alike, as the class library gives it: the "&Fichier"
// and "&Edition" pop-ups and the bar items of "&Affichage", the class library's shortcut keys, and
// the French prompts of the class library's commands that both programs word the same way. Each
// program builds its own tables around them and trims or rewords what it does not offer.
#pragma once

#include "platform/ui/Resources.h"

#include <vector>

// The resource id of each program's main frame: its menu, shortcut keys, "Standard" toolbar and
// document string.
constexpr UINT IDR_MAINFRAME = 128;

// "&Fichier": new, open, save, save as, print, preview, print set-up, the recent files, "&Quitter".
MenuPopupTemplate FrameworkFilePopup();
// "&Edition": undo, cut, copy, paste.
MenuPopupTemplate FrameworkEditPopup();
// The first items of "&Affichage": the toolbar and the status bar shown or hidden.
std::vector<MenuItemTemplate> FrameworkViewItems();
// The keys of the "&Fichier" and "&Edition" commands (with their second keys) and of the next and
// previous pane.
std::vector<AcceleratorEntry> FrameworkAccelerators();
// The idle message, the keyboard indicators, and the prompts and tooltips of open, save, save
// as, print set-up, print, the recent files, undo, cut, copy and paste. A program adds its own
// strings after these; a text it gives again for one of these ids replaces it.
std::vector<StringResource> FrameworkStrings();
