// The modeler's main window: the "Standard" toolbar at the top, the "Drawing" toolbar on the
// left, the status bar, and a two-by-two static splitter of the four panes (0 top left, 1 top
// right, 2 bottom left, 3 bottom right, in the order they are made).
#pragma once

#include "platform/ui/FrameWnd.h"
#include "platform/ui/SplitterWnd.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

// The size of one pane.
constexpr SIZE PANE_SIZE = {240, 250};

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

  public:
    CMainFrame() = default;
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The bars and the first size; -1 when a bar or its resource cannot be made.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
    // The splitter and its four panes of the template's view; FALSE when one cannot be made.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    CStatusBar m_wndStatusBar;
    CToolBar m_wndDrawingBar;
    CToolBar m_wndToolBar;
    CSplitterWnd m_wndSplitter;
};
