#include "modeler/LaunchCommands.h"

#include "desktop/TableWindows.h"
#include "model/DocumentFile.h"
#include "model/ModelData.h"
#include "platform/ui/MessageBox.h"
#include "solver/matrices/SparseMatrix.h"

namespace
{

// Starts the program and waits for it. A start that failed is reported with the program that
// could not be started: the terminal emulator, when the solver was to run in one that is missing.
bool StartAndWait(const ProcessRequest& start)
{
    CProcessLauncher& launcher = GetProcessLauncher();
    if (launcher.Run(start) != PROCESS_NOT_STARTED)
        return true;
    CString message;
    message.Format(PROGRAM_NOT_STARTED_MESSAGE, launcher.NotStarted(start).c_str());
    AfxMessageBox(message, MB_ICONSTOP);
    return false;
}

// A solver run on base, its input written first; the path and the base of the solver are both
// base, as the modeler names its files.
bool RunSolver(const CModelData& model, int mode, int option, const std::string& base)
{
    if (!PrepareSolverRun(model, base, mode))
        return false;
    return StartAndWait(SolverStart(mode, option, base, base));
}

} // namespace

void RunCalculation(const CModelData& model)
{
    RunSolver(model, SOLVER_MODE_CALCULATION, 0, RUN_BASE_NAME);
}

void ShowResults()
{
    StartAndWait(ViewerStart());
}

void ShowAverages(const CModelData& model, CWnd* pParentWnd)
{
    CSparseMatrix averages;
    if (ReadResultMatrix("S", averages) != 0) {
        AfxMessageBox(NO_RESULTS_FILE_MESSAGE, MB_ICONSTOP);
        return;
    }
    RunAveragesTable(averages, model.conditions, pParentWnd);
}

void ShowProblemMatrix(const CModelData& model, CWnd* pParentWnd)
{
    // A run that was refused or did not start has said so. A run that failed left no matrix
    // file (the old one was removed first), so the reading reports it missing rather than
    // showing the matrix of another model.
    if (!RunSolver(model, SOLVER_MODE_PROBLEM_MATRIX, 0, RUN_BASE_NAME))
        return;
    CSparseMatrix matrix;
    if (ReadResultMatrix("P", matrix) != 0) {
        AfxMessageBox(NO_PROBLEM_MATRIX_MESSAGE, MB_ICONSTOP);
        return;
    }
    RunProblemMatrixTable(matrix, model.conditions, pParentWnd);
}

void BuildStateMatrices(const CModelData& model, const DocumentPath& path, bool withTest)
{
    if (path.noFile) {
        AfxMessageBox(NO_ASSOCIATED_FILE_MESSAGE, MB_ICONINFORMATION);
        return;
    }
    if (withTest)
        RunSolver(model, SOLVER_MODE_STATE_MATRIX_TEST, 0, path.basePath.str());
    else
        RunSolver(model, SOLVER_MODE_STATE_MATRICES, 1, path.basePath.str());
}
