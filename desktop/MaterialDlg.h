// CMaterialDlg: edits one material and shows its derived diffusivity. The opener sets the element
// and runs the dialog modally; the element itself is never changed. On OK the result is a new
// material that copies the element (CMaterial::Assign: name, values and colour) and holds the
// edited name and conductivity; the opener takes it over. Without OK there is no result.
//
// The conductivity is the one property the user types: every change that does not leave a number
// or the beginning of one is taken back at once, and OK refuses a text of more than 6 characters
// and one that is not a number as a whole (a beginning such as "1e"). The density and the
// specific heat are shown read-only and keep the element's texts.
#pragma once

#include "foundation/Material.h"
#include "platform/ui/Dialog.h"

#include <memory>

constexpr UINT IDD_MATERIAL_DIALOG = 136;

enum MaterialControl : int {
    IDC_MATERIAL_CONDUCTIVITY = 1018,
    IDC_MATERIAL_CONDUCTIVITY_LABEL = 1019,
    IDC_MATERIAL_SPECIFIC_HEAT_LABEL = 1020,
    IDC_MATERIAL_DENSITY_LABEL = 1021,
    IDC_MATERIAL_SPECIFIC_HEAT = 1022,
    IDC_MATERIAL_DENSITY = 1023,
    IDC_MATERIAL_CONDUCTIVITY_UNIT = 1024,
    IDC_MATERIAL_SPECIFIC_HEAT_UNIT = 1025,
    IDC_MATERIAL_DIFFUSIVITY_UNIT = 1026,
    IDC_MATERIAL_COLOUR_LABEL = 1027,
    IDC_MATERIAL_NAME = 1028,
    IDC_MATERIAL_COLOUR = 1029,
    IDC_MATERIAL_NAME_LABEL = 1030,
    IDC_MATERIAL_DIFFUSIVITY_LABEL = 1031,
    IDC_MATERIAL_EFFUSIVITY_LABEL = 1032,
    IDC_MATERIAL_DENSITY_UNIT = 1033,
    IDC_MATERIAL_EFFUSIVITY_UNIT = 1034,
    IDC_MATERIAL_DIFFUSIVITY = 1061,
    IDC_MATERIAL_EFFUSIVITY = 1062,
};

// The most characters of the property texts.
constexpr int MATERIAL_CONDUCTIVITY_CHARS = 6;
constexpr int MATERIAL_DENSITY_CHARS = 4;
constexpr int MATERIAL_SPECIFIC_HEAT_CHARS = 4;

// OK's answer to a conductivity that is not a number.
extern const char* const MATERIAL_NUMBER_MESSAGE;

// "Matériau", 194 x 132 units.
extern const DialogTemplate MATERIAL_DIALOG_TEMPLATE;

class CMaterialDlg : public CDialog
{
  public:
    explicit CMaterialDlg(CWnd* pParentWnd = nullptr);
    ~CMaterialDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Help contexts by field: conductivity 13090, density 13100, specific heat 13070, diffusivity
    // 13110, effusivity 13120; 12007 anywhere else.
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

    // The result, taken over by the opener; null until an OK succeeded.
    std::unique_ptr<CMaterial> TakeResult() { return std::move(result); }

    CMaterial* element = nullptr; // the material to edit, not owned
    std::unique_ptr<CMaterial> result;
    CString conductivity;
    CString density;
    CString name;
    CString specificHeat;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode) override;

  private:
    void ShowDerivedValues();
};
