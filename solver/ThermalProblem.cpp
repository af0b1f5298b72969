#include "solver/ThermalProblem.h"

#include <fstream>

CThermalProblem::CThermalProblem() = default;
CThermalProblem::~CThermalProblem() = default;

int CThermalProblem::ReadInputs()
{
    // The parameter file, under either case of its extension: 4101 when neither opens.
    for (const char* extension : {".PAR", ".par"}) {
        if (std::ifstream((baseName + CTextString(extension)).GetText()).is_open())
            return 0;
    }
    return 4101;
}

int CThermalProblem::Compute()
{
    return 0;
}

int CThermalProblem::TestStateMatrices()
{
    return 0;
}
