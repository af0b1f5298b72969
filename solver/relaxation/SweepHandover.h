// CSweepHandover: when the sweeps of a steady solve stop being worth their cost. Every solve ends
// with the conjugate gradient on the mesh's network (unless the sweeps have already reached its
// solution), so a sweep pays only while it brings the field closer per unit of work than a step
// of the gradient would.
//
// The measure: the largest relative change of a sweep falls, once the sweeps have smoothed the
// start, by a steady factor per sweep (the contraction of the relaxation). It is taken over the
// last WINDOW sweeps: rate = (change now / change WINDOW sweeps ago)^(1 / WINDOW). The gradient's
// contraction per step is the one its last solve measured (on the previous mesh or input run), or
// DEFAULT_GRADIENT_RATE before any. Costs are counted in cell updates of a sweep (some 4 ns on
// one core), from the counts of the mesh as measured by bench/dravon_network_bench: a sweep
// costs its active cells, SWEEP_BLOCK_COST for the bookkeeping of each active block and one per
// boundary link; a step of the gradient GRADIENT_CELL_COST per cell and GRADIENT_ENTRY_COST per
// coupling with the incomplete Cholesky factorisation. A step with the multigrid costs some ten
// sweeps' cell updates, but the sweeps after the first WINDOW spare it no step at all (measured
// on the wall at levels 16 and 20: 28 or 34 sweeps in the last pass, 30 steps either way), so it
// counts MULTIGRID_CELL_COST per cell, which hands over once the window is measured. Never from
// clocks, so that the handover, and with it every result, is the same on any machine and
// thread count.
//
// Hand over when log(rate) / sweep cost is no better than log(gradient rate) / step cost, or when
// the change no longer falls at all.
#pragma once

class CSweepHandover
{
  public:
    static constexpr int WINDOW = 8;
    static constexpr double DEFAULT_GRADIENT_RATE = 0.8;
    static constexpr double SWEEP_BLOCK_COST = 12.0;
    static constexpr double GRADIENT_CELL_COST = 1.0;
    static constexpr double GRADIENT_ENTRY_COST = 0.6;
    static constexpr double MULTIGRID_CELL_COST = 2.0;

    // The cost of a step of the gradient on a network of these cells and couplings.
    static double StepCost(bool multigrid, double cells, double couplings)
    {
        return multigrid ? MULTIGRID_CELL_COST * cells : GRADIENT_CELL_COST * cells + GRADIENT_ENTRY_COST * couplings;
    }

    // A new solve, or a fresh start of the measure (after the first convergence under skipping,
    // which forces further sweeps).
    void Start() { m_count = 0; }
    // After a sweep whose largest relative change is `change` and whose cost is sweepCost, with
    // the gradient's contraction per step and the cost of a step: whether to hand over now.
    bool AfterSweep(double change, double sweepCost, double gradientRate, double stepCost);
    // The contraction of the last full window; 0 before one is measured.
    double Rate() const { return m_rate; }

  private:
    double m_changes[WINDOW + 1] = {};
    int m_count = 0;
    double m_rate = 0.0;
};
