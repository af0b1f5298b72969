// Jacobi iteration for A x = b, as the state-matrix test solves its steady state.
#pragma once

class CSparseMatrix;

// The iteration broke down: the system is too far from diagonal dominance for Jacobi.
constexpr int JACOBI_DIVERGED = 410;

class CFloatVector;

// Solves A x = b from the start vector x0: every sweep steps each x[i] by (b[i] - (A x)[i]) /
// a(i, i), with A x taken at the start of the sweep, until the largest relative step is at most
// 5e-6, 10000 sweeps are done or the iteration has broken down (an element is no longer a
// number); a progress line is rewritten on standard output every 25 sweeps. Reaching the sweep
// limit is no error: the caller judges the outcome.
// 0; MATRIX_FILE_MALFORMED, with x unchanged, when A is not square, x0 or b does not have A's
// size, or a diagonal entry of A is missing or 0; JACOBI_DIVERGED, with x unchanged, when the
// iteration has broken down (an element of the iterate is no longer a finite number), so that a
// diverging system never hands back a solution. iterations (when given) receives the number of
// sweeps.
int JacobiSolve(const CSparseMatrix& a, const CFloatVector& x0, const CFloatVector& b, CFloatVector& x,
                int* iterations = nullptr);

// Rewrites the progress line of an iterative solve: 38 backspaces, then the iteration and its
// error, without a line end.
void ShowSolveProgress(int iteration, double error);
