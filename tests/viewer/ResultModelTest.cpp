#include "ResultTestFiles.h"
#include "support/Canvas.h"
#include "support/Pictures.h"

#include "model/BoxFaceTables.h"
#include "model/ColourClass.h"
#include "model/HyperGObject.h"
#include "viewer/ResultFaces.h"
#include "viewer/ResultModel.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

using namespace resultfiles;
namespace fs = std::filesystem;

namespace {

class ResultModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildColourClasses();
        model.errorReporter = [this](const CString& message) { messages.push_back(std::string(message)); };
    }

    void Write(const std::vector<Block>& blocks, const Field& field)
    {
        WriteBytes(folder.Path() / "sample1.msh", MeshText(blocks));
        WriteBytes(folder.Path() / "sample1.val", ValuesText(blocks, field));
    }
    int Read() { return ReadResults(model, folder.File("sample1").c_str()); }

    // The view's fit: a square of the smaller client size, centred, y upwards.
    void Fit(int w, int h)
    {
        const int s = std::min(w, h);
        model.mainMapping.SetScreenOrigin(w / 2, h / 2);
        model.mainMapping.SetScreenSize(s, -s);
    }

    ScratchFolder folder{"model"};
    HyperGObject model;
    std::vector<std::string> messages;
};

int CountType(const std::vector<CSolid3D*>& faces, int type)
{
    int n = 0;
    for (const CSolid3D* f : faces)
        n += f->type == type ? 1 : 0;
    return n;
}

COLORREF Pixel(const Canvas& canvas, int x, int y)
{
    const QRgb p = canvas.dc.GetImage()->pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// The view's start orientation.
CTransform3D StartRotation()
{
    CTransform3D r;
    r.Rotate(1, 3.1415926f * -0.125f);
    r.Rotate(0, 3.1415926f * 0.125f);
    return r;
}

} // namespace

TEST_F(ResultModel, TheSolversResultsBecomeDisplayFacesOfTheFourModes)
{
    ASSERT_TRUE(RunSolver(folder, fs::path(TEST_DATA_DIR) / "wall.don", fs::path(TEST_DATA_DIR) / "wall.par"));
    ASSERT_EQ(Read(), 0);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(model.loaded, 1);

    // 27 blocks, 54 free sides, four faces each.
    const std::vector<CSolid3D*> faces = model.Faces();
    ASSERT_EQ(faces.size(), 54u * RESULT_FACES_PER_SIDE);
    for (int type : {SOLID_TYPE_TRIANGLE_PLOTS, SOLID_TYPE_CELL_PLOTS, SOLID_TYPE_MESH, SOLID_TYPE_CELLS})
        EXPECT_EQ(CountType(faces, type), 54) << "type " << type;
    const int order[RESULT_FACES_PER_SIDE] = {SOLID_TYPE_TRIANGLE_PLOTS, SOLID_TYPE_CELL_PLOTS, SOLID_TYPE_MESH,
                                              SOLID_TYPE_CELLS};
    const int classes = ColourClasses().GetCount();
    for (size_t i = 0; i < faces.size(); ++i) {
        const CSolid3D& face = *faces[i];
        ASSERT_EQ(face.type, order[i % 4]) << "face " << i;
        // The four faces of a side share it.
        const CSolid3D& first = *faces[i - i % 4];
        EXPECT_EQ(face.axis, first.axis);
        EXPECT_EQ(face.side, first.side);
        EXPECT_EQ(face.cellIndex.i, first.cellIndex.i);
        // The grid of the side, from the block of the face.
        const CMeshBlock* block = nullptr;
        for (int b = 0; b < model.problem.blocks.GetSize(); ++b) {
            const CCellIndex c = model.problem.blocks[b].firstIndex;
            if (c.i == face.cellIndex.i && c.j == face.cellIndex.j && c.k == face.cellIndex.k)
                block = &model.problem.blocks[b];
        }
        ASSERT_NE(block, nullptr);
        const CBlockFace& side = block->faces[BlockFaceOfSlot(2 * face.axis + face.side)];
        const int cells = side.cellCount[0] * side.cellCount[1];
        ASSERT_GT(cells, 0);
        switch (face.type) {
        case SOLID_TYPE_CELLS:
            EXPECT_EQ(face.polygons.GetCount(), 1);
            break;
        case SOLID_TYPE_CELL_PLOTS:
            // Every value lies in a band: one polygon per cell.
            EXPECT_EQ(face.polygons.GetCount(), cells) << "face " << i;
            break;
        case SOLID_TYPE_MESH:
            EXPECT_EQ(face.polygons.GetCount(), 1 + 6 * cells) << "face " << i;
            break;
        default:
            EXPECT_GE(face.polygons.GetCount(), 1) << "face " << i;
            for (int p = 0; p < face.polygons.GetCount(); ++p) {
                EXPECT_GE(face.polygons.GetAt(p)->brushClass, 0);
                EXPECT_LT(face.polygons.GetAt(p)->brushClass, classes);
            }
        }
    }
    // Each octant paints the sides that face it: 9 per axis.
    for (int o = 0; o < OCTANT_COUNT; ++o)
        EXPECT_EQ(model.OctantList(o).size(), 27u * RESULT_FACES_PER_SIDE) << "octant " << o;

    // The wall is 999 mm each way: its diagonal is the extent, its centre the origin and pivot.
    const CIntBox box = model.GetBoundingBox();
    EXPECT_EQ(box.dx, 999);
    const int diagonal = static_cast<int>(std::sqrt(3.0 * 999 * 999));
    EXPECT_NEAR(model.mainMapping.worldExtent[0], diagonal, 1e-3);
    EXPECT_NEAR(model.mainMapping.worldOrigin[0], box.x + 499, 1e-3);
    EXPECT_NEAR(faces[0]->transform.pivot[2], box.z + 499.5f, 1e-3);

    // A second reading replaces the faces and the lists.
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(model.Faces().size(), 54u * RESULT_FACES_PER_SIDE);
    EXPECT_EQ(model.OctantList(7).size(), 27u * RESULT_FACES_PER_SIDE);
}

TEST_F(ResultModel, AFailedReadingIsReportedAndMakesNoFace)
{
    // No files at all: the mesh file's code; with the mesh file only: the values file's.
    EXPECT_EQ(Read(), 2710);
    WriteBytes(folder.Path() / "sample1.msh", MeshText({Block()}));
    EXPECT_EQ(Read(), 2810);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Erreur 2710 en lecture des donn\xe9" "es");
    EXPECT_EQ(messages[1], "Erreur 2810 en lecture des donn\xe9" "es");
    EXPECT_EQ(model.displayFaces.GetCount(), 0);
    EXPECT_EQ(model.loaded, 0);

    // A good reading, then a damaged one: the faces of the good one stay.
    Write({Block()}, [](int, double, double, double) { return 1.0; });
    ASSERT_EQ(Read(), 0);
    model.loaded = 0;
    WriteBytes(folder.Path() / "sample1.val", "1.20a : Version du logiciel\n");
    EXPECT_EQ(Read(), 2812);
    EXPECT_EQ(model.displayFaces.GetCount(), 6 * RESULT_FACES_PER_SIDE);
    EXPECT_EQ(model.loaded, 0);
    EXPECT_EQ(messages.back(), "Erreur 2812 en lecture des donn\xe9" "es");
}

TEST_F(ResultModel, NoBlockGivesAnEmptyDisplay)
{
    Write({}, [](int, double, double, double) { return 0.0; });
    ASSERT_EQ(Read(), 0);
    EXPECT_EQ(model.displayFaces.GetCount(), 0);
    for (int o = 0; o < OCTANT_COUNT; ++o)
        EXPECT_TRUE(model.OctantList(o).empty());
    EXPECT_EQ(model.loaded, 1);
    Canvas canvas(20, 20);
    DrawFaces(model, &canvas.dc, CTransform3D(), {true, true, true, true});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(Pixel(canvas, x, y), RGB(255, 255, 255));
}

TEST_F(ResultModel, TheListsRunFromTheFarCellToTheNearOneAndInACellByMode)
{
    // Two blocks stacked along z; the sides where they touch have no mesh.
    Block low, high;
    low.free[1] = false;
    high.index[3] = 1;
    high.origin[2] = 1.0;
    high.free[0] = false;
    Write({low, high}, [](int, double, double z, double) { return z; });
    ASSERT_EQ(Read(), 0);
    ASSERT_EQ(model.displayFaces.GetCount(), 10 * RESULT_FACES_PER_SIDE);

    struct Entry {
        int k, type, axis;
    };
    auto listOf = [&](int octant) {
        std::vector<Entry> out;
        for (const CSolid3D* f : model.OctantList(octant))
            out.push_back({f->cellIndex.k, f->type, f->axis});
        return out;
    };
    // Octant 7 looks at the high sides from above: the low block first; in a cell the plots by
    // cells, the mesh, the triangulated plots, the cells, each X, Y, Z.
    const std::vector<Entry> seven = listOf(7);
    const Entry expected7[] = {
        {0, 3, 0}, {0, 3, 1}, {0, 6, 0}, {0, 6, 1}, {0, 5, 0}, {0, 5, 1}, {0, 0, 0}, {0, 0, 1},
        {1, 3, 0}, {1, 3, 1}, {1, 3, 2}, {1, 6, 0}, {1, 6, 1}, {1, 6, 2},
        {1, 5, 0}, {1, 5, 1}, {1, 5, 2}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2},
    };
    ASSERT_EQ(seven.size(), std::size(expected7));
    for (size_t i = 0; i < seven.size(); ++i) {
        EXPECT_EQ(seven[i].k, expected7[i].k) << "entry " << i;
        EXPECT_EQ(seven[i].type, expected7[i].type) << "entry " << i;
        EXPECT_EQ(seven[i].axis, expected7[i].axis) << "entry " << i;
    }
    // Octant 6 looks from below: the high block first, and the low block's bottom.
    const std::vector<Entry> six = listOf(6);
    ASSERT_EQ(six.size(), 8u + 12u);
    EXPECT_EQ(six.front().k, 1);
    EXPECT_EQ(six.back().k, 0);
    EXPECT_EQ(six.back().axis, 2);
}

TEST_F(ResultModel, TheResultIsDrawnForTheRotation)
{
    // A cube of one metre: its top cold (class 0, blue), its X+ side hot (the last class, red).
    Write({Block()}, [](int face, double, double, double) { return face == 1 ? 0.0 : face == 3 ? 100.0 : 50.0; });
    ASSERT_EQ(Read(), 0);
    Canvas canvas(200, 200);
    Fit(200, 200);
    const ResultDisplayModes plots{false, true, false, false};
    const COLORREF blue = RGB(0, 0, 255), red = RGB(255, 0, 0), white = RGB(255, 255, 255);

    // Looking down the z axis: only the top, a square of 1000 mm in 200 / 1732 pixels per mm.
    DrawFaces(model, &canvas.dc, CTransform3D(), plots);
    EXPECT_EQ(Pixel(canvas, 100, 100), blue);
    EXPECT_EQ(Pixel(canvas, 145, 55), blue);
    EXPECT_EQ(Pixel(canvas, 170, 100), white);
    EXPECT_EQ(Pixel(canvas, 100, 30), white);
    // Only the faces of the modes on are drawn.
    canvas.Clear(white);
    DrawFaces(model, &canvas.dc, CTransform3D(), {});
    EXPECT_EQ(Pixel(canvas, 100, 100), white);

    // Turned by 45 degrees about y: the top on the left, the X+ side on the right.
    CTransform3D turned;
    turned.Rotate(1, -0.785398f);
    canvas.Clear(white);
    DrawFaces(model, &canvas.dc, turned, plots);
    EXPECT_EQ(Pixel(canvas, 60, 100), blue);
    EXPECT_EQ(Pixel(canvas, 140, 100), red);
    EXPECT_EQ(Pixel(canvas, 100, 170), white);
    EXPECT_EQ(Pixel(canvas, 190, 100), white);
    // The other way the X- side comes into view instead (class of 50: neither blue nor red).
    CTransform3D back;
    back.Rotate(1, 0.785398f);
    canvas.Clear(white);
    DrawFaces(model, &canvas.dc, back, plots);
    EXPECT_EQ(Pixel(canvas, 140, 100), blue);
    const COLORREF middle = Pixel(canvas, 60, 100);
    EXPECT_NE(middle, red);
    EXPECT_NE(middle, blue);
    EXPECT_NE(middle, white);
}

TEST_F(ResultModel, AWallsTemperatureFieldForTheEye)
{
    ASSERT_TRUE(RunSolver(folder, fs::path(TEST_DATA_DIR) / "wall.don", fs::path(TEST_DATA_DIR) / "wall.par"));
    ASSERT_EQ(Read(), 0);
    const int w = 760, h = 380;
    Canvas canvas(w, h);
    const CTransform3D rotation = StartRotation();
    // Triangulated plots on the left, plots by cells with the mesh on the right.
    const ResultDisplayModes modes[2] = {{false, true, false, false}, {false, false, true, true}};
    for (int i = 0; i < 2; ++i) {
        model.mainMapping.SetScreenOrigin(h / 2 + i * w / 2, h / 2);
        model.mainMapping.SetScreenSize(h, -h);
        DrawFaces(model, &canvas.dc, rotation, modes[i]);
    }
    // Both pictures hold the coldest and the warmest class.
    int blue = 0, red = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            blue += Pixel(canvas, x, y) == RGB(0, 0, 255) ? 1 : 0;
            red += Pixel(canvas, x, y) == RGB(255, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 100);
    EXPECT_GT(red, 100);
    EXPECT_TRUE(SavePicture(*canvas.dc.GetImage(), "viewer_wall_temperatures.png"));
}
