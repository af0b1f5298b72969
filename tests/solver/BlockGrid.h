// Small helpers of the block tests: a block with a given grid of nodes.
#pragma once

#include "solver/mesh/MeshBlock.h"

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

// The cells and flows of the linear field t0 + g . x over the block, for conductivity lambda: every
// cell at the field's value at its centre, every flux member of a cell face (the block's own faces
// included) the flow -lambda g A that the field drives through it along its axis.
inline void SetLinearField(CMeshBlock& block, float lambda, float t0, const float (&g)[3])
{
    const int n[3] = {block.cellCount[0], block.cellCount[1], block.cellCount[2]};
    for (int k = 0; k <= n[2]; ++k)
        for (int j = 0; j <= n[1]; ++j)
            for (int i = 0; i <= n[0]; ++i) {
                CMeshCell& entry = block.Cell(i, j, k);
                const int at[3] = {i, j, k};
                for (int a = 0; a < 3; ++a) {
                    const int b = (a + 1) % 3, c = (a + 2) % 3;
                    entry.flux[a] = 0.0f;
                    if (at[b] < n[b] && at[c] < n[c])
                        entry.flux[a] = -lambda * g[a] * block.widths[b][at[b]] * block.widths[c][at[c]];
                }
                if (i < n[0] && j < n[1] && k < n[2]) {
                    double t = t0;
                    for (int a = 0; a < 3; ++a)
                        t += g[a] * 0.5 * (static_cast<double>(block.nodes[a][at[a]]) + block.nodes[a][at[a] + 1]);
                    entry.temperature = static_cast<float>(t);
                }
            }
}
