#include "solver/PreconditionedGradient.h"

#include <cmath>
#include <vector>

namespace
{

double Dot(const std::vector<double>& u, const std::vector<double>& v)
{
    double sum = 0.0;
    for (size_t i = 0; i < u.size(); ++i)
        sum += u[i] * v[i];
    return sum;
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
            const double replaced = Dot(r, zq);
            // Where the recursion has drifted well below the true residual (on a stiff network
            // near the rounding floor), the directions have shrunk with it and would now take
            // far too long a step: the gradient starts again from the true residual.
            if (iteration == 0 || !(replaced <= 4.0 * rho))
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
        for (size_t i = 0; i < n; ++i) {
            x[i] += alpha * p[i];
            r[i] -= alpha * zq[i];
        }
        m.Apply(k, r.data(), zq.data());
        const double next = Dot(r, zq);
        const double beta = next / rho;
        rho = next;
        for (size_t i = 0; i < n; ++i)
            p[i] = zq[i] + beta * p[i];
    }
    return result;
}
