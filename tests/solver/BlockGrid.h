// Small helpers of the block tests: a block with a given grid of nodes.
#pragma once

#include "solver/MeshBlock.h"

#include <vector>

// Sets the nodes (and the widths between them) of the three axes and the box they span.
inline void SetGrid(CMeshBlock& block, const std::vector<float>& x, const std::vector<float>& y,
                    const std::vector<float>& z)
{
    const std::vector<float>* axes[3] = {&x, &y, &z};
    for (int a = 0; a < 3; ++a)
        block.SetNodes(a, axes[a]->data(), static_cast<int>(axes[a]->size()));
    CBox3D box(CPoint3D(x.front(), y.front(), z.front()),
               CPoint3D(x.back() - x.front(), y.back() - y.front(), z.back() - z.front()));
    block.box.SetBox(box);
}

// Nodes from origin in steps of the given widths.
inline std::vector<float> Nodes(float origin, const std::vector<float>& steps)
{
    std::vector<float> nodes{origin};
    for (float w : steps)
        nodes.push_back(nodes.back() + w);
    return nodes;
}
