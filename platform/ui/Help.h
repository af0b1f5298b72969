// The application's help: opened at its contents or at a context number. The help file itself
// lies outside the programs, so opening it is a service: the programs install the one that shows
// their help, tests a recording double; until then a request is dropped.
#pragma once

#include "platform/core/PlatformTypes.h"
#include "platform/core/String.h"

#include <functional>

enum HelpCommand : UINT { HELP_CONTEXT = 0x0001, HELP_FINDER = 0x000B };

class CHelpService
{
  public:
    virtual ~CHelpService() = default;
    // HELP_CONTEXT with a context number, HELP_FINDER (data 0) for the contents.
    virtual void WinHelp(DWORD dwData, UINT nCmd) = 0;
};

// Installs a service (not owned) and returns the one it replaces; null drops requests again.
CHelpService* SetHelpService(CHelpService* service);
// The service installed, or null.
CHelpService* GetHelpService();
void AfxWinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);
// How many times the help has been called (AfxWinHelp) since the program started: the window
// layer tells by it whether a help request got an answer.
unsigned long AfxHelpCallCount();

// Help for a program whose help file is not there to open: every request is answered with an
// information box of the application, whose text the program makes from the request. Installed
// for its lifetime; it puts the service it replaced back when it goes.
class CHelpMessageService : public CHelpService
{
  public:
    using TextOfRequest = std::function<CString(DWORD dwData, UINT nCmd)>;

    explicit CHelpMessageService(TextOfRequest textOf);
    ~CHelpMessageService() override;
    CHelpMessageService(const CHelpMessageService&) = delete;
    CHelpMessageService& operator=(const CHelpMessageService&) = delete;

    void WinHelp(DWORD dwData, UINT nCmd) override;

  private:
    TextOfRequest m_textOf;
    CHelpService* m_previous;
};
