#include "solver/relaxation/SweepHandover.h"

#include <cmath>

bool CSweepHandover::AfterSweep(double change, double sweepCost, double gradientRate, double stepCost)
{
    // The last WINDOW + 1 changes, oldest first.
    if (m_count <= WINDOW) {
        m_changes[m_count++] = change;
    } else {
        for (int i = 0; i < WINDOW; ++i)
            m_changes[i] = m_changes[i + 1];
        m_changes[WINDOW] = change;
    }
    m_rate = 0.0;
    if (m_count <= WINDOW)
        return false;
    const double then = m_changes[0];
    // A sweep that changes nothing has reached what the sweeps can reach; the precision test
    // ends the solve.
    if (!(change > 0.0) || !(then > 0.0))
        return false;
    m_rate = std::pow(change / then, 1.0 / WINDOW);
    if (!(m_rate < 1.0))
        return true;
    if (!(gradientRate > 0.0 && gradientRate < 1.0) || !(sweepCost > 0.0) || !(stepCost > 0.0))
        return false;
    // Decades of error per unit of work.
    return -std::log(m_rate) / sweepCost <= -std::log(gradientRate) / stepCost;
}
