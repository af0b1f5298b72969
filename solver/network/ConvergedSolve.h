// CConvergedSolve: the second stage of every steady solve, and what it keeps from one solve to
// the next. The sweeps stop at a change per sweep, which on a stiff or finely meshed model comes
// long before their field balances; the converged solve takes the field they leave to the
// solution of the mesh's conduction network (CConductionNetwork, whose header gives the criteria)
// by the preconditioned conjugate gradient in double precision, and the heat flows, the averages
// and the state vector come from that field.
//
// It holds the network of the current mesh with its preconditioner, how the gradient is run and
// what its last solve did, the handover that ends the sweeps once the gradient would approach
// the solution faster for its cost (CSweepHandover), the contraction per step of the last
// gradient by which the handover judges, and the count of the preconditioner's setups.
//
// Ownership: the pass loop (CThermalProblem::Compute) makes one for the time of its run, so that
// the input runs of the problem matrix reuse the network and the preconditioner of the last pass,
// and frees it at the end; a problem that only meshes (the block models of the modeler and the
// viewer) never has one.
#pragma once

#include "solver/network/ConductionNetwork.h"
#include "solver/relaxation/SweepHandover.h"

class CThermalProblem;

class CConvergedSolve {
public:
    // The boundary flows of the problem's mesh (when they are to be built) and the network over
    // them (for the matrix file A too when asked). 0 or the network's code.
    int BuildNetwork(CThermalProblem& problem, bool forMatrixFile = false);
    // The field the problem's sweeps left taken to the solution of its network, built first
    // when the links of the mesh are newer than it; the cell temperatures and flux members then
    // come from it. 0, or COMPUTE_NOT_BALANCED with the blocks left as they were.
    int Solve(CThermalProblem& problem);

    // The conduction network of the current mesh and its preconditioner.
    CConductionNetwork network;
    CNetworkSolveOptions options = CNetworkSolveOptions::FromEnvironment();
    // What the last solve did.
    CNetworkSolveReport report;
    // Whether the sweeps hand over to the network once they are not worth their cost; without,
    // they run to the precision or the iteration limit.
    bool handOverToNetwork = true;
    CSweepHandover handover;
    // The contraction per step of the last gradient; 0 before any.
    double gradientRate = 0.0;
    // The setups of the preconditioner so far (one per network that a solve needs).
    int preconditionerSetups = 0;
};
