// The cell temperatures of a problem's blocks taken and put back, for solving one network from one
// start several times.
#pragma once

#include "solver/ThermalProblem.h"

#include <vector>

// Every entry's temperature, block after block.
inline std::vector<float> CellTemperatures(const CThermalProblem& p)
{
    std::vector<float> t;
    for (int b = 0; b < p.blocks.GetSize(); ++b)
        for (int e = 0; e < p.blocks[b].EntryCount(); ++e)
            t.push_back(p.blocks[b].cells[e].temperature);
    return t;
}

inline void SetCellTemperatures(CThermalProblem& p, const std::vector<float>& t)
{
    size_t at = 0;
    for (int b = 0; b < p.blocks.GetSize(); ++b)
        for (int e = 0; e < p.blocks[b].EntryCount() && at < t.size(); ++e)
            p.blocks[b].cells[e].temperature = t[at++];
}
