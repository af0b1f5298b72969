/*
 * Ties a bar to its frame: CreateBar takes the widget and registers the bar, refusing one that
 * already has a widget, and the destructor unregisters it.
 */
#include "platform/ui/ControlBar.h"

#include <QWidget>

CControlBar::~CControlBar()
{
    if (m_pFrame)
        m_pFrame->RemoveControlBar(this);
}

BOOL CControlBar::CreateBar(QWidget* widget, CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
    if (!frame || !widget || GetWidget())
        return FALSE;
    m_pFrame = frame;
    m_dwStyle = dwStyle;
    AttachWidget(widget);
    SetDlgCtrlID(static_cast<int>(nID));
    frame->AddControlBar(this);
    return TRUE;
}
