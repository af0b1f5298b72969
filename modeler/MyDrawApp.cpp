#include "modeler/MyDrawApp.h"

#include "modeler/AboutDlg.h"
#include "modeler/MainFrm.h"
#include "modeler/ModelerHelp.h"
#include "modeler/ModelerResources.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"

CMyDrawApp::CMyDrawApp() = default;

CMyDrawApp::~CMyDrawApp() = default;

BOOL CMyDrawApp::InitInstance()
{
    // Before the first document: a help request from any window is answered, and visibly.
    m_help = std::make_unique<CHelpMessageService>(ModelerHelpText);
    Enable3dControlsStatic();
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);
    // The document and the panes are found by their class names, as the program's classes
    // register them.
    const CRuntimeClass* document = CRuntimeClass::FromName(DOCUMENT_CLASS);
    const CRuntimeClass* pane = CRuntimeClass::FromName(VIEW_CLASS);
    if (!document || !pane)
        return FALSE;
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, document, RUNTIME_CLASS(CMainFrame), pane));
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->DragAcceptFiles(TRUE);
    return TRUE;
}

BOOL CMyDrawApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && nID == ID_APP_ABOUT)
        return AfxRunCommand(pHandlerInfo, [&] { OnAppAbout(); });
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMyDrawApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
