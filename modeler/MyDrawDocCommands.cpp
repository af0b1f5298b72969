// The editing commands of the document: visible-range moves, zoom, the pane arrangement, the grid
// and the mouse modes, deletion and assignment of elements through the context menu's dynamic
// ids, the switch of the list on display and the calculation options.
#include "modeler/MyDrawDoc.h"

#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "modeler/CalcOptionsDlg.h"
#include "modeler/ElementMenus.h"
#include "modeler/ModelerCommands.h"
#include "platform/ui/Help.h"
#include "platform/ui/CmdUI.h"

namespace {

constexpr int ZOOM_STEP_PERCENT = 10;
// Output averages may also come with this base (8001 .. 8020), though no menu makes them.
constexpr UINT AVERAGE_OTHER_BASE = 4000;
// Elements per popup: ids from the id base up to the id base + 19.
constexpr UINT ASSIGNMENT_ELEMENT_COUNT = 20;

// Whether a box hides cells behind its visible range.
bool HidesCells(const CCellBox& box)
{
    return box.firstVisibleX != 1 || box.visibleY != box.ny || box.visibleZ != box.nz;
}

} // namespace

CAssignmentCommand DecodeAssignmentCommand(UINT id)
{
    struct Range {
        UINT base;
        CAssignmentCommand::Kind kind;
        int idBase;
        bool throughDepth;
    };
    static const Range RANGES[] = {
        {MATERIAL_IN_PLANE_BASE, CAssignmentCommand::MATERIAL, MATERIAL_ID_BASE, false},
        {MATERIAL_IN_DEPTH_BASE, CAssignmentCommand::MATERIAL, MATERIAL_ID_BASE, true},
        {AMBIANCE_MENU_BASE, CAssignmentCommand::AMBIANCE, CONDITION_ID_BASE, false},
        {AVERAGE_OTHER_BASE, CAssignmentCommand::AVERAGE, CONDITION_ID_BASE, false},
        {AVERAGE_MENU_BASE, CAssignmentCommand::AVERAGE, CONDITION_ID_BASE, false},
    };
    for (const Range& r : RANGES) {
        const UINT first = r.base + static_cast<UINT>(r.idBase);
        if (id >= first && id < first + ASSIGNMENT_ELEMENT_COUNT) {
            CAssignmentCommand command;
            command.kind = r.kind;
            command.elementId = static_cast<int>(id - r.base);
            command.throughDepth = r.throughDepth;
            return command;
        }
    }
    return CAssignmentCommand();
}

// ---------------------------------------------------------------------------------------------
// Visible range, zoom, arrangement

void CMyDrawDoc::ShiftVisibleRange(int dx, int dy, int dz)
{
    CCellBox* box = FirstCellBox();
    if (box && box->ShiftVisibleRange(AXIS_ARRANGEMENT, dx, dy, dz))
        UpdateViews(true);
}

// X is held as the first visible position, Y and Z as counts: the X steps carry the other sign,
// so that every "+" shows one more layer and every "-" hides one.
void CMyDrawDoc::OnMoveZMinus() { ShiftVisibleRange(0, 0, -1); }
void CMyDrawDoc::OnMoveZPlus() { ShiftVisibleRange(0, 0, +1); }
void CMyDrawDoc::OnMoveXPlus() { ShiftVisibleRange(-1, 0, 0); }
void CMyDrawDoc::OnMoveXMinus() { ShiftVisibleRange(+1, 0, 0); }
void CMyDrawDoc::OnMoveYPlus() { ShiftVisibleRange(0, +1, 0); }
void CMyDrawDoc::OnMoveYMinus() { ShiftVisibleRange(0, -1, 0); }

void CMyDrawDoc::ZoomAll(int step)
{
    for (const auto& box : cellBoxes.Boxes())
        box->Zoom(step);
    InvalidatePanes(false);
}

void CMyDrawDoc::OnZoomIn() { ZoomAll(+ZOOM_STEP_PERCENT); }
void CMyDrawDoc::OnZoomOut() { ZoomAll(-ZOOM_STEP_PERCENT); }

void CMyDrawDoc::OnZoomFit()
{
    UpdateModelExtent();
    InvalidatePanes(false);
}

void CMyDrawDoc::OnSwitchAxes()
{
    // The hidden cells lie at the ends that face the viewers of one arrangement: the other one
    // starts with every cell shown.
    bool hidden = false;
    for (const auto& box : cellBoxes.Boxes())
        hidden = hidden || HidesCells(*box);
    cellBoxes.ShowAllCells();
    AXIS_ARRANGEMENT = AXIS_ARRANGEMENT ? 0 : 1;
    AssignPaneViews(true);
    // The 3-D pane shows the cells that are shown again.
    if (hidden)
        UpdateViews(true);
}

// ---------------------------------------------------------------------------------------------
// Grid and mouse modes

void CMyDrawDoc::OnShowGrid()
{
    gridShown = gridShown ? 0 : 1;
    layers[LAYER_GRID].shown = gridShown;
    InvalidatePanes(false);
}

void CMyDrawDoc::OnUpdateShowGrid(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(gridShown ? 1 : 0);
}

void CMyDrawDoc::OnEditGrid()
{
    ClearSelection();
    gridShown = 1;
    gridEditMode = 1;
    layers[LAYER_GRID].shown = 1;
    InvalidatePanes(false);
}

void CMyDrawDoc::OnUpdateEditGrid(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(gridEditMode ? 1 : 0);
}

void CMyDrawDoc::OnSelectCells()
{
    ClearSelection();
    rectSelectMode = 1;
    if (!gridShown)
        OnShowGrid();
}

void CMyDrawDoc::ClearSelection()
{
    selectingPane = NO_SELECTING_PANE;
    bool deselected = false;
    if (rectSelectMode) {
        rectSelectMode = 0;
        DeselectAllCells();
        deselected = true;
    }
    gridEditMode = 0;
    if (deselected)
        UpdateViews(false);
}

void CMyDrawDoc::OnDeselect()
{
    ClearSelection();
}

void CMyDrawDoc::DeselectAllCells()
{
    if (CCellBox* box = FirstCellBox())
        box->SetAllSelected(false);
}

// ---------------------------------------------------------------------------------------------
// Deletion and assignments

void CMyDrawDoc::DeleteSelectedCells(bool throughDepth)
{
    CCellBox* box = FirstCellBox();
    if (selectingPane == NO_SELECTING_PANE || !box)
        return;
    box->RemoveSelectedCells(selectingPane, AXIS_ARRANGEMENT, throughDepth);
    box->SetAllSelected(false);
    // Removed cells are lost work once the document is closed unsaved.
    SetModifiedFlag(TRUE);
    UpdateViews(true);
}

void CMyDrawDoc::OnDeleteMaterialInPlane() { DeleteSelectedCells(false); }
void CMyDrawDoc::OnDeleteMaterialInDepth() { DeleteSelectedCells(true); }

void CMyDrawDoc::SetDisplayedList(int list)
{
    displayedList = list;
    AMBIANCES_SHOWN = list == DISPLAYED_AMBIANCES;
    AVERAGES_SHOWN = list == DISPLAYED_AVERAGES;
}

BOOL CMyDrawDoc::AssignElement(UINT nID)
{
    // An id that is no element item is left to the other handlers; before any press in a pane the
    // command is taken but there is nothing to assign.
    const CAssignmentCommand command = DecodeAssignmentCommand(nID);
    if (command.kind == CAssignmentCommand::NONE)
        return FALSE;
    if (selectingPane == NO_SELECTING_PANE)
        return TRUE;
    // An element that is no longer in its list: the command is not this document's.
    CMaterial* material = nullptr;
    CBCondition* condition = nullptr;
    if (command.kind == CAssignmentCommand::MATERIAL)
        material = materials.FindById(command.elementId);
    else
        condition = conditions.FindById(
            command.kind == CAssignmentCommand::AMBIANCE ? CONDITION_LIST_AMBIANCES : CONDITION_LIST_OUTPUTS,
            command.elementId);
    if (!material && !condition)
        return FALSE;
    // On every box, the selected cells seen from the pane of the last press; then the list
    // of the element assigned is the one on display.
    for (const auto& box : cellBoxes.Boxes()) {
        if (material)
            box->AssignMaterial(selectingPane, AXIS_ARRANGEMENT, material, command.throughDepth);
        else
            box->AssignCondition(selectingPane, AXIS_ARRANGEMENT, condition, false);
        box->SetAllSelected(false);
    }
    if (material)
        SetDisplayedList(DISPLAYED_MATERIALS);
    else
        SetDisplayedList(condition->listFlag == CONDITION_LIST_AMBIANCES ? DISPLAYED_AMBIANCES : DISPLAYED_AVERAGES);
    SetModifiedFlag(TRUE);
    UpdateViews(false);
    return TRUE;
}

void CMyDrawDoc::OnSwitchDisplay()
{
    // Materials, then ambiances, then output averages, then materials again.
    if (AMBIANCES_SHOWN)
        SetDisplayedList(DISPLAYED_AVERAGES);
    else if (AVERAGES_SHOWN)
        SetDisplayedList(DISPLAYED_MATERIALS);
    else
        SetDisplayedList(DISPLAYED_AMBIANCES);
    UpdateViews(false);
}

// ---------------------------------------------------------------------------------------------
// Calculation options, help

void CMyDrawDoc::OnCalcOptions()
{
    CCalcOptionsDlg dialog;
    dialog.meshType = meshType ? 1 : 0;
    dialog.meshLevel = meshLevel;
    if (dialog.DoModal() == 0)
        return;
    const BYTE type = dialog.meshType ? 1 : 0;
    if (type != meshType || dialog.meshLevel != meshLevel)
        SetModifiedFlag(TRUE);
    meshType = type;
    meshLevel = dialog.meshLevel;
}

void CMyDrawDoc::OnHelpFinder()
{
    AfxWinHelp(0, HELP_FINDER);
}

// ---------------------------------------------------------------------------------------------
// The command table

namespace {

struct CCommandEntry {
    UINT id;
    void (*run)(CMyDrawDoc& doc);
};

struct CUpdateEntry {
    UINT id;
    void (CMyDrawDoc::*update)(CCmdUI* pCmdUI);
};

const CCommandEntry COMMANDS[] = {
    {ID_MOVE_Z_MINUS, [](CMyDrawDoc& d) { d.OnMoveZMinus(); }},
    {ID_MOVE_Z_PLUS, [](CMyDrawDoc& d) { d.OnMoveZPlus(); }},
    {ID_MOVE_X_PLUS, [](CMyDrawDoc& d) { d.OnMoveXPlus(); }},
    {ID_MOVE_X_MINUS, [](CMyDrawDoc& d) { d.OnMoveXMinus(); }},
    {ID_MOVE_Y_PLUS, [](CMyDrawDoc& d) { d.OnMoveYPlus(); }},
    {ID_MOVE_Y_MINUS, [](CMyDrawDoc& d) { d.OnMoveYMinus(); }},
    {ID_DESELECT, [](CMyDrawDoc& d) { d.OnDeselect(); }},
    {ID_SELECT_CELLS, [](CMyDrawDoc& d) { d.OnSelectCells(); }},
    {ID_EDIT_GRID, [](CMyDrawDoc& d) { d.OnEditGrid(); }},
    {ID_SHOW_GRID, [](CMyDrawDoc& d) { d.OnShowGrid(); }},
    {ID_ZOOM_IN, [](CMyDrawDoc& d) { d.OnZoomIn(); }},
    {ID_ZOOM_OUT, [](CMyDrawDoc& d) { d.OnZoomOut(); }},
    {ID_ZOOM_FIT, [](CMyDrawDoc& d) { d.OnZoomFit(); }},
    {ID_SWITCH_AXES, [](CMyDrawDoc& d) { d.OnSwitchAxes(); }},
    {ID_SWITCH_DISPLAY, [](CMyDrawDoc& d) { d.OnSwitchDisplay(); }},
    {ID_MATERIAL_PALETTE, [](CMyDrawDoc& d) { d.OnMaterialPalette(); }},
    {ID_AMBIANCE_PALETTE, [](CMyDrawDoc& d) { d.OnAmbiancePalette(); }},
    {ID_AVERAGE_PALETTE, [](CMyDrawDoc& d) { d.OnAveragePalette(); }},
    {ID_MATERIAL_LIST, [](CMyDrawDoc& d) { d.OnMaterialList(); }},
    {ID_AMBIANCE_LIST, [](CMyDrawDoc& d) { d.OnAmbianceList(); }},
    {ID_AVERAGE_LIST, [](CMyDrawDoc& d) { d.OnAverageList(); }},
    {ID_CELL_SIZES_X, [](CMyDrawDoc& d) { d.OnCellSizeListX(); }},
    {ID_CELL_SIZES_Y, [](CMyDrawDoc& d) { d.OnCellSizeListY(); }},
    {ID_CELL_SIZES_Z, [](CMyDrawDoc& d) { d.OnCellSizeListZ(); }},
    {ID_CALC_OPTIONS, [](CMyDrawDoc& d) { d.OnCalcOptions(); }},
    {ID_RUN_CALCULATION, [](CMyDrawDoc& d) { d.OnRunCalculation(); }},
    {ID_RUN_CALCULATION_BUTTON, [](CMyDrawDoc& d) { d.OnRunCalculation(); }},
    {ID_SHOW_RESULTS, [](CMyDrawDoc& d) { d.OnShowResults(); }},
    {ID_SHOW_RESULTS_BUTTON, [](CMyDrawDoc& d) { d.OnShowResults(); }},
    {ID_SHOW_AVERAGES, [](CMyDrawDoc& d) { d.OnShowAverages(); }},
    {ID_SHOW_AVERAGES_BUTTON, [](CMyDrawDoc& d) { d.OnShowAverages(); }},
    {ID_PROBLEM_MATRIX, [](CMyDrawDoc& d) { d.OnProblemMatrix(); }},
    {ID_BUILD_STATE_MATRICES, [](CMyDrawDoc& d) { d.OnBuildStateMatrices(); }},
    {ID_TEST_STATE_MATRICES, [](CMyDrawDoc& d) { d.OnTestStateMatrices(); }},
    {ID_DELETE_IN_PLANE, [](CMyDrawDoc& d) { d.OnDeleteMaterialInPlane(); }},
    {ID_DELETE_IN_DEPTH, [](CMyDrawDoc& d) { d.OnDeleteMaterialInDepth(); }},
    {ID_HELP_FINDER, [](CMyDrawDoc& d) { d.OnHelpFinder(); }},
    {ID_FILE_OPEN, [](CMyDrawDoc& d) { d.OnFileOpen(); }},
    {ID_FILE_SAVE, [](CMyDrawDoc& d) { d.OnFileSave(); }},
    {ID_FILE_SAVE_AS, [](CMyDrawDoc& d) { d.OnFileSaveAs(); }},
};

const CUpdateEntry UPDATES[] = {
    {ID_EDIT_GRID, &CMyDrawDoc::OnUpdateEditGrid},
    {ID_SHOW_GRID, &CMyDrawDoc::OnUpdateShowGrid},
    {ID_MATERIAL_PALETTE, &CMyDrawDoc::OnUpdateMaterialPalette},
    {ID_AMBIANCE_PALETTE, &CMyDrawDoc::OnUpdateAmbiancePalette},
    {ID_AVERAGE_PALETTE, &CMyDrawDoc::OnUpdateAveragePalette},
};

} // namespace

bool CMyDrawDoc::HasCommand(UINT nID)
{
    for (const CCommandEntry& entry : COMMANDS) {
        if (entry.id == nID)
            return true;
    }
    return false;
}

BOOL CMyDrawDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_UPDATE_COMMAND_UI) {
        if (UpdateCommand(nID, static_cast<CCmdUI*>(pExtra)))
            return TRUE;
    } else if (nCode == CN_COMMAND) {
        if (HasCommand(nID))
            return AfxRunCommand(pHandlerInfo, [&] { RunCommand(nID); });
        // The element items are decoded only when the command is run.
        if (!pHandlerInfo && AssignElement(nID))
            return TRUE;
    }
    return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMyDrawDoc::RunCommand(UINT nID)
{
    for (const CCommandEntry& entry : COMMANDS) {
        if (entry.id == nID) {
            entry.run(*this);
            return TRUE;
        }
    }
    return AssignElement(nID);
}

BOOL CMyDrawDoc::UpdateCommand(UINT nID, CCmdUI* pCmdUI)
{
    for (const CUpdateEntry& entry : UPDATES) {
        if (entry.id == nID) {
            (this->*entry.update)(pCmdUI);
            return TRUE;
        }
    }
    return FALSE;
}
