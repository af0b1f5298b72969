// The document's editing commands: visible-range moves, the pane arrangement, the grid and the
// mouse modes, deletion and the context menu's assignments, the displayed list, zoom, the
// cell-size table and the calculation options, reached through the command table as the window's
// menus and buttons reach them.
#include "modeler/MyDrawDoc.h"

#include "common/ElementAt.h"
#include "model/BoxShape.h"
#include "model/DocumentFile.h"
#include "modeler/CalcOptionsDlg.h"
#include "modeler/ElementMenus.h"
#include "modeler/ModelerCommands.h"
#include "platform/ui/SliderCtrl.h"
#include "tests/modeler/DialogTesting.h"
#include "tests/modeler/DocumentTesting.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QSlider>

#include <string>

namespace {

// The cells of the box at position i along X (0-based).
int VisibleWithX(const CCellBox& box, int i)
{
    // Steps through the whole box and counts the cells whose X index is i and whose visible flag
    // is set. In the default 3 x 3 x 3 box a shown X layer gives 3 x 3 = 9 and a hidden one 0.
    int n = 0;
    for (const CShpRectangle* cell : box.Cells())
        n += cell->cellIndex.i == i && cell->visible ? 1 : 0;
    return n;
}

// Indices are 0-based. The result points into the box, so a test can set selected on it or read
// its faces and element. The tests that call ResetToNewDocument look their cells up again
// afterwards rather than keep a pointer from before it.
CShpRectangle* CellAt(CCellBox& box, int x, int y, int z)
{
    return box.GetCell(x, y, z);
}

} // namespace

// An id is the element's own id plus the offset of its menu. 4001 gives material 3001 (offset
// 1000) and 5001 the same material through the depth (offset 2000); 7001 gives ambiance 4001
// (offset 3000). Averages have two ranges, at 8001 and at 9001, which decode alike. The rows sit
// on the edges: 4020 is the last material id, while 4000 and 4021 belong to nothing.
TEST(AssignmentCommand, DecodesTheContextMenusIds)
{
    const struct {
        UINT id;
        CAssignmentCommand::Kind kind;
        int elementId;
        bool throughDepth;
    } cases[] = {
        {4001, CAssignmentCommand::MATERIAL, 3001, false}, {4020, CAssignmentCommand::MATERIAL, 3020, false},
        {5001, CAssignmentCommand::MATERIAL, 3001, true},  {5020, CAssignmentCommand::MATERIAL, 3020, true},
        {7001, CAssignmentCommand::AMBIANCE, 4001, false}, {7020, CAssignmentCommand::AMBIANCE, 4020, false},
        {8001, CAssignmentCommand::AVERAGE, 4001, false},  {9001, CAssignmentCommand::AVERAGE, 4001, false},
        {9020, CAssignmentCommand::AVERAGE, 4020, false},  {4000, CAssignmentCommand::NONE, 0, false},
        {4021, CAssignmentCommand::NONE, 0, false},        {6001, CAssignmentCommand::NONE, 0, false},
        {9021, CAssignmentCommand::NONE, 0, false},        {ID_SWITCH_DISPLAY, CAssignmentCommand::NONE, 0, false},
    };
    for (const auto& c : cases) {
        const CAssignmentCommand command = DecodeAssignmentCommand(c.id);
        EXPECT_EQ(command.kind, c.kind) << c.id;
        // For NONE only the kind counts; the 0 and false in those rows are fillers and are not
        // compared.
        if (c.kind != CAssignmentCommand::NONE) {
            EXPECT_EQ(command.elementId, c.elementId) << c.id;
            EXPECT_EQ(command.throughDepth, c.throughDepth) << c.id;
        }
    }
}

// The index is the pane's number and the value is the view that it shows. Going from the first
// arrangement to the second, the Z plan (view 2) moves from pane 0 to pane 1.
TEST(PaneViews, TheTwoArrangements)
{
    const int first[PANE_COUNT] = {2, 0, 1, VIEW_3D};
    const int second[PANE_COUNT] = {0, 2, VIEW_3D, 1};
    for (int p = 0; p < PANE_COUNT; ++p) {
        EXPECT_EQ(PaneViewNumber(p, false), first[p]) << p;
        EXPECT_EQ(PaneViewNumber(p, true), second[p]) << p;
    }
    // The panes are numbered 0 to 3, so 4 is the first number past the end.
    EXPECT_EQ(PaneViewNumber(4, false), VIEW_UNASSIGNED);
}

// ---------------------------------------------------------------------------------------------
// Visible range and arrangement

TEST_F(DocumentTest, VisibleRangeMovesHideAndShowTheLayerNearestTheViewer)
{
    // The range is complete: "X+" changes nothing and does not rebuild.
    doc.model.loaded = 0;
    // The loaded flag was cleared by hand just before, so a rebuild would show as a value other
    // than 0.
    doc.RunCommand(ID_MOVE_X_PLUS);
    EXPECT_EQ(doc.model.loaded, 0) << "no rebuild";
    // firstVisibleX is 1-based: 1 means that no layer is hidden, and 2 hides the cells whose index
    // is 0.
    EXPECT_EQ(Box().firstVisibleX, 1);
    // "X-" hides the layer that faces the viewer of the X plan view (x = 0 in this arrangement).
    doc.RunCommand(ID_MOVE_X_MINUS);
    EXPECT_EQ(Box().firstVisibleX, 2);
    EXPECT_EQ(VisibleWithX(Box(), 0), 0);
    EXPECT_EQ(VisibleWithX(Box(), 1), 9);
    // One X layer of 9 blocks is gone: 27 - 9 = 18.
    EXPECT_EQ(doc.model.BlockCount(), 18) << "the 3-D model follows";
    doc.RunCommand(ID_MOVE_X_PLUS);
    EXPECT_EQ(VisibleWithX(Box(), 0), 9);
    EXPECT_EQ(doc.model.BlockCount(), 27);
    // Y and Z are counts: "-" lowers them, never below one layer.
    for (int i = 0; i < 4; ++i)
        doc.RunCommand(ID_MOVE_Z_MINUS);
    // Four presses meet three layers: the count goes 3, 2, 1, and the last two presses leave it at
    // 1.
    EXPECT_EQ(Box().visibleZ, 1);
    doc.RunCommand(ID_MOVE_Y_MINUS);
    EXPECT_EQ(Box().visibleY, 2);
    // X is complete again, Y is down to two layers and Z to one: 3 x 2 x 1 = 6 blocks.
    EXPECT_EQ(doc.model.BlockCount(), 6);
}

TEST_F(DocumentTest, TwoArrangementSwitchesGiveTheFirstBackWithEveryCellShown)
{
    // A layer is hidden first, and checked, so that the 27 blocks after the switch prove that the
    // switch itself shows the cells again.
    doc.RunCommand(ID_MOVE_Z_MINUS);
    ASSERT_EQ(doc.model.BlockCount(), 18);
    doc.RunCommand(ID_SWITCH_AXES);
    EXPECT_EQ(doc.AXIS_ARRANGEMENT, 1);
    // The same table as in the test of PaneViewNumber; here the panes themselves must have been
    // given the numbers.
    const int second[PANE_COUNT] = {0, 2, VIEW_3D, 1};
    for (int p = 0; p < PANE_COUNT; ++p)
        EXPECT_EQ(panes[p].viewNumber, second[p]) << p;
    EXPECT_EQ(Box().visibleZ, 3) << "every cell shown again";
    EXPECT_EQ(doc.model.BlockCount(), 27) << "and in the 3-D pane too";
    doc.RunCommand(ID_SWITCH_AXES);
    EXPECT_EQ(doc.AXIS_ARRANGEMENT, 0);
    const int first[PANE_COUNT] = {2, 0, 1, VIEW_3D};
    for (int p = 0; p < PANE_COUNT; ++p)
        EXPECT_EQ(panes[p].viewNumber, first[p]) << p;
}

TEST_F(DocumentTest, ZoomRescalesEveryBoxAndFitRestoresTheExtent)
{
    // In and out are not inverse steps: in multiplies by 1.1 (200 to 220) and out by 0.9 (220 to
    // 198). A pair of them therefore drifts, and it takes the fit command to come back to 200.
    ASSERT_EQ(Box().GetScreenSize(0).width, 200);
    doc.RunCommand(ID_ZOOM_IN);
    EXPECT_EQ(Box().GetScreenSize(0).width, 220);
    doc.RunCommand(ID_ZOOM_OUT);
    EXPECT_EQ(Box().GetScreenSize(0).width, 198);
    doc.RunCommand(ID_ZOOM_FIT);
    EXPECT_EQ(Box().GetScreenSize(0).width, 200);
}

// ---------------------------------------------------------------------------------------------
// Grid and mouse modes

TEST_F(DocumentTest, MouseModesExcludeEachOtherAndClearingDeselects)
{
    // Keeps the check mark that the document's update handler last set, so one object serves both
    // queries of this test. A new document starts in grid editing.
    RecordingCmdUI check;
    doc.UpdateCommand(ID_EDIT_GRID, &check);
    EXPECT_EQ(check.checked, 1);

    doc.RunCommand(ID_SHOW_GRID);
    // The grid's state is held twice, in gridShown and in the shown flag of its layer; the command
    // must change both together.
    EXPECT_FALSE(doc.gridShown);
    EXPECT_FALSE(doc.layers[LAYER_GRID].shown);
    doc.UpdateCommand(ID_SHOW_GRID, &check);
    EXPECT_EQ(check.checked, 0);

    // Rectangle selection ends grid editing and shows the hidden grid.
    doc.RunCommand(ID_SELECT_CELLS);
    EXPECT_TRUE(doc.rectSelectMode);
    EXPECT_FALSE(doc.gridEditMode);
    EXPECT_TRUE(doc.gridShown);
    EXPECT_TRUE(doc.layers[LAYER_GRID].shown);

    // Sets by hand what a press in a plan pane and a selected cell leave behind, so that the
    // deselect command has something to clear.
    doc.selectingPane = 2;
    Box().Cells()[4]->selected = 1;
    doc.RunCommand(ID_DESELECT);
    // Clearing leaves neither mode on; it does not fall back to grid editing.
    EXPECT_FALSE(doc.rectSelectMode);
    EXPECT_FALSE(doc.gridEditMode);
    EXPECT_EQ(doc.selectingPane, NO_SELECTING_PANE);
    EXPECT_FALSE(Box().Cells()[4]->selected);

    doc.RunCommand(ID_EDIT_GRID);
    EXPECT_TRUE(doc.gridEditMode);
    EXPECT_FALSE(doc.rectSelectMode);
    EXPECT_TRUE(doc.layers[LAYER_GRID].shown);
}

// ---------------------------------------------------------------------------------------------
// Deletion and assignments

TEST_F(DocumentTest, DeletionActsOnThePaneOfTheLastPressOnly)
{
    // Front cells seen from the Z plan view (view 2) in this arrangement: z = 2.
    CellAt(Box(), 0, 0, 2)->selected = 1;
    // This cell lies right behind the first on the same line of sight. Two selected cells on one
    // line are what tells deleting in the plane from deleting through the depth.
    CellAt(Box(), 0, 0, 1)->selected = 1;
    // A new document counts as modified, so the flag is cleared before the command; otherwise the
    // check below could not show that nothing happened.
    doc.SetModifiedFlag(FALSE);
    doc.RunCommand(ID_DELETE_IN_PLANE);
    EXPECT_EQ(Box().CountPresentCells(), 27) << "no press yet";
    EXPECT_FALSE(doc.IsModified());

    struct Case {
        const char* name;
        UINT command;
        int removed;
    } cases[] = {{"in the plane: the first selected cell of the line", ID_DELETE_IN_PLANE, 1},
                 {"through the depth: every selected cell of the line", ID_DELETE_IN_DEPTH, 2}};
    for (const Case& c : cases) {
        // The order matters: the reset gives back all 27 cells but leaves the document modified,
        // so the flag is cleared after it, and the cells are selected in the new model.
        doc.ResetToNewDocument();
        doc.SetModifiedFlag(FALSE);
        CellAt(Box(), 0, 0, 2)->selected = 1;
        CellAt(Box(), 0, 0, 1)->selected = 1;
        // This is a view number, not the position of a pane: view 2 is the Z plan, which pane 0
        // shows in this arrangement. Its lines of sight run along Z, so cells (0, 0, 2) and (0, 0,
        // 1) share one.
        doc.selectingPane = 2;
        doc.RunCommand(c.command);
        EXPECT_EQ(Box().CountPresentCells(), 27 - c.removed) << c.name;
        // The block model is already up to date when the command returns; the test asks for no
        // update of its own.
        EXPECT_EQ(doc.model.BlockCount(), 27 - c.removed) << c.name;
        EXPECT_FALSE(CellAt(Box(), 0, 0, 1)->selected) << c.name << ": the selection is cleared";
        EXPECT_TRUE(doc.IsModified()) << c.name;
    }
}

TEST_F(DocumentTest, AnAmbianceFromTheContextMenuLandsOnTheSeenFaceAndIsDisplayed)
{
    CShpRectangle* front = CellAt(Box(), 1, 1, 2);
    front->selected = 1;
    doc.SetModifiedFlag(FALSE);
    // No press in a plan pane since the last clearing: nothing.
    EXPECT_TRUE(doc.RunCommand(AMBIANCE_MENU_BASE + 4002));
    // True means that the command was recognised, not that it changed anything: without a pane the
    // display and the selection stay as they were.
    EXPECT_EQ(doc.displayedList, DISPLAYED_MATERIALS);
    EXPECT_TRUE(front->selected);

    doc.selectingPane = 2;
    // The pointer is kept because the face must refer to the element of the document's own list,
    // not to an equal one.
    CBCondition* ambiance = doc.conditions.FindById(CONDITION_LIST_AMBIANCES, 4002);
    ASSERT_NE(ambiance, nullptr);
    // A cell's faces are numbered by axis and then side, 2 x axis + side, so the high Z side is 2
    // x 2 + 1 = 5.
    EXPECT_TRUE(doc.RunCommand(AMBIANCE_MENU_BASE + 4002));
    // The Z view looks at the high Z faces in this arrangement.
    EXPECT_EQ(front->faces[5].ambiance, ambiance);
    EXPECT_FALSE(front->selected);
    EXPECT_EQ(doc.displayedList, DISPLAYED_AMBIANCES);
    EXPECT_TRUE(AMBIANCES_SHOWN);
    EXPECT_FALSE(AVERAGES_SHOWN);
    // One class for each ambiance and one more for the extra red class that closes the list.
    EXPECT_EQ(ColourClasses().GetCount(), doc.conditions.GetCount(CONDITION_LIST_AMBIANCES) + 1);
    EXPECT_TRUE(doc.IsModified());

    // An average moves the display on to the averages.
    front->selected = 1;
    // selectingPane is not set again: the first assignment cleared the cell's selection but kept
    // the pane, so a newly selected cell is enough.
    EXPECT_TRUE(doc.RunCommand(AVERAGE_MENU_BASE + 4003));
    EXPECT_EQ(front->faces[5].output, doc.conditions.FindById(CONDITION_LIST_OUTPUTS, 4003));
    EXPECT_EQ(doc.displayedList, DISPLAYED_AVERAGES);
    EXPECT_TRUE(AVERAGES_SHOWN);
    EXPECT_FALSE(AMBIANCES_SHOWN);

    // An id whose element is not in its list is not the document's command.
    EXPECT_FALSE(doc.RunCommand(AMBIANCE_MENU_BASE + 4020));
    EXPECT_FALSE(doc.RunCommand(12345));
}

TEST_F(DocumentTest, MaterialsInThePlaneAndThroughTheDepth)
{
    struct Case {
        const char* name;
        UINT base;
        bool deepCellChanged;
    } cases[] = {{"in the plane", MATERIAL_IN_PLANE_BASE, false}, {"through the depth", MATERIAL_IN_DEPTH_BASE, true}};
    for (const Case& c : cases) {
        doc.ResetToNewDocument();
        // Puts the ambiances on display first, so that the check at the end proves that assigning
        // a material brings the materials back.
        doc.OnSwitchDisplay();
        CMaterial* before = CellAt(Box(), 0, 0, 0)->element;
        CMaterial* wanted = doc.materials.FindById(3005);
        CellAt(Box(), 0, 0, 2)->selected = 1;
        // The cell between the two, at z = 1, is not selected. Through the depth, the command has
        // to go past it to reach this one; in the plane, it stops at the front cell.
        CellAt(Box(), 0, 0, 0)->selected = 1;
        doc.selectingPane = 2;
        EXPECT_TRUE(doc.RunCommand(c.base + 3005)) << c.name;
        EXPECT_EQ(CellAt(Box(), 0, 0, 2)->element, wanted) << c.name;
        EXPECT_EQ(CellAt(Box(), 0, 0, 0)->element, c.deepCellChanged ? wanted : before) << c.name;
        EXPECT_EQ(doc.displayedList, DISPLAYED_MATERIALS) << c.name;
        EXPECT_FALSE(AMBIANCES_SHOWN) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// Tables and options

TEST_F(DocumentTest, TheCellSizeTableIsReadOnlyWithOneCloseButton)
{
    std::string caption;
    // Starts as true so that the test fails if the dialog never opens and the handler never runs.
    bool okShown = true;
    std::string close;
    // The handler has to be in place before the command runs, because a modal dialog returns only
    // once it is closed.
    OnNextModal([&](QWidget* dialog) {
        caption = dialog->windowTitle().toStdString();
        // The controls are named after their ids: 1 is IDOK and 2 is IDCANCEL. A missing OK button
        // counts as not shown, just like a hidden one.
        auto* ok = dialog->findChild<QPushButton*>("control1");
        okShown = ok && !ok->isHidden();
        auto* cancel = dialog->findChild<QPushButton*>("control2");
        close = cancel ? cancel->text().toStdString() : "";
        PressButton(dialog, IDCANCEL);
    });
    doc.RunCommand(ID_CELL_SIZES_X);
    EXPECT_EQ(caption, "Taille des cellules");
    EXPECT_FALSE(okShown);
    EXPECT_EQ(close, "Fermer");
}

TEST_F(DocumentTest, CalculationOptionsAreKeptSavedAndWrittenForTheSolver)
{
    struct Case {
        const char* name;
        bool accept;
        int wantType;
        int wantLevel;
    } cases[] = {{"Annuler", false, 1, 3}, {"Manuel and level 5, OK", true, 0, 5}};
    // The rows run on the same document without a reset. The cancelled one must therefore come
    // first: it expects the starting values 1 and 3, which the accepted one replaces.
    for (const Case& c : cases) {
        doc.SetModifiedFlag(FALSE);
        OnNextModal([&](QWidget* dialog) {
            dialog->findChild<QRadioButton*>(QStringLiteral("control%1").arg(IDC_MESH_MANUAL))->click();
            auto* slider = dialog->findChild<QSlider*>(QStringLiteral("control%1").arg(IDC_MESH_LEVEL_SLIDER));
            // Moves the slider by single steps, which raise its action signals as a key press
            // does. Its range must reach 5 for the loop to end.
            while (slider->sliderPosition() < 5)
                slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            PressButton(dialog, c.accept ? IDOK : IDCANCEL);
        });
        doc.RunCommand(ID_CALC_OPTIONS);
        EXPECT_EQ(doc.meshType, c.wantType) << c.name;
        EXPECT_EQ(doc.meshLevel, c.wantLevel) << c.name;
        EXPECT_EQ(doc.IsModified() != 0, c.accept) << c.name;
    }
    std::string file;
    // Both texts are built from the values of the last row, type 0 and level 5. The document file
    // right-aligns them in six columns before " : ", the parameter file in a wider field before a
    // colon.
    ASSERT_EQ(BuildDocumentFileText(doc, file), 0);
    EXPECT_NE(file.find("     0 : type de maillage\n     5 : niveau de maillage\n"), std::string::npos);
    const std::string parameters = doc.BuildParameterFileText();
    EXPECT_NE(parameters.find("           0: type de maillage"), std::string::npos);
    EXPECT_NE(parameters.find("           5: niveau de maillage"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Routing

TEST_F(DocumentTest, TheFrameworksRoutingRunsProbesAndUpdatesTheCommands)
{
    AFX_CMDHANDLERINFO probe;
    // A probe answers without running.
    EXPECT_TRUE(doc.OnCmdMsg(ID_SWITCH_DISPLAY, CN_COMMAND, nullptr, &probe));
    // With a handler info passed, the call only tells whether a handler exists, so the display has
    // not moved yet.
    EXPECT_EQ(doc.displayedList, DISPLAYED_MATERIALS);
    EXPECT_TRUE(doc.OnCmdMsg(ID_SWITCH_DISPLAY, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(doc.displayedList, DISPLAYED_AMBIANCES);
    // The element items are the document's only when run.
    doc.selectingPane = 2;
    // The answer differs between probing and running even though a pane is set: a caller that
    // probes first would find no handler for an element item.
    EXPECT_FALSE(doc.OnCmdMsg(MATERIAL_IN_PLANE_BASE + 3001, CN_COMMAND, nullptr, &probe));
    EXPECT_EQ(doc.displayedList, DISPLAYED_AMBIANCES);
    EXPECT_TRUE(doc.OnCmdMsg(MATERIAL_IN_PLANE_BASE + 3001, CN_COMMAND, nullptr, nullptr));
    // No cell is selected here, yet the run still switches the display from the ambiances to the
    // materials.
    EXPECT_EQ(doc.displayedList, DISPLAYED_MATERIALS);
    // Commands the document does not have (cut, copy, paste) go on to the other targets.
    EXPECT_FALSE(doc.OnCmdMsg(57635, CN_COMMAND, nullptr, nullptr));
    // For an update notification the third argument carries the command's user interface object,
    // which receives the check mark.
    RecordingCmdUI check;
    EXPECT_TRUE(doc.OnCmdMsg(ID_SHOW_GRID, CN_UPDATE_COMMAND_UI, &check, nullptr));
    EXPECT_EQ(check.checked, 1);
}

TEST_F(DocumentTest, HelpTopicsOpenTheHelpAtItsContents)
{
    // Has to exist before the command, so that the request for help is recorded in its list.
    RecordingHelp help;
    EXPECT_TRUE(doc.OnCmdMsg(ID_HELP_FINDER, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].second, static_cast<UINT>(HELP_FINDER));
}
