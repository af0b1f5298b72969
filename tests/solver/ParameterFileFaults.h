// The faults of the parameter file, one row per code and cause: the modeler's file with one
// change. Shared by the reader's tests and by the tests of Dravon's error lines.
#pragma once

#include "solver/InputCodes.h"

#include "InputFiles.h"

#include <vector>

namespace inputfiles {

inline std::vector<FaultCase> ParameterFileFaults()
{
    return {
        {"empty file", {KeepFirst(0)}, PAR_HEADER_MISSING},
        {"line 2 missing", {KeepFirst(1)}, PAR_HEADER_MISSING},
        {"line 5 missing", {KeepFirst(4)}, PAR_HEADER_MISSING},
        {"line 9 missing", {KeepFirst(8)}, PAR_HEADER_MISSING},
        {"line 12 missing", {KeepFirst(11)}, PAR_HEADER_MISSING},
        {"line 3 missing", {KeepFirst(2)}, PAR_SOLVER_MISSING},
        {"line 4 missing", {KeepFirst(3)}, PAR_SOLVER_MISSING},
        {"line 6 missing", {KeepFirst(5)}, PAR_SOLVER_MISSING},
        {"line 7 missing", {KeepFirst(6)}, PAR_SOLVER_MISSING},
        {"line 8 missing", {KeepFirst(7)}, PAR_SOLVER_MISSING},
        {"precision not a number", {Replace(6, "precision")}, PAR_SOLVER_MISSING},
        {"precision beyond a float", {Replace(6, "1e39: precision")}, PAR_SOLVER_MISSING},
        {"iteration limit not a number", {Replace(7, ": iterations")}, PAR_SOLVER_MISSING},
        {"iteration limit beyond an int", {Replace(7, "99999999999: iterations")}, PAR_SOLVER_MISSING},
        {"line 10 missing", {KeepFirst(9)}, PAR_MESH_MISSING},
        {"line 11 missing", {KeepFirst(10)}, PAR_MESH_MISSING},
        {"mesh level not a number", {Replace(11, "  x: niveau")}, PAR_MESH_MISSING},
        {"negative mesh level", {Replace(11, "          -2: niveau")}, PAR_MESH_MISSING},
        {"line 13 missing", {KeepFirst(12)}, PAR_TIME_STEP},
        {"transient run without a time step", {Replace(3, "           1: instationnaire"), Replace(13, "0.0: pas")},
         PAR_TIME_STEP},
        {"transient run with a tiny negative time step", {Replace(3, "1"), Replace(13, "-1e-8")}, PAR_TIME_STEP},
        {"line 14 missing", {KeepFirst(13)}, PAR_END_TIME_MISSING},
        {"line 15 missing", {KeepFirst(14)}, PAR_END_TIME_MISSING},
        {"line 16 missing", {KeepFirst(15)}, PAR_DISPLAY_MISSING},
        {"line 17 missing", {KeepFirst(16)}, PAR_DISPLAY_MISSING},
        {"line 18 missing", {KeepFirst(17)}, PAR_SAVE_MISSING},
        {"line 19 missing", {KeepFirst(18)}, PAR_SAVE_MISSING},
        {"save interval not a number", {Replace(18, "abc")}, PAR_NOT_OPENED},
        {"save steps not a number", {Replace(19, "")}, PAR_NOT_OPENED},
        {"line 3 not a number", {Replace(3, "stationnaire")}, PAR_NOT_A_NUMBER},
        {"line 4 not a number", {Replace(4, "Jacobi")}, PAR_NOT_A_NUMBER},
        {"line 8 not a number", {Replace(8, "Omega")}, PAR_NOT_A_NUMBER},
        {"line 10 not a number", {Replace(10, "auto")}, PAR_NOT_A_NUMBER},
        {"line 13 not a number", {Replace(13, "pas")}, PAR_NOT_A_NUMBER},
        {"line 14 not a number", {Replace(14, "")}, PAR_NOT_A_NUMBER},
        {"line 15 not a number", {Replace(15, "x10")}, PAR_NOT_A_NUMBER},
        {"line 16 not a number", {Replace(16, ":")}, PAR_NOT_A_NUMBER},
        {"line 17 not a number", {Replace(17, "-")}, PAR_NOT_A_NUMBER},
        {"end time beyond a float", {Replace(14, "-1e300")}, PAR_NOT_A_NUMBER},
    };
}

} // namespace inputfiles
