/*
 * Checks a matrix stored as a numbered list of entries through the ways it is filled, searched,
 * sorted, tested for shape and multiplied. Entries come from SetElement, from the triples given to
 * Build, or from file text through ReadBack where line order or a repeated cell matters. Many
 * expectations are entry indices, so they fix the order of the list as well as its values. The
 * products go through CFloatVector::Multiply, which has to give the same result whether the
 * entries are sorted or not.
 */
#include "solver/matrices/SparseMatrix.h"
#include "solver/matrices/FloatVector.h"
#include "solver/files/MatrixFile.h"

#include "common/AlgebraTestHelpers.h"
#include "common/ScratchFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CSparseMatrix ReadBack(const std::string& text)
{
    CScratchFile file("matrix");
    file.Put(text);
    CSparseMatrix m;
    // EXPECT_EQ rather than ASSERT_EQ, which cannot be used in a function that returns a value; a
    // failed read is recorded and the test goes on with m.
    EXPECT_EQ(m.Read(file.Path()), 0);
    return m;
}

} // namespace

TEST(SparseMatrix, SetElementReplacesAnExistingEntryAndAppendsANewOne)
{
    CSparseMatrix m;
    // SetElement answers -1 when it appends, the entry's index when it replaces and -2 when it
    // refuses. An append grows the matrix just enough: cell (0, 1) makes it 1 x 2.
    EXPECT_EQ(m.SetElement(0, 1, 2.0f), -1);
    EXPECT_EQ(m.GetRows(), 1);
    EXPECT_EQ(m.GetColumns(), 2);
    EXPECT_EQ(m.SetElement(2, 0, 3.0f), -1);
    EXPECT_EQ(m.GetRows(), 3);
    EXPECT_EQ(m.GetColumns(), 2);

    // The cell exists as entry 0, so 0 comes back and neither the count nor the size changes.
    EXPECT_EQ(m.SetElement(0, 1, 5.0f), 0);
    EXPECT_EQ(m.GetEntryCount(), 2);
    EXPECT_EQ(m.GetRows(), 3);
    EXPECT_EQ(m.GetColumns(), 2);
    EXPECT_EQ(m.GetValue(0, 1), 5.0f);
    EXPECT_EQ(m.GetValue(2, 0), 3.0f);
    EXPECT_EQ(m.GetValue(1, 1), 0.0f);

    // Negative indices are refused, and so is 2147483647: the size it needs, index + 1, does not
    // fit in an int. A refusal leaves the entries as they were.
    EXPECT_EQ(m.SetElement(-1, 0, 1.0f), -2);
    EXPECT_EQ(m.SetElement(0, -1, 1.0f), -2);
    EXPECT_EQ(m.SetElement(2147483647, 0, 1.0f), -2);
    EXPECT_EQ(m.SetElement(0, 2147483647, 1.0f), -2);
    EXPECT_EQ(m.GetEntryCount(), 2);
}

TEST(SparseMatrix, SetSizeAndSetColumnsKeepTheEntries)
{
    CSparseMatrix m;
    m.SetSize(4);
    m.SetColumns(4);
    EXPECT_EQ(m.GetRows(), 4);
    EXPECT_EQ(m.GetColumns(), 4);
    EXPECT_EQ(m.SetElement(1, 3, 2.0f), -1);
    EXPECT_EQ(m.GetRows(), 4);
    EXPECT_EQ(m.GetColumns(), 4);
    m.SetSize(1);
    // The entry of row 1 is kept but lies outside the matrix now.
    EXPECT_EQ(m.GetEntryCount(), 1);
    EXPECT_EQ(m.FindElement(1, 3), -1);
    // A negative size is taken as 0.
    m.SetSize(-3);
    EXPECT_EQ(m.GetRows(), 0);
}

TEST(SparseMatrix, FindElementTakesAGoodHintAndIgnoresAnyOther)
{
    CSparseMatrix m = Build({{0, 0, 1}, {1, 1, 2}, {1, 0, 3}});
    // The hint is a guess at the entry's index. Cell (1, 0) is entry 2, and that answer must come
    // back for the right hint, for one pointing at another cell (0), and for ones outside the list
    // (-1, 3, 1000000). Cells without an entry give -1.
    struct Case {
        int row, column, hint, expected;
    } cases[] = {
        {1, 0, 2, 2},  {1, 0, -1, 2}, {1, 0, 0, 2},  {1, 0, 3, 2},          {1, 0, 1000000, 2},
        {1, 0, -7, 2}, {0, 1, 0, -1}, {2, 0, 0, -1}, {-1, 0, 0, -1},        {0, -1, 0, -1},
        {0, 5, 0, -1}, {1, 1, 1, 1},  {0, 0, 2, 0},  {1, 1, 2147483647, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.FindElement(c.row, c.column, c.hint), c.expected)
            << "(" << c.row << ", " << c.column << ") hint " << c.hint;
    }
    // Already in row order, so no index moves: (1, 1) stays entry 1 ahead of (1, 0), since columns
    // are not sorted within a row.
    m.SortByRow();
    EXPECT_EQ(m.FindElement(1, 0, 99), 2);
    EXPECT_EQ(m.FindElement(1, 1), 1);
}

TEST(SparseMatrix, EntriesBuiltOneByOneAreAllFoundWhateverTheirNumberAndColumn)
{
    // Far past any fixed search window: every entry of an unsorted matrix is found.
    CSparseMatrix m;
    const int n = 40000;
    // Each i has its own column, so every call appends. Columns run from 33000 to 72999, beyond
    // the range of 16-bit indices, signed or unsigned.
    for (int i = 0; i < n; ++i)
        m.SetElement(i % 3, 33000 + i, static_cast<float>(i));
    EXPECT_EQ(m.GetEntryCount(), n);
    // 39999 % 3 is 0, so the last entry lies in row 0 and is replaced at index n - 1. Row 1 has
    // nothing in that column, while 39997 % 3 = 1 puts 39997 there.
    EXPECT_EQ(m.SetElement(0, 33000 + n - 1, -1.0f), n - 1);
    EXPECT_EQ(m.GetEntryCount(), n);
    EXPECT_EQ(m.GetValue(0, 33000 + 39999), -1.0f);
    EXPECT_EQ(m.GetValue(1, 33000 + 39999), 0.0f);
    EXPECT_EQ(m.GetValue(1, 33000 + 39997), 39997.0f);
}

TEST(SparseMatrix, SortByRowMakesExactBandsAndEmptyRowsFindNothing)
{
    CSparseMatrix m = Build({{3, 2, 1}, {0, 1, 2}, {3, 0, 3}, {0, 3, 4}, {3, 1, 5}});
    m.SortByRow();
    ASSERT_EQ(m.GetEntryCount(), 5);
    // Row 0 comes first with 2 and 4, then row 3 with 1, 3 and 5. Entries of one row keep their
    // former order, here columns 2, 0, 1 in row 3.
    const float order[] = {2, 4, 1, 3, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m.GetEntry(i).value, order[i]) << "entry " << i;
    // The numbers are row, first and last entry, lowest and highest column: row 3 has entries 2 to
    // 4 in columns 0 to 2. An empty row gets the inverted ranges 5 to 0 and 4 to 0, so a search
    // over them finds nothing.
    ExpectBands(m, {{0, 0, 1, 1, 3}, {1, 5, 0, 4, 0}, {2, 5, 0, 4, 0}, {3, 2, 4, 0, 2}});
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(m.FindElement(1, column), -1);
        EXPECT_EQ(m.FindElement(2, column), -1);
    }
    EXPECT_EQ(m.FindElement(3, 1), 4);
}

TEST(SparseMatrix, AnEntryAddedAfterSortingIsFoundAndMultiplied)
{
    CSparseMatrix m = Build({{0, 0, 1}, {1, 1, 1}});
    m.SortByRow();
    // The new entry goes to the end, behind row 1, which breaks the row order. Search and product
    // must still see it: row 0 gives 1 + 3 = 4.
    EXPECT_EQ(m.SetElement(0, 1, 2.0f), -1);
    EXPECT_EQ(m.FindElement(0, 1), 2);
    EXPECT_EQ(m.SetElement(0, 1, 3.0f), 2);
    EXPECT_EQ(m.GetEntryCount(), 3);
    CFloatVector y;
    ASSERT_EQ(y.Multiply(m, Vector({1, 1})), 0);
    EXPECT_EQ(ValuesOf(y), (std::vector<float>{4, 1}));
}

TEST(SparseMatrix, OfTwoEntriesAtOneCellTheFirstCounts)
{
    // A file can hold a cell twice, whereas SetElement would replace the first value. The product
    // must agree with GetValue: 1 + 5 = 6, not 13 with both or 8 with the last.
    CSparseMatrix m = ReadBack("     2     2     4\n"
                               "     1     1   1.0\n"
                               "     0     1   5.0\n"
                               "     0     0   1.0\n"
                               "     0     1   7.0\n");
    EXPECT_EQ(m.GetValue(0, 1), 5.0f);
    CFloatVector y;
    ASSERT_EQ(y.Multiply(m, Vector({1, 1})), 0);
    EXPECT_EQ(ValuesOf(y), (std::vector<float>{6, 1}));
}

TEST(SparseMatrix, IsSymmetricWithinItsTolerance)
{
    // A missing partner counts as 0, so 4e-7 against nothing passes and 6e-7 does not. The
    // diagonal entries, even zeros, count towards the size; they make a case 2 x 2 so that the
    // pair decides, not the shape.
    struct Case {
        const char* name;
        CSparseMatrix matrix;
        bool symmetric;
    } cases[] = {
        {"within tolerance", Build({{0, 1, 1.0f}, {1, 0, 1.0000005f}}), true},
        {"one side missing", Build({{0, 1, 1.0f}}), false},
        {"other side missing", Build({{1, 0, 1.0f}, {1, 1, 0.0f}, {0, 0, 0.0f}}), false},
        {"beyond tolerance", Build({{0, 1, 1.0f}, {1, 0, 1.00001f}}), false},
        {"tiny against nothing", Build({{0, 1, 4e-7f}, {1, 1, 1.0f}}), true},
        {"small against nothing", Build({{0, 1, 6e-7f}, {1, 1, 1.0f}}), false},
        {"diagonal", Build({{0, 0, 3.0f}, {1, 1, -2.0f}}), true},
        {"not square", Build({{0, 0, 1.0f}, {0, 1, 0.0f}}), false},
        {"empty", CSparseMatrix(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matrix.IsSymmetric(), c.symmetric) << c.name;
}

TEST(SparseMatrix, IsDiagonalDominantPrintsTheFirstRowThatIsNot)
{
    // The diagonal is compared in magnitude with the sum of the rest, and equality passes: 2
    // against -2. In "row 0 fails" row 1 fails too, but one line is printed. With checkRowSums a
    // row must also sum to zero: -3 + 2 = -1 fails although it is dominant, and prints nothing.
    struct Case {
        const char* name;
        CSparseMatrix matrix;
        bool checkRowSums;
        bool dominant;
        std::string printed;
    } cases[] = {
        {"diagonal first", Build({{0, 0, 4}, {0, 1, -1}, {0, 2, -1}}), false, true, ""},
        {"diagonal last", Build({{0, 1, -1}, {0, 2, -1}, {0, 0, 2}}), false, true, ""},
        {"row 0 fails", Build({{0, 0, 1}, {0, 1, -3}, {1, 1, 1}, {1, 0, -9}}), false, false,
         "line 0, diag = 1.000000 sum = -3.000000\n"},
        {"row 1 fails", Build({{0, 0, 5}, {0, 1, -3}, {1, 0, -3}, {1, 1, 2}}), false, false,
         "line 1, diag = 2.000000 sum = -3.000000\n"},
        {"no diagonal", Build({{0, 1, 1}, {1, 0, 1}}), false, false, "line 0, diag = 0.000000 sum = 1.000000\n"},
        {"equal within 5e-5", Build({{0, 0, 1.0f}, {0, 1, -1.00004f}}), false, true, ""},
        {"rows summing to zero", Build({{0, 0, -2}, {0, 1, 2}, {1, 0, 2}, {1, 1, -2}}), true, true, ""},
        {"a row not summing to zero fails silently", Build({{0, 0, -3}, {0, 1, 2}, {1, 0, 2}, {1, 1, -2}}), true, false,
         ""},
        {"empty rows",
         [] {
             // Rows without entries compare 0 with 0 and sum to 0, so both tests pass.
             CSparseMatrix m;
             m.SetSize(3);
             return m;
         }(),
         true, true, ""},
    };
    for (const Case& c : cases) {
        // The text goes straight to stdout, so each case captures its own; a capture must be
        // closed before the next one opens.
        testing::internal::CaptureStdout();
        bool dominant = c.matrix.IsDiagonalDominant(c.checkRowSums);
        std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(dominant, c.dominant) << c.name;
        EXPECT_EQ(printed, c.printed) << c.name;
    }
}

TEST(SparseMatrix, ChecksOfAReadMatrixSeeEveryRow)
{
    CSparseMatrix m = ReadBack("     3     3     7\n"
                               "     2     2   2.0\n"
                               "     0     1  -1.0\n"
                               "     1     0  -1.0\n"
                               "     0     0   2.0\n"
                               "     1     2  -1.0\n"
                               "     2     1  -1.0\n"
                               "     1     1   2.0\n");
    EXPECT_TRUE(m.IsSquare());
    EXPECT_TRUE(m.IsSymmetric());
    EXPECT_TRUE(m.IsDiagonalDominant(false));
    testing::internal::CaptureStdout();
    // The first and last rows sum to 2 - 1 = 1, so the row sum test fails where plain dominance
    // passed.
    EXPECT_FALSE(m.IsDiagonalDominant(true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(SparseMatrix, BaseMatrixAnswersNoToEveryShapeTest)
{
    struct CPlainMatrix : CMatrixBase {};
    CPlainMatrix plain;
    const CMatrixBase& base = plain;
    EXPECT_FALSE(base.IsSquare());
    EXPECT_FALSE(base.IsSymmetric());
    EXPECT_FALSE(base.IsDiagonalDominant(false));
    CSparseMatrix empty;
    // Called through the base class, the override still answers; a 0 x 0 matrix counts as square.
    EXPECT_TRUE(static_cast<const CMatrixBase&>(empty).IsSquare());
}

TEST(SparseMatrixMultiply, GivesTheProductSizedToTheRows)
{
    // 3 x 2 times 2: rows without entries give 0.
    CSparseMatrix m = Build({{0, 0, 1}, {0, 1, 2}, {2, 1, -4}, {2, 0, 0.5f}});
    // Adds an empty fourth row. The result must then shrink from 9 values to 4: 3 + 10 = 13, 0,
    // 1.5 - 20 = -18.5 and 0.
    m.SetSize(4);
    CFloatVector y(9);
    ASSERT_EQ(y.Multiply(m, Vector({3, 5})), 0);
    EXPECT_EQ(ValuesOf(y), (std::vector<float>{13, 0, -18.5f, 0}));

    // The product may replace its own operand.
    CSparseMatrix square = Build({{0, 1, 1}, {1, 0, 1}});
    CFloatVector x = Vector({1, 2});
    // Writing the result straight into x would set x[0] to 2 before row 1 reads it, giving {2, 2}.
    ASSERT_EQ(x.Multiply(square, x), 0);
    EXPECT_EQ(ValuesOf(x), (std::vector<float>{2, 1}));
}

TEST(SparseMatrixMultiply, SumsEachRowInColumnOrderWhateverTheEntryOrder)
{
    // In column order 1e20 + 1 - 1e20 loses the 1 even in double precision; in entry order
    // -1e20 + 1e20 + 1 would keep it.
    CSparseMatrix m = ReadBack("     1     3     3\n"
                               "     0     2  -1.0e+20\n"
                               "     0     0   1.0e+20\n"
                               "     0     1   1.0\n");
    CFloatVector y;
    ASSERT_EQ(y.Multiply(m, Vector({1, 1, 1})), 0);
    EXPECT_EQ(ValuesOf(y), (std::vector<float>{0}));
}

TEST(SparseMatrixMultiply, RefusesAVectorOfAnotherSize)
{
    CSparseMatrix m = Build({{0, 0, 1}, {1, 2, 1}});
    CFloatVector y = Vector({7});
    // The matrix has 3 columns, so 2, 4 or 0 values are refused with 212, and y keeps its old
    // content.
    EXPECT_EQ(y.Multiply(m, Vector({1, 1})), 212);
    EXPECT_EQ(y.Multiply(m, Vector({1, 1, 1, 1})), 212);
    EXPECT_EQ(y.Multiply(m, CFloatVector()), 212);
    EXPECT_EQ(ValuesOf(y), (std::vector<float>{7}));
}
