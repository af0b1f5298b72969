// The programs' resources that the framework looks up by id: string tables, menus and
// accelerator tables. A program registers its C++ tables once at start-up; the framework finds
// them again by the ids its callers name (a document template's resource id, a command's prompt).
//
// Tables are registered by reference and must outlive their use (they are static data).
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Menu.h"

#include <vector>

class QImage;

struct StringResource {
    UINT id;
    const char* text; // Windows-1252
};

// One shortcut key: the key as Qt writes it ("Ctrl+N", "Shift+F6", "Alt+Backspace") and the
// command it sends.
struct AcceleratorEntry {
    const char* key;
    UINT id;
};
struct AcceleratorTemplate {
    UINT id;
    std::vector<AcceleratorEntry> entries;
};

// A toolbar: its buttons' command ids in order (0 a separator) and the strip of their images,
// cx x cy each, side by side in the order of the buttons; light grey (192, 192, 192) is the
// button's face.
struct ToolBarTemplate {
    UINT id;
    int cx;
    int cy;
    std::vector<UINT> buttons;
    QImage (*bitmap)();
};

// Adds strings; an id given again takes the later text.
void AfxAddStringResources(const std::vector<StringResource>& strings);
// FALSE (and an empty text) when no string has the id.
BOOL AfxLoadString(UINT nID, CString& rString);
void AfxRegisterMenu(const MenuTemplate& menu);
const MenuTemplate* AfxFindMenu(UINT nID);
void AfxRegisterAccelerators(const AcceleratorTemplate& table);
void AfxRegisterToolBar(const ToolBarTemplate& toolbar);
const ToolBarTemplate* AfxFindToolBar(UINT nID);
const AcceleratorTemplate* AfxFindAccelerators(UINT nID);
// Forgets every registered resource (tests that register tables of their own).
void AfxClearResources();

// The n-th part of a resource string whose parts are separated by '\n' (a command's prompt and
// tooltip, a document template's names); empty when the string has fewer parts.
CString ResourceSubString(const CString& text, int index);
