// The main frame's parts on a small program: a two-by-two static splitter of views, a toolbar
// with a check group, and the status bar with its message pane and indicators.
#include "DocViewTestApp.h"

#include "platform/gdi/QtText.h"

#include "platform/ui/KeyboardLocks.h"
#include "platform/ui/SplitterWnd.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QStatusTipEvent>
#include <QToolBar>

#include <set>

namespace
{

// The width is 16 * 4 = 64 pixels, one 16 by 15 image for each of the four commands in TEST_BAR;
// the 0 between them gets no image. A command added to the bar needs a wider strip.
QImage Strip()
{
    QImage strip(16 * 4, 15, QImage::Format_RGB32);
    strip.fill(qRgb(192, 192, 192));
    return strip;
}

// A button is styled by its position in this list: 0 is ID_DOC_TOGGLE and 1 is ID_SHARED_COMMAND,
// the two that OnCreate makes a check group. Reordering the list moves the group to other
// commands.
const ToolBarTemplate TEST_BAR{
    IDR_TEST, 16, 15, {ID_DOC_TOGGLE, ID_SHARED_COMMAND, 0, ID_DOC_COMMAND, ID_NO_HANDLER}, Strip};

// The position here is the pane number the tests use: 0 is the message pane, 1 to 3 are the caps,
// num and scroll indicators.
const UINT INDICATORS[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The toggle keys that are on, as the test sets them; installed for its lifetime.
class ScriptedLocks : public CKeyboardLocks
{
  public:
    // The setter returns the provider it replaces, which the destructor puts back. Nested
    // instances must therefore end in the reverse order of their creation, as locals do.
    ScriptedLocks() : m_previous(SetKeyboardLocks(this)) {}
    ~ScriptedLocks() override { SetKeyboardLocks(m_previous); }
    ScriptedLocks(const ScriptedLocks&) = delete;
    ScriptedLocks& operator=(const ScriptedLocks&) = delete;
    // A key missing from the set reads as off, so an empty set means that no toggle key is on.
    bool IsToggled(int nVirtKey) override { return on.count(nVirtKey) > 0; }

    std::set<int> on;

  private:
    CKeyboardLocks* m_previous;
};

// What a pane shows.
std::string ShownText(CStatusBar& status, int pane)
{
    // Finds the label by its object name, "statusPane1" for pane 1, and reads what is displayed,
    // where GetPaneText gives the text the pane was set to. A missing label yields a text that no
    // expectation matches instead of a null access.
    auto* label = status.GetWidget()->findChild<QLabel*>(QStringLiteral("statusPane%1").arg(pane));
    return label ? FromQString(label->text()).str() : "(no pane)";
}

class CBarsFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CBarsFrame)

  public:
    int OnCreate(LPCREATESTRUCT lpCreateStruct) override
    {
        // The base class goes first because the bars created below take this window as their
        // parent. A result of -1 reports that the creation failed.
        if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
            return -1;
        if (!toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS) ||
            !toolBar.LoadToolBar(IDR_TEST))
            return -1;
        // The flag is added to the style the button already has. Marking two neighbours, 0 and 1,
        // is what makes them release each other in the check group test.
        toolBar.SetButtonStyle(0, toolBar.GetButtonStyle(0) | TBBS_CHECKGROUP);
        toolBar.SetButtonStyle(1, toolBar.GetButtonStyle(1) | TBBS_CHECKGROUP);
        // The 4 is the length of INDICATORS and must change with it.
        if (!statusBar.Create(this) || !statusBar.SetIndicators(INDICATORS, 4))
            return -1;
        // Docking is enabled on the bar and on the frame before the bar is docked, the order MFC
        // asks for.
        toolBar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&toolBar);
        return 0;
    }
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        // The grid has to exist before its panes can be filled.
        if (!splitter.CreateStatic(this, 2, 2))
            return FALSE;
        // Filling row by row fixes the order in which the views join the document: (0,0), (0,1),
        // (1,0), (1,1). With the loops swapped, the second view would be pane (1,0) and the
        // splitter test would fail.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col)
                if (!splitter.CreateView(row, col, RUNTIME_CLASS(CTestView), CSize(120, 100), pContext))
                    return FALSE;
        return TRUE;
    }

    CStatusBar statusBar;
    CToolBar toolBar;
    CSplitterWnd splitter;
};

IMPLEMENT_DYNCREATE(CBarsFrame, CFrameWnd)

class FrameBarsTest : public DocViewTest
{
  protected:
    // Bars() casts the main window to CBarsFrame and gives null for another frame class, so the
    // tests that use it depend on this override.
    const CRuntimeClass* FrameClass() const override { return RUNTIME_CLASS(CBarsFrame); }
    void SetUp() override
    {
        DocViewTest::SetUp();
        // In a command's string, the part before the line break is the status bar prompt and the
        // part after it is the tooltip. The indicator strings are the texts of their panes.
        AfxAddStringResources({{ID_DOC_COMMAND, "Compte une commande\nCompter"},
                               {ID_DOC_TOGGLE, "Bascule la coche\nBasculer"},
                               {ID_INDICATOR_CAPS, "MAJ"},
                               {ID_INDICATOR_NUM, "NUM"},
                               {ID_INDICATOR_SCRL, "DEF"}});
        // Must come before a test calls StartNew, since the frame's OnCreate loads the bar by its
        // id, IDR_TEST, and fails without it.
        AfxRegisterToolBar(TEST_BAR);
    }
    CBarsFrame* Bars() const { return dynamic_cast<CBarsFrame*>(Frame()); }
};

} // namespace

TEST_F(FrameBarsTest, TheSplitterHoldsFourViewsAttachedInTheOrderOfTheirPanes)
{
    StartNew();
    CSplitterWnd& splitter = Bars()->splitter;
    std::vector<CView*> views;
    // GetNextView moves pos on to the following view, and the loop ends when pos becomes null.
    for (POSITION pos = Doc()->GetFirstViewPosition(); pos;)
        views.push_back(Doc()->GetNextView(pos));
    ASSERT_EQ(views.size(), 4u);
    EXPECT_EQ(views[0], splitter.GetPane(0, 0));
    EXPECT_EQ(views[1], splitter.GetPane(0, 1));
    EXPECT_EQ(views[2], splitter.GetPane(1, 0));
    EXPECT_EQ(views[3], splitter.GetPane(1, 1));
    // Rows and columns count from 0, so row 2 lies outside the two-by-two grid and gives null.
    EXPECT_EQ(splitter.GetPane(2, 0), nullptr);
    // A pane's id is AFX_IDW_PANE_FIRST + row * 16 + column; pane (1,1) is thus 17 above the
    // first.
    EXPECT_EQ(views[3]->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 16 + 1);
    for (CView* view : views) {
        EXPECT_EQ(static_cast<CTestView*>(view)->initialUpdates, 1);
        EXPECT_EQ(view->GetParentFrame(), Frame());
    }
    EXPECT_EQ(Frame()->GetActiveView(), views[0]) << "the first pane is the active one";
    // F6 moves to the next pane, in the panes' order.
    Frame()->SendMessage(WM_COMMAND, ID_NEXT_PANE);
    EXPECT_EQ(Frame()->GetActiveView(), views[1]);
    // Two steps back from views[1] reach views[0] and then wrap round to views[3], the last pane.
    Frame()->SendMessage(WM_COMMAND, ID_PREV_PANE);
    Frame()->SendMessage(WM_COMMAND, ID_PREV_PANE);
    EXPECT_EQ(Frame()->GetActiveView(), views[3]);
}

TEST_F(FrameBarsTest, ToolbarButtonsCarryTheirStringsAndFollowTheirHandlers)
{
    StartNew();
    // The object names are built from the ids: 900 is IDR_TEST, 32001 is ID_DOC_COMMAND and 32004
    // is ID_NO_HANDLER.
    QToolBar* bar = Frame()->GetMainWindow()->findChild<QToolBar*>("toolbar900");
    ASSERT_NE(bar, nullptr);
    QAction* count = bar->findChild<QAction*>("button32001");
    QAction* none = bar->findChild<QAction*>("button32004");
    ASSERT_NE(count, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(count->toolTip().toStdString(), "Compter");
    EXPECT_EQ(count->statusTip().toStdString(), "Compte une commande");
    // The update is called by hand because the test does not wait for the program to become idle.
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_FALSE(none->isEnabled()) << "a button that nothing handles is disabled";
    EXPECT_TRUE(count->isEnabled());
    count->trigger();
    EXPECT_EQ(Doc()->commandCount, 1);
    // The update handler of the command checks its button.
    Doc()->checked = true;
    // Changing the document's flag does not touch the button by itself; the next idle update
    // carries it over, in both directions.
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_TRUE(count->isChecked());
    Doc()->checked = false;
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_FALSE(count->isChecked());
}

TEST_F(FrameBarsTest, ButtonsOfACheckGroupReleaseEachOther)
{
    StartNew();
    QToolBar* bar = Bars()->toolBar.GetToolBar();
    QAction* toggle = bar->findChild<QAction*>("button32002");
    QAction* shared = bar->findChild<QAction*>("button32003");
    // The exact comparison also shows that the button had no other style bits before OnCreate
    // added this one.
    EXPECT_EQ(Bars()->toolBar.GetButtonStyle(0), static_cast<UINT>(TBBS_CHECKGROUP));
    shared->trigger();
    EXPECT_TRUE(shared->isChecked());
    EXPECT_EQ(View()->sharedCount, 1) << "the button's command ran";
    toggle->trigger();
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_FALSE(shared->isChecked()) << "pressing one releases the other";
    toggle->trigger();
    EXPECT_TRUE(toggle->isChecked()) << "pressing the pressed one keeps it pressed";
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_TRUE(toggle->isChecked()) << "without an update handler the group keeps its state";
    EXPECT_FALSE(shared->isChecked());
}

TEST_F(FrameBarsTest, TheStatusBarShowsPromptsMessagesAndTheIdleText)
{
    StartNew();
    CStatusBar& status = Bars()->statusBar;
    EXPECT_EQ(status.GetPaneText(0).str(), "Pr\xEAt");
    Frame()->SetMessageText("x= 333");
    EXPECT_EQ(status.GetPaneText(0).str(), "x= 333");
    // Qt sends this event when the pointer enters an action that has a status tip; sending it
    // directly spares the test a real mouse move.
    QStatusTipEvent prompt(QStringLiteral("Compte une commande"));
    QApplication::sendEvent(Frame()->GetMainWindow(), &prompt);
    EXPECT_EQ(status.GetPaneText(0).str(), "Compte une commande");
    // An empty tip is what Qt sends when the pointer leaves. The pane then returns to the idle
    // text, not to the "x= 333" set before the prompt.
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(Frame()->GetMainWindow(), &none);
    EXPECT_EQ(status.GetPaneText(0).str(), "Pr\xEAt");
    EXPECT_EQ(Frame()->GetMessageBar(), &status);
}

TEST_F(FrameBarsTest, TheKeyboardIndicatorsShowTheirTextWhileTheirKeyIsOn)
{
    StartNew();
    CStatusBar& status = Bars()->statusBar;
    // Replaces the real keyboard state, so the result does not depend on the keys of the machine
    // running the test.
    ScriptedLocks locks;
    struct Case {
        const char* name;
        std::set<int> on;
        std::string caps, num, scroll;
    };
    const Case cases[] = {
        {"every key off", {}, "", "", ""},
        {"caps lock", {VK_CAPITAL}, "MAJ", "", ""},
        {"num lock", {VK_NUMLOCK}, "", "NUM", ""},
        {"scroll lock", {VK_SCROLL}, "", "", "DEF"},
        {"all three", {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL}, "MAJ", "NUM", "DEF"},
        {"off again", {}, "", "", ""},
    };
    // The cases share one frame and run in order, each starting from the panes the one before
    // left. That is why the last case repeats the first: it shows that lit indicators go out
    // again.
    for (const Case& c : cases) {
        locks.on = c.on;
        Frame()->OnIdleUpdateCmdUI();
        EXPECT_EQ(ShownText(status, 1), c.caps) << c.name;
        EXPECT_EQ(ShownText(status, 2), c.num) << c.name;
        EXPECT_EQ(ShownText(status, 3), c.scroll) << c.name;
        EXPECT_EQ(status.GetPaneText(1).str(), "MAJ") << c.name << ": the pane keeps its text, shown or not";
    }
}

// A prompt longer than the window is wide, and a text that ends its line (the plane coordinate
// of a drag), leave the window and its bar as they are; the pane shows one line and cuts it.
TEST_F(FrameBarsTest, TheMessagePaneNeverChangesTheSizeOfTheWindow)
{
    StartNew();
    CStatusBar& status = Bars()->statusBar;
    QMainWindow* window = Frame()->GetMainWindow();
    window->resize(420, 320);
    // Lets the resize and its layout finish, so that the sizes taken next are settled ones to
    // compare with.
    QApplication::processEvents();
    const QSize size = window->size();
    const int barHeight = status.GetWidget()->height();
    // Kept in a named string because texts stores a pointer into it; a temporary would be gone
    // before the loop reads it. Its 200 letters cannot fit in a window 420 pixels wide.
    const std::string longPrompt = "Sélectionne " + std::string(200, 'x') + " jusqu'au bout";
    const char* const texts[] = {longPrompt.c_str(), "x= 333\n", "x= 1\r\ny= 2\n", "Pr\xEAt"};
    for (const char* text : texts) {
        Frame()->SetMessageText(text);
        // A changed label asks for a new layout through a posted event, so without this the sizes
        // would be measured before the text could affect them.
        QApplication::processEvents();
        EXPECT_EQ(window->size(), size) << text;
        EXPECT_EQ(status.GetWidget()->height(), barHeight) << text;
        EXPECT_LE(status.GetWidget()->findChild<QLabel*>("statusPane0")->width(), status.GetWidget()->width()) << text;
        EXPECT_EQ(status.GetPaneText(0).str(), text) << "the pane keeps the text as set";
    }
    // The label shows a space in place of the line end, while GetPaneText would still return the
    // text with its "\n".
    Frame()->SetMessageText("x= 333\n");
    EXPECT_EQ(ShownText(status, 0), "x= 333 ") << "the line end is no second line";
}

TEST_F(FrameBarsTest, TheToolbarAndStatusBarCommandsShowAndHideTheirBars)
{
    StartNew();
    QToolBar* bar = Bars()->toolBar.GetToolBar();
    ASSERT_TRUE(bar->isVisible());
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(bar->isVisible());
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_TRUE(bar->isVisible());
    // The same command shows a hidden bar and hides a visible one; here the bar starts visible.
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(Bars()->statusBar.IsWindowVisible());
}
