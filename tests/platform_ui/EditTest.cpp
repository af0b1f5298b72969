/*
 * Types into the line edit behind a CEdit and checks what the control reports through its window
 * interface: text, selection, notifications and undo. Each test builds its own control, so no
 * state passes between them. A notify handler is set at the point from which changes should count,
 * and text is read back with TextOf.
 */
#include "platform/ui/Edit.h"

#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

namespace {

CString TextOf(const CWnd& wnd)
{
    CString s;
    wnd.GetWindowText(s);
    return s;
}

struct Recorder {
    std::vector<std::pair<UINT, int>> notes;
    std::vector<std::string> textsAtChange;
};

} // namespace

TEST(Edit, EveryKeystrokeIsNotifiedAsUpdateThenChange)
{
    CEdit edit;
    edit.SetDlgCtrlID(1042);
    Recorder rec;
    edit.SetNotifyHandler([&](UINT code, int id) {
        rec.notes.emplace_back(code, id);
        // The text is read inside the handler, which shows that it is already the new one when
        // EN_CHANGE arrives. Three keystrokes give three pairs of notes.
        if (code == EN_CHANGE)
            rec.textsAtChange.push_back(TextOf(edit).str());
    });
    TypeText(edit.GetLineEdit(), "12");
    PressBackspace(edit.GetLineEdit());
    const std::vector<std::pair<UINT, int>> expected = {{EN_UPDATE, 1042}, {EN_CHANGE, 1042}, {EN_UPDATE, 1042},
                                                        {EN_CHANGE, 1042}, {EN_UPDATE, 1042}, {EN_CHANGE, 1042}};
    EXPECT_EQ(rec.notes, expected);
    EXPECT_EQ(rec.textsAtChange, (std::vector<std::string>{"1", "12", "1"}));
}

TEST(Edit, UndoTakesBackTheLastChangeOnlyAndASecondUndoRedoesIt)
{
    CEdit edit;
    TypeText(edit.GetLineEdit(), "1.5");
    EXPECT_TRUE(edit.CanUndo());
    // Emptying the buffer cuts off the typing of "1.5", so the x alone is left to undo.
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());
    TypeText(edit.GetLineEdit(), "x");
    EXPECT_EQ(TextOf(edit), "1.5x");
    edit.SendMessage(EM_UNDO);
    EXPECT_EQ(TextOf(edit), "1.5");
    edit.SendMessage(EM_UNDO);
    EXPECT_EQ(TextOf(edit), "1.5x") << "undoing the undo";
    edit.SendMessage(EM_EMPTYUNDOBUFFER);
    edit.SendMessage(EM_UNDO);
    EXPECT_EQ(TextOf(edit), "1.5x") << "nothing left to undo";
}

TEST(Edit, UndoIsNotifiedLikeAnyChange)
{
    CEdit edit;
    TypeText(edit.GetLineEdit(), "ab");
    int changes = 0;
    // The handler is set after the typing, so only the undo is counted.
    edit.SetNotifyHandler([&](UINT code, int) { changes += code == EN_CHANGE; });
    edit.Undo();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(TextOf(edit), "a");
}

TEST(Edit, WindowTextIsWindows1252AndSettingItEmptiesTheUndoBuffer)
{
    CEdit edit;
    TypeText(edit.GetLineEdit(), "z");
    int changes = 0;
    edit.SetNotifyHandler([&](UINT code, int) { changes += code == EN_CHANGE; });
    edit.SetWindowText("Mat\xE9riau");
    EXPECT_EQ(edit.GetLineEdit()->text(), QString::fromUtf8("Matériau"));
    EXPECT_EQ(TextOf(edit), "Mat\xE9riau");
    EXPECT_EQ(edit.GetWindowTextLength(), 8);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(edit.CanUndo());

    char small[5];
    // Four characters and the terminating zero fill the five bytes, so the text is cut after the
    // accented letter.
    EXPECT_EQ(edit.GetWindowText(small, 5), 4);
    EXPECT_EQ(std::string(small), "Mat\xE9");
    EXPECT_EQ(edit.GetWindowText(small, 0), 0);
}

TEST(Edit, SelectionPositionsBeyondTheTextStandForItsEnd)
{
    struct Case {
        const char* name;
        int start;
        int end;
        int wantStart;
        int wantEnd;
        int wantCaret;
    } cases[] = {
        {"caret past the end", 5, 5, 3, 3, 3},
        {"all", 0, -1, 0, 3, 3},
        {"middle", 1, 2, 1, 2, 2},
        {"backwards", 2, 0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        CEdit edit;
        edit.SetWindowText("1.5");
        edit.SetSel(c.start, c.end);
        // No case expects -9, so a position that GetSel fails to write shows up.
        int s = -9;
        int e = -9;
        edit.GetSel(s, e);
        EXPECT_EQ(s, c.wantStart) << c.name;
        EXPECT_EQ(e, c.wantEnd) << c.name;
        EXPECT_EQ(edit.GetLineEdit()->cursorPosition(), c.wantCaret) << c.name;
        EXPECT_EQ(edit.SendMessage(EM_SCROLLCARET), TRUE);
    }
}

TEST(Edit, ReadOnlyAndTextLimitStopTheKeyboard)
{
    CEdit edit;
    edit.LimitText(3);
    TypeText(edit.GetLineEdit(), "12345");
    EXPECT_EQ(TextOf(edit), "123");
    edit.SetReadOnly(TRUE);
    PressBackspace(edit.GetLineEdit());
    EXPECT_EQ(TextOf(edit), "123");
    edit.SetReadOnly(FALSE);
    PressBackspace(edit.GetLineEdit());
    EXPECT_EQ(TextOf(edit), "12");
}

TEST(Edit, ReplaceSelCanBeUndoneWhenAsked)
{
    CEdit edit;
    edit.SetWindowText("ab");
    edit.SetSel(1, 1);
    edit.ReplaceSel("X", TRUE);
    EXPECT_EQ(TextOf(edit), "aXb");
    edit.Undo();
    EXPECT_EQ(TextOf(edit), "ab");
    // The undo above could itself be undone. A replacement without undo must drop that too, not
    // just add nothing.
    edit.ReplaceSel("Y", FALSE);
    EXPECT_FALSE(edit.CanUndo());
}

TEST(Edit, AControlWhoseWidgetQtDeletedAnswersNothing)
{
    auto parent = std::make_unique<QWidget>();
    // The CEdit outlives its widget here, so each later call has to cope with the line edit being
    // gone.
    CEdit edit(parent.get());
    EXPECT_EQ(edit.GetLineEdit()->parent(), parent.get());
    parent.reset(); // Qt deletes the line edit with its parent
    EXPECT_EQ(edit.GetWidget(), nullptr);
    EXPECT_EQ(edit.SendMessage(EM_UNDO), 0);
    EXPECT_EQ(TextOf(edit), "");
    edit.SetWindowText("ignored");
}
