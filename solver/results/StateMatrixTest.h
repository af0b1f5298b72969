// The check of the state-space matrices that a run of mode 6 has just written: the matrices A, B,
// D and H and the vectors U, X and S are read back, the steady state 0 = A x + B U is solved
// again (by conjugate gradient on A and B as written, in double precision; by Jacobi iteration
// where the gradient cannot go) and compared with X, and H x + D U with S.
#pragma once

class CThermalProblem;

// Largest relative difference above which the check reports an error.
constexpr float STATE_MATRIX_TOLERANCE = 0.001f;

// What the check found: the largest difference of the solution against X relative to the largest
// temperature of X, the largest relative difference of the outputs against S element by element
// (CFloatVector::MaxRelativeDifference), and the verdict.
struct CStateMatrixCheck {
    float stateDifference = 0;
    float outputDifference = 0;
    bool passed = false;
};

// Runs the check on the files named by the problem's MatrixFileName, printing its steps, the two
// differences and the verdict on standard output. A verdict is no failure: 0 whatever it says.
// A file that cannot be opened answers the reader's code (MATRIX_FILE_NOT_OPENED), one that is
// short or malformed, or whose sizes do not fit the others, MATRIX_FILE_MALFORMED, a solve that
// breaks down JACOBI_DIVERGED; no verdict is printed then. check (when given) receives the
// findings of a check that ran to its verdict.
int CheckStateMatrixFiles(const CThermalProblem& problem, CStateMatrixCheck* check = nullptr);
