// Problems built in memory for the tests of the computation: materials, inputs, blocks with their
// boxes and face conditions, meshes of given counts and the network over them.
#pragma once

#include "solver/ThermalProblem.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

struct InputSpec {
    int type;
    float temperature = 0.0f;
    float exchange = 0.0f;
    float flux = 0.0f;
};

class ProblemBuilder {
public:
    // One material per conductivity, the inputs as given, blockCount blocks; every block face
    // starts with input 0, every block at 0 degC.
    ProblemBuilder(const std::vector<const char*>& conductivities, const std::vector<InputSpec>& inputSpecs,
                   int blockCount)
    {
        p.console = &console;
        p.materials.SetSize(static_cast<int>(conductivities.size()) + 1);
        for (size_t m = 0; m < conductivities.size(); ++m) {
            p.materials[static_cast<int>(m)].conductivity = conductivities[m];
            p.materials[static_cast<int>(m)].id = MATERIAL_ID_BASE + static_cast<int>(m);
        }
        p.materialCount = static_cast<int>(conductivities.size());
        p.inputCount = static_cast<int>(inputSpecs.size());
        p.inputs.SetSize(p.inputCount + 1);
        for (int i = 0; i < p.inputCount; ++i) {
            CFaceCondition& c = p.inputs[i];
            c.Reset();
            c.id = i;
            c.type = inputSpecs[i].type;
            c.temperature = inputSpecs[i].temperature;
            c.exchange = inputSpecs[i].exchange;
            c.flux = inputSpecs[i].flux;
        }
        p.blocks.SetSize(blockCount);
        p.maxIterations = 100000;
        p.precision = 1e-7f;
    }

    // Block b over the box, of material m, all faces on input 0, output records on output 0
    // (when there is one).
    void Block(int b, float x, float y, float z, float sx, float sy, float sz, int m = 0)
    {
        CMeshBlock& block = p.blocks[b];
        EXPECT_EQ(block.SetBox(CBox3D(CPoint3D(x, y, z), CPoint3D(sx, sy, sz))), 0);
        block.material = &p.materials[m];
        for (int f = 0; f < 6; ++f) {
            block.faces[f].input = p.inputs[0];
            for (int o = 0; o < CBlockFace::OUTPUT_COUNT; ++o)
                block.faces[f].outputs[o].id = p.outputs.GetSize() > 0 ? 0 : -1;
        }
    }
    void FaceInput(int b, int f, int input) { p.blocks[b].faces[f].input = p.inputs[input]; }
    // Records that face f of block b touches block n (and n's opposite face touches b).
    void Touch(int b, int f, int n)
    {
        Append(p.blocks[b].faces[f].neighbours, n);
        Append(p.blocks[n].faces[CBlockFace::OppositeFace(f)].neighbours, b);
    }
    // Uniform cells over block b's box.
    void Mesh(int b, int nx, int ny, int nz)
    {
        CMeshBlock& block = p.blocks[b];
        const int counts[3] = {nx, ny, nz};
        for (int a = 0; a < 3; ++a) {
            std::vector<float> nodes;
            for (int n = 0; n <= counts[a]; ++n)
                nodes.push_back(block.box.origin.GetAxis(a) + block.box.size.GetAxis(a) * n / counts[a]);
            nodes.back() = block.box.origin.GetAxis(a) + block.box.size.GetAxis(a);
            block.SetNodes(a, nodes.data(), static_cast<int>(nodes.size()));
        }
        EXPECT_EQ(block.BuildCells(), 0);
        block.InitTemperatures(block.meanTemperature);
    }
    // Capacities, conductances with the contacts, factors; links to be built by the next sweep.
    void Network()
    {
        EXPECT_EQ(p.WriteCapacityMatrix(false, false), 0);
        EXPECT_EQ(p.AssembleConductanceMatrix(false, false, CTextString("")), 0);
        p.linksBuilt = false;
        p.cellTotal = 0;
        for (int b = 0; b < p.blocks.GetSize(); ++b)
            p.cellTotal += p.blocks[b].cellCount[0] * p.blocks[b].cellCount[1] * p.blocks[b].cellCount[2];
    }
    // The normal-axis flow through boundary cell (u, v) of face f of block b, positive into the block.
    float FaceFlow(int b, int f, int u, int v) const
    {
        const CMeshBlock& block = p.blocks[b];
        const float q = block.cells[block.FaceNodeIndex(f, u, v)].flux[CBlockFace::NormalAxis(f)];
        return CBlockFace::IsUpperFace(f) ? -q : q;
    }
    float FaceTotal(int b, int f) const
    {
        double sum = 0.0;
        const CBlockFace& face = p.blocks[b].faces[f];
        for (int u = 0; u < face.cellCount[0]; ++u)
            for (int v = 0; v < face.cellCount[1]; ++v)
                sum += FaceFlow(b, f, u, v);
        return static_cast<float>(sum);
    }

    CThermalProblem p;
    std::ostringstream console;

private:
    static void Append(CDynArray<int>& list, int value)
    {
        const int n = list.GetSize();
        list.SetSize(n + 1);
        list[n] = value;
    }
};
