// The class library's text: bytes of the Windows-1252 code page, converted to Unicode only at the
// window layer's edge.
#pragma once

#include "platform/core/PlatformTypes.h"

#include <string>

// Wraps one std::string and gives it int positions and tolerance of null pointers: construction,
// assignment, joining and comparison from a const char* treat null as empty text. Lengths and
// positions count bytes.
class CString {
public:
    CString() = default;
    CString(const char* s) : m_text(s ? s : "") {}
    CString(const std::string& s) : m_text(s) {}
    // A count of 0 or less gives an empty string; the test precedes the cast so that a negative
    // count cannot become a huge size.
    CString(char c, int count = 1) : m_text(count > 0 ? static_cast<size_t>(count) : 0, c) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // The index is not checked, here or in SetAt: the caller must keep it from 0 to GetLength() -
    // 1.
    char GetAt(int i) const { return m_text[static_cast<size_t>(i)]; }
    void SetAt(int i, char c) { m_text[static_cast<size_t>(i)] = c; }

    // The pointer belongs to this string and lasts only until the string is changed or destroyed,
    // so one taken from a temporary must not be kept beyond the full expression.
    operator LPCTSTR() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

    CString& operator=(const char* s)
    {
        m_text = s ? s : "";
        return *this;
    }
    CString& operator+=(const CString& s)
    {
        m_text += s.m_text;
        return *this;
    }
    CString& operator+=(const char* s)
    {
        if (s)
            m_text += s;
        return *this;
    }
    CString& operator+=(char c)
    {
        m_text += c;
        return *this;
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_text + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_text); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    // A null pointer equals an empty string, in step with the constructor.
    friend bool operator==(const CString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
    friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
    // Orders by byte value, with no regard to language or case, so "Z" sorts before "a". Compare
    // uses the same order and answers a negative, zero or positive number.
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

    int Compare(const char* s) const { return m_text.compare(s ? s : ""); }
    int Find(char c, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char c) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    void TrimLeft();
    void TrimRight();
    void MakeUpper();
    void MakeLower();
    int Replace(char from, char to);

    // printf-style formatting into a text of exactly the size needed.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    std::string m_text;
};
