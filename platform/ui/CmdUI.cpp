#include "platform/ui/CmdUI.h"

#include "platform/gdi/QtText.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/FrameWnd.h"

#include <QAction>

void CCmdUI::Enable(BOOL /*bOn*/)
{
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int /*nCheck*/) {}
void CCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}
void CCmdUI::SetText(LPCTSTR /*lpszText*/) {}

BOOL CCmdUI::DoUpdate(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pTarget || m_nID == 0)
        return TRUE;
    m_bEnableChanged = FALSE;
    const BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        // An item whose update handler left its enabling alone, or that has none, is usable
        // exactly when something would run its command.
        AFX_CMDHANDLERINFO info;
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info));
    }
    return handled;
}

CActionCmdUI::CActionCmdUI(QAction* action, UINT nID) : m_action(action)
{
    m_nID = nID;
}

void CActionCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    m_action->setEnabled(bOn != FALSE);
}

void CActionCmdUI::SetCheck(int nCheck)
{
    m_action->setCheckable(true);
    m_action->setChecked(nCheck != 0);
}

void CActionCmdUI::SetRadio(BOOL bOn)
{
    SetCheck(bOn ? 1 : 0);
}

void CActionCmdUI::SetText(LPCTSTR lpszText)
{
    // A menu item's text keeps its shortcut column.
    const QString shortcut = m_action->text().section(QLatin1Char('\t'), 1);
    QString text = ToQString(CString(lpszText));
    if (!shortcut.isEmpty() && !text.contains(QLatin1Char('\t')))
        text += QLatin1Char('\t') + shortcut;
    m_action->setText(text);
}
