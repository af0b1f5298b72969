// The matrix file reader on any bytes: a matrix file cut short, edited by hand or written by an
// older version must read as a sound matrix or be refused with a code, never crash. What it reads
// is then used as the state-matrix test and the modeler use it (searches, checks, a product) and
// written back, which must give the same matrix again.
#include "fuzz/FuzzScratch.h"
#include "solver/matrices/FloatVector.h"
#include "solver/files/MatrixFile.h"
#include "solver/matrices/SparseMatrix.h"

namespace {

constexpr int USE_LIMIT = 5000;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = PutFuzzFile("fuzz.mtA", data, size);
    CSparseMatrix m;
    const int code = m.Read(path.c_str());
    FuzzCheck(code == 0 || code == MATRIX_FILE_MALFORMED, "a matrix file reads or is malformed");
    if (code != 0) {
        FuzzCheck(m.GetRows() == 0 && m.GetColumns() == 0 && m.GetEntryCount() == 0,
                  "a refused file leaves the matrix as it was");
        return 0;
    }

    // The checks walk every row: beyond this size they would only slow the search down.
    if (m.GetRows() > USE_LIMIT || m.GetColumns() > USE_LIMIT)
        return 0;
    for (int i = 0; i < m.GetEntryCount(); ++i) {
        const CMatrixEntry& e = m.GetEntry(i);
        FuzzCheck(e.row >= 0 && e.row < m.GetRows() && e.column >= 0 && e.column < m.GetColumns(),
                  "every entry lies inside the matrix");
        FuzzCheck(i == 0 || m.GetEntry(i - 1).row <= e.row, "the entries are sorted by row");
        const int found = m.FindElement(e.row, e.column);
        FuzzCheck(found >= 0 && found <= i, "every entry is found, the first of its cell");
    }
    FuzzCheck(m.FindElement(m.GetRows(), 0) == -1 && m.FindElement(0, m.GetColumns()) == -1,
              "nothing is found outside the matrix");
    m.IsSymmetric();
    m.IsDiagonalDominant(true);
    m.IsDiagonalDominant(false);

    CFloatVector ones(m.GetColumns());
    ones.Fill(1.0f);
    CFloatVector product;
    FuzzCheck(product.Multiply(m, ones) == 0 && product.GetSize() == m.GetRows(), "the product has a row per row");

    // What was read is written back and read again unchanged.
    const std::string again = FuzzFolder() + "/again.mtA";
    FuzzCheck(m.Write(again.c_str()) == 0, "a matrix that was read can be written");
    CSparseMatrix back;
    FuzzCheck(back.Read(again.c_str()) == 0, "a written matrix reads back");
    FuzzCheck(back.GetRows() == m.GetRows() && back.GetColumns() == m.GetColumns() &&
                  back.GetEntryCount() == m.GetEntryCount(),
              "the matrix reads back with its size");
    for (int i = 0; i < m.GetEntryCount(); ++i) {
        const CMatrixEntry& a = m.GetEntry(i);
        const CMatrixEntry& b = back.GetEntry(i);
        FuzzCheck(a.row == b.row && a.column == b.column && a.value == b.value, "the entries read back unchanged");
    }
    return 0;
}
