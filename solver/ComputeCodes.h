// The codes with which the computation stops (the mesh codes are the block's, the matrix-file
// codes those of the matrix file). main prints them with their text from "message.err", codes
// of 1000 and more looked up divided by 10.
#pragma once

constexpr int COMPUTE_DIVERGES = 410;          // a sweep's largest relative change above 1e5, or not a number
constexpr int COMPUTE_TRANSIENT_REFUSED = 4109; // the parameter file asks for a time-stepped run
constexpr int COMPUTE_RESULT_FILE = 241;        // the mesh file or the values file cannot be written whole
constexpr int COMPUTE_TOO_FEW_OUTPUTS = 2140;   // mode 1: an input on PT or DI faces without an output to stand for it
// A steady solve that cannot reach the solution of its network: a body without ambiance whose
// imposed flows do not cancel, or a gradient that breaks down, stagnates or runs out of steps.
constexpr int COMPUTE_NOT_BALANCED = 4110;
// The memory does not hold the conduction network of a mesh: the exchange links across the block
// faces, their flows or the network's matrix.
constexpr int COMPUTE_NETWORK_MEMORY = 147;
// The memory does not hold the solve of a mesh's network: the preconditioner, the gradient's
// vectors, the sweeps' work.
constexpr int COMPUTE_SOLVE_MEMORY = 148;

// Largest relative change of a sweep that is not a divergence.
constexpr double COMPUTE_DIVERGENCE_LIMIT = 1e5;
