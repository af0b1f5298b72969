// Numbers of the window messages and control notifications the system's code sends and handles.
#pragma once

#include "platform/core/PlatformTypes.h"

enum WindowMessage : UINT {
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    WM_COMMAND = 0x0111,
    WM_USER = 0x0400,
};

// Messages of the edit control.
enum EditMessage : UINT {
    EM_GETSEL = 0x00B0,
    EM_SETSEL = 0x00B1,
    EM_SCROLLCARET = 0x00B7,
    EM_REPLACESEL = 0x00C2,
    EM_LIMITTEXT = 0x00C5,
    EM_CANUNDO = 0x00C6,
    EM_UNDO = 0x00C7,
    EM_EMPTYUNDOBUFFER = 0x00CD,
    EM_SETREADONLY = 0x00CF,
};
constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;

// Notifications an edit control sends to its owner: EN_UPDATE when its text has changed and is
// about to be shown, EN_CHANGE once it is shown.
enum EditNotification : UINT {
    EN_CHANGE = 0x0300,
    EN_UPDATE = 0x0400,
};
