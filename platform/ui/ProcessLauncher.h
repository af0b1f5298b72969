// Starting another program of the tool set and waiting until it ends. Starting a program is an
// outside effect, so it goes through a service: the real one in the programs, a recording
// double in the tests.
//
// A program starts from an argument vector, never through a shell, so that every argument
// reaches it unchanged whatever characters it holds. A program named without a folder is looked
// for beside the program that starts it, then on PATH. A console program runs in a terminal
// emulator when one is configured ($TERMINAL, else x-terminal-emulator on PATH), otherwise on
// the starter's own standard streams.
#pragma once

#include <string>
#include <vector>

struct ProcessRequest {
    std::string program; // a name, or a path
    std::vector<std::string> arguments;
    bool console = false; // a console program (the solver), not a window program
};

class CProcessLauncher
{
  public:
    virtual ~CProcessLauncher() = default;
    // Starts the program and waits until it ends; its exit code, or -1 when it could not start.
    virtual int Run(const ProcessRequest& request) = 0;
};

CProcessLauncher& GetProcessLauncher();
// Installs a launcher (not owned) and returns the one it replaces; null puts the real one back.
CProcessLauncher* SetProcessLauncher(CProcessLauncher* launcher);

// Starts a program through the launcher in use and waits for it.
int AfxRunProgram(const std::string& program, const std::vector<std::string>& arguments, bool console);

// The file a program name leads to: a name with a folder as it stands, else the first
// executable file of that name in starterFolder and then in the folders of path (':'-separated);
// empty when there is none.
std::string FindProgram(const std::string& name, const std::string& starterFolder, const std::string& path);
// The argument vector that runs the request: the program and its arguments, inside the terminal
// emulator ("terminal -e program arguments...") for a console program when a terminal is given.
std::vector<std::string> LaunchVector(const ProcessRequest& request, const std::string& program,
                                      const std::string& terminal);
// The terminal emulator a console program runs in: $TERMINAL, else x-terminal-emulator on PATH,
// else none (empty).
std::string ConfiguredTerminal();
// The folder of the running program.
std::string StarterFolder();
