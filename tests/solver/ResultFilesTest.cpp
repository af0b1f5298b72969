#include "solver/ThermalProblem.h"
#include "tests/solver/BlockGrid.h"

#include "common/FileSizeLimit.h"
#include "foundation/TextFormat.h"
#include "solver/files/AtomicFileWriter.h"
#include "solver/ComputeCodes.h"
#include "solver/files/MatrixFile.h"
#include "tests/solver/InputFiles.h"
#include "tests/solver/ProblemBuilder.h"
#include "tests/solver/SolverRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Blocks with their face meshes of the last pass, written into a scratch folder.
struct Meshed : ProblemBuilder {
    explicit Meshed(int blockCount) : ProblemBuilder({"1"}, {{FACE_TYPE_NH}}, blockCount), folder("compute")
    {
        p.baseName = folder.Base().c_str();
    }
    void Triangulate(int b) { EXPECT_EQ(p.blocks[b].DefinitionMaillageDeFace(), 0); }
    std::vector<std::string> Lines(const char* extension) const
    {
        return inputfiles::FixtureLinesAt(folder.Base() + "." + extension);
    }
    inputfiles::ScratchFolder folder;
};

} // namespace

TEST(ResultFiles, MeshFileOfOneBlock)
{
    Meshed t(1);
    t.Block(0, 0, 0, 0, 2, 1, 3);
    t.p.blocks[0].firstIndex = CCellIndex(0, 1, 2, 3);
    t.p.blocks[0].secondIndex = CCellIndex(4, 5, 6, 7);
    t.Mesh(0, 2, 1, 1);
    t.Triangulate(0);
    ASSERT_EQ(t.p.WriteMeshFile(), 0);
    const std::vector<std::string> lines = t.Lines("msh");
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "1.20a : Version du logiciel");
    EXPECT_EQ(lines[1], "    1 : Nb de Blocs");
    EXPECT_EQ(lines[2], "0 1 2 3 4 5 6 7");
    EXPECT_EQ(lines[3], "0 0.000000e+000 0.000000e+000 0.000000e+000");
    EXPECT_EQ(lines[4], "0 2.000000e+000 1.000000e+000 3.000000e+000");
    EXPECT_EQ(lines[5], "    6 : Nb de Faces du Bloc 0");
    EXPECT_EQ(lines[6], "    2 : Nb de Cellules sur l'axe 0");
    EXPECT_EQ(lines[7], "    1 : Nb de Cellules sur l'axe 1");
    EXPECT_EQ(lines[8], "    1 : Nb de Cellules sur l'axe 2");
    // Face 0: 2 x 1 cells, 6 corners and 2 centres, 8 triangles.
    EXPECT_EQ(lines[9], "    8 : Nb de Points pour la face 0");
    EXPECT_EQ(lines[10], "    8 : Nb de Triangles");
    EXPECT_EQ(lines[11], "0 0.000000e+000 0.000000e+000 0.000000e+000");
    EXPECT_EQ(lines[17], "0 5.000000e-001 5.000000e-001 0.000000e+000"); // first centre
    EXPECT_EQ(lines[19], "6 1 0 ");                                      // (C, LR, LL) on face 0
    // The faces follow with their counts: 0 and 1 have 8 points, 2 to 5 have 5 and 8.
    size_t at = 9;
    const int points[6] = {8, 8, 5, 5, 8, 8};
    const int triangles[6] = {8, 8, 4, 4, 8, 8};
    for (int f = 0; f < 6; ++f) {
        ASSERT_LT(at + 1, lines.size());
        EXPECT_EQ(lines[at], FormatText("%5d : Nb de Points pour la face %d", points[f], f)) << f;
        EXPECT_EQ(lines[at + 1], FormatText("%5d : Nb de Triangles", triangles[f])) << f;
        if (f == 3) { // face 3 grid vertex (1, 0) is node (2, 0, 1): written as x, y, z
            EXPECT_EQ(lines[at + 2 + 1], "0 2.000000e+000 0.000000e+000 3.000000e+000");
        }
        at += 2 + points[f] + triangles[f];
    }
    EXPECT_EQ(at, lines.size());
}

TEST(ResultFiles, TouchingFacesHaveNoPointsNorValues)
{
    Meshed t(2);
    t.Block(0, 0, 0, 0, 1, 1, 1);
    t.Block(1, 1, 0, 0, 1, 1, 1);
    t.Touch(0, 3, 1);
    t.Mesh(0, 1, 1, 1);
    t.Mesh(1, 1, 1, 1);
    t.Triangulate(0);
    t.Triangulate(1);
    for (int b = 0; b < 2; ++b)
        for (int f = 0; f < 6; ++f)
            for (int v = 0; v < t.p.blocks[b].faces[f].mesh.vertices.GetSize(); ++v)
                t.p.blocks[b].faces[f].mesh.vertices[v].value = 100.0f * b + 10.0f * f + v;
    ASSERT_EQ(t.p.WriteMeshFile(), 0);
    ASSERT_EQ(t.p.WriteValuesFile(), 0);

    const std::vector<std::string> mesh = t.Lines("msh");
    // Block 0's face 3 lies after its faces 0, 1, 2 (5 points and 4 triangles each).
    const size_t face3 = 2 + 7 + 3 * 11;
    EXPECT_EQ(mesh[face3], "    0 : Nb de Points pour la face 3");
    EXPECT_EQ(mesh[face3 + 1], "    0 : Nb de Triangles");
    EXPECT_EQ(mesh[face3 + 2], "    5 : Nb de Points pour la face 4");
    EXPECT_EQ(mesh.size(), 2u + 2 * 7 + 2 * (5 * 11 + 2));

    const std::vector<std::string> values = t.Lines("val");
    ASSERT_EQ(values.size(), 2u + 2 * 5 * 5);
    EXPECT_EQ(values[0], "1.20a : Version du logiciel");
    EXPECT_EQ(values[1], "0.000000e+000  : Temps");
    EXPECT_EQ(values[2], "1 0.000000e+000");
    // Block 0: faces 0, 1, 2, 4, 5; the first value of face 4 follows face 2's.
    EXPECT_EQ(values[2 + 15], "1 4.000000e+001");
    // Block 1 starts with its face 0, then skips its face 2.
    EXPECT_EQ(values[2 + 25], "1 1.000000e+002");
    EXPECT_EQ(values[2 + 25 + 10], "1 1.300000e+002");
}

TEST(ResultFiles, FileThatCannotBeWrittenWholeIs241)
{
    Meshed t(1);
    t.Block(0, 0, 0, 0, 1, 1, 1);
    t.Mesh(0, 1, 1, 1);
    t.Triangulate(0);
    // A folder that does not exist: nothing can be created.
    t.p.baseName = (t.folder.Base() + "/missing/sample1").c_str();
    EXPECT_EQ(t.p.WriteMeshFile(), COMPUTE_RESULT_FILE);
    EXPECT_EQ(t.p.WriteValuesFile(), COMPUTE_RESULT_FILE);
    // A file that opens but takes no byte.
    if (std::filesystem::exists("/dev/full")) {
        t.p.baseName = t.folder.Base().c_str();
        std::filesystem::create_symlink("/dev/full", t.folder.Base() + ".msh");
        std::filesystem::create_symlink("/dev/full", t.folder.Base() + ".val");
        EXPECT_EQ(t.p.WriteMeshFile(), COMPUTE_RESULT_FILE);
        EXPECT_EQ(t.p.WriteValuesFile(), COMPUTE_RESULT_FILE);
        // What the device took of the file is not left to pass for results.
        for (const char* extension : {".msh", ".val"})
            EXPECT_FALSE(std::filesystem::is_symlink(t.folder.Base() + extension)) << extension;
    }
}

namespace {

// Two touching blocks of several cells carrying a linear field, with the face temperatures it
// gives.
struct TwoBlocks : Meshed {
    TwoBlocks() : Meshed(2)
    {
        Block(0, 0, 0, 0, 1, 2, 3);
        Block(1, 1, 0, 0, 2, 2, 3);
        Touch(0, 3, 1);
        Mesh(0, 2, 3, 2);
        Mesh(1, 3, 2, 4);
        for (int b = 0; b < 2; ++b) {
            SetLinearField(p.blocks[b], 1.0f, T0, G);
            p.blocks[b].ComputeFaceTemperatures();
        }
    }
    static float Field(const CPoint3D& at) { return T0 + G[0] * at.x + G[1] * at.y + G[2] * at.z; }
    static constexpr float T0 = 4.0f;
    static constexpr float G[3] = {-3.0f, 1.5f, 2.0f};
    bool NoFaceMesh() const
    {
        for (int b = 0; b < 2; ++b)
            for (const CBlockFace& face : p.blocks[b].faces)
                if (face.mesh.vertices.GetSize() != 0 || face.mesh.triangles.GetSize() != 0)
                    return false;
        return true;
    }
};

} // namespace

TEST(ResultFiles, FacesWithoutTriangulationAreTriangulatedForTheirLinesOnly)
{
    // The run's way: no face mesh is held; each free face is made while it is written.
    TwoBlocks made;
    ASSERT_EQ(made.p.WriteMeshFile(), 0);
    ASSERT_EQ(made.p.WriteValuesFile(), 0);
    EXPECT_TRUE(made.NoFaceMesh());

    // The same files from every face triangulated beforehand with its vertex temperatures.
    TwoBlocks held;
    for (int b = 0; b < 2; ++b)
        held.Triangulate(b);
    EXPECT_EQ(held.p.TransferToFaceMeshes(), 0);
    ASSERT_EQ(held.p.WriteMeshFile(), 0);
    ASSERT_EQ(held.p.WriteValuesFile(), 0);
    EXPECT_FALSE(held.NoFaceMesh()); // a mesh made beforehand is the caller's and stays

    for (const char* extension : {"msh", "val"}) {
        const std::vector<std::string> lines = made.Lines(extension);
        EXPECT_EQ(lines, held.Lines(extension)) << extension;
        EXPECT_GT(lines.size(), 20u) << extension;
    }
    // The values pair with the vertices: block 0 (2 x 3 x 2 cells) gives faces 0, 1 and 2 with
    // 12 + 6 vertices each and faces 4 and 5 with 9 + 4 (its face 3 touches block 1), then block 1
    // starts with its face 0 of 12 corners and 6 centres, the first centre at the middle of the
    // lower face of its cell (0, 0, 0), a corner of the blocks' contact before it.
    const std::vector<std::string> values = made.Lines("val");
    const size_t block1 = 2 + 3 * 18 + 2 * 13;
    ASSERT_GT(values.size(), block1 + 12);
    auto value = [&](size_t line) { return std::stod(values[line].substr(2)); };
    EXPECT_EQ(values[2 + 12].substr(0, 2), "1 ");
    EXPECT_NEAR(value(2 + 12), TwoBlocks::Field(CPoint3D(0.25f, 1.0f / 3.0f, 0.0f)), 1e-5);
    EXPECT_NEAR(value(block1 + 12), TwoBlocks::Field(CPoint3D(1.0f + 1.0f / 3.0f, 0.5f, 0.0f)), 1e-5);
}

// A full disk while a run writes its results: every file that cannot be written whole is reported
// and leaves nothing, neither under its name nor under its temporary one (the run has removed
// the files of the run before it).
TEST(ResultFiles, AFileOfARunThatTheDiskCannotTakeLeavesNothing)
{
    SolverRun run("wall.don", "wall.par", 5);
    ASSERT_EQ(run.Start(), 0);
    for (int p = 1; p <= 12; ++p)
        ASSERT_EQ(run.RunPass(p), 0) << p;
    CThermalProblem& t = run.problem;
    struct Case {
        const char* extension;
        std::function<int()> write;
        int code;
    };
    const Case cases[] = {
        {"msh", [&] { return t.WriteMeshFile(); }, COMPUTE_RESULT_FILE},
        {"val", [&] { return t.ComputeResults(true); }, COMPUTE_RESULT_FILE},
        {"mtX", [&] { return t.WriteStateVector(); }, MATRIX_FILE_NOT_WRITTEN},
        {"mtS", [&] { return t.WriteOutputVector(-1); }, MATRIX_FILE_NOT_WRITTEN},
    };
    for (const Case& c : cases) {
        const std::string name = run.File(c.extension);
        {
            FileSizeLimit limit(16);
            EXPECT_EQ(c.write(), c.code) << c.extension;
        }
        EXPECT_FALSE(std::filesystem::exists(name)) << c.extension;
        EXPECT_FALSE(std::filesystem::exists(CAtomicFileWriter::TemporaryName(name))) << c.extension;
        // With room on the disk the same file is written whole.
        EXPECT_EQ(c.write(), 0) << c.extension;
        EXPECT_TRUE(std::filesystem::exists(name)) << c.extension;
    }
    EXPECT_EQ(run.Averages().GetSize(), t.outputCount);
}
