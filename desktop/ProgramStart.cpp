/*
 * Runs the start-up steps in an order that matters: the registry key is set before the profile is
 * read from it, and the document template is added before the command line is processed, since
 * that step makes or opens the first document through it.
 */
#include "desktop/ProgramStart.h"

#include "desktop/FrameworkResources.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

namespace
{

// The profile's name, as the class library's wizard gave it to both programs.
const char* const REGISTRY_KEY = "Local AppWizard-Generated Applications";
constexpr UINT RECENT_FILES = 4;

} // namespace

BOOL StartDocumentProgram(CWinApp& app, const CRuntimeClass* document, const CRuntimeClass* frame,
                          const CRuntimeClass* view)
{
    app.Enable3dControlsStatic();
    app.SetRegistryKey(REGISTRY_KEY);
    app.LoadStdProfileSettings(RECENT_FILES);
    if (!document || !frame || !view)
        return FALSE;
    app.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, document, frame, view));
    app.EnableShellOpen();
    app.RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    app.ParseCommandLine(cmdInfo);
    // A command that succeeds but leaves no main window also counts as a failed start, so the
    // pointer can be used below.
    if (!app.ProcessShellCommand(cmdInfo) || !app.m_pMainWnd)
        return FALSE;
    app.m_pMainWnd->ShowWindow(SW_SHOW);
    app.m_pMainWnd->UpdateWindow();
    // Another kind of main window gives null here: the program still starts, without accepting
    // dropped files.
    if (auto* mainFrame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd))
        mainFrame->DragAcceptFiles(TRUE);
    return TRUE;
}
