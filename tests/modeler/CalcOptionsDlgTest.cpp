/*
 * Drives the mesh options dialog through its controls and checks what it shows and what it hands
 * back. Tests fill meshType and meshLevel before the dialog opens, because those members seed the
 * radio buttons and the slider. Some tests then just create the window and read it, while others
 * run it modally, with a lambda that acts on the controls and closes it through OK or Cancel. The
 * members are read again afterwards: OK must have replaced them, Cancel must have left them alone.
 */
#include "modeler/CalcOptionsDlg.h"

#include "platform/ui/Button.h"
#include "platform/ui/SliderCtrl.h"
#include "tests/desktop/DialogTesting.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QSlider>

#include <string>

namespace
{

// Gives null if the control is missing or isn't a CSliderCtrl; callers dereference the result
// directly, so the dialog must already be created.
CSliderCtrl* Slider(const CCalcOptionsDlg& dialog)
{
    return dynamic_cast<CSliderCtrl*>(dialog.GetDlgItem(IDC_MESH_LEVEL_SLIDER));
}

// Moves the thumb as the user does, one step at a time.
void MoveTo(const CCalcOptionsDlg& dialog, int position)
{
    // The target must lie within the slider's range: the position stops at the ends, so a target
    // of 9 on a 0 to 8 slider would keep the first loop running forever.
    QSlider* slider = Slider(dialog)->GetSlider();
    while (slider->sliderPosition() < position)
        slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    while (slider->sliderPosition() > position)
        slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
}

} // namespace

TEST(CalcOptionsDlg, LevelNames)
{
    // Accented letters are single Latin-1 bytes. A hex escape takes in all hex digits that follow,
    // so a letter from a to f right after one would need a split literal. The table must hold
    // MESH_LEVEL_MAX + 1 names, as the loop indexes it up to that level.
    const char* const want[] = {"Minimum",     "Tr\xE8s Grossier", "Grossier",           "Moyen",  "Fin",
                                "Tr\xE8s fin", "Raffin\xE9",       "Tr\xE8s Raffin\xE9", "Maximum"};
    for (int level = 0; level <= MESH_LEVEL_MAX; ++level)
        EXPECT_STREQ(MeshLevelName(level), want[level]) << level;
    EXPECT_STREQ(MeshLevelName(-1), "");
    EXPECT_STREQ(MeshLevelName(9), "");
}

TEST(CalcOptionsDlg, OpensOnTheGivenTypeAndLevel)
{
    // Type 5 shows that a nonzero type other than 1 also selects the automatic button; only 0
    // selects the manual one.
    const struct {
        int type;
        int level;
        bool automatic;
        int position;
        const char* name;
    } cases[] = {
        {1, 3, true, 3, "Moyen"},
        {0, 0, false, 0, "Minimum"},
        {5, 8, true, 8, "Maximum"},
        {0, 12, false, 8, "Maximum"}, // a level beyond the range stands at its end
    };
    for (const auto& c : cases) {
        CCalcOptionsDlg dialog;
        dialog.meshType = c.type;
        dialog.meshLevel = c.level;
        // Later checks read child controls, so a failed creation has to end the test here.
        ASSERT_TRUE(dialog.Create());
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, "Options de calcul");
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_MESH_AUTOMATIC) == BST_CHECKED, c.automatic) << c.type;
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_MESH_MANUAL) == BST_CHECKED, !c.automatic) << c.type;
        EXPECT_EQ(Slider(dialog)->GetPos(), c.position) << c.level;
        EXPECT_EQ(Slider(dialog)->GetRangeMin(), 0);
        EXPECT_EQ(Slider(dialog)->GetRangeMax(), MESH_LEVEL_MAX);
        EXPECT_EQ(Slider(dialog)->GetSlider()->tickInterval(), 1);
        EXPECT_EQ(Slider(dialog)->GetSlider()->tickPosition(), QSlider::TicksAbove);
        EXPECT_EQ(TextOf(dialog, IDC_MESH_LEVEL_NAME), c.name) << c.level;
        EXPECT_EQ(TextOf(dialog, IDC_MESH_LEVEL_LABEL), "Maillage :");
    }
}

TEST(CalcOptionsDlg, TheSliderNamesItsLevelAndOKReturnsTheEditedValues)
{
    CCalcOptionsDlg dialog;
    dialog.meshType = 1;
    dialog.meshLevel = 3;
    const int answer = RunModal(dialog, [&] {
        // From 3 this takes three steps up, and the name must follow the thumb while the dialog is
        // still open.
        MoveTo(dialog, 6);
        EXPECT_EQ(TextOf(dialog, IDC_MESH_LEVEL_NAME), "Raffin\xE9");
        MoveTo(dialog, 1);
        EXPECT_EQ(TextOf(dialog, IDC_MESH_LEVEL_NAME), "Tr\xE8s Grossier");
        // Going back to 6 leaves the slider away from both the opening level 3 and the last
        // checked level 1, so the 6 read after OK can only come from the final position.
        MoveTo(dialog, 6);
        Control<QRadioButton>(dialog, IDC_MESH_MANUAL)->click();
        // The cast gives both sides the same unsigned type. Clicking one radio button must clear
        // the other.
        EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_MESH_AUTOMATIC), static_cast<UINT>(BST_UNCHECKED));
        EXPECT_EQ(dialog.meshLevel, 3) << "nothing is taken before OK";
        Press(dialog, IDOK);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(dialog.meshType, 0);
    EXPECT_EQ(dialog.meshLevel, 6);

    // The opposite switch, from 0 to 1, with the slider untouched: level 2 has to survive OK
    // unchanged.
    CCalcOptionsDlg automatic;
    automatic.meshType = 0;
    automatic.meshLevel = 2;
    EXPECT_EQ(RunModal(automatic,
                       [&] {
                           Control<QRadioButton>(automatic, IDC_MESH_AUTOMATIC)->click();
                           Press(automatic, IDOK);
                       }),
              IDOK);
    EXPECT_EQ(automatic.meshType, 1);
    EXPECT_EQ(automatic.meshLevel, 2);
}

TEST(CalcOptionsDlg, CancelReturnsTheGivenValues)
{
    CCalcOptionsDlg dialog;
    dialog.meshType = 1;
    dialog.meshLevel = 4;
    const int answer = RunModal(dialog, [&] {
        // Both controls are changed first, so 1 and 4 coming back shows that the edits were
        // dropped.
        MoveTo(dialog, 7);
        Control<QRadioButton>(dialog, IDC_MESH_MANUAL)->click();
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(dialog.meshType, 1);
    EXPECT_EQ(dialog.meshLevel, 4);
}

TEST(CalcOptionsDlg, HelpOpensItsContext)
{
    CCalcOptionsDlg dialog;
    ASSERT_TRUE(dialog.Create());
    for (int control : {0, static_cast<int>(IDC_MESH_LEVEL_SLIDER), static_cast<int>(IDOK)}) {
        // A new recorder for each pass keeps the expected count at one; the size is asserted
        // before the first request is indexed.
        RecordingHelp help;
        AskHelp(dialog, control);
        ASSERT_EQ(help.requests.size(), 1u) << control;
        EXPECT_EQ(help.requests[0], std::make_pair(DWORD(12003), static_cast<UINT>(HELP_CONTEXT)));
    }
}

TEST(CalcOptionsDlg, Picture)
{
    // The level's name beside its label, both mesh types with the mark on the one in use, the
    // group titles and the buttons.
    const struct {
        int meshType, meshLevel;
    } cases[] = {{1, 3}, {0, 6}};
    for (const auto& c : cases) {
        const std::string name = "type " + std::to_string(c.meshType) + ", level " + std::to_string(c.meshLevel);
        CCalcOptionsDlg dialog;
        dialog.meshType = c.meshType;
        dialog.meshLevel = c.meshLevel;
        // The picture's name carries only the type, so two cases with the same type would share
        // one file name.
        const QImage picture = ShownPicture(dialog, "calc_options_dialog_" + std::to_string(c.meshType) + ".png");
        ASSERT_FALSE(picture.isNull()) << name;
        ExpectWritten(picture, ControlRect(dialog, IDC_MESH_LEVEL_NAME), name + ": " + MeshLevelName(c.meshLevel));
        ExpectWritten(picture, ControlRect(dialog, IDC_MESH_LEVEL_LABEL), name + ": Maillage :");
        ExpectTextsWritten(
            picture, dialog,
            {"Manuel (R\xE9gulier)", "Automatique", "Type de maillage", "Raffinement du maillage", "OK", "Annuler"},
            name + ": ");
        // The radio mark: the square at the left of the button.
        const auto mark = [&](int id) {
            // The side is the button's height: a button 120 wide and 20 high gives a 20 by 20
            // square, which leaves out most of the caption.
            const QRect button = ControlRect(dialog, id);
            return CountInk(picture, QRect(button.topLeft(), QSize(button.height(), button.height())));
        };
        const int marked = c.meshType ? IDC_MESH_AUTOMATIC : IDC_MESH_MANUAL;
        const int other = c.meshType ? IDC_MESH_MANUAL : IDC_MESH_AUTOMATIC;
        // Comparing the two squares avoids a fixed ink threshold: both hold an outline, and the
        // selected one must hold more.
        EXPECT_GT(mark(marked), mark(other)) << name;
    }
}
