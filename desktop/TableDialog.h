// CTableDialog: the dialog window that shows one table grid. It paints the grid, turns clicks into
// header presses, row selection and check-box toggles, double clicks and "Editer" into row
// editing, moves rows up and down, and sizes itself and places its buttons around the grid.
//
// Every table window is built on it: the element lists, palettes and result tables of the
// modeler, and the viewer's colour-class palette (which gives its own template, without menu).
//
// Table modes (set by the opener): 0 material list, 1 material palette, 2 ambiance palette,
// 3 average palette, 5 ambiance list, 6 average list, 9 result table, 10 cell-size table (both
// read-only), 11 the viewer's colour-class palette, 12 not yet set. The palettes (1, 2, 3, 11) are
// modeless windows without buttons, fitted by their builders once their rows are filled.
//
// Ownership: the dialog makes its grid and the grid lives with the dialog. The code that ends a
// dialog drops the grid (DeleteGrid) and then the dialog; the dialog's painting and mouse handling
// do nothing once the grid is gone. The context menu belongs to the dialog's menu bar.
#pragma once

#include "foundation/gdi/TableGrid.h"
#include "platform/ui/Dialog.h"

#include <memory>

enum TableMode {
    TABLE_MATERIAL_LIST = 0,
    TABLE_MATERIAL_PALETTE = 1,
    TABLE_AMBIANCE_PALETTE = 2,
    TABLE_AVERAGE_PALETTE = 3,
    TABLE_AMBIANCE_LIST = 5,
    TABLE_AVERAGE_LIST = 6,
    TABLE_RESULTS = 9,
    TABLE_CELL_SIZES = 10,
    TABLE_COLOUR_CLASSES = 11,
    TABLE_UNSET = 12,
};

// The message of a row command without a selected row.
extern const char* const NO_ROW_SELECTED_MESSAGE;

class CTableDialog : public CDialog
{
  public:
    // With the modeler's table template.
    explicit CTableDialog(CWnd* pParentWnd = nullptr);
    CTableDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd);
    ~CTableDialog() override;

    // Caption := title, then the fitting, except for palettes.
    BOOL OnInitDialog() override;
    // Read-only tables (modes 9 and 10): not editable, a single button "Fermer".
    void SetReadOnly();
    // Sizes the auto-size columns, puts the buttons under the table and the client area around it.
    void FitToGrid();
    // The first selected data row, or -1.
    int GetSelectedRow() const;
    // Makes the row the only selected one; the header row is never selected.
    void SelectRow(int row);
    // Opens the editor of a row: nothing here; the element lists supply it.
    virtual void EditRow(int row, int column);

    CTableGrid* GetGrid() const { return m_grid.get(); }
    void DeleteGrid() { m_grid.reset(); }
    bool IsPalette() const;

    int helpId = -1;
    CString title;
    int mode = TABLE_UNSET;
    CMenu* contextMenu = nullptr; // shown on a right click; set by the element lists
    BYTE maySave = 1;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode) override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;

    // Invalidates a grid rectangle grown by extra pixels to the right and bottom.
    void Redraw(const CRect& rect, int extra);

  private:
    void MoveSelectedRow(int step);

    std::unique_ptr<CTableGrid> m_grid;
};
