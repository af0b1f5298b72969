#include "foundation/ui/FieldValidation.h"

#include "foundation/TextString.h"

#include <cstring>

namespace {

// Bounds of the whole-number kinds from FIELD_INTEGER_0_100 on.
struct IntRange {
    int low;
    int high;
};
constexpr IntRange INT_RANGES[] = {{0, 100}, {-90, 90}, {0, 180}, {1, 358}};

} // namespace

bool IsValidNumberText(const char* text, int kind, int maxLength)
{
    if (!text || *text == '\0')
        return true;
    if (static_cast<long long>(std::strlen(text)) > maxLength)
        return false;
    const CTextString field(text);
    bool ok = false;
    if (kind == FIELD_INTEGER) {
        field.ToInt(&ok);
        return ok;
    }
    if (kind == FIELD_REAL) {
        field.ToFloat(&ok);
        return ok;
    }
    if (kind == FIELD_REAL_0_1) {
        const float v = field.ToFloat(&ok);
        return ok && v >= 0.0f && v <= 1.0f;
    }
    if (kind >= FIELD_INTEGER_0_100 && kind <= FIELD_INTEGER_1_358) {
        const IntRange& range = INT_RANGES[kind - FIELD_INTEGER_0_100];
        const int v = field.ToInt(&ok);
        return ok && v >= range.low && v <= range.high;
    }
    return false;
}

bool ValidateNumberField(CWnd* edit, int kind, int maxLength)
{
    if (!edit)
        return false;
    // Taking a change back changes the text once more, and the control reports that change too,
    // from inside the undo. Checked there, a restored text that is itself no number (one the
    // field opened with) would be taken back again, and again, without end: the restored text is
    // the field's former text and is left as it is.
    static const CWnd* checking = nullptr;
    if (checking == edit)
        return true;
    const CWnd* const outer = checking;
    checking = edit;
    CString text;
    edit->GetWindowText(text);
    if (!IsValidNumberText(text, kind, maxLength)) {
        edit->SendMessage(EM_UNDO);
        edit->SendMessage(EM_SETSEL, 5, 5);
        edit->SendMessage(EM_SCROLLCARET);
    }
    edit->SendMessage(EM_EMPTYUNDOBUFFER);
    checking = outer;
    return true;
}
