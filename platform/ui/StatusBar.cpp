/*
 * Keeps a row of labels in a QStatusBar and, beside each label, the text last set for it. The two
 * can differ: a disabled indicator has a blank label while its stored text stays for the next
 * enable. Create has to succeed before SetIndicators, which builds the panes; until then the pane
 * functions find no index valid. After that, texts change through SetPaneText or through
 * OnUpdateCmdUI, which lends each indicator's label and text to a temporary command item.
 */
#include "platform/ui/StatusBar.h"

#include "platform/gdi/QtText.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/Resources.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace
{

// A pane shows one line, as the bar of the original platform draws it: a line end in a text
// is no second line, which would make the bar (and the window) taller.
QString PaneLine(const CString& text)
{
    QString line = ToQString(text);
    // Each character is replaced on its own, so "\r\n" turns into two spaces.
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// The item of an indicator pane: shown with its text while enabled, empty otherwise.
class CStatusCmdUI : public CCmdUI
{
  public:
    CStatusCmdUI(QLabel* label, CString& text) : m_label(label), m_text(text) {}
    void Enable(BOOL bOn = TRUE) override
    {
        CCmdUI::Enable(bOn);
        m_label->setText(bOn ? PaneLine(m_text) : QString());
    }
    void SetText(LPCTSTR lpszText) override
    {
        m_text = CString(lpszText);
        m_label->setText(PaneLine(m_text));
    }

  private:
    QLabel* m_label;
    // Refers to the text inside the bar's pane, so SetText changes what GetPaneText answers. The
    // panes must not be rebuilt while an item exists.
    CString& m_text;
};

} // namespace

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
    // A null parent fails the cast and ends here too, and a second Create is refused while a bar
    // exists.
    if (!frame || !frame->GetMainWindow() || m_bar)
        return FALSE;
    auto* bar = new QStatusBar(frame->GetMainWindow());
    if (!CreateBar(bar, pParentWnd, dwStyle, nID)) {
        delete bar;
        return FALSE;
    }
    // Set only after CreateBar succeeded, so a failed Create leaves the object ready for another
    // try.
    m_bar = bar;
    bar->setObjectName(QStringLiteral("statusBar%1").arg(nID));
    bar->setSizeGripEnabled(true);
    frame->GetMainWindow()->setStatusBar(bar);
    bar->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (!m_bar || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    // Clearing the vector drops only the pointers, so the labels of an earlier call are deleted
    // first.
    for (Pane& pane : m_panes)
        delete pane.label;
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        const UINT id = lpIDArray[i];
        auto* label = new QLabel(m_bar);
        label->setObjectName(QStringLiteral("statusPane%1").arg(i));
        label->setTextFormat(Qt::PlainText);
        CString text;
        // Only a separator in first place starts with the idle text; a later one starts empty.
        if (id != ID_SEPARATOR)
            AfxLoadString(id, text);
        else if (i == 0)
            AfxLoadString(AFX_IDS_IDLEMESSAGE, text);
        if (id == ID_SEPARATOR) {
            label->setText(PaneLine(text));
            // The message pane takes the width the bar has and cuts a longer text: a prompt
            // never widens the window.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            m_bar->addWidget(label, 1);
        } else {
            // An indicator keeps the width of its text whether it shows or not.
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setAlignment(Qt::AlignCenter);
            // A text 20 pixels wide gives a minimum of 28. The label itself stays blank until
            // something enables the pane or sets its text.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(ToQString(text)) + 8);
            m_bar->addPermanentWidget(label);
        }
        m_panes.push_back(Pane{id, label, text});
    }
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.text = CString(lpszNewText);
    pane.label->setText(PaneLine(pane.text));
    if (bUpdate)
        pane.label->repaint();
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].text : CString();
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<size_t>(nIndex)].id : 0;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[static_cast<size_t>(i)].id == nIDFind)
            return i;
    return -1;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // Message panes take no part in the update, so no command handler can blank or replace a
        // message.
        if (m_panes[i].id == ID_SEPARATOR)
            continue;
        CStatusCmdUI ui(m_panes[i].label, m_panes[i].text);
        ui.m_nID = m_panes[i].id;
        ui.m_nIndex = static_cast<UINT>(i);
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

CString CStatusBar::WindowText() const
{
    return GetPaneText(0);
}

void CStatusBar::SetWindowTextDirect(const CString& text)
{
    SetPaneText(0, text);
}
