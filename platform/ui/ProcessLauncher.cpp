#include "platform/ui/ProcessLauncher.h"

#include "platform/ui/ConsoleWindow.h"

#include <QApplication>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace
{

bool IsExecutableFile(const std::string& path)
{
    struct stat info {
    };
    // Folders usually carry execute permission too, so the regular-file test is what keeps a
    // folder of the same name from matching.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string EnvironmentValue(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as empty; building a std::string from the null pointer would be
    // undefined.
    return value ? value : "";
}

// Waits for a started process to end: its exit code.
int WaitForProcess(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return PROCESS_NOT_STARTED;
    return ExitCodeOf(status);
}

class RealProcessLauncher : public CProcessLauncher
{
  public:
    int Run(const ProcessRequest& request) override
    {
        m_notStarted = request.program;
        const std::string program = FindProgram(request.program, StarterFolder(), EnvironmentValue("PATH"));
        if (program.empty())
            return PROCESS_NOT_STARTED;
        const std::string terminal = request.console ? ConfiguredTerminal() : std::string();
        const std::vector<std::string> vector = LaunchVector(request, program, terminal);
        if (request.console && terminal.empty() && qobject_cast<QApplication*>(QCoreApplication::instance()))
            return RunInConsoleWindow(vector);
        const pid_t pid = StartProcess(vector, ProcessStreams{});
        if (pid <= 0) {
            if (!terminal.empty())
                m_notStarted = terminal;
            return PROCESS_NOT_STARTED;
        }
        return WaitForProcess(pid);
    }

    std::string NotStarted(const ProcessRequest& request) const override
    {
        return m_notStarted.empty() ? request.program : m_notStarted;
    }

  private:
    std::string m_notStarted;
};

RealProcessLauncher realLauncher;
CProcessLauncher* current = &realLauncher;

} // namespace

CProcessLauncher& GetProcessLauncher()
{
    return *current;
}

CProcessLauncher* SetProcessLauncher(CProcessLauncher* launcher)
{
    CProcessLauncher* previous = current;
    current = launcher ? launcher : &realLauncher;
    return previous;
}

int AfxRunProgram(const std::string& program, const std::vector<std::string>& arguments, bool console)
{
    return GetProcessLauncher().Run(ProcessRequest{program, arguments, console});
}

std::string FindProgram(const std::string& name, const std::string& starterFolder, const std::string& path)
{
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? name : std::string();
    if (!starterFolder.empty() && IsExecutableFile(starterFolder + "/" + name))
        return starterFolder + "/" + name;
    size_t start = 0;
    // For the path "/a::/b" and the name "x" this tries /a/x, ./x and /b/x. The <= lets a trailing
    // colon count as one last empty entry, while a wholly empty path is not searched at all.
    while (!path.empty() && start <= path.size()) {
        const size_t end = std::min(path.find(':', start), path.size());
        // An empty entry of PATH is the current folder, as the shells read it.
        const std::string folder = end > start ? path.substr(start, end - start) : std::string(".");
        if (IsExecutableFile(folder + "/" + name))
            return folder + "/" + name;
        start = end + 1;
    }
    return std::string();
}

std::vector<std::string> LaunchVector(const ProcessRequest& request, const std::string& program,
                                      const std::string& terminal)
{
    std::vector<std::string> vector;
    // With the terminal "term", the program "/opt/solve" and one argument "a b", the result is
    // term, -e, /opt/solve, "a b": four elements, the space kept inside its argument.
    if (request.console && !terminal.empty()) {
        vector.push_back(terminal);
        vector.push_back("-e");
    }
    vector.push_back(program);
    vector.insert(vector.end(), request.arguments.begin(), request.arguments.end());
    return vector;
}

std::string ConfiguredTerminal()
{
    const std::string terminal = EnvironmentValue("TERMINAL");
    // The value is returned unchecked and becomes a single element of the vector, so it has to be
    // a bare program name or path without options.
    if (!terminal.empty())
        return terminal;
    return FindProgram("x-terminal-emulator", std::string(), EnvironmentValue("PATH")).empty()
               ? std::string()
               : std::string("x-terminal-emulator");
}

std::string StarterFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // On failure the empty result makes FindProgram skip the starter's folder and go straight to
    // PATH.
    return error ? std::string() : self.parent_path().string();
}

pid_t StartProcess(const std::vector<std::string>& vector, const ProcessStreams& streams)
{
    if (vector.empty())
        return -1;
    std::vector<char*> argv;
    for (const std::string& argument : vector)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // The starter's own input may be a terminal a user types into for another program, or a
    // pipe with someone else's data: a started program never reads it.
    if (streams.input < 0)
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, streams.input, STDIN_FILENO);
    if (streams.output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, streams.output, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, streams.output, STDERR_FILENO);
    }
    if (streams.newSession)
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    // posix_spawnp finds a terminal emulator on PATH; a program found by FindProgram is a path.
    const int failed = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return PROCESS_NOT_STARTED;
}
