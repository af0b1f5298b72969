#include "modeler/TextConversion.h"

CTextString ToTextString(const CString& text)
{
    return CTextString(static_cast<LPCTSTR>(text));
}
