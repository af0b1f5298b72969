// The state of one user-interface item of a command (a menu item, a toolbar button, a status-bar
// pane) as an update handler sets it. The framework makes one for every item before the item
// shows (a menu when it opens, the toolbars and the status bar when the program is idle) and
// routes it to the handlers like a command, with CN_UPDATE_COMMAND_UI.
#pragma once

#include "platform/core/String.h"

class CFrameWnd;
class QAction;

class CCmdUI
{
  public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 clear, 1 checked (a toolbar button shows pressed), 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Routes the item through the frame's command routing. With bDisableIfNoHndler, an item whose
    // update handler did not call Enable (or that has none) is enabled exactly when some target
    // handles its command. TRUE when an update handler answered.
    BOOL DoUpdate(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    // Set once the handler called Enable.
    BOOL m_bEnableChanged = FALSE;
};

// The item is a menu action or a toolbar action.
class CActionCmdUI : public CCmdUI
{
  public:
    explicit CActionCmdUI(QAction* action, UINT nID);
    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
    void SetText(LPCTSTR lpszText) override;

  private:
    QAction* m_action;
};
