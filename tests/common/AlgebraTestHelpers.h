// Short ways to build and look at matrices and vectors in the algebra tests.
#pragma once

#include "solver/matrices/FloatVector.h"
#include "solver/matrices/SparseMatrix.h"

#include <gtest/gtest.h>

#include <vector>

struct Entry {
    int row;
    int column;
    float value;
    bool operator==(const Entry&) const = default;
};

// A matrix built entry by entry (unsorted, open bands).
inline CSparseMatrix Build(const std::vector<Entry>& entries)
{
    CSparseMatrix m;
    for (const Entry& e : entries)
        m.SetElement(e.row, e.column, e.value);
    return m;
}

// A matrix as a solve has it once read back: sorted, with exact bands.
inline CSparseMatrix Sorted(const std::vector<Entry>& entries)
{
    CSparseMatrix m = Build(entries);
    m.SortByRow();
    return m;
}

// One system A x = b with its start vector, named for a table of cases.
struct SystemCase {
    const char* name;
    CSparseMatrix a;
    CFloatVector x0, b;
};

inline std::vector<Entry> EntriesOf(const CSparseMatrix& m)
{
    std::vector<Entry> out;
    for (int i = 0; i < m.GetEntryCount(); ++i)
        out.push_back({m.GetEntry(i).row, m.GetEntry(i).column, m.GetEntry(i).value});
    return out;
}

inline CFloatVector Vector(const std::vector<float>& values)
{
    CFloatVector v(static_cast<int>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        v[static_cast<int>(i)] = values[i];
    return v;
}

inline std::vector<float> ValuesOf(const CFloatVector& v)
{
    std::vector<float> out;
    for (int i = 0; i < v.GetSize(); ++i)
        out.push_back(v[i]);
    return out;
}

struct BandOf {
    int row, firstEntry, lastEntry, minColumn, maxColumn;
};

inline void ExpectBands(const CSparseMatrix& m, const std::vector<BandOf>& expected)
{
    for (const BandOf& b : expected) {
        const CRowBand& band = m.GetBand(b.row);
        EXPECT_EQ(band.firstEntry, b.firstEntry) << "row " << b.row;
        EXPECT_EQ(band.lastEntry, b.lastEntry) << "row " << b.row;
        EXPECT_EQ(band.minColumn, b.minColumn) << "row " << b.row;
        EXPECT_EQ(band.maxColumn, b.maxColumn) << "row " << b.row;
    }
}
