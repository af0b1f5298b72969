/*
 * Checks the ready-made tables: the palettes that show and hide elements, the cell size table, and
 * the result tables. A palette is built from an element list and a document; a click copies its
 * tick boxes back to the elements' shown flags and asks the document to update, and its close box
 * only posts a message to the document's first view. FakeDocument and RecordingView keep a record
 * of both paths. Posted messages arrive when events are processed, so the tests look before and
 * after that. The other tables are filled once without being run, to read their cells, then run
 * modally and closed from inside their loop.
 */
#include "desktop/TableWindows.h"

#include "desktop/TableResources.h"
#include "model/BoxGrid.h"
#include "solver/matrices/SparseMatrix.h"
#include "tests/desktop/ListTesting.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <string>
#include <tuple>
#include <vector>

namespace
{

// The document's first view: records the messages that reach it.
class RecordingView : public CWnd
{
  public:
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only takes notes: the view does not act on the message, so a palette stays as it was
        // unless it changes by itself.
        messages.emplace_back(message, wParam, lParam);
        return 0;
    }
    std::vector<std::tuple<UINT, WPARAM, LPARAM>> messages;
};

class FakeDocument : public CPaletteOwner
{
  public:
    // Null stands for a document without views, a case the palette must cope with.
    CWnd* GetFirstView() override { return hasView ? &view : nullptr; }
    // Keeps the argument of each call, so a test sees both how often updates were asked for and
    // whether a rebuild was wanted.
    void UpdateViews(bool rebuild) override { updates.push_back(rebuild); }

    RecordingView view;
    bool hasView = true;
    std::vector<bool> updates;
};

// One digit for each element in list order, such as "1101" when only the third is hidden. Marks
// gives the boxes in the same form, so the two can be compared by eye.
std::string ShownFlags(const CObList& list)
{
    std::string flags;
    ForEachInOrder<const GElement>(list, [&](const GElement& e) { flags += e.shown ? '1' : '0'; });
    return flags;
}

std::string Marks(const CTableGrid& grid)
{
    std::string marks;
    // Starts below row 0, which a palette keeps even though it is not shown. Column 2 holds the
    // tick boxes.
    for (int row = 1; row < grid.GetRowCount(); ++row)
        marks += grid.Cell(row, 2).mark ? '1' : '0';
    return marks;
}

// A modal table run by `run`, looked at from inside its loop and closed with its one button.
template <class Run> void LookAtModalTable(Run run, std::function<void(QWidget*)> look)
{
    // Must be set up before run(), which does not return until the table is closed. The press on
    // the button comes last, since it is what lets the modal loop end.
    OnNextModal([look](QWidget* window) {
        look(window);
        PressButton(window, IDCANCEL);
    });
    run();
}

} // namespace

TEST(Palette, TheMaterialPaletteShowsNamesSwatchesAndShownBoxes)
{
    CMaterialList materials;
    FillMaterials(materials);
    // Hides one element of four, so the boxes have to follow the flags: "1101" with "Vide" in
    // third place.
    ForEachInOrder<CMaterial>(materials.list, [](CMaterial& m) { m.shown = m.name.Equals("Vide") ? 0 : 1; });
    FakeDocument document;
    auto palette = CreateMaterialPalette(materials, &document);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->mode, TABLE_MATERIAL_PALETTE);
    EXPECT_EQ(palette->ownerDocument, &document);
    EXPECT_TRUE(palette->IsWindowVisible());
    CString caption;
    palette->GetWindowText(caption);
    EXPECT_EQ(caption, "Mat\xE9riaux");

    const CTableGrid& grid = *palette->GetGrid();
    EXPECT_EQ(ColumnTexts(grid, 1), "Brique;B\xE9ton;Vide;Laine;");
    EXPECT_EQ(Marks(grid), "1101");
    // The header row still exists with a height of 0, so the elements are in rows 1 and up as in
    // the other tables.
    EXPECT_EQ(grid.rowLines[0].size, 0) << "no header row";
    EXPECT_FALSE(grid.header);
    EXPECT_FALSE(grid.horizontalRules);
    EXPECT_FALSE(grid.verticalRules);
    EXPECT_FALSE(grid.frame);
    EXPECT_FALSE(grid.editable);
    EXPECT_EQ(grid.columnLines[0].size, 40);
    EXPECT_EQ(grid.columnLines[2].size, 22);
    EXPECT_LT(grid.columnLines[1].size, 270) << "the name column was fitted to the names";
    EXPECT_GT(grid.columnLines[1].size, 30);

    // No buttons, and the client area holds the table with its margin.
    EXPECT_FALSE(IsShown(*palette, IDOK));
    EXPECT_FALSE(IsShown(*palette, IDCANCEL));
    CRect client;
    palette->GetClientRect(&client);
    // The table starts at 3, so taking 3 off its corner gives its size, and the margin adds 3 on
    // each side; no room is kept for buttons.
    EXPECT_EQ(client.Width(), grid.GetBottomRight().x - 3 + 6);
    EXPECT_EQ(client.Height(), grid.GetBottomRight().y - 3 + 6);
    EXPECT_EQ(palette->GetWidget()->findChild<QMenuBar*>()->actions().size(), 0);
    EXPECT_TRUE(SavePicture(*palette, "material_palette.png"));

    // Takes the caller's pointer by reference and leaves it null, so the owner can see that the
    // palette is gone.
    DestroyPalette(palette);
    EXPECT_EQ(palette, nullptr);
}

TEST(Palette, EveryClickRewritesAllShownFlagsAndRebuilds)
{
    CMaterialList materials;
    FillMaterials(materials);
    FakeDocument document;
    auto palette = CreateMaterialPalette(materials, &document);
    const CTableGrid& grid = *palette->GetGrid();
    QWidget* client = palette->GetClientWidget();

    // Row 3 is "Vide" and column 2 its box, so only the third digit changes.
    ClickLeft(client, CellCentre(grid, 3, 2));
    EXPECT_EQ(Marks(grid), "1101");
    EXPECT_EQ(ShownFlags(materials.list), "1101");
    EXPECT_EQ(document.updates, std::vector<bool>({true}));
    EXPECT_EQ(palette->GetSelectedRow(), -1) << "a palette selects no row";

    // A flag changed behind the palette's back is rewritten by the next click, wherever it falls.
    static_cast<CMaterial*>(grid.Cell(1, 1).object)->shown = 0;
    // The last pixel of the client area lies in the margin outside the table. No box toggles
    // there, yet the flags are written from the boxes, which restores the first one to 1.
    ClickLeft(client, QPoint(client->width() - 1, client->height() - 1));
    EXPECT_EQ(ShownFlags(materials.list), "1101");
    EXPECT_EQ(document.updates.size(), 2u);

    ClickLeft(client, CellCentre(grid, 3, 1)); // on the name: nothing toggles
    EXPECT_EQ(ShownFlags(materials.list), "1101");
    // A second click on the same box ticks it again, and the element is shown once more.
    ClickLeft(client, CellCentre(grid, 3, 2));
    EXPECT_EQ(ShownFlags(materials.list), "1111");
    DestroyPalette(palette);
}

TEST(Palette, AConditionPaletteOpensWithEveryBoxTicked)
{
    CBConditionList conditions;
    FillConditions(conditions);
    // Hides every ambiance first, to show that this palette, unlike the one for materials, does
    // not take its boxes from the flags.
    ForEachInOrder<CBCondition>(conditions.ambiances, [](CBCondition& c) { c.shown = 0; });
    FakeDocument document;
    auto ambiances = CreateConditionPalette(conditions, CONDITION_LIST_AMBIANCES, &document);
    EXPECT_EQ(ambiances->mode, TABLE_AMBIANCE_PALETTE);
    EXPECT_EQ(Marks(*ambiances->GetGrid()), "1111");
    EXPECT_EQ(ShownFlags(conditions.ambiances), "0000") << "the flags wait for the first click";
    ClickLeft(ambiances->GetClientWidget(), CellCentre(*ambiances->GetGrid(), 2, 2));
    // The click clears the box in row 2 and then writes all four, so the other three flags change
    // from 0 to 1 although their boxes were not touched.
    EXPECT_EQ(ShownFlags(conditions.ambiances), "1011");
    EXPECT_TRUE(SavePicture(*ambiances, "ambiance_palette.png"));

    auto averages = CreateConditionPalette(conditions, CONDITION_LIST_OUTPUTS, &document);
    EXPECT_EQ(averages->mode, TABLE_AVERAGE_PALETTE);
    CString caption;
    averages->GetWindowText(caption);
    EXPECT_EQ(caption, "Moyennes");
    EXPECT_EQ(ColumnTexts(*averages->GetGrid(), 1), "Flux int;Temp ext;Rien;");
    EXPECT_TRUE(SavePicture(*averages, "average_palette.png"));
    DestroyPalette(averages);
    DestroyPalette(ambiances);
}

TEST(Palette, TheCloseBoxTellsTheFirstViewAndLeavesTheWindowOpen)
{
    struct Case {
        const char* name;
        // Serves twice, as the argument of the constructor and as the mode of the table. The kind
        // decides which message the view gets.
        PaletteKind kind;
        UINT message;
    } const cases[] = {
        {"materials", PALETTE_MATERIALS, WM_USER + 5},
        {"ambiances", PALETTE_AMBIANCES, WM_USER + 6},
        {"averages", PALETTE_AVERAGES, WM_USER + 7},
    };
    CMaterialList materials;
    FillMaterials(materials);
    for (const Case& c : cases) {
        FakeDocument document;
        auto palette = std::make_unique<CElementListDlg>(c.kind);
        palette->SetUpMaterialPalette(materials);
        // Set after the filling, so that the table has the mode of the case although all three are
        // filled with materials.
        palette->mode = c.kind;
        palette->ownerDocument = &document;
        palette->ShowWindow(SW_SHOW);
        palette->GetWidget()->close();
        PressKey(palette->GetWidget(), Qt::Key_Escape);
        // The close box does not close: it leaves that decision to the view.
        EXPECT_TRUE(palette->IsWindowVisible()) << c.name;
        EXPECT_TRUE(document.view.messages.empty()) << c.name << ": posted, not sent";
        // Delivers the posted messages; until then the view has heard nothing.
        QCoreApplication::processEvents();
        const auto expected = std::make_tuple(c.message, WPARAM(1), LPARAM(0));
        // One message from the close box and one from Escape, and they are alike.
        ASSERT_EQ(document.view.messages.size(), 2u) << c.name;
        EXPECT_EQ(document.view.messages[0], expected) << c.name;
        EXPECT_EQ(document.view.messages[1], expected) << c.name << ": Escape as the close box";
        EXPECT_TRUE(palette->IsWindowVisible()) << c.name;
    }

    // Without a view there is no one to tell; the palette still stays.
    FakeDocument lonely;
    // With no first view the palette has nobody to post to, and closing must do nothing rather
    // than use a null pointer.
    lonely.hasView = false;
    auto palette = CreateMaterialPalette(materials, &lonely);
    palette->GetWidget()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(palette->IsWindowVisible());
}

TEST(Palette, TheViewersColourClassPaletteTellsItsViewAndWritesNoFlags)
{
    // The viewer makes the palette of the first kind and turns it into its colour-class table.
    CMaterialList materials;
    FillMaterials(materials);
    FakeDocument document;
    CElementListDlg palette(PALETTE_MATERIALS);
    palette.SetUpMaterialPalette(materials);
    // Replaces the mode after the palette was filled. It, not the kind given to the constructor,
    // must decide what clicks and the close box do from here on.
    palette.mode = TABLE_COLOUR_CLASSES;
    palette.ownerDocument = &document;
    palette.ShowWindow(SW_SHOW);
    // Fits the window again under the new mode, which also hides the buttons.
    palette.FitToGrid();
    EXPECT_FALSE(IsShown(palette, IDOK));

    ClickLeft(palette.GetClientWidget(), CellCentre(*palette.GetGrid(), 1, 2));
    EXPECT_FALSE(palette.GetGrid()->Cell(1, 2).mark) << "the box toggles as in any table";
    EXPECT_EQ(ShownFlags(materials.list), "1111") << "but nothing is written back";
    EXPECT_TRUE(document.updates.empty());

    palette.GetWidget()->close();
    QCoreApplication::processEvents();
    ASSERT_EQ(document.view.messages.size(), 1u);
    // The colour-class table has its own number, one after those of the three palettes.
    EXPECT_EQ(document.view.messages[0], std::make_tuple(UINT(WM_USER + 8), WPARAM(1), LPARAM(0)));
    EXPECT_TRUE(palette.IsWindowVisible());
}

TEST(Palette, AMessageToAPaletteClosedMeanwhileIsDropped)
{
    CMaterialList materials;
    FillMaterials(materials);
    auto document = std::make_unique<FakeDocument>();
    auto palette = CreateMaterialPalette(materials, document.get());
    // This posts the message, and the palette is destroyed before it is delivered. The delivery
    // must therefore not touch the palette; the document lives on, so its view can still be told.
    palette->GetWidget()->close();
    DestroyPalette(palette);
    QCoreApplication::processEvents();
    EXPECT_EQ(document->view.messages.size(), 1u) << "the view still hears of it and finds the palette closed";
}

TEST(CellSizeTable, ShowsTheSizeOfEveryCellOfTheAxis)
{
    CBoxGrid grid;
    // Three, two and one cells: with a different count on each axis, a table built for the wrong
    // axis would show.
    const float x[] = {333, 333, 333};
    const float y[] = {100, 250};
    const float z[] = {40};
    grid.BuildFromSizes(CIntBox(0, 0, 0, 333, 100, 40), x, y, z);

    struct Case {
        int axis;
        const char* header;
        const char* sizes;
    } const cases[] = {
        {0, "Cellules en X", "333;333;333;"},
        {1, "Cellules en Y", "100;250;"},
        {2, "Cellules en Z", "40;"},
    };
    for (const Case& c : cases) {
        CElementListDlg dialog;
        SetUpCellSizeTable(dialog, grid, c.axis);
        ExpectTable(dialog, TABLE_CELL_SIZES, "Taille des cellules", 12006);
        const CTableGrid& table = *dialog.GetGrid();
        EXPECT_STREQ(table.GetCellText(0, 0), c.header);
        EXPECT_STREQ(table.GetCellText(0, 1), "Taille\n(mm)");
        EXPECT_EQ(table.columnLines[0].size, 110);
        // This column numbers the rows itself, so the sizes are found in column 1.
        EXPECT_TRUE(table.columnLines[0].rowNumber);
        EXPECT_EQ(table.columnLines[1].size, 70);
        EXPECT_EQ(ColumnTexts(table, 1), c.sizes) << c.header;
        EXPECT_TRUE(table.horizontalRules && table.verticalRules && table.frame);
    }

    // An axis without planes still has its header row.
    CBoxGrid empty;
    CElementListDlg dialog;
    SetUpCellSizeTable(dialog, empty, 0);
    // Only row 0 is left, so a grid that was never built must not be read for sizes.
    EXPECT_EQ(dialog.GetGrid()->GetRowCount(), 1);

    // The table is run for real here. "control2" is IDCANCEL and "control1" is IDOK: a table that
    // is only looked at has one visible button.
    LookAtModalTable([&] { RunCellSizeTable(grid, 0); },
                     [](QWidget* window) {
                         auto* close = window->findChild<QPushButton*>("control2");
                         ASSERT_NE(close, nullptr);
                         EXPECT_EQ(close->text(), "Fermer");
                         EXPECT_TRUE(window->findChild<QPushButton*>("control1")->isHidden());
                         // y is the table's origin of 3, the header of 43 and 10 more, so the
                         // first data row; x = 150 is in the size column, which runs from 113 to
                         // 183.
                         ClickLeft(ClientOf(window), QPoint(150, 3 + 43 + 10));
                         EXPECT_TRUE(SaveWindowPicture(window, "cell_sizes.png"));
                         ASSERT_EQ(window->findChild<QMenuBar*>()->actions().size(), 1);
                         EXPECT_EQ(window->findChild<QMenuBar*>()->actions()[0]->text(), "Aide");
                     });
}

TEST(ResultTables, TheAveragesAreLabelledWithTheOutputsAndTheirUnits)
{
    CBConditionList conditions;
    FillConditions(conditions);
    CSparseMatrix averages;
    // Four rows for three outputs, so that the last row has a value but no name to go with it.
    averages.SetSize(4);
    averages.SetColumns(1);
    averages.SetElement(0, 0, 12.5f);
    averages.SetElement(1, 0, 12.0f);
    averages.SetElement(2, 0, -0.3333f);
    averages.SetElement(3, 0, 1234.5678f);

    CElementListDlg dialog;
    SetUpAveragesTable(dialog, averages, conditions);
    ExpectTable(dialog, TABLE_RESULTS, "Moyennes", 12009);
    const CTableGrid& grid = *dialog.GetGrid();
    ASSERT_EQ(grid.GetRowCount(), 5);
    ASSERT_EQ(grid.GetColumnCount(), 2);
    EXPECT_STREQ(grid.GetCellText(0, 0), "Nom");
    EXPECT_STREQ(grid.GetCellText(0, 1), "Valeur");
    // Names with a unit get it in brackets, while "Rien" stands alone. The literal is split
    // because the C after \xB0 would be read as another hex digit.
    EXPECT_EQ(ColumnTexts(grid, 0), "Flux int (W/m\xB2);Temp ext (\xB0"
                                    "C);Rien;;")
        << "a row beyond the averages keeps no label";
    // At most two decimals, without zeros at the end: 12.0 gives "12", -0.3333 gives "-0.33" and
    // 1234.5678 is rounded to "1234.57".
    EXPECT_EQ(ColumnTexts(grid, 1), "12.5;12;-0.33;1234.57;");
    for (int j = 0; j < 2; ++j) {
        EXPECT_TRUE(grid.columnLines[j].autoSize);
        EXPECT_EQ(grid.columnLines[j].minimumSize, 40);
        // Still the starting width: the dialog is filled but not created here, and the columns are
        // fitted only later.
        EXPECT_EQ(grid.columnLines[j].size, 70);
    }

    LookAtModalTable([&] { RunAveragesTable(averages, conditions); },
                     [](QWidget* window) {
                         EXPECT_EQ(window->windowTitle(), "Moyennes");
                         EXPECT_TRUE(SaveWindowPicture(window, "averages_table.png"));
                     });
}

TEST(ResultTables, TheProblemMatrixIsNumberedAndLabelledWithTheAmbiances)
{
    CBConditionList conditions;
    FillConditions(conditions);
    CSparseMatrix matrix;
    // Six rows for four ambiances, so the last two rows must stay without a label. Each row gets
    // one value, i + 0.5 in column i % 3; row 4 has 4.5 in column 1.
    matrix.SetSize(6);
    matrix.SetColumns(3);
    for (int i = 0; i < 6; ++i)
        matrix.SetElement(i, i % 3, static_cast<float>(i) + 0.5f);

    CElementListDlg dialog;
    SetUpProblemMatrixTable(dialog, matrix, conditions);
    ExpectTable(dialog, TABLE_RESULTS, "Matrice du probl\xE8me", -1);
    const CTableGrid& grid = *dialog.GetGrid();
    // The three matrix columns and the label column before them.
    ASSERT_EQ(grid.GetColumnCount(), 4);
    std::string headers;
    for (int j = 0; j < 4; ++j)
        headers += std::string(grid.GetCellText(0, j)) + ";";
    EXPECT_EQ(headers, "Ambiances;1;2;3;");
    EXPECT_EQ(ColumnTexts(grid, 0), "Int\xE9rieur;Sol;Sym\xE9trie;Autre;;;");
    // Table column 1 is matrix column 0, filled in rows 0 and 3 only; elements never set are shown
    // as "0".
    EXPECT_EQ(ColumnTexts(grid, 1), "0.5;0;0;3.5;0;0;");
    // Matrix column 2, with its values in rows 2 and 5.
    EXPECT_EQ(ColumnTexts(grid, 3), "0;0;2.5;0;0;5.5;");
    EXPECT_TRUE(grid.columnLines[3].autoSize);

    // An empty matrix leaves the label column alone.
    CElementListDlg none;
    // The temporary matrix is gone after this call, so the table has to take its texts during the
    // set-up and keep no reference.
    SetUpProblemMatrixTable(none, CSparseMatrix(), conditions);
    EXPECT_EQ(none.GetGrid()->GetRowCount(), 1);
    EXPECT_EQ(none.GetGrid()->GetColumnCount(), 1);
    EXPECT_STREQ(none.GetGrid()->GetCellText(0, 0), "Ambiances");

    LookAtModalTable([&] { RunProblemMatrixTable(matrix, conditions); },
                     [](QWidget* window) { EXPECT_TRUE(SaveWindowPicture(window, "problem_matrix.png")); });
}
