/*
 * Checks a dialog that shows a cell's origin and lets its three intervals be edited. Prepare fills
 * the members that the fields are loaded from, then a lambda edits the fields and closes the
 * dialog. Accepted text comes back as integers in the interval members, cancelled text is dropped,
 * and refused text brings up a message and leaves the dialog open for another try.
 */
#include "modeler/CellIntervalDlg.h"

#include "modeler/DialogChecks.h"
#include "tests/desktop/DialogTesting.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace
{

void Prepare(CCellIntervalDlg& dialog)
{
    // The negative origin checks that the sign is shown. Tests below compare against these
    // numbers, so a change here must be carried into them.
    dialog.originX = 0;
    dialog.originY = -500;
    dialog.originZ = 333;
    dialog.intervalX = 333;
    dialog.intervalY = 250;
    dialog.intervalZ = 334;
}

} // namespace

TEST(CellIntervalDlg, ShowsTheOriginReadOnlyAndGivesTheEditedIntervals)
{
    CCellIntervalDlg dialog;
    Prepare(dialog);
    const int answer = RunModal(dialog, [&] {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, "Intervalles de la cellule");
        const struct {
            int id;
            const char* text;
            bool readOnly;
        } fields[] = {{IDC_ORIGIN_X, "0", true},      {IDC_ORIGIN_Y, "-500", true},   {IDC_ORIGIN_Z, "333", true},
                      {IDC_INTERVAL_X, "333", false}, {IDC_INTERVAL_Y, "250", false}, {IDC_INTERVAL_Z, "334", false}};
        for (const auto& f : fields) {
            EXPECT_EQ(TextOf(dialog, f.id), f.text) << f.id;
            EXPECT_EQ(EditOf(dialog, f.id)->isReadOnly(), f.readOnly) << f.id;
        }
        // The spaces around the number must be tolerated: " 400 " comes back as 400, while the two
        // untouched intervals keep 333 and 334.
        dialog.SetDlgItemText(IDC_INTERVAL_Y, " 400 ");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(dialog.intervalX, 333);
    EXPECT_EQ(dialog.intervalY, 400);
    EXPECT_EQ(dialog.intervalZ, 334);
    EXPECT_EQ(dialog.originY, -500);
}

TEST(CellIntervalDlg, CancelGivesNothingBack)
{
    CCellIntervalDlg dialog;
    Prepare(dialog);
    const int answer = RunModal(dialog, [&] {
        dialog.SetDlgItemText(IDC_INTERVAL_X, "900");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(dialog.intervalX, 333);
}

TEST(CellIntervalDlg, RefusedIntervalsKeepTheDialogOpen)
{
    // Text that doesn't give an int gets the whole-number message, including 2147483648, one past
    // the largest 32-bit int. Text that parses but is out of bounds gets INTERVAL_MESSAGE: 0 and
    // -20 are too small, and 1000001 is one millimetre over a kilometre.
    const struct {
        const char* name;
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {"letters", IDC_INTERVAL_X, "abc", "Tapez un nombre entier."},
        {"empty", IDC_INTERVAL_Y, "", "Tapez un nombre entier."},
        {"decimals", IDC_INTERVAL_Z, "12.5", "Tapez un nombre entier."},
        {"beyond the int range", IDC_INTERVAL_X, "2147483648", "Tapez un nombre entier."},
        // The planes of an axis must keep rising, and stay inside the int range.
        {"no interval", IDC_INTERVAL_Y, "0", INTERVAL_MESSAGE},
        {"negative", IDC_INTERVAL_Z, "-20", INTERVAL_MESSAGE},
        {"beyond a kilometre", IDC_INTERVAL_X, "1000001", INTERVAL_MESSAGE},
    };
    for (const auto& c : cases) {
        // Created anew for each case, so the count below covers a single refusal.
        ScriptedMessageBoxes boxes;
        CCellIntervalDlg dialog;
        Prepare(dialog);
        // The "1" is the valid text that follows the refused one; it must be accepted with no
        // second message, which also shows that 1 is an allowed interval.
        const int answer =
            RunModal(dialog, [&] { RefuseThenAccept(dialog, boxes, c.id, c.text, c.message, "1", c.name); });
        EXPECT_EQ(answer, IDOK) << c.name;
        EXPECT_EQ(boxes.boxes.size(), 1u) << c.name;
    }
}

TEST(CellIntervalDlg, Picture)
{
    CCellIntervalDlg dialog;
    Prepare(dialog);
    const QImage picture = ShownPicture(dialog, "cell_interval_dialog.png");
    // A null picture has nothing to search for text, so the test stops here.
    ASSERT_FALSE(picture.isNull());
    // Every field shows its length, each beside its label and unit.
    ExpectFieldsShown(picture, dialog,
                      {IDC_ORIGIN_X, IDC_ORIGIN_Y, IDC_ORIGIN_Z, IDC_INTERVAL_X, IDC_INTERVAL_Y, IDC_INTERVAL_Z});
    ExpectTextsWritten(picture, dialog,
                       {"Origine en X", "Origine en Y", "Origine en Z", "Intervalle en X", "Intervalle en Y",
                        "Intervalle en Z", "mm", "OK", "Annuler"});
}
