/*
 * Formats and reads numbers without regard to the program's locale. FormatText splits the format
 * into plain runs and conversions, rebuilds each conversion as a small spec of its own and hands
 * it with its argument to Format; results in exponent form then go through WidenExponents and Pad.
 * The C locale is set for the whole FormatText call, whereas ScanDouble and ScanInt pass it to the
 * library calls directly. Both scanners report failure by returning false with the value
 * untouched.
 */
#include "foundation/TextFormat.h"

#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctype.h>
#include <locale.h>
#include <vector>

namespace {

locale_t CLocale()
{
    // Made at the first call and kept for the life of the program, since scopes and scans share
    // it.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Runs the wrapped formatting in the C locale and restores the caller's locale after.
class CLocaleScope {
public:
    // uselocale changes the calling thread only, so other threads keep their locale.
    CLocaleScope() : m_previous(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t m_previous;
};

std::string VFormat(const char* format, va_list args)
{
    // The first vsnprintf only measures, and it uses up the list it is given; the second pass
    // needs args unread.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative count is a formatting error; it gives empty text just as an empty result does.
    if (n <= 0)
        return std::string();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return std::string(buf.data(), static_cast<size_t>(n));
}

std::string Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = VFormat(format, args);
    va_end(args);
    return s;
}

// Applies a field width to an already formatted number, as printf would have.
std::string Pad(std::string s, int width, bool left, bool zero)
{
    if (width <= 0 || static_cast<int>(s.size()) >= width)
        return s;
    size_t fill = static_cast<size_t>(width) - s.size();
    // Left alignment wins over zero filling, as in printf.
    if (left)
        return s + std::string(fill, ' ');
    if (zero) {
        // Zeros go behind a sign: "-1.5e+003" in width 12 becomes "-0001.5e+003".
        size_t at = (!s.empty() && (s[0] == '-' || s[0] == '+' || s[0] == ' ')) ? 1 : 0;
        // Infinities and NaNs are never zero-padded.
        if (at < s.size() && s[at] >= '0' && s[at] <= '9') {
            s.insert(at, fill, '0');
            return s;
        }
    }
    return std::string(fill, ' ') + s;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string WidenExponents(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 4);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        out += c;
        // An exponent needs a digit before the letter and a sign behind it, which leaves ordinary
        // words alone.
        if ((c == 'e' || c == 'E') && i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9' && i + 1 < text.size() &&
            (text[i + 1] == '+' || text[i + 1] == '-')) {
            size_t d = i + 2;
            size_t e = d;
            while (e < text.size() && text[e] >= '0' && text[e] <= '9')
                ++e;
            // No digits follow, so the sign is left for the next turn of the loop to copy.
            if (e == d)
                continue;
            out += text[i + 1];
            // "1.5e+03" has two digits, gets one zero and becomes "1.5e+003"; three or more digits
            // get none.
            for (size_t k = e - d; k < 3; ++k)
                out += '0';
            out.append(text, d, e - d);
            i = e - 1;
        }
    }
    return out;
}

std::string FormatText(const char* format, ...)
{
    CLocaleScope cLocale;
    std::string out;
    va_list args;
    va_start(args, format);
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            const char* q = std::strchr(p, '%');
            size_t n = q ? static_cast<size_t>(q - p) : std::strlen(p);
            out.append(p, n);
            p += n;
            continue;
        }
        const char* start = p++;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        bool left = false, zero = false;
        std::string flags;
        // strchr also finds the terminator, hence the test of *p before it.
        while (*p && std::strchr("-+ #0", *p)) {
            left |= *p == '-';
            zero |= *p == '0';
            flags += *p++;
        }
        int width = 0;
        if (*p == '*') {
            width = va_arg(args, int);
            // A negative width given through '*' means left alignment in the positive width.
            if (width < 0) {
                left = true;
                width = -width;
            }
            ++p;
        } else {
            while (*p >= '0' && *p <= '9')
                width = width * 10 + (*p++ - '0');
        }
        int precision = -1;
        if (*p == '.') {
            ++p;
            precision = 0;
            if (*p == '*') {
                // A negative precision read here counts as none, because the spec takes it only
                // from 0 up.
                precision = va_arg(args, int);
                ++p;
            } else {
                while (*p >= '0' && *p <= '9')
                    precision = precision * 10 + (*p++ - '0');
            }
        }
        std::string length;
        while (*p && std::strchr("hlLqjzt", *p))
            length += *p++;
        // At the end of the format p stays on the terminator, so the outer loop stops.
        char conv = *p ? *p++ : '\0';
        const bool exponent = conv == 'e' || conv == 'E' || conv == 'g' || conv == 'G';
        // A number in exponent form is formatted without its width, widened, then padded, so
        // that the widened exponent still fits the field as the original platform's would. Every
        // other conversion is printf's own, width included.
        std::string spec = "%" + flags;
        // A '-' is added when the alignment came from a negative '*' width and is not among the
        // flags.
        if (width > 0 && !exponent)
            spec += (left && flags.find('-') == std::string::npos ? "-" : "") + std::to_string(width);
        if (precision >= 0)
            spec += "." + std::to_string(precision);
        spec += length;
        spec += conv;
        std::string piece;
        // Each case must fetch the type the caller passed after promotion; a wrong one would also
        // spoil the arguments that follow.
        switch (conv) {
        case 'd':
        case 'i':
            if (length == "l")
                piece = Format(spec.c_str(), va_arg(args, long));
            else if (length == "ll" || length == "q")
                piece = Format(spec.c_str(), va_arg(args, long long));
            else if (length == "j")
                piece = Format(spec.c_str(), va_arg(args, intmax_t));
            else if (length == "z" || length == "t")
                piece = Format(spec.c_str(), va_arg(args, ptrdiff_t));
            else // none, h or hh: the value arrives as an int
                piece = Format(spec.c_str(), va_arg(args, int));
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (length == "l")
                piece = Format(spec.c_str(), va_arg(args, unsigned long));
            else if (length == "ll" || length == "q")
                piece = Format(spec.c_str(), va_arg(args, unsigned long long));
            else if (length == "j")
                piece = Format(spec.c_str(), va_arg(args, uintmax_t));
            else if (length == "z" || length == "t")
                piece = Format(spec.c_str(), va_arg(args, size_t));
            else
                piece = Format(spec.c_str(), va_arg(args, unsigned));
            break;
        case 'c':
            piece = Format(spec.c_str(), va_arg(args, int));
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            piece = Format(spec.c_str(), s ? s : "(null)");
            break;
        }
        case 'p':
            piece = Format(spec.c_str(), va_arg(args, void*));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            if (length == "L")
                piece = Format(spec.c_str(), va_arg(args, long double));
            else
                piece = Format(spec.c_str(), va_arg(args, double));
            // 1250.0 under "%12.3e" gives "1.250e+03", then "1.250e+003", then two leading spaces.
            if (exponent)
                piece = Pad(WidenExponents(piece), width, left, zero);
            break;
        default:
            // An unknown conversion is copied as it stands.
            piece.assign(start, static_cast<size_t>(p - start));
            break;
        }
        out += piece;
    }
    va_end(args);
    return out;
}

bool ScanDouble(const char* text, double& value, const char** end)
{
    // Set first so that every failing return leaves *end at text.
    if (end)
        *end = text;
    if (!text)
        return false;
    // The extent of the number, as "%e" reads one: [sign] digits [. digits] [e [sign] digits].
    // Only decimal forms count; strtod alone would also take hexadecimal, "inf" and "nan".
    const char* p = text;
    while (isspace_l(static_cast<unsigned char>(*p), CLocale()))
        ++p;
    const char* number = p;
    if (*p == '+' || *p == '-')
        ++p;
    bool digits = false;
    while (IsDigit(*p)) {
        ++p;
        digits = true;
    }
    if (*p == '.') {
        ++p;
        while (IsDigit(*p)) {
            ++p;
            digits = true;
        }
    }
    // A sign or a '.' alone is no number, while "5." and ".5" are.
    if (!digits)
        return false;
    if (*p == 'e' || *p == 'E') {
        // The exponent is taken only when digits follow: "12e" reads as 12 and leaves the end at
        // the 'e'.
        const char* q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (IsDigit(*q)) {
            while (IsDigit(*q))
                ++q;
            p = q;
        }
    }
    // The copy stops strtod_l from reading further than the scan did: "0x1F" gives 0 with the end
    // at 'x'.
    const std::string piece(number, static_cast<size_t>(p - number));
    const double v = strtod_l(piece.c_str(), nullptr, CLocale());
    // A number beyond the range of a double is no value a file can mean.
    if (!std::isfinite(v))
        return false;
    value = v;
    if (end)
        *end = p;
    return true;
}

bool ScanInt(const char* text, int& value, const char** end)
{
    if (end)
        *end = text;
    if (!text)
        return false;
    char* stop = nullptr;
    // strtoll_l sets errno on overflow but does not clear it, so an older ERANGE would look like a
    // failure.
    errno = 0;
    long long v = strtoll_l(text, &stop, 10, CLocale());
    if (stop == text)
        return false;
    // 3000000000 fits a long long but not an int, and is refused here.
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    // Trailing text is no failure; the caller finds it at *end.
    if (end)
        *end = stop;
    return true;
}
