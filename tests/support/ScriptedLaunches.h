// The process launcher of the tests: records every start and answers an exit code (0 unless
// scripted otherwise), starting nothing. Installed for its lifetime.
#pragma once

#include "platform/ui/ProcessLauncher.h"

#include <vector>

class ScriptedLaunches : public CProcessLauncher
{
  public:
    ScriptedLaunches() : m_previous(SetProcessLauncher(this)) {}
    ~ScriptedLaunches() override { SetProcessLauncher(m_previous); }
    ScriptedLaunches(const ScriptedLaunches&) = delete;
    ScriptedLaunches& operator=(const ScriptedLaunches&) = delete;

    int Run(const ProcessRequest& request) override
    {
        requests.push_back(request);
        return exitCode;
    }

    std::vector<ProcessRequest> requests;
    int exitCode = 0;

  private:
    CProcessLauncher* m_previous;
};
