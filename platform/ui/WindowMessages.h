// Numbers of the window messages and control notifications the system's code sends and handles.
#pragma once

#include "platform/core/PlatformTypes.h"
#include "platform/core/Rect.h"

enum WindowMessage : UINT {
    WM_SIZE = 0x0005,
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

// Styles of the framework's windows and bars (what the framework looks at: visibility).
enum WindowStyle : DWORD {
    WS_CHILD = 0x40000000,
    WS_VISIBLE = 0x10000000,
    WS_OVERLAPPEDWINDOW = 0x00CF0000,
};

// What a window is created with, as its creation handler (OnCreate) receives it.
struct CREATESTRUCT {
    LPCTSTR lpszName;
    DWORD style;
    int x;
    int y;
    int cx;
    int cy;
};
using LPCREATESTRUCT = CREATESTRUCT*;

// The kind of a size change (WM_SIZE).
enum SizeType : UINT { SIZE_RESTORED = 0 };

// Key and button state of mouse messages.
enum MouseKeys : UINT { MK_LBUTTON = 0x0001, MK_RBUTTON = 0x0002, MK_SHIFT = 0x0004, MK_CONTROL = 0x0008 };

// Command ids of the class library that the programs' dialogs, menus and toolbars route.
enum CommandId : UINT {
    ID_SEPARATOR = 0,
    ID_FILE_NEW = 0xE100,
    ID_FILE_OPEN = 0xE101,
    ID_FILE_SAVE = 0xE103,
    ID_FILE_SAVE_AS = 0xE104,
    ID_FILE_PRINT_SETUP = 0xE106,
    ID_FILE_PRINT = 0xE107,
    ID_FILE_PRINT_DIRECT = 0xE108,
    ID_FILE_PRINT_PREVIEW = 0xE109,
    ID_FILE_MRU_FILE1 = 0xE110,
    ID_FILE_MRU_FILE16 = 0xE11F,
    ID_EDIT_COPY = 0xE122,
    ID_EDIT_CUT = 0xE123,
    ID_EDIT_PASTE = 0xE125,
    ID_EDIT_UNDO = 0xE12B,
    ID_APP_ABOUT = 0xE140,
    ID_APP_EXIT = 0xE141,
    ID_HELP_FINDER = 0xE143,
    ID_HELP = 0xE146,
    ID_NEXT_PANE = 0xE150,
    ID_PREV_PANE = 0xE151,
    ID_INDICATOR_CAPS = 0xE701,
    ID_INDICATOR_NUM = 0xE702,
    ID_INDICATOR_SCRL = 0xE703,
    ID_VIEW_TOOLBAR = 0xE800,
    ID_VIEW_STATUS_BAR = 0xE801,
};

// Ids of the framework's own windows and strings.
enum FrameworkId : UINT {
    AFX_IDS_APP_TITLE = 0xE000,
    AFX_IDS_IDLEMESSAGE = 0xE001,
    AFX_IDW_TOOLBAR = 0xE800,
    AFX_IDW_STATUS_BAR = 0xE801,
    AFX_IDW_PANE_FIRST = 0xE900,
};

constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<WPARAM>(MAKELONG(low, high)); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<LPARAM>(MAKELONG(low, high)); }
