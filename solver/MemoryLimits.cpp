#include "solver/MemoryLimits.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace
{

// The address-space limit in bytes; -1 when there is none.
long long AddressSpaceLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    return limit.rlim_cur > static_cast<rlim_t>(LLONG_MAX) ? -1 : static_cast<long long>(limit.rlim_cur);
}

// Bytes of address space the process has mapped (the first field of /proc/self/statm, in pages);
// -1 when it cannot be read.
long long AddressSpaceUsed()
{
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file)
        return -1;
    long long pages = -1;
    if (std::fscanf(file, "%lld", &pages) != 1)
        pages = -1;
    std::fclose(file);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages < 0 || pageSize <= 0 ? -1 : pages * pageSize;
}

// The stack a new thread maps, with its guard page and the room of its thread-local data.
long long ThreadFootprint()
{
    size_t stack = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &stack);
        pthread_attr_destroy(&attributes);
    }
    if (stack == 0)
        stack = 8u << 20;
    return static_cast<long long>(stack) + (1 << 20);
}

} // namespace

long long MemoryForRecords()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    long long physical = pages > 0 && pageSize > 0 ? static_cast<long long>(pages) * pageSize : LLONG_MAX;
    const long long limit = AddressSpaceLimit();
    return limit >= 0 ? std::min(physical, limit) : physical;
}

long long AddressSpaceLeft()
{
    const long long limit = AddressSpaceLimit();
    if (limit < 0)
        return -1;
    const long long used = AddressSpaceUsed();
    if (used < 0)
        return 0;
    return std::max(0LL, limit - used);
}

int ThreadsWithinAddressSpace(int wanted)
{
    if (wanted <= 1)
        return 1;
    const long long left = AddressSpaceLeft();
    if (left < 0)
        return wanted;
    // The stacks may take half of what is left: the rest is the computation's.
    const long long extra = left / 2 / ThreadFootprint();
    return static_cast<int>(std::min<long long>(wanted, 1 + extra));
}
