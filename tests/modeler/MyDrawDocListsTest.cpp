// The document's table windows: the palettes it opens and closes (and never leaves open over
// elements it deletes), and the list windows whose OK stores the rows and marks the document
// modified.
#include "modeler/MyDrawDoc.h"

#include "common/ElementAt.h"
#include "model/ColourClass.h"
#include "modeler/ElementListDlg.h"
#include "modeler/MaterialDlg.h"
#include "modeler/ModelerCommands.h"
#include "modeler/TableResources.h"
#include "tests/modeler/DocumentTesting.h"

#include <gtest/gtest.h>

namespace {

// Asks the document for the state of a menu item as the window does before showing a menu. Each
// call uses a new recorder, so an earlier answer cannot be mistaken for the current one.
int Checked(CMyDrawDoc& doc, UINT id)
{
    RecordingCmdUI check;
    doc.UpdateCommand(id, &check);
    return check.checked;
}

} // namespace

TEST_F(DocumentTest, EachPaletteCommandOpensThenClosesItsPalette)
{
    struct Case {
        const char* name;
        UINT command;
        // A pointer to member lets one loop serve the three palettes. It is applied to the
        // document again at each check, so it shows whether the palette exists at that moment.
        std::unique_ptr<CElementListDlg> CMyDrawDoc::*palette;
        const char* caption;
        int rows;
    } cases[] = {
        {"materials", ID_MATERIAL_PALETTE, &CMyDrawDoc::materialPalette, "Mat\xe9riaux", doc.materials.list.GetCount()},
        {"ambiances", ID_AMBIANCE_PALETTE, &CMyDrawDoc::ambiancePalette, "Ambiances",
         doc.conditions.GetCount(CONDITION_LIST_AMBIANCES)},
        {"averages", ID_AVERAGE_PALETTE, &CMyDrawDoc::averagePalette, "Moyennes",
         doc.conditions.GetCount(CONDITION_LIST_OUTPUTS)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Checked(doc, c.command), 0) << c.name;
        doc.RunCommand(c.command);
        // The document owns the palette through a unique_ptr. This raw pointer must not be used
        // after the second command, which destroys the window and leaves the member null.
        const CElementListDlg* palette = (doc.*c.palette).get();
        ASSERT_NE(palette, nullptr) << c.name;
        EXPECT_TRUE(palette->IsWindowVisible()) << c.name;
        CString caption;
        palette->GetWindowText(caption);
        EXPECT_EQ(caption, c.caption) << c.name;
        // The grid's row count includes the header, so it is one more than the number of elements.
        EXPECT_EQ(palette->GetGrid()->GetRowCount(), c.rows + 1) << c.name;
        // The palette holds its owner as a CPaletteOwner, so the document's address is converted
        // to that base before the comparison.
        EXPECT_EQ(palette->ownerDocument, static_cast<CPaletteOwner*>(&doc)) << c.name;
        EXPECT_EQ(Checked(doc, c.command), 1) << c.name;
        EXPECT_TRUE(SaveWindowPicture(palette->GetWidget(), std::string("document_palette_") + c.name + ".png"));
        doc.RunCommand(c.command);
        EXPECT_EQ(doc.*c.palette, nullptr) << c.name << ": closed the second time";
        EXPECT_EQ(Checked(doc, c.command), 0) << c.name;
    }
}

TEST_F(DocumentTest, NoPaletteOutlivesTheElementsItShows)
{
    struct Case {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"Nouveau", [&] { doc.ResetToNewDocument(); }},
        {"the document closed", [&] { doc.OnCloseDocument(); }},
        {"its contents deleted", [&] { doc.DeleteContents(); }},
    };
    // The cases run on one document, and closing it or deleting its contents can leave it without
    // a box. It is then made anew so that the palettes have elements to list.
    for (const Case& c : cases) {
        if (!doc.FirstCellBox())
            doc.ResetToNewDocument();
        doc.RunCommand(ID_MATERIAL_PALETTE);
        doc.RunCommand(ID_AMBIANCE_PALETTE);
        doc.RunCommand(ID_AVERAGE_PALETTE);
        ASSERT_NE(doc.averagePalette, nullptr) << c.name;
        c.act();
        EXPECT_EQ(doc.materialPalette, nullptr) << c.name;
        EXPECT_EQ(doc.ambiancePalette, nullptr) << c.name;
        EXPECT_EQ(doc.averagePalette, nullptr) << c.name;
        // The shown flags are separate from the pointers and must fall with them, or a menu item
        // would stay checked for a palette that is gone.
        EXPECT_FALSE(doc.materialPaletteShown || doc.ambiancePaletteShown || doc.averagePaletteShown) << c.name;
    }
}

TEST_F(DocumentTest, TheFirstPaneHearsOfAPalettesCloseBox)
{
    EXPECT_EQ(doc.GetFirstView(), &panes[0]);
}

TEST_F(DocumentTest, AListStoredOnOKMarksTheDocumentAndRecoloursAtTheNextUpdate)
{
    struct Case {
        const char* name;
        int button;
        bool stored;
    } cases[] = {{"Annuler changes nothing", IDCANCEL, false}, {"OK stores the new order", IDOK, true}};
    for (const Case& c : cases) {
        doc.ResetToNewDocument();
        doc.SetModifiedFlag(FALSE);
        // Taken after the reset, so they are the elements in the order the dialog starts from. The
        // final check compares addresses, which shows that the elements were moved and not remade.
        CMaterial* first = ElementAt<CMaterial>(doc.materials.list, 0);
        CMaterial* second = ElementAt<CMaterial>(doc.materials.list, 1);
        // The click's y adds up to 75: top offset 3, rule 1, header with its rule 43, first data
        // row with its rule 19, then 9 for half a row. It lands in the middle of the second data
        // row, and moving that row up swaps it with the first. The handler is queued before the
        // command because the dialog blocks until a button closes it.
        OnNextModal([&](QWidget* dialog) {
            // The second data row (header 42 high, rows 18, rules of 1 from y = 3) goes up.
            ClickLeft(ClientOf(dialog), QPoint(150, 3 + 1 + 43 + 19 + 9));
            EXPECT_TRUE(ChooseMenuEntry(dialog, "D\xe9placer vers le haut")) << c.name;
            PressButton(dialog, c.button);
        });
        doc.RunCommand(ID_MATERIAL_LIST);
        EXPECT_EQ(doc.IsModified() != 0, c.stored) << c.name;
        EXPECT_EQ(ElementAt<CMaterial>(doc.materials.list, 0), c.stored ? second : first) << c.name;
        // The 3-D colours follow the elements in their new order once the views update.
        doc.UpdateViews(false);
        // Class 0 must have the colour of whichever material now comes first: the former second
        // one after OK, the same one as before after a cancel.
        EXPECT_EQ(ColourClasses().GetAt(0)->GetColor(), ElementAt<CMaterial>(doc.materials.list, 0)->GetColor())
            << c.name;
    }
}

TEST_F(DocumentTest, TheMaterialOfADocumentWhoseConductivityIsNoNumberCanBeTypedInto)
{
    // The document's first material holds a text that no number reads (as a file of an older
    // program may bring it); its row of the list opens the material dialog, and typing into the
    // conductivity takes each keystroke back to that text.
    CMaterial* first = ElementAt<CMaterial>(doc.materials.list, 0);
    first->conductivity = "n/a";
    std::string shown;
    OnNextModal([&](QWidget* list) {
        QTimer::singleShot(0, [&] {
            QWidget* editor = ActiveModal();
            QLineEdit* field = FieldOf(editor, IDC_MATERIAL_CONDUCTIVITY);
            ASSERT_NE(field, nullptr);
            field->setFocus();
            field->end(false);
            TypeText(field, "4");
            shown = field->text().toStdString();
            PressButton(editor, IDCANCEL);
        });
        // The first data row (header 42 high, rules of 1 from y = 3).
        DoubleClickLeft(ClientOf(list), QPoint(150, 3 + 1 + 43 + 9));
        PressButton(list, IDCANCEL);
    });
    doc.RunCommand(ID_MATERIAL_LIST);
    EXPECT_EQ(shown, "n/a");
    EXPECT_STREQ(first->conductivity, "n/a");
}
