/*
 * Fills a CElementListDlg for one purpose and either runs it modally or hands it out as a modeless
 * palette. The list windows write their rows back into the caller's list on IDOK, while the
 * cell-size and matrix tables drop the dialog's result. For those read-only tables the filling is
 * kept apart from the running, so a set-up function also works on a dialog that the caller made.
 * On each path the grid is filled before the window is shown and deleted before the dialog itself
 * goes.
 */
#include "desktop/TableWindows.h"

#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/BoxGrid.h"
#include "model/ElementOrder.h"
#include "solver/matrices/SparseMatrix.h"

#include <algorithm>

const char* const MEAN_FLUX_UNIT = " (W/m\xB2)";
// The literal is split because C is a hex digit: written together, the escape would take it in as
// part of the character code.
const char* const MEAN_TEMPERATURE_UNIT = " (\xB0"
                                          "C)";

namespace
{

constexpr int HELP_CELL_SIZES = 12006;
// Result-table columns: 70 pixels, sized to their contents but never below 40.
constexpr int RESULT_COLUMN_WIDTH = 70;
constexpr int RESULT_COLUMN_MINIMUM = 40;

// The dialog must already be filled from this same list, because the rows go back into it. They
// are stored while the grid still exists; any result but IDOK skips the store.
int RunListModally(CElementListDlg& dialog, CObList& list, POSITION& cursor)
{
    dialog.SetReadOnly();
    const int result = dialog.DoModal();
    if (result == IDOK)
        dialog.StoreRows(list, cursor);
    dialog.DeleteGrid();
    return result;
}

// A read-only table set up by setUp(dialog), run modally; its result is not used.
template <class SetUp> void RunReadOnly(CWnd* pParentWnd, SetUp setUp)
{
    CElementListDlg dialog(pParentWnd);
    setUp(dialog);
    dialog.SetReadOnly();
    dialog.DoModal();
    dialog.DeleteGrid();
}

// Sets the kind along with the text. The header cells below get a text only and keep the kind they
// had.
void SetText(CTableGrid& grid, int row, int column, const char* text)
{
    CTableCell& cell = grid.Cell(row, column);
    cell.kind = CELL_TEXT;
    cell.text = text;
}

void SetResultColumn(CTableGrid& grid, int column)
{
    CTableLine& line = grid.columnLines[column];
    line.size = RESULT_COLUMN_WIDTH;
    line.autoSize = 1;
    line.minimumSize = RESULT_COLUMN_MINIMUM;
}

// A result table of the matrix's values, 2 decimals without trailing zeros, below a header row and
// right of a label column; every rule drawn.
void SetUpMatrixCells(CTableGrid& grid, const CSparseMatrix& matrix)
{
    // The extra row and column hold the headers, so matrix value (i, j), counted from 0, lands in
    // cell (i + 1, j + 1): a 3 x 1 matrix gives a 4 x 2 grid.
    grid.SetRowCount(matrix.GetRows() + 1);
    grid.SetColumnCount(matrix.GetColumns() + 1);
    for (int i = 1; i < grid.GetRowCount(); ++i)
        for (int j = 1; j < grid.GetColumnCount(); ++j)
            SetText(grid, i, j, FormatNumber(matrix.GetValue(i - 1, j - 1), 2, true));
    grid.horizontalRules = 1;
    grid.verticalRules = 1;
    grid.frame = 1;
}

} // namespace

int RunMaterialList(CMaterialList& materials, CWnd* pParentWnd)
{
    CElementListDlg dialog(pParentWnd);
    dialog.SetUpMaterialList(materials);
    return RunListModally(dialog, materials.list, materials.cursor);
}

int RunConditionList(CBConditionList& conditions, int listFlag, CWnd* pParentWnd)
{
    CElementListDlg dialog(pParentWnd);
    dialog.SetUpConditionList(conditions, listFlag);
    // List and cursor are chosen as a pair; any flag other than CONDITION_LIST_AMBIANCES takes the
    // outputs.
    if (listFlag == CONDITION_LIST_AMBIANCES)
        return RunListModally(dialog, conditions.ambiances, conditions.ambianceCursor);
    return RunListModally(dialog, conditions.outputs, conditions.outputCursor);
}

void SetUpCellSizeTable(CElementListDlg& dialog, const CBoxGrid& boxGrid, int axis)
{
    static const char* const HEADERS[] = {"Cellules en X", "Cellules en Y", "Cellules en Z"};
    dialog.mode = TABLE_CELL_SIZES;
    dialog.title = "Taille des cellules";
    dialog.helpId = HELP_CELL_SIZES;
    CTableGrid& grid = *dialog.GetGrid();
    // An axis outside 0 to 2 counts as having no planes, so the loop below never asks the grid for
    // them.
    const int planes = axis >= 0 && axis < 3 ? boxGrid.GetPlaneCount(axis) : 0;
    // The header row stays even for an axis without planes.
    grid.SetRowCount(std::max(planes, 1));
    grid.SetColumnCount(2);
    // The clamp keeps the lookup inside the array for any axis: -1 takes the X header, 7 the Z
    // header.
    grid.Cell(0, 0).text = HEADERS[std::clamp(axis, 0, 2)];
    grid.columnLines[0].size = 110;
    grid.columnLines[0].rowNumber = 1;
    grid.Cell(0, 1).text = "Taille\n(mm)";
    grid.columnLines[1].size = 70;
    grid.horizontalRules = 1;
    grid.verticalRules = 1;
    grid.frame = 1;
    // Row r holds the distance between planes r - 1 and r, so n planes give n - 1 sizes: planes at
    // 0, 100 and 250 put 100 in row 1 and 150 in row 2.
    for (int row = 1; row < planes; ++row) {
        const std::vector<CShpSurface*>& along = boxGrid.GetPlanes(axis);
        CTextString size;
        size.FormatInt("%d", CBoxGrid::PlaneCoordinate(*along[row]) - CBoxGrid::PlaneCoordinate(*along[row - 1]));
        SetText(grid, row, 1, size);
    }
}

void RunCellSizeTable(const CBoxGrid& grid, int axis, CWnd* pParentWnd)
{
    // The captured references need to live only until RunReadOnly returns, since it calls the
    // set-up once and keeps nothing of it.
    RunReadOnly(pParentWnd, [&](CElementListDlg& dialog) { SetUpCellSizeTable(dialog, grid, axis); });
}

void SetUpAveragesTable(CElementListDlg& dialog, const CSparseMatrix& averages, const CBConditionList& conditions)
{
    dialog.mode = TABLE_RESULTS;
    dialog.title = "Moyennes";
    dialog.helpId = HELP_AVERAGE_LIST;
    CTableGrid& grid = *dialog.GetGrid();
    SetUpMatrixCells(grid, averages);
    const char* const headers[] = {"Nom", "Valeur"};
    // A matrix without columns leaves only the label column, and the bound then drops the second
    // header. Columns past the second get values but no header or result width.
    for (int j = 0; j < std::min(2, grid.GetColumnCount()); ++j) {
        SetResultColumn(grid, j);
        grid.Cell(0, j).text = headers[j];
    }
    int row = 1;
    // Labels meet values by position alone: the first condition with the outputs flag labels row
    // 1, the next row 2, so the matrix rows must come in that order. Surplus conditions are
    // skipped, and surplus rows stay unlabelled.
    ForEachInOrder<const CBCondition>(conditions.outputs, [&](const CBCondition& c) {
        if (c.listFlag != CONDITION_LIST_OUTPUTS || row >= grid.GetRowCount())
            return;
        CTextString label = c.name;
        if (c.type == OUTPUT_TYPE_MEAN_FLUX)
            label.AppendText(MEAN_FLUX_UNIT);
        else if (c.type == OUTPUT_TYPE_MEAN_TEMPERATURE)
            label.AppendText(MEAN_TEMPERATURE_UNIT);
        SetText(grid, row++, 0, label);
    });
}

void RunAveragesTable(const CSparseMatrix& averages, const CBConditionList& conditions, CWnd* pParentWnd)
{
    RunReadOnly(pParentWnd, [&](CElementListDlg& dialog) { SetUpAveragesTable(dialog, averages, conditions); });
}

void SetUpProblemMatrixTable(CElementListDlg& dialog, const CSparseMatrix& matrix, const CBConditionList& conditions)
{
    dialog.mode = TABLE_RESULTS;
    dialog.title = "Matrice du probl\xE8me";
    CTableGrid& grid = *dialog.GetGrid();
    SetUpMatrixCells(grid, matrix);
    for (int j = 0; j < grid.GetColumnCount(); ++j) {
        SetResultColumn(grid, j);
        grid.Cell(0, j).text.FormatInt("%d", j);
    }
    // Replaces the 0 that the numbering loop has just put into the corner cell.
    grid.Cell(0, 0).text = "Ambiances";
    int row = 1;
    ForEachInOrder<const CBCondition>(conditions.ambiances, [&](const CBCondition& c) {
        if (c.listFlag == CONDITION_LIST_AMBIANCES && row < grid.GetRowCount())
            SetText(grid, row++, 0, c.name);
    });
}

void RunProblemMatrixTable(const CSparseMatrix& matrix, const CBConditionList& conditions, CWnd* pParentWnd)
{
    RunReadOnly(pParentWnd, [&](CElementListDlg& dialog) { SetUpProblemMatrixTable(dialog, matrix, conditions); });
}

namespace
{

// Reads the palette's title and grid, so the palette must have been set up before it is passed in.
std::unique_ptr<CElementListDlg> ShowPalette(std::unique_ptr<CElementListDlg> palette, CPaletteOwner* owner)
{
    palette->ownerDocument = owner;
    palette->ShowWindow(SW_SHOW);
    palette->SetWindowText(palette->title);
    palette->FitToGrid();
    return palette;
}

} // namespace

std::unique_ptr<CElementListDlg> CreateMaterialPalette(CMaterialList& materials, CPaletteOwner* owner)
{
    auto palette = std::make_unique<CElementListDlg>(PALETTE_MATERIALS);
    palette->SetUpMaterialPalette(materials);
    return ShowPalette(std::move(palette), owner);
}

std::unique_ptr<CElementListDlg> CreateConditionPalette(CBConditionList& conditions, int listFlag, CPaletteOwner* owner)
{
    auto palette =
        std::make_unique<CElementListDlg>(listFlag == CONDITION_LIST_AMBIANCES ? PALETTE_AMBIANCES : PALETTE_AVERAGES);
    palette->SetUpConditionPalette(conditions, listFlag);
    return ShowPalette(std::move(palette), owner);
}

void DestroyPalette(std::unique_ptr<CElementListDlg>& palette)
{
    // A null pointer is accepted, so a second call on the same palette does nothing.
    if (!palette)
        return;
    // Hidden first, so that the window is not on screen while its grid is gone.
    palette->ShowWindow(SW_HIDE);
    palette->DeleteGrid();
    palette.reset();
}
