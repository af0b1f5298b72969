// Qt's own texts in the programs' French: the buttons of the save prompt and of the other
// boxes, the file dialogs' titles, labels and buttons (Qt's widget dialog, which the programs
// always use), the dates and sizes of their lists whatever the system's locale, and their types,
// each listed once.
#include "DocViewTestApp.h"

#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/ModalSteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>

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

TEST(QtNameFilters, EachTypeShowsItsPatternsOnce)
{
    // The Qt filters, joined by " | " to read.
    struct Case {
        const char* filter;
        const char* names;
    } cases[] = {
        {"Quarvel Files (*.pvx)|*.pvx|*.*||", "Quarvel Files (*.pvx) | *.*"},
        {"Fichiers de donn\xE9"
         "es|*.don;*.par||",
         "Fichiers de donn\xC3\xA9"
         "es (*.don *.par)"},
        {"*.txt||", "*.txt"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilters(c.filter).join(QStringLiteral(" | ")).toStdString(), c.names) << c.filter;
}

TEST_F(FrenchQtTextsTest, TheOpenDialogListsEachTypeOnceWithFrenchDatesAndSizes)
{
    // A folder of one document of 3000 bytes written on 15 November 2026 at 14:30.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("mur.pvx"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(3000, 'x'));
    }
    {
        // Once written whole: closing the file after its last write would date it anew.
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        ASSERT_TRUE(
            written.setFileTime(QDateTime(QDate(2026, 11, 15), QTime(14, 30)), QFileDevice::FileModificationTime));
    }

    QStringList filters;
    QString selected;
    QString size;
    QString date;
    OnNextModal([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        // The dialog opens where the last one was left; the user goes to the folder. The list
        // then fills in the background.
        dialog->setDirectory(folder.path());
        auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000 && date.isEmpty()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex name = model->index(row, 0, view->rootIndex());
                if (name.data().toString() == QStringLiteral("mur.pvx")) {
                    size = name.siblingAtColumn(1).data().toString();
                    date = name.siblingAtColumn(3).data().toString();
                }
            }
        }
        dialog->reject();
    });
    CFileDialog dialog(TRUE, "pvx", "*.pvx", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Quarvel Files (*.pvx)|*.pvx|*.*||");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    // The proposed "*.pvx" is the first type's pattern: it selects that type, not a third one.
    EXPECT_EQ(filters.join(QStringLiteral(" | ")).toStdString(), "Quarvel Files (*.pvx) | *.*");
    EXPECT_EQ(selected.toStdString(), "Quarvel Files (*.pvx)");
    EXPECT_EQ(date.toStdString(), "15/11/2026 14:30");
    EXPECT_EQ(size.toStdString(), "2,93 Kio");
}
