// CCalcOptionsDlg: asks for the mesh type and the mesh level of the calculation. The opener sets
// both and reads both back: OK returns the edited values ("Automatique" gives type 1, "Manuel
// (Régulier)" 0, the level is the slider's position 0 to 8), cancel returns them as given.
#pragma once

#include "model/ModelData.h"
#include "platform/ui/Dialog.h"

constexpr UINT IDD_CALC_OPTIONS_DIALOG = 155;

enum CalcOptionsControl : int {
    IDC_MESH_MANUAL = 1056,
    IDC_MESH_LEVEL_SLIDER = 1058,
    IDC_MESH_AUTOMATIC = 1059,
    IDC_MESH_LEVEL_NAME = 1063,
    IDC_MESH_LEVEL_LABEL = 1064,
};

constexpr int MESH_LEVEL_MAX = 8;

// "Options de calcul", 134 x 127 units.
extern const DialogTemplate CALC_OPTIONS_DIALOG_TEMPLATE;

// "Minimum", "Très Grossier" ... "Maximum" for the levels 0 to 8 (Windows-1252); "" otherwise.
const char* MeshLevelName(int level);

class CCalcOptionsDlg : public CDialog
{
  public:
    explicit CCalcOptionsDlg(CWnd* pParentWnd = nullptr);
    ~CCalcOptionsDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override;
    // Help context 12003, then the default processing of the request.
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

    int meshType = 0; // 0 manual and regular, 1 automatic
    int meshLevel = DOCUMENT_MESH_LEVEL;
    int sliderPosition = 0;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

  private:
    void ShowLevelName();
};
