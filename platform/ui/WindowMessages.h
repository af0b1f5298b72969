// Numbers of the window messages and control notifications the system's code sends and handles.
#pragma once

#include "platform/core/PlatformTypes.h"
#include "platform/core/Rect.h"

enum WindowMessage : UINT {
    WM_SETTEXT = 0x000C,
    WM_GETTEXT = 0x000D,
    WM_GETTEXTLENGTH = 0x000E,
    WM_CLOSE = 0x0010,
    WM_HELP = 0x0053,
    WM_CONTEXTMENU = 0x007B,
    WM_COMMAND = 0x0111,
    WM_HSCROLL = 0x0114,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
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

// Notification of a button to its owner.
enum ButtonNotification : UINT { BN_CLICKED = 0 };
// Notification of a drop-down list to its owner: the user chose another item.
enum ComboBoxNotification : UINT { CBN_SELCHANGE = 1 };

// What a help request (F1) is about: the control that has the focus, or the window.
enum HelpContextType { HELPINFO_WINDOW = 0x0001, HELPINFO_MENUITEM = 0x0002 };
struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId; // the control's id, 0 for the window itself
    void* hItemHandle;
    DWORD dwContextId;
    POINT MousePos;
};

// Key and button state of mouse messages.
enum MouseKeys : UINT { MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008 };

// Command ids of the class library that the programs' dialogs route.
enum CommandId : UINT { ID_HELP = 0xE146, ID_HELP_FINDER = 0xE143 };

constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<WPARAM>(MAKELONG(low, high)); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(MAKELONG(low, high)); }
