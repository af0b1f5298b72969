/*
 * Exercises a dialog from its template to its end: layout in dialog units, menu, buttons,
 * painting, mouse, posted messages, modal runs and closing. RecordingDialog turns the events that
 * reach its handlers into strings in one list, so a test compares them in order of arrival. Posted
 * messages wait until the event loop runs, which the tests do by calling processEvents, whereas
 * sent messages and clicks act at once. Message boxes are tested with scripted answers in place of
 * a user.
 */
#include "platform/ui/Dialog.h"

#include "platform/core/SystemMetrics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PaintDC.h"
#include "tests/support/Mouse.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <string>
#include <vector>

namespace
{

// The empty entry between Monter and Descendre is a separator; it takes up a position, so
// Descendre is at position 2.
const MenuTemplate TEST_MENU{
    700,
    {
        {"Fichier", {{"Fermer", 501}}},
        {"Edition", {{"Monter", 502}, {}, {"Descendre", 503}}},
    },
};

// Positions and sizes are in dialog units, which depend on the font, so the tests convert them
// before comparing with pixels.
const DialogTemplate TEST_TEMPLATE{
    900,
    "Essai",
    "MS Sans Serif",
    8,
    160,
    80,
    {
        {DLG_LTEXT, 1001, "Nom", 7, 7, 40, 8},
        {DLG_EDITTEXT, 1002, nullptr, 50, 5, 60, 12},
        {DLG_EDITTEXT, 1003, nullptr, 50, 20, 60, 12, ES_READONLY},
        {DLG_AUTOCHECKBOX, 1004, "Visible", 7, 40, 60, 10, WS_HIDDEN},
        {DLG_DEFPUSHBUTTON, IDOK, "OK", 103, 59, 50, 14},
        {DLG_PUSHBUTTON, IDCANCEL, "Annuler", 50, 59, 50, 14},
    },
    &TEST_MENU,
};

// Records what reaches the dialog's handlers.
class RecordingDialog : public CDialog
{
  public:
    RecordingDialog() : CDialog(TEST_TEMPLATE) {}

    std::vector<std::string> calls;
    int initialised = 0;

    BOOL OnInitDialog() override
    {
        ++initialised;
        return CDialog::OnInitDialog();
    }
    // Commands for OK and Annuler do not arrive here when their buttons end the dialog; other
    // commands do, and TRUE marks them as handled.
    BOOL OnCmdMsg(UINT nID, int nCode) override
    {
        calls.push_back("command " + std::to_string(nID) + " " + std::to_string(nCode));
        return TRUE;
    }
    void OnPaint() override
    {
        // FillRect leaves out the right and bottom edges, so the box covers x from 10 to 29 and y
        // from 80 to 89.
        CPaintDC dc(this);
        CRect box(10, 80, 30, 90);
        CBrush red(RGB(255, 0, 0));
        dc.FillRect(&box, &red);
    }
    // The key flags are ignored and only the kind of event and its point are recorded.
    void OnLButtonDown(UINT, CPoint p) override { Record("down", p); }
    void OnLButtonUp(UINT, CPoint p) override { Record("up", p); }
    void OnLButtonDblClk(UINT, CPoint p) override { Record("double", p); }

  private:
    void Record(const char* what, CPoint p)
    {
        calls.push_back(std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
};

// The client widget is separate from the dialog's own widget, which also holds the menu bar.
QWidget* ClientOf(CDialog& dialog)
{
    return dialog.GetClientWidget();
}

// Gives null when no child has both this name and this type, so a wrong widget class shows up as a
// missing control.
template <class Widget> Widget* Find(CDialog& dialog, const char* name)
{
    return dialog.GetWidget()->findChild<Widget*>(name);
}

} // namespace

TEST(DialogUnits, MapWithTheFontsAverageCharacter)
{
    // Horizontal units are quarters of the base width and vertical units eighths of the base
    // height: 130 * 6 / 4 = 195 and 21 * 13 / 8 = 34.1, which becomes 34.
    EXPECT_EQ(MapDialogRect(CRect(130, 7, 180, 21), CSize(6, 13)), CRect(195, 11, 270, 34));
    // 187 * 6 / 4 = 280.5 becomes 281, so halves are rounded up and not cut off.
    EXPECT_EQ(MapDialogRect(CRect(0, 0, 187, 95), CSize(6, 13)), CRect(0, 0, 281, 154));
    const CSize base = GetDialogBaseUnits("MS Sans Serif", 8);
    // The exact size depends on the font the system provides, so a small range is accepted.
    EXPECT_GE(base.cx, 5);
    EXPECT_LE(base.cx, 7);
    EXPECT_GE(base.cy, 12);
    EXPECT_LE(base.cy, 14);
}

TEST(Dialog, ControlsComeFromTheTemplateInDialogUnits)
{
    RecordingDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.initialised, 1);
    EXPECT_FALSE(dialog.IsWindowVisible()) << "a modeless dialog starts hidden";
    const CSize base = GetDialogBaseUnits("MS Sans Serif", 8);
    CRect client;
    dialog.GetClientRect(&client);
    // The template size describes the client area, without the menu bar.
    EXPECT_EQ(client.Size(), MapDialogRect(CRect(0, 0, 160, 80), base).Size());

    auto* ok = Find<QPushButton>(dialog, "control1");
    ASSERT_NE(ok, nullptr);
    // The template gives a position and a size, 103,59 and 50 by 14; the edges are converted, so
    // the size in pixels follows from the rounded edges.
    const CRect want = MapDialogRect(CRect(103, 59, 153, 73), base);
    EXPECT_EQ(ok->geometry(), QRect(want.left, want.top, want.Width(), want.Height()));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(Find<QLabel>(dialog, "control1001")->text(), "Nom");
    auto* readOnly = Find<QLineEdit>(dialog, "control1003");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_TRUE(readOnly->isReadOnly());
    // The dialog is not shown yet, so isVisible would be false for the other controls too and
    // prove nothing.
    EXPECT_TRUE(Find<QWidget>(dialog, "control1004")->isHidden());
    EXPECT_NE(dynamic_cast<CEdit*>(dialog.GetDlgItem(1002)), nullptr);
    EXPECT_EQ(dialog.GetDlgItem(4242), nullptr);

    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, "Essai");
    EXPECT_EQ(dialog.GetWidget()->findChild<QMenuBar*>()->actions().size(), 2);
}

TEST(Dialog, ButtonsAndMenuItemsSendTheirCommands)
{
    RecordingDialog dialog;
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    Find<QPushButton>(dialog, "control2")->click();
    EXPECT_FALSE(dialog.IsWindowVisible()) << "Annuler ends a modeless dialog by hiding it";

    CMenu* bar = dialog.GetMenu();
    ASSERT_NE(bar, nullptr);
    CMenu* edit = bar->GetSubMenu(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetMenuItemCount(), 3u);
    EXPECT_EQ(edit->GetMenuItemID(1), 0u) << "separator";
    EXPECT_EQ(edit->GetMenuItemID(2), 503u);
    // Entry 0 of the submenu is Monter, command 502; a menu command carries the code 0.
    qobject_cast<QMenu*>(edit->GetQtMenu())->actions()[0]->trigger();
    // The earlier click on Annuler left no entry, so this command is the first.
    ASSERT_EQ(dialog.calls.size(), 1u);
    EXPECT_EQ(dialog.calls[0], "command 502 0");

    // A tracked pop-up sends the chosen command to the window it is tracked for.
    CMenu::TrackHook previous =
        CMenu::SetTrackHook([](const CMenu& popup, int, int) { return popup.GetMenuItemID(2); });
    // The hook chooses the entry at position 2 in place of a user, so the call returns without
    // waiting for a click.
    edit->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 10, 10, &dialog);
    // The hook belongs to the class and not to this menu, so it would stay in force for later
    // tests.
    CMenu::SetTrackHook(previous);
    ASSERT_EQ(dialog.calls.size(), 2u);
    EXPECT_EQ(dialog.calls[1], "command 503 0");

    EXPECT_TRUE(bar->RemoveMenu(0, MF_BYPOSITION));
    EXPECT_EQ(bar->GetMenuItemCount(), 1u);
    CString text;
    // With Fichier removed, Edition has moved up to position 0.
    bar->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Edition");
}

TEST(Dialog, ModalRunsEndWithTheirButton)
{
    struct Case {
        const char* name;
        int control; // 0: the close box
        int want;
    } const cases[] = {
        {"OK", IDOK, IDOK},
        {"Annuler", IDCANCEL, IDCANCEL},
        {"close box", 0, IDCANCEL},
    };
    for (const Case& c : cases) {
        RecordingDialog dialog;
        // DoModal does not return until the dialog ends, so the closing action is queued
        // beforehand and runs inside the modal loop.
        QTimer::singleShot(0, [&] {
            if (c.control == 0)
                dialog.GetWidget()->close();
            else
                Find<QPushButton>(dialog, ("control" + std::to_string(c.control)).c_str())->click();
        });
        EXPECT_EQ(dialog.DoModal(), c.want) << c.name;
        EXPECT_EQ(dialog.GetWidget(), nullptr) << c.name << ": the window is gone after the run";
    }
}

TEST(Dialog, PaintHandlerDrawsOnTheDialogBackground)
{
    RecordingDialog dialog;
    dialog.Create();
    // grab renders the widget, and so runs OnPaint, without the dialog being shown.
    const QImage picture = ClientOf(dialog)->grab().toImage();
    EXPECT_EQ(picture.pixelColor(15, 85), QColor(255, 0, 0));
    // This is the last pixel inside the box; (30, 85) and (15, 90) below lie just outside it and
    // must keep the background.
    EXPECT_EQ(picture.pixelColor(29, 89), QColor(255, 0, 0));
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // COLORREF stores red in the lowest byte, unlike QColor's own packed form, so the colour is
    // passed on by its parts.
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
    EXPECT_EQ(picture.pixelColor(30, 85), QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
    EXPECT_EQ(picture.pixelColor(15, 90), QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
}

TEST(Dialog, MouseReachesTheHandlersInClientCoordinates)
{
    RecordingDialog dialog;
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    DoubleClickLeft(ClientOf(dialog), QPoint(40, 25));
    // The second press arrives as a double click in place of a second "down", and it still has its
    // own release.
    const std::vector<std::string> want = {"down 40,25", "up 40,25", "double 40,25", "up 40,25"};
    EXPECT_EQ(dialog.calls, want);
}

TEST(Dialog, PostedMessagesArriveLaterAndNotAfterTheWindowIsGone)
{
    // Held by pointer so that the dialog can be destroyed in the middle of the test.
    auto dialog = std::make_unique<RecordingDialog>();
    dialog->Create();
    dialog->PostMessage(WM_COMMAND, MAKEWPARAM(600, 0), 0);
    EXPECT_TRUE(dialog->calls.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(dialog->calls.size(), 1u);
    EXPECT_EQ(dialog->calls[0], "command 600 0");

    dialog->PostMessage(WM_COMMAND, MAKEWPARAM(601, 0), 0);
    // Command 601 is still in the queue when its target goes away.
    dialog.reset();
    QCoreApplication::processEvents(); // must not reach the destroyed dialog
}

TEST(Dialog, MoveWindowSizesTheClientAreaBelowTheMenu)
{
    RecordingDialog dialog;
    dialog.Create();
    CRect window;
    CRect client;
    dialog.GetWindowRect(&window);
    dialog.GetClientRect(&client);
    // The two heights differ by the menu bar, so adding that difference to 200 below leaves a
    // client area exactly 200 high.
    const int menu = window.Height() - client.Height();
    EXPECT_GT(menu, 0) << "the menu bar is outside the client area";
    dialog.MoveWindow(window.left, window.top, 300, 200 + menu);
    dialog.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 300, 200));
}

TEST(MessageBoxes, ApplicationBoxesGetTheButtonsIconAndTheAppName)
{
    ScriptedMessageBoxes boxes;
    AfxSetAppName("Quarvel");
    // The scripted answer serves the first box; the two that follow have none and return IDOK.
    boxes.Answer(IDNO);
    EXPECT_EQ(AfxMessageBox("Enregistrer ?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("Attention"), IDOK);
    EXPECT_EQ(AfxMessageBox("Info", MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(boxes.boxes.size(), 3u);
    // A yes/no box without an icon gets the question mark and a plain box the exclamation mark,
    // while an icon given by the caller is kept.
    EXPECT_EQ(boxes.boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(boxes.boxes[1].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes.boxes[2].type, MB_ICONINFORMATION);
    EXPECT_EQ(boxes.boxes[0].caption, "Quarvel");
    // The name is shared by the whole program, so it is cleared for the tests that follow.
    AfxSetAppName("");
}

namespace {

// A window that a closing dialog reports to.
class ListeningWindow : public CWnd {
public:
    std::vector<std::pair<UINT, WPARAM>> received;

    // Posted messages are delivered through this method too, which is how the report from the
    // dialog ends up in the list.
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Messages from WM_USER upwards are the program's own; those below keep their normal
        // handling.
        if (message >= WM_USER) {
            received.emplace_back(message, wParam);
            return 0;
        }
        return CWnd::SendMessage(message, wParam, lParam);
    }
};

// A dialog whose close box only tells another window, which decides.
class ReportingDialog : public RecordingDialog {
public:
    // The listener is borrowed and not owned, so it has to outlive the dialog.
    explicit ReportingDialog(CWnd* listener) : m_listener(listener) {}
    // The base handler is not called, which is what keeps the dialog open. Posting lets the close
    // event finish before the listener reacts.
    void OnClose() override { m_listener->PostMessage(WM_USER + 5, 1, 0); }

private:
    CWnd* m_listener;
};

} // namespace

TEST(Dialog, ACloseBoxCanLeaveTheWindowOpenAndReportInstead)
{
    // Declared before the dialog, so it is destroyed after it.
    ListeningWindow view;
    ReportingDialog dialog(&view);
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    dialog.GetWidget()->close();
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(view.received.empty()) << "posted, not sent";
    QCoreApplication::processEvents();
    ASSERT_EQ(view.received.size(), 1u);
    EXPECT_EQ(view.received[0], std::make_pair(UINT(WM_USER + 5), WPARAM(1)));
    EXPECT_TRUE(dialog.IsWindowVisible());
    // Since the close box no longer ends this dialog, the window has to be destroyed explicitly.
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(dialog.GetWidget(), nullptr);
}
