#include "viewer/MyDrawApp.h"

#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "viewer/AboutDlg.h"
#include "viewer/Draw3D.h"
#include "viewer/MainFrame.h"
#include "viewer/MyDrawDoc.h"
#include "viewer/ViewerResources.h"

namespace {

const char* const REGISTRY_KEY = "Local AppWizard-Generated Applications";
constexpr UINT RECENT_FILES = 4;

} // namespace

CMyDrawApp::CMyDrawApp() : CWinApp(VIEWER_NAME) {}

CMyDrawApp::~CMyDrawApp() = default;

BOOL CMyDrawApp::InitInstance()
{
    RegisterViewerResources();
    // The palette's help key and the view's help call reach the help service: they get the
    // viewer's answer as the menu's "Aide" does.
    m_help = std::make_unique<CHelpMessageService>([](DWORD, UINT) { return CString(VIEWER_HELP_MESSAGE); });
    // 1.
    Enable3dControlsStatic();
    SetRegistryKey(REGISTRY_KEY);
    LoadStdProfileSettings(RECENT_FILES);
    // 2.
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CMyDrawDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CDraw3D)));
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);
    // 3. The shell command makes the first document (or opens the file named), and with it the
    // view reads the results once: a second new document here would read them again and report a
    // failed reading twice.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    // 4.
    if (!m_pMainWnd)
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->DragAcceptFiles();
    return TRUE;
}

BOOL CMyDrawApp::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_COMMAND && nID == ID_APP_ABOUT)
        return AfxRunCommand(pHandlerInfo, [this] { OnAppAbout(); });
    return CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMyDrawApp::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd);
    about.DoModal();
}
