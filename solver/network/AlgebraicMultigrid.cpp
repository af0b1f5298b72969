#include "solver/network/AlgebraicMultigrid.h"

#include "solver/network/ParallelAlgebra.h"
#include "solver/relaxation/ParallelSweep.h"

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{

// Rows per piece of the setup's loops and of the cycle's products.
constexpr int SETUP_PIECE = 4096;
constexpr int PRODUCT_PIECE = 8192;
// A coarse level with more than this share of the cells of the finer one gains too little for
// its cost: the levels end there.
constexpr double STAGNATION = 0.9;

// The rows of a level as raw arrays, copied into each loop so that the compiler keeps them in
// registers while the loop stores its results.

// Level 0: the network's matrix, row i's entries below the diagonal through its lower index;
// both parts list their columns ascending.
struct NetworkRows {
    int size;
    const double* diagonal;
    const int* rowStart;
    const int* column;
    const double* value;
    const int* lowerStart;
    const int* lowerRow;
    const unsigned char* lowerOffset;
    const int* lowerEntry; // null where the offsets serve

    explicit NetworkRows(const CSymmetricMatrix& m)
        : size(m.size), diagonal(m.diagonal.data()), rowStart(m.rowStart.data()), column(m.column.data()),
          value(m.value.data()), lowerStart(m.lowerStart.data()), lowerRow(m.lowerRow.data()),
          lowerOffset(m.lowerOffset.data()), lowerEntry(m.lowerEntry.empty() ? nullptr : m.lowerEntry.data())
    {
    }
    int Size() const { return size; }
    double Diagonal(int i) const { return diagonal[i]; }
    // The entries j < limit of the lower part.
    template <class Visit> void ForLowerBelow(int i, int limit, Visit&& visit) const
    {
        const int last = lowerStart[i + 1];
        if (!lowerEntry) {
            for (int k = lowerStart[i]; k < last && lowerRow[k] < limit; ++k)
                visit(lowerRow[k], value[rowStart[lowerRow[k]] + lowerOffset[k]]);
        } else {
            for (int k = lowerStart[i]; k < last && lowerRow[k] < limit; ++k)
                visit(lowerRow[k], value[lowerEntry[k]]);
        }
    }
    template <class Visit> void ForLower(int i, Visit&& visit) const { ForLowerBelow(i, i, visit); }
    template <class Visit> void ForUpper(int i, Visit&& visit) const
    {
        for (int e = rowStart[i]; e < rowStart[i + 1]; ++e)
            visit(column[e], value[e]);
    }
    template <class Visit> void ForUpperDescending(int i, Visit&& visit) const
    {
        for (int e = rowStart[i + 1] - 1; e >= rowStart[i]; --e)
            visit(column[e], value[e]);
    }
    template <class Visit> void ForEach(int i, Visit&& visit) const
    {
        ForLower(i, visit);
        ForUpper(i, visit);
    }
};

// A coarse level: its rows in full, columns ascending, the part beyond the diagonal from
// upper[i].
struct LevelRows {
    int size;
    const double* diagonal;
    const int* start;
    const int* upper;
    const int* column;
    const float* value;

    template <class Level>
    explicit LevelRows(const Level& l)
        : size(l.size), diagonal(l.diagonal.data()), start(l.start.data()), upper(l.upper.data()),
          column(l.column.data()), value(l.value.data())
    {
    }
    int Size() const { return size; }
    double Diagonal(int i) const { return diagonal[i]; }
    template <class Visit> void Range(int from, int to, Visit&& visit) const
    {
        for (int e = from; e < to; ++e)
            visit(column[e], static_cast<double>(value[e]));
    }
    template <class Visit> void ForLower(int i, Visit&& visit) const { Range(start[i], upper[i], visit); }
    template <class Visit> void ForLowerBelow(int i, int limit, Visit&& visit) const
    {
        for (int e = start[i]; e < upper[i] && column[e] < limit; ++e)
            visit(column[e], static_cast<double>(value[e]));
    }
    template <class Visit> void ForUpper(int i, Visit&& visit) const { Range(upper[i], start[i + 1], visit); }
    template <class Visit> void ForUpperDescending(int i, Visit&& visit) const
    {
        for (int e = start[i + 1] - 1; e >= upper[i]; --e)
            visit(column[e], static_cast<double>(value[e]));
    }
    template <class Visit> void ForEach(int i, Visit&& visit) const { Range(start[i], start[i + 1], visit); }
};

// Rows whose lengths are counted first (on several threads), then filled at their places: the
// caller's storage is made once at its size (allocate), by the calling thread.
template <class Count, class Allocate, class Fill>
void CountAndFill(int n, std::vector<int>& start, Count&& count, Allocate&& allocate, Fill&& fill)
{
    start.assign(static_cast<size_t>(n) + 1, 0);
    ForPieces(n, SETUP_PIECE, [&](int first, int last) {
        for (int i = first; i < last; ++i)
            start[static_cast<size_t>(i) + 1] = count(i);
    });
    for (size_t i = 0; i < static_cast<size_t>(n); ++i)
        start[i + 1] += start[i];
    allocate(static_cast<size_t>(start.back()));
    ForPieces(n, SETUP_PIECE, [&](int first, int last) {
        for (int i = first; i < last; ++i)
            fill(i, start[static_cast<size_t>(i)]);
    });
}

struct Weight {
    int column;
    double value;
};

// Rows of weights made on several threads, at most `cap` a row, each at a place of its own.
struct CappedRows {
    int cap = 0;
    std::vector<int> count;
    std::vector<int> column;
    std::vector<float> value;

    CappedRows(int n, int width)
        : cap(width), count(static_cast<size_t>(n), 0), column(static_cast<size_t>(n) * static_cast<size_t>(width), 0),
          value(static_cast<size_t>(n) * static_cast<size_t>(width), 0.0f)
    {
    }
    void Set(int i, const std::vector<Weight>& weights)
    {
        const size_t at = static_cast<size_t>(i) * static_cast<size_t>(cap);
        const int kept = std::min(cap, static_cast<int>(weights.size()));
        for (int t = 0; t < kept; ++t) {
            column[at + static_cast<size_t>(t)] = weights[static_cast<size_t>(t)].column;
            value[at + static_cast<size_t>(t)] = static_cast<float>(weights[static_cast<size_t>(t)].value);
        }
        count[static_cast<size_t>(i)] = kept;
    }
    // Into compressed rows.
    void Compress(std::vector<int>& start, std::vector<int>& columns, std::vector<float>& values)
    {
        const int n = static_cast<int>(count.size());
        start.assign(static_cast<size_t>(n) + 1, 0);
        for (int i = 0; i < n; ++i)
            start[static_cast<size_t>(i) + 1] = start[static_cast<size_t>(i)] + count[static_cast<size_t>(i)];
        columns.resize(static_cast<size_t>(start.back()));
        values.resize(static_cast<size_t>(start.back()));
        for (int i = 0; i < n; ++i) {
            const size_t from = static_cast<size_t>(i) * static_cast<size_t>(cap);
            const size_t to = static_cast<size_t>(start[static_cast<size_t>(i)]);
            for (size_t t = 0; t < static_cast<size_t>(count[static_cast<size_t>(i)]); ++t) {
                columns[to + t] = column[from + t];
                values[to + t] = value[from + t];
            }
        }
        std::vector<int>().swap(count);
        std::vector<int>().swap(column);
        std::vector<float>().swap(value);
    }
};

enum : char { UNDECIDED = 0, COARSE = 1, FINE = 2 };

// The strong couplings of every row (S: the cells that row i depends on), by rows, ascending.
template <class Rows>
void StrongCouplings(const Rows& rows, std::vector<int>& start, std::vector<int>& strong, double theta)
{
    auto each = [&](int i, auto&& visit) {
        double largest = 0.0;
        rows.ForEach(i, [&](int, double a) { largest = std::max(largest, -a); });
        if (!(largest > 0.0))
            return;
        const double threshold = theta * largest;
        rows.ForEach(i, [&](int j, double a) {
            if (-a >= threshold)
                visit(j);
        });
    };
    CountAndFill(
        rows.Size(), start,
        [&](int i) {
            int count = 0;
            each(i, [&](int) { ++count; });
            return count;
        },
        [&](size_t total) { strong.assign(total, 0); },
        [&](int i, int at) { each(i, [&](int j) { strong[static_cast<size_t>(at++)] = j; }); });
}

// The first pass of Ruge and Stueben on the rows [first, last) with their strong couplings among
// them: the measure of an undecided cell is the number of undecided cells that depend on it plus
// twice that of the fine ones; the cell of the largest measure becomes coarse, its undecided
// dependants fine. Writes the states of the rows of the range alone.
void SplitRange(int first, int last, const std::vector<int>& sStart, const std::vector<int>& s, char* state)
{
    const int n = last - first;
    // The strong couplings within the range, by local cell: S and S^T (the cells that depend on
    // each cell), ascending.
    auto inside = [&](int j) { return j >= first && j < last; };
    std::vector<int> ownStart(static_cast<size_t>(n) + 1, 0), own;
    for (int i = 0; i < n; ++i) {
        for (int e = sStart[static_cast<size_t>(first + i)]; e < sStart[static_cast<size_t>(first + i) + 1]; ++e)
            if (inside(s[static_cast<size_t>(e)]))
                own.push_back(s[static_cast<size_t>(e)] - first);
        ownStart[static_cast<size_t>(i) + 1] = static_cast<int>(own.size());
    }
    std::vector<int> tStart(static_cast<size_t>(n) + 1, 0);
    for (int j : own)
        ++tStart[static_cast<size_t>(j) + 1];
    for (size_t i = 0; i < static_cast<size_t>(n); ++i)
        tStart[i + 1] += tStart[i];
    std::vector<int> t(own.size());
    {
        std::vector<int> next(tStart.begin(), tStart.end() - 1);
        for (int i = 0; i < n; ++i)
            for (int e = ownStart[static_cast<size_t>(i)]; e < ownStart[static_cast<size_t>(i) + 1]; ++e)
                t[static_cast<size_t>(next[static_cast<size_t>(own[static_cast<size_t>(e)])]++)] = i;
    }

    char* at = state + first;
    std::vector<int> measure(static_cast<size_t>(n), 0);
    int largest = 0;
    for (int i = 0; i < n; ++i) {
        const size_t c = static_cast<size_t>(i);
        // A cell without strong couplings here (then nothing here depends on it either): fine.
        // Without any at all, the smoothing alone solves it; one whose couplings lie elsewhere
        // finds a coarse cell there, or becomes one, once every range is split.
        at[c] = ownStart[c] == ownStart[c + 1] && tStart[c] == tStart[c + 1] ? FINE : UNDECIDED;
        measure[c] = tStart[c + 1] - tStart[c];
        largest = std::max(largest, 2 * measure[c]);
    }
    // Buckets of the undecided cells by measure: doubly linked lists, the newest first.
    std::vector<int> head(static_cast<size_t>(largest) + 2, -1);
    std::vector<int> next(static_cast<size_t>(n), -1), previous(static_cast<size_t>(n), -1);
    auto insert = [&](int i) {
        const size_t b = static_cast<size_t>(measure[static_cast<size_t>(i)]);
        previous[static_cast<size_t>(i)] = -1;
        next[static_cast<size_t>(i)] = head[b];
        if (head[b] >= 0)
            previous[static_cast<size_t>(head[b])] = i;
        head[b] = i;
    };
    auto remove = [&](int i) {
        const size_t c = static_cast<size_t>(i);
        if (previous[c] >= 0)
            next[static_cast<size_t>(previous[c])] = next[c];
        else
            head[static_cast<size_t>(measure[c])] = next[c];
        if (next[c] >= 0)
            previous[static_cast<size_t>(next[c])] = previous[c];
    };
    // Inserted from the last cell, so that each bucket lists its cells ascending.
    for (int i = n - 1; i >= 0; --i)
        if (at[static_cast<size_t>(i)] == UNDECIDED)
            insert(i);
    int top = largest;
    for (;;) {
        while (top > 0 && head[static_cast<size_t>(top)] < 0)
            --top;
        if (top <= 0)
            break;
        const int j = head[static_cast<size_t>(top)];
        remove(j);
        at[static_cast<size_t>(j)] = COARSE;
        for (int e = tStart[static_cast<size_t>(j)]; e < tStart[static_cast<size_t>(j) + 1]; ++e) {
            const int i = t[static_cast<size_t>(e)];
            if (at[static_cast<size_t>(i)] != UNDECIDED)
                continue;
            remove(i);
            at[static_cast<size_t>(i)] = FINE;
            for (int f = ownStart[static_cast<size_t>(i)]; f < ownStart[static_cast<size_t>(i) + 1]; ++f) {
                const int k = own[static_cast<size_t>(f)];
                if (at[static_cast<size_t>(k)] != UNDECIDED)
                    continue;
                remove(k);
                ++measure[static_cast<size_t>(k)];
                insert(k);
                top = std::max(top, measure[static_cast<size_t>(k)]);
            }
        }
        for (int f = ownStart[static_cast<size_t>(j)]; f < ownStart[static_cast<size_t>(j) + 1]; ++f) {
            const int k = own[static_cast<size_t>(f)];
            if (at[static_cast<size_t>(k)] != UNDECIDED)
                continue;
            remove(k);
            --measure[static_cast<size_t>(k)];
            insert(k);
        }
    }
    // Cells on which nothing undecided depends any more: fine where a coarse cell holds them,
    // else coarse themselves.
    for (int i = 0; i < n; ++i) {
        if (at[static_cast<size_t>(i)] != UNDECIDED)
            continue;
        bool held = false;
        for (int f = ownStart[static_cast<size_t>(i)]; f < ownStart[static_cast<size_t>(i) + 1] && !held; ++f)
            held = at[static_cast<size_t>(own[static_cast<size_t>(f)])] == COARSE;
        at[static_cast<size_t>(i)] = held ? FINE : COARSE;
    }
}

// The splitting of all rows: the first pass in ranges of SPLIT_RANGE rows, on several threads;
// then a fine cell with strong couplings but no strong coarse neighbour (those it had lay in
// other ranges, which decided otherwise) becomes coarse.
constexpr int SPLIT_RANGE = 65536;
std::vector<char> Split(int n, const std::vector<int>& sStart, const std::vector<int>& s)
{
    std::vector<char> state(static_cast<size_t>(n), FINE);
    ForItems((n + SPLIT_RANGE - 1) / SPLIT_RANGE, SweepThreadCount(), [&](int range) {
        SplitRange(range * SPLIT_RANGE, std::min(n, (range + 1) * SPLIT_RANGE), sStart, s, state.data());
    });
    if (n <= SPLIT_RANGE)
        return state;
    std::vector<char> lacking(static_cast<size_t>(n), 0);
    ForPieces(n, SETUP_PIECE, [&](int first, int last) {
        for (int i = first; i < last; ++i) {
            if (state[static_cast<size_t>(i)] != FINE ||
                sStart[static_cast<size_t>(i)] == sStart[static_cast<size_t>(i) + 1])
                continue;
            bool held = false;
            for (int e = sStart[static_cast<size_t>(i)]; e < sStart[static_cast<size_t>(i) + 1] && !held; ++e)
                held = state[static_cast<size_t>(s[static_cast<size_t>(e)])] == COARSE;
            lacking[static_cast<size_t>(i)] = !held;
        }
    });
    for (int i = 0; i < n; ++i)
        if (lacking[static_cast<size_t>(i)])
            state[static_cast<size_t>(i)] = COARSE;
    return state;
}

// The strongest weights of a row, at most MAX_INTERPOLATION and none below TRUNCATION of the
// largest, scaled to the row's sum, by ascending column (the earlier column first among equals).
void Truncate(std::vector<Weight>& weights, int most)
{
    double total = 0.0, largest = 0.0;
    for (const Weight& w : weights) {
        total += w.value;
        largest = std::max(largest, std::fabs(w.value));
    }
    std::sort(weights.begin(), weights.end(), [](const Weight& a, const Weight& b) {
        return std::fabs(a.value) != std::fabs(b.value) ? std::fabs(a.value) > std::fabs(b.value) : a.column < b.column;
    });
    size_t keep = 0;
    while (keep < weights.size() && keep < static_cast<size_t>(most) &&
           std::fabs(weights[keep].value) >= CAlgebraicMultigrid::TRUNCATION * largest)
        ++keep;
    weights.resize(keep);
    double kept = 0.0;
    for (const Weight& w : weights)
        kept += w.value;
    const double scale = kept != 0.0 ? total / kept : 1.0;
    for (Weight& w : weights)
        w.value *= scale;
    std::sort(weights.begin(), weights.end(), [](const Weight& a, const Weight& b) { return a.column < b.column; });
}

// Aggressive coarsening: of the coarse cells of the first pass, those that the same pass keeps
// coarse among them, a coarse cell depending on another that it reaches by one or two strong
// couplings.
std::vector<char> Aggressive(int n, const std::vector<int>& sStart, const std::vector<int>& s,
                             const std::vector<char>& first)
{
    std::vector<int> index(static_cast<size_t>(n), -1);
    std::vector<int> cells;
    for (int i = 0; i < n; ++i)
        if (first[static_cast<size_t>(i)] == COARSE) {
            index[static_cast<size_t>(i)] = static_cast<int>(cells.size());
            cells.push_back(i);
        }
    const int m = static_cast<int>(cells.size());
    // The coarse cells that coarse cell c reaches, ascending (work: the list of its piece).
    auto reach = [&](int c, std::vector<int>& work) {
        const int i = cells[static_cast<size_t>(c)];
        work.clear();
        for (int e = sStart[static_cast<size_t>(i)]; e < sStart[static_cast<size_t>(i) + 1]; ++e) {
            const int k = s[static_cast<size_t>(e)];
            if (index[static_cast<size_t>(k)] >= 0)
                work.push_back(index[static_cast<size_t>(k)]);
            for (int f = sStart[static_cast<size_t>(k)]; f < sStart[static_cast<size_t>(k) + 1]; ++f) {
                const int j = s[static_cast<size_t>(f)];
                if (j != i && index[static_cast<size_t>(j)] >= 0)
                    work.push_back(index[static_cast<size_t>(j)]);
            }
        }
        std::sort(work.begin(), work.end());
        work.erase(std::unique(work.begin(), work.end()), work.end());
    };
    std::vector<int> start, strong;
    CountAndFill(
        m, start,
        [&](int c) {
            thread_local std::vector<int> work;
            reach(c, work);
            return static_cast<int>(work.size());
        },
        [&](size_t total) { strong.assign(total, 0); },
        [&](int c, int at) {
            thread_local std::vector<int> work;
            reach(c, work);
            std::copy(work.begin(), work.end(), strong.begin() + at);
        });
    std::vector<char> second = Split(m, start, strong);
    std::vector<char> state(static_cast<size_t>(n), FINE);
    for (int c = 0; c < m; ++c) {
        // A coarse cell that reaches no other stays coarse: nothing else could interpolate it.
        const bool alone = start[static_cast<size_t>(c)] == start[static_cast<size_t>(c) + 1];
        if (second[static_cast<size_t>(c)] == COARSE || alone)
            state[static_cast<size_t>(cells[static_cast<size_t>(c)])] = COARSE;
    }
    return state;
}

// Multipass interpolation: an F cell with strong coarse neighbours interpolates from them
// (direct interpolation), one without from the strong neighbours whose interpolation an earlier
// pass has made, through theirs; every row truncated as it is made. The weights go to `weights`
// by coarse column, `cap` entries a row at most.
template <class Rows>
void Multipass(const Rows& rows, const std::vector<int>& sStart, const std::vector<int>& s,
               const std::vector<char>& state, const std::vector<int>& coarseIndex, CappedRows& p)
{
    const int n = rows.Size();
    const size_t width = static_cast<size_t>(p.cap);
    constexpr int NOT_YET = -1;
    constexpr int NEXT_PASS = -2;
    std::vector<int> pass(static_cast<size_t>(n), NOT_YET);
    std::vector<char> next(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        if (state[static_cast<size_t>(i)] == COARSE) {
            pass[static_cast<size_t>(i)] = 0;
            p.Set(i, {{coarseIndex[static_cast<size_t>(i)], 1.0}});
        }
    std::vector<int> cells;
    for (int k = 1;; ++k) {
        // The cells of pass k: not yet interpolated, with a strong neighbour of pass k - 1.
        ForPieces(n, SETUP_PIECE, [&](int first, int last) {
            for (int i = first; i < last; ++i) {
                next[static_cast<size_t>(i)] = 0;
                if (pass[static_cast<size_t>(i)] != NOT_YET)
                    continue;
                for (int e = sStart[static_cast<size_t>(i)]; e < sStart[static_cast<size_t>(i) + 1]; ++e)
                    if (pass[static_cast<size_t>(s[static_cast<size_t>(e)])] == k - 1) {
                        next[static_cast<size_t>(i)] = 1;
                        break;
                    }
            }
        });
        cells.clear();
        for (int i = 0; i < n; ++i)
            if (next[static_cast<size_t>(i)]) {
                cells.push_back(i);
                pass[static_cast<size_t>(i)] = NEXT_PASS;
            }
        if (cells.empty())
            break;
        const int m = static_cast<int>(cells.size());
        ForPieces(m, SETUP_PIECE, [&](int begin, int end) {
            std::vector<Weight> row;
            for (int c = begin; c < end; ++c) {
                const int i = cells[static_cast<size_t>(c)];
                const int first = sStart[static_cast<size_t>(i)];
                const int last = sStart[static_cast<size_t>(i) + 1];
                // A strong neighbour whose interpolation an earlier pass made (the cells of this
                // pass are marked NEXT_PASS).
                auto done = [&](int j) {
                    const int pj = pass[static_cast<size_t>(j)];
                    return pj >= 0 && std::binary_search(s.begin() + first, s.begin() + last, j);
                };
                double diagonal = rows.Diagonal(i);
                double all = 0.0, used = 0.0;
                rows.ForEach(i, [&](int j, double a) {
                    if (a > 0.0) {
                        diagonal += a;
                        return;
                    }
                    all += a;
                    if (done(j))
                        used += a;
                });
                row.clear();
                if (used < 0.0 && diagonal > 0.0) {
                    const double alpha = all / used;
                    rows.ForEach(i, [&](int j, double a) {
                        if (!(a < 0.0) || !done(j))
                            return;
                        const double f = -alpha * a / diagonal;
                        const size_t from = static_cast<size_t>(j) * width;
                        for (size_t t = from; t < from + static_cast<size_t>(p.count[static_cast<size_t>(j)]); ++t) {
                            const int col = p.column[t];
                            const double w = f * static_cast<double>(p.value[t]);
                            auto at =
                                std::find_if(row.begin(), row.end(), [&](const Weight& x) { return x.column == col; });
                            if (at == row.end())
                                row.push_back({col, w});
                            else
                                at->value += w;
                        }
                    });
                    Truncate(row, p.cap);
                }
                p.Set(i, row);
            }
        });
        for (int i : cells)
            pass[static_cast<size_t>(i)] = k;
    }
}

// The classical interpolation of fine cell i from its strong coarse neighbours, truncated; the
// weights by coarse column go to `weights` (empty when the cell has no strong coarse neighbour).
template <class Rows>
void Interpolate(const Rows& rows, int i, const std::vector<int>& sStart, const std::vector<int>& s,
                 const std::vector<char>& state, const std::vector<int>& coarseIndex, int most,
                 std::vector<Weight>& weights, std::vector<int>& coarse)
{
    weights.clear();
    coarse.clear();
    const int first = sStart[static_cast<size_t>(i)];
    const int last = sStart[static_cast<size_t>(i) + 1];
    for (int e = first; e < last; ++e)
        if (state[static_cast<size_t>(s[static_cast<size_t>(e)])] == COARSE)
            coarse.push_back(s[static_cast<size_t>(e)]);
    if (coarse.empty())
        return;
    auto strong = [&](int j) { return std::binary_search(s.begin() + first, s.begin() + last, j); };
    auto place = [&](int j) {
        for (size_t c = 0; c < coarse.size(); ++c)
            if (coarse[c] == j)
                return static_cast<int>(c);
        return -1;
    };
    std::vector<double> sum(coarse.size(), 0.0);
    double diagonal = rows.Diagonal(i);
    rows.ForEach(i, [&](int j, double a) {
        const int c = place(j);
        if (c >= 0) {
            sum[static_cast<size_t>(c)] += a;
            return;
        }
        if (a < 0.0 && strong(j) && state[static_cast<size_t>(j)] == FINE) {
            // Shared out over i's coarse cells as j's couplings to them weigh.
            double towards = 0.0;
            rows.ForEach(j, [&](int k, double b) {
                if (b < 0.0 && place(k) >= 0)
                    towards += b;
            });
            if (towards < 0.0) {
                rows.ForEach(j, [&](int k, double b) {
                    const int ck = place(k);
                    if (b < 0.0 && ck >= 0)
                        sum[static_cast<size_t>(ck)] += a * b / towards;
                });
                return;
            }
        }
        diagonal += a;
    });
    if (!(diagonal > 0.0))
        diagonal = rows.Diagonal(i);
    for (size_t c = 0; c < coarse.size(); ++c)
        weights.push_back({coarseIndex[static_cast<size_t>(coarse[c])], -sum[c] / diagonal});
    Truncate(weights, most);
}

} // namespace

long CAlgebraicMultigrid::LevelEntries(int level) const
{
    return level == 0 ? m_fineEntries : static_cast<long>(m_levels[static_cast<size_t>(level)].column.size());
}

double CAlgebraicMultigrid::OperatorComplexity() const
{
    if (m_levels.empty())
        return 0.0;
    double all = 0.0;
    for (int l = 0; l < LevelCount(); ++l)
        all += static_cast<double>(LevelEntries(l) + LevelCells(l));
    return all / static_cast<double>(m_fineEntries + m_levels[0].size);
}

double CAlgebraicMultigrid::CycleEntries() const
{
    double entries = 0.0;
    for (int l = 0; l < LevelCount(); ++l) {
        const Level& level = m_levels[static_cast<size_t>(l)];
        // Two sweeps and a residual over half the matrix, and the interpolation both ways.
        entries +=
            2.5 * static_cast<double>(LevelEntries(l) + level.size) + 2.0 * static_cast<double>(level.pColumn.size());
    }
    return entries + static_cast<double>(m_factor.size());
}

long CAlgebraicMultigrid::Bytes() const
{
    long bytes = static_cast<long>(m_factor.size() * sizeof(double));
    for (const Level& l : m_levels) {
        bytes += static_cast<long>((l.start.size() + l.upper.size() + l.column.size() + l.pStart.size() +
                                    l.pColumn.size() + l.rStart.size() + l.rColumn.size()) *
                                   sizeof(int));
        bytes += static_cast<long>((l.value.size() + l.pValue.size() + l.rValue.size()) * sizeof(float));
        bytes += static_cast<long>((l.diagonal.size() + l.b.size() + l.x.size() + l.r.size()) * sizeof(double));
    }
    return bytes;
}

void CAlgebraicMultigrid::Clear()
{
    std::vector<Level>().swap(m_levels);
    std::vector<double>().swap(m_factor);
    m_fineEntries = 0;
}

namespace
{

// Memory that the setup's threads have freed goes back to the system, so that the levels and the
// gradient's vectors that follow do not come on top of it.
void ReleaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

template <class Rows>
bool CAlgebraicMultigrid::Coarsen(const Rows& rows, bool aggressive, int weights, Level& fine, Level& coarse)
{
    const int n = rows.Size();
    std::vector<int> sStart, s;
    StrongCouplings(rows, sStart, s, STRENGTH);
    std::vector<char> state = Split(n, sStart, s);
    if (aggressive)
        state = Aggressive(n, sStart, s, state);
    std::vector<int> coarseIndex(static_cast<size_t>(n), -1);
    int nc = 0;
    for (int i = 0; i < n; ++i)
        if (state[static_cast<size_t>(i)] == COARSE)
            coarseIndex[static_cast<size_t>(i)] = nc++;
    if (nc == 0 || nc > STAGNATION * n)
        return false;

    // P, row by row.
    {
        CappedRows p(n, weights);
        if (aggressive) {
            Multipass(rows, sStart, s, state, coarseIndex, p);
        } else {
            ForPieces(n, SETUP_PIECE, [&](int first, int last) {
                std::vector<Weight> weights;
                std::vector<int> work;
                for (int i = first; i < last; ++i) {
                    if (state[static_cast<size_t>(i)] == COARSE) {
                        p.Set(i, {{coarseIndex[static_cast<size_t>(i)], 1.0}});
                        continue;
                    }
                    Interpolate(rows, i, sStart, s, state, coarseIndex, p.cap, weights, work);
                    p.Set(i, weights);
                }
            });
        }
        std::vector<int>().swap(s);
        std::vector<int>().swap(sStart);
        std::vector<char>().swap(state);
        std::vector<int>().swap(coarseIndex);
        p.Compress(fine.pStart, fine.pColumn, fine.pValue);
    }
    // R = P^T, each row's fine cells ascending.
    fine.rStart.assign(static_cast<size_t>(nc) + 1, 0);
    for (int c : fine.pColumn)
        ++fine.rStart[static_cast<size_t>(c) + 1];
    for (size_t c = 0; c < static_cast<size_t>(nc); ++c)
        fine.rStart[c + 1] += fine.rStart[c];
    fine.rColumn.resize(fine.pColumn.size());
    fine.rValue.resize(fine.pColumn.size());
    {
        std::vector<int> next(fine.rStart.begin(), fine.rStart.end() - 1);
        for (int i = 0; i < n; ++i)
            for (int e = fine.pStart[static_cast<size_t>(i)]; e < fine.pStart[static_cast<size_t>(i) + 1]; ++e) {
                const size_t at =
                    static_cast<size_t>(next[static_cast<size_t>(fine.pColumn[static_cast<size_t>(e)])]++);
                fine.rColumn[at] = i;
                fine.rValue[at] = fine.pValue[static_cast<size_t>(e)];
            }
    }

    // A_c = R A P, coarse row by coarse row, in double: every thread sums a row's entries through
    // a table from coarse column to place, of the coarse level's size, kept clear between rows.
    coarse.size = nc;
    coarse.diagonal.assign(static_cast<size_t>(nc), 0.0);
    std::vector<double> values;
    {
        const int threads = PieceThreads(nc, SETUP_PIECE);
        std::vector<int> places(static_cast<size_t>(threads) * static_cast<size_t>(nc), -1);
        const size_t pieceCount = static_cast<size_t>((nc + SETUP_PIECE - 1) / SETUP_PIECE);
        std::vector<std::vector<Weight>> pieces(pieceCount);
        std::vector<int> lengths(static_cast<size_t>(nc), 0);
        ForPiecesOnThreads(nc, SETUP_PIECE, [&](int thread, int first, int last) {
            int* place = &places[static_cast<size_t>(thread) * static_cast<size_t>(nc)];
            std::vector<Weight>& out = pieces[static_cast<size_t>(first / SETUP_PIECE)];
            std::vector<Weight> row;
            for (int c = first; c < last; ++c) {
                row.clear();
                for (int e = fine.rStart[static_cast<size_t>(c)]; e < fine.rStart[static_cast<size_t>(c) + 1]; ++e) {
                    const int i = fine.rColumn[static_cast<size_t>(e)];
                    const double r = fine.rValue[static_cast<size_t>(e)];
                    auto spread = [&](int k, double a) {
                        const double ra = r * a;
                        for (int f = fine.pStart[static_cast<size_t>(k)]; f < fine.pStart[static_cast<size_t>(k) + 1];
                             ++f) {
                            const int col = fine.pColumn[static_cast<size_t>(f)];
                            const double v = ra * static_cast<double>(fine.pValue[static_cast<size_t>(f)]);
                            int& at = place[col];
                            if (at < 0) {
                                at = static_cast<int>(row.size());
                                row.push_back({col, v});
                            } else {
                                row[static_cast<size_t>(at)].value += v;
                            }
                        }
                    };
                    spread(i, rows.Diagonal(i));
                    rows.ForEach(i, spread);
                }
                for (const Weight& w : row)
                    place[w.column] = -1;
                std::sort(row.begin(), row.end(), [](const Weight& a, const Weight& b) { return a.column < b.column; });
                for (const Weight& w : row) {
                    if (w.column == c) {
                        coarse.diagonal[static_cast<size_t>(c)] = w.value;
                        continue;
                    }
                    out.push_back(w);
                    ++lengths[static_cast<size_t>(c)];
                }
            }
        });
        std::vector<int>().swap(places);
        coarse.start.assign(static_cast<size_t>(nc) + 1, 0);
        for (size_t c = 0; c < static_cast<size_t>(nc); ++c)
            coarse.start[c + 1] = coarse.start[c] + lengths[c];
        coarse.column.resize(static_cast<size_t>(coarse.start.back()));
        values.resize(static_cast<size_t>(coarse.start.back()));
        ForItems(static_cast<int>(pieceCount), PieceThreads(nc, SETUP_PIECE), [&](int piece) {
            size_t at = static_cast<size_t>(coarse.start[static_cast<size_t>(piece) * SETUP_PIECE]);
            for (const Weight& w : pieces[static_cast<size_t>(piece)]) {
                coarse.column[at] = w.column;
                values[at++] = w.value;
            }
        });
        std::vector<std::vector<Weight>>().swap(pieces);
    }
    ReleaseFreedMemory();
    // Exactly symmetric: each lower entry takes the value of its upper mirror. Then the
    // couplings in single precision, and the diagonals so that every row keeps its sum: the
    // rounding then changes each coupling by a relative 6e-8 at most and nothing else, so every
    // mode keeps its energy to that share, the weakest (the couplings to the ambiances) too.
    coarse.value.resize(values.size());
    coarse.upper.resize(static_cast<size_t>(nc));
    ForPieces(nc, SETUP_PIECE, [&](int first, int last) {
        for (int row = first; row < last; ++row) {
            const int begin = coarse.start[static_cast<size_t>(row)];
            const int end = coarse.start[static_cast<size_t>(row) + 1];
            double rowSum = coarse.diagonal[static_cast<size_t>(row)];
            double rounded = 0.0;
            int upper = end;
            for (int e = begin; e < end; ++e) {
                const int col = coarse.column[static_cast<size_t>(e)];
                double v = values[static_cast<size_t>(e)];
                if (col < row) {
                    const auto from = coarse.column.begin() + coarse.start[static_cast<size_t>(col)];
                    const auto to = coarse.column.begin() + coarse.start[static_cast<size_t>(col) + 1];
                    const auto mirror = std::lower_bound(from, to, row);
                    if (mirror != to && *mirror == row)
                        v = values[static_cast<size_t>(mirror - coarse.column.begin())];
                } else if (upper == end) {
                    upper = e;
                }
                rowSum += v;
                const float f = static_cast<float>(v);
                coarse.value[static_cast<size_t>(e)] = f;
                rounded += static_cast<double>(f);
            }
            coarse.upper[static_cast<size_t>(row)] = upper;
            coarse.diagonal[static_cast<size_t>(row)] = rowSum - rounded;
        }
    });
    return true;
}

template <class Rows> bool CAlgebraicMultigrid::Factorise(const Rows& rows)
{
    const int n = rows.Size();
    const size_t size = static_cast<size_t>(n);
    m_factor.assign(size * size, 0.0);
    for (int i = 0; i < n; ++i) {
        double* row = &m_factor[static_cast<size_t>(i) * size];
        row[i] = rows.Diagonal(i);
        rows.ForEach(i, [&](int j, double a) { row[j] = a; });
    }
    // L L^T in the lower part, row by row.
    for (size_t i = 0; i < size; ++i) {
        double* li = &m_factor[i * size];
        for (size_t j = 0; j <= i; ++j) {
            const double* lj = &m_factor[j * size];
            double sum = li[j];
            for (size_t k = 0; k < j; ++k)
                sum -= li[k] * lj[k];
            if (j < i) {
                li[j] = sum / lj[j];
            } else {
                if (!(sum > 0.0) || !std::isfinite(sum)) {
                    std::vector<double>().swap(m_factor);
                    return false;
                }
                li[i] = std::sqrt(sum);
            }
        }
    }
    // The upper part holds L^T for the backward substitution, row by row.
    for (size_t i = 0; i < size; ++i)
        for (size_t j = i + 1; j < size; ++j)
            m_factor[i * size + j] = m_factor[j * size + i];
    return true;
}

void CAlgebraicMultigrid::SolveCoarsest(double* x, const double* b) const
{
    const size_t n = static_cast<size_t>(m_levels.back().size);
    for (size_t i = 0; i < n; ++i) {
        const double* li = &m_factor[i * n];
        double sum = b[i];
        for (size_t k = 0; k < i; ++k)
            sum -= li[k] * x[k];
        x[i] = sum / li[i];
    }
    for (size_t i = n; i-- > 0;) {
        const double* ui = &m_factor[i * n];
        double sum = x[i];
        for (size_t k = i + 1; k < n; ++k)
            sum -= ui[k] * x[k];
        x[i] = sum / ui[i];
    }
}

bool CAlgebraicMultigrid::Setup(const CSymmetricMatrix& matrix)
{
    Clear();
    if (!matrix.HasLowerIndex())
        return false;
    m_levels.emplace_back();
    m_levels[0].size = matrix.size;
    m_fineEntries = 2L * matrix.UpperCount();
    for (;;) {
        const int l = LevelCount() - 1;
        if (m_levels[static_cast<size_t>(l)].size <= COARSEST_CELLS || l + 1 >= MAX_LEVELS)
            break;
        Level coarse;
        const bool aggressive = l < AGGRESSIVE_LEVELS;
        const bool made = l == 0 ? Coarsen(NetworkRows(matrix), aggressive, FIRST_INTERPOLATION, m_levels[0], coarse)
                                 : Coarsen(LevelRows(m_levels[static_cast<size_t>(l)]), aggressive, MAX_INTERPOLATION,
                                           m_levels[static_cast<size_t>(l)], coarse);
        if (!made) {
            Level& last = m_levels[static_cast<size_t>(l)];
            std::vector<int>().swap(last.pStart);
            std::vector<int>().swap(last.pColumn);
            std::vector<float>().swap(last.pValue);
            std::vector<int>().swap(last.rStart);
            std::vector<int>().swap(last.rColumn);
            std::vector<float>().swap(last.rValue);
            break;
        }
        m_levels.push_back(std::move(coarse));
    }
    ReleaseFreedMemory();
    // Work vectors: the residual of a level doubles as the copy of its values before a sweep.
    for (size_t l = 0; l < m_levels.size(); ++l) {
        Level& level = m_levels[l];
        const size_t n = static_cast<size_t>(level.size);
        if (l > 0) {
            level.b.assign(n, 0.0);
            level.x.assign(n, 0.0);
        }
        if (level.size > SMOOTHING_PIECE || l + 1 < m_levels.size())
            level.r.assign(n, 0.0);
    }
    // The coarsest level solved exactly when it is small.
    if (m_levels.back().size > COARSEST_CELLS)
        return true;
    return m_levels.size() == 1 ? Factorise(NetworkRows(matrix)) : Factorise(LevelRows(m_levels.back()));
}

namespace
{

// The smoothing sweeps, each over the pieces of the rows: Gauss-Seidel within a piece, the
// values of before the sweep (`before`; x itself when the rows make one piece) outside it.

// Forward from x = 0, and the residual it leaves: row i's own sweep has balanced it against the
// rows of its piece before it, so what remains are its couplings to the later rows and to the
// rows of earlier pieces.
template <class Rows> void SweepFromZero(const Rows& all, const double* b, double* x, double* r)
{
    const int n = all.Size();
    ForPieces(n, CAlgebraicMultigrid::SMOOTHING_PIECE, [all, b, x](int first, int last) {
        const Rows rows = all;
        for (int i = first; i < last; ++i) {
            double sum = b[i];
            const double inverse = 1.0 / rows.Diagonal(i);
            rows.ForLower(i, [&](int j, double a) {
                if (j >= first)
                    sum -= a * x[j];
            });
            x[i] = sum * inverse;
        }
    });
    if (!r)
        return;
    ForPieces(n, CAlgebraicMultigrid::SMOOTHING_PIECE, [all, x, r](int first, int last) {
        const Rows rows = all;
        for (int i = first; i < last; ++i) {
            double sum = 0.0;
            rows.ForLowerBelow(i, first, [&](int j, double a) { sum -= a * x[j]; });
            rows.ForUpper(i, [&](int j, double a) { sum -= a * x[j]; });
            r[i] = sum;
        }
    });
}

template <class Rows> void SweepBackward(const Rows& all, const double* b, double* x, const double* before)
{
    ForPieces(all.Size(), CAlgebraicMultigrid::SMOOTHING_PIECE, [all, b, x, before](int first, int last) {
        const Rows rows = all;
        for (int i = last - 1; i >= first; --i) {
            double sum = b[i];
            const double inverse = 1.0 / rows.Diagonal(i);
            // The rows before i still hold their values of before the sweep; the row just
            // swept comes last, which keeps the chain from row to row short.
            rows.ForLower(i, [&](int j, double a) { sum -= a * before[j]; });
            rows.ForUpperDescending(i, [&](int j, double a) { sum -= a * (j < last ? x[j] : before[j]); });
            x[i] = sum * inverse;
        }
    });
}

template <class Rows> void SweepForward(const Rows& all, const double* b, double* x, const double* before)
{
    ForPieces(all.Size(), CAlgebraicMultigrid::SMOOTHING_PIECE, [all, b, x, before](int first, int last) {
        const Rows rows = all;
        for (int i = first; i < last; ++i) {
            double sum = b[i];
            const double inverse = 1.0 / rows.Diagonal(i);
            rows.ForUpper(i, [&](int j, double a) { sum -= a * before[j]; });
            rows.ForLower(i, [&](int j, double a) { sum -= a * (j >= first ? x[j] : before[j]); });
            x[i] = sum * inverse;
        }
    });
}

// The copy of x of before a sweep: x itself when the rows make one piece.
const double* Before(int n, const double* x, double* copy)
{
    if (n <= CAlgebraicMultigrid::SMOOTHING_PIECE)
        return x;
    ForPieces(n, PRODUCT_PIECE, [&](int first, int last) { std::copy(x + first, x + last, copy + first); });
    return copy;
}

} // namespace

template <class Rows> void CAlgebraicMultigrid::Cycle(const Rows& rows, int l, const double* b, double* x) const
{
    const Level& level = m_levels[static_cast<size_t>(l)];
    const int n = level.size;
    if (l + 1 == LevelCount()) {
        if (!m_factor.empty()) {
            SolveCoarsest(x, b);
            return;
        }
        // A last level that the coarsening could not reduce further: sweeps both ways.
        SweepFromZero(rows, b, x, nullptr);
        SweepBackward(rows, b, x, Before(n, x, level.r.data()));
        SweepForward(rows, b, x, Before(n, x, level.r.data()));
        SweepBackward(rows, b, x, Before(n, x, level.r.data()));
        return;
    }
    const Level& next = m_levels[static_cast<size_t>(l) + 1];
    double* r = level.r.data();
    SweepFromZero(rows, b, x, r);
    // The residual restricted, the coarser level's correction from zero.
    ForPieces(next.size, PRODUCT_PIECE, [&](int first, int last) {
        for (int c = first; c < last; ++c) {
            double sum = 0.0;
            for (int e = level.rStart[static_cast<size_t>(c)]; e < level.rStart[static_cast<size_t>(c) + 1]; ++e)
                sum += static_cast<double>(level.rValue[static_cast<size_t>(e)]) *
                       r[level.rColumn[static_cast<size_t>(e)]];
            next.b[static_cast<size_t>(c)] = sum;
        }
    });
    Cycle(LevelRows(next), l + 1, next.b.data(), next.x.data());
    // The correction interpolated, and kept as the values of before the backward sweep.
    const bool pieces = n > SMOOTHING_PIECE;
    const double* e = next.x.data();
    ForPieces(n, PRODUCT_PIECE, [&](int first, int last) {
        for (int i = first; i < last; ++i) {
            double sum = x[i];
            for (int f = level.pStart[static_cast<size_t>(i)]; f < level.pStart[static_cast<size_t>(i) + 1]; ++f)
                sum += static_cast<double>(level.pValue[static_cast<size_t>(f)]) *
                       e[level.pColumn[static_cast<size_t>(f)]];
            x[i] = sum;
            if (pieces)
                r[i] = sum;
        }
    });
    SweepBackward(rows, b, x, pieces ? r : x);
}

void CAlgebraicMultigrid::Apply(const CSymmetricMatrix& matrix, const double* r, double* z) const
{
    if (m_levels.empty())
        return;
    Cycle(NetworkRows(matrix), 0, r, z);
}
