// Small hand-built problems for the tests of the state-space files: blocks with their grids,
// conditions on their faces and conductances set as the assembly leaves them, written under a
// base name of their own.
#pragma once

#include "solver/matrices/FloatVector.h"
#include "solver/matrices/SparseMatrix.h"
#include "solver/ThermalProblem.h"

#include "common/AlgebraTestHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace statespace
{

// One problem under a base name in a temporary folder of the running test; the folder goes
// with the object.
class CModel
{
  public:
    explicit CModel(int blockCount, float conductivity = 1.75f)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path() / ("statespace_" + std::string(info->test_suite_name()) +
                                                             "_" + info->name() + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        problem.baseName = (m_folder / "model").string().c_str();
        problem.materials.SetSize(1);
        problem.materials[0].conductivity = std::to_string(conductivity).c_str();
        problem.blocks.SetSize(blockCount);
        for (int b = 0; b < blockCount; ++b)
            problem.blocks[b].material = &problem.materials[0];
    }
    ~CModel() { std::filesystem::remove_all(m_folder); }
    CModel(const CModel&) = delete;
    CModel& operator=(const CModel&) = delete;

    // Input i of a type with its values; the inputs are numbered in the order they are added.
    int AddInput(int type, float temperature = 0, float flux = 0, float exchange = 0)
    {
        const int i = problem.inputCount++;
        problem.inputs.SetSize(problem.inputCount);
        CFaceCondition& input = problem.inputs[i];
        input.id = i;
        input.type = type;
        input.temperature = temperature;
        input.flux = flux;
        input.exchange = exchange;
        return i;
    }
    int AddOutput(int type, float area = 0)
    {
        const int o = problem.outputCount++;
        problem.outputs.SetSize(problem.outputCount);
        problem.outputs[o].id = o;
        problem.outputs[o].type = type;
        problem.outputs[o].area = area;
        return o;
    }

    // The grid of block b from its nodes; its cells built, every temperature and conductance 0.
    CMeshBlock& SetBlock(int b, const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& z)
    {
        CMeshBlock& block = problem.blocks[b];
        const std::vector<float>* axes[3] = {&x, &y, &z};
        for (int a = 0; a < 3; ++a)
            block.SetNodes(a, axes[a]->data(), static_cast<int>(axes[a]->size()));
        EXPECT_EQ(block.SetBox(CBox3D(CPoint3D(x.front(), y.front(), z.front()),
                                      CPoint3D(x.back() - x.front(), y.back() - y.front(), z.back() - z.front()))),
                  0);
        EXPECT_EQ(block.BuildCells(), 0);
        problem.cellTotal = 0;
        for (int i = 0; i < problem.blocks.GetSize(); ++i) {
            const CMeshBlock& m = problem.blocks[i];
            if (m.HasCells())
                problem.cellTotal += m.cellCount[0] * m.cellCount[1] * m.cellCount[2];
        }
        return block;
    }

    void SetFaceInput(int b, int face, int input) { problem.blocks[b].faces[face].input = problem.inputs[input]; }
    void SetFaceOutput(int b, int face, int record, int output)
    {
        problem.blocks[b].faces[face].SetOutputCondition(record, problem.outputs[output]);
    }
    // The conductance stored on the node layer of face f at in-face cell (u, v).
    void SetFaceConductance(int b, int face, int u, int v, float g)
    {
        CMeshBlock& block = problem.blocks[b];
        block.cells[block.FaceNodeIndex(face, u, v)].conductance[CBlockFace::NormalAxis(face)] = g;
    }

    std::string File(const char* letter) const { return problem.MatrixFileName(letter).GetText(); }
    CSparseMatrix ReadMatrix(const char* letter) const
    {
        CSparseMatrix m;
        EXPECT_EQ(m.Read(File(letter).c_str()), 0) << letter;
        return m;
    }
    CFloatVector ReadVector(const char* letter) const
    {
        CFloatVector v;
        EXPECT_EQ(v.Read(File(letter).c_str()), 0) << letter;
        return v;
    }
    const std::filesystem::path& Folder() const { return m_folder; }

    CThermalProblem problem;

  private:
    std::filesystem::path m_folder;
};

// The header's entry count against the number of entry lines that follow it.
inline void ExpectHeaderCountsItsLines(const std::string& file)
{
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << file;
    std::istringstream header(line);
    int rows = -1, columns = -1, entries = -1;
    header >> rows >> columns >> entries;
    int lines = 0;
    while (std::getline(in, line))
        ++lines;
    EXPECT_EQ(entries, lines) << file;
}

inline void WriteText(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The conductance between a cell centre and an ambiance through a cell face of area a: half the
// cell across the face (width w) in series with the surface resistance 1 / h.
inline float AmbientConductance(float a, float w, float lambda, float h)
{
    return 1.0f / (0.5f * w / (lambda * a) + 1.0f / (a * h));
}

} // namespace statespace
