// The crossing between the system's Windows-1252 texts and Qt's Unicode strings.
#pragma once

#include "platform/core/String.h"

#include <QString>

#include <string_view>

QString ToQString(std::string_view bytes);
inline QString ToQString(const CString& text) { return ToQString(std::string_view(text.str())); }
CString FromQString(const QString& text);
