// Part of CBoundaryFlows (relaxation/BoundaryFlows.h): the flows block by block.
//
// The boundary flows block by block, for applying them on several threads: each block gathers
// the additions into its own entries in the order of the whole walk, so that no two threads
// write the same entry and every entry sums its flows as one thread would.
#include "solver/relaxation/BoundaryFlows.h"

void CBoundaryFlows::IndexByBlock(int blockCount)
{
    if (m_indexed && m_targetStart.size() == static_cast<size_t>(blockCount) + 1)
        return;
    m_indexed = true;
    m_targetStart.assign(static_cast<size_t>(blockCount) + 1, 0);
    // Exactly as many as the links need: no slack of an earlier index.
    std::vector<Target>().swap(m_targets);
    auto valid = [blockCount](int b) { return b >= 0 && b < blockCount; };
    // Counts first, then the links in their order.
    for (const Run& run : m_runs) {
        for (int l = run.first; l < run.first + run.count; ++l) {
            if (valid(run.block))
                ++m_targetStart[static_cast<size_t>(run.block) + 1];
            if (run.kind == CONTACT && valid(m_links[static_cast<size_t>(l)].neighbour))
                ++m_targetStart[static_cast<size_t>(m_links[static_cast<size_t>(l)].neighbour) + 1];
        }
    }
    for (int b = 0; b < blockCount; ++b)
        m_targetStart[static_cast<size_t>(b) + 1] += m_targetStart[static_cast<size_t>(b)];
    m_targets.resize(static_cast<size_t>(m_targetStart.back()));
    std::vector<int> next(m_targetStart.begin(), m_targetStart.end() - 1);
    for (int r = 0; r < static_cast<int>(m_runs.size()); ++r) {
        const Run& run = m_runs[static_cast<size_t>(r)];
        for (int l = run.first; l < run.first + run.count; ++l) {
            if (valid(run.block))
                m_targets[static_cast<size_t>(next[static_cast<size_t>(run.block)]++)] = {r, l, false};
            const int n = m_links[static_cast<size_t>(l)].neighbour;
            if (run.kind == CONTACT && valid(n))
                m_targets[static_cast<size_t>(next[static_cast<size_t>(n)]++)] = {r, l, true};
        }
    }
}

void CBoundaryFlows::ApplyInto(CDynArray<CMeshBlock>& blocks, bool imposedFluxes, int target) const
{
    if (target < 0 || static_cast<size_t>(target) + 1 >= m_targetStart.size())
        return;
    for (int t = m_targetStart[static_cast<size_t>(target)]; t < m_targetStart[static_cast<size_t>(target) + 1]; ++t) {
        const Target& at = m_targets[static_cast<size_t>(t)];
        const Run& run = m_runs[static_cast<size_t>(at.run)];
        if (blocks[run.block].EntryCount() != run.entries)
            continue;
        ApplyLink(blocks, run, m_links[static_cast<size_t>(at.link)], imposedFluxes, !at.second, at.second);
    }
}

void CBoundaryFlows::ReleaseIndex()
{
    std::vector<int>().swap(m_targetStart);
    std::vector<Target>().swap(m_targets);
    m_indexed = false;
}
