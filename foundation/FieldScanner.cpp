#include "foundation/FieldScanner.h"

#include "foundation/TextFormat.h"

#include <cfloat>
#include <cmath>

namespace {

// The blanks of the C library's formatted scan in the C locale.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The whole of [first, last) as one integer.
bool WholeInt(const char* first, const char* last, int& value)
{
    std::string piece(first, last);
    const char* stop = nullptr;
    int v = 0;
    if (!ScanInt(piece.c_str(), v, &stop) || stop != piece.c_str() + piece.size())
        return false;
    value = v;
    return true;
}

} // namespace

CFieldScanner::CFieldScanner(const std::string& line) : m_at(line.c_str()), m_end(line.c_str() + line.size()) {}

void CFieldScanner::SkipBlanks()
{
    while (m_at < m_end && IsBlank(*m_at))
        ++m_at;
}

bool CFieldScanner::Label()
{
    SkipBlanks();
    int n = 0;
    while (n < 2 && m_at < m_end && !IsBlank(*m_at)) {
        ++m_at;
        ++n;
    }
    return n > 0;
}

bool CFieldScanner::Text(std::string& text)
{
    SkipBlanks();
    const char* first = m_at;
    while (m_at < m_end && !IsBlank(*m_at))
        ++m_at;
    if (m_at == first)
        return false;
    text.assign(first, m_at);
    return true;
}

bool CFieldScanner::Int(int& value)
{
    SkipBlanks();
    if (m_at >= m_end)
        return false;
    const char* stop = nullptr;
    if (!ScanInt(m_at, value, &stop))
        return false;
    m_at = stop;
    return true;
}

bool CFieldScanner::Double(double& value)
{
    SkipBlanks();
    if (m_at >= m_end)
        return false;
    const char* stop = nullptr;
    if (!ScanDouble(m_at, value, &stop))
        return false;
    m_at = stop;
    return true;
}

bool CFieldScanner::Columns(int* values, int count, int width)
{
    if (width <= 0)
        return false;
    int got = 0;
    while (got < count) {
        SkipBlanks();
        const char* first = m_at;
        while (m_at < m_end && !IsBlank(*m_at))
            ++m_at;
        const char* last = m_at;
        if (first == last)
            return false;
        // A right-aligned field is padded on its left, so blanks only stand before a field:
        // inside one blank-free piece every field but the first fills its width exactly.
        auto length = last - first;
        auto head = length % width;
        if (head == 0)
            head = width;
        for (const char* p = first; p < last && got < count;) {
            const char* q = p == first ? p + head : p + width;
            if (!WholeInt(p, q, values[got]))
                return false;
            ++got;
            p = q;
        }
    }
    return true;
}

bool NarrowToFloat(double value, float& out)
{
    if (!(std::fabs(value) <= FLT_MAX))
        return false;
    out = static_cast<float>(value);
    // A value just below the limit may still round up to the infinity.
    return std::isfinite(out);
}
