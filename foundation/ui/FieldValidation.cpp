#include "foundation/ui/FieldValidation.h"

#include "foundation/TextString.h"

#include <cstring>

bool IsValidNumberText(const char* text, int kind, int maxLength)
{
    if (!text || *text == '\0')
        return true;
    if (static_cast<long long>(std::strlen(text)) > maxLength)
        return false;
    const CTextString field(text);
    bool ok = false;
    switch (kind) {
    case FIELD_INTEGER:
        field.ToInt(&ok);
        return ok;
    case FIELD_REAL:
        field.ToFloat(&ok);
        return ok;
    case FIELD_REAL_0_1: {
        const float v = field.ToFloat(&ok);
        return ok && v >= 0.0f && v <= 1.0f;
    }
    case FIELD_INTEGER_0_100: {
        const int v = field.ToInt(&ok);
        return ok && v >= 0 && v <= 100;
    }
    case FIELD_INTEGER_M90_90: {
        const int v = field.ToInt(&ok);
        return ok && v >= -90 && v <= 90;
    }
    case FIELD_INTEGER_0_180: {
        const int v = field.ToInt(&ok);
        return ok && v >= 0 && v <= 180;
    }
    case FIELD_INTEGER_1_358: {
        const int v = field.ToInt(&ok);
        return ok && v >= 1 && v <= 358;
    }
    default:
        return false;
    }
}

bool ValidateNumberField(CWnd* edit, int kind, int maxLength)
{
    if (!edit)
        return false;
    CString text;
    edit->GetWindowText(text);
    if (!IsValidNumberText(text, kind, maxLength)) {
        edit->SendMessage(EM_UNDO);
        edit->SendMessage(EM_SETSEL, 5, 5);
        edit->SendMessage(EM_SCROLLCARET);
    }
    edit->SendMessage(EM_EMPTYUNDOBUFFER);
    return true;
}
