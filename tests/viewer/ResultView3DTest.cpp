/*
 * Drives the 3D result view without a real window: tests feed it mouse moves, zooms and paint
 * calls, then read back its matrix, the mapping or the painted pixels. Most painting tests write
 * sample1 files into a scratch folder, read them into the model and paint that model into a
 * Canvas. The model's loaded flag links the steps: a reading sets it, and the next paint fits the
 * model to the window and clears it. Time comes from a counter the fixture owns, so drags give the
 * same result on every run.
 */
#include "ResultTestFiles.h"
#include "support/Canvas.h"
#include "support/Pictures.h"

#include "model/ColourClass.h"
#include "model/HyperGObject.h"
#include "viewer/ResultModel.h"
#include "viewer/ResultView3D.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <set>

using namespace resultfiles;
namespace fs = std::filesystem;

namespace {

// White is the background and black the frame and the hint's text, which is why Painted leaves
// both out.
constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);
// Blue is the colour of the coldest class and red that of the warmest.
constexpr COLORREF BLUE = RGB(0, 0, 255);
constexpr COLORREF RED = RGB(255, 0, 0);

COLORREF Pixel(const QImage& image, int x, int y)
{
    // QRgb keeps red in the high colour byte and COLORREF in the low one, so the channels are
    // repacked. Compared raw, blue would pass for red.
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

void ExpectSameMatrix(const CTransform3D& actual, const CTransform3D& expected, const char* what)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.matrix[i], expected.matrix[i], 1e-6f) << what << ", entry " << i;
}

// Holds one model and one view per test. The clock and error callbacks capture the fixture itself,
// so they read and write its current members.
class ResultView3D : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildColourClasses();
        model.errorReporter = [this](const CString& message) { messages.push_back(std::string(message)); };
        // Time stands still until a test raises now, so a test decides whether two moves share a
        // tick.
        view.clock = [this] { return now; };
    }

    // Both sample1 files must be in the folder before this call. It returns 0 on success and an
    // error code otherwise.
    int Read() { return ReadResults(model, folder.File("sample1").c_str()); }

    // Paints into a window picture of w by h, as the view's paint does.
    void Paint(Canvas& window, const ResultDisplayModes& modes)
    {
        view.Paint(&window.dc, CRect(0, 0, window.width, window.height), model, modes);
    }

    ScratchFolder folder{"view"};
    HyperGObject model;
    CResultView3D view;
    std::vector<std::string> messages;
    long long now = 1000;
};

// The flags run: cells, triangulated plots, plots by cells, mesh.
const ResultDisplayModes TRIANGLE_PLOTS{false, true, false, false};

// The box of the pixels that are neither white nor black, (left, top, right, bottom) inclusive.
CRect Painted(const QImage& image)
{
    // The box starts inside out, so the first coloured pixel sets all four sides. With no such
    // pixel it comes back unchanged and its Width() is negative: -121 for a picture 120 wide,
    // which fails the width checks.
    CRect box(image.width(), image.height(), -1, -1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const COLORREF c = Pixel(image, x, y);
            // Counting the black frame would stretch the box to the whole window.
            if (c == WHITE || c == BLACK)
                continue;
            box.left = std::min<LONG>(box.left, x);
            box.top = std::min<LONG>(box.top, y);
            box.right = std::max<LONG>(box.right, x);
            box.bottom = std::max<LONG>(box.bottom, y);
        }
    }
    return box;
}

} // namespace

TEST_F(ResultView3D, StartsTurnedAboutYAndThenAboutX)
{
    CTransform3D expected;
    // Minus and plus an eighth of pi are 22.5 degrees. The order counts, because turns about
    // different axes do not commute.
    expected.Rotate(1, 3.1415926f * -0.125f);
    expected.Rotate(0, 3.1415926f * 0.125f);
    ExpectSameMatrix(view.rotation, expected, "start");
    EXPECT_EQ(view.dragging, 0);
    EXPECT_EQ(view.hint, 0);
}

TEST_F(ResultView3D, ADragTurnsByTheArcTangentOfTheTravel)
{
    struct Case {
        const char* name;
        CPoint to;
    } cases[] = {
        {"100 pixels right", CPoint(110, 10)},
        {"50 pixels left and 30 down", CPoint(-40, 40)},
        {"straight up", CPoint(10, -190)},
    };
    for (const Case& c : cases) {
        CResultView3D turned;
        // The clock steps on at each call, so the move is not refused as belonging to an earlier
        // tick.
        turned.clock = [this] { return ++now; };
        CTransform3D expected;
        expected.CopyFrom(turned.rotation);
        turned.ButtonDown(CPoint(10, 10));
        EXPECT_TRUE(turned.MouseMove(c.to)) << c.name;
        // Sideways travel turns about Y, then vertical travel about X. For the second case, -50
        // pixels give atan(-0.157), about -0.156 radians, and 30 pixels give atan(0.0942), about
        // 0.094. The arc tangent keeps a single move below a quarter turn.
        expected.Rotate(1, static_cast<float>(std::atan((c.to.x - 10) * 0.00314)));
        expected.Rotate(0, static_cast<float>(std::atan((c.to.y - 10) * 0.00314)));
        ExpectSameMatrix(turned.rotation, expected, c.name);
        // The point reached becomes the start of the next move's travel.
        EXPECT_EQ(turned.lastPoint.x, c.to.x) << c.name;
        EXPECT_EQ(turned.lastPoint.y, c.to.y) << c.name;
    }
    // 100 pixels about Y alone: atan(0.314), about 0.304 radians, from the identity.
    CResultView3D plain;
    plain.clock = [this] { return ++now; };
    plain.rotation.SetIdentity();
    plain.ButtonDown(CPoint(0, 0));
    plain.MouseMove(CPoint(100, 0));
    // From the identity, a turn about Y leaves its sine in entry 2 and its cosine in entry 0, so
    // atan2 recovers the angle. Entry 4 belongs to the Y axis itself and stays 1.
    EXPECT_NEAR(std::atan2(plain.rotation.matrix[2], plain.rotation.matrix[0]), 0.30425, 1e-5);
    EXPECT_NEAR(plain.rotation.matrix[4], 1.0f, 1e-6f);
}

TEST_F(ResultView3D, MovesWithinOneClockTickTurnOnce)
{
    CTransform3D start;
    start.CopyFrom(view.rotation);
    view.ButtonDown(CPoint(0, 0));
    ++now;
    EXPECT_TRUE(view.MouseMove(CPoint(20, 0)));
    CTransform3D once;
    once.CopyFrom(view.rotation);
    // Same tick: no turn, and the last point stays where the turn left it.
    EXPECT_FALSE(view.MouseMove(CPoint(60, 0)));
    ExpectSameMatrix(view.rotation, once, "second move of the tick");
    EXPECT_EQ(view.lastPoint.x, 20);
    // The next tick turns by the whole travel since the last turn.
    ++now;
    EXPECT_TRUE(view.MouseMove(CPoint(60, 0)));
    CTransform3D expected;
    expected.CopyFrom(once);
    // The travel is 60 - 20 = 40 pixels, atan(0.1256) or about 0.125 radians. Had the refused move
    // updated lastPoint, it would be zero and those 40 pixels lost.
    expected.Rotate(1, static_cast<float>(std::atan(40 * 0.00314)));
    expected.Rotate(0, 0.0f);
    ExpectSameMatrix(view.rotation, expected, "next tick");
}

TEST_F(ResultView3D, OnlyADragTurnsAndTheButtonEndsIt)
{
    CTransform3D start;
    start.CopyFrom(view.rotation);
    // A new tick rules out the clock as the reason for the refusal: the move fails because no
    // button is down.
    ++now;
    EXPECT_FALSE(view.MouseMove(CPoint(50, 50)));
    EXPECT_FALSE(view.ButtonUp());
    view.ButtonDown(CPoint(5, 5));
    EXPECT_EQ(view.dragging, 1);
    // The result tells whether a drag was ended, hence false above, where none had begun.
    EXPECT_TRUE(view.ButtonUp());
    EXPECT_EQ(view.dragging, 0);
    ++now;
    EXPECT_FALSE(view.MouseMove(CPoint(90, 90)));
    ExpectSameMatrix(view.rotation, start, "moves without the button");
}

TEST_F(ResultView3D, ZoomScalesTheScreenSizeInWholePixels)
{
    struct Case {
        const char* name;
        int size;
        double factor;
        int expected;
    } cases[] = {
        {"in", 301, ZOOM_IN_FACTOR, 451},
        {"out", 301, ZOOM_OUT_FACTOR, 200},
        {"in from even", 500, ZOOM_IN_FACTOR, 750},
        {"out from odd thirds", 1000, ZOOM_OUT_FACTOR, 666},
    };
    for (const Case& c : cases) {
        CViewMapping mapping;
        mapping.SetWorldExtent(1000, 1000);
        mapping.mode = MAPPING_EQUAL_SCALES;
        mapping.SetScreenSize(c.size, -c.size);
        ZoomMapping(mapping, c.factor);
        EXPECT_EQ(TruncateToInt(mapping.screenSize[0]), c.expected) << c.name;
        // The negative height is cut towards zero as well, -451.5 to -451, so both sides keep the
        // same length and the picture its proportions.
        EXPECT_EQ(TruncateToInt(mapping.screenSize[1]), -c.expected) << c.name;
        EXPECT_EQ(mapping.mode, MAPPING_EQUAL_SCALES) << c.name;
        // The scale is screen size over world extent, so zooming has to recompute it along with
        // the size.
        EXPECT_NEAR(mapping.scale[0], c.expected / 1000.00005, 1e-6) << c.name;
        EXPECT_NEAR(mapping.scale[1], -c.expected / 1000.00005, 1e-6) << c.name;
    }
}

TEST_F(ResultView3D, FittingPutsTheModelInTheCentredSquareOfTheSmallerSide)
{
    struct Case {
        const char* name;
        int w, h;
        int side, cx, cy;
    } cases[] = {
        {"wide", 800, 500, 500, 400, 250},
        {"tall", 301, 700, 301, 150, 350},
        {"empty", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Set again for each case, so the last check proves that this fit cleared it.
        model.loaded = 1;
        model.mainMapping.SetWorldExtent(1000, 1000);
        CResultView3D::FitToWindow(model, CRect(0, 0, c.w, c.h));
        const CViewMapping& m = model.mainMapping;
        EXPECT_EQ(m.mode, MAPPING_EQUAL_SCALES) << c.name;
        EXPECT_EQ(TruncateToInt(m.screenOrigin[0]), c.cx) << c.name;
        EXPECT_EQ(TruncateToInt(m.screenOrigin[1]), c.cy) << c.name;
        EXPECT_EQ(TruncateToInt(m.screenSize[0]), c.side) << c.name;
        EXPECT_EQ(TruncateToInt(std::fabs(m.screenSize[1])), c.side) << c.name;
        // An empty window gives a size of zero, which has no sign to check.
        if (c.side > 0) {
            EXPECT_LT(m.screenSize[1], 0.0f) << c.name << ": y points up";
        }
        EXPECT_EQ(model.loaded, 0) << c.name;
    }
}

TEST_F(ResultView3D, WithEveryModeOffOnlyTheFramedWhiteBackgroundIsPainted)
{
    WriteBytes(folder.Path() / "sample1.msh", MeshText({Block()}));
    WriteBytes(folder.Path() / "sample1.val", ValuesText({Block()}, [](int f, double, double, double) { return f; }));
    ASSERT_EQ(Read(), 0);
    // The green start colour would show through wherever the paint missed a pixel.
    Canvas window(40, 30, RGB(0, 128, 0));
    Paint(window, {});
    const QImage& image = *window.dc.GetImage();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool edge = x == 0 || y == 0 || x == 39 || y == 29;
            // ASSERT stops at the first wrong pixel instead of reporting up to 1200 of them.
            ASSERT_EQ(Pixel(image, x, y), edge ? BLACK : WHITE) << x << ", " << y;
        }
    }
    ASSERT_NE(view.GetBitmap(), nullptr);
}

TEST_F(ResultView3D, TheFirstPictureAfterAReadingFitsTheModelToTheWindow)
{
    // A cube of one metre, hot on its X+ side and cold on top.
    WriteBytes(folder.Path() / "sample1.msh", MeshText({Block()}));
    WriteBytes(folder.Path() / "sample1.val",
               ValuesText({Block()}, [](int f, double, double, double) { return f == 1 ? 0.0 : f == 3 ? 100.0 : 50.0; }));
    ASSERT_EQ(Read(), 0);
    ASSERT_EQ(model.loaded, 1);
    Canvas window(300, 200);
    Paint(window, TRIANGLE_PLOTS);
    EXPECT_EQ(model.loaded, 0);
    EXPECT_EQ(TruncateToInt(model.mainMapping.screenOrigin[0]), 150);
    EXPECT_EQ(TruncateToInt(model.mainMapping.screenSize[0]), 200);
    // The cube's picture lies in the middle of the window, inside the square of 200 pixels: its
    // diagonal is the world extent, so no rotation takes it out of that square.
    const CRect box = Painted(*window.dc.GetImage());
    // The square spans 100 pixels either side of the centre at 150, so 50 to 250.
    EXPECT_GE(box.left, 50);
    EXPECT_LE(box.right, 250);
    EXPECT_NEAR((box.left + box.right) / 2.0, 150.0, 3.0);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 100.0, 3.0);
    // A zoom is kept by the next pictures: only a reading fits again.
    ZoomMapping(model.mainMapping, ZOOM_OUT_FACTOR);
    Paint(window, TRIANGLE_PLOTS);
    // Two thirds of 200 is 133.33, cut to 133. A second fit would have put back 200.
    EXPECT_EQ(TruncateToInt(model.mainMapping.screenSize[0]), 133);
    const CRect smaller = Painted(*window.dc.GetImage());
    EXPECT_LT(smaller.Width(), box.Width());
}

TEST_F(ResultView3D, TheHintShowsOnTheFirstPictureAfterAReadingOnly)
{
    WriteBytes(folder.Path() / "sample1.msh", MeshText({Block()}));
    WriteBytes(folder.Path() / "sample1.val", ValuesText({Block()}, [](int f, double, double, double) { return f; }));
    ASSERT_EQ(Read(), 0);
    Canvas window(500, 300);
    // Black text in the bottom rows, where the model never reaches.
    auto darkInBottomRows = [&window] {
        int dark = 0;
        const QImage& image = *window.dc.GetImage();
        // The rows and columns scanned stay clear of the frame, whose black would count as text.
        for (int y = 255; y < 298; ++y)
            for (int x = 1; x < 499; ++x)
                dark += Pixel(image, x, y) == BLACK ? 1 : 0;
        return dark;
    };
    // Set by hand, since the reading is given the model and not the view. Painting clears it
    // again.
    view.hint = 1;
    Paint(window, {});
    EXPECT_GT(darkInBottomRows(), 50);
    EXPECT_EQ(view.hint, 0);
    Paint(window, {});
    EXPECT_EQ(darkInBottomRows(), 0);
}

TEST_F(ResultView3D, TheShippedExampleForTheEye)
{
    ASSERT_TRUE(RunSolver(folder, fs::path(EXAMPLES_DIR) / "sample1.don", fs::path(EXAMPLES_DIR) / "sample1.par"));
    ASSERT_EQ(Read(), 0);
    EXPECT_TRUE(messages.empty());
    const struct {
        const char* file;
        ResultDisplayModes modes;
    } pictures[] = {
        {"viewer_sample1_triangle_plots.png", {false, true, false, false}},
        {"viewer_sample1_cell_plots_mesh.png", {false, false, true, true}},
        {"viewer_sample1_cells.png", {true, false, false, false}},
    };
    for (const auto& picture : pictures) {
        // Each paint clears both flags, so they are set anew for every picture.
        model.loaded = 1;
        view.hint = 1;
        Canvas window(780, 500);
        Paint(window, picture.modes);
        const QImage& image = *window.dc.GetImage();
        EXPECT_TRUE(SavePicture(image, picture.file));
        // Centred in the square of 500 pixels, and filling a fair part of it.
        const CRect box = Painted(image);
        // The square of 500 is centred at 390 in a width of 780, so it runs from 140 to 640.
        EXPECT_GE(box.left, 140) << picture.file;
        EXPECT_LE(box.right, 640) << picture.file;
        EXPECT_NEAR((box.left + box.right) / 2.0, 390.0, 60.0) << picture.file;
        EXPECT_GT(box.Width(), 150) << picture.file;
        // Coloured by temperature: the coldest and the warmest class show in the plots.
        if (!picture.modes.cells) {
            std::set<COLORREF> colours;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    colours.insert(Pixel(image, x, y));
            EXPECT_TRUE(colours.count(BLUE)) << picture.file;
            EXPECT_TRUE(colours.count(RED)) << picture.file;
            // White, black and at least four classes: the cells across the insulation, where the
            // temperature falls, show classes between the two.
            EXPECT_GE(colours.size(), 6u) << picture.file;
        }
    }
}

TEST_F(ResultView3D, ZoomingFarInOrOutStaysAPicture)
{
    WriteBytes(folder.Path() / "sample1.msh", MeshText({Block()}));
    WriteBytes(folder.Path() / "sample1.val", ValuesText({Block()}, [](int f, double, double, double) { return f; }));
    ASSERT_EQ(Read(), 0);
    Canvas window(120, 80);
    Paint(window, TRIANGLE_PLOTS);
    // Far in, the screen size stops at the end of the int range instead of wrapping round.
    for (int i = 0; i < 80; ++i)
        ZoomMapping(model.mainMapping, ZOOM_IN_FACTOR);
    // The fitted size of 80 grown by half passes the int range after some 43 zooms, so the
    // remaining ones test that it stays at the limit.
    EXPECT_EQ(TruncateToInt(model.mainMapping.screenSize[0]), INT_MAX);
    EXPECT_LT(model.mainMapping.screenSize[1], 0.0f);
    Paint(window, TRIANGLE_PLOTS);
    // The window lies inside the top face of the cube, which then fills it.
    EXPECT_NE(Pixel(*window.dc.GetImage(), 60, 40), WHITE);
    // Far out, the model shrinks to nothing and the geometry zoom brings it back.
    for (int i = 0; i < 200; ++i)
        ZoomMapping(model.mainMapping, ZOOM_OUT_FACTOR);
    // Once cut to 0 the size stays 0 under any factor, so zooming in could not undo this.
    EXPECT_EQ(TruncateToInt(model.mainMapping.screenSize[0]), 0);
    Paint(window, TRIANGLE_PLOTS);
    // Called directly because loaded is already 0, so painting alone would not fit the model
    // again.
    CResultView3D::FitToWindow(model, CRect(0, 0, 120, 80));
    Paint(window, TRIANGLE_PLOTS);
    EXPECT_GT(Painted(*window.dc.GetImage()).Width(), 20);
}
