/*
 * Builds the viewer's palette window, a table giving the colour and the temperature bounds of each
 * colour class, out of the modeler's list dialog. CreateColourClassPalette makes the dialog from a
 * template without a menu, sets up the grid, fills one row for each class and fits the window
 * last, when the texts are known. The bounds are written as text at that moment, so an open
 * palette does not follow later changes in the classes.
 */
#include "viewer/ColourClassPalette.h"

#include "desktop/ElementListDlg.h"
#include "desktop/TableResources.h"
#include "foundation/gdi/TableGrid.h"
#include "model/ColourClass.h"

const char* const PALETTE_TITLE = "Palette";

namespace {

constexpr int PALETTE_COLUMNS = 5;
constexpr int SWATCH_WIDTH = 50;
// The bound columns start a little narrower than the grid's default; fitting sizes them anyway.
constexpr int BOUND_START_WIDTH = 80;
constexpr int LOWER_COLUMN = 1;
constexpr int TO_COLUMN = 2;
constexpr int UPPER_COLUMN = 3;
constexpr int UNIT_COLUMN = 4;
constexpr int BOUND_DECIMALS = 2;
constexpr int VALUE_SET = 0;

DialogTemplate WithoutMenu(const DialogTemplate& source)
{
    DialogTemplate copy = source;
    copy.id = IDD_VIEWER_TABLE_DIALOG;
    copy.menu = nullptr;
    return copy;
}

void SetText(CTableGrid& grid, int row, int column, const CTextString& text)
{
    CTableCell& cell = grid.Cell(row, column);
    cell.kind = CELL_TEXT;
    cell.text = text;
}

// Takes the bound stored for the value set if the array reaches that far, otherwise the class's
// current bound, so an empty array is not indexed.
float BoundOf(const CDynArray<float>& bounds, float current)
{
    return bounds.GetSize() > VALUE_SET ? bounds[VALUE_SET] : current;
}

} // namespace

const DialogTemplate& ViewerTableDialogTemplate()
{
    // Made on first use: the modeler's template is a global of another unit.
    static const DialogTemplate viewerTemplate = WithoutMenu(TABLE_DIALOG_TEMPLATE);
    return viewerTemplate;
}

void SetUpColourClassGrid(CTableGrid& grid, int classCount)
{
    // One row more than there are classes, for the header; with no classes only the header is
    // left.
    grid.SetRowCount(classCount + 1);
    grid.SetColumnCount(PALETTE_COLUMNS);
    SetPaletteLook(grid);
    grid.columnLines[0].size = SWATCH_WIDTH;
    for (int column = LOWER_COLUMN; column <= UNIT_COLUMN; ++column)
        grid.columnLines[column].autoSize = 1;
    grid.columnLines[LOWER_COLUMN].size = BOUND_START_WIDTH;
    grid.columnLines[UPPER_COLUMN].size = BOUND_START_WIDTH;
    grid.Cell(0, 0).text = "C.";
    grid.Cell(0, LOWER_COLUMN).text = "";
    grid.Cell(0, UPPER_COLUMN).text = "";
}

void FillColourClassRow(CTableGrid& grid, int row, const CColourClass& colourClass)
{
    CTableCell& swatch = grid.Cell(row, 0);
    swatch.kind = CELL_SWATCH;
    swatch.colour = colourClass.GetColor();
    SetText(grid, row, LOWER_COLUMN,
            FormatNumber(BoundOf(colourClass.lowerBounds, colourClass.lowerBound), BOUND_DECIMALS, true));
    SetText(grid, row, TO_COLUMN, "\xe0");
    SetText(grid, row, UPPER_COLUMN,
            FormatNumber(BoundOf(colourClass.upperBounds, colourClass.upperBound), BOUND_DECIMALS, true));
    // Split because C is a hex digit and would otherwise become part of the escape.
    SetText(grid, row, UNIT_COLUMN, "\xb0" "C");
}

void FillColourClassRows(CTableGrid& grid)
{
    CColourClassList& classes = ColourClasses();
    const auto* node = classes.GetHead();
    // Stops at the shorter of the list and the grid; class i goes to row i + 1, below the header.
    for (int i = 0; i < classes.GetCount() && i + 1 < grid.GetRowCount(); ++i, node = node->next)
        FillColourClassRow(grid, i + 1, *node->item);
}

std::unique_ptr<CElementListDlg> CreateColourClassPalette(CPaletteOwner* owner)
{
    // The modeler's modeless list dialog, made as a material palette and then turned into the
    // colour-class table: no show boxes, nothing written back on a click.
    auto palette = std::make_unique<CElementListDlg>(PALETTE_MATERIALS, ViewerTableDialogTemplate());
    // A plain pointer: the palette does not own its owner, while the caller owns the palette
    // returned.
    palette->ownerDocument = owner;
    palette->title = PALETTE_TITLE;
    palette->mode = TABLE_COLOUR_CLASSES;
    CTableGrid& grid = *palette->GetGrid();
    SetUpColourClassGrid(grid, ColourClasses().GetCount());
    FillColourClassRows(grid);
    palette->ShowWindow(SW_SHOW);
    palette->SetWindowText(palette->title);
    palette->FitToGrid();
    return palette;
}
