// The loops of the converged solve (and the sweeps' blocks) on several threads, with results
// that do not depend on the number of threads: a loop is cut into pieces whose bounds follow from its length alone,
// every element is computed by one thread in the order one thread would compute it, and a sum is formed piece by piece,
// the pieces' sums added in their order. The threads are those of the sweeps (DRAVON_THREADS); a loop too short to gain
// from them runs on the calling thread.
#pragma once

#include <functional>

// The elements of one piece of a sum.
constexpr int ALGEBRA_SUM_PIECE = 4096;
// The rows each thread must have at least for a loop to go on several threads;
// DRAVON_ALGEBRA_ROWS (a whole number of at least 256) replaces it, for measuring and testing.
constexpr int ALGEBRA_ROWS_PER_THREAD = 16384;
int AlgebraRowsPerThread();

// The threads for a loop over n rows.
int AlgebraThreads(long n);

// Calls body(first, last) for the pieces [first, last) of [0, n) of `piece` elements each (the
// last one shorter), on AlgebraThreads(n) threads; pieces of one call may run in any order and at
// once, so a body must write only its own elements.
void ForPieces(int n, int piece, const std::function<void(int, int)>& body);

// The same with the number (0 to PieceThreads(n, piece) - 1) of the thread that runs the piece,
// for scratch space of its own; which thread runs which piece is left to the threads.
int PieceThreads(int n, int piece);
void ForPiecesOnThreads(int n, int piece, const std::function<void(int, int, int)>& body);

// Calls body(item) for every item of [0, count) on at most `threads` threads, each item taken by
// whichever thread asks first: for work whose pieces are not equal runs of rows (the sweeps'
// blocks). Returns when every item is done.
void ForItems(int count, int threads, const std::function<void(int)>& body);

// The threads of the solver allocate from one heap, made so before its first thread starts: what
// a thread frees then serves the next allocation of any thread, instead of staying in a heap of
// its own (the heaps of threads that allocate nothing more held some 40 bytes a cell of the
// multigrid's setup, and an address-space limit counts the room every such heap reserves).
void ShareOneHeap();

// sum_i u_i v_i over [0, n), in pieces of ALGEBRA_SUM_PIECE.
double PieceDot(const double* u, const double* v, int n);
