// CStageTimes: where the time of a run goes, stage by stage, with the size of the last mesh and
// the sweeps of every pass; for measuring the solver, not for its users. The computation keeps
// one only when the environment variable DRAVON_STAGE_TIMES is set, and prints it then on the
// error stream at its end, so that the console of a normal run stays as it is.
//
// CStageClock charges the time of its scope to one stage. Clocks nest: an inner clock pauses the
// outer one, so every moment is charged to exactly one stage (the links built by the first sweep
// of a mesh count as link building, not as sweeps). Without the variable a clock costs one test.
#pragma once

#include <chrono>
#include <ostream>

enum StageId {
    STAGE_CONTACTS,  // the contact search between blocks
    STAGE_SIZING,    // the pass sizing with the carried-over values
    STAGE_CELLS,     // building the cells and the face meshes
    STAGE_ASSEMBLY,  // capacities, conductances, factors and the state-space files
    STAGE_LINKS,     // the exchange links of a mesh
    STAGE_SWEEPS,    // the relaxation sweeps with their boundary flows
    STAGE_NETWORK,   // the conduction network of a mesh for the converged solve
    STAGE_SETUP,     // the setup of the gradient's preconditioner on a network
    STAGE_GRADIENT,  // the converged solves: the conjugate gradient on the network
    STAGE_OUTPUT,    // results and output files
    STAGE_COUNT
};

class CStageTimes {
public:
    static constexpr int MAX_PASSES = 12;

    // Whether DRAVON_STAGE_TIMES is set (read once per process).
    static bool Requested();

    CStageTimes();

    bool enabled;
    double seconds[STAGE_COUNT] = {};
    // Sweeps of each pass (1 to 12; 0 collects the input runs of the problem matrix), and the
    // cells relaxed over all of them (each sweep counted with the cells of its mesh).
    long sweeps[MAX_PASSES + 1] = {};
    double cellSweeps = 0;
    // Steps of the conjugate gradient of each pass (0: the input runs), and the setups of its
    // preconditioner.
    long gradientSteps[MAX_PASSES + 1] = {};
    long setups[MAX_PASSES + 1] = {};
    // The last mesh: blocks, cells, grid entries (cells with the upper faces), the bytes of one
    // entry, and the exchange links.
    int blocks = 0;
    int cells = 0;
    long entries = 0;
    int entryBytes = 0;
    int links = 0;
    // The conduction network of the last mesh: its entries (the couplings of the upper part and
    // the diagonal) and the bytes they take.
    long networkEntries = 0;
    long networkBytes = 0;
    // Peak resident memory of the process when the record was made (KiB): what the meshes add
    // comes on top of it.
    long baselineKiB = 0;

    void AddSweeps(int pass, int count, int meshCells);
    void AddGradientSteps(int pass, int count);
    void AddSetups(int pass, int count);
    // The peak resident memory of the process so far, KiB.
    static long PeakKiB();
    // The stage lines, the counts and the peak memory of the process, in "name value" lines.
    void Print(std::ostream& out) const;

private:
    friend class CStageClock;
    using Clock = std::chrono::steady_clock;
    int m_current = -1;
    Clock::time_point m_since;
    void SwitchTo(int stage);
};

// A clock of no record (null) charges nothing.
class CStageClock {
public:
    CStageClock(CStageTimes* times, StageId stage);
    ~CStageClock();
    CStageClock(const CStageClock&) = delete;
    CStageClock& operator=(const CStageClock&) = delete;

private:
    CStageTimes* m_times;
    int m_previous;
};
