/*
 * Checks two font tables, ordered from the smallest height to the largest, and the search that
 * walks a table until a text no longer fits a rectangle. The pickers leave the chosen font
 * selected in the context and return the font that was there before, so a caller can select it
 * again; the index search leaves the context's font as it was. Where a test needs a text's size it
 * measures it with the installed fonts, so no glyph widths are written down here.
 */
#include "foundation/gdi/ScreenFonts.h"

#include <gtest/gtest.h>

#include <climits>

#include <vector>

namespace {

// Selects the table's fonts one by one, so entry i of the result is the width of the text in font
// i. The font found in the context is selected again at the end, which lets tests check the
// current font afterwards.
std::vector<LONG> Widths(CDC& dc, CFont* (*font)(int), int count, const CString& text)
{
    CFont* before = dc.GetCurrentFont();
    std::vector<LONG> widths;
    for (int i = 0; i < count; ++i) {
        dc.SelectObject(font(i));
        widths.push_back(dc.GetTextExtent(text).cx);
    }
    dc.SelectObject(before);
    return widths;
}

} // namespace

TEST(ScreenFonts, TablesHoldTheirSeriesOfHeights)
{
    CreateFontTables();
    EXPECT_EQ(GetScreenFontCount(), SCREEN_FONT_TABLE_SIZE);
    // Steps of 2 up to 18, then steps of 4 up to 98: 28 entries. The loop below indexes this list
    // by the table size, so the two must grow together.
    const int sansHeights[] = {-4,  -6,  -8,  -10, -12, -14, -16, -18, -22, -26, -30, -34, -38, -42,
                               -46, -50, -54, -58, -62, -66, -70, -74, -78, -82, -86, -90, -94, -98};
    for (int i = 0; i < SCREEN_FONT_TABLE_SIZE; ++i) {
        const LOGFONT& lf = GetScreenFont(i)->LogFont();
        EXPECT_EQ(lf.lfHeight, sansHeights[i]) << i;
        EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif") << i;
    }
    for (int i = 0; i < ARIAL_FONT_TABLE_SIZE; ++i) {
        const LOGFONT& lf = GetArialFont(i)->LogFont();
        EXPECT_EQ(lf.lfHeight, -8 - i) << i;
        EXPECT_STREQ(lf.lfFaceName, "Arial") << i;
        EXPECT_EQ(lf.lfWeight, 400) << i;
        EXPECT_EQ(lf.lfWidth, 0) << i;
        EXPECT_EQ(lf.lfCharSet, 0) << i;
        EXPECT_EQ(lf.lfQuality, 1) << i;
        EXPECT_EQ(lf.lfPitchAndFamily, 32) << i;
        EXPECT_EQ(lf.lfItalic | lf.lfUnderline | lf.lfStrikeOut, 0) << i;
    }
}

TEST(ScreenFonts, PickerSelectsTheFittingFontAndHandsBackTheCallersFont)
{
    struct Case {
        const char* name;
        CFont* (*picker)(CDC*, const RECT&, const CString&);
        CRect rect;
        LONG wantHeight;
    } cases[] = {
        {"too small for any font: the smallest", SelectFittingFont, CRect(0, 0, 2, 2), -4},
        {"room for every font: the largest", SelectFittingFont, CRect(0, 0, 5000, 5000), -98},
        {"Arial, too small", SelectFittingArialFont, CRect(10, 10, 11, 11), -8},
        {"Arial, room for all", SelectFittingArialFont, CRect(-100, -100, 4900, 4900), -55},
    };
    for (const Case& c : cases) {
        CDC dc;
        CFont mine;
        mine.CreateFont(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        dc.SelectObject(&mine);
        CFont* returned = c.picker(&dc, c.rect, "NShpText");
        EXPECT_EQ(returned, &mine) << c.name;
        ASSERT_NE(dc.GetCurrentFont(), nullptr);
        EXPECT_EQ(dc.GetCurrentFont()->LogFont().lfHeight, c.wantHeight) << c.name;
        dc.SelectObject(returned);
        EXPECT_EQ(dc.GetCurrentFont(), &mine) << c.name << ": the caller's restore gets its own font back";
    }
}

TEST(ScreenFonts, ARectangleOfExactlyTheTextsExtentFits)
{
    CreateFontTables();
    CDC dc;
    const std::vector<LONG> widths = Widths(dc, GetScreenFont, SCREEN_FONT_TABLE_SIZE, "1.25e+003");
    dc.SelectObject(GetScreenFont(10));
    const CSize extent = dc.GetTextExtent("1.25e+003");
    dc.SelectStockObject(SYSTEM_FONT);
    // The fit is inclusive: a rectangle of exactly the measured extent still takes font 10 (height
    // -30). One pixel less in height drops the answer to font 9 (height -26).
    EXPECT_EQ(FindFittingFontIndex(&dc, CRect(0, 0, extent.cx, extent.cy), "1.25e+003"), 10);
    EXPECT_EQ(FindFittingFontIndex(&dc, CRect(0, 0, extent.cx, extent.cy - 1), "1.25e+003"), 9);
    // If fonts 9 and 10 gave the same width, taking one pixel off would rule out both, and the
    // answer 9 expected next would not hold.
    ASSERT_LT(widths[9], widths[10]);
    EXPECT_EQ(FindFittingFontIndex(&dc, CRect(0, 0, extent.cx - 1, extent.cy), "1.25e+003"), 9);
    EXPECT_EQ(dc.GetCurrentFont(), GetStockGdiObject(SYSTEM_FONT)) << "the search leaves the caller's font";
}

TEST(ScreenFonts, ARectangleAsWideAsTheIntRangeFitsEveryFont)
{
    // What a view zoomed far in hands the picker: corners at the two ends of the int range.
    CDC dc;
    // The width here is 2^32 - 1, which a 32-bit int cannot hold; wrapped, it would be -1 and no
    // font would seem to fit.
    const CRect all(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_EQ(FindFittingFontIndex(&dc, all, "Isolant"), SCREEN_FONT_TABLE_SIZE - 1);
    dc.SelectObject(SelectFittingArialFont(&dc, all, "Isolant"));
    // With the corners exchanged the width and height are negative, so nothing fits and the
    // smallest font, index 0, is the answer.
    EXPECT_EQ(FindFittingFontIndex(&dc, CRect(INT_MAX, INT_MAX, INT_MIN, INT_MIN), "Isolant"), 0);
}

TEST(ScreenFonts, TheFirstMisfitEndsTheSearchEvenWhenALargerFontWouldFit)
{
    // Hinted widths are not monotonic in the height: find a text and a width for which a font
    // misfits and a later one fits again.
    CreateFontTables();
    CDC dc;
    for (const char* text : {"x", "il", "1.25", "W", "Ambiances"}) {
        const std::vector<LONG> w = Widths(dc, GetArialFont, ARIAL_FONT_TABLE_SIZE, text);
        for (int k = 1; k + 1 < ARIAL_FONT_TABLE_SIZE; ++k) {
            if (w[k] <= w[k - 1])
                continue;
            // This width admits font k - 1 exactly and rejects font k, which is wider. With widths
            // 5, 6, 8, 6 the loop stops at k = 2 with width 6: font 2 misfits, font 3 would fit
            // again, and the expected pick is font 1.
            const LONG width = w[k - 1];
            // Font k is the first misfit when every font before it fits.
            bool allBefore = true;
            for (int i = 0; i < k; ++i)
                allBefore = allBefore && w[i] <= width;
            if (!allBefore)
                continue;
            for (int j = k + 1; j < ARIAL_FONT_TABLE_SIZE; ++j) {
                if (w[j] > width)
                    continue;
                // The height of 1000 is far above the tallest Arial font, so the width alone
                // decides.
                SelectFittingArialFont(&dc, CRect(0, 0, width, 1000), text);
                EXPECT_EQ(dc.GetCurrentFont(), GetArialFont(k - 1))
                    << text << ": font " << k << " misfits, font " << j << " would fit";
                dc.SelectStockObject(SYSTEM_FONT);
                return;
            }
        }
    }
    // Without such a text the rule was not exercised, so the test reports a skip instead of a
    // pass.
    GTEST_SKIP() << "the installed fonts measure every candidate text monotonically";
}

TEST(ScreenFonts, PickersRefuseAMissingContext)
{
    EXPECT_EQ(SelectFittingFont(nullptr, CRect(0, 0, 10, 10), "x"), nullptr);
    EXPECT_EQ(SelectFittingArialFont(nullptr, CRect(0, 0, 10, 10), "x"), nullptr);
    // Index 0 also stands for "nothing fits", so the index alone does not tell a caller that the
    // context was missing.
    EXPECT_EQ(FindFittingFontIndex(nullptr, CRect(0, 0, 10, 10), "x"), 0);
}
