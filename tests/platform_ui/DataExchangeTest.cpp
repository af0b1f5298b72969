/*
 * Runs a small dialog through the exchange between its edit controls and its member variables, in
 * both directions. Creating the dialog loads the members into the controls; OK or UpdateData(TRUE)
 * reads them back, and a value that cannot be accepted brings up a message and leaves the dialog
 * open. ScriptedMessageBoxes records those messages so the tests can inspect them. The order of
 * the calls in DoDataExchange decides which fields are already stored when a refusal stops the
 * exchange.
 */
#include "platform/ui/DataExchange.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <string>

namespace
{

const DialogTemplate FIELDS_TEMPLATE{
    901,
    "Champs",
    "MS Sans Serif",
    8,
    150,
    70,
    {
        {DLG_EDITTEXT, 1051, nullptr, 7, 5, 60, 12},
        {DLG_EDITTEXT, 1003, nullptr, 7, 20, 60, 12},
        {DLG_EDITTEXT, 1018, nullptr, 7, 35, 60, 12},
        {DLG_DEFPUSHBUTTON, IDOK, "OK", 93, 50, 50, 14},
    },
};

// A signed field, an unsigned field and a text of at most 6 characters.
class FieldsDialog : public CDialog
{
  public:
    FieldsDialog() : CDialog(FIELDS_TEMPLATE) {}

    // The starting values differ from the values typed in the tests, so a member that was left
    // alone can be recognised.
    int interval = -25;
    UINT cells = 12;
    CString conductivity = "0.84";

  protected:
    // The same calls serve loading and saving; pDX carries the direction.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1051, interval);
        DDX_Text(pDX, 1003, cells);
        DDX_Text(pDX, 1018, conductivity);
        // The length check follows the exchange of its own field, as MFC requires, so that a
        // refusal points at the right control.
        DDV_MaxChars(pDX, conductivity, 6);
    }
};

// The cast is unchecked, so id must belong to an edit control of the dialog.
QLineEdit* LineEdit(CDialog& dialog, int id)
{
    return static_cast<CEdit*>(dialog.GetDlgItem(id))->GetLineEdit();
}

// Sets the text as the program would, without going through the keyboard.
void Put(CDialog& dialog, int id, const char* text)
{
    dialog.GetDlgItem(id)->SetWindowText(text);
}

} // namespace

TEST(DataExchange, InitialisationLoadsTheFields)
{
    FieldsDialog dialog;
    dialog.Create();
    EXPECT_EQ(LineEdit(dialog, 1051)->text(), "-25");
    EXPECT_EQ(LineEdit(dialog, 1003)->text(), "12");
    EXPECT_EQ(LineEdit(dialog, 1018)->text(), "0.84");
}

TEST(DataExchange, WholeNumbersAreReadOrRefusedWithTheirMessage)
{
    // The number rows sit on the edges of the types: 2147483648 is one above INT_MAX and
    // 4294967296 one above UINT_MAX, so both are refused, while INT_MIN and 4294967295 pass.
    struct Case {
        const char* name;
        const char* interval;
        const char* cells;
        bool accepted;
        const char* message; // when refused
        // A refused field keeps its starting value. With "10" and "-1" the interval is stored
        // first, so 10 and 12 are expected; with "12a" the exchange stops at once and leaves -25
        // and 12.
        int wantInterval;
        UINT wantCells;
    } const cases[] = {
        {"plain", "150", "3", true, nullptr, 150, 3},
        {"blanks around", " -40 ", " 7 ", true, nullptr, -40, 7},
        {"plus sign", "+5", "0", true, nullptr, 5, 0},
        {"largest unsigned", "-2147483648", "4294967295", true, nullptr, INT_MIN, 4294967295u},
        {"letters after", "12a", "3", false, "Tapez un nombre entier.", -25, 12},
        {"empty signed", "", "3", false, "Tapez un nombre entier.", -25, 12},
        {"two numbers", "4 2", "3", false, "Tapez un nombre entier.", -25, 12},
        {"beyond int", "2147483648", "3", false, "Tapez un nombre entier.", -25, 12},
        {"decimal", "1.5", "3", false, "Tapez un nombre entier.", -25, 12},
        {"negative unsigned", "10", "-1", false, "Veuillez entrer un entier positif.", 10, 12},
        {"beyond unsigned", "10", "4294967296", false, "Veuillez entrer un entier positif.", 10, 12},
        {"empty unsigned", "10", "", false, "Veuillez entrer un entier positif.", 10, 12},
    };
    for (const Case& c : cases) {
        // A new recorder per case makes the count of boxes below belong to this case alone.
        ScriptedMessageBoxes boxes;
        FieldsDialog dialog;
        dialog.Create();
        dialog.ShowWindow(SW_SHOW);
        Put(dialog, 1051, c.interval);
        Put(dialog, 1003, c.cells);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_EQ(dialog.IsWindowVisible(), c.accepted ? FALSE : TRUE) << c.name << ": a refusal keeps it open";
        EXPECT_EQ(dialog.interval, c.wantInterval) << c.name;
        EXPECT_EQ(dialog.cells, c.wantCells) << c.name;
        if (c.accepted) {
            EXPECT_TRUE(boxes.boxes.empty()) << c.name;
            // An accepted row has no message to compare.
            continue;
        }
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.name << ": the first refusal stops the exchange";
        EXPECT_EQ(boxes.boxes[0].text, c.message) << c.name;
        // The type also holds the button bits, so the mask leaves only the icon.
        EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION)) << c.name;
    }
}

TEST(DataExchange, ARefusedFieldTakesTheFocusWithItsTextSelected)
{
    ScriptedMessageBoxes boxes;
    FieldsDialog dialog;
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    // Qt gives keyboard focus to a widget only in the active window.
    dialog.GetWidget()->activateWindow();
    Put(dialog, 1003, "abc");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(LineEdit(dialog, 1003)->selectedText(), "abc");
    EXPECT_EQ(dialog.interval, -25) << "fields before the refused one are saved";
}

TEST(DataExchange, TextLongerThanItsLimitIsRefusedAtOk)
{
    ScriptedMessageBoxes boxes;
    FieldsDialog dialog;
    dialog.conductivity = "0.84512"; // seven characters, from the program
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(LineEdit(dialog, 1018)->text(), "0.84512") << "the limit does not cut a text put by the program";

    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(dialog.IsWindowVisible());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // \xE8 is the Windows-1252 byte for e grave; the r after it is not a hexadecimal digit, so the
    // escape ends there.
    EXPECT_EQ(boxes.boxes[0].text, "Tapez 6 caract\xE8res au maximum.");

    // The user cannot type beyond the limit but can shorten the text.
    QLineEdit* edit = LineEdit(dialog, 1018);
    // Position 7 is the end of the text, so typing and deleting work on its last characters.
    edit->setCursorPosition(7);
    TypeText(edit, "9");
    EXPECT_EQ(edit->text(), "0.84512");
    PressBackspace(edit);
    PressBackspace(edit);
    // Two deletions leave "0.845", five characters. The first 9 makes six and the second finds no
    // room.
    TypeText(edit, "99");
    EXPECT_EQ(edit->text(), "0.8459") << "room for one again once the text is below the limit";
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.conductivity, "0.8459");
}

TEST(DataExchange, AModalDialogStaysOpenUntilItsFieldsAreAccepted)
{
    ScriptedMessageBoxes boxes;
    FieldsDialog dialog;
    int step = 0;
    // DoModal blocks until the dialog ends, so the user's actions have to run from its event loop.
    // A std::function held in a variable can queue itself again, and the captured locals outlive
    // the run because DoModal returns first.
    std::function<void()> act = [&] {
        if (step == 0) {
            Put(dialog, 1003, "-4");
            // Controls are named "control" plus their identifier, and IDOK is 1.
            dialog.GetWidget()->findChild<QPushButton*>("control1")->click();
        } else {
            Put(dialog, 1003, "4");
            dialog.GetWidget()->findChild<QPushButton*>("control1")->click();
            // The accepted OK ends the run, so nothing more is queued.
            return;
        }
        ++step;
        // Queuing the second attempt lets the first click finish before the next one starts.
        QTimer::singleShot(0, act);
    };
    QTimer::singleShot(0, act);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Veuillez entrer un entier positif.");
    EXPECT_EQ(dialog.cells, 4u);
}
