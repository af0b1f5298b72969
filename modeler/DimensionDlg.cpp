/*
 * Exchanges three cell counts and three dimensions with their fields, and checks them on OK. The
 * exchange makes two passes over the same axis table: the counts with their running product, then
 * the dimensions, whose lower bound depends on the counts. A refused value has already been stored
 * in its member, so the members are meaningful only after OK.
 */
#include "modeler/DimensionDlg.h"

#include "model/DocumentFile.h"
#include "modeler/DialogChecks.h"
#include "platform/ui/DataExchange.h"

const DialogTemplate DIMENSION_DIALOG_TEMPLATE{
    IDD_DIMENSION_DIALOG,
    "Dimensionnement",
    "MS Sans Serif",
    8,
    139,
    117,
    {
        {DLG_LTEXT, IDC_STATIC, "Nombre de cellules en X", 7, 8, 82, 8},
        {DLG_EDITTEXT, IDC_DIMENSION_CELLS_X, nullptr, 90, 6, 32, 12, ES_NUMBER},
        {DLG_LTEXT, IDC_STATIC, "Nombre de cellules en Y", 7, 23, 82, 8},
        {DLG_EDITTEXT, IDC_DIMENSION_CELLS_Y, nullptr, 90, 21, 32, 12, ES_NUMBER},
        {DLG_LTEXT, IDC_STATIC, "Nombre de cellules en Z", 7, 38, 82, 8},
        {DLG_EDITTEXT, IDC_DIMENSION_CELLS_Z, nullptr, 90, 36, 32, 12, ES_NUMBER},
        {DLG_LTEXT, IDC_STATIC, "Dimension en X", 7, 56, 82, 8},
        {DLG_EDITTEXT, IDC_DIMENSION_SIZE_X, nullptr, 90, 54, 32, 12, ES_NUMBER},
        {DLG_LTEXT, IDC_STATIC, "mm", 125, 56, 12, 8},
        {DLG_LTEXT, IDC_STATIC, "Dimension en Y", 7, 71, 82, 8},
        {DLG_EDITTEXT, IDC_DIMENSION_SIZE_Y, nullptr, 90, 69, 32, 12, ES_NUMBER},
        {DLG_LTEXT, IDC_STATIC, "mm", 125, 71, 12, 8},
        {DLG_LTEXT, IDC_STATIC, "Dimension en Z", 7, 86, 82, 8},
        {DLG_EDITTEXT, IDC_DIMENSION_SIZE_Z, nullptr, 90, 84, 32, 12, ES_NUMBER},
        {DLG_LTEXT, IDC_STATIC, "mm", 125, 86, 12, 8},
        {DLG_DEFPUSHBUTTON, IDOK, "OK", 17, 100, 50, 14},
        {DLG_PUSHBUTTON, IDCANCEL, "Annuler", 72, 100, 50, 14},
    },
};

CDimensionDlg::CDimensionDlg(CWnd* pParentWnd) : CDialog(DIMENSION_DIALOG_TEMPLATE, pParentWnd) {}

CDimensionDlg::~CDimensionDlg() = default;

void CDimensionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The references let one loop body serve the three axes while writing to the dialog's own
    // members.
    struct Axis {
        int countId;
        UINT& count;
        int sizeId;
        UINT& size;
    } const axes[] = {
        {IDC_DIMENSION_CELLS_X, cellsX, IDC_DIMENSION_SIZE_X, dimensionX},
        {IDC_DIMENSION_CELLS_Y, cellsY, IDC_DIMENSION_SIZE_Y, dimensionY},
        {IDC_DIMENSION_CELLS_Z, cellsZ, IDC_DIMENSION_SIZE_Z, dimensionZ},
    };
    // The counts first, each checked as soon as it is read, so that the field at fault takes the
    // focus; the dimensions are checked against their counts.
    unsigned long long cells = 1;
    for (const Axis& axis : axes) {
        DDX_Text(pDX, axis.countId, axis.count);
        // The counts are unsigned, so below 1 means exactly 0.
        DDV_Refuse(pDX, axis.countId, axis.count < 1 || axis.count > DOCUMENT_AXIS_CELL_LIMIT, CELL_COUNT_MESSAGE);
        // The product grows axis by axis, and the message goes to the axis that takes it over the
        // limit: 200 x 100 x 50 gives 1000000 and passes, while 200 x 100 x 51 gives 1020000 and
        // is refused at Z. The wide type leaves room for counts beyond the axis limit, which are
        // multiplied in as well.
        cells *= axis.count;
        DDV_Refuse(pDX, axis.countId, cells > static_cast<unsigned long long>(DOCUMENT_CELL_LIMIT),
                   TOTAL_CELLS_MESSAGE);
    }
    for (const Axis& axis : axes) {
        DDX_Text(pDX, axis.sizeId, axis.size);
        // With whole millimetres, a size no smaller than the count means at least 1 mm per cell on
        // average: 10 cells accept 10 mm and refuse 9. This needs the count already read, hence
        // the separate pass.
        DDV_Refuse(pDX, axis.sizeId, axis.size < axis.count || axis.size > MODEL_LENGTH_LIMIT, DIMENSION_MESSAGE);
    }
}
