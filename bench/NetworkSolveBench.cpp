// The converged solve of a model's last mesh pass with each preconditioner, in one run and from
// one start:
//
//   dravon_network_bench BASE [PRECONDITIONER]
//
// reads BASE.par and BASE.don, runs the mesh passes 1 to 11 as Dravon does, then in pass 12 the
// sweeps up to their handover; from the field they leave, the network of the pass is solved with
// the conjugate gradient preconditioned by the diagonal (Jacobi), by the incomplete Cholesky
// factorisation with several modifications and by the multigrid (only those whose names start
// with PRECONDITIONER when it is given), and a reference to a relative residual of 1e-15
// (common/ReferenceNetwork.h) gives each solution's gap. It also times sweeps and steps of the
// gradient per cell, the costs of the handover's model (CSweepHandover). One line per solve:
//
//   name steps seconds ms/step gap bound
//
// gap and bound (the solve's own bound of its error) over the span of the model; no gap (0)
// beyond GAP_CELLS cells. The multigrid's line is preceded by its levels, the time of its setup
// and of one cycle against one product of the matrix.

#include "solver/network/AlgebraicMultigrid.h"
#include "solver/ThermalProblem.h"
#include "solver/network/ConvergedSolve.h"
#include "tests/common/FieldSnapshot.h"
#include "tests/common/ReferenceNetwork.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;
constexpr int GAP_CELLS = 300000;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The network's own matrix and right-hand side for the reference.
referencenetwork::System ReferenceOf(const CThermalProblem& p)
{
    const CSymmetricMatrix& k = p.ConvergedSolve().network.Matrix();
    std::vector<referencenetwork::Entry> a;
    for (int i = 0; i < k.size; ++i) {
        a.push_back({i, i, -k.diagonal[static_cast<size_t>(i)]});
        for (int e = k.rowStart[static_cast<size_t>(i)]; e < k.rowStart[static_cast<size_t>(i) + 1]; ++e) {
            a.push_back({i, k.column[static_cast<size_t>(e)], -k.value[static_cast<size_t>(e)]});
            a.push_back({k.column[static_cast<size_t>(e)], i, -k.value[static_cast<size_t>(e)]});
        }
    }
    std::vector<double> zero(static_cast<size_t>(k.size), 0.0), b(static_cast<size_t>(k.size));
    p.ConvergedSolve().network.Residual(p.blocks, p.applyImposedFluxes, {}, zero.data(), b.data());
    // B U given as the right-hand side itself: one input of value 1 per cell.
    std::vector<referencenetwork::Entry> rhs;
    for (int i = 0; i < k.size; ++i)
        rhs.push_back({i, 0, b[static_cast<size_t>(i)]});
    return referencenetwork::FromMatrices(k.size, a, rhs, {1.0});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: dravon_network_bench BASE\n");
        return 2;
    }
    CThermalProblem p;
    std::ostringstream console;
    p.console = &console;
    p.baseName = argv[1];
    int code = p.ReadInputs();
    if (code == 0)
        code = p.ApplyConditionsToFaces(0);
    if (code != 0) {
        std::fprintf(stderr, "dravon_network_bench: code %d\n", code);
        return 1;
    }
    const float requested = p.precision;
    p.passCount = 12;
    for (p.pass = 1; p.pass <= 11; ++p.pass)
        if ((code = p.RunMeshPass(requested)) != 0) {
            std::fprintf(stderr, "dravon_network_bench: pass %d, code %d\n", p.pass, code);
            return 1;
        }
    p.pass = 12;
    if ((code = p.BuildMeshPass(true, false)) != 0 || (code = p.Assemble(true)) != 0)
        return 1;
    p.precision = CThermalProblem::PassPrecision(12, requested);
    p.Iterate();
    const int handover = p.sweepCount;
    const std::vector<float> start = CellTemperatures(p);

    // The costs of the handover's model: a sweep and a step of the gradient, per cell.
    const int cells = p.ConvergedSolve().network.CellCount();
    Clock::time_point t0 = Clock::now();
    const int sweeps = 20;
    for (int s = 0; s < sweeps; ++s) {
        double change = 0;
        p.SweepBlocks(false, change);
    }
    const double sweepNs = 1e9 * Seconds(t0) / (static_cast<double>(sweeps) * cells);
    SetCellTemperatures(p, start);

    struct Case {
        const char* name;
        CPreconditionerKind kind;
        double modification;
    } cases[] = {
        {"jacobi", CPreconditionerKind::JACOBI, 0.0},
        {"cholesky-0", CPreconditionerKind::INCOMPLETE_CHOLESKY, 0.0},
        {"cholesky-0.5", CPreconditionerKind::INCOMPLETE_CHOLESKY, 0.5},
        {"cholesky-0.9", CPreconditionerKind::INCOMPLETE_CHOLESKY, 0.9},
        {"cholesky-0.95", CPreconditionerKind::INCOMPLETE_CHOLESKY, 0.95},
        {"cholesky-0.99", CPreconditionerKind::INCOMPLETE_CHOLESKY, 0.99},
        {"multigrid", CPreconditionerKind::MULTIGRID, 0.95},
    };
    // The reference solve takes minutes beyond some 300,000 cells: no gap there.
    std::vector<double> exact;
    if (p.ConvergedSolve().network.CellCount() <= GAP_CELLS) {
        const referencenetwork::System reference = ReferenceOf(p);
        std::vector<double> x0;
        p.ConvergedSolve().network.LoadField(p.blocks, x0);
        exact = referencenetwork::Solve(reference, x0);
    }
    std::printf("cells %d couplings %d sweeps %d sweep-ns/cell %.2f\n", cells, p.ConvergedSolve().network.Matrix().UpperCount(),
                handover, sweepNs);
    std::printf("%-14s %6s %8s %8s %10s %10s %8s\n", "preconditioner", "steps", "seconds", "ms/step", "gap", "bound",
                "ns/cell");
    const std::string only = argc > 2 ? argv[2] : "";
    for (const Case& c : cases) {
        if (!only.empty() && std::string(c.name).rfind(only, 0) != 0)
            continue;
        SetCellTemperatures(p, start);
        CNetworkSolveOptions options;
        options.preconditioner = c.kind;
        options.modification = c.modification;
        options.multigridAlways = true;
        CNetworkSolveReport report;
        // The factorisation is part of the solve's time.
        CConductionNetwork& network = p.network;
        network.Build(p.blocks, p.boundaryFlows);
        t0 = Clock::now();
        network.PreparePreconditioner(options);
        const double setup = Seconds(t0);
        code = network.Solve(p.blocks, p.boundaryFlows, p.applyImposedFluxes, options, report);
        const double seconds = Seconds(t0);
        if (const CAlgebraicMultigrid* mg = network.Preconditioner().Multigrid()) {
            std::printf("multigrid: setup %.3f s, %d levels, operator complexity %.2f, cycle entries %.1f per cell, "
                        "%.1f bytes a cell%s\n",
                        setup, mg->LevelCount(), mg->OperatorComplexity(), mg->CycleEntries() / cells,
                        static_cast<double>(mg->Bytes()) / cells,
                        mg->CoarsestFactorised() ? "" : ", coarsest smoothed");
            // One application of the cycle and one product of the matrix, alone.
            const CSymmetricMatrix& k = network.Matrix();
            std::vector<double> r(static_cast<size_t>(cells), 1.0), z(static_cast<size_t>(cells));
            const int reps = std::getenv("BENCH_CYCLES") ? std::atoi(std::getenv("BENCH_CYCLES")) : 20;
            Clock::time_point t1 = Clock::now();
            for (int rep = 0; rep < reps; ++rep)
                network.Preconditioner().Apply(k, r.data(), z.data());
            const double cycle = Seconds(t1) / reps;
            t1 = Clock::now();
            for (int rep = 0; rep < 20; ++rep)
                k.Multiply(r.data(), z.data());
            const double product = Seconds(t1) / 20;
            std::printf("  cycle %.3f ms (%.2f ns a cell), product %.3f ms (%.2f ns a cell)\n", 1e3 * cycle,
                        1e9 * cycle / cells, 1e3 * product, 1e9 * product / cells);
            for (int l = 0; l < mg->LevelCount(); ++l)
                std::printf("  level %2d: %9d cells %10ld entries (%.1f a row)\n", l, mg->LevelCells(l),
                            mg->LevelEntries(l), static_cast<double>(mg->LevelEntries(l)) / mg->LevelCells(l));
        }
        std::vector<double> x;
        network.LoadField(p.blocks, x);
        const double span = report.span > 0 ? report.span : 1.0;
        std::printf("%-14s %6d %8.3f %8.3f %10.2e %10.2e %8.2f%s\n", c.name, report.iterations, seconds,
                    report.iterations > 0 ? 1e3 * seconds / report.iterations : 0.0,
                    exact.empty() ? 0.0 : referencenetwork::Gap(x, exact) / span, report.fieldBound / span,
                    report.iterations > 0 ? 1e9 * seconds / (static_cast<double>(report.iterations) * cells) : 0.0,
                    code == 0 ? "" : "  (no convergence)");
    }
    return 0;
}
