/*
 * Checks the table window that lists materials and boundary conditions, from the filling of its
 * grid to the storing of its rows. A list is filled by a set-up call, each accepted edit puts a
 * copy of the element into the row, and StoreRows later brings the copies' values and the row
 * order back into the list. Until that call the listed elements must stay as they were, so the
 * tests keep pointers to them and compare both sides. Editors and whole lists run modally, so
 * their script has to be queued before the action that opens them. Menus, help requests and the
 * painted picture are checked for the different table modes.
 */
#include "desktop/ElementListDlg.h"

#include "desktop/ConditionDlg.h"
#include "desktop/MaterialDlg.h"
#include "desktop/TableResources.h"
#include "desktop/TableWindows.h"
#include "tests/desktop/ListTesting.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include <string>
#include <vector>

namespace
{

// Joins row 0, the header, into one string so that a single comparison covers the titles, the
// widths and the column order. A column titled "Nom" of width 270 gives "Nom|270;", and a title of
// two lines keeps its line break.
std::string Headers(const CTableGrid& grid)
{
    std::string out;
    for (int j = 0; j < grid.GetColumnCount(); ++j)
        out += std::string(grid.GetCellText(0, j)) + "|" + std::to_string(grid.columnLines[j].size) + ";";
    return out;
}

// Gives the listed element itself, not a copy, so a test can hold the pointer across a store and
// see whether the same object is still there. Null when no name matches; the walk does not stop at
// a match, so with equal names the last one wins.
CMaterial* MaterialNamed(CMaterialList& materials, const char* name)
{
    CMaterial* found = nullptr;
    ForEachInOrder<CMaterial>(materials.list, [&](CMaterial& m) {
        if (m.name.Equals(name))
            found = &m;
    });
    return found;
}

// A shown material list over the materials, as its opener makes it.
struct ShownMaterialList {
    // The set-up comes first because it chooses the table and fills the grid that Create and
    // ShowWindow then put on the screen. The materials must outlive this object, since the cells
    // refer to the listed elements.
    explicit ShownMaterialList(CMaterialList& materials)
    {
        dialog.SetUpMaterialList(materials);
        dialog.SetReadOnly();
        dialog.Create();
        dialog.ShowWindow(SW_SHOW);
    }
    CTableGrid& Grid() { return *dialog.GetGrid(); }
    // Aims at the name column, one of the cells from which a double-click opens the row's editor.
    // The call returns only when that editor has ended, so its script must already be waiting.
    void DoubleClick(int row) { DoubleClickLeft(dialog.GetClientWidget(), CellCentre(Grid(), row, 1)); }

    CElementListDlg dialog;
};

// On the next material dialog: retype the conductivity and press OK.
void NextMaterialDialogSets(const QString& conductivity)
{
    // The text is captured by value because the script runs after this function has returned,
    // inside the loop of the dialog that is opened next.
    OnNextModal([conductivity](QWidget* window) {
        RetypeField(window, IDC_MATERIAL_CONDUCTIVITY, conductivity);
        PressButton(window, IDOK);
    });
}

} // namespace

TEST(ElementListDlg, TheMaterialListShowsEveryMaterialInListOrder)
{
    CMaterialList materials;
    FillMaterials(materials);
    CElementListDlg dialog;
    dialog.SetUpMaterialList(materials);
    ExpectTable(dialog, TABLE_MATERIAL_LIST, "Liste des Mat\xE9riaux", 12007);

    const CTableGrid& grid = *dialog.GetGrid();
    EXPECT_EQ(Headers(grid), "Couleur|60;Nom|270;Conductivit\xE9\n(W/m.K)|80;Masse vol.\n(kg/m3)|80;"
                             "Capacit\xE9\n(J/kg.K)|80;Diffusivit\xE9\n10-6.(m\xB2/s)|80;"
                             "Effusivit\xE9\n10-6.(U.S.I.)|80;");
    // The header row is higher than the others because several of its titles take two lines.
    EXPECT_EQ(grid.rowLines[0].size, 42);
    EXPECT_EQ(grid.rowLines[1].size, 18);
    EXPECT_TRUE(grid.horizontalRules);
    EXPECT_FALSE(grid.verticalRules);
    EXPECT_TRUE(grid.frame);
    EXPECT_TRUE(grid.editable);
    EXPECT_TRUE(grid.header);

    // One header row and four materials. The checks below read rows up to 4, so a wrong count ends
    // the test here.
    ASSERT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(ColumnTexts(grid, 1), "Brique;B\xE9ton;Vide;Laine;");
    EXPECT_EQ(ColumnTexts(grid, 2), "0.84;1.75;0.5;0.04;");
    EXPECT_EQ(ColumnTexts(grid, 3), "1800;2000;0;30;");
    EXPECT_EQ(ColumnTexts(grid, 4), "840;1000;1000;;");
    // Conductivity over density times specific heat, in units of 10-6: 1.75 / (2000 * 1000) is
    // 0.875e-6, shown as 0.88.
    EXPECT_STREQ(grid.GetCellText(2, 5), "0.88");
    EXPECT_STREQ(grid.GetCellText(2, 6), "0.88") << "the effusivity column carries the diffusivity";
    EXPECT_GT(CTextString(grid.GetCellText(3, 5)).ToFloat(nullptr), 1e9f) << "a density of 0 stays finite";
    EXPECT_STREQ(grid.GetCellText(4, 5), "---") << "an empty specific heat";

    for (int row = 1; row < grid.GetRowCount(); ++row) {
        // Cell 1 of a material row carries the pointer to the listed element, and cell 2 carries
        // the edited copy once there is one. Storing relies on both, so a column moved in the
        // table must not move these references unnoticed.
        const auto* listed = static_cast<const CMaterial*>(grid.Cell(row, 1).object);
        ASSERT_NE(listed, nullptr);
        EXPECT_STREQ(listed->name.GetText(), grid.GetCellText(row, 1)) << row;
        EXPECT_EQ(grid.Cell(row, 0).kind, CELL_SWATCH);
        EXPECT_EQ(grid.Cell(row, 0).colour, listed->GetColor()) << row;
        EXPECT_EQ(grid.Cell(row, 2).object, nullptr) << "no edited copy yet";
    }
}

TEST(ElementListDlg, TheConditionListsShowTheirKindWithTypeNames)
{
    CBConditionList conditions;
    FillConditions(conditions);

    CElementListDlg ambiances;
    ambiances.SetUpConditionList(conditions, CONDITION_LIST_AMBIANCES);
    ExpectTable(ambiances, TABLE_AMBIANCE_LIST, "Liste des Ambiances", 12008);
    const CTableGrid& a = *ambiances.GetGrid();
    // The literals are cut after some \x escapes because such an escape takes in every hexadecimal
    // digit that follows: "\xB0" directly before "C/W" would be read as the one escape \xB0C. The
    // same holds for the letters e and f further down.
    EXPECT_EQ(Headers(a), "Couleur|60;Nom|270;Type|180;R. Surf.\n(m\xB2.\xB0"
                          "C/W)|64;Valeur\n(\xB0"
                          "C)|60;Flux\n(W/m\xB2)|60;");
    EXPECT_EQ(ColumnTexts(a, 1), "Int\xE9rieur;Sol;Sym\xE9trie;Autre;");
    EXPECT_EQ(ColumnTexts(a, 2), "Perte thermique;Temp\xE9rature impos\xE9"
                                 "e;Flux nul;Ind\xE9"
                                 "fini;");
    EXPECT_EQ(ColumnTexts(a, 3), "0.13;0;8;2;") << "the texts as held, whatever the type";
    EXPECT_EQ(ColumnTexts(a, 4), "20;10;7;1;");
    EXPECT_EQ(ColumnTexts(a, 5), "0;0;9;3;");

    CElementListDlg averages;
    averages.SetUpConditionList(conditions, CONDITION_LIST_OUTPUTS);
    ExpectTable(averages, TABLE_AVERAGE_LIST, "Liste des Moyennes", 12009);
    const CTableGrid& m = *averages.GetGrid();
    // An average has a colour, a name and a type only, so its table stops after three of the six
    // columns of the ambiances.
    EXPECT_EQ(Headers(m), "Couleur|60;Nom|270;Type|180;");
    EXPECT_EQ(ColumnTexts(m, 1), "Flux int;Temp ext;Rien;");
    EXPECT_EQ(ColumnTexts(m, 2), "Flux moyen;Temp\xE9rature moyenne;Aucune sortie;");
    EXPECT_EQ(m.Cell(3, 0).colour, ConditionColor(12));
}

TEST(ElementListDlg, EachModeKeepsItsMenuAndContextMenu)
{
    // The three editable lists have a menu of three popups and a context menu; the other modes
    // keep one popup, "Aide", and have no context menu.
    struct Case {
        const char* name;
        int mode;
        UINT popups;
        bool contextMenu;
    } const cases[] = {
        {"material list", TABLE_MATERIAL_LIST, 3, true}, {"ambiance list", TABLE_AMBIANCE_LIST, 3, true},
        {"average list", TABLE_AVERAGE_LIST, 3, true},   {"results", TABLE_RESULTS, 1, false},
        {"cell sizes", TABLE_CELL_SIZES, 1, false},      {"unset", TABLE_UNSET, 1, false},
    };
    for (const Case& c : cases) {
        CElementListDlg dialog;
        // The mode is set before Create, and the menu looked at afterwards is the one that belongs
        // to it.
        dialog.mode = c.mode;
        ASSERT_TRUE(dialog.Create()) << c.name;
        CMenu* menu = dialog.GetMenu();
        ASSERT_NE(menu, nullptr) << c.name;
        EXPECT_EQ(menu->GetMenuItemCount(), c.popups) << c.name;
        EXPECT_EQ(dialog.contextMenu != nullptr, c.contextMenu) << c.name;
        if (c.popups == 1) {
            CString text;
            menu->GetMenuString(0, text, MF_BYPOSITION);
            EXPECT_EQ(text, "Aide") << c.name;
        }
        if (c.contextMenu) {
            EXPECT_EQ(dialog.contextMenu->GetMenuItemID(0), static_cast<UINT>(ID_TABLE_MOVE_DOWN)) << c.name;
            EXPECT_EQ(dialog.contextMenu->GetMenuItemID(3), static_cast<UINT>(ID_TABLE_EDIT)) << c.name;
        }
    }
    for (PaletteKind kind : {PALETTE_MATERIALS, PALETTE_AMBIANCES, PALETTE_AVERAGES}) {
        // A palette gets its kind in the constructor and already has its menu, though an empty
        // one, without a call of Create here. The check of mode below also pins that the palette
        // kinds and the table modes share their numbers.
        CElementListDlg palette(kind);
        ASSERT_NE(palette.GetMenu(), nullptr);
        EXPECT_EQ(palette.GetMenu()->GetMenuItemCount(), 0u) << kind;
        EXPECT_EQ(palette.contextMenu, nullptr) << kind;
        EXPECT_EQ(palette.mode, kind);
        EXPECT_FALSE(palette.IsWindowVisible()) << "made hidden";
    }
}

TEST(ElementListDlg, EditingAMaterialMakesACopyAndLeavesTheElementAlone)
{
    CMaterialList materials;
    FillMaterials(materials);
    ShownMaterialList list(materials);
    CMaterial* concrete = MaterialNamed(materials, "B\xE9ton");

    NextMaterialDialogSets("0.5");
    list.DoubleClick(2);
    EXPECT_EQ(list.dialog.GetSelectedRow(), 2);
    auto* copy = static_cast<CMaterial*>(list.dialog.GetEditedCopy(2));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, concrete);
    EXPECT_STREQ(copy->conductivity, "0.5");
    EXPECT_STREQ(list.Grid().GetCellText(2, 2), "0.5");
    // Worked out again from the copy: 0.5 / (2000 * 1000) is 0.25e-6, while the listed element
    // still holds 1.75.
    EXPECT_STREQ(list.Grid().GetCellText(2, 5), "0.25") << "the row shows the copy's diffusivity";
    EXPECT_EQ(list.Grid().Cell(2, 1).object, concrete) << "cell 1 still refers to the listed element";
    EXPECT_STREQ(concrete->conductivity, "1.75");

    // The second edit opens on the copy and replaces it.
    OnNextModal([](QWidget* window) {
        EXPECT_EQ(FieldOf(window, IDC_MATERIAL_CONDUCTIVITY)->text(), "0.5");
        RetypeField(window, IDC_MATERIAL_CONDUCTIVITY, "2.5");
        PressButton(window, IDOK);
    });
    list.DoubleClick(2);
    EXPECT_STREQ(list.Grid().GetCellText(2, 2), "2.5");

    // A cancelled editor changes nothing.
    CObject* before = list.dialog.GetEditedCopy(2);
    // The pointer taken before is compared afterwards, so even a new copy with equal values would
    // count as a change: cancelling must leave the very same copy in the row.
    OnNextModal([](QWidget* window) {
        RetypeField(window, IDC_MATERIAL_CONDUCTIVITY, "9");
        PressButton(window, IDCANCEL);
    });
    list.DoubleClick(2);
    EXPECT_EQ(list.dialog.GetEditedCopy(2), before);
    EXPECT_STREQ(list.Grid().GetCellText(2, 2), "2.5");

    // Remembered because the copy's values are about to be taken into the element, while its
    // identity must survive: other data finds a material by its id, and FindById has to give the
    // same object afterwards.
    const int id = concrete->id;
    list.dialog.StoreRows(materials.list, materials.cursor);
    EXPECT_EQ(MaterialNamed(materials, "B\xE9ton"), concrete) << "the same element stays listed";
    EXPECT_STREQ(concrete->conductivity, "2.5") << "the values of the second edit";
    EXPECT_EQ(concrete->id, id);
    EXPECT_EQ(list.dialog.GetEditedCopy(2), nullptr) << "the copy was taken over";
    EXPECT_EQ(materials.FindById(id), concrete);
}

TEST(ElementListDlg, EditingAConditionKeepsItsKindAndShowsTheNewType)
{
    CBConditionList conditions;
    FillConditions(conditions);
    CElementListDlg dialog;
    dialog.SetUpConditionList(conditions, CONDITION_LIST_AMBIANCES);
    dialog.Create();
    dialog.ShowWindow(SW_SHOW);
    CTableGrid& grid = *dialog.GetGrid();
    // Taken before the edit, so that the checks can tell the listed condition from the copy that
    // the row will show.
    auto* ground = static_cast<CBCondition*>(grid.Cell(2, 1).object);

    OnNextModal([](QWidget* window) {
        RetypeField(window, IDC_CONDITION_NAME, "Sol chaud");
        auto* types = window->findChild<QComboBox*>(QStringLiteral("control%1").arg(IDC_CONDITION_TYPE));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(2); // "Flux constant"
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent by hand to let the dialog react to the new type before the value is
        // typed.
        emit types->activated(2);
        // With the constant flux type chosen, the first value is the flux: 35 turns up in column 5
        // of the row and, after storing, in F.
        RetypeField(window, IDC_CONDITION_FIRST_VALUE, "35");
        PressButton(window, IDOK);
    });
    DoubleClickLeft(dialog.GetClientWidget(), CellCentre(grid, 2, 3));
    auto* copy = static_cast<CBCondition*>(dialog.GetEditedCopy(2));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(grid.Cell(2, 0).object, copy) << "the copy of a condition row is the object of cell 0";
    EXPECT_EQ(grid.Cell(2, 0).kind, CELL_SWATCH);
    EXPECT_STREQ(grid.GetCellText(2, 1), "Sol chaud");
    EXPECT_STREQ(grid.GetCellText(2, 2), "Flux constant");
    EXPECT_STREQ(grid.GetCellText(2, 5), "35");
    EXPECT_STREQ(ground->name, "Sol");

    // Until here only the row shows the new name. Storing writes name, type and flux into the same
    // condition, whose kind and id must come out unchanged because they tie it to its list and to
    // whatever refers to it.
    dialog.StoreRows(conditions.ambiances, conditions.ambianceCursor);
    EXPECT_STREQ(ground->name, "Sol chaud");
    EXPECT_EQ(ground->type, AMBIANCE_TYPE_FLUX);
    EXPECT_EQ(ground->F, "35");
    EXPECT_EQ(ground->listFlag, CONDITION_LIST_AMBIANCES);
    EXPECT_EQ(ground->id, 4002);
    EXPECT_EQ(NamesInOrder<CBCondition>(conditions.ambiances), "Int\xE9rieur;Sol chaud;Sym\xE9trie;Autre;");
}

TEST(ElementListDlg, StoringGivesTheListTheOrderOfTheRows)
{
    CMaterialList materials;
    FillMaterials(materials);
    std::vector<CMaterial*> before;
    ForEachInOrder<CMaterial>(materials.list, [&](CMaterial& m) { before.push_back(&m); });
    // A cursor left at some position would refer to the order before the store, so it is set here
    // to prove that StoreRows resets it to null.
    materials.cursor = materials.list.GetHeadPosition();

    CElementListDlg dialog;
    dialog.SetUpMaterialList(materials);
    CTableGrid& grid = *dialog.GetGrid();
    // From Brique, concrete, Vide, Laine the first swap makes Vide, concrete, Brique, Laine, and
    // the second makes Vide, concrete, Laine, Brique.
    grid.SwapRows(1, 3);
    grid.SwapRows(3, 4);
    dialog.StoreRows(materials.list, materials.cursor);
    EXPECT_EQ(NamesInOrder<CMaterial>(materials.list), "Vide;B\xE9ton;Laine;Brique;");
    EXPECT_EQ(materials.cursor, nullptr);
    EXPECT_EQ(materials.list.GetCount(), 4);
    // Vide, third at the start and now in the first row, has to stand at the tail: the list is
    // walked from tail to head, so storing must build it in the reverse of what a plain append
    // would suggest.
    EXPECT_EQ(materials.list.GetTail(), before[2]) << "the list walks the first row first";
    for (CMaterial* m : before)
        EXPECT_EQ(materials.FindById(m->id), m) << "the id index still holds every element";
}

TEST(ElementListDlg, StoringKeepsElementsThatNoRowShows)
{
    CMaterialList materials;
    FillMaterials(materials);
    CElementListDlg dialog;
    dialog.SetUpMaterialList(materials);
    // A material added to the list after the window was filled has no row.
    materials.Add(3005, 2, "Acier", "50", "7800", "450");
    // Swapping two rows shows that the new order is applied while Acier, which has no row, is
    // neither lost nor moved in between: it follows the four elements that have one.
    dialog.GetGrid()->SwapRows(1, 2);
    dialog.StoreRows(materials.list, materials.cursor);
    EXPECT_EQ(NamesInOrder<CMaterial>(materials.list), "B\xE9ton;Brique;Vide;Laine;Acier;");
}

TEST(ElementListDlg, TablesOtherThanListsStoreAndEditNothing)
{
    CMaterialList materials;
    FillMaterials(materials);
    CElementListDlg dialog;
    dialog.SetUpMaterialList(materials);
    // Changed after the filling, so the rows still refer to materials and only the mode can keep
    // StoreRows and EditRow from acting on them.
    dialog.mode = TABLE_RESULTS;
    dialog.StoreRows(materials.list, materials.cursor);
    EXPECT_EQ(materials.list.GetCount(), 4);
    EXPECT_EQ(NamesInOrder<CMaterial>(materials.list), "Brique;B\xE9ton;Vide;Laine;");
    dialog.EditRow(1, 0); // would hang in a modal editor if it opened one
    EXPECT_EQ(dialog.GetEditedCopy(1), nullptr);

    CElementListDlg locked;
    locked.SetUpMaterialList(materials);
    locked.GetGrid()->editable = 0;
    // The selection is the witness: it stays at -1, so the call turned back before it even
    // selected the row.
    locked.EditRow(1, 0);
    EXPECT_EQ(locked.GetSelectedRow(), -1) << "a table that is not editable opens no editor";
    // Row 0 is the header and row 9 lies past the last row, 4. No editor script is waiting, so the
    // test ends only if both calls return by themselves.
    locked.EditRow(0, 0);
    locked.EditRow(9, 0);
}

TEST(ElementListDlg, OkStoresTheEditedRowsAndCancelDiscardsThem)
{
    struct Case {
        const char* name;
        const char* closing; // the menu entry or button that ends the list
        bool stored;
    } const cases[] = {
        {"OK", "OK", true},
        {"Fermer et Enregistrer", "Fermer et Enregistrer", true},
        {"Annuler", "Annuler", false},
        {"Fermer sans Enregistrer", "Fermer sans Enregistrer", false},
        {"close box", nullptr, false},
    };
    // The materials are made anew for each way of closing, as a stored case changes them.
    for (const Case& c : cases) {
        CMaterialList materials;
        FillMaterials(materials);
        CMaterial* brick = MaterialNamed(materials, "Brique");
        OnNextModal([&](QWidget* list) {
            // The first row is edited, then moved below the second.
            const QPoint row1(100, 3 + 43 + 10);
            // OnNextModal is used up by the list itself, so the editor's script is queued as a
            // timer before the double-click. The double-click then blocks in the editor's own
            // loop, and that loop fires the timer.
            QTimer::singleShot(0, [] {
                QWidget* editor = ActiveModal();
                RetypeField(editor, IDC_MATERIAL_NAME, "Brique pleine");
                PressButton(editor, IDOK);
            });
            // The point is at y = 3 + 43 + 10 = 56, in the first row below the header, and x = 100
            // lies past the colour column of width 60. When the call returns the editor is closed
            // and row 1 is selected, which is the row the menu entry moves down.
            DoubleClickLeft(ClientOf(list), row1);
            EXPECT_TRUE(ChooseMenuEntry(list, "D\xE9placer vers le bas")) << c.name;
            if (!c.closing)
                list->close();
            else if (std::string(c.closing) == "OK")
                PressButton(list, IDOK);
            else if (std::string(c.closing) == "Annuler")
                PressButton(list, IDCANCEL);
            else
                EXPECT_TRUE(ChooseMenuEntry(list, c.closing)) << c.name;
        });
        const int result = RunMaterialList(materials);
        // Closing by the close box counts as a cancel, the same as the two entries that do not
        // store.
        EXPECT_EQ(result, c.stored ? IDOK : IDCANCEL) << c.name;
        if (c.stored) {
            EXPECT_EQ(NamesInOrder<CMaterial>(materials.list), "B\xE9ton;Brique pleine;Vide;Laine;") << c.name;
            // The renamed material must be the object that was listed as "Brique", not the
            // editor's copy put in its place.
            EXPECT_EQ(MaterialNamed(materials, "Brique pleine"), brick) << c.name;
        } else {
            EXPECT_EQ(NamesInOrder<CMaterial>(materials.list), "Brique;B\xE9ton;Vide;Laine;") << c.name;
            EXPECT_STREQ(brick->name, "Brique") << c.name;
        }
    }
}

TEST(ElementListDlg, TheConditionListsStoreIntoTheirOwnList)
{
    CBConditionList conditions;
    FillConditions(conditions);
    OnNextModal([](QWidget* list) {
        // Here y is 3 + 43 + 38 + 10 = 94: two row steps of 19 below the first row. The single
        // click only selects, and the menu entry then moves "Rien" above "Temp ext".
        ClickLeft(ClientOf(list), QPoint(100, 3 + 43 + 19 * 2 + 10)); // row 3
        EXPECT_TRUE(ChooseMenuEntry(list, "D\xE9placer vers le haut"));
        PressButton(list, IDOK);
    });
    EXPECT_EQ(RunConditionList(conditions, CONDITION_LIST_OUTPUTS), IDOK);
    EXPECT_EQ(NamesInOrder<CBCondition>(conditions.outputs), "Flux int;Rien;Temp ext;");
    // Both lists live in the same object, so the ambiances are checked to show that storing the
    // averages did not touch them.
    EXPECT_EQ(NamesInOrder<CBCondition>(conditions.ambiances), "Int\xE9rieur;Sol;Sym\xE9trie;Autre;");
}

TEST(ElementListDlg, HelpOpensTheContextOfTheTable)
{
    // F1 gives the three lists a context fixed by their mode, whatever helpId says: the averages
    // ask for 12009 with a helpId of 5. For the cell sizes F1 follows helpId, and for the results
    // and the palette it opens the contents. "Aide" goes by helpId in every mode, and 0 or -1
    // means the contents.
    struct Case {
        const char* name;
        int mode;
        int helpId;
        DWORD key;  // F1; 0 for the contents
        DWORD aide; // "Aide"
    } const cases[] = {
        {"material list", TABLE_MATERIAL_LIST, -1, 12007, 0},
        {"ambiance list", TABLE_AMBIANCE_LIST, 12008, 12008, 12008},
        {"average list", TABLE_AVERAGE_LIST, 5, 12009, 5},
        {"results", TABLE_RESULTS, 12009, 0, 12009},
        {"cell sizes", TABLE_CELL_SIZES, 12006, 12006, 12006},
        {"cell sizes without help", TABLE_CELL_SIZES, 0, 0, 0},
        {"palette", TABLE_MATERIAL_PALETTE, -1, 0, 0},
    };
    for (const Case& c : cases) {
        CElementListDlg dialog;
        dialog.mode = c.mode;
        dialog.helpId = c.helpId;
        // Made anew in each round, so the requests start empty and the indices below match the
        // order of the four messages: F1, "Aide", the help topics, the finder.
        RecordingHelp help;
        AskHelp(dialog, 0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_TABLE_HELP), 0), 0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_TABLE_HELP_TOPICS), 0), 0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ID_HELP_FINDER), 0), 0);
        const auto expected = [](DWORD context) {
            return context ? std::make_pair(context, UINT(HELP_CONTEXT)) : std::make_pair(DWORD(0), UINT(HELP_FINDER));
        };
        ASSERT_EQ(help.requests.size(), 4u) << c.name;
        EXPECT_EQ(help.requests[0], expected(c.key)) << c.name;
        EXPECT_EQ(help.requests[1], expected(c.aide)) << c.name;
        EXPECT_EQ(help.requests[2], expected(0)) << c.name;
        EXPECT_EQ(help.requests[3], expected(0)) << c.name;
    }
}

TEST(ElementListDlg, PicturesOfTheLists)
{
    CMaterialList materials;
    FillMaterials(materials);
    CBConditionList conditions;
    FillConditions(conditions);

    // The material list with its second row selected: blue under white texts, its swatch
    // inverted; the other rows in black on white with their swatches as they are.
    ShownMaterialList list(materials);
    list.dialog.SelectRow(2);
    const QImage materialList = PictureOf(list.dialog);
    EXPECT_TRUE(SavePicture(materialList, "material_list.png"));
    const CTableGrid& grid = list.Grid();
    // Pure blue has a lightness of 127, under the limit of 200 used below, so the ground of the
    // selected row is never counted as white text.
    const QColor selected(0, 0, 255);
    const auto light = [](QColor c) { return c.lightness() > 200; };
    for (int j = 0; j < grid.GetColumnCount(); ++j)
        EXPECT_GT(CountInk(materialList, CellInPicture(list.dialog, 0, j)), 0) << "header " << j;
    int row = 1;
    ForEachInOrder<const CMaterial>(materials.list, [&](const CMaterial& m) {
        const std::string name = m.name.GetText();
        const QRect rowRect = GridRectInPicture(list.dialog, grid.GetRowRect(row));
        const QColor swatch = materialList.pixel(CellInPicture(list.dialog, row, 0).center());
        const QRect nameCell = CellInPicture(list.dialog, row, 1);
        if (row == 2) {
            EXPECT_GT(CountColour(materialList, rowRect, selected), rowRect.width() * rowRect.height() / 2) << name;
            // The mask keeps the three colour bytes, because ~ also sets the unused top byte:
            // 0x0000FF becomes 0xFFFFFF00 and, masked, 0xFFFF00.
            EXPECT_EQ(swatch, ColourOf(~m.GetColor() & 0xFFFFFF)) << name;
            EXPECT_GT(CountPixels(materialList, nameCell, light), 0) << name;
        } else {
            EXPECT_EQ(CountColour(materialList, rowRect, selected), 0) << name;
            EXPECT_EQ(swatch, ColourOf(m.GetColor())) << name;
            EXPECT_GT(CountInk(materialList, nameCell), 0) << name;
        }
        ++row;
    });
    // Starting at 1 below the header, four materials leave the counter at 5; a walk that met fewer
    // elements would have skipped checks without failing.
    EXPECT_EQ(row, 5);

    // The condition lists: every row's swatch in its condition's colour and its name and type
    // written; the ambiances' values too, the averages have no such columns.
    for (int listFlag : {CONDITION_LIST_AMBIANCES, CONDITION_LIST_OUTPUTS}) {
        CElementListDlg dialog;
        dialog.SetUpConditionList(conditions, listFlag);
        dialog.Create();
        dialog.ShowWindow(SW_SHOW);
        const QImage picture = PictureOf(dialog);
        EXPECT_TRUE(SavePicture(picture, listFlag ? "ambiance_list.png" : "average_list.png"));
        const int columns = dialog.GetGrid()->GetColumnCount();
        EXPECT_EQ(columns, listFlag == CONDITION_LIST_AMBIANCES ? 6 : 3);
        int r = 1;
        const CObList& listed = listFlag == CONDITION_LIST_AMBIANCES ? conditions.ambiances : conditions.outputs;
        // The walk over the list and the rows of the grid run in step, so r names the row of the
        // condition at hand. No row was selected here, so each swatch is compared with the plain
        // colour.
        ForEachInOrder<const CBCondition>(listed, [&](const CBCondition& c) {
            const std::string name = c.name.GetText();
            EXPECT_EQ(QColor(picture.pixel(CellInPicture(dialog, r, 0).center())), ColourOf(c.GetColor())) << name;
            for (int j = 1; j < columns; ++j)
                EXPECT_GT(CountInk(picture, CellInPicture(dialog, r, j)), 0) << name << ", column " << j;
            ++r;
        });
        EXPECT_EQ(r, dialog.GetGrid()->GetRowCount());
    }
}
