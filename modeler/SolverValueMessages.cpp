#include "modeler/SolverValueMessages.h"

#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/SolverValueCheck.h"

const char* const EXCHANGE_COEFFICIENT_MESSAGE =
    "L'ambiance \xAB %s \xBB a une r\xE9sistance superficielle qui donne un coefficient d'\xE9"
    "change infini ou n\xE9gatif : le calcul n'est pas lanc\xE9 ...";
const char* const FLUX_VALUE_MESSAGE =
    "L'ambiance \xAB %s \xBB a un flux qui n'est pas un nombre : le calcul n'est pas lanc\xE9 ...";
const char* const TEMPERATURE_VALUE_MESSAGE =
    "L'ambiance \xAB %s \xBB a une temp\xE9rature qui n'est pas un nombre : le calcul n'est pas lanc\xE9 ...";
const char* const CONDUCTIVITY_VALUE_MESSAGE = "Le mat\xE9riau \xAB %s \xBB a une conductivit\xE9 qui n'est pas un "
                                               "nombre sup\xE9rieur \xE0 0 : le calcul n'est pas lanc\xE9 ...";
const char* const DENSITY_VALUE_MESSAGE = "Le mat\xE9riau \xAB %s \xBB a une masse volumique qui n'est pas un "
                                          "nombre positif ou nul : le calcul n'est pas lanc\xE9 ...";
const char* const SPECIFIC_HEAT_VALUE_MESSAGE = "Le mat\xE9riau \xAB %s \xBB a une chaleur sp\xE9"
                                                "cifique qui n'est pas un nombre positif ou nul : le calcul "
                                                "n'est pas lanc\xE9 ...";

CString SolverValueMessage(const CSolverValueFault& fault)
{
    const char* form = CONDUCTIVITY_VALUE_MESSAGE;
    switch (fault.code) {
    case DATA_FILE_EXCHANGE_COEFFICIENT:
        form = EXCHANGE_COEFFICIENT_MESSAGE;
        break;
    case DATA_FILE_FLUX:
        form = FLUX_VALUE_MESSAGE;
        break;
    case DATA_FILE_TEMPERATURE:
        form = TEMPERATURE_VALUE_MESSAGE;
        break;
    case DATA_FILE_DENSITY:
        form = DENSITY_VALUE_MESSAGE;
        break;
    case DATA_FILE_SPECIFIC_HEAT:
        form = SPECIFIC_HEAT_VALUE_MESSAGE;
        break;
    default:
        break;
    }
    const char* name = fault.ambiance   ? fault.ambiance->name.GetText()
                       : fault.material ? fault.material->name.GetText()
                                        : "";
    CString message;
    message.Format(form, name);
    return message;
}
