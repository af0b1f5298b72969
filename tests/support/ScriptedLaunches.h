// The process launcher of the tests: records every start and answers an exit code (0 unless
// scripted otherwise), starting nothing. Installed for its lifetime.
#pragma once

#include "platform/ui/ProcessLauncher.h"

#include <string>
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
    std::string NotStarted(const ProcessRequest& request) const override
    {
        return notStarted.empty() ? request.program : notStarted;
    }

    std::vector<ProcessRequest> requests;
    int exitCode = 0;
    // The program a start that fails names (PROCESS_NOT_STARTED as the exit code); empty: the
    // request's own.
    std::string notStarted;

  private:
    CProcessLauncher* m_previous;
};
