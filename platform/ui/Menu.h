// Menus of dialogs: a menu bar made from a C++ table of pop-ups and items, and pop-ups tracked at
// a point (context menus). A chosen item sends WM_COMMAND with its id to the menu's owner window.
//
// Tracking a pop-up is a modal answer like a message box: tests replace it with a hook that names
// the item chosen.
#pragma once

#include "platform/core/String.h"
#include "platform/ui/Wnd.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QMenu;
class QMenuBar;
class QWidget;

enum MenuFlags : UINT { MF_BYCOMMAND = 0x0000, MF_STRING = 0x0000, MF_BYPOSITION = 0x0400, MF_SEPARATOR = 0x0800 };
enum TrackPopupFlags : UINT { TPM_LEFTALIGN = 0x0000, TPM_RIGHTBUTTON = 0x0002 };

struct MenuPopupTemplate;

// One item of a pop-up; an item without text is a separator, an item with a pop-up opens it.
struct MenuItemTemplate {
    const char* text = nullptr;
    UINT id = 0;
    const MenuPopupTemplate* popup = nullptr;
};
struct MenuPopupTemplate {
    const char* text;
    std::vector<MenuItemTemplate> items;
};
struct MenuTemplate {
    UINT id;
    std::vector<MenuPopupTemplate> popups;
};

class CMenu
{
  public:
    // Chooses an item of a tracked pop-up in place of the user: the id, or 0 for none.
    using TrackHook = std::function<UINT(const CMenu& popup, int x, int y)>;

    // The menu bar of a table, inside parent; its commands go to owner.
    static std::unique_ptr<CMenu> CreateMenuBar(const MenuTemplate& menu, QWidget* parent, CWnd* owner);
    // An empty menu; LoadMenu fills it from a registered table (a context menu's pop-ups, shown
    // with TrackPopupMenu). Such a menu owns its window.
    CMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    UINT GetMenuItemCount() const;
    // The pop-up at a position, owned by this menu; null when the item there is no pop-up.
    CMenu* GetSubMenu(int nPos);
    // The command id at a position: 0 for a separator, -1 for a pop-up or a position outside.
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // Takes an item out of the menu; a removed pop-up stays usable through its CMenu.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return RemoveMenu(nPosition, nFlags); }
    // Adds a command item (MF_STRING) or a separator (MF_SEPARATOR) at the end of a pop-up.
    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);

    // Shows the pop-up at the screen point and sends the chosen item's command to pWnd.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);
    // Installs a hook (empty puts the real tracking back) and returns the one it replaces.
    static TrackHook SetTrackHook(TrackHook hook);

    QWidget* GetQtMenu() const { return m_widget; }

  private:
    explicit CMenu(QWidget* widget) : m_widget(widget) {}
    int PositionOf(UINT nItem, UINT nFlags) const;

    QWidget* m_widget; // the QMenuBar or QMenu; owned by Qt's parent or by m_owned
    std::unique_ptr<QWidget> m_owned;
    CWnd* m_owner = nullptr; // where the commands of a menu bar go
    std::map<QMenu*, std::unique_ptr<CMenu>> m_popups;
};
