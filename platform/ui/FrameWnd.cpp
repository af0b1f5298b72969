/*
 * Runs a program's main window: a QMainWindow whose close box, status tips and dropped files come
 * back to the frame, around a client widget that holds the views. LoadFrame builds it in a fixed
 * order: window, client widget, menu, accelerators, then OnCreate, which makes the view from the
 * creation context, and last the idle timer. Menu and key commands go through OnCmdMsg to the
 * active view, then to the frame's own cases, then to the application; the same route with
 * CN_UPDATE_COMMAND_UI answers how menu items and bars should look. Closing hinges on m_closing,
 * which separates asking the document from letting the window go.
 */
#include "platform/ui/FrameWnd.h"

#include "platform/gdi/QtText.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/ControlBar.h"
#include "platform/ui/Document.h"
#include "platform/ui/KeyboardLocks.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace
{

// Finds a frame from its top-level widget. LoadFrame enters the window and the destructor takes it
// out, so FromWidget never meets a frame that is gone.
std::map<const QWidget*, CFrameWnd*>& Frames()
{
    static std::map<const QWidget*, CFrameWnd*> frames;
    return frames;
}

// How often the toolbars and the status bar follow the program's state while it is idle.
constexpr int IDLE_UPDATE_MS = 100;

} // namespace

// The frame's top-level window: the close box, dropped files and status prompts go to the frame.
class CFrameWnd::Window : public QMainWindow
{
  public:
    explicit Window(CFrameWnd* owner) : m_owner(owner) {}

  protected:
    // The first pass refuses the event and asks OnClose, so a cancelled save leaves the window
    // open. DestroyWindow sets m_closing, and from then on the window accepts.
    void closeEvent(QCloseEvent* event) override
    {
        if (m_owner->m_closing) {
            event->accept();
            return;
        }
        event->ignore();
        m_owner->OnClose();
        // A frame destroyed by its own close handler closes now (Qt ignores the nested close).
        if (m_owner->m_closing)
            event->accept();
    }
    bool event(QEvent* event) override
    {
        // Qt sends this event as the pointer moves over menu items, with an empty tip when it
        // leaves them. Returning true keeps QMainWindow from handling the tip itself.
        if (event->type() == QEvent::StatusTip) {
            m_owner->ShowPrompt(static_cast<QStatusTipEvent*>(event)->tip());
            return true;
        }
        return QMainWindow::event(event);
    }
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override
    {
        // Links that are not local files are left out, so a drop of web links alone gives an empty
        // list and opens nothing.
        QStringList paths;
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
        m_owner->DropFiles(paths);
        event->acceptProposedAction();
    }

  private:
    CFrameWnd* m_owner;
};

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The active view points into m_views without owning it, so it is cleared before the views are
    // destroyed.
    m_pActiveView = nullptr;
    if (m_window)
        Frames().erase(m_window);
    // The views go before the window that holds their widgets.
    m_views.clear();
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& /*cs*/)
{
    return TRUE;
}

// A frame is loaded once: a second call returns FALSE, as does a refusal by PreCreateWindow or a
// -1 from OnCreate. The context is the caller's and is needed only during this call.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* /*pParentWnd*/, CCreateContext* pContext)
{
    if (m_window)
        return FALSE;
    CString caption;
    AfxLoadString(nIDResource, caption);
    // The first part of the resource string names the window: "Quarvel\nDrawing" gives "Quarvel".
    // It is kept, since OnUpdateFrameTitle puts it after each document's title.
    m_strTitle = ResourceSubString(caption, 0);
    if (m_strTitle.IsEmpty())
        m_strTitle = AfxGetAppName();
    CREATESTRUCT cs{m_strTitle, dwDefaultStyle, 0, 0, 0, 0};
    if (!PreCreateWindow(cs))
        return FALSE;

    auto* window = new Window(this);
    window->setObjectName(QStringLiteral("frame%1").arg(nIDResource));
    m_window = window;
    AttachWidget(window);
    // Registered before OnCreate, so that FromWidget already answers for the widgets made there.
    Frames()[window] = this;
    // Must exist before OnCreate, because CreateView puts the view's widget into this layout.
    // Without margins the views fill the whole area between the bars.
    m_client = new QWidget(window);
    m_client->setObjectName(QStringLiteral("frameClient"));
    auto* layout = new QVBoxLayout(m_client);
    layout->setContentsMargins(0, 0, 0, 0);
    window->setCentralWidget(m_client);
    if (const MenuTemplate* menu = AfxFindMenu(nIDResource)) {
        m_menu = CMenu::CreateMenuBar(*menu, window, this);
        auto* bar = qobject_cast<QMenuBar*>(m_menu->GetQtMenu());
        window->setMenuBar(bar);
        // The search is recursive, so nested submenus are covered too. Each popup refreshes its
        // own items just before it shows, and an item whose command id has a string gets the first
        // part of it as its status prompt.
        for (QMenu* popup : bar->findChildren<QMenu*>()) {
            QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] { UpdateMenu(popup); });
            for (QAction* action : popup->actions()) {
                CString text;
                if (!action->menu() && !action->isSeparator() && AfxLoadString(action->data().toUInt(), text))
                    action->setStatusTip(ToQString(ResourceSubString(text, 0)));
            }
        }
    }
    MakeAccelerators(nIDResource);
    SetWindowText(m_strTitle);

    // OnCreate has no context parameter, so the context travels through this member to
    // OnCreateClient and is cleared again at once, before it can outlive the caller's object.
    m_pContext = pContext;
    const int created = OnCreate(&cs);
    m_pContext = nullptr;
    if (created == -1)
        return FALSE;
    // Started only when OnCreate has succeeded. The timer is a child of the window and goes with
    // it.
    m_idleTimer = new QTimer(window);
    QObject::connect(m_idleTimer, &QTimer::timeout, window, [this] { OnIdleUpdateCmdUI(); });
    m_idleTimer->start(IDLE_UPDATE_MS);
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

void CFrameWnd::MakeAccelerators(UINT nIDResource)
{
    const AcceleratorTemplate* table = AfxFindAccelerators(nIDResource);
    if (!table)
        return;
    for (const AcceleratorEntry& entry : table->entries) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(entry.key)), m_window);
        shortcut->setObjectName(QStringLiteral("accelerator%1").arg(entry.id));
        // The key works whichever widget of this window has the focus, but not while another
        // window is active.
        shortcut->setContext(Qt::WindowShortcut);
        const UINT id = entry.id;
        // The low word carries the id, the high word 1 marks an accelerator: id 0xE100 gives
        // 0x1E100, and OnCommand takes 0xE100 back out. It ignores the high word, so a key and a
        // menu item run the same command.
        QObject::connect(shortcut, &QShortcut::activated, m_window,
                         [this, id] { SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 1), 0); });
    }
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return OnCreateClient(lpCreateStruct, m_pContext) ? 0 : -1;
}

// A frame without a view class is valid and loads with an empty client area; FALSE means that a
// wanted view could not be made.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return TRUE;
    return CreateView(pContext, AFX_IDW_PANE_FIRST) ? TRUE : FALSE;
}

// Makes a view of the context's class and keeps it in m_views; null when there is no class, the
// class is not a view or its window cannot be created.
CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    std::unique_ptr<CObject> object(pContext->m_pNewViewClass->CreateObject());
    auto* view = dynamic_cast<CView*>(object.get());
    if (!view)
        return nullptr;
    // Ownership passes from the CObject pointer to the CView pointer, so each early return deletes
    // the object exactly once.
    object.release();
    std::unique_ptr<CView> owned(view);
    // The empty rectangle does no harm: the client layout sizes the widget once SetClientWindow
    // has added it.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, nID, pContext))
        return nullptr;
    SetClientWindow(view->GetWidget());
    m_views.push_back(std::move(owned));
    return view;
}

void CFrameWnd::SetClientWindow(QWidget* widget)
{
    if (m_client && widget)
        m_client->layout()->addWidget(widget);
}

QWidget* CFrameWnd::GetClientWidget() const
{
    return m_client;
}

// Without bNotify only the target of commands changes; with it the view's client widget also takes
// the keyboard focus.
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    m_pActiveView = pViewNew;
    if (bNotify && pViewNew)
        if (QWidget* client = pViewNew->GetClientWidget())
            client->setFocus(Qt::OtherFocusReason);
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    if (m_pActiveView)
        return m_pActiveView->GetDocument();
    // Before a view is active, as during LoadFrame, the first view made speaks for the frame.
    return m_views.empty() ? nullptr : m_views.front()->GetDocument();
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // The document may have views in other frames, so only those whose parent frame is this one
    // are updated.
    std::vector<CView*> views;
    if (pDoc)
        for (POSITION pos = pDoc->GetFirstViewPosition(); pos;)
            if (CView* view = pDoc->GetNextView(pos); view && view->GetParentFrame() == this)
                views.push_back(view);
    // A view is made active before the initial updates, so that commands and GetActiveDocument
    // already reach it. The window shows after them, with its views set up.
    if (!m_pActiveView && !views.empty())
        SetActiveView(views.front(), FALSE);
    for (CView* view : views)
        view->OnInitialUpdate();
    if (bMakeVisible)
        ActivateFrame();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // The window system's frame is known only once the window shows: the size asked before is
    // the outer size, so the window gives the frame's extra back then.
    const bool first = m_window && !m_window->isVisible() && !m_shown;
    const QSize outer = m_window ? m_window->size() : QSize();
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    // Done once, at the first successful show. Hiding and showing the window again must not shrink
    // it each time.
    if (first && m_window->isVisible()) {
        m_shown = true;
        // With 800 x 600 asked for and a frame that adds 16 across and 39 down, the content
        // becomes 784 x 561 and the outer size is 800 x 600 again.
        const QSize extra = m_window->frameGeometry().size() - m_window->geometry().size();
        m_window->resize(std::max(0, outer.width() - extra.width()), std::max(0, outer.height() - extra.height()));
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    const CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc && !doc->GetTitle().IsEmpty())
        SetWindowText(doc->GetTitle() + " - " + m_strTitle);
    else
        SetWindowText(m_strTitle);
}

// The first handler that returns TRUE ends the search, so a view can take over a command that the
// frame or the application also knows. For CN_UPDATE_COMMAND_UI, pExtra must point to a CCmdUI.
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pActiveView && m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    switch (nID) {
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
        if (CControlBar* bar = GetControlBar(nID)) {
            if (nCode == CN_UPDATE_COMMAND_UI) {
                static_cast<CCmdUI*>(pExtra)->SetCheck(bar->IsWindowVisible() ? 1 : 0);
                return TRUE;
            }
            if (nCode == CN_COMMAND)
                return AfxRunCommand(pHandlerInfo, [&] { ShowControlBar(bar, !bar->IsWindowVisible(), FALSE); });
        }
        break;
    case ID_INDICATOR_CAPS:
    case ID_INDICATOR_NUM:
    case ID_INDICATOR_SCRL:
        // A keyboard indicator shows its text while its key is toggled on.
        if (nCode == CN_UPDATE_COMMAND_UI) {
            const int key = nID == ID_INDICATOR_CAPS ? VK_CAPITAL : nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
            // The low bit of GetKeyState is the toggle state; the high bit, which says that the
            // key is held down, is masked out.
            static_cast<CCmdUI*>(pExtra)->Enable((GetKeyState(key) & 1) != 0);
            return TRUE;
        }
        break;
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        if (nCode == CN_COMMAND)
            return AfxRunCommand(pHandlerInfo, [&] { ActivateNextPane(nID == ID_NEXT_PANE); });
        break;
    default:
        break;
    }
    if (CWinApp* app = AfxGetApp())
        return app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}

void CFrameWnd::ActivateNextPane(bool forward)
{
    CDocument* doc = GetActiveDocument();
    if (!doc)
        return;
    std::vector<CView*> views;
    for (POSITION pos = doc->GetFirstViewPosition(); pos;)
        if (CView* view = doc->GetNextView(pos); view && view->GetParentFrame() == this)
            views.push_back(view);
    if (views.size() < 2)
        return;
    auto it = std::find(views.begin(), views.end(), m_pActiveView);
    // With no active view among them, counting starts at the first. Adding the size before
    // subtracting 1 keeps the unsigned index from wrapping: of three views, going back from 0
    // gives (0 + 3 - 1) % 3 = 2.
    size_t at = it == views.end() ? 0 : static_cast<size_t>(it - views.begin());
    at = forward ? (at + 1) % views.size() : (at + views.size() - 1) % views.size();
    SetActiveView(views[at], TRUE);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    const BOOL handled = OnCmdMsg(LOWORD(static_cast<DWORD>(wParam)), CN_COMMAND, nullptr, nullptr);
    // A command may change what the bars show; they follow at once rather than at the next idle.
    if (m_window && !m_closing)
        OnIdleUpdateCmdUI();
    return handled;
}

LRESULT CFrameWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_CLOSE:
        // Takes the same way as the close box, through closeEvent to OnClose, so the document is
        // asked here too.
        if (m_window)
            m_window->close();
        return 0;
    default:
        return CWnd::SendMessage(message, wParam, lParam);
    }
}

void CFrameWnd::OnClose()
{
    // The question comes first, while nothing has changed yet. OnCloseDocument may already close
    // this frame; DestroyWindow then finds m_closing set and returns FALSE.
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->SaveModified())
        return;
    if (doc)
        doc->OnCloseDocument();
    DestroyWindow();
}

BOOL CFrameWnd::DestroyWindow()
{
    if (!m_window || m_closing)
        return FALSE;
    // Set before close(), or closeEvent would call OnClose and ask about the document again.
    m_closing = true;
    if (m_idleTimer)
        m_idleTimer->stop();
    m_window->close();
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    return TRUE;
}

void CFrameWnd::DragAcceptFiles(BOOL bAccept)
{
    if (m_window)
        m_window->setAcceptDrops(bAccept != FALSE);
}

void CFrameWnd::DropFiles(const QStringList& paths)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // One document at a time: the first file dropped opens.
    if (!paths.isEmpty())
        app->OpenDocumentFile(FromQString(paths.front()));
}

// Separators and submenu entries carry no command to ask about; a submenu is refreshed by its own
// aboutToShow.
void CFrameWnd::UpdateMenu(QWidget* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || action->menu())
            continue;
        CActionCmdUI ui(action, action->data().toUInt());
        ui.DoUpdate(this, TRUE);
    }
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    for (CControlBar* bar : m_controlBars)
        bar->OnUpdateCmdUI(this, TRUE);
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dockStyle = dwDockStyle;
}

// The side comes from the bar's style, tested as left, right, bottom and else top; the dock bar id
// is not used. Bars that are not a QToolBar are left alone.
void CFrameWnd::DockControlBar(CControlBar* pBar, UINT /*nDockBarID*/)
{
    auto* toolbar = pBar ? qobject_cast<QToolBar*>(pBar->GetWidget()) : nullptr;
    if (!toolbar || !m_window)
        return;
    const DWORD side = pBar->GetBarStyle() & CBRS_ALIGN_ANY;
    const Qt::ToolBarArea area = side & CBRS_ALIGN_LEFT     ? Qt::LeftToolBarArea
                                 : side & CBRS_ALIGN_RIGHT  ? Qt::RightToolBarArea
                                 : side & CBRS_ALIGN_BOTTOM ? Qt::BottomToolBarArea
                                                            : Qt::TopToolBarArea;
    m_window->addToolBar(area, toolbar);
    toolbar->setVisible((pBar->GetBarStyle() & WS_VISIBLE) != 0);
    // Docking sides: where the bar and the frame both allow it.
    Qt::ToolBarAreas allowed;
    // A frame style of 0 stands for every side, so the bar's own style alone decides until
    // EnableDocking sets one.
    const DWORD dock = pBar->GetDockStyle() & (m_dockStyle ? m_dockStyle : CBRS_ALIGN_ANY);
    if (dock & CBRS_ALIGN_LEFT)
        allowed |= Qt::LeftToolBarArea;
    if (dock & CBRS_ALIGN_RIGHT)
        allowed |= Qt::RightToolBarArea;
    if (dock & CBRS_ALIGN_TOP)
        allowed |= Qt::TopToolBarArea;
    if (dock & CBRS_ALIGN_BOTTOM)
        allowed |= Qt::BottomToolBarArea;
    // A bar with no common side stays where it was put: its present area is the one allowed and it
    // cannot be moved.
    toolbar->setAllowedAreas(allowed ? allowed : Qt::ToolBarAreas(area));
    toolbar->setMovable(dock != 0);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL /*bDelay*/)
{
    if (pBar && pBar->GetWidget()) {
        pBar->GetWidget()->setVisible(bShow != FALSE);
        // WS_VISIBLE is kept in step with the widget, because DockControlBar sets the visibility
        // from this bit.
        pBar->SetBarStyle(bShow ? pBar->GetBarStyle() | WS_VISIBLE
                                : pBar->GetBarStyle() & ~static_cast<DWORD>(WS_VISIBLE));
    }
}

// OnCmdMsg looks up a bar with the command id itself, so a bar answers to the show/hide command
// whose number is its control id.
CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    for (CControlBar* bar : m_controlBars)
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == nID)
            return bar;
    return nullptr;
}

// A bar is listed once, however often it is added. The list does not own it: the bar must be
// removed before it is destroyed, since the idle timer calls every entry.
void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (std::find(m_controlBars.begin(), m_controlBars.end(), pBar) == m_controlBars.end())
        m_controlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_controlBars.erase(std::remove(m_controlBars.begin(), m_controlBars.end(), pBar), m_controlBars.end());
}

CWnd* CFrameWnd::GetMessageBar() const
{
    return GetControlBar(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    if (CControlBar* bar = GetControlBar(AFX_IDW_STATUS_BAR))
        bar->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszText ? lpszText : ""));
}

void CFrameWnd::ShowPrompt(const QString& prompt)
{
    CString text = FromQString(prompt);
    // An empty prompt means that no item is under the pointer, so the idle message comes back.
    if (text.IsEmpty())
        AfxLoadString(AFX_IDS_IDLEMESSAGE, text);
    SetMessageText(text);
}

// Climbs from the widget itself through its parents, so a dialog parented to a frame's window
// finds that frame. Null for a null widget or one outside every frame.
CFrameWnd* CFrameWnd::FromWidget(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const auto it = Frames().find(w);
        if (it != Frames().end())
            return it->second;
    }
    return nullptr;
}
