/*
 * Stores matrix entries in a flat array and finds them in one of two ways: by binary search in a
 * row-ordered index, or by a scan of the row's band while that index is out of date. Appending an
 * entry or changing the size drops the index; the next row walk or sort rebuilds it. The symmetry
 * and dominance tests walk the rows through it. Reading fills a separate matrix that replaces this
 * one once complete.
 */
#include "solver/matrices/SparseMatrix.h"

#include "foundation/TextFormat.h"
#include "solver/files/MatrixFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace {

// The band of a row whose entries may lie anywhere: every entry and every column is searched.
constexpr CRowBand OPEN_BAND{0, INT_MAX, 0, INT_MAX};

} // namespace

CSparseMatrix::~CSparseMatrix() = default;

bool CSparseMatrix::IsSquare() const
{
    return rows == columns;
}

void CSparseMatrix::OpenBands()
{
    bands.SetSize(rows);
    for (int i = 0; i < rows; ++i)
        bands[i] = OPEN_BAND;
}

// Entries in rows cut off by a smaller n stay in the array, but lookups and row walks pass over
// them until the size covers them again.
void CSparseMatrix::SetSize(int n)
{
    rows = std::max(n, 0);
    OpenBands();
    DropRowOrder();
}

void CSparseMatrix::SetColumns(int n)
{
    columns = std::max(n, 0);
    DropRowOrder();
}

int CSparseMatrix::SetElement(int row, int column, float value)
{
    // INT_MAX is refused because row + 1 or column + 1 below would overflow.
    if (row < 0 || column < 0 || row == INT_MAX || column == INT_MAX)
        return -2;
    int found = FindElement(row, column);
    if (found >= 0) {
        entries[found].value = value;
        return found;
    }
    int n = entries.GetSize();
    // Room grows geometrically while the size stays exact, so that building a matrix entry by
    // entry copies each entry a bounded number of times.
    if (n == entries.GetCapacity()) {
        int capacity = std::max(16, n + n / 2);
        entries.Install(entries.GrowBuffer(capacity), capacity);
    }
    entries.SetSize(n + 1);
    entries[n] = CMatrixEntry{row, column, value};
    // The new entry lies outside the exact bands of a sorted matrix.
    rows = std::max(rows, row + 1);
    columns = std::max(columns, column + 1);
    OpenBands();
    DropRowOrder();
    return -1;
}

int CSparseMatrix::FindElement(int row, int column, int hint) const
{
    if (row < 0 || column < 0 || row >= rows || column >= columns)
        return -1;
    int count = entries.GetSize();
    if (hint >= 0 && hint < count && entries[hint].row == row && entries[hint].column == column)
        return hint;
    // The index is used when present but not built here: SetElement searches before each append
    // and the append drops the index, so building it would sort everything once per entry.
    if (m_rowOrderValid) {
        std::span<const int> run = RowEntries(row);
        auto at = std::lower_bound(run.begin(), run.end(), column,
                                   [this](int entry, int c) { return entries[entry].column < c; });
        return at != run.end() && entries[*at].column == column ? *at : -1;
    }
    const CRowBand& band = bands[row];
    if (column < band.minColumn || column > band.maxColumn)
        return -1;
    // An open band ends at INT_MAX and is cut to the entries there are. The band of an empty row
    // starts at the entry count, so the loop does not run.
    int last = std::min(band.lastEntry, count - 1);
    for (int i = band.firstEntry; i <= last; ++i) {
        if (entries[i].row == row && entries[i].column == column)
            return i;
    }
    return -1;
}

float CSparseMatrix::GetValue(int row, int column) const
{
    int i = FindElement(row, column);
    return i >= 0 ? entries[i].value : 0.0f;
}

// Moves entries, so indices obtained earlier from SetElement or FindElement no longer hold. The
// sort must be stable because the first of several entries for one cell is the one that counts.
void CSparseMatrix::SortByRow()
{
    int count = entries.GetSize();
    CMatrixEntry* first = entries.GetData();
    if (count > 1)
        std::stable_sort(first, first + count,
                         [](const CMatrixEntry& a, const CMatrixEntry& b) { return a.row < b.row; });
    bands.SetSize(rows);
    // Starts inverted so that the minima and maxima below close in on the row's entries. With
    // entries in rows 0, 0 and 2, row 0 gets entries 0 to 1, row 2 gets 2 to 2, and row 1 keeps
    // the empty range 3 to 0.
    for (int i = 0; i < rows; ++i)
        bands[i] = CRowBand{count, 0, columns, 0};
    for (int i = 0; i < count; ++i) {
        const CMatrixEntry& e = entries[i];
        if (e.row < 0 || e.row >= rows)
            continue;
        CRowBand& band = bands[e.row];
        band.firstEntry = std::min(band.firstEntry, i);
        band.lastEntry = std::max(band.lastEntry, i);
        band.minColumn = std::min(band.minColumn, e.column);
        band.maxColumn = std::max(band.maxColumn, e.column);
    }
    DropRowOrder();
    MakeRowOrder();
}

void CSparseMatrix::MakeRowOrder() const
{
    if (m_rowOrderValid)
        return;
    int count = entries.GetSize();
    m_rowOrder.clear();
    m_rowOrder.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const CMatrixEntry& e = entries[i];
        if (e.row >= 0 && e.row < rows && e.column >= 0 && e.column < columns)
            m_rowOrder.push_back(i);
    }
    auto before = [this](int a, int b) {
        const CMatrixEntry& ea = entries[a];
        const CMatrixEntry& eb = entries[b];
        if (ea.row != eb.row)
            return ea.row < eb.row;
        if (ea.column != eb.column)
            return ea.column < eb.column;
        // std::sort may reorder equals, so the entry index breaks the tie and std::unique below
        // keeps the earliest entry.
        return a < b;
    };
    std::sort(m_rowOrder.begin(), m_rowOrder.end(), before);
    // Of the entries sharing a (row, column) only the first in entry order is ever found.
    auto sameCell = [this](int a, int b) {
        return entries[a].row == entries[b].row && entries[a].column == entries[b].column;
    };
    m_rowOrder.erase(std::unique(m_rowOrder.begin(), m_rowOrder.end(), sameCell), m_rowOrder.end());
    m_rowStart.assign(static_cast<size_t>(rows) + 1, 0);
    // Counts go one place up so that the running sum turns them into starts: rows with 2, 0 and 1
    // entries give 0 2 0 1, then 0 2 2 3, and row 2 runs from 2 to 3.
    for (int i : m_rowOrder)
        ++m_rowStart[static_cast<size_t>(entries[i].row) + 1];
    std::partial_sum(m_rowStart.begin(), m_rowStart.end(), m_rowStart.begin());
    m_rowOrderValid = true;
}

std::span<const int> CSparseMatrix::RowEntries(int row) const
{
    MakeRowOrder();
    if (row < 0 || row >= rows)
        return {};
    size_t first = static_cast<size_t>(m_rowStart[static_cast<size_t>(row)]);
    size_t last = static_cast<size_t>(m_rowStart[static_cast<size_t>(row) + 1]);
    return std::span<const int>(m_rowOrder.data() + first, last - first);
}

bool CSparseMatrix::IsSymmetric() const
{
    if (!IsSquare())
        return false;
    for (int i = 0; i < rows; ++i) {
        for (int k : RowEntries(i)) {
            const CMatrixEntry& e = entries[k];
            double a = e.value;
            // A mirror entry that is not stored reads as 0. For a = 1000 the two may differ by
            // 0.0010005.
            double b = GetValue(e.column, i);
            if (std::fabs(a - b) > std::fabs(a) * 1e-6 + 5e-7)
                return false;
        }
    }
    return true;
}

// Stops at the first failing row. The other entries are summed with their signs: -5 on the
// diagonal with 2 and 3 beside it gives s = 5 and passes both tests. A row without entries passes
// too.
bool CSparseMatrix::IsDiagonalDominant(bool checkRowSums) const
{
    for (int i = 0; i < rows; ++i) {
        double d = 0;
        double s = 0;
        for (int k : RowEntries(i)) {
            const CMatrixEntry& e = entries[k];
            if (e.column == i)
                d = e.value;
            else
                s += e.value;
        }
        if (checkRowSums && std::fabs(d + s) > std::fabs(d) * 1e-6 + 5e-7)
            return false;
        if (std::fabs(d) < std::fabs(s) - 5e-5) {
            std::fputs(FormatText("line %d, diag = %f sum = %f\n", i, d, s).c_str(), stdout);
            return false;
        }
    }
    return true;
}

int CSparseMatrix::Write(const char* fileName) const
{
    if (!CMatrixFileWriter::HeaderFits(rows, columns, entries.GetSize()))
        return MATRIX_FILE_NOT_WRITTEN;
    CMatrixFileWriter writer;
    for (int i = 0; i < entries.GetSize(); ++i)
        writer.AddEntry(entries[i].row, entries[i].column, entries[i].value);
    return writer.Save(fileName, rows, columns);
}

int CSparseMatrix::Read(const char* fileName)
{
    CMatrixFileReader reader(fileName);
    if (int code = reader.Open())
        return code;
    CSparseMatrix read;
    int count = 0;
    if (int code = reader.ReadHeader(read.rows, read.columns, count))
        return code;
    read.entries.SetSize(count);
    for (int i = 0; i < count; ++i) {
        CMatrixEntry& e = read.entries[i];
        if (int code = reader.ReadEntry(e.row, e.column, e.value))
            return code;
        if (e.row < 0 || e.row >= read.rows || e.column < 0 || e.column >= read.columns)
            return MATRIX_FILE_MALFORMED;
    }
    // Sorting before the copy gives this matrix exact bands and a ready index, which holds
    // positions and so stays right in the copy.
    read.SortByRow();
    *this = read;
    return 0;
}
