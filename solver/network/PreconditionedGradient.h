// The preconditioned conjugate gradient of the solver, in double precision, for K x = b with K
// symmetric and definite (CSymmetricMatrix): the converged solve of a mesh's conduction network
// and the steady state of the state-matrix test both end with it.
//
// What ends the iteration is the caller's (CGradientProblem): the gradient hands it the
// recursively updated residual after every step; when the caller sees that the iterate may do,
// the true residual b - K x is formed and the caller accepts the iterate or not. When it does
// not, the true residual replaces the recursive one and the directions start again from it, so
// that the recursion's drift can neither pass for convergence nor grow.
#pragma once

#include "solver/network/SymmetricMatrix.h"

class CGradientProblem
{
  public:
    enum Verdict { GO_ON, CHECK, GIVE_UP };
    virtual ~CGradientProblem() = default;
    // r := b - K x with the true K and b.
    virtual void Residual(const double* x, double* r) const = 0;
    // After step `iteration` (0 before the first) with the iterate x and its recursive residual
    // r: whether to go on, to check the iterate (Accept with its true residual), or to give up.
    virtual Verdict Look(int iteration, const double* x, const double* r) = 0;
    // The iterate and its true residual: true when it is accepted.
    virtual bool Accept(const double* x, const double* r) = 0;
    // After a refused check: the problem may move a part of x into a base of its own (an iterate
    // held as a base plus x), as long as the field that x stands for stays the same.
    virtual void Refused(double*) {}
};

enum class CGradientEnd {
    ACCEPTED,  // the problem accepted the iterate
    LIMIT,     // the iteration limit was reached first
    BREAKDOWN, // a step along which K is not definite, or a value that is not a finite number
    GIVEN_UP,  // the problem gave up
};

struct CGradientResult {
    CGradientEnd end = CGradientEnd::LIMIT;
    int iterations = 0;
    // Iterates checked and refused.
    int refusals = 0;
};

// Iterates on x (of K's size; its start value is the first iterate) until the problem accepts
// it, gives up, K turns out not definite, or `limit` steps have run. x holds the last iterate
// whatever the end.
CGradientResult PreconditionedGradient(const CSymmetricMatrix& k, const CPreconditioner& m, CGradientProblem& problem,
                                       double* x, int limit);
