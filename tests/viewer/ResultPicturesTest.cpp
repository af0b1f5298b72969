// The view's pictures of a small results model, pixel for pixel against reference pictures in
// tests/data/viewer_pictures: four blocks in an L with the sides they share left without mesh, a
// temperature field over them, painted in each display mode from several octants.
//
// With PAVELTO_TEST_PNG_DIR set, every picture is also written there under its row's name (that
// is how the references were made); a picture that differs is always written to the test's
// temporary folder.
#include "ResultTestFiles.h"
#include "support/Canvas.h"

#include "model/ColourClass.h"
#include "model/HyperGObject.h"
#include "viewer/ResultModel.h"
#include "viewer/ResultView3D.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdlib>

using namespace resultfiles;
namespace fs = std::filesystem;

namespace
{

// An L of four blocks of uneven cell counts; the faces they share carry no mesh.
std::vector<Block> LBlocks()
{
    Block a;
    a.index[1] = 0;
    a.size[0] = 0.6;
    a.size[1] = 0.5;
    a.size[2] = 0.4;
    a.cells[0] = 3;
    a.cells[1] = 2;
    a.cells[2] = 2;
    a.free[3] = false;
    Block b = a;
    b.index[1] = 1;
    b.origin[0] = 0.6;
    b.size[0] = 0.3;
    b.cells[0] = 1;
    b.cells[2] = 3;
    b.free[2] = false;
    b.free[3] = true;
    b.free[1] = false;
    Block c = b;
    c.index[3] = 1;
    c.origin[2] = 0.4;
    c.size[2] = 0.5;
    c.cells[2] = 4;
    c.free[1] = true;
    c.free[0] = false;
    c.free[2] = true;
    Block d = a;
    d.index[2] = 1;
    d.origin[1] = 0.5;
    d.size[1] = 0.3;
    d.cells[1] = 1;
    d.free[3] = true;
    d.free[4] = false;
    a.free[5] = false;
    return {a, b, c, d};
}

double Field(int, double x, double y, double z)
{
    return 20.0 - 25.0 * x + 8.0 * std::sin(3.0 * y) + 12.0 * z * z;
}

struct Picture {
    const char* name;
    ResultDisplayModes modes;
    // Turns about Y, then about X, after the view's start orientation.
    float turnY;
    float turnX;
};

const Picture PICTURES[] = {
    {"cells", {true, false, false, false}, 0.0f, 0.0f},
    {"triangle_plots", {false, true, false, false}, 0.0f, 0.0f},
    {"cell_plots_mesh", {false, false, true, true}, 0.0f, 0.0f},
    {"triangle_plots_mesh_back", {false, true, false, true}, -2.5f, 2.2f},
    {"cells_cell_plots_below", {true, false, true, false}, -0.8f, -3.0f},
    {"all_modes_side", {true, true, true, true}, -2.3f, 0.6f},
};

void PrintTo(const Picture& picture, std::ostream* out)
{
    *out << picture.name;
}

class ResultPictures : public ::testing::TestWithParam<Picture>
{
  protected:
    void SetUp() override
    {
        BuildColourClasses();
        model.errorReporter = [this](const CString& message) { messages.push_back(std::string(message)); };
    }
    void TearDown() override { BuildColourClasses(); }

    ScratchFolder folder{"pictures"};
    HyperGObject model;
    CResultView3D view;
    std::vector<std::string> messages;
};

TEST_P(ResultPictures, AreThoseOfTheReference)
{
    const Picture& picture = GetParam();
    const std::vector<Block> blocks = LBlocks();
    WriteBytes(folder.Path() / "sample1.msh", MeshText(blocks));
    WriteBytes(folder.Path() / "sample1.val", ValuesText(blocks, Field));
    ASSERT_EQ(ReadResults(model, folder.Base("sample1").c_str()), 0);
    ASSERT_TRUE(messages.empty());

    view.rotation.Rotate(1, picture.turnY);
    view.rotation.Rotate(0, picture.turnX);
    // The hint's text is no part of the model's picture.
    view.hint = 0;
    Canvas window(320, 260);
    view.Paint(&window.dc, CRect(0, 0, window.width, window.height), model, picture.modes);

    const std::string file = std::string(picture.name) + ".png";
    if (const char* dir = std::getenv("PAVELTO_TEST_PNG_DIR"))
        SaveDCAsPng(window.dc, (fs::path(dir) / file).string().c_str());
    const QImage reference((fs::path(TEST_DATA_DIR) / "viewer_pictures" / file).string().c_str());
    ASSERT_FALSE(reference.isNull()) << "no reference picture " << file;
    const QImage& actual = *window.dc.GetImage();
    ASSERT_EQ(reference.size(), actual.size()) << file;
    int different = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if ((reference.pixel(x, y) & 0xffffff) != (actual.pixel(x, y) & 0xffffff) && different++ == 0) {
                firstX = x;
                firstY = y;
            }
    if (different > 0)
        SaveDCAsPng(window.dc, (fs::path(testing::TempDir()) / file).string().c_str());
    EXPECT_EQ(different, 0) << file << ": first different pixel at (" << firstX << ", " << firstY
                            << "); the picture is in " << testing::TempDir();
}

INSTANTIATE_TEST_SUITE_P(Modes, ResultPictures, ::testing::ValuesIn(PICTURES),
                         [](const ::testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

} // namespace
