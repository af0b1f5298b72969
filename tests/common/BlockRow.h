// A problem built in memory for measuring and checking the sweep: a row of blocks touching along
// x, 20 C held on the first X- face and 0 C on the last X+ face, the other faces without flux,
// each block meshed with its own count of cells and the network built (links to be built by the
// first sweep). Used by the kernel benchmarks and the tests of the parallel sweep.
#pragma once

#include "solver/ThermalProblem.h"

#include <sstream>
#include <vector>

class CBlockRow {
public:
    // Block b is the box from (b, 0, 0) of `size`, meshed with cells[b] + a cells along axis a
    // (uniform nodes), all its cells at 10 C.
    CBlockRow(const std::vector<int>& cells, const CPoint3D& size = CPoint3D(1.0f, 1.0f, 1.0f), const char* lambda = "2.0")
    {
        p.console = &console;
        p.materials.SetSize(2);
        p.materials[0].conductivity = lambda;
        p.materials[0].id = MATERIAL_ID_BASE;
        p.materialCount = 1;
        p.inputCount = 3;
        p.inputs.SetSize(4);
        const int types[3] = {FACE_TYPE_NH, FACE_TYPE_DI, FACE_TYPE_DI};
        const float temperatures[3] = {0.0f, 20.0f, 0.0f};
        for (int i = 0; i < 3; ++i) {
            p.inputs[i].Reset();
            p.inputs[i].id = i;
            p.inputs[i].type = types[i];
            p.inputs[i].temperature = temperatures[i];
        }
        const int count = static_cast<int>(cells.size());
        p.blocks.SetSize(count);
        for (int b = 0; b < count; ++b) {
            CMeshBlock& block = p.blocks[b];
            block.SetBox(CBox3D(CPoint3D(static_cast<float>(b) * size.x, 0.0f, 0.0f), size));
            block.material = &p.materials[0];
            block.meanTemperature = 10.0f;
            for (int f = 0; f < 6; ++f)
                block.faces[f].input = p.inputs[0];
            if (b > 0) {
                Append(p.blocks[b - 1].faces[3].neighbours, b);
                Append(block.faces[2].neighbours, b - 1);
            }
        }
        p.blocks[0].faces[2].input = p.inputs[1];
        p.blocks[count - 1].faces[3].input = p.inputs[2];
        for (int b = 0; b < count; ++b) {
            CMeshBlock& block = p.blocks[b];
            for (int a = 0; a < 3; ++a) {
                const int n = cells[static_cast<size_t>(b)] + a;
                std::vector<float> nodes;
                for (int i = 0; i <= n; ++i)
                    nodes.push_back(block.box.origin.GetAxis(a) + block.box.size.GetAxis(a) * static_cast<float>(i) / n);
                nodes.back() = block.box.origin.GetAxis(a) + block.box.size.GetAxis(a);
                block.SetNodes(a, nodes.data(), static_cast<int>(nodes.size()));
            }
            block.BuildCells();
            block.InitTemperatures(block.meanTemperature);
        }
        p.WriteCapacityMatrix(false, false);
        p.AssembleConductanceMatrix(false, false, CTextString(""));
        p.linksBuilt = false;
    }

    long CellCount() const
    {
        long cells = 0;
        for (int b = 0; b < p.blocks.GetSize(); ++b)
            cells += static_cast<long>(p.blocks[b].cellCount[0]) * p.blocks[b].cellCount[1] * p.blocks[b].cellCount[2];
        return cells;
    }

    CThermalProblem p;
    std::ostringstream console;

private:
    static void Append(CDynArray<int>& list, int value)
    {
        const int size = list.GetSize();
        list.SetSize(size + 1);
        list[size] = value;
    }
};
