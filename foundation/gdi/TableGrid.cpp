/*
 * Holds a table of cells with row and column records, works out where each part lies in pixels,
 * and draws it into a device context. All positions come from adding up record sizes plus one
 * pixel of rule, starting at the origin, so painting, hit testing and the rectangles agree as long
 * as they follow the same sums. SetRowCount and SetColumnCount keep the cell arrays and the
 * records in step, with one spare record at each end. The table's font follows the height of row
 * record 1, both when AutoSizeColumns measures and when Paint draws. Paint lays down the frame
 * first and the data cells over it.
 */
#include "foundation/gdi/TableGrid.h"

#include "foundation/gdi/ScreenFonts.h"
#include "platform/gdi/DC.h"

#include <algorithm>
#include <string>
#include <utility>

// Entries are addressed by position, for instance by backgroundColour and GRID_SELECTION_COLOUR,
// so their order must not change.
const COLORREF GRID_COLOURS[GRID_COLOUR_COUNT] = {
    RGB(168, 168, 168), RGB(144, 144, 144), RGB(127, 127, 127), RGB(110, 110, 110), RGB(255, 0, 0),
    RGB(208, 73, 34),   RGB(183, 64, 30),   RGB(243, 243, 243), RGB(230, 230, 230), RGB(210, 210, 210),
    RGB(242, 240, 145), RGB(232, 227, 57),  RGB(209, 205, 24),  RGB(177, 173, 20),  RGB(0, 0, 255),
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(155, 0, 0),     RGB(205, 0, 0),     RGB(255, 0, 0),
};

namespace
{

constexpr int HEADER_ROW_HEIGHT = 42;
constexpr int NEW_COLUMN_WIDTH = 90;
// Room added around the widest content of an auto-size column, on top of the cell margins.
constexpr int AUTO_SIZE_EXTRA = 6;
// Swatches and check boxes keep this distance from their cell's edges.
constexpr int CELL_INSET = 4;
constexpr int CHECK_BOX_SIZE = 12;
// The fitting rectangles for the table's font: the font is chosen for the height of a data row;
// the widths are large enough never to limit the one-letter test text.
constexpr int MEASURE_FONT_WIDTH = 400;
constexpr int PAINT_FONT_WIDTH = 200;

const char* const FONT_TEST_TEXT = "x";

// The position of a header text's line break when it splits the text into two lines: a break at
// the very start leaves the text one line.
int HeaderBreak(const CTextString& text)
{
    // A break at 0 and no break both come back as -1, so callers need only test for a value above
    // 0.
    const int at = text.Find('\n', 0);
    return at > 0 ? at : -1;
}

CSize Extent(CDC* dc, const char* text, int count)
{
    // The count lets callers measure part of a text, such as the first line of a header, without
    // copying it.
    return dc->GetTextExtent(text, count);
}

CFont* SelectTableFont(CDC* dc, int width, int fontHeight)
{
    // Two pixels are taken off the row height, so an 18-pixel row looks for a font at most 16
    // high. The returned font is the caller's and has to be selected again.
    return SelectFittingArialFont(dc, CRect(0, 0, width, fontHeight - 2), CString(FONT_TEST_TEXT));
}

} // namespace

CTableGrid::CTableGrid()
{
    rows.SetSize(1);
    // The second record is the spare one. It already gives FontHeight a data row height while the
    // table has only its header.
    rowLines.SetSize(2);
    rowLines[0].size = HEADER_ROW_HEIGHT;
    columnLines.SetSize(1);
}

CTableGrid::~CTableGrid() = default;

void CTableGrid::SetRowCount(const int& count)
{
    const int wanted = std::max(count, 0);
    const int before = GetRowCount();
    // The column count is read from row 0, so it must be taken before the rows are resized.
    const int columns = GetColumnCount();
    rows.SetSize(wanted);
    // When the table grows, renewal starts at the old spare record: going from 1 row to 3 resets
    // records 1, 2 and 3, and a height set on record 1 beforehand is lost. The extra test in the
    // loop matters when the count is unchanged, where the spare record would otherwise be reset.
    rowLines.SetSize(wanted + 1);
    // The array keeps the storage of rows it gave up: rows and records that come back are new.
    for (int i = before; i <= wanted && wanted > before; ++i)
        rowLines[i] = CTableLine();
    for (int i = 0; i < wanted; ++i) {
        CDynArray<CTableCell>& row = rows[i];
        if (i < before) {
            row.SetSize(columns);
            continue;
        }
        row.SetSize(columns);
        for (int j = 0; j < columns; ++j) {
            row[j] = CTableCell();
            // The new cell's kind is still CELL_EMPTY, so this text is not painted until the kind
            // is set to CELL_TEXT.
            row[j].text = "--";
        }
    }
}

void CTableGrid::SetColumnCount(const int& count)
{
    const int wanted = std::max(count, 0);
    // Row 0 is asked for the old count before the loop resizes it.
    const int before = GetColumnCount();
    for (int i = 0; i < GetRowCount(); ++i) {
        CDynArray<CTableCell>& row = rows[i];
        row.SetSize(wanted);
        for (int j = before; j < wanted; ++j)
            row[j] = CTableCell();
    }
    columnLines.SetSize(wanted + 1);
    for (int j = before; j <= wanted && wanted > before; ++j) {
        columnLines[j] = CTableLine();
        // The spare record past the last column keeps the default size; it takes no part in the
        // width sums.
        if (j < wanted)
            columnLines[j].size = NEW_COLUMN_WIDTH;
    }
}

void CTableGrid::SwapRows(const int& a, const int& b)
{
    // Height and selection are in the record, so they move along with the row's contents.
    std::swap(rowLines[a], rowLines[b]);
    for (int j = 0; j < GetColumnCount(); ++j)
        std::swap(rows[a][j], rows[b][j]);
}

int CTableGrid::RowTop(int row) const
{
    // The 1 steps over the top rule. With the origin at 3 and a 42-pixel header, row 0 starts at 4
    // and row 1 at 4 + 43 = 47.
    int top = origin.y + 1;
    for (int k = 0; k < row; ++k)
        top += rowLines[k].size + 1;
    return top;
}

int CTableGrid::ColumnLeft(int column) const
{
    int left = origin.x + 1;
    for (int k = 0; k < column; ++k)
        left += columnLines[k].size + 1;
    return left;
}

CIntPoint2D CTableGrid::GetBottomRight() const
{
    // The corner is the pixel of the closing rules themselves. Rows of 42 and 18 from origin 3
    // give 3 + 43 + 19 = 65, one below the last pixel of row 1.
    CIntPoint2D corner = origin;
    for (int j = 0; j < GetColumnCount(); ++j)
        corner.x += columnLines[j].size + 1;
    for (int i = 0; i < GetRowCount(); ++i)
        corner.y += rowLines[i].size + 1;
    return corner;
}

CRect CTableGrid::GetGridRect() const
{
    const CIntPoint2D corner = GetBottomRight();
    return CRect(origin.x, origin.y, corner.x, corner.y);
}

CRect CTableGrid::GetRowRect(const int& row) const
{
    const int top = RowTop(row);
    return CRect(origin.x + 1, top, GetBottomRight().x - 1, top + rowLines[row].size - 1);
}

CRect CTableGrid::GetColumnRect(const int& column) const
{
    const int left = ColumnLeft(column);
    return CRect(left, origin.y + 1, left + columnLines[column].size - 1, GetBottomRight().y - 1);
}

CRect CTableGrid::GetCellRect(const int& row, const int& column) const
{
    const int top = RowTop(row);
    const int left = ColumnLeft(column);
    return CRect(left, top, left + columnLines[column].size - 1, top + rowLines[row].size - 1);
}

CTableHit CTableGrid::HitTest(const CPoint& point) const
{
    CTableHit hit;
    // On or above the top rule the hit keeps its defaults: row and column -1, outside set.
    if (point.y <= origin.y)
        return hit;
    const int rowCount = GetRowCount();
    int edge = origin.y;
    hit.row = rowCount;
    for (int i = 0; i < rowCount; ++i) {
        // Here edge is the pixel of the rule below row i. With a 42-pixel header at origin 3 it is
        // 46, so y = 46 still hits row 0 and y = 47 hits row 1.
        edge += rowLines[i].size + 1;
        if (edge >= point.y) {
            hit.row = i;
            break;
        }
    }
    // Below the last row, row equals the row count; left of the first column, row is valid. In
    // both cases column stays -1 and outside stays set.
    if (hit.row == rowCount || point.x <= origin.x)
        return hit;
    const int columnCount = GetColumnCount();
    edge = origin.x;
    hit.column = columnCount;
    for (int j = 0; j < columnCount; ++j) {
        edge += columnLines[j].size + 1;
        if (edge >= point.x) {
            hit.column = j;
            break;
        }
    }
    // Only a point with both a row and a column found clears the flag; to the right of the table,
    // column equals the column count.
    hit.outside = hit.column == columnCount;
    return hit;
}

int CTableGrid::FontHeight() const
{
    // A table reduced to no rows has a single record, and then the default row height of 18 stands
    // in.
    return rowLines.GetSize() > 1 ? rowLines[1].size : CTableLine().size;
}

int CTableGrid::GetCellContentWidth(CDC* dc, const int& row, const int& column) const
{
    const CTableCell& cell = rows[row][column];
    const bool numbers = columnLines[column].rowNumber != 0;
    // The header row is exempt from the test on kind, since its texts are shown whatever the kind
    // of its cells.
    if (row > 0 && !numbers && (cell.kind == CELL_CHECK_BOX || cell.kind == CELL_EMPTY))
        return 0;
    if (row == 0 && cell.text.GetCharCount() == 0)
        return 0;

    int content = 0;
    if (row > 0 && cell.kind == CELL_SWATCH) {
        // A swatch has no natural width, so it contributes only the two margins added at the end.
        content = 0;
    } else if (row > 0 && cell.kind == CELL_BITMAP) {
        BITMAP bm{};
        // A missing object or one that is no bitmap leaves the content at 0 and the cell counts
        // only its margins.
        if (auto* bitmap = dynamic_cast<const CBitmap*>(cell.object); bitmap && bitmap->GetBitmap(&bm))
            content = bm.bmWidth;
    } else {
        // The font is chosen for the same height as in Paint, so the measured widths match the
        // drawn ones.
        CFont* previous = SelectTableFont(dc, MEASURE_FONT_WIDTH, FontHeight());
        const char* text = cell.text.GetText();
        if (row == 0) {
            // A two-line header needs the wider of its lines; at + 1 skips the break itself.
            const int at = HeaderBreak(cell.text);
            if (at > 0)
                content =
                    std::max(Extent(dc, text, at).cx, Extent(dc, text + at + 1, cell.text.GetCharCount() - at - 1).cx);
            else
                content = Extent(dc, text, cell.text.GetCharCount()).cx;
        } else if (numbers) {
            // The row count includes the header, so it is one more than the largest number painted
            // and has at least as many digits. Every cell of the column thus gives the same width.
            const std::string count = std::to_string(GetRowCount());
            content = Extent(dc, count.c_str(), static_cast<int>(count.size())).cx;
        } else {
            content = Extent(dc, text, cell.text.GetCharCount()).cx;
        }
        dc->SelectObject(previous);
    }
    return content + 2 * cellMargin;
}

void CTableGrid::AutoSizeColumns(CDC* dc)
{
    for (int j = 0; j < GetColumnCount(); ++j) {
        CTableLine& line = columnLines[j];
        if (!line.autoSize)
            continue;
        // The minimum gets the extra room as well: a minimum of 40 against a widest content of 30
        // makes the column 46 wide.
        int widest = line.minimumSize;
        for (int i = 0; i < GetRowCount(); ++i)
            widest = std::max(widest, GetCellContentWidth(dc, i, j));
        line.size = widest + AUTO_SIZE_EXTRA;
    }
}

void CTableGrid::Paint(CDC* dc) const
{
    // Only the font is put back at the end; text alignment, background mode and text colour stay
    // as set here.
    CFont* previous = SelectTableFont(dc, PAINT_FONT_WIDTH, FontHeight());
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    dc->SetBkMode(TRANSPARENT);
    // The frame fills the whole table area, so it has to come before the cells.
    if (frame)
        PaintFrame(dc);
    // Row 0 is left out because its texts belong to the frame.
    for (int i = 1; i < GetRowCount(); ++i) {
        dc->SetTextColor(rowLines[i].selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
        for (int j = 0; j < GetColumnCount(); ++j)
            PaintCell(dc, i, j);
    }
    dc->SelectObject(previous);
}

void CTableGrid::PaintFrame(CDC* dc) const
{
    const CIntPoint2D corner = GetBottomRight();
    const int rowCount = GetRowCount();
    const int columnCount = GetColumnCount();

    CBrush background(GRID_COLOURS[backgroundColour]);
    // FillRect leaves out the right and bottom edges, so one more pixel is needed to cover the
    // closing rules.
    const CRect outer(origin.x, origin.y, corner.x + 1, corner.y + 1);
    dc->FillRect(&outer, &background);

    if (header) {
        for (int j = 0; j < columnCount; ++j) {
            CRect button = GetCellRect(0, j);
            // One pixel turns the last pixel inside into the first outside, and the second lets
            // the button cover the rule next to it.
            button.right += 2;
            button.bottom += 2;
            dc->DrawFrameControl(&button, DFC_BUTTON, rows[0][j].pushed ? DFCS_BUTTONPUSH | DFCS_PUSHED : 0x0018);
        }
    }

    // The selection is filled before the rules are drawn, so that the rules stay visible along
    // selected rows.
    CBrush selection(GRID_COLOURS[GRID_SELECTION_COLOUR]);
    for (int i = 1; i < rowCount; ++i) {
        if (!rowLines[i].selected)
            continue;
        CRect row = GetRowRect(i);
        row.right += 1;
        row.bottom += 1;
        dc->FillRect(&row, &selection);
    }

    CGdiObject* previousPen = dc->SelectStockObject(BLACK_PEN);
    const int belowHeader = origin.y + rowLines[0].size + 1;
    int x = origin.x;
    for (int j = 0; j <= columnCount; ++j) {
        if (j == 0 || j == columnCount || verticalRules) {
            // Only the leftmost rule runs the full height. The others start at the rule below the
            // header, where the buttons' own edges already part the columns.
            dc->MoveTo(x, j == 0 ? origin.y : belowHeader);
            dc->LineTo(x, corner.y);
        }
        if (j < columnCount)
            x += columnLines[j].size + 1;
    }
    if (horizontalRules) {
        int y = origin.y;
        for (int i = 0; i <= rowCount; ++i) {
            dc->MoveTo(origin.x, y);
            dc->LineTo(corner.x, y);
            if (i < rowCount)
                y += rowLines[i].size + 1;
        }
    }
    dc->SelectObject(previousPen);

    // The texts come last because the buttons would cover them.
    if (header)
        PaintHeaderTexts(dc);
}

void CTableGrid::PaintHeaderTexts(CDC* dc) const
{
    dc->SetTextColor(RGB(0, 0, 0));
    const int headerHeight = rowLines[0].size;
    int base = origin.x + 3;
    for (int j = 0; j < GetColumnCount(); ++j) {
        const CTableCell& cell = rows[0][j];
        const int width = columnLines[j].size;
        const char* text = cell.text.GetText();
        const int length = cell.text.GetCharCount();
        const int at = HeaderBreak(cell.text);
        const int firstLength = at > 0 ? at : length;
        const CSize first = Extent(dc, text, firstLength);
        const int firstY = origin.y + 1 + (headerHeight - 2 * first.cy) / 3 + (cell.pushed ? 1 : 0);
        dc->TextOut(base + (width - first.cx) / 2, firstY, text, firstLength);
        if (at > 0) {
            const CSize second = Extent(dc, text + at + 1, length - at - 1);
            // The second line follows from firstY, so it moves with a pushed button too.
            dc->TextOut(base + (width - second.cx) / 2, firstY + second.cy + 1, text + at + 1, length - at - 1);
        }
        base += width + 1;
    }
}

void CTableGrid::PaintCell(CDC* dc, int row, int column) const
{
    const CTableCell& cell = rows[row][column];
    const bool selected = rowLines[row].selected != 0;
    const int width = columnLines[column].size;
    const int height = rowLines[row].size;
    const CRect rect = GetCellRect(row, column);
    // The added 1 makes the right and bottom edges exclusive before the inset is taken off: an
    // 18-pixel row leaves a swatch 10 high.
    const CRect inset(rect.left + CELL_INSET, rect.top + CELL_INSET, rect.right + 1 - CELL_INSET,
                      rect.bottom + 1 - CELL_INSET);

    // Swatches and bitmaps are handled before the row number, so they are drawn even in a
    // numbering column.
    if (cell.kind == CELL_SWATCH) {
        CBrush brush(cell.colour);
        dc->FillRect(&inset, &brush);
        if (selected)
            dc->InvertRect(&inset);
        return;
    }
    if (cell.kind == CELL_BITMAP) {
        auto* bitmap = dynamic_cast<CBitmap*>(cell.object);
        BITMAP bm{};
        // Without a usable bitmap the cell stays blank, and no selection is shown in it.
        if (!bitmap || !bitmap->GetBitmap(&bm))
            return;
        CDC source;
        source.CreateCompatibleDC(dc);
        source.SelectObject(bitmap);
        // The bitmap is centred at its own size and never scaled; one larger than the cell gets a
        // negative shift and reaches over its edges.
        const int x = rect.left + (width - bm.bmWidth) / 2;
        const int y = rect.top + (height - bm.bmHeight) / 2;
        dc->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &source, 0, 0, SRCCOPY);
        if (selected) {
            const CRect copied(x, y, x + bm.bmWidth, y + bm.bmHeight);
            dc->InvertRect(&copied);
        }
        return;
    }
    if (columnLines[column].rowNumber) {
        // The number starts where a centred "x" would.
        const std::string number = std::to_string(row);
        // Measuring one letter instead of the number gives all rows the same starting point, so 9
        // and 10 begin at the same x.
        const CSize x = Extent(dc, FONT_TEST_TEXT, 1);
        dc->TextOut(rect.left + cellMargin + (width - x.cx) / 2, rect.top + 1 + (height - 2 - x.cy) / 2, number.c_str(),
                    static_cast<int>(number.size()));
        return;
    }
    if (cell.kind == CELL_TEXT) {
        const CSize extent = Extent(dc, cell.text.GetText(), cell.text.GetCharCount());
        // The first column is aligned left behind the margin, and the others are centred.
        const int x = column == 0 ? rect.left + cellMargin : rect.left + (width - extent.cx) / 2;
        dc->TextOut(x, rect.top + 1 + (height - 2 - extent.cy) / 2, cell.text.GetText(), cell.text.GetCharCount());
        return;
    }
    if (cell.kind == CELL_CHECK_BOX) {
        // The box keeps its 12 pixels whatever the cell size. In an 18-pixel row the inset is 10
        // high, so the box starts (10 - 12) / 2 = -1 from the inset's top.
        const int left = inset.left + (inset.Width() - CHECK_BOX_SIZE) / 2;
        const int top = inset.top + (inset.Height() - CHECK_BOX_SIZE) / 2;
        const int right = left + CHECK_BOX_SIZE;
        const int bottom = top + CHECK_BOX_SIZE;
        dc->Rectangle(left, top, right, bottom);
        if (cell.mark) {
            // LineTo does not draw its end point, so both strokes aim one pixel beyond the box to
            // reach its corner pixels.
            dc->MoveTo(left, bottom - 1);
            dc->LineTo(right, top - 1);
            dc->MoveTo(right - 1, bottom - 1);
            dc->LineTo(left - 1, top - 1);
        }
        CRect box(left, top, right, bottom);
        auto* black = static_cast<CBrush*>(GetStockGdiObject(BLACK_BRUSH));
        // The two frames, one on the box's edge and one just outside it, make a black border two
        // pixels thick, whatever pen the context holds.
        dc->FrameRect(&box, black);
        box.InflateRect(1, 1);
        dc->FrameRect(&box, black);
        // By now the box has been enlarged, so the inversion takes in the border as well.
        if (selected)
            dc->InvertRect(&box);
    }
}
