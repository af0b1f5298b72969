// The document/view framework on a small program: start-up, command routing and update
// handlers, painting through the view's device context, the mouse, saving before a document
// is discarded, opening and closing.
#include "DocViewTestApp.h"

#include "platform/ui/PaintDC.h"
#include "tests/support/Mouse.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace
{

// The search covers nested pop-ups too. Separators and items that open a pop-up are skipped, so
// only items that send a command can match. ID_DOC_COMMAND stands in two pop-ups and just the
// first one found is returned. The result is null for an id that is not in the menu.
QAction* MenuAction(CFrameWnd* frame, UINT id)
{
    for (QAction* action : frame->GetMainWindow()->menuBar()->findChildren<QAction*>())
        if (!action->menu() && !action->isSeparator() && action->data().toUInt() == id)
            return action;
    return nullptr;
}

// Opens the pop-up that holds the command, as the user does, so that its items are updated.
QAction* OpenedMenuAction(CFrameWnd* frame, UINT id)
{
    QAction* action = MenuAction(frame, id);
    // Nothing is shown on screen: emitting the signal is enough to run the update handlers. Only a
    // pop-up that holds the action directly matches, so the parent of a nested pop-up is not
    // opened for it.
    for (QMenu* menu : frame->GetMainWindow()->menuBar()->findChildren<QMenu*>())
        if (menu->actions().contains(action))
            emit menu->aboutToShow();
    return action;
}

// The conversion gives the image a fixed pixel layout, so the colours compare the same whatever
// format the grab has.
QImage Shown(CView* view)
{
    return view->GetClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The mask drops the alpha byte, which RGB32 keeps at 0xFF. A red pixel reads 0xFFFF0000 and
// becomes 0xFF0000, equal to RED.
QRgb Pixel(CView* view, int x, int y)
{
    return Shown(view).pixel(x, y) & 0xFFFFFF;
}

constexpr QRgb RED = 0xFF0000;
constexpr QRgb WHITE = 0xFFFFFF;
constexpr QRgb BLACK = 0x000000;

} // namespace

TEST_F(DocViewTest, StartMakesTheDocumentItsFrameAndViewAndUpdatesTheViewOnce)
{
    StartNew();
    EXPECT_TRUE(Frame()->IsWindowVisible());
    EXPECT_EQ(Doc()->newCount, 1);
    EXPECT_EQ(View()->initialUpdates, 1);
    EXPECT_EQ(View()->GetDocument(), Doc());
    EXPECT_EQ(View()->GetParentFrame(), Frame());
    CString caption;
    Frame()->GetWindowText(caption);
    EXPECT_EQ(caption.str(), "Sans nom - Essai");
    // The view's menu, its keys and its frame are found by name.
    EXPECT_NE(Frame()->GetMainWindow()->findChild<QShortcut*>("accelerator32001"), nullptr);
    // The numbers in these object names are resource ids: 900 is IDR_TEST and 32001 is
    // ID_DOC_COMMAND. Changing the constants in the header means changing the names here.
    EXPECT_EQ(Frame()->GetMainWindow()->objectName().toStdString(), "frame900");
}

TEST_F(DocViewTest, NewDocumentReusesTheDocumentAndViewAndUpdatesTheViewAgain)
{
    StartNew();
    // The pointers are kept from before the command, to show that the same objects serve the new
    // document and only their counters move from 1 to 2.
    CTestDoc* doc = Doc();
    CTestView* view = View();
    MenuAction(Frame(), ID_FILE_NEW)->trigger();
    EXPECT_EQ(Doc(), doc);
    EXPECT_EQ(View(), view);
    EXPECT_EQ(doc->newCount, 2);
    EXPECT_EQ(view->initialUpdates, 2);
    EXPECT_TRUE(boxes.boxes.empty()) << "an unmodified document is not offered for saving";
}

TEST_F(DocViewTest, CommandsGoToTheViewThenTheDocumentThenTheApplication)
{
    StartNew();
    MenuAction(Frame(), ID_DOC_COMMAND)->trigger();
    EXPECT_EQ(Doc()->commandCount, 1);
    // The view comes first: the document's handler of the same command does not run.
    MenuAction(Frame(), ID_SHARED_COMMAND)->trigger();
    EXPECT_EQ(View()->sharedCount, 1);
    EXPECT_EQ(Doc()->sharedCount, 0);
    // A nested pop-up's item and a shortcut key route the same way.
    MenuAction(Frame(), ID_DOC_COMMAND)->trigger();
    emit Frame()->GetMainWindow()->findChild<QShortcut*>("accelerator32001")->activated();
    // One run came from the first trigger, one from the second and one from the key, which makes
    // 3.
    EXPECT_EQ(Doc()->commandCount, 3);
    EXPECT_FALSE(Frame()->SendMessage(WM_COMMAND, ID_NO_HANDLER)) << "nothing handles it";
    // A probe finds the handler without running it.
    AFX_CMDHANDLERINFO info;
    // The info pointer turns the call into a question: AfxRunCommand gets it and leaves the lambda
    // alone. The counters below therefore stay at 3 and 1, although the document handles one
    // command and the application the other.
    EXPECT_TRUE(Frame()->OnCmdMsg(ID_DOC_COMMAND, CN_COMMAND, nullptr, &info));
    EXPECT_TRUE(Frame()->OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(Doc()->commandCount, 3);
    EXPECT_EQ(Doc()->newCount, 1);
}

TEST_F(DocViewTest, MenuItemsFollowTheirUpdateHandlersAndHandlersWhenTheyOpen)
{
    StartNew();
    QAction* none = OpenedMenuAction(Frame(), ID_NO_HANDLER);
    QAction* checked = OpenedMenuAction(Frame(), ID_DOC_COMMAND);
    EXPECT_FALSE(none->isEnabled()) << "an item that nothing handles is disabled";
    EXPECT_TRUE(checked->isEnabled());
    EXPECT_FALSE(checked->isChecked());
    // The trigger flips the document's flag only. The item takes its check mark when its pop-up
    // opens again, so the same action is read after a second opening.
    MenuAction(Frame(), ID_DOC_TOGGLE)->trigger();
    OpenedMenuAction(Frame(), ID_DOC_COMMAND);
    EXPECT_TRUE(checked->isChecked());
    EXPECT_TRUE(OpenedMenuAction(Frame(), ID_APP_EXIT)->isEnabled()) << "the application handles it";
}

TEST_F(DocViewTest, TheViewPaintsItsDocumentThroughItsDeviceContextOffsetByTheScrollPosition)
{
    StartNew();
    // A fixed size keeps the sampled points inside the view and the 1000 by 1600 scroll area
    // larger than the window, so there is room to scroll by 8.
    Frame()->MoveWindow(0, 0, 400, 300);
    QApplication::processEvents();
    // The square covers 10 to 29 in both directions, as a rectangle leaves out its right and
    // bottom edges. 15 lies inside, 5 and 35 outside.
    EXPECT_EQ(Pixel(View(), 15, 15), RED);
    EXPECT_EQ(Pixel(View(), 5, 5), WHITE);
    EXPECT_EQ(Pixel(View(), 35, 35), WHITE);
    View()->ScrollToPosition(POINT{8, 0});
    EXPECT_EQ(View()->GetScrollPosition(), CPoint(8, 0));
    EXPECT_EQ(Pixel(View(), 3, 15), RED) << "the square starts at 10 - 8";
    // Scrolled by 8, the square covers x from 2 to 21, so 23 is already background, though it was
    // red before.
    EXPECT_EQ(Pixel(View(), 23, 15), WHITE);
}

TEST_F(DocViewTest, DrawingBetweenPaintsStaysOutsideTheInvalidatedPart)
{
    StartNew();
    Frame()->MoveWindow(0, 0, 400, 300);
    QApplication::processEvents();
    const int drawsBefore = View()->draws;
    {
        // The block ends the client context before the pixels are read. Inverting the white
        // background gives the black that the checks look for.
        CClientDC dc(View());
        const CRect feedback(100, 100, 120, 120);
        dc.InvertRect(&feedback);
    }
    EXPECT_EQ(Pixel(View(), 110, 110), BLACK);
    EXPECT_EQ(View()->draws, drawsBefore) << "showing what a client context drew is no paint";
    const CRect part(0, 0, 50, 50);
    View()->InvalidateRect(&part);
    // UpdateWindow paints at once, so the counter and the pixels can be checked without running
    // the event loop.
    View()->UpdateWindow();
    EXPECT_GT(View()->draws, drawsBefore);
    EXPECT_EQ(Pixel(View(), 110, 110), BLACK) << "outside the invalidated part the feedback stays";
    EXPECT_EQ(Pixel(View(), 15, 15), RED);
    // FALSE asks for no erasing, yet the old feedback must still go when the whole view is
    // repainted.
    View()->Invalidate(FALSE);
    View()->UpdateWindow();
    EXPECT_EQ(Pixel(View(), 110, 110), WHITE) << "a whole repaint wipes it";
}

TEST_F(DocViewTest, TheMouseReachesTheViewInClientCoordinates)
{
    StartNew();
    QWidget* client = View()->GetClientWidget();
    PressLeft(client, QPoint(40, 50));
    ReleaseLeft(client, QPoint(40, 50));
    SendMouse(client, QEvent::MouseMove, QPoint(41, 52), Qt::NoButton, Qt::NoButton);
    DoubleClickLeft(client, QPoint(7, 9));
    // Two presses count as downs: the single click at (40, 50) and the first press of the double
    // click. The second press lands in doubleClicks instead.
    ASSERT_EQ(View()->downs.size(), 2u) << "the double click's second press comes as the double click";
    EXPECT_EQ(View()->downs[0], CPoint(40, 50));
    ASSERT_EQ(View()->doubleClicks.size(), 1u);
    EXPECT_EQ(View()->doubleClicks[0], CPoint(7, 9));
    ASSERT_FALSE(View()->moves.empty()) << "moves without a button held arrive too";
    // Only the last move is compared, so extra moves delivered before it do no harm.
    EXPECT_EQ(View()->moves.back(), CPoint(41, 52));
    Frame()->MoveWindow(0, 0, 400, 300);
    QApplication::processEvents();
    EXPECT_EQ(View()->lastSize.cx, client->width());
    EXPECT_EQ(View()->lastSize.cy, client->height());
}

// What happens to a modified document when the user asks for a new one, by the answers given.
struct SaveCase {
    // This becomes the suffix of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    int answer;
    const char* chosenPath; // null: the save dialog is cancelled
    bool newDocumentMade;
    bool saved;
};

class SaveBeforeNewTest : public DocViewTest, public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(SaveBeforeNewTest, AnswersDecideWhetherTheDocumentIsSavedAndReplaced)
{
    const SaveCase& row = GetParam();
    StartNew();
    Doc()->SetModifiedFlag();
    // The answer is queued before OnFileNew because the box is asked for and answered inside that
    // call. The same holds for the path of the save dialog.
    boxes.Answer(row.answer);
    if (row.chosenPath)
        dialogs.Choose((profile.path() + "/" + row.chosenPath).toStdString());
    app.OnFileNew();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
    // the next letter, e, is one.
    EXPECT_EQ(boxes.boxes[0].text, "Enregistrer les modifications apport\xE9"
                                   "es \xE0 Sans nom?");
    EXPECT_EQ(boxes.boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    // StartNew already counted one new document, so a replacement brings the count to 2 and a
    // refusal leaves it at 1.
    EXPECT_EQ(Doc()->newCount, row.newDocumentMade ? 2 : 1);
    EXPECT_EQ(Doc()->saved.size(), row.saved ? 1u : 0u);
    // The document has no path yet, so answering yes leads to the save dialog. The default
    // extension comes without the dot that the template's string has.
    if (row.answer == IDYES) {
        ASSERT_EQ(dialogs.requests.size(), 1u);
        EXPECT_FALSE(dialogs.requests[0].open);
        EXPECT_EQ(dialogs.requests[0].defaultExtension.str(), "tst");
    }
    if (row.saved) {
        // The assertion stops the test before front() is called on an empty list.
        ASSERT_FALSE(app.GetRecentFiles().empty());
        EXPECT_EQ(app.GetRecentFiles().front().str(), Doc()->saved[0]);
    }
}

// Only two ways lead to a new document: declining to save, or saving to the end. Cancelling the
// dialog after a yes counts as cancelling the whole command.
INSTANTIATE_TEST_SUITE_P(Answers, SaveBeforeNewTest,
                         ::testing::Values(SaveCase{"Cancel", IDCANCEL, nullptr, false, false},
                                           SaveCase{"No", IDNO, nullptr, true, false},
                                           SaveCase{"YesThenCancelledDialog", IDYES, nullptr, false, false},
                                           SaveCase{"YesWithAName", IDYES, "saved.tst", true, true}),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

TEST_F(DocViewTest, OpeningAMissingFileReportsItAndKeepsTheDocument)
{
    StartNew();
    const std::string missing = (profile.path() + "/absent.tst").toStdString();
    EXPECT_EQ(app.OpenDocumentFile(missing.c_str()), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Nom de fichier non valide.");
    EXPECT_EQ(Doc()->GetTitle().str(), "Sans nom");
    // The count is still the 1 from the start, so the failed opening did not update the view
    // again.
    EXPECT_EQ(View()->initialUpdates, 1);
    EXPECT_TRUE(app.GetRecentFiles().empty());
}

TEST_F(DocViewTest, OpeningAFileNamesTheDocumentAndRemembersIt)
{
    StartNew();
    const QString path = profile.path() + "/plan.tst";
    // An empty file will do, since the test document reads nothing of its own from it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(app.OpenDocumentFile(path.toLocal8Bit().constData()), Doc());
    EXPECT_EQ(Doc()->GetPathName().str(), path.toStdString());
    EXPECT_EQ(Doc()->GetTitle().str(), "plan.tst");
    EXPECT_EQ(View()->initialUpdates, 2);
    CString caption;
    Frame()->GetWindowText(caption);
    EXPECT_EQ(caption.str(), "plan.tst - Essai");
    // The profile keeps the file for the next start.
    CWinApp next("Essai");
    // The second application repeats the set-up of the first with the same name and key, so it
    // reads the same profile. The first one is still alive, so the entry must have been stored
    // without waiting for its end.
    char name[] = "Essai";
    char* argv[] = {name};
    next.SetCommandLine(1, argv);
    next.SetRegistryKey("Essais");
    next.LoadStdProfileSettings(4);
    ASSERT_EQ(next.GetRecentFiles().size(), 1u);
    EXPECT_EQ(next.GetRecentFiles()[0].str(), path.toStdString());
}

TEST_F(DocViewTest, AFileThatCannotBeOpenedAtStartStopsTheProgram)
{
    char name[] = "Essai";
    char argument[] = "/nonexistent/folder/plan.tst";
    char* argv[] = {name, argument};
    // This replaces the command line given in SetUp. The bare argument after the program name is
    // taken as the file to open.
    app.SetCommandLine(2, argv);
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_FALSE(app.ProcessShellCommand(info));
    // StartNew is not called here, so a main window could only come from the failed start, and
    // none may remain.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    ASSERT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(DocViewTest, ClosingAModifiedDocumentAsksFirst)
{
    StartNew();
    Doc()->SetModifiedFlag();
    boxes.Answer(IDCANCEL);
    Frame()->GetMainWindow()->close();
    EXPECT_TRUE(Frame()->IsWindowVisible()) << "cancel keeps the program open";
    boxes.Answer(IDNO);
    const int deletesBefore = Doc()->deleteCount;
    // Frame() and Doc() look the objects up through the main window, which the exit closes. The
    // pointers are taken beforehand, and the checks below need both objects to outlive the
    // command.
    CFrameWnd* frame = Frame();
    CTestDoc* doc = Doc();
    MenuAction(frame, ID_APP_EXIT)->trigger();
    EXPECT_FALSE(frame->IsWindowVisible());
    EXPECT_GT(doc->deleteCount, deletesBefore);
    // Each attempt to close asks once: the cancelled one and the one answered with no.
    EXPECT_EQ(boxes.boxes.size(), 2u);
}
