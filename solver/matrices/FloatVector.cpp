#include "solver/matrices/FloatVector.h"

#include "solver/files/MatrixFile.h"
#include "solver/matrices/SparseMatrix.h"

#include <cmath>

CFloatVector::CFloatVector(int n)
{
    elements.SetSize(n);
    Fill(0.0f);
}

CFloatVector::~CFloatVector() = default;

void CFloatVector::CopyFrom(const CFloatVector& source)
{
    if (this != &source)
        elements = source.elements;
}

int CFloatVector::Multiply(const CSparseMatrix& a, const CFloatVector& v)
{
    if (v.GetSize() != a.GetColumns())
        return MATRIX_FILE_MALFORMED;
    // Formed apart so that v may be this vector.
    CFloatVector product(a.GetRows());
    for (int i = 0; i < a.GetRows(); ++i) {
        double sum = 0;
        for (int k : a.RowEntries(i)) {
            const CMatrixEntry& e = a.GetEntry(k);
            sum += static_cast<double>(e.value) * v[e.column];
        }
        product[i] = static_cast<float>(sum);
    }
    elements = product.elements;
    return 0;
}

void CFloatVector::Fill(float value)
{
    for (int i = 0; i < GetSize(); ++i)
        elements[i] = value;
}

void CFloatVector::Scale(float factor)
{
    for (int i = 0; i < GetSize(); ++i)
        elements[i] *= factor;
}

int CFloatVector::Add(const CFloatVector& other)
{
    if (other.GetSize() < GetSize())
        return MATRIX_FILE_MALFORMED;
    for (int i = 0; i < GetSize(); ++i)
        elements[i] += other[i];
    return 0;
}

int CFloatVector::MaxRelativeDifference(const CFloatVector& other, float& difference) const
{
    if (other.GetSize() != GetSize())
        return MATRIX_FILE_MALFORMED;
    double largest = 0;
    for (int i = 0; i < GetSize(); ++i) {
        double a = elements[i];
        double b = other[i];
        // A value that is not a finite number differs from anything, itself included: a broken
        // solution must never pass for an equal one.
        if (!std::isfinite(a) || !std::isfinite(b)) {
            difference = INFINITY;
            return 0;
        }
        // Compared as soon as one of the two is significant, so that a solution of zeros is not
        // taken for a match of a significant reference, nor the other way round.
        if (std::fabs(a) > 0.0005 || std::fabs(b) > 0.0005)
            largest = std::fmax(largest, std::fabs(a - b) / (std::fabs(a) + 5e-7));
    }
    difference = static_cast<float>(largest);
    return 0;
}

int CFloatVector::Write(const char* fileName) const
{
    if (!CMatrixFileWriter::HeaderFits(GetSize(), 1, GetSize()))
        return MATRIX_FILE_NOT_WRITTEN;
    CMatrixFileWriter writer;
    for (int i = 0; i < GetSize(); ++i)
        writer.AddEntry(i, 0, elements[i]);
    return writer.Save(fileName, GetSize(), 1);
}

int CFloatVector::Read(const char* fileName)
{
    CMatrixFileReader reader(fileName);
    if (int code = reader.Open())
        return code;
    int rows = 0, columns = 0, count = 0;
    if (int code = reader.ReadHeader(rows, columns, count))
        return code;
    if (count < rows)
        return MATRIX_FILE_MALFORMED;
    CFloatVector read(rows);
    for (int i = 0; i < count; ++i) {
        int row = 0, column = 0;
        float value = 0;
        if (int code = reader.ReadEntry(row, column, value))
            return code;
        if (i < rows)
            read[i] = value;
    }
    elements = read.elements;
    return 0;
}
