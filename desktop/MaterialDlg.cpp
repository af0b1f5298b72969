#include "desktop/MaterialDlg.h"

#include "desktop/MaterialDiffusivity.h"
#include "desktop/TextConversion.h"
#include "foundation/ui/FieldValidation.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Help.h"
#include "platform/ui/MessageBox.h"

namespace
{

// The length that ValidateNumberField allows while typing; the data exchange's limits apply on OK.
constexpr int TYPED_FIELD_LIMIT = 32000;

struct FieldHelp {
    int id;
    DWORD context;
};
constexpr FieldHelp FIELD_HELP[] = {
    {IDC_MATERIAL_CONDUCTIVITY, 13090}, {IDC_MATERIAL_DENSITY, 13100},    {IDC_MATERIAL_SPECIFIC_HEAT, 13070},
    {IDC_MATERIAL_DIFFUSIVITY, 13110},  {IDC_MATERIAL_EFFUSIVITY, 13120},
};
constexpr DWORD HELP_MATERIAL_LIST = 12007;

bool IsPropertyField(UINT id)
{
    return id == IDC_MATERIAL_CONDUCTIVITY || id == IDC_MATERIAL_DENSITY || id == IDC_MATERIAL_SPECIFIC_HEAT;
}

} // namespace

const char* const MATERIAL_NUMBER_MESSAGE = "Tapez un nombre.";

const DialogTemplate MATERIAL_DIALOG_TEMPLATE{
    IDD_MATERIAL_DIALOG,
    "Mat\xE9riau",
    "MS Sans Serif",
    8,
    194,
    132,
    {
        {DLG_LTEXT, IDC_MATERIAL_NAME_LABEL, "Nom", 7, 9, 78, 8},
        {DLG_EDITTEXT, IDC_MATERIAL_NAME, nullptr, 88, 7, 99, 12},
        {DLG_LTEXT, IDC_MATERIAL_CONDUCTIVITY_LABEL, "Conductivit\xE9", 7, 27, 78, 8},
        {DLG_EDITTEXT, IDC_MATERIAL_CONDUCTIVITY, nullptr, 88, 25, 46, 12},
        {DLG_LTEXT, IDC_MATERIAL_CONDUCTIVITY_UNIT, "W/m.K", 138, 27, 49, 8},
        {DLG_LTEXT, IDC_MATERIAL_SPECIFIC_HEAT_LABEL, "Capacit\xE9 calorifique", 7, 43, 78, 8},
        {DLG_EDITTEXT, IDC_MATERIAL_SPECIFIC_HEAT, nullptr, 88, 41, 46, 12, ES_READONLY},
        {DLG_LTEXT, IDC_MATERIAL_SPECIFIC_HEAT_UNIT, "J/kg.K", 138, 43, 49, 8},
        {DLG_LTEXT, IDC_MATERIAL_DENSITY_LABEL, "Densit\xE9", 7, 59, 78, 8},
        {DLG_EDITTEXT, IDC_MATERIAL_DENSITY, nullptr, 88, 57, 46, 12, ES_READONLY},
        {DLG_LTEXT, IDC_MATERIAL_DENSITY_UNIT, "kg/m3", 138, 59, 49, 8},
        {DLG_LTEXT, IDC_MATERIAL_DIFFUSIVITY_LABEL, "Diffusivit\xE9", 7, 75, 78, 8},
        {DLG_EDITTEXT, IDC_MATERIAL_DIFFUSIVITY, nullptr, 88, 73, 46, 12, ES_READONLY},
        {DLG_LTEXT, IDC_MATERIAL_DIFFUSIVITY_UNIT, "10-6 m\xB2/s", 138, 75, 49, 8},
        {DLG_LTEXT, IDC_MATERIAL_EFFUSIVITY_LABEL, "Effusivit\xE9", 7, 91, 78, 8},
        {DLG_EDITTEXT, IDC_MATERIAL_EFFUSIVITY, nullptr, 88, 89, 46, 12, ES_READONLY},
        {DLG_LTEXT, IDC_MATERIAL_EFFUSIVITY_UNIT, "10-6 U.S.I.", 138, 91, 49, 8},
        {DLG_LTEXT, IDC_MATERIAL_COLOUR_LABEL, "Couleur", 7, 91, 78, 8, WS_HIDDEN},
        {DLG_COMBOBOX, IDC_MATERIAL_COLOUR, nullptr, 88, 89, 46, 100, WS_HIDDEN},
        {DLG_DEFPUSHBUTTON, IDOK, "OK", 82, 111, 50, 14},
        {DLG_PUSHBUTTON, IDCANCEL, "Annuler", 137, 111, 50, 14},
    },
};

CMaterialDlg::CMaterialDlg(CWnd* pParentWnd) : CDialog(MATERIAL_DIALOG_TEMPLATE, pParentWnd) {}

CMaterialDlg::~CMaterialDlg() = default;

void CMaterialDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MATERIAL_CONDUCTIVITY, conductivity);
    DDV_MaxChars(pDX, conductivity, MATERIAL_CONDUCTIVITY_CHARS);
    // Typing keeps the beginning of a number ("1e", "2,5e-"), which reads as another number than
    // the user is typing; and the element may bring a text that is no number. Neither is taken:
    // the document would not save it and the solver would not run on it.
    if (pDX->m_bSaveAndValidate && !pDX->Failed() && !ToTextString(conductivity).IsBlank() &&
        !ToTextString(conductivity).IsWholeNumber()) {
        pDX->PrepareEditCtrl(IDC_MATERIAL_CONDUCTIVITY);
        AfxMessageBox(MATERIAL_NUMBER_MESSAGE, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // The density and the specific heat are read-only: the user cannot shorten a longer text that
    // the element brought, so their limits bind only what could be typed, and OK never refuses
    // them (a refusal there would leave cancel as the only way out).
    DDX_Text(pDX, IDC_MATERIAL_DENSITY, density);
    if (!pDX->m_bSaveAndValidate)
        DDV_MaxChars(pDX, density, MATERIAL_DENSITY_CHARS);
    DDX_Text(pDX, IDC_MATERIAL_NAME, name);
    DDX_Text(pDX, IDC_MATERIAL_SPECIFIC_HEAT, specificHeat);
    if (!pDX->m_bSaveAndValidate)
        DDV_MaxChars(pDX, specificHeat, MATERIAL_SPECIFIC_HEAT_CHARS);
}

BOOL CMaterialDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (element) {
        SetDlgItemText(IDC_MATERIAL_NAME, element->name);
        SetDlgItemText(IDC_MATERIAL_CONDUCTIVITY, element->conductivity);
        SetDlgItemText(IDC_MATERIAL_DENSITY, element->density);
        SetDlgItemText(IDC_MATERIAL_SPECIFIC_HEAT, element->specificHeat);
    }
    ShowDerivedValues();
    for (int id : {IDC_MATERIAL_COLOUR_LABEL, IDC_MATERIAL_COLOUR})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    return TRUE;
}

BOOL CMaterialDlg::OnCmdMsg(UINT nID, int nCode)
{
    if (IsPropertyField(nID) && static_cast<UINT>(nCode) == EN_UPDATE) {
        ValidateNumberField(GetDlgItem(static_cast<int>(nID)), FIELD_REAL, TYPED_FIELD_LIMIT);
        return TRUE;
    }
    if (IsPropertyField(nID) && static_cast<UINT>(nCode) == EN_CHANGE) {
        ShowDerivedValues();
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode);
}

void CMaterialDlg::ShowDerivedValues()
{
    CString lambda;
    CString rho;
    CString c;
    GetDlgItemText(IDC_MATERIAL_CONDUCTIVITY, lambda);
    GetDlgItemText(IDC_MATERIAL_DENSITY, rho);
    GetDlgItemText(IDC_MATERIAL_SPECIFIC_HEAT, c);
    const CTextString diffusivity = DiffusivityText(lambda, rho, c);
    SetDlgItemText(IDC_MATERIAL_DIFFUSIVITY, diffusivity);
    SetDlgItemText(IDC_MATERIAL_EFFUSIVITY, diffusivity);
}

void CMaterialDlg::OnOK()
{
    // The copy is made only once the fields passed their checks: a refused OK leaves no result
    // behind that a later cancel could hand to the opener.
    if (!UpdateData(TRUE))
        return;
    auto copy = std::make_unique<CMaterial>();
    if (element)
        copy->Assign(*element);
    copy->name = ToNameText(name);
    copy->conductivity = ToTextString(conductivity);
    copy->density = ToTextString(density);
    copy->specificHeat = ToTextString(specificHeat);
    result = std::move(copy);
    EndDialog(IDOK);
}

BOOL CMaterialDlg::OnHelpInfo(HELPINFO* pHelpInfo)
{
    DWORD context = HELP_MATERIAL_LIST;
    for (const FieldHelp& help : FIELD_HELP)
        if (pHelpInfo && pHelpInfo->iCtrlId == help.id)
            context = help.context;
    AfxWinHelp(context, HELP_CONTEXT);
    return TRUE;
}
