/*
 * Drives a window around one painted grid: mouse messages are hit-tested into cells, change the
 * grid's flags and invalidate just the area concerned, and OnPaint then draws the new state. The
 * selection lives in the grid's row flags, and the menu commands look it up there when they run.
 * Row 0 is the header, so data rows start at 1 throughout. Rows and the read-only state have to be
 * set before FitToGrid, which measures the grid and arranges the buttons once.
 */
#include "desktop/TableDialog.h"

#include "desktop/TableResources.h"
#include "platform/ui/Help.h"
#include "platform/ui/PaintDC.h"

// The literal is split because the "e" after \xE9 is a hex digit and would be taken into the
// escape.
const char* const NO_ROW_SELECTED_MESSAGE = "Aucune ligne selectionn\xE9"
                                            "e ...";

namespace
{

// The buttons under a table: 22 pixels high, 2.7 times as wide, 5 pixels apart, 6 pixels below
// the table; the cancel button ends at the table's right rule.
constexpr int BUTTON_HEIGHT = 22;
// 22 * 2.7 = 59.4, cut to 59; with the gap of 5 this gives the BUTTON_STEP of 64, so the two
// change together.
constexpr int BUTTON_WIDTH = static_cast<int>(BUTTON_HEIGHT * 2.7);
constexpr int BUTTON_STEP = 64;
constexpr int BUTTON_GAP_ABOVE = 6;
// The client area keeps this margin around the table (origin 3 on the left and top, 3 beyond).
constexpr int TABLE_MARGIN = 6;
// The button height of 22 and the 6 pixels above it.
constexpr int BUTTON_ROW = 28;

} // namespace

CTableDialog::CTableDialog(CWnd* pParentWnd) : CTableDialog(TABLE_DIALOG_TEMPLATE, pParentWnd) {}

// The grid exists from construction on, so an opener can fill it before the window is created;
// OnInitDialog already fits the window to its rows.
CTableDialog::CTableDialog(const DialogTemplate& dialogTemplate, CWnd* pParentWnd)
    : CDialog(dialogTemplate, pParentWnd), m_grid(std::make_unique<CTableGrid>())
{
}

CTableDialog::~CTableDialog() = default;

bool CTableDialog::IsPalette() const
{
    return mode == TABLE_MATERIAL_PALETTE || mode == TABLE_AMBIANCE_PALETTE || mode == TABLE_AVERAGE_PALETTE ||
           mode == TABLE_COLOUR_CLASSES;
}

void CTableDialog::DoDataExchange(CDataExchange* /*pDX*/) {}

BOOL CTableDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(title);
    if (!IsPalette())
        FitToGrid();
    return TRUE;
}

// Has no effect in other modes, so the mode must be set first. The buttons change only in
// FitToGrid, which reads maySave; a call after the fitting leaves them as they were.
void CTableDialog::SetReadOnly()
{
    if (mode != TABLE_RESULTS && mode != TABLE_CELL_SIZES)
        return;
    if (m_grid)
        m_grid->editable = 0;
    maySave = 0;
}

void CTableDialog::FitToGrid()
{
    if (!m_grid)
        return;
    {
        // The column widths must be settled before the bottom right corner is read below. The
        // inner block releases the device context as soon as the measuring is done.
        CClientDC dc(this);
        m_grid->AutoSizeColumns(&dc);
    }
    const CIntPoint2D corner = m_grid->GetBottomRight();
    const int width = corner.x - m_grid->origin.x;
    const int height = corner.y - m_grid->origin.y;

    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    const bool buttons = !IsPalette();
    if (!buttons) {
        if (ok)
            ok->ShowWindow(SW_HIDE);
        if (cancel)
            cancel->ShowWindow(SW_HIDE);
    } else {
        // For a table 300 wide, cancel runs from 244 to 303 and OK from 180 to 239, 5 pixels
        // apart.
        const int cancelLeft = 3 + width - BUTTON_WIDTH;
        const int top = 3 + height + BUTTON_GAP_ABOVE;
        if (cancel)
            cancel->MoveWindow(cancelLeft, top, BUTTON_WIDTH, BUTTON_HEIGHT);
        if (ok)
            ok->MoveWindow(cancelLeft - BUTTON_STEP, top, BUTTON_WIDTH, BUTTON_HEIGHT);
    }

    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int clientWidth = width + TABLE_MARGIN;
    const int clientHeight = height + TABLE_MARGIN + (buttons ? BUTTON_ROW : 0);
    // MoveWindow takes the outer size, so the difference between window and client (borders,
    // caption, menu) is added to the wanted client size. The top left corner stays in place.
    MoveWindow(window.left, window.top, clientWidth + window.Width() - client.Width(),
               clientHeight + window.Height() - client.Height());

    if (!maySave) {
        if (cancel)
            cancel->SetWindowText("Fermer");
        if (ok)
            ok->ShowWindow(SW_HIDE);
    }
}

int CTableDialog::GetSelectedRow() const
{
    if (!m_grid)
        return -1;
    for (int i = 1; i < m_grid->GetRowCount(); ++i)
        if (m_grid->rowLines[i].selected)
            return i;
    return -1;
}

// Windows leaves the right and bottom edges out of an invalid rectangle; the extra pixels bring in
// what is drawn on them.
void CTableDialog::Redraw(const CRect& rect, int extra)
{
    const CRect grown(rect.left, rect.top, rect.right + extra, rect.bottom + extra);
    InvalidateRect(&grown, TRUE);
}

void CTableDialog::SelectRow(int row)
{
    // A row already selected needs no work, because this method clears the others whenever it
    // selects one.
    if (!m_grid || row < 1 || row >= m_grid->GetRowCount() || m_grid->rowLines[row].selected)
        return;
    for (int i = 1; i < m_grid->GetRowCount(); ++i) {
        if (i != row && m_grid->rowLines[i].selected) {
            m_grid->rowLines[i].selected = 0;
            Redraw(m_grid->GetRowRect(i), 1);
        }
    }
    m_grid->rowLines[row].selected = 1;
    Redraw(m_grid->GetRowRect(row), 1);
}

void CTableDialog::EditRow(int /*row*/, int /*column*/) {}

void CTableDialog::OnPaint()
{
    CPaintDC dc(this);
    if (m_grid)
        m_grid->Paint(&dc);
}

void CTableDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Without a grid the default hit has to count as outside, since the branch below uses m_grid
    // unchecked.
    const CTableHit hit = m_grid ? m_grid->HitTest(point) : CTableHit();
    if (!hit.outside) {
        CTableCell& cell = m_grid->Cell(hit.row, hit.column);
        if (hit.row == 0) {
            cell.pushed = !cell.pushed;
            Redraw(m_grid->GetCellRect(0, hit.column), 2);
        } else if (m_grid->rowLines[hit.row].selected) {
            // Tested before the check box: a click anywhere in a selected row, even on its box,
            // only clears the selection. In an unselected row the box toggles without selecting
            // the row, also when the grid is not editable.
            m_grid->rowLines[hit.row].selected = 0;
            Redraw(m_grid->GetRowRect(hit.row), 1);
        } else if (cell.kind == CELL_CHECK_BOX) {
            cell.mark = !cell.mark;
            Redraw(m_grid->GetCellRect(hit.row, hit.column), 1);
        } else if (m_grid->editable) {
            SelectRow(hit.row);
        }
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CTableDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_grid) {
        // Looks for the pressed header cell instead of hit-testing the point, so letting go over
        // another cell still releases it.
        for (int j = 0; j < m_grid->GetColumnCount(); ++j) {
            CTableCell& cell = m_grid->Cell(0, j);
            if (cell.pushed) {
                cell.pushed = 0;
                Redraw(m_grid->GetCellRect(0, j), 2);
                break;
            }
        }
    }
    CDialog::OnLButtonUp(nFlags, point);
}

void CTableDialog::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const CTableHit hit = m_grid ? m_grid->HitTest(point) : CTableHit();
    // The row comes from the hit and not from the selection, because the first click of the pair
    // may just have cleared it.
    if (!hit.outside && hit.row > 0)
        EditRow(hit.row, hit.column);
    CDialog::OnLButtonDblClk(nFlags, point);
}

void CTableDialog::OnContextMenu(CWnd* /*pWnd*/, CPoint point)
{
    // Both the message's point and TrackPopupMenu use screen coordinates, so nothing is converted.
    if (contextMenu)
        contextMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CTableDialog::MoveSelectedRow(int step)
{
    // A missing grid also gives -1, so m_grid is not null past this check.
    const int selected = GetSelectedRow();
    if (selected < 0) {
        MessageBox(NO_ROW_SELECTED_MESSAGE, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int target = selected + step;
    // The first data row cannot go above the header row, the last row not below the table.
    if (target < 1 || target >= m_grid->GetRowCount())
        return;
    m_grid->SwapRows(selected, target);
    Invalidate(TRUE);
}

BOOL CTableDialog::OnCmdMsg(UINT nID, int nCode)
{
    switch (nID) {
    // The close commands go through the virtual OnOK and OnCancel, so a derived dialog's overrides
    // also run for the menu.
    case ID_TABLE_CLOSE_SAVE:
        OnOK();
        return TRUE;
    case ID_TABLE_CLOSE_DISCARD:
        OnCancel();
        return TRUE;
    case ID_TABLE_MOVE_DOWN:
        MoveSelectedRow(1);
        return TRUE;
    case ID_TABLE_MOVE_UP:
        MoveSelectedRow(-1);
        return TRUE;
    // The menu names no cell, so the editor is opened with column 0.
    case ID_TABLE_EDIT: {
        const int selected = GetSelectedRow();
        if (selected < 0)
            MessageBox(NO_ROW_SELECTED_MESSAGE, nullptr, MB_OK | MB_ICONINFORMATION);
        else
            EditRow(selected, 0);
        return TRUE;
    }
    case ID_HELP:
        AfxWinHelp(0, HELP_FINDER);
        return TRUE;
    default:
        return CDialog::OnCmdMsg(nID, nCode);
    }
}
