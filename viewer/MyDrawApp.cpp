#include "viewer/MyDrawApp.h"

#include "desktop/ProgramStart.h"
#include "viewer/AboutDlg.h"
#include "viewer/Draw3D.h"
#include "viewer/MainFrame.h"
#include "viewer/MyDrawDoc.h"
#include "viewer/ViewerResources.h"

CMyDrawApp::CMyDrawApp() : CWinApp(VIEWER_NAME) {}

CMyDrawApp::~CMyDrawApp() = default;

BOOL CMyDrawApp::InitInstance()
{
    RegisterViewerResources();
    // The palette's help key and the view's help call reach the help service: they get the
    // viewer's answer as the menu's "Aide" does.
    m_help = std::make_unique<CHelpMessageService>([](DWORD, UINT) { return CString(VIEWER_HELP_MESSAGE); });
    // The first document is the only one the start makes: with it the view reads the results
    // once, where a second new document would read them again and report a failed reading twice.
    return StartDocumentProgram(*this, RUNTIME_CLASS(CMyDrawDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CDraw3D));
}

BOOL CMyDrawApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The about command is taken here; other commands go to the base class.
    if (nCode == CN_COMMAND && nID == ID_APP_ABOUT)
        return AfxRunCommand(pHandlerInfo, [this] { OnAppAbout(); });
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMyDrawApp::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd);
    about.DoModal();
}
