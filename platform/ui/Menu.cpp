/*
 * Builds Qt menus from tables and wraps them so that callers address items by position or command
 * id. Each command item carries its id as the action's data, which the lookups read back. A chosen
 * item reaches a window by one of two ways: its action's own connection to the owner, or
 * TrackPopupMenu, which sends the command itself. The file-wide tracking flag silences the first
 * way while the second runs. Wrappers for pop-ups are made on demand by GetSubMenu and kept in
 * their parent wrapper.
 */
#include "platform/ui/Menu.h"

#include "platform/gdi/QtText.h"
#include "platform/ui/Resources.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace
{

CMenu::TrackHook trackHook;
// While a pop-up is tracked, its choice goes to the tracking owner only.
bool tracking = false;

QList<QAction*> ActionsOf(QWidget* widget)
{
    return widget ? widget->actions() : QList<QAction*>();
}

QAction* AddCommand(QMenu* qmenu, const char* text, UINT id, CWnd* owner)
{
    QAction* action = qmenu->addAction(ToQString(CString(text)));
    action->setData(id);
    // The tracking flag is read when the item is triggered, not when it is made. The id travels in
    // the low 16 bits of wParam, so ids have to fit a WORD.
    QObject::connect(action, &QAction::triggered, action, [owner, id] {
        if (!tracking && owner)
            owner->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
    });
    return action;
}

void AddItems(QMenu* qmenu, const MenuPopupTemplate& popup, CWnd* owner)
{
    // A missing text is tested first, so such an item becomes a separator even if it names a
    // pop-up or an id. Nested pop-ups recurse with the same owner.
    for (const MenuItemTemplate& item : popup.items) {
        if (!item.text)
            qmenu->addSeparator();
        else if (item.popup)
            AddItems(qmenu->addMenu(ToQString(CString(item.text))), *item.popup, owner);
        else
            AddCommand(qmenu, item.text, item.id, owner);
    }
}

QMenuBar* MakeBar(const MenuTemplate& menu, QWidget* parent, CWnd* owner)
{
    auto* bar = new QMenuBar(parent);
    for (const MenuPopupTemplate& popup : menu.popups)
        AddItems(bar->addMenu(ToQString(CString(popup.text))), popup, owner);
    return bar;
}

} // namespace

std::unique_ptr<CMenu> CMenu::CreateMenuBar(const MenuTemplate& menu, QWidget* parent, CWnd* owner)
{
    auto created = std::unique_ptr<CMenu>(new CMenu(MakeBar(menu, parent, owner)));
    created->m_owner = owner;
    return created;
}

CMenu::CMenu() : m_widget(nullptr) {}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    const MenuTemplate* menu = AfxFindMenu(nIDResource);
    // A menu that already has a widget refuses a second load; DestroyMenu makes it loadable again.
    if (!menu || m_widget)
        return FALSE;
    // With a null owner the items send nothing on their own; commands come from TrackPopupMenu's
    // pWnd.
    m_owned.reset(MakeBar(*menu, nullptr, nullptr));
    m_widget = m_owned.get();
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_widget)
        return FALSE;
    // The wrappers hold plain pointers to pop-ups inside the widget, so they go first. For a menu
    // that does not own its widget this only detaches the wrapper, and the Qt menu lives on.
    m_popups.clear();
    m_widget = nullptr;
    m_owned.reset();
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, LPCTSTR lpszNewItem)
{
    // The cast fails for a menu bar as well as for a null widget, so items can be added to pop-ups
    // only.
    auto* qmenu = qobject_cast<QMenu*>(m_widget);
    if (!qmenu)
        return FALSE;
    if (nFlags & MF_SEPARATOR)
        qmenu->addSeparator();
    else
        AddCommand(qmenu, lpszNewItem ? lpszNewItem : "", nIDNewItem, m_owner);
    return TRUE;
}

CMenu::~CMenu()
{
    // The pop-ups' wrappers go before the window that holds them.
    m_popups.clear();
}

UINT CMenu::GetMenuItemCount() const
{
    return static_cast<UINT>(ActionsOf(m_widget).size());
}

CMenu* CMenu::GetSubMenu(int nPos)
{
    const QList<QAction*> actions = ActionsOf(m_widget);
    if (nPos < 0 || nPos >= actions.size() || !actions[nPos]->menu())
        return nullptr;
    QMenu* qmenu = actions[nPos]->menu();
    // Keyed by the Qt menu rather than the position, so repeated calls give the same CMenu even
    // after a removal has shifted the positions.
    auto& wrapper = m_popups[qmenu];
    if (!wrapper) {
        wrapper.reset(new CMenu(qmenu));
        wrapper->m_owner = m_owner;
    }
    return wrapper.get();
}

int CMenu::PositionOf(UINT nItem, UINT nFlags) const
{
    const QList<QAction*> actions = ActionsOf(m_widget);
    // A value too large for int turns negative here, and callers take any negative result as not
    // found.
    if (nFlags & MF_BYPOSITION)
        return static_cast<int>(nItem) < actions.size() ? static_cast<int>(nItem) : -1;
    // Searching by command looks at this level only and does not descend into pop-ups.
    for (int i = 0; i < actions.size(); ++i)
        if (!actions[i]->menu() && !actions[i]->isSeparator() && actions[i]->data().toUInt() == nItem)
            return i;
    return -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    const QList<QAction*> actions = ActionsOf(m_widget);
    if (nPos < 0 || nPos >= actions.size() || actions[nPos]->menu())
        return static_cast<UINT>(-1);
    return actions[nPos]->isSeparator() ? 0 : actions[nPos]->data().toUInt();
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const int at = PositionOf(nIDItem, nFlags);
    rString.Empty();
    if (at < 0)
        return 0;
    rString = FromQString(ActionsOf(m_widget)[at]->text());
    return rString.GetLength();
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    const int at = PositionOf(nPosition, nFlags);
    if (at < 0)
        return FALSE;
    m_widget->removeAction(ActionsOf(m_widget)[at]);
    return TRUE;
}

CMenu::TrackHook CMenu::SetTrackHook(TrackHook hook)
{
    TrackHook previous = std::move(trackHook);
    trackHook = std::move(hook);
    return previous;
}

BOOL CMenu::TrackPopupMenu(UINT /*nFlags*/, int x, int y, CWnd* pWnd)
{
    auto* qmenu = qobject_cast<QMenu*>(m_widget);
    if (!qmenu)
        return FALSE;
    UINT chosen = 0;
    if (trackHook) {
        chosen = trackHook(*this, x, y);
    } else {
        // Triggering an item inside exec also fires its connection; without the flag, an owner
        // that is also pWnd would get the command twice. It is cleared before the command is sent,
        // so a handler's own menus work normally.
        tracking = true;
        QAction* action = qmenu->exec(QPoint(x, y));
        tracking = false;
        if (action && !action->menu() && !action->isSeparator())
            chosen = action->data().toUInt();
    }
    if (chosen != 0 && pWnd)
        pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    // TRUE means that the pop-up was tracked, even when nothing was chosen.
    return TRUE;
}
