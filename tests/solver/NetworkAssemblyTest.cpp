/*
 * The tests write the capacity and conductance matrices of a small two-block model to files, read
 * them back and compare them with values worked out separately. GlobalCells gives the cells in the
 * order of the matrix rows, so a position in its result is a row number. AmbianceTerms uses that
 * order to collect what each cell exchanges with the ambiances, which closes the balance of each
 * matrix row. The last test checks that a failed write comes back as a nonzero code.
 */
#include "solver/ThermalProblem.h"

#include "solver/mesh/FaceExchange.h"
#include "solver/matrices/FloatVector.h"
#include "solver/files/MatrixFile.h"
#include "solver/matrices/SparseMatrix.h"
#include "tests/solver/InputFiles.h"
#include "tests/solver/ProblemBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Two blocks touching along x with different cells, a PT, a DI and an NN face; one is glass wool.
struct TwoBlocks : ProblemBuilder {
    // Block 0 has 3 x 4 x 2 = 24 cells and block 1 has 2 x 3 x 3 = 18, so the network has 42 rows.
    // Block 1 covers y from 0.1 to 0.5 of block 0's 0.6, with cells that do not line up, so one
    // cell can link to several across the contact.
    TwoBlocks()
        : ProblemBuilder({"1.75", "0.04"},
                         {{FACE_TYPE_NH},
                          {FACE_TYPE_PT, 20.0f, 9.0f},
                          {FACE_TYPE_DI, -5.0f},
                          {FACE_TYPE_NN, 0.0f, 0.0f, 30.0f}},
                         2)
    {
        Block(0, 0, 0, 0, 0.2f, 0.6f, 0.4f, 0);
        Block(1, 0.2f, 0.1f, 0, 0.1f, 0.4f, 0.4f, 1);
        Touch(0, 3, 1);
        FaceInput(0, 2, 1);
        FaceInput(1, 3, 2);
        FaceInput(0, 4, 3);
        p.materials[0].density = "2000";
        p.materials[0].specificHeat = "1000";
        Mesh(0, 3, 4, 2);
        Mesh(1, 2, 3, 3);
        Network();
    }
};

// A file that cannot be opened counts 0 lines; a last line without a line end still counts.
int LineCount(const std::string& fileName)
{
    std::ifstream in(fileName);
    std::string line;
    int lines = 0;
    while (std::getline(in, line))
        ++lines;
    return lines;
}

// The result stays -1 when the file cannot be opened or ends before its third number.
int HeaderEntries(const std::string& fileName)
{
    std::ifstream in(fileName);
    int rows = 0, columns = 0, entries = -1;
    in >> rows >> columns >> entries;
    return entries;
}

// The cells of all blocks in their global order: block, then i fastest, then j, then k.
struct CellRef {
    int block, i, j, k;
};
// For TwoBlocks, cell (0, 1, 0) of block 0 is at position 3, its cell (0, 0, 1) at 12, and the
// first cell of block 1 at 24.
std::vector<CellRef> GlobalCells(const CThermalProblem& p)
{
    std::vector<CellRef> cells;
    for (int b = 0; b < p.blocks.GetSize(); ++b) {
        const CMeshBlock& block = p.blocks[b];
        for (int k = 0; k < block.cellCount[2]; ++k)
            for (int j = 0; j < block.cellCount[1]; ++j)
                for (int i = 0; i < block.cellCount[0]; ++i)
                    cells.push_back({b, i, j, k});
    }
    return cells;
}

// For every cell, the conductance to the ambiances and the flow it would receive from them:
// the faces towards PT and DI ambiances.
void AmbianceTerms(const CThermalProblem& p, std::vector<double>& conductance, std::vector<double>& flow)
{
    const std::vector<CellRef> cells = GlobalCells(p);
    conductance.assign(cells.size(), 0.0);
    flow.assign(cells.size(), 0.0);
    for (size_t c = 0; c < cells.size(); ++c) {
        const CMeshBlock& block = p.blocks[cells[c].block];
        const int at[3] = {cells[c].i, cells[c].j, cells[c].k};
        for (int f = 0; f < 6; ++f) {
            const int normal = CBlockFace::NormalAxis(f);
            const bool upper = CBlockFace::IsUpperFace(f);
            // Only the layer of cells against the face counts: index 0 for a lower face, the last
            // index for an upper one.
            if (!FaceExchangesWithAmbiance(block.faces[f]) || at[normal] != (upper ? block.cellCount[normal] - 1 : 0))
                continue;
            // A cell holds the conductance of its lower side, so an upper face is read one cell
            // past the last. On block 1's face 3 the cell with i = 1 reads Cell(2, j,
            // k).conductance[0].
            const float g = block.Cell(at[0] + (upper && normal == 0), at[1] + (upper && normal == 1),
                                       at[2] + (upper && normal == 2))
                                .conductance[normal];
            // Summed, not assigned, because a cell on an edge or corner can have several faces
            // towards ambiances.
            conductance[c] += g;
            flow[c] += g * block.faces[f].input.temperature;
        }
    }
}

} // namespace

TEST(NetworkAssembly, CapacityMatrixHoldsEveryCellsHeatCapacity)
{
    inputfiles::ScratchFolder folder("compute");
    TwoBlocks t;
    t.p.baseName = folder.Base().c_str();
    ASSERT_EQ(t.p.WriteCapacityMatrix(false, true), 0);
    const std::string name = folder.Base() + ".mtG";
    CSparseMatrix g;
    ASSERT_EQ(g.Read(name.c_str()), 0);
    // The matrix is diagonal: one entry per cell, and one more line in the file for the header.
    EXPECT_EQ(g.GetRows(), t.p.cellTotal);
    EXPECT_EQ(g.GetEntryCount(), t.p.cellTotal);
    EXPECT_EQ(LineCount(name), 1 + t.p.cellTotal);
    // Cell 0 of block 0: 2000 x 1000 x (0.2 / 3 x 0.15 x 0.2).
    EXPECT_NEAR(g.GetValue(0, 0), 2e6 * (0.2 / 3) * 0.15 * 0.2, 1.0);
    EXPECT_NEAR(g.GetValue(t.p.cellTotal - 1, t.p.cellTotal - 1), 2e6 * 0.05 * (0.4 / 3) * (0.4 / 3), 1.0);
    // Without transient nor writing the capacities are 0.
    ASSERT_EQ(t.p.WriteCapacityMatrix(false, false), 0);
    // Checked on the same problem after the first call, so a capacity left over from it would
    // show.
    EXPECT_EQ(t.p.blocks[0].Cell(1, 1, 1).capacity, 0.0f);
}

TEST(NetworkAssembly, ConductanceMatrixIsSymmetricAndBalanced)
{
    inputfiles::ScratchFolder folder("compute");
    TwoBlocks t;
    const std::string name = folder.Base() + ".mtA";
    ASSERT_EQ(t.p.AssembleConductanceMatrix(false, true, CTextString(name.c_str())), 0);
    EXPECT_EQ(HeaderEntries(name), LineCount(name) - 1);
    CSparseMatrix a;
    ASSERT_EQ(a.Read(name.c_str()), 0);
    ASSERT_EQ(a.GetRows(), t.p.cellTotal);
    EXPECT_TRUE(a.IsSymmetric());
    EXPECT_TRUE(a.IsDiagonalDominant(false));

    // Every row sums to minus the cell's conductance towards the ambiances: the links of the
    // sweep and the matrix are one network, its diagonals summed and written in double.
    std::vector<double> ambiance, flow;
    AmbianceTerms(t.p, ambiance, flow);
    std::vector<double> sum(static_cast<size_t>(a.GetRows()), 0.0), scale(sum);
    // The file is read a second time, entry by entry into doubles, because the 1e-11 tolerance
    // below is far finer than single precision can hold.
    CMatrixFileReader exact(name.c_str());
    int rows = 0, columns = 0, entries = 0;
    ASSERT_EQ(exact.ReadHeader(rows, columns, entries), 0);
    for (int e = 0; e < entries; ++e) {
        int r = 0, c = 0;
        double value = 0.0;
        ASSERT_EQ(exact.ReadEntry(r, c, value), 0);
        // A row number outside the matrix makes at() throw and fails the test instead of writing
        // past the vector.
        sum.at(static_cast<size_t>(r)) += value;
        scale.at(static_cast<size_t>(r)) += std::fabs(value);
    }
    int boundaryRows = 0;
    for (int r = 0; r < a.GetRows(); ++r) {
        // The tolerance follows the sum of the row's absolute values, so it is relative to the
        // conductances that cancel.
        EXPECT_NEAR(sum[r] + ambiance[r], 0.0, 1e-11 * scale[r]) << "row " << r;
        boundaryRows += ambiance[r] > 0.0;
    }
    // The 4 x 2 cells on block 0's PT face and the 3 x 3 on block 1's DI face make 17; the NN face
    // adds none.
    EXPECT_EQ(boundaryRows, 4 * 2 + 3 * 3);
    // The factors are the inverse diagonals.
    EXPECT_NEAR(t.p.blocks[0].Cell(0, 0, 0).factor, -1.0 / a.GetValue(0, 0), 1e-6 / -a.GetValue(0, 0));
}

TEST(NetworkAssembly, SolvedFieldSolvesTheWrittenMatrix)
{
    inputfiles::ScratchFolder folder("compute");
    TwoBlocks t;
    const std::string name = folder.Base() + ".mtA";
    ASSERT_EQ(t.p.AssembleConductanceMatrix(false, true, CTextString(name.c_str())), 0);
    // The 30 W/m2 on block 0's face 4 would add a source that AmbianceTerms leaves out, and the
    // residual below would not vanish.
    t.p.applyImposedFluxes = false; // the matrix carries the temperatures only
    ASSERT_EQ(t.p.TimeLoop(), 0);
    CSparseMatrix a;
    ASSERT_EQ(a.Read(name.c_str()), 0);
    const std::vector<CellRef> cells = GlobalCells(t.p);
    CFloatVector x(static_cast<int>(cells.size()));
    for (size_t c = 0; c < cells.size(); ++c)
        x[static_cast<int>(c)] = t.p.blocks[cells[c].block].Cell(cells[c].i, cells[c].j, cells[c].k).temperature;
    CFloatVector ax;
    ASSERT_EQ(ax.Multiply(a, x), 0);
    std::vector<double> ambiance, flow;
    AmbianceTerms(t.p, ambiance, flow);
    // In the steady state the links and the ambiances balance in each cell: row c of A x plus the
    // flow g x T from the ambiances is 0.
    for (size_t c = 0; c < cells.size(); ++c)
        EXPECT_NEAR(ax[static_cast<int>(c)] + flow[c], 0.0,
                    1e-5 * (std::fabs(a.GetValue(static_cast<int>(c), static_cast<int>(c))) + 1.0))
            << "cell " << c;
}

// Both writers are asked to write into a folder that does not exist; the test requires a nonzero
// code, not a particular one.
TEST(NetworkAssembly, MatrixThatCannotBeWrittenEndsTheAssembly)
{
    TwoBlocks t;
    EXPECT_NE(t.p.AssembleConductanceMatrix(false, true, CTextString("/nonexistent-folder/x.mtA")), 0);
    t.p.baseName = "/nonexistent-folder/x";
    EXPECT_NE(t.p.WriteCapacityMatrix(false, true), 0);
}
