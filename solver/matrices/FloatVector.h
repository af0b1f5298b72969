// A vector of single-precision floats, as the solver's state, input and output vectors are.
// Operations on a vector and a matrix or another vector whose sizes do not fit together answer
// MATRIX_FILE_MALFORMED and change nothing.
#pragma once

#include "foundation/DynArray.h"
#include "solver/matrices/AlgebraBase.h"

class CSparseMatrix;

class CFloatVector : public CAlgebraBase {
public:
    CFloatVector() = default;
    // n elements, all 0.
    explicit CFloatVector(int n);
    CFloatVector(const CFloatVector&) = default;
    CFloatVector& operator=(const CFloatVector&) = default;
    ~CFloatVector() override;

    int GetSize() const { return elements.GetSize(); }
    float& operator[](int i) { return elements[i]; }
    const float& operator[](int i) const { return elements[i]; }

    void CopyFrom(const CFloatVector& source);
    // this := A v, sized to A's rows; v must have as many elements as A has columns. Each row is
    // summed in double precision in increasing column order.
    int Multiply(const CSparseMatrix& a, const CFloatVector& v);
    void Fill(float value);
    void Scale(float factor);
    // Element-wise sum; other must be at least as long as this vector.
    int Add(const CFloatVector& other);
    // difference := the largest |a - b| / (|a| + 5e-7) over the indices where this vector's a
    // or other's b exceeds 0.0005 in magnitude, 0 when there is none; infinite as soon as one
    // element of either vector is not a finite number. The vectors must have the same size.
    int MaxRelativeDifference(const CFloatVector& other, float& difference) const;

    // Writes the vector as an n x 1 matrix file; 0 or MATRIX_FILE_NOT_WRITTEN.
    int Write(const char* fileName) const;
    // Reads a vector file: as many elements as the header has rows, taken from the entry lines in
    // line order (their row and column are not looked at; lines beyond the size are read and
    // dropped). 0, MATRIX_FILE_NOT_OPENED, or MATRIX_FILE_MALFORMED, also when the file has
    // fewer entry lines than rows. On a failure the vector is left as it was.
    int Read(const char* fileName);

private:
    CDynArray<float> elements;
};
