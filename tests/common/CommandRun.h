// A shell command line run for the end-to-end tests: its standard output and its exit status.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

struct CommandOutput {
    int status = -1; // the exit status, -1 when the command did not exit normally
    std::string output;
};

inline CommandOutput RunCommandLine(const std::string& command)
{
    CommandOutput run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
