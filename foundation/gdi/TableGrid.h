// CTableGrid: the programs' own table, drawn straight into a window's device context: a header row
// of push buttons, one-pixel rules, row selection, check boxes, colour swatches, small bitmaps, a
// column that numbers the rows and columns that size themselves to their contents. It is no window
// of its own: a table dialog creates one grid, paints it in its paint handler and maps the mouse
// onto it with HitTest.
//
// It lives in foundation_gdi because both window programs show it unchanged (the modeler's lists,
// palettes and result tables, the viewer's colour-class palette) and it needs only the drawing
// layer and the Arial font table; nothing of the window layer.
//
// Geometry, in client pixels of the window that shows the grid: every row and column is followed by
// a one-pixel rule and the table starts with one, at the origin. The rectangles of rows, columns and
// cells give the last pixel inside, not the first outside: painting and invalidation add one pixel
// to their right and bottom (header buttons two).
//
// Ownership: the grid owns its rows, cells and records. The objects cells refer to (model elements,
// edited copies, bitmaps) belong to the grid's owner.
#pragma once

#include "foundation/BaseObject.h"
#include "foundation/DynArray.h"
#include "foundation/IntPoint.h"
#include "foundation/TextString.h"
#include "platform/core/Object.h"
#include "platform/core/Rect.h"

class CDC;

// Kinds of cells.
enum TableCellKind { CELL_CHECK_BOX = 0, CELL_SWATCH = 1, CELL_TEXT = 2, CELL_BITMAP = 3, CELL_EMPTY = 4 };

constexpr int GRID_COLOUR_COUNT = 20;
// The table colours; the painter uses entry 14 for selected rows and the background index (16).
extern const COLORREF GRID_COLOURS[GRID_COLOUR_COUNT];
constexpr int GRID_SELECTION_COLOUR = 14;

class CTableCell : public CBaseObject
{
  public:
    int kind = CELL_EMPTY;
    // The text of a text cell or of a header cell; a header text may hold one line break.
    CTextString text;
    BYTE pushed = 0; // a header button held down
    BYTE mark = 0;   // a check box is ticked
    // For list rows a model element or an edited copy of one; for a bitmap cell the CBitmap drawn.
    // Never owned by the grid.
    CObject* object = nullptr;
    COLORREF colour = RGB(0, 0, 0); // the colour of a swatch
};

// One row or column record.
class CTableLine : public CBaseObject
{
  public:
    int size = 18;       // height of a row or width of a column, pixels
    int minimumSize = 0; // the least width that sizing a column to its contents may give
    BYTE selected = 0;   // rows: the row is selected
    BYTE autoSize = 0;   // columns: sized to its contents
    BYTE rowNumber = 0;  // columns: shows the row number instead of the cells' texts
};

// What a point of the client area falls on. Row 0 is the header row. When outside is set, row and
// column say no more than where the search stopped.
struct CTableHit {
    int row = -1;
    int column = -1;
    bool outside = true;
};

class CTableGrid : public CBaseObject
{
  public:
    // One row (the header row, 42 high), no column.
    CTableGrid();
    ~CTableGrid() override;

    // The number of rows, header row included, and of columns (the cells of row 0).
    int GetRowCount() const { return rows.GetSize(); }
    int GetColumnCount() const { return rows.GetSize() > 0 ? rows[0].GetSize() : 0; }

    // rows rows (header included) and rows + 1 records; added rows get new records and cells with
    // the text "--"; existing rows keep their cells.
    void SetRowCount(const int& count);
    // Every row gets exactly columns cells (added cells new, the others kept) and there are
    // columns + 1 column records; each added column starts 90 pixels wide.
    void SetColumnCount(const int& count);

    CIntPoint2D GetOrigin() const { return origin; }
    // The caller keeps row and column inside the table.
    CTextString GetCellText(const int& row, const int& column) const { return rows[row][column].text; }
    CTableCell& Cell(const int& row, const int& column) { return rows[row][column]; }
    const CTableCell& Cell(const int& row, const int& column) const { return rows[row][column]; }

    // Exchanges the two row records and, column by column, the contents of the rows' cells.
    void SwapRows(const int& a, const int& b);

    CRect GetRowRect(const int& row) const;
    CRect GetColumnRect(const int& column) const;
    CRect GetCellRect(const int& row, const int& column) const;
    // The pixel of the last rules: (ox + sum of (w + 1), oy + sum of (h + 1)).
    CIntPoint2D GetBottomRight() const;
    CRect GetGridRect() const;

    // A point on the rule below a row belongs to that row, one on the rule right of a column to
    // that column; the top and left rules are outside.
    CTableHit HitTest(const CPoint& point) const;

    // Width of one cell's content with the margins on both sides; 0 for cells that show nothing
    // measurable (check boxes and empty cells outside a row-number column, empty header texts).
    int GetCellContentWidth(CDC* dc, const int& row, const int& column) const;
    // Every auto-size column becomes max(minimum, widest content) + 6 wide.
    void AutoSizeColumns(CDC* dc);

    // Draws the table; the font selected before is selected again on return. With the frame flag
    // clear only the cells of the data rows are drawn.
    void Paint(CDC* dc) const;

    int cellMargin = 3;
    int backgroundColour = 16; // index into GRID_COLOURS
    BYTE horizontalRules = 1;
    BYTE verticalRules = 1;   // rules between columns; the outer edges are drawn in any case
    BYTE frame = 0;           // background, header, selection fill, rules and header texts
    CIntPoint2D origin{3, 3}; // client coordinates of the table's top-left rule
    CDynArray<CDynArray<CTableCell>> rows;
    CDynArray<CTableLine> rowLines;    // one per row plus one spare
    CDynArray<CTableLine> columnLines; // one per column plus one spare
    BYTE editable = 1;                 // a click selects a row; the dialog opens the row editor
    BYTE header = 1;                   // the header row is drawn as push buttons

  private:
    int RowTop(int row) const;
    int ColumnLeft(int column) const;
    // Height of the first data row's record, which sizes the table's font.
    int FontHeight() const;
    void PaintFrame(CDC* dc) const;
    void PaintHeaderTexts(CDC* dc) const;
    void PaintCell(CDC* dc, int row, int column) const;
};
