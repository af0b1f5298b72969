// The document's launches: the solver and the viewer started on its model and its path, and the
// averages and the problem matrix shown in the main window's read-only tables. The steps live in
// LaunchCommands, which need no document.
#include "modeler/MyDrawDoc.h"

#include "modeler/LaunchCommands.h"
#include "platform/ui/WinApp.h"

void CMyDrawDoc::OnRunCalculation()
{
    RunCalculation(*this);
}

void CMyDrawDoc::OnShowResults()
{
    ShowResults();
}

void CMyDrawDoc::OnShowAverages()
{
    ShowAverages(*this, AfxGetMainWnd());
}

void CMyDrawDoc::OnProblemMatrix()
{
    ShowProblemMatrix(*this, AfxGetMainWnd());
}

void CMyDrawDoc::OnBuildStateMatrices()
{
    BuildStateMatrices(*this, path, false);
}

void CMyDrawDoc::OnTestStateMatrices()
{
    BuildStateMatrices(*this, path, true);
}
