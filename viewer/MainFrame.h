// CMainFrame: the viewer's main window; its client area is the one 3-D view, which the framework
// makes from the document template.
#pragma once

#include "platform/ui/FrameWnd.h"

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

  public:
    CMainFrame();
    ~CMainFrame() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
};
