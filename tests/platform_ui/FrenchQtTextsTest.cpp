// Qt's own texts in the programs' French: the buttons of the save prompt and of the other
// boxes, the file dialogs' titles, labels and buttons (Qt's widget dialog, which the programs
// always use).
#include "DocViewTestApp.h"

#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/ModalSteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <string>
#include <vector>

namespace
{

// A text as the user reads it: without the mark of its shortcut letter.
std::string Shown(const QString& text)
{
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    return shown.toStdString();
}

// The Qt boxes and dialogs in place of the scripted ones, for the test's lifetime.
class FrenchQtTextsTest : public DocViewTest
{
  protected:
    void SetUp() override
    {
        DocViewTest::SetUp();
        ASSERT_TRUE(AfxLoadFrenchQtTexts()) << "Qt's French translations are not installed";
        m_boxes = SetMessageBoxService(nullptr);
        m_dialogs = SetFileDialogService(nullptr);
    }
    void TearDown() override
    {
        SetFileDialogService(m_dialogs);
        SetMessageBoxService(m_boxes);
        DocViewTest::TearDown();
    }

  private:
    CMessageBoxService* m_boxes = nullptr;
    CFileDialogService* m_dialogs = nullptr;
};

} // namespace

TEST_F(FrenchQtTextsTest, TheSavePromptAnswersOuiNonAnnuler)
{
    StartNew();
    Doc()->SetModifiedFlag(TRUE);
    std::vector<std::string> buttons;
    OnNextModal([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        for (const auto& [which, name] : std::vector<std::pair<QMessageBox::StandardButton, std::string>>{
                 {QMessageBox::Yes, "Yes"}, {QMessageBox::No, "No"}, {QMessageBox::Cancel, "Cancel"}})
            buttons.push_back(box->button(which) ? Shown(box->button(which)->text()) : "(no " + name + ")");
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(Doc()->SaveModified()) << "Annuler keeps the document open";
    EXPECT_EQ(buttons, (std::vector<std::string>{"Oui", "Non", "Annuler"}));

    std::string ok;
    OnNextModal([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        ok = box->button(QMessageBox::Ok) ? Shown(box->button(QMessageBox::Ok)->text()) : "(no OK)";
        box->button(QMessageBox::Ok)->click();
    });
    AfxMessageBox("Fonctionnalit\xE9 absente de cette version ...", MB_ICONINFORMATION);
    EXPECT_EQ(ok, "OK");
}

TEST_F(FrenchQtTextsTest, TheFileDialogsSpeakFrench)
{
    struct Case {
        const char* name;
        bool open;
        std::string title;
        QDialogButtonBox::StandardButton accept;
        std::string acceptText;
    };
    const Case cases[] = {
        {"open", true, "Ouvrir", QDialogButtonBox::Open, "Ouvrir"},
        {"save", false, "Enregistrer sous", QDialogButtonBox::Save, "Enregistrer"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        OnNextModal([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr) << c.name;
            seen.push_back(Shown(dialog->windowTitle()));
            for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
                auto* widget = dialog->findChild<QLabel*>(QLatin1String(label));
                seen.push_back(widget ? Shown(widget->text()) : std::string("(no ") + label + ")");
            }
            auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            ASSERT_NE(buttons, nullptr) << c.name;
            seen.push_back(buttons->button(c.accept) ? Shown(buttons->button(c.accept)->text()) : "(no accept)");
            seen.push_back(buttons->button(QDialogButtonBox::Cancel)
                               ? Shown(buttons->button(QDialogButtonBox::Cancel)->text())
                               : "(no cancel)");
            dialog->reject();
        });
        CFileDialog dialog(c.open ? TRUE : FALSE, "pvx", nullptr, OFN_HIDEREADONLY,
                           "Quarvel Files (*.pvx)|*.pvx|*.*||");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.name;
        const std::vector<std::string> expected = {
            c.title, "Voir dans :", "Nom de fichier :", "Fichiers de type :", c.acceptText, "Annuler"};
        EXPECT_EQ(seen, expected) << c.name;
    }
}
