/*
 * Exercises a single mesh block on small grids whose results can be worked out by hand. A grid of
 * nodes and widths is set first, BuildCells turns it into one array of entries plus tables on the
 * six faces, and the temperature, flux and refinement calls then work on those entries. Each axis
 * has one entry more than it has cells: the extra upper entries carry the node position and the
 * flux through the last cell's upper face, but no temperature or volume. Calls that can fail
 * return 0 or a code, here 131 and 132 for a box, 145 and 146 for a grid and 990 for a face. Order
 * matters where temperatures are carried to a new grid, because the old cells are read before
 * BuildCells overwrites them.
 */
#include "solver/mesh/MeshBlock.h"

#include "tests/common/TestFolder.h"
#include "tests/solver/BlockGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace {

// The last three numbers are extents, not the opposite corner: Box(1, 2, 3, 0.2f, 0.3f, 0.4f) ends
// at x = 1.2.
CBox3D Box(float x, float y, float z, float sx, float sy, float sz)
{
    return CBox3D(CPoint3D(x, y, z), CPoint3D(sx, sy, sz));
}

// The checks do not stop the test, so a wrong point reports all of its wrong coordinates at once.
// The tolerance is a few float steps, which means that an expected 0 must be met almost exactly.
void ExpectPoint(const CPoint3D& p, float x, float y, float z, const char* what)
{
    EXPECT_FLOAT_EQ(p.x, x) << what;
    EXPECT_FLOAT_EQ(p.y, y) << what;
    EXPECT_FLOAT_EQ(p.z, z) << what;
}

// A block of nx = 2, ny = 3, nz = 4 cells of unequal widths.
void MakeGrid234(CMeshBlock& block)
{
    // The node counts 3, 4 and 5 all differ, so an exchange of two axes shows in counts, strides
    // and indices. Entries number 60, cells 24.
    SetGrid(block, {0.0f, 0.1f, 0.3f}, {1.0f, 1.2f, 1.25f, 1.5f}, {-0.5f, -0.4f, -0.2f, 0.0f, 0.4f});
}

} // namespace

TEST(MeshBlock, ABlockWithoutCellsIsLeftAsItIs)
{
    // A block before its first mesh: every operation of the relaxation and of the results has
    // nothing to work on, changes nothing and reports nothing.
    CMeshBlock block;
    EXPECT_FALSE(block.HasCells());
    EXPECT_EQ(block.EntryCount(), 0);
    // A start value other than 0 shows both a sweep that resets the largest change and one that
    // raises it.
    double largest = 0.25;
    EXPECT_EQ(block.ComputeConductances(), 0);
    EXPECT_EQ(block.ComputeCapacities(true), 0);
    EXPECT_EQ(block.SumConductances(), 0);
    EXPECT_EQ(block.InvertDiagonal(false), 0);
    EXPECT_EQ(block.ClearBoundaryFluxes(), 0);
    EXPECT_EQ(block.RelaxSweep(false, largest), 0);
    EXPECT_EQ(block.ComputeFaceTemperatures(), 0);
    EXPECT_EQ(block.TransferToFaceMesh(), 0);
    EXPECT_EQ(largest, 0.25);
    EXPECT_FALSE(block.HasCells());
    EXPECT_EQ(block.EntryCount(), 0);
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(block.faces[f].mesh.vertices.GetSize(), 0) << "face " << f;

    // An address that nothing set is no cell.
    const CCellIndex unset;
    EXPECT_EQ(unset.block, -1);
    EXPECT_EQ(unset.i, -1);
    EXPECT_EQ(unset.j, -1);
    EXPECT_EQ(unset.k, -1);

    // An entry stays near fifteen floats and a point.
    EXPECT_LE(sizeof(CMeshCell), 15 * sizeof(float) + sizeof(CPoint3D) + 8);
}

// Faces are tested in order and the first failure decides the code: 131 for the thickness, 132 for
// the area. A y extent of -1 passes the thickness of face 0 (z = 1) but fails its area, 1 * -1, so
// 132 is returned before face 4 could refuse the thickness with 131.
TEST(MeshBlock, SetBoxStoresExtentsAndChecksThemFaceByFace)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* name;
        CBox3D box;
        int code;
    };
    const Row rows[] = {
        {"plain box", Box(1, 2, 3, 0.2f, 0.3f, 0.4f), 0},
        {"0.5 mm along z", Box(0, 0, 0, 1, 1, 0.0005f), 131},
        {"0.5 mm along x", Box(0, 0, 0, 0.0005f, 1, 1), 131},
        {"0.5 mm along y", Box(0, 0, 0, 1, 0.0005f, 1), 131},
        // The float nearest 0.0009 lies below the double limit.
        {"0.9 mm as a float", Box(0, 0, 0, 0.0009f, 1, 1), 131},
        {"0.91 mm", Box(0, 0, 0, 0.00091f, 1, 1), 0},
        {"negative z extent", Box(0, 0, 0, 1, 1, -1), 131},
        {"negative y extent, caught by the xy area", Box(0, 0, 0, 1, -1, 1), 132},
        // Faces 0 and 1 (x y) are tested before faces 2 and 3 could fail on thickness.
        {"small xy face", Box(0, 0, 0, 0.001f, 0.0008f, 1), 132},
        {"small yz face", Box(0, 0, 0, 1, 0.001f, 0.00089f), 131},
        {"small yz face, thick enough", Box(0, 0, 0, 1, 0.00095f, 0.00094f), 132},
        {"z extent not a number", Box(0, 0, 0, 1, 1, nan), 131},
        {"y extent not a number, caught by the xy area", Box(0, 0, 0, 1, nan, 1), 132},
        {"infinite z extent", Box(0, 0, 0, 1, 1, inf), 131},
        {"infinite x extent, caught by the xy area", Box(0, 0, 0, inf, 1, 1), 132},
        {"area beyond floats", Box(0, 0, 0, 1e30f, 1e30f, 1), 132},
    };
    for (const Row& r : rows) {
        CMeshBlock block;
        EXPECT_EQ(block.SetBox(r.box), r.code) << r.name;
        // Stored before the tests, on every face.
        const CPoint3D& s = r.box.size;
        // Faces come in pairs across one axis: 0 and 1 across z, 2 and 3 across x, 4 and 5 across
        // y. The thickness is the block's extent across the pair, the area the product of the
        // other two extents.
        const float thickness[6] = {s.z, s.z, s.x, s.x, s.y, s.y};
        const float area[6] = {s.x * s.y, s.x * s.y, s.y * s.z, s.y * s.z, s.x * s.z, s.x * s.z};
        for (int f = 0; f < 6; ++f) {
            // NaN compares unequal even to itself, so an equality check would fail on a value that
            // was stored correctly.
            if (std::isnan(thickness[f])) {
                EXPECT_TRUE(std::isnan(block.faces[f].thickness)) << r.name << " face " << f;
            } else {
                EXPECT_EQ(block.faces[f].thickness, thickness[f]) << r.name << " face " << f;
            }
            // Areas that are not a number are left out here, while infinite ones are still
            // compared, since infinity equals itself.
            if (!std::isnan(area[f])) {
                EXPECT_EQ(block.faces[f].area, area[f]) << r.name << " face " << f;
            }
        }
        EXPECT_EQ(block.box.origin.x, r.box.origin.x) << r.name;
        EXPECT_EQ(block.box.origin.z, r.box.origin.z) << r.name;
        EXPECT_EQ(block.box.size.x, r.box.size.x) << r.name;
    }

    // The corners are not derived here.
    CMeshBlock block;
    CBox3D box = Box(1, 1, 1, 1, 1, 1);
    // The box spans 1 to 2 on each axis, so a corner at 0 can be neither a copied nor a derived
    // one.
    box.ComputeCorners();
    ASSERT_EQ(block.SetBox(box), 0);
    ExpectPoint(block.box.corners[7], 0, 0, 0, "corner 7");
}

TEST(MeshBlock, BuildCellsLaysOutEveryEntry)
{
    CMeshBlock block;
    MakeGrid234(block);
    // Must be set before BuildCells, which starts every cell at this temperature.
    block.meanTemperature = 12.5f;
    ASSERT_EQ(block.BuildCells(), 0);
    EXPECT_EQ(block.cellCount[0], 2);
    EXPECT_EQ(block.cellCount[1], 3);
    EXPECT_EQ(block.cellCount[2], 4);
    ASSERT_TRUE(block.HasCells());
    ASSERT_EQ(block.EntryCount(), 3 * 4 * 5);
    // A step along x is 1 entry, along y nx + 1 = 3, along z (nx + 1) * (ny + 1) = 12. Cell (1, 2,
    // 3) is therefore entry 1 + 2 * 3 + 3 * 12 = 43.
    EXPECT_EQ(block.EntryStride(0), 1);
    EXPECT_EQ(block.EntryStride(1), 3);
    EXPECT_EQ(block.EntryStride(2), 12);

    for (int k = 0; k <= 4; ++k)
        for (int j = 0; j <= 3; ++j)
            for (int i = 0; i <= 2; ++i) {
                const CMeshCell& cell = block.Cell(i, j, k);
                EXPECT_EQ(&cell, &block.cells[i + 3 * (j + 4 * k)]);
                EXPECT_EQ(cell.position.x, block.nodes[0][i]);
                EXPECT_EQ(cell.position.y, block.nodes[1][j]);
                EXPECT_EQ(cell.position.z, block.nodes[2][k]);
                // An entry stands for a cell only if it lies below the cell count on all three
                // axes. The others must hold zero temperature and volume, so that sums over the
                // whole array do not pick them up.
                const bool isCell = i < 2 && j < 3 && k < 4;
                EXPECT_EQ(cell.temperature, isCell ? 12.5f : 0.0f) << i << " " << j << " " << k;
                // Compared exactly, and a float product can depend on the order of its factors: x,
                // then y, then z.
                const float volume = isCell ? block.widths[0][i] * block.widths[1][j] * block.widths[2][k] : 0.0f;
                EXPECT_EQ(cell.volume, volume) << i << " " << j << " " << k;
                for (int a = 0; a < 3; ++a) {
                    EXPECT_EQ(cell.flux[a], 0.0f);
                    EXPECT_EQ(cell.conductance[a], 0.0f);
                }
            }
    EXPECT_FLOAT_EQ(block.Cell(1, 0, 3).volume, 0.2f * 0.2f * 0.4f);
}

TEST(MeshBlock, BuildCellsSetsTheFacesCountsLayersAndLinkTables)
{
    struct Row {
        // The face's own axes u and v are x and y on faces 0 and 1, z and y on faces 2 and 3, x
        // and z on faces 4 and 5. The third count runs along the axis that the face is
        // perpendicular to.
        int nu, nv, normal;
        // The node layer is the plane of the face itself, the cell layer the cells that touch it.
        // Both are 0 on a lower face; on an upper one they are n and n - 1, so face 1 with nz = 4
        // has nodes at 4 and cells at 3.
        int nodeLayer, cellLayer;
    };
    // nx = 2, ny = 3, nz = 4.
    const Row rows[6] = {
        {2, 3, 4, 0, 0}, {2, 3, 4, 4, 3}, {4, 3, 2, 0, 0}, {4, 3, 2, 2, 1}, {2, 4, 3, 0, 0}, {2, 4, 3, 3, 2},
    };
    CMeshBlock block;
    MakeGrid234(block);
    ASSERT_EQ(block.BuildCells(), 0);
    for (int f = 0; f < 6; ++f) {
        const CBlockFace& face = block.faces[f];
        EXPECT_EQ(face.cellCount[0], rows[f].nu) << "face " << f;
        EXPECT_EQ(face.cellCount[1], rows[f].nv) << "face " << f;
        EXPECT_EQ(face.cellCount[2], rows[f].normal) << "face " << f;
        EXPECT_EQ(face.nodeLayer, rows[f].nodeLayer) << "face " << f;
        EXPECT_EQ(face.cellLayer, rows[f].cellLayer) << "face " << f;
        // One list per face cell, for instance 4 * 3 = 12 on face 3. The test stops here on a
        // mismatch because the loop below indexes the lists by this count.
        ASSERT_EQ(face.LinkListCount(), rows[f].nu * rows[f].nv) << "face " << f;
        for (int l = 0; l < face.LinkListCount(); ++l)
            EXPECT_EQ(face.links[l].GetSize(), 0) << "face " << f;
        EXPECT_EQ(face.hasLinks, 0) << "face " << f;
    }
    // Face 3 (X+), u along z and v along y: node (nx, v, u), cell (nx - 1, v, u).
    EXPECT_EQ(block.FaceNodeIndex(3, 1, 2), block.EntryIndex(2, 2, 1));
    // The node is entry 2 + 3 * (2 + 4 * 1) = 20 and the cell 19. On an upper face the two differ
    // by one stride of the axis across it: 1 here, 3 on face 5, 12 on face 1.
    EXPECT_EQ(block.FaceCellIndex(3, 1, 2), block.EntryIndex(1, 2, 1));
    // Face 5 (Y+), u along x and v along z.
    EXPECT_EQ(block.FaceNodeIndex(5, 1, 2), block.EntryIndex(1, 3, 2));
    EXPECT_EQ(block.FaceCellIndex(5, 1, 2), block.EntryIndex(1, 2, 2));
    EXPECT_EQ(block.FaceNodeIndex(0, 1, 2), block.EntryIndex(1, 2, 0));
    EXPECT_EQ(block.FaceCellIndex(1, 1, 2), block.EntryIndex(1, 2, 3));
}

TEST(MeshBlock, RebuildingReusesStorageAndStartsEveryEntryAfresh)
{
    CMeshBlock block;
    MakeGrid234(block);
    ASSERT_EQ(block.BuildCells(), 0);
    // Every entry is soiled, the upper ones too, so that a value surviving the rebuild is noticed
    // wherever it lies.
    for (int e = 0; e < block.EntryCount(); ++e) {
        CMeshCell& c = block.cells[e];
        c.faceTemperature[1] = 3.0f;
        c.cornerTemperature = 4.0f;
        c.criterion = 5.0f;
        c.capacity = 6.0f;
        c.factor = 7.0f;
        c.flux[2] = 8.0f;
        c.temperature = 9.0f;
        c.volume = 10.0f;
    }
    // The link and the flag are set separately, and a rebuild has to clear both.
    block.faces[1].AddLink(0, 0, CCellLink());
    block.faces[1].hasLinks = 1;
    const CMeshCell* storage = block.cells.GetData();

    SetGrid(block, {0.0f, 0.3f}, {1.0f, 1.5f}, {0.0f, 0.2f, 0.4f});
    block.meanTemperature = 1.0f;
    ASSERT_EQ(block.BuildCells(), 0);
    // The new grid needs 12 entries where 60 were held, so the array is reused. An address of an
    // entry kept across a rebuild can thus stay valid and yet mean a different cell.
    EXPECT_EQ(block.cells.GetData(), storage);
    ASSERT_EQ(block.EntryCount(), 2 * 2 * 3);
    for (int e = 0; e < block.EntryCount(); ++e) {
        const CMeshCell& c = block.cells[e];
        EXPECT_EQ(c.faceTemperature[1], 0.0f) << "entry " << e;
        EXPECT_EQ(c.cornerTemperature, 0.0f) << "entry " << e;
        EXPECT_EQ(c.criterion, 0.0f) << "entry " << e;
        EXPECT_EQ(c.capacity, 0.0f) << "entry " << e;
        EXPECT_EQ(c.factor, 0.0f) << "entry " << e;
        EXPECT_EQ(c.flux[2], 0.0f) << "entry " << e;
    }
    EXPECT_EQ(block.Cell(0, 0, 1).temperature, 1.0f);
    // Entry (1, 0, 1) lies beyond the single cell on x, so the mean temperature must not reach it.
    EXPECT_EQ(block.Cell(1, 0, 1).temperature, 0.0f);
    EXPECT_EQ(block.faces[1].Links(0, 0).GetSize(), 0);
    EXPECT_EQ(block.faces[1].hasLinks, 0);
    EXPECT_EQ(block.faces[1].nodeLayer, 2);
}

TEST(MeshBlock, BuildCellsRefusesAnAxisWithoutCells)
{
    CMeshBlock block;
    MakeGrid234(block);
    ASSERT_EQ(block.BuildCells(), 0);
    // The earlier mesh and its link give the refusal below something to clear.
    block.faces[0].AddLink(0, 0, CCellLink());

    // One node on y: x keeps its new count, y gets 0, z keeps the previous one.
    SetGrid(block, {0.0f, 0.1f, 0.2f, 0.3f}, {1.0f}, {0.0f, 0.5f});
    EXPECT_EQ(block.BuildCells(), 145);
    EXPECT_EQ(block.cellCount[0], 3);
    EXPECT_EQ(block.cellCount[1], 0);
    EXPECT_EQ(block.cellCount[2], 4);
    // After the refusal the counts mix two grids, 3 and 0 from the new one and 4 from the old.
    // HasCells, not the counts, tells whether there is anything to work on.
    EXPECT_FALSE(block.HasCells());
    EXPECT_EQ(block.EntryCount(), 0);
    EXPECT_EQ(block.faces[0].LinkListCount(), 0);
    EXPECT_EQ(block.BuildMesh(true), 145);

    // No node at all.
    CMeshBlock empty;
    EXPECT_EQ(empty.BuildCells(), 145);
    // The count is the number of nodes less one, hence -1 without nodes, and the axes after the
    // refused one are not looked at.
    EXPECT_EQ(empty.cellCount[0], -1);

    // Widths that do not cover the nodes.
    CMeshBlock uneven;
    MakeGrid234(uneven);
    // The four nodes on y still give three cells, so only the shortened widths can cause the
    // refusal.
    uneven.widths[1].SetSize(2);
    EXPECT_EQ(uneven.BuildCells(), 145);
    EXPECT_FALSE(uneven.HasCells());
}

TEST(MeshBlock, BuildCellsRefusesAGridTooLargeForItsArrays)
{
    // 2001^3 entries do not fit an int: refused before anything is allocated.
    std::vector<float> many(2001);
    for (size_t n = 0; n < many.size(); ++n)
        many[n] = 0.001f * static_cast<float>(n);
    CMeshBlock block;
    SetGrid(block, many, many, many);
    // 2001 * 2001 = 4,004,001 still fits an int; the third factor takes the product to
    // 8,012,006,001, beyond 2,147,483,647. The test of the size therefore cannot rest on an int
    // product.
    EXPECT_EQ(block.BuildCells(), 146);
    EXPECT_FALSE(block.HasCells());
    EXPECT_EQ(block.EntryCount(), 0);
    // The carried values would need 2000^3 floats: refused as well, with or without cells.
    EXPECT_EQ(block.ComputeInitialValues(), 146);
    EXPECT_EQ(block.initialValues.GetSize(), 0);
    // The first block had no cells to carry from and was refused all the same, so the size is
    // tested ahead of that. This one has two cells, which covers the path with values to carry.
    CMeshBlock built;
    SetGrid(built, {0.0f, 1.0f, 2.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    ASSERT_EQ(built.BuildCells(), 0);
    SetGrid(built, many, many, many);
    EXPECT_EQ(built.ComputeInitialValues(), 146);
    EXPECT_EQ(built.initialValues.GetSize(), 0);
}

TEST(MeshBlock, MilCellGivesTheCentreOfTheCellOrOfOneOfItsFaces)
{
    CMeshBlock block;
    // The nodes are multiples of a quarter, so the midpoints expected below are exact floats and
    // can be compared without tolerance.
    SetGrid(block, {1.0f, 1.5f, 3.0f}, {2.0f, 2.25f, 2.75f}, {-1.0f, 0.0f, 0.5f});
    ASSERT_EQ(block.BuildCells(), 0);
    struct Row {
        // -1 asks for the cell's centre. A face from 0 to 5 moves only the coordinate across it,
        // from the middle to the lower or upper node.
        int face;
        float x, y, z;
    };
    // Cell (1, 0, 1) spans x 1.5 .. 3, y 2 .. 2.25, z 0 .. 0.5.
    const Row rows[] = {
        {-1, 2.25f, 2.125f, 0.25f}, {0, 2.25f, 2.125f, 0.0f}, {1, 2.25f, 2.125f, 0.5f}, {2, 1.5f, 2.125f, 0.25f},
        {3, 3.0f, 2.125f, 0.25f},   {4, 2.25f, 2.0f, 0.25f},  {5, 2.25f, 2.25f, 0.25f},
    };
    for (const Row& r : rows) {
        CPoint3D out;
        block.MilCell(r.face, 1, 0, 1, out);
        EXPECT_EQ(out.x, r.x) << "face " << r.face;
        EXPECT_EQ(out.y, r.y) << "face " << r.face;
        EXPECT_EQ(out.z, r.z) << "face " << r.face;
    }
    // Face 1 of the top cell lies on the block's upper z face.
    CPoint3D top;
    block.MilCell(1, 0, 1, 1, top);
    EXPECT_EQ(top.z, 0.5f);

    // An entry that is no cell gives its node; an address outside the grid leaves out alone.
    CPoint3D node;
    block.MilCell(-1, 2, 1, 2, node);
    ExpectPoint(node, 3.0f, 2.25f, 0.5f, "node of an upper entry");
    CPoint3D untouched(7, 8, 9);
    // Each index has to be checked against its own axis: i = 3 on a grid of three nodes would
    // otherwise compute to entry 3, which exists but is (0, 1, 0).
    block.MilCell(-1, 3, 0, 0, untouched);
    ExpectPoint(untouched, 7, 8, 9, "outside");
    block.MilCell(-1, 0, -1, 0, untouched);
    ExpectPoint(untouched, 7, 8, 9, "negative");
}

TEST(MeshBlock, MilCellOfAnUnknownFaceComplainsAndWaitsForAKey)
{
    CMeshBlock block;
    SetGrid(block, {1.0f, 1.5f, 3.0f}, {2.0f, 2.25f, 2.75f}, {-1.0f, 0.0f, 0.5f});
    ASSERT_EQ(block.BuildCells(), 0);

    // The key comes from a file standing in for the console.
    const CTestFolder folder("milcell");
    // mkstemp writes the final name over the six X's, so the string must be modifiable.
    std::string name = folder.File("keyXXXXXX");
    const int fd = mkstemp(name.data());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "xy", 2), 2);
    // Writing left the offset at the end of the file, where a read would find no key.
    lseek(fd, 0, SEEK_SET);
    std::fflush(stdin);
    // Keeps the real standard input so that it can be put back. The exchange is made on descriptor
    // 0, beneath the stdin stream, whose buffered input is dropped first and whose end-of-file
    // mark is cleared after it.
    const int saved = dup(0);
    dup2(fd, 0);
    clearerr(stdin);

    testing::internal::CaptureStdout();
    CPoint3D out(7, 8, 9);
    block.MilCell(6, 1, 0, 1, out);
    const std::string printed = testing::internal::GetCapturedStdout();

    // Descriptor 0 shares its offset with fd after dup2, so the offset tells how much was read
    // through it. It has to be taken before fd is closed.
    const long consumed = lseek(fd, 0, SEEK_CUR);
    dup2(saved, 0);
    close(saved);
    close(fd);
    unlink(name.c_str());
    clearerr(stdin);

    EXPECT_EQ(printed, "pb MilCell\n");
    // Not exactly 1: a buffered read may fetch both bytes to deliver one key.
    EXPECT_GE(consumed, 1);
    // The point is still written for an unknown face: the lower node of cell (1, 0, 1), without
    // any step to a centre or a face.
    ExpectPoint(out, 1.5f, 2.0f, 0.0f, "node");
}

TEST(MeshBlock, MeanTemperatureIsVolumeWeighted)
{
    CMeshBlock block;
    block.meanTemperature = 17.0f;
    // Without cells there is no volume to weight by, and the stored mean is returned.
    EXPECT_EQ(block.MeanTemperature(), 17.0f);

    SetGrid(block, {0.0f, 0.5f, 1.5f}, {0.0f, 2.0f}, {0.0f, 1.0f});
    ASSERT_EQ(block.BuildCells(), 0);
    EXPECT_NEAR(block.MeanTemperature(), 17.0f, 1e-5f);

    block.Cell(0, 0, 0).temperature = 10.0f; // 1 m3
    block.Cell(1, 0, 0).temperature = 40.0f; // 2 m3
    // (10 * 1 + 40 * 2) / 3 = 30, where a plain average of the two cells would give 25.
    EXPECT_FLOAT_EQ(block.MeanTemperature(), 30.0f);
    // The entries beyond the cells do not count.
    block.Cell(2, 0, 0).temperature = 1000.0f;
    // If this entry were counted, the mean would rise to about 997.
    block.Cell(2, 0, 0).volume = 1000.0f;
    EXPECT_FLOAT_EQ(block.MeanTemperature(), 30.0f);
}

TEST(MeshBlock, InitTemperaturesUsesTheCarriedValuesOnlyForTheirGrid)
{
    CMeshBlock block;
    block.meanTemperature = 20.0f;
    SetGrid(block, {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f});
    ASSERT_EQ(block.ComputeInitialValues(), 0);
    // With no cells yet there is nothing to carry, which counts as success and leaves the list
    // empty.
    EXPECT_EQ(block.initialValues.GetSize(), 0);
    ASSERT_EQ(block.BuildCells(), 0);
    block.InitTemperatures(0.0f);
    // 0 is taken as a temperature like any other, not as a request for the block's mean of 20.
    EXPECT_EQ(block.Cell(0, 0, 0).temperature, 0.0f);
    block.InitTemperatures(20.0f);
    EXPECT_EQ(block.Cell(0, 0, 0).temperature, 20.0f);

    // On a grid of 2 x 1 x 2 cells the carried values take over.
    block.Cell(0, 0, 0).temperature = 8.0f;
    SetGrid(block, {0.0f, 0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.25f, 1.0f});
    // Has to stand between SetGrid and BuildCells: it needs the new nodes, and the old cells that
    // BuildCells overwrites. It makes one value per new cell, 2 * 1 * 2 = 4, with none for the
    // upper entries.
    ASSERT_EQ(block.ComputeInitialValues(), 0);
    ASSERT_EQ(block.initialValues.GetSize(), 4);
    ASSERT_EQ(block.BuildCells(), 0);
    block.InitTemperatures(0.0f);
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 2; ++i)
            EXPECT_FLOAT_EQ(block.Cell(i, 0, k).temperature, 8.0f) << i << " " << k;

    // Values made for another grid are not used.
    SetGrid(block, {0.0f, 0.5f, 1.0f}, {0.0f, 0.5f, 1.0f}, {0.0f, 1.0f});
    ASSERT_EQ(block.BuildCells(), 0);
    // This grid also has four cells, 2 x 2 x 1 instead of 2 x 1 x 2, so the number of carried
    // values alone cannot tell that they belong elsewhere.
    block.InitTemperatures(3.0f);
    EXPECT_EQ(block.Cell(1, 1, 0).temperature, 3.0f);
}

TEST(MeshBlock, RefinementCriteriaComeFromTheFluxDifferencesAcrossEachCell)
{
    CMaterial material;
    material.conductivity = "4";
    CMeshBlock block;
    block.material = &material;
    // dx = 0.5, 1; dy = 2; dz = 1.
    SetGrid(block, {0.0f, 0.5f, 1.5f}, {0.0f, 2.0f}, {0.0f, 1.0f});
    ASSERT_EQ(block.BuildCells(), 0);
    // Cell (0, 0, 0): dqx = 3, dqy = 8 (signs do not matter), dqz = 2.
    block.Cell(0, 0, 0).flux[0] = 1.0f;
    // An entry holds the flux through its lower face, so the difference across cell (0, 0, 0) on x
    // is this value less its own: 4 - 1 = 3.
    block.Cell(1, 0, 0).flux[0] = 4.0f;
    block.Cell(0, 1, 0).flux[1] = -8.0f;
    block.Cell(0, 0, 0).flux[2] = 2.0f;
    // Cell (1, 0, 0): dqx = 0, dqy = 2, dqz = 8.
    block.Cell(2, 0, 0).flux[0] = 4.0f;
    block.Cell(1, 1, 0).flux[1] = 2.0f;
    block.Cell(1, 0, 1).flux[2] = 8.0f;

    // The criterion of an axis is the root of the flux differences per width along the other two
    // axes, multiplied and divided by the conductivity. For cell (0, 0, 0) and axis x: (8 / 2) *
    // (2 / 1) = 8, over 4. Axis y gives (3 / 0.5) * (2 / 1) = 12, axis z (3 / 0.5) * (8 / 2) = 24.
    const float s8 = std::sqrt(8.0f) / 2.0f;
    const float s12 = std::sqrt(12.0f) / 2.0f;
    const float s24 = std::sqrt(24.0f) / 2.0f;
    EXPECT_FLOAT_EQ(block.RefinementCriterion(0, 0, 0, 0), s8);
    EXPECT_FLOAT_EQ(block.RefinementCriterion(1, 0, 0, 0), s12);
    EXPECT_FLOAT_EQ(block.RefinementCriterion(2, 0, 0, 0), s24);
    EXPECT_FLOAT_EQ(block.RefinementCriterion(0, 1, 0, 0), s8);
    // dqx is 0 in this cell and is a factor for both y and z, so only the x criterion remains.
    EXPECT_EQ(block.RefinementCriterion(1, 1, 0, 0), 0.0f);
    EXPECT_EQ(block.RefinementCriterion(2, 1, 0, 0), 0.0f);
    EXPECT_EQ(block.RefinementCriterion(3, 0, 0, 0), 0.0f);

    block.ComputeRefinementCriteria();
    // A cell keeps the sum over its three axes, while the block keeps for each axis the largest
    // value among its cells.
    EXPECT_FLOAT_EQ(block.Cell(0, 0, 0).criterion, s8 + s12 + s24);
    EXPECT_FLOAT_EQ(block.Cell(1, 0, 0).criterion, s8);
    EXPECT_FLOAT_EQ(block.axisCriterion[0], s8);
    EXPECT_FLOAT_EQ(block.axisCriterion[1], s12);
    EXPECT_FLOAT_EQ(block.axisCriterion[2], s24);

    // The conductivity is read from the material's text each time.
    material.conductivity = "1";
    EXPECT_FLOAT_EQ(block.RefinementCriterion(2, 0, 0, 0), std::sqrt(24.0f));

    // Without a flux anywhere every criterion is 0 and so is each axis's largest.
    CMeshBlock uniform;
    uniform.material = &material;
    SetGrid(uniform, {0.0f, 0.5f, 1.5f}, {0.0f, 2.0f}, {0.0f, 1.0f});
    ASSERT_EQ(uniform.BuildCells(), 0);
    uniform.ComputeRefinementCriteria();
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(uniform.axisCriterion[a], 0.0f);
}

TEST(MeshBlock, RefinementCriteriaWithoutCellsOrWithoutAUsableConductivity)
{
    CMeshBlock empty;
    // A value left from an earlier pass has to be reset even when there are no cells to go
    // through.
    empty.axisCriterion[1] = 5.0f;
    empty.ComputeRefinementCriteria();
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(empty.axisCriterion[a], 0.0f);

    const char* conductivities[] = {"0", "-2", "abc"};
    for (const char* text : conductivities) {
        CMaterial material;
        material.conductivity = text;
        CMeshBlock block;
        block.material = &material;
        SetGrid(block, {0.0f, 0.5f}, {0.0f, 2.0f}, {0.0f, 1.0f});
        ASSERT_EQ(block.BuildCells(), 0);
        // With both differences at 3, axis z would give (3 / 0.5) * (3 / 2) = 9 before the
        // division. The zeros expected below thus come from the conductivity and not from missing
        // fluxes.
        block.Cell(1, 0, 0).flux[0] = 3.0f;
        block.Cell(0, 1, 0).flux[1] = 3.0f;
        block.ComputeRefinementCriteria();
        EXPECT_EQ(block.Cell(0, 0, 0).criterion, 0.0f) << text;
        EXPECT_EQ(block.axisCriterion[2], 0.0f) << text;
    }
    CMeshBlock noMaterial;
    SetGrid(noMaterial, {0.0f, 0.5f}, {0.0f, 2.0f}, {0.0f, 1.0f});
    ASSERT_EQ(noMaterial.BuildCells(), 0);
    noMaterial.Cell(1, 0, 0).flux[0] = 3.0f;
    noMaterial.Cell(0, 1, 0).flux[1] = 3.0f;
    EXPECT_EQ(noMaterial.RefinementCriterion(2, 0, 0, 0), 0.0f);
}

TEST(MeshBlock, AssignmentCopiesTheDescriptionButNotTheMesh)
{
    CMaterial material;
    CMeshBlock source;
    ASSERT_EQ(source.SetBox(Box(1, 2, 3, 0.5f, 0.25f, 0.125f)), 0);
    source.meanTemperature = 14.0f;
    source.lastChange = 0.5f;
    source.firstIndex = CCellIndex(0, 1, 2, 3);
    source.secondIndex = CCellIndex(4, 5, 6, 7);
    source.material = &material;
    // Neither counter is 0 in the source, so a copy would show against the target's zeros.
    source.skipCount = 9;
    source.contactCount = 2;
    source.faces[3].input.id = 6;
    source.faces[3].neighbours.SetSize(1);
    source.faces[3].neighbours[0] = 4;

    CMeshBlock target;
    MakeGrid234(target);
    // Builds the face meshes along with the cells, so that there is a mesh for the assignment to
    // leave alone.
    ASSERT_EQ(target.BuildMesh(true), 0);
    const int entries = target.EntryCount();
    const int vertices = target.faces[3].mesh.vertices.GetSize();

    target = source;
    EXPECT_EQ(target.box.origin.y, 2.0f);
    EXPECT_EQ(target.box.size.z, 0.125f);
    EXPECT_EQ(target.meanTemperature, 14.0f);
    EXPECT_EQ(target.lastChange, 0.5f);
    EXPECT_EQ(target.GetFirstIndex().k, 3);
    EXPECT_EQ(target.GetSecondIndex().block, 4);
    EXPECT_EQ(target.material, &material);
    EXPECT_EQ(target.faces[3].input.id, 6);
    EXPECT_EQ(target.faces[3].neighbours.GetSize(), 1);
    EXPECT_EQ(target.faces[3].area, 0.25f * 0.125f);
    // Left as they were.
    EXPECT_EQ(target.skipCount, 0);
    EXPECT_EQ(target.contactCount, 0);
    EXPECT_EQ(target.EntryCount(), entries);
    EXPECT_EQ(target.cellCount[2], 4);
    EXPECT_EQ(target.nodes[0].GetSize(), 3);
    EXPECT_EQ(target.faces[3].mesh.vertices.GetSize(), vertices);
    EXPECT_TRUE(target.HasCells());

    // The copied face counts belong to the source (no cells): the face cannot be meshed on the
    // target's grid until its cells are rebuilt.
    EXPECT_EQ(target.DefinitionMaillageDeFace(), 990);
    // The target still has its own nodes and widths, so a rebuild renews the face counts and the
    // block can be meshed again.
    EXPECT_EQ(target.BuildMesh(true), 0);
}

TEST(MeshBlock, RecordFaceToFace)
{
    // The positions run through the x, y and z pairs while the block numbers its z pair first, so
    // each face is (p + 2) % 6. That formula would turn 6 into 2 and -1 into 1, which is why
    // positions outside 0 to 5 need the separate answer -1.
    const int expected[6] = {2, 3, 4, 5, 0, 1};
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(CMeshBlock::RecordFaceToFace(p), expected[p]) << "position " << p;
    EXPECT_EQ(CMeshBlock::RecordFaceToFace(6), -1);
    EXPECT_EQ(CMeshBlock::RecordFaceToFace(-1), -1);
}
