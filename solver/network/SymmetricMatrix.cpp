/*
 * Builds a symmetric matrix from loose entries, multiplies it by vectors and applies an
 * approximate inverse of it. Assign sorts and merges the entries into diagonal and upper rows;
 * IndexLower then derives a view by columns, which Multiply needs for its threaded path.
 * CPreconditioner::Setup reduces the matrix to one vector of inverses or to multigrid levels, and
 * Apply uses these together with the matrix's own off-diagonal entries. Hence the matrix must stay
 * unchanged between Setup and the last Apply, and the index must be made again after Assign.
 */
#include "solver/network/SymmetricMatrix.h"

#include "solver/network/AlgebraicMultigrid.h"
#include "solver/network/ParallelAlgebra.h"

#include <algorithm>
#include <cmath>

namespace
{

// Rows of a product per piece on several threads.
constexpr int PRODUCT_PIECE = 8192;

} // namespace

void CSymmetricMatrix::Multiply(const double* x, double* y) const
{
    // The threaded path gathers both triangles into row i and writes y[i] alone, so no two pieces
    // write the same element. The serial path below scatters into later rows, which pieces could
    // not do without colliding.
    if (HasLowerIndex() && AlgebraThreads(size) > 1) {
        // Row i as the serial product forms it: its diagonal, the entries of the rows above it
        // in their order, then its own.
        ForPieces(size, PRODUCT_PIECE, [&](int first, int last) {
            for (int i = first; i < last; ++i) {
                double sum = diagonal[static_cast<size_t>(i)] * x[i];
                for (int k = lowerStart[static_cast<size_t>(i)]; k < lowerStart[static_cast<size_t>(i) + 1]; ++k)
                    sum += LowerValue(k) * x[lowerRow[static_cast<size_t>(k)]];
                for (int e = rowStart[static_cast<size_t>(i)]; e < rowStart[static_cast<size_t>(i) + 1]; ++e)
                    sum += value[static_cast<size_t>(e)] * x[column[static_cast<size_t>(e)]];
                y[i] = sum;
            }
        });
        return;
    }
    // The diagonal products must all stand in y before the next loop, which adds to elements of
    // rows it has not reached yet.
    for (int i = 0; i < size; ++i)
        y[i] = diagonal[static_cast<size_t>(i)] * x[i];
    for (int i = 0; i < size; ++i) {
        const double xi = x[i];
        // By now y[i] holds the diagonal term plus the share of every row above, added in
        // ascending row order. That is the order of the threaded sum, and so the rounding agrees.
        double sum = y[i];
        for (int e = rowStart[static_cast<size_t>(i)]; e < rowStart[static_cast<size_t>(i) + 1]; ++e) {
            const int j = column[static_cast<size_t>(e)];
            const double v = value[static_cast<size_t>(e)];
            sum += v * x[j];
            y[j] += v * xi;
        }
        y[i] = sum;
    }
}

void CSymmetricMatrix::IndexLower()
{
    // The old index goes first: LowerEntry picks its format by whether lowerEntry is empty, so a
    // leftover one would be read in place of the offsets.
    std::vector<int>().swap(lowerStart);
    std::vector<int>().swap(lowerRow);
    std::vector<unsigned char>().swap(lowerOffset);
    std::vector<int>().swap(lowerEntry);
    const size_t n = static_cast<size_t>(size);
    // An offset within a row of at most 256 entries is at most 255 and fits one byte; a single
    // longer row switches the whole index to full entry numbers.
    bool shortRows = true;
    for (size_t i = 0; i < n && shortRows; ++i)
        shortRows = rowStart[i + 1] - rowStart[i] <= SHORT_ROW;
    // A counting sort by column. For three rows with the columns {1, 2 | 2 | none} the counts give
    // start = {0, 0, 1, 3}: row 2 finds its lower entries at 1 and 2, coming from rows 0 and 1.
    std::vector<int> start(n + 1, 0);
    for (int c : column)
        ++start[static_cast<size_t>(c) + 1];
    for (size_t i = 0; i < n; ++i)
        start[i + 1] += start[i];
    lowerRow.assign(column.size(), 0);
    if (shortRows)
        lowerOffset.assign(column.size(), 0);
    else
        lowerEntry.assign(column.size(), 0);
    // Rows in ascending order, so that every column lists its rows ascending.
    std::vector<int> next(start.begin(), start.end() - 1);
    for (int i = 0; i < size; ++i)
        for (int e = rowStart[static_cast<size_t>(i)]; e < rowStart[static_cast<size_t>(i) + 1]; ++e) {
            const size_t at = static_cast<size_t>(next[static_cast<size_t>(column[static_cast<size_t>(e)])]++);
            lowerRow[at] = i;
            if (shortRows)
                lowerOffset[at] = static_cast<unsigned char>(e - rowStart[static_cast<size_t>(i)]);
            else
                lowerEntry[at] = e;
        }
    lowerStart.swap(start);
}

double CSymmetricMatrix::UpperValue(int row, int col) const
{
    // Only the row is checked, as it indexes rowStart. A column that is out of range, on the
    // diagonal or below it is simply not found and gives 0.
    if (row < 0 || row >= size)
        return 0.0;
    const auto first = column.begin() + rowStart[static_cast<size_t>(row)];
    const auto last = column.begin() + rowStart[static_cast<size_t>(row) + 1];
    // The binary search relies on the ascending columns that Assign leaves in each row.
    const auto at = std::lower_bound(first, last, col);
    return at != last && *at == col ? value[static_cast<size_t>(at - column.begin())] : 0.0;
}

bool CSymmetricMatrix::Assign(int n, std::vector<CMatrixTriplet> entries, double sign)
{
    // Cleared before any test; the entries are then gathered in locals, so a refusal in the loop
    // below leaves the matrix empty.
    Clear();
    if (n < 0)
        return false;
    // Every off-diagonal entry as (upper row, upper column), the mirror marked by its place.
    struct Half {
        int row;
        int column;
        bool mirror;
        double value;
    };
    std::vector<Half> halves;
    std::vector<double> d(static_cast<size_t>(n), 0.0);
    for (const CMatrixTriplet& e : entries) {
        if (e.row < 0 || e.row >= n || e.column < 0 || e.column >= n || !std::isfinite(e.value))
            return false;
        if (e.row == e.column)
            d[static_cast<size_t>(e.row)] += sign * e.value;
        else if (e.row < e.column)
            halves.push_back({e.row, e.column, false, sign * e.value});
        else
            halves.push_back({e.column, e.row, true, sign * e.value});
    }
    std::vector<CMatrixTriplet>().swap(entries);
    // Sorting brings duplicates and mirrors of one position together for the merge, and puts rows
    // and their columns in ascending order.
    std::sort(halves.begin(), halves.end(),
              [](const Half& x, const Half& y) { return x.row != y.row ? x.row < y.row : x.column < y.column; });
    size = n;
    diagonal = std::move(d);
    rowStart.assign(static_cast<size_t>(n) + 1, 0);
    for (size_t h = 0; h < halves.size();) {
        const int row = halves[h].row;
        const int col = halves[h].column;
        double upper = 0.0, lower = 0.0;
        for (; h < halves.size() && halves[h].row == row && halves[h].column == col; ++h)
            (halves[h].mirror ? lower : upper) += halves[h].value;
        // Sums are compared, not single entries. Upper 2.0 against lower 2.000002 differs by 2e-6,
        // within 2.5e-6, and 2.0 is stored: the upper sum wins, without averaging. An entry of 2.0
        // with no mirror compares with 0 and is refused, so both triangles must be given.
        if (std::fabs(upper - lower) > std::fabs(upper) * 1e-6 + 5e-7) {
            Clear();
            return false;
        }
        column.push_back(col);
        value.push_back(upper);
        // Counted one place further on, so that the running sum below turns the counts into row
        // starts.
        ++rowStart[static_cast<size_t>(row) + 1];
    }
    for (int i = 0; i < n; ++i)
        rowStart[static_cast<size_t>(i) + 1] += rowStart[static_cast<size_t>(i)];
    return true;
}

void CSymmetricMatrix::Clear()
{
    // Swapping with an empty vector releases the memory, which clear() would keep as capacity.
    size = 0;
    std::vector<double>().swap(diagonal);
    std::vector<int>().swap(rowStart);
    std::vector<int>().swap(column);
    std::vector<double>().swap(value);
    std::vector<int>().swap(lowerStart);
    std::vector<int>().swap(lowerRow);
    std::vector<unsigned char>().swap(lowerOffset);
    std::vector<int>().swap(lowerEntry);
}

// Defined here, where CAlgebraicMultigrid is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CPreconditioner::CPreconditioner() = default;
CPreconditioner::~CPreconditioner() = default;
CPreconditioner::CPreconditioner(CPreconditioner&&) noexcept = default;
CPreconditioner& CPreconditioner::operator=(CPreconditioner&&) noexcept = default;

// Apply does not check what it finds, so it may follow only a Setup that returned true. omega
// matters to the incomplete factorisation alone.
bool CPreconditioner::Setup(const CSymmetricMatrix& matrix, CPreconditionerKind kind, double omega)
{
    Clear();
    m_kind = kind;
    const int n = matrix.size;
    for (int i = 0; i < n; ++i) {
        const double d = matrix.diagonal[static_cast<size_t>(i)];
        // Negated so that a NaN is refused as well.
        if (!(d > 0.0) || !std::isfinite(d))
            return false;
    }
    if (kind == CPreconditionerKind::MULTIGRID) {
        m_multigrid = std::make_unique<CAlgebraicMultigrid>();
        return m_multigrid->Setup(matrix);
    }
    m_inverse.assign(static_cast<size_t>(n), 0.0f);
    if (kind == CPreconditionerKind::JACOBI) {
        for (int i = 0; i < n; ++i)
            m_inverse[static_cast<size_t>(i)] = static_cast<float>(1.0 / matrix.diagonal[static_cast<size_t>(i)]);
        return true;
    }
    // The pivots in double while they are formed; row i hands its updates down to its columns.
    std::vector<double> pivot(matrix.diagonal);
    // Updates go only to columns beyond i, so pivot[i] is final when its row is reached; the rows
    // must run in ascending order.
    for (int i = 0; i < n; ++i) {
        const double d = matrix.diagonal[static_cast<size_t>(i)];
        double p = pivot[static_cast<size_t>(i)];
        // A network keeps its pivots well above this; rounding on a large one might not.
        if (!(p > 1e-12 * d))
            p = d;
        const float inverse = static_cast<float>(1.0 / p);
        // The pivot as the preconditioner will apply it.
        p = 1.0 / static_cast<double>(inverse);
        // Later pivots are formed with this rounded value, which keeps the factorisation
        // consistent with what Apply divides by.
        m_inverse[static_cast<size_t>(i)] = inverse;
        const int first = matrix.rowStart[static_cast<size_t>(i)];
        const int last = matrix.rowStart[static_cast<size_t>(i) + 1];
        // With the row sum at hand, rowSum - u gives the other entries without a loop over pairs.
        // For a pivot of 4, entries -1 and -1 and omega 1, each column's pivot loses (1 + 1) / 4 =
        // 0.5; with omega 0 it loses 0.25.
        double rowSum = 0.0;
        for (int e = first; e < last; ++e)
            rowSum += matrix.value[static_cast<size_t>(e)];
        for (int e = first; e < last; ++e) {
            const double u = matrix.value[static_cast<size_t>(e)];
            // The update of the kept entry, and omega times the fill towards the row's other
            // columns, which the factorisation drops.
            pivot[static_cast<size_t>(matrix.column[static_cast<size_t>(e)])] -= (u * u + omega * u * (rowSum - u)) / p;
        }
    }
    return true;
}

void CPreconditioner::Apply(const CSymmetricMatrix& matrix, const double* r, double* z) const
{
    const int n = matrix.size;
    if (m_kind == CPreconditionerKind::MULTIGRID) {
        m_multigrid->Apply(matrix, r, z);
        return;
    }
    const float* q = m_inverse.data();
    if (m_kind == CPreconditionerKind::JACOBI) {
        for (int i = 0; i < n; ++i)
            z[i] = r[i] * q[i];
        return;
    }
    // (P + L) y = r, column by column of L = U^T: y lands in z.
    for (int i = 0; i < n; ++i)
        z[i] = r[i];
    // Example: diagonal 2 and 4, coupling -2, so both pivots are 2. For r = (2, 2) this pass gives
    // y = (1, 2), and the backward pass turns it into z = (3, 2).
    for (int i = 0; i < n; ++i) {
        const double y = z[i] * q[i];
        z[i] = y;
        for (int e = matrix.rowStart[static_cast<size_t>(i)]; e < matrix.rowStart[static_cast<size_t>(i) + 1]; ++e)
            z[matrix.column[static_cast<size_t>(e)]] -= matrix.value[static_cast<size_t>(e)] * y;
    }
    // (P + U) z = P y, row by row from the last.
    for (int i = n - 1; i >= 0; --i) {
        // The columns lie beyond i, so the z values read here are already final.
        double sum = 0.0;
        for (int e = matrix.rowStart[static_cast<size_t>(i)]; e < matrix.rowStart[static_cast<size_t>(i) + 1]; ++e)
            sum += matrix.value[static_cast<size_t>(e)] * z[matrix.column[static_cast<size_t>(e)]];
        z[i] -= q[i] * sum;
    }
}

void CPreconditioner::Clear()
{
    // m_kind keeps its value, so Setup has to run again before the next Apply.
    std::vector<float>().swap(m_inverse);
    m_multigrid.reset();
}
