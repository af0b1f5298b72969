#include "modeler/SolverLaunch.h"

#include "model/ModelData.h"
#include "model/SolverValueCheck.h"
#include "modeler/SolverValueMessages.h"
#include "platform/ui/MessageBox.h"
#include "solver/matrices/SparseMatrix.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

const char* const RUN_BASE_NAME = "sample1";
const char* const SOLVER_PROGRAM = "Dravon";
const char* const VIEWER_PROGRAM = "Lumitra";

// The literal is cut after \xE9 because a hex escape takes every hex digit that follows; the "e"
// of "es" would otherwise become part of the character code.
const char* const NO_ASSOCIATED_FILE_MESSAGE = "Il faut d'abord associer les donn\xE9"
                                               "es \xE0 un fichier ...";
const char* const NO_RESULTS_FILE_MESSAGE = "Le fichier contenant les r\xE9sultats est inexistant ...";
const char* const NO_PROBLEM_MATRIX_MESSAGE = "Le fichier contenant la matrice du probl\xE8me est inexistant ...";
const char* const INPUT_NOT_WRITTEN_MESSAGE = "Erreur %d en \xE9"
                                              "criture des fichiers de donn\xE9"
                                              "es du calcul : le calcul n'est pas lanc\xE9 ...";
const char* const PROGRAM_NOT_STARTED_MESSAGE = "Le programme %s n'a pas pu \xEAtre lanc\xE9 ...";

ProcessRequest SolverStart(int mode, int option, const std::string& path, const std::string& base)
{
    // Mode 9 with option 0 gives the argument list "9", "0", path, base.
    return ProcessRequest{SOLVER_PROGRAM, {std::to_string(mode), std::to_string(option), path, base}, true};
}

ProcessRequest ViewerStart()
{
    return ProcessRequest{VIEWER_PROGRAM, {}, false};
}

std::string ResultMatrixFileName(const std::string& base, const char* letter)
{
    return base + ".mt" + letter;
}

std::vector<std::string> RunResultFiles(const std::string& base, int mode)
{
    // The problem-matrix run rewrites the mesh file and the averages too; the state-matrix runs
    // write everything a calculation writes, beside their matrices.
    if (mode == SOLVER_MODE_PROBLEM_MATRIX)
        return {ResultMatrixFileName(base, "P"), ResultMatrixFileName(base, "S"), base + ".msh"};
    // Every mode except the problem-matrix one ends here: base "sample1" gives sample1.msh,
    // sample1.val and sample1.mtS.
    return {base + ".msh", base + ".val", ResultMatrixFileName(base, "S")};
}

int WriteSolverInput(const CModelData& model, const std::string& base)
{
    if (const int code = model.WriteDataFile(base))
        return code;
    return model.WriteParameterFile(base);
}

bool PrepareSolverRun(const CModelData& model, const std::string& base, int mode)
{
    for (const std::string& file : RunResultFiles(base, mode)) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    // A value the solver would refuse is named, so that the user knows what to mend.
    CSolverValueFault fault;
    if (CheckSolverValues(model, &fault) != 0) {
        AfxMessageBox(SolverValueMessage(fault), MB_ICONSTOP);
        return false;
    }
    const int code = WriteSolverInput(model, base);
    if (code == 0)
        return true;
    CString message;
    message.Format(INPUT_NOT_WRITTEN_MESSAGE, code);
    AfxMessageBox(message, MB_ICONSTOP);
    return false;
}

int ReadResultMatrix(const char* letter, CSparseMatrix& matrix)
{
    return matrix.Read(ResultMatrixFileName(RUN_BASE_NAME, letter).c_str());
}
