// The application's help: opened at its contents or at a context number. The help file itself
// lies outside the programs, so opening it is a service: the programs install the one that shows
// their help, tests a recording double; until then a request is dropped.
#pragma once

#include "platform/core/PlatformTypes.h"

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
void AfxWinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);
