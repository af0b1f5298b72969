/*
 * Gathers elapsed time per stage, work counts per pass and peak memory, and prints them as lines
 * of names and values. A CStageClock switches the time to its stage when made and back to the
 * interrupted stage when destroyed, so nested stages are never counted twice. Clocks on one
 * CStageTimes must therefore end in reverse order of their start.
 */
#include "solver/StageTimes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace {

// Ordered as the stage numbers that index seconds, since Print pairs the two by position.
const char* const STAGE_NAMES[STAGE_COUNT] = {"contacts", "sizing",  "cells", "assembly", "links",
                                              "sweeps",   "network", "setup", "gradient", "output"};

} // namespace

bool CStageTimes::Requested()
{
    // Read once, at the first call; a variable set to nothing still counts as a request.
    static const bool requested = std::getenv("DRAVON_STAGE_TIMES") != nullptr;
    return requested;
}

CStageTimes::CStageTimes() : enabled(Requested())
{
    if (enabled)
        baselineKiB = PeakKiB();
}

long CStageTimes::PeakKiB()
{
    // The high-water mark of this program's own memory: getrusage's peak would start from that
    // of the process that started it, which Linux carries across fork and exec.
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kib = -1;
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, "VmHWM:", 6) == 0) {
                kib = std::strtol(line + 6, nullptr, 10);
                break;
            }
        }
        std::fclose(status);
        if (kib >= 0)
            return kib;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void CStageTimes::AddSweeps(int pass, int count, int meshCells)
{
    // Work of a pass out of range is kept under pass 0.
    if (pass < 0 || pass > MAX_PASSES)
        pass = 0;
    sweeps[pass] += count;
    // Widened before the multiplication: 50000 sweeps of 100000 cells would overflow a 32-bit int.
    cellSweeps += static_cast<double>(count) * meshCells;
}

void CStageTimes::AddGradientSteps(int pass, int count)
{
    if (pass < 0 || pass > MAX_PASSES)
        pass = 0;
    gradientSteps[pass] += count;
}

void CStageTimes::AddSetups(int pass, int count)
{
    if (pass < 0 || pass > MAX_PASSES)
        pass = 0;
    setups[pass] += count;
}

void CStageTimes::SwitchTo(int stage)
{
    const Clock::time_point now = Clock::now();
    // With assembly from 0 s to 6 s and links inside it from 2 s to 5 s, each gets 3 s. Time under
    // a negative stage is charged to none.
    if (m_current >= 0)
        seconds[m_current] += std::chrono::duration<double>(now - m_since).count();
    m_current = stage;
    m_since = now;
}

// A stage still running lacks its time since the last switch.
void CStageTimes::Print(std::ostream& out) const
{
    out << "stage-times\n";
    for (int s = 0; s < STAGE_COUNT; ++s)
        out << "stage " << STAGE_NAMES[s] << ' ' << seconds[s] << '\n';
    for (int p = 0; p <= MAX_PASSES; ++p)
        out << "sweeps " << p << ' ' << sweeps[p] << '\n';
    out << "cell-sweeps " << cellSweeps << '\n';
    for (int p = 0; p <= MAX_PASSES; ++p)
        out << "gradient-steps " << p << ' ' << gradientSteps[p] << '\n';
    for (int p = 0; p <= MAX_PASSES; ++p)
        out << "setups " << p << ' ' << setups[p] << '\n';
    out << "blocks " << blocks << '\n' << "cells " << cells << '\n' << "entries " << entries << '\n';
    out << "entry-bytes " << entryBytes << '\n' << "links " << links << '\n';
    out << "network-entries " << networkEntries << '\n' << "network-bytes " << networkBytes << '\n';
    out << "baseline-kib " << baselineKiB << '\n' << "peak-kib " << PeakKiB() << '\n';
}

CStageClock::CStageClock(CStageTimes* times, StageId stage) : m_times(times), m_previous(times ? times->m_current : -1)
{
    if (m_times && m_times->enabled)
        m_times->SwitchTo(stage);
}

CStageClock::~CStageClock()
{
    if (m_times && m_times->enabled)
        m_times->SwitchTo(m_previous);
}
