/*
 * Checks how a results mesh and its values are read into the blocks of a thermal problem, and how
 * the range of those values bounds the colour classes. Tests build the two files as text from
 * small blocks, or let the solver write them, then compare the reader's return code with the faces
 * it filled. The mesh has to be read before the values, because value lines pair by order with the
 * vertices already in the problem. Readings made through the fixture share one problem, which
 * shows what a later or refused reading replaces and what it keeps. The colour classes live
 * outside the fixture, so their bounds are reset before each range is computed.
 */
#include "ResultTestFiles.h"

#include "model/ColourClass.h"
#include "viewer/ResultFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace resultfiles;
namespace fs = std::filesystem;

namespace {

// GoogleTest constructs a new fixture for each test, so a test starts with an empty problem, while
// several readings inside one test work on the same blocks.
class ResultFiles : public ::testing::Test {
protected:
    // The class list is reached through free functions and outlives the fixture, so it is built
    // again before each test.
    void SetUp() override { BuildColourClasses(); }

    ScratchFolder folder{"files"};
    // Kept between calls of ReadMesh and ReadValues. Tests that need a clean start inside a loop
    // declare a problem of their own.
    CThermalProblem problem;

    // Goes through a real file, since the reader takes a path, and returns the reader's code: 0
    // for success. The same file name serves each call.
    int ReadMesh(const std::string& text)
    {
        WriteBytes(folder.Path() / "r.msh", text);
        return ReadMeshFile(problem, folder.File("r.msh").c_str());
    }
    // Needs an earlier successful ReadMesh: the vertices in the problem decide how many values the
    // file must hold and where each one goes.
    int ReadValues(const std::string& text)
    {
        WriteBytes(folder.Path() / "r.val", text);
        return ReadValuesFile(problem, folder.File("r.val").c_str());
    }
};

// The three sizes differ, so coordinates taken from the wrong axis show up in a comparison. Origin
// and free sides stay at the defaults of Block until a test changes them.
Block OneBlock(int n0, int n1, int n2)
{
    Block b;
    b.cells[0] = n0, b.cells[1] = n1, b.cells[2] = n2;
    b.size[0] = 0.2, b.size[1] = 0.3, b.size[2] = 0.4;
    return b;
}

// Ignores the face number, so points shared by two faces get the same value on both. The slopes
// differ per axis: the point (0.1, 0.15, 0.2) gives 10 + 0.4 + 1.2 + 2.4 = 14.
double Linear(int, double x, double y, double z)
{
    return 10.0 + 4.0 * x + 8.0 * y + 12.0 * z;
}

} // namespace

TEST_F(ResultFiles, TheSolversFilesReadBackIntoBlocksAndFaceGrids)
{
    ScratchFolder run("solver");
    // Asserted because the two readings below depend on the files this run leaves in its folder.
    ASSERT_TRUE(RunSolver(run, fs::path(TEST_DATA_DIR) / "wall.don", fs::path(TEST_DATA_DIR) / "wall.par"));
    ASSERT_EQ(ReadMeshFile(problem, run.File("sample1.msh").c_str()), 0);
    ASSERT_EQ(ReadValuesFile(problem, run.File("sample1.val").c_str()), 0);

    // The wall is three by three by three blocks: 54 sides touch nothing.
    ASSERT_EQ(problem.blocks.GetSize(), 27);
    int freeSides = 0;
    int vertices = 0;
    for (int b = 0; b < problem.blocks.GetSize(); ++b) {
        const CMeshBlock& block = problem.blocks[b];
        for (int f = 0; f < 6; ++f) {
            const CFaceMesh& mesh = block.faces[f].mesh;
            // A side that touches another block has no vertices, and its cell count of -1 marks it
            // as having no grid. It is left out of both totals.
            if (mesh.vertices.GetSize() == 0) {
                EXPECT_EQ(block.faces[f].cellCount[0], -1) << "block " << b << " face " << f;
                continue;
            }
            ++freeSides;
            vertices += mesh.vertices.GetSize();
            // The grid of a face follows the block's cell counts along its frame.
            const int a = block.cellCount[CBlockFace::InPlaneAxis(f, 0)];
            const int c = block.cellCount[CBlockFace::InPlaneAxis(f, 1)];
            EXPECT_EQ(block.faces[f].cellCount[0], a);
            EXPECT_EQ(block.faces[f].cellCount[1], c);
            // Each cell has a centre vertex besides the shared corners, and four triangles meet
            // there. A grid of 2 by 3 cells has 3 * 4 corners and 6 centres, 18 vertices in all,
            // and 24 triangles.
            EXPECT_EQ(mesh.vertices.GetSize(), (a + 1) * (c + 1) + a * c) << "block " << b << " face " << f;
            EXPECT_EQ(mesh.triangles.GetSize(), 4 * a * c);
            // The plane of the face: its last point's w, the block's low or high side.
            const int normal = CBlockFace::NormalAxis(f);
            // Odd face numbers are the high sides, so the block's size along the normal is added
            // to the origin there; even ones lie at the origin itself.
            const float plane = block.box.origin.GetAxis(normal) + (f % 2 ? block.box.size.GetAxis(normal) : 0.0f);
            EXPECT_NEAR(mesh.planeCoordinate, plane, 1e-6f);
        }
    }
    EXPECT_EQ(freeSides, 54);

    // Every value of the values file went to a vertex, in order: the range is the file's.
    std::istringstream values(ReadBytes(run.Path() / "sample1.val"));
    std::string line;
    // The version line and the time line come before the values and must be skipped, or they would
    // be counted and parsed as values.
    std::getline(values, line);
    std::getline(values, line);
    double low = 1e30, high = -1e30;
    int lines = 0;
    while (std::getline(values, line)) {
        // The value follows the first space, after a leading integer: "1 2.5" gives 2.5.
        const double v = std::stod(line.substr(line.find(' ') + 1));
        low = std::min(low, v);
        high = std::max(high, v);
        ++lines;
    }
    // One line per vertex over the free sides. A difference here would mean that values and
    // vertices had slipped against each other.
    EXPECT_EQ(lines, vertices);
    ResetColourClassBounds();
    ComputeValueRange(problem);
    EXPECT_LT(low, 0.0);
    EXPECT_GT(high, 15.0);
    // The outer classes reach 0.01 beyond the extremes, so the lowest and highest values lie
    // inside a class and not on its edge.
    EXPECT_NEAR(ColourClasses().GetAt(0)->lowerBound, low - 0.01, 1e-4);
    EXPECT_NEAR(ColourClasses().GetAt(COLOUR_CLASS_COUNT - 1)->upperBound, high + 0.01, 1e-3);
}

// Calls the sizing directly, without a file. The expected a, b and c are the block's counts
// reordered into the face's frame, with the count along the normal last. For face 2, the counts
// (2, 3, 4) become (4, 3, 2), which gives 5 * 4 + 4 * 3 = 32 vertices and 4 * 12 = 48 triangles.
TEST_F(ResultFiles, FaceGridsFollowTheBlocksCellCounts)
{
    CMeshBlock block;
    block.cellCount[0] = 2, block.cellCount[1] = 3, block.cellCount[2] = 4;
    struct Case {
        int face;
        int a, b, c, vertices, triangles;
    } cases[] = {
        {0, 2, 3, 4, 18, 24}, {1, 2, 3, 4, 18, 24}, {2, 4, 3, 2, 32, 48},
        {3, 4, 3, 2, 32, 48}, {4, 2, 4, 3, 23, 32}, {5, 2, 4, 3, 23, 32},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SizeFaceGrid(block, c.face), 0) << "face " << c.face;
        const CBlockFace& f = block.faces[c.face];
        EXPECT_EQ(f.cellCount[0], c.a) << "face " << c.face;
        EXPECT_EQ(f.cellCount[1], c.b) << "face " << c.face;
        EXPECT_EQ(f.cellCount[2], c.c) << "face " << c.face;
        EXPECT_EQ(f.mesh.vertices.GetSize(), c.vertices) << "face " << c.face;
        EXPECT_EQ(f.mesh.triangles.GetSize(), c.triangles) << "face " << c.face;
    }
    // The arrays only grow: a smaller grid keeps the storage.
    block.cellCount[0] = 1;
    ASSERT_EQ(SizeFaceGrid(block, 0), 0);
    // One cell by three: 2 * 4 corners and 3 centres. The capacity of 18 is that of the 2 by 3
    // grid sized in the loop above.
    EXPECT_EQ(block.faces[0].mesh.vertices.GetSize(), 11);
    EXPECT_EQ(block.faces[0].mesh.vertices.GetCapacity(), 18);

    // No cell along an in-plane direction: 990, nothing changed.
    block.cellCount[1] = 0;
    EXPECT_EQ(SizeFaceGrid(block, 0), RESULT_FACE_WITHOUT_CELLS);
    EXPECT_EQ(block.faces[0].mesh.vertices.GetSize(), 11);
    EXPECT_EQ(block.faces[0].cellCount[0], 1);
    EXPECT_EQ(SizeFaceGrid(block, 2), RESULT_FACE_WITHOUT_CELLS);
    EXPECT_EQ(SizeFaceGrid(block, 4), 0) << "faces 4 and 5 do not lie along y";
    // Grids whose arrays would not fit an int.
    block.cellCount[0] = block.cellCount[1] = 1 << 20;
    // The grid would need 4 * 2^20 * 2^20 = 2^42 triangles, far above the int limit of 2^31 - 1,
    // though each count alone fits.
    EXPECT_EQ(SizeFaceGrid(block, 0), RESULT_FACE_WITHOUT_CELLS);
    // Faces are numbered 0 to 5; a number past them is answered with the same code.
    EXPECT_EQ(SizeFaceGrid(block, 6), RESULT_FACE_WITHOUT_CELLS);
}

// Origin and sizes are chosen so that the box spans 1 to 1.2, 2 to 2.3 and 3 to 3.4. No two axes
// share a coordinate, so a swapped pair cannot pass unnoticed.
TEST_F(ResultFiles, PointsGoIntoEachFacesOwnFrame)
{
    Block b = OneBlock(1, 1, 1);
    b.origin[0] = 1.0, b.origin[1] = 2.0, b.origin[2] = 3.0;
    ASSERT_EQ(ReadMesh(MeshText({b})), 0);
    const CMeshBlock& block = problem.blocks[0];
    EXPECT_FLOAT_EQ(block.box.origin.x, 1.0f);
    EXPECT_FLOAT_EQ(block.box.size.z, 0.4f);
    // Corner 3 of each face is (u, v) = (1, 1) of its grid; the frame is (x, y, z) on faces 0
    // and 1, (z, y, x) on 2 and 3, (x, z, y) on 4 and 5.
    struct Case {
        int face;
        float u, v, w;
    } cases[] = {
        {0, 1.2f, 2.3f, 3.0f}, {1, 1.2f, 2.3f, 3.4f}, {2, 3.4f, 2.3f, 1.0f},
        {3, 3.4f, 2.3f, 1.2f}, {4, 1.2f, 3.4f, 2.0f}, {5, 1.2f, 3.4f, 2.3f},
    };
    for (const Case& c : cases) {
        // With one cell the four corners are vertices 0 to 3 and the centre is vertex 4. On face
        // 2, the low x side, corner 3 lies at x = 1, y = 2.3, z = 3.4 and is stored as (3.4, 2.3,
        // 1).
        const CPoint3D& p = block.faces[c.face].mesh.vertices[3].point;
        EXPECT_NEAR(p.x, c.u, 1e-6f) << "face " << c.face;
        EXPECT_NEAR(p.y, c.v, 1e-6f) << "face " << c.face;
        EXPECT_NEAR(p.z, c.w, 1e-6f) << "face " << c.face;
        EXPECT_NEAR(block.faces[c.face].mesh.planeCoordinate, c.w, 1e-6f) << "face " << c.face;
    }
    // A point line of 7, 1.0, 2.0 and 3.0 on face 2 is the point (3, 2, 1).
    std::vector<std::string> lines = SplitLines(MeshText({b}));
    // The triangle count stands on the line after this one, so the face's first point is two lines
    // down. Replacing it keeps all counts valid, and the leading 7 has no influence on the point.
    const auto at = std::find(lines.begin(), lines.end(), "    5 : Nb de Points pour la face 2");
    ASSERT_NE(at, lines.end());
    *(at + 2) = "7 1.0 2.0 3.0";
    ASSERT_EQ(ReadMesh(JoinLines(lines)), 0);
    const CPoint3D& p = problem.blocks[0].faces[2].mesh.vertices[0].point;
    EXPECT_EQ(p.x, 3.0f);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(p.z, 1.0f);
}

TEST_F(ResultFiles, LinesOfAnyLengthAndEitherEndAndAnyExponentDigits)
{
    const std::vector<Block> blocks = {OneBlock(2, 1, 1)};
    const std::string mesh = MeshText(blocks);
    const std::string values = ValuesText(blocks, Linear);
    ASSERT_EQ(ReadMesh(mesh), 0);
    ASSERT_EQ(ReadValues(values), 0);
    // The plain files give the reference, so each variant below is held against the reader's own
    // result for the same content.
    const float expected = problem.blocks[0].faces[1].mesh.vertices[4].value;

    auto crlf = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '\n')
                out += '\r';
            out += c;
        }
        return out;
    };
    // Two exponent digits, four, and long lines with text after the numbers.
    auto reform = [](const std::string& text, const std::string& from, const std::string& to) {
        std::string out = text;
        // The search goes on behind the inserted text. Starting again at the same place would find
        // "e+00" inside the new "e+000" and never end.
        for (size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + to.size()))
            out.replace(at, from.size(), to);
        return out;
    };
    // Lines of over 300 characters with words at the end: the reader must take the numbers in
    // front, whatever the length, and pass over the rest.
    auto pad = [](const std::string& text) {
        std::string out;
        for (const std::string& line : SplitLines(text))
            out += line + std::string(300, ' ') + "reste de la ligne\n";
        return out;
    };
    struct Case {
        const char* name;
        std::string mesh, values;
    } cases[] = {
        {"CR LF", crlf(mesh), crlf(values)},
        {"two exponent digits", reform(mesh, "e+00", "e+0"), reform(values, "e+00", "e+0")},
        {"four exponent digits", reform(mesh, "e+00", "e+000"), reform(values, "e+00", "e+000")},
        {"long lines", pad(mesh), pad(values)},
        {"no end on the last line", mesh.substr(0, mesh.size() - 1), values.substr(0, values.size() - 1)},
    };
    for (const Case& c : cases) {
        // A new problem per variant, so a value left by the previous one cannot hide a failed
        // reading.
        CThermalProblem fresh;
        WriteBytes(folder.Path() / "c.msh", c.mesh);
        WriteBytes(folder.Path() / "c.val", c.values);
        ASSERT_EQ(ReadMeshFile(fresh, folder.File("c.msh").c_str()), 0) << c.name;
        ASSERT_EQ(ReadValuesFile(fresh, folder.File("c.val").c_str()), 0) << c.name;
        EXPECT_FLOAT_EQ(fresh.blocks[0].faces[1].mesh.vertices[4].value, expected) << c.name;
        EXPECT_EQ(fresh.blocks[0].faces[1].mesh.triangles.GetSize(), 8) << c.name;
    }
}

// Each case spoils one line of a file that otherwise reads whole, and the code tells which step
// refused it. A block count of 2 or of 2000000000 is accepted as a number; the reading fails only
// when the second block's first line is missing.
TEST_F(ResultFiles, EveryDamagedMeshFileHasItsCode)
{
    Block b = OneBlock(1, 1, 1);
    // Only face 0 keeps points and triangles; the other five contribute just their two count
    // lines. That keeps the file at 30 lines, 10 of them for those faces.
    for (int f = 1; f < 6; ++f)
        b.free[f] = false;
    const std::vector<std::string> good = SplitLines(MeshText({b}));
    // Line numbers of the good file: 0 version, 1 block count, 2 cell index, 3 origin, 4 size,
    // 5 face count, 6 to 8 cell counts, 9 points and 10 triangles of face 0, 11 to 15 its
    // points, 16 to 19 its triangles, then the counts of faces 1 to 5.
    ASSERT_EQ(good.size(), 30u);
    // The undamaged file has to succeed first, or the codes below could come from a fault that all
    // cases share.
    ASSERT_EQ(ReadMesh(JoinLines(good)), 0);

    struct Case {
        const char* name;
        int line;          // the line replaced, or from which the file is cut
        const char* text;  // nullptr: the file ends before the line
        int code;
    } cases[] = {
        {"empty file", 0, nullptr, RESULT_MESH_VERSION},
        {"no block count", 1, nullptr, RESULT_MESH_BLOCK_COUNT},
        {"block count not a number", 1, "abc : Nb de Blocs", RESULT_MESH_BLOCK_COUNT},
        {"negative block count", 1, "   -1 : Nb de Blocs", RESULT_MESH_BLOCK_COUNT},
        {"block count beyond the int range", 1, "99999999999 : Nb de Blocs", RESULT_MESH_BLOCK_COUNT},
        {"more blocks than the file holds", 1, "    2 : Nb de Blocs", RESULT_MESH_BLOCK_START},
        {"a huge block count", 1, "2000000000 : Nb de Blocs", RESULT_MESH_BLOCK_START},
        {"no cell-index line", 2, nullptr, RESULT_MESH_BLOCK_START},
        {"three cell indices", 2, "0 2 2", RESULT_MESH_CELL_INDEX},
        {"no origin line", 3, nullptr, RESULT_MESH_BLOCK_START},
        {"origin not a number", 3, "0 1.0 x 2.0", RESULT_MESH_ORIGIN},
        {"origin of two numbers", 3, "0 1.0 2.0", RESULT_MESH_ORIGIN},
        {"origin beyond a double", 3, "0 1e400 0 0", RESULT_MESH_ORIGIN},
        {"origin not finite", 3, "0 nan 0 0", RESULT_MESH_ORIGIN},
        {"origin too far away", 3, "0 1e6 0 0", RESULT_MESH_ORIGIN},
        {"no size line", 4, nullptr, RESULT_MESH_SIZE_MISSING},
        {"size malformed", 4, "0 1.0 2.0 z", RESULT_MESH_SIZE},
        {"negative size", 4, "0 1.0 -2.0 1.0", RESULT_MESH_SIZE},
        {"no face count", 5, nullptr, RESULT_MESH_FACES_MISSING},
        {"face count not a number", 5, "six", RESULT_MESH_FACES},
        {"seven faces", 5, "    7 : Nb de Faces du Bloc 0", RESULT_MESH_FACES},
        {"negative face count", 5, "   -1 : Nb de Faces du Bloc 0", RESULT_MESH_FACES},
        {"no cell count", 6, nullptr, RESULT_MESH_CELLS_MISSING},
        {"two cell counts", 8, nullptr, RESULT_MESH_CELLS_MISSING},
        {"cell count not a number", 7, "x : Nb de Cellules sur l'axe 1", RESULT_MESH_COUNTS},
        {"negative cell count", 8, "   -2 : Nb de Cellules sur l'axe 2", RESULT_MESH_COUNTS},
        {"no cell along x", 6, "    0 : Nb de Cellules sur l'axe 0", RESULT_FACE_WITHOUT_CELLS},
        {"no cell along y", 7, "    0 : Nb de Cellules sur l'axe 1", RESULT_FACE_WITHOUT_CELLS},
        {"no point count", 9, nullptr, RESULT_MESH_COUNTS},
        {"point count not a number", 9, "five", RESULT_MESH_COUNTS},
        {"no triangle count", 10, nullptr, RESULT_MESH_COUNTS},
        {"triangle count not a number", 10, "x : Nb de Triangles", RESULT_MESH_COUNTS},
        {"more points than the grid", 9, "    6 : Nb de Points pour la face 0", RESULT_MESH_COUNTS},
        {"fewer triangles than the grid", 10, "    3 : Nb de Triangles", RESULT_MESH_COUNTS},
        {"points without triangles", 10, "    0 : Nb de Triangles", RESULT_MESH_COUNTS},
        {"a huge point count", 9, "2000000000 : Nb de Points pour la face 0", RESULT_MESH_COUNTS},
        {"no point line", 11, nullptr, RESULT_MESH_POINT_MISSING},
        {"last point line missing", 15, nullptr, RESULT_MESH_POINT_MISSING},
        {"point of two numbers", 12, "0 1.0 2.0", RESULT_MESH_POINT},
        {"point not a number", 13, "0 a b c", RESULT_MESH_POINT},
        {"point beyond a float", 14, "0 1e39 0 0", RESULT_MESH_POINT},
        {"no triangle line", 16, nullptr, RESULT_MESH_TRIANGLE_MISSING},
        {"last triangle line missing", 19, nullptr, RESULT_MESH_TRIANGLE_MISSING},
        {"triangle of two indices", 17, "4 0 ", RESULT_MESH_TRIANGLE},
        {"triangle not numbers", 17, "a b c", RESULT_MESH_TRIANGLE},
        {"vertex index past the points", 18, "4 1 5 ", RESULT_MESH_TRIANGLE},
        {"negative vertex index", 18, "4 -1 3 ", RESULT_MESH_TRIANGLE},
        {"no counts for face 1", 20, nullptr, RESULT_MESH_COUNTS},
        {"no triangle count for the last face", 29, nullptr, RESULT_MESH_COUNTS},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines(good.begin(), good.begin() + c.line);
        if (c.text) {
            lines.push_back(c.text);
            lines.insert(lines.end(), good.begin() + c.line + 1, good.end());
        }
        CThermalProblem fresh;
        WriteBytes(folder.Path() / "bad.msh", lines.empty() ? std::string() : JoinLines(lines));
        EXPECT_EQ(ReadMeshFile(fresh, folder.File("bad.msh").c_str()), c.code) << c.name;
        EXPECT_EQ(fresh.blocks.GetSize(), 0) << c.name << ": the blocks change only when the file reads whole";
    }
    // Both in-plane counts at the top of the int range: their grid is refused, not counted past
    // 64 bits.
    std::vector<std::string> huge = good;
    // Four triangles per cell make 4 * (2^31 - 1)^2, nearly 2^64 and beyond a signed 64-bit
    // integer. The file's own counts still say 5 points and 4 triangles, so the answer is the code
    // for counts that do not match.
    huge[6] = "2147483647 : Nb de Cellules sur l'axe 0";
    huge[7] = "2147483647 : Nb de Cellules sur l'axe 1";
    WriteBytes(folder.Path() / "huge.msh", JoinLines(huge));
    CThermalProblem fresh;
    EXPECT_EQ(ReadMeshFile(fresh, folder.File("huge.msh").c_str()), RESULT_MESH_COUNTS);
    EXPECT_EQ(fresh.blocks.GetSize(), 0);

    EXPECT_EQ(ReadMeshFile(problem, folder.File("none.msh").c_str()), RESULT_MESH_OPEN);
    EXPECT_EQ(ReadMeshFile(problem, folder.Path().string().c_str()), RESULT_MESH_OPEN) << "a folder";
}

TEST_F(ResultFiles, EveryDamagedValuesFileHasItsCode)
{
    Block b = OneBlock(1, 1, 1);
    for (int f = 1; f < 6; ++f)
        b.free[f] = false;
    // Gives the problem the five vertices of face 0, which is why a complete values file has seven
    // lines: version, time and five values.
    ASSERT_EQ(ReadMesh(MeshText({b})), 0);
    const std::vector<std::string> good = SplitLines(ValuesText({b}, Linear));
    ASSERT_EQ(good.size(), 7u);
    ASSERT_EQ(ReadValues(JoinLines(good)), 0);
    struct Case {
        const char* name;
        int line;
        const char* text;
        int code;
    } cases[] = {
        {"empty file", 0, nullptr, RESULT_VALUES_VERSION},
        {"no time line", 1, nullptr, RESULT_VALUES_TIME},
        {"no value", 2, nullptr, RESULT_VALUES_MISSING},
        {"last value missing", 6, nullptr, RESULT_VALUES_MISSING},
        {"value not a number", 3, "1 abc", RESULT_VALUES_VALUE},
        {"no number after the integer", 4, "1", RESULT_VALUES_VALUE},
        {"value beyond a float", 5, "1 1e39", RESULT_VALUES_VALUE},
        {"value not finite", 5, "1 inf", RESULT_VALUES_VALUE},
        {"no integer", 6, "abc 2.0", RESULT_VALUES_VALUE},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines(good.begin(), good.begin() + c.line);
        if (c.text) {
            lines.push_back(c.text);
            lines.insert(lines.end(), good.begin() + c.line + 1, good.end());
        }
        // All cases run on the mesh read above, since only the returned code is compared.
        EXPECT_EQ(ReadValues(lines.empty() ? std::string() : JoinLines(lines)), c.code) << c.name;
    }
    EXPECT_EQ(ReadValuesFile(problem, folder.File("none.val").c_str()), RESULT_VALUES_OPEN);
    EXPECT_EQ(ReadValuesFile(problem, folder.Path().string().c_str()), RESULT_VALUES_OPEN) << "a folder";
    // After the last vertex's value only blank lines may follow.
    EXPECT_EQ(ReadValues(JoinLines(good) + "\n  \n"), 0);
    EXPECT_EQ(ReadValues(JoinLines(good) + "1 2.0\n"), RESULT_VALUES_SURPLUS);
    // A blank line does not end the check, and surplus text need not be a number to be refused as
    // surplus.
    EXPECT_EQ(ReadValues(JoinLines(good) + "\n1 garbage\n"), RESULT_VALUES_SURPLUS);
}

TEST_F(ResultFiles, TheValuesOfAnotherMeshAreRefusedAndChangeNoValue)
{
    // The same block at two levels: the finer run's values on the coarser mesh are too many,
    // the coarser run's on the finer mesh too few.
    const Block coarse = OneBlock(2, 2, 2);
    const Block fine = OneBlock(5, 5, 5);
    // A marker value: Linear gives at least 10 on these blocks, so a vertex still at 7 was not
    // touched by a refused file.
    const Field uniform = [](int, double, double, double) { return 7.0; };
    ASSERT_EQ(ReadMesh(MeshText({coarse})), 0);
    ASSERT_EQ(ReadValues(ValuesText({coarse}, uniform)), 0);
    // The coarse mesh has 6 * (9 + 4) = 78 vertices, the fine one 6 * (36 + 25) = 366, so 288
    // lines are left over here.
    EXPECT_EQ(ReadValues(ValuesText({fine}, Linear)), RESULT_VALUES_SURPLUS);
    ASSERT_EQ(ReadMesh(MeshText({fine})), 0);
    ASSERT_EQ(ReadValues(ValuesText({fine}, uniform)), 0);
    // The file ends after 78 of the 366 values. Those 78 are well formed, yet none may reach a
    // vertex, because the file as a whole is refused.
    EXPECT_EQ(ReadValues(ValuesText({coarse}, Linear)), RESULT_VALUES_MISSING);
    // Neither refusal has left a value of the other run behind.
    for (const CBlockFace& face : problem.blocks[0].faces)
        for (int j = 0; j < face.mesh.vertices.GetSize(); ++j)
            ASSERT_EQ(face.mesh.vertices[j].value, 7.0f);
}

// A reading fills block objects that earlier readings used, so whatever the new file does not
// supply must be cleared and not merely left alone.
TEST_F(ResultFiles, ReadingsReuseTheBlocksAndForgetStaleFaces)
{
    // First two blocks with every face free, then one block whose top touches another.
    ASSERT_EQ(ReadMesh(MeshText({OneBlock(2, 2, 2), OneBlock(3, 1, 1)})), 0);
    ASSERT_EQ(problem.blocks.GetSize(), 2);
    Block touching = OneBlock(1, 1, 1);
    touching.free[1] = false;
    ASSERT_EQ(ReadMesh(MeshText({touching})), 0);
    ASSERT_EQ(problem.blocks.GetSize(), 1);
    // The block array shrinks in size but keeps its storage for two.
    EXPECT_EQ(problem.blocks.GetCapacity(), 2);
    const CMeshBlock& block = problem.blocks[0];
    EXPECT_EQ(block.faces[0].mesh.vertices.GetSize(), 5);
    // The side that touches another block now has nothing left of the earlier reading.
    EXPECT_EQ(block.faces[1].mesh.vertices.GetSize(), 0);
    // In the first reading this face had 2 by 2 cells, thus 13 vertices and 16 triangles. Left in
    // place, they would claim 13 values that the new file does not have.
    EXPECT_EQ(block.faces[1].mesh.triangles.GetSize(), 0);
    EXPECT_EQ(block.faces[1].cellCount[0], -1);
    EXPECT_EQ(block.faces[1].cellCount[1], -1);
    EXPECT_EQ(block.faces[1].cellCount[2], -1);
    // The values pair with the new faces only: 5 vertices on each of five faces.
    std::vector<std::string> values = SplitLines(ValuesText({touching}, Linear));
    EXPECT_EQ(values.size(), 2u + 25u);
    EXPECT_EQ(ReadValues(JoinLines(values)), 0);
    // One value short of the 25 must fail, which shows that the success above used up every line.
    values.pop_back();
    EXPECT_EQ(ReadValues(JoinLines(values)), RESULT_VALUES_MISSING);

    // A damaged file leaves the blocks of the last good reading.
    std::string damaged = MeshText({OneBlock(4, 4, 4)});
    damaged.resize(damaged.size() / 2);
    // Half the bytes end the file at no particular line, so only failure is expected and no
    // specific code.
    EXPECT_NE(ReadMesh(damaged), 0);
    ASSERT_EQ(problem.blocks.GetSize(), 1);
    // The damaged file described 4 cells per axis; a count of 1 shows that nothing of it reached
    // the problem.
    EXPECT_EQ(problem.blocks[0].cellCount[0], 1);
    EXPECT_EQ(problem.blocks[0].faces[0].mesh.vertices.GetSize(), 5);

    // No block: success, nothing to show.
    ASSERT_EQ(ReadMesh(MeshText({})), 0);
    EXPECT_EQ(problem.blocks.GetSize(), 0);
    // With no vertex to fill, the values file is complete after its version and time lines.
    EXPECT_EQ(ReadValues(ValuesText({}, Linear)), 0);
}

TEST_F(ResultFiles, AFileOfFewerFacesLeavesTheOthersWithoutMesh)
{
    std::vector<std::string> lines = SplitLines(MeshText({OneBlock(1, 1, 1)}));
    // The line is found by its exact text, so the assertion below also guards the format that
    // MeshText writes.
    const auto at = std::find(lines.begin(), lines.end(), "    6 : Nb de Faces du Bloc 0");
    ASSERT_NE(at, lines.end());
    *at = "    2 : Nb de Faces du Bloc 0";
    // Faces 0 and 1 take 2 + 5 + 4 lines each; the rest of the file is not read.
    ASSERT_EQ(ReadMesh(JoinLines(lines)), 0);
    const CMeshBlock& block = problem.blocks[0];
    EXPECT_EQ(block.faces[1].mesh.triangles.GetSize(), 4);
    // The file still holds data for these faces, but the face count decides. Unread lines are no
    // error in a mesh file, whereas a values file with surplus lines is refused.
    for (int f = 2; f < 6; ++f)
        EXPECT_EQ(block.faces[f].mesh.triangles.GetSize(), 0) << "face " << f;
}

TEST_F(ResultFiles, TheValueRangeBoundsTheColourClasses)
{
    const std::vector<Block> blocks = {OneBlock(2, 1, 1)};
    ASSERT_EQ(ReadMesh(MeshText(blocks)), 0);
    ASSERT_EQ(ReadValues(ValuesText(blocks, Linear)), 0);
    // The reset comes before the computation, so the bounds checked below can only stem from the
    // values just read.
    ResetColourClassBounds();
    ComputeValueRange(problem);
    // Linear over the box (0.2, 0.3, 0.4): from 10 to 10 + 0.8 + 2.4 + 4.8 = 18.
    EXPECT_NEAR(ColourClasses().GetAt(0)->lowerBound, 9.99f, 1e-5f);
    EXPECT_NEAR(ColourClasses().GetAt(COLOUR_CLASS_COUNT - 1)->upperBound, 18.01f, 1e-4f);

    // No value at all: the bounds stay reset.
    CThermalProblem empty;
    // Resetting again removes the bounds of 9.99 and 18.01 set above; otherwise they would still
    // be there, as an empty problem supplies nothing to replace them.
    ResetColourClassBounds();
    ComputeValueRange(empty);
    EXPECT_EQ(ColourClasses().GetAt(0)->lowerBound, COLOUR_CLASS_RESET_LOW);
    EXPECT_EQ(ColourClasses().GetAt(COLOUR_CLASS_COUNT - 1)->upperBound, COLOUR_CLASS_RESET_HIGH);
}
