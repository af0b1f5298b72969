// CToolBar: a row of command buttons with images from one strip of equal images (16 x 15 in
// the programs), a tooltip and a status prompt from each command's resource string
// ("prompt\ntooltip"). A button sends its command to the frame; when the program is idle each
// button follows its command's update handler (enabled, pressed), and a button whose command
// nothing handles is disabled. Buttons of TBBS_CHECKGROUP next to each other form a group in
// which pressing one releases the others.
#pragma once

#include "platform/ui/ControlBar.h"
#include "platform/ui/Resources.h"

#include <functional>
#include <vector>

class QAction;
class QPainter;
class QActionGroup;
class QToolBar;

enum ToolBarStyle : DWORD { TBSTYLE_FLAT = 0x0800 };
enum ToolBarButtonStyle : UINT {
    TBBS_BUTTON = 0x00,
    TBBS_SEPARATOR = 0x01,
    TBBS_CHECKBOX = 0x02,
    TBBS_GROUP = 0x04,
    TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX,
};

// Draws one button image in its cx x cy cell (the painter's origin is the cell's corner).
using ButtonImage = std::function<void(QPainter&)>;
// A strip of button images side by side on the button face, each clipped to its cell, with
// crisp pixels and a black pen to start with.
QImage DrawButtonStrip(int cx, int cy, const std::vector<ButtonImage>& images);

class CToolBar : public CControlBar
{
  public:
    CToolBar() = default;
    ~CToolBar() override;

    // The bar in the frame pParentWnd, on the side of its CBRS_ alignment, shown with
    // WS_VISIBLE; the borders are not used.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // The buttons and images of a table, or of the table registered under the id; FALSE when
    // there is none or its strip holds fewer images than the table has buttons.
    BOOL LoadToolBar(const ToolBarTemplate& toolbar);
    BOOL LoadToolBar(UINT nIDResource);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    QToolBar* GetToolBar() const { return m_toolbar; }
    // The action of a button; null for a separator or an index outside.
    QAction* GetButtonAction(int nIndex) const;

  private:
    struct Button {
        UINT id;
        UINT style;
        QAction* action; // null for a separator
    };

    void RegroupButtons();

    QToolBar* m_toolbar = nullptr; // owned through CWnd's widget, then by the frame's window
    std::vector<Button> m_buttons;
    std::vector<QActionGroup*> m_groups; // owned by the toolbar
};
