#include "foundation/ui/FieldValidation.h"

#include "foundation/TextString.h"

#include <cstring>
#include <string>

namespace {

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlankChar(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether typing on could still make the text a number as ToFloat reads one: [sign] digits
// [separator digits] [e [sign] digits], every part after the first digit possibly unfinished
// ("-", "1,", "1e", "1.5e-"), blanks around it, and the spaces after a minus taken as zeros as
// ToFloat takes them. ToFloat itself stops at the first character that cannot continue a number,
// so "1.75/" reads, but nothing typed after the '/' can make it one.
bool IsNumberBeginning(const char* text)
{
    std::string w(text);
    const size_t minus = w.find('-');
    if (minus != std::string::npos) {
        for (size_t i = minus + 1; i < w.size() && w[i] == ' '; ++i)
            w[i] = '0';
    }
    size_t p = 0;
    while (p < w.size() && IsBlankChar(w[p]))
        ++p;
    if (p < w.size() && (w[p] == '+' || w[p] == '-'))
        ++p;
    bool digits = false;
    while (p < w.size() && IsDigitChar(w[p]))
        ++p, digits = true;
    if (p < w.size() && (w[p] == '.' || w[p] == ',')) {
        ++p;
        while (p < w.size() && IsDigitChar(w[p]))
            ++p, digits = true;
    }
    if (digits && p < w.size() && (w[p] == 'e' || w[p] == 'E')) {
        ++p;
        if (p < w.size() && (w[p] == '+' || w[p] == '-'))
            ++p;
        while (p < w.size() && IsDigitChar(w[p]))
            ++p;
    }
    while (p < w.size() && IsBlankChar(w[p]))
        ++p;
    return p == w.size();
}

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
        return ok && IsNumberBeginning(text);
    }
    if (kind == FIELD_REAL_0_1) {
        const float v = field.ToFloat(&ok);
        return ok && IsNumberBeginning(text) && v >= 0.0f && v <= 1.0f;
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
