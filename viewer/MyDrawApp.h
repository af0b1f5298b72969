// CMyDrawApp: the viewer's application. Its start makes the single-document template of the viewer
// (document, main frame, 3-D view), shows the main window and makes a new document once more, so
// that the results are read twice at start; every "Nouveau" reads them again. Help belongs to the
// modeler: while the viewer runs, every help request is answered with the message that says so.
#pragma once

#include "platform/ui/Help.h"
#include "platform/ui/WinApp.h"

#include <memory>

class CMyDrawApp : public CWinApp
{
  public:
    CMyDrawApp();
    ~CMyDrawApp() override;

    // The resources, the profile, the template, the command line's document, the main window and
    // then a new document, or the document named by the command line; FALSE when the first
    // document cannot be made.
    BOOL InitInstance() override;
    // "&A propos du logiciel ...", then the class library's commands.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void OnAppAbout();

  private:
    // Installed by the start-up.
    std::unique_ptr<CHelpMessageService> m_help;
};
