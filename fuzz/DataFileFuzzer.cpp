// The data file reader on any bytes: a data file edited by hand, from an older version or cut
// short must read into a problem whose every count, index and number the computation can take,
// or stop with a code. What it reads is then used as the first mesh pass uses it: one cell per
// axis from the box of each block, its cells built from the material and the face conditions.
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

// The sizing of the first pass: one cell along each axis, from the origin to the far side.
int BuildFirstMesh(CMeshBlock& block)
{
    for (int a = 0; a < 3; ++a) {
        const float ends[2] = {block.box.origin.GetAxis(a), block.box.origin.GetAxis(a) + block.box.size.GetAxis(a)};
        block.SetNodes(a, ends, 2);
    }
    if (int code = block.ComputeInitialValues())
        return code;
    if (int code = block.BuildMesh(false))
        return code;
    block.InitTemperatures(block.meanTemperature);
    block.ComputeRefinementCriteria();
    FuzzCheck(std::isfinite(block.MeanTemperature()), "a block's mean temperature is a number");
    // The last pass also triangulates the faces.
    return block.DefinitionMaillageDeFace();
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
        const int meshCode = BuildFirstMesh(block);
        FuzzCheck(meshCode == 0, "a block that was read can be meshed");
    }
    return 0;
}
