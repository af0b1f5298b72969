// Part of CThermalProblem (solver/ThermalProblem.h): the pass loop and the results of a run.
//
// The whole calculation of a run: twelve mesh passes of growing density, each one finding the
// contacts, sizing and building the meshes, assembling the network and solving it; then either
// one solve per input for the problem matrix (mode 1) or the results with the mesh file and the
// values file; the averages at the end.
#include "solver/ThermalProblem.h"

#include "foundation/TextFormat.h"
#include "solver/AllocationGuard.h"
#include "solver/ComputeCodes.h"
#include "solver/mesh/FaceExchange.h"
#include "solver/InputCodes.h"
#include "solver/files/MatrixFile.h"
#include "solver/MonotonicClock.h"
#include "solver/StageTimes.h"
#include "solver/network/ConvergedSolve.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int PROGRESS_WIDTH = 40;
constexpr int PROBLEM_MATRIX_MODE = 1;

// The progress bar after step s of 12 + extra: it overwrites the previous one on the console.
void PrintProgress(std::ostream& console, int step, int extra)
{
    int filled = static_cast<int>(PROGRESS_WIDTH * step / static_cast<double>(12 + extra) + 0.001);
    if (filled < 0)
        filled = 0;
    if (filled > PROGRESS_WIDTH)
        filled = PROGRESS_WIDTH;
    console << std::string(PROGRESS_WIDTH, '\b') << std::string(static_cast<size_t>(filled), '*')
            << std::string(static_cast<size_t>(PROGRESS_WIDTH - filled), '-') << std::flush;
}

bool IsTemperatureInput(const CFaceCondition& input)
{
    return input.type == FACE_TYPE_PT || input.type == FACE_TYPE_DI;
}

} // namespace

int CThermalProblem::Compute()
{
    // The converged solve and the stage record of the run, for its time; one made beforehand (a
    // test's, with options of its own) serves and stays.
    const bool ownSolve = !solve;
    if (ownSolve)
        solve = std::make_unique<CConvergedSolve>();
    const bool ownRecord = !stageTimes && CStageTimes::Requested();
    if (ownRecord)
        stageTimes = std::make_unique<CStageTimes>();
    const int code = ComputeRun();
    if (ownSolve)
        solve.reset();
    if (ownRecord)
        stageTimes.reset();
    return code;
}

int CThermalProblem::ComputeRun()
{
    const long long start = MonotonicMilliseconds();
    RemoveOutputs();
    // The relaxation cannot step in time: a time-stepped run is refused before any mesh.
    if (transient)
        return COMPUTE_TRANSIENT_REFUSED;
    int code = ApplyConditionsToFaces(0);
    if (code != 0)
        return code;
    if (mode == 4 || mode == 5)
        *console << "Definition du maillage\n\n" << std::flush;

    // 3.
    const float requested = precision;
    passCount = 12;
    applyImposedFluxes = true;
    // The bar fills over the passes and, in mode 1, the input runs after them.
    const int progressExtra = mode == PROBLEM_MATRIX_MODE ? inputCount - 1 : 0;
    for (pass = 1; pass <= passCount; ++pass) {
        if ((code = RunMeshPass(requested)) != 0)
            return code;
        PrintProgress(*console, pass, progressExtra);
    }
    pass = passCount;
    // 4.
    precision = requested;

    if (mode == PROBLEM_MATRIX_MODE) {
        // 5. One solve per input at +100 C with every other input at -100 C, from the
        // temperatures that the sizing of the last pass carried over.
        if ((code = PrepareConditions()) != 0)
            return code;
        for (int b = 0; b < blocks.GetSize(); ++b)
            blocks[b].InitTemperatures(0.0f);
        // The runs measure the exchanges between temperatures: imposed fluxes stay out.
        applyImposedFluxes = false;
        for (int i = 0; i < inputCount; ++i) {
            precision = 9e-6f;
            if (IsTemperatureInput(inputs[i])) {
                for (int n = 0; n < inputs.GetSize(); ++n)
                    inputs[n].temperature = -100.0f;
                inputs[i].temperature = 100.0f;
                CStageClock clock(stageTimes.get(), STAGE_SWEEPS);
                const int setups = ConvergedSolve().preconditionerSetups;
                code = GuardAllocation(COMPUTE_SOLVE_MEMORY, [&] {
                    int step = ApplyConditionsToFaces(i);
                    if (step == 0)
                        step = TimeLoop();
                    return step != 0 ? step : ComputeResults(false);
                });
                if (code == 0)
                    code = GuardAllocation(MATRIX_FILE_NOT_WRITTEN, [&] { return WriteOutputVector(i); });
                if (code != 0)
                    return code;
                RecordSolve(0, setups);
            }
            PrintProgress(*console, 12 + i, progressExtra);
            if ((code = WriteMeshFile()) != 0)
                return code;
        }
        applyImposedFluxes = true;
        code = GuardAllocation(MATRIX_FILE_NOT_WRITTEN,
                               [&] { return problemMatrix.Write(MatrixFileName(CTextString("P")).GetText()); });
        if (code != 0)
            return code;
    } else {
        // 6.
        CStageClock clock(stageTimes.get(), STAGE_OUTPUT);
        if ((code = WriteMeshFile()) != 0 ||
            (code = GuardAllocation(COMPUTE_RESULT_FILE, [&] { return ComputeResults(true); })) != 0)
            return code;
    }

    // 7.
    const float seconds = static_cast<float>(MonotonicMilliseconds() - start) * 0.001f;
    *console << FormatText("\n\nTemps global de calcul : %.2f s (%d mailles)\n", static_cast<double>(seconds), cellTotal);
    // 8. and 9.
    {
        CStageClock clock(stageTimes.get(), STAGE_OUTPUT);
        if (writeMatrices && (code = GuardAllocation(MATRIX_FILE_NOT_WRITTEN, [&] { return WriteStateVector(); })) != 0)
            return code;
        if ((code = GuardAllocation(MATRIX_FILE_NOT_WRITTEN, [&] { return WriteOutputVector(-1); })) != 0)
            return code;
    }
    if (stageTimes)
        ReportStageTimes();

    // 10.
    for (int b = 0; b < blocks.GetSize(); ++b)
        blocks[b].ClearFaceMeshes();
    blocks.RemoveAll();
    boundaryFlows.Clear();
    *console << "\n" << std::flush;
    return 0;
}

int CThermalProblem::RunMeshPass(float requested)
{
    const bool last = pass == passCount;
    // Not even the last pass triangulates the block faces: the result files triangulate each free
    // face for the time of its lines, where the triangles of every face would take more memory
    // than the cells.
    int code = BuildMeshPass(true, false);
    if (code != 0)
        return code;
    // The cells have taken their carried-over temperatures; only the input runs of the problem
    // matrix take them again, after the last pass.
    if (!(mode == PROBLEM_MATRIX_MODE && last))
        for (int b = 0; b < blocks.GetSize(); ++b)
            blocks[b].initialValues.RemoveAll();
    {
        CStageClock clock(stageTimes.get(), STAGE_ASSEMBLY);
        if ((code = Assemble(last)) != 0)
            return code;
    }
    precision = PassPrecision(pass, requested);
    // The converged solve of a pass before the last keeps the criteria of the last: the sizing of
    // the next pass turns on the flows of this field, and a field held to the pass's own
    // precision moved a cell count of the bridge with seven blocks at levels 3 and 8, and its
    // flows by 4e-4 (bench/README.md).
    const int setups = ConvergedSolve().preconditionerSetups;
    {
        CStageClock clock(stageTimes.get(), STAGE_SWEEPS);
        if ((code = TimeLoop()) != 0)
            return code;
    }
    RecordSolve(pass, setups);
    // The next pass starts from it and measures its changes against it.
    for (int b = 0; b < blocks.GetSize(); ++b)
        blocks[b].meanTemperature = blocks[b].MeanTemperature();
    return 0;
}

void CThermalProblem::RecordSolve(int passOfRecord, int setupsBefore)
{
    if (!stageTimes)
        return;
    const CConvergedSolve& converged = ConvergedSolve();
    stageTimes->AddSweeps(passOfRecord, sweepCount, cellTotal);
    stageTimes->AddGradientSteps(passOfRecord, converged.report.iterations);
    stageTimes->AddSetups(passOfRecord, converged.preconditionerSetups - setupsBefore);
}

void CThermalProblem::ReportStageTimes()
{
    CStageTimes& record = *stageTimes;
    record.blocks = blocks.GetSize();
    record.cells = cellTotal;
    record.entries = 0;
    for (int b = 0; b < blocks.GetSize(); ++b)
        record.entries += blocks[b].EntryCount();
    record.entryBytes = static_cast<int>(sizeof(CMeshCell));
    record.links = boundaryFlows.LinkCount();
    const CSymmetricMatrix& matrix = ConvergedSolve().network.Matrix();
    record.networkEntries = static_cast<long>(matrix.UpperCount()) + matrix.size;
    record.networkBytes = static_cast<long>(matrix.UpperCount()) * static_cast<long>(sizeof(int) + sizeof(double)) +
                          static_cast<long>(matrix.size) * static_cast<long>(sizeof(double));
    record.Print(std::cerr);
}

float CThermalProblem::PassPrecision(int meshPass, float requested)
{
    return meshPass <= 10 ? 10.0f * requested : meshPass == 11 ? 5.0f * requested : requested;
}

void CThermalProblem::RemoveOutputs()
{
    auto remove = [](const CTextString& name) { std::remove(name.GetText()); };
    remove(FileName(CTextString("crd")));
    if (mode == PROBLEM_MATRIX_MODE) {
        remove(MatrixFileName(CTextString("P")));
        // The run rewrites the mesh file: values of an older mesh would no longer match it.
        remove(FileName(CTextString("val")));
    } else {
        for (const char* extension : {"res", "prb", "val", "msh"})
            remove(FileName(CTextString(extension)));
        for (const char* letter : {"A", "B", "H", "D", "G"})
            remove(MatrixFileName(CTextString(letter)));
        if (writeMatrices) {
            remove(MatrixFileName(CTextString("U")));
            remove(MatrixFileName(CTextString("X")));
        }
    }
    // Averages of an older run must not look like this run's if it fails.
    remove(MatrixFileName(CTextString("S")));
}

int CThermalProblem::ApplyConditionsToFaces(int /*input*/)
{
    // The face records are taken again from the conditions, without the contact marks.
    contactBoxes.clear();
    // 1.
    for (int o = 0; o < outputs.GetSize(); ++o) {
        outputs[o].flux = 0.0f;
        outputs[o].temperature = 0.0f;
    }
    // 2.
    for (int b = 0; b < blocks.GetSize(); ++b) {
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            CBlockFace& face = blocks[b].faces[f];
            if (face.input.id < 0) {
                if (inputs.GetSize() == 0)
                    return BLOCK_INPUT_UNKNOWN;
                face.input = inputs[0];
            }
            const int id = face.input.id;
            if (id < 0 || id >= inputs.GetSize())
                return BLOCK_INPUT_UNKNOWN;
            face.input = inputs[id];
            for (int r = 0; r < face.outputs.GetSize(); ++r) {
                const int o = face.outputs[r].id;
                if (o < 0)
                    continue;
                if (o >= outputs.GetSize())
                    return BLOCK_OUTPUT_UNKNOWN;
                face.outputs[r] = outputs[o];
            }
        }
    }
    return 0;
}

int CThermalProblem::BuildMeshPass(bool withContacts, bool lastPass)
{
    // A mesh that the memory does not hold is refused as one too large (whatever part of it fails).
    return GuardAllocation(BLOCK_TOO_MANY_CELLS, [&] { return BuildPassMesh(withContacts, lastPass); });
}

int CThermalProblem::BuildPassMesh(bool withContacts, bool lastPass)
{
    // The network of the last mesh goes before the new one is made.
    if (solve)
        solve->network.Clear();
    // 1.
    if (withContacts) {
        CStageClock clock(stageTimes.get(), STAGE_CONTACTS);
        std::vector<float> boxes;
        boxes.reserve(static_cast<size_t>(blocks.GetSize()) * 6);
        for (int b = 0; b < blocks.GetSize(); ++b)
            for (int a = 0; a < 3; ++a) {
                boxes.push_back(blocks[b].box.origin.GetAxis(a));
                boxes.push_back(blocks[b].box.size.GetAxis(a));
            }
        const bool same = boxes.size() == contactBoxes.size() &&
                          std::memcmp(boxes.data(), contactBoxes.data(), boxes.size() * sizeof(float)) == 0;
        if (!same || boxes.empty()) {
            FindBlockContacts(blocks);
            contactBoxes.swap(boxes);
        }
    }
    // 2.
    int code = 0;
    {
        CStageClock clock(stageTimes.get(), STAGE_SIZING);
        if ((code = SizeMeshForPass(false)) != 0)
            return code;
    }
    // 3.
    CStageClock clock(stageTimes.get(), STAGE_CELLS);
    std::int64_t cells = 0;
    std::int64_t nodes = 0;
    cellTotal = 0;
    nodeTotal = 0;
    for (int b = 0; b < blocks.GetSize(); ++b) {
        CMeshBlock& block = blocks[b];
        if ((code = block.BuildMesh(lastPass)) != 0)
            return code;
        const std::int64_t nx = block.cellCount[0];
        const std::int64_t ny = block.cellCount[1];
        const std::int64_t nz = block.cellCount[2];
        cells += nx * ny * nz;
        nodes += (nx + 1) * (ny + 1) * (nz + 1);
        // The global numbering counts cells in an int.
        if (nodes > INT_MAX)
            return BLOCK_TOO_MANY_CELLS;
    }
    cellTotal = static_cast<int>(cells);
    nodeTotal = static_cast<int>(nodes);
    // The parts of the faces in contact that touch no block, on the new grids.
    MarkAmbianceCells();
    // 4.
    if (withContacts) {
        for (int b = 0; b < blocks.GetSize(); ++b)
            blocks[b].InitTemperatures(blocks[b].meanTemperature);
        return PrepareConditions();
    }
    return 0;
}

int CThermalProblem::PrepareConditions()
{
    // 1. In the problem-matrix mode output j stands for input j: it collects the faces of input j
    // and nothing else.
    if (mode == PROBLEM_MATRIX_MODE) {
        const int code = CheckProblemMatrixOutputs();
        if (code != 0)
            return code;
        for (int o = 0; o < outputCount; ++o)
            outputs[o].SetTypeFromKey(CTextString("MF"));
        std::vector<bool> named(static_cast<size_t>(inputs.GetSize()), false);
        for (int b = 0; b < blocks.GetSize(); ++b)
            for (const CBlockFace& face : blocks[b].faces)
                if (face.input.id >= 0 && face.input.id < inputs.GetSize())
                    named[static_cast<size_t>(face.input.id)] = true;
        for (int i = 0; i < inputCount; ++i)
            if (!named[static_cast<size_t>(i)])
                inputs[i].SetTypeFromKey(CTextString("NH"));
        for (int b = 0; b < blocks.GetSize(); ++b)
            for (CBlockFace& face : blocks[b].faces) {
                for (int r = 0; r < face.outputs.GetSize(); ++r) {
                    face.outputs[r].SetTypeFromKey(CTextString("UN"));
                    face.outputs[r].id = -1;
                }
                if (FaceHasTemperatureAmbiance(face) && face.input.id >= 0 && face.input.id < outputs.GetSize() &&
                    face.outputs.GetSize() > 0)
                    face.outputs[0] = outputs[face.input.id];
            }
    }

    // 2. A face counts once per record that names a condition.
    for (int i = 0; i < inputs.GetSize(); ++i)
        inputs[i].area = 0.0f;
    for (int o = 0; o < outputs.GetSize(); ++o)
        outputs[o].area = 0.0f;
    for (int b = 0; b < blocks.GetSize(); ++b)
        for (const CBlockFace& face : blocks[b].faces) {
            if (face.input.id >= 0 && face.input.id < inputs.GetSize())
                inputs[face.input.id].area += face.area;
            for (int r = 0; r < face.outputs.GetSize(); ++r) {
                const int o = face.outputs[r].id;
                if (o >= 0 && o < outputs.GetSize())
                    outputs[o].area += face.area;
            }
        }

    // 3.
    problemMatrix.SetSize(inputCount);
    problemMatrix.SetColumns(inputCount);
    return 0;
}

int CThermalProblem::Assemble(bool lastPass)
{
    const bool write = writeMatrices && lastPass;
    // A failed allocation ends the run with the code of the part it falls in: the network, or the
    // matrix files written from it.
    int code = GuardAllocation(MATRIX_FILE_NOT_WRITTEN, [&] { return WriteCapacityMatrix(transient, write); });
    if (code == 0) {
        code = GuardAllocation(COMPUTE_NETWORK_MEMORY, [&] {
            AssembleConductanceMatrix(transient, false, CTextString());
            // The network of the converged solves, and of the matrices A and B.
            return ConvergedSolve().BuildNetwork(*this, write);
        });
    }
    if (code != 0 || !write)
        return code;
    return GuardAllocation(MATRIX_FILE_NOT_WRITTEN, [&] {
        int step = ConvergedSolve().network.WriteConductanceMatrix(MatrixFileName(CTextString("A")).GetText());
        if (step == 0)
            step = WriteInputMatrix();
        if (step == 0)
            step = WriteOutputMatrices();
        return step != 0 ? step : WriteInputVector();
    });
}

int CThermalProblem::ComputeResults(bool withFiles)
{
    for (int b = 0; b < blocks.GetSize(); ++b)
        blocks[b].ComputeFaceTemperatures();
    // The meshes the blocks hold take their values here; the values file values the faces it
    // triangulates itself.
    const int code = withFiles ? TransferToFaceMeshes() : 0;
    ComputeOutputAverages();
    if (code != 0)
        return code;
    return withFiles ? WriteValuesFile() : 0;
}

int CThermalProblem::ComputeOutputAverages()
{
    // 1.
    for (int o = 0; o < outputs.GetSize(); ++o) {
        outputs[o].flux = 0.0f;
        outputs[o].exchange = 0.0f;
        outputs[o].temperature = 0.0f;
    }
    for (int b = 0; b < blocks.GetSize(); ++b)
        for (CBlockFace& face : blocks[b].faces)
            for (int r = 0; r < face.outputs.GetSize(); ++r) {
                face.outputs[r].flux = 0.0f;
                face.outputs[r].temperature = 0.0f;
            }

    // 2. and 3. Every record of a face that names an output adds the face's heat flow (entering
    // the block counts positive) and its area-weighted face temperature to that output. The flow
    // is the one exchanged with the face's ambiance: that of its cells towards it, and none of the
    // heat that crosses a contact into another block. The sums are formed in double: an output
    // over many faces would otherwise lose the balance of its flows to the rounding of
    // single-precision sums.
    std::vector<double> outputFlow(static_cast<size_t>(outputs.GetSize()), 0.0);
    std::vector<double> outputWeighted(static_cast<size_t>(outputs.GetSize()), 0.0);
    for (int b = 0; b < blocks.GetSize(); ++b) {
        const CMeshBlock& block = blocks[b];
        if (!block.HasCells())
            continue;
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            CBlockFace& face = blocks[b].faces[f];
            if (face.outputs.GetSize() == 0)
                continue;
            const int normal = CBlockFace::NormalAxis(f);
            const float sign = CBlockFace::IsUpperFace(f) ? -1.0f : 1.0f;
            double flow = 0.0;
            double weighted = 0.0;
            for (int u = 0; u < face.cellCount[0]; ++u)
                for (int v = 0; v < face.cellCount[1]; ++v) {
                    const CMeshCell& node = block.cells[block.FaceNodeIndex(f, u, v)];
                    if (CellFacesAmbiance(face, u, v))
                        flow += sign * node.flux[normal];
                    weighted += static_cast<double>(node.faceTemperature[normal]) * FaceCellArea(block, f, u, v);
                }
            CFaceCondition& own = face.outputs[0];
            own.flux = static_cast<float>(flow);
            own.temperature = static_cast<float>(weighted);
            for (int r = 0; r < face.outputs.GetSize(); ++r) {
                const int o = face.outputs[r].id;
                if (o < 0 || o >= outputs.GetSize())
                    continue;
                outputFlow[static_cast<size_t>(o)] += flow;
                outputWeighted[static_cast<size_t>(o)] += weighted;
            }
            // The face's own means (not used further).
            own.temperature = face.area > 0.0f ? own.temperature / face.area : 0.0f;
            own.flux = face.area > 0.0f ? own.flux / face.area : 0.0f;
        }
    }

    // 4. Mean temperatures; the flows stay totals (W). An output without area has the mean 0.
    for (int o = 0; o < outputs.GetSize(); ++o) {
        outputs[o].flux = static_cast<float>(outputFlow[static_cast<size_t>(o)]);
        const double area = outputs[o].area;
        outputs[o].temperature = area > 0.0 ? static_cast<float>(outputWeighted[static_cast<size_t>(o)] / area) : 0.0f;
    }
    return 0;
}
