// The programs' own text: single bytes of the Windows-1252 code page, with number formatting and
// parsing. The length counts the terminating zero, so an empty text has length 1. Storage grows to
// exactly the size asked and never shrinks.
#pragma once

#include "foundation/BaseObject.h"

#include <memory>

class CTextString : public CBaseObject {
public:
    CTextString();
    CTextString(const char* s);
    CTextString(const CTextString& t);
    ~CTextString() override;

    void SetText(const char* s);
    CTextString& operator=(const char* s);
    CTextString& operator=(const CTextString& t);
    void Empty();

    // Bytes in use including the terminator, and bytes allocated.
    int GetLength() const { return m_length; }
    int GetCapacity() const { return m_capacity; }
    // Number of characters (length - 1; 0 when there is no buffer).
    int GetCharCount() const { return m_length > 0 ? m_length - 1 : 0; }
    const char* GetText() const { return m_buffer ? m_buffer.get() : ""; }
    operator const char*() const { return GetText(); }

    bool IsBlank() const;
    bool Equals(const char* s) const;
    int CountChar(const char& c, const int& start) const;
    int Find(const char& c, const int& start) const;
    int ReverseFind(const char& c) const;
    int FindDecimalSeparator() const;
    // Address of the byte at position i; the caller keeps i inside the buffer.
    char* CharAt(const int& i) { return m_buffer.get() + i; }
    const char* CharAt(const int& i) const { return m_buffer.get() + i; }

    void Append(const CTextString& t);
    void AppendText(const char* s);
    CTextString operator+(const CTextString& t) const;
    void Truncate(const int& n);
    void KeepRange(const int& first, const int& last);
    CTextString Mid(const int& start, const int& count) const;
    void Trim();
    void StripTrailingZeros();
    void SubstituteChar(const char& from, const char& to);
    void PadSignWithZeros(CTextString& work) const;

    void FromInt(const int& value, const int& width);
    void FromFloat(const float& value);
    void FormatFloat(const char* format, const float& value);
    void FormatIntShort(const char* format, const int& value);
    void FormatInt(const char* format, const int& value);

    int ToInt(bool* ok) const;
    float ToFloat(bool* ok) const;
    // What ToFloat reads, before it is rounded to single precision (the twelve digits of a
    // matrix file).
    double ToDouble(bool* ok) const;
    // Whether ToFloat reads the text and its number is the whole text: no character but blanks
    // stands after it. ToFloat stops at the first character that cannot continue a number, so it
    // reads "1.75/" as 1.75; that text is not a whole number, "1,75" and "- 5" are, and so are "-"
    // and "+", which ToFloat reads as 0.
    bool IsWholeNumber() const;

  private:
    // ToDouble, with end (when given) at the character after the number in the working copy, or
    // at its end for a lone sign.
    double ParseDouble(bool* ok, bool* whole) const;
    // Room for n bytes (n counts the terminator): length := n, growing to exactly n when needed.
    void MakeRoom(int n);
    // Sets the text from n bytes of s followed by a terminator; s may lie inside this text.
    void Assign(const char* s, int n);
    // True when s points into this text's buffer.
    bool Holds(const char* s) const;

    int m_length = 0;
    int m_capacity = 0;
    std::unique_ptr<char[]> m_buffer;
};

// Fixed decimals (digits >= 0) or significant digits (digits < 0); "###" above 1e15 and for
// values that are not finite.
CTextString FormatNumber(const float& value, const int& digits, const bool& stripZeros);

// True when |a - b| > |a| * relTol + absTol (in double precision), and when a or b is NaN.
bool FuzzyDiffers(const float& a, const float& b, const float& absTol, const float& relTol);
