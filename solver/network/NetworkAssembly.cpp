// Part of CThermalProblem (solver/ThermalProblem.h): the assembly of the network.
//
// The conduction network of a mesh: capacities, conductances (contacts between blocks included),
// diagonals and update factors of every block, and on request the capacity matrix G and the
// conductance matrix A of the state-space model (written from the mesh's CConductionNetwork).
//
// Cells are numbered block after block in the order of the block array, cell (i, j, k) of a
// block with nx, ny cells along x and y being its block's offset + i + nx (j + ny k).
#include "solver/ThermalProblem.h"

#include "solver/network/ConvergedSolve.h"

#include "solver/mesh/FaceExchange.h"
#include "solver/files/MatrixFile.h"

#include <vector>

namespace {

// The number of the first cell of every block, and the number of all cells after the last.
std::vector<int> CellOffsets(const CDynArray<CMeshBlock>& blocks)
{
    std::vector<int> offsets(static_cast<size_t>(blocks.GetSize()) + 1, 0);
    for (int b = 0; b < blocks.GetSize(); ++b) {
        const CMeshBlock& block = blocks[b];
        const int cells = block.HasCells() ? block.cellCount[0] * block.cellCount[1] * block.cellCount[2] : 0;
        offsets[b + 1] = offsets[b] + cells;
    }
    return offsets;
}

int CellNumber(const CMeshBlock& block, int offset, int i, int j, int k)
{
    return offset + i + block.cellCount[0] * (j + block.cellCount[1] * k);
}

// Calls visit(block, b, i, j, k, p) for every cell of every block in the order in which the
// matrices list them: block after block, then i, j and k, k innermost; p is the cell's number.
template <class Visit>
void ForEachCellInMatrixOrder(const CDynArray<CMeshBlock>& blocks, const std::vector<int>& offsets, Visit&& visit)
{
    for (int b = 0; b < blocks.GetSize(); ++b) {
        const CMeshBlock& block = blocks[b];
        if (!block.HasCells())
            continue;
        for (int i = 0; i < block.cellCount[0]; ++i)
            for (int j = 0; j < block.cellCount[1]; ++j)
                for (int k = 0; k < block.cellCount[2]; ++k)
                    visit(block, b, i, j, k, CellNumber(block, offsets[b], i, j, k));
    }
}

} // namespace

int CThermalProblem::WriteCapacityMatrix(bool transientRun, bool write)
{
    for (int b = 0; b < blocks.GetSize(); ++b)
        blocks[b].ComputeCapacities(transientRun || write);
    if (!write)
        return 0;

    const std::vector<int> offsets = CellOffsets(blocks);
    CMatrixFileWriter file;
    ForEachCellInMatrixOrder(blocks, offsets, [&](const CMeshBlock& block, int, int i, int j, int k, int p) {
        file.AddEntry(p, p, block.Cell(i, j, k).capacity);
    });
    const int cells = offsets.back();
    return file.Save(MatrixFileName(CTextString("G")).GetText(), cells, cells);
}

int CThermalProblem::AssembleConductanceMatrix(bool transientRun, bool write, const CTextString& fileName)
{
    const int blockCount = blocks.GetSize();
    // 1.
    for (int b = 0; b < blockCount; ++b)
        blocks[b].ComputeConductances();

    // 3. The contacts between blocks, each touching pair once, with the overlaps and the
    // coupling of the exchange links: the diagonals then hold the conductances that the links
    // exchange through.
    for (int b = 0; b < blockCount; ++b) {
        CMeshBlock& block = blocks[b];
        for (int f = 0; f < CMeshBlock::FACE_COUNT; ++f) {
            const CBlockFace& face = block.faces[f];
            const int normal = CBlockFace::NormalAxis(f);
            const int g = CBlockFace::OppositeFace(f);
            for (int l = 0; l < face.neighbours.GetSize(); ++l) {
                const int n = face.neighbours[l];
                if (n <= b || n >= blockCount)
                    continue;
                CMeshBlock& other = blocks[n];
                const float k = ContactCoupling(block, f, other);
                ForEachCellOverlap(block, f, other, [&](int u, int v, int un, int vn, float area) {
                    const float conductance = area * k;
                    block.cells[block.FaceNodeIndex(f, u, v)].conductance[normal] += conductance;
                    other.cells[other.FaceNodeIndex(g, un, vn)].conductance[normal] += conductance;
                });
            }
        }
    }

    // 5.
    for (int b = 0; b < blockCount; ++b)
        blocks[b].SumConductances();

    // 7.
    for (int b = 0; b < blockCount; ++b)
        blocks[b].InvertDiagonal(transientRun);

    // 2., 4. and 6.: the matrix A of the network that the sweeps relax, with its couplings taken
    // from the same links as theirs and its diagonals summed in double.
    if (!write)
        return 0;
    CConvergedSolve& converged = ConvergedSolve();
    const int code = converged.BuildNetwork(*this, true);
    return code != 0 ? code : converged.network.WriteConductanceMatrix(fileName.GetText());
}
