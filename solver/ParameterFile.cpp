// Reading of the parameter file: nineteen lines in a fixed order, one value on most of them.

#include "foundation/FieldScanner.h"
#include "foundation/TextFile.h"
#include "solver/InputCodes.h"
#include "solver/ThermalProblem.h"

#include <cmath>
#include <string>

namespace {

enum class ValueKind { None, Int, Real };

struct ParameterLine {
    ValueKind kind;
    int missing; // code when the line cannot be read
    int bad;     // code when it holds no number
};

// Lines 1 to 19 as the modeler writes them; the values of lines 4 and 8 must be numbers but act
// nowhere.
const ParameterLine PARAMETER_LINES[19] = {
    {ValueKind::None, PAR_HEADER_MISSING, 0},                // 1 version
    {ValueKind::None, PAR_HEADER_MISSING, 0},                // 2 separator
    {ValueKind::Int, PAR_SOLVER_MISSING, PAR_NOT_A_NUMBER},  // 3 steady (0) or transient
    {ValueKind::Int, PAR_SOLVER_MISSING, PAR_NOT_A_NUMBER},  // 4 solver type
    {ValueKind::None, PAR_HEADER_MISSING, 0},                // 5 separator
    {ValueKind::Real, PAR_SOLVER_MISSING, PAR_SOLVER_MISSING}, // 6 precision
    {ValueKind::Int, PAR_SOLVER_MISSING, PAR_SOLVER_MISSING},  // 7 iteration limit
    {ValueKind::Real, PAR_SOLVER_MISSING, PAR_NOT_A_NUMBER}, // 8 relaxation parameter
    {ValueKind::None, PAR_HEADER_MISSING, 0},                // 9 separator
    {ValueKind::Int, PAR_MESH_MISSING, PAR_NOT_A_NUMBER},    // 10 mesh type
    {ValueKind::Int, PAR_MESH_MISSING, PAR_MESH_MISSING},    // 11 mesh level
    {ValueKind::None, PAR_HEADER_MISSING, 0},                // 12 separator
    {ValueKind::Real, PAR_TIME_STEP, PAR_NOT_A_NUMBER},      // 13 time step
    {ValueKind::Real, PAR_END_TIME_MISSING, PAR_NOT_A_NUMBER}, // 14 end time
    {ValueKind::Int, PAR_END_TIME_MISSING, PAR_NOT_A_NUMBER},  // 15 step limit
    {ValueKind::Real, PAR_DISPLAY_MISSING, PAR_NOT_A_NUMBER},  // 16 display interval
    {ValueKind::Int, PAR_DISPLAY_MISSING, PAR_NOT_A_NUMBER},   // 17 steps between displays
    {ValueKind::Real, PAR_SAVE_MISSING, PAR_NOT_OPENED},       // 18 save interval
    {ValueKind::Int, PAR_SAVE_MISSING, PAR_NOT_OPENED},        // 19 steps between saves
};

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
    for (int n = 1; n <= 19; ++n) {
        const ParameterLine& p = PARAMETER_LINES[n - 1];
        if (!in.ReadLine(line))
            return p.missing;
        int i = 0;
        float f = 0;
        if (p.kind == ValueKind::Int) {
            CFieldScanner scan(line);
            if (!scan.Int(i))
                return p.bad;
        } else if (p.kind == ValueKind::Real) {
            CFieldScanner scan(line);
            double d = 0;
            // A value that no float holds is no number the computation can use.
            if (!scan.Double(d) || !NarrowToFloat(d, f))
                return p.bad;
        }
        switch (n) {
        case 3:
            transient = i != 0;
            break;
        case 6:
            precision = f > 3e-7f ? f : 3e-7f;
            break;
        case 7:
            maxIterations = AtLeastOne(i);
            break;
        case 8:
            relaxationFactor = 1.0f;
            break;
        case 10:
            automaticMesh = i == 1;
            break;
        case 11:
            // The pass sizing raises (level + 1) to a fractional power: a negative level has no
            // meaning there.
            if (i < 0)
                return p.bad;
            meshLevel = i;
            break;
        case 13:
            timeStep = f;
            if (transient && std::fabs(f) <= 1e-7f)
                return PAR_TIME_STEP;
            break;
        case 14:
            endTime = f;
            break;
        case 15:
            maxSteps = AtLeastOne(i);
            break;
        case 16:
            displayInterval = f;
            break;
        case 17:
            displaySteps = AtLeastOne(i);
            break;
        case 18:
            saveInterval = f;
            break;
        case 19:
            saveSteps = AtLeastOne(i);
            break;
        default:
            break;
        }
    }
    return 0;
}
