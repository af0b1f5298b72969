// CMyDrawApp: the viewer's application. Its start makes the single-document template of the viewer
// (document, main frame, 3-D view) and the first document, which reads the results once, and shows
// the main window; every "Nouveau" reads them again. Help belongs to the modeler: while the viewer
// runs, every help request is answered with the message that says so.
#pragma once

#include "platform/ui/Help.h"
#include "platform/ui/WinApp.h"

#include <memory>

class CMyDrawApp : public CWinApp
{
  public:
    CMyDrawApp();
    ~CMyDrawApp() override;

    // The resources, the profile, the template, the command line's document (a new one, or the
    // one it names) and the main window; FALSE when the first document cannot be made.
    BOOL InitInstance() override;
    // "&A propos du logiciel ...", then the class library's commands.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void OnAppAbout();

  private:
    // Installed by the start-up.
    std::unique_ptr<CHelpMessageService> m_help;
};
