/*
 * Builds the main window: four views in a splitter, two dockable toolbars and a status bar.
 * CFrameWnd::OnCreate calls OnCreateClient, so the panes exist before OnCreate goes on to the
 * bars. Any step that fails abandons the creation of the window.
 */
#include "modeler/MainFrm.h"

#include "modeler/ModelerResources.h"

// Lets the framework create the frame from its runtime class.
IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace
{

// The message pane, then the keyboard states.
const UINT INDICATORS[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

constexpr DWORD TOOLBAR_STYLE = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

// The frame's first size: the pane size times 2.45, truncated.
constexpr double FRAME_SCALE = 2.45;

} // namespace

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CFrameWnd::PreCreateWindow(cs) ? TRUE : FALSE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 from here or from the checks below makes Windows destroy the window, and its
    // creation fails.
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, TOOLBAR_STYLE | CBRS_TOP, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndDrawingBar.CreateEx(this, TBSTYLE_FLAT, TOOLBAR_STYLE | CBRS_LEFT, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !m_wndDrawingBar.LoadToolBar(IDR_DRAWING_TOOLBAR))
        return -1;
    // Rectangle selection and grid editing exclude each other.
    m_wndDrawingBar.SetButtonStyle(0, m_wndDrawingBar.GetButtonStyle(0) | TBBS_CHECKGROUP);
    // The flag is added to the style read back, so the button's other style bits survive. The
    // buttons exist only after LoadToolBar, hence the place of these calls.
    m_wndDrawingBar.SetButtonStyle(1, m_wndDrawingBar.GetButtonStyle(1) | TBBS_CHECKGROUP);
    m_wndToolBar.SetWindowText("Standard");
    m_wndDrawingBar.SetWindowText("Drawing");
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(INDICATORS, static_cast<int>(std::size(INDICATORS))))
        return -1;
    // The bars and the frame must all allow docking before DockControlBar is called on them.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    m_wndDrawingBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndDrawingBar);
    // Truncated, not rounded: a pane 101 wide would give 247 from 247.45.
    MoveWindow(0, 0, static_cast<int>(PANE_SIZE.cx * FRAME_SCALE), static_cast<int>(PANE_SIZE.cy * FRAME_SCALE), TRUE);
    return 0;
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext)
{
    // The panes need the view class from pContext, so there is nothing to build without it. A
    // static splitter must have a view in every pane, which is why one failed view fails the whole
    // frame.
    if (!pContext || !m_wndSplitter.CreateStatic(this, 2, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    // The order of creation is the order in which the document numbers its panes.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            if (!m_wndSplitter.CreateView(row, col, pContext->m_pNewViewClass, PANE_SIZE, pContext))
                return FALSE;
    return TRUE;
}
