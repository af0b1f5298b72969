// CFrameWnd: the main window of a document/view program, on a QMainWindow: the menu bar and the
// shortcut keys of its resource id, the control bars (toolbars, status bar) around a client
// area that holds the view or a splitter of views.
//
// Commands from the menu, the toolbars and the keys come to the frame as WM_COMMAND and are
// routed to the active view (which passes them to its document), then to the frame itself
// (showing and hiding the bars, the next and previous pane, the status bar's indicators of the
// keyboard's toggle keys), then to the application. Before a
// pop-up of the menu opens, and whenever the program is idle for the toolbars, every item is
// updated through a CCmdUI: its update handler sets it, and an item without one is enabled
// exactly when something handles its command.
//
// Ownership: the frame owns its window and the views it creates; the document template owns
// the frame. Closing the window asks the document to save (SaveModified) and then closes it.
#pragma once

#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"

#include <memory>
#include <vector>

class CControlBar;
class CDocument;
class QMainWindow;
class QTimer;

// The frame adds the document's title to its caption.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

// Docking sides of the control bars.
enum ControlBarAlign : DWORD {
    CBRS_ALIGN_LEFT = 0x1000,
    CBRS_ALIGN_TOP = 0x2000,
    CBRS_ALIGN_RIGHT = 0x4000,
    CBRS_ALIGN_BOTTOM = 0x8000,
    CBRS_ALIGN_ANY = 0xF000,
};

class CFrameWnd : public CWnd
{
    DECLARE_DYNAMIC(CFrameWnd)

  public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the window with the menu and accelerators of nIDResource and its caption from the
    // resource string nIDResource (the document template's first part), then runs OnCreate with
    // the context; FALSE when PreCreateWindow or OnCreate refuses.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // The base makes the client area (OnCreateClient); -1 when that fails.
    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The base makes one view of the context's class with the id AFX_IDW_PANE_FIRST.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // A view of the context's class in the client area; null when it cannot be made.
    CView* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    CDocument* GetActiveDocument() const;

    // The views' first update after a new or opened document, then the window is shown (when
    // asked) and its caption follows the document.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;
    // The close box and WM_CLOSE: the document may refuse (SaveModified), else it closes.
    virtual void OnClose();
    // Closes the window for good.
    BOOL DestroyWindow();

    // The menu bar; null when the resource has none.
    CMenu* GetMenu() const { return m_menu.get(); }
    // Files dropped on the window open through the application.
    void DragAcceptFiles(BOOL bAccept = TRUE);

    // Updates the toolbars and the status bar, as the program does whenever it is idle.
    void OnIdleUpdateCmdUI();

    // Control bars: docking is recorded (bars dock on their own side), shown and hidden bars
    // are found by id; several bars may share an id, as the toolbars do.
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID) const;
    // The status bar whose pane 0 shows messages (the bar of id AFX_IDW_STATUS_BAR), and its text.
    CWnd* GetMessageBar() const;
    void SetMessageText(LPCTSTR lpszText);

    QWidget* GetClientWidget() const override;
    QMainWindow* GetMainWindow() const { return m_window; }
    // The frame whose window holds the widget; null when none does.
    static CFrameWnd* FromWidget(const QWidget* widget);

    // Used by the framework's windows: the window that fills the client area (a view or a
    // splitter), and a control bar made with this frame as parent.
    void SetClientWindow(QWidget* widget);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);
    // The status prompt of a command under the mouse (empty: the idle text).
    void ShowPrompt(const QString& prompt);
    void DropFiles(const QStringList& paths);

  protected:
    // The caption without the document: the resource's window title.
    CString m_strTitle;

  private:
    class Window;

    void MakeAccelerators(UINT nIDResource);
    void UpdateMenu(QWidget* menu);
    void ActivateNextPane(bool forward);

    QMainWindow* m_window = nullptr; // owned through CWnd's widget
    QWidget* m_client = nullptr;     // the central widget, owned by the window
    std::unique_ptr<CMenu> m_menu;
    std::vector<std::unique_ptr<CView>> m_views; // made by CreateView
    std::vector<CControlBar*> m_controlBars;     // not owned (members of derived frames)
    CView* m_pActiveView = nullptr;
    CCreateContext* m_pContext = nullptr; // during LoadFrame only
    QTimer* m_idleTimer = nullptr;
    bool m_closing = false;
    bool m_shown = false;
    DWORD m_dockStyle = 0;
};
