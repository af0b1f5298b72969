/*
 * Runs the solver on the standard streams and converts its result into the exit status.
 */
#include "solver/SolverProgram.h"

#include <iostream>

int main(int argc, char* argv[])
{
    return DravonExitStatus(RunSolver(argc, argv, std::cin, std::cout));
}
