// CMainFrame: the viewer's main window. Its client area is the one 3-D view, which the framework
// makes from the document template; around it the "Standard" toolbar (made hidden), the "Drawing"
// toolbar on the left, whose buttons are the only way to the display modes, the zooms and the
// palette, and the status bar.
#pragma once

#include "platform/ui/FrameWnd.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

  public:
    CMainFrame();
    ~CMainFrame() override;

    // The base frame, the two toolbars (the first three "Drawing" buttons one check group), the
    // status bar and the docking; -1 when a bar cannot be made.
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;

    CToolBar standardBar;
    CToolBar drawingBar;
    CStatusBar statusBar;
};
