#include "modeler/MyDrawApp.h"

#include "desktop/ProgramStart.h"
#include "modeler/AboutDlg.h"
#include "modeler/MainFrm.h"
#include "modeler/ModelerHelp.h"

CMyDrawApp::CMyDrawApp() = default;

CMyDrawApp::~CMyDrawApp() = default;

BOOL CMyDrawApp::InitInstance()
{
    // Before the first document: a help request from any window is answered, and visibly.
    m_help = std::make_unique<CHelpMessageService>(ModelerHelpText);
    // The document and the panes are found by their class names, as the program's classes
    // register them.
    return StartDocumentProgram(*this, CRuntimeClass::FromName(DOCUMENT_CLASS), RUNTIME_CLASS(CMainFrame),
                                CRuntimeClass::FromName(VIEW_CLASS));
}

BOOL CMyDrawApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Just the command itself is taken here; other codes for the same id, such as the update of
    // its menu item, go to the base class.
    if (nCode == CN_COMMAND && nID == ID_APP_ABOUT)
        return AfxRunCommand(pHandlerInfo, [&] { OnAppAbout(); });
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMyDrawApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
