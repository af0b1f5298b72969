// Starting another program of the tool set and waiting until it ends. Starting a program is an
// outside effect, so it goes through a service: the real one in the programs, a recording
// double in the tests.
//
// A program starts from an argument vector, never through a shell, so that every argument
// reaches it unchanged whatever characters it holds. A program named without a folder is looked
// for beside the program that starts it, then on PATH. No started program reads the starter's
// own standard input.
//
// A console program runs in a terminal emulator when one is configured ($TERMINAL, else
// x-terminal-emulator on PATH). Otherwise, in a window program, it runs in a console window of
// the starter's (ConsoleWindow.h), which shows its text and takes the user's ENTER while the
// starter's windows stay painted; elsewhere it writes on the starter's own standard output and
// its input is at its end.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ProcessRequest {
    std::string program; // a name, or a path
    std::vector<std::string> arguments;
    bool console = false; // a console program (the solver), not a window program
};

// The answer of a start that did not happen.
constexpr int PROCESS_NOT_STARTED = -1;

class CProcessLauncher
{
  public:
    virtual ~CProcessLauncher() = default;
    // Starts the program and waits until it ends: its exit code (128 plus the signal's number
    // for a program ended by a signal), or PROCESS_NOT_STARTED.
    virtual int Run(const ProcessRequest& request) = 0;
    // After a Run of that request that did not start: the program that could not be started,
    // which for a console program is the terminal emulator when that is what failed.
    virtual std::string NotStarted(const ProcessRequest& request) const { return request.program; }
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

// The standard streams of a started process.
struct ProcessStreams {
    int input = -1;          // its standard input; -1 an input at its end (/dev/null)
    int output = -1;         // its standard output and error; -1 the starter's own
    bool newSession = false; // detached from the starter's terminal
};
// Starts the argument vector (vector[0] looked for on PATH when it names no folder) without
// waiting: its process id, or -1 when it could not start.
pid_t StartProcess(const std::vector<std::string>& vector, const ProcessStreams& streams);
// The exit code of a status from waitpid: the program's own, or 128 plus the signal's number.
int ExitCodeOf(int status);
