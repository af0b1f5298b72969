/*
 * Reads the steady clock, whose epoch is arbitrary: only differences mean anything.
 */
#include "solver/MonotonicClock.h"

#include <chrono>

long long MonotonicMilliseconds()
{
    using namespace std::chrono;
    // Truncates: 1.9 ms gives 1.
    return static_cast<long long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
