// Conjugate gradient for A x = b on a conduction network, as the state-matrix test solves its
// steady state: the network's matrix is symmetric and definite, and on a stiff model (a steel
// anchor through insulation) single-precision Jacobi stalls far from the solution while this
// reaches it to the precision of the matrix.
#pragma once

class CFloatVector;
class CSparseMatrix;

// Solves A x = b from the start vector x0 in double precision, preconditioned by A's diagonal,
// until the residual is at most 1e-12 of |A| |x| + |b| (maximum norms); a progress line is
// rewritten on standard output every 25 iterations, as JacobiSolve writes it. A must be
// symmetric, with every diagonal entry non-zero and of one sign (negative as the state-space
// files hold it: minus the sum of a cell's conductances).
// true with x the solution; false, with x unchanged, when the method cannot proceed: A not
// square or not symmetric, x0 or b not of A's size, a diagonal entry missing or of the other
// sign, a value that is not a finite number, a direction along which A is not definite, or no
// convergence within the iteration limit. The caller then solves by other means. iterations
// (when given) receives the number of iterations done.
bool ConjugateGradientSolve(const CSparseMatrix& a, const CFloatVector& x0, const CFloatVector& b, CFloatVector& x,
                            int* iterations = nullptr);
