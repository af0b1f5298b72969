// CConductionNetwork: the conduction network of one mesh in double precision, in the global cell
// numbering of the state-space model (the cells of the blocks one block after the other, cell
// (i, j, k) of a block with nx, ny cells along x and y at its offset + i + nx (j + ny k)), and the
// converged solve of every steady solve on it.
//
// Where the couplings come from. Between the cells of a block: the conductances that the block
// holds for its sweeps (CMeshBlock::ComputeConductances). Towards the ambiances, between the cells
// of touching blocks and the imposed fluxes: the boundary flows of the sweeps as they gather the
// faces' exchange links (CBoundaryFlows::Walk). So the network is the one that the sweeps relax,
// whatever rules its links follow; every conductance is the sweeps' single-precision value held
// in double, and a cell's diagonal is the sum in double of its conductances. The ambient
// temperatures and the imposed flux densities are read from the faces' input records at every
// solve, as the sweeps read them: the input runs of the problem matrix change them on one
// network.
//
// A part of the network without any coupling to an ambiance (a body that only touches adiabatic
// faces and faces of imposed flux) has no solution of its own level: its solve holds one of its
// cells by a coupling of that cell's diagonal to the temperature the sweeps left it ("pin"), so
// that the part keeps its relaxed level. Such a part has a steady state only when its imposed
// flows sum to zero; otherwise the solve fails.
//
// The converged solve (Solve). The field the sweeps left is the start. It is accepted, at the
// start or after steps of the preconditioned conjugate gradient (PreconditionedGradient.h), when
// both criteria hold with margin:
//
// 1. Field: every cell within 1e-5 of the span of the exact solution. The span S is the range of
//    the ambient temperatures that the faces exchange with (types PT and DI) and of the field,
//    and at least 0.01 K (a model at one temperature has no span of its own). The error of an
//    iterate x is bounded by its residual r = b - K x: the network's matrix K is a symmetric
//    M-matrix, so the error K^-1 r obeys |e_i| <= sum_j (K^-1)_ij |r_j|, and (K^-1)_ij <= (K^-1)_jj
//    (the potential of a unit flow injected at j is largest at j) <= P_j, the resistance of the
//    path of least resistance from cell j to an ambiance (or pin), an upper bound of j's
//    resistance to the ambiances. Build finds every P_j (Dijkstra over the resistances 1/g).
//    So E = sum_j P_j |r_j| bounds the error of every cell. The iterate is accepted when E, with
//    the rounding of the residual, is at most half of 1e-5 S. The cell temperatures stored from
//    it in single precision carry their own rounding on top (at most 2^-24 |T|, some 1e-6 K at
//    room temperature), which the other half of the tolerance covers on any model whose span is
//    not far below a thousandth of its temperatures.
//
//    Rounding. The residual is formed as the heat balance of every cell, each flow g (x_l - x_j)
//    from a difference of temperatures (Balance), so that its rounding is a few units of double
//    rounding on the flows that meet in the cell, whatever the conductances. And the iterate is
//    held as a base in single precision plus a correction in double: a field held whole in double
//    leaves, even when it is the exact solution rounded, a residual of the conductances times
//    the rounding of the temperatures, which on a thin metal layer (thousands of W/K between
//    cells at nearly one temperature) lies far above the flows, and E of it above any tolerance.
//    The base starts as the sweeps' field; after every refused check the part of the correction
//    that single precision can hold moves into the base, so that the correction stays of the size
//    of the base's rounding and its own rounding is negligible.
// 2. Balance: the heat flows through the ambiances, grouped by input as the outputs group their
//    faces, balance: |sum_i Q_i| <= 0.1 x 1e-6 x max_i |Q_i|, Q_i = sum over the couplings of
//    input i of g (T_i - x_cell) plus the imposed flows of input i. The margin of 10 covers the
//    rounding of the stored flux members and of the averages (single-precision values). The
//    largest flow counts as at least 1e-6 of the flow that 0.01 K drives through all the ambiance
//    couplings, so that a model whose flows all vanish (one ambient temperature) is not held to a
//    balance finer than its rounding.
//
// E is formed from the recursively updated residual of every step; the two criteria are tested
// on the true residual at the start and whenever E has fallen to the tolerance, and by a factor
// of 4 since the last test. The solve fails (COMPUTE_NOT_BALANCED) when the gradient breaks down,
// when its iteration limit is reached (by default 2 n + 1000 steps for n cells), when E has not
// halved for twice as many steps as it took to reach its last halving (and at least 1000), or
// when a part of the network has no steady state.
#pragma once

#include "foundation/DynArray.h"
#include "solver/relaxation/BoundaryFlows.h"
#include "solver/mesh/MeshBlock.h"
#include "solver/network/SymmetricMatrix.h"

#include <future>
#include <vector>

struct CNetworkSolveOptions {
    // MULTIGRID: the multigrid where it pays, else the incomplete factorisation (KindFor).
    CPreconditionerKind preconditioner = CPreconditionerKind::MULTIGRID;
    // The multigrid at every size, for measuring and testing.
    bool multigridAlways = false;
    // A solve with the multigrid, its setup included, costs what 110 to 130 steps of the
    // factorisation do on the walls of 50,000 to 200,000 cells (bench/README.md): the multigrid
    // serves a network of at least MULTIGRID_CELLS cells on which the factorisation is expected
    // to take at least MULTIGRID_STEPS steps, expected from the last solve (its steps times the
    // cube root of the growth of the cells), and every network after one it has served.
    static constexpr int MULTIGRID_CELLS = 4096;
    static constexpr int MULTIGRID_STEPS = 130;
    CPreconditionerKind lastKind = CPreconditionerKind::JACOBI;
    int lastCells = 0;
    int lastSteps = 0;
    // The share of the dropped fill that the incomplete factorisation takes from its pivots.
    double modification = 0.95;
    // Steps of the gradient at most; 0 for the default.
    int iterationLimit = 0;

    // The defaults, or for measuring the preconditioner of DRAVON_PRECONDITIONER ("jacobi",
    // "cholesky", or "multigrid" at every size) and the modification of DRAVON_MODIFICATION (0
    // to 1).
    static CNetworkSolveOptions FromEnvironment();
    // The preconditioner that serves a network of this many cells, after the last solve.
    CPreconditionerKind KindFor(int cells) const;
    // Keeps what a solve used and took, for the next KindFor.
    void Solved(CPreconditionerKind kind, int cells, int steps);
};

// What a solve found.
struct CNetworkSolveReport {
    bool converged = false;
    int iterations = 0;
    // Iterates checked and refused.
    int refusals = 0;
    // The bound E of the field error (C, rounding included) at the start and at the end, and the
    // tolerance 1e-5 S it is held to.
    double startBound = 0.0;
    double fieldBound = 0.0;
    double fieldTolerance = 0.0;
    double span = 0.0;
    // |sum of the inputs' flows| and the largest flow of one input (W).
    double imbalance = 0.0;
    double largestFlow = 0.0;
};

class CConductionNetwork
{
  public:
    // Builds the network of the blocks' current grids and conductances and of the flows, with the
    // path resistances of the field criterion. 0, or COMPUTE_NOT_BALANCED when the couplings do
    // not form a symmetric network of non-negative conductances (the sweeps would then relax no
    // network of conduction).
    // With forMatrixFile the contacts are kept in the order of the matrix file, for
    // WriteConductanceMatrix; the solves do not need them.
    int Build(const CDynArray<CMeshBlock>& blocks, const CBoundaryFlows& flows, bool forMatrixFile = false);
    // Frees everything.
    void Clear();
    // Whether the network was built from these flows as they stand (and, when asked, for the
    // matrix file).
    bool IsBuiltFor(const CBoundaryFlows& flows, bool forMatrixFile = false) const
    {
        return m_built && m_serial == flows.Serial() && (m_forMatrixFile || !forMatrixFile);
    }
    bool IsBuilt() const { return m_built; }

    int CellCount() const { return m_matrix.size; }
    int BlockOffset(int block) const { return m_offsets[static_cast<size_t>(block)]; }
    // The matrix of the solve: K = -A, with the pins on its diagonal.
    const CSymmetricMatrix& Matrix() const { return m_matrix; }
    // The preconditioner of the options set up for the network, unless it already is (Solve
    // does it too): true when it had to be set up. Its setup serves every solve on the network,
    // the input runs of the problem matrix among them.
    bool PreparePreconditioner(const CNetworkSolveOptions& options);
    const CPreconditioner& Preconditioner() const { return m_preconditioner; }

    // The converged solve from the blocks' cell temperatures: on success the cell temperatures
    // and every flux member (inside the blocks and through their faces, as a sweep leaves them)
    // come from the converged field in double, rounded once to single precision. 0, or
    // COMPUTE_NOT_BALANCED with the blocks left as they were.
    int Solve(CDynArray<CMeshBlock>& blocks, const CBoundaryFlows& flows, bool imposedFluxes,
              const CNetworkSolveOptions& options, CNetworkSolveReport& report);

    // The pieces of the solve, for tests and measurements. The field of the blocks' cells; the
    // residual b - K x of the solve (pins holding the temperatures of `pinned`, the field the
    // solve started from), formed as Balance forms it; the bound E of the field error of a
    // residual, without rounding; the flows of the inputs.
    void LoadField(const CDynArray<CMeshBlock>& blocks, std::vector<double>& x) const;
    void StoreField(CDynArray<CMeshBlock>& blocks, const CBoundaryFlows& flows, bool imposedFluxes,
                    const std::vector<double>& x) const;
    void Residual(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes, const std::vector<double>& pinned,
                  const double* x, double* r) const;
    // Adds to r the heat flowing into every cell with the field x: for cell j the sum over its
    // couplings of g (x_l - x_j), of g (T - x_j) towards the ambiances and of g (pinned - x_j) at
    // a pin, and its imposed flows; b - K x in all. Without sources (pinned null) the ambient and
    // pinned temperatures and the imposed flows count as 0, which adds -K x. magnitudes, when
    // given, gets the sum of the magnitudes of those flows added: the rounding of each flow sum is
    // at most RowRounding() times it.
    void Balance(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes, const std::vector<double>* pinned,
                 const double* x, double* r, float* magnitudes) const;
    void Balance(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes, const std::vector<double>* pinned,
                 const float* x, double* r, float* magnitudes) const;
    double RowRounding() const;
    double FieldBound(const double* r) const;
    // P_j of the field criterion, by cell.
    const std::vector<float>& PathResistances() const
    {
        AwaitPaths();
        return m_pathResistance;
    }
    void InputFlows(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes, const double* x, double& imbalance,
                    double& largest) const;
    // The same of the field base + x, without forming it.
    void InputFlows(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes, const float* base, const double* x,
                    double& imbalance, double& largest) const;
    // Widens [low, high] by the ambient temperatures of the couplings.
    void AmbientRange(const CDynArray<CMeshBlock>& blocks, double& low, double& high) const;

    // Cells of a block with a grid; the local number (i + nx (j + ny k)) of the cell at an entry,
    // -1 for an entry that is no cell.
    static int CellsOf(const CMeshBlock& block);
    static int CellOfEntry(const CMeshBlock& block, int entry);

    // The conductance matrix A of the state-space model (cells x cells) in the entry order of
    // its file: the contacts between touching blocks (each pair of cells both ways, by block,
    // face and neighbour, then by the cells of the face), the couplings inside the blocks (each
    // cell i, j, k, k innermost, with its neighbours along x, y and z) and the diagonals, minus
    // the sum of each cell's conductances. 0 or the write's code (MATRIX_FILE_NOT_WRITTEN for a
    // network not built for the matrix file).
    int WriteConductanceMatrix(const char* fileName) const;
    // The input matrix B (cells x inputs): for every cell that exchanges with an ambiance or
    // receives an imposed flux, in the order of the cells and then of the inputs, the sum of its
    // conductances towards the faces of each input (types PT and DI) and of its cell-face areas
    // on the faces of imposed flux of each input (type NN). 0 or the write's code.
    int WriteInputMatrix(const CDynArray<CMeshBlock>& blocks, int inputCount, const char* fileName) const;

  private:
    struct Source {
        int block;
        int face;
    };
    struct AmbianceLink {
        int cell;
        int source;
        double conductance;
    };
    struct FixedFlow {
        int cell;
        int source;
        double area; // W per W/m2 of the face's flux density, heat entering the cell positive
        int pin;     // the pin of the part without ambiance that it heats, else -1
    };
    struct Pin {
        int cell;
        double conductance;
    };
    struct ContactLink {
        int p;
        int q;
        double conductance;
    };

    // The pins of the parts that no ambiance reaches; the least-resistance paths (on their own
    // thread, m_paths: AwaitPaths before any use of them).
    void FindPins();
    void FindPathResistances();
    void AwaitPaths() const;
    static constexpr int NOT_REACHED = -2;
    static constexpr int AMBIANCE_WAVE = -1;
    void CountRowTerms();
    template <class Field>
    void InputFlowsOf(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes, Field&& field, double& imbalance,
                      double& largest) const;
    template <typename Value>
    void AddBalance(const CDynArray<CMeshBlock>& blocks, bool imposedFluxes, const std::vector<double>* pinned,
                    const Value* x, double* r, float* magnitudes) const;
    bool PreconditionerCurrent(const CNetworkSolveOptions& options) const;
    bool PreconditionerReady(const CNetworkSolveOptions& options);
    bool SetUpPreconditioner(const CNetworkSolveOptions& options);

    bool m_built = false;
    bool m_forMatrixFile = false;
    unsigned m_serial = 0;
    std::vector<int> m_offsets;
    std::vector<int> m_cellCounts; // nx, ny, nz of every block
    CSymmetricMatrix m_matrix;
    std::vector<Source> m_sources;
    std::vector<AmbianceLink> m_ambiances;
    std::vector<FixedFlow> m_fixedFlows;
    std::vector<Pin> m_pins;
    // In the entry order of the matrix file.
    std::vector<ContactLink> m_contacts;
    // P_j of the field criterion, rounded up.
    std::vector<float> m_pathResistance;
    // The most flows that meet in one cell's balance.
    int m_rowTerms = 0;
    double m_ambianceConductance = 0.0;

    CPreconditioner m_preconditioner;
    bool m_preconditionerReady = false;
    CPreconditionerKind m_preconditionerAsked = CPreconditionerKind::JACOBI;
    double m_preconditionerModification = 0.0;
    // The path search of the last Build while it runs; last, so that it ends before the rest goes.
    mutable std::future<void> m_paths;
};
