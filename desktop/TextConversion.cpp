/*
 * Turns window-layer strings into CTextString; names have their line ends replaced in a copy
 * first.
 */
#include "desktop/TextConversion.h"

CTextString ToTextString(const CString& text)
{
    return CTextString(static_cast<LPCTSTR>(text));
}

CTextString ToNameText(const CString& text)
{
    CString name = text;
    name.Replace('\r', ' ');
    name.Replace('\n', ' ');
    return ToTextString(name);
}
