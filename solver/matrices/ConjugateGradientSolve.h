// Conjugate gradient for A x = b on a conduction network, as the state-matrix test solves its
// steady state: the network's matrix is symmetric and definite, and on a stiff model (a steel
// anchor through insulation) single-precision Jacobi stalls far from the solution while this
// reaches it to the precision of the matrix. The iteration is the solver's own preconditioned
// gradient (PreconditionedGradient.h), preconditioned by the diagonal.
#pragma once

#include "solver/network/SymmetricMatrix.h"

#include <vector>

class CFloatVector;
class CSparseMatrix;

// Solves K x = b in double precision from the start x (of K's size), until the residual is at
// most 1e-12 of |K| |x| + |b| (maximum norms); a progress line is rewritten on standard output
// every 25 iterations, as JacobiSolve writes it. K needs a positive diagonal. true with x the
// solution; false, with x as it was, when the method cannot proceed: x or b not of K's size, a
// diagonal entry that is not a positive finite number, a value that is not a finite number, a
// direction along which K is not definite, or no convergence within the iteration limit (four
// times the unknowns, at least 1000). iterations (when given) receives the iterations done.
bool ConjugateGradientSolve(const CSymmetricMatrix& k, const std::vector<double>& b, std::vector<double>& x,
                            int* iterations = nullptr);

// The same for a matrix as the state-space files hold it: A symmetric, with every diagonal entry
// non-zero and of one sign (negative as the files hold it: minus the sum of a cell's
// conductances), solved from x0. false, with x unchanged, also when A is not square or not
// symmetric, or x0 or b not of its size.
bool ConjugateGradientSolve(const CSparseMatrix& a, const CFloatVector& x0, const CFloatVector& b, CFloatVector& x,
                            int* iterations = nullptr);
