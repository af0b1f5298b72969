#include "solver/matrices/JacobiSolve.h"

#include "foundation/TextFormat.h"
#include "solver/matrices/FloatVector.h"
#include "solver/files/MatrixFile.h"
#include "solver/matrices/SparseMatrix.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int MAX_SWEEPS = 10000;
constexpr int PROGRESS_EVERY = 25;
constexpr double TOLERANCE = 5e-6;

} // namespace

void ShowSolveProgress(int iteration, double error)
{
    std::string line(38, '\b');
    line += FormatText("   iteration : %4d, erreur= %9.2e", iteration, error);
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

int JacobiSolve(const CSparseMatrix& a, const CFloatVector& x0, const CFloatVector& b, CFloatVector& x, int* iterations)
{
    int n = a.GetRows();
    if (!a.IsSquare() || x0.GetSize() != n || b.GetSize() != n)
        return MATRIX_FILE_MALFORMED;
    CFloatVector diagonal(n);
    for (int i = 0; i < n; ++i) {
        diagonal[i] = a.GetValue(i, i);
        if (diagonal[i] == 0.0f)
            return MATRIX_FILE_MALFORMED;
    }
    // Worked on apart so that x may be x0 or b.
    CFloatVector work(x0);
    CFloatVector r;
    double error = 1.0;
    int sweep = 0;
    while (sweep < MAX_SWEEPS) {
        if (sweep % PROGRESS_EVERY == 0)
            ShowSolveProgress(sweep, error);
        r.Multiply(a, work);
        error = 0;
        for (int i = 0; i < n; ++i) {
            float step = (b[i] - r[i]) / diagonal[i];
            work[i] += step;
            double relative = std::fabs(step) / (std::fabs(work[i]) + 1e-7);
            // A step that is not a number is kept as the error: it must not pass for converged.
            if (!(relative <= error))
                error = relative;
        }
        ++sweep;
        // Once an element is not a number, no further sweep can bring it back.
        if (error <= TOLERANCE || std::isnan(error))
            break;
    }
    if (iterations)
        *iterations = sweep;
    for (int i = 0; i < n; ++i) {
        if (!std::isfinite(work[i]))
            return JACOBI_DIVERGED;
    }
    x.CopyFrom(work);
    return 0;
}
