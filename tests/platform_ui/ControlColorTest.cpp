/*
 * Checks that text and background colours given to dialog controls arrive in the Qt palettes of
 * their widgets. One call colours the face of a control and another the list that a drop-down
 * opens, and the palettes are read back to show which widget took which colour. The dialog has to
 * be created first, because the controls are looked up in it by identifier.
 */
#include "platform/ui/ControlColor.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace
{

const DialogTemplate COLOURS_TEMPLATE{
    904,
    "Colours",
    "MS Sans Serif",
    8,
    100,
    40,
    {{DLG_EDITTEXT, 1061, nullptr, 7, 6, 42, 12}, {DLG_COMBOBOX, 1041, nullptr, 7, 22, 60, 100}},
};

} // namespace
TEST(ControlColours, FaceAndOpenListTakeTheirColours)
{
    CDialog dialog(COLOURS_TEMPLATE);
    ASSERT_TRUE(dialog.Create());
    // The text colour comes first, then the background. Different pairs for face and list reveal a
    // mix-up between the two.
    SetControlColors(dialog.GetDlgItem(1041), RGB(0, 0, 0), RGB(255, 255, 0));
    SetDropDownListColors(dialog.GetDlgItem(1041), RGB(10, 20, 30), RGB(240, 240, 100));
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(1041))->GetComboBox();
    EXPECT_EQ(combo->palette().color(QPalette::Button), QColor(255, 255, 0));
    EXPECT_EQ(combo->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
    EXPECT_EQ(combo->view()->palette().color(QPalette::Base), QColor(240, 240, 100));
    EXPECT_EQ(combo->view()->palette().color(QPalette::Text), QColor(10, 20, 30));

    // An edit control takes the face colours; the open-list colours concern drop-down lists only.
    QLineEdit* edit = static_cast<QLineEdit*>(dialog.GetDlgItem(1061)->GetWidget());
    const QColor before = edit->palette().color(QPalette::Base);
    SetDropDownListColors(dialog.GetDlgItem(1061), RGB(0, 0, 0), RGB(1, 2, 3));
    EXPECT_EQ(edit->palette().color(QPalette::Base), before);
    SetControlColors(dialog.GetDlgItem(1061), RGB(0, 0, 0), RGB(200, 220, 240));
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(200, 220, 240));
    // There is no result to compare for a null control; the call only has to return.
    SetControlColors(nullptr, RGB(0, 0, 0), RGB(1, 2, 3));
}
