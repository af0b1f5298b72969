/*
 * Checks text drawing and measuring through a device context by comparing the font metrics, the
 * measured extents and the pixels that land on a canvas. MakeFont supplies the fonts and InkBounds
 * turns a drawing back into a rectangle, which can then be compared with the one worked out from
 * the extents. The pixel tests rely on a canvas that starts out white, since any other colour
 * counts as ink. A test that selects its own font goes back to the stock font before that font or
 * the device context is destroyed.
 */
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

const COLORREF GREEN = RGB(0, 255, 0);

// The sign of the height is passed on untouched, so the caller chooses between character height
// (negative) and cell height (positive).
CFont MakeFont(int height, const char* face)
{
    CFont font;
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 1, 32, face);
    return font;
}

// The smallest rectangle holding every pixel that is not white.
CRect InkBounds(const Canvas& canvas)
{
    // The edges start inside out, so the first ink pixel replaces all four. A blank canvas returns
    // them unchanged, with a negative width.
    CRect r(canvas.width, canvas.height, -1, -1);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            // The mask drops the alpha byte that QImage puts above the three colour bytes.
            if ((canvas.dc.GetImage()->pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                // Right and bottom lie one past the last ink pixel, as CRect expects: a single
                // pixel at (3, 4) gives (3, 4, 4, 5).
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
        }
    }
    return r;
}

} // namespace

TEST(Text, MetricsFollowTheRequestedHeight)
{
    CDC dc;
    struct Case {
        int height;
        const char* face;
    } cases[] = {{-4, "MS Sans Serif"}, {-12, "MS Sans Serif"}, {-98, "MS Sans Serif"}, {-8, "Arial"}, {-55, "Arial"}};
    for (const Case& c : cases) {
        CFont font = MakeFont(c.height, c.face);
        dc.SelectObject(&font);
        TEXTMETRIC tm{};
        ASSERT_TRUE(dc.GetTextMetrics(&tm)) << c.height;
        // A negative height asks for the character height; the cell adds the internal leading.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height) << c.face << " " << c.height;
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight) << c.height;
        EXPECT_GT(tm.tmAveCharWidth, 0) << c.height;
        EXPECT_EQ(dc.GetTextExtent("Ab").cy, tm.tmHeight) << c.height;
        // The font dies at the end of this pass while dc lives on, so it must be deselected first.
        dc.SelectStockObject(SYSTEM_FONT);
    }
    // A positive height asks for the cell height.
    CFont cell = MakeFont(20, "Arial");
    dc.SelectObject(&cell);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    // The font need not hit the requested cell exactly; one pixel less passes, one pixel more does
    // not.
    EXPECT_LE(tm.tmHeight, 20);
    EXPECT_GE(tm.tmHeight, 19);
    dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, ExtentsGrowWithTheTextAndTheFont)
{
    CDC dc;
    CFont small = MakeFont(-10, "Arial");
    CFont large = MakeFont(-30, "Arial");
    dc.SelectObject(&small);
    const CSize a = dc.GetTextExtent("1.5");
    const CSize b = dc.GetTextExtent("1.50");
    EXPECT_GT(b.cx, a.cx);
    EXPECT_EQ(dc.GetTextExtent("", 0).cx, 0);
    dc.SelectObject(&large);
    // The large font is three times the small one; asking only for more than twice leaves room for
    // rounding.
    EXPECT_GT(dc.GetTextExtent("1.5").cx, 2 * a.cx);
    EXPECT_GT(dc.GetTextExtent("1.5").cy, 2 * a.cy);
    // Windows-1252 letters are measured as the letters they are, not as bytes of UTF-8.
    EXPECT_EQ(dc.GetTextExtent("\xE9").cx, dc.GetTextExtent("e").cx);
    dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, AlignmentCodesPlaceTheTextCellAroundTheReferencePoint)
{
    struct Case {
        const char* name;
        UINT align;
        int dx; // cell left - x, in widths and halves
        int dy; // 0 top at y, 1 bottom at y, 2 baseline at y
    } cases[] = {
        {"left top", TA_LEFT | TA_TOP, 0, 0},       {"centre top", TA_CENTER | TA_TOP, 1, 0},
        {"right top", TA_RIGHT | TA_TOP, 2, 0},     {"left bottom", TA_LEFT | TA_BOTTOM, 0, 1},
        {"centre bottom", TA_CENTER | TA_BOTTOM, 1, 1}, {"right baseline", TA_RIGHT | TA_BASELINE, 2, 2},
    };
    CFont font = MakeFont(-16, "Arial");
    for (const Case& c : cases) {
        // A fresh canvas per case keeps the ink of one alignment out of the bounds of the next.
        Canvas canvas(120, 80);
        canvas.dc.SelectObject(&font);
        // With a coloured background the whole cell counts as ink, not just the strokes of the
        // letters.
        canvas.dc.SetBkColor(GREEN);
        canvas.dc.SetTextAlign(c.align);
        const CSize extent = canvas.dc.GetTextExtent("Hxg");
        TEXTMETRIC tm{};
        canvas.dc.GetTextMetrics(&tm);
        ASSERT_TRUE(canvas.dc.TextOut(60, 40, "Hxg"));
        // For an extent 31 wide, centring gives 60 - 15 = 45 because the half is cut down, and
        // right alignment gives 29.
        const int left = 60 - (c.dx == 0 ? 0 : c.dx == 1 ? extent.cx / 2 : extent.cx);
        const int top = 40 - (c.dy == 0 ? 0 : c.dy == 1 ? extent.cy : tm.tmAscent);
        // The opaque background fills exactly the cell.
        EXPECT_EQ(InkBounds(canvas), CRect(left, top, left + extent.cx, top + extent.cy)) << c.name;
        canvas.dc.SelectStockObject(SYSTEM_FONT);
    }
}

TEST(Text, TransparentTextLeavesTheBackgroundAndUsesTheTextColour)
{
    CFont font = MakeFont(-20, "MS Sans Serif");
    Canvas canvas(60, 30);
    canvas.dc.SelectObject(&font);
    canvas.dc.SetBkMode(TRANSPARENT);
    canvas.dc.SetTextColor(RGB(255, 0, 0));
    canvas.dc.TextOut(2, 2, "HI");
    const CRect ink = InkBounds(canvas);
    const CSize extent = canvas.dc.GetTextExtent("HI");
    // This also shows that the pixel loop below has something to visit.
    EXPECT_GT(ink.Width(), 0);
    EXPECT_LE(ink.right, 2 + extent.cx);
    EXPECT_LE(ink.bottom, 2 + extent.cy);
    for (int y = ink.top; y < ink.bottom; ++y) {
        for (int x = ink.left; x < ink.right; ++x) {
            const COLORREF c = canvas.dc.GetPixel(x, y);
            EXPECT_TRUE(c == RGB(255, 0, 0) || c == RGB(255, 255, 255)) << "no antialiasing at " << x << "," << y;
        }
    }
    canvas.dc.SelectStockObject(SYSTEM_FONT);
}

TEST(Text, UpdateCurrentPositionWritesAtItAndMovesIt)
{
    Canvas canvas(200, 40);
    canvas.dc.SetBkColor(GREEN);
    canvas.dc.SetTextAlign(TA_UPDATECP);
    canvas.dc.MoveTo(5, 5);
    const CSize extent = canvas.dc.GetTextExtent("ab");
    // The point passed here is below the 40-pixel canvas; the text shows only because TA_UPDATECP
    // makes the call use the current position.
    canvas.dc.TextOut(100, 100, "ab");
    // Only x advances, by the width of the text; y stays on the same line.
    EXPECT_EQ(canvas.dc.GetCurrentPosition(), CPoint(5 + extent.cx, 5));
    EXPECT_EQ(InkBounds(canvas), CRect(CPoint(5, 5), extent));
}
