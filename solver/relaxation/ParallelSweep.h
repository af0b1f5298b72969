// The relaxation of all blocks in one sweep, on every core. Each cell's update reads only the
// temperatures before the sweep and the flows formed from them, and the largest change is a
// maximum, so the blocks (and the z layers of a large block, cut into pieces) can be relaxed in
// any order on any thread with results identical to one thread, bit for bit.
//
// Threads: DRAVON_THREADS (a whole number of at least 1), else the machine's core count; the
// pieces go to the threads of ParallelAlgebra.h. A sweep of few cells runs on the calling thread
// alone, since waking the others would cost more than it saves: every sweep waits three times
// for all its pieces. Under an address-space limit a sweep takes no more threads than their
// stacks leave room for.
#pragma once

#include "foundation/DynArray.h"
#include "solver/relaxation/BoundaryFlows.h"
#include "solver/mesh/MeshBlock.h"

// The threads a sweep may use.
int SweepThreadCount();

// The cells of one piece of a sweep: a sweep runs on as many threads as it has pieces' worth of
// cells (at most SweepThreadCount), so a sweep of fewer than two pieces' worth runs on the
// calling thread alone. DRAVON_SWEEP_PIECE_CELLS (a whole number of at least 256) replaces the
// default, for measuring.
constexpr int DEFAULT_SWEEP_PIECE_CELLS = 32768;
int SweepPieceCells();

// One sweep of every block that is not skipping (RelaxSweep); a skipping block gets lastChange 0.
// change is raised to the largest lastChange of the blocks relaxed.
void RelaxBlocks(CDynArray<CMeshBlock>& blocks, bool transient, double& change);

// A whole sweep: every active block's boundary flows cleared and the flows of `flows` added
// (ClearBoundaryFluxes, CBoundaryFlows::Apply), then RelaxBlocks. On several threads each block
// takes its own flows (CBoundaryFlows::ApplyInto, the flows indexed by block on first use) before
// any block moves.
void SweepAllBlocks(CDynArray<CMeshBlock>& blocks, CBoundaryFlows& flows, bool imposedFluxes, bool transient,
                    double& change);
