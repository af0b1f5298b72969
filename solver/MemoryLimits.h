// What memory a run may count on, asked of the system before a stage sizes its data: the
// physical memory of the machine, the process's address-space limit (ulimit -v, setrlimit
// RLIMIT_AS) and how much of that limit the process has not mapped yet.
#pragma once

// Bytes the machine holds at most for the process: its physical memory, or the address-space
// limit when one is set and is lower.
long long MemoryForRecords();

// Bytes of address space the process may still map before its limit; -1 without a limit.
long long AddressSpaceLeft();

// How many of `wanted` threads (at least 1) the address space leaves room for: every thread
// beyond the calling one maps a stack, and a thread the system cannot make ends the process
// inside the threading library. Without a limit, `wanted`.
int ThreadsWithinAddressSpace(int wanted);
