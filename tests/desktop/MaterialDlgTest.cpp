/*
 * Drives the material dialog through its fields and buttons and compares what it shows and returns
 * with the element it was opened on. Most tests make a material with Brick, lend it to the dialog
 * through its element pointer, and act inside RunModal while the dialog is open, ending with a
 * Press that closes it. An accepted OK leaves a new material in the dialog's result, while cancel
 * or a refused OK leaves null there, and the element itself keeps its texts. Other tests only
 * create the dialog, to check typing and help without a modal loop, or call the diffusivity
 * functions directly.
 */
#include "desktop/MaterialDlg.h"

#include "desktop/MaterialDiffusivity.h"
#include "tests/desktop/DialogTesting.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>

#include <memory>
#include <string>

namespace
{

// The default texts give a round diffusivity: 1.1 / (2000 * 1000) is 0.55 in units of 10-6. The
// caller owns the material and the dialog gets only a raw pointer, so the tests declare the
// element before the dialog, which makes it outlive the dialog.
std::unique_ptr<CMaterial> Brick(const char* conductivity = "1.1", const char* density = "2000",
                                 const char* specificHeat = "1000")
{
    return std::make_unique<CMaterial>(3005, 5, "Brique2", conductivity, density, specificHeat);
}

// Replaces the whole text of a field as the user does: select everything, then type.
void Retype(QLineEdit* edit, const QString& text)
{
    // With everything selected, the first key typed replaces the old text; without this the keys
    // would go in at the cursor and mix with it.
    edit->selectAll();
    TypeText(edit, text);
}

// Fits a Brick() made with its default texts only. The id is compared too, because a copy of the
// material carries -1 instead of 3005.
void ExpectUnchangedBrick(const CMaterial& m)
{
    EXPECT_STREQ(m.name, "Brique2");
    EXPECT_STREQ(m.conductivity, "1.1");
    EXPECT_STREQ(m.density, "2000");
    EXPECT_STREQ(m.specificHeat, "1000");
    EXPECT_EQ(m.id, 3005);
}

} // namespace

TEST(MaterialDlg, OpensOnTheElementsValuesAndCancelGivesNoResult)
{
    auto element = Brick();
    CMaterialDlg dialog;
    dialog.element = element.get();
    // The lambda runs while the dialog is open, and its last Press ends the dialog; the answer is
    // the id of that button.
    const int answer = RunModal(dialog, [&] {
        CString caption;
        dialog.GetWindowText(caption);
        // Expected texts hold single-byte characters: \xE9 is the é of the Windows Western code
        // page, not UTF-8.
        EXPECT_EQ(caption, "Mat\xE9riau");
        EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_NAME), "Brique2");
        EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_CONDUCTIVITY), "1.1");
        EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_DENSITY), "2000");
        EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_SPECIFIC_HEAT), "1000");
        // 1.1 / (2000 * 1000) = 5.5e-7 m²/s, shown in the field's unit of 10-6 m²/s as 0.55.
        EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_DIFFUSIVITY), "0.55");
        EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_EFFUSIVITY), "0.55");
        for (int id :
             {IDC_MATERIAL_DENSITY, IDC_MATERIAL_SPECIFIC_HEAT, IDC_MATERIAL_DIFFUSIVITY, IDC_MATERIAL_EFFUSIVITY})
            EXPECT_TRUE(EditOf(dialog, id)->isReadOnly()) << id;
        // The name and the conductivity are the two fields the user may edit; the checks above
        // cover the read-only ones.
        EXPECT_FALSE(EditOf(dialog, IDC_MATERIAL_CONDUCTIVITY)->isReadOnly());
        EXPECT_FALSE(EditOf(dialog, IDC_MATERIAL_NAME)->isReadOnly());
        EXPECT_FALSE(IsShown(dialog, IDC_MATERIAL_COLOUR_LABEL));
        EXPECT_FALSE(IsShown(dialog, IDC_MATERIAL_COLOUR));
        EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_DIFFUSIVITY_UNIT), "10-6 m\xB2/s");
        // Gives cancel an edit to throw away; with nothing typed, the check that the element is
        // unchanged would prove little.
        Retype(EditOf(dialog, IDC_MATERIAL_NAME), "Autre");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(dialog.result, nullptr);
    ExpectUnchangedBrick(*element);
}

TEST(MaterialDlg, OKGivesANewMaterialWithTheEditedTextsAndLeavesTheElement)
{
    auto element = Brick();
    // Set before the dialog opens, so the last check can tell whether OK touched this flag of the
    // element.
    element->shown = 0;
    CMaterialDlg dialog;
    dialog.element = element.get();
    const int answer = RunModal(dialog, [&] {
        Retype(EditOf(dialog, IDC_MATERIAL_NAME), QString::fromUtf8("Brique rouge é"));
        Retype(EditOf(dialog, IDC_MATERIAL_CONDUCTIVITY), "0.5");
        // 0.5 / (2000 * 1000) = 2.5e-7, so 0.25; the density and specific heat still come from the
        // element.
        EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_DIFFUSIVITY), "0.25") << "computed again on every change";
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    // The result moves out of the dialog into this pointer, so from here on the test owns the new
    // material.
    std::unique_ptr<CMaterial> result = dialog.TakeResult();
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result.get(), element.get());
    // The é typed as Unicode is stored as the single byte E9, the form that the name has in the
    // material.
    EXPECT_STREQ(result->name, "Brique rouge \xE9");
    EXPECT_STREQ(result->conductivity, "0.5");
    EXPECT_STREQ(result->density, "2000");
    EXPECT_STREQ(result->specificHeat, "1000");
    EXPECT_EQ(result->GetColor(), element->GetColor()) << "the element's colour";
    EXPECT_EQ(result->id, -1) << "the copy's own id: the list copies values, not ids";
    EXPECT_EQ(result->idBase, MATERIAL_ID_BASE);
    ExpectUnchangedBrick(*element);
    EXPECT_EQ(element->shown, 0);
}

TEST(MaterialDlg, TheConductivityTakesOnlyNumbersOfSixCharacters)
{
    auto element = Brick();
    CMaterialDlg dialog;
    dialog.element = element.get();
    // Create without a modal loop is enough here: the fields react to typing, and no button has to
    // end the dialog.
    ASSERT_TRUE(dialog.Create());
    QLineEdit* field = EditOf(dialog, IDC_MATERIAL_CONDUCTIVITY);
    // Moves the cursor to the end without selecting, so that the next keys extend "1.1" instead of
    // replacing it.
    field->end(false);
    TypeText(field, "x");
    EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_CONDUCTIVITY), "1.1") << "a letter is undone at once";
    TypeText(field, "5");
    EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_CONDUCTIVITY), "1.15");
    // A comma counts as a decimal separator just as the point does, so "1.15," would hold two of
    // them and the key is undone.
    TypeText(field, ",");
    EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_CONDUCTIVITY), "1.15") << "a second separator is no number";
    // "1.15" already has four characters, so only the 1 and the 2 still fit.
    TypeText(field, "123456");
    EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_CONDUCTIVITY), "1.1512") << "typing stops at 6 characters";

    // With everything selected one backspace empties the field. An empty text is no number, yet it
    // must be allowed, or the user could not clear the field to begin again; the derived fields
    // then show dashes.
    field->selectAll();
    PressBackspace(field);
    EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_CONDUCTIVITY), "") << "an empty field is accepted";
    EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_DIFFUSIVITY), "---");
    EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_EFFUSIVITY), "---");
}

TEST(MaterialDlg, ATooLongConductivityIsRefusedAtOKUntilItIsShortened)
{
    ScriptedMessageBoxes boxes;
    // Seven characters, one more than typing allows. The limit holds for typing and at OK, not for
    // the text the element brings.
    auto element = Brick("1.23456");
    CMaterialDlg dialog;
    dialog.element = element.get();
    const int answer = RunModal(dialog, [&] {
        EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_CONDUCTIVITY), "1.23456") << "the element's text is shown whole";
        Press(dialog, IDOK);
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
        EXPECT_EQ(dialog.result, nullptr);
        // A failed ASSERT returns from the lambda only, not from the test. It guards the reads of
        // boxes[0] below.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "Tapez 6 caract\xE8res au maximum.");
        // The mask keeps the icon bits of the box type, so the buttons it carries do not matter
        // here.
        EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
        QLineEdit* field = EditOf(dialog, IDC_MATERIAL_CONDUCTIVITY);
        EXPECT_EQ(field->selectedText(), "1.23456") << "the field at fault is selected";
        // Drops the selection first, so that the backspace removes just the last character:
        // "1.23456" becomes "1.2345", which has exactly six. With the selection left in place the
        // whole number would go.
        field->end(false);
        PressBackspace(field);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    // Still one box, the one from the first OK: the shortened text was accepted without a message.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    ASSERT_NE(dialog.result, nullptr);
    EXPECT_STREQ(dialog.result->conductivity, "1.2345");
    EXPECT_STREQ(element->conductivity, "1.23456");
}

TEST(MaterialDlg, ARefusedOKLeavesNoResultForALaterCancel)
{
    ScriptedMessageBoxes boxes;
    // A valid number of seven characters, so the length is what makes OK refuse it.
    auto element = Brick("1234567");
    CMaterialDlg dialog;
    dialog.element = element.get();
    const int answer = RunModal(dialog, [&] {
        Press(dialog, IDOK);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(boxes.boxes.size(), 1u);
    // A caller that looks at the result after a cancel must not find the texts of the refused
    // attempt.
    EXPECT_EQ(dialog.result, nullptr);
}

TEST(MaterialDlg, LongReadOnlyPropertiesDoNotBlockOK)
{
    // The user cannot shorten them, so refusing them would leave cancel as the only way out.
    ScriptedMessageBoxes boxes;
    auto element = Brick("0.035", "11340", "12345");
    CMaterialDlg dialog;
    dialog.element = element.get();
    const int answer = RunModal(dialog, [&] {
        // The new name shows that OK really read the fields, while the two read-only texts must
        // come through as the element had them.
        Retype(EditOf(dialog, IDC_MATERIAL_NAME), "Plomb");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_NE(dialog.result, nullptr);
    EXPECT_STREQ(dialog.result->name, "Plomb");
    EXPECT_STREQ(dialog.result->density, "11340");
    EXPECT_STREQ(dialog.result->specificHeat, "12345");
}

TEST(MaterialDlg, HelpNamesTheFieldUnderTheRequest)
{
    auto element = Brick();
    CMaterialDlg dialog;
    dialog.element = element.get();
    ASSERT_TRUE(dialog.Create());
    // The five number fields have help topics of their own; the name, the OK button and the
    // control number 0 all lead to the general topic 12007.
    const struct {
        int control;
        DWORD context;
    } cases[] = {
        {IDC_MATERIAL_CONDUCTIVITY, 13090},
        {IDC_MATERIAL_DENSITY, 13100},
        {IDC_MATERIAL_SPECIFIC_HEAT, 13070},
        {IDC_MATERIAL_DIFFUSIVITY, 13110},
        {IDC_MATERIAL_EFFUSIVITY, 13120},
        {IDC_MATERIAL_NAME, 12007},
        {IDOK, 12007},
        {0, 12007},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so that a count of 1 stands for this request alone.
        RecordingHelp help;
        AskHelp(dialog, c.control);
        ASSERT_EQ(help.requests.size(), 1u) << c.control;
        EXPECT_EQ(help.requests[0], std::make_pair(c.context, static_cast<UINT>(HELP_CONTEXT))) << c.control;
    }

    // The help key itself, over the focused field.
    dialog.ShowWindow(SW_SHOW);
    RecordingHelp help;
    // A field takes the keyboard focus only in a shown window, hence ShowWindow first. The loop
    // above asks for help by control number; this part goes through the key press.
    dialog.GetDlgItem(IDC_MATERIAL_CONDUCTIVITY)->SetFocus();
    PressKey(EditOf(dialog, IDC_MATERIAL_CONDUCTIVITY), Qt::Key_F1);
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].first, 13090u);
}

TEST(MaterialDlg, DiffusivityText)
{
    // For 1.75, 2000 and 1000 the value is 0.875, rounded to 0.88, and "1,75" gives the same. For
    // 0.04, 30 and 1400 it is 0.04 / 42000 = 9.52e-7, so 0.95. One text that is empty or no number
    // turns the whole answer into dashes.
    const struct {
        const char* conductivity;
        const char* density;
        const char* specificHeat;
        const char* want;
    } cases[] = {
        {"1.75", "2000", "1000", "0.88"}, {"0.5", "2000", "1000", "0.25"}, {"1,75", "2000", "1000", "0.88"},
        {"0.04", "30", "1400", "0.95"},   {"1.75", "2000", "", "---"},     {"abc", "2000", "1000", "---"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(DiffusivityText(c.conductivity, c.density, c.specificHeat), c.want)
            << c.conductivity << " " << c.density << " " << c.specificHeat;
        // The same texts again, this time read out of a material.
        CMaterial m(3001, 0, "M", c.conductivity, c.density, c.specificHeat);
        EXPECT_STREQ(MaterialDiffusivityText(m), c.want);
        EXPECT_STREQ(MaterialEffusivityText(m), c.want);
    }
    // A density of 0: the 1e-7 keeps the quotient finite, and very large.
    bool ok = false;
    // 1.75 / 1e-7 in units of 10-6 is about 1.75e13, well above the limit tested. ok also shows
    // that so large a value is still written as text that reads back as a number.
    const float huge = CTextString(DiffusivityText("1.75", "0", "1000")).ToFloat(&ok);
    EXPECT_TRUE(ok);
    EXPECT_GT(huge, 1e12f);
}

TEST(MaterialDlg, Picture)
{
    auto element = Brick();
    CMaterialDlg dialog;
    dialog.element = element.get();
    const QImage picture = ShownPicture(dialog, "material_dialog.png");
    ASSERT_FALSE(picture.isNull());
    // The name, the three values and the two derived ones in their fields, each with its label and
    // unit; the colour's label and box stay hidden.
    ExpectFieldsShown(picture, dialog,
                      {IDC_MATERIAL_NAME, IDC_MATERIAL_CONDUCTIVITY, IDC_MATERIAL_SPECIFIC_HEAT, IDC_MATERIAL_DENSITY,
                       IDC_MATERIAL_DIFFUSIVITY, IDC_MATERIAL_EFFUSIVITY});
    // Goes over the labels and units one by one; the message carries the number and text of a
    // control whose writing is not found in the picture.
    for (int id : {IDC_MATERIAL_NAME_LABEL, IDC_MATERIAL_CONDUCTIVITY_LABEL, IDC_MATERIAL_CONDUCTIVITY_UNIT,
                   IDC_MATERIAL_SPECIFIC_HEAT_LABEL, IDC_MATERIAL_SPECIFIC_HEAT_UNIT, IDC_MATERIAL_DENSITY_LABEL,
                   IDC_MATERIAL_DENSITY_UNIT, IDC_MATERIAL_DIFFUSIVITY_LABEL, IDC_MATERIAL_DIFFUSIVITY_UNIT,
                   IDC_MATERIAL_EFFUSIVITY_LABEL, IDC_MATERIAL_EFFUSIVITY_UNIT})
        ExpectWritten(picture, ControlRect(dialog, id),
                      "label " + std::to_string(id) + " \"" + TextOf(dialog, id) + "\"");
    EXPECT_FALSE(IsShown(dialog, IDC_MATERIAL_COLOUR_LABEL));
    EXPECT_FALSE(IsShown(dialog, IDC_MATERIAL_COLOUR));
}

TEST(MaterialDlg, ALineEndPastedIntoTheNameBecomesASpace)
{
    // The name ends its line in the document and data files: a line end would split that line.
    auto element = Brick();
    CMaterialDlg dialog;
    dialog.element = element.get();
    const int answer = RunModal(dialog, [&] {
        // Pasting is a way for a line end to reach this one-line field, so the test goes through
        // the clipboard instead of setting the text.
        QLineEdit* name = EditOf(dialog, IDC_MATERIAL_NAME);
        name->setText(QString());
        QGuiApplication::clipboard()->setText("Brique\r\npleine\n");
        name->paste();
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    ASSERT_NE(dialog.result, nullptr);
    // Each line-end character becomes one space: "\r\n" gives the two in the middle and the last
    // "\n" the one at the end.
    EXPECT_STREQ(dialog.result->name, "Brique  pleine ");
}

TEST(MaterialDlg, AConductivityThatIsNoNumberSurvivesTyping)
{
    // A material can hold any text (one written by an older program, or pasted into a list):
    // each keystroke is taken back to that text, which is then left as it is.
    struct Case {
        // The dialog opens on conductivity, keys are typed at its end, and shown is what must
        // remain: the opening text, even for a digit, since "n/a5" and "1..23" are no numbers
        // either.
        const char* conductivity;
        const char* keys;
        const char* shown;
    } cases[] = {
        {"n/a", "x", "n/a"},
        {"n/a", "5", "n/a"},
        {"1..2", "3", "1..2"},
    };
    for (const Case& c : cases) {
        auto element = Brick(c.conductivity);
        CMaterialDlg dialog;
        dialog.element = element.get();
        const int answer = RunModal(dialog, [&] {
            QLineEdit* field = EditOf(dialog, IDC_MATERIAL_CONDUCTIVITY);
            field->setFocus();
            // Puts the cursor behind the old text, so the key would extend it rather than replace
            // it.
            field->end(false);
            TypeText(field, c.keys);
            EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_CONDUCTIVITY), c.shown) << c.conductivity << " + " << c.keys;
            EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_DIFFUSIVITY), "---") << c.conductivity;
            // Replaced by a number, the field takes numbers only again.
            Retype(field, "0.5x");
            EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_CONDUCTIVITY), "0.5") << c.conductivity;
            Press(dialog, IDOK);
        });
        EXPECT_EQ(answer, IDOK) << c.conductivity;
        ASSERT_NE(dialog.result, nullptr) << c.conductivity;
        EXPECT_STREQ(dialog.result->conductivity, "0.5");
        EXPECT_STREQ(element->conductivity, c.conductivity);
    }
}

TEST(MaterialDlg, TextTypedAfterANumberLeavesTheNumber)
{
    // "n/a" typed after "1.75": the letters are taken back, and so is the '/', after which no
    // typing could give a number.
    auto element = Brick("");
    CMaterialDlg dialog;
    dialog.element = element.get();
    const int answer = RunModal(dialog, [&] {
        QLineEdit* field = EditOf(dialog, IDC_MATERIAL_CONDUCTIVITY);
        field->setFocus();
        // Each refused key would make a text of only five characters, so the limit of six is not
        // what stops them.
        TypeText(field, "1.75n/a");
        EXPECT_EQ(TextOf(dialog, IDC_MATERIAL_CONDUCTIVITY), "1.75");
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    ASSERT_NE(dialog.result, nullptr);
    EXPECT_STREQ(dialog.result->conductivity, "1.75");
}

TEST(MaterialDlg, OKTakesOnlyAConductivityThatIsANumberAsAWhole)
{
    // Typing has to let "1e" pass, since "1e5" may follow, so OK must check that the number is
    // complete. "2,5e-" and "1.75/" have five characters, which keeps the length check out of
    // these cases.
    struct Case {
        const char* element; // the conductivity the dialog opens on
        const char* keys;    // typed at its end
    } cases[] = {
        {"1", "e"},    // an exponent begun
        {"2,5", "e-"}, // and its sign
        {"n/a", ""},   // brought by the element
        {"1.75/", ""},
    };
    for (const Case& c : cases) {
        ScriptedMessageBoxes boxes;
        auto element = Brick(c.element);
        CMaterialDlg dialog;
        dialog.element = element.get();
        const int answer = RunModal(dialog, [&] {
            QLineEdit* field = EditOf(dialog, IDC_MATERIAL_CONDUCTIVITY);
            field->setFocus();
            field->end(false);
            TypeText(field, c.keys);
            Press(dialog, IDOK);
            EXPECT_TRUE(dialog.IsWindowVisible()) << c.element << c.keys << ": the dialog stays open";
            EXPECT_EQ(dialog.result, nullptr) << c.element << c.keys;
            ASSERT_EQ(boxes.boxes.size(), 1u) << c.element << c.keys;
            // A text of allowed length that is no number gets a message of its own, not the one
            // about six characters.
            EXPECT_EQ(boxes.boxes[0].text, MATERIAL_NUMBER_MESSAGE);
            EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
            EXPECT_EQ(field->selectedText(), field->text()) << "the field at fault is selected";
            // Corrects the text in the same open dialog, to show that a refusal does not spoil the
            // next OK.
            Retype(field, "0.5");
            Press(dialog, IDOK);
        });
        EXPECT_EQ(answer, IDOK) << c.element << c.keys;
        ASSERT_NE(dialog.result, nullptr) << c.element << c.keys;
        EXPECT_STREQ(dialog.result->conductivity, "0.5");
    }
}
