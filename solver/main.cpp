#include "solver/SolverProgram.h"

#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char* argv[])
{
#if defined(__GLIBC__)
    // One heap for all threads: the converged solve's threads make the multigrid's levels in
    // pieces, and what a piece frees then serves the next allocation of any thread instead of
    // staying in the heap of a thread that allocates nothing more (some 40 bytes a cell).
    mallopt(M_ARENA_MAX, 1);
#endif
    return DravonExitStatus(RunSolver(argc, argv, std::cin, std::cout));
}
