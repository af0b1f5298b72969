/*
 * Drives the slider, drop-down list, radio buttons and static text of one dialog and checks what
 * its handlers hear. OptionsDialog prepares its controls in OnInitDialog and writes commands and
 * scrolls as short strings into one list, so a test can compare both content and order. Changes
 * the user makes are imitated through the Qt widgets or Click, while changes made by the program
 * go through the control classes. Help requests are kept in a separate list.
 */
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/SliderCtrl.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <string>
#include <vector>

namespace
{

const DialogTemplate OPTIONS_TEMPLATE{
    902,
    "Options",
    "MS Sans Serif",
    8,
    134,
    127,
    {
        {DLG_GROUPBOX, 1070, "Type", 7, 7, 120, 40},
        {DLG_AUTORADIOBUTTON, 1056, "Manuel", 14, 18, 100, 10},
        {DLG_AUTORADIOBUTTON, 1059, "Automatique", 14, 31, 100, 10},
        {DLG_SLIDER, 1058, nullptr, 14, 55, 100, 20, TBS_AUTOTICKS | TBS_TOP},
        {DLG_LTEXT, 1063, "", 14, 80, 100, 8},
        {DLG_COMBOBOX, 1041, nullptr, 14, 92, 100, 211},
        {DLG_EDITTEXT, 1030, nullptr, 14, 108, 60, 12},
    },
};

class OptionsDialog : public CDialog
{
  public:
    OptionsDialog() : CDialog(OPTIONS_TEMPLATE) {}

    int level = 3;
    std::vector<std::string> events;
    std::vector<int> helpControls;

  protected:
    // The range and the list entries are set before the base call, which loads the members into
    // the controls; position 3 then meets a slider that already runs from 0 to 8.
    BOOL OnInitDialog() override
    {
        auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(1058));
        slider->SetRange(0, 8);
        auto* types = static_cast<CComboBox*>(GetDlgItem(1041));
        types->AddString("Perte thermique");
        // The literal is split because e is a hexadecimal digit: written together, \xE9e would be
        // read as one longer escape.
        types->AddString("Temp\xE9rature impos\xE9"
                         "e");
        types->SetCurSel(1);
        // The arguments are the first and last button of the group, then the one to check.
        CheckRadioButton(1056, 1059, 1059);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Slider(pDX, 1058, level); }
    // TRUE reports the command as handled.
    BOOL OnCmdMsg(UINT nID, int nCode) override
    {
        events.push_back("command " + std::to_string(nID) + " " + std::to_string(nCode));
        return TRUE;
    }
    // The entry holds the scroll code, the position and the identifier of the control that moved.
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar) override
    {
        events.push_back("scroll " + std::to_string(nSBCode) + " " + std::to_string(nPos) + " " +
                         std::to_string(pScrollBar->GetDlgCtrlID()));
    }
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override
    {
        helpControls.push_back(pHelpInfo->iCtrlId);
        return TRUE;
    }
};

} // namespace

TEST(DialogControls, TrackbarExchangesItsPositionAndReportsMoves)
{
    OptionsDialog dialog;
    dialog.Create();
    auto* slider = static_cast<CSliderCtrl*>(dialog.GetDlgItem(1058));
    EXPECT_EQ(slider->GetPos(), 3);
    EXPECT_EQ(slider->GetRangeMax(), 8);
    EXPECT_EQ(slider->GetSlider()->tickPosition(), QSlider::TicksAbove);
    EXPECT_TRUE(dialog.events.empty()) << "positions set by the program are not reported";

    // triggerAction moves the slider the way a key or a click would, so these moves are reported.
    slider->GetSlider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    slider->GetSlider()->triggerAction(QAbstractSlider::SliderToMaximum);
    // From 3, a single step gives code 1 at position 4, and the jump to the end gives code 7 at
    // position 8.
    const std::vector<std::string> want = {"scroll 1 4 1058", "scroll 7 8 1058"};
    EXPECT_EQ(dialog.events, want);
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.level, 8);
    // 12 is above the range of 0 to 8 and is brought back to 8.
    slider->SetPos(12);
    EXPECT_EQ(slider->GetPos(), 8) << "kept inside the range";
}

TEST(DialogControls, DropDownListNotifiesTheUsersChoiceOnly)
{
    OptionsDialog dialog;
    dialog.Create();
    auto* types = static_cast<CComboBox*>(dialog.GetDlgItem(1041));
    EXPECT_EQ(types->GetCount(), 2);
    EXPECT_EQ(types->GetCurSel(), 1);
    CString text;
    types->GetLBText(1, text);
    EXPECT_EQ(text, "Temp\xE9rature impos\xE9"
                    "e");
    // The program side works with Windows-1252 bytes and the widget with Unicode, so this shows
    // that the text was converted on the way in.
    EXPECT_EQ(types->GetComboBox()->itemText(1), QString::fromUtf8("Température imposée"));
    EXPECT_TRUE(dialog.events.empty());

    // The user's choice, as the open list reports it.
    types->GetComboBox()->setCurrentIndex(0);
    // In Qt, setCurrentIndex does not emit activated, which is kept for a choice by the user, so
    // the test emits it itself.
    emit types->GetComboBox()->activated(0);
    ASSERT_EQ(dialog.events.size(), 1u);
    // The last number is the notification code, CBN_SELCHANGE.
    EXPECT_EQ(dialog.events[0], "command 1041 1");
    // With two entries, index 5 is out of range: the call fails and also clears the selection.
    EXPECT_EQ(types->SetCurSel(5), CB_ERR);
    EXPECT_EQ(types->GetCurSel(), CB_ERR);
    types->ResetContent();
    EXPECT_EQ(types->GetCount(), 0);
    // The height of 211 in the template is the depth of the opened list, so the closed box must
    // not take it.
    EXPECT_LT(types->GetWidget()->height(), 40) << "the closed box, not the open list's depth";
}

TEST(DialogControls, RadioButtonsAndItemTexts)
{
    OptionsDialog dialog;
    dialog.Create();
    EXPECT_EQ(dialog.IsDlgButtonChecked(1059), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(dialog.IsDlgButtonChecked(1056), static_cast<UINT>(BST_UNCHECKED));
    dialog.CheckRadioButton(1056, 1059, 1056);
    EXPECT_EQ(dialog.IsDlgButtonChecked(1056), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(dialog.IsDlgButtonChecked(1059), static_cast<UINT>(BST_UNCHECKED));
    // Click acts like the user: it checks this button, clears the other one in the group and sends
    // a command, whose code 0 is BN_CLICKED.
    static_cast<CButton*>(dialog.GetDlgItem(1059))->Click();
    EXPECT_EQ(dialog.IsDlgButtonChecked(1056), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(dialog.events.back(), "command 1059 0");

    dialog.SetDlgItemText(1063, "Raffin\xE9");
    CString text;
    // Six plain letters and one accented letter make 7, since Windows-1252 uses one byte for each;
    // UTF-8 would need 8.
    EXPECT_EQ(dialog.GetDlgItemText(1063, text), 7);
    EXPECT_EQ(text, "Raffin\xE9");
    CString group;
    dialog.GetDlgItem(1070)->GetWindowText(group);
    EXPECT_EQ(group, "Type");
}

TEST(DialogControls, HelpKeyNamesTheControlWithTheFocus)
{
    OptionsDialog dialog;
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    QWidget* edit = dialog.GetDlgItem(1030)->GetWidget();
    dialog.GetDlgItem(1030)->SetFocus();
    ASSERT_EQ(dialog.GetWidget()->focusWidget(), edit);
    // F1 goes to the edit control, yet the request reaches the dialog's OnHelpInfo with that
    // control's identifier.
    PressKey(edit, Qt::Key_F1);
    dialog.SendMessage(WM_HELP, 0, 0); // a request without details is about the window
    const std::vector<int> want = {1030, 0};
    EXPECT_EQ(dialog.helpControls, want);
}
