/*
 * Moves six lengths between the members and the edit fields through one exchange routine that
 * serves both directions. On OK an interval is stored in its member before it is checked, so a
 * refused value may remain there after a later cancel; the opener should rely on the members only
 * after OK.
 */
#include "modeler/CellIntervalDlg.h"

#include "modeler/DialogChecks.h"
#include "platform/ui/DataExchange.h"

const DialogTemplate CELL_INTERVAL_DIALOG_TEMPLATE{
    IDD_CELL_INTERVAL_DIALOG,
    "Intervalles de la cellule",
    "MS Sans Serif",
    8,
    128,
    112,
    {
        {DLG_LTEXT, IDC_STATIC, "Origine en X", 7, 8, 52, 8},
        {DLG_EDITTEXT, IDC_ORIGIN_X, nullptr, 62, 6, 42, 12, ES_READONLY},
        {DLG_LTEXT, IDC_STATIC, "mm", 108, 8, 14, 8},
        {DLG_LTEXT, IDC_STATIC, "Origine en Y", 7, 22, 52, 8},
        {DLG_EDITTEXT, IDC_ORIGIN_Y, nullptr, 62, 20, 42, 12, ES_READONLY},
        {DLG_LTEXT, IDC_STATIC, "mm", 108, 22, 14, 8},
        {DLG_LTEXT, IDC_STATIC, "Origine en Z", 7, 36, 52, 8},
        {DLG_EDITTEXT, IDC_ORIGIN_Z, nullptr, 62, 34, 42, 12, ES_READONLY},
        {DLG_LTEXT, IDC_STATIC, "mm", 108, 36, 14, 8},
        {DLG_LTEXT, IDC_STATIC, "Intervalle en X", 7, 54, 52, 8},
        {DLG_EDITTEXT, IDC_INTERVAL_X, nullptr, 62, 52, 42, 12},
        {DLG_LTEXT, IDC_STATIC, "mm", 108, 54, 14, 8},
        {DLG_LTEXT, IDC_STATIC, "Intervalle en Y", 7, 68, 52, 8},
        {DLG_EDITTEXT, IDC_INTERVAL_Y, nullptr, 62, 66, 42, 12},
        {DLG_LTEXT, IDC_STATIC, "mm", 108, 68, 14, 8},
        {DLG_LTEXT, IDC_STATIC, "Intervalle en Z", 7, 82, 52, 8},
        {DLG_EDITTEXT, IDC_INTERVAL_Z, nullptr, 62, 80, 42, 12},
        {DLG_LTEXT, IDC_STATIC, "mm", 108, 82, 14, 8},
        {DLG_DEFPUSHBUTTON, IDOK, "OK", 12, 95, 50, 14},
        {DLG_PUSHBUTTON, IDCANCEL, "Annuler", 67, 95, 50, 14},
    },
};

CCellIntervalDlg::CCellIntervalDlg(CWnd* pParentWnd) : CDialog(CELL_INTERVAL_DIALOG_TEMPLATE, pParentWnd) {}

CCellIntervalDlg::~CCellIntervalDlg() = default;

void CCellIntervalDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The table holds references, so the exchange below reads and writes the dialog's members
    // themselves.
    const struct {
        int id;
        int& length;
    } intervals[] = {{IDC_INTERVAL_X, intervalX}, {IDC_INTERVAL_Y, intervalY}, {IDC_INTERVAL_Z, intervalZ}};
    for (const auto& field : intervals) {
        DDX_Text(pDX, field.id, field.length);
        // Checked straight after its own field is read, so that the focus goes to the field at
        // fault. 0 and 1000001 are refused, 1 and 1000000 accepted. The limit is unsigned; the
        // cast keeps the comparison between signed values. While the fields are being filled
        // DDV_Refuse does nothing, so a starting value of 0 raises no message.
        DDV_Refuse(pDX, field.id, field.length < 1 || field.length > static_cast<int>(MODEL_LENGTH_LIMIT),
                   INTERVAL_MESSAGE);
    }
    // The origins have no check: their fields are read-only, so the user cannot alter what the
    // opener supplied.
    DDX_Text(pDX, IDC_ORIGIN_X, originX);
    DDX_Text(pDX, IDC_ORIGIN_Y, originY);
    DDX_Text(pDX, IDC_ORIGIN_Z, originZ);
}
