/*
 * Creates a dialog from a template whose three labels share the id IDC_STATIC, and checks that
 * sharing it loses none of them. The labels exist as child widgets, but a lookup by that id gives
 * null, while a control with its own id is found.
 */
#include "platform/ui/Dialog.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace
{

const DialogTemplate LABELS_TEMPLATE{
    903,
    "Labels",
    "MS Sans Serif",
    8,
    120,
    60,
    {
        {DLG_LTEXT, IDC_STATIC, "Origine en X", 7, 8, 52, 8},
        {DLG_EDITTEXT, 1061, nullptr, 62, 6, 42, 12},
        {DLG_LTEXT, IDC_STATIC, "mm", 108, 8, 14, 8},
        {DLG_LTEXT, IDC_STATIC, "Origine en Y", 7, 22, 52, 8},
        {DLG_COMBOBOX, 1041, nullptr, 62, 20, 42, 100},
    },
};

} // namespace

TEST(DialogLabels, LabelsWithoutAnIdAllStayAndNoneIsLookedUp)
{
    CDialog dialog(LABELS_TEMPLATE);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItem(IDC_STATIC), nullptr);
    ASSERT_NE(dialog.GetDlgItem(1061), nullptr);
    QStringList texts;
    for (const QLabel* label : dialog.GetWidget()->findChildren<QLabel*>())
        texts << label->text();
    // Sorting makes the comparison independent of child order; capitals sort before "mm".
    texts.sort();
    EXPECT_EQ(texts, QStringList({"Origine en X", "Origine en Y", "mm"}));
    EXPECT_TRUE(dialog.DestroyWindow());
}
