// The second stage of every steady solve: the field that the sweeps left, taken to the solution
// of the mesh's conduction network by the preconditioned conjugate gradient in double precision.
// The sweeps alone stop at a change per sweep, which on a stiff or finely meshed model is reached
// long before their field balances; the heat flows, the averages and the state vector come from
// the converged field instead.
#include "solver/ThermalProblem.h"

#include "solver/ComputeCodes.h"

#include <cmath>

int CThermalProblem::BuildNetwork(bool forMatrixFile)
{
    if (!linksBuilt) {
        CStageClock clock(stageTimes, STAGE_LINKS);
        BuildBoundaryFlows();
    }
    if (network.IsBuiltFor(boundaryFlows, forMatrixFile))
        return 0;
    CStageClock clock(stageTimes, STAGE_NETWORK);
    return network.Build(blocks, boundaryFlows, forMatrixFile);
}

int CThermalProblem::SolveNetwork()
{
    int code = BuildNetwork();
    if (code != 0)
        return code;
    // The sweeps' index of the links makes room for the preconditioner and the gradient's vectors.
    boundaryFlows.ReleaseIndex();
    {
        CStageClock clock(stageTimes, STAGE_SETUP);
        if (network.PreparePreconditioner(networkOptions))
            ++preconditionerSetups;
    }
    CStageClock clock(stageTimes, STAGE_GRADIENT);
    code = network.Solve(blocks, boundaryFlows, applyImposedFluxes, networkOptions, networkReport);
    networkOptions.Solved(network.Preconditioner().Kind(), network.CellCount(), networkReport.iterations);
    // The contraction per step, for the next handover.
    if (code == 0 && networkReport.iterations > 0 && networkReport.startBound > 0.0 && networkReport.fieldBound > 0.0 &&
        networkReport.fieldBound < networkReport.startBound)
        gradientRate = std::pow(networkReport.fieldBound / networkReport.startBound, 1.0 / networkReport.iterations);
    return code;
}
