#include "solver/ConjugateGradientSolve.h"

#include "solver/FloatVector.h"
#include "solver/JacobiSolve.h"
#include "solver/SparseMatrix.h"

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

using Values = std::vector<double>;

// y := sign A v, each row in the order Multiply forms it.
void Product(const CSparseMatrix& a, double sign, const Values& v, Values& y)
{
    for (int i = 0; i < a.GetRows(); ++i) {
        double sum = 0;
        for (int k : a.RowEntries(i)) {
            const CMatrixEntry& e = a.GetEntry(k);
            sum += static_cast<double>(e.value) * v[static_cast<size_t>(e.column)];
        }
        y[static_cast<size_t>(i)] = sign * sum;
    }
}

double Dot(const Values& u, const Values& v)
{
    double sum = 0;
    for (size_t i = 0; i < u.size(); ++i)
        sum += u[i] * v[i];
    return sum;
}

double MaxNorm(const Values& v)
{
    double largest = 0;
    for (double value : v)
        largest = std::max(largest, std::fabs(value));
    return largest;
}

} // namespace

bool ConjugateGradientSolve(const CSparseMatrix& a, const CFloatVector& x0, const CFloatVector& b, CFloatVector& x,
                            int* iterations)
{
    if (iterations)
        *iterations = 0;
    const int n = a.GetRows();
    if (!a.IsSquare() || x0.GetSize() != n || b.GetSize() != n)
        return false;
    const auto size = static_cast<size_t>(n);
    // Solved as (sign A) x = sign b, whose diagonal is positive, so that the diagonal is a
    // preconditioner and every curvature of a definite matrix is positive.
    const double sign = n > 0 && a.GetValue(0, 0) < 0 ? -1.0 : 1.0;
    Values inverseDiagonal(size);
    double matrixNorm = 0;
    for (int i = 0; i < n; ++i) {
        const double diagonal = sign * a.GetValue(i, i);
        if (!(diagonal > 0) || !std::isfinite(diagonal))
            return false;
        inverseDiagonal[static_cast<size_t>(i)] = 1 / diagonal;
        double rowNorm = 0;
        for (int k : a.RowEntries(i))
            rowNorm += std::fabs(static_cast<double>(a.GetEntry(k).value));
        if (!std::isfinite(rowNorm))
            return false;
        matrixNorm = std::max(matrixNorm, rowNorm);
    }

    Values solution(size), residual(size), preconditioned(size), direction(size), product(size);
    for (size_t i = 0; i < size; ++i) {
        solution[i] = x0[static_cast<int>(i)];
        residual[i] = sign * b[static_cast<int>(i)];
    }
    const double rightNorm = MaxNorm(residual);
    if (!std::isfinite(rightNorm) || !std::isfinite(MaxNorm(solution)))
        return false;
    Product(a, sign, solution, product);
    for (size_t i = 0; i < size; ++i) {
        residual[i] -= product[i];
        preconditioned[i] = inverseDiagonal[i] * residual[i];
    }
    direction = preconditioned;
    double rho = Dot(residual, preconditioned);

    const int limit = std::max(MIN_ITERATION_LIMIT, ITERATIONS_PER_UNKNOWN * n);
    int done = 0;
    bool converged = false;
    for (;;) {
        const double residualNorm = MaxNorm(residual);
        const double scale = matrixNorm * MaxNorm(solution) + rightNorm;
        const double error = residualNorm > 0 ? residualNorm / scale : 0;
        if (done % PROGRESS_EVERY == 0)
            ShowSolveProgress(done, error);
        if (error <= TOLERANCE) {
            converged = true;
            break;
        }
        if (done == limit)
            break;
        Product(a, sign, direction, product);
        const double curvature = Dot(direction, product);
        // Written so that a value that is not a number stops too.
        if (!(curvature > 0) || !(rho > 0))
            break;
        const double step = rho / curvature;
        for (size_t i = 0; i < size; ++i) {
            solution[i] += step * direction[i];
            residual[i] -= step * product[i];
            preconditioned[i] = inverseDiagonal[i] * residual[i];
        }
        const double next = Dot(residual, preconditioned);
        const double beta = next / rho;
        rho = next;
        for (size_t i = 0; i < size; ++i)
            direction[i] = preconditioned[i] + beta * direction[i];
        ++done;
    }
    if (iterations)
        *iterations = done;
    if (!converged)
        return false;
    CFloatVector result(n);
    for (int i = 0; i < n; ++i) {
        result[i] = static_cast<float>(solution[static_cast<size_t>(i)]);
        if (!std::isfinite(result[i]))
            return false;
    }
    x.CopyFrom(result);
    return true;
}
