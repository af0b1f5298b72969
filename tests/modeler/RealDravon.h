// The process launch of the tests that run the real solver: Dravon from the build, in the
// current folder, its console output in dravon.log, ENTER at once (standard input at its end).
#pragma once

#include "modeler/SolverLaunch.h"
#include "platform/ui/ProcessLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

// Installed for its lifetime; any other program does not start.
class RealDravon : public CProcessLauncher
{
  public:
    RealDravon() : m_previous(SetProcessLauncher(this)) {}
    ~RealDravon() override { SetProcessLauncher(m_previous); }
    RealDravon(const RealDravon&) = delete;
    RealDravon& operator=(const RealDravon&) = delete;

    int Run(const ProcessRequest& request) override
    {
        if (request.program != SOLVER_PROGRAM)
            return -1;
        std::vector<std::string> words{DRAVON_EXE};
        words.insert(words.end(), request.arguments.begin(), request.arguments.end());
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "dravon.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed)
            return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    CProcessLauncher* m_previous;
};
