// The plan views of a cell box drawn through a device context: fill precedence, the selected
// hatch, the edges of faces without a present neighbour, the front cells, the planes, the
// mappings of the views and the hits through them.
#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "tests/support/Canvas.h"
#include "tests/support/Pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF BLACK = RGB(0, 0, 0);
const COLORREF EDGE = RGB(123, 123, 123);
const COLORREF NEUTRAL = RGB(220, 220, 220);
const COLORREF RED = RGB(255, 0, 0);
const COLORREF PLANE = RGB(10, 10, 10);

COLORREF Pixel(const Canvas& canvas, int x, int y)
{
    return canvas.dc.GetPixel(x, y);
}

// A box of nx x ny x nz cells of 100 mm, its plan views at one pixel per millimetre (nearly: the
// guards of the mapping put the far edge of a cell one pixel short), a world of 300 x 300 mm.
struct Scene {
    CMaterialList materials;
    CBConditionList conditions;
    std::unique_ptr<CCellBox> box;

    Scene(int nx, int ny, int nz)
    {
        materials.SetDefaults();
        conditions.SetDefaults();
        CBoxGrid grid;
        grid.BuildRegular(CIntBox(0, 0, 0, 100, 100, 100), nx, ny, nz);
        box = std::make_unique<CCellBox>(grid, materials.current);
        box->SetViewWorldSize(300, 300);
        box->SetViewScreenSize(300, 300);
        ARRANGEMENT_EXTENT = box->GetGridBounds();
    }
    ~Scene()
    {
        AMBIANCES_SHOWN = false;
        AVERAGES_SHOWN = false;
        ARRANGEMENT_EXTENT = CIntBox();
    }

    // The device pixel of a model point (mm) seen in the view, mirrored as the view mirrors it.
    CPoint Screen(int view, bool flag, int h, int v) const
    {
        const CViewMapping& m = box->viewMappings[view];
        return CPoint(m.ToPixel(0, static_cast<float>(h)),
                      m.ToPixel(1, static_cast<float>(MirrorVertical(view, flag, v))));
    }
};

TEST(PlanViewDraw, FillPrecedence)
{
    struct Case {
        const char* name;
        std::function<void(Scene&, CShpRectangle&)> setUp;
        COLORREF centre;
    };
    // View 2 with the flag clear looks at the face (Z, 1) of the front cells.
    const std::vector<Case> cases = {
        {"material colours", [](Scene&, CShpRectangle&) {}, RGB(168, 168, 168)},
        {"another material",
         [](Scene& s, CShpRectangle& c) { c.element = s.materials.FindById(3005); }, RGB(208, 73, 34)},
        {"displayed ambiance on the front face",
         [](Scene& s, CShpRectangle& c) {
             AMBIANCES_SHOWN = true;
             c.SetFaceCondition(2, 1, s.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006));
         },
         RGB(0, 255, 255)},
        {"ambiance on the back face only",
         [](Scene& s, CShpRectangle& c) {
             AMBIANCES_SHOWN = true;
             c.SetFaceCondition(2, 0, s.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006));
         },
         NEUTRAL},
        {"output on the front face while ambiances are displayed",
         [](Scene& s, CShpRectangle& c) {
             AMBIANCES_SHOWN = true;
             c.SetFaceCondition(2, 1, s.conditions.FindById(CONDITION_LIST_OUTPUTS, 4010));
         },
         NEUTRAL},
        {"displayed output",
         [](Scene& s, CShpRectangle& c) {
             AVERAGES_SHOWN = true;
             c.SetFaceCondition(2, 1, s.conditions.FindById(CONDITION_LIST_OUTPUTS, 4010));
         },
         RGB(0, 0, 255)},
        {"ambiance not displayed",
         [](Scene& s, CShpRectangle& c) {
             c.SetFaceCondition(2, 1, s.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006));
         },
         RGB(168, 168, 168)},
        {"no material is hollow", [](Scene&, CShpRectangle& c) { c.element = nullptr; }, WHITE},
    };
    for (const Case& c : cases) {
        // The cell x 0 .. 100 has its neighbour at its right, where no edge line covers its outline.
        Scene scene(2, 1, 1);
        CShpRectangle* cell = scene.box->GetCell(0, 0, 0);
        c.setUp(scene, *cell);
        Canvas canvas(330, 330);
        scene.box->DrawFrontCells(&canvas.dc, 2, false);
        const CPoint centre = scene.Screen(2, false, 50, 50);
        EXPECT_EQ(Pixel(canvas, centre.x, centre.y), c.centre) << c.name;
        // The outline: the pen of the fill, black for a cell without material.
        const CPoint right = scene.Screen(2, false, 100, 50);
        const COLORREF outline = Pixel(canvas, right.x - 1, right.y);
        if (c.centre == WHITE) {
            EXPECT_EQ(outline, BLACK) << c.name;
        } else if (c.centre == NEUTRAL || c.centre == RGB(168, 168, 168) || c.centre == RGB(208, 73, 34)) {
            EXPECT_EQ(outline, c.centre) << c.name;
        }
    }
}

TEST(PlanViewDraw, SelectedCellsAreHatchedWhateverTheyShow)
{
    for (const bool ambiances : {false, true}) {
        Scene scene(1, 1, 1);
        CShpRectangle* cell = scene.box->GetCell(0, 0, 0);
        AMBIANCES_SHOWN = ambiances;
        cell->SetFaceCondition(2, 1, scene.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006));
        cell->selected = 1;
        Canvas canvas(330, 330);
        scene.box->DrawFrontCells(&canvas.dc, 2, false);
        int red = 0;
        int white = 0;
        int other = 0;
        const CPoint a = scene.Screen(2, false, 20, 80);
        const CPoint b = scene.Screen(2, false, 80, 20);
        for (int y = a.y; y < b.y; ++y) {
            for (int x = a.x; x < b.x; ++x) {
                const COLORREF p = Pixel(canvas, x, y);
                red += p == RED;
                white += p == WHITE;
                other += p != RED && p != WHITE;
            }
        }
        EXPECT_GT(red, 0) << ambiances;
        EXPECT_GT(white, red) << ambiances;
        EXPECT_EQ(other, 0) << ambiances;
    }
}

TEST(PlanViewDraw, EdgesOfFacesWithoutNeighbour)
{
    Scene scene(2, 1, 1);
    // Edges lie 2 pixels inside the screen rectangle of the cell.
    auto edgeAt = [&](const Canvas& canvas, int h, int v, int dx, int dy) {
        const CPoint p = scene.Screen(2, false, h, v);
        return Pixel(canvas, p.x + dx, p.y + dy) == EDGE;
    };
    {
        Canvas canvas(330, 330);
        scene.box->DrawFrontCells(&canvas.dc, 2, false);
        // Cell x 0 .. 100: the outer left edge, no edge towards its neighbour at x = 100.
        EXPECT_TRUE(edgeAt(canvas, 0, 50, 2, 0));
        EXPECT_FALSE(edgeAt(canvas, 100, 50, -3, 0));
        EXPECT_FALSE(edgeAt(canvas, 100, 50, 2, 0));
        EXPECT_TRUE(edgeAt(canvas, 200, 50, -3, 0));
        // Along Y both cells end the box: top and bottom edges.
        EXPECT_TRUE(edgeAt(canvas, 50, 100, 0, 2));
        EXPECT_TRUE(edgeAt(canvas, 150, 0, 0, -3));
    }
    // Without its neighbour the first cell shows its right edge, and the removed cell is not drawn.
    scene.box->GetCell(1, 0, 0)->selected = 1;
    scene.box->RemoveSelectedCells(2, 0, false);
    Canvas canvas(330, 330);
    scene.box->DrawFrontCells(&canvas.dc, 2, false);
    EXPECT_TRUE(edgeAt(canvas, 100, 50, -3, 0));
    const CPoint gone = scene.Screen(2, false, 150, 50);
    EXPECT_EQ(Pixel(canvas, gone.x, gone.y), WHITE);
}

TEST(PlanViewDraw, FrontCellsFollowTheArrangementAndRemovals)
{
    struct Case {
        const char* name;
        bool flag;
        bool removeTop;
        COLORREF expected;
    };
    const COLORREF topColour = RGB(208, 73, 34);
    const COLORREF bottomColour = RGB(168, 168, 168);
    const std::vector<Case> cases = {
        {"flag clear: the top is nearest", false, false, topColour},
        {"flag set: the bottom is nearest", true, false, bottomColour},
        {"top removed: the cell behind it", false, true, bottomColour},
    };
    for (const Case& c : cases) {
        Scene scene(1, 1, 2);
        scene.box->GetCell(0, 0, 1)->element = scene.materials.FindById(3005);
        if (c.removeTop) {
            scene.box->GetCell(0, 0, 1)->selected = 1;
            scene.box->RemoveSelectedCells(2, 0, false);
        }
        Canvas canvas(330, 330);
        scene.box->DrawFrontCells(&canvas.dc, 2, c.flag);
        const CPoint centre = scene.Screen(2, c.flag, 50, 50);
        EXPECT_EQ(Pixel(canvas, centre.x, centre.y), c.expected) << c.name;
    }
}

TEST(PlanViewDraw, MirroredViewsTurnTheVerticalOver)
{
    Scene scene(1, 2, 1);
    scene.box->GetCell(0, 1, 0)->element = scene.materials.FindById(3005);
    for (const bool flag : {false, true}) {
        Canvas canvas(330, 330);
        scene.box->DrawFrontCells(&canvas.dc, 2, flag);
        // With the flag clear world y grows upwards: y 100 .. 200 is the upper cell on the screen.
        const CPoint upper = scene.Screen(2, false, 50, 150);
        EXPECT_EQ(Pixel(canvas, upper.x, upper.y), flag ? RGB(168, 168, 168) : RGB(208, 73, 34)) << flag;
    }
}

TEST(PlanViewDraw, PlanesAreLinesOfTheOtherAxes)
{
    Scene scene(2, 2, 2);
    CBoxGrid& grid = scene.box->grid;
    auto darkAt = [&](const Canvas& canvas, int view, int h, int v, int dx, int dy) {
        const CViewMapping& m = grid.viewMappings[view];
        return Pixel(canvas, m.ToPixel(0, static_cast<float>(h)) + dx, m.ToPixel(1, static_cast<float>(v)) + dy) ==
               PLANE;
    };
    {
        Canvas canvas(330, 330);
        grid.DrawShapesInView(&canvas.dc, 2, false);
        // View 2: the X plane at x = 100 and the Y plane at y = 100, no Z plane.
        EXPECT_TRUE(darkAt(canvas, 2, 100, 50, 0, 0));
        EXPECT_TRUE(darkAt(canvas, 2, 50, 100, 0, 0));
        EXPECT_FALSE(darkAt(canvas, 2, 50, 50, 0, 0));
        EXPECT_FALSE(darkAt(canvas, 2, 100, 50, 2, 0));
    }
    grid.GetPlanes(0)[1]->selected = 1;
    Canvas canvas(330, 330);
    grid.DrawShapesInView(&canvas.dc, 2, false);
    EXPECT_TRUE(darkAt(canvas, 2, 100, 50, 2, 0));
    EXPECT_TRUE(darkAt(canvas, 2, 100, 50, -2, 0));
    // Hidden shapes are not drawn.
    for (CShpSurface* plane : grid.GetPlanes(1))
        plane->visible = 0;
    Canvas hidden(330, 330);
    grid.DrawShapesInView(&hidden.dc, 2, false);
    EXPECT_FALSE(darkAt(hidden, 2, 50, 100, 0, 0));
    // The Z planes show in view 0 (z horizontal).
    Canvas side(330, 330);
    grid.DrawShapesInView(&side.dc, 0, false);
    EXPECT_TRUE(darkAt(side, 0, 100, 50, 0, 0));
}

TEST(PlanViewDraw, ScreenSizeAndZoom)
{
    Scene scene(1, 1, 1);
    scene.box->SetViewScreenSize(200, 201);
    for (int view = 0; view < 5; ++view) {
        const CIntSize size = scene.box->GetScreenSize(view);
        EXPECT_EQ(size.width, 200) << view;
        EXPECT_EQ(size.height, 200) << view;
        EXPECT_FLOAT_EQ(scene.box->grid.viewMappings[view].screenSize[1], -201.0f) << view;
    }
    scene.box->Zoom(10);
    EXPECT_EQ(scene.box->GetScreenSize(2).width, 220);
    EXPECT_EQ(scene.box->GetScreenSize(2).height, 219);
    scene.box->SetViewScreenSize(200, 201);
    scene.box->Zoom(-10);
    EXPECT_EQ(scene.box->GetScreenSize(1).width, 180);
    EXPECT_EQ(scene.box->GetScreenSize(1).height, 179);
    // Equal scales: both axes of a plan view keep one magnitude, y turned over.
    const CViewMapping m = scene.box->GetViewMapping(2);
    EXPECT_EQ(m.mode, MAPPING_EQUAL_SCALES);
    EXPECT_FLOAT_EQ(m.scale[0], -m.scale[1]);
}

TEST(PlanViewDraw, HitsThroughTheViewMapping)
{
    Scene scene(3, 3, 3);
    const CPoint p = scene.Screen(2, false, 150, 250);
    CShpRectangle* cell = scene.box->HitTestCell(p, 2, false);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->cellIndex.i, 1);
    EXPECT_EQ(cell->cellIndex.j, 2);
    EXPECT_EQ(cell->cellIndex.k, 2);
    // The grid maps through its own mappings, which follow the box's.
    const CShpSurface* plane = scene.box->grid.HitTestPlane(scene.Screen(2, false, 200, 50), 2, false);
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->axis, 0);
    EXPECT_EQ(CBoxGrid::PlaneCoordinate(*plane), 200);
    EXPECT_EQ(scene.box->grid.HitTestPlane(scene.Screen(2, false, 150, 150), 2, false), nullptr);
}

// Draws the three plan views of a small model side by side and saves them, for the eye.
TEST(PlanViewDraw, PictureOfThePlanViews)
{
    Scene scene(3, 3, 3);
    CCellBox& box = *scene.box;
    box.GetCell(1, 1, 2)->element = scene.materials.FindById(3005);
    box.GetCell(2, 0, 2)->element = scene.materials.FindById(3010);
    box.GetCell(0, 2, 2)->selected = 1;
    box.GetCell(2, 2, 2)->selected = 1;
    box.RemoveSelectedCells(2, 0, false);
    box.SetAllSelected(false);
    box.GetCell(1, 0, 2)->selected = 1;
    box.grid.GetPlanes(1)[1]->selected = 1;
    Canvas canvas(3 * 330, 330);
    for (int view = 0; view < 3; ++view) {
        canvas.dc.SetViewportOrg(view * 330, 0);
        box.DrawFrontCells(&canvas.dc, view, false);
        box.grid.DrawShapesInView(&canvas.dc, view, false);
    }
    canvas.dc.SetViewportOrg(0, 0);
    EXPECT_TRUE(SavePicture(*canvas.dc.GetImage(), "model_plan_views.png"));
    // The removed corner cell shows the one behind it in view 2.
    const CPoint behind = scene.Screen(2, false, 50, 250);
    EXPECT_EQ(Pixel(canvas, 2 * 330 + behind.x, behind.y), RGB(168, 168, 168));
}

} // namespace
