/*
 * Moves values between a dialog's controls and its members, in the direction given by
 * m_bSaveAndValidate. Each helper stops at once if the exchange has failed, then prepares its
 * control, which CDataExchange remembers. A refusal shows the message and calls Fail, which marks
 * the exchange and returns the user to that control. DDV_MaxChars relies on this memory when
 * loading, so it must directly follow the DDX_Text of its field.
 */
#include "platform/ui/DataExchange.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SliderCtrl.h"

#include <cctype>
#include <climits>
#include <string>

const char* const DDX_MESSAGE_INTEGER = "Tapez un nombre entier.";
const char* const DDX_MESSAGE_UNSIGNED = "Veuillez entrer un entier positif.";
// The r after \xE8 is no hexadecimal digit, so the escape ends there and gives one byte.
const char* const DDV_MESSAGE_MAX_CHARS = "Tapez %1 caract\xE8res au maximum.";

namespace
{

// Reads a whole number standing alone between blanks; false for anything else or one beyond the
// limits.
bool ScanWhole(const CString& text, bool allowSign, long long lowest, long long highest, long long& value)
{
    const std::string& s = text.str();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (allowSign && i < s.size() && (s[i] == '-' || s[i] == '+')) {
        negative = s[i] == '-';
        ++i;
    }
    const size_t digits = i;
    long long magnitude = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        magnitude = magnitude * 10 + (s[i] - '0');
        // Stops long before a long long could overflow. The extra 1 lets the magnitude of INT_MIN
        // through: 2147483648 is INT_MAX + 1.
        if (magnitude > highest + 1)
            return false;
        ++i;
    }
    // No digit was read: an empty field, blanks alone or a lone sign.
    if (i == digits)
        return false;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    if (i != s.size())
        return false;
    value = negative ? -magnitude : magnitude;
    // Catches what the loop let through: -2147483648 passes for an int, +2147483648 does not.
    return value >= lowest && value <= highest;
}

CString ControlText(CWnd* control)
{
    CString text;
    if (control)
        control->GetWindowText(text);
    return text;
}

void Refuse(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

template <class Number>
void ExchangeWhole(CDataExchange* pDX, int nIDC, Number& value, bool isSigned, const char* message, const char* format)
{
    if (pDX->Failed())
        return;
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        // The format must fit Number: %d for int, %u for UINT.
        text.Format(format, value);
        control->SetWindowText(text);
        return;
    }
    long long read = 0;
    const long long lowest = isSigned ? INT_MIN : 0;
    const long long highest = isSigned ? INT_MAX : UINT_MAX;
    if (!ScanWhole(ControlText(control), isSigned, lowest, highest, read)) {
        Refuse(pDX, message);
        return;
    }
    // The limits given to ScanWhole are those of Number, so the cast loses nothing.
    value = static_cast<Number>(read);
}

} // namespace

CWnd* CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (control)
        m_lastControl = control;
    return control;
}

void CDataExchange::Fail()
{
    m_failed = true;
    if (!m_lastControl)
        return;
    m_lastControl->SetFocus();
    // From 0 to -1 selects the whole text, so that typing replaces the refused value.
    if (auto* edit = dynamic_cast<CEdit*>(m_lastControl))
        edit->SetSel(0, -1);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    ExchangeWhole(pDX, nIDC, value, true, DDX_MESSAGE_INTEGER, "%d");
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    ExchangeWhole(pDX, nIDC, value, false, DDX_MESSAGE_UNSIGNED, "%u");
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->Failed())
        return;
    CWnd* control = pDX->PrepareEditCtrl(nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = ControlText(control);
    else
        control->SetWindowText(value);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->Failed())
        return;
    // A control of another kind gives null here and the value is left alone.
    auto* slider = dynamic_cast<CSliderCtrl*>(pDX->PrepareCtrl(nIDC));
    if (!slider)
        return;
    if (pDX->m_bSaveAndValidate)
        value = slider->GetPos();
    else
        slider->SetPos(value);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (pDX->Failed())
        return;
    if (!pDX->m_bSaveAndValidate) {
        // The control is the one the DDX_Text before prepared.
        if (auto* edit = dynamic_cast<CEdit*>(pDX->GetLastControl()))
            edit->LimitText(nChars);
        return;
    }
    if (value.GetLength() <= nChars)
        return;
    std::string message = DDV_MESSAGE_MAX_CHARS;
    // A limit of 20 puts "20" in place of "%1".
    message.replace(message.find("%1"), 2, std::to_string(nChars));
    Refuse(pDX, CString(message));
}
