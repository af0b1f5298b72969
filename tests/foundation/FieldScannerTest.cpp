/*
 * Reads sample lines with CFieldScanner and compares the results with tables. Scan turns a string
 * of kind letters into scanner calls made in that order and gathers the values as texts, while the
 * column test reads eight integers of three characters each after a label. The scanner moves along
 * its line with each call, so the letters must follow the order of the fields. Values are compared
 * only for rows expected to succeed.
 */
#include "foundation/FieldScanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One line read as a sequence of fields: 'l' label, 's' text, 'd' integer, 'e' floating point;
// the values come back as texts so that a table can hold them.
std::vector<std::string> Scan(const std::string& line, const std::string& kinds, bool& ok)
{
    CFieldScanner scanner(line);
    std::vector<std::string> out;
    ok = true;
    for (char k : kinds) {
        std::string text;
        int i = 0;
        double d = 0;
        switch (k) {
        case 'l':
            // A label adds no value, so the result has one entry for each letter other than 'l':
            // "lslelele" gives four.
            ok = scanner.Label();
            break;
        case 's':
            ok = scanner.Text(text);
            out.push_back(text);
            break;
        case 'd':
            ok = scanner.Int(i);
            out.push_back(std::to_string(i));
            break;
        case 'e':
            ok = scanner.Double(d);
            // std::to_string prints six decimals, so 9.9e-06 is expected as "0.000010" in the
            // table.
            out.push_back(std::to_string(d));
            break;
        }
        // The breaks above leave only the switch. This one ends the loop, so a later successful
        // read cannot overwrite the failure in ok.
        if (!ok)
            break;
    }
    return out;
}

struct FieldCase {
    const char* name;
    const char* line;
    const char* kinds;
    bool ok;
    std::vector<std::string> values;
};

TEST(FieldScanner, ReadsTheWritersLayouts)
{
    // Three labels go by before the first text in the material rows, and reading ends at the value
    // after C=, so the name after N= is not touched. In "T=2,5" the number ends at the comma: the
    // read succeeds with 2 and the rest stays unread.
    const FieldCase cases[] = {
        {"material line", "M=XX O=  0 L=        1.75 R=        2000 C=        1000 N=B\xe9ton1", "lllslslsls", true,
         {"0", "1.75", "2000", "1000"}},
        {"texts filling their columns touch the label",
         "M=XX O=100 L=0.0400000000 R=          30 C=1400.0000000 N=x", "lllslslsls", true,
         {"100", "0.0400000000", "30", "1400.0000000"}},
        {"ambiance line", "I=PT F=           0 h=    9.090909 T=         -20 N=Ext", "lslelele", true,
         {"PT", "0.000000", "9.090909", "-20.000000"}},
        {"temperature of twelve characters", "I=PT F=           0 h=333322.21875 T=-20.00000000 N=Ext", "lslelele",
         true, {"PT", "0.000000", "333322.218750", "-20.000000"}},
        {"three-digit exponent", "X=6.660000e-001 Y=3.330000e-001 Z=1.000000e+003", "lelele", true,
         {"0.666000", "0.333000", "1000.000000"}},
        {"two-digit exponent", "9.900000e-06: precision", "e", true, {"0.000010"}},
        {"count line", "N=27  : nb de Blocs", "ld", true, {"27"}},
        {"zero-padded integer", "000000010000: nombre maxi", "d", true, {"10000"}},
        {"four-digit material number", "M=1000", "ld", true, {"1000"}},
        {"input numbers", "I=  0 100 -1  12   0   0 ", "ldddddd", true, {"0", "100", "-1", "12", "0", "0"}},
        {"number touching the label", "I=100   0   0   0   0   0 ", "ldddddd", true, {"100", "0", "0", "0", "0", "0"}},
        {"key alone", "O=NO", "ls", true, {"NO"}},
        {"key missing", "O=", "ls", false, {}},
        {"label missing", "", "l", false, {}},
        {"no number", "N=abc", "ld", false, {}},
        {"integer out of range", "N=99999999999", "ld", false, {}},
        {"comma is no decimal separator in files", "T=2,5", "le", true, {"2.000000"}},
        {"blank line", "   ", "d", false, {}},
    };
    for (const FieldCase& c : cases) {
        bool ok = false;
        std::vector<std::string> values = Scan(c.line, c.kinds, ok);
        EXPECT_EQ(ok, c.ok) << c.name;
        // A failed read has still pushed its variable, so the values of such a row say nothing and
        // its table entry is left empty.
        if (c.ok) {
            EXPECT_EQ(values, c.values) << c.name;
        }
    }
}

struct ColumnCase {
    const char* name;
    const char* line;
    bool ok;
    std::vector<int> values;
};

TEST(FieldScanner, SplitsFixedWidthIntegersByTheirColumns)
{
    // Cutting by width separates "  0100" into 0 and 100 although no blank stands between them.
    // The row separated by hand needs the blanks instead: cut every three characters, its second
    // field would be "1 2".
    const ColumnCase cases[] = {
        {"written layout", "C=  0  2  1  0  0  0  0  0", true, {0, 2, 1, 0, 0, 0, 0, 0}},
        {"three digits touch the field before", "C=  0100  0  7  0  0  0  0", true, {0, 100, 0, 7, 0, 0, 0, 0}},
        {"several full fields in a row", "C=  0100200300  0  0  0  0", true, {0, 100, 200, 300, 0, 0, 0, 0}},
        {"negative values", "C= -1 -1  0  0  0  0  0  0", true, {-1, -1, 0, 0, 0, 0, 0, 0}},
        {"full negative field", "C=  0-10  0  0  0  0  0  0", true, {0, -10, 0, 0, 0, 0, 0, 0}},
        {"blank-separated by hand", "C= 0 1 2 3 0 0 0 0", true, {0, 1, 2, 3, 0, 0, 0, 0}},
        {"value touching the label", "C=100  1  2  3  0  0  0  0", true, {100, 1, 2, 3, 0, 0, 0, 0}},
        {"too few values", "C=  0  1  2", false, {}},
        {"not a number", "C=  0  a  2  3  0  0  0  0", false, {}},
        {"trailing garbage in a field", "C=  0 1x  2  3  0  0  0  0", false, {}},
    };
    for (const ColumnCase& c : cases) {
        const std::string line = c.line;
        CFieldScanner scanner(line);
        int values[8] = {};
        // The label has to be read first, so that the columns are counted from the character after
        // "=". Should it fail, && keeps Columns from running.
        bool ok = scanner.Label() && scanner.Columns(values, 8, 3);
        EXPECT_EQ(ok, c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(std::vector<int>(values, values + 8), c.values) << c.name;
        }
    }
}

} // namespace
