// The modeler's application: its start-up ties the document, the main frame and the panes
// together in one single-document template, opens the file named on the command line or makes a
// new document, and shows the main window. Its own command is the About box. It answers every
// help request while it runs (no help file comes with the program: the answer names the topic).
#pragma once

#include "platform/ui/Help.h"
#include "platform/ui/WinApp.h"

#include <memory>

// The classes of the modeler's document and panes.
constexpr const char* DOCUMENT_CLASS = "CMyDrawDoc";
constexpr const char* VIEW_CLASS = "CMyDrawView";

class CMyDrawApp : public CWinApp
{
  public:
    CMyDrawApp();
    ~CMyDrawApp() override;

    // FALSE ends the program (the first document could not be made or opened, or the program
    // lacks its document or pane class).
    BOOL InitInstance() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Command 57664: the modal About box.
    void OnAppAbout();

  private:
    // Installed by the start-up.
    std::unique_ptr<CHelpMessageService> m_help;
};
