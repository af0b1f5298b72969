/*
 * Checks filled shapes, raster operations, hatch brushes and button frames against text pictures
 * and single pixels. The tests select a pen and a brush, draw on a fresh or cleared canvas, and
 * map further colours to letters through the legend given to Art. Rectangles exclude their right
 * and bottom coordinates, whereas a polygon's outline runs through its vertices, so the same
 * corners cover different pixels. The operation set with SetROP2 applies to fills as well as
 * outlines and stays until it is set again.
 */
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

namespace {

const COLORREF RED = RGB(255, 0, 0);
const COLORREF BLUE = RGB(0, 0, 255);
const COLORREF GREEN = RGB(0, 255, 0);

} // namespace

TEST(Rectangle, CoversLeftAndTopButNotRightAndBottomEdges)
{
    CBrush red(RED);
    Canvas canvas(8, 7);
    canvas.dc.SelectObject(&red);
    // Columns 1 to 5 and rows 1 to 4 are covered; the black edge is the outermost ring of that
    // area and the brush gets what is left inside.
    canvas.dc.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(canvas.Art({{RED, 'r'}}), Rows({"........",
                                               ".#####..",
                                               ".#rrr#..",
                                               ".#rrr#..",
                                               ".#####..",
                                               "........",
                                               "........"}));
}

TEST(Rectangle, TableOfPensAndCorners)
{
    struct Case {
        const char* name;
        int pen; // stock pen
        int l, t, r, b;
        std::string picture;
    } cases[] = {
        {"corners given the other way round", BLACK_PEN, 5, 4, 1, 1,
         Rows({"......", ".####.", ".#rr#.", ".####.", "......"})},
        {"null pen fills one pixel less", NULL_PEN, 1, 1, 5, 4,
         Rows({"......", ".rrr..", ".rrr..", "......", "......"})},
        {"one pixel wide is all edge", BLACK_PEN, 2, 1, 3, 4,
         Rows({"......", "..#...", "..#...", "..#...", "......"})},
        {"empty draws nothing", BLACK_PEN, 2, 1, 2, 4,
         Rows({"......", "......", "......", "......", "......"})},
    };
    // Reversed corners are put in order first, so (5,4)-(1,1) draws like (1,1)-(5,4). With the
    // null pen that rectangle loses one more column and row, leaving x 1 to 3 and y 1 to 2. Equal
    // left and right leave no width, so not even an edge is drawn.
    for (const Case& c : cases) {
        CBrush red(RED);
        Canvas canvas(6, 5);
        canvas.dc.SelectObject(&red);
        canvas.dc.SelectStockObject(c.pen);
        canvas.dc.Rectangle(c.l, c.t, c.r, c.b);
        EXPECT_EQ(canvas.Art({{RED, 'r'}}), c.picture) << c.name;
    }
}

TEST(Rectangle, HollowBrushLeavesTheInsideAlone)
{
    Canvas canvas(5, 4, BLUE);
    canvas.dc.SelectStockObject(HOLLOW_BRUSH);
    canvas.dc.Rectangle(0, 0, 5, 4);
    // The blue inside shows that the brush was skipped; the default white brush would have painted
    // over it.
    EXPECT_EQ(canvas.Art({{BLUE, 'b'}}), Rows({"#####", "#bbb#", "#bbb#", "#####"}));
}

TEST(Rectangle, WidePenIsCentredOnTheOutermostPixels)
{
    CPen wide(PS_SOLID, 3, RED);
    Canvas canvas(11, 10);
    canvas.dc.SelectObject(&wide);
    // The outermost pixels are columns 2 and 8 and rows 2 and 7. A pen of 3 reaches one pixel to
    // each side of them, so the frame spans columns 1 to 9 and rows 1 to 8 and leaves a hole of 3
    // by 2.
    canvas.dc.Rectangle(2, 2, 9, 8);
    EXPECT_EQ(canvas.Art({{RED, 'r'}}), Rows({"...........",
                                               ".rrrrrrrrr.",
                                               ".rrrrrrrrr.",
                                               ".rrrrrrrrr.",
                                               ".rrr...rrr.",
                                               ".rrr...rrr.",
                                               ".rrrrrrrrr.",
                                               ".rrrrrrrrr.",
                                               ".rrrrrrrrr.",
                                               "..........."}));
}

TEST(Rectangle, HugeRectanglesAreClippedBeforeTheirRowsAreWalked)
{
    // A view zoomed far in maps a cell to billions of pixels; only the rows of the picture count.
    struct Case {
        const char* name;
        int pen; // stock pen, or -1 for a wide one
        int l, t, r, b;
        std::string picture;
    } cases[] = {
        {"filled, edges outside", BLACK_PEN, -2000000000, -2000000000, 2000000000, 2000000000,
         Rows({"rrrr", "rrrr", "rrrr"})},
        {"left edge inside", BLACK_PEN, 1, -2000000000, 2000000000, 2000000000, Rows({".#rr", ".#rr", ".#rr"})},
        {"one pixel wide", BLACK_PEN, 2, -2000000000, 3, 2000000000, Rows({"..#.", "..#.", "..#."})},
        {"null pen", NULL_PEN, -2000000000, 1, 2000000000, 2000000000, Rows({"....", "rrrr", "rrrr"})},
        {"wide pen", -1, -2000000000, -2000000000, 2000000000, 2000000000, Rows({"rrrr", "rrrr", "rrrr"})},
    };
    for (const Case& c : cases) {
        CBrush red(RED);
        CPen wide(PS_SOLID, 5, BLUE);
        Canvas canvas(4, 3);
        canvas.dc.SelectObject(&red);
        // The wide pen is blue, so a stroke wrongly pulled into the picture by clipping would
        // break the red rows.
        if (c.pen < 0)
            canvas.dc.SelectObject(&wide);
        else
            canvas.dc.SelectStockObject(c.pen);
        canvas.dc.Rectangle(c.l, c.t, c.r, c.b);
        // Clipping must not invent edges: with left at 1 only column 1 is black, since the other
        // three edges lie far outside.
        EXPECT_EQ(canvas.Art({{RED, 'r'}}), c.picture) << c.name;
    }
}

TEST(Polygon, FillsBySelfCrossingParityAndOutlinesEveryEdge)
{
    // A star drawn in one stroke: its centre is enclosed twice and stays empty.
    const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    CBrush red(RED);
    Canvas canvas(21, 20);
    canvas.dc.SelectObject(&red);
    canvas.dc.SelectStockObject(NULL_PEN);
    canvas.dc.Polygon(star, 5);
    // Row 11 is crossed at about x 5.3, 6.5, 13.5 and 14.7. Pixels with an odd number of crossings
    // to their left are filled, so the narrow pieces at both sides turn red, while x 10 has two
    // crossings to its left and stays white.
    EXPECT_EQ(canvas.dc.GetPixel(10, 11), RGB(255, 255, 255)) << "centre";
    EXPECT_EQ(canvas.dc.GetPixel(10, 4), RED) << "top point";
    EXPECT_EQ(canvas.dc.GetPixel(3, 8), RED) << "left point";
    EXPECT_EQ(canvas.dc.GetPixel(15, 17), RED) << "lower right point";
    EXPECT_EQ(canvas.dc.GetPixel(10, 18), RGB(255, 255, 255)) << "between the lower points";

    canvas.Clear(RGB(255, 255, 255));
    canvas.dc.SelectStockObject(BLACK_PEN);
    // Polygon also draws the closing edge from the last point back to the first, which a Polyline
    // over the same points would not.
    canvas.dc.Polygon(star, 5);
    EXPECT_EQ(canvas.dc.GetPixel(10, 0), RGB(0, 0, 0)) << "vertices are outlined";
    EXPECT_EQ(canvas.dc.GetPixel(16, 19), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(10, 11), RGB(255, 255, 255)) << "centre stays empty";
}

TEST(Polygon, FillTakesLeftAndTopEdgesAndThePenAddsTheOthers)
{
    const POINT square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    CBrush red(RED);
    Canvas canvas(7, 6);
    canvas.dc.SelectObject(&red);
    canvas.dc.SelectStockObject(NULL_PEN);
    // Without a pen the fill takes columns 1 to 4 and rows 1 to 3, leaving out x 5 and y 4.
    canvas.dc.Polygon(square, 4);
    EXPECT_EQ(canvas.Art({{RED, 'r'}}),
              Rows({".......", ".rrrr..", ".rrrr..", ".rrrr..", ".......", "......."}));
    canvas.dc.SelectStockObject(BLACK_PEN);
    // Drawn over the first picture without clearing. The outline runs along x 5 and y 4 too, so
    // the shape grows to 5 by 4 pixels; Rectangle(1, 1, 5, 4) would end at column 4 and row 3.
    canvas.dc.Polygon(square, 4);
    EXPECT_EQ(canvas.Art({{RED, 'r'}}),
              Rows({".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."}));
}

TEST(RasterOperation, NotDrawnTwiceRestoresThePicture)
{
    Canvas canvas(40, 30);
    CBrush hatch(HS_DIAGCROSS, RED);
    canvas.dc.SelectObject(&hatch);
    canvas.dc.Rectangle(3, 3, 30, 20);
    canvas.dc.TextOut(5, 5, "Xor");
    // GetImage points at the live picture, so the later drawing would change it; copy() takes the
    // pixels as they are now.
    const QImage before = canvas.dc.GetImage()->copy();

    CPen wide(PS_SOLID, 5, BLUE);
    CPen thin(PS_DASH, 1, GREEN);
    const POINT bowtie[] = {{0, 0}, {39, 29}, {39, 0}, {0, 29}};
    // Both passes must touch the same pixels equally often. The pens are therefore selected
    // inside, because the first pass starts with the default pen and the second with the wide one.
    // The hatch brush stays selected throughout, so the gaps of hatch and dashes are put through
    // the inversion as well.
    auto drawXor = [&] {
        canvas.dc.SetROP2(R2_NOT);
        canvas.dc.SelectObject(&thin);
        canvas.dc.Rectangle(1, 1, 38, 28);
        canvas.dc.Polygon(bowtie, 4);
        canvas.dc.SelectObject(&wide);
        canvas.dc.MoveTo(5, 25);
        canvas.dc.LineTo(35, 2);
        const POINT zigzag[] = {{2, 2}, {20, 27}, {20, 3}, {37, 27}};
        canvas.dc.Polyline(zigzag, 4);
        canvas.dc.Rectangle(10, 10, 30, 25);
        canvas.dc.SetROP2(R2_COPYPEN);
    };
    drawXor();
    // Without this check the final comparison would also pass if nothing had been drawn.
    EXPECT_NE(*canvas.dc.GetImage(), before);
    drawXor();
    // Inverting is its own inverse, 255 - (255 - v) = v, so overlapping shapes cancel out too.
    EXPECT_EQ(*canvas.dc.GetImage(), before);
}

TEST(RasterOperation, ModesCombinePenAndPicture)
{
    struct Case {
        int mode;
        COLORREF pen;
        COLORREF picture;
        COLORREF result;
    } cases[] = {
        {R2_COPYPEN, RGB(10, 20, 30), RGB(200, 100, 50), RGB(10, 20, 30)},
        {R2_NOT, RGB(10, 20, 30), RGB(200, 100, 50), RGB(55, 155, 205)},
        {R2_XORPEN, RGB(0xF0, 0x0F, 0xFF), RGB(0xFF, 0xFF, 0x00), RGB(0x0F, 0xF0, 0xFF)},
        {R2_MERGEPEN, RGB(0xF0, 0, 0), RGB(0x0F, 0, 1), RGB(0xFF, 0, 1)},
        {R2_MASKPEN, RGB(0xF0, 0xFF, 0), RGB(0x3C, 0x0F, 0xFF), RGB(0x30, 0x0F, 0)},
        {R2_NOTCOPYPEN, RGB(0, 255, 10), RGB(1, 2, 3), RGB(255, 0, 245)},
        {R2_NOP, RGB(0, 0, 0), RGB(1, 2, 3), RGB(1, 2, 3)},
        {R2_BLACK, RGB(9, 9, 9), RGB(1, 2, 3), RGB(0, 0, 0)},
        {R2_WHITE, RGB(9, 9, 9), RGB(1, 2, 3), RGB(255, 255, 255)},
    };
    // The operations work bit by bit on each channel. XOR turns F0 and FF into 0F, AND turns F0
    // and 3C into 30, OR turns F0 and 0F into FF. R2_NOT ignores the pen: 200 becomes 255 - 200 =
    // 55.
    for (const Case& c : cases) {
        Canvas canvas(3, 1, c.picture);
        // Width 0 gives a pen one pixel wide, so the single row is painted from x 0 to 2 and pixel
        // 1 lies in its middle.
        CPen pen(PS_SOLID, 0, c.pen);
        canvas.dc.SelectObject(&pen);
        canvas.dc.SetROP2(c.mode);
        canvas.dc.MoveTo(0, 0);
        canvas.dc.LineTo(3, 0);
        EXPECT_EQ(canvas.dc.GetPixel(1, 0), c.result) << "mode " << c.mode;
    }
}

TEST(Brush, DiagonalCrossHatchRepeatsEveryEightPixelsOverTheBackground)
{
    const std::string tile = Rows({"r......rr......r",
                                   ".r....r..r....r.",
                                   "..r..r....r..r..",
                                   "...rr......rr...",
                                   "...rr......rr...",
                                   "..r..r....r..r..",
                                   ".r....r..r....r.",
                                   "r......rr......r"});
    CBrush hatch(HS_DIAGCROSS, RED);
    CRect all(0, 0, 16, 8);

    // The blue picture tells the two modes apart: opaque gaps take the white background colour,
    // transparent gaps leave the blue.
    Canvas opaque(16, 8, BLUE);
    opaque.dc.SetBkColor(RGB(255, 255, 255));
    opaque.dc.FillRect(&all, &hatch);
    EXPECT_EQ(opaque.Art({{RED, 'r'}}), tile) << "opaque background";

    Canvas transparent(16, 8, BLUE);
    transparent.dc.SetBkMode(TRANSPARENT);
    transparent.dc.FillRect(&all, &hatch);
    std::string expected = tile;
    // Only the dots change, since the red hatch pixels are the same in both modes.
    for (char& ch : expected)
        ch = ch == '.' ? 'b' : ch;
    EXPECT_EQ(transparent.Art({{RED, 'r'}, {BLUE, 'b'}}), expected) << "transparent background";
}

TEST(Brush, HatchIsFixedToThePictureNotToTheShape)
{
    CBrush hatch(HS_DIAGCROSS, RED);
    Canvas canvas(20, 20);
    canvas.dc.SelectObject(&hatch);
    canvas.dc.SelectStockObject(NULL_PEN);
    canvas.dc.SetViewportOrg(3, 5);
    // With the null pen the 12 by 12 rectangle fills 11 by 11 pixels, which the origin (3,5) moves
    // to x 3 to 13 and y 5 to 15, the range of the loops below.
    canvas.dc.Rectangle(0, 0, 12, 12);
    for (int y = 5; y < 16; ++y) {
        for (int x = 3; x < 14; ++x) {
            // The pattern is computed from picture coordinates. Pixel (3,5) is background, as 3
            // and 5 differ and add up to 8; a hatch that moved with the shape would start there
            // with a red pixel.
            const bool bit = (x & 7) == (y & 7) || (x & 7) + (y & 7) == 7;
            // The mask drops the alpha byte. QImage keeps red in the high byte, so red is 0xFF0000
            // here, while a COLORREF keeps it in the low byte.
            EXPECT_EQ(canvas.dc.GetImage()->pixel(x, y) & 0xFFFFFF, bit ? 0xFF0000u : 0xFFFFFFu) << x << "," << y;
        }
    }
}

TEST(Fill, FillRectFrameRectAndInvertRectKeepToTheirRectangle)
{
    CBrush red(RED);
    CBrush black(RGB(0, 0, 0));
    Canvas canvas(7, 6);
    CRect fill(1, 1, 6, 5);
    canvas.dc.FillRect(&fill, &red);
    CRect frame(0, 0, 7, 6);
    canvas.dc.FrameRect(&frame, &black);
    CRect invert(2, 2, 4, 3);
    // This has to follow the fill: inverting red gives cyan, in columns 2 and 3 of row 2 only.
    canvas.dc.InvertRect(&invert);
    // Left equals right, so the black fill must leave pixel (4,4) red.
    CRect empty(4, 4, 4, 5);
    canvas.dc.FillRect(&empty, &black);
    EXPECT_EQ(canvas.Art({{RED, 'r'}, {RGB(0, 255, 255), 'c'}}), Rows({"#######",
                                                                        "#rrrrr#",
                                                                        "#rccrr#",
                                                                        "#rrrrr#",
                                                                        "#rrrrr#",
                                                                        "#######"}));
}

TEST(Fill, PushButtonFramesRaisedOrSunk)
{
    const COLORREF face = RGB(192, 192, 192);
    const COLORREF shadow = RGB(128, 128, 128);
    const COLORREF light = RGB(223, 223, 223);
    // A named list keeps its array alive to the end of the test, so both pictures can share it.
    const std::initializer_list<std::pair<COLORREF, char>> legend = {{face, 'f'}, {shadow, 's'}, {light, 'l'}};
    CRect button(0, 0, 6, 5);

    Canvas raised(6, 5);
    EXPECT_TRUE(raised.dc.DrawFrameControl(&button, DFC_BUTTON, 0x0018));
    // Two frame lines on each side leave a face of 2 by 1 pixels. Raised, the dark lines run along
    // the bottom and right, black outside the shadow; sunk, they move to the top and left with the
    // shadow outside.
    EXPECT_EQ(raised.Art(legend), Rows({".....#", ".llls#", ".lffs#", ".ssss#", "######"}));

    Canvas sunk(6, 5);
    EXPECT_TRUE(sunk.dc.DrawFrameControl(&button, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED));
    EXPECT_EQ(sunk.Art(legend), Rows({"sssss.", "s###l.", "s#ffl.", "sllll.", "......"}));

    // A check box is not drawn, and the caller learns that from the result.
    EXPECT_FALSE(sunk.dc.DrawFrameControl(&button, DFC_BUTTON, DFCS_BUTTONCHECK));
}
