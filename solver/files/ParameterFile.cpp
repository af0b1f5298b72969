// Part of CThermalProblem (solver/ThermalProblem.h): the parameter file.
//
// Reading of the parameter file: the lines of its layout (foundation/ParameterFileLayout.h) in
// their order, one value on most of them.

#include "foundation/FieldScanner.h"
#include "foundation/ParameterFileLayout.h"
#include "foundation/TextFile.h"
#include "solver/InputCodes.h"
#include "solver/ThermalProblem.h"

#include <cmath>
#include <string>

namespace {

// The code of a line that cannot be read and of one that holds no number, by its value. The
// values of the solver type and the relaxation parameter must be numbers but act nowhere.
struct LineCodes {
    int missing;
    int bad;
};

LineCodes CodesOf(ParameterValue value)
{
    switch (value) {
    case ParameterValue::VERSION:
    case ParameterValue::SEPARATOR:
        return {PAR_HEADER_MISSING, 0};
    case ParameterValue::TRANSIENT:
    case ParameterValue::SOLVER_TYPE:
    case ParameterValue::RELAXATION:
        return {PAR_SOLVER_MISSING, PAR_NOT_A_NUMBER};
    case ParameterValue::PRECISION:
    case ParameterValue::ITERATION_LIMIT:
        return {PAR_SOLVER_MISSING, PAR_SOLVER_MISSING};
    case ParameterValue::MESH_TYPE:
        return {PAR_MESH_MISSING, PAR_NOT_A_NUMBER};
    case ParameterValue::MESH_LEVEL:
        return {PAR_MESH_MISSING, PAR_MESH_MISSING};
    case ParameterValue::TIME_STEP:
        return {PAR_TIME_STEP, PAR_NOT_A_NUMBER};
    case ParameterValue::END_TIME:
    case ParameterValue::STEP_LIMIT:
        return {PAR_END_TIME_MISSING, PAR_NOT_A_NUMBER};
    case ParameterValue::DISPLAY_INTERVAL:
    case ParameterValue::DISPLAY_STEPS:
        return {PAR_DISPLAY_MISSING, PAR_NOT_A_NUMBER};
    case ParameterValue::SAVE_INTERVAL:
    case ParameterValue::SAVE_STEPS:
        return {PAR_SAVE_MISSING, PAR_NOT_OPENED};
    }
    return {PAR_HEADER_MISSING, 0};
}

int AtLeastOne(int value)
{
    return value < 1 ? 1 : value;
}

} // namespace

int CThermalProblem::ReadParameters()
{
    // The modeler writes the extension in lower case; files named in upper case, as the solver
    // has always looked for them, are still found.
    CTextLineReader in(FileName("par").GetText());
    if (!in.IsOpen()) {
        CTextLineReader upper(FileName("PAR").GetText());
        if (!upper.IsOpen())
            return PAR_NOT_OPENED;
        return ReadParameterLines(upper);
    }
    return ReadParameterLines(in);
}

int CThermalProblem::ReadParameterLines(CTextLineReader& in)
{
    std::string line;
    for (const ParameterFileLine& p : PARAMETER_FILE_LINES) {
        const LineCodes codes = CodesOf(p.value);
        if (!in.ReadLine(line))
            return codes.missing;
        int i = 0;
        float f = 0;
        if (p.kind == ParameterKind::INT) {
            CFieldScanner scan(line);
            if (!scan.Int(i))
                return codes.bad;
        } else if (p.kind == ParameterKind::REAL) {
            CFieldScanner scan(line);
            double d = 0;
            // A value that no float holds is no number the computation can use.
            if (!scan.Double(d) || !NarrowToFloat(d, f))
                return codes.bad;
        }
        switch (p.value) {
        case ParameterValue::TRANSIENT:
            transient = i != 0;
            break;
        case ParameterValue::PRECISION:
            precision = f > 3e-7f ? f : 3e-7f;
            break;
        case ParameterValue::ITERATION_LIMIT:
            maxIterations = AtLeastOne(i);
            break;
        case ParameterValue::RELAXATION:
            relaxationFactor = 1.0f;
            break;
        case ParameterValue::MESH_TYPE:
            automaticMesh = i == 1;
            break;
        case ParameterValue::MESH_LEVEL:
            // The pass sizing raises (level + 1) to a fractional power: a negative level has no
            // meaning there.
            if (i < 0)
                return codes.bad;
            meshLevel = i;
            break;
        case ParameterValue::TIME_STEP:
            timeStep = f;
            if (transient && std::fabs(f) <= 1e-7f)
                return PAR_TIME_STEP;
            break;
        case ParameterValue::END_TIME:
            endTime = f;
            break;
        case ParameterValue::STEP_LIMIT:
            maxSteps = AtLeastOne(i);
            break;
        case ParameterValue::DISPLAY_INTERVAL:
            displayInterval = f;
            break;
        case ParameterValue::DISPLAY_STEPS:
            displaySteps = AtLeastOne(i);
            break;
        case ParameterValue::SAVE_INTERVAL:
            saveInterval = f;
            break;
        case ParameterValue::SAVE_STEPS:
            saveSteps = AtLeastOne(i);
            break;
        case ParameterValue::VERSION:
        case ParameterValue::SEPARATOR:
        case ParameterValue::SOLVER_TYPE:
            break;
        }
    }
    return 0;
}
