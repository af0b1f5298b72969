/*
 * Both conversions pass through UTF-8, which QString and the Cp1252 helpers share.
 */
#include "platform/gdi/QtText.h"

#include "platform/core/Cp1252.h"

QString ToQString(std::string_view bytes)
{
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

CString FromQString(const QString& text)
{
    return CString(Utf8ToCp1252(text.toStdString()));
}
