// Part of CThermalProblem (solver/ThermalProblem.h): the state-space model and its files.
//
// The state-space model of the meshed problem: the global cell numbering, the input matrix B, the
// output matrices H and D, the vectors U, X and S, and the columns of the problem matrix.
//
// The matrices describe the network that the relaxation solves, face for face and cell for cell:
// the cells of a face that lie towards its ambiance (all of them on a face without neighbours,
// those that no touching block covers on a face in contact) either exchange through the
// conductance stored on the face's node layer (PT, DI), or receive the imposed flux density over
// their area (NN), or are adiabatic. Heat entering a block counts positive everywhere.

#include "solver/ThermalProblem.h"

#include "solver/network/ConvergedSolve.h"

#include "solver/ComputeCodes.h"
#include "solver/mesh/FaceExchange.h"
#include "solver/matrices/FloatVector.h"
#include "solver/files/MatrixFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace
{

// Cells of a block in the global numbering: none until its grid is built.
int BlockCellCount(const CMeshBlock& block)
{
    if (!block.HasCells())
        return 0;
    return block.cellCount[0] * block.cellCount[1] * block.cellCount[2];
}

bool IsBlockCell(const CMeshBlock& block, int i, int j, int k)
{
    return BlockCellCount(block) > 0 && i >= 0 && i < block.cellCount[0] && j >= 0 && j < block.cellCount[1] &&
           k >= 0 && k < block.cellCount[2];
}

// Calls visit(block, offset, count) for every block with cells, offset being the global number
// of its first cell.
template <class Visit> void ForEachMeshedBlock(const CDynArray<CMeshBlock>& blocks, Visit&& visit)
{
    int offset = 0;
    for (int b = 0; b < blocks.GetSize(); ++b) {
        const int count = BlockCellCount(blocks[b]);
        if (count > 0)
            visit(blocks[b], offset, count);
        offset += count;
    }
}

// Calls visit(i, j, k) for every cell of a block in the order of their numbers.
template <class Visit> void ForEachCell(const CMeshBlock& block, Visit&& visit)
{
    for (int k = 0; k < block.cellCount[2]; ++k)
        for (int j = 0; j < block.cellCount[1]; ++j)
            for (int i = 0; i < block.cellCount[0]; ++i)
                visit(i, j, k);
}

// Number of the cell inside its block, x running fastest.
int LocalCellNumber(const CMeshBlock& block, int i, int j, int k)
{
    return i + block.cellCount[0] * (j + block.cellCount[1] * k);
}

// Whether cell (i, j, k) touches face f of its block (f in 0 to 5).
bool CellTouchesFace(const CMeshBlock& block, int face, int i, int j, int k)
{
    const int address[3] = {i, j, k};
    const int normal = CBlockFace::NormalAxis(face);
    const int layer = CBlockFace::IsUpperFace(face) ? block.cellCount[normal] - 1 : 0;
    return address[normal] == layer;
}

// The conductance stored for the face f of cell (i, j, k) on the face's normal axis: the cell's
// own entry for a lower face, the next entry along the normal for an upper one.
float StoredFaceConductance(const CMeshBlock& block, int face, int i, int j, int k)
{
    const int normal = CBlockFace::NormalAxis(face);
    int entry = block.EntryIndex(i, j, k);
    if (CBlockFace::IsUpperFace(face))
        entry += block.EntryStride(normal);
    return block.cells[entry].conductance[normal];
}

// What a face does with the heat of its cells towards its ambiance; Contact for a face that
// touching blocks cover whole.
enum class FaceRole { Exchange, ImposedFlux, Adiabatic, Contact };

FaceRole RoleOf(const CBlockFace& face)
{
    if (!FaceHasAmbianceCells(face))
        return FaceRole::Contact;
    if (FaceExchangesWithAmbiance(face))
        return FaceRole::Exchange;
    if (FaceHasImposedFlux(face))
        return FaceRole::ImposedFlux;
    return FaceRole::Adiabatic;
}

// The cells of the cell layer of a face that lie towards its ambiance, in (u, v) order, u outer,
// with what the output matrices need of each: the local cell number, the cell face's area and the
// stored conductance.
struct FaceCellData {
    int cell;
    float area;
    float conductance;
};

template <class Visit> void ForEachFaceCell(const CMeshBlock& block, int face, Visit&& visit)
{
    const int axisU = CBlockFace::InPlaneAxis(face, 0);
    const int axisV = CBlockFace::InPlaneAxis(face, 1);
    const int normal = CBlockFace::NormalAxis(face);
    const int nu = block.cellCount[axisU];
    const int nv = block.cellCount[axisV];
    const int layer = CBlockFace::IsUpperFace(face) ? block.cellCount[normal] - 1 : 0;
    for (int u = 0; u < nu; ++u) {
        for (int v = 0; v < nv; ++v) {
            if (!CellFacesAmbiance(block.faces[face], u, v))
                continue;
            int address[3];
            address[axisU] = u;
            address[axisV] = v;
            address[normal] = layer;
            const int i = address[0], j = address[1], k = address[2];
            visit(FaceCellData{LocalCellNumber(block, i, j, k), FaceCellArea(block, face, u, v),
                               StoredFaceConductance(block, face, i, j, k)});
        }
    }
}

// The area of the face's cells towards its ambiance: the face's own area when it touches no block.
double AmbianceArea(const CMeshBlock& block, int face)
{
    if (block.faces[face].neighbours.GetSize() == 0)
        return block.faces[face].area;
    double area = 0.0;
    ForEachFaceCell(block, face, [&](const FaceCellData& c) { area += c.area; });
    return area;
}

// Half the cell resistance across the face's cell layer per unit area: 0.5 w / lambda (m2.K/W).
float HalfCellResistance(const CMeshBlock& block, int face)
{
    const int normal = CBlockFace::NormalAxis(face);
    const int layer = CBlockFace::IsUpperFace(face) ? block.cellCount[normal] - 1 : 0;
    const float lambda = block.Conductivity();
    if (!(lambda > 0.0f))
        return 0.0f;
    return 0.5f * block.widths[normal][layer] / lambda;
}

// 1 / area for the mean of an output over its faces; 0 for an output without area, whose mean
// is 0.
double MeanFactor(const CFaceCondition& output)
{
    return output.area > 0.0f ? 1.0 / static_cast<double>(output.area) : 0.0;
}

} // namespace

CCellIndex CThermalProblem::CellFromIndex(int cell) const
{
    if (cell < 0)
        return CCellIndex();
    int offset = 0;
    for (int b = 0; b < blocks.GetSize(); ++b) {
        const CMeshBlock& block = blocks[b];
        const int count = BlockCellCount(block);
        if (cell - offset < count) {
            const int local = cell - offset;
            const int nx = block.cellCount[0];
            const int ny = block.cellCount[1];
            return CCellIndex(b, local % nx, (local / nx) % ny, local / (nx * ny));
        }
        offset += count;
    }
    return CCellIndex();
}

int CThermalProblem::IndexOfCell(const CCellIndex& cell) const
{
    if (cell.block < 0 || cell.block >= blocks.GetSize())
        return -1;
    const CMeshBlock& block = blocks[cell.block];
    if (!IsBlockCell(block, cell.i, cell.j, cell.k))
        return -1;
    int offset = 0;
    for (int b = 0; b < cell.block; ++b)
        offset += BlockCellCount(blocks[b]);
    return offset + LocalCellNumber(block, cell.i, cell.j, cell.k);
}

CCellIndex CThermalProblem::FaceCell(int block, int face, int a, int b) const
{
    if (block < 0 || block >= blocks.GetSize() || face < 0 || face >= CMeshBlock::FACE_COUNT)
        return CCellIndex();
    const CMeshBlock& m = blocks[block];
    const int normal = CBlockFace::NormalAxis(face);
    int address[3];
    address[CBlockFace::InPlaneAxis(face, 0)] = a;
    address[CBlockFace::InPlaneAxis(face, 1)] = b;
    address[normal] = CBlockFace::IsUpperFace(face) ? m.cellCount[normal] - 1 : 0;
    if (!IsBlockCell(m, address[0], address[1], address[2]))
        return CCellIndex();
    return CCellIndex(block, address[0], address[1], address[2]);
}

bool CThermalProblem::IsCellOnFace(int cell, int face) const
{
    if (face < 0 || face >= CMeshBlock::FACE_COUNT)
        return false;
    const CCellIndex c = CellFromIndex(cell);
    if (c.block < 0)
        return false;
    return CellTouchesFace(blocks[c.block], face, c.i, c.j, c.k);
}

float CThermalProblem::CellFaceValue(int cell, int face) const
{
    if (face < 0 || face >= CMeshBlock::FACE_COUNT)
        return 9999.0f;
    const CCellIndex c = CellFromIndex(cell);
    if (c.block < 0)
        return 0.0f;
    return StoredFaceConductance(blocks[c.block], face, c.i, c.j, c.k);
}

int CThermalProblem::WriteInputMatrix()
{
    // From the network that A describes, so that the two balance.
    CConvergedSolve& converged = ConvergedSolve();
    if (int code = converged.BuildNetwork(*this))
        return code;
    return converged.network.WriteInputMatrix(blocks, inputCount, MatrixFileName("B").GetText());
}

int CThermalProblem::WriteOutputMatrices()
{
    // D by (output, input), in that order; only the pairs that some face reaches.
    std::map<std::pair<int, int>, double> d;
    CMatrixFileWriter h;
    // One row of H over the cells of the block at hand, and the cells it has touched.
    std::vector<double> row;
    std::vector<int> touched;
    // The (output, face) pairs of a block, one per output record.
    std::vector<std::pair<int, int>> records;

    ForEachMeshedBlock(blocks, [&](const CMeshBlock& block, int offset, int count) {
        row.assign(static_cast<size_t>(count), 0.0);

        // Output 0 is the one that every face without an average of its own carries: its rows
        // stay 0.
        records.clear();
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            const CBlockFace& face = block.faces[f];
            if (RoleOf(face) == FaceRole::Contact)
                continue;
            for (int r = 0; r < face.outputs.GetSize(); ++r) {
                const int o = face.outputs[r].id;
                if (o > 0 && o < outputCount)
                    records.emplace_back(o, f);
            }
        }
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });

        for (size_t first = 0; first < records.size();) {
            const int o = records[first].first;
            const int type = outputs[o].type;
            size_t last = first;
            for (; last < records.size() && records[last].first == o; ++last) {
                const int f = records[last].second;
                const CBlockFace& face = block.faces[f];
                const int input = face.input.id;
                const FaceRole role = RoleOf(face);
                const double r = HalfCellResistance(block, f);
                auto addRow = [&](int cell, double value) {
                    if (row[static_cast<size_t>(cell)] == 0.0)
                        touched.push_back(cell);
                    row[static_cast<size_t>(cell)] += value;
                };
                auto addD = [&](double value) {
                    if (input >= 0 && input < inputCount)
                        d[{o, input}] += value;
                };
                if (type == FACE_TYPE_MF) {
                    // Heat flow entering through the face: g (ambient - cell), or the imposed
                    // flux density over the face.
                    if (role == FaceRole::Exchange) {
                        ForEachFaceCell(block, f, [&](const FaceCellData& c) {
                            addD(c.conductance);
                            addRow(c.cell, -static_cast<double>(c.conductance));
                        });
                    } else if (role == FaceRole::ImposedFlux) {
                        addD(AmbianceArea(block, f));
                    }
                } else if (type == FACE_TYPE_MV) {
                    // Area-weighted face temperature: the cell temperature corrected by the half
                    // cell resistance times the flow through the face.
                    if (role == FaceRole::Exchange && face.input.AmbianceType() == FACE_TYPE_DI) {
                        addD(AmbianceArea(block, f));
                    } else if (role == FaceRole::Exchange) {
                        ForEachFaceCell(block, f, [&](const FaceCellData& c) {
                            const double gr = static_cast<double>(c.conductance) * r;
                            addD(gr);
                            addRow(c.cell, c.area - gr);
                        });
                    } else {
                        ForEachFaceCell(block, f, [&](const FaceCellData& c) { addRow(c.cell, c.area); });
                        if (role == FaceRole::ImposedFlux)
                            addD(r * AmbianceArea(block, f));
                    }
                }
            }
            first = last;

            const double scale = type == FACE_TYPE_MV ? MeanFactor(outputs[o]) : 1.0;
            std::sort(touched.begin(), touched.end());
            touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
            for (int cell : touched) {
                const float value = static_cast<float>(row[static_cast<size_t>(cell)] * scale);
                // Every value the network holds is written, however small the cell: a fixed
                // threshold would drop the cells of a finely meshed or large face.
                if (value != 0.0f)
                    h.AddEntry(o, offset + cell, value);
                row[static_cast<size_t>(cell)] = 0.0;
            }
            touched.clear();
        }
    });
    if (int code = h.Save(MatrixFileName("H").GetText(), outputCount, cellTotal))
        return code;

    CMatrixFileWriter dFile;
    for (const auto& [at, sum] : d) {
        const CFaceCondition& output = outputs[at.first];
        const double scale = output.type == FACE_TYPE_MV ? MeanFactor(output) : 1.0;
        const float value = static_cast<float>(sum * scale);
        if (value != 0.0f)
            dFile.AddEntry(at.first, at.second, value);
    }
    return dFile.Save(MatrixFileName("D").GetText(), outputCount, inputCount);
}

int CThermalProblem::WriteInputVector()
{
    CFloatVector u(inputCount);
    for (int i = 0; i < inputCount; ++i) {
        const CFaceCondition& input = inputs[i];
        if (input.type == FACE_TYPE_PT || input.type == FACE_TYPE_DI)
            u[i] = input.temperature;
        else if (input.type == FACE_TYPE_NN)
            u[i] = input.flux;
    }
    return u.Write(MatrixFileName("U").GetText());
}

int CThermalProblem::WriteStateVector()
{
    CFloatVector x(cellTotal);
    ForEachMeshedBlock(blocks, [&](const CMeshBlock& block, int offset, int) {
        ForEachCell(block, [&](int i, int j, int k) {
            const int cell = offset + LocalCellNumber(block, i, j, k);
            if (cell < cellTotal)
                x[cell] = block.Cell(i, j, k).temperature;
        });
    });
    return x.Write(MatrixFileName("X").GetText());
}

int CThermalProblem::WriteOutputVector(int column)
{
    if (column >= 0) {
        // Row j of the problem matrix is output j, which stands for input j: an output beyond
        // the inputs stands for none.
        const int last = std::min(outputCount, inputCount);
        for (int o = 0; o < last; ++o) {
            const float flux = outputs[o].flux;
            if (std::fabs(flux) > 0.1f)
                problemMatrix.SetElement(o, column, flux / 200.0f);
        }
        return 0;
    }
    CFloatVector s(outputCount);
    // Output 0 has no average of its own (see WriteOutputMatrices): 0, as H and D give it.
    for (int o = 1; o < outputCount; ++o) {
        const CFaceCondition& output = outputs[o];
        if (output.type == FACE_TYPE_MF)
            s[o] = output.flux;
        else if (output.type == FACE_TYPE_MV)
            s[o] = output.temperature;
    }
    return s.Write(MatrixFileName("S").GetText());
}

int CThermalProblem::CheckProblemMatrixOutputs() const
{
    for (int b = 0; b < blocks.GetSize(); ++b) {
        for (const CBlockFace& face : blocks[b].faces) {
            if (FaceHasTemperatureAmbiance(face) && face.input.id >= outputCount)
                return COMPUTE_TOO_FEW_OUTPUTS;
        }
    }
    return 0;
}
