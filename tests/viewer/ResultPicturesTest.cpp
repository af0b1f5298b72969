// The view's pictures of a small results model, pixel for pixel against reference pictures in
// tests/data/viewer_pictures: four blocks in an L with the sides they share left without mesh, a
// temperature field over them, painted in each display mode from several octants.
#include "ResultTestFiles.h"
#include "support/Canvas.h"
#include "support/ReferencePicture.h"

#include "model/ColourClass.h"
#include "model/HyperGObject.h"
#include "viewer/ResultModel.h"
#include "viewer/ResultView3D.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace resultfiles;
namespace fs = std::filesystem;

namespace
{

// An L of four blocks of uneven cell counts; the faces they share carry no mesh.
std::vector<Block> LBlocks()
{
    struct Row {
        int i, j, k;
        double origin[3], size[3];
        int cells[3];
        // Faces 0 Z-, 1 Z+, 2 X-, 3 X+, 4 Y-, 5 Y+ that touch another block.
        std::vector<int> touching;
    } rows[] = {
        {0, 0, 0, {0, 0, 0}, {0.6, 0.5, 0.4}, {3, 2, 2}, {3, 5}},
        {1, 0, 0, {0.6, 0, 0}, {0.3, 0.5, 0.4}, {1, 2, 3}, {1, 2}},
        {1, 0, 1, {0.6, 0, 0.4}, {0.3, 0.5, 0.5}, {1, 2, 4}, {0}},
        {0, 1, 0, {0, 0.5, 0}, {0.6, 0.3, 0.4}, {3, 1, 2}, {4}},
    };
    std::vector<Block> blocks;
    for (const Row& r : rows) {
        Block b;
        b.index[1] = r.i;
        b.index[2] = r.j;
        b.index[3] = r.k;
        for (int a = 0; a < 3; ++a) {
            b.origin[a] = r.origin[a];
            b.size[a] = r.size[a];
            b.cells[a] = r.cells[a];
        }
        for (int f : r.touching)
            b.free[f] = false;
        blocks.push_back(b);
    }
    return blocks;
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

    ExpectReferencePicture(window.dc,
                           fs::path(TEST_DATA_DIR) / "viewer_pictures" / (std::string(picture.name) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ResultPictures, ::testing::ValuesIn(PICTURES),
                         [](const ::testing::TestParamInfo<Picture>& info) { return std::string(info.param.name); });

} // namespace
