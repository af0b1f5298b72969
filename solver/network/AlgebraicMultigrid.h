// CAlgebraicMultigrid: the multigrid preconditioner of the converged solve, built from the
// network's matrix alone (classical, Ruge-Stueben coarsening), so that it serves every mesh the
// passes make, whatever its blocks, contacts and pins.
//
// Setup. Level 0 is the network's matrix K (a symmetric M-matrix: non-positive couplings, each
// diagonal at least the sum of its row's couplings). On every level:
// - Strength: cell j holds cell i strongly when -a_ij >= STRENGTH max_k (-a_ik). With the
//   threshold of 0.25 a steel cell does not depend on the insulation around it (its couplings
//   there are 10^3 to 10^4 times weaker than towards the steel), an insulation cell does depend
//   on the steel it touches, and a thin cell depends on its neighbours across the layer only;
//   the coarsening follows the conductivity and the shape of the cells without knowing either.
// - Splitting: the first pass of Ruge and Stueben, a cell on which the most undecided cells
//   depend becoming coarse (C) and the cells that depend on it fine (F), ties going to the
//   earliest in the order of a bucket list. It runs on ranges of rows fixed by the size (on
//   several threads), each with the couplings within it; a fine cell that then has no strong
//   coarse neighbour becomes coarse. So the splitting is a function of the matrix alone. A cell
//   that holds no coupling to any other (a cell coupled only to its ambiance) becomes F without
//   interpolation: the smoothing alone solves it.
// - On the first AGGRESSIVE_LEVELS levels the coarsening is aggressive: the same pass again
//   among the coarse cells, a coarse cell depending on those it reaches by one or two strong
//   couplings, keeps some one cell in five instead of one in two, and the interpolation is
//   multipass (direct from strong coarse neighbours, else through the strong neighbours an
//   earlier pass interpolated). The coarse matrices of a grid of three dimensions would
//   otherwise grow to 40 to 90 entries a row by the fourth level and double the memory.
// - Elsewhere the interpolation is the classical one, the strong F neighbours of an F cell
//   distributed over its C cells, the weak couplings added to the diagonal.
// - Every row of the interpolation is truncated (weights below TRUNCATION of the row's largest
//   dropped, at most MAX_INTERPOLATION kept, FIRST_INTERPOLATION on level 0, the row sum kept),
//   so that the coarse levels stay sparse.
// - Coarse matrix: P^T A P (Galerkin), made exactly symmetric, held in single precision with its
//   diagonal in double set from the rounded couplings and the row sums in double, so that every
//   level keeps the definiteness that its row sums (the couplings to the ambiances, weak next to
//   the conductances of the steel) give it.
// The levels end with one of at most COARSEST_CELLS cells, factorised (dense Cholesky), or where
// the coarsening stops gaining; that last level is smoothed instead.
//
// Apply (a V-cycle from zero): on every level a forward Gauss-Seidel sweep, the restriction of
// the residual, the correction of the coarser level, then a backward sweep; so M^-1 is symmetric
// and definite and serves the conjugate gradient. The sweeps run on pieces of rows fixed by the
// level's size: within a piece Gauss-Seidel, between pieces the values of before the sweep
// (hybrid Gauss-Seidel), so that the pieces can go on several threads with the results of one.
//
// Memory beyond the network's matrix (and its lower index): 70 to 80 bytes a cell, the
// interpolation and restriction (some 35), the coarse matrices (some 30) and the work vectors.
#pragma once

#include "solver/network/SymmetricMatrix.h"

#include <vector>

class CAlgebraicMultigrid
{
  public:
    static constexpr double STRENGTH = 0.25;
    static constexpr double TRUNCATION = 0.2;
    static constexpr int MAX_INTERPOLATION = 3;
    // On level 0, whose interpolation and restriction are the largest arrays of the levels: two
    // weights a row cost no step more than three on the walls (bench/README.md).
    static constexpr int FIRST_INTERPOLATION = 2;
    static constexpr int COARSEST_CELLS = 400;
    // Levels made by aggressive coarsening (and multipass interpolation), from level 0.
    static constexpr int AGGRESSIVE_LEVELS = 2;
    static constexpr int MAX_LEVELS = 25;
    // Rows per piece of a sweep.
    static constexpr int SMOOTHING_PIECE = 8192;

    // The levels for the matrix, which must have its lower index (CSymmetricMatrix::IndexLower)
    // and keep its values while the levels serve it. false when the matrix is not definite as
    // far as the setup can see (a pivot of the coarsest level that is not positive).
    bool Setup(const CSymmetricMatrix& matrix);
    // z := M^-1 r, one V-cycle with the matrix of the setup.
    void Apply(const CSymmetricMatrix& matrix, const double* r, double* z) const;
    void Clear();

    // The levels with their cells and entries (off the diagonal), level 0 first.
    int LevelCount() const { return static_cast<int>(m_levels.size()); }
    int LevelCells(int level) const { return m_levels[static_cast<size_t>(level)].size; }
    long LevelEntries(int level) const;
    // The entries of all levels over those of level 0: the operator complexity.
    double OperatorComplexity() const;
    // The matrix entries (both parts and the diagonal) and interpolation weights that one cycle
    // visits.
    double CycleEntries() const;
    // How the coarsest level is solved: factorised, else smoothed.
    bool CoarsestFactorised() const { return !m_factor.empty(); }
    // The bytes the levels hold.
    long Bytes() const;

  private:
    struct Level {
        int size = 0;
        // The coarse levels' matrix: every row's couplings (both parts, columns ascending, those
        // beyond the diagonal from upper[i]) and its diagonal; level 0 uses the network's matrix.
        std::vector<int> start;
        std::vector<int> upper;
        std::vector<int> column;
        std::vector<float> value;
        std::vector<double> diagonal;
        // Towards the next coarser level: P (this level's rows, coarse columns) and R = P^T.
        std::vector<int> pStart;
        std::vector<int> pColumn;
        std::vector<float> pValue;
        std::vector<int> rStart;
        std::vector<int> rColumn;
        std::vector<float> rValue;
        // Work vectors: the right-hand side and the correction of the level (level 0 uses the
        // caller's), and its residual, which doubles as the values of before a sweep.
        mutable std::vector<double> b;
        mutable std::vector<double> x;
        mutable std::vector<double> r;
    };

    template <class Rows> bool Coarsen(const Rows& rows, bool aggressive, int weights, Level& fine, Level& coarse);
    template <class Rows> void Cycle(const Rows& rows, int level, const double* b, double* x) const;
    template <class Rows> bool Factorise(const Rows& rows);
    void SolveCoarsest(double* x, const double* b) const;

    std::vector<Level> m_levels;
    // The dense Cholesky factor of the coarsest level, when it is small: L in the lower part, L^T
    // in the upper, row by row.
    std::vector<double> m_factor;
    long m_fineEntries = 0;
};
