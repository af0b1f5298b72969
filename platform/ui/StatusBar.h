// CStatusBar: the bar at the bottom of a frame. Pane 0 shows messages: the prompt of the command
// under the mouse, a text the program sets, or the idle text ("Prêt"); the other panes are
// indicators whose texts are their ids' resource strings, shown while their update handler
// enables them (the frame's handlers of the keyboard indicators while their keys are on).
//
// Every pane shows its text on one line, line ends included, and the message pane cuts a text
// longer than itself: what a pane shows never changes the size of the bar or of the window.
//
// The window text of the bar is the text of pane 0.
#pragma once

#include "platform/ui/ControlBar.h"

#include <vector>

class QLabel;
class QStatusBar;

class CStatusBar : public CControlBar
{
  public:
    CStatusBar() = default;
    ~CStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id; ID_SEPARATOR makes the stretching message pane.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    // bUpdate shows the new text at once, before the program returns to its loop.
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    // The text as set (an indicator's whether shown or not).
    CString GetPaneText(int nIndex) const;
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    int GetCount() const { return static_cast<int>(m_panes.size()); }

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  protected:
    CString WindowText() const override;
    void SetWindowTextDirect(const CString& text) override;

  private:
    struct Pane {
        UINT id;
        QLabel* label; // owned by the bar
        CString text;
    };

    QStatusBar* m_bar = nullptr; // owned through CWnd's widget, then by the frame's window
    std::vector<Pane> m_panes;
};
