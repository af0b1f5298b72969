/*
 * Checks the project's own number formatting and scanning against tables of exact texts.
 * FormatText follows printf except that exponents have at least three digits, WidenExponents does
 * that widening on finished text, and ScanDouble and ScanInt read a number from the front of a
 * text and tell where they stopped. The last test repeats some of this under a process locale with
 * a decimal comma, since the results must not depend on it. That locale is global state, so its
 * fixture has to put it back.
 */
#include "foundation/TextFormat.h"
#include "foundation/TextString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

const double INF = std::numeric_limits<double>::infinity();

// The field width applies to the widened text. 1.250000000000e+000 has 19 characters, so a width
// of 21 adds two spaces; -1.500e+000 has 11, so %012.3e adds a single zero, after the sign.
// Infinity is padded with spaces even when the 0 flag is given, and a negative * width aligns to
// the left.
TEST(FormatTextTest, ExponentsHaveThreeDigitsAndWidthsCountThem)
{
    struct Case {
        const char* name;
        std::string got;
        const char* want;
    } cases[] = {
        {"%21.12e", FormatText("%21.12e", 1.25), "  1.250000000000e+000"},
        {"%21.12e neg", FormatText("%21.12e", -9.9e-6), " -9.900000000000e-006"},
        {"%e", FormatText("%e", 1.25), "1.250000e+000"},
        {"%e big", FormatText("%e", 1e100), "1.000000e+100"},
        {"%e tiny", FormatText("%e", 1e-300), "1.000000e-300"},
        {"%E", FormatText("%E", 2.0), "2.000000E+000"},
        {"%.3e zero", FormatText("%.3e", 0.0), "0.000e+000"},
        {"%g small", FormatText("%g", 1e-5), "1e-005"},
        {"%g large", FormatText("%g", 123456789.0), "1.23457e+008"},
        {"%g plain", FormatText("%g", 0.5), "0.5"},
        {"%G", FormatText("%G", 1e20), "1E+020"},
        {"%-12.4e", FormatText("%-12.4e|", 1.5), "1.5000e+000 |"},
        {"%012.3e", FormatText("%012.3e", -1.5), "-01.500e+000"},
        {"%012.3e pos", FormatText("%012.3e", 1.5), "001.500e+000"},
        {"%+.2e", FormatText("%+.2e", 3.0), "+3.00e+000"},
        {"% .2e", FormatText("% .2e", 3.0), " 3.00e+000"},
        {"%+013.2e", FormatText("%+013.2e", 3.0), "+0003.00e+000"},
        {"%*e", FormatText("%*.1e", 12, 2.0), "    2.0e+000"},
        {"%*e left", FormatText("%*.1e|", -12, 2.0), "2.0e+000    |"},
        {"%12.3e inf", FormatText("%12.3e", INF), "         inf"},
        {"%012.3e inf", FormatText("%012.3e", -INF), "        -inf"},
        {"width smaller", FormatText("%5.2e", 1.0), "1.00e+000"},
        {"two in a line", FormatText("%d %12.4e %s", 7, 1.0, "x"), "7  1.0000e+000 x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
}

// The %hd row passes an int that a short cannot hold and expects it reduced as printf does: 70000
// - 65536 = 4464. In %#010x the prefix counts toward the width, leaving eight hex digits.
TEST(FormatTextTest, OtherConversionsAreThoseOfPrintf)
{
    struct Case {
        const char* name;
        std::string got;
        const char* want;
    } cases[] = {
        {"%5d", FormatText("%5d", 12), "   12"},
        {"%-5d", FormatText("%-5d|", 3), "3    |"},
        {"%05d", FormatText("%05d", -3), "-0003"},
        {"%*d", FormatText("%*d", 5, 7), "    7"},
        {"%*d left", FormatText("%*d|", -4, 7), "7   |"},
        {"%#010x", FormatText("%#010x", 31u), "0x0000001f"},
        {"%hd", FormatText("%hd", 70000), "4464"},
        {"%ld", FormatText("%ld", 5000000000L), "5000000000"},
        {"%zu", FormatText("%zu", static_cast<size_t>(42)), "42"},
        {"%.*f", FormatText("%.*f", 2, 1.25), "1.25"},
        {"%8.3f", FormatText("%8.3f", -2.5), "  -2.500"},
        {"%08.3f", FormatText("%08.3f", -2.5), "-002.500"},
        {"%f", FormatText("%f", 1e20), "100000000000000000000.000000"},
        {"%5s", FormatText("%5s|%-3s|", "ab", "c"), "   ab|c  |"},
        {"%.2s", FormatText("%.2s", "abcdef"), "ab"},
        {"%c", FormatText("%3c", 'x'), "  x"},
        {"%%", FormatText("100%% %d", 1), "100% 1"},
        {"text e+05", FormatText("%s", "1e+05"), "1e+05"}, // only numbers in exponent form widen
        {"no conversion", FormatText("plain"), "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(FormatTextTest, ResultHasNoLengthLimit)
{
    std::string longText(5000, 'a');
    EXPECT_EQ(FormatText("<%s>", longText.c_str()), "<" + longText + ">");
    EXPECT_EQ(FormatText("%300d", 1).size(), 300u);
}

// An exponent is recognised by a digit, the letter, a sign and digits after it; without one of
// these the text stays as it is. What stands before the number does not matter, so x1e+05 is
// widened too, and three digits are left alone.
TEST(WidenExponentsTest, Table)
{
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"1e+05", "1e+005"},
        {"x1e+05 2.5E-7", "x1e+005 2.5E-007"},
        {"1e+100", "1e+100"},
        {"e+05", "e+05"}, // no digit before the exponent
        {"1e5", "1e5"},   // no sign: not printf's exponent form
        {"1e+", "1e+"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidenExponents(c.text), c.want) << c.text;
}

// Leading white space is skipped and counted as consumed. An exponent without digits is left
// unread, so "1e+" gives 1 and stops after one character. Too small a number succeeds as 0, while
// one too large for a double fails.
TEST(ScanDoubleTest, Table)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
        int consumed; // characters behind which *end points
    } cases[] = {
        {"1.5e+003", true, 1500.0, 8},
        {"1.5e+03", true, 1500.0, 7},
        {"1.5e3", true, 1500.0, 5},
        {"9.900000e-06", true, 9.9e-6, 12},
        {"  -2.5 rest", true, -2.5, 6},
        {"\t+.5e-2", true, 0.005, 7},
        {".5", true, 0.5, 2},
        {"5.", true, 5.0, 2},
        {"12#", true, 12.0, 2},
        {"1e", true, 1.0, 1},
        {"1e+", true, 1.0, 1},
        {"1,5", true, 1.0, 1},
        {"0x10", true, 0.0, 1}, // decimal only: the reading stops at the 'x'
        {"1e-999", true, 0.0, 6},
        {"", false, 0.0, 0},
        {"abc", false, 0.0, 0},
        {"-", false, 0.0, 0},
        {".", false, 0.0, 0},
        {"-.e5", false, 0.0, 0},
        {"inf", false, 0.0, 0},
        {"nan", false, 0.0, 0},
        {"1e999", false, 0.0, 0},
        {"-1e999", false, 0.0, 0},
    };
    for (const Case& c : cases) {
        // A value that no row expects, so a failed scan that still writes its result is noticed.
        double value = -77.0;
        const char* end = nullptr;
        bool ok = ScanDouble(c.text, value, &end);
        EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
        // The end pointer must be set on failure as well: it then points back at the start of the
        // text, white space included, giving a distance of 0.
        EXPECT_EQ(end - c.text, c.consumed) << "'" << c.text << "'";
        if (c.ok)
            EXPECT_DOUBLE_EQ(value, c.value) << "'" << c.text << "'";
        else
            EXPECT_EQ(value, -77.0) << "'" << c.text << "' changed the value";
    }
    double value = 0;
    EXPECT_FALSE(ScanDouble(nullptr, value));
    EXPECT_TRUE(ScanDouble("3", value));
    EXPECT_EQ(value, 3.0);
}

// Trailing text is allowed and left to the caller, but a number outside the int range fails as a
// whole and consumes nothing, rather than being capped. The lowest int is written as -2147483647 -
// 1 because 2147483648 is itself no int.
TEST(ScanIntTest, Table)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
        int consumed;
    } cases[] = {
        {"42", true, 42, 2},
        {" -7", true, -7, 3},
        {"+5", true, 5, 2},
        {"12x", true, 12, 2},
        {"  410 texte", true, 410, 5},
        {"2147483647", true, 2147483647, 10},
        {"-2147483648", true, -2147483647 - 1, 11},
        {"2147483648", false, 0, 0},
        {"-2147483649", false, 0, 0},
        {"99999999999999999999", false, 0, 0},
        {"", false, 0, 0},
        {"abc", false, 0, 0},
        {"-", false, 0, 0},
    };
    for (const Case& c : cases) {
        int value = -77;
        const char* end = nullptr;
        bool ok = ScanInt(c.text, value, &end);
        EXPECT_EQ(ok, c.ok) << "'" << c.text << "'";
        EXPECT_EQ(end - c.text, c.consumed) << "'" << c.text << "'";
        EXPECT_EQ(value, c.ok ? c.value : -77) << "'" << c.text << "'";
    }
}

// A process locale whose decimal separator is a comma (the window layer may set the user's
// locale). When no such locale is installed, one is compiled into a scratch folder.
class CommaLocaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp keeps the test body from running, but TearDown still follows, so
        // a partly made scratch folder is removed in that case too.
        if (!UseCommaLocale())
            GTEST_SKIP() << "no locale with a decimal comma can be made here";
    }
    void TearDown() override
    {
        // setlocale acts on the whole process; without this reset the tests that run later would
        // see the decimal comma.
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
        // The path is empty when an installed locale was found, and then there is nothing to
        // delete. The error code overload keeps a failed removal from throwing.
        if (!m_folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }
    }

private:
    // localeconv describes the locale in force, so this is meaningful only after a setlocale call
    // that succeeded.
    static bool HasComma() { return std::string(std::localeconv()->decimal_point) == ","; }

    bool UseCommaLocale()
    {
        for (const char* name : {"fr_FR.UTF-8", "fr_FR.utf8", "de_DE.UTF-8", "fr_FR"}) {
            if (std::setlocale(LC_ALL, name) && HasComma())
                return true;
        }
        // The process id keeps test processes running at the same time out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() / ("comma-locale-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        std::string command = "localedef -i fr_FR -f UTF-8 '" + (m_folder / "fr_FR.UTF-8").string() + "' >/dev/null 2>&1";
        // A non-zero exit alone is not taken as failure: if the locale was written all the same,
        // it is tried.
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(m_folder / "fr_FR.UTF-8"))
            return false;
        // The C library must know the folder before setlocale looks the name up, so this comes
        // first.
        setenv("LOCPATH", m_folder.c_str(), 1);
        return std::setlocale(LC_ALL, "fr_FR.UTF-8") && HasComma();
    }

    std::filesystem::path m_folder;
};

TEST_F(CommaLocaleTest, FormattingAndScanningStayInTheCLocale)
{
    char native[32];
    std::snprintf(native, sizeof native, "%.1f", 1.5);
    // Without this check the rest could pass for the wrong reason, in a locale that uses the point
    // anyway.
    ASSERT_STREQ(native, "1,5"); // the locale is in force for the C library itself

    EXPECT_EQ(FormatText("%.1f", 1.5), "1.5");
    EXPECT_EQ(FormatText("%12.4e", 1.5), " 1.5000e+000");
    EXPECT_EQ(FormatText("%g", 0.25), "0.25");

    double value = 0;
    const char* end = nullptr;
    EXPECT_TRUE(ScanDouble("1.5e+003", value, &end));
    EXPECT_EQ(value, 1500.0);
    // The scan stops at the comma even though the locale would accept it: value 1, with the end on
    // the comma.
    EXPECT_TRUE(ScanDouble("1,5", value, &end));
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(*end, ',');

    CTextString t;
    t.FromFloat(2.5f);
    EXPECT_STREQ(t.GetText(), "2.5");
    EXPECT_STREQ(FormatNumber(0.126f, 2, false).GetText(), "0.13");
    bool ok = false;
    EXPECT_EQ(CTextString("2.75").ToFloat(&ok), 2.75f);
    EXPECT_TRUE(ok);
    // CTextString::ToFloat takes a comma as well as a point by its own rule, in any locale, unlike
    // ScanDouble above.
    EXPECT_EQ(CTextString("2,75").ToFloat(&ok), 2.75f);
    EXPECT_TRUE(ok);
}

} // namespace
