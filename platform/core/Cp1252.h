// The system's texts are bytes of the Windows-1252 code page (files, resources, CString); Qt and the
// rest of the desktop speak Unicode. These two conversions are the only crossing between them.
#pragma once

#include <string>
#include <string_view>

// Every byte has a character: the five bytes the code page leaves undefined become the control
// characters of the same number, so that a round trip gives the bytes back unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);

// Characters the code page lacks, and malformed UTF-8, become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
