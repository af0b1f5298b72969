/*
 * Lays out the document's materials and conditions in a table grid, lets rows be edited on copies
 * and writes the outcome back to the document's list. A layout method sizes the grid first, then
 * stores each element's pointer in column 1 of its row and fills the visible cells. In the lists,
 * EditRow runs the matching editor and keeps its result in m_copies, with a plain pointer in the
 * copy column; StoreRows later assigns those copies to the listed elements and rebuilds the list
 * in row order. In the palettes, a click writes the boxes straight into the elements. The member
 * mode steers nearly all of this, so it has to be set before the window is initialised or a row is
 * edited.
 */
#include "desktop/ElementListDlg.h"

#include "desktop/ConditionDlg.h"
#include "desktop/MaterialDiffusivity.h"
#include "desktop/MaterialDlg.h"
#include "desktop/TableResources.h"
#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/ElementOrder.h"
#include "platform/ui/Help.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace
{

// StoreRows, EditRow and the palette clicks all find the element through this column, so no edited
// copy may be put here.
constexpr int LIST_DATA_COLUMN = 1; // the column whose object is the listed element
constexpr int PALETTE_BOX_COLUMN = 2;

const char* const MATERIAL_HEADERS[] = {
    "Couleur",
    "Nom",
    "Conductivit\xE9\n(W/m.K)",
    "Masse vol.\n(kg/m3)",
    "Capacit\xE9\n(J/kg.K)",
    "Diffusivit\xE9\n10-6.(m\xB2/s)",
    "Effusivit\xE9\n10-6.(U.S.I.)",
};
// One width per header: SetUpListColumns takes the column count from the headers and reads both
// arrays with the same index, so a header added without its width would be read past the end of
// this array.
const int MATERIAL_WIDTHS[] = {60, 270, 80, 80, 80, 80, 80};

const char* const AMBIANCE_HEADERS[] = {
    "Couleur",
    "Nom",
    "Type",
    "R. Surf.\n(m\xB2.\xB0"
    "C/W)",
    "Valeur\n(\xB0"
    "C)",
    "Flux\n(W/m\xB2)",
};
const int AMBIANCE_WIDTHS[] = {60, 270, 180, 64, 60, 60};
// The average list shows the first three columns of the ambiance list.
constexpr int AVERAGE_COLUMNS = 3;

// Split because f is a hexadecimal digit: in one piece, the escape \xE9 would take it in as well.
const char* const UNDEFINED_TYPE = "Ind\xE9"
                                   "fini";

// The colour classes are a palette too, but are left out: their clicks must not write shown flags.
bool IsModelerPalette(int mode)
{
    return mode == TABLE_MATERIAL_PALETTE || mode == TABLE_AMBIANCE_PALETTE || mode == TABLE_AVERAGE_PALETTE;
}

// The message a palette's close box posts to the first view of its document.
UINT ClosedMessageOf(int mode)
{
    switch (mode) {
    case TABLE_MATERIAL_PALETTE:
        return WM_MATERIAL_PALETTE_CLOSED;
    case TABLE_AMBIANCE_PALETTE:
        return WM_AMBIANCE_PALETTE_CLOSED;
    case TABLE_AVERAGE_PALETTE:
        return WM_AVERAGE_PALETTE_CLOSED;
    case TABLE_COLOUR_CLASSES:
        return WM_PALETTE_CLOSED;
    default:
        // 0 stands for a table that is no palette; OnClose then leaves the closing to the base
        // class.
        return 0;
    }
}

const CObList& ConditionsOf(const CBConditionList& conditions, int listFlag)
{
    return listFlag == CONDITION_LIST_AMBIANCES ? conditions.ambiances : conditions.outputs;
}

// The conditions of one list in list order; a condition of the other kind that strayed into the
// list is not shown.
template <class Visit> void ForEachCondition(const CBConditionList& conditions, int listFlag, Visit visit)
{
    ForEachInOrder<const CBCondition>(ConditionsOf(conditions, listFlag), [&](const CBCondition& c) {
        if (c.listFlag == listFlag)
            visit(c);
    });
}

// Sets kind and text but leaves the cell's object alone. The copy column is also a visible column,
// so a row can be filled again without losing its pointer to the edited copy; SetSwatch keeps to
// the same rule.
void SetText(CTableCell& cell, const char* text)
{
    cell.kind = CELL_TEXT;
    cell.text = text;
}

void SetSwatch(CTableCell& cell, COLORREF colour)
{
    cell.kind = CELL_SWATCH;
    cell.colour = colour;
}

} // namespace

// ConditionTypeName may give null for a type it has no name for; callers of this function always
// get a text.
const char* ConditionTypeText(int listFlag, int type)
{
    const char* name = ConditionTypeName(listFlag, type);
    return name ? name : UNDEFINED_TYPE;
}

CElementListDlg::CElementListDlg(CWnd* pParentWnd) : CTableDialog(pParentWnd) {}

CElementListDlg::CElementListDlg(PaletteKind kind) : CElementListDlg(kind, TABLE_DIALOG_TEMPLATE) {}

CElementListDlg::CElementListDlg(PaletteKind kind, const DialogTemplate& dialogTemplate)
    : CTableDialog(dialogTemplate, nullptr)
{
    // The mode must be set before Create, because OnInitDialog runs during the creation and picks
    // the menu by it.
    mode = kind;
    Create(nullptr);
}

CElementListDlg::~CElementListDlg() = default;

BOOL CElementListDlg::OnInitDialog()
{
    CTableDialog::OnInitDialog();
    // Stays null for a template without a menu, for which the method returns early.
    contextMenu = nullptr;
    CMenu* menu = GetMenu();
    if (!menu)
        return TRUE;
    switch (mode) {
    case TABLE_MATERIAL_LIST:
    case TABLE_AMBIANCE_LIST:
    case TABLE_AVERAGE_LIST:
        break;
    case TABLE_MATERIAL_PALETTE:
    case TABLE_AMBIANCE_PALETTE:
    case TABLE_AVERAGE_PALETTE:
    case TABLE_COLOUR_CLASSES:
        // Position 0 is removed again and again because the remaining entries move up after each
        // removal.
        while (menu->GetMenuItemCount() > 0)
            menu->RemoveMenu(0, MF_BYPOSITION);
        break;
    case TABLE_RESULTS:
    case TABLE_CELL_SIZES:
    case TABLE_UNSET:
        // "Fenêtre" and "Edition" go, "Aide" stays.
        menu->RemoveMenu(0, MF_BYPOSITION);
        menu->RemoveMenu(0, MF_BYPOSITION);
        break;
    default:
        break;
    }
    // In the lists, entry 1 is "Edition". An emptied palette menu has no entry 1, and where only
    // "Aide" is left it sits at 0, so contextMenu becomes null in those modes.
    contextMenu = menu->GetSubMenu(1);
    return TRUE;
}

void CElementListDlg::OnOK()
{
    if (IsPalette()) {
        OnClose();
        return;
    }
    // The copies are kept here: the opener's StoreRows needs them after the dialog has ended with
    // OK.
    CTableDialog::OnOK();
}

void CElementListDlg::OnCancel()
{
    if (IsPalette()) {
        OnClose();
        return;
    }
    // The copies are dropped while the grid can still be reached, so that its cells can be cleared
    // with them.
    DiscardCopies();
    CTableDialog::OnCancel();
}

void CElementListDlg::OnClose()
{
    const UINT closed = ClosedMessageOf(mode);
    if (closed == 0) {
        CTableDialog::OnClose();
        return;
    }
    // The document closes its palette when its view hears of it; the window stays until then.
    if (CWnd* view = ownerDocument ? ownerDocument->GetFirstView() : nullptr)
        view->PostMessage(closed, 1, 0);
}

// A context of 0 or less opens the help topics, so a table whose helpId was never set above 0
// still gets help.
void CElementListDlg::OpenHelp(int context)
{
    if (context > 0)
        AfxWinHelp(static_cast<DWORD>(context), HELP_CONTEXT);
    else
        AfxWinHelp(0, HELP_FINDER);
}

BOOL CElementListDlg::OnHelpInfo(HELPINFO* /*pHelpInfo*/)
{
    switch (mode) {
    case TABLE_MATERIAL_LIST:
        OpenHelp(HELP_MATERIAL_LIST);
        break;
    case TABLE_AMBIANCE_LIST:
        OpenHelp(HELP_AMBIANCE_LIST);
        break;
    case TABLE_AVERAGE_LIST:
        OpenHelp(HELP_AVERAGE_LIST);
        break;
    case TABLE_RESULTS:
        OpenHelp(0);
        break;
    default:
        OpenHelp(helpId);
        break;
    }
    return TRUE;
}

BOOL CElementListDlg::OnCmdMsg(UINT nID, int nCode)
{
    switch (nID) {
    // This command goes by helpId alone, whereas OnHelpInfo chooses by mode first.
    case ID_TABLE_HELP:
        OpenHelp(helpId);
        return TRUE;
    case ID_TABLE_HELP_TOPICS:
    case ID_HELP_FINDER:
        OpenHelp(0);
        return TRUE;
    default:
        return CTableDialog::OnCmdMsg(nID, nCode);
    }
}

void CElementListDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The base class handles the click first, so the marks read below already include its effect.
    CTableDialog::OnLButtonDown(nFlags, point);
    CTableGrid* grid = GetGrid();
    if (!IsModelerPalette(mode) || !grid || grid->GetColumnCount() <= PALETTE_BOX_COLUMN)
        return;
    // Every click rewrites all the flags, whatever it hit.
    for (int row = 1; row < grid->GetRowCount(); ++row) {
        // Rows without an element are skipped. The mark is turned into 1 or 0 for the flag that
        // FillPaletteRow reads when a material palette is filled again.
        if (auto* element = static_cast<GElement*>(grid->Cell(row, LIST_DATA_COLUMN).object))
            element->shown = grid->Cell(row, PALETTE_BOX_COLUMN).mark ? 1 : 0;
    }
    // The views are updated once, after all the flags are written, so they never work from a
    // half-written set.
    if (ownerDocument)
        ownerDocument->UpdateViews(true);
}

// Layouts ---------------------------------------------------------------------------------------

void CElementListDlg::SetUpListColumns(int rowCount, const char* const* headers, const int* widths, int columns)
{
    // rowCount includes the header row: three materials give 4 rows, with the data in rows 1 to 3.
    // An empty list leaves the header alone. The sizes are set first because the cells and column
    // lines are written right after.
    CTableGrid& grid = *GetGrid();
    grid.SetRowCount(rowCount);
    grid.SetColumnCount(columns);
    for (int j = 0; j < columns; ++j) {
        grid.Cell(0, j).text = headers[j];
        grid.columnLines[j].size = widths[j];
    }
    grid.horizontalRules = 1;
    grid.verticalRules = 0;
    grid.frame = 1;
    // EditRow refuses to work on a grid where this is 0.
    grid.editable = 1;
    grid.header = 1;
}

void CElementListDlg::ListMaterials(const CMaterialList& materials,
                                    void (CElementListDlg::*fill)(int, const CMaterial&))
{
    // The grid must already have a row for each element, since column 1 is written before the fill
    // method checks its bounds. The row number advances only after the fill has received it, so
    // pointer and contents land in the same row.
    int row = 1;
    ForEachInOrder<CMaterial>(materials.list, [&](CMaterial& m) {
        GetGrid()->Cell(row, LIST_DATA_COLUMN).object = &m;
        (this->*fill)(row++, m);
    });
}

void CElementListDlg::ListConditions(const CBConditionList& conditions, int listFlag,
                                     void (CElementListDlg::*fill)(int, const CBCondition&))
{
    const bool ambiances = listFlag == CONDITION_LIST_AMBIANCES;
    title = ambiances ? "Ambiances" : "Moyennes";
    int row = 1;
    ForEachCondition(conditions, listFlag, [&](const CBCondition& c) {
        // The grid refers to the listed elements: StoreRows and the palette's boxes write into them.
        GetGrid()->Cell(row, LIST_DATA_COLUMN).object = const_cast<CBCondition*>(&c);
        (this->*fill)(row++, c);
    });
}

void CElementListDlg::SetUpMaterialList(const CMaterialList& materials)
{
    mode = TABLE_MATERIAL_LIST;
    title = "Liste des Mat\xE9riaux";
    helpId = HELP_MATERIAL_LIST;
    SetUpListColumns(materials.list.GetCount() + 1, MATERIAL_HEADERS, MATERIAL_WIDTHS,
                     static_cast<int>(std::size(MATERIAL_HEADERS)));
    ListMaterials(materials, &CElementListDlg::FillMaterialRow);
}

void CElementListDlg::SetUpConditionList(const CBConditionList& conditions, int listFlag)
{
    const bool ambiances = listFlag == CONDITION_LIST_AMBIANCES;
    // Averages use the same two arrays cut off after three columns, so the first three ambiance
    // columns have to suit both kinds.
    SetUpListColumns(conditions.GetCount(listFlag) + 1, AMBIANCE_HEADERS, AMBIANCE_WIDTHS,
                     ambiances ? static_cast<int>(std::size(AMBIANCE_HEADERS)) : AVERAGE_COLUMNS);
    // ListConditions also sets the palette's title, so the list's own title has to be assigned
    // after it.
    ListConditions(conditions, listFlag, &CElementListDlg::FillConditionRow);
    mode = ambiances ? TABLE_AMBIANCE_LIST : TABLE_AVERAGE_LIST;
    title = ambiances ? "Liste des Ambiances" : "Liste des Moyennes";
    helpId = ambiances ? HELP_AMBIANCE_LIST : HELP_AVERAGE_LIST;
}

void CElementListDlg::SetUpPaletteColumns(int rowCount)
{
    CTableGrid& grid = *GetGrid();
    grid.SetRowCount(rowCount);
    grid.SetColumnCount(3);
    const int widths[] = {40, 270, 22};
    for (int j = 0; j < 3; ++j) {
        grid.Cell(0, j).text = "";
        grid.columnLines[j].size = widths[j];
    }
    // The header row is hidden by SetPaletteLook, so this text is not seen; the name column is the
    // one sized automatically.
    grid.Cell(0, LIST_DATA_COLUMN).text = "Nom";
    grid.columnLines[LIST_DATA_COLUMN].autoSize = 1;
    // Comes after SetRowCount, as it writes to the line of row 0.
    SetPaletteLook(grid);
}

void SetPaletteLook(CTableGrid& grid)
{
    // Row 0 stays in the grid with no height, so palette rows start at 1 just as list rows do and
    // the same loops serve both.
    grid.rowLines[0].size = 0;
    grid.header = 0;
    grid.horizontalRules = 0;
    grid.verticalRules = 0;
    grid.frame = 0;
    grid.editable = 0;
}

void CElementListDlg::SetUpMaterialPalette(const CMaterialList& materials)
{
    mode = TABLE_MATERIAL_PALETTE;
    title = "Mat\xE9riaux";
    SetUpPaletteColumns(materials.list.GetCount() + 1);
    ListMaterials(materials, &CElementListDlg::FillPaletteRow);
}

void CElementListDlg::SetUpConditionPalette(const CBConditionList& conditions, int listFlag)
{
    mode = listFlag == CONDITION_LIST_AMBIANCES ? TABLE_AMBIANCE_PALETTE : TABLE_AVERAGE_PALETTE;
    SetUpPaletteColumns(conditions.GetCount(listFlag) + 1);
    ListConditions(conditions, listFlag, &CElementListDlg::FillConditionPaletteRow);
}

// Rows ------------------------------------------------------------------------------------------

void CElementListDlg::FillMaterialRow(int row, const CMaterial& material)
{
    CTableGrid& grid = *GetGrid();
    // Refuses the header row, rows past the end and a grid with fewer than the seven columns
    // written below, such as a palette's.
    if (row < 1 || row >= grid.GetRowCount() || grid.GetColumnCount() < 7)
        return;
    // Column 2, which holds the conductivity, is also the copy column of this list; SetText leaves
    // its pointer in place.
    SetSwatch(grid.Cell(row, 0), material.GetColor());
    SetText(grid.Cell(row, 1), material.name);
    SetText(grid.Cell(row, 2), material.conductivity);
    SetText(grid.Cell(row, 3), material.density);
    SetText(grid.Cell(row, 4), material.specificHeat);
    SetText(grid.Cell(row, 5), MaterialDiffusivityText(material));
    SetText(grid.Cell(row, 6), MaterialEffusivityText(material));
}

void CElementListDlg::FillConditionRow(int row, const CBCondition& condition)
{
    CTableGrid& grid = *GetGrid();
    if (row < 1 || row >= grid.GetRowCount() || grid.GetColumnCount() < AVERAGE_COLUMNS)
        return;
    SetSwatch(grid.Cell(row, 0), condition.GetColor());
    SetText(grid.Cell(row, 1), condition.name);
    SetText(grid.Cell(row, 2), ConditionTypeText(condition.listFlag, condition.type));
    // An average stops here, after swatch, name and type; the value columns exist only in the
    // ambiance layout.
    if (condition.listFlag != CONDITION_LIST_AMBIANCES || grid.GetColumnCount() < 6)
        return;
    SetText(grid.Cell(row, 3), condition.R);
    SetText(grid.Cell(row, 4), condition.T);
    SetText(grid.Cell(row, 5), condition.F);
}

void CElementListDlg::FillPaletteRow(int row, const CMaterial& material)
{
    FillPaletteCells(row, material, material.shown != 0);
}

void CElementListDlg::FillConditionPaletteRow(int row, const CBCondition& condition)
{
    // The conditions' flags are not looked at: the palette opens with every condition shown, and
    // the first click writes that into them.
    FillPaletteCells(row, condition, true);
}

void CElementListDlg::FillPaletteCells(int row, const GElement& element, bool ticked)
{
    CTableGrid& grid = *GetGrid();
    if (row < 1 || row >= grid.GetRowCount() || grid.GetColumnCount() <= PALETTE_BOX_COLUMN)
        return;
    SetSwatch(grid.Cell(row, 0), element.GetColor());
    SetText(grid.Cell(row, LIST_DATA_COLUMN), element.name);
    CTableCell& box = grid.Cell(row, PALETTE_BOX_COLUMN);
    box.kind = CELL_CHECK_BOX;
    // OnLButtonDown reads this mark back into the element's shown flag.
    box.mark = ticked ? 1 : 0;
}

// Editing and storing ---------------------------------------------------------------------------

int CElementListDlg::CopyColumn() const
{
    // Column 1 already refers to the listed element, so the copy needs a different column. The
    // result of -1 is what makes EditRow and StoreRows do nothing outside the three lists.
    switch (mode) {
    case TABLE_MATERIAL_LIST:
        return 2;
    case TABLE_AMBIANCE_LIST:
    case TABLE_AVERAGE_LIST:
        return 0;
    default:
        return -1;
    }
}

CObject* CElementListDlg::GetEditedCopy(int row) const
{
    const CTableGrid* grid = GetGrid();
    const int column = CopyColumn();
    if (!grid || column < 0 || row < 1 || row >= grid->GetRowCount() || column >= grid->GetColumnCount())
        return nullptr;
    return grid->Cell(row, column).object;
}

// Destroys the copy by erasing its owner from m_copies. The caller must already have cleared or
// replaced the cell that pointed to it; a null pointer or one not held here is ignored.
void CElementListDlg::ReleaseCopy(CObject* copy)
{
    if (!copy)
        return;
    auto owned = std::find_if(m_copies.begin(), m_copies.end(), [&](const auto& c) { return c.get() == copy; });
    if (owned != m_copies.end())
        m_copies.erase(owned);
}

void CElementListDlg::DiscardCopies()
{
    // The cells are cleared before the copies are destroyed, so none is left pointing to a deleted
    // object.
    if (CTableGrid* grid = GetGrid(); grid && CopyColumn() >= 0 && CopyColumn() < grid->GetColumnCount()) {
        for (int row = 1; row < grid->GetRowCount(); ++row)
            grid->Cell(row, CopyColumn()).object = nullptr;
    }
    m_copies.clear();
}

void CElementListDlg::EditRow(int row, int /*column*/)
{
    CTableGrid* grid = GetGrid();
    const int copyColumn = CopyColumn();
    if (!grid || !grid->editable || copyColumn < 0 || row < 1 || row >= grid->GetRowCount() ||
        copyColumn >= grid->GetColumnCount())
        return;
    SelectRow(row);
    CObject* listed = grid->Cell(row, LIST_DATA_COLUMN).object;
    if (!listed)
        return;
    CObject* copy = grid->Cell(row, copyColumn).object;
    // A second edit starts from the first one's result, so changes add up; cancelling it leaves
    // the earlier copy in force.
    CObject* shown = copy ? copy : listed;

    std::unique_ptr<CObject> result;
    if (mode == TABLE_MATERIAL_LIST) {
        CMaterialDlg editor(this);
        editor.element = static_cast<CMaterial*>(shown);
        // The result is taken over inside this block because the editor, which owns it until then,
        // is destroyed at its end.
        if (editor.DoModal() == IDOK)
            result = editor.TakeResult();
    } else {
        CConditionDlg editor(this);
        editor.element = static_cast<CBCondition*>(shown);
        if (editor.DoModal() == IDOK)
            result = editor.TakeResult();
    }
    if (!result)
        return;

    // The cell is pointed to the new copy before ReleaseCopy destroys the old one. Moving the
    // unique_ptr into m_copies afterwards does not move the object, so the pointer in the cell
    // stays valid.
    grid->Cell(row, copyColumn).object = result.get();
    if (mode == TABLE_MATERIAL_LIST)
        FillMaterialRow(row, *static_cast<CMaterial*>(result.get()));
    else
        FillConditionRow(row, *static_cast<CBCondition*>(result.get()));
    ReleaseCopy(copy);
    m_copies.push_back(std::move(result));
    Redraw(grid->GetRowRect(row), 1);
}

void CElementListDlg::StoreRows(CObList& list, POSITION& cursor)
{
    CTableGrid* grid = GetGrid();
    const int copyColumn = CopyColumn();
    if (!grid || copyColumn < 0 || copyColumn >= grid->GetColumnCount())
        return;

    std::set<CObject*> rowElements;
    // Collects the elements that have a row, whatever their order, so the loop below can find
    // those that have none.
    for (int row = 1; row < grid->GetRowCount(); ++row)
        rowElements.insert(grid->Cell(row, LIST_DATA_COLUMN).object);
    // The list owns its elements: one that no row stands for must not drop out of it unseen.
    std::vector<CObject*> unlisted;
    // Walks from the tail, in list order, so that the elements without a row keep their order
    // among themselves when they are put back.
    for (POSITION pos = list.GetTailPosition(); pos;) {
        CObject* element = list.GetPrev(pos);
        if (!rowElements.count(element))
            unlisted.push_back(element);
    }

    // Only the pointers leave the list here; the elements live on in the rows and in unlisted. The
    // cursor is cleared because a position in the emptied list would no longer be valid.
    list.RemoveAll();
    cursor = nullptr;
    for (int row = 1; row < grid->GetRowCount(); ++row) {
        CObject* listed = grid->Cell(row, LIST_DATA_COLUMN).object;
        if (!listed)
            continue;
        CTableCell& copyCell = grid->Cell(row, copyColumn);
        if (CObject* copy = copyCell.object) {
            // The values are assigned to the listed element instead of putting the copy in its
            // place, so other pointers to that element stay good.
            if (mode == TABLE_MATERIAL_LIST)
                static_cast<CMaterial*>(listed)->Assign(*static_cast<CMaterial*>(copy));
            else
                static_cast<CBCondition*>(listed)->Assign(*static_cast<CBCondition*>(copy));
            // Cleared first, since ReleaseCopy deletes the object the cell points to.
            copyCell.object = nullptr;
            ReleaseCopy(copy);
        }
        // At the head: the walk from the tail meets the first row first.
        list.AddHead(listed);
    }
    // Added last and at the head, so the walk reaches them after all the rows.
    for (CObject* element : unlisted)
        list.AddHead(element);
}
