// CControlBar: a bar along a side of a frame (a toolbar, the status bar). The frame finds its
// bars by id, shows and hides them ("&Barre d'outils", "Barre d'é&tat"), and updates their items
// through CCmdUI whenever the program is idle.
#pragma once

#include "platform/ui/FrameWnd.h"
#include "platform/ui/Wnd.h"

// Bar styles (the alignment bits are ControlBarAlign's).
enum ControlBarStyle : DWORD {
    CBRS_TOOLTIPS = 0x0010,
    CBRS_FLYBY = 0x0020,
    CBRS_SIZE_DYNAMIC = 0x0040,
    CBRS_GRIPPER = 0x00400000,
    CBRS_LEFT = CBRS_ALIGN_LEFT,
    CBRS_TOP = CBRS_ALIGN_TOP,
    CBRS_RIGHT = CBRS_ALIGN_RIGHT,
    CBRS_BOTTOM = CBRS_ALIGN_BOTTOM,
};

class CControlBar : public CWnd
{
  public:
    ~CControlBar() override;

    // The items' states from the frame's update handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    CFrameWnd* GetDockingFrame() const { return m_pFrame; }

  protected:
    // Records the bar with its frame (pParentWnd must be one) and takes its widget.
    BOOL CreateBar(QWidget* widget, CWnd* pParentWnd, DWORD dwStyle, UINT nID);

  private:
    CFrameWnd* m_pFrame = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
};
