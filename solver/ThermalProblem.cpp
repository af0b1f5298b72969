#include "solver/ThermalProblem.h"

CThermalProblem::CThermalProblem() = default;
CThermalProblem::~CThermalProblem() = default;

int CThermalProblem::ReadInputs()
{
    return 4101;
}

int CThermalProblem::Compute()
{
    return 0;
}
