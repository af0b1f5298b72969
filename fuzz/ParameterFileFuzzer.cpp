// The parameter file reader on any bytes: a parameter file edited by hand, from an older version
// or cut short must give the parameters within the ranges the computation relies on, or a code.
#include "fuzz/FuzzScratch.h"
#include "solver/ThermalProblem.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PutFuzzFile("fuzz.par", data, size);
    CThermalProblem problem;
    problem.baseName = (FuzzFolder() + "/fuzz").c_str();
    const int code = problem.ReadParameters();
    FuzzCheck(code == 0 || code == 222 || (code >= 4101 && code <= 4108), "a parameter file reads or gets its code");
    if (code != 0)
        return 0;
    FuzzCheck(problem.precision >= 3e-7f && std::isfinite(problem.precision), "the precision is at least 3e-7");
    FuzzCheck(problem.maxIterations >= 1 && problem.maxSteps >= 1 && problem.displaySteps >= 1 &&
                  problem.saveSteps >= 1,
              "the iteration and step limits are at least 1");
    FuzzCheck(problem.meshLevel >= 0, "the mesh level is not negative");
    FuzzCheck(std::isfinite(problem.timeStep) && std::isfinite(problem.endTime) &&
                  std::isfinite(problem.displayInterval) && std::isfinite(problem.saveInterval),
              "the times are numbers");
    FuzzCheck(!problem.transient || std::fabs(problem.timeStep) > 1e-7f, "a transient run has a time step");
    FuzzCheck(problem.relaxationFactor == 1.0f, "the relaxation factor is 1");
    return 0;
}
