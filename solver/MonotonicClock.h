// The elapsed-time clock of the solver: a monotonic wall clock in milliseconds, which no change of
// the system's date moves.
#pragma once

long long MonotonicMilliseconds();
