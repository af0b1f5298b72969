// A part of a computation run in a child process whose address space cannot grow, as on a
// machine without the memory for what that part allocates: the child prepares what the part
// needs without a limit, then may map nothing more, and the part runs. The child reports the
// part's code; a child that does not report (an abort, a signal) shows as not having reported.
//
// Large blocks are mapped on their own in the child and returned to the system when they are
// freed, so that what it has mapped is what it holds: a part that needs new storage of the size
// of its mesh cannot find it in what earlier parts left free.
//
// AddressSanitizer reserves the address space of its shadow memory at start: a child under a
// limit would fail for that alone, so these runs are for the normal build (AddressSpaceLimits).
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ADDRESS_SPACE_LIMITS = false;
#else
constexpr bool ADDRESS_SPACE_LIMITS = true;
#endif

struct LimitedRun {
    bool prepared = false; // prepare returned 0 and the part ran under the limit
    bool reported = false; // the child reported (prepare's code, or the part's)
    int code = -1;         // the code reported
    int signal = 0;        // the signal that ended a child that did not report
    int exitStatus = -1;   // the child's exit status (3: an exception left the part)
};

namespace addresslimit
{

constexpr int UNCAUGHT_EXIT = 3;

inline long long MappedBytes()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    long long pages = 0;
    if (file) {
        if (std::fscanf(file, "%lld", &pages) != 1)
            pages = 0;
        std::fclose(file);
    }
    return pages * sysconf(_SC_PAGESIZE);
}

} // namespace addresslimit

// prepare() and part() return int codes (0 for success); `headroom` bytes may still be mapped
// once the part starts.
template <class Prepare, class Part>
LimitedRun RunWithAddressSpaceLimit(long long headroom, Prepare&& prepare, Part&& part)
{
    LimitedRun run;
    int channel[2];
    if (pipe(channel) != 0)
        return run;
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        mallopt(M_MMAP_THRESHOLD, 4 * 1024);
        int report[2] = {0, -1};
        // Nothing may leave the child but its report: an exception that the part lets through
        // ends it unreported, as the program would end.
        try {
            report[1] = prepare();
            if (report[1] == 0) {
                report[0] = 1;
                rlimit limit{};
                getrlimit(RLIMIT_AS, &limit);
                limit.rlim_cur = static_cast<rlim_t>(addresslimit::MappedBytes() + headroom);
                setrlimit(RLIMIT_AS, &limit);
                report[1] = part();
            }
        } catch (...) {
            _exit(addresslimit::UNCAUGHT_EXIT);
        }
        const ssize_t written = write(channel[1], report, sizeof report);
        _exit(written == static_cast<ssize_t>(sizeof report) ? 0 : 1);
    }
    close(channel[1]);
    int report[2] = {0, -1};
    ssize_t got = 0;
    while ((got = read(channel[0], report, sizeof report)) < 0 && errno == EINTR) {
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.reported = got == static_cast<ssize_t>(sizeof report);
    run.prepared = run.reported && report[0] == 1;
    run.code = run.reported ? report[1] : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
