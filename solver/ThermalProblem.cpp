/*
 * Sets up the problem's starting state and builds its file names, and runs the two input readers
 * in order, the data file only after the parameter file has given code 0.
 */
#include "solver/ThermalProblem.h"

#include "solver/StageTimes.h"
#include "solver/network/ConvergedSolve.h"

CThermalProblem::CThermalProblem()
{
    SetDefaultParameters();
    materialCount = 0;
    inputCount = 0;
    outputCount = 0;
    cellTotal = 0;
    nodeTotal = 0;
}

// Defined here, where both stage headers are included, because the unique_ptr members need
// CConvergedSolve and CStageTimes complete to delete them.
CThermalProblem::~CThermalProblem() = default;

CConvergedSolve& CThermalProblem::ConvergedSolve()
{
    // Made on first use and then kept, so later calls return the same object until `solve` is
    // reset.
    if (!solve)
        solve = std::make_unique<CConvergedSolve>();
    return *solve;
}

int CThermalProblem::SetDefaultParameters()
{
    // Fields not assigned here, such as maxSteps and displayInterval, keep their present values
    // when this is called again.
    time = 0.0f;
    transient = false;
    timeStep = 20.0f;
    relaxationFactor = 1.0f;
    precision = 9.9e-6f;
    maxIterations = 10000;
    endTime = 1.0f;
    displaySteps = 300;
    saveSteps = 10000;
    saveInterval = 60.0f;
    automaticMesh = true;
    meshLevel = DEFAULT_MESH_LEVEL;
    return 0;
}

CTextString CThermalProblem::FileName(const CTextString& extension) const
{
    CTextString name(baseName);
    name.AppendText(".");
    name.Append(extension);
    return name;
}

CTextString CThermalProblem::MatrixFileName(const CTextString& letter) const
{
    CTextString name(baseName);
    // The letter follows without a second point: base "run" and letter "A" give "run.mtA".
    name.AppendText(".mt");
    name.Append(letter);
    return name;
}

int CThermalProblem::ReadInputs()
{
    int code = ReadParameters();
    if (code == 0)
        code = ReadDataFile();
    return code;
}
