// The 3-D pane's pictures of small models, pixel for pixel against reference pictures in
// tests/data/model_pane: whatever the block model keeps of its blocks and faces, the pane must
// show exactly the same model. Each row builds a model (sizes, removed and hidden cells,
// materials, a selected cell, conditions on faces), rebuilds it for a displayed list, and paints
// the pane turned by its rotation; the rotations between them look from all eight octants.
#include "common/ElementAt.h"
#include "modeler/PaneDrawing.h"
#include "tests/modeler/PaneModel.h"
#include "tests/support/Canvas.h"
#include "tests/support/ReferencePicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const BYTE CELLS_SHOWN[6] = {1, 0, 0, 0, 0, 0};

// A box of the given layer sizes (mm) per axis, replacing the new document's box.
void UseBox(PaneModel& pane, const std::vector<float>& sx, const std::vector<float>& sy, const std::vector<float>& sz)
{
    CBoxGrid grid;
    grid.BuildFromSizes(CIntBox(0, 0, 0, 200, 200, 200), sx, sy, sz);
    pane.data.cellBoxes.DeleteAll();
    pane.data.cellBoxes.AddBox(std::make_unique<CCellBox>(grid, pane.data.materials.current));
    pane.FitViews();
}

CMaterial* Material(PaneModel& pane, int position)
{
    return ElementAt<CMaterial>(pane.data.materials.list, position);
}

// Four layers along each axis of uneven sizes, a fifth of the cells removed in a fixed pattern,
// and the materials spread over the rest.
void HolesAndMaterials(PaneModel& pane)
{
    UseBox(pane, {150, 400, 90, 260}, {300, 60, 220, 180}, {500, 120, 250, 80});
    CCellBox& box = pane.Box();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) {
                CShpRectangle* cell = box.GetCell(i, j, k);
                if ((i * 7 + j * 3 + k * 5) % 5 == 0)
                    cell->layer = LAYER_REMOVED;
                cell->element = Material(pane, (i + 2 * j + 3 * k) % 9);
            }
    box.UpdateNeighbourFlags();
}

// The ambiances (or the averages) on some faces of a 3 x 2 x 2 box, one of them hidden by its
// palette.
void Conditions(PaneModel& pane, bool ambiances)
{
    UseBox(pane, {300, 200, 400}, {250, 350}, {300, 300});
    CCellBox& box = pane.Box();
    CBConditionList& conditions = pane.data.conditions;
    const CObList& list = ambiances ? conditions.ambiances : conditions.outputs;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k)
                for (int face = 0; face < 6; ++face) {
                    if ((i + j + k + face) % 3 == 0)
                        continue;
                    CBCondition* c = ElementAt<CBCondition>(list, (i + 2 * j + 3 * k + face) % 6 + 1);
                    box.GetCell(i, j, k)->SetFaceCondition(face / 2, face % 2, c);
                }
    ElementAt<CBCondition>(list, 3)->shown = 0;
}

struct Scene {
    const char* name;
    std::function<void(PaneModel&)> build;
    int list;
    // Turns about Y, then about X (radians), after the pane's start-up rotation.
    float turnY;
    float turnX;
    int octant;
    int width;
    int height;
};

const Scene SCENES[] = {
    {"new_document", [](PaneModel&) {}, DISPLAYED_MATERIALS, 0.0f, 0.0f, 7, 240, 250},
    {"holes_octant7", HolesAndMaterials, DISPLAYED_MATERIALS, -0.8f, 0.0f, 7, 240, 250},
    {"holes_octant6", HolesAndMaterials, DISPLAYED_MATERIALS, -2.3f, 0.6f, 6, 240, 250},
    {"holes_octant5", HolesAndMaterials, DISPLAYED_MATERIALS, -3.0f, -2.4f, 5, 240, 250},
    {"holes_octant4", HolesAndMaterials, DISPLAYED_MATERIALS, -2.5f, -0.9f, 4, 250, 240},
    {"holes_octant3", HolesAndMaterials, DISPLAYED_MATERIALS, -2.5f, 2.2f, 3, 240, 250},
    {"holes_octant2", HolesAndMaterials, DISPLAYED_MATERIALS, -3.0f, 0.7f, 2, 240, 250},
    {"holes_octant1", HolesAndMaterials, DISPLAYED_MATERIALS, -2.3f, -2.6f, 1, 300, 200},
    {"holes_octant0", HolesAndMaterials, DISPLAYED_MATERIALS, -0.8f, -3.0f, 0, 240, 250},
    {"selected_cell",
     [](PaneModel& pane) {
         HolesAndMaterials(pane);
         pane.Box().GetCell(3, 3, 3)->selected = 1;
         pane.Box().GetCell(1, 3, 3)->selected = 1;
     },
     DISPLAYED_MATERIALS, 0.0f, 0.0f, 7, 240, 250},
    {"hidden_material",
     [](PaneModel& pane) {
         HolesAndMaterials(pane);
         Material(pane, 4)->shown = 0;
     },
     DISPLAYED_MATERIALS, 0.0f, 0.0f, 7, 240, 250},
    {"visible_range",
     [](PaneModel& pane) {
         HolesAndMaterials(pane);
         pane.Box().ShiftVisibleRange(0, 1, 0, 0);
         pane.Box().ShiftVisibleRange(0, 0, -1, -1);
     },
     DISPLAYED_MATERIALS, 0.0f, 0.0f, 7, 240, 250},
    {"ambiances", [](PaneModel& pane) { Conditions(pane, true); }, DISPLAYED_AMBIANCES, 0.5f, 0.3f, 3, 240, 250},
    {"averages", [](PaneModel& pane) { Conditions(pane, false); }, DISPLAYED_AVERAGES, -2.5f, 2.2f, 3, 240, 250},
};

void PrintTo(const Scene& scene, std::ostream* out)
{
    *out << scene.name;
}

class ModelPanePictures : public ::testing::TestWithParam<Scene>
{
  protected:
    void TearDown() override { BuildColourClasses(); }
};

TEST_P(ModelPanePictures, AreThoseOfTheReference)
{
    const Scene& scene = GetParam();
    PaneModel pane;
    scene.build(pane);
    AMBIANCES_SHOWN = scene.list == DISPLAYED_AMBIANCES;
    AVERAGES_SHOWN = scene.list == DISPLAYED_AVERAGES;
    SetColourClassColours(DisplayedElementColours(scene.list, pane.data.materials, pane.data.conditions));
    ASSERT_EQ(pane.Rebuild(scene.list), 0);

    CTransform3D rotation = InitialPaneRotation();
    rotation.Rotate(1, scene.turnY);
    rotation.Rotate(0, scene.turnX);
    ASSERT_EQ(ViewingOctant(rotation), scene.octant);
    Canvas canvas(scene.width, scene.height);
    DrawModelPane(&canvas.dc, pane.model, rotation, CELLS_SHOWN, scene.width, scene.height);

    ExpectReferencePicture(canvas.dc, fs::path(TEST_DATA_DIR) / "model_pane" / (std::string(scene.name) + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, ModelPanePictures, ::testing::ValuesIn(SCENES),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

} // namespace
