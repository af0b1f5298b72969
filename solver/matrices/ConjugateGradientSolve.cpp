/*
 * Solves a symmetric linear system in double precision by conjugate gradients with a Jacobi
 * preconditioner. The sparse-matrix overload copies its system into a CSymmetricMatrix, with all
 * signs flipped when the first diagonal entry is negative, calls the other overload and narrows
 * the solution to float. That other overload runs PreconditionedGradient, which takes its
 * residuals and stopping verdicts from ResidualTest. Both write x only on success, so a failed
 * solve leaves it as it was.
 */
#include "solver/matrices/ConjugateGradientSolve.h"

#include "solver/matrices/FloatVector.h"
#include "solver/matrices/JacobiSolve.h"
#include "solver/network/PreconditionedGradient.h"
#include "solver/matrices/SparseMatrix.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int PROGRESS_EVERY = 25;
// The residual the matrix's own rounding leaves is far below this in double precision, and the
// error of a solution with this residual far below the test's tolerance.
constexpr double TOLERANCE = 1e-12;
// Exact arithmetic ends within n iterations; rounding on a stiff network may need a few times
// that, and a small system gets room to settle.
constexpr int MIN_ITERATION_LIMIT = 1000;
constexpr int ITERATIONS_PER_UNKNOWN = 4;

double MaxNorm(const double* v, int n)
{
    double largest = 0;
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, std::fabs(v[i]));
    return largest;
}

// The residual test of the state-matrix check, with its progress line.
class ResidualTest : public CGradientProblem
{
  public:
    ResidualTest(const CSymmetricMatrix& k, const std::vector<double>& b) : m_k(k), m_b(b)
    {
        // The largest row sum of |K|, the lower part of each row included.
        std::vector<double> row(static_cast<size_t>(k.size), 0.0);
        // An off-diagonal pair is stored once, so its value counts for both its row and its
        // column: diagonals 2 and 2 with a stored -1 between them give row sums 3 and 3, hence a
        // norm of 3.
        for (int i = 0; i < k.size; ++i) {
            row[static_cast<size_t>(i)] += std::fabs(k.diagonal[static_cast<size_t>(i)]);
            for (int e = k.rowStart[static_cast<size_t>(i)]; e < k.rowStart[static_cast<size_t>(i) + 1]; ++e) {
                const double v = std::fabs(k.value[static_cast<size_t>(e)]);
                row[static_cast<size_t>(i)] += v;
                row[static_cast<size_t>(k.column[static_cast<size_t>(e)])] += v;
            }
        }
        for (double sum : row)
            m_norm = std::max(m_norm, sum);
        m_rightNorm = MaxNorm(b.data(), k.size);
    }
    // r first receives K x, then is turned into b - K x in place.
    void Residual(const double* x, double* r) const override
    {
        m_k.Multiply(x, r);
        for (int i = 0; i < m_k.size; ++i)
            r[i] = m_b[static_cast<size_t>(i)] - r[i];
    }
    Verdict Look(int iteration, const double* x, const double* r) override
    {
        const double error = Error(x, r);
        if (iteration % PROGRESS_EVERY == 0)
            ShowSolveProgress(iteration, error);
        if (!std::isfinite(error))
            return GIVE_UP;
        // A small error only asks for a check; Accept then applies the same limit to the x and r
        // it is handed.
        return error <= TOLERANCE ? CHECK : GO_ON;
    }
    bool Accept(const double* x, const double* r) override { return Error(x, r) <= TOLERANCE; }

  private:
    // Residual relative to the size of the system, so that scaling K and b together changes
    // nothing: norm 4, largest |x| 2 and largest |b| 8 turn a residual of 8e-12 into 5e-13, within
    // the tolerance. A zero residual skips the division, which would be 0/0 when x and b are zero.
    double Error(const double* x, const double* r) const
    {
        const double residual = MaxNorm(r, m_k.size);
        return residual > 0 ? residual / (m_norm * MaxNorm(x, m_k.size) + m_rightNorm) : 0.0;
    }
    // Held by reference: matrix and right side must outlive the test.
    const CSymmetricMatrix& m_k;
    const std::vector<double>& m_b;
    double m_norm = 0.0;
    double m_rightNorm = 0.0;
};

} // namespace

bool ConjugateGradientSolve(const CSymmetricMatrix& k, const std::vector<double>& b, std::vector<double>& x,
                            int* iterations)
{
    if (iterations)
        *iterations = 0;
    const int n = k.size;
    // x must arrive with n elements, as it holds the starting guess.
    if (b.size() != static_cast<size_t>(n) || x.size() != static_cast<size_t>(n))
        return false;
    if (!std::isfinite(MaxNorm(b.data(), n)) || !std::isfinite(MaxNorm(x.data(), n)))
        return false;
    CPreconditioner jacobi;
    if (!jacobi.Setup(k, CPreconditionerKind::JACOBI, 0.0))
        return false;
    ResidualTest test(k, b);
    std::vector<double> work(x);
    // 100 unknowns get 1000 iterations, 500 get 2000.
    const int limit = std::max(MIN_ITERATION_LIMIT, ITERATIONS_PER_UNKNOWN * n);
    const CGradientResult result = PreconditionedGradient(k, jacobi, test, work.data(), limit);
    // Set before the outcome is judged, so a solve that was not accepted reports its count too.
    if (iterations)
        *iterations = result.iterations;
    if (result.end != CGradientEnd::ACCEPTED || !std::isfinite(MaxNorm(work.data(), n)))
        return false;
    x.swap(work);
    return true;
}

bool ConjugateGradientSolve(const CSparseMatrix& a, const CFloatVector& x0, const CFloatVector& b, CFloatVector& x,
                            int* iterations)
{
    if (iterations)
        *iterations = 0;
    const int n = a.GetRows();
    if (!a.IsSquare() || x0.GetSize() != n || b.GetSize() != n)
        return false;
    // Solved as (sign A) x = sign b, whose diagonal is positive.
    const double sign = n > 0 && a.GetValue(0, 0) < 0 ? -1.0 : 1.0;
    std::vector<CMatrixTriplet> entries;
    entries.reserve(static_cast<size_t>(a.GetEntryCount()));
    for (int e = 0; e < a.GetEntryCount(); ++e) {
        const CMatrixEntry& entry = a.GetEntry(e);
        entries.push_back({entry.row, entry.column, entry.value});
    }
    CSymmetricMatrix k;
    if (!k.Assign(n, std::move(entries), sign))
        return false;
    std::vector<double> right(static_cast<size_t>(n)), solution(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Only the right side changes sign, the unknowns stay the same: -2 x = -6 is solved as 2 x
        // = 6.
        right[static_cast<size_t>(i)] = sign * b[i];
        solution[static_cast<size_t>(i)] = x0[i];
    }
    if (!ConjugateGradientSolve(k, right, solution, iterations))
        return false;
    CFloatVector result(n);
    for (int i = 0; i < n; ++i) {
        result[i] = static_cast<float>(solution[static_cast<size_t>(i)]);
        // A finite double can still exceed the float range, as 1e39 does.
        if (!std::isfinite(result[i]))
            return false;
    }
    x.CopyFrom(result);
    return true;
}
