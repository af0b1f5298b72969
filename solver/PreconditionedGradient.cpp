#include "solver/PreconditionedGradient.h"

#include <cmath>
#include <vector>

namespace {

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
    std::vector<double> r(n), z(n), p(n), q(n);
    problem.Residual(x, r.data());
    m.Apply(k, r.data(), z.data());
    p = z;
    double rho = Dot(r, z);
    for (int iteration = 0;; ++iteration) {
        result.iterations = iteration;
        const CGradientProblem::Verdict verdict = problem.Look(iteration, x, r.data());
        if (verdict == CGradientProblem::GIVE_UP) {
            result.end = CGradientEnd::GIVEN_UP;
            break;
        }
        if (verdict == CGradientProblem::CHECK) {
            problem.Residual(x, q.data());
            if (problem.Accept(x, q.data())) {
                result.end = CGradientEnd::ACCEPTED;
                break;
            }
            ++result.refusals;
            r.swap(q);
            m.Apply(k, r.data(), z.data());
            const double replaced = Dot(r, z);
            // Where the recursion has drifted well below the true residual (on a stiff network
            // near the rounding floor), the directions have shrunk with it and would now take
            // far too long a step: the gradient starts again from the true residual.
            if (iteration == 0 || !(replaced <= 4.0 * rho))
                p = z;
            rho = replaced;
        }
        if (iteration >= limit) {
            result.end = CGradientEnd::LIMIT;
            break;
        }
        k.Multiply(p.data(), q.data());
        const double curvature = Dot(p, q);
        // Written so that a value that is not a number breaks down too.
        if (!(curvature > 0.0) || !(rho > 0.0) || !std::isfinite(curvature)) {
            result.end = CGradientEnd::BREAKDOWN;
            break;
        }
        const double alpha = rho / curvature;
        for (size_t i = 0; i < n; ++i) {
            x[i] += alpha * p[i];
            r[i] -= alpha * q[i];
        }
        m.Apply(k, r.data(), z.data());
        const double next = Dot(r, z);
        const double beta = next / rho;
        rho = next;
        for (size_t i = 0; i < n; ++i)
            p[i] = z[i] + beta * p[i];
    }
    return result;
}
