// What the panes paint from the model: the captions, the front cells and the division planes of
// a plan view (the planes only while the grid layer is shown), the block model fitted into the
// middle of the 3-D pane, and the turns of the 3-D pane's rotation.
#include "modeler/PaneDrawing.h"
#include "tests/modeler/PaneModel.h"
#include "tests/support/Canvas.h"
#include "tests/support/Pictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace
{

const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF PLANE = RGB(10, 10, 10);

const BYTE CELLS_SHOWN[6] = {1, 0, 0, 0, 0, 0};

// The pixel of a model point (mm) in a plan view that does not mirror.
CPoint Pixel(const CCellBox& box, int view, int h, int v)
{
    const CViewMapping& m = box.viewMappings[view];
    return CPoint(m.ToPixel(0, static_cast<float>(h)), m.ToPixel(1, static_cast<float>(v)));
}

// A picture of the canvas, to look at (tests/support/Pictures.h).
void SavePicture(const Canvas& canvas, const std::string& name)
{
    EXPECT_TRUE(SavePicture(*canvas.dc.GetImage(), name)) << name;
}

int CountPixels(const Canvas& canvas, const CRect& area, COLORREF colour)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += canvas.dc.GetPixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// The smallest rectangle holding every pixel that is not white.
CRect DrawnArea(const Canvas& canvas, const CRect& area)
{
    CRect drawn(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (canvas.dc.GetPixel(x, y) != WHITE) {
                drawn.left = std::min<int>(drawn.left, x);
                drawn.top = std::min<int>(drawn.top, y);
                drawn.right = std::max<int>(drawn.right, x + 1);
                drawn.bottom = std::max<int>(drawn.bottom, y + 1);
            }
        }
    }
    return drawn;
}

TEST(PaneDrawing, Captions)
{
    EXPECT_STREQ(PlanPaneCaption(0), "X");
    EXPECT_STREQ(PlanPaneCaption(1), "Y");
    EXPECT_STREQ(PlanPaneCaption(2), "Z");

    struct Case {
        const char* name;
        bool ambiances;
        bool averages;
        const char* caption;
    };
    for (const Case& c : {Case{"materials", false, false, "Mat\xe9riaux"}, Case{"ambiances", true, false, "Ambiances"},
                          Case{"averages", false, true, "Moyennes"}}) {
        AMBIANCES_SHOWN = c.ambiances;
        AVERAGES_SHOWN = c.averages;
        EXPECT_STREQ(ModelPaneCaption(), c.caption) << c.name;
    }
    AMBIANCES_SHOWN = false;
    AVERAGES_SHOWN = false;
}

TEST(PaneDrawing, PlanPaneShowsCaptionCellsAndPlanesWhileTheGridIsShown)
{
    PaneModel pane;
    const CCellBox& box = pane.Box();
    const COLORREF material = pane.data.materials.current->GetColor();
    // View 2 (along Z) shows (x, y) without mirroring while the arrangement flag is clear.
    const CPoint cellCentre = Pixel(box, 2, 500, 500);
    const CPoint onPlane = Pixel(box, 2, 333, 150);

    for (const bool gridShown : {true, false}) {
        SCOPED_TRACE(gridShown ? "grid shown" : "grid hidden");
        pane.data.layers[LAYER_GRID].shown = gridShown ? 1 : 0;
        Canvas canvas(240, 250);
        DrawPlanPane(&canvas.dc, pane.data.cellBoxes, pane.data.layers, 2, false);
        EXPECT_EQ(canvas.dc.GetPixel(cellCentre), material);
        EXPECT_EQ(canvas.dc.GetPixel(onPlane) == PLANE, gridShown);
        // The caption "Z" in black in the corner, above the first cell.
        EXPECT_GT(CountPixels(canvas, CRect(0, 0, 10, 10), RGB(0, 0, 0)), 3);
        // Nothing beyond the box of 200 pixels at (10, 10).
        EXPECT_EQ(CountPixels(canvas, CRect(0, 215, 240, 250), WHITE), 240 * 35);
        SavePicture(canvas, gridShown ? "plan_z_grid.png" : "plan_z_nogrid.png");
    }
}

TEST(PaneDrawing, PlanPaneShowsTheCellBehindARemovedOne)
{
    PaneModel pane;
    CCellBox& box = pane.Box();
    CMaterial* insulation = pane.data.materials.FindById(3010);
    ASSERT_NE(insulation, nullptr);
    // The Z view with the flag clear looks at the high Z faces: cell (0, 0, 2) is in front.
    box.GetCell(0, 0, 1)->element = insulation;
    box.GetCell(0, 0, 2)->layer = LAYER_REMOVED;
    box.UpdateNeighbourFlags();

    Canvas canvas(240, 250);
    DrawPlanPane(&canvas.dc, pane.data.cellBoxes, pane.data.layers, 2, false);
    EXPECT_EQ(canvas.dc.GetPixel(Pixel(box, 2, 150, 150)), insulation->GetColor());
    EXPECT_EQ(canvas.dc.GetPixel(Pixel(box, 2, 500, 150)), pane.data.materials.current->GetColor());
}

TEST(PaneDrawing, ModelPaneFitsTheModelIntoTheMiddleSquareUnderItsCaption)
{
    PaneModel pane;
    ASSERT_EQ(pane.Rebuild(), 0);
    const COLORREF material = pane.data.materials.current->GetColor();
    struct Case {
        const char* name;
        int w;
        int h;
    };
    for (const Case& c : {Case{"tall pane", 240, 250}, Case{"wide pane", 400, 200}}) {
        SCOPED_TRACE(c.name);
        Canvas canvas(c.w, c.h);
        DrawModelPane(&canvas.dc, pane.model, InitialPaneRotation(), CELLS_SHOWN, c.w, c.h);
        const int s = std::min(c.w, c.h);
        // Below the caption's line: the model alone, centred, inside the middle square.
        const CRect drawn = DrawnArea(canvas, CRect(0, 20, c.w, c.h));
        EXPECT_NEAR((drawn.left + drawn.right) / 2.0, c.w / 2.0, 0.1 * s);
        EXPECT_NEAR((drawn.top + drawn.bottom) / 2.0, c.h / 2.0, 0.1 * s);
        EXPECT_GE(drawn.left, (c.w - s) / 2);
        EXPECT_LE(drawn.right, (c.w + s) / 2);
        EXPECT_GT(drawn.Width(), s / 3);
        EXPECT_GT(CountPixels(canvas, drawn, material), drawn.Width() * drawn.Height() / 4);
        EXPECT_GT(CountPixels(canvas, CRect(0, 0, 40, 12), RGB(0, 0, 0)), 10);
        if (c.w == 240)
            SavePicture(canvas, "model_pane.png");
    }
}

TEST(PaneDrawing, ModelPaneWithoutTheCellsFlagShowsOnlyTheCaption)
{
    PaneModel pane;
    ASSERT_EQ(pane.Rebuild(), 0);
    const BYTE hidden[6] = {0, 0, 0, 0, 0, 0};
    Canvas canvas(240, 250);
    DrawModelPane(&canvas.dc, pane.model, InitialPaneRotation(), hidden, 240, 250);
    EXPECT_EQ(CountPixels(canvas, CRect(0, 20, 240, 250), WHITE), 240 * 230);
}

TEST(PaneDrawing, EveryPaneShowsARemovedCornerAndTheMaterialsAroundIt)
{
    PaneModel pane;
    CCellBox& box = pane.Box();
    CMaterial* insulation = pane.data.materials.FindById(3010);
    CMaterial* brick = pane.data.materials.FindById(3004);
    for (int y = 0; y < 3; ++y) {
        for (int z = 0; z < 3; ++z)
            box.GetCell(2, y, z)->element = insulation;
    }
    box.GetCell(1, 2, 2)->element = brick;
    box.GetCell(2, 2, 2)->layer = LAYER_REMOVED;
    box.UpdateNeighbourFlags();
    SetColourClassColours(DisplayedElementColours(DISPLAYED_MATERIALS, pane.data.materials, pane.data.conditions));
    ASSERT_EQ(pane.Rebuild(), 0);

    // With the arrangement flag clear the Z and Y views look at the high side of their axis (Y
    // mirrored), so the removed corner shows the cell behind it; the X view looks at x = 0.
    struct Case {
        const char* name;
        int view;
        int h;
        int v;
        const CMaterial* seen;
    };
    const std::vector<Case> cases = {
        {"Z view: insulation behind the corner", 2, 830, 830, insulation},
        {"Z view: brick beside it", 2, 500, 830, brick},
        {"X view: the near layer", 0, 500, 500, pane.data.materials.current},
        {"Y view: the corner's neighbour below it", 1, 830, 830, insulation},
    };
    for (const Case& c : cases) {
        Canvas canvas(240, 250);
        DrawPlanPane(&canvas.dc, pane.data.cellBoxes, pane.data.layers, c.view, false);
        const CViewMapping& m = box.viewMappings[c.view];
        const CPoint p(m.ToPixel(0, static_cast<float>(c.h)),
                       m.ToPixel(1, static_cast<float>(MirrorVertical(c.view, false, c.v))));
        EXPECT_EQ(canvas.dc.GetPixel(p), c.seen->GetColor()) << c.name;
        SavePicture(canvas, std::string("removed_corner_view") + std::to_string(c.view) + ".png");
    }

    Canvas canvas(240, 250);
    DrawModelPane(&canvas.dc, pane.model, InitialPaneRotation(), CELLS_SHOWN, 240, 250);
    SavePicture(canvas, "removed_corner_3d.png");
    EXPECT_GT(CountPixels(canvas, CRect(0, 20, 240, 250), insulation->GetColor()), 500);
    EXPECT_GT(CountPixels(canvas, CRect(0, 20, 240, 250), brick->GetColor()), 50);
}

TEST(PaneRotation, DragOfOneHundredPixelsTurnsAboutY)
{
    CTransform3D r;
    TurnPaneRotation(r, 100, 0);
    const float angle = std::atan(0.314f);
    EXPECT_NEAR(angle, 0.304f, 0.001f);
    CTransform3D expected;
    expected.SetRotation(CPoint3D(0, 0, 0), 1, angle);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(r.matrix[i], expected.matrix[i], 1e-6f) << i;

    // A vertical drag turns about X: Y stays in the plane x = 0.
    CTransform3D v;
    TurnPaneRotation(v, 0, -50);
    CPoint3D y;
    v.RotateVector(CPoint3D(0, 1, 0), y);
    EXPECT_NEAR(y.x, 0.0f, 1e-6f);
    EXPECT_NEAR(std::atan2(y.z, y.y), -std::atan(50 * 0.00314f), 1e-5f);
}

TEST(PaneRotation, StartLooksAtThreeSidesOfTheBox)
{
    const CTransform3D r = InitialPaneRotation();
    // Turned by -pi/8 about Y and then +pi/8 about X, the three axes all point towards the viewer.
    EXPECT_EQ(ViewingOctant(r), 7);
    CPoint3D z;
    r.RotateVector(CPoint3D(0, 0, 1), z);
    EXPECT_NEAR(z.x, -std::sin(3.1415926f / 8), 1e-5f);
}

} // namespace
