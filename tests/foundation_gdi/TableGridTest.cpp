/*
 * Checks the table grid in two halves: first its rows, columns, rectangles, hit tests and content
 * widths as plain values, then its painting, by reading pixels back from a canvas. Both rest on
 * one layout: a one-pixel rule stands at the grid's origin, and each row or column takes its size
 * plus one pixel for the rule after it. Expected text widths and positions are measured with the
 * font the grid uses, so the tests select that font, measure, and then put the earlier one back.
 * Several paint tests start from one filled list, some of them changing a flag or a cell before
 * they paint.
 */
#include "foundation/gdi/TableGrid.h"

#include "foundation/gdi/ScreenFonts.h"
#include "platform/core/SystemMetrics.h"
#include "tests/support/Canvas.h"
#include "tests/support/Pictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>

namespace
{

// The grid most tables start from: header 42, data rows 18, columns 90 wide.
void SetUp3x3(CTableGrid& grid)
{
    // The order matters: rows sized while there is no column hold no cells, so the cells come with
    // the columns and start with empty text. With the columns first, the added rows would start
    // with "--" in their cells.
    grid.SetRowCount(3);
    grid.SetColumnCount(3);
}

COLORREF PixelAt(const CDC& dc, int x, int y)
{
    return dc.GetPixel(x, y);
}

// The font the grid measures and paints with for a data-row height.
CFont* SelectGridFont(CDC& dc, int rowHeight)
{
    // The font is fitted to the row height less 2, so 18 gives a box 16 high. The result is the
    // font that was selected before; the caller must select it again when it has finished
    // measuring.
    return SelectFittingArialFont(&dc, CRect(0, 0, 400, rowHeight - 2), CString("x"));
}

int TextWidth(CDC& dc, const char* text)
{
    // The length is counted in bytes, which suits these one-byte texts: "\xE9" is a single
    // character. A line break in the text is counted and measured too.
    return dc.GetTextExtent(text, static_cast<int>(std::string(text).size())).cx;
}

// The box of pixels of one colour inside a rectangle; empty when there is none.
CRect BoundsOf(const CDC& dc, const CRect& area, COLORREF colour)
{
    // The box starts inside out, so the first match sets all four sides and no match leaves it
    // empty for IsRectEmpty. Right and bottom are exclusive: one matching pixel at (5, 7) gives
    // (5, 7, 6, 8).
    CRect box(area.right, area.bottom, area.left, area.top);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (dc.GetPixel(x, y) == colour) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

int CountOf(const CDC& dc, const CRect& area, COLORREF colour)
{
    int n = 0;
    // The right and bottom sides of the area are not scanned. With a cell rectangle from the grid
    // this leaves out the rules around the cell, so black pixels found there belong to the cell's
    // contents.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            n += dc.GetPixel(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

TEST(TableGrid, RowsAndColumnsGetNewCellsAndRecords)
{
    // A new grid is its header row alone, with no column yet.
    CTableGrid grid;
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    SetUp3x3(grid);
    // The line arrays hold one entry more than there are rows or columns, so three rows have four
    // entries.
    EXPECT_EQ(grid.rowLines.GetSize(), 4);
    EXPECT_EQ(grid.columnLines.GetSize(), 4);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(grid.columnLines[j].size, 90) << j;
        EXPECT_EQ(grid.Cell(0, j).kind, CELL_EMPTY) << j;
        // Rows come before columns: the columns' cells are new, empty cells.
        EXPECT_EQ(grid.Cell(1, j).text.GetCharCount(), 0) << j;
        EXPECT_EQ(grid.Cell(2, j).object, nullptr) << j;
        EXPECT_FALSE(grid.Cell(2, j).mark) << j;
    }
    EXPECT_EQ(grid.rowLines[1].size, 18);
    EXPECT_EQ(grid.rowLines[0].size, 42);

    // Existing rows keep their cells; rows that come back after a shrink are new ones.
    grid.Cell(1, 1).text = "Brique";
    grid.Cell(2, 1).text = "Air";
    grid.rowLines[2].size = 30;
    // Shrinking to 2 leaves the header and row 1 and drops row 2 with its "Air" and its height of
    // 30. Growing to 4 then makes rows 2 and 3 anew, which is why row 2 is 18 high again below.
    grid.SetRowCount(2);
    grid.SetRowCount(4);
    EXPECT_STREQ(grid.GetCellText(1, 1), "Brique");
    // Rows added once the columns exist get "--" in every cell.
    EXPECT_STREQ(grid.GetCellText(2, 1), "--");
    EXPECT_STREQ(grid.GetCellText(3, 0), "--");
    // The "--" is only text: the kind of such a cell is still CELL_EMPTY.
    EXPECT_EQ(grid.Cell(3, 0).kind, CELL_EMPTY);
    EXPECT_EQ(grid.rowLines[2].size, 18);
    // A row added later gets one cell for each column that exists at that moment.
    EXPECT_EQ(grid.rows[3].GetSize(), 3);

    grid.columnLines[1].size = 40;
    // Column 1 survives the cut to two columns and keeps its width of 40, while column 2 is
    // dropped and comes back with the default 90.
    grid.SetColumnCount(2);
    grid.SetColumnCount(3);
    EXPECT_STREQ(grid.GetCellText(1, 1), "Brique");
    EXPECT_EQ(grid.columnLines[1].size, 40);
    EXPECT_EQ(grid.columnLines[2].size, 90);
    EXPECT_EQ(grid.Cell(1, 2).text.GetCharCount(), 0) << "a new column's cells are new cells";
}

TEST(TableGrid, GeometrySpansRowsColumnsAndRules)
{
    CTableGrid grid;
    SetUp3x3(grid);
    // Each column takes 90 pixels and a rule, so three of them end at 3 + 273 = 276, which is the
    // x of the right edge rule itself. The header takes 42 + 1 and a data row 18 + 1.
    EXPECT_EQ(grid.GetBottomRight().x, 3 + 3 * 91);
    EXPECT_EQ(grid.GetBottomRight().y, 3 + 43 + 19 + 19);
    EXPECT_EQ(grid.GetGridRect(), CRect(3, 3, 276, 84));
    // Row and cell rectangles lie inside the rules and their right and bottom name the last pixel,
    // not the one after it. The header runs from 4 to 45, which is 42 pixels, although Height()
    // gives 41; code that needs the true size has to add 1.
    EXPECT_EQ(grid.GetRowRect(0), CRect(4, 4, 275, 45));
    EXPECT_EQ(grid.GetRowRect(1), CRect(4, 47, 275, 64));
    // A column's rectangle includes its header cell, so it starts at y = 4 and not at the first
    // data row.
    EXPECT_EQ(grid.GetColumnRect(1), CRect(95, 4, 184, 83));
    EXPECT_EQ(grid.GetCellRect(2, 2), CRect(186, 66, 275, 83));
    // Rectangles follow the origin at once, with nothing to recompute: the left is 10 + 1 = 11 and
    // the top of row 1 is 20 + 43 + 1 = 64.
    grid.origin = CIntPoint2D(10, 20);
    EXPECT_EQ(grid.GetCellRect(1, 0), CRect(11, 64, 100, 81));
}

TEST(TableGrid, HitTestOnRulesAndEdges)
{
    CTableGrid grid;
    SetUp3x3(grid);
    // A rule belongs to the row above it or the column left of it, so x = 94 is still column 0 and
    // x = 95 is column 1. The top and left rules have no such neighbour and count as outside,
    // while the bottom and right edges still hit the last row and column.
    struct Case {
        const char* name;
        int x, y;
        bool outside;
        int row, column;
    } const cases[] = {
        {"inside a header cell", 50, 20, false, 0, 0},
        {"rule under the header", 50, 46, false, 0, 0},
        {"first pixel of row 1", 50, 47, false, 1, 0},
        {"rule under row 1", 50, 65, false, 1, 0},
        {"rule under row 2 (bottom edge)", 50, 84, false, 2, 0},
        {"below the last row", 50, 85, true, 3, -1},
        {"top rule", 50, 3, true, -1, -1},
        {"left rule", 3, 50, true, 1, -1},
        {"rule right of column 0", 94, 50, false, 1, 0},
        {"first pixel of column 1", 95, 50, false, 1, 1},
        {"right edge", 276, 50, false, 1, 2},
        {"right of the last column", 277, 50, true, 1, 3},
    };
    for (const Case& c : cases) {
        const CTableHit hit = grid.HitTest(CPoint(c.x, c.y));
        EXPECT_EQ(hit.outside, c.outside) << c.name;
        // Row and column are compared for points inside the grid only; for an outside point the
        // flag is the whole of the check.
        if (!c.outside) {
            EXPECT_EQ(hit.row, c.row) << c.name;
            EXPECT_EQ(hit.column, c.column) << c.name;
        }
    }
}

TEST(TableGrid, SwapRowsKeepsHeightsAndSelectionWithTheirContents)
{
    CTableGrid grid;
    SetUp3x3(grid);
    grid.Cell(1, 0).text = "un";
    grid.Cell(2, 0).text = "deux";
    grid.Cell(2, 2).kind = CELL_CHECK_BOX;
    grid.Cell(2, 2).mark = 1;
    // Height and selection are kept in the row's line entry and not in its cells, so the swap has
    // to exchange both records. Row 2 gets values unlike the defaults to make each move visible.
    grid.rowLines[2].size = 25;
    grid.rowLines[2].selected = 1;
    grid.SwapRows(1, 2);
    EXPECT_STREQ(grid.GetCellText(1, 0), "deux");
    EXPECT_STREQ(grid.GetCellText(2, 0), "un");
    EXPECT_EQ(grid.Cell(1, 2).kind, CELL_CHECK_BOX);
    EXPECT_TRUE(grid.Cell(1, 2).mark);
    EXPECT_EQ(grid.rowLines[1].size, 25);
    EXPECT_TRUE(grid.rowLines[1].selected);
    EXPECT_EQ(grid.rowLines[2].size, 18);
    EXPECT_FALSE(grid.rowLines[2].selected);
}

TEST(TableGrid, ContentWidthsOfTheCellKinds)
{
    Canvas canvas(10, 10);
    CDC& dc = canvas.dc;
    CTableGrid grid;
    SetUp3x3(grid);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 10, 7);

    // Taken before any font is selected here, so that the last check can tell whether the grid put
    // the caller's font back.
    CFont* before = dc.GetCurrentFont();
    CFont* callers = SelectGridFont(dc, 18);
    const int conductivite = TextWidth(dc, "Conductivit\xE9");
    const int unit = TextWidth(dc, "(W/m.K)");
    // Measured with its line break, because a header that begins with a break is treated as one
    // line and the break counts in its width.
    const int both = TextWidth(dc, "\nConductivit\xE9");
    const int brique = TextWidth(dc, "Brique");
    const int three = TextWidth(dc, "3");
    dc.SelectObject(callers);
    // The two-line header must have its wider line first, or the check below would not show that
    // the widest line decides.
    ASSERT_GT(conductivite, unit);

    grid.Cell(0, 0).text = "Conductivit\xE9\n(W/m.K)";
    grid.Cell(0, 1).text = "\nConductivit\xE9";
    grid.Cell(0, 2).text = "";
    EXPECT_EQ(grid.GetCellContentWidth(&dc, 0, 0), conductivite + 6) << "wider line of two";
    EXPECT_EQ(grid.GetCellContentWidth(&dc, 0, 1), both + 6) << "a leading break leaves one line";
    // An empty header gets no margin either: the result is 0 and not 6.
    EXPECT_EQ(grid.GetCellContentWidth(&dc, 0, 2), 0) << "empty header";

    // A numbered column measures the row number in place of a check box, a text or an empty cell,
    // so "Brique" no longer counts there. Swatches and bitmaps keep their own widths: 6 for a
    // swatch, and 10 + 6 = 16 for the bitmap.
    struct Case {
        const char* name;
        int kind;
        bool rowNumber;
        int want;
    } const cases[] = {
        {"check box", CELL_CHECK_BOX, false, 0},
        {"empty cell", CELL_EMPTY, false, 0},
        {"swatch", CELL_SWATCH, false, 6},
        {"bitmap", CELL_BITMAP, false, 16},
        {"text", CELL_TEXT, false, brique + 6},
        {"check box numbered", CELL_CHECK_BOX, true, three + 6},
        {"empty cell numbered", CELL_EMPTY, true, three + 6},
        {"text numbered", CELL_TEXT, true, three + 6},
        {"swatch numbered", CELL_SWATCH, true, 6},
        {"bitmap numbered", CELL_BITMAP, true, 16},
    };
    for (const Case& c : cases) {
        // The same cell serves every case, so its kind, its object and the column's flag are all
        // set again each time; a value left from the case before would change the result.
        CTableCell& cell = grid.Cell(1, 1);
        cell.kind = c.kind;
        cell.text = "Brique";
        cell.object = c.kind == CELL_BITMAP ? &bitmap : nullptr;
        grid.columnLines[1].rowNumber = c.rowNumber;
        EXPECT_EQ(grid.GetCellContentWidth(&dc, 1, 1), c.want) << c.name;
    }
    EXPECT_EQ(dc.GetCurrentFont(), before) << "the caller's font is selected again";
}

TEST(TableGrid, AutoSizeTakesMinimumOrWidestContentPlusSix)
{
    Canvas canvas(10, 10);
    CTableGrid grid;
    SetUp3x3(grid);
    CFont* callers = SelectGridFont(canvas.dc, 18);
    const int header = TextWidth(canvas.dc, "Nom");
    const int longest = TextWidth(canvas.dc, "Laine de verre");
    canvas.dc.SelectObject(callers);

    grid.Cell(0, 1).text = "Nom";
    // The kind has to be set as well as the text, since a data cell of kind CELL_EMPTY has a
    // content width of 0 whatever its text says.
    grid.Cell(1, 1).kind = CELL_TEXT;
    grid.Cell(1, 1).text = "Laine de verre";
    grid.Cell(2, 1).kind = CELL_TEXT;
    grid.Cell(2, 1).text = "Air";
    grid.columnLines[1].autoSize = 1;
    grid.columnLines[2].autoSize = 1;
    // Column 2 holds only a short "x" as its header, so the minimum of 200 wins and the extra 6
    // makes 206.
    grid.columnLines[2].minimumSize = 200;
    grid.Cell(0, 2).text = "x";
    grid.AutoSizeColumns(&canvas.dc);
    // Makes sure that a data cell and not the header is the widest, so that the next check covers
    // the data rows.
    ASSERT_GT(longest, header);
    // The first 6 is part of the cell's content width and the second is added by the column
    // sizing.
    EXPECT_EQ(grid.columnLines[1].size, longest + 6 + 6);
    EXPECT_EQ(grid.columnLines[2].size, 206);
    EXPECT_EQ(grid.columnLines[0].size, 90) << "columns without the flag keep their width";
}

namespace
{

// A framed list of three data rows: a swatch, a name, a check box.
struct PaintedList {
    CTableGrid grid;
    CBitmap bitmap;

    PaintedList()
    {
        // Four rows are the header and three data rows. As in the 3 x 3 grid, rows come before
        // columns so that the cells start with empty text.
        grid.SetRowCount(4);
        grid.SetColumnCount(4);
        // With the flag set, the header, the rules and the blue behind a selected row are painted;
        // with it clear, only the contents of the data cells are.
        grid.frame = 1;
        grid.Cell(0, 0).text = "Couleur";
        grid.Cell(0, 1).text = "Nom";
        grid.Cell(0, 2).text = "Conductivit\xE9\n(W/m.K)";
        grid.Cell(0, 3).text = "Vu";
        for (int i = 1; i < 4; ++i) {
            grid.Cell(i, 0).kind = CELL_SWATCH;
            grid.Cell(i, 1).kind = CELL_TEXT;
            grid.Cell(i, 2).kind = CELL_TEXT;
            grid.Cell(i, 3).kind = CELL_CHECK_BOX;
        }
        grid.Cell(1, 0).colour = RGB(200, 100, 50);
        grid.Cell(2, 0).colour = RGB(20, 160, 90);
        grid.Cell(3, 0).colour = RGB(90, 90, 220);
        grid.Cell(1, 1).text = "Brique";
        grid.Cell(2, 1).text = "B\xE9ton";
        grid.Cell(3, 1).text = "Laine de verre";
        grid.Cell(1, 2).text = "0.84";
        grid.Cell(2, 2).text = "1.75";
        grid.Cell(3, 2).text = "0.04";
        grid.Cell(1, 3).mark = 1;
        grid.Cell(2, 3).mark = 0;
        grid.Cell(3, 3).mark = 1;
        // The selected row is the one with the unticked box, so one painting shows a plain ticked
        // box and an inverted empty one.
        grid.rowLines[2].selected = 1;
    }
};

} // namespace

TEST(TableGridPaint, RulesSwatchesAndBoxesOfAFramedList)
{
    PaintedList list;
    CTableGrid& grid = list.grid;
    // Grey differs from the white cells, the black rules and the blue selection, so a grey pixel
    // proves that nothing was painted there. The canvas reaches past the grid's corner at (367,
    // 103) to allow for that.
    Canvas canvas(380, 140, RGB(192, 192, 192));
    CDC& dc = canvas.dc;
    CFont* before = dc.GetCurrentFont();
    grid.Paint(&dc);
    EXPECT_EQ(dc.GetCurrentFont(), before);
    EXPECT_TRUE(SavePicture(*dc.GetImage(), "table_grid.png"));

    const COLORREF black = RGB(0, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    const CIntPoint2D corner = grid.GetBottomRight(); // (3 + 4 * 91, 3 + 43 + 3 * 19)
    // The pixel positions below are written out as numbers, so the test stops here if the layout
    // has moved.
    ASSERT_EQ(corner.x, 367);
    ASSERT_EQ(corner.y, 103);

    // Rules: left and top edges, the rule under the header, one between columns, the bottom and
    // right edges; the pixel beyond them is the window's.
    EXPECT_EQ(PixelAt(dc, 3, 60), black);
    EXPECT_EQ(PixelAt(dc, 50, 3), black);
    EXPECT_EQ(PixelAt(dc, 50, 46), black);
    EXPECT_EQ(PixelAt(dc, 94, 70), black);
    EXPECT_EQ(PixelAt(dc, 50, 103), black);
    EXPECT_EQ(PixelAt(dc, 367, 70), black);
    EXPECT_EQ(PixelAt(dc, 368, 70), RGB(192, 192, 192));
    EXPECT_EQ(PixelAt(dc, 50, 104), RGB(192, 192, 192));
    // The rule under row 1 (y = 65), inside a text cell of an unselected row.
    EXPECT_EQ(PixelAt(dc, 100, 65), black);

    // Swatch of row 1: from (l + 4, t + 4) up to (r + 1 - 4, b + 1 - 4), exclusive.
    const CRect cell10 = grid.GetCellRect(1, 0); // (4, 47, 93, 64)
    // With the cell at (4, 47, 93, 64) the swatch covers x from 8 to 89 and y from 51 to 60. The
    // two white pixels checked after it, at x = 90 and x = 7, lie just outside.
    EXPECT_EQ(PixelAt(dc, cell10.left + 4, cell10.top + 4), RGB(200, 100, 50));
    EXPECT_EQ(PixelAt(dc, cell10.right - 4, cell10.bottom - 4), RGB(200, 100, 50));
    EXPECT_EQ(PixelAt(dc, cell10.right + 1 - 4, cell10.top + 8), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(dc, cell10.left + 3, cell10.top + 8), RGB(255, 255, 255));

    // Row 2 is selected: blue behind its cells, its swatch inverted.
    const CRect cell20 = grid.GetCellRect(2, 0);
    // One pixel into the cell is still outside the swatch's inset of 4, so the row's fill shows
    // there.
    EXPECT_EQ(PixelAt(dc, cell20.left + 1, cell20.top + 1), blue);
    EXPECT_EQ(PixelAt(dc, cell20.left + 10, cell20.top + 8), RGB(255 - 20, 255 - 160, 255 - 90));
    // Selected text is white on blue; an unselected row's is black on white.
    const CRect cell21 = grid.GetCellRect(2, 1);
    // Glyph shapes depend on the font, so the checks ask for more than a handful of pixels and not
    // for an exact number.
    EXPECT_GT(CountOf(dc, cell21, RGB(255, 255, 255)), 10);
    EXPECT_EQ(CountOf(dc, cell21, black), 0);
    EXPECT_GT(CountOf(dc, grid.GetCellRect(1, 1), black), 10);

    // Check boxes: 12 x 12 centred in the inset, framed twice, the ticked one crossed.
    const CRect cell13 = grid.GetCellRect(1, 3); // (277, 47, 366, 64)
    // The + 1 turns the rectangle's width into the true 90, so the left is 277 + 4 + (90 - 8 - 12)
    // / 2 = 316. In height the box is larger than the inset: (18 - 8 - 12) / 2 = -1, which puts
    // the top at 47 + 4 - 1 = 50.
    const int boxLeft = cell13.left + 4 + (cell13.Width() + 1 - 8 - 12) / 2;
    const int boxTop = cell13.top + 4 + (cell13.Height() + 1 - 8 - 12) / 2;
    EXPECT_EQ(PixelAt(dc, boxLeft - 1, boxTop + 5), black) << "outer frame";
    EXPECT_EQ(PixelAt(dc, boxLeft, boxTop + 5), black) << "inner frame";
    EXPECT_EQ(PixelAt(dc, boxLeft + 11, boxTop + 5), black);
    // The box covers offsets 0 to 11, so the outer frame stands at -1 and 12, and offset 13 is the
    // cell's white again.
    EXPECT_EQ(PixelAt(dc, boxLeft + 12, boxTop + 5), black);
    EXPECT_EQ(PixelAt(dc, boxLeft + 2, boxTop + 2), black) << "diagonal of the tick";
    // On this diagonal the two offsets add up to 11, the last pixel of the box; offset (5, 2) lies
    // between the strokes and stays white.
    EXPECT_EQ(PixelAt(dc, boxLeft + 9, boxTop + 2), black) << "other diagonal";
    EXPECT_EQ(PixelAt(dc, boxLeft + 5, boxTop + 2), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(dc, boxLeft + 13, boxTop + 5), RGB(255, 255, 255));
    // The unticked box of the selected row: inverted, so a black inside and white frames.
    const int box2Top = boxTop + 19;
    EXPECT_EQ(PixelAt(dc, boxLeft + 2, box2Top + 2), black);
    EXPECT_EQ(PixelAt(dc, boxLeft + 5, box2Top + 5), black);
    EXPECT_EQ(PixelAt(dc, boxLeft, box2Top + 5), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(dc, boxLeft - 1, box2Top + 5), RGB(255, 255, 255));
    // The inversion ends with the outer frame; one pixel further out the selection's blue is
    // untouched.
    EXPECT_EQ(PixelAt(dc, boxLeft - 2, box2Top + 5), blue);
}

TEST(TableGridPaint, HeaderTextWithALineBreakIsTwoCentredLines)
{
    PaintedList list;
    CTableGrid& grid = list.grid;
    Canvas canvas(380, 140);
    CDC& dc = canvas.dc;
    grid.Paint(&dc);

    // A box 16 high is the grid's choice for data rows of 18, and the header's text uses that same
    // font although the header is 42 high.
    CFont* callers = SelectFittingArialFont(&dc, CRect(0, 0, 200, 16), CString("x"));
    const CSize first = dc.GetTextExtent("Conductivit\xE9", 12);
    const CSize second = dc.GetTextExtent("(W/m.K)", 7);
    dc.SelectObject(callers);

    // The origin, a margin of 3 and two columns of 91 make 188, which is 2 pixels right of the
    // cell's left side.
    const int base = 3 + 3 + 2 * 91;
    const int y1 = 3 + 1 + (42 - 2 * first.cy) / 3;
    const int y2 = y1 + second.cy + 1;
    const CRect cell = grid.GetCellRect(0, 2);
    // Look inside the button's bevels only.
    const CRect inside(cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1);
    // Each search is limited to the band of its own line, so ink of one line cannot widen the box
    // of the other.
    const CRect line1 = BoundsOf(dc, CRect(inside.left, inside.top, inside.right, y1 + first.cy), RGB(0, 0, 0));
    const CRect line2 = BoundsOf(dc, CRect(inside.left, y2, inside.right, inside.bottom), RGB(0, 0, 0));
    ASSERT_FALSE(line1.IsRectEmpty());
    ASSERT_FALSE(line2.IsRectEmpty());
    EXPECT_GE(line1.top, y1);
    EXPECT_LT(line1.bottom, y2) << "the first line stays above the second";
    // Each line starts where its centring puts it (the ink begins at most two pixels in).
    EXPECT_NEAR(line1.left, base + (90 - first.cx) / 2, 2);
    EXPECT_NEAR(line2.left, base + (90 - second.cx) / 2, 2);
    EXPECT_GT(line2.left, line1.left) << "the shorter line is centred further in";
}

TEST(TableGridPaint, RowNumbersStandWhereACentredXWould)
{
    CTableGrid grid;
    grid.SetRowCount(4);
    grid.SetColumnCount(2);
    grid.frame = 1;
    grid.columnLines[0].rowNumber = 1;
    grid.Cell(1, 0).kind = CELL_CHECK_BOX;
    grid.Cell(2, 0).kind = CELL_TEXT;
    grid.Cell(3, 0).kind = CELL_SWATCH;
    grid.Cell(3, 0).colour = RGB(10, 200, 10);

    Canvas painted(200, 120);
    grid.Paint(&painted.dc);

    Canvas expected(200, 120);
    CDC& dc = expected.dc;
    CFont* callers = SelectFittingArialFont(&dc, CRect(0, 0, 200, 16), CString("x"));
    // The text must leave the background alone, since the canvases are compared pixel by pixel.
    dc.SetBkMode(TRANSPARENT);
    const CSize x = dc.GetTextExtent("x", 1);
    for (int row = 1; row <= 2; ++row) {
        const CRect cell = grid.GetCellRect(row, 0);
        const std::string number = std::to_string(row);
        // The start is found from the width of "x" and not of the number, so the digits of all
        // rows begin at the same place. The length of 1 is enough because only rows 1 and 2 are
        // written.
        dc.TextOut(cell.left + 3 + (90 - x.cx) / 2, cell.top + 1 + (18 - 2 - x.cy) / 2, number.c_str(), 1);
    }
    dc.SelectObject(callers);
    for (int row = 1; row <= 2; ++row) {
        const CRect cell = grid.GetCellRect(row, 0);
        // The + 1 takes in the last column and row of pixels of the cell. The rules lie just
        // beyond and are on the painted canvas only, so the area must not grow further.
        EXPECT_EQ(painted.Art(cell.left, cell.top, cell.right + 1, cell.bottom + 1),
                  expected.Art(cell.left, cell.top, cell.right + 1, cell.bottom + 1))
            << "row " << row << ": the number and nothing of the cell's own kind";
    }
    const CRect swatch = grid.GetCellRect(3, 0);
    EXPECT_EQ(painted.dc.GetPixel(swatch.left + 10, swatch.top + 8), RGB(10, 200, 10)) << "swatches stay";
}

TEST(TableGridPaint, FrameFlagClearDrawsOnlyTheDataCells)
{
    PaintedList list;
    CTableGrid& grid = list.grid;
    grid.frame = 0;
    const COLORREF window = RGB(192, 192, 192);
    Canvas canvas(380, 140, window);
    CDC& dc = canvas.dc;
    grid.Paint(&dc);

    // The whole canvas can be searched because no swatch is pure blue: the nearest is (90, 90,
    // 220).
    EXPECT_EQ(CountOf(dc, CRect(0, 0, 380, 140), RGB(0, 0, 255)), 0) << "no selection fill";
    EXPECT_EQ(PixelAt(dc, 3, 60), window) << "no left rule";
    EXPECT_EQ(PixelAt(dc, 50, 46), window) << "no rule under the header";
    EXPECT_EQ(CountOf(dc, grid.GetRowRect(0), RGB(0, 0, 0)), 0) << "no header texts or buttons";
    // The selected row's text is white on the window's own background.
    const CRect cell21 = grid.GetCellRect(2, 1);
    EXPECT_GT(CountOf(dc, cell21, RGB(255, 255, 255)), 10);
    EXPECT_EQ(CountOf(dc, cell21, RGB(0, 0, 0)), 0);
    // The cell's background is not filled either, so what the window showed before stays visible
    // between the letters.
    EXPECT_EQ(PixelAt(dc, cell21.left + 1, cell21.top + 1), window);
    // The cells themselves are drawn.
    const CRect cell10 = grid.GetCellRect(1, 0);
    EXPECT_EQ(PixelAt(dc, cell10.left + 10, cell10.top + 8), RGB(200, 100, 50));
}

TEST(TableGridPaint, BitmapCellsAreCentredAndInvertedWhenSelected)
{
    CTableGrid grid;
    grid.SetRowCount(3);
    grid.SetColumnCount(1);
    // The cells only point to this bitmap, and both rows share it, so it has to exist for as long
    // as the grid is painted.
    Canvas icon(10, 6, RGB(255, 0, 0));
    for (int i = 1; i < 3; ++i) {
        grid.Cell(i, 0).kind = CELL_BITMAP;
        grid.Cell(i, 0).object = &icon.bitmap;
    }
    grid.rowLines[2].selected = 1;
    Canvas canvas(120, 100);
    grid.Paint(&canvas.dc);
    for (int i = 1; i < 3; ++i) {
        const CRect cell = grid.GetCellRect(i, 0);
        // For row 1 the bitmap starts at 4 + 40 = 44 and 47 + 6 = 53.
        const int x = cell.left + (90 - 10) / 2;
        const int y = cell.top + (18 - 6) / 2;
        // Inverting red (255, 0, 0) gives (0, 255, 255), so the selected row is searched for that
        // colour.
        const COLORREF want = i == 2 ? RGB(0, 255, 255) : RGB(255, 0, 0);
        // Comparing the whole box checks position and size together: a bitmap that was shifted,
        // stretched or cut would give another one.
        EXPECT_EQ(BoundsOf(canvas.dc, cell, want), CRect(x, y, x + 10, y + 6)) << "row " << i;
    }
}

TEST(TableGridPaint, APushedHeaderIsSunkWithItsTextOnePixelLower)
{
    PaintedList list;
    CTableGrid& grid = list.grid;
    const CRect cell = grid.GetCellRect(0, 1);
    // Leaves out the button's bevels, whose dark lines could otherwise be taken for text.
    const CRect inside(cell.left + 2, cell.top + 2, cell.right - 1, cell.bottom - 1);

    Canvas raised(380, 140);
    grid.Paint(&raised.dc);
    // The flag is the only change between the two paintings, so every difference in this cell
    // comes from it.
    grid.Cell(0, 1).pushed = 1;
    Canvas sunk(380, 140);
    grid.Paint(&sunk.dc);

    EXPECT_EQ(raised.dc.GetPixel(cell.left, cell.top), GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(sunk.dc.GetPixel(cell.left, cell.top), GetSysColor(COLOR_3DSHADOW));
    CRect before = BoundsOf(raised.dc, inside, RGB(0, 0, 0));
    const CRect after = BoundsOf(sunk.dc, inside, RGB(0, 0, 0));
    // Two headers without any ink would give equal boxes before the shift, so the text has to be
    // found first.
    ASSERT_FALSE(before.IsRectEmpty());
    // The text moves down only; its left and right sides must stay where they were.
    before.OffsetRect(0, 1);
    EXPECT_EQ(after, before);
    // The other headers stay raised.
    EXPECT_EQ(sunk.dc.GetPixel(grid.GetCellRect(0, 2).left, cell.top), GetSysColor(COLOR_3DHILIGHT));
}
