/*
 * Runs the mesh options dialog on a working copy of the level. OnInitDialog puts meshLevel and
 * meshType into the controls, OnHScroll keeps the level's name in step with the slider, and OnOK
 * copies the controls back. The data exchange writes to sliderPosition and not to meshLevel, so
 * the opener's two values change in OnOK alone.
 */
#include "modeler/CalcOptionsDlg.h"

#include "platform/ui/Button.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Help.h"
#include "platform/ui/SliderCtrl.h"

namespace
{

constexpr DWORD HELP_CALC_OPTIONS = 12003;

// Indexed by level, so the order is the meaning: entry 0 is the coarsest mesh and entry 8 the
// last.
const char* const MESH_LEVEL_NAMES[MESH_LEVEL_MAX + 1] = {
    "Minimum",     "Tr\xE8s Grossier", "Grossier",           "Moyen",   "Fin",
    "Tr\xE8s fin", "Raffin\xE9",       "Tr\xE8s Raffin\xE9", "Maximum",
};

} // namespace

const DialogTemplate CALC_OPTIONS_DIALOG_TEMPLATE{
    IDD_CALC_OPTIONS_DIALOG,
    "Options de calcul",
    "MS Sans Serif",
    8,
    134,
    127,
    {
        {DLG_GROUPBOX, IDC_STATIC, "Type de maillage", 7, 5, 120, 42},
        {DLG_AUTORADIOBUTTON, IDC_MESH_MANUAL, "Manuel (R\xE9gulier)", 16, 17, 100, 10},
        {DLG_AUTORADIOBUTTON, IDC_MESH_AUTOMATIC, "Automatique", 16, 31, 100, 10},
        {DLG_GROUPBOX, IDC_STATIC, "Raffinement du maillage", 7, 52, 120, 50},
        {DLG_SLIDER, IDC_MESH_LEVEL_SLIDER, nullptr, 12, 63, 110, 20, TBS_AUTOTICKS | TBS_TOP},
        {DLG_LTEXT, IDC_MESH_LEVEL_LABEL, "Maillage :", 16, 88, 36, 8},
        {DLG_LTEXT, IDC_MESH_LEVEL_NAME, nullptr, 54, 88, 66, 8},
        {DLG_DEFPUSHBUTTON, IDOK, "OK", 22, 108, 50, 14},
        {DLG_PUSHBUTTON, IDCANCEL, "Annuler", 77, 108, 50, 14},
    },
};

const char* MeshLevelName(int level)
{
    // The check covers the -1 that ShowLevelName passes when there is no slider: the label is then
    // emptied.
    return level >= 0 && level <= MESH_LEVEL_MAX ? MESH_LEVEL_NAMES[level] : "";
}

CCalcOptionsDlg::CCalcOptionsDlg(CWnd* pParentWnd) : CDialog(CALC_OPTIONS_DIALOG_TEMPLATE, pParentWnd) {}

CCalcOptionsDlg::~CCalcOptionsDlg() = default;

void CCalcOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Slider(pDX, IDC_MESH_LEVEL_SLIDER, sliderPosition);
}

BOOL CCalcOptionsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_MESH_LEVEL_SLIDER))) {
        // The range is set first, so that meshLevel is placed on the 0 to 8 scale.
        slider->SetRange(0, MESH_LEVEL_MAX, TRUE);
        slider->SetPos(meshLevel);
        slider->SetTicFreq(1);
    }
    // Reads the slider, so it has to follow SetPos.
    ShowLevelName();
    // Any type other than 0 selects "Automatique"; a type of 5 would come back from OK as 1.
    CheckRadioButton(IDC_MESH_MANUAL, IDC_MESH_AUTOMATIC, meshType != 0 ? IDC_MESH_AUTOMATIC : IDC_MESH_MANUAL);
    return TRUE;
}

void CCalcOptionsDlg::ShowLevelName()
{
    const auto* slider = dynamic_cast<const CSliderCtrl*>(GetDlgItem(IDC_MESH_LEVEL_SLIDER));
    SetDlgItemText(IDC_MESH_LEVEL_NAME, MeshLevelName(slider ? slider->GetPos() : -1));
}

void CCalcOptionsDlg::OnHScroll(UINT /*nSBCode*/, UINT /*nPos*/, CWnd* /*pScrollBar*/)
{
    // The scroll arguments are not needed, because the name is taken from the slider's own
    // position.
    ShowLevelName();
}

void CCalcOptionsDlg::OnOK()
{
    // A failed exchange keeps the dialog open with meshLevel and meshType untouched.
    if (!UpdateData(TRUE))
        return;
    meshLevel = sliderPosition;
    meshType = IsDlgButtonChecked(IDC_MESH_AUTOMATIC) == BST_CHECKED ? 1 : 0;
    EndDialog(IDOK);
}

BOOL CCalcOptionsDlg::OnHelpInfo(HELPINFO* pHelpInfo)
{
    AfxWinHelp(HELP_CALC_OPTIONS, HELP_CONTEXT);
    return CDialog::OnHelpInfo(pHelpInfo);
}
