#include "viewer/MainFrame.h"

#include "viewer/ViewerResources.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

constexpr DWORD BAR_STYLE = static_cast<DWORD>(WS_CHILD) | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC;
// The display modes' buttons: pressing one releases the others.
constexpr int CHECK_GROUP_BUTTONS = 3;

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // 1.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // "Standard" starts hidden at the top, "Drawing" shown on the left; a bar that cannot be
    // made or loaded stops the frame's creation.
    if (!standardBar.CreateEx(this, TBSTYLE_FLAT, BAR_STYLE | CBRS_TOP) || !standardBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!drawingBar.CreateEx(this, TBSTYLE_FLAT, BAR_STYLE | static_cast<DWORD>(WS_VISIBLE) | CBRS_LEFT) ||
        !drawingBar.LoadToolBar(IDR_DRAWING_TOOLBAR))
        return -1;
    // The existing style bits are read back and kept; the check-group bit is added to buttons 0 to
    // 2.
    for (int i = 0; i < CHECK_GROUP_BUTTONS; ++i)
        drawingBar.SetButtonStyle(i, drawingBar.GetButtonStyle(i) | TBBS_CHECKGROUP);
    // The bars' captions while they float.
    standardBar.SetWindowText("Standard");
    drawingBar.SetWindowText("Drawing");
    // 5.
    if (!statusBar.Create(this) || !statusBar.SetIndicators(STATUS_INDICATORS, 4))
        return -1;
    // Either bar may dock on any side, each first on the side of its alignment.
    standardBar.EnableDocking(CBRS_ALIGN_ANY);
    drawingBar.EnableDocking(CBRS_ALIGN_ANY);
    // The frame has to accept docking before DockControlBar is called, because that call needs the
    // dock areas set up here.
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&standardBar);
    DockControlBar(&drawingBar);
    return 0;
}
