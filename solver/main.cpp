#include "solver/SolverProgram.h"

#include <iostream>

int main(int argc, char* argv[])
{
    return RunSolver(argc, argv, std::cin, std::cout);
}
