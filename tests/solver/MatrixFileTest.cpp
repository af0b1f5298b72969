/*
 * Checks the text form in which sparse matrices and float vectors are stored: a header line with
 * rows, columns and entry count, then one line per entry with row, column and value. The tests
 * compare written files byte for byte, read them back, and feed the readers hand-written text in
 * other spacings and with faults. Reading and writing answer 0 on success, 212 for contents that
 * break the format, and 9999 when the file cannot be opened or written or the data does not fit
 * the fields. A refused read must leave its target as it was, and a refused write must leave the
 * old file in place.
 */
#include "solver/files/MatrixFile.h"
#include "solver/matrices/FloatVector.h"
#include "solver/matrices/SparseMatrix.h"

#include "common/AlgebraTestHelpers.h"
#include "common/ScratchFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 3 x 3 matrix of 7 entries in row order, the entries of a row not in column order, with
// values of both signs, small and large, one of them not exact in binary.
const std::vector<Entry> SEVEN = {
    {0, 2, -1.25f},
    {0, 0, 4.0f},
    {1, 1, 0.1f},
    {1, 0, 300000.0f},
    {2, 0, -0.0078125f},
    {2, 2, 1024.0f},
    {2, 1, 2.86102294921875e-06f},
};

// The bytes expected for SEVEN. The value 0.1f shows its float error, 1.000000014901e-001, since
// the stored float is printed and not the decimal literal. The last value is rounded to 13
// significant digits; a float needs only 9 to come back unchanged, so the round trip stays exact.
const char* const SEVEN_FILE = "     3     3     7\n"
                               "     0     2 -1.250000000000e+000\n"
                               "     0     0  4.000000000000e+000\n"
                               "     1     1  1.000000014901e-001\n"
                               "     1     0  3.000000000000e+005\n"
                               "     2     0 -7.812500000000e-003\n"
                               "     2     2  1.024000000000e+003\n"
                               "     2     1  2.861022949219e-006\n";

// A malformed file and the code its reading answers.
struct BadFile {
    // Shown with a failed expectation, to tell which row of the table broke.
    const char* name;
    std::string bytes;
    // 212 in both tables below; the 9999 of an absent file is checked apart from them, as it has
    // no bytes to list.
    int code;
};

} // namespace

// Fixes the exact columns. A number of six digits fills its field and touches its neighbour, as 12
// and 123456 do in "    12123456". The value takes 21 characters, sign included: 1.0 has two
// blanks before it, a negative value one. The exponent has three digits on every platform,
// although the C library's own printf may give two.
TEST(MatrixFileLines, HaveSixColumnCountsAndATwentyOneColumnValueWithThreeExponentDigits)
{
    EXPECT_STREQ(WriteMatrixHeader(3, 12, 123456).GetText(), "     3    12123456\n");
    EXPECT_STREQ(WriteMatrixEntry(0, 999999, 1.0).GetText(), "     0999999  1.000000000000e+000\n");
    EXPECT_STREQ(WriteMatrixEntry(7, 8, -3.0517578125e-05).GetText(), "     7     8 -3.051757812500e-005\n");
    EXPECT_STREQ(WriteMatrixEntry(1, 2, 0.0).GetText(), "     1     2  0.000000000000e+000\n");
}

// Writes, reads and writes again. The second file must equal the first, so neither the order of
// entries nor a digit may change on the way through memory.
TEST(MatrixFile, MatrixRoundTripsByteForByte)
{
    CScratchFile file("seven");
    CSparseMatrix m = Build(SEVEN);
    ASSERT_EQ(m.Write(file.Path()), 0);
    EXPECT_EQ(file.Get(), SEVEN_FILE);

    CSparseMatrix back;
    ASSERT_EQ(back.Read(file.Path()), 0);
    EXPECT_EQ(back.GetRows(), 3);
    EXPECT_EQ(back.GetColumns(), 3);
    // Order counts in this comparison: row 0 must still give column 2 before column 0.
    EXPECT_EQ(EntriesOf(back), SEVEN);

    CScratchFile again("again");
    ASSERT_EQ(back.Write(again.Path()), 0);
    EXPECT_EQ(again.Get(), SEVEN_FILE);
}

// Lines may come in any row order, but the matrix holds its entries row by row. The sort has to be
// stable: row 2 comes as column 3, then column 1, and must stay so.
TEST(MatrixFile, ReadSortsByRowKeepingTheOrderWithinARow)
{
    CScratchFile file("unsorted");
    file.Put("     3     4     5\n"
             "     2     3   1.0e+00\n"
             "     0     2   2.0e+00\n"
             "     2     1   3.0e+00\n"
             "     0     0   4.0e+00\n"
             "     1     3   5.0e+00\n");
    CSparseMatrix m;
    ASSERT_EQ(m.Read(file.Path()), 0);
    EXPECT_EQ(EntriesOf(m), (std::vector<Entry>{{0, 2, 2}, {0, 0, 4}, {1, 3, 5}, {2, 3, 1}, {2, 1, 3}}));
    // The numbers of a band agree with row, first and last entry index, lowest and highest column.
    // Row 2 holds entries 3 to 4 with columns 1 to 3, although column 3 is stored first.
    ExpectBands(m, {{0, 0, 1, 0, 2}, {1, 2, 2, 3, 3}, {2, 3, 4, 1, 3}});
}

// Each case spells the same three entries in another way, so one expected list serves them all.
// Text after the value is accepted when a blank parts it from the number; "1.5kg" in the malformed
// table is not.
TEST(MatrixFile, ReadersAcceptExponentsOfTwoOrThreeDigitsCommasAndWindowsLineEnds)
{
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"three digits", "     2     2     3\n     0     0  1.500000000000e+000\n"
                         "     1     0 -2.500000000000e-003\n     1     1  1.250000000000e+002\n"},
        {"two digits", "     2     2     3\n     0     0   1.500000000000e+00\n"
                       "     1     0  -2.500000000000e-03\n     1     1   1.250000000000e+02\n"},
        {"comma", "     2     2     3\n     0     0   1,5\n     1     0  -0,0025\n     1     1   125\n"},
        {"crlf", "     2     2     3\r\n     0     0  1.500000000000e+000\r\n"
                 "     1     0 -2.500000000000e-003\r\n     1     1  1.250000000000e+002\r\n"},
        {"no last line end", "     2     2     3\n     0     0   1.5E+000\n     1     0  -2.5e-3\n     1     1   125."},
        {"free spacing", "2 2 3\n0 0 1.5\n  1  0  -2.5e-03  trailing words\n1 1 1.25e2\n"},
        {"long lines", "     2     2     3" + std::string(300, ' ') + "\n     0     0   1.5" + std::string(300, ' ') +
                           "\n     1     0  -2.5e-3\n     1     1   125\n"},
    };
    const std::vector<Entry> expected = {{0, 0, 1.5f}, {1, 0, -0.0025f}, {1, 1, 125.0f}};
    CScratchFile file("variants");
    for (const Case& c : cases) {
        file.Put(c.bytes);
        // A new matrix for each case, so that a result left from the case before cannot satisfy
        // the checks.
        CSparseMatrix m;
        ASSERT_EQ(m.Read(file.Path()), 0) << c.name;
        EXPECT_EQ(m.GetRows(), 2) << c.name;
        EXPECT_EQ(m.GetColumns(), 2) << c.name;
        EXPECT_EQ(EntriesOf(m), expected) << c.name;

        // The vector reader takes the same lines: the values in line order.
        CFloatVector v;
        ASSERT_EQ(v.Read(file.Path()), 0) << c.name;
        // The header gives 2 rows and 3 entries. A vector takes as many values as there are rows,
        // so the third value, 125, is left out.
        EXPECT_EQ(ValuesOf(v), (std::vector<float>{1.5f, -0.0025f})) << c.name;
    }
}

// Covers faults in the header, in the fields of an entry and in the index range. Indices count
// from 0, so row 2 of 2 rows is already outside. A blank line is not skipped: it counts as the
// entry the header promised, even when a good line follows.
TEST(MatrixFile, MalformedMatrixFilesAreRefusedAndLeaveTheMatrixAsItWas)
{
    const BadFile cases[] = {
        {"empty file", "", 212},
        {"blank header", "\n     0     0   1.0\n", 212},
        {"two header numbers", "     2     2\n", 212},
        {"header not numbers", "     a     b     c\n", 212},
        {"negative rows", "    -1     2     0\n", 212},
        {"negative columns", "     2    -2     0\n", 212},
        {"negative entry count", "     2     2    -1\n", 212},
        {"entry lines missing", "     2     2     3\n     0     0   1.0\n     1     1   1.0\n", 212},
        {"entry of two fields", "     2     2     1\n     0     0\n", 212},
        {"entry without value", "     2     2     1\n     0     0      \n", 212},
        {"blank entry line", "     2     2     1\n\n     0     0   1.0\n", 212},
        {"row index not a number", "     2     2     1\n     x     0   1.0\n", 212},
        {"value not a number", "     2     2     1\n     0     0   abc\n", 212},
        {"value with a unit", "     2     2     1\n     0     0   1.5kg\n", 212},
        {"value with two separators", "     2     2     1\n     0     0   1,5,3\n", 212},
        {"value beyond a float", "     2     2     1\n     0     0   1.0e+999\n", 212},
        {"row equal to rows", "     2     2     1\n     2     0   1.0\n", 212},
        {"column equal to columns", "     2     2     1\n     0     2   1.0\n", 212},
        {"negative row", "     2     2     1\n    -1     0   1.0\n", 212},
        {"negative column", "     2     2     1\n     0    -1   1.0\n", 212},
        {"entry in an empty matrix", "     0     0     1\n     0     0   1.0\n", 212},
    };
    CScratchFile file("malformed");
    for (const BadFile& c : cases) {
        file.Put(c.bytes);
        // Filled anew for each case with a size and entries that differ from those in the files.
        // Some cases hold good lines before the bad one, so a reader that stored entries as it
        // went would be caught here.
        CSparseMatrix m = Build({{0, 0, 7.0f}, {1, 2, 8.0f}});
        EXPECT_EQ(m.Read(file.Path()), c.code) << c.name;
        EXPECT_EQ(m.GetRows(), 2) << c.name;
        EXPECT_EQ(m.GetColumns(), 3) << c.name;
        EXPECT_EQ(EntriesOf(m), (std::vector<Entry>{{0, 0, 7.0f}, {1, 2, 8.0f}})) << c.name;
    }
    // Nothing is put into this file, so there is nothing to open: 9999, distinct from the 212 for
    // bad contents.
    CScratchFile missing("missing");
    CSparseMatrix m;
    EXPECT_EQ(m.Read(missing.Path()), 9999);
}

// Zero rows are valid as long as no entry is announced; an entry in a 0 x 0 matrix is refused
// above.
TEST(MatrixFile, AnEmptyMatrixIsAValidFile)
{
    CScratchFile file("empty");
    file.Put("     0     0     0\n");
    CSparseMatrix m;
    ASSERT_EQ(m.Read(file.Path()), 0);
    EXPECT_EQ(m.GetRows(), 0);
    EXPECT_EQ(m.GetEntryCount(), 0);
}

TEST(MatrixFile, NumberFieldsAreSixCharactersWide)
{
    // Numbers written without the spacing still split into their six-character fields.
    CScratchFile file("packed");
    // The minus sign follows the column number directly. Cutting after characters 6 and 12 gives
    // 1, 2 and -1.5e+000.
    file.Put("     2     3     1\n     1     2-1.5e+000\n");
    CSparseMatrix m;
    ASSERT_EQ(m.Read(file.Path()), 0);
    EXPECT_EQ(EntriesOf(m), (std::vector<Entry>{{1, 2, -1.5f}}));

    // No blanks at all in the header: 000002, 000003 and 000001 are read as decimal 2, 3 and 1.
    // The matrix is used again, so this read must replace the entry of the one before.
    file.Put("000002000003000001\n000001000002 2.0\n");
    ASSERT_EQ(m.Read(file.Path()), 0);
    EXPECT_EQ(EntriesOf(m), (std::vector<Entry>{{1, 2, 2.0f}}));
}

TEST(MatrixFile, SixDigitNumbersBehindShorterOnesReadBackAsWritten)
{
    // A six-digit number fills its field, so the blanks of the shorter number before it are
    // followed by digits up to the next field's end.
    struct Case {
        const char* name;
        std::vector<Entry> entries;
    } cases[] = {
        {"six-digit columns", {{2, 99999, 1.5f}}},
        {"six-digit row and column", {{0, 654321, -1.0f}, {123456, 7, 2.0f}}},
        {"six-digit indices on both sides", {{5, 100000, 3.0f}, {100000, 5, 4.0f}}},
    };
    CScratchFile file("sixdigits");
    for (const Case& c : cases) {
        // The size follows from the largest indices plus one: {2, 99999} gives 3 rows and 100000
        // columns, written as "     3100000     1". Split at blanks, that header would have only
        // two numbers, 3100000 and 1.
        CSparseMatrix m = Build(c.entries);
        ASSERT_EQ(m.Write(file.Path()), 0) << c.name;
        CSparseMatrix back;
        ASSERT_EQ(back.Read(file.Path()), 0) << c.name;
        EXPECT_EQ(back.GetRows(), m.GetRows()) << c.name;
        EXPECT_EQ(back.GetColumns(), m.GetColumns()) << c.name;
        EXPECT_EQ(EntriesOf(back), EntriesOf(m)) << c.name;
    }

    // Lines in the writer's columns are split by them; other spacing is read field by field.
    file.Put("     3100000     1\n100000     2  1.0\n");
    CSparseMatrix m;
    EXPECT_EQ(m.Read(file.Path()), 212); // row 100000 of 3 rows
    file.Put("     3100000     1\n     2 99999  1.0\n");
    ASSERT_EQ(m.Read(file.Path()), 0);
    EXPECT_EQ(m.GetColumns(), 100000);
    EXPECT_EQ(EntriesOf(m), (std::vector<Entry>{{2, 99999, 1.0f}}));
    // Cutting this header after six characters would split 100000 in two, so it has to be read by
    // its blanks.
    file.Put("  3  100000  1\n2 99999 1.0\n");
    ASSERT_EQ(m.Read(file.Path()), 0);
    EXPECT_EQ(m.GetColumns(), 100000);
    EXPECT_EQ(EntriesOf(m), (std::vector<Entry>{{2, 99999, 1.0f}}));
}

// A vector is stored as a matrix of one column: the header for four values is 4, 1, 4, and each
// line has its index as row and 0 as column. Zeros are written too, since the reader goes by line
// and not by index.
TEST(MatrixFile, VectorRoundTripsAndIsReadInLineOrder)
{
    CScratchFile file("vector");
    CFloatVector v(4);
    v[0] = 1.5f;
    v[1] = -20.25f;
    v[2] = 0.1f;
    v[3] = 0;
    ASSERT_EQ(v.Write(file.Path()), 0);
    EXPECT_EQ(file.Get(), "     4     1     4\n"
                          "     0     0  1.500000000000e+000\n"
                          "     1     0 -2.025000000000e+001\n"
                          "     2     0  1.000000014901e-001\n"
                          "     3     0  0.000000000000e+000\n");
    CFloatVector back;
    ASSERT_EQ(back.Read(file.Path()), 0);
    EXPECT_EQ(ValuesOf(back), ValuesOf(v));

    // The row fields of a vector file are not looked at; surplus entry lines are dropped.
    file.Put("     3     1     4\n     2     0   3.0\n     0     0   1.0\n     7     0   2.0\n     1     0   9.0\n");
    // Three rows are announced, so the first three lines fill the vector: 3.0 lands at index 0
    // despite its row 2, and row 7 does no harm.
    ASSERT_EQ(back.Read(file.Path()), 0);
    EXPECT_EQ(ValuesOf(back), (std::vector<float>{3.0f, 1.0f, 2.0f}));
}

TEST(MatrixFile, MalformedVectorFilesAreRefusedAndLeaveTheVectorAsItWas)
{
    // The entry count may exceed the rows but not fall below them. Surplus lines are still parsed:
    // in the last case the one value needed is good, yet the short second line refuses the file.
    const BadFile cases[] = {
        {"empty file", "", 212},
        {"two header numbers", "     2     1\n", 212},
        {"negative rows", "    -2     1     0\n", 212},
        {"negative entry count", "     0     1    -1\n", 212},
        {"fewer entries than rows", "     3     1     2\n     0     0   1.0\n     1     0   2.0\n", 212},
        {"entry lines missing", "     2     1     2\n     0     0   1.0\n", 212},
        {"value not a number", "     2     1     2\n     0     0   1.0\n     1     0   x\n", 212},
        {"surplus line malformed", "     1     1     2\n     0     0   1.0\n     1     0\n", 212},
    };
    CScratchFile file("badvector");
    for (const BadFile& c : cases) {
        file.Put(c.bytes);
        CFloatVector v(2);
        v.Fill(6.0f);
        EXPECT_EQ(v.Read(file.Path()), c.code) << c.name;
        EXPECT_EQ(ValuesOf(v), (std::vector<float>{6.0f, 6.0f})) << c.name;
    }
    CScratchFile missing("missing");
    CFloatVector v;
    EXPECT_EQ(v.Read(missing.Path()), 9999);
}

// Numbers are checked before the file is replaced, so a refusal costs no earlier contents.
TEST(MatrixFile, WritersRefuseWhatTheFieldsCannotHoldAndLeaveTheFileUntouched)
{
    CSparseMatrix shrunkRows = Build({{0, 0, 1.0f}, {3, 1, 2.0f}});
    // Takes the row count below the entry in row 3, a state Build alone cannot give; the columns
    // are treated likewise next.
    shrunkRows.SetSize(2);
    CSparseMatrix shrunkColumns = Build({{0, 4, 1.0f}});
    shrunkColumns.SetColumns(2);
    struct Case {
        // In "row count above six digits" the index 999999 still fits its field, but the count of
        // 1000000 rows does not.
        const char* name;
        CSparseMatrix matrix;
    } cases[] = {
        {"row index above six digits", Build({{1000000, 0, 1.0f}})},
        {"column index above six digits", Build({{0, 1000000, 1.0f}})},
        {"row count above six digits", Build({{999999, 0, 1.0f}})},
        {"entry outside the rows", shrunkRows},
        {"entry outside the columns", shrunkColumns},
    };
    CScratchFile file("refused");
    for (const Case& c : cases) {
        file.Put("kept\n");
        EXPECT_EQ(c.matrix.Write(file.Path()), 9999) << c.name;
        EXPECT_EQ(file.Get(), "kept\n") << c.name;
    }

    // The largest size the fields hold is written.
    ASSERT_EQ(Build({{999998, 999998, 1.0f}}).Write(file.Path()), 0);
    EXPECT_EQ(file.Get(), "999999999999     1\n999998999998  1.000000000000e+000\n");

    file.Put("kept\n");
    CFloatVector tooLong(1000000);
    EXPECT_EQ(tooLong.Write(file.Path()), 9999);
    EXPECT_EQ(file.Get(), "kept\n");

    CMatrixFileWriter negative;
    // The text "-1" would fit in six characters; it is refused as an index. AddEntry gives no
    // answer here, so the refusal shows only at Save.
    negative.AddEntry(-1, 0, 1.0);
    EXPECT_EQ(negative.Save(file.Path(), 2, 2), 9999);
    EXPECT_EQ(file.Get(), "kept\n");
}

TEST(MatrixFile, WritersAnswerAFileThatCannotBeWritten)
{
    CScratchFile folder("nofolder");
    // The scratch name is used as a folder that nobody has created, so opening a file in it fails.
    std::string inMissingFolder = std::string(folder.Path()) + "/m.mtA";
    CSparseMatrix m = Build({{0, 0, 1.0f}});
    CFloatVector v(2);
    EXPECT_EQ(m.Write(inMissingFolder.c_str()), 9999);
    EXPECT_EQ(v.Write(inMissingFolder.c_str()), 9999);
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
    // This Linux device opens normally but reports a full disk once data reaches it. With buffered
    // output that can be as late as the flush or close, so the writers must check those as well.
    // Platforms without the device skip this part.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(m.Write("/dev/full"), 9999);
        EXPECT_EQ(v.Write("/dev/full"), 9999);
    }
}

// Entries are collected first, and the size is given only to Save, which writes the header with
// its own count of them. The writer does not sort: row 1 stays before row 0. Without entries the
// file is the header alone.
TEST(MatrixFileWriter, WritesTheHeaderItLearnsLastBeforeTheEntries)
{
    CScratchFile file("late");
    CMatrixFileWriter writer;
    writer.AddEntry(1, 0, 2.0);
    writer.AddEntry(0, 1, 2.0);
    EXPECT_EQ(writer.GetEntryCount(), 2);
    ASSERT_EQ(writer.Save(file.Path(), 2, 2), 0);
    EXPECT_EQ(file.Get(), "     2     2     2\n"
                          "     1     0  2.000000000000e+000\n"
                          "     0     1  2.000000000000e+000\n");
    CMatrixFileWriter none;
    ASSERT_EQ(none.Save(file.Path(), 4, 4), 0);
    EXPECT_EQ(file.Get(), "     4     4     0\n");
}
