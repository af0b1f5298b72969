// The solver's sparse matrix: a flat array of (row, column, value) entries and one band per row
// telling where the row's entries lie once they are sorted by row.
//
// A matrix is built entry by entry (SetElement) or read from a matrix file (Read, which sorts).
// Until the entries are sorted every band is open: the row's entries may lie anywhere, and a
// search looks at all of them. Sorting (SortByRow) orders the entries by row, keeping the order
// within a row, and makes every band exact. When one (row, column) has several entries (only an
// edited file has them), the first in entry order is the one found, multiplied and tested.
//
// Rows and columns count from 0. A value not stored is 0.
#pragma once

#include "foundation/DynArray.h"
#include "solver/matrices/MatrixBase.h"

#include <span>
#include <vector>

struct CMatrixEntry {
    int row = 0;
    int column = 0;
    float value = 0;
};

// Range of entry indices and of columns of one row's entries. A row without entries has the band
// {entry count, 0, columns, 0}, in which nothing is found.
struct CRowBand {
    int firstEntry = 0;
    int lastEntry = 0;
    int minColumn = 0;
    int maxColumn = 0;
};

class CSparseMatrix : public CMatrixBase {
public:
    CSparseMatrix() = default;
    CSparseMatrix(const CSparseMatrix&) = default;
    CSparseMatrix& operator=(const CSparseMatrix&) = default;
    ~CSparseMatrix() override;

    int GetRows() const { return rows; }
    int GetColumns() const { return columns; }
    int GetEntryCount() const { return entries.GetSize(); }
    const CMatrixEntry& GetEntry(int i) const { return entries[i]; }
    const CRowBand& GetBand(int row) const { return bands[row]; }

    bool IsSquare() const override;
    bool IsSymmetric() const override;
    // Whether every row's diagonal outweighs the sum of its other entries (within 5e-5); a row
    // that fails is printed ("line %d, diag = %f sum = %f"). With checkRowSums, a row that does
    // not sum to zero fails too, silently.
    bool IsDiagonalDominant(bool checkRowSums) const override;

    // rows := n (negative taken as 0), every band open; entries and columns are kept.
    void SetSize(int n);
    // columns := n (negative taken as 0); entries are kept.
    void SetColumns(int n);

    // Replaces the value at (row, column) and answers the entry's index, or appends a new entry
    // and answers -1, growing rows and columns to hold it. Appending opens the bands again. A
    // negative row or column (or one that no count can pass) is refused: nothing is stored and
    // the answer is -2.
    int SetElement(int row, int column, float value);
    // Index of the entry at (row, column), -1 when there is none. hint, when it names an entry
    // at (row, column), is the answer without a search.
    int FindElement(int row, int column, int hint = -1) const;
    // The value at (row, column): the entry's value, 0 when none is stored.
    float GetValue(int row, int column) const;

    void SortByRow();

    // 0, or MATRIX_FILE_NOT_WRITTEN when the file cannot be written or the matrix does not fit
    // the file's fields (nothing is written then).
    int Write(const char* fileName) const;
    // Replaces this matrix by the one in the file, sorted; 0, MATRIX_FILE_NOT_OPENED or
    // MATRIX_FILE_MALFORMED (an entry outside the header's rows and columns included). On a
    // failure the matrix is left as it was.
    int Read(const char* fileName);

    // Indices of the entries of row in increasing column order, the first entry of a (row,
    // column) only: the order in which row sums are formed. Valid until the matrix changes.
    std::span<const int> RowEntries(int row) const;

private:
    // Entry indices by (row, column), the first entry of a (row, column) only, and where each
    // row's run starts; made on demand and dropped by any change of the entries or the size.
    void MakeRowOrder() const;
    void DropRowOrder() { m_rowOrderValid = false; }
    void OpenBands();

    int rows = 0;
    int columns = 0;
    CDynArray<CMatrixEntry> entries;
    CDynArray<CRowBand> bands;

    mutable std::vector<int> m_rowOrder;
    mutable std::vector<int> m_rowStart;
    mutable bool m_rowOrderValid = false;
};
