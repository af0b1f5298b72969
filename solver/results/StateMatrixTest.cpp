#include "solver/results/StateMatrixTest.h"

#include "foundation/TextFormat.h"
#include "solver/matrices/ConjugateGradientSolve.h"
#include "solver/matrices/FloatVector.h"
#include "solver/matrices/JacobiSolve.h"
#include "solver/files/MatrixFile.h"
#include "solver/matrices/SparseMatrix.h"
#include "solver/ThermalProblem.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

void Print(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// The shapes the products need: A n x n, B n x inputs, H outputs x n, D outputs x inputs, U of
// the inputs, S of the outputs.
bool MatricesFit(const CSparseMatrix& a, const CSparseMatrix& b, const CSparseMatrix& d, const CSparseMatrix& h,
                 const CFloatVector& u, const CFloatVector& s)
{
    const int n = a.GetRows();
    return a.IsSquare() && b.GetRows() == n && h.GetColumns() == n && b.GetColumns() == u.GetSize() &&
           d.GetColumns() == u.GetSize() && d.GetRows() == h.GetRows() && s.GetSize() == h.GetRows();
}

// The largest difference between the stored temperatures and the solved ones, relative to the
// largest stored temperature; infinite when a value is not a finite number. Temperatures in C
// are compared to the field's magnitude, not element by element: a cell near 0 C would turn the
// relaxation's last hundredths of a millidegree into a large relative difference.
float StateDifference(const CFloatVector& stored, const CFloatVector& solved)
{
    double largest = 0;
    double scale = 0;
    for (int i = 0; i < stored.GetSize(); ++i) {
        const double a = stored[i];
        const double b = solved[i];
        if (!std::isfinite(a) || !std::isfinite(b))
            return INFINITY;
        largest = std::fmax(largest, std::fabs(a - b));
        scale = std::fmax(scale, std::fabs(a));
    }
    return static_cast<float>(largest / (scale + 5e-7));
}

// The entries of a matrix file as written, in double precision: the state-space files carry
// twelve digits, which a network that balances needs (single precision would leave every cell a
// leak of some 1e-7 of its diagonal, which a stiff network amplifies beyond the test's
// tolerance). 0 or the reader's code.
int ReadExactEntries(const std::string& fileName, int& rows, int& columns, std::vector<CMatrixTriplet>& entries)
{
    CMatrixFileReader reader(fileName.c_str());
    int count = 0;
    if (int code = reader.Open())
        return code;
    if (int code = reader.ReadHeader(rows, columns, count))
        return code;
    entries.clear();
    for (int e = 0; e < count; ++e) {
        CMatrixTriplet t{};
        if (int code = reader.ReadEntry(t.row, t.column, t.value))
            return code;
        if (t.row < 0 || t.row >= rows || t.column < 0 || t.column >= columns)
            return MATRIX_FILE_MALFORMED;
        entries.push_back(t);
    }
    return 0;
}

// 0 = A x + B U. A symmetric, dominant matrix with a diagonal of one sign is semi-definite, and
// the conjugate gradient reaches its solution where it has one, from A and B as written; Jacobi
// in single precision stalls on a stiff network (steel through insulation) far enough from it to
// fail the comparison. Jacobi stays for the matrices the gradient cannot take, with its codes,
// on B (-U) as the check's vectors give it.
int SolveSteadyState(const CThermalProblem& problem, const CSparseMatrix& a, bool symmetricAndDominant,
                     const CFloatVector& u, const CFloatVector& x0, const CFloatVector& e, CFloatVector& x)
{
    if (symmetricAndDominant) {
        int rows = 0, columns = 0;
        std::vector<CMatrixTriplet> entries;
        if (int code = ReadExactEntries(problem.MatrixFileName("B").GetText(), rows, columns, entries))
            return code;
        std::vector<double> right(static_cast<size_t>(a.GetRows()), 0.0);
        for (const CMatrixTriplet& t : entries) {
            if (t.row >= a.GetRows() || t.column >= u.GetSize())
                return MATRIX_FILE_MALFORMED;
            right[static_cast<size_t>(t.row)] += t.value * u[t.column];
        }
        if (int code = ReadExactEntries(problem.MatrixFileName("A").GetText(), rows, columns, entries))
            return code;
        const double sign = a.GetRows() > 0 && a.GetValue(0, 0) < 0 ? -1.0 : 1.0;
        for (double& v : right)
            v *= -sign;
        CSymmetricMatrix k;
        std::vector<double> solution(static_cast<size_t>(x0.GetSize()));
        for (int i = 0; i < x0.GetSize(); ++i)
            solution[static_cast<size_t>(i)] = x0[i];
        if (rows == a.GetRows() && k.Assign(rows, std::move(entries), sign) &&
            ConjugateGradientSolve(k, right, solution)) {
            CFloatVector result(x0.GetSize());
            for (int i = 0; i < x0.GetSize(); ++i)
                result[i] = static_cast<float>(solution[static_cast<size_t>(i)]);
            x.CopyFrom(result);
            return 0;
        }
    }
    return JacobiSolve(a, x0, e, x);
}

} // namespace

int CheckStateMatrixFiles(const CThermalProblem& problem, CStateMatrixCheck* check)
{
    Print("\nTest des matrices d'etats\n");

    auto name = [&problem](const char* letter) { return problem.MatrixFileName(letter); };
    CSparseMatrix a, b, d, h;
    if (int code = a.Read(name("A").GetText()))
        return code;
    if (int code = b.Read(name("B").GetText()))
        return code;
    if (int code = d.Read(name("D").GetText()))
        return code;
    if (int code = h.Read(name("H").GetText()))
        return code;

    const bool symmetric = a.IsSymmetric();
    if (!symmetric)
        Print("ATTENTION : A n'est pas sym\351trique !\n");
    // The rows of cells that exchange with an ambiance do not sum to zero: only dominance is
    // asked, with the offending rows printed.
    const bool dominant = a.IsDiagonalDominant(false);
    if (!dominant)
        Print("ATTENTION : A n'est pas diagonal dominante !\n");

    CFloatVector s, u;
    if (int code = s.Read(name("S").GetText()))
        return code;
    if (int code = u.Read(name("U").GetText()))
        return code;
    if (!MatricesFit(a, b, d, h, u, s))
        return MATRIX_FILE_MALFORMED;

    // 0 = A x + B U, solved as A x = B (-U).
    CFloatVector du, minusU(u), e;
    if (int code = du.Multiply(d, u))
        return code;
    minusU.Scale(-1.0f);
    if (int code = e.Multiply(b, minusU))
        return code;
    CFloatVector x0(a.GetRows()), x;
    x0.Fill(10.0f);
    if (int code = SolveSteadyState(problem, a, symmetric && dominant, u, x0, e, x))
        return code;

    CFloatVector stored;
    if (int code = stored.Read(name("X").GetText()))
        return code;
    if (stored.GetSize() != x.GetSize())
        return MATRIX_FILE_MALFORMED;
    CStateMatrixCheck found;
    found.stateDifference = StateDifference(stored, x);
    Print(FormatText("\n   X Delta Solution = %.3e\n", static_cast<double>(found.stateDifference)));

    CFloatVector outputs;
    if (int code = outputs.Multiply(h, x))
        return code;
    if (int code = outputs.Add(du))
        return code;
    if (int code = s.MaxRelativeDifference(outputs, found.outputDifference))
        return code;
    Print(FormatText("   S Delta Solution = %.3e\n", static_cast<double>(found.outputDifference)));

    // Written so that a difference that is not a number fails too.
    found.passed = found.stateDifference <= STATE_MATRIX_TOLERANCE && found.outputDifference <= STATE_MATRIX_TOLERANCE;
    Print(found.passed ? "\n   *** PAS D'ERREUR ***\n" : "\n   *** ERREUR SUR LES MATRICES D'ETAT ***\n");
    if (check)
        *check = found;
    return 0;
}

int CThermalProblem::TestStateMatrices()
{
    return CheckStateMatrixFiles(*this);
}
