// CCellIntervalDlg: shows the origin of a cell (read-only) and asks for its intervals, all in
// millimetres. The opener sets the six members, runs the dialog modally and reads the intervals
// back after OK; the class library's data exchange fills the fields and reads them back, with its
// validation, on OK.
//
// Beyond the whole-number check, OK refuses an interval below 1 mm or above MODEL_LENGTH_LIMIT:
// the division planes of an axis must keep rising.
#pragma once

#include "platform/ui/Dialog.h"

constexpr UINT IDD_CELL_INTERVAL_DIALOG = 153;

enum CellIntervalControl : int {
    IDC_INTERVAL_X = 1051,
    IDC_INTERVAL_Y = 1052,
    IDC_INTERVAL_Z = 1057,
    IDC_ORIGIN_X = 1061,
    IDC_ORIGIN_Y = 1062,
    IDC_ORIGIN_Z = 1063,
};

// "Intervalles de la cellule", 128 x 112 units.
extern const DialogTemplate CELL_INTERVAL_DIALOG_TEMPLATE;

class CCellIntervalDlg : public CDialog
{
  public:
    explicit CCellIntervalDlg(CWnd* pParentWnd = nullptr);
    ~CCellIntervalDlg() override;

    int intervalX = 0;
    int intervalY = 0;
    int intervalZ = 0;
    int originX = 0;
    int originY = 0;
    int originZ = 0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
