/*
 * Exercises the dialog that sets a model's cell counts and its lengths in millimetres along three
 * axes. The opener fills six members, the dialog shows them as texts, and OK writes them back once
 * the checks pass, while Cancel leaves them alone. The refusal tests script the message boxes
 * before running the dialog and then expect it to stay open until a sound value is entered.
 */
#include "modeler/DimensionDlg.h"

#include "modeler/DialogChecks.h"
#include "tests/desktop/DialogTesting.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Six different numbers, so that two fields exchanged by mistake would show. They also form a
// sound model: 60 cells, each far longer than 1 mm.
void Prepare(CDimensionDlg& dialog)
{
    dialog.cellsX = 3;
    dialog.cellsY = 4;
    dialog.cellsZ = 5;
    dialog.dimensionX = 1000;
    dialog.dimensionY = 2000;
    dialog.dimensionZ = 3000;
}

// The wording is written out here, so a change of this message in the dialog makes the refusal
// cases fail.
const char* const UNSIGNED_MESSAGE = "Veuillez entrer un entier positif.";

} // namespace

TEST(DimensionDlg, ShowsWhatTheOpenerSet)
{
    CDimensionDlg dialog;
    Prepare(dialog);
    const int answer = RunModal(dialog, [&] {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, "Dimensionnement");
        const struct {
            int id;
            const char* text;
        } fields[] = {{IDC_DIMENSION_CELLS_X, "3"},   {IDC_DIMENSION_CELLS_Y, "4"},   {IDC_DIMENSION_CELLS_Z, "5"},
                      {IDC_DIMENSION_SIZE_X, "1000"}, {IDC_DIMENSION_SIZE_Y, "2000"}, {IDC_DIMENSION_SIZE_Z, "3000"}};
        for (const auto& f : fields)
            EXPECT_EQ(TextOf(dialog, f.id), f.text) << f.id;
        // Digits only.
        QLineEdit* count = EditOf(dialog, IDC_DIMENSION_CELLS_X);
        // With the caret at the end, the 0 typed below makes 30 out of 3.
        count->end(false);
        // None of these three characters is a digit, so the field must still read 3. The 0 that
        // follows shows that typing does reach it.
        TypeText(count, "-a.");
        EXPECT_EQ(TextOf(dialog, IDC_DIMENSION_CELLS_X), "3");
        TypeText(count, "0");
        EXPECT_EQ(TextOf(dialog, IDC_DIMENSION_CELLS_X), "30");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(answer, IDCANCEL);
    // The field read 30 when the dialog was cancelled, yet the member keeps the 3 of the opener.
    EXPECT_EQ(dialog.cellsX, 3u) << "cancel gives nothing back";
}

TEST(DimensionDlg, OKGivesTheEditedValues)
{
    CDimensionDlg dialog;
    Prepare(dialog);
    const int answer = RunModal(dialog, [&] {
        // Selecting first makes "10" replace the 4 instead of following it.
        EditOf(dialog, IDC_DIMENSION_CELLS_Y)->selectAll();
        TypeText(EditOf(dialog, IDC_DIMENSION_CELLS_Y), "10");
        EditOf(dialog, IDC_DIMENSION_SIZE_Z)->selectAll();
        TypeText(EditOf(dialog, IDC_DIMENSION_SIZE_Z), "250");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(dialog.cellsX, 3u);
    EXPECT_EQ(dialog.cellsY, 10u);
    EXPECT_EQ(dialog.cellsZ, 5u);
    EXPECT_EQ(dialog.dimensionX, 1000u);
    EXPECT_EQ(dialog.dimensionY, 2000u);
    EXPECT_EQ(dialog.dimensionZ, 250u);
}

// Puts one bad text into an otherwise sound model, expects the matching message, then repairs the
// field with 500 and expects OK. The limit per axis comes before the total: 100000 cells in Z give
// the count message although the total is exceeded too. Five cells in 4 mm would be 0.8 mm each,
// and 4294967296 is one more than 32 bits can hold.
TEST(DimensionDlg, RefusedFieldsKeepTheDialogOpen)
{
    const struct {
        const char* name;
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {"empty count", IDC_DIMENSION_CELLS_Y, "", UNSIGNED_MESSAGE},
        {"letters", IDC_DIMENSION_SIZE_X, "1e3", UNSIGNED_MESSAGE},
        {"negative", IDC_DIMENSION_CELLS_Z, "-2", UNSIGNED_MESSAGE},
        {"beyond the unsigned range", IDC_DIMENSION_SIZE_Y, "4294967296", UNSIGNED_MESSAGE},
        // A model must stay sound: no division by a zero count, cells of at least 1 mm, a model
        // that a document file can hold.
        {"no cells", IDC_DIMENSION_CELLS_X, "0", CELL_COUNT_MESSAGE},
        {"1000 cells along an axis", IDC_DIMENSION_CELLS_Y, "1000", CELL_COUNT_MESSAGE},
        {"more than a million cells", IDC_DIMENSION_CELLS_Z, "100000", CELL_COUNT_MESSAGE},
        {"too many in all", IDC_DIMENSION_CELLS_Z, "999", TOTAL_CELLS_MESSAGE},
        {"no dimension", IDC_DIMENSION_SIZE_X, "0", DIMENSION_MESSAGE},
        {"cells under 1 mm", IDC_DIMENSION_SIZE_Z, "4", DIMENSION_MESSAGE},
        {"beyond a kilometre", IDC_DIMENSION_SIZE_Y, "1000001", DIMENSION_MESSAGE},
    };
    for (const auto& c : cases) {
        ScriptedMessageBoxes boxes;
        CDimensionDlg dialog;
        Prepare(dialog);
        // With 400 cells in Y, 999 in Z gives 3 x 400 x 999 = 1,198,800 cells, each axis within
        // its limit but the total too large; with 4 it would be 11,988. The length grows along, so
        // that cells stay at least 1 mm long and the repair to 500 holds for each case.
        dialog.cellsY = 400;
        dialog.dimensionY = 4000;
        const int answer =
            RunModal(dialog, [&] { RefuseThenAccept(dialog, boxes, c.id, c.text, c.message, "500", c.name); });
        EXPECT_EQ(answer, IDOK) << c.name;
        // One box for the refusal and none for the repaired value.
        EXPECT_EQ(boxes.boxes.size(), 1u) << c.name;
    }
}

// Sits on the limits: 999 cells in 999 mm are exactly 1 mm each, the Z length is the greatest
// allowed, and 999 x 1 x 999 makes 998,001 cells. The first OK fails on 1001 cells in Z, the
// second succeeds in the same session.
TEST(DimensionDlg, TheLargestSoundModelIsAccepted)
{
    CDimensionDlg dialog;
    dialog.cellsX = 999;
    dialog.cellsY = 1;
    dialog.cellsZ = 1001;
    dialog.dimensionX = 999;
    dialog.dimensionY = 1;
    dialog.dimensionZ = MODEL_LENGTH_LIMIT;
    ScriptedMessageBoxes boxes;
    const int answer = RunModal(dialog, [&] {
        // Sets the text directly, without going through the keyboard.
        dialog.SetDlgItemText(IDC_DIMENSION_CELLS_Z, "1001");
        Press(dialog, IDOK);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        dialog.SetDlgItemText(IDC_DIMENSION_CELLS_Z, "999");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(dialog.cellsZ, 999u) << "999 x 1 x 999 cells of 1 mm and more";
}

TEST(DimensionDlg, Picture)
{
    CDimensionDlg dialog;
    Prepare(dialog);
    const QImage picture = ShownPicture(dialog, "dimension_dialog.png");
    // The checks below read this picture, so the test stops here if there is none.
    ASSERT_FALSE(picture.isNull());
    // Every field shows its count or length, each beside its label.
    ExpectFieldsShown(picture, dialog,
                      {IDC_DIMENSION_CELLS_X, IDC_DIMENSION_CELLS_Y, IDC_DIMENSION_CELLS_Z, IDC_DIMENSION_SIZE_X,
                       IDC_DIMENSION_SIZE_Y, IDC_DIMENSION_SIZE_Z});
    ExpectTextsWritten(picture, dialog,
                       {"Nombre de cellules en X", "Nombre de cellules en Y", "Nombre de cellules en Z",
                        "Dimension en X", "Dimension en Y", "Dimension en Z", "mm", "OK", "Annuler"});
}
