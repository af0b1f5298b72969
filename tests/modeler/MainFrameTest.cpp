// The modeler's main window on stand-ins for its document and panes: the first size, the two
// toolbars and their buttons, the status bar, the four panes of the splitter, the menu and the
// About box; and a picture of the window.
#include "modeler/AboutDlg.h"
#include "modeler/MainFrm.h"
#include "modeler/ModelerCommands.h"
#include "modeler/ModelerResources.h"
#include "modeler/MyDrawApp.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/ScrollView.h"
#include "tests/modeler/ProgramTesting.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>

namespace
{

// Stand-ins: a document that does nothing and a pane that names its place.
class CStandInDoc : public CDocument
{
    DECLARE_DYNCREATE(CStandInDoc)
};
// The document template creates its objects from a RUNTIME_CLASS, without knowing their C++ type.
// The declare and implement macros supply that, and need a class that can be constructed without
// arguments.
IMPLEMENT_DYNCREATE(CStandInDoc, CDocument)

class CStandInPane : public CScrollView
{
    DECLARE_DYNCREATE(CStandInPane)

  public:
    void OnInitialUpdate() override
    {
        // The size is set before the base class's initial update, so that update already finds a
        // mapping mode and an extent. In MM_TEXT the units are pixels.
        SetScrollSizes(MM_TEXT, CSize(1000, 1600));
        CScrollView::OnInitialUpdate();
    }
    void OnDraw(CDC* pDC) override
    {
        // The caption is the pane's distance from the first pane id: the pane with
        // AFX_IDW_PANE_FIRST itself shows 0.
        const CString caption(std::to_string(GetDlgCtrlID() - AFX_IDW_PANE_FIRST));
        pDC->TextOut(0, 0, caption);
    }
};
IMPLEMENT_DYNCREATE(CStandInPane, CScrollView)

class MainFrameTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        PrepareStart(app, profile);
        // Resources are registered before OnFileNew, which builds the frame from the template and
        // needs the menu and toolbars behind IDR_MAINFRAME.
        RegisterModelerResources();
        app.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CStandInDoc), RUNTIME_CLASS(CMainFrame),
                                                  RUNTIME_CLASS(CStandInPane)));
        app.OnFileNew();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // Frame() without checking for null.
        ASSERT_NE(Frame(), nullptr);
        // No message loop goes idle here, so the update of buttons and status bar is run by hand.
        // The test of the disabled edit buttons depends on it.
        Frame()->OnIdleUpdateCmdUI();
        QApplication::processEvents();
    }
    void TearDown() override { EndProgram(app, nullptr); }

    // The cast gives null when there is no main window or it is of another class.
    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
    QAction* Button(CToolBar& bar, UINT id) const { return bar.GetButtonAction(bar.CommandToIndex(id)); }

    // Declared before the application, the temporary folder is destroyed after it and stays valid
    // for as long as the application lives.
    QTemporaryDir profile;
    CMyDrawApp app;
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
};

} // namespace

TEST_F(MainFrameTest, TheFrameStartsAtTheTopLeftWithTwoAndAHalfPanesEachWay)
{
    RECT r;
    Frame()->GetWindowRect(&r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 588);
    EXPECT_EQ(r.bottom - r.top, 612);
    CString caption;
    Frame()->GetWindowText(caption);
    // SetUp only makes a new document, so the caption has the name for an untitled one before the
    // program's name.
    EXPECT_EQ(caption.str(), "Sans nom - Pavelto");
}

TEST_F(MainFrameTest, BothToolbarsCarryTheToolbarIdAndTheirButtonsInOrder)
{
    CMainFrame* frame = Frame();
    // With one id for both bars, the id cannot tell them apart; the titles and docking sides below
    // do.
    EXPECT_EQ(frame->m_wndToolBar.GetDlgCtrlID(), static_cast<int>(AFX_IDW_TOOLBAR));
    EXPECT_EQ(frame->m_wndDrawingBar.GetDlgCtrlID(), static_cast<int>(AFX_IDW_TOOLBAR));
    CString title;
    frame->m_wndToolBar.GetWindowText(title);
    EXPECT_EQ(title.str(), "Standard");
    frame->m_wndDrawingBar.GetWindowText(title);
    EXPECT_EQ(title.str(), "Drawing");
    EXPECT_EQ(frame->GetMainWindow()->toolBarArea(frame->m_wndToolBar.GetToolBar()), Qt::TopToolBarArea);
    EXPECT_EQ(frame->GetMainWindow()->toolBarArea(frame->m_wndDrawingBar.GetToolBar()), Qt::LeftToolBarArea);
    // Fatal checks, because the loops below use these counts to index both the bars and the button
    // tables.
    ASSERT_EQ(frame->m_wndToolBar.GetCount(), 17);
    ASSERT_EQ(frame->m_wndDrawingBar.GetCount(), 21);
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(frame->m_wndToolBar.GetItemID(i), STANDARD_TOOLBAR.buttons[static_cast<size_t>(i)]) << i;
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(frame->m_wndDrawingBar.GetItemID(i), DRAWING_TOOLBAR.buttons[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Button(frame->m_wndToolBar, ID_FILE_NEW)->toolTip().toStdString(), "Nouveau");
    EXPECT_EQ(Button(frame->m_wndToolBar, ID_APP_ABOUT)->toolTip().toStdString(), "A propos de");
    // toStdString gives UTF-8, so the accented letter is the two bytes C3 A9. The CString texts in
    // these tests hold it as a single byte.
    EXPECT_EQ(Button(frame->m_wndDrawingBar, ID_MOVE_Z_MINUS)->toolTip().toStdString(), "D\xC3\xA9placement Z-");
    EXPECT_EQ(Button(frame->m_wndDrawingBar, ID_SELECT_CELLS)->statusTip().toStdString(),
              "S\xC3\xA9lection de cellules par un rectangle englobant");
}

TEST_F(MainFrameTest, CutCopyAndPasteHaveNoHandlerAndShowDisabled)
{
    CMainFrame* frame = Frame();
    // The idle update disables a button whose command finds no handler. New and About, checked
    // next, do have one and stay enabled.
    for (const UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
        EXPECT_FALSE(Button(frame->m_wndToolBar, id)->isEnabled()) << id;
    EXPECT_TRUE(Button(frame->m_wndToolBar, ID_FILE_NEW)->isEnabled());
    EXPECT_TRUE(Button(frame->m_wndToolBar, ID_APP_ABOUT)->isEnabled());
    // The first two buttons form a check group, in which pressing one releases the other; the
    // third is an ordinary push button.
    EXPECT_EQ(frame->m_wndDrawingBar.GetButtonStyle(0), static_cast<UINT>(TBBS_CHECKGROUP));
    EXPECT_EQ(frame->m_wndDrawingBar.GetButtonStyle(1), static_cast<UINT>(TBBS_CHECKGROUP));
    EXPECT_EQ(frame->m_wndDrawingBar.GetButtonStyle(2), static_cast<UINT>(TBBS_BUTTON));
}

TEST_F(MainFrameTest, TheStatusBarHasTheMessagePaneAndTheThreeKeyStates)
{
    CStatusBar& status = Frame()->m_wndStatusBar;
    ASSERT_EQ(status.GetCount(), 4);
    EXPECT_EQ(status.GetItemID(0), static_cast<UINT>(ID_SEPARATOR));
    EXPECT_EQ(status.GetItemID(1), static_cast<UINT>(ID_INDICATOR_CAPS));
    EXPECT_EQ(status.GetItemID(3), static_cast<UINT>(ID_INDICATOR_SCRL));
    EXPECT_EQ(status.GetPaneText(0).str(), "Pr\xEAt");
    // The frame writes its prompts to the bar returned here, so it has to be this very object.
    EXPECT_EQ(Frame()->GetMessageBar(), &status);
}

TEST_F(MainFrameTest, FourPanesAreMadeInTheOrderTheDocumentNumbersThem)
{
    CSplitterWnd& splitter = Frame()->m_wndSplitter;
    CDocument* doc = Frame()->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    // GetNextView moves the position on at each call, so the views are compared row by row: (0,0),
    // (0,1), (1,0), (1,1). A null position afterwards shows that there is no fifth view.
    POSITION pos = doc->GetFirstViewPosition();
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(doc->GetNextView(pos), splitter.GetPane(row, col)) << row << "," << col;
    EXPECT_EQ(pos, nullptr);
}

TEST_F(MainFrameTest, TheMenuBarHoldsTheSevenPopupsAndTheToolbarCommandFindsStandard)
{
    QMenuBar* bar = Frame()->GetMainWindow()->menuBar();
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    // The ampersands mark the shortcut letters and are part of the text. The literal is cut after
    // \xA9 so that the following "e" is not read as another hex digit.
    EXPECT_EQ(titles.join(QLatin1Char('|')).toStdString(), "&Fichier|&Edition|&Affichage|&Entr\xC3\xA9"
                                                           "es|&Calculs|&Sorties|&?");
    // Both bars carry the toolbar id; the command shows and hides the one found first.
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(Frame()->m_wndToolBar.GetToolBar()->isVisible());
    EXPECT_TRUE(Frame()->m_wndDrawingBar.GetToolBar()->isVisible());
}

TEST_F(MainFrameTest, TheAboutBoxNamesTheProductAndItsVersion)
{
    CAboutDlg about;
    // Create builds the dialog without a modal loop, so its texts can be read at once.
    ASSERT_TRUE(about.Create());
    CString text;
    about.GetWindowText(text);
    EXPECT_EQ(text.str(), "A propos de PaveltoModeler");
    about.GetDlgItemText(1062, text);
    EXPECT_EQ(text.str(), "PaveltoModeler V1.21a");
    about.GetDlgItemText(1065, text);
    EXPECT_EQ(text.str(), "Pavelto");
    // The application has the command (the modal run itself would wait for the user).
    AFX_CMDHANDLERINFO probe;
    // Given a handler info, OnCmdMsg only reports whether a handler exists and does not call it,
    // so no dialog opens.
    EXPECT_TRUE(app.OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, &probe));
}

TEST_F(MainFrameTest, APictureOfTheMainWindow)
{
    // Pending layout and paint events are handled first, so that the picture shows the finished
    // window.
    QApplication::processEvents();
    const QImage picture = Frame()->GetMainWindow()->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    picture.save(QStringLiteral("/tmp/quarvel-main-window.png"));
}
