/*
 * Fills a modal editor from one ambiance or average and builds a new condition from its controls
 * on OK. OnInitDialog takes the kind and type from the element into the members ambiance and type,
 * which the later steps go by. ShowValueFields arranges the two value fields for a type and writes
 * its default texts, so the element's own values have to be written after it. A new choice in the
 * type list passes through OnCmdMsg to OnTypeChanged, which updates type and arranges the fields
 * again. OnOK goes by type, not by the list's selection, to decide which fields it reads.
 */
#include "desktop/ConditionDlg.h"

#include "desktop/TextConversion.h"
#include "foundation/ui/FieldValidation.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlColor.h"
#include "platform/ui/Help.h"

#include <iterator>

const char* const DEFAULT_SURFACE_RESISTANCE = "0.06";

namespace
{

// Background of the closed type box; TYPE_LIST_COLOUR is that of its drop-down list.
constexpr COLORREF TYPE_BOX_COLOUR = RGB(255, 255, 0);
constexpr COLORREF TYPE_LIST_COLOUR = RGB(240, 240, 100);
constexpr DWORD HELP_AMBIANCES = 12008;
constexpr DWORD HELP_AVERAGES = 12009;

// The types in the order of the type list's entries, per kind.
constexpr int AMBIANCE_ENTRIES[] = {AMBIANCE_TYPE_TEMPERATURE, AMBIANCE_TYPE_EXCHANGE, AMBIANCE_TYPE_FLUX,
                                    AMBIANCE_TYPE_NO_FLUX};
// EntryOfType returns these positions as the literals 0, 1 and 2, so a change of order here must
// be made there too.
constexpr int AVERAGE_ENTRIES[] = {OUTPUT_TYPE_MEAN_FLUX, OUTPUT_TYPE_MEAN_TEMPERATURE, OUTPUT_TYPE_NONE};

// The entry of a type; an ambiance type outside the list selects none, an average type other
// than "Flux moyen" and "Aucune sortie" selects "Température moyenne".
int EntryOfType(bool ambiance, int type)
{
    if (ambiance) {
        for (int entry = 0; entry < static_cast<int>(std::size(AMBIANCE_ENTRIES)); ++entry)
            if (AMBIANCE_ENTRIES[entry] == type)
                return entry;
        // With -1 nothing is selected, and OnTypeChanged keeps the type as it was until an entry
        // is chosen.
        return -1;
    }
    if (type == OUTPUT_TYPE_MEAN_FLUX)
        return 0;
    if (type == OUTPUT_TYPE_NONE)
        return 2;
    // This affects only the selection shown: the member type keeps the unknown value, and OnOK
    // stores it, unless another entry is chosen.
    return 1;
}

bool IsValueField(UINT id)
{
    return id == IDC_CONDITION_FIRST_VALUE || id == IDC_CONDITION_SECOND_VALUE;
}

bool IsHelpedField(int id)
{
    return id == IDC_CONDITION_NAME || id == IDC_CONDITION_TYPE || IsValueField(static_cast<UINT>(id));
}

} // namespace

// The labels and units of the value fields are starting texts; ShowValueFields replaces them for
// the ambiance types it shows. The height of 211 given to the type box includes its drop-down
// list, which is why it exceeds the dialog's 86. The unit strings are split before "C" because C
// is a hexadecimal digit and would otherwise be read as part of the escape \xB0.
const DialogTemplate CONDITION_DIALOG_TEMPLATE{
    IDD_CONDITION_DIALOG,
    "Moyennes",
    "MS Sans Serif",
    8,
    194,
    86,
    {
        {DLG_LTEXT, IDC_CONDITION_NAME_LABEL, "Nom", 7, 8, 78, 8},
        {DLG_EDITTEXT, IDC_CONDITION_NAME, nullptr, 88, 6, 99, 12},
        {DLG_LTEXT, IDC_CONDITION_TYPE_LABEL, "Type", 7, 23, 78, 8},
        {DLG_COMBOBOX, IDC_CONDITION_TYPE, nullptr, 88, 21, 99, 211},
        {DLG_LTEXT, IDC_CONDITION_FIRST_LABEL, "Valeur de temp\xE9rature", 7, 39, 78, 8},
        {DLG_EDITTEXT, IDC_CONDITION_FIRST_VALUE, nullptr, 88, 37, 50, 12},
        {DLG_LTEXT, IDC_CONDITION_FIRST_UNIT, "\xB0 C", 142, 39, 45, 8},
        {DLG_LTEXT, IDC_CONDITION_SECOND_LABEL, "R\xE9sistance de surface", 7, 54, 78, 8},
        {DLG_EDITTEXT, IDC_CONDITION_SECOND_VALUE, nullptr, 88, 52, 50, 12},
        {DLG_LTEXT, IDC_CONDITION_SECOND_UNIT,
         "W/m\xB2.\xB0"
         "C",
         142, 54, 45, 8},
        {DLG_DEFPUSHBUTTON, IDOK, "OK", 82, 69, 50, 14},
        {DLG_PUSHBUTTON, IDCANCEL, "Annuler", 137, 69, 50, 14},
    },
};

CConditionDlg::CConditionDlg(CWnd* pParentWnd) : CDialog(CONDITION_DIALOG_TEMPLATE, pParentWnd) {}

CConditionDlg::~CConditionDlg() = default;

// Nothing is exchanged here: OnInitDialog writes the controls and OnOK reads them, so a new field
// needs code in both.
void CConditionDlg::DoDataExchange(CDataExchange* /*pDX*/) {}

BOOL CConditionDlg::OnInitDialog()
{
    // 1. The class library's initialisation; the brushes of the type list.
    CDialog::OnInitDialog();
    yellowBrush.CreateSolidBrush(TYPE_BOX_COLOUR);
    lightYellowBrush.CreateSolidBrush(TYPE_LIST_COLOUR);
    SetControlColors(GetDlgItem(IDC_CONDITION_TYPE), RGB(0, 0, 0), TYPE_BOX_COLOUR);
    SetDropDownListColors(GetDlgItem(IDC_CONDITION_TYPE), RGB(0, 0, 0), TYPE_LIST_COLOUR);

    // 2. Kind and type of the element.
    if (element) {
        ambiance = element->listFlag == CONDITION_LIST_AMBIANCES ? 1 : 0;
        type = element->type;
    }
    SetWindowText(ambiance ? "Ambiance" : "Moyenne");

    // 3. The types of the kind, the element's selected.
    if (auto* types = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CONDITION_TYPE))) {
        types->ResetContent();
        const int listFlag = ambiance ? CONDITION_LIST_AMBIANCES : CONDITION_LIST_OUTPUTS;
        // The entries go in by array order because OnTypeChanged turns an entry's index back into
        // a type through the same arrays.
        if (ambiance) {
            for (int entryType : AMBIANCE_ENTRIES)
                types->AddString(ConditionTypeName(listFlag, entryType));
        } else {
            for (int entryType : AVERAGE_ENTRIES)
                types->AddString(ConditionTypeName(listFlag, entryType));
        }
        types->SetCurSel(EntryOfType(ambiance != 0, type));
    }

    // 4. The fields of the type, then the element's values over the defaults they propose.
    ShowValueFields(type);
    if (element) {
        SetDlgItemText(IDC_CONDITION_NAME, element->name);
        // An average, like an ambiance without flux, has only its name to load.
        if (ambiance) {
            if (type == AMBIANCE_TYPE_TEMPERATURE) {
                SetDlgItemText(IDC_CONDITION_FIRST_VALUE, element->T);
            } else if (type == AMBIANCE_TYPE_EXCHANGE) {
                // For an element whose R is "0.13", ShowValueFields has just proposed "0.06" in
                // the second field; the next line puts "0.13" back over it.
                SetDlgItemText(IDC_CONDITION_FIRST_VALUE, element->T);
                SetDlgItemText(IDC_CONDITION_SECOND_VALUE, element->R);
            } else if (type == AMBIANCE_TYPE_FLUX) {
                SetDlgItemText(IDC_CONDITION_FIRST_VALUE, element->F);
            }
        }
    }
    return TRUE;
}

// A field, its label and its unit appear and disappear together. Hiding leaves the text in the
// field, and an id without a control is skipped.
void CConditionDlg::ShowField(int fieldId, int labelId, int unitId, bool shown)
{
    for (int id : {fieldId, labelId, unitId})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void CConditionDlg::ShowValueFields(int shownType)
{
    if (!ambiance) {
        ShowField(IDC_CONDITION_FIRST_VALUE, IDC_CONDITION_FIRST_LABEL, IDC_CONDITION_FIRST_UNIT, false);
        ShowField(IDC_CONDITION_SECOND_VALUE, IDC_CONDITION_SECOND_LABEL, IDC_CONDITION_SECOND_UNIT, false);
        return;
    }
    switch (shownType) {
    case AMBIANCE_TYPE_EXCHANGE:
    case AMBIANCE_TYPE_TEMPERATURE:
        // The first value is not written here, so a temperature typed under one of these two types
        // survives a switch to the other.
        ShowField(IDC_CONDITION_FIRST_VALUE, IDC_CONDITION_FIRST_LABEL, IDC_CONDITION_FIRST_UNIT, true);
        SetDlgItemText(IDC_CONDITION_FIRST_LABEL, "Temp\xE9rature");
        SetDlgItemText(IDC_CONDITION_FIRST_UNIT, "\xB0"
                                                 "C");
        if (shownType == AMBIANCE_TYPE_EXCHANGE) {
            ShowField(IDC_CONDITION_SECOND_VALUE, IDC_CONDITION_SECOND_LABEL, IDC_CONDITION_SECOND_UNIT, true);
            // The default is written each time this type is shown, so coming back to it from
            // another type replaces a resistance typed earlier.
            SetDlgItemText(IDC_CONDITION_SECOND_VALUE, DEFAULT_SURFACE_RESISTANCE);
            SetDlgItemText(IDC_CONDITION_SECOND_LABEL, "Resistance de surface");
            SetDlgItemText(IDC_CONDITION_SECOND_UNIT, "m.\xB0"
                                                      "C/W");
        } else {
            ShowField(IDC_CONDITION_SECOND_VALUE, IDC_CONDITION_SECOND_LABEL, IDC_CONDITION_SECOND_UNIT, false);
        }
        break;
    case AMBIANCE_TYPE_FLUX:
        ShowField(IDC_CONDITION_FIRST_VALUE, IDC_CONDITION_FIRST_LABEL, IDC_CONDITION_FIRST_UNIT, true);
        // The same field serves for the temperature of the other types, so its text is reset
        // rather than taken for a flux.
        SetDlgItemText(IDC_CONDITION_FIRST_VALUE, "0");
        SetDlgItemText(IDC_CONDITION_FIRST_LABEL, "Flux");
        SetDlgItemText(IDC_CONDITION_FIRST_UNIT, "W/m\xB2");
        ShowField(IDC_CONDITION_SECOND_VALUE, IDC_CONDITION_SECOND_LABEL, IDC_CONDITION_SECOND_UNIT, false);
        break;
    case AMBIANCE_TYPE_NO_FLUX:
        ShowField(IDC_CONDITION_FIRST_VALUE, IDC_CONDITION_FIRST_LABEL, IDC_CONDITION_FIRST_UNIT, false);
        ShowField(IDC_CONDITION_SECOND_VALUE, IDC_CONDITION_SECOND_LABEL, IDC_CONDITION_SECOND_UNIT, false);
        break;
    default:
        // Another type (a contact from a document) leaves the fields as they are.
        break;
    }
}

// Turns the selected index into a type through the array of the current kind: entry 2 is
// AMBIANCE_TYPE_FLUX for an ambiance but OUTPUT_TYPE_NONE for an average. With no selection
// (CB_ERR, which is negative) or an index past the array, the type stays and its fields are
// arranged again.
void CConditionDlg::OnTypeChanged()
{
    const auto* types = dynamic_cast<const CComboBox*>(GetDlgItem(IDC_CONDITION_TYPE));
    const int entry = types ? types->GetCurSel() : CB_ERR;
    if (ambiance && entry >= 0 && entry < static_cast<int>(std::size(AMBIANCE_ENTRIES)))
        type = AMBIANCE_ENTRIES[entry];
    else if (!ambiance && entry >= 0 && entry < static_cast<int>(std::size(AVERAGE_ENTRIES)))
        type = AVERAGE_ENTRIES[entry];
    ShowValueFields(type);
}

BOOL CConditionDlg::OnCmdMsg(UINT nID, int nCode)
{
    if (nID == static_cast<UINT>(IDC_CONDITION_TYPE) && static_cast<UINT>(nCode) == CBN_SELCHANGE) {
        OnTypeChanged();
        return TRUE;
    }
    // EN_UPDATE comes before the edit control draws its changed text, so a refused change can be
    // undone before it is seen.
    if (IsValueField(nID) && static_cast<UINT>(nCode) == EN_UPDATE) {
        // A value that does not read as a number would reach the data file as it stands: a
        // resistance that is no number would even become a perfect contact without a word.
        ValidateNumberField(GetDlgItem(static_cast<int>(nID)), FIELD_REAL, CONDITION_VALUE_CHARS);
        return TRUE;
    }
    return CDialog::OnCmdMsg(nID, nCode);
}

void CConditionDlg::OnOK()
{
    // Starting from a copy keeps what this dialog does not edit. A flux ambiance with F "50" that
    // is changed to the temperature type gets T from the first field and still carries F "50".
    auto copy = element ? std::make_unique<CBCondition>(*element) : std::make_unique<CBCondition>();
    CString text;
    GetDlgItemText(IDC_CONDITION_NAME, text);
    copy->name = ToNameText(text);
    copy->type = type;
    if (ambiance) {
        CString first;
        CString second;
        // Both texts are read whatever the type; the branches below use only those that belong to
        // it, so text left in a hidden field is ignored.
        GetDlgItemText(IDC_CONDITION_FIRST_VALUE, first);
        GetDlgItemText(IDC_CONDITION_SECOND_VALUE, second);
        if (type == AMBIANCE_TYPE_TEMPERATURE) {
            copy->T = first;
        } else if (type == AMBIANCE_TYPE_FLUX) {
            copy->F = first;
        } else if (type == AMBIANCE_TYPE_EXCHANGE) {
            copy->T = first;
            copy->R = second;
        }
    }
    // The result must be in place before the dialog ends, since the opener collects it once
    // DoModal has returned IDOK.
    result = std::move(copy);
    EndDialog(IDOK);
}

BOOL CConditionDlg::OnHelpInfo(HELPINFO* pHelpInfo)
{
    // A null pHelpInfo counts as being outside the fields and opens the help contents.
    if (pHelpInfo && IsHelpedField(pHelpInfo->iCtrlId)) {
        AfxWinHelp(ambiance ? HELP_AMBIANCES : HELP_AVERAGES, HELP_CONTEXT);
        return TRUE;
    }
    AfxWinHelp(0, HELP_FINDER);
    return CDialog::OnHelpInfo(pHelpInfo);
}
