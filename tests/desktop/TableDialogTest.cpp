/*
 * Fills a table dialog with a small material list, sends it clicks, commands and menu choices, and
 * checks the grid, the layout and the answer. FillList sets the mode and the cells before Create,
 * which fits the window to them. Mouse events go to the client widget at points computed from the
 * grid's cell rectangles, and commands go in as WM_COMMAND messages. The selection lives in the
 * grid's row lines, where Names reads it together with the row order, and edit requests end in
 * RecordingTable.
 */
#include "desktop/TableDialog.h"

#include "desktop/TableResources.h"
#include "platform/ui/Help.h"
#include "tests/support/Mouse.h"
#include "tests/support/Pictures.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

namespace
{

// A table dialog that records the rows it is asked to edit.
class RecordingTable : public CTableDialog
{
  public:
    // Row and column of each request, in the order in which they came.
    std::vector<std::pair<int, int>> edited;

    // Double clicks and the edit command both end here. The override only takes a note, so no
    // editing window opens during a test.
    void EditRow(int row, int column) override { edited.emplace_back(row, column); }
};

// A material list as the modeler fills one: swatch, name, conductivity, a check box.
void FillList(CTableDialog& dialog, int mode = TABLE_MATERIAL_LIST)
{
    dialog.mode = mode;
    dialog.title = "Liste des Mat\xE9riaux";
    CTableGrid& grid = *dialog.GetGrid();
    // Row 0 is the header, so the three materials are in rows 1 to 3. The sizes come first because
    // the cells and column lines written below must exist.
    grid.SetRowCount(4);
    grid.SetColumnCount(4);
    const char* headers[] = {"Couleur", "Nom", "Conductivit\xE9\n(W/m.K)", "Vu"};
    const int widths[] = {60, 170, 80, 40};
    for (int j = 0; j < 4; ++j) {
        grid.Cell(0, j).text = headers[j];
        grid.columnLines[j].size = widths[j];
    }
    grid.verticalRules = 0;
    grid.frame = 1;
    const char* names[] = {"Brique", "B\xE9ton", "Laine de verre"};
    const char* values[] = {"0.84", "1.75", "0.04"};
    const COLORREF colours[] = {RGB(200, 100, 50), RGB(20, 160, 90), RGB(90, 90, 220)};
    // Row i shows entry i - 1 of the arrays, which have no header entry.
    for (int i = 1; i < 4; ++i) {
        grid.Cell(i, 0).kind = CELL_SWATCH;
        grid.Cell(i, 0).colour = colours[i - 1];
        grid.Cell(i, 1).kind = CELL_TEXT;
        grid.Cell(i, 1).text = names[i - 1];
        grid.Cell(i, 2).kind = CELL_TEXT;
        grid.Cell(i, 2).text = values[i - 1];
        grid.Cell(i, 3).kind = CELL_CHECK_BOX;
        // Rows 1 and 3 start ticked and row 2 does not; the tests on toggling count on this.
        grid.Cell(i, 3).mark = i != 2;
    }
}

QWidget* Client(CTableDialog& dialog)
{
    return dialog.GetClientWidget();
}

QPoint CentreOf(const CTableGrid& grid, int row, int column)
{
    // The rectangle is in client coordinates, the ones in which the mouse events are sent. Aiming
    // at the middle keeps a click away from the rules between cells.
    const CRect r = grid.GetCellRect(row, column);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

QPushButton* Button(CTableDialog& dialog, int id)
{
    // The buttons are found by object name, such as "control1" for IDOK and "control2" for
    // IDCANCEL. The answer is null if there is no such button, and the callers use it unchecked.
    return dialog.GetWidget()->findChild<QPushButton*>(("control" + std::to_string(id)).c_str());
}

void Command(CTableDialog& dialog, UINT id)
{
    // The id goes in the low word and 0 in the high word, as a menu choice sends it. SendMessage
    // returns after the command was handled, so a test can check its effect on the next line.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

// Puts order and selection in one string: "Brique;B\xE9ton*;Laine de verre;" means that row 2 is
// selected. Starting at row 1 leaves out the header.
std::string Names(const CTableGrid& grid)
{
    std::string out;
    for (int i = 1; i < grid.GetRowCount(); ++i)
        out += std::string(grid.GetCellText(i, 1)) + (grid.rowLines[i].selected ? "*" : "") + ";";
    return out;
}

// Records nothing until it is installed with SetHelpService, and it must be taken out again before
// it is destroyed.
struct RecordingHelp : CHelpService {
    std::vector<std::pair<DWORD, UINT>> requests;
    void WinHelp(DWORD dwData, UINT nCmd) override { requests.emplace_back(dwData, nCmd); }
};

} // namespace

TEST(TableDialog, FitsItselfToTheGridWithTheButtonsBelow)
{
    CTableDialog dialog;
    FillList(dialog);
    // FillList gave this column 170, so a smaller size after Create can only come from the
    // fitting.
    dialog.GetGrid()->columnLines[1].autoSize = 1;
    ASSERT_TRUE(dialog.Create());
    const CTableGrid& grid = *dialog.GetGrid();
    EXPECT_LT(grid.columnLines[1].size, 170) << "the auto-size column took its contents' width";

    // The table starts at (3, 3) in the client area, so taking 3 off its bottom right corner gives
    // its width and height.
    const int width = grid.GetBottomRight().x - 3;
    const int height = grid.GetBottomRight().y - 3;
    // A header of 43 and three rows of 19 make 100.
    EXPECT_EQ(height, 43 + 3 * 19);
    CRect client;
    dialog.GetClientRect(&client);
    // A margin of 3 on each side adds 6, and the strip for the buttons adds 28: a table 100 high
    // needs a client area of 134.
    EXPECT_EQ(client, CRect(0, 0, width + 6, height + 6 + 28));
    // The button ends where the table ends, at 3 + width. For a table 100 high it begins at 109, 6
    // below the table, and ends at 131, 3 above the bottom of the client area.
    EXPECT_EQ(Button(dialog, IDCANCEL)->geometry(), QRect(3 + width - 59, height + 9, 59, 22));
    // 64 further left is the button's width of 59 and a gap of 5.
    EXPECT_EQ(Button(dialog, IDOK)->geometry(), QRect(3 + width - 59 - 64, height + 9, 59, 22));
    EXPECT_FALSE(Button(dialog, IDOK)->isHidden());
    EXPECT_EQ(Button(dialog, IDCANCEL)->text(), "Annuler");
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, "Liste des Mat\xE9riaux");
}

TEST(TableDialog, AReadOnlyTableShowsOneCloseButtonAtTheRightEnd)
{
    CTableDialog dialog;
    FillList(dialog, TABLE_RESULTS);
    // Comes after FillList, since its effect depends on the mode, and before Create, which lays
    // out the buttons.
    dialog.SetReadOnly();
    EXPECT_FALSE(dialog.GetGrid()->editable);
    EXPECT_FALSE(dialog.maySave);
    dialog.Create();
    const int width = dialog.GetGrid()->GetBottomRight().x - 3;
    EXPECT_TRUE(Button(dialog, IDOK)->isHidden());
    EXPECT_EQ(Button(dialog, IDCANCEL)->text(), "Fermer");
    // right() of a QRect is the last pixel inside it, left + width - 1, hence the + 1. With OK
    // hidden, the one button still ends flush with the table.
    EXPECT_EQ(Button(dialog, IDCANCEL)->geometry().right() + 1, 3 + width);

    // Other modes are left as they are.
    CTableDialog list;
    FillList(list, TABLE_AMBIANCE_LIST);
    list.SetReadOnly();
    EXPECT_TRUE(list.GetGrid()->editable);
    EXPECT_TRUE(list.maySave);
}

TEST(TableDialog, PalettesAreFittedByTheirBuilderWithoutButtons)
{
    CTableDialog dialog;
    FillList(dialog, TABLE_MATERIAL_PALETTE);
    dialog.Create();
    CRect before;
    dialog.GetClientRect(&before);
    EXPECT_FALSE(Button(dialog, IDOK)->isHidden()) << "initialisation leaves a palette as its template made it";

    dialog.FitToGrid();
    const CIntPoint2D corner = dialog.GetGrid()->GetBottomRight();
    CRect client;
    dialog.GetClientRect(&client);
    // Only the margin of 3 on each side is added; the 28 for a button strip is missing, as the
    // buttons are now hidden.
    EXPECT_EQ(client, CRect(0, 0, corner.x - 3 + 6, corner.y - 3 + 6));
    EXPECT_TRUE(Button(dialog, IDOK)->isHidden());
    EXPECT_TRUE(Button(dialog, IDCANCEL)->isHidden());
}

TEST(TableDialog, ClicksSelectToggleAndPressThroughTheHitTest)
{
    RecordingTable dialog;
    FillList(dialog);
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    CTableGrid& grid = *dialog.GetGrid();
    QWidget* client = Client(dialog);

    // Any text cell will do for selecting: this click falls on the name, the next one on the
    // conductivity.
    ClickLeft(client, CentreOf(grid, 2, 1));
    EXPECT_EQ(Names(grid), "Brique;B\xE9ton*;Laine de verre;");
    ClickLeft(client, CentreOf(grid, 3, 2));
    EXPECT_EQ(Names(grid), "Brique;B\xE9ton;Laine de verre*;") << "one selected row only";

    // A check box of an unselected row toggles without selecting.
    ClickLeft(client, CentreOf(grid, 1, 3));
    EXPECT_FALSE(grid.Cell(1, 3).mark);
    EXPECT_EQ(dialog.GetSelectedRow(), 3);
    // A click on the selected row deselects it, even on its check box, which keeps its mark.
    ClickLeft(client, CentreOf(grid, 3, 3));
    EXPECT_EQ(dialog.GetSelectedRow(), -1);
    EXPECT_TRUE(grid.Cell(3, 3).mark);

    // Outside the table nothing changes.
    ClickLeft(client, QPoint(grid.GetBottomRight().x + 1, 60));
    ClickLeft(client, QPoint(50, 2));
    EXPECT_EQ(Names(grid), "Brique;B\xE9ton;Laine de verre;");
    EXPECT_TRUE(dialog.edited.empty());

    // A header button stays down while the mouse button is held.
    PressLeft(client, CentreOf(grid, 0, 2));
    EXPECT_TRUE(grid.Cell(0, 2).pushed);
    ReleaseLeft(client, CentreOf(grid, 0, 2));
    EXPECT_FALSE(grid.Cell(0, 2).pushed);
    EXPECT_EQ(dialog.GetSelectedRow(), -1);
}

TEST(TableDialog, ATableThatIsNotEditableSelectsNothingButTogglesItsBoxes)
{
    CTableDialog dialog;
    FillList(dialog);
    // This flag stops the selection only; the box in row 2, which starts clear, is still ticked by
    // the click below.
    dialog.GetGrid()->editable = 0;
    dialog.Create();
    CTableGrid& grid = *dialog.GetGrid();
    ClickLeft(Client(dialog), CentreOf(grid, 1, 1));
    EXPECT_EQ(dialog.GetSelectedRow(), -1);
    ClickLeft(Client(dialog), CentreOf(grid, 2, 3));
    EXPECT_TRUE(grid.Cell(2, 3).mark);
}

TEST(TableDialog, DoubleClicksEditDataRowsOnly)
{
    RecordingTable dialog;
    FillList(dialog);
    dialog.Create();
    CTableGrid& grid = *dialog.GetGrid();
    // A header cell has no material to edit, so a double click there must not ask for one.
    DoubleClickLeft(Client(dialog), CentreOf(grid, 0, 1));
    EXPECT_TRUE(dialog.edited.empty()) << "the header row";
    DoubleClickLeft(Client(dialog), CentreOf(grid, 2, 2));
    ASSERT_EQ(dialog.edited.size(), 1u);
    EXPECT_EQ(dialog.edited[0], std::make_pair(2, 2));
    EXPECT_EQ(dialog.GetSelectedRow(), 2) << "the first click of the double click selected the row";
    // Outside the table there is no cell to name, so the count stays at 1.
    DoubleClickLeft(Client(dialog), QPoint(grid.GetBottomRight().x + 2, 60));
    EXPECT_EQ(dialog.edited.size(), 1u) << "outside the table";
}

TEST(TableDialog, RowCommandsMoveAndEditTheSelectedRow)
{
    ScriptedMessageBoxes boxes;
    RecordingTable dialog;
    FillList(dialog);
    // A height that differs from the other rows lets the test follow this row when it moves.
    dialog.GetGrid()->rowLines[3].size = 25;
    dialog.Create();
    CTableGrid& grid = *dialog.GetGrid();

    dialog.SelectRow(2);
    // Rows 2 and 3 change places and the selection moves along, so that repeating the command
    // keeps moving the same material.
    Command(dialog, ID_TABLE_MOVE_DOWN);
    EXPECT_EQ(Names(grid), "Brique;Laine de verre;B\xE9ton*;");
    EXPECT_EQ(grid.rowLines[2].size, 25) << "the height goes with the row";
    Command(dialog, ID_TABLE_MOVE_DOWN);
    EXPECT_EQ(Names(grid), "Brique;Laine de verre;B\xE9ton*;") << "the last row stays last";

    dialog.SelectRow(1);
    Command(dialog, ID_TABLE_MOVE_UP);
    EXPECT_EQ(Names(grid), "Brique*;Laine de verre;B\xE9ton;") << "nothing goes above the header";
    dialog.SelectRow(3);
    Command(dialog, ID_TABLE_MOVE_UP);
    EXPECT_EQ(Names(grid), "Brique;B\xE9ton*;Laine de verre;");
    EXPECT_TRUE(boxes.boxes.empty());

    Command(dialog, ID_TABLE_EDIT);
    ASSERT_EQ(dialog.edited.size(), 1u);
    // A command points at no cell, so the column is 0; a double click passes the column that was
    // clicked.
    EXPECT_EQ(dialog.edited[0], std::make_pair(2, 0));
    dialog.SelectRow(3);
    Command(dialog, ID_TABLE_EDIT);
    EXPECT_EQ(dialog.edited.back(), std::make_pair(3, 0)) << "the last row can be edited";

    // Without a selected row every row command only says so.
    grid.rowLines[3].selected = 0;
    const std::string before = Names(grid);
    for (UINT id : {ID_TABLE_MOVE_DOWN, ID_TABLE_MOVE_UP, ID_TABLE_EDIT})
        Command(dialog, id);
    EXPECT_EQ(Names(grid), before);
    EXPECT_EQ(dialog.edited.size(), 2u);
    // Three commands, three boxes: each one reports the missing selection and changes nothing, as
    // the unchanged names and edit count show.
    ASSERT_EQ(boxes.boxes.size(), 3u);
    for (const auto& box : boxes.boxes) {
        // The literal is split because a hex escape takes every hex digit that follows: "\xE9e" in
        // one piece would be read as the single escape E9E.
        EXPECT_EQ(box.text, "Aucune ligne selectionn\xE9"
                            "e ...");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
        EXPECT_TRUE(box.owned);
    }
}

TEST(TableDialog, SelectingIgnoresTheHeaderAndRowsOutsideTheTable)
{
    CTableDialog dialog;
    FillList(dialog);
    // Nothing here needs a window: the selection is kept in the grid, so it works before Create.
    EXPECT_EQ(dialog.GetSelectedRow(), -1) << "nothing is selected before a click";
    dialog.SelectRow(0);
    // With four rows the last index is 3, so 4 is the first one outside the table.
    dialog.SelectRow(4);
    dialog.SelectRow(-1);
    EXPECT_EQ(dialog.GetSelectedRow(), -1);
}

TEST(TableDialog, MenuAndContextMenuCommandsReachTheTable)
{
    RecordingTable dialog;
    FillList(dialog);
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    ASSERT_NE(dialog.GetMenu(), nullptr);
    EXPECT_EQ(dialog.GetMenu()->GetMenuItemCount(), 3u);
    // The dialog offers the menu it finds in contextMenu; here the test lends it the second
    // submenu of its own menu bar.
    dialog.contextMenu = dialog.GetMenu()->GetSubMenu(1);
    dialog.SelectRow(1);

    // The hook answers for the user with "move down", so no popup opens to wait for a choice. It
    // is shared by all menus, so the previous one is kept and put back.
    CMenu::TrackHook previous = CMenu::SetTrackHook([](const CMenu&, int, int) { return UINT(ID_TABLE_MOVE_DOWN); });
    QWidget* client = Client(dialog);
    const QPoint at = CentreOf(*dialog.GetGrid(), 1, 1);
    // The event carries the same point twice, in client and in screen coordinates.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, client->mapToGlobal(at));
    QCoreApplication::sendEvent(client, &event);
    CMenu::SetTrackHook(previous);
    EXPECT_EQ(Names(*dialog.GetGrid()), "B\xE9ton;Brique*;Laine de verre;");

    RecordingHelp help;
    CHelpService* before = SetHelpService(&help);
    Command(dialog, ID_HELP);
    // The previous service goes back before the ASSERT: a failing ASSERT leaves the test at once,
    // and the service would still point at the destroyed recorder.
    SetHelpService(before);
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].second, static_cast<UINT>(HELP_FINDER));

    Command(dialog, ID_TABLE_CLOSE_SAVE);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST(TableDialog, ModalTablesEndWithTheirCommands)
{
    struct Case {
        const char* name;
        UINT command;
        int want;
    } const cases[] = {
        {"OK", IDOK, IDOK},
        {"Fermer et Enregistrer", ID_TABLE_CLOSE_SAVE, IDOK},
        {"Annuler", IDCANCEL, IDCANCEL},
        {"Fermer sans Enregistrer", ID_TABLE_CLOSE_DISCARD, IDCANCEL},
    };
    for (const Case& c : cases) {
        CTableDialog dialog;
        FillList(dialog);
        // DoModal does not return until the dialog ends, so the command is queued beforehand and
        // runs once the modal loop is turning. The references it captures stay valid, as both
        // objects outlive that loop.
        QTimer::singleShot(0, [&] { Command(dialog, c.command); });
        EXPECT_EQ(dialog.DoModal(), c.want) << c.name;
    }
}

TEST(TableDialog, TheShownWindowHoldsThePaintedGrid)
{
    CTableDialog dialog;
    FillList(dialog);
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    dialog.SelectRow(2);
    const CTableGrid& grid = *dialog.GetGrid();

    const QImage client = Client(dialog)->grab().toImage();
    // y = 60 lies in the first data row, which runs from 3 + 43 = 46 to 65; x = 3 is where the
    // table begins.
    EXPECT_EQ(client.pixelColor(3, 60), QColor(0, 0, 0)) << "left rule at the origin";
    EXPECT_EQ(client.pixelColor(grid.GetBottomRight().x, 60), QColor(0, 0, 0)) << "right rule";
    EXPECT_EQ(client.pixelColor(grid.GetBottomRight().x + 1, 60), QColor(192, 192, 192)) << "dialog background";
    const CRect selected = grid.GetCellRect(2, 2);
    // One pixel inside the cell's corner shows the blue of a selected row without hitting the
    // text.
    EXPECT_EQ(client.pixelColor(selected.left + 1, selected.top + 1), QColor(0, 0, 255));
    const CRect swatch = grid.GetCellRect(1, 0);
    // Row 1 holds the first colour given by FillList, RGB(200, 100, 50).
    EXPECT_EQ(client.pixelColor(swatch.left + 10, swatch.top + 8), QColor(200, 100, 50));

    const QImage window = dialog.GetWidget()->grab().toImage();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(SavePicture(window, "table_dialog.png"));
}

TEST(TableDialog, ARealDoubleClickIsOneClickAndOneDoubleClick)
{
    // Through the window system, as a real mouse sends it: the second press must reach the table
    // as the double click only, or the check box would toggle twice.
    RecordingTable dialog;
    FillList(dialog);
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    // Events sent through the window handle need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.GetWidget()));
    CTableGrid& grid = *dialog.GetGrid();
    // The event goes to the top-level window, so the cell's point has to be changed from client to
    // window coordinates.
    const QPoint box = Client(dialog)->mapTo(dialog.GetWidget(), CentreOf(grid, 2, 3));
    ASSERT_FALSE(grid.Cell(2, 3).mark);
    QTest::mouseDClick(dialog.GetWidget()->windowHandle(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_TRUE(grid.Cell(2, 3).mark) << "toggled once, by the first press";
    ASSERT_EQ(dialog.edited.size(), 1u);
    EXPECT_EQ(dialog.edited[0], std::make_pair(2, 3));
}
