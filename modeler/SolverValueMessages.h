// The message with which a solver run is refused when a value of the lists is one the solver
// would refuse: it names the material or the ambiance and the value to mend (Windows-1252 text).
#pragma once

#include "platform/core/String.h"

struct CSolverValueFault;

// The printf forms, each with the element's name.
extern const char* const EXCHANGE_COEFFICIENT_MESSAGE;
extern const char* const FLUX_VALUE_MESSAGE;
extern const char* const TEMPERATURE_VALUE_MESSAGE;
extern const char* const CONDUCTIVITY_VALUE_MESSAGE;
extern const char* const DENSITY_VALUE_MESSAGE;
extern const char* const SPECIFIC_HEAT_VALUE_MESSAGE;

// The message of a fault that CheckSolverValues found (its code not 0).
CString SolverValueMessage(const CSolverValueFault& fault);
