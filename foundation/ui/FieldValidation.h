// ValidateNumberField: checks the text of an edit control while the user types and takes back a
// change that makes it invalid, silently (no message, no beep).
//
// It talks to a window (platform/ui), so it lives in foundation_ui, which adds the window layer to
// the foundation for the dialogs of the window programs.
#pragma once

#include "platform/ui/Wnd.h"

// Validation kinds: what a non-empty text must be (bounds inclusive).
enum FieldKind {
    FIELD_INTEGER = 0,        // a whole number (CTextString::ToInt reads it)
    FIELD_REAL = 1,           // a number (CTextString::ToFloat reads it), or the beginning of one
    FIELD_REAL_0_1 = 2,       // the same, from 0 to 1
    FIELD_INTEGER_0_100 = 3,  // a whole number from 0 to 100
    FIELD_INTEGER_M90_90 = 4, // a whole number from -90 to 90
    FIELD_INTEGER_0_180 = 5,  // a whole number from 0 to 180
    FIELD_INTEGER_1_358 = 6,  // a whole number from 1 to 358
};

// Whether a field's text is valid: empty, or at most maxLength characters that pass the kind's
// test; a kind outside the table never passes. A real number is checked while it is typed, so its
// text may be a number as a whole ("1.75", "1,5e3") or the beginning of one ("-", "1,", "1e-"),
// but never a number followed by characters that cannot continue it ("1.75/"), which ToFloat
// would read as the number alone.
bool IsValidNumberText(const char* text, int kind, int maxLength);

// Without an edit control: false and nothing else. Otherwise an invalid text is taken back (undo
// of the last change, caret at character position 5, caret scrolled into view), the undo buffer is
// emptied in every case, so that the next undo can only take back the next change, and the result
// is true. The change that the undo makes is not checked again: a field that held a text that is
// no number keeps it, whatever is typed into it, until the user replaces or empties it.
bool ValidateNumberField(CWnd* edit, int kind, int maxLength);
