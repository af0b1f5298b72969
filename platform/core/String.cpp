/*
 * Implements searching, slicing, trimming, case changes and formatting on the std::string inside a
 * CString. Positions and counts arrive as int, so each slice first passes them through one
 * clamping helper, while the searches check their start themselves and answer -1 for failure.
 * Slices return new strings; trimming, case changes, replacement and formatting alter the string
 * in place.
 */
#include "platform/core/String.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// The negative test must come before the cast, since a negative int would turn into a huge size_t
// and be cut to limit instead of 0.
size_t Clamp(int v, size_t limit)
{
    if (v < 0)
        return 0;
    return std::min(static_cast<size_t>(v), limit);
}

} // namespace

int CString::Find(char c, int start) const
{
    if (start < 0 || static_cast<size_t>(start) >= m_text.size())
        return -1;
    size_t p = m_text.find(c, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the search for a character, a start equal to the length is accepted, so an empty sub
    // is found there: in "abc" from 3 the answer is 3.
    if (!sub || start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    size_t p = m_text.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const
{
    size_t p = m_text.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString CString::Left(int count) const
{
    return CString(m_text.substr(0, Clamp(count, m_text.size())));
}

CString CString::Right(int count) const
{
    size_t n = Clamp(count, m_text.size());
    return CString(m_text.substr(m_text.size() - n));
}

CString CString::Mid(int first) const
{
    size_t f = Clamp(first, m_text.size());
    return CString(m_text.substr(f));
}

CString CString::Mid(int first, int count) const
{
    size_t f = Clamp(first, m_text.size());
    // The count is limited to what remains after first: Mid(4, 10) of "abcdef" gives f = 4 and 2
    // bytes, "ef".
    return CString(m_text.substr(f, Clamp(count, m_text.size() - f)));
}

void CString::TrimLeft()
{
    size_t i = 0;
    // The cast matters because isspace is undefined for negative values other than EOF, which
    // bytes above 127 become where char is signed.
    while (i < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[i])))
        ++i;
    m_text.erase(0, i);
}

void CString::TrimRight()
{
    size_t n = m_text.size();
    while (n > 0 && std::isspace(static_cast<unsigned char>(m_text[n - 1])))
        --n;
    m_text.resize(n);
}

void CString::MakeUpper()
{
    for (char& c : m_text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void CString::MakeLower()
{
    for (char& c : m_text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

int CString::Replace(char from, char to)
{
    int n = 0;
    for (char& c : m_text) {
        if (c == from) {
            c = to;
            ++n;
        }
    }
    return n;
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up the list it is given, so it works on a copy and leaves args for
    // the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        m_text.clear();
    } else {
        // The extra byte holds the terminator that vsnprintf writes; it is not copied into m_text.
        // Formatting into a separate buffer also lets an argument point at this string's own text.
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        m_text.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
}
