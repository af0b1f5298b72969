// The values that the data file takes from the texts of the lists, checked as the solver reads
// them: the conductivity, density and specific heat of every material, and the flux, exchange
// coefficient (made from the surface resistance) and temperature of every ambiance. The solver
// reads all of them, used or not by a face, and refuses the whole file for one it cannot take;
// the writer refuses such a model instead of writing a file that the solver would stop on.
#pragma once

#include "platform/core/String.h"

#include <string>

class CBCondition;
class CMaterial;
class CModelData;

// The codes (the writer's other codes are in FileReplace.h and ModelData.h).
// An ambiance whose surface resistance is a number followed by other characters, or gives an
// infinite or negative exchange coefficient.
constexpr int DATA_FILE_EXCHANGE_COEFFICIENT = 6;
// An ambiance whose flux is not a number within the float range.
constexpr int DATA_FILE_FLUX = 7;
// An ambiance whose temperature is not a number within the float range.
constexpr int DATA_FILE_TEMPERATURE = 8;
// A material whose conductivity is not a finite number above 0 (every material value must be a
// number as a whole: "1.75/" is none).
constexpr int DATA_FILE_CONDUCTIVITY = 9;
// A material whose density is not a finite number of 0 or more.
constexpr int DATA_FILE_DENSITY = 10;
// A material whose specific heat is not a finite number of 0 or more.
constexpr int DATA_FILE_SPECIFIC_HEAT = 11;

// The first value of the lists that the solver would refuse: its code, and the material or the
// ambiance that holds it.
struct CSolverValueFault {
    int code = 0;
    const CMaterial* material = nullptr;
    const CBCondition* ambiance = nullptr;
};

// 0, or the code of the first refused value (materials in list order, then ambiances), with the
// fault filled when given.
int CheckSolverValues(const CModelData& model, CSolverValueFault* fault = nullptr);

// A number text of an ambiance as the data file carries it: the modeler accepts a decimal comma,
// the solver does not.
std::string SolverNumberText(const CString& text);
