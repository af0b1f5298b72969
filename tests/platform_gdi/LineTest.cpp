/*
 * Compares drawn lines with small text pictures, pixel by pixel. Each test moves the current
 * position, draws with the selected pen and reads the canvas back, where # is black and a dot is
 * white. Thin lines are half open, with the start painted and the end left out, and the joining of
 * lines rests on that. Wide pens follow a different rule, covering the pixels whose centres lie
 * within half the width of the segment.
 */
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LineCase {
    const char* name;
    CPoint from;
    CPoint to;
    std::string picture; // 6 x 4
};

} // namespace

TEST(Line, ThinLinesLeaveOutTheirLastPixelAndRoundToTheNearestPixel)
{
    const LineCase cases[] = {
        {"flat to the right", {0, 1}, {5, 1}, Rows({"......", "#####.", "......", "......"})},
        {"flat to the left", {5, 1}, {0, 1}, Rows({"......", ".#####", "......", "......"})},
        {"steep down", {2, 0}, {2, 4}, Rows({"..#...", "..#...", "..#...", "..#..."})},
        {"steep up", {2, 3}, {2, 0}, Rows({"......", "..#...", "..#...", "..#..."})},
        {"diagonal", {0, 0}, {4, 4}, Rows({"#.....", ".#....", "..#...", "...#.."})},
        // Slope one half: the line passes exactly between two pixels in columns 1 and 3; the
        // tie goes to the smaller y whichever way the line runs.
        {"tie, to the right", {0, 0}, {4, 2}, Rows({"##....", "..##..", "......", "......"})},
        {"tie, to the left", {4, 2}, {0, 0}, Rows({".#....", "..##..", "....#.", "......"})},
        // Steep slope one half: the tie goes to the larger x.
        {"steep tie, down", {0, 0}, {2, 4}, Rows({"#.....", ".#....", ".#....", "..#..."})},
        {"steep tie, up", {2, 4}, {0, 0}, Rows({"......", ".#....", ".#....", "..#..."})},
        {"gentle slope", {0, 0}, {5, 2}, Rows({"##....", "..##..", "....#.", "......"})},
        {"no length", {3, 2}, {3, 2}, Rows({"......", "......", "......", "......"})},
    };
    // In the gentle slope from (0,0) to (5,2), y grows by 0.4 per column: 0, 0.4, 0.8, 1.2 and 1.6
    // round to rows 0, 0, 1, 1 and 2, and column 5 is left out.
    for (const LineCase& c : cases) {
        Canvas canvas(6, 4);
        canvas.dc.MoveTo(c.from);
        canvas.dc.LineTo(c.to);
        EXPECT_EQ(canvas.Art(), c.picture) << c.name;
        // The position moves to the end point although that pixel stays unpainted, so a following
        // LineTo starts there and paints it.
        EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(c.to)) << c.name;
    }
}

TEST(Line, ConsecutiveLinesJoinWithoutGapsOrDoubles)
{
    Canvas canvas(6, 4);
    canvas.dc.SetROP2(R2_NOT); // a pixel drawn twice would come back white
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(5, 0);
    canvas.dc.LineTo(5, 3);
    canvas.dc.LineTo(0, 3);
    canvas.dc.LineTo(0, 0);
    // Each corner is the unpainted end of one line and the painted start of the next; the last
    // line stops short of (0,0), which the first one painted.
    EXPECT_EQ(canvas.Art(), Rows({"######", "#....#", "#....#", "######"}));
}

TEST(Line, DashedThinPenHasGapsInTheBackgroundWhenOpaque)
{
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF green = RGB(0, 255, 0);
    CPen dash(PS_DASH, 1, red);
    Canvas canvas(30, 1);
    canvas.dc.SelectObject(&dash);
    canvas.dc.SetBkColor(green);
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(30, 0);
    // A dash of 18 pixels and a gap of 6 make a period of 24, so the last 6 of the 30 pixels begin
    // the next dash.
    EXPECT_EQ(canvas.Art({{red, 'r'}, {green, 'g'}}), Rows({"rrrrrrrrrrrrrrrrrrggggggrrrrrr"}));

    canvas.Clear(RGB(255, 255, 255));
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.MoveTo(0, 0);
    canvas.dc.LineTo(30, 0);
    // The second line starts again with a full dash; the pattern does not carry on from the first.
    EXPECT_EQ(canvas.Art({{red, 'r'}}), Rows({"rrrrrrrrrrrrrrrrrr......rrrrrr"}));
}

TEST(Line, WidePensAreRoundCappedAndSolidWhateverTheirStyle)
{
    CPen wide(PS_DASH, 5, RGB(0, 0, 0));
    Canvas canvas(13, 7);
    canvas.dc.SelectObject(&wide);
    canvas.dc.MoveTo(3, 3);
    // In row 1, two pixels above the segment, the cap reaches 1.5 pixels past each end, so x 2 to
    // 10 is covered; in row 3 it reaches 2.5, covering x 1 to 11.
    canvas.dc.LineTo(9, 3);
    EXPECT_EQ(canvas.Art(), Rows({".............", // radius 2.5 around the segment from x 3 to 9
                                  "..#########..",
                                  ".###########.",
                                  ".###########.",
                                  ".###########.",
                                  "..#########..",
                                  "............."}));
}

TEST(Line, EvenWidthsCoverTheirWidthExactly)
{
    CPen two(PS_SOLID, 2, RGB(0, 0, 0));
    Canvas canvas(8, 4);
    canvas.dc.SelectObject(&two);
    canvas.dc.MoveTo(2, 2);
    // The radius is 1: row 1 touches the stroke's top boundary and counts, row 3 touches the
    // bottom and does not. In row 2 the left boundary x 1 is painted and the right one, x 6, is
    // not.
    canvas.dc.LineTo(5, 2);
    // Centres on the stroke's top or left boundary count, those on its bottom or right do not.
    EXPECT_EQ(canvas.Art(), Rows({"........", "..####..", ".#####..", "........"}));
}

TEST(Line, HugeCoordinatesAreClippedBeforeTheyAreWalked)
{
    // Walking four billion steps would never end; clipping first leaves a handful.
    Canvas canvas(8, 8);
    canvas.dc.MoveTo(-2000000000, -2000000000);
    canvas.dc.LineTo(2000000000, 2000000000);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(canvas.dc.GetPixel(i, i), RGB(0, 0, 0)) << i;
    // Clipping must not shift the line: its neighbour stays white because the shortened line still
    // runs exactly through y = x.
    EXPECT_EQ(canvas.dc.GetPixel(1, 0), RGB(255, 255, 255));

    canvas.Clear(RGB(255, 255, 255));
    const POINT huge[] = {{-2000000000, -5}, {2000000000, 3}, {2000000000, 2000000000}};
    canvas.dc.Polyline(huge, 3);
    // Near x 0 the first edge passes at about y -1 and the closing edge about a billion rows down,
    // so (7,7) lies inside and only the fill can blacken it.
    canvas.dc.SelectStockObject(BLACK_BRUSH);
    canvas.dc.Polygon(huge, 3);
    EXPECT_EQ(canvas.dc.GetPixel(7, 7), RGB(0, 0, 0));
}

TEST(Line, PolylineDrawsEveryVertexButTheLast)
{
    Canvas canvas(5, 3);
    canvas.dc.SetROP2(R2_NOT);
    const POINT points[] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    EXPECT_TRUE(canvas.dc.Polyline(points, 4));
    // The inner vertices (4,0) and (4,2) are inverted once each and stay black; the open end (0,2)
    // is never touched.
    EXPECT_EQ(canvas.Art(), Rows({"#####", "....#", ".####"}));
}
