// CMyDrawDoc: the modeler's single document. It owns the whole model for the life of the program
// (the display layers, the materials, the ambiances and output averages, the cell boxes, the mesh
// settings: the CModelData part; and the 3-D block model), the path of its file, the mouse modes,
// the list on display and the three palettes. It makes new models, opens and saves its own
// document file, and offers UpdateViews, the one operation through which every change refreshes
// the colour classes, the block model and the panes. Its commands are the editing commands of the
// main window; the solver and viewer launches are commands of the document too.
//
// Panes. The document numbers its panes in the order the framework lists its views (the order of
// their creation: 0 top left, 1 top right, 2 bottom left, 3 bottom right) and tells each pane the
// view it shows: with AXIS_ARRANGEMENT clear, Z, X, Y, 3-D; with it set, X, Z, 3-D, Y. Views
// take part through the CDocumentPane interface.
//
// Safety of the document. A save writes the whole file beside the target and puts it in place
// only once complete; a save that fails is reported and leaves the document modified and
// associated with the file it had. An open reads and checks the whole file before the model
// changes: a file that does not read is reported and leaves the current model, its path and its
// title as they were. Before "Ouvrir..." replaces a modified document, the user is offered to
// save it, as the framework does for its own opens.
//
// Ownership: the palettes belong to the document, which makes and destroys them (and their
// grids); the element lists own their elements, which only DeleteContents frees, after closing
// every palette that shows them.
#pragma once

#include "model/ColourClass.h"
#include "model/DocumentFile.h"
#include "model/HyperGObject.h"
#include "model/ModelData.h"
#include "modeler/PaletteOwner.h"
#include "platform/ui/Document.h"

#include <memory>

class CElementListDlg;
class CCmdUI;
class CCellBox;

// selectingPane while no plan pane has received a left-button press since the last ClearSelection.
constexpr int NO_SELECTING_PANE = 3;
// The view number of the 3-D pane; plan views are 0 (along X), 1 (Y) and 2 (Z).
constexpr int VIEW_3D = 4;
// The view of a pane before the document has assigned it.
constexpr int VIEW_UNASSIGNED = 3;
constexpr int PANE_COUNT = 4;

// The messages of the document (Windows-1252).
extern const char* const DOCUMENT_READ_ERROR_MESSAGE;  // "Erreur en lecture du fichier de données ..."
extern const char* const DOCUMENT_WRITE_ERROR_MESSAGE; // a file that could not be written
extern const char* const DOCUMENT_TEXT_TOO_LONG_MESSAGE;
// The filter of the open dialog.
extern const char* const DOCUMENT_FILE_FILTER;

// The part of a view that the document drives: the pane's place and the view it shows.
class CDocumentPane {
public:
    virtual ~CDocumentPane() = default;
    virtual void SetPaneNumber(int pane) = 0;
    virtual int GetPaneNumber() const = 0;
    // VIEW_3D or a plan view 0, 1, 2.
    virtual void SetViewNumber(int view) = 0;
};

// The view each pane shows in an arrangement.
int PaneViewNumber(int pane, bool arrangement);

// An item of the context menu's element popups, decoded from its command id.
struct CAssignmentCommand {
    enum Kind { NONE, MATERIAL, AMBIANCE, AVERAGE };
    Kind kind = NONE;
    int elementId = 0;
    // Materials only: every selected cell along the line of sight, not only the first.
    bool throughDepth = false;
};
CAssignmentCommand DecodeAssignmentCommand(UINT id);

class CMyDrawDoc : public CDocument, public CModelData, public CPaletteOwner {
    DECLARE_DYNCREATE(CMyDrawDoc)
public:
    CMyDrawDoc();
    ~CMyDrawDoc() override;

    // ---- Framework operations
    // Deletes the cell boxes, materials and conditions (after closing every palette, which shows
    // them), marks the document not modified and invalidates the panes.
    void DeleteContents() override;
    // A new model: the "Dimensionnement" dialog unless skipDimensionDialog is set, the presets,
    // one regular box of cells, the materials on display, the first pane arrangement; modified.
    BOOL OnNewDocument() override;
    // The framework's open (command line, shell, dropped file).
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;
    // The framework's save of a modified document goes to OnFileSave; FALSE when nothing was
    // written (dialog cancelled, or a write that failed), which abandons the pending operation.
    BOOL DoFileSave() override;
    // The framework names the document after the file it opened, titled without its extension;
    // a file that did not read left a fresh document, which stays without a file.
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    // The document's commands and their update handlers (the command table), then the context
    // menu's element items (only when the command is run, not when its handler is asked for).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // ---- Operations offered to the panes, the palettes and the launches
    // Remakes the colour classes when the list on display changed since they were made, rebuilds
    // the block model (recreating its blocks from the cells when rebuild is set) and invalidates
    // every pane without erasing. It does not mark the document modified: much that it redraws
    // (the visible range, the palettes' show boxes, the list on display) is not kept in the
    // document file; each edit that the file keeps (cells removed, materials and conditions
    // given, planes moved, cell sizes, the lists' elements and order, the mesh settings) marks
    // the document itself, so that closing the program offers to save it.
    void UpdateViews(bool rebuild) override;
    // The pane that hears of a palette's close box.
    CWnd* GetFirstView() override;
    // Ends both mouse modes and deselects the cells.
    void ClearSelection();
    // Every cell of the first cell box loses its selected flag.
    void DeselectAllCells();
    // ARRANGEMENT_EXTENT and the plan views' world extent from the first cell box.
    void UpdateModelExtent();
    // The panes' scroll sizes: total 1000 x 1600, page 100 x 160, line 10 x 16.
    void GetScrollSizes(CSize& sizeTotal, CSize& sizePage, CSize& sizeLine) const;
    // Reads path.fullPath into the document: 0, or the reader's code (reported; the model, the
    // title and the modified flag then stay as they were).
    int LoadDocument();
    // A fresh document without the "Dimensionnement" dialog.
    void ResetToNewDocument();
    void CloseAllPalettes();
    // The box the commands and panes work on (the head of the list, also its current box); null
    // only while a new document is being made.
    CCellBox* FirstCellBox() const { return CModelData::FirstCellBox(); }

    // ---- File commands
    void OnFileOpen();
    // FALSE when nothing was written.
    BOOL OnFileSave();
    BOOL OnFileSaveAs();

    // ---- Editing commands
    void OnMoveZMinus();
    void OnMoveZPlus();
    void OnMoveXPlus();
    void OnMoveXMinus();
    void OnMoveYPlus();
    void OnMoveYMinus();
    void OnDeselect();
    void OnSelectCells();
    void OnEditGrid();
    void OnUpdateEditGrid(CCmdUI* pCmdUI);
    void OnShowGrid();
    void OnUpdateShowGrid(CCmdUI* pCmdUI);
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomFit();
    void OnSwitchAxes();
    void OnSwitchDisplay();
    void OnMaterialPalette();
    void OnUpdateMaterialPalette(CCmdUI* pCmdUI);
    void OnAmbiancePalette();
    void OnUpdateAmbiancePalette(CCmdUI* pCmdUI);
    void OnAveragePalette();
    void OnUpdateAveragePalette(CCmdUI* pCmdUI);
    void OnMaterialList();
    void OnAmbianceList();
    void OnAverageList();
    void OnCellSizeListX();
    void OnCellSizeListY();
    void OnCellSizeListZ();
    void OnCalcOptions();
    void OnDeleteMaterialInPlane();
    void OnDeleteMaterialInDepth();
    void OnHelpFinder();

    // ---- Launches of the solver and the viewer (DocLaunches.cpp)
    // "Calculer": the input of "sample1" written in the current folder, then Dravon 9 0 sample1
    // sample1; a run whose input cannot be written is refused.
    void OnRunCalculation();
    // "Tracer": Lumitra, which reads the results of "sample1" itself.
    void OnShowResults();
    // "Visualiser": the averages of the last run in the table "Moyennes".
    void OnShowAverages();
    // Dravon 1 0 sample1 sample1 on the written input, then its problem matrix in a table.
    void OnProblemMatrix();
    // Dravon 4 1 base base, or 6 0 base base (with the test), base the document's path without
    // its extension; only a hint while no file is associated.
    void OnBuildStateMatrices();
    void OnTestStateMatrices();

    // The context menu's element items; FALSE for an id that is not one, or names no element.
    BOOL AssignElement(UINT nID);
    // Runs the document's command of that id (the table above, then the element items); FALSE
    // when the document has none.
    BOOL RunCommand(UINT nID);
    // Whether the command table has that id (the element items are not in it).
    static bool HasCommand(UINT nID);
    // Runs the update handler of a command; FALSE when the command has none.
    BOOL UpdateCommand(UINT nID, CCmdUI* pCmdUI);

    // ---- Members (CModelData gives layers, materials, conditions, cellBoxes, meshType, meshLevel)
    DocumentPath path;
    // Set: the next OnNewDocument shows no "Dimensionnement" dialog.
    BYTE skipDimensionDialog = 1;
    std::unique_ptr<CElementListDlg> materialPalette;
    std::unique_ptr<CElementListDlg> ambiancePalette;
    std::unique_ptr<CElementListDlg> averagePalette;
    HyperGObject model;
    // Handed to HyperGObject::DrawModel by the 3-D pane; only the first is used.
    BYTE displayFlags[6] = {1, 0, 0, 0, 0, 0};
    BYTE gridShown = 0;
    BYTE gridEditMode = 0;
    BYTE rectSelectMode = 0;
    // Which pane arrangement is in force; also the flag of every plan-view operation.
    BYTE AXIS_ARRANGEMENT = 0;
    BYTE materialPaletteShown = 0;
    BYTE ambiancePaletteShown = 0;
    BYTE averagePaletteShown = 0;
    // DISPLAYED_MATERIALS, DISPLAYED_AVERAGES or DISPLAYED_AMBIANCES.
    int displayedList = DISPLAYED_MATERIALS;
    // The plan view (0 X, 1 Y, 2 Z) of the pane that last received a left-button press, or
    // NO_SELECTING_PANE.
    int selectingPane = NO_SELECTING_PANE;
    // The cells and the size (mm) of a new document, per axis.
    int cellCounts[3] = {3, 3, 3};
    int boxSize[3] = {1000, 1000, 1000};

private:
    // The document file into a fresh model with the presets: whether it reads, and its code.
    int CheckDocumentFile(const CString& fullPath) const;
    // Writes path.fullPath; on failure reports it and returns the code.
    int WriteDocument();
    // The save dialog; FALSE when cancelled.
    BOOL AskSavePath(DocumentPath& chosen) const;
    // Gives every pane its number and, by AXIS_ARRANGEMENT, its view.
    void NumberPanes();
    void AssignPaneViews(bool erase);
    void InvalidatePanes(bool erase);
    void ShiftVisibleRange(int dx, int dy, int dz);
    void ZoomAll(int step);
    void DeleteSelectedCells(bool throughDepth);
    void SetDisplayedList(int list);
    void ShowConditionList(int kind);
    void ShowCellSizeList(int axis);
    void OpenMaterialPalette();
    void OpenConditionPalette(int kind);
    void ClosePalette(std::unique_ptr<CElementListDlg>& palette, BYTE& shown);
    // After a list window stored its rows.
    void AfterListStored();
    // The colour classes are made again at the next update, whatever list is on display.
    void ForgetColourClasses();
};
