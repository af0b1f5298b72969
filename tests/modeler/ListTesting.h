// Helpers of the table windows' tests: small element lists, the shown table windows found through
// the window system, their rows clicked where a user clicks them, and the modal dialogs they open
// acted on from inside their loop.
#pragma once

#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/ElementOrder.h"
#include "modeler/ElementListDlg.h"
#include "tests/modeler/DialogTesting.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/Mouse.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <string>
#include <vector>

// Brick, concrete (1.75, 2000, 1000: diffusivity 0.88), a material without density and one
// without specific heat, in this order of creation.
inline void FillMaterials(CMaterialList& materials)
{
    materials.Add(3001, 4, "Brique", "0.84", "1800", "840");
    materials.Add(3002, 7, "B\xE9ton", "1.75", "2000", "1000");
    materials.Add(3003, 9, "Vide", "0.5", "0", "1000");
    materials.Add(3004, 12, "Laine", "0.04", "30", "");
    materials.RebuildIndex();
}

// Four ambiances (one of each type, the last of a type no list has) and three averages.
inline void FillConditions(CBConditionList& conditions)
{
    conditions.AddAmbiance(4001, AMBIANCE_TYPE_EXCHANGE, 1, "Int\xE9rieur", "20", "0.13", "0");
    conditions.AddAmbiance(4002, AMBIANCE_TYPE_TEMPERATURE, 3, "Sol", "10", "0", "0");
    conditions.AddAmbiance(4003, AMBIANCE_TYPE_NO_FLUX, 6, "Sym\xE9trie", "7", "8", "9");
    conditions.AddAmbiance(4004, 9, 8, "Autre", "1", "2", "3");
    conditions.AddOutput(4001, OUTPUT_TYPE_MEAN_FLUX, 10, "Flux int", "0", "0", "0");
    conditions.AddOutput(4002, OUTPUT_TYPE_MEAN_TEMPERATURE, 11, "Temp ext", "0", "0", "0");
    conditions.AddOutput(4003, OUTPUT_TYPE_NONE, 12, "Rien", "0", "0", "0");
    conditions.RebuildIndex();
}

// The names of a list in list order, separated by ";".
template <class T> std::string NamesInOrder(const CObList& list)
{
    std::string names;
    ForEachInOrder<const T>(list, [&](const T& e) { names += std::string(e.name.GetText()) + ";"; });
    return names;
}

// Column `column` of every data row, separated by ";".
inline std::string ColumnTexts(const CTableGrid& grid, int column)
{
    std::string texts;
    for (int row = 1; row < grid.GetRowCount(); ++row)
        texts += std::string(grid.GetCellText(row, column)) + ";";
    return texts;
}

// The mode, title and help id that a layout gave its table.
inline void ExpectTable(const CTableDialog& dialog, int mode, const char* title, int helpId)
{
    EXPECT_EQ(dialog.mode, mode) << title;
    EXPECT_EQ(dialog.title, title);
    EXPECT_EQ(dialog.helpId, helpId) << title;
}

inline QPoint CellCentre(const CTableGrid& grid, int row, int column)
{
    const CRect r = grid.GetCellRect(row, column);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

inline QLineEdit* FieldOf(QWidget* window, int id)
{
    return window->findChild<QLineEdit*>(QStringLiteral("control%1").arg(id));
}

// Replaces a field's whole text as the user does: select everything, then type.
inline void RetypeField(QWidget* window, int id, const QString& text)
{
    QLineEdit* edit = FieldOf(window, id);
    ASSERT_NE(edit, nullptr) << "no field " << id;
    edit->setFocus();
    edit->selectAll();
    TypeText(edit, text);
}

inline void PressButton(QWidget* window, int id)
{
    QPushButton* button = window->findChild<QPushButton*>(QStringLiteral("control%1").arg(id));
    ASSERT_NE(button, nullptr) << "no button " << id;
    button->click();
}

// Chooses a menu entry of the window's menu bar by its text (Windows-1252), as the user does.
inline bool ChooseMenuEntry(QWidget* window, const char* entryText)
{
    const QString text = QString::fromLatin1(entryText);
    QMenuBar* bar = window->findChild<QMenuBar*>();
    if (!bar)
        return false;
    for (QAction* popup : bar->actions()) {
        if (!popup->menu())
            continue;
        for (QAction* entry : popup->menu()->actions()) {
            if (entry->text() == text) {
                entry->trigger();
                return true;
            }
        }
    }
    return false;
}

inline QWidget* ClientOf(QWidget* window)
{
    return window->findChild<QWidget*>("dialogClient");
}

// Saves a picture of a window in the tests' temporary folder; true when written.
inline bool SaveWindowPicture(QWidget* window, const std::string& name)
{
    const QImage picture = window->grab().toImage();
    return !picture.isNull() && picture.save(QString::fromStdString(testing::TempDir() + name));
}
