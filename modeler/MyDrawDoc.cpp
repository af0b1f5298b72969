#include "modeler/MyDrawDoc.h"

#include "desktop/ElementListDlg.h"
#include "foundation/gdi/ScreenFonts.h"
#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "model/ColourClass.h"
#include "model/FileReplace.h"
#include "modeler/DimensionDlg.h"
#include "modeler/DocumentMessages.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/View.h"

#include <filesystem>
#include <fstream>

IMPLEMENT_DYNCREATE(CMyDrawDoc, CDocument)

const char* const DOCUMENT_READ_ERROR_MESSAGE = "Erreur en lecture du fichier de donn\xe9"
                                                "es ...";
const char* const DOCUMENT_WRITE_ERROR_MESSAGE = "Erreur en \xe9"
                                                 "criture du fichier de donn\xe9"
                                                 "es : le document n'est pas enregistr\xe9 ...";
const char* const DOCUMENT_TEXT_TOO_LONG_MESSAGE =
    "Le document n'est pas enregistr\xe9 : une valeur d'un mat\xe9riau ou d'une condition d\xe9passe 12 "
    "caract\xe8res ...";
const char* const DOCUMENT_FILE_FILTER = "Quarvel Files (*.pvx)|*.pvx|*.*||";

namespace {

// The list on display for which the colour classes were last remade; -1 while they hold the
// twelve classes of the start.
int COLOUR_CLASS_SOURCE = -1;

// The scroll sizes of the panes, fixed whatever the model.
constexpr int SCROLL_TOTAL_WIDTH = 1000;
constexpr int SCROLL_TOTAL_HEIGHT = 1600;

// A regular file that can be opened for reading.
bool IsReadableFile(const CString& fullPath)
{
    std::error_code error;
    if (fullPath.IsEmpty() || !std::filesystem::is_regular_file(fullPath.str(), error))
        return false;
    return std::ifstream(fullPath.str(), std::ios::binary).is_open();
}

CString ProposedName(const DocumentPath& path)
{
    return CString("*.") + path.defaultExtension;
}

} // namespace

int PaneViewNumber(int pane, bool arrangement)
{
    static const int FIRST[PANE_COUNT] = {2, 0, 1, VIEW_3D};  // Z, X, Y, 3-D
    static const int SECOND[PANE_COUNT] = {0, 2, VIEW_3D, 1}; // X, Z, 3-D, Y
    if (pane < 0 || pane >= PANE_COUNT)
        return VIEW_UNASSIGNED;
    return arrangement ? SECOND[pane] : FIRST[pane];
}

CMyDrawDoc::CMyDrawDoc()
{
    // The grid is displayed and edited from the start: the display toggle turns it on, then the
    // grid editing command sets the mode (clearing the selection state on the way).
    gridShown = 0;
    layers[LAYER_GRID].shown = 0;
    OnShowGrid();
    rectSelectMode = 0;
    gridEditMode = 1;
    OnEditGrid();
    AMBIANCES_SHOWN = false;
    AVERAGES_SHOWN = false;
    AXIS_ARRANGEMENT = 0;
    selectingPane = NO_SELECTING_PANE;
    layers[LAYER_REMOVED].shown = 0;
    path.noFile = 1;
    path.defaultExtension = DOCUMENT_DEFAULT_EXTENSION;
    skipDimensionDialog = 1;
    meshType = 1;
    meshLevel = DOCUMENT_MESH_LEVEL;
    CreateFontTables();
    displayedList = DISPLAYED_MATERIALS;
    // The classes are the twelve of the start again: no list's colours are in them.
    BuildColourClasses();
    COLOUR_CLASS_SOURCE = -1;
    model.errorReporter = [](const CString& message) { AfxMessageBox(message, MB_ICONSTOP); };
}

CMyDrawDoc::~CMyDrawDoc()
{
    // The palettes show the lists' elements: they go before the lists do.
    CloseAllPalettes();
}

// ---------------------------------------------------------------------------------------------
// New, delete, open, close

void CMyDrawDoc::DeleteContents()
{
    // An open palette refers to the elements about to be deleted.
    CloseAllPalettes();
    CModelData::DeleteContents();
    // The blocks were made from the cells just deleted: the next rebuild makes them anew.
    model.needsRebuild = 1;
    SetModifiedFlag(FALSE);
    InvalidatePanes(false);
    CDocument::DeleteContents();
}

BOOL CMyDrawDoc::OnNewDocument()
{
    // The base empties the document through DeleteContents.
    if (!CDocument::OnNewDocument())
        return FALSE;
    // The box's counts and sizes: always the defaults, whatever the last document was; the dialog may change them.
    cellCounts[0] = cellCounts[1] = cellCounts[2] = 3;
    boxSize[0] = boxSize[1] = boxSize[2] = 1000;
    if (!skipDimensionDialog) {
        CDimensionDlg dialog;
        dialog.cellsX = static_cast<UINT>(cellCounts[0]);
        dialog.cellsY = static_cast<UINT>(cellCounts[1]);
        dialog.cellsZ = static_cast<UINT>(cellCounts[2]);
        dialog.dimensionX = static_cast<UINT>(boxSize[0]);
        dialog.dimensionY = static_cast<UINT>(boxSize[1]);
        dialog.dimensionZ = static_cast<UINT>(boxSize[2]);
        if (dialog.DoModal() == IDOK) {
            // The dialog refuses counts and sizes that would make no sound model.
            cellCounts[0] = static_cast<int>(dialog.cellsX);
            cellCounts[1] = static_cast<int>(dialog.cellsY);
            cellCounts[2] = static_cast<int>(dialog.cellsZ);
            boxSize[0] = static_cast<int>(dialog.dimensionX);
            boxSize[1] = static_cast<int>(dialog.dimensionY);
            boxSize[2] = static_cast<int>(dialog.dimensionZ);
        }
    }
    // No file: the path's names are emptied with it.
    SplitDocumentPath(CString(), path);
    // The panes in the framework's order; the arrangement toggle below then gives the first.
    NumberPanes();
    AXIS_ARRANGEMENT = 1;
    // The presets and one regular box; the cell size is the quotient truncated to whole
    // millimetres (3 cells over 1000 mm measure 333 mm each).
    NewModel(cellCounts, boxSize);
    // The materials on display, nothing selected; the blocks are made anew by the update.
    displayedList = DISPLAYED_MATERIALS;
    model.needsRebuild = 1;
    UpdateModelExtent();
    selectingPane = NO_SELECTING_PANE;
    skipDimensionDialog = 0;
    AMBIANCES_SHOWN = false;
    AVERAGES_SHOWN = false;
    UpdateViews(false);
    // The first arrangement: Z, X, Y, 3-D.
    OnSwitchAxes();
    // A new document counts as modified.
    SetModifiedFlag(TRUE);
    return TRUE;
}

void CMyDrawDoc::ResetToNewDocument()
{
    skipDimensionDialog = 1;
    OnNewDocument();
}

int CMyDrawDoc::CheckDocumentFile(const CString& fullPath) const
{
    // The reader fills lists of the presets' length: a scratch model with the presets tells
    // whether the file reads, without touching this one.
    CModelData scratch;
    const int counts[3] = {1, 1, 1};
    const int sizes[3] = {1000, 1000, 1000};
    scratch.NewModel(counts, sizes);
    return ReadDocumentFile(static_cast<const char*>(fullPath), scratch);
}

BOOL CMyDrawDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    DocumentPath chosen;
    chosen.defaultExtension = path.defaultExtension;
    SplitDocumentPath(CString(lpszPathName), chosen);
    // The file is read and checked before the base empties the document.
    if (const int code = CheckDocumentFile(chosen.fullPath)) {
        // A file that cannot be opened at all gets the framework's message, and the document
        // stays as it is.
        if (!IsReadableFile(chosen.fullPath) && !CDocument::OnOpenDocument(lpszPathName))
            return FALSE;
        // A file that does not read leaves a document that has a model as it was; at start-up
        // there is none yet, and a fresh one is made.
        AfxMessageBox(DocumentReadMessage(code), MB_ICONSTOP);
        if (FirstCellBox())
            return FALSE;
        ResetToNewDocument();
        return TRUE;
    }
    if (!CDocument::OnOpenDocument(lpszPathName))
        return FALSE;
    // The file reads into the presets of a fresh document, as a new one would hold them.
    ResetToNewDocument();
    path = chosen;
    LoadDocument();
    return TRUE;
}

int CMyDrawDoc::LoadDocument()
{
    // The palettes show elements whose texts the reader rewrites.
    CloseAllPalettes();
    // The reader checks the whole file first and replaces the cell box only when it reads.
    const int code = ReadDocumentFile(static_cast<const char*>(path.fullPath), *this);
    if (code != 0) {
        // The current model stays, with its title and modified flag.
        AfxMessageBox(DocumentReadMessage(code), MB_ICONSTOP);
        return code;
    }
    // The document is now the file's, unmodified; the blocks refer to the cells of the box just
    // replaced and are made anew.
    SetModifiedFlag(FALSE);
    SetTitle(path.title);
    cellBoxes.ShowAllCells();
    UpdateModelExtent();
    UpdateViews(true);
    return 0;
}

void CMyDrawDoc::OnCloseDocument()
{
    CloseAllPalettes();
    CDocument::OnCloseDocument();
}

// ---------------------------------------------------------------------------------------------
// File commands

void CMyDrawDoc::OnFileOpen()
{
    // The document about to be replaced is offered for saving, as the framework's opens do.
    if (!SaveModified())
        return;
    // The dialog proposes the document's file, or every file of the extension when it has none.
    const CString proposed = path.noFile ? ProposedName(path) : path.fullPath;
    CFileDialog dialog(TRUE, path.defaultExtension, proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       DOCUMENT_FILE_FILTER, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    // The path changes only with a file that reads.
    const DocumentPath previous = path;
    SplitDocumentPath(dialog.GetPathName(), path);
    if (LoadDocument() != 0)
        path = previous;
}

BOOL CMyDrawDoc::AskSavePath(DocumentPath& chosen) const
{
    CFileDialog dialog(FALSE, path.defaultExtension, ProposedName(path), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       nullptr, nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    chosen = path;
    SplitDocumentPath(dialog.GetPathName(), chosen);
    return !chosen.noFile;
}

int CMyDrawDoc::WriteDocument()
{
    const int code = WriteDocumentFile(*this, static_cast<const char*>(path.fullPath));
    if (code != 0) {
        AfxMessageBox(DocumentWriteMessage(code), MB_ICONSTOP);
        return code;
    }
    SetModifiedFlag(FALSE);
    SetTitle(path.title);
    return 0;
}

BOOL CMyDrawDoc::OnFileSave()
{
    // Without a file, the save dialog names one; a cancelled dialog writes nothing.
    const DocumentPath previous = path;
    if (path.noFile && !AskSavePath(path))
        return FALSE;
    // A failed write keeps the document modified and associated with the file it had.
    if (WriteDocument() != 0) {
        path = previous;
        return FALSE;
    }
    return TRUE;
}

BOOL CMyDrawDoc::OnFileSaveAs()
{
    DocumentPath chosen;
    if (!AskSavePath(chosen))
        return FALSE;
    const DocumentPath previous = path;
    path = chosen;
    if (WriteDocument() != 0) {
        path = previous;
        return FALSE;
    }
    return TRUE;
}

BOOL CMyDrawDoc::DoFileSave()
{
    return OnFileSave();
}

void CMyDrawDoc::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    if (path.noFile)
        return;
    CDocument::SetPathName(lpszPathName, bAddToMRU);
    SetTitle(path.title);
}

// ---------------------------------------------------------------------------------------------
// Views

void CMyDrawDoc::UpdateViews(bool rebuild)
{
    if (rebuild)
        model.needsRebuild = 1;
    // The classes follow the colours of the list on display, remade only when it changes.
    if (COLOUR_CLASS_SOURCE != displayedList) {
        SetColourClassColours(DisplayedElementColours(displayedList, materials, conditions));
        COLOUR_CLASS_SOURCE = displayedList;
    }
    // The blocks and their faces, then every pane drawn again.
    model.Rebuild(displayedList, &cellBoxes, &materials, &conditions);
    InvalidatePanes(false);
}

void CMyDrawDoc::ForgetColourClasses()
{
    COLOUR_CLASS_SOURCE = -1;
}

void CMyDrawDoc::UpdateModelExtent()
{
    CCellBox* box = FirstCellBox();
    if (!box)
        return;
    const int e = box->grid.GetLargestExtent();
    ARRANGEMENT_EXTENT = box->GetGridBounds();
    box->SetViewWorldSize(e, e);
}

void CMyDrawDoc::GetScrollSizes(CSize& sizeTotal, CSize& sizePage, CSize& sizeLine) const
{
    sizeTotal = CSize(SCROLL_TOTAL_WIDTH, SCROLL_TOTAL_HEIGHT);
    sizePage = CSize(sizeTotal.cx / 10, sizeTotal.cy / 10);
    sizeLine = CSize(sizePage.cx / 10, sizePage.cy / 10);
}

void CMyDrawDoc::NumberPanes()
{
    int next = 0;
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        if (auto* pane = dynamic_cast<CDocumentPane*>(GetNextView(pos)))
            pane->SetPaneNumber(next++);
    }
}

void CMyDrawDoc::AssignPaneViews(bool erase)
{
    for (POSITION pos = GetFirstViewPosition(); pos;) {
        CView* view = GetNextView(pos);
        if (auto* pane = dynamic_cast<CDocumentPane*>(view)) {
            pane->SetViewNumber(PaneViewNumber(pane->GetPaneNumber(), AXIS_ARRANGEMENT != 0));
            view->Invalidate(erase ? TRUE : FALSE);
        }
    }
}

void CMyDrawDoc::InvalidatePanes(bool erase)
{
    for (POSITION pos = GetFirstViewPosition(); pos;)
        GetNextView(pos)->Invalidate(erase ? TRUE : FALSE);
}
