// Part of CThermalProblem (solver/ThermalProblem.h): the iteration control of a solve.
//
// The solve of one mesh: block sweeps until the largest relative change falls to the precision,
// with adaptive skipping of settled blocks, the divergence stop, the iteration limit and the
// handover to the network's gradient; the exchange links across the block faces and their flows.
#include "solver/ThermalProblem.h"

#include "solver/AllocationGuard.h"
#include "solver/ComputeCodes.h"
#include "solver/StageTimes.h"
#include "solver/network/ConvergedSolve.h"
#include "solver/mesh/FaceExchange.h"
#include "solver/relaxation/ParallelSweep.h"

int CThermalProblem::TimeLoop()
{
    // The solve as a whole: whatever it allocates (sweeps, preconditioner, gradient) is its own.
    return GuardAllocation(COMPUTE_SOLVE_MEMORY, [&] { return TimeSteps(); });
}

int CThermalProblem::TimeSteps()
{
    int step = 0;
    for (;;) {
        ++step;
        int code = Iterate();
        // The sweeps are the first stage of a steady solve; it ends at the network's solution.
        if (code == 0 && !transient)
            code = ConvergedSolve().Solve(*this);
        if (code != 0)
            return code;
        if (transient)
            time += timeStep;
        // The step limit bounds the loop whatever the sign of the time step.
        if (step > maxSteps || !transient || time >= endTime)
            return 0;
    }
}

int CThermalProblem::Iterate()
{
    // Every block active, no change measured yet.
    UpdateSkipCounts(true);
    double change = 1e7;
    int iteration = 1;
    sweepCount = 0;
    CConvergedSolve& converged = ConvergedSolve();
    CSweepHandover& handover = converged.handover;
    handover.Start();
    // An iteration limit of 1 leaves no sweep to run.
    if (maxIterations <= 1)
        return 0;
    // What a step of the network's gradient costs, in the sweeps' units.
    const CConductionNetwork& network = converged.network;
    const bool built = network.IsBuiltFor(boundaryFlows);
    const double cells = built ? network.CellCount() : cellTotal;
    const double couplings = built ? network.Matrix().UpperCount() : 3.0 * cellTotal;
    const bool multigrid = converged.options.KindFor(static_cast<int>(cells)) == CPreconditionerKind::MULTIGRID;
    const double stepCost = CSweepHandover::StepCost(multigrid, cells, couplings);
    const double rate = converged.gradientRate > 0.0 ? converged.gradientRate : CSweepHandover::DEFAULT_GRADIENT_RATE;
    for (;;) {
        if (change <= precision)
            return 0;
        const double sweepCost = SweepCost();
        SweepBlocks(transient, change);
        ++sweepCount;
        const double measured = change;
        // The first convergence under skipping is checked again with every block active.
        bool restart = false;
        if (adaptiveSkipping) {
            if (change > precision) {
                UpdateSkipCounts(false);
            } else {
                UpdateSkipCounts(true);
                adaptiveSkipping = false;
                change = 1.0;
                restart = true;
            }
        }
        // Divergence, written so that a change that is not a number diverges too.
        if (!(change <= COMPUTE_DIVERGENCE_LIMIT))
            return COMPUTE_DIVERGES;
        if (restart)
            handover.Start();
        else if (converged.handOverToNetwork && !transient && change > precision &&
                 handover.AfterSweep(measured, sweepCost, rate, stepCost))
            return 0;
        // The iteration limit is no error: the pass goes on with the temperatures reached.
        ++iteration;
        if (iteration >= maxIterations)
            return 0;
    }
}

double CThermalProblem::SweepCost() const
{
    double cost = boundaryFlows.LinkCount();
    for (int b = 0; b < blocks.GetSize(); ++b) {
        const CMeshBlock& block = blocks[b];
        if (block.skipCount != 0 || !block.HasCells())
            continue;
        cost += CSweepHandover::SWEEP_BLOCK_COST +
                static_cast<double>(block.cellCount[0]) * block.cellCount[1] * block.cellCount[2];
    }
    return cost;
}

int CThermalProblem::SweepBlocks(bool transientSweep, double& change)
{
    change = 0.0;
    if (!linksBuilt) {
        CStageClock clock(stageTimes.get(), STAGE_LINKS);
        BuildBoundaryFlows();
    }
    // The flows across the block faces (ApplyBoundaryFluxes), then the relaxation, on every core.
    if (!linksBuilt) {
        boundaryFlows.Collect(blocks);
        linksBuilt = true;
    }
    SweepAllBlocks(blocks, boundaryFlows, applyImposedFluxes, transientSweep, change);
    return 0;
}

int CThermalProblem::UpdateSkipCounts(bool reset)
{
    if (reset) {
        for (int b = 0; b < blocks.GetSize(); ++b)
            blocks[b].skipCount = 0;
        return 0;
    }
    if (!adaptiveSkipping)
        return 0;
    float largest = -1.0f;
    for (int b = 0; b < blocks.GetSize(); ++b)
        if (blocks[b].lastChange > largest)
            largest = blocks[b].lastChange;
    for (int b = 0; b < blocks.GetSize(); ++b) {
        CMeshBlock& block = blocks[b];
        if (block.skipCount != 0) {
            --block.skipCount;
        } else {
            const float c = block.lastChange;
            if (c < 0.005f * largest)
                block.skipCount = 32;
            else if (c < 0.01f * largest)
                block.skipCount = 16;
            else if (c < 0.05f * largest)
                block.skipCount = 8;
            else if (c < 0.1f * largest)
                block.skipCount = 4;
            else if (c < 0.5f * largest)
                block.skipCount = 2;
            else if (c < precision)
                block.skipCount = 5;
        }
        // Close to convergence every block takes part.
        if (largest < 8.0f * precision)
            block.skipCount = 0;
    }
    return 0;
}

int CThermalProblem::ApplyBoundaryFluxes()
{
    for (int b = 0; b < blocks.GetSize(); ++b)
        blocks[b].ClearBoundaryFluxes();
    // The flows of the faces' tables as they stand (BuildFaceLinks gathers them for a new mesh).
    if (!linksBuilt)
        boundaryFlows.Collect(blocks);
    linksBuilt = true;
    boundaryFlows.Apply(blocks, applyImposedFluxes);
    return 0;
}

int CThermalProblem::BuildFaceLinks()
{
    if (linksBuilt)
        return 0;
    for (int b = 0; b < blocks.GetSize(); ++b)
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f)
            BuildLinksOfFace(b, f);
    linksBuilt = true;
    boundaryFlows.Collect(blocks);
    return 0;
}

void CThermalProblem::BuildBoundaryFlows()
{
    // Room for the links without growing the flows (a growth holds the old and the new storage
    // at once): one per boundary cell towards an ambiance, and one per covered cell of a face
    // that holds the links of its contacts (the grids of touching blocks match cell for cell).
    size_t estimate = 0;
    for (int b = 0; b < blocks.GetSize(); ++b) {
        if (!blocks[b].HasCells())
            continue;
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            const CBlockFace& face = blocks[b].faces[f];
            const size_t cells = static_cast<size_t>(face.cellCount[0]) * static_cast<size_t>(face.cellCount[1]);
            const size_t open = face.neighbours.GetSize() == 0 ? cells : static_cast<size_t>(face.AmbianceCellCount());
            if (FaceExchangesWithAmbiance(face) || FaceHasImposedFlux(face))
                estimate += open;
            for (int l = 0; l < face.neighbours.GetSize(); ++l) {
                if (face.neighbours[l] > b) {
                    estimate += cells - open;
                    break;
                }
            }
        }
    }
    boundaryFlows.Clear();
    boundaryFlows.Reserve(estimate);
    for (int b = 0; b < blocks.GetSize(); ++b) {
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            BuildLinksOfFace(b, f);
            boundaryFlows.AddFace(blocks, b, f);
            blocks[b].faces[f].ReleaseLinks();
        }
    }
    linksBuilt = true;
}

void CThermalProblem::BuildLinksOfFace(int b, int f)
{
    const int blockCount = blocks.GetSize();
    CMeshBlock& block = blocks[b];
    CBlockFace& face = block.faces[f];
    face.hasLinks = 0;
    if (!block.HasCells() || face.LinkListCount() != face.cellCount[0] * face.cellCount[1])
        return;
    const int normal = CBlockFace::NormalAxis(f);
    const bool upper = CBlockFace::IsUpperFace(f);
    // Towards the ambiance, from the cells that lie towards it (all of them on a face without
    // neighbours): the boundary conductance that the block stored.
    if (FaceExchangesWithAmbiance(face)) {
        for (int u = 0; u < face.cellCount[0]; ++u)
            for (int v = 0; v < face.cellCount[1]; ++v) {
                if (!CellFacesAmbiance(face, u, v))
                    continue;
                CCellLink link;
                const int node = block.FaceNodeIndex(f, u, v);
                const float g = block.cells[node].conductance[normal];
                link.coefficient = upper ? -g : g;
                link.flux1 = node;
                link.temperature2 = block.FaceCellIndex(f, u, v);
                face.AddLink(u, v, link);
                face.hasLinks = 1;
            }
    }
    // Towards touching blocks: each pair once, from the block with the smaller number. The grids
    // of touching blocks match, so every covered cell has exactly one partner.
    for (int l = 0; l < face.neighbours.GetSize(); ++l) {
        const int n = face.neighbours[l];
        if (n <= b || n >= blockCount)
            continue;
        const CMeshBlock& other = blocks[n];
        const int g = CBlockFace::OppositeFace(f);
        const float k = ContactCoupling(block, f, other);
        ForEachCellOverlap(block, f, other, [&](int u, int v, int un, int vn, float area) {
            CCellLink link;
            const float coefficient = area * k;
            link.coefficient = upper ? coefficient : -coefficient;
            link.neighbour = n;
            link.flux1 = block.FaceNodeIndex(f, u, v);
            link.flux2 = other.FaceNodeIndex(g, un, vn);
            link.temperature1 = block.FaceCellIndex(f, u, v);
            link.temperature2 = other.FaceCellIndex(g, un, vn);
            face.AddLink(u, v, link);
            face.hasLinks = 1;
        });
    }
}
