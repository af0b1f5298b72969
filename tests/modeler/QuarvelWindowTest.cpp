// Quarvel as the user has it: the program started, its new document saved and opened again, then
// every command of its menus and toolbars, the context menu of the plan panes, the mouse in the
// panes and the table windows, each acted on through the main window. An edit that the document
// file keeps marks the document modified, so that "Quitter" offers to save it; the rest leaves it
// as it was. Every help request gets an answer that names its topic.
#include "foundation/gdi/TableGrid.h"
#include "model/BoxGrid.h"
#include "model/BoxShape.h"
#include "model/CellBox.h"
#include "model/DocumentFile.h"
#include "modeler/CalcOptionsDlg.h"
#include "modeler/CellIntervalDlg.h"
#include "modeler/ElementListDlg.h"
#include "modeler/ElementMenus.h"
#include "modeler/MainFrm.h"
#include "modeler/MaterialDlg.h"
#include "modeler/ModelerCommands.h"
#include "modeler/ModelerResources.h"
#include "modeler/MyDrawApp.h"
#include "modeler/MyDrawDoc.h"
#include "modeler/MyDrawView.h"
#include "modeler/PaneMenu.h"
#include "modeler/TableResources.h"
#include "platform/ui/Menu.h"
#include "tests/modeler/CurrentFolder.h"
#include "tests/modeler/ListTesting.h"
#include "tests/modeler/ProgramTesting.h"
#include "tests/support/Mouse.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedLaunches.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const std::string SAVE_PROMPT = "Enregistrer les modifications apport\xe9"
                                "es \xe0 mur?";

// The program started without arguments, its new document saved as "mur.pvx" in the test's
// folder (the current folder of the calculations) and therefore not modified.
class QuarvelWindow : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        PrepareStart(app, profile);
        RegisterModelerResources();
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(Frame(), nullptr);
        Frame()->OnIdleUpdateCmdUI();
        QApplication::processEvents();
        documentPath = (folder.path / "mur.pvx").string();
        dialogs.Choose(documentPath);
        ASSERT_TRUE(Trigger(MenuEntry("En&registrer sous...")));
        ASSERT_FALSE(Doc()->IsModified());
        boxes.boxes.clear();
    }
    void TearDown() override { EndProgram(app, Doc()); }

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
    CMyDrawDoc* Doc() const { return Frame() ? dynamic_cast<CMyDrawDoc*>(Frame()->GetActiveDocument()) : nullptr; }
    CCellBox& Box() const { return *Doc()->FirstCellBox(); }

    // The entry of the menu bar with that text (Windows-1252), in any popup.
    QAction* MenuEntry(const char* text) const
    {
        const QString wanted = QString::fromLatin1(text);
        std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
            for (QAction* action : actions) {
                if (action->menu()) {
                    if (QAction* inner = find(action->menu()->actions()))
                        return inner;
                } else if (action->text() == wanted) {
                    return action;
                }
            }
            return nullptr;
        };
        return find(Frame()->GetMainWindow()->menuBar()->actions());
    }
    static bool Trigger(QAction* action)
    {
        if (!action)
            return false;
        action->trigger();
        return true;
    }
    // A button of the "Drawing" or "Standard" toolbar, pressed.
    bool Button(UINT id)
    {
        for (CToolBar* bar : {&Frame()->m_wndDrawingBar, &Frame()->m_wndToolBar}) {
            const int index = bar->CommandToIndex(id);
            if (index >= 0)
                return Trigger(bar->GetButtonAction(index));
        }
        return false;
    }

    CMyDrawView& Pane(int view) const
    {
        for (int i = 0; i < PANE_COUNT; ++i) {
            auto* pane = dynamic_cast<CMyDrawView*>(Frame()->m_wndSplitter.GetPane(i / 2, i % 2));
            if (pane && pane->viewNumber == view)
                return *pane;
        }
        ADD_FAILURE() << "no pane shows view " << view;
        return *dynamic_cast<CMyDrawView*>(Frame()->m_wndSplitter.GetPane(0, 0));
    }
    static QWidget* Client(CMyDrawView& pane) { return pane.GetClientWidget(); }
    // The pixel of a model point (mm) of the plan view along Z, as that pane shows it.
    QPoint ZPixel(int x, int y) const
    {
        const CViewMapping m = Box().GetViewMapping(2);
        return QPoint(m.ToPixel(0, static_cast<float>(x)),
                      m.ToPixel(1, static_cast<float>(MirrorVertical(2, Doc()->AXIS_ARRANGEMENT != 0, y))));
    }
    static void Drag(QWidget* widget, QPoint from, QPoint to)
    {
        PressLeft(widget, from);
        SendMouse(widget, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        SendMouse(widget, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        ReleaseLeft(widget, to);
    }
    // The middle cell of the front layer seen along Z, selected with a rectangle.
    void SelectMiddleCell()
    {
        Button(ID_SELECT_CELLS);
        Drag(Client(Pane(2)), ZPixel(300, 700), ZPixel(700, 300));
        ASSERT_TRUE(Box().GetCell(1, 1, Doc()->AXIS_ARRANGEMENT ? 0 : 2)->selected);
    }
    // The context menu of the Z pane; choose picks the item's command from its popup.
    void ContextMenu(std::function<UINT(CMenu&)> choose)
    {
        const CMenu::TrackHook previous =
            CMenu::SetTrackHook([&](const CMenu& popup, int, int) { return choose(const_cast<CMenu&>(popup)); });
        QWidget* client = Client(Pane(2));
        const QPoint at = ZPixel(500, 500);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, client->mapToGlobal(at));
        QCoreApplication::sendEvent(client, &event);
        CMenu::SetTrackHook(previous);
    }
    // Where a data row of a list window lies (header 42 high, rows 18, rules of 1 from y = 3).
    static QPoint RowPoint(int row) { return QPoint(150, 3 + 1 + 43 + 19 * (row - 1) + 9); }
    // A list window: the row clicked, then moved by the "Edition" entry, then OK.
    static void MoveRowAndConfirm(QWidget* list, int row, const char* entry)
    {
        ClickLeft(ClientOf(list), RowPoint(row));
        EXPECT_TRUE(ChooseMenuEntry(list, entry)) << entry;
        PressButton(list, IDOK);
    }
    // The material list: the first row's conductivity retyped in its dialog, then the list ended
    // with that button.
    void EditFirstMaterial(const char* conductivity, int listButton)
    {
        OnNextModal([conductivity, listButton](QWidget* list) {
            QTimer::singleShot(0, [conductivity] {
                QWidget* editor = ActiveModal();
                RetypeField(editor, IDC_MATERIAL_CONDUCTIVITY, QString::fromLatin1(conductivity));
                PressButton(editor, IDOK);
            });
            DoubleClickLeft(ClientOf(list), RowPoint(1));
            PressButton(list, listButton);
        });
        Trigger(MenuEntry("Liste des Mat\xe9riaux"));
    }
    // "Options de calcul" answered by steps, which end the dialog.
    void CalcOptions(std::function<void(QWidget*)> steps)
    {
        OnNextModal(std::move(steps));
        Trigger(MenuEntry("Options de calcul"));
    }
    // The double click on the middle cell of the Z pane in grid editing, and its interval dialog
    // answered: the X interval set to x (null keeps it), then that button.
    void EditMiddleCell(const char* x, int button)
    {
        Button(ID_EDIT_GRID);
        OnNextModal([x, button](QWidget* dialog) {
            if (x) {
                QLineEdit* field = FieldOf(dialog, IDC_INTERVAL_X);
                ASSERT_NE(field, nullptr);
                field->setText(QString::fromLatin1(x));
            }
            PressButton(dialog, button);
        });
        DoubleClickLeft(Client(Pane(2)), ZPixel(500, 500));
    }
    // A palette opened with its button, the show box of its first row clicked, then closed.
    void ClickPaletteBox(UINT command, std::unique_ptr<CElementListDlg> CMyDrawDoc::*palette)
    {
        Button(command);
        CElementListDlg* window = (Doc()->*palette).get();
        ASSERT_NE(window, nullptr);
        ClickLeft(ClientOf(window->GetWidget()), CellCentre(*window->GetGrid(), 1, 2));
        Button(command);
        EXPECT_EQ((Doc()->*palette).get(), nullptr);
    }
    // The command of the element of that id in a popup of the context menu, when the popup
    // lists it.
    static UINT ItemOf(CMenu& popup, int position, UINT command)
    {
        CMenu* items = popup.GetSubMenu(position);
        for (UINT i = 0; items && i < items->GetMenuItemCount(); ++i)
            if (items->GetMenuItemID(static_cast<int>(i)) == command)
                return command;
        ADD_FAILURE() << "no item " << command << " in popup " << position;
        return 0;
    }

    // The saved document opened again as the framework opens a file named on the command line
    // or dropped on the window: the lists are the presets before the file is read into them.
    void Reopen()
    {
        Doc()->SetModifiedFlag(FALSE);
        ASSERT_NE(app.OpenDocumentFile(documentPath.c_str()), nullptr);
        ASSERT_FALSE(Doc()->IsModified());
        ASSERT_EQ(Doc()->path.fullPath.str(), documentPath);
    }

    std::string FileText() const
    {
        std::string text;
        EXPECT_EQ(BuildDocumentFileText(*Doc(), text), 0);
        return text;
    }
    std::string SavedText() const
    {
        std::ifstream in(documentPath);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    CurrentFolder folder{"quarvel"};
    QTemporaryDir profile;
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    ScriptedLaunches launches;
    std::string documentPath;
    // Last, so that it goes first, with its windows.
    CMyDrawApp app;
};

// One action of the user, with what it needs first (a mode, a selection: none of which
// modifies), and whether the document file keeps what it does.
struct UserAction {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> act;
    bool modifies;
};

} // namespace

TEST_F(QuarvelWindow, AnEditThatTheFileKeepsMarksTheDocumentAndNothingElseDoes)
{
    const auto nothing = [] {};
    const UserAction actions[] = {
        // "&Entrées" and "&Calculs"
        {"Liste des Mat\xe9riaux: a row moved up, OK", nothing,
         [&] {
             OnNextModal([](QWidget* list) { MoveRowAndConfirm(list, 2, "D\xe9placer vers le haut"); });
             Trigger(MenuEntry("Liste des Mat\xe9riaux"));
         },
         true},
        {"Liste des Mat\xe9riaux: a conductivity edited, OK", nothing, [&] { EditFirstMaterial("2.5", IDOK); }, true},
        {"Liste des Mat\xe9riaux: a conductivity edited, Annuler", nothing, [&] { EditFirstMaterial("2.5", IDCANCEL); },
         false},
        {"Liste des Ambiances: a row moved down, OK", nothing,
         [&] {
             OnNextModal([](QWidget* list) { MoveRowAndConfirm(list, 1, "D\xe9placer vers le bas"); });
             Trigger(MenuEntry("Liste des Ambiances"));
         },
         true},
        {"Liste des Moyennes: a row moved down, OK", nothing,
         [&] {
             OnNextModal([](QWidget* list) { MoveRowAndConfirm(list, 1, "D\xe9placer vers le bas"); });
             Trigger(MenuEntry("Liste des Moyennes"));
         },
         true},
        {"Liste des tailles de cellules en X, Y and Z: Fermer", nothing,
         [&] {
             for (const char* entry : {"Liste des tailles de cellules en X", "Liste des tailles de cellules en Y",
                                       "Liste des tailles de cellules en Z"}) {
                 OnNextModal([](QWidget* table) { PressButton(table, IDCANCEL); });
                 EXPECT_TRUE(Trigger(MenuEntry(entry))) << entry;
             }
         },
         false},
        {"Options de calcul: Manuel (R\xe9gulier), OK", nothing,
         [&] {
             CalcOptions([](QWidget* dialog) {
                 dialog->findChild<QRadioButton*>(QStringLiteral("control%1").arg(IDC_MESH_MANUAL))->click();
                 PressButton(dialog, IDOK);
             });
         },
         true},
        {"Options de calcul: the level moved, Annuler", nothing,
         [&] {
             CalcOptions([](QWidget* dialog) {
                 auto* slider = dialog->findChild<QSlider*>(QStringLiteral("control%1").arg(IDC_MESH_LEVEL_SLIDER));
                 slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
                 PressButton(dialog, IDCANCEL);
             });
         },
         false},
        {"Options de calcul: OK with the same settings", nothing,
         [&] { CalcOptions([](QWidget* dialog) { PressButton(dialog, IDOK); }); }, false},
        {"Execute Calcul, Visualise Calcul, Visualise Moyennes", nothing,
         [&] {
             for (const char* entry : {"Execute Calcul", "Visualise Calcul", "Visualise Moyennes"})
                 EXPECT_TRUE(Trigger(MenuEntry(entry))) << entry;
             EXPECT_EQ(launches.requests.size(), 2u);
         },
         false},
        // "&Affichage" and "&?"
        {"Barre d'outils, Barre d'\xe9tat (off and on again)", nothing,
         [&] {
             for (const char* entry : {"&Barre d'outils", "Barre d'\xe9&tat", "&Barre d'outils", "Barre d'\xe9&tat"})
                 EXPECT_TRUE(Trigger(MenuEntry(entry))) << entry;
         },
         false},
        {"Rubriques de l'aide", nothing, [&] { Trigger(MenuEntry("&Rubriques de l'aide")); }, false},
        {"A propos du logiciel", nothing,
         [&] {
             OnNextModal([](QWidget* about) { PressButton(about, IDOK); });
             Trigger(MenuEntry("&A propos du logiciel ..."));
         },
         false},
        // The "Drawing" toolbar
        {"S\xe9lection de cellules, S\xe9lection de la grille, Affichage de la grille twice", nothing,
         [&] {
             for (UINT id : {ID_SELECT_CELLS, ID_EDIT_GRID, ID_SHOW_GRID, ID_SHOW_GRID})
                 EXPECT_TRUE(Button(id)) << id;
         },
         false},
        {"Zoom avant, Zoom arri\xe8re, Zoom nul", nothing,
         [&] {
             for (UINT id : {ID_ZOOM_IN, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_FIT})
                 EXPECT_TRUE(Button(id)) << id;
         },
         false},
        {"D\xe9placement X-, Y-, Z- and back", nothing,
         [&] {
             for (UINT id : {ID_MOVE_X_MINUS, ID_MOVE_Y_MINUS, ID_MOVE_Z_MINUS, ID_MOVE_Z_MINUS, ID_MOVE_X_PLUS})
                 EXPECT_TRUE(Button(id)) << id;
             EXPECT_LT(Box().CountShownCells(), Box().CountPresentCells()) << "cells are hidden";
         },
         false},
        {"Changement de rep\xe8re twice", nothing,
         [&] {
             Button(ID_SWITCH_AXES);
             Button(ID_SWITCH_AXES);
         },
         false},
        {"Switch des affichages three times", nothing,
         [&] {
             for (int i = 0; i < 3; ++i)
                 Button(ID_SWITCH_DISPLAY);
         },
         false},
        {"Palette des Mat\xe9riaux: a show box clicked", nothing,
         [&] { ClickPaletteBox(ID_MATERIAL_PALETTE, &CMyDrawDoc::materialPalette); }, false},
        {"Palette des Ambiances: a show box clicked", nothing,
         [&] { ClickPaletteBox(ID_AMBIANCE_PALETTE, &CMyDrawDoc::ambiancePalette); }, false},
        {"Palette des Moyennes: a show box clicked", nothing,
         [&] { ClickPaletteBox(ID_AVERAGE_PALETTE, &CMyDrawDoc::averagePalette); }, false},
        // The plan panes' context menu, on the selected middle cell
        {"Mat\xe9riau dans le plan", [&] { SelectMiddleCell(); },
         [&] {
             ContextMenu([](CMenu& m) { return ItemOf(m, MATERIAL_IN_PLANE_POPUP, MATERIAL_IN_PLANE_BASE + 3005); });
         },
         true},
        {"Mat\xe9riau dans la profondeur", [&] { SelectMiddleCell(); },
         [&] {
             ContextMenu([](CMenu& m) { return ItemOf(m, MATERIAL_IN_DEPTH_POPUP, MATERIAL_IN_DEPTH_BASE + 3005); });
         },
         true},
        {"Ambiance sur les surfaces vues", [&] { SelectMiddleCell(); },
         [&] { ContextMenu([](CMenu& m) { return ItemOf(m, AMBIANCE_POPUP, AMBIANCE_MENU_BASE + 4002); }); }, true},
        {"Moyenne sur les surfaces vues", [&] { SelectMiddleCell(); },
         [&] { ContextMenu([](CMenu& m) { return ItemOf(m, AVERAGE_POPUP, AVERAGE_MENU_BASE + 4003); }); }, true},
        {"Suppression dans le plan", [&] { SelectMiddleCell(); },
         [&] { ContextMenu([](CMenu&) { return ID_DELETE_MATERIAL_IN_PLANE; }); }, true},
        {"Suppression dans la profondeur", [&] { SelectMiddleCell(); },
         [&] { ContextMenu([](CMenu&) { return ID_DELETE_MATERIAL_IN_DEPTH; }); }, true},
        {"the context menu left without a choice", [&] { SelectMiddleCell(); },
         [&] { ContextMenu([](CMenu&) { return 0u; }); }, false},
        // The mouse in the panes
        {"a division plane dragged and dropped", [&] { Button(ID_EDIT_GRID); },
         [&] { Drag(Client(Pane(2)), ZPixel(333, 500), ZPixel(333, 500) + QPoint(30, 0)); }, true},
        {"a division plane pressed and released in place", [&] { Button(ID_EDIT_GRID); },
         [&] { Drag(Client(Pane(2)), ZPixel(333, 500), ZPixel(333, 500)); }, false},
        {"Intervalles de la cellule: X set to 500, OK", nothing, [&] { EditMiddleCell("500", IDOK); }, true},
        {"Intervalles de la cellule: OK with the sizes it showed", nothing, [&] { EditMiddleCell(nullptr, IDOK); },
         false},
        {"Intervalles de la cellule: X set to 500, Annuler", nothing, [&] { EditMiddleCell("500", IDCANCEL); }, false},
        {"a rectangle selection", [&] { Button(ID_SELECT_CELLS); },
         [&] { Drag(Client(Pane(2)), ZPixel(300, 700), ZPixel(700, 300)); }, false},
        {"a double click in rectangle selection", [&] { SelectMiddleCell(); },
         [&] { DoubleClickLeft(Client(Pane(2)), ZPixel(500, 500)); }, false},
        {"the 3-D pane turned", nothing, [&] { Drag(Client(Pane(VIEW_3D)), QPoint(50, 100), QPoint(150, 120)); },
         false},
    };
    for (const UserAction& a : actions) {
        // Each action starts from the saved document, opened again.
        Reopen();
        boxes.boxes.clear();
        a.prepare();
        ASSERT_FALSE(Doc()->IsModified()) << a.name << ": prepared";
        const std::string before = FileText();
        a.act();
        EXPECT_EQ(Doc()->IsModified() != 0, a.modifies) << a.name;
        EXPECT_EQ(FileText() != before, a.modifies) << a.name << ": what the document file keeps";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << a.name << ": a window was left open";
    }
}

TEST_F(QuarvelWindow, QuitterOffersToSaveAnEditOfThePanesAndSavesIt)
{
    const struct {
        const char* name;
        std::function<void()> act;
    } edits[] = {
        {"a plane dropped",
         [&] {
             Button(ID_EDIT_GRID);
             Drag(Client(Pane(2)), ZPixel(333, 500), ZPixel(333, 500) + QPoint(30, 0));
         }},
        {"a cell's intervals", [&] { EditMiddleCell("500", IDOK); }},
    };
    for (const auto& edit : edits) {
        Reopen();
        edit.act();
        boxes.boxes.clear();
        // Annuler: the program stays, with its edit.
        Trigger(MenuEntry("&Quitter"));
        ASSERT_EQ(boxes.boxes.size(), 1u) << edit.name;
        EXPECT_EQ(boxes.boxes[0].text, SAVE_PROMPT) << edit.name;
        ASSERT_NE(Frame(), nullptr) << edit.name;
        EXPECT_TRUE(Doc()->IsModified()) << edit.name;
    }
    // The last edit, saved on the way out: the middle cell of X measures 500 mm.
    EXPECT_EQ(SavedText().find("   833 : axe=0 i=2\n"), std::string::npos);
    boxes.Answer(IDYES);
    Trigger(MenuEntry("&Quitter"));
    EXPECT_NE(SavedText().find("   833 : axe=0 i=2\n"), std::string::npos);
    EXPECT_EQ(Frame(), nullptr) << "the program has ended";
}

TEST_F(QuarvelWindow, EveryHelpRequestIsAnsweredWithTheTopicItAsksFor)
{
    // The next modal window: a help request as the user makes it, then closed with that button.
    const auto helpKeyIn = [](int closeButton) {
        OnNextModal([closeButton](QWidget* window) {
            PressKey(window, Qt::Key_F1);
            PressButton(window, closeButton);
        });
    };
    const auto aideEntryIn = [] {
        OnNextModal([](QWidget* window) {
            EXPECT_TRUE(ChooseMenuEntry(window, "Aide"));
            PressButton(window, IDCANCEL);
        });
    };
    const struct {
        const char* name;
        std::function<void()> ask;
        const char* topic;
    } requests[] = {
        {"the help key over a pane", [&] { PressKey(Client(Pane(2)), Qt::Key_F1); }, "Sommaire"},
        {"Rubriques de l'aide", [&] { Trigger(MenuEntry("&Rubriques de l'aide")); }, "Sommaire"},
        {"Aide of the material list",
         [&] {
             aideEntryIn();
             Trigger(MenuEntry("Liste des Mat\xe9riaux"));
         },
         "Liste des Mat\xe9riaux"},
        {"the help key in the ambiance list",
         [&] {
             helpKeyIn(IDCANCEL);
             Trigger(MenuEntry("Liste des Ambiances"));
         },
         "Liste des Ambiances"},
        {"Aide of a cell-size table",
         [&] {
             aideEntryIn();
             Trigger(MenuEntry("Liste des tailles de cellules en Y"));
         },
         "Taille des cellules"},
        {"the help key in the calculation options",
         [&] {
             helpKeyIn(IDCANCEL);
             Trigger(MenuEntry("Options de calcul"));
         },
         "Options de calcul"},
        {"the help key over the material dialog's conductivity",
         [&] {
             OnNextModal([](QWidget* list) {
                 QTimer::singleShot(0, [] {
                     QWidget* editor = ActiveModal();
                     QLineEdit* field = FieldOf(editor, IDC_MATERIAL_CONDUCTIVITY);
                     field->setFocus();
                     PressKey(field, Qt::Key_F1);
                     PressButton(editor, IDCANCEL);
                 });
                 DoubleClickLeft(ClientOf(list), RowPoint(1));
                 PressButton(list, IDCANCEL);
             });
             Trigger(MenuEntry("Liste des Mat\xe9riaux"));
         },
         "Conductivit\xe9"},
        // Dialogs without help of their own open the contents.
        {"the help key in the cell-interval dialog",
         [&] {
             Button(ID_EDIT_GRID);
             helpKeyIn(IDCANCEL);
             DoubleClickLeft(Client(Pane(2)), ZPixel(500, 500));
         },
         "Sommaire"},
        {"the help key in the About box",
         [&] {
             helpKeyIn(IDOK);
             Trigger(MenuEntry("&A propos du logiciel ..."));
         },
         "Sommaire"},
        {"the help key in the Dimensionnement dialog of a new document",
         [&] {
             helpKeyIn(IDCANCEL);
             Trigger(MenuEntry("&Nouveau\tCtrl+N"));
         },
         "Sommaire"},
    };
    for (const auto& r : requests) {
        boxes.boxes.clear();
        r.ask();
        ASSERT_EQ(boxes.boxes.size(), 1u) << r.name << ": one answer";
        EXPECT_EQ(boxes.boxes[0].text,
                  std::string("Aide : ") + r.topic + "\n\nLe fichier d'aide n'est pas livr\xe9 avec cette version ...")
            << r.name;
        EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, MB_ICONINFORMATION) << r.name;
    }
}
