/*
 * Tests the drawable shapes by drawing them on small canvases in memory and looking at the pixels.
 * Shapes are set up through their public fields, drawn through a view mapping, and judged by an
 * exact picture, by the bounds of one colour, or against a second canvas drawn by hand. Colour
 * tells the parts apart, so fill, pen and text get different colours where a test must separate
 * them. Several tests also look at the device context afterwards, because a shape borrows it from
 * the caller and has to hand back the pen, brush and font it found there.
 */
#include "model/Shape.h"

#include "foundation/gdi/ScreenFonts.h"
#include "tests/common/TestFolder.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>

#include <climits>
#include <memory>
#include <string>

namespace {

const COLORREF RED = RGB(255, 0, 0);
const COLORREF BLUE = RGB(0, 0, 255);
const COLORREF GREEN = RGB(0, 160, 0);

// A plan view of 1000 x 600 mm with y growing upwards, drawn 0.4 pixel per mm from (10, 10).
CViewMapping PlanMapping()
{
    // The negative screen height turns the y axis: screen y is 10 + (600 - y) * 0.4, so world y
    // 600 lands on 10 and world y 0 on 250. The corner (1000, 0) becomes (410, 250), which keeps
    // the whole view inside the 420 x 260 canvases used with it.
    CViewMapping m;
    m.SetWorldExtent(1000, 600);
    m.worldOrigin[0] = 0.0f;
    m.worldOrigin[1] = 600.0f;
    m.SetScreenOrigin(10, 10);
    m.SetScreenSize(400, -240);
    return m;
}

// The smallest rectangle holding every pixel of the colour.
CRect Bounds(const Canvas& canvas, COLORREF colour)
{
    // Starts inside out, so the first match sets all four sides. Without a match the width stays
    // negative, which lets the callers' checks on width or height catch a text that was not drawn.
    // Right and bottom lie one past the last pixel: a single pixel at (3, 4) gives (3, 4, 4, 5).
    CRect r(canvas.width, canvas.height, -1, -1);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            if (canvas.dc.GetPixel(x, y) == colour) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
        }
    }
    return r;
}

int CountPixels(const Canvas& canvas, COLORREF colour)
{
    // Counts exact matches; a pixel blended from two colours is not counted.
    int n = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            n += canvas.dc.GetPixel(x, y) == colour;
    return n;
}

CPoint Px(const CViewMapping& m, int x, int y)
{
    // MapPoint changes its argument in place, so a local point is mapped and returned.
    CPoint p(x, y);
    m.MapPoint(p);
    return p;
}

void AddPoint(NShpPolyLine& line, float x, float y)
{
    // AppendNew makes the element inside the array, so the new point is fetched back as the last
    // one and filled there. Its z stays as constructed.
    line.points.AppendNew(1);
    CPoint3D* p = line.points.GetAt(line.points.GetCount() - 1);
    p->x = x;
    p->y = y;
}

} // namespace

TEST(Shape, ConstructedShapesHaveTheirKindsFlagsAndRecords)
{
    struct Case {
        const char* name;
        std::unique_ptr<NShape> shape;
        int kind;
        const char* base;
    };
    // Held through the base class so that one loop can compare the members that the six classes
    // share.
    Case cases[] = {
        {"NShape", std::make_unique<NShape>(), SHAPE_KIND_NONE, "CObject"},
        {"NRectWithTextShape", std::make_unique<NRectWithTextShape>(), SHAPE_KIND_NONE, "NShape"},
        {"NShpLine", std::make_unique<NShpLine>(), SHAPE_KIND_LINE, "NRectWithTextShape"},
        {"NShpPolyLine", std::make_unique<NShpPolyLine>(), SHAPE_KIND_POLYLINE, "NRectWithTextShape"},
        {"NShpRectangle", std::make_unique<NShpRectangle>(), SHAPE_KIND_RECTANGLE, "NRectWithTextShape"},
        {"NShpText", std::make_unique<NShpText>(), SHAPE_KIND_TEXT, "NRectWithTextShape"},
    };
    for (const Case& c : cases) {
        const NShape& s = *c.shape;
        EXPECT_STREQ(s.GetRuntimeClass()->m_lpszClassName, c.name);
        EXPECT_STREQ(s.GetRuntimeClass()->m_pBaseClass->m_lpszClassName, c.base) << c.name;
        EXPECT_EQ(s.GetRuntimeClass()->m_wSchema, 1u) << c.name;
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_EQ(s.selected, 0) << c.name;
        EXPECT_EQ(s.visible, 1) << c.name;
        EXPECT_EQ(s.layer, 4) << c.name;
        EXPECT_EQ(s.shown, 1) << c.name;
        EXPECT_EQ(s.GetBrush(), nullptr) << c.name;
        EXPECT_EQ(s.GetPen(), nullptr) << c.name;
        EXPECT_EQ(s.name.GetCharCount(), 0) << c.name;
        // Makes a second object from the runtime class alone, which must come out with the same
        // kind as the one built directly. The caller owns it, and the null check ends the test
        // before the pointer is used.
        std::unique_ptr<CObject> made(s.GetRuntimeClass()->CreateObject());
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(static_cast<NShape*>(made.get())->kind, c.kind) << c.name;
    }
    NShpText text;
    // A new text shape is not blank: it carries its class name until a text is set.
    EXPECT_STREQ(text.text.GetText(), "NShpText");
    EXPECT_EQ(text.vertical, 0);
    EXPECT_EQ(text.horizontalAlign, 0);
    EXPECT_EQ(text.verticalAlign, 0);
    NShpPolyLine poly;
    EXPECT_EQ(poly.firstIndex, 0);
    EXPECT_EQ(poly.lastIndex, 32000);
    EXPECT_EQ(poly.mapping.mode, MAPPING_POLYLINE);
    EXPECT_EQ(poly.mapping.recompute, 0);
}

TEST(Shape, HitTestsTakeTheLeftAndTopEdgesOfTheNormalisedRectangle)
{
    NShpRectangle rect;
    rect.rect = CRect(30, 40, 10, 20); // given the other way round
    NShpText text;
    text.rect = CRect(10, 20, 30, 40);
    // The corners (30, 40) and (10, 20) normalise to left 10, top 20, right 30, bottom 40. So (29,
    // 39) is the last point inside, while x = 30 or y = 40 is already outside.
    struct Case {
        CPoint point;
        bool inside;
    } cases[] = {{{10, 20}, true}, {{29, 39}, true}, {{20, 30}, true}, {{30, 30}, false},
                 {{20, 40}, false}, {{9, 30}, false}, {{20, 19}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(rect.HitTest(c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(text.HitTest(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    NShape base;
    NShpLine line;
    NShpPolyLine poly;
    // These kinds do not measure a distance: the line and the polyline have been given no points,
    // and still the points tried here count as hits.
    EXPECT_TRUE(base.HitTest(CPoint(-5000, 9)));
    EXPECT_TRUE(line.HitTest(CPoint(1, 1)));
    EXPECT_TRUE(poly.HitTest(CPoint(1, 1)));
}

TEST(Shape, LineDrawsThroughTheMappingWithTheElementsPen)
{
    CViewMapping identity;
    NShpLine line;
    line.SetColor(RED);
    line.x1 = 1;
    line.y1 = 1;
    line.x2 = 6;
    line.y2 = 1;
    line.visible = 0; // not consulted
    Canvas canvas(8, 3);
    // The end point of a line is not drawn: from x = 1 to x = 6 the pixels 1 to 5 are red.
    line.Draw(&canvas.dc, &identity);
    EXPECT_EQ(canvas.Art({{RED, 'r'}}), Rows({"........", ".rrrrr..", "........"}));
    // The stock pen must be back, or the context would keep a pen that belongs to the shape.
    EXPECT_EQ(canvas.dc.GetCurrentPen(), GetStockGdiObject(BLACK_PEN));

    const CViewMapping plan = PlanMapping();
    Canvas big(420, 260);
    line.x1 = 0;
    line.y1 = 0;
    line.x2 = 1000;
    line.y2 = 0;
    line.Draw(&big.dc, &plan);
    // The ends map to (10, 250) and (410, 250), so the red pixels run from x = 10 to 409 in a
    // single row. The exclusive right side of Bounds is then 410, the mapped end itself.
    const CPoint from = Px(plan, 0, 0);
    const CPoint to = Px(plan, 1000, 0);
    EXPECT_GT(from.y, 240) << "world y 0 is the bottom of the view";
    EXPECT_EQ(Bounds(big, RED), CRect(from.x, from.y, to.x, from.y + 1)) << "the mapped end point is left out";
}

TEST(Shape, PolylineDrawsOnlyWhenVisibleWithTwoPointsAndStopsAtItsLastIndex)
{
    CViewMapping identity;
    // The last index is exclusive: with 2, points 0 and 1 are used, which is one segment. As with
    // a line, the end of the last segment is left out, so the pixel (4, 3) stays blank even with
    // all points. An index range beyond the stored points must be cut to them, since the usual
    // last index is far larger than any count here.
    struct Case {
        const char* name;
        int points;
        BYTE visible;
        int first;
        int last;
        std::string picture;
    } cases[] = {
        {"all points", 3, 1, 0, POLYLINE_ALL_POINTS, Rows({"rrrrr.", "....r.", "....r.", "......"})},
        {"hidden", 3, 0, 0, POLYLINE_ALL_POINTS, Rows({"......", "......", "......", "......"})},
        {"one point", 1, 1, 0, POLYLINE_ALL_POINTS, Rows({"......", "......", "......", "......"})},
        {"last index 2: one segment", 3, 1, 0, 2, Rows({"rrrr..", "......", "......", "......"})},
        {"from the second point", 3, 1, 1, POLYLINE_ALL_POINTS, Rows({"....r.", "....r.", "....r.", "......"})},
        {"first index past the points", 3, 1, 5, POLYLINE_ALL_POINTS, Rows({"......", "......", "......", "......"})},
    };
    for (const Case& c : cases) {
        NShpPolyLine poly;
        poly.SetColor(RED);
        // Rounding instead of truncation would put 4.7 on 5 and 0.9 on 1, and the pictures would
        // shift by a pixel.
        const float xy[3][2] = {{0.9f, 0.2f}, {4.7f, 0.0f}, {4.0f, 3.0f}}; // truncated to (0,0) (4,0) (4,3)
        for (int i = 0; i < c.points; ++i)
            AddPoint(poly, xy[i][0], xy[i][1]);
        poly.visible = c.visible;
        poly.firstIndex = c.first;
        poly.lastIndex = c.last;
        Canvas canvas(6, 4);
        poly.Draw(&canvas.dc, &identity);
        EXPECT_EQ(canvas.Art({{RED, 'r'}}), c.picture) << c.name;
    }
}

TEST(Shape, RectangleIsFilledWithTheElementsBrushOrWhiteWhileSelected)
{
    CViewMapping identity;
    NShpRectangle rect;
    rect.SetColor(BLUE);
    rect.rect = CRect(1, 1, 6, 5);
    // An empty text keeps letters out of the picture, so that frame and fill can be compared pixel
    // by pixel.
    rect.text = "";
    for (BYTE selected : {0, 1}) {
        Canvas canvas(7, 6, GREEN);
        rect.selected = selected;
        rect.Draw(&canvas.dc, &identity);
        const char fill = selected ? '.' : 'b';
        // One inner row: background, frame, three fill pixels, frame, background. The rectangle
        // from 1 to 6 is five pixels wide, frame included.
        std::string inner = std::string(".b") + std::string(3, fill) + "b.";
        EXPECT_EQ(canvas.Art({{BLUE, 'b'}, {GREEN, '.'}}),
                  Rows({".......", ".bbbbb.", inner.c_str(), inner.c_str(), ".bbbbb.", "......."}))
            << "selected " << int(selected);
        // Brush and pen are put back, but the background mode is not: it stays transparent after
        // the drawing.
        EXPECT_EQ(canvas.dc.GetCurrentBrush(), GetStockGdiObject(WHITE_BRUSH));
        EXPECT_EQ(canvas.dc.GetCurrentPen(), GetStockGdiObject(BLACK_PEN));
        EXPECT_EQ(canvas.dc.GetBkMode(), TRANSPARENT);
    }
}

TEST(Shape, RectangleTextIsCentredWhicheverWayTheViewsYAxisRuns)
{
    struct Case {
        const char* name;
        CViewMapping mapping;
        CRect rect;
    };
    CViewMapping identity;
    // Both cases cover 200 x 80 pixels. The plan rectangle maps to x 20 to 220, while world y 225
    // becomes 160 and 425 becomes 80, so its stored top ends up below its stored bottom. A shape
    // that took the mapped height as positive would fail in the second case.
    Case cases[] = {
        {"screen coordinates", identity, CRect(20, 20, 220, 100)},
        {"plan view, y upwards", PlanMapping(), CRect(25, 225, 525, 425)},
    };
    for (Case& c : cases) {
        NShpRectangle rect;
        // White fill and frame leave the letters as the only red pixels; the text takes its colour
        // from the context.
        rect.SetColor(RGB(255, 255, 255));
        rect.rect = c.rect;
        rect.text = "Paroi";
        Canvas canvas(420, 260);
        CFont mine;
        mine.CreateFont(-9, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        canvas.dc.SelectObject(&mine);
        canvas.dc.SetTextColor(RED);
        rect.Draw(&canvas.dc, &c.mapping);
        EXPECT_EQ(canvas.dc.GetCurrentFont(), &mine) << c.name << ": the caller's font is selected again";

        // Copies, because mapping changes the points in place. In the plan view the second one
        // lies above the first, which gives a height of -80 until the rectangle is normalised.
        CPoint a(rect.rect.left, rect.rect.top);
        CPoint b(rect.rect.right, rect.rect.bottom);
        c.mapping.MapPoint(a);
        c.mapping.MapPoint(b);
        CRect screen(a, CSize(b.x - a.x, b.y - a.y));
        screen.NormalizeRect();
        const CRect ink = Bounds(canvas, RED);
        ASSERT_GT(ink.Width(), 0) << c.name;
        // Centred: the margins on both sides differ by the rounding of the glyphs' own bearings.
        EXPECT_LE(std::abs((ink.left - screen.left) - (screen.right - ink.right)), 4) << c.name;
        // The vertical tolerance is wider because the ink of the letters does not fill the font's
        // cell evenly above and below.
        EXPECT_LE(std::abs((ink.top - screen.top) - (screen.bottom - ink.bottom)), 6) << c.name;
        // The largest font that fits: the text fills most of the height.
        EXPECT_GT(ink.Height(), screen.Height() / 3) << c.name;
        // The font is destroyed before the canvas, being declared after it, so it has to be
        // deselected first; a font must not be deleted while a context still holds it.
        canvas.dc.SelectStockObject(SYSTEM_FONT);
    }
}

TEST(Shape, VerticalRectangleTextStandsLetterUnderLetterInsideTheRectangle)
{
    const CViewMapping plan = PlanMapping();
    NShpRectangle rect;
    rect.SetColor(RGB(255, 255, 255));
    rect.rect = CRect(400, 50, 500, 550);
    rect.text = "MUR";
    rect.vertical = 1;
    Canvas canvas(420, 260);
    canvas.dc.SetTextColor(RED);
    rect.Draw(&canvas.dc, &plan);
    const CRect ink = Bounds(canvas, RED);
    // Built from world top left and bottom right, which map to (170, 30) and (210, 230): 40 pixels
    // wide and 200 high, already in normal order.
    CRect screen(Px(plan, 400, 550), Px(plan, 500, 50)); // y upwards: world top is the screen bottom
    ASSERT_FALSE(screen.IsRectEmpty());
    EXPECT_GT(ink.Height(), 2 * ink.Width());
    EXPECT_GE(ink.left, screen.left);
    EXPECT_LE(ink.right, screen.right);
    EXPECT_GE(ink.top, screen.top);
    EXPECT_LE(ink.bottom, screen.bottom);
    // The column of letter cells is centred between the top and bottom edges; the ink inside the
    // cells sits lower than their middle by up to half a cell (leading above, no descenders).
    const int cell = screen.Height() / 3;
    EXPECT_LE(std::abs((ink.top - screen.top) - (screen.bottom - ink.bottom)), cell / 2);
}

TEST(Shape, TextIsPlacedByItsAlignmentCodes)
{
    struct Case {
        const char* name;
        int horizontal;
        int vertical;
    } cases[] = {
        {"left top", SHAPE_ALIGN_START, SHAPE_ALIGN_START},
        {"right bottom", SHAPE_ALIGN_END, SHAPE_ALIGN_END},
        {"centred", SHAPE_ALIGN_CENTRE, SHAPE_ALIGN_CENTRE},
        {"unknown codes move by the text's width", 1, 1},
    };
    CViewMapping identity;
    const CRect box(10, 10, 210, 60);
    for (const Case& c : cases) {
        // The codes are 0 for start, 2 for end and 6 for centre on both axes.
        NShpText text;
        text.rect = box;
        text.text = "1.25e+003";
        text.horizontalAlign = c.horizontal;
        text.verticalAlign = c.vertical;
        Canvas drawn(300, 150);
        // Set to something unusual on purpose: a shape that relied on the caller's alignment would
        // write its text up and to the left of the expected place.
        drawn.dc.SetTextAlign(TA_RIGHT | TA_BOTTOM); // the shape sets its own
        text.Draw(&drawn.dc, &identity);

        // The same text written by hand where the codes put it, in the font that fits the box.
        Canvas expected(300, 150);
        // The font is looked up with the same box and text as the shape has, so the comparison is
        // about placing, not about the choice of font.
        const int index = FindFittingFontIndex(&expected.dc, box, "1.25e+003");
        expected.dc.SelectObject(GetScreenFont(index));
        const CSize e = expected.dc.GetTextExtent("1.25e+003");
        // Both spans count one pixel more than the rectangle's size: 201 and 51 for this box.
        // Leaving out the 1 would move end-aligned text by a pixel.
        const int W = box.Width() + 1;
        const int H = box.Height() + 1;
        // An unknown code moves by the text's width on both axes, the vertical one included, which
        // is why the lambda reads e.cx whatever extent it is given. With an extent of 150 in a
        // span of 201, code 2 gives 51 and code 6 gives 25.
        const auto offset = [&](int code, int span, int extent) {
            return code == 6 ? (span - extent) / 2 : code == 2 ? span - extent : code == 0 ? 0 : e.cx;
        };
        expected.dc.SetBkMode(TRANSPARENT);
        // The horizontal place is one pixel further left than the offset says; the vertical one
        // has no such correction.
        expected.dc.TextOut(box.left + offset(c.horizontal, W, e.cx) - 1, box.top + offset(c.vertical, H, e.cy),
                            "1.25e+003");
        expected.dc.SelectStockObject(SYSTEM_FONT);
        // Comparing whole images also catches stray pixels, which a check of the bounds of the ink
        // could miss.
        EXPECT_EQ(*drawn.dc.GetImage(), *expected.dc.GetImage()) << c.name;
        EXPECT_EQ(drawn.dc.GetCurrentFont(), GetStockGdiObject(SYSTEM_FONT)) << c.name;
    }
}

TEST(Shape, TextOfTodoDrawsNothingAndAnEmptyRectangleTextOnlyTheFrame)
{
    CViewMapping identity;
    NShpText todo;
    todo.rect = CRect(0, 0, 100, 40);
    todo.text = "TODO";
    Canvas canvas(120, 50);
    todo.Draw(&canvas.dc, &identity);
    EXPECT_EQ(CountPixels(canvas, RGB(255, 255, 255)), 120 * 50);
    // The mode is still the one of a fresh context, so the shape returned before it touched the
    // context, not merely before writing the text.
    EXPECT_EQ(canvas.dc.GetBkMode(), OPAQUE) << "nothing at all is changed";

    NShpRectangle empty;
    empty.rect = CRect(0, 0, 100, 40);
    empty.text = "";
    empty.Draw(&canvas.dc, &identity);
    // The frame of a 100 x 40 rectangle is two rows of 100 and two columns of 38, the corners
    // being counted with the rows: 276 pixels. The canvas can be used again because the first
    // drawing left it blank.
    EXPECT_EQ(CountPixels(canvas, RGB(0, 0, 0)), 2 * 100 + 2 * 38) << "only the default black frame";
}

TEST(Shape, VerticalTextStacksItsLettersByTheVerticalCode)
{
    CViewMapping identity;
    int tops[3] = {};
    // For stacked letters the codes run from the top down in this order, the reverse of what start
    // and end suggest. The tops are therefore expected to grow along the array.
    const int codes[3] = {SHAPE_ALIGN_END, SHAPE_ALIGN_CENTRE, SHAPE_ALIGN_START};
    for (int k = 0; k < 3; ++k) {
        NShpText text;
        text.rect = CRect(10, 10, 50, 210);
        text.text = "ABC";
        text.vertical = 1;
        text.verticalAlign = codes[k];
        Canvas canvas(60, 230);
        canvas.dc.SetTextColor(RED);
        text.Draw(&canvas.dc, &identity);
        const CRect ink = Bounds(canvas, RED);
        // Ink more than twice as high as wide proves that the letters stand under each other; in
        // one row, "ABC" would be wider than high.
        ASSERT_GT(ink.Height(), 2 * ink.Width()) << codes[k];
        tops[k] = ink.top;
    }
    EXPECT_LT(tops[0], tops[1]) << "code 2 puts the column at the top";
    EXPECT_LT(tops[1], tops[2]) << "code 0 at the bottom";
}

TEST(Shape, TextsOfShapesReachingTheEndsOfTheIntRangeArePlacedWithoutOverflow)
{
    // A view zoomed far in maps corners to the ends of the int range; the texts are placed between
    // them as they would be between any two edges.
    const CViewMapping identity;
    for (int vertical : {0, 1}) {
        Canvas canvas(600, 20);
        NShpRectangle wall;
        wall.SetColor(GREEN);
        // The width, INT_MAX - INT_MIN, is 4294967295 and does not fit an int, so the placing
        // needs a wider type or must avoid the subtraction. The top edge at 5 is kept within the
        // picture to have something to check.
        wall.rect = CRect(INT_MIN, 5, INT_MAX, INT_MAX);
        wall.text = "B\xE9ton";
        wall.vertical = vertical;
        wall.Draw(&canvas.dc, &identity);
        EXPECT_EQ(canvas.dc.GetPixel(550, 4), RGB(255, 255, 255)) << vertical << ": above the top edge";
        EXPECT_EQ(canvas.dc.GetPixel(550, 5), GREEN) << vertical << ": the top edge, in the element's pen";
        EXPECT_EQ(canvas.dc.GetPixel(550, 15), GREEN) << vertical << ": inside, far from the text centred about x = 0";
    }
    // Start and end put the text near one end of the int range, about two thousand million pixels
    // away, and the unknown code 9 shifts it from there by just the text's width. A sum that
    // wrapped round could bring such a text back into the picture, which the false rows would
    // catch.
    struct Case {
        int horizontal, vertical;
        bool seen; // the text lands in the picture
    } cases[] = {{SHAPE_ALIGN_START, SHAPE_ALIGN_START, false}, {SHAPE_ALIGN_END, SHAPE_ALIGN_END, false},
                 {9, 9, false}, {SHAPE_ALIGN_CENTRE, SHAPE_ALIGN_CENTRE, true}};
    for (int vertical : {0, 1}) {
        for (const Case& c : cases) {
            Canvas canvas(60, 60);
            NShpText text;
            text.rect = CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
            text.text = "Texte";
            text.vertical = vertical;
            text.horizontalAlign = c.horizontal;
            text.verticalAlign = c.vertical;
            text.Draw(&canvas.dc, &identity);
            // Centred, the text's cell lies about the middle of the int range, pixel 0.
            EXPECT_EQ(CountPixels(canvas, RGB(0, 0, 0)) > 0, c.seen) << vertical << " " << c.horizontal;
        }
    }
}

TEST(Shape, SceneOfEveryShapeInAPlanView)
{
    CViewMapping plan = PlanMapping();
    Canvas canvas(420, 260);

    NShpRectangle wall;
    wall.SetColor(RGB(200, 170, 120));
    wall.rect = CRect(50, 100, 450, 500);
    wall.text = "B\xE9ton";
    NShpRectangle chosen;
    chosen.SetColor(RGB(120, 160, 220));
    chosen.rect = CRect(500, 100, 650, 500);
    chosen.text = "Isolant";
    chosen.vertical = 1;
    chosen.selected = 1;
    NShpLine line;
    line.SetColor(RED);
    line.x1 = 0;
    line.y1 = 0;
    line.x2 = 1000;
    line.y2 = 600;
    NShpPolyLine poly;
    poly.SetColor(BLUE);
    for (const auto& p : {std::pair{700.0f, 50.0f}, {950.0f, 50.0f}, {950.0f, 300.0f}, {800.0f, 550.0f}})
        AddPoint(poly, p.first, p.second);
    NShpText caption;
    caption.rect = CRect(700, 350, 1000, 450);
    caption.text = "Ambiances";
    caption.horizontalAlign = SHAPE_ALIGN_CENTRE;
    caption.verticalAlign = SHAPE_ALIGN_CENTRE;
    NShpText corner;
    corner.rect = CRect(0, 560, 300, 600);
    corner.text = "X";
    corner.horizontalAlign = SHAPE_ALIGN_START;
    corner.verticalAlign = SHAPE_ALIGN_END;

    NShape* scene[] = {&wall, &chosen, &line, &poly, &caption, &corner};
    // Later shapes paint over earlier ones, so the order of the array is part of the picture.
    for (NShape* shape : scene)
        shape->Draw(&canvas.dc, &plan);

    // The probes lie 10 mm from a corner, 4 pixels on screen, to stay clear of the frame, the
    // centred text and the diagonal line. World (60, 110) is pixel (34, 206) in a wall that spans
    // x 30 to 190 and y 50 to 210.
    EXPECT_EQ(canvas.dc.GetPixel(Px(plan, 60, 110)), RGB(200, 170, 120)) << "inside the wall";
    EXPECT_EQ(canvas.dc.GetPixel(Px(plan, 510, 110)), RGB(255, 255, 255)) << "the selected cell is white";
    EXPECT_EQ(canvas.dc.GetPixel(Px(plan, 0, 0)), RED) << "the line starts at the view's lower left";
    EXPECT_EQ(canvas.dc.GetPixel(Px(plan, 800, 50)), BLUE) << "the polyline's first leg";
    const CTestFolder folder("shapes");
    const std::string path = folder.File("plan_view_shapes.png");
    ASSERT_TRUE(SaveDCAsPng(canvas.dc, path.c_str())) << path;
    // The loaded file may come back in another pixel format, and images of different formats do
    // not compare equal, so it is converted first.
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32), *canvas.dc.GetImage());
}
