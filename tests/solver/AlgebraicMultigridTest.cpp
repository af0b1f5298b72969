// The multigrid preconditioner on small networks where a fault of its setup or of its cycle
// would show: a chain of cells, a grid with an inclusion ten thousand times more conductive, a
// block of flat cells (strong couplings across, weak along), and a network with a part that only
// a pin holds. Its cycle must be a symmetric, definite operator (the conjugate gradient relies on
// it) and must take the gradient to the solution in a few steps where Jacobi takes hundreds.

#include "solver/network/AlgebraicMultigrid.h"
#include "solver/network/PreconditionedGradient.h"
#include "solver/network/SymmetricMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

// A network: conductances between cells and towards the ambiance (all at 0 C, the sources b
// heating the cells).
struct Network {
    std::string name;
    int n = 0;
    struct Coupling {
        int p;
        int q;
        double g;
    };
    std::vector<Coupling> couplings;
    std::vector<double> ambiance;

    CSymmetricMatrix Matrix() const
    {
        std::vector<CMatrixTriplet> entries;
        std::vector<double> diagonal(ambiance);
        for (const Coupling& c : couplings) {
            entries.push_back({c.p, c.q, -c.g});
            entries.push_back({c.q, c.p, -c.g});
            diagonal[static_cast<size_t>(c.p)] += c.g;
            diagonal[static_cast<size_t>(c.q)] += c.g;
        }
        for (int i = 0; i < n; ++i)
            entries.push_back({i, i, diagonal[static_cast<size_t>(i)]});
        CSymmetricMatrix k;
        EXPECT_TRUE(k.Assign(n, entries, 1.0)) << name;
        k.IndexLower();
        return k;
    }
};

// nx x ny x nz cells, conductance(i, j, k, axis) towards the next cell along the axis, the
// ambiance through `held` on the cells of the first layer along x.
template <class Conductance>
Network Grid(const std::string& name, int nx, int ny, int nz, Conductance&& conductance, double held)
{
    Network net;
    net.name = name;
    net.n = nx * ny * nz;
    net.ambiance.assign(static_cast<size_t>(net.n), 0.0);
    auto at = [&](int i, int j, int k) { return i + nx * (j + ny * k); };
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                if (i + 1 < nx)
                    net.couplings.push_back({at(i, j, k), at(i + 1, j, k), conductance(i, j, k, 0)});
                if (j + 1 < ny)
                    net.couplings.push_back({at(i, j, k), at(i, j + 1, k), conductance(i, j, k, 1)});
                if (k + 1 < nz)
                    net.couplings.push_back({at(i, j, k), at(i, j, k + 1), conductance(i, j, k, 2)});
                if (i == 0)
                    net.ambiance[static_cast<size_t>(at(i, j, k))] = held;
            }
    return net;
}

std::vector<Network> Networks()
{
    std::vector<Network> nets;
    // 3,000 cells in a row between two ambiances.
    Network chain = Grid(
        "chain", 3000, 1, 1, [](int, int, int, int) { return 1.0; }, 0.5);
    chain.ambiance.back() = 0.5;
    nets.push_back(chain);
    // Insulation (0.03) around a square of steel-like cells ten thousand times more conductive,
    // held on one side.
    nets.push_back(Grid(
        "inclusion", 70, 70, 1,
        [](int i, int j, int, int) { return i >= 25 && i < 45 && j >= 25 && j < 45 ? 300.0 : 0.03; }, 0.1));
    // Flat cells: a hundred times more conductive across the layers than along them.
    nets.push_back(Grid(
        "flat cells", 20, 20, 20, [](int, int, int, int axis) { return axis == 2 ? 100.0 : 1.0; }, 1.0));
    // A grid held by its ambiance beside a second one that touches nothing but is held at one
    // cell (a pin, as the network holds a part without ambiance).
    Network parts = Grid(
        "part held by a pin", 30, 30, 1, [](int, int, int, int) { return 1.0; }, 1.0);
    const Network floating = Grid(
        "", 25, 25, 1, [](int, int, int, int) { return 5.0; }, 0.0);
    for (const Network::Coupling& c : floating.couplings)
        parts.couplings.push_back({c.p + parts.n, c.q + parts.n, c.g});
    parts.ambiance.resize(static_cast<size_t>(parts.n + floating.n), 0.0);
    parts.ambiance[static_cast<size_t>(parts.n)] = 10.0;
    parts.n += floating.n;
    nets.push_back(parts);
    return nets;
}

// Deterministic values in [-1, 1).
std::vector<double> Values(int n, unsigned seed)
{
    std::vector<double> v(static_cast<size_t>(n));
    unsigned x = seed * 2654435761u + 1u;
    for (double& e : v) {
        x = x * 1664525u + 1013904223u;
        e = static_cast<double>(x >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return v;
}

double Dot(const std::vector<double>& u, const std::vector<double>& v)
{
    double s = 0;
    for (size_t i = 0; i < u.size(); ++i)
        s += u[i] * v[i];
    return s;
}

// K x = b to a residual of 1e-7 of b (the contrasts of the inclusion put the rounding of a
// residual not far below 1e-8 of b).
class Solve : public CGradientProblem
{
  public:
    Solve(const CSymmetricMatrix& k, const std::vector<double>& b) : m_k(k), m_b(b) {}
    void Residual(const double* x, double* r) const override
    {
        m_k.Multiply(x, r);
        for (size_t i = 0; i < m_b.size(); ++i)
            r[i] = m_b[i] - r[i];
    }
    Verdict Look(int, const double*, const double* r) override { return Small(r) ? CHECK : GO_ON; }
    bool Accept(const double*, const double* r) override { return Small(r); }

  private:
    bool Small(const double* r) const
    {
        double rr = 0, bb = 0;
        for (size_t i = 0; i < m_b.size(); ++i) {
            rr += r[i] * r[i];
            bb += m_b[i] * m_b[i];
        }
        return rr <= 1e-14 * bb;
    }
    const CSymmetricMatrix& m_k;
    const std::vector<double>& m_b;
};

int Steps(const CSymmetricMatrix& k, CPreconditionerKind kind, const std::vector<double>& b, std::vector<double>& x)
{
    CPreconditioner m;
    EXPECT_TRUE(m.Setup(k, kind, 0.0));
    EXPECT_EQ(m.Kind(), kind);
    Solve problem(k, b);
    x.assign(b.size(), 0.0);
    const CGradientResult result = PreconditionedGradient(k, m, problem, x.data(), 5000);
    EXPECT_EQ(result.end, CGradientEnd::ACCEPTED);
    return result.iterations;
}

TEST(AlgebraicMultigrid, LevelsShrinkAndTheCycleIsSymmetricAndDefinite)
{
    for (const Network& net : Networks()) {
        const CSymmetricMatrix k = net.Matrix();
        CAlgebraicMultigrid mg;
        ASSERT_TRUE(mg.Setup(k)) << net.name;
        ASSERT_GE(mg.LevelCount(), 2) << net.name;
        EXPECT_EQ(mg.LevelCells(0), net.n) << net.name;
        for (int l = 1; l < mg.LevelCount(); ++l)
            EXPECT_LT(mg.LevelCells(l), mg.LevelCells(l - 1)) << net.name << ": level " << l;
        EXPECT_TRUE(mg.CoarsestFactorised()) << net.name;
        EXPECT_LE(mg.LevelCells(mg.LevelCount() - 1), CAlgebraicMultigrid::COARSEST_CELLS) << net.name;
        EXPECT_LT(mg.OperatorComplexity(), 2.0) << net.name;

        // u . M^-1 v = v . M^-1 u, and v . M^-1 v > 0.
        std::vector<double> mu(static_cast<size_t>(net.n)), mv(static_cast<size_t>(net.n));
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const std::vector<double> u = Values(net.n, seed), v = Values(net.n, seed + 10);
            mg.Apply(k, u.data(), mu.data());
            mg.Apply(k, v.data(), mv.data());
            const double uv = Dot(u, mv), vu = Dot(v, mu);
            EXPECT_NEAR(uv, vu, 1e-10 * std::sqrt(Dot(u, u) * Dot(mv, mv))) << net.name;
            EXPECT_GT(Dot(v, mv), 0.0) << net.name;
        }
    }
}

TEST(AlgebraicMultigrid, TakesTheGradientToTheSolutionInAFewSteps)
{
    for (const Network& net : Networks()) {
        const CSymmetricMatrix k = net.Matrix();
        const std::vector<double> b = Values(net.n, 7);
        std::vector<double> x, y;
        const int multigrid = Steps(k, CPreconditionerKind::MULTIGRID, b, x);
        const int jacobi = Steps(k, CPreconditionerKind::JACOBI, b, y);

        EXPECT_LE(multigrid, 25) << net.name;
        EXPECT_GE(jacobi, 5 * multigrid) << net.name;
        double gap = 0, largest = 0;
        for (size_t i = 0; i < x.size(); ++i) {
            gap = std::max(gap, std::fabs(x[i] - y[i]));
            largest = std::max(largest, std::fabs(y[i]));
        }
        EXPECT_LE(gap, 1e-5 * largest) << net.name;
    }
}

TEST(AlgebraicMultigrid, NetworksWithoutCouplingsAreSolvedOnTheirOwnLevel)
{
    // One cell, and a thousand cells each coupled only to the ambiance: nothing to coarsen, and
    // the cycle divides by the diagonal exactly.
    for (int n : {1, 1000}) {
        Network net;
        net.name = std::to_string(n) + " cells";
        net.n = n;
        net.ambiance.assign(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n; ++i)
            net.ambiance[static_cast<size_t>(i)] = 1.0 + i % 7;
        const CSymmetricMatrix k = net.Matrix();
        CAlgebraicMultigrid mg;
        ASSERT_TRUE(mg.Setup(k)) << net.name;
        EXPECT_EQ(mg.LevelCount(), 1) << net.name;
        const std::vector<double> r = Values(n, 3);
        std::vector<double> z(static_cast<size_t>(n));
        mg.Apply(k, r.data(), z.data());
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(z[static_cast<size_t>(i)], r[static_cast<size_t>(i)] / (1.0 + i % 7), 1e-15) << net.name;
    }
}

TEST(AlgebraicMultigrid, NeedsTheMatrixsLowerIndex)
{
    Network net = Networks()[1];
    CSymmetricMatrix k = net.Matrix();
    CSymmetricMatrix bare = k;
    std::vector<int>().swap(bare.lowerStart);
    CAlgebraicMultigrid mg;
    EXPECT_FALSE(mg.Setup(bare));
    EXPECT_TRUE(mg.Setup(k));
    // Without it, the preconditioner of the network falls back on no multigrid.
    CPreconditioner m;
    EXPECT_FALSE(m.Setup(bare, CPreconditionerKind::MULTIGRID, 0.0));
}

TEST(SymmetricMatrix, ProductRowByRowIsTheProductOfOneThreadBitForBit)
{
    // Large enough for the rows to go on several threads where the machine has them.
    Network net = Grid(
        "flat cells", 40, 40, 30, [](int i, int, int k, int axis) { return 1.0 + (i * 7 + k * 3 + axis) % 11; }, 2.0);
    CSymmetricMatrix indexed = net.Matrix();
    CSymmetricMatrix serial = indexed;
    std::vector<int>().swap(serial.lowerStart);
    ASSERT_TRUE(indexed.HasLowerIndex());
    ASSERT_FALSE(serial.HasLowerIndex());
    const std::vector<double> x = Values(net.n, 5);
    std::vector<double> a(x.size()), b(x.size());
    indexed.Multiply(x.data(), a.data());
    serial.Multiply(x.data(), b.data());
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "row " << i;
}

} // namespace
