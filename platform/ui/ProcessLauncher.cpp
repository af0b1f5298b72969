/*
 * Runs another program and blocks until it ends, through a replaceable launcher. AfxRunProgram
 * packs the request; the real launcher resolves the name with FindProgram, builds the arguments
 * with LaunchVector, spawns the process and waits for it. The search and the argument building
 * take their folders and terminal as parameters, so they can be called without starting anything.
 * An empty string stands for "not found" or "not set" throughout.
 */
#include "platform/ui/ProcessLauncher.h"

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

class RealProcessLauncher : public CProcessLauncher
{
  public:
    int Run(const ProcessRequest& request) override
    {
        const std::string program = FindProgram(request.program, StarterFolder(), EnvironmentValue("PATH"));
        if (program.empty())
            return -1;
        const std::vector<std::string> vector =
            LaunchVector(request, program, request.console ? ConfiguredTerminal() : std::string());
        // argv only borrows the characters of the strings in vector, which must stay alive and
        // unchanged until the spawn. The closing null marks the end of the list.
        std::vector<char*> argv;
        for (const std::string& argument : vector)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        // posix_spawnp finds the terminal emulator on PATH; the program itself is a path by now.
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        int status = 0;
        // A signal can interrupt the wait while the child still runs, so EINTR tries again.
        while (waitpid(pid, &status, 0) < 0)
            if (errno != EINTR)
                return -1;
        // A child ended by a signal has no exit code and also gives -1. When a terminal was
        // started, the code is the terminal's, since that is the process waited for.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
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
