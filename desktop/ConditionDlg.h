// CConditionDlg: edits one ambiance or output average. The opener sets the element and runs the
// dialog modally; the element itself is never changed. On OK the result is a new condition that
// copies the element (identity included) and holds the edited name, type and values; the opener
// takes it over. Without OK there is no result.
//
// The type list offers the types of the element's kind; the value fields, their labels and units
// follow the chosen type. A value field takes only what reads as a number, at most 12 characters
// (the column of the document file): any other change is taken back at once.
#pragma once

#include "foundation/BCondition.h"
#include "platform/core/GdiObjects.h"
#include "platform/ui/Dialog.h"

#include <memory>

constexpr UINT IDD_CONDITION_DIALOG = 146;

enum ConditionControl : int {
    IDC_CONDITION_NAME = 1030,
    IDC_CONDITION_FIRST_VALUE = 1031,
    IDC_CONDITION_SECOND_VALUE = 1032,
    IDC_CONDITION_SECOND_UNIT = 1034,
    IDC_CONDITION_FIRST_UNIT = 1035,
    IDC_CONDITION_NAME_LABEL = 1037,
    IDC_CONDITION_FIRST_LABEL = 1038,
    IDC_CONDITION_SECOND_LABEL = 1039,
    IDC_CONDITION_TYPE = 1041,
    IDC_CONDITION_TYPE_LABEL = 1042,
};

// The most characters of a value field.
constexpr int CONDITION_VALUE_CHARS = 12;
// The surface resistance that a change to "Perte thermique" proposes, m2.C/W.
extern const char* const DEFAULT_SURFACE_RESISTANCE;

// 194 x 86 units, captioned by the kind of the condition when it opens.
extern const DialogTemplate CONDITION_DIALOG_TEMPLATE;

class CConditionDlg : public CDialog
{
  public:
    explicit CConditionDlg(CWnd* pParentWnd = nullptr);
    ~CConditionDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Over the name, the type or a value: 12008 for an ambiance, 12009 for an average; elsewhere
    // the help contents, then the default processing.
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override;

    // The result, taken over by the opener; null until OK.
    std::unique_ptr<CBCondition> TakeResult() { return std::move(result); }

    int ambiance = 0;               // 1 when the element is an ambiance
    int type = 0;                   // the type being edited
    CBCondition* element = nullptr; // the condition to edit, not owned
    std::unique_ptr<CBCondition> result;
    CBrush yellowBrush;
    CBrush lightYellowBrush;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCmdMsg(UINT nID, int nCode) override;

  private:
    // Shows, labels and hides the value fields for a type.
    void ShowValueFields(int shownType);
    void ShowField(int fieldId, int labelId, int unitId, bool shown);
    void OnTypeChanged();
};
