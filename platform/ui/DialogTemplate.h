// Dialog templates: C++ tables of controls with positions and sizes in dialog units. A dialog
// unit is a quarter of the dialog font's average character width across and an eighth of its
// height down, as on the original platform, so that a dialog keeps its proportions with its font.
#pragma once

#include "platform/core/Rect.h"
#include "platform/ui/Menu.h"

#include <vector>

enum DialogControlKind {
    DLG_PUSHBUTTON,
    DLG_DEFPUSHBUTTON,
    DLG_LTEXT,
    DLG_CTEXT,
    DLG_RTEXT,
    DLG_EDITTEXT,
    DLG_GROUPBOX,
    DLG_AUTORADIOBUTTON,
    DLG_AUTOCHECKBOX,
    DLG_COMBOBOX, // a drop-down list; its height is the depth of the open list
    DLG_SLIDER,   // a horizontal trackbar; TBS_ styles
};

// Styles a template may add to a control.
enum DialogControlStyle : DWORD {
    ES_READONLY = 0x0800,
    ES_NUMBER = 0x2000,
    WS_DISABLED = 0x08000000,
    WS_HIDDEN = 0x40000000, // created hidden
};

// The id of labels that the code never looks up; GetDlgItem finds none of them.
constexpr int IDC_STATIC = -1;

struct DialogControl {
    DialogControlKind kind;
    int id;
    const char* text; // null for none
    int x;
    int y;
    int cx;
    int cy;
    DWORD style = 0;
};

struct DialogTemplate {
    UINT id;
    const char* caption;
    const char* fontFace;
    int pointSize;
    int cx; // client size, dialog units
    int cy;
    std::vector<DialogControl> controls;
    const MenuTemplate* menu = nullptr;
};

// The font's average character width and height in pixels (the base units of its dialogs).
CSize GetDialogBaseUnits(const char* fontFace, int pointSize);
// Dialog units to pixels with the base units: x * width / 4 and y * height / 8, rounded.
CRect MapDialogRect(const CRect& units, const CSize& baseUnits);
