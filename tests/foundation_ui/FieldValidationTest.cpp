/*
 * Checks which texts pass as numbers of each kind, then how an edit control behaves when its text
 * is checked while it is typed. A key changes the text, the control sends EN_UPDATE, and the
 * handler calls the validation, which keeps the change or undoes it. Since a number grows one
 * character at a time, the beginning of a real number has to pass too, and many cases follow such
 * half-typed texts.
 */
#include "foundation/ui/FieldValidation.h"

#include "platform/ui/Edit.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cstring>

namespace {

// An edit control validated on every change, as the material dialog wires its fields.
struct ValidatedField {
    CEdit edit;
    int kind;
    int maxLength;

    ValidatedField(int k, int max = 32000) : kind(k), maxLength(max)
    {
        // The handler keeps a pointer to this object, so a field must stay where it was built; in
        // a copy it would still refer to the first one.
        edit.SetNotifyHandler([this](UINT code, int) {
            if (code == EN_UPDATE)
                ValidateNumberField(&edit, kind, maxLength);
        });
    }
    CString Text() const
    {
        CString s;
        edit.GetWindowText(s);
        return s;
    }
    void Type(const char* keys) { TypeText(edit.GetLineEdit(), QString::fromLatin1(keys)); }
};

} // namespace

TEST(FieldValidation, TextsOfEachKind)
{
    // Real numbers take a comma or a point, and unfinished ones such as "1e-" pass because more
    // keys can complete them. An empty text passes even for kind -1, while kind 7 refuses "1".
    // Range ends are included: 358 passes and 359 does not.
    struct Case {
        int kind;
        const char* text;
        bool valid;
    } cases[] = {
        {FIELD_INTEGER, "", true},
        {FIELD_INTEGER, "-12", true},
        {FIELD_INTEGER, "1.5", false},
        {FIELD_REAL, "1,", true},
        {FIELD_REAL, "1.5e3", true},
        {FIELD_REAL, "1.5x", false},
        {FIELD_REAL, "1..5", false},
        {FIELD_REAL_0_1, "1.0", true},
        {FIELD_REAL_0_1, "1.01", false},
        {FIELD_REAL_0_1, "0", true},
        {FIELD_REAL_0_1, "-0.1", false},
        {FIELD_INTEGER_0_100, "100", true},
        {FIELD_INTEGER_0_100, "101", false},
        {FIELD_INTEGER_M90_90, "-90", true},
        {FIELD_INTEGER_M90_90, "-91", false},
        {FIELD_INTEGER_M90_90, "90", true},
        {FIELD_INTEGER_0_180, "180", true},
        {FIELD_INTEGER_0_180, "181", false},
        {FIELD_INTEGER_1_358, "0", false},
        {FIELD_INTEGER_1_358, "358", true},
        {FIELD_INTEGER_1_358, "359", false},
        {7, "1", false},
        {-1, "", true},
        // A real number as a whole or the beginning of one, never one with characters after it
        // that no typing can make part of a number.
        {FIELD_REAL, "-", true},
        {FIELD_REAL, "1e-", true},
        {FIELD_REAL, "- 5", true},
        {FIELD_REAL, "1.75/", false},
        {FIELD_REAL, "12#", false},
        {FIELD_REAL, "1,5 2", false},
        {FIELD_REAL, "1e5e", false},
        {FIELD_REAL_0_1, "0.5/", false},
        {FIELD_REAL_0_1, "1e", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidNumberText(c.text, c.kind, 32000), c.valid) << "kind " << c.kind << " \"" << c.text << "\"";
    // The limit itself is allowed: four characters pass with a limit of 4, and the fifth is
    // refused.
    EXPECT_TRUE(IsValidNumberText("1234", FIELD_INTEGER, 4));
    EXPECT_FALSE(IsValidNumberText("12345", FIELD_INTEGER, 4)) << "longer than its limit";
}

TEST(FieldValidation, ALetterTypedIntoANumberIsTakenBackAndTheCaretGoesToTheEnd)
{
    ValidatedField field(FIELD_REAL);
    field.Type("1.5");
    EXPECT_EQ(field.Text(), "1.5");
    field.Type("a");
    EXPECT_EQ(field.Text(), "1.5");
    EXPECT_EQ(field.edit.GetLineEdit()->cursorPosition(), 3) << "position 5 is past the end of \"1.5\"";
    // With the buffer empty after each check, a later refusal can take back only the change made
    // since then, not text already accepted.
    EXPECT_FALSE(field.edit.CanUndo()) << "the undo buffer is emptied after every check";
}

TEST(FieldValidation, ARejectedChangeInTheMiddleRestoresTheFormerText)
{
    ValidatedField field(FIELD_INTEGER_0_100);
    field.Type("10");
    field.edit.SetSel(1, 1);
    field.Type("5"); // "150"
    EXPECT_EQ(field.Text(), "10");
    field.Type("0"); // now "100", caret at the end after the refusal
    EXPECT_EQ(field.Text(), "100");
    // This would make "1000", which is above 100, so the text falls back to "100".
    field.Type("0");
    EXPECT_EQ(field.Text(), "100");
}

TEST(FieldValidation, AcceptedEntriesAsTheUserTypesThem)
{
    // Every key is checked by itself, so a refused one is dropped and the next goes on from the
    // text that was kept: "12a3" loses its "a" and becomes "123". "1,5e-3" gets through because
    // "1,5e" and "1,5e-" are accepted on the way.
    struct Case {
        int kind;
        const char* keys;
        const char* result;
    } cases[] = {
        {FIELD_REAL, "1,", "1,"},
        {FIELD_REAL, "-2.5", "-2.5"},
        {FIELD_REAL, "1,5e-3", "1,5e-3"},
        // "n/a" typed after a number leaves the number alone.
        {FIELD_REAL, "1.75n/a", "1.75"},
        {FIELD_REAL, "0.04/", "0.04"},
        // A lone "-" is no whole number: a negative one is typed digits first.
        {FIELD_INTEGER_M90_90, "-45", "45"},
        {FIELD_INTEGER_1_358, "359", "35"},
        {FIELD_REAL_0_1, "1.01", "1.0"},
        {FIELD_INTEGER, "12a3", "123"},
    };
    for (const Case& c : cases) {
        ValidatedField field(c.kind);
        field.Type(c.keys);
        EXPECT_EQ(field.Text(), c.result) << "kind " << c.kind << " typing " << c.keys;
    }
}

TEST(FieldValidation, ANegativeWholeNumberGetsItsSignLast)
{
    ValidatedField field(FIELD_INTEGER_M90_90);
    field.Type("45");
    // With the digits already there, a sign typed at the front gives "-45" in one step, so the
    // text never has to pass as a lone "-".
    field.edit.SetSel(0, 0);
    field.Type("-");
    EXPECT_EQ(field.Text(), "-45");
    field.edit.SetWindowText("-9");
    field.edit.SetSel(2, 2);
    field.Type("1");
    EXPECT_EQ(field.Text(), "-9") << "-91 is below the range";
}

TEST(FieldValidation, EmptyingTheFieldIsAccepted)
{
    ValidatedField field(FIELD_INTEGER_1_358);
    field.Type("7");
    // The empty text is accepted although the range starts at 1; otherwise the last digit could
    // not be deleted.
    PressBackspace(field.edit.GetLineEdit());
    EXPECT_EQ(field.Text(), "");
}

TEST(FieldValidation, ALimitOfCharactersRefusesTheLongerText)
{
    ValidatedField field(FIELD_INTEGER, 3);
    field.Type("1234");
    EXPECT_EQ(field.Text(), "123");
}

TEST(FieldValidation, WithoutAControlTheAnswerIsFalse)
{
    EXPECT_FALSE(ValidateNumberField(nullptr, FIELD_REAL, 10));
    CEdit edit;
    edit.SetWindowText("abc");
    // The answer tells that there was a control to check, not that its text is a number.
    EXPECT_TRUE(ValidateNumberField(&edit, FIELD_REAL, 10)) << "true even when nothing could be taken back";
}

TEST(FieldValidation, ATextThatIsNoNumberToBeginWithIsLeftAsItIsByTheUndo)
{
    // The field opens on a text that came with the element, not typed: taking a keystroke back
    // restores it, and the restored text is itself refused.
    struct Case {
        const char* start;
        const char* keys;
        const char* result;
    } cases[] = {
        {"n/a", "x", "n/a"},
        {"n/a", "5", "n/a"},
        {"1..5", "0", "1..5"},
        {"abc", "abc", "abc"},
    };
    for (const Case& c : cases) {
        ValidatedField field(FIELD_REAL);
        field.edit.SetWindowText(c.start);
        // Puts the caret behind the opening text, so the keys are added to it: "n/a" and "5" make
        // "n/a5", which is refused and undone.
        field.edit.SetSel(static_cast<int>(std::strlen(c.start)), static_cast<int>(std::strlen(c.start)));
        field.Type(c.keys);
        EXPECT_EQ(field.Text(), c.result) << "\"" << c.start << "\" typing " << c.keys;
        // The check ends after one undo even though the restored text is no number, and the undo
        // buffer is emptied in this case too.
        EXPECT_FALSE(field.edit.CanUndo()) << c.start;
    }
    // Once emptied, or replaced by a number, the field is validated as before.
    ValidatedField field(FIELD_REAL);
    field.edit.SetWindowText("n/a");
    // With everything selected the key replaces the whole text, so the check sees "2" alone and
    // keeps it. From then on a refusal returns to "2" and no longer to "n/a".
    field.edit.GetLineEdit()->selectAll();
    field.Type("2");
    EXPECT_EQ(field.Text(), "2");
    field.Type("x");
    EXPECT_EQ(field.Text(), "2");
}
