/*
 * Routes the replaced scalar and array forms of new and delete through one malloc/free pair that
 * keeps a shared atomic count.
 */
#include "common/LiveAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> live{0};

void* Allocate(std::size_t size)
{
    // malloc(0) may return null, which the test below would take for exhausted memory.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    live.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void Free(void* p) noexcept
{
    // Deleting null is legal and was never counted.
    if (!p)
        return;
    live.fetch_sub(1, std::memory_order_relaxed);
    std::free(p);
}

} // namespace

long LiveAllocations()
{
    return live.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    Free(p);
}
void operator delete[](void* p) noexcept
{
    Free(p);
}
// The size goes unused: free needs only the pointer.
void operator delete(void* p, std::size_t) noexcept
{
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Free(p);
}
