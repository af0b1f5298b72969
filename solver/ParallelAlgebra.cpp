/*
 * Cuts row loops into fixed-size pieces shared among threads, whose number follows the row count;
 * small work stays on the calling thread.
 */
#include "solver/ParallelAlgebra.h"

#include "solver/ParallelSweep.h"

#include <algorithm>
#include <vector>

int AlgebraThreads(long n)
{
    // Fewer than twice ALGEBRA_ROWS_PER_THREAD rows give one thread; the clamp needs an upper
    // bound of at least 1.
    return static_cast<int>(std::clamp<long>(n / ALGEBRA_ROWS_PER_THREAD, 1, SweepThreadCount()));
}

// Pieces may run at once and in any order, so body must not rely on another piece's result.
void ForPieces(int n, int piece, const std::function<void(int, int)>& body)
{
    if (n <= 0)
        return;
    // Rounded up: n = 10 with piece = 4 makes 3 pieces, the last covering 8 and 9.
    const int pieces = (n + piece - 1) / piece;
    const int threads = std::min(AlgebraThreads(n), pieces);
    if (threads <= 1) {
        for (int p = 0; p < pieces; ++p)
            body(p * piece, std::min(n, (p + 1) * piece));
        return;
    }
#pragma omp parallel for schedule(dynamic, 1) num_threads(threads)
    for (int p = 0; p < pieces; ++p)
        body(p * piece, std::min(n, (p + 1) * piece));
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
    // One sum per piece, added in piece order: the cuts depend on n alone, so the rounding does
    // not change with the thread count.
    std::vector<double> sums(static_cast<size_t>(pieces));
    auto piece = [&](int p) {
        const int last = std::min(n, (p + 1) * ALGEBRA_SUM_PIECE);
        double sum = 0.0;
        for (int i = p * ALGEBRA_SUM_PIECE; i < last; ++i)
            sum += u[i] * v[i];
        sums[static_cast<size_t>(p)] = sum;
    };
    const int threads = std::min(AlgebraThreads(n), pieces);
    if (threads <= 1) {
        for (int p = 0; p < pieces; ++p)
            piece(p);
    } else {
#pragma omp parallel for schedule(static) num_threads(threads)
        for (int p = 0; p < pieces; ++p)
            piece(p);
    }
    double total = 0.0;
    for (double s : sums)
        total += s;
    return total;
}
