/*
 * Takes the temperatures that the sweeps leave in the blocks to the solution of the conduction
 * network. BuildNetwork brings the links and then the network up to date; Solve calls it first,
 * then sets up the preconditioner and runs the gradient. Network, options and last rate stay in
 * the object, so a later solve on the same links skips the build.
 */
#include "solver/network/ConvergedSolve.h"

#include "solver/ComputeCodes.h"
#include "solver/StageTimes.h"
#include "solver/ThermalProblem.h"

#include <cmath>

int CConvergedSolve::BuildNetwork(CThermalProblem& problem, bool forMatrixFile)
{
    if (!problem.linksBuilt) {
        CStageClock clock(problem.stageTimes.get(), STAGE_LINKS);
        problem.BuildBoundaryFlows();
    }
    if (network.IsBuiltFor(problem.boundaryFlows, forMatrixFile))
        return 0;
    CStageClock clock(problem.stageTimes.get(), STAGE_NETWORK);
    return network.Build(problem.blocks, problem.boundaryFlows, forMatrixFile);
}

int CConvergedSolve::Solve(CThermalProblem& problem)
{
    int code = BuildNetwork(problem);
    if (code != 0)
        return code;
    // The sweeps' index of the links makes room for the preconditioner and the gradient's vectors.
    problem.boundaryFlows.ReleaseIndex();
    {
        CStageClock clock(problem.stageTimes.get(), STAGE_SETUP);
        if (network.PreparePreconditioner(options))
            ++preconditionerSetups;
    }
    CStageClock clock(problem.stageTimes.get(), STAGE_GRADIENT);
    code = network.Solve(problem.blocks, problem.boundaryFlows, problem.applyImposedFluxes, options, report);
    options.Solved(network.Preconditioner().Kind(), network.CellCount(), report.iterations);
    // The contraction per step, for the next handover.
    if (code == 0 && report.iterations > 0 && report.startBound > 0.0 && report.fieldBound > 0.0 &&
        report.fieldBound < report.startBound)
        gradientRate = std::pow(report.fieldBound / report.startBound, 1.0 / report.iterations);
    // A failed solve, or one accepted without a step, leaves gradientRate at its earlier value. A
    // bound that falls from 1 to 1e-6 in 60 steps gives 10^-0.1, about 0.79.
    return code;
}
