#include "solver/network/ParallelAlgebra.h"

#include "solver/MemoryLimits.h"
#include "solver/relaxation/ParallelSweep.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{

// The threads that run the pieces of a loop beside the calling thread. A loop hands its pieces
// out one by one to whichever thread asks first, the caller among them, and ends when every
// piece is done: a thread that the system has not yet run when the pieces are gone takes part in
// nothing and keeps nobody waiting, so that a loaded machine slows a loop by the threads it
// lacks, not by the time slices of threads it waits for. Between loops the threads sleep after
// a short spin.
class PiecePool
{
  public:
    static PiecePool& Instance()
    {
        ShareOneHeap();
        // Under an address-space limit no more threads than their stacks leave room for.
        static PiecePool pool(ThreadsWithinAddressSpace(SweepThreadCount()) - 1);
        return pool;
    }

    ~PiecePool()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_workers)
            t.join();
    }

    // body(thread, piece) for every piece, on at most `threads` threads (the caller as thread 0).
    void Run(int pieces, int threads, const std::function<void(int, int)>& body)
    {
        threads = std::min(threads, static_cast<int>(m_workers.size()) + 1);
        std::uint32_t generation = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_body = &body;
            m_pieces = pieces;
            m_helpers = threads - 1;
            m_done.store(0, std::memory_order_relaxed);
            generation = m_generation.load(std::memory_order_relaxed) + 1;
            m_next.store(static_cast<std::uint64_t>(generation) << 32, std::memory_order_relaxed);
            m_generation.store(generation, std::memory_order_release);
        }
        m_wake.notify_all();
        Take(generation, pieces, &body, 0);
        // The pieces other threads hold.
        for (int spin = 0; m_done.load(std::memory_order_acquire) < pieces; ++spin) {
            if (spin > 64)
                std::this_thread::yield();
        }
        // What a piece threw (memory it could not have, say) goes on in the calling thread, once
        // no piece runs any more.
        std::exception_ptr failure;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            failure = m_failure;
            m_failure = nullptr;
        }
        if (failure)
            std::rethrow_exception(failure);
    }

  private:
    explicit PiecePool(int workers)
    {
        // As many as the system makes: the loops take the threads there are.
        try {
            for (int w = 0; w < workers; ++w)
                m_workers.emplace_back([this, w] { Work(w + 1); });
        } catch (const std::system_error&) {
        }
    }

    // Takes pieces of the loop `generation` while there are any; the body is only called for them
    // (a late thread's loop may be over, its body gone).
    void Take(std::uint32_t generation, int pieces, const std::function<void(int, int)>* body, int thread)
    {
        for (;;) {
            std::uint64_t next = m_next.load(std::memory_order_acquire);
            for (;;) {
                if (static_cast<std::uint32_t>(next >> 32) != generation ||
                    static_cast<int>(next & 0xffffffffu) >= pieces)
                    return;
                if (m_next.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel))
                    break;
            }
            try {
                (*body)(thread, static_cast<int>(next & 0xffffffffu));
            } catch (...) {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (!m_failure)
                    m_failure = std::current_exception();
            }
            m_done.fetch_add(1, std::memory_order_acq_rel);
        }
    }

    void Work(int thread)
    {
        std::uint32_t seen = 0;
        for (;;) {
            // A short spin for the next loop before sleeping.
            for (int spin = 0; spin < 2000 && m_generation.load(std::memory_order_acquire) == seen; ++spin)
                std::this_thread::yield();
            const std::function<void(int, int)>* body = nullptr;
            int pieces = 0;
            std::uint32_t generation = 0;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] {
                    return m_stop || (m_generation.load(std::memory_order_relaxed) != seen && thread <= m_helpers);
                });
                if (m_stop)
                    return;
                generation = m_generation.load(std::memory_order_relaxed);
                seen = generation;
                body = m_body;
                pieces = m_pieces;
            }
            Take(generation, pieces, body, thread);
        }
    }

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    // The loop of the current generation: its body, pieces and the helpers it may use.
    const std::function<void(int, int)>* m_body = nullptr;
    int m_pieces = 0;
    int m_helpers = 0;
    std::atomic<std::uint32_t> m_generation{0};
    // The generation in the upper half, the next piece to hand out in the lower.
    std::atomic<std::uint64_t> m_next{0};
    std::atomic<int> m_done{0};
    // The first exception a piece of the current loop threw.
    std::exception_ptr m_failure;
};

void RunPieces(int n, int piece, int threads, const std::function<void(int, int, int)>& body)
{
    const int pieces = (n + piece - 1) / piece;
    if (threads <= 1) {
        for (int p = 0; p < pieces; ++p)
            body(0, p * piece, std::min(n, (p + 1) * piece));
        return;
    }
    PiecePool::Instance().Run(pieces, threads,
                              [&](int thread, int p) { body(thread, p * piece, std::min(n, (p + 1) * piece)); });
}

} // namespace

void ShareOneHeap()
{
#if defined(__GLIBC__)
    static const bool shared = mallopt(M_ARENA_MAX, 1) != 0;
    (void)shared;
#endif
}

int AlgebraRowsPerThread()
{
    static const int rows = [] {
        if (const char* text = std::getenv("DRAVON_ALGEBRA_ROWS")) {
            char* end = nullptr;
            const long n = std::strtol(text, &end, 10);
            if (end != text && *end == '\0' && n >= 256 && n <= (1L << 30))
                return static_cast<int>(n);
        }
        return ALGEBRA_ROWS_PER_THREAD;
    }();
    return rows;
}

int AlgebraThreads(long n)
{
    return static_cast<int>(std::clamp<long>(n / AlgebraRowsPerThread(), 1, SweepThreadCount()));
}

int PieceThreads(int n, int piece)
{
    return n <= 0 ? 1 : std::min(AlgebraThreads(n), (n + piece - 1) / piece);
}

void ForPieces(int n, int piece, const std::function<void(int, int)>& body)
{
    if (n <= 0)
        return;
    RunPieces(n, piece, PieceThreads(n, piece), [&](int, int first, int last) { body(first, last); });
}

void ForPiecesOnThreads(int n, int piece, const std::function<void(int, int, int)>& body)
{
    if (n <= 0)
        return;
    RunPieces(n, piece, PieceThreads(n, piece), body);
}

void ForItems(int count, int threads, const std::function<void(int)>& body)
{
    if (count <= 0)
        return;
    if (threads <= 1 || count == 1) {
        for (int item = 0; item < count; ++item)
            body(item);
        return;
    }
    PiecePool::Instance().Run(count, std::min(threads, count), [&](int, int item) { body(item); });
}

double PieceDot(const double* u, const double* v, int n)
{
    const int pieces = (n + ALGEBRA_SUM_PIECE - 1) / ALGEBRA_SUM_PIECE;
    if (pieces <= 1) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += u[i] * v[i];
        return sum;
    }
    std::vector<double> sums(static_cast<size_t>(pieces));
    ForPieces(n, ALGEBRA_SUM_PIECE, [&](int first, int last) {
        double sum = 0.0;
        for (int i = first; i < last; ++i)
            sum += u[i] * v[i];
        sums[static_cast<size_t>(first / ALGEBRA_SUM_PIECE)] = sum;
    });
    double total = 0.0;
    for (double s : sums)
        total += s;
    return total;
}
