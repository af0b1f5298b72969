// The data file reader on any bytes: a data file edited by hand, from an older version or cut
// short must read into a problem whose every count, index and number the computation can take,
// or stop with a code. What it reads is then used as the first mesh passes use it: the sizing of
// every block from its box, conditions and material, its cells and its face triangulations.
#include "fuzz/FuzzScratch.h"
#include "solver/ThermalProblem.h"

#include <cmath>

namespace {

void CheckFace(const CFaceCondition& c, const CThermalProblem& problem, bool input)
{
    const int count = input ? problem.inputCount : problem.outputCount;
    FuzzCheck(c.id >= -1 && c.id < count, "a face's condition is one of the problem's records");
    FuzzCheck(std::isfinite(c.flux) && std::isfinite(c.exchange) && std::isfinite(c.temperature),
              "a face's condition values are numbers");
}

// One mesh pass of the pipeline: the contacts between the blocks, the sizing of every block (one
// cell per axis in the first pass, at least two on most axes in the second, from the cells'
// refinement criteria), the cells, the face triangulations in the last pass, the start
// temperatures and the condition areas.
int MeshPass(CThermalProblem& problem, int pass, bool last)
{
    problem.pass = pass;
    if (int code = problem.BuildMeshPass(true, last))
        return code;
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        const CMeshBlock& block = problem.blocks[b];
        FuzzCheck(block.HasCells(), "every block has its cells");
        FuzzCheck(std::isfinite(block.MeanTemperature()), "a block's mean temperature is a number");
        for (int a = 0; a < 3; ++a) {
            for (int n = 0; n < block.widths[a].GetSize(); ++n)
                FuzzCheck(block.widths[a][n] > 0.0f, "every cell has a positive width");
        }
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PutFuzzFile("fuzz.don", data, size);
    CThermalProblem problem;
    problem.baseName = (FuzzFolder() + "/fuzz").c_str();
    const int code = problem.ReadDataFile();
    FuzzCheck(code != 9999, "the data file opens");
    if (code != 0)
        return 0;

    FuzzCheck(problem.materialCount > 0 && problem.materials.GetSize() == problem.materialCount + 1,
              "the materials and one default entry");
    FuzzCheck(problem.inputCount > 0 && problem.inputs.GetSize() == problem.inputCount + 1,
              "the inputs and one spare record");
    FuzzCheck(problem.outputCount >= 0 && problem.outputs.GetSize() == problem.outputCount + 1,
              "the outputs and one spare record");
    FuzzCheck(problem.blocks.GetSize() > 0, "at least one block");
    const CMaterial* first = &problem.materials[0];
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        CMeshBlock& block = problem.blocks[b];
        FuzzCheck(block.material >= first && block.material < first + problem.materialCount,
                  "a block's material is one of the listed materials");
        FuzzCheck(block.Conductivity() > 0.0f, "a block's conductivity is above 0");
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            CheckFace(block.faces[f].input, problem, true);
            for (int k = 0; k < block.faces[f].outputs.GetSize(); ++k)
                CheckFace(block.faces[f].outputs[k], problem, false);
        }
    }
    FuzzCheck(problem.ApplyConditionsToFaces(0) == 0, "the faces take the conditions that were read");
    FuzzCheck(MeshPass(problem, 1, false) == 0, "the blocks that were read mesh in one cell per axis");
    // Finer cells may be too thin for the precision of a block's coordinates: a mesh code then.
    const int second = MeshPass(problem, 2, true);
    FuzzCheck(second == 0 || second == BLOCK_AXIS_WITHOUT_CELL || second == BLOCK_TOO_MANY_CELLS,
              "the second pass meshes or ends with a mesh code");
    return 0;
}
