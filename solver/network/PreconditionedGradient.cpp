#include "solver/network/PreconditionedGradient.h"

#include "solver/network/ParallelAlgebra.h"

#include <cmath>
#include <vector>

namespace
{

// Elements per piece of the vector updates.
constexpr int UPDATE_PIECE = 8192;

double Dot(const std::vector<double>& u, const std::vector<double>& v)
{
    return PieceDot(u.data(), v.data(), static_cast<int>(u.size()));
}

} // namespace

CGradientResult PreconditionedGradient(const CSymmetricMatrix& k, const CPreconditioner& m, CGradientProblem& problem,
                                       double* x, int limit)
{
    CGradientResult result;
    const size_t n = static_cast<size_t>(k.size);
    // z (the preconditioned residual) and q (K p) are never needed at once: q dies once the
    // residual has taken its step, z once the directions have taken theirs. They share zq.
    std::vector<double> r(n), zq(n), p(n);
    problem.Residual(x, r.data());
    m.Apply(k, r.data(), zq.data());
    p = zq;
    double rho = Dot(r, zq);
    for (int iteration = 0;; ++iteration) {
        result.iterations = iteration;
        const CGradientProblem::Verdict verdict = problem.Look(iteration, x, r.data());
        if (verdict == CGradientProblem::GIVE_UP) {
            result.end = CGradientEnd::GIVEN_UP;
            break;
        }
        if (verdict == CGradientProblem::CHECK) {
            problem.Residual(x, zq.data());
            if (problem.Accept(x, zq.data())) {
                result.end = CGradientEnd::ACCEPTED;
                break;
            }
            ++result.refusals;
            problem.Refused(x);
            r.swap(zq);
            m.Apply(k, r.data(), zq.data());
            // The directions start again from the true residual: those of the recursion were made
            // conjugate for a residual that is no longer the one the steps take on, and, on a stiff
            // network preconditioned by the multigrid, steps along them can grow without bound.
            const double replaced = Dot(r, zq);
            p = zq;
            rho = replaced;
        }
        if (iteration >= limit) {
            result.end = CGradientEnd::LIMIT;
            break;
        }
        k.Multiply(p.data(), zq.data());
        const double curvature = Dot(p, zq);
        // Written so that a value that is not a number breaks down too.
        if (!(curvature > 0.0) || !(rho > 0.0) || !std::isfinite(curvature)) {
            result.end = CGradientEnd::BREAKDOWN;
            break;
        }
        const double alpha = rho / curvature;
        ForPieces(k.size, UPDATE_PIECE, [&](int first, int last) {
            for (int i = first; i < last; ++i) {
                x[i] += alpha * p[static_cast<size_t>(i)];
                r[static_cast<size_t>(i)] -= alpha * zq[static_cast<size_t>(i)];
            }
        });
        m.Apply(k, r.data(), zq.data());
        const double next = Dot(r, zq);
        const double beta = next / rho;
        rho = next;
        ForPieces(k.size, UPDATE_PIECE, [&](int first, int last) {
            for (int i = first; i < last; ++i)
                p[static_cast<size_t>(i)] = zq[static_cast<size_t>(i)] + beta * p[static_cast<size_t>(i)];
        });
    }
    return result;
}
