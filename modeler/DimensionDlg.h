// CDimensionDlg: asks for the cell counts and dimensions (mm) of a new document. The opener sets
// the six members, runs the dialog modally and reads them back after OK; the class library's data
// exchange fills the fields at initialisation and reads them back, with its validation, on OK.
//
// Beyond the whole-number check, OK refuses what would make an unsound model: a cell count outside
// 1 to 999 or more than 1000000 cells in all (the most a document file holds), and a dimension that
// would give cells under 1 mm or exceeds MODEL_LENGTH_LIMIT.
#pragma once

#include "platform/ui/Dialog.h"

constexpr UINT IDD_DIMENSION_DIALOG = 134;

enum DimensionControl : int {
    IDC_DIMENSION_CELLS_X = 1003,
    IDC_DIMENSION_CELLS_Y = 1004,
    IDC_DIMENSION_CELLS_Z = 1005,
    IDC_DIMENSION_SIZE_X = 1008,
    IDC_DIMENSION_SIZE_Y = 1009,
    IDC_DIMENSION_SIZE_Z = 1010,
};

// "Dimensionnement", 139 x 117 units.
extern const DialogTemplate DIMENSION_DIALOG_TEMPLATE;

class CDimensionDlg : public CDialog
{
  public:
    explicit CDimensionDlg(CWnd* pParentWnd = nullptr);
    ~CDimensionDlg() override;

    UINT cellsX = 0;
    UINT cellsY = 0;
    UINT dimensionX = 0; // mm
    UINT cellsZ = 0;
    UINT dimensionY = 0; // mm
    UINT dimensionZ = 0; // mm

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
