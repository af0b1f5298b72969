// CElementListDlg: the table dialog that every table window of the modeler is made of.
//
// As an element list (modes 0 materials, 5 ambiances, 6 averages) it shows the document's elements
// one per row, edits a row in the material or condition dialog and moves rows up and down; on OK
// its opener calls StoreRows, which copies the edited values into the listed elements and gives the
// document's list the order of the rows. As a palette (modes 1, 2, 3) it is a modeless window
// listing the elements with a colour swatch and a box that shows or hides the element in the block
// model; every click writes the boxes into the shown flags and has the owner rebuild. The read-only
// result and cell-size tables (modes 9 and 10) use it too, filled by TableWindows.
//
// Rows: row 0 holds the header texts; in the lists and palettes the object of cell 1 of a data row
// is the listed element. Once a row has been edited, its edited copy is the object of cell 2 in the
// material list and of cell 0 in the condition lists.
//
// Ownership: the listed elements belong to the document's lists. The edited copies belong to this
// dialog: StoreRows takes them over, and those still here when the dialog is cancelled or
// destroyed are discarded. As for every table dialog, the code that ends the dialog drops the grid
// first (DeleteGrid). The owner document is not owned; it outlives its palettes.
#pragma once

#include "desktop/PaletteOwner.h"
#include "desktop/TableDialog.h"

#include <memory>
#include <vector>

class CBCondition;
class CBConditionList;
class CMaterial;
class CMaterialList;
class CObList;
class GElement;

// The kinds of the modeless constructor: the palette modes.
enum PaletteKind {
    PALETTE_MATERIALS = TABLE_MATERIAL_PALETTE,
    PALETTE_AMBIANCES = TABLE_AMBIANCE_PALETTE,
    PALETTE_AVERAGES = TABLE_AVERAGE_PALETTE,
};

// Help contexts of the tables.
constexpr int HELP_MATERIAL_LIST = 12007;
constexpr int HELP_AMBIANCE_LIST = 12008;
constexpr int HELP_AVERAGE_LIST = 12009;

// The name of a condition type in its list ("Indéfini" for a type the list does not have).
const char* ConditionTypeText(int listFlag, int type);

// The look of a palette's table: no header row, no rules, no frame, rows not for editing.
void SetPaletteLook(CTableGrid& grid);

class CElementListDlg : public CTableDialog
{
  public:
    // A modal table: the opener sets it up, calls SetReadOnly and runs it.
    explicit CElementListDlg(CWnd* pParentWnd = nullptr);
    // A palette of that kind: the window is made at once, without parent and hidden. Its builder
    // sets the owner, fills the rows, shows it, captions it and fits it to the grid.
    explicit CElementListDlg(PaletteKind kind);
    // The same from another template (the viewer's, without menu).
    CElementListDlg(PaletteKind kind, const DialogTemplate& dialogTemplate);
    ~CElementListDlg() override;

    // The table dialog's initialisation, then the menu kept for the mode: lists keep the whole menu
    // and show "Edition" as their context menu; palettes keep none; other tables keep "Aide".
    BOOL OnInitDialog() override;
    // Palettes have no buttons: OK and Escape ask the owner to close them, as the close box does.
    // A list that is cancelled discards its edited copies.
    void OnOK() override;
    void OnCancel() override;
    // A palette posts its closed message to the first view of its owner; other tables cancel.
    void OnClose() override;
    // Lists: their own contexts (12007, 12008, 12009); result tables: the contents; others: the
    // stored help id when above 0, else the contents.
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

    // Layouts with one row per element of the list, in list order (the walk from the tail). The
    // condition lists and palettes take the conditions of one list: CONDITION_LIST_AMBIANCES (1)
    // or CONDITION_LIST_OUTPUTS (0). Mode, title and help id are set for the layout.
    void SetUpMaterialList(const CMaterialList& materials);
    void SetUpConditionList(const CBConditionList& conditions, int listFlag);
    void SetUpMaterialPalette(const CMaterialList& materials);
    void SetUpConditionPalette(const CBConditionList& conditions, int listFlag);

    // Row contents. The object of cell 1 is set by the layouts, not here, so that a row filled
    // again from its edited copy still refers to the listed element.
    void FillMaterialRow(int row, const CMaterial& material);
    void FillConditionRow(int row, const CBCondition& condition);
    void FillPaletteRow(int row, const CMaterial& material);
    void FillConditionPaletteRow(int row, const CBCondition& condition);

    // Rebuilds a document list from the rows, for the list modes (others store nothing): each
    // listed element takes over its row's edited copy, which is deleted, and the list walks the
    // elements in row order. Elements of the list that no row stands for stay in it, after the
    // rows. The cursor is cleared.
    void StoreRows(CObList& list, POSITION& cursor);
    // Selects the row and edits its element (the edited copy when there is one) in the material or
    // condition dialog; on OK the dialog's result becomes the row's copy and the row shows it.
    void EditRow(int row, int column) override;

    // The edited copy of a row, null when the row has not been edited (or is no list row).
    CObject* GetEditedCopy(int row) const;

    CPaletteOwner* ownerDocument = nullptr;

  protected:
    BOOL OnCmdMsg(UINT nID, int nCode) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

  private:
    // The column whose object is the edited copy in this mode; -1 outside the lists.
    int CopyColumn() const;
    void DiscardCopies();
    void ReleaseCopy(CObject* copy);
    void OpenHelp(int context);
    // The layout shared by the three palettes; the rows are filled by the callers.
    void SetUpPaletteColumns(int rowCount);
    void SetUpListColumns(int rowCount, const char* const* headers, const int* widths, int columns);
    void FillPaletteCells(int row, const GElement& element, bool ticked);
    // Puts each element in its row from row 1, as the object of cell 1, and fills the row. The
    // conditions' title is that of their palette; the lists give their own afterwards.
    void ListMaterials(const CMaterialList& materials, void (CElementListDlg::*fill)(int, const CMaterial&));
    void ListConditions(const CBConditionList& conditions, int listFlag,
                        void (CElementListDlg::*fill)(int, const CBCondition&));

    std::vector<std::unique_ptr<CObject>> m_copies;
};
