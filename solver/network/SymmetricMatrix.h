// CSymmetricMatrix: a symmetric matrix in double precision, held as its diagonal and its strictly
// upper part in compressed rows (row i lists its columns j > i in ascending order with their
// values); what the conjugate gradient of the solver works on.
//
// CPreconditioner: the preconditioners of that gradient. Jacobi divides by the diagonal.
// The incomplete Cholesky factorisation keeps the matrix's own off-diagonal entries and
// modifies only the pivots (M = (P + L) P^-1 (P + L^T), L the strictly lower part of the
// matrix): on the grid of a block, whose couplings form no triangle, this is the incomplete
// factorisation without fill exactly, and it costs one vector beyond the matrix. With the
// modification omega (0 to 1) a share of the fill that the factorisation drops is taken from the
// pivots, so that M keeps that share of the row sums of the matrix; on conduction networks this
// brings the iterations down by a large factor (bench/README.md). The factorisation needs
// positive pivots, which a symmetric, diagonally dominant matrix with non-positive off-diagonal
// entries (a network of conductances) guarantees; a pivot that rounding would make too small is
// replaced by the diagonal, which keeps M definite.
//
// The product of a matrix whose lower part is indexed (IndexLower) is formed row by row on
// several threads, each row's sum in the order a single thread would form it; the incomplete
// factorisation runs on one thread, its sums in the order of the rows; the multigrid
// (AlgebraicMultigrid.h) cuts its loops into pieces fixed by the sizes. So the results depend on
// nothing but the matrix and the vectors, whatever the number of threads.
#pragma once

#include <memory>
#include <vector>

class CAlgebraicMultigrid;

// One entry of a matrix given entry by entry.
struct CMatrixTriplet {
    int row;
    int column;
    double value;
};

struct CSymmetricMatrix {
    int size = 0;
    std::vector<double> diagonal;
    // Row i's entries at rowStart[i] to rowStart[i + 1].
    std::vector<int> rowStart;
    std::vector<int> column;
    std::vector<double> value;

    // Entries of the strictly upper part.
    int UpperCount() const { return static_cast<int>(column.size()); }
    // The upper part seen from its columns, made by IndexLower and cleared by Assign and Clear:
    // for row i the entries of rows j < i whose column is i, lowerRow[k] = j, for k from
    // lowerStart[i] to lowerStart[i + 1], j ascending, with the value at LowerEntry(k): its offset
    // within row j in one byte, or (where a row of the upper part is longer than SHORT_ROW, a cell
    // touching hundreds of cells of a neighbour's finer grid) its entry in lowerEntry.
    std::vector<int> lowerStart;
    std::vector<int> lowerRow;
    std::vector<unsigned char> lowerOffset;
    std::vector<int> lowerEntry;
    static constexpr int SHORT_ROW = 256;

    // y := this x (x and y of `size` elements, not the same storage). With the lower part
    // indexed, row by row on several threads, with the same result bit for bit.
    void Multiply(const double* x, double* y) const;
    // Makes the index of the lower part (again).
    void IndexLower();
    // The entry (in column and value) of lower entry k.
    int LowerEntry(int k) const
    {
        if (!lowerEntry.empty())
            return lowerEntry[static_cast<size_t>(k)];
        return rowStart[static_cast<size_t>(lowerRow[static_cast<size_t>(k)])] + lowerOffset[static_cast<size_t>(k)];
    }
    double LowerValue(int k) const { return value[static_cast<size_t>(LowerEntry(k))]; }
    bool HasLowerIndex() const { return lowerStart.size() == static_cast<size_t>(size) + 1; }
    // The value at (row, column) of the upper part (row < column); 0 when there is none.
    double UpperValue(int row, int col) const;
    // Frees the storage.
    void Clear();
    // The n x n matrix of the entries, equal positions summed, every value times sign. false
    // (and the matrix empty) when an entry lies outside n x n or is not a finite number, or an
    // entry and its mirror differ by more than 1e-6 of the value and 5e-7, as a matrix file's
    // symmetry test allows.
    bool Assign(int n, std::vector<CMatrixTriplet> entries, double sign);
};

enum class CPreconditionerKind { JACOBI, INCOMPLETE_CHOLESKY, MULTIGRID };

class CPreconditioner
{
  public:
    CPreconditioner();
    ~CPreconditioner();
    CPreconditioner(CPreconditioner&&) noexcept;
    CPreconditioner& operator=(CPreconditioner&&) noexcept;

    // Set up for the matrix: the inverse diagonal (Jacobi), the inverse pivots of the
    // factorisation with the modification omega, or the multigrid's levels (which need the
    // matrix's lower index). false when a diagonal entry is not a positive finite number, where
    // no preconditioner is defined.
    bool Setup(const CSymmetricMatrix& matrix, CPreconditionerKind kind, double omega);
    // z := M^-1 r (r and z of the matrix's size, not the same storage), with the matrix of the
    // setup.
    void Apply(const CSymmetricMatrix& matrix, const double* r, double* z) const;
    CPreconditionerKind Kind() const { return m_kind; }
    // The multigrid's levels, when it is the preconditioner set up; else null.
    const CAlgebraicMultigrid* Multigrid() const { return m_multigrid.get(); }
    void Clear();

  private:
    CPreconditionerKind m_kind = CPreconditionerKind::JACOBI;
    std::unique_ptr<CAlgebraicMultigrid> m_multigrid;
    // Inverse diagonal or inverse pivots; single precision is enough for a preconditioner, whose
    // rounding changes only the path of the gradient, not the solution it converges to.
    std::vector<float> m_inverse;
};
