/*
 * Pins down what CTextString does with its buffer, its searches and edits, and its conversions to
 * and from numbers, and then checks FormatNumber, FuzzyDiffers, the separator texts and the angle
 * factors. Most tests walk a table of cases and stream the input into the failure message, so a
 * failing row names itself. The tests build their own texts and can run in any order. The
 * exceptions are COMMAND_LINE and VALUE_LINE, which are filled in before main and read later by
 * one test. Throughout, GetLength counts the terminating zero byte and GetCharCount does not.
 */
#include "foundation/AngleConstants.h"
#include "foundation/HeaderConstants.h"
#include "foundation/TextString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace {

// --- storage -------------------------------------------------------------------------------------

TEST(TextStringStorage, GrowsToExactlyTheSizeAskedAndNeverShrinks)
{
    // A new text is one zero byte, and the first append grows it to exactly what it holds.
    CTextString fresh;
    EXPECT_STREQ(fresh.GetText(), "");
    EXPECT_EQ(fresh.GetCharCount(), 0);
    EXPECT_EQ(*fresh.CharAt(0), 0);
    EXPECT_EQ(fresh.GetCapacity(), 1);
    fresh.AppendText("ab");
    EXPECT_STREQ(fresh.GetText(), "ab");
    // Two characters and the zero byte make 3, and the capacity has to match that with nothing to
    // spare.
    EXPECT_EQ(fresh.GetLength(), 3);
    EXPECT_EQ(fresh.GetCapacity(), 3);

    CTextString t("abcdef");
    EXPECT_EQ(t.GetLength(), 7);
    EXPECT_EQ(t.GetCapacity(), 7);

    // A shorter text reuses the buffer: the length falls to 3 while the capacity stays at 7.
    t = "ab";
    EXPECT_STREQ(t.GetText(), "ab");
    EXPECT_EQ(t.GetLength(), 3);
    EXPECT_EQ(t.GetCapacity(), 7);

    // 2 characters plus 6 plus the zero byte need 9 bytes, more than the 7 at hand, so this append
    // has to reallocate.
    t.AppendText("cdefgh");
    EXPECT_STREQ(t.GetText(), "abcdefgh");
    EXPECT_EQ(t.GetLength(), 9);
    EXPECT_EQ(t.GetCapacity(), 9); // no growth factor

    // Emptying gives no memory back. Only the length returns to 1, for the zero byte.
    t.Empty();
    EXPECT_STREQ(t.GetText(), "");
    EXPECT_EQ(t.GetLength(), 1);
    EXPECT_EQ(t.GetCapacity(), 9);
}

TEST(TextStringStorage, TruncateAndEmptyAppend)
{
    CTextString t("abc");
    t.Truncate(0);
    EXPECT_STREQ(t.GetText(), "");
    EXPECT_EQ(t.GetLength(), 1);
    EXPECT_EQ(t.GetCapacity(), 4);

    CTextString u("abc");
    u.Truncate(3); // not less than the number of characters
    EXPECT_STREQ(u.GetText(), "abc");
    u.Truncate(2);
    EXPECT_STREQ(u.GetText(), "ab");
    EXPECT_EQ(u.GetLength(), 3);

    // An empty source still has a length of 1. An append that added lengths instead of character
    // counts would end at 4 here, not 3.
    u.AppendText("");
    u.Append(CTextString());
    EXPECT_STREQ(u.GetText(), "ab");
    EXPECT_EQ(u.GetLength(), 3);
    EXPECT_EQ(u.GetCapacity(), 4);
}

TEST(TextStringStorage, CopiesOwnTheirCharacters)
{
    CTextString a("abc");
    CTextString b(a);
    CTextString c;
    // b was made by copy construction and c by assignment to an existing text, so both ways of
    // copying are covered. The write into a's buffer that follows would show in b or c if either
    // shared it.
    c = a;
    *a.CharAt(0) = 'x';
    EXPECT_STREQ(a.GetText(), "xbc");
    EXPECT_STREQ(b.GetText(), "abc");
    EXPECT_STREQ(c.GetText(), "abc");
    EXPECT_EQ(b.GetCapacity(), 4);

    CTextString sum = b + CTextString("de");
    EXPECT_STREQ(sum.GetText(), "abcde");
    EXPECT_STREQ(b.GetText(), "abc"); // the left operand is unchanged
}

// A source that lies inside the text itself, including when the text must grow (its buffer
// moves while the source is being read).
TEST(TextStringStorage, SourceInsideTheTextItself)
{
    // The result needs 3 + 3 + 1 = 7 bytes and the buffer holds 4, so it must grow while it is
    // also the source. The source's character count has to be the one from before the append, or
    // the copy would run on into its own output.
    CTextString a("abc");
    a.Append(a);
    EXPECT_STREQ(a.GetText(), "abcabc");
    EXPECT_EQ(a.GetCapacity(), 7);

    // The source is the tail "cd" of the text's own buffer. Growing from 5 to 7 bytes would leave
    // that pointer dangling if the old buffer were released before the characters were read.
    CTextString b("abcd");
    b.AppendText(b.CharAt(2));
    EXPECT_STREQ(b.GetText(), "abcdcd");

    // Nothing grows here, but source and destination overlap: "bcd" moves down by one byte within
    // the same buffer, which a plain memcpy does not allow.
    CTextString c("abcd");
    c.SetText(c.CharAt(1));
    EXPECT_STREQ(c.GetText(), "bcd");
    EXPECT_EQ(c.GetCapacity(), 5);

    CTextString d("abcd");
    d = d.GetText();
    EXPECT_STREQ(d.GetText(), "abcd");
    // The reference names the same object, so this is self-assignment. Releasing or emptying the
    // destination first would lose the text.
    const CTextString& self = d;
    d = self;
    EXPECT_STREQ(d.GetText(), "abcd");

    // The second append starts from a text that has already grown once: 2 characters become 4,
    // then 8.
    CTextString e("xy");
    e.Append(e);
    e.Append(e);
    EXPECT_STREQ(e.GetText(), "xyxyxyxy");
}

TEST(TextStringStorage, NullSourcesReadAsEmpty)
{
    // The cast gives the null the type const char*, so the constructor taking a character pointer
    // is the one under test.
    CTextString t(static_cast<const char*>(nullptr));
    EXPECT_STREQ(t.GetText(), "");
    t = "ab";
    t.AppendText(nullptr);
    EXPECT_STREQ(t.GetText(), "ab");
    EXPECT_TRUE(CTextString().Equals(nullptr));
}

// --- queries -------------------------------------------------------------------------------------

TEST(TextStringQuery, IsBlank)
{
    // Only the space counts as blank, so a lone tab does not, while a text with no characters
    // does.
    struct Case {
        const char* text;
        bool blank;
    } cases[] = {{"", true}, {" ", true}, {"   ", true}, {"\t", false}, {" a ", false}, {"a", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CTextString(c.text).IsBlank(), c.blank) << "'" << c.text << "'";
}

TEST(TextStringQuery, EqualsIsByteForByte)
{
    EXPECT_TRUE(CTextString("Abc").Equals("Abc"));
    EXPECT_FALSE(CTextString("Abc").Equals("abc"));
    // A prefix is not equal: the comparison must also reach the end of both texts.
    EXPECT_FALSE(CTextString("Abc").Equals("Ab"));
    EXPECT_TRUE(CTextString().Equals(""));
}

TEST(TextStringQuery, FindCountAndReverseFind)
{
    // Both searches begin at start, but Find returns an index into the whole text: in "abca" from
    // 1, 'a' is found at 3 and counted once. A start at or beyond the end gives -1 and 0 and is
    // not an error.
    struct Case {
        const char* text;
        char c;
        int start;
        int find;
        int count;
    } cases[] = {
        {"abc", 'b', 0, 1, 1},  {"abc", 'x', 0, -1, 0}, {"abc", 'x', 10, -1, 0}, {"abc", 'a', 3, -1, 0},
        {"abca", 'a', 1, 3, 1}, {"abca", 'a', 0, 0, 2}, {"", 'a', 0, -1, 0},
    };
    for (const Case& c : cases) {
        CTextString t(c.text);
        EXPECT_EQ(t.Find(c.c, c.start), c.find) << c.text << " " << c.c << " " << c.start;
        EXPECT_EQ(t.CountChar(c.c, c.start), c.count) << c.text << " " << c.c << " " << c.start;
    }
    EXPECT_EQ(CTextString("abca").ReverseFind('a'), 3);
    EXPECT_EQ(CTextString("abca").ReverseFind('x'), -1);
    EXPECT_EQ(CTextString("").ReverseFind('a'), -1);
}

TEST(TextStringQuery, FindDecimalSeparator)
{
    // The '.' at index 4 wins although the ',' at index 2 comes earlier. The comma is used when
    // the text has no '.'.
    EXPECT_EQ(CTextString("12,5.3").FindDecimalSeparator(), 4); // the first '.' before any ','
    EXPECT_EQ(CTextString("12,5").FindDecimalSeparator(), 2);
    EXPECT_EQ(CTextString("125").FindDecimalSeparator(), -1);
}

// --- editing -------------------------------------------------------------------------------------

TEST(TextStringEdit, Mid)
{
    // A count that runs past the end is cut to what is there. A start at or past the end, or a
    // count of zero or less, gives an empty text.
    struct Case {
        const char* text;
        int start;
        int count;
        const char* want;
    } cases[] = {
        {"abcd", 1, 100, "bcd"}, {"abcd", 0, 2, "ab"}, {"abcd", 3, 1, "d"}, {"", 0, 2, ""},
        {"abcd", 4, 2, ""},      {"abcd", 9, 2, ""},   {"abcd", 1, -1, ""}, {"abcd", 1, 0, ""},
        {"abcd", 0, 32000, "abcd"},
    };
    for (const Case& c : cases) {
        CTextString piece = CTextString(c.text).Mid(c.start, c.count);
        EXPECT_STREQ(piece.GetText(), c.want) << c.text << " Mid(" << c.start << ", " << c.count << ")";
        // The length is checked as well as the characters, because EXPECT_STREQ stops at the first
        // zero byte and would miss a wrong stored length.
        EXPECT_EQ(piece.GetLength(), static_cast<int>(std::string(c.want).size()) + 1) << c.text;
    }
}

TEST(TextStringEdit, Trim)
{
    // Only spaces are trimmed, so a tab stays and shields what lies behind it. A text made of
    // nothing but spaces keeps one of them: three spaces become one, not an empty text.
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"", ""},       {"x", "x"},         {" ", " "},         {"   ", " "},     {"  a", "a"},
        {"a ", "a"},    {"  a b  ", "a b"}, {"\ta ", "\ta"},    {" \t ", "\t"},   {"ab", "ab"},
        {" ab", "ab"},  {"a  ", "a"},
    };
    for (const Case& c : cases) {
        CTextString t(c.text);
        t.Trim();
        EXPECT_STREQ(t.GetText(), c.want) << "'" << c.text << "'";
    }
}

TEST(TextStringEdit, StripTrailingZeros)
{
    // Zeros go only when they follow a '.' or ',', so "100" is untouched. A separator left without
    // decimals goes too: "3.000000" becomes "3" and ".000" becomes empty. A minus sign stays, as
    // in "-0".
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"2.500000", "2.5"}, {"3.000000", "3"}, {"0.000", "0"}, {".000", ""},     {"1,50", "1,5"},
        {"100", "100"},      {"", ""},          {"10.0100", "10.01"}, {"-0.0", "-0"}, {"0,", "0"},
    };
    for (const Case& c : cases) {
        CTextString t(c.text);
        t.StripTrailingZeros();
        EXPECT_STREQ(t.GetText(), c.want) << c.text;
    }
}

TEST(TextStringEdit, KeepRange)
{
    CTextString t("abcdef");
    // Both ends are inclusive: indexes 2 to 4 keep three characters, and the length is 4 with the
    // zero byte. The buffer keeps its 7 bytes.
    t.KeepRange(2, 4);
    EXPECT_STREQ(t.GetText(), "cde");
    EXPECT_EQ(t.GetLength(), 4);
    EXPECT_EQ(t.GetCapacity(), 7);

    CTextString u("abc");
    u.KeepRange(1, 0); // first = last + 1: nothing kept
    EXPECT_STREQ(u.GetText(), "");
    EXPECT_EQ(u.GetLength(), 1);
}

TEST(TextStringEdit, SubstituteAndPadSign)
{
    CTextString t("1,5,2");
    t.SubstituteChar(',', '.');
    EXPECT_STREQ(t.GetText(), "1.5.2");

    CTextString work("-  5 ");
    // The argument is the text that gets edited, and the text the method is called on only sets
    // how far it may go. The temporary copy keeps the two apart. The space after the 5 is not part
    // of the run and stays.
    CTextString(work).PadSignWithZeros(work);
    EXPECT_STREQ(work.GetText(), "-005 "); // the run ends at the first character not a space

    // Without a leading sign nothing is padded, even when the text begins with a space. Here the
    // text is its own argument.
    CTextString noSign(" 5");
    noSign.PadSignWithZeros(noSign);
    EXPECT_STREQ(noSign.GetText(), " 5");

    // Never beyond the number of characters of the text it is called on.
    CTextString longer("-    7");
    // "abc" has three characters, so only indexes 0 to 2 may be touched: the sign stays, two
    // spaces become zeros, and the other two spaces remain.
    CTextString("abc").PadSignWithZeros(longer);
    EXPECT_STREQ(longer.GetText(), "-00  7");
}

// --- number to text ------------------------------------------------------------------------------

TEST(TextStringFormat, FromIntAndFromFloat)
{
    // Each row runs its lambda at once and copies the result into a std::string, because the
    // CTextString is gone when the lambda returns. A negative width counts as no width, so 42 with
    // -3 is not left-aligned. The "%e" row expects a three-digit exponent, where the C standard
    // asks for at least two.
    struct Case {
        std::string got;
        const char* want;
    } cases[] = {
        {[] { CTextString t; t.FromInt(7, 3); return std::string(t.GetText()); }(), "  7"},
        {[] { CTextString t; t.FromInt(-5, 0); return std::string(t.GetText()); }(), "-5"},
        {[] { CTextString t; t.FromInt(42, -3); return std::string(t.GetText()); }(), "42"},
        {[] { CTextString t; t.FromInt(INT_MIN, 0); return std::string(t.GetText()); }(), "-2147483648"},
        {[] { CTextString t; t.FromFloat(1.5f); return std::string(t.GetText()); }(), "1.5"},
        {[] { CTextString t; t.FromFloat(2.0f); return std::string(t.GetText()); }(), "2"},
        {[] { CTextString t; t.FromFloat(0.1f); return std::string(t.GetText()); }(), "0.1"},
        {[] { CTextString t; t.FromFloat(-0.25f); return std::string(t.GetText()); }(), "-0.25"},
        {[] { CTextString t; t.FromFloat(0.0f); return std::string(t.GetText()); }(), "0"},
        {[] { CTextString t; t.FormatFloat("%e", 1250.0f); return std::string(t.GetText()); }(), "1.250000e+003"},
        {[] { CTextString t; t.FormatFloat("%.2f m", 1.5f); return std::string(t.GetText()); }(), "1.50 m"},
        {[] { CTextString t; t.FormatInt(" BLOK%5d ", 12); return std::string(t.GetText()); }(), " BLOK   12 "},
        {[] { CTextString t; t.FormatIntShort("%d", -3); return std::string(t.GetText()); }(), "-3"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "row " << i;
}

// No work buffer limits the result: texts beyond the old limits come out whole, at exactly
// their size.
TEST(TextStringFormat, LongResultsAreWhole)
{
    CTextString wide;
    wide.FromInt(5, 30);
    EXPECT_EQ(std::string(wide.GetText()), std::string(29, ' ') + "5");
    EXPECT_EQ(wide.GetLength(), 31);

    CTextString big;
    // The float nearest to 1e20 is 100000002004087734272, which has 21 digits, so the length is
    // 22. The "%f" text also had a point and six zeros, 28 characters and a zero byte, and
    // stripping them does not shrink the buffer.
    big.FromFloat(1e20f);
    EXPECT_STREQ(big.GetText(), "100000002004087734272");
    EXPECT_EQ(big.GetLength(), 22);
    EXPECT_EQ(big.GetCapacity(), 29); // the "%f" text before its zeros went

    CTextString formatted;
    // 0.5 is exact in binary, so all the decimals after the 5 are true zeros.
    formatted.FormatFloat("%.30f", 0.5f);
    EXPECT_EQ(std::string(formatted.GetText()), "0." + std::string("5") + std::string(29, '0'));
    formatted.FormatInt("%40d", 1);
    EXPECT_EQ(formatted.GetCharCount(), 40);
    EXPECT_EQ(formatted.GetCapacity(), 41);
}

// --- text to number ------------------------------------------------------------------------------

TEST(TextStringParse, ToInt)
{
    // Spaces are accepted around the number and between the minus sign and the digits, but not
    // between digits. A plus sign, a tab, a decimal point or a value outside the int range makes
    // the whole text fail, and a failed text yields 0.
    struct Case {
        const char* text;
        bool ok;
        int value;
    } cases[] = {
        {" 42 ", true, 42},
        {"-7", true, -7},
        {"- 7", true, -7},
        {"- 12", true, -12},
        {"007", true, 7},
        {"0", true, 0},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"+5", false, 0},
        {"4.0", false, 0},
        {"-", false, 0},
        {"1 2", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"12a", false, 0},
        {"\t5", false, 0},
        {"--5", false, 0},
        {"12-", false, 0},
        {"5-3", false, 0},      // '-' counts only as the first character
        {"abc-3", false, 0},
        {"2147483648", false, 0}, // beyond the int range
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        // The flag starts as the opposite of the expected answer, so a conversion that left it
        // unwritten would fail every row.
        bool ok = !c.ok;
        int value = CTextString(c.text).ToInt(&ok);
        EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
        EXPECT_EQ(value, c.value) << "'" << c.text << "'";
    }
    // The flag pointer may be null. The caller then cannot tell a failed text from a real 0.
    EXPECT_EQ(CTextString("12").ToInt(nullptr), 12);
    EXPECT_EQ(CTextString("x").ToInt(nullptr), 0);
}

TEST(TextStringParse, ToFloat)
{
    // Reading is looser than in ToInt: either separator works, a tab counts as blank, and a lone
    // sign reads as 0. A stray character such as '#' ends the number but keeps it, with whole
    // false. Letters after the number, as in "12kg", or a second separator fail the text, though
    // an unfinished exponent such as "1e" still reads as 1. Too large a value fails, while one too
    // small, 1e-50, becomes 0.
    struct Case {
        const char* text;
        bool ok;
        float value;
        bool whole; // IsWholeNumber: nothing but blanks after the number
    } cases[] = {
        {"1,5", true, 1.5f, true},         {"3,25", true, 3.25f, true},   {"1.5e3", true, 1500.0f, true},
        {"1.5e+003", true, 1500.0f, true}, {" -2.5 ", true, -2.5f, true}, {"- 5", true, -5.0f, true},
        {"+", true, 0.0f, true},           {"-", true, 0.0f, true},       {"+2", true, 2.0f, true},
        {".5", true, 0.5f, true},          {"12#", true, 12.0f, false},   {"\t7", true, 7.0f, true},
        {"12\xE9", true, 12.0f, false}, // a byte above 127 is no letter; the reading stops there
        {"1e-50", true, 0.0f, true},       {"1.75/", true, 1.75f, false}, {"1,75 /", true, 1.75f, false},
        {"1e", true, 1.0f, false},         {"2e+", true, 2.0f, false},    {"7\t", true, 7.0f, true},
        {"1,", true, 1.0f, true},          {"2.5.1", false, 0.0f, false}, {"3,2,5", false, 0.0f, false},
        {"12kg", false, 0.0f, false},      {"e5", false, 0.0f, false},    {"", false, 0.0f, false},
        {"  ", false, 0.0f, false},        {"inf", false, 0.0f, false},   {"0x10", false, 0.0f, false},
        {"#", false, 0.0f, false},         {"1e39", false, 0.0f, false}, // no float holds it
        {"-1e39", false, 0.0f, false},     {"1e400", false, 0.0f, false},
    };
    for (const Case& c : cases) {
        bool ok = !c.ok;
        float value = CTextString(c.text).ToFloat(&ok);
        EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
        // Exact comparison works because every expected value in the table, such as 1.5 or 3.25,
        // has an exact float representation.
        EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        EXPECT_EQ(CTextString(c.text).IsWholeNumber(), c.whole) << "'" << c.text << "'";
    }
    EXPECT_EQ(CTextString("0,5").ToFloat(nullptr), 0.5f);
}

// --- free functions ------------------------------------------------------------------------------

TEST(FormatNumberTest, Table)
{
    // A negative digits value asks for significant digits: 123.456 with -4 has three before the
    // point, which leaves one decimal, "123.5". For 0.012345 with -3 the leading zeros do not
    // count, giving "0.0123". A value that rounds to nothing, 1e-9 with 3 decimals, comes out as a
    // bare "0" even without stripping. NaN and the infinities give "###", as does 2e15, while 1e15
    // is still written out in full.
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        int digits;
        bool strip;
        const char* want;
    } cases[] = {
        {123.456f, 2, false, "123.46"},
        {123.456f, -4, false, "123.5"},
        {-123.456f, -4, false, "-123.5"},
        {0.012345f, -3, false, "0.0123"},
        {2.5f, 2, true, "2.5"},
        {2.0f, 3, true, "2"},
        {1e-9f, 3, false, "0"},
        {0.0f, -3, false, "0"},
        {-0.5f, -2, false, "-0.50"},
        {12345.0f, -2, false, "12345"}, // negative decimals become 0
        {2e15f, 2, false, "###"},
        {1e15f, 2, true, "999999986991104"},
        {-1e20f, 2, false, "-100000002004087734272.00"},
        {inf, 2, false, "###"},
        {-inf, 2, false, "###"},
        {std::numeric_limits<float>::quiet_NaN(), 2, false, "###"},
    };
    for (const Case& c : cases) {
        CTextString t = FormatNumber(c.value, c.digits, c.strip);
        EXPECT_STREQ(t.GetText(), c.want) << c.value << " " << c.digits << " " << c.strip;
        EXPECT_EQ(t.GetLength(), static_cast<int>(std::string(c.want).size()) + 1) << c.want;
    }
}

TEST(FuzzyDiffersTest, Table)
{
    // A difference equal to the tolerance does not count: 1 and 1.5 with 0.5 are the same, 1 and
    // 1.6 are not. The relative tolerance scales with the size of the values, so 0.01 allows about
    // 1 near 100. NaN must differ even under huge tolerances, and since every ordered comparison
    // with NaN is false, the test inside has to treat false as different.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b, absTol, relTol;
        bool differs;
    } cases[] = {
        {100.0f, 100.5f, 0.0f, 0.01f, false}, {0.0f, 1e-6f, 0.0f, 0.5f, true},  {1.0f, 1.0f, 0.0f, 0.0f, false},
        {1.0f, 1.5f, 0.5f, 0.0f, false},      {1.0f, 1.6f, 0.5f, 0.0f, true},   {-100.0f, -101.5f, 0.0f, 0.01f, true},
        {nan, 1.0f, 1e9f, 1e9f, true},        {1.0f, nan, 1e9f, 1e9f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FuzzyDiffers(c.a, c.b, c.absTol, c.relTol), c.differs) << c.a << " " << c.b;
}

// --- header constants ----------------------------------------------------------------------------

// A unit's own texts may be built from the separators when the unit starts: the header gives every
// unit its own copies, made before anything the unit defines after including it.
const CTextString COMMAND_LINE = [] {
    CTextString line("Dravon");
    for (const char* argument : {"9", "0", "sample1"}) {
        // The separator goes in front of each argument, so the line ends without a trailing space.
        line.Append(SEP_SPACE);
        line.AppendText(argument);
    }
    return line;
}();
const CTextString VALUE_LINE = [] {
    CTextString line("sample1");
    line.Append(SEP_DOT);
    line.AppendText("par");
    // This separator brings its own spaces, " = ", so none are added around it.
    line.Append(SEP_EQUAL_SPACED);
    line.AppendText("1.75");
    line.Append(SEP_NEWLINE);
    return line;
}();

TEST(HeaderConstants, TextsJoinedFromTheSeparatorsWhenAUnitStarts)
{
    // These texts were joined before main ran. Separators constructed later than them would have
    // been missing from the result.
    EXPECT_STREQ(COMMAND_LINE.GetText(), "Dravon 9 0 sample1");
    EXPECT_STREQ(VALUE_LINE.GetText(), "sample1.par = 1.75\n");
}

TEST(HeaderConstants, AnglesTurnBetweenRadiansAndDegrees)
{
    // The turns are exact multiples of pi in single precision; the two factors undo each other.
    EXPECT_EQ(TWO_PI, 4.0f * HALF_PI);
    // Multiplying by a power of two changes only the exponent of a float, so exact equality is
    // fair here. The conversion factors below are rounded and need EXPECT_FLOAT_EQ, which allows 4
    // units in the last place.
    EXPECT_EQ(HALF_PI, 2.0f * QUARTER_PI);
    EXPECT_EQ(TWO_PI, 2.0f * PI_SINGLE);
    EXPECT_FLOAT_EQ(HALF_PI * RAD_TO_DEG, 90.0f);
    EXPECT_FLOAT_EQ(180.0f * DEG_TO_RAD, PI_SINGLE);
    EXPECT_FLOAT_EQ(45.0f * DEG_TO_RAD, QUARTER_PI);
    EXPECT_FLOAT_EQ(RAD_TO_DEG * DEG_TO_RAD, 1.0f);
    // The float nearest to pi is off by about 8.7e-8, so the bound of 1e-7 admits that one and not
    // its neighbours.
    EXPECT_NEAR(PI_SINGLE, 3.14159265358979, 1e-7);
}

} // namespace
