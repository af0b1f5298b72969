// The document: a new document as the start-up and "Nouveau" make it, the panes it numbers and
// arranges, the colour classes and the block model it keeps up to date, and its file commands:
// saving through the save dialog, opening through the open dialog, and the failures that must
// lose nothing (a file that does not read, a file that cannot be written, a cancelled dialog).
#include "modeler/MyDrawDoc.h"

#include "common/ElementAt.h"
#include "common/ScratchFile.h"
#include "model/BoxShape.h"
#include "model/ColourClass.h"
#include "model/DocumentFile.h"
#include "modeler/DimensionDlg.h"
#include "modeler/DocumentMessages.h"
#include "platform/ui/FileDialog.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/modeler/DocumentTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Turns a CString into a std::string, so that it can be compared with paths and file texts and be
// printed when a check fails.
std::string Text(const CString& s)
{
    return s.str();
}

// Cells put on LAYER_REMOVED do not count: the default box gives 27, and 26 once one of its cells
// is removed.
int CountPresent(const CCellBox& box)
{
    return box.CountPresentCells();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// A new document

TEST_F(DocumentTest, StartUpMakesTheDefaultBoxInTheFirstArrangementWithoutTheDialog)
{
    // No "Dimensionnement" dialog: the fixture's OnNewDocument returned without one.
    ASSERT_NE(doc.FirstCellBox(), nullptr);
    EXPECT_EQ(doc.cellBoxes.GetCount(), 1);
    EXPECT_EQ(doc.cellBoxes.current, doc.FirstCellBox());
    EXPECT_EQ(Box().nx, 3);
    EXPECT_EQ(Box().ny, 3);
    EXPECT_EQ(Box().nz, 3);
    // Cells of 333 mm: the box measures 999 mm.
    for (int a = 0; a < 3; ++a) {
        // The size of 1000 mm is divided in whole millimetres: 1000 / 3 = 333, and 3 x 333 = 999.
        // The last millimetre is dropped rather than given to one of the cells.
        EXPECT_EQ(Box().GetPlanePosition(a, 1) - Box().GetPlanePosition(a, 0), 333) << a;
        EXPECT_EQ(Box().GetPlanePosition(a, 3), 999) << a;
    }
    // The cells point at the list's own first element; they hold no material of their own.
    CMaterial* first = ElementAt<CMaterial>(doc.materials.list, 0);
    for (const CShpRectangle* cell : Box().Cells())
        EXPECT_EQ(cell->element, first);
    EXPECT_TRUE(doc.IsModified()) << "a new document counts as modified";
    EXPECT_TRUE(doc.gridShown);
    EXPECT_TRUE(doc.gridEditMode);
    EXPECT_FALSE(doc.rectSelectMode);
    EXPECT_TRUE(doc.layers[LAYER_GRID].shown);
    // The layer of the removed cells is off from the start, which keeps deleted cells out of
    // sight.
    EXPECT_FALSE(doc.layers[LAYER_REMOVED].shown);
    EXPECT_EQ(doc.displayedList, DISPLAYED_MATERIALS);
    EXPECT_FALSE(AMBIANCES_SHOWN);
    EXPECT_FALSE(AVERAGES_SHOWN);
    EXPECT_EQ(doc.selectingPane, NO_SELECTING_PANE);
    EXPECT_TRUE(doc.path.noFile);
    EXPECT_EQ(doc.AXIS_ARRANGEMENT, 0);
    // Panes in the order of their creation; Z top left, X top right, Y bottom left, 3-D last.
    const int views[PANE_COUNT] = {2, 0, 1, VIEW_3D};
    for (int p = 0; p < PANE_COUNT; ++p) {
        EXPECT_EQ(panes[p].paneNumber, p);
        EXPECT_EQ(panes[p].viewNumber, views[p]) << p;
    }
    // The block model: 27 blocks, one face per free side (9 on each of the six sides).
    EXPECT_EQ(doc.model.BlockCount(), 27);
    // A face between two neighbouring cells is not kept. What remains is the outside of the box: 6
    // sides x 9 cells = 54.
    EXPECT_EQ(doc.model.CellFaces().size(), 54u);
    // The colour classes: one per material, then the red one.
    EXPECT_EQ(ColourClasses().GetCount(), doc.materials.list.GetCount() + 1);
    // The plan views mirror inside the grid's bounds.
    EXPECT_EQ(ARRANGEMENT_EXTENT.dx, 999);
}

TEST_F(DocumentTest, NouveauAsksTheDefaultsEveryTimeAndCancelKeepsThem)
{
    struct Case {
        const char* name;
        bool accept;
        const char* cellsX;
        int wantCellsX;
        int wantCellSize;
    } cases[] = {
        {"OK with 4 cells along X over 1000 mm", true, "4", 4, 250},
        {"Annuler keeps the defaults", false, "7", 3, 333},
    };
    // The accepted row comes first on purpose: its 4 cells must not turn up in the fields when the
    // dialog opens for the second row.
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        // The handler reads all six fields before it types into one of them, so shown holds what
        // the dialog proposed.
        OnNextModal([&](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName().toStdString(), "dialog134") << c.name;
            for (int id : {IDC_DIMENSION_CELLS_X, IDC_DIMENSION_CELLS_Y, IDC_DIMENSION_CELLS_Z, IDC_DIMENSION_SIZE_X,
                           IDC_DIMENSION_SIZE_Y, IDC_DIMENSION_SIZE_Z})
                shown.push_back(FieldOf(dialog, id)->text().toStdString());
            // The count is typed in both rows. With OK, 1000 / 4 gives cells of 250 mm; with
            // Annuler the typed 7 is dropped and the box has 3 cells of 333 mm.
            FieldOf(dialog, IDC_DIMENSION_CELLS_X)->setText(c.cellsX);
            PressButton(dialog, c.accept ? IDOK : IDCANCEL);
        });
        // Succeeds after Annuler too: cancelling the dialog still gives a new document, made from
        // the defaults.
        ASSERT_TRUE(doc.OnNewDocument()) << c.name;
        // The last document's values are never proposed.
        EXPECT_EQ(shown, (std::vector<std::string>{"3", "3", "3", "1000", "1000", "1000"})) << c.name;
        EXPECT_EQ(Box().nx, c.wantCellsX) << c.name;
        // The first plane lies at 0, so the position of plane 1 is the size of the first cell.
        EXPECT_EQ(Box().GetPlanePosition(0, 1), c.wantCellSize) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
    }
}

TEST_F(DocumentTest, NouveauWhileAmbiancesAreDisplayedShowsTheMaterials)
{
    // Leaves the materials first, and checks it, so that the reset has a display and a set of
    // colour classes to put back.
    doc.OnSwitchDisplay();
    ASSERT_EQ(doc.displayedList, DISPLAYED_AMBIANCES);
    ASSERT_EQ(ColourClasses().GetCount(), doc.conditions.GetCount(CONDITION_LIST_AMBIANCES) + 1);
    doc.ResetToNewDocument();
    EXPECT_EQ(doc.displayedList, DISPLAYED_MATERIALS);
    EXPECT_FALSE(AMBIANCES_SHOWN);
    EXPECT_EQ(ColourClasses().GetCount(), doc.materials.list.GetCount() + 1);
    // The 3-D faces take the material colours: class 0 holds the first material's colour.
    EXPECT_EQ(ColourClasses().GetAt(0)->GetColor(), ElementAt<CMaterial>(doc.materials.list, 0)->GetColor());
}

// ---------------------------------------------------------------------------------------------
// Saving

TEST_F(DocumentTest, SaveAsksForANameThenWritesAndRetitles)
{
    CScratchFile file("saved.pvx");
    ScriptedFileDialogs dialogs;
    // The answer is queued before the command, because the save dialog takes it while OnFileSave
    // is running.
    dialogs.Choose(file.Path());
    // The document has no file yet, so the plain save command has to ask for a name.
    ASSERT_TRUE(doc.OnFileSave());
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_FALSE(dialogs.requests[0].open);
    EXPECT_EQ(Text(dialogs.requests[0].defaultExtension), "pvx");
    // Without a name of its own the document proposes the pattern of its extension.
    EXPECT_EQ(Text(dialogs.requests[0].fileName), "*.pvx");
    EXPECT_EQ(Text(dialogs.requests[0].filter), "") << "the save dialog has no filter";
    EXPECT_EQ(dialogs.requests[0].flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.path.noFile);
    const std::string stem = std::filesystem::path(file.Path()).stem().string();
    EXPECT_EQ(Text(doc.GetTitle()), stem);
    // basePath is the folder and the name without the extension: for folder/saved.pvx it is
    // folder/saved.
    EXPECT_EQ(Text(doc.path.basePath), (std::filesystem::path(file.Path()).parent_path() / stem).string());
    std::string expected;
    // The expected text is built from the same document after the save, so the file is compared
    // whole, not by samples.
    ASSERT_EQ(BuildDocumentFileText(doc, expected), 0);
    EXPECT_EQ(file.Get(), expected);

    // The next save writes to the same file without asking.
    doc.meshLevel = 6;
    ASSERT_TRUE(doc.OnFileSave());
    // Still one request: with a file known, no second dialog was opened.
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_NE(file.Get().find("     6 : niveau de maillage"), std::string::npos);
}

TEST_F(DocumentTest, ACancelledSaveDialogWritesNothingAndChangesNothing)
{
    ScriptedFileDialogs dialogs;
    // Queues a single answer. The first save uses it up, and the Save As further down finds none.
    dialogs.Cancel();
    EXPECT_FALSE(doc.OnFileSave());
    // A cancelled save must not clear the flag, or the changes could later be dropped without a
    // question.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.path.noFile);
    EXPECT_FALSE(doc.OnFileSaveAs()) << "no answer left: cancelled";
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentTest, AFailedSaveIsReportedAndTheDocumentStaysModifiedWithItsFile)
{
    CScratchFile good("good.pvx");
    ScriptedFileDialogs dialogs;
    dialogs.Choose(good.Path());
    ASSERT_TRUE(doc.OnFileSave());
    // Keeps the bytes of the successful save, against which the file is compared after each
    // failure.
    const std::string before = good.Get();

    // spoil queues the dialog's answer and makes the save fail; mend puts a valid value back, so
    // that the next row fails for its own reason and not for the last one's.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::function<void()> mend;
        const char* message;
    } cases[] = {
        {"a folder that does not exist",
         [&] { dialogs.Choose("/nonexistent-folder-of-the-tests/doc.pvx"); },
         [] {},
         DOCUMENT_WRITE_ERROR_MESSAGE},
        {"a value longer than its column",
         [&] {
             dialogs.Choose(good.Path());
             ElementAt<CBCondition>(doc.conditions.ambiances, 0)->T = "1234567890123";
         },
         [&] { ElementAt<CBCondition>(doc.conditions.ambiances, 0)->T = "20"; },
         DOCUMENT_TEXT_TOO_LONG_MESSAGE},
        {"a value that is not a number",
         [&] {
             dialogs.Choose(good.Path());
             ElementAt<CMaterial>(doc.materials.list, 2)->density = "lourd";
         },
         [&] { ElementAt<CMaterial>(doc.materials.list, 2)->density = "2000"; },
         DOCUMENT_VALUE_NOT_A_NUMBER_MESSAGE},
    };
    for (const Case& c : cases) {
        // The boxes pile up over the rows; clearing them makes entry 0 this row's message.
        boxes.boxes.clear();
        doc.SetModifiedFlag(TRUE);
        c.spoil();
        // The last two rows save onto the document's own file, so a value that cannot be written
        // has to be found before the old contents are touched.
        EXPECT_FALSE(doc.OnFileSaveAs()) << c.name;
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes.boxes[0].text, c.message) << c.name;
        EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP)) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        // In the first row the chosen path is a different one; a path that could not be written is
        // not taken over.
        EXPECT_EQ(Text(doc.path.fullPath), good.Path()) << c.name << ": still the file it had";
        EXPECT_EQ(good.Get(), before) << c.name << ": the old file is whole";
        c.mend();
    }
}

TEST_F(DocumentTest, ADocumentOpenedThroughALinkIsSavedIntoTheRealFile)
{
    CScratchFile real("real.pvx");
    CScratchFile link("link.pvx");
    // Writes the file directly, without a dialog and without making it the document's own file.
    ASSERT_EQ(WriteDocumentFile(doc, real.Path()), 0);
    // Narrows the rights to reading and writing by the owner, which differs from what a newly
    // created file commonly gets; a save that put a new file in its place would show.
    std::filesystem::permissions(real.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(real.Path(), link.Path());
    ASSERT_TRUE(doc.OnOpenDocument(link.Path()));

    // Changes a value that the file records, so that the save can be recognised in the real file's
    // text.
    doc.meshLevel = 6;
    ASSERT_TRUE(doc.OnFileSave());
    EXPECT_TRUE(boxes.boxes.empty());
    // symlink_status looks at the link itself, whereas status, used for the rights below, follows
    // it. Writing a new file and renaming it over the link's name would leave an ordinary file
    // here and the old text in the real one.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link.Path()))) << "still a link";
    EXPECT_NE(real.Get().find("     6 : niveau de maillage"), std::string::npos) << "the real file has the save";
    EXPECT_EQ(std::filesystem::status(real.Path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "still private";
    EXPECT_EQ(Text(doc.path.fullPath), link.Path()) << "the document still names the link";
}

TEST_F(DocumentTest, TheFrameworksSavePromptSavesAsTheSaveCommandDoes)
{
    CScratchFile file("prompted.pvx");
    ScriptedFileDialogs dialogs;
    struct Case {
        const char* name;
        int answer;
        std::string chosen;
        bool proceeds;
        bool written;
    } cases[] = {
        {"yes, then the save dialog cancelled", IDYES, "", false, false},
        {"cancel", IDCANCEL, "", false, false},
        {"no discards the changes", IDNO, "", true, false},
        {"yes and a name", IDYES, file.Path(), true, true},
    };
    // The order of the rows matters: the file must not exist until the last row, the only one that
    // writes it.
    for (const Case& c : cases) {
        doc.SetModifiedFlag(TRUE);
        boxes.Answer(c.answer);
        // An answer for the save dialog is queued only when that dialog will open; one left over
        // would be taken by a later row.
        if (c.answer == IDYES)
            dialogs.Choose(c.chosen);
        // Nonzero means that the caller may go on and drop or replace the document. A refused
        // offer gives that too, but a cancelled save dialog after "yes" does not.
        EXPECT_EQ(doc.SaveModified() != 0, c.proceeds) << c.name;
        EXPECT_EQ(file.Exists(), c.written) << c.name;
    }
    std::string expected;
    ASSERT_EQ(BuildDocumentFileText(doc, expected), 0);
    EXPECT_EQ(file.Get(), expected);
}

// ---------------------------------------------------------------------------------------------
// Opening

TEST_F(DocumentTest, OpenReadsTheFileShowsEveryCellAndRetitles)
{
    CScratchFile file("opened.pvx");
    // A document of 4 x 2 x 1 cells, one removed, mesh level 7.
    {
        // A second document makes the file and is gone at the end of this block, so the file is
        // all that can carry its contents over.
        CMyDrawDoc other;
        other.ResetToNewDocument();
        const int counts[3] = {4, 2, 1};
        const int sizes[3] = {800, 400, 200};
        // 800 x 400 x 200 mm over 4 x 2 x 1 cells gives 8 cells of 200 mm a side.
        other.NewModel(counts, sizes);
        // Has to follow NewModel, which makes the box that this cell belongs to.
        other.FirstCellBox()->Cells()[0]->layer = LAYER_REMOVED;
        other.meshLevel = 7;
        ASSERT_EQ(WriteDocumentFile(other, file.Path()), 0);
    }
    doc.SetModifiedFlag(FALSE);
    // Hides a layer, so that showing every cell after the opening is a real change. The document
    // stays unmodified by it: the opening below brings up no offer to save.
    doc.OnMoveZMinus();
    ScriptedFileDialogs dialogs;
    dialogs.Choose(file.Path());
    doc.OnFileOpen();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_TRUE(dialogs.requests[0].open);
    EXPECT_EQ(Text(dialogs.requests[0].fileName), "*.pvx");
    EXPECT_EQ(Text(dialogs.requests[0].filter), DOCUMENT_FILE_FILTER);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(Box().nx, 4);
    EXPECT_EQ(Box().ny, 2);
    // 8 cells less the removed one.
    EXPECT_EQ(CountPresent(Box()), 7);
    EXPECT_EQ(Box().visibleZ, Box().nz) << "every cell shown";
    EXPECT_EQ(doc.meshLevel, 7);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Text(doc.GetTitle()), std::filesystem::path(file.Path()).stem().string());
    EXPECT_EQ(doc.model.BlockCount(), 7) << "the block model follows the file";
    // The extent along X follows the opened box, 4 x 200 mm, in place of the 999 of the default
    // one.
    EXPECT_EQ(ARRANGEMENT_EXTENT.dx, 800);

    // The next open proposes the document's own file.
    dialogs.Cancel();
    // The dialog is cancelled this time; what it proposed is recorded all the same, as the last
    // request.
    doc.OnFileOpen();
    EXPECT_EQ(Text(dialogs.requests.back().fileName), file.Path());
}

TEST_F(DocumentTest, AFileThatDoesNotReadLeavesTheDocumentAsItWas)
{
    CScratchFile saved("kept.pvx");
    CScratchFile bad("bad.pvx");
    ScriptedFileDialogs dialogs;
    dialogs.Choose(saved.Path());
    ASSERT_TRUE(doc.OnFileSave());
    // Edited since it was saved.
    Box().Cells()[5]->layer = LAYER_REMOVED;
    // Changing a cell directly does not go through a command, so the flag is set by hand.
    doc.SetModifiedFlag(TRUE);
    // The address is kept to show that the box is the very same object after a failed opening, not
    // a copy read back from somewhere.
    const CCellBox* box = doc.FirstCellBox();
    const CString title = doc.GetTitle();

    std::string lines = saved.Get();
    std::string notANumber = lines;
    const size_t conductivity = notANumber.find("L=        1.75");
    ASSERT_NE(conductivity, std::string::npos);
    // The new text has the same 14 characters as the old, so every column stays in place and the
    // number itself is the only thing wrong with the file.
    notANumber.replace(conductivity, 14, "L=       1,7,5");
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", DOCUMENT_READ_ERROR_MESSAGE},
        {"no count line", "1.00: numero de version\ntitre\n====\n", DOCUMENT_READ_ERROR_MESSAGE},
        {"cut short", lines.substr(0, lines.size() / 2), DOCUMENT_READ_ERROR_MESSAGE},
        {"a conductivity that is not a number", notANumber, DOCUMENT_NOT_A_NUMBER_MESSAGE},
    };
    // Each row starts from the state that the row before it left. This works because a failed
    // opening changes nothing, which is what the checks below establish.
    for (const Case& c : cases) {
        bad.Put(c.bytes);
        boxes.boxes.clear();
        // The modified document is offered for saving first: no.
        boxes.Answer(IDNO);
        dialogs.Choose(bad.Path());
        doc.OnFileOpen();
        // Entry 0 is the offer to save and entry 1 the error message.
        ASSERT_EQ(boxes.boxes.size(), 2u) << c.name;
        EXPECT_EQ(boxes.boxes[1].text, c.message) << c.name;
        EXPECT_EQ(boxes.boxes[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP)) << c.name;
        EXPECT_EQ(doc.FirstCellBox(), box) << c.name << ": the same model";
        // 27 less the cell removed since the save: the unsaved edit is still there.
        EXPECT_EQ(CountPresent(Box()), 26) << c.name;
        // Answering "no" to the offer does not clear the flag, so after the failure the edit is
        // still offered for saving.
        EXPECT_TRUE(doc.IsModified()) << c.name;
        EXPECT_EQ(doc.GetTitle(), title) << c.name;
        EXPECT_EQ(Text(doc.path.fullPath), saved.Path()) << c.name << ": still the file it had";
    }
}

TEST_F(DocumentTest, OpenOffersToSaveAModifiedDocumentFirst)
{
    CScratchFile other("other.pvx");
    // Writing the file this way leaves the document modified, as the start-up made it; that is why
    // the first opening below brings up the offer.
    ASSERT_EQ(WriteDocumentFile(doc, other.Path()), 0);
    ScriptedFileDialogs dialogs;
    // Cancelling the offer opens no dialog.
    boxes.Answer(IDCANCEL);
    doc.OnFileOpen();
    EXPECT_TRUE(dialogs.requests.empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNOCANCEL));
    // An unmodified document is not offered.
    doc.SetModifiedFlag(FALSE);
    dialogs.Choose(other.Path());
    doc.OnFileOpen();
    // Still the one box from the cancelled offer, while the open dialog has now appeared once.
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(dialogs.requests.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Updates

TEST_F(DocumentTest, ColourClassesAreRemadeOnlyWhenTheDisplayedListChanges)
{
    struct Step {
        const char* name;
        int list;
        int classes;
    };
    const int materials = doc.materials.list.GetCount();
    const int ambiances = doc.conditions.GetCount(CONDITION_LIST_AMBIANCES);
    const int averages = doc.conditions.GetCount(CONDITION_LIST_OUTPUTS);
    // The rows follow the cycle of the switch command, from materials to ambiances to averages and
    // back. Each one depends on the one before it, so they cannot be reordered.
    const Step steps[] = {
        {"ambiances", DISPLAYED_AMBIANCES, ambiances + 1},
        {"averages", DISPLAYED_AVERAGES, averages + 1},
        {"materials again", DISPLAYED_MATERIALS, materials + 1},
    };
    for (const Step& s : steps) {
        doc.OnSwitchDisplay();
        EXPECT_EQ(doc.displayedList, s.list) << s.name;
        // Each flag is compared with the list, so that the flag of the list just left is seen to
        // go off as well.
        EXPECT_EQ(AMBIANCES_SHOWN, s.list == DISPLAYED_AMBIANCES) << s.name;
        EXPECT_EQ(AVERAGES_SHOWN, s.list == DISPLAYED_AVERAGES) << s.name;
        EXPECT_EQ(ColourClasses().GetCount(), s.classes) << s.name;
    }
    // A colour edited in place waits for the next change of list.
    CMaterial* first = ElementAt<CMaterial>(doc.materials.list, 0);
    first->SetColor(RGB(1, 2, 3));
    doc.UpdateViews(false);
    EXPECT_NE(ColourClasses().GetAt(0)->GetColor(), RGB(1, 2, 3));
}

TEST_F(DocumentTest, UpdateViewsRecreatesTheBlocksOnlyWhenAsked)
{
    Box().Cells()[0]->layer = LAYER_REMOVED;
    // Without a rebuild the blocks follow the cells they were made from; the removed cell's block
    // goes all the same, so that no block shows a cell that is not there.
    doc.UpdateViews(false);
    // 27 blocks less that of the removed cell, although no rebuild was asked for.
    EXPECT_EQ(doc.model.BlockCount(), 26);
    doc.UpdateViews(true);
    EXPECT_EQ(doc.model.BlockCount(), 26);
    EXPECT_FALSE(doc.model.needsRebuild);
}

TEST_F(DocumentTest, ScrollSizes)
{
    CSize total, page, line;
    // The three sizes come back through the arguments. A page is a tenth of the whole and a line a
    // tenth of a page: 1000, 100, 10 across and 1600, 160, 16 down.
    doc.GetScrollSizes(total, page, line);
    EXPECT_EQ(total, CSize(1000, 1600));
    EXPECT_EQ(page, CSize(100, 160));
    EXPECT_EQ(line, CSize(10, 16));
}

// ---------------------------------------------------------------------------------------------
// The framework's open (command line, shell, dropped file)

TEST_F(DocumentTest, TheFrameworksOpenReadsIntoTheListsOfAFreshDocument)
{
    CScratchFile file("shell.pvx");
    ASSERT_EQ(WriteDocumentFile(doc, file.Path()), 0);
    // Edited since: a material hidden, the list reordered.
    CMaterial* first = ElementAt<CMaterial>(doc.materials.list, 0);
    // The colour is copied now, because the opening makes the presets again and the pointer may
    // not outlive that.
    const COLORREF firstColour = first->GetColor();
    // Moves the first material to position 3, so position 0 now holds another one, which the next
    // line hides. The file was written before both edits.
    MoveInList(doc.materials.list, 0, 3);
    ElementAt<CMaterial>(doc.materials.list, 0)->shown = 0;
    // The document is still modified at this point, yet no question comes: the offer to save
    // belongs to the open command, not to this function.
    ASSERT_TRUE(doc.OnOpenDocument(file.Path()));
    EXPECT_TRUE(boxes.boxes.empty()) << "no Dimensionnement dialog, no message";
    EXPECT_FALSE(doc.IsModified());
    EXPECT_FALSE(doc.path.noFile);
    EXPECT_EQ(Text(doc.path.fullPath), file.Path());
    // The presets again, then the file's texts.
    EXPECT_EQ(ElementAt<CMaterial>(doc.materials.list, 0)->GetColor(), firstColour);
    EXPECT_TRUE(ElementAt<CMaterial>(doc.materials.list, 0)->shown);
    EXPECT_EQ(CountPresent(Box()), 27);
}

TEST_F(DocumentTest, TheFrameworksOpenOfAFileThatDoesNotReadKeepsTheDocument)
{
    CScratchFile bad("bad_shell.pvx");
    bad.Put("1.00: numero de version\ntitre\n");
    // Marks the model: 26 present cells afterwards show that the old contents were kept rather
    // than made anew with 27.
    Box().Cells()[0]->layer = LAYER_REMOVED;
    const CCellBox* box = doc.FirstCellBox();
    EXPECT_FALSE(doc.OnOpenDocument(bad.Path()));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, DOCUMENT_READ_ERROR_MESSAGE);
    EXPECT_EQ(doc.FirstCellBox(), box);
    EXPECT_EQ(CountPresent(Box()), 26);
    EXPECT_TRUE(doc.path.noFile);
}

TEST_F(DocumentTest, TheFrameworksOpenOfAMissingFileGetsTheFrameworksMessage)
{
    const CCellBox* box = doc.FirstCellBox();
    EXPECT_FALSE(doc.OnOpenDocument("/nonexistent-folder-of-the-tests/none.pvx"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // This failure is told apart from that of a file which exists but does not read; the
    // document's own message is not used for it.
    EXPECT_NE(boxes.boxes[0].text, DOCUMENT_READ_ERROR_MESSAGE);
    EXPECT_EQ(doc.FirstCellBox(), box);
}

TEST(DocumentStartUp, AFileOnTheCommandLineThatDoesNotReadGivesAFreshDocument)
{
    // This test has no fixture, so it brings its own recorder, which has to exist before the
    // opening shows its message.
    ScriptedMessageBoxes boxes;
    CScratchFile bad("bad_start.pvx");
    bad.Put("not a document\n");
    // Newly constructed and not yet given a model, unlike the fixture's document, for which
    // OnNewDocument has already run.
    CMyDrawDoc doc;
    // With nothing to keep, a failed read gives the default document and reports success. With a
    // model already present, the same failure returns false and keeps that model.
    EXPECT_TRUE(doc.OnOpenDocument(bad.Path())) << "the program starts";
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, DOCUMENT_READ_ERROR_MESSAGE);
    ASSERT_NE(doc.FirstCellBox(), nullptr);
    // The default 3 x 3 x 3 box.
    EXPECT_EQ(doc.FirstCellBox()->CountPresentCells(), 27);
    EXPECT_TRUE(doc.path.noFile);
}
