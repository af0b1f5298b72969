/*
 * Keeps a zero-terminated text in a buffer of its own, edits it in place and converts it to and
 * from numbers. The stored length includes the terminator, and the capacity only grows. Edits that
 * change the length go through MakeRoom, which sets the length but leaves the terminator to its
 * caller; KeepRange, which can only shorten, sets both itself. Reading a number works on a trimmed
 * copy and reports through ok, because 0 is also the result of a failure. Two free functions at
 * the end format a float and compare two floats within a tolerance.
 */
#include "foundation/TextString.h"

#include "foundation/TextFormat.h"

#include <cfloat>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Letters as the C locale classifies them; bytes above 127 are not letters there.
bool IsLetter(char c)
{
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// White space as the number reader skips it before a number.
bool IsBlankChar(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

CTextString::CTextString()
{
    MakeRoom(1);
    m_buffer[0] = 0;
}

CTextString::CTextString(const char* s)
{
    SetText(s);
}

CTextString::CTextString(const CTextString& t) : CBaseObject()
{
    SetText(t.GetText());
}

CTextString::~CTextString() = default;

// Makes n bytes, terminator included, the current length. Growing replaces the buffer, so pointers
// taken from it earlier are dead afterwards; shrinking keeps the buffer and its bytes.
void CTextString::MakeRoom(int n)
{
    if (n <= m_capacity) {
        m_length = n;
        return;
    }
    auto block = std::make_unique<char[]>(static_cast<size_t>(n));
    if (m_capacity > 0)
        std::memcpy(block.get(), m_buffer.get(), static_cast<size_t>(m_capacity));
    m_buffer = std::move(block);
    m_length = m_capacity = n;
}

// Tests against the whole capacity, not just the current text. std::less is used because a plain <
// between pointers into unrelated blocks has no specified result.
bool CTextString::Holds(const char* s) const
{
    std::less<const char*> before;
    const char* begin = m_buffer.get();
    return begin && !before(s, begin) && before(s, begin + m_capacity);
}

void CTextString::Assign(const char* s, int n)
{
    // A source inside this text ends before its terminator, so n + 1 bytes fit and the buffer
    // stays where it is; memmove copes with the overlap.
    MakeRoom(n + 1);
    if (n > 0)
        std::memmove(m_buffer.get(), s, static_cast<size_t>(n));
    m_buffer[n] = 0;
}

void CTextString::SetText(const char* s)
{
    if (!s)
        s = "";
    Assign(s, static_cast<int>(std::strlen(s)));
}

CTextString& CTextString::operator=(const char* s)
{
    SetText(s);
    return *this;
}

CTextString& CTextString::operator=(const CTextString& t)
{
    if (this != &t)
        SetText(t.GetText());
    return *this;
}

void CTextString::Empty()
{
    MakeRoom(1);
    m_buffer[0] = 0;
}

// Only spaces count as blank, so an empty text is blank and one holding a tab is not.
bool CTextString::IsBlank() const
{
    for (int i = 0; i < GetCharCount(); ++i) {
        if (m_buffer[i] != ' ')
            return false;
    }
    return true;
}

bool CTextString::Equals(const char* s) const
{
    return std::strcmp(GetText(), s ? s : "") == 0;
}

int CTextString::CountChar(const char& c, const int& start) const
{
    int n = 0;
    for (int i = start < 0 ? 0 : start; i < GetCharCount(); ++i) {
        if (m_buffer[i] == c)
            ++n;
    }
    return n;
}

// A negative start searches from the beginning; a start behind the end finds nothing and gives -1.
int CTextString::Find(const char& c, const int& start) const
{
    for (int i = start < 0 ? 0 : start; i < GetCharCount(); ++i) {
        if (m_buffer[i] == c)
            return i;
    }
    return -1;
}

int CTextString::ReverseFind(const char& c) const
{
    for (int i = GetCharCount() - 1; i >= 0; --i) {
        if (m_buffer[i] == c)
            return i;
    }
    return -1;
}

// A point wins over a comma wherever they stand: "1,234.5" gives 5, not 1.
int CTextString::FindDecimalSeparator() const
{
    int p = Find('.', 0);
    return p >= 0 ? p : Find(',', 0);
}

void CTextString::Append(const CTextString& t)
{
    AppendText(t.GetText());
}

void CTextString::AppendText(const char* s)
{
    if (!s || !*s)
        return;
    // s may lie inside this text, whose buffer moves when it grows: keep its offset.
    const bool inside = Holds(s);
    const ptrdiff_t offset = inside ? s - m_buffer.get() : 0;
    const int old = GetCharCount();
    // Measured before anything is copied: when a text is appended to itself, the first byte copied
    // overwrites the terminator that strlen needs. "ab" appended to itself has old = 2 and n = 2,
    // takes 5 bytes and becomes "abab".
    const int n = static_cast<int>(std::strlen(s));
    MakeRoom(old + n + 1);
    const char* source = inside ? m_buffer.get() + offset : s;
    std::memmove(m_buffer.get() + old, source, static_cast<size_t>(n));
    m_buffer[old + n] = 0;
}

CTextString CTextString::operator+(const CTextString& t) const
{
    CTextString result(*this);
    result.Append(t);
    return result;
}

void CTextString::Truncate(const int& n)
{
    if (n >= 0 && n < GetCharCount()) {
        MakeRoom(n + 1);
        m_buffer[n] = 0;
    }
}

// Keeps the characters first to last, both included. last = first - 1 is allowed and leaves an
// empty text.
void CTextString::KeepRange(const int& first, const int& last)
{
    int count = last - first + 1;
    if (first < 0 || count < 0 || last >= GetCharCount()) {
        // Outside the callers' contract; keep the text intact rather than read past it.
        return;
    }
    std::memmove(m_buffer.get(), m_buffer.get() + first, static_cast<size_t>(count));
    m_length = count + 1;
    m_buffer[count] = 0;
}

CTextString CTextString::Mid(const int& start, const int& count) const
{
    CTextString result;
    int chars = GetCharCount();
    if (chars == 0 || start < 0 || start >= chars || count < 0)
        return result;
    // Compared with the remaining characters rather than by adding start and count, which could
    // overflow for a huge count.
    int n = count > chars - start ? chars - start : count;
    result.Assign(m_buffer.get() + start, n);
    return result;
}

// Removes spaces only, at both ends, and never the last remaining character: a text of three
// spaces becomes one space. The number readers therefore test IsBlank before they trim.
void CTextString::Trim()
{
    int chars = GetCharCount();
    if (chars <= 1)
        return;
    int last = chars - 1;
    int first = 0;
    while (first < last && m_buffer[first] == ' ')
        ++first;
    bool lastMoved = false;
    if (first < last) {
        while (last > first && m_buffer[last] == ' ') {
            --last;
            lastMoved = true;
        }
    }
    if (first > 0 || lastMoved)
        KeepRange(first, last);
}

// Without a decimal separator nothing is removed, so "100" keeps its zeros. "2.500" becomes "2.5",
// and "3.000" loses its zeros and then the separator, giving "3".
void CTextString::StripTrailingZeros()
{
    if (GetCharCount() == 0 || (Find('.', 0) < 0 && Find(',', 0) < 0))
        return;
    int n = GetCharCount();
    while (n > 1 && m_buffer[n - 1] == '0')
        --n;
    if (n > 0 && (m_buffer[n - 1] == '.' || m_buffer[n - 1] == ','))
        --n;
    MakeRoom(n + 1);
    m_buffer[n] = 0;
}

void CTextString::SubstituteChar(const char& from, const char& to)
{
    for (int i = 0; i < GetCharCount(); ++i) {
        if (m_buffer[i] == from)
            m_buffer[i] = to;
    }
}

// Fills the spaces after the first minus with zeros, so that "- 5" becomes "-05" and can be read
// as one number. Callers pass the same object as work and as this.
void CTextString::PadSignWithZeros(CTextString& work) const
{
    int limit = GetCharCount();
    if (work.GetCharCount() < limit)
        limit = work.GetCharCount();
    int minus = work.Find('-', 0);
    if (minus < 0)
        return;
    for (int i = minus + 1; i < limit && work.m_buffer[i] == ' '; ++i)
        work.m_buffer[i] = '0';
}

void CTextString::FromInt(const int& value, const int& width)
{
    SetText(width > 0 ? FormatText("%*d", width, value).c_str() : FormatText("%d", value).c_str());
}

// "%f" gives six decimals: 2.5 goes through "2.500000" to "2.5", and a positive value below 5e-7
// ends as "0".
void CTextString::FromFloat(const float& value)
{
    SetText(FormatText("%f", static_cast<double>(value)).c_str());
    StripTrailingZeros();
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
// The format must contain exactly one conversion, and it must take a double; with the warning
// switched off here, the compiler does not check this.
void CTextString::FormatFloat(const char* format, const float& value)
{
    SetText(FormatText(format ? format : "", static_cast<double>(value)).c_str());
}

void CTextString::FormatIntShort(const char* format, const int& value)
{
    SetText(FormatText(format ? format : "", value).c_str());
}

void CTextString::FormatInt(const char* format, const int& value)
{
    SetText(FormatText(format ? format : "", value).c_str());
}
#pragma GCC diagnostic pop

// Accepts digits with an optional leading minus. A plus, a decimal separator or a minus alone
// fails.
int CTextString::ToInt(bool* ok) const
{
    if (ok)
        *ok = false;
    if (IsBlank())
        return 0;
    CTextString work(*this);
    work.Trim();
    int from = 0;
    if (work.m_buffer[0] == '-') {
        work.PadSignWithZeros(work);
        from = 1;
    }
    int chars = work.GetCharCount();
    if (from >= chars)
        return 0;
    for (int i = from; i < chars; ++i) {
        if (!IsDigit(work.m_buffer[i]))
            return 0;
    }
    int value = 0;
    const char* end = nullptr;
    // The digits may still exceed the int range, as in "3000000000"; ScanInt refuses those.
    if (!ScanInt(work.GetText(), value, &end) || *end != 0)
        return 0;
    if (ok)
        *ok = true;
    return value;
}

float CTextString::ToFloat(bool* ok) const
{
    // The narrowing stays within range because ParseDouble refuses magnitudes above FLT_MAX.
    return static_cast<float>(ToDouble(ok));
}

double CTextString::ToDouble(bool* ok) const
{
    return ParseDouble(ok, nullptr);
}

// Whole means that the number takes up the whole text, not that it is an integer: "2.5" answers
// true, "12 34" false.
bool CTextString::IsWholeNumber() const
{
    bool ok = false;
    bool whole = false;
    ParseDouble(&ok, &whole);
    return ok && whole;
}

// More lenient than ToInt: characters other than letters may follow the number, so "20 %" gives 20
// with ok set and whole false.
double CTextString::ParseDouble(bool* ok, bool* whole) const
{
    if (ok)
        *ok = false;
    if (whole)
        *whole = false;
    if (IsBlank())
        return 0;
    CTextString work(*this);
    work.Trim();
    // A sign alone counts as a complete 0 here, although ToInt refuses it.
    if (work.Equals("-") || work.Equals("+")) {
        if (ok)
            *ok = true;
        if (whole)
            *whole = true;
        return 0;
    }
    work.SubstituteChar(',', '.');
    if (work.CountChar('.', 0) > 1)
        return 0;
    // Letters other than the exponent's refuse the text outright, so "12abc" fails instead of
    // being read as 12.
    for (int i = 0; i < work.GetCharCount(); ++i) {
        char c = work.m_buffer[i];
        if (IsLetter(c) && c != 'e' && c != 'E')
            return 0;
    }
    work.PadSignWithZeros(work);
    // As "%f" reads: white space skipped, one optional sign, then as much of a number as there is.
    double value = 0;
    const char* end = nullptr;
    if (!ScanDouble(work.GetText(), value, &end))
        return 0;
    // A text whose value no float holds is not a number the user can have meant.
    if (!(std::fabs(value) <= FLT_MAX))
        return 0;
    if (ok)
        *ok = true;
    if (whole) {
        // Trim took off spaces only; a tab or line end behind the number is skipped here and does
        // not make the text incomplete.
        while (*end != '\0' && IsBlankChar(*end))
            ++end;
        *whole = *end == '\0';
    }
    return value;
}

// digits >= 0 is a number of decimals; a negative one asks for that many significant digits.
// Infinities, NaN and values above 1e15 give "###".
CTextString FormatNumber(const float& value, const int& digits, const bool& stripZeros)
{
    CTextString result;
    if (!std::isfinite(value) || value > 1e15f) {
        result = "###";
        return result;
    }
    double magnitude = std::fabs(static_cast<double>(value));
    int n = digits;
    if (digits < 0) {
        // 1e-7 keeps the logarithm finite for zero, and 0.0001 keeps a power of ten in its own
        // decade when its logarithm comes out slightly low.
        int t = static_cast<int>(std::trunc(std::log10(magnitude + 1e-7) + 0.0001));
        // With digits = -3, 12.34 has t = 1 and n = 1, giving "12.3"; 0.0123 has t = -1 and n = 3,
        // raised to 4 below, giving "0.0123".
        n = -1 - t - digits;
        if (magnitude < 1.0)
            ++n;
    }
    if (n < 0)
        n = 0;
    result.SetText(FormatText("%.*f", n, static_cast<double>(value)).c_str());
    // Values this close to zero lose their zeros even when stripZeros is false: 0 with two digits
    // gives "0", not "0.00".
    if (stripZeros || std::fabs(value) < 1e-7f)
        result.StripTrailingZeros();
    return result;
}

// The relative part scales with a alone, so the order matters: with relTol 0.1 and absTol 0, 100
// against 111 differs, but 111 against 100 does not.
bool FuzzyDiffers(const float& a, const float& b, const float& absTol, const float& relTol)
{
    double da = a, db = b;
    // Written as a negated <= so that a NaN on either side counts as different.
    return !(std::fabs(da - db) <= std::fabs(da) * relTol + absTol);
}
