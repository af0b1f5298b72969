// The viewer as a program: its start in a folder with or without results, the document's display
// commands and their check marks, the commands it does not offer, help, printing, the zooms, the
// drag in the view, the palette window and the trimmed menu; and a picture of the whole window.
#include "ResultTestFiles.h"
#include "support/Mouse.h"
#include "support/Pictures.h"
#include "support/ScriptedMessageBoxes.h"

#include "desktop/ElementListDlg.h"
#include "foundation/gdi/TableGrid.h"
#include "model/ColourClass.h"
#include "platform/ui/CmdUI.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Help.h"
#include "viewer/AboutDlg.h"
#include "viewer/Draw3D.h"
#include "viewer/MainFrame.h"
#include "viewer/MyDrawApp.h"
#include "viewer/MyDrawDoc.h"
#include "viewer/ViewerResources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolBar>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <unistd.h>

using namespace resultfiles;
namespace fs = std::filesystem;

namespace {

// The literals holding the messages are split after \xe9 because a hex escape takes in every hex
// digit that follows: "\xe9es" would be read as the escape \xe9e and not as \xe9 followed by "es".
// In UNAVAILABLE a space follows the escape, so no split is needed.
const std::string MISSING_MESH = "Erreur 2710 en lecture des donn\xe9" "es";
const std::string MISSING_VALUES = "Erreur 2810 en lecture des donn\xe9"
                                   "es";
const std::string OTHER_MESH_VALUES = "Erreur 2815 en lecture des donn\xe9"
                                      "es";
const std::string UNAVAILABLE = "Fonctionnalit\xe9 absente de cette version ...";
const std::string HELP = "L'aide doit \xeatre appell\xe9" "e \xe0 partir du modeller ...";

// Records the check mark an update handler gives.
class RecordedCmdUI : public CCmdUI {
public:
    void SetCheck(int nCheck) override { check = nCheck; }
    // Keeps -1 when no update handler touches the item, which tells "no handler" apart from
    // "unchecked", 0.
    int check = -1;
};

// A cube of one metre, 10 degrees at x = 0 and 22 at x = 1 m.
void WriteCube(const fs::path& folder, double low = 10.0, double high = 22.0)
{
    // Linear in x and constant in y and z: with the defaults, x = 0.5 gives 10 + 12 * 0.5 = 16.
    const Field field = [low, high](int, double x, double, double) { return low + (high - low) * x; };
    WriteBytes(folder / "sample1.msh", MeshText({Block()}));
    WriteBytes(folder / "sample1.val", ValuesText({Block()}, field));
}

// The fixture runs each test from a scratch folder, because the viewer looks for its results in
// the current folder. A test therefore writes its files first and calls Start afterwards. The
// members are destroyed after TearDown, when the process has already gone back to the previous
// folder.
class ViewerApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(profile.isValid());
        // Sends the user's native settings to a temporary folder, so that a run neither reads nor
        // changes the settings of the person running the tests. It has to come before the
        // application starts.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
        char name[] = "Lumitra";
        char* argv[] = {name};
        // The program name alone, so a start opens no named file; a test that wants one calls
        // SetCommandLine again before Start.
        app.SetCommandLine(1, argv);
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        previousFolder = cwd;
        ASSERT_EQ(chdir(folder.Path().c_str()), 0);
    }
    void TearDown() override
    {
        // The templates go first, while the resources are still there, and the resources are
        // cleared for the next test, which starts an application again in the same process.
        app.ReleaseTemplates();
        AfxClearResources();
        EXPECT_EQ(chdir(previousFolder.c_str()), 0);
    }

    // Starts the application and gives its window a fixed size. Handling the pending events lets
    // the first paint happen, and that paint fits the mapping the zoom test measures.
    void Start()
    {
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(Frame(), nullptr);
        ASSERT_NE(Doc(), nullptr);
        ASSERT_NE(View(), nullptr);
        Frame()->GetMainWindow()->resize(800, 560);
        QApplication::processEvents();
    }
    // The three lookups go through the main window at each call and give null when the frame, or
    // an object of the expected type, is missing.
    CFrameWnd* Frame() const { return dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); }
    CMyDrawDoc* Doc() const { return Frame() ? dynamic_cast<CMyDrawDoc*>(Frame()->GetActiveDocument()) : nullptr; }
    CDraw3D* View() const { return Frame() ? dynamic_cast<CDraw3D*>(Frame()->GetActiveView()) : nullptr; }
    // Sent, not posted: the command has been handled when this returns, so a test can check its
    // effect on the next line.
    LRESULT Command(UINT id) { return Frame()->SendMessage(WM_COMMAND, id); }
    // The texts in the order the boxes were shown since the list was last cleared; comparing the
    // whole list checks the count as well as the wording.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : boxes.boxes)
            texts.push_back(box.text);
        return texts;
    }

    ScratchFolder folder{"app"};
    std::string previousFolder;
    QTemporaryDir profile;
    CMyDrawApp app;
    ScriptedMessageBoxes boxes;
};

// The results a folder holds, and the one message a start in it shows.
struct FailedReading {
    const char* name;
    // Writes the case's files into the folder given; it must run before Start, which does the
    // reading.
    std::function<void(const fs::path&)> make;
    std::string message;
};

// The coarse and the fine run of one block: the fine run's values beside the coarse run's mesh
// are values of another mesh.
Block Cube(int cells)
{
    // The same number of cells along the three axes: Cube(2) has 2 * 2 * 2 = 8 cells and Cube(5)
    // has 125, so values written for one cannot fit the mesh of the other.
    Block b;
    b.cells[0] = b.cells[1] = b.cells[2] = cells;
    return b;
}

// One row for each way a reading fails: no mesh, a mesh alone, and a mesh with values that do not
// belong to it. The last row captures the field by value, since the lambda is called after this
// function has returned and its local is gone.
std::vector<FailedReading> FailedReadings()
{
    const Field field = [](int, double x, double, double) { return 10.0 + 12.0 * x; };
    return {
        {"no results", [](const fs::path&) {}, MISSING_MESH},
        {"a mesh without values", [](const fs::path& at) { WriteBytes(at / "sample1.msh", MeshText({Cube(2)})); },
         MISSING_VALUES},
        {"the values of another mesh",
         [field](const fs::path& at) {
             WriteBytes(at / "sample1.msh", MeshText({Cube(2)}));
             WriteBytes(at / "sample1.val", ValuesText({Cube(5)}, field));
         },
         OTHER_MESH_VALUES},
    };
}

// Joins the fixture to a parameter that is only an index into FailedReadings, so the test's name
// and its printed parameter stay plain numbers; SCOPED_TRACE adds the readable name.
class ViewerAppFailure : public ViewerApp, public ::testing::WithParamInterface<size_t>
{
};

} // namespace

TEST_P(ViewerAppFailure, IsShownOnceAndLeavesTheWindowEmpty)
{
    const FailedReading c = FailedReadings()[GetParam()];
    SCOPED_TRACE(c.name);
    c.make(folder.Path());
    Start();
    // Fatal on purpose: the next check reads boxes[0], which exists only if a message was shown.
    ASSERT_EQ(Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_TRUE(Frame()->GetMainWindow()->isVisible());
    EXPECT_EQ(Doc()->results.displayFaces.GetCount(), 0);
    // "Nouveau" reads once more, and says so once more.
    Command(ID_FILE_NEW);
    // The list was not cleared in between, so the message of the start is still there in front of
    // the second one.
    EXPECT_EQ(Texts(), (std::vector<std::string>{c.message, c.message}));
}

// The end of the range is excluded: the indices are 0, 1 and 2, one for each row of
// FailedReadings. A new row needs a higher end here, or it is not run.
INSTANTIATE_TEST_SUITE_P(Start, ViewerAppFailure, ::testing::Range<size_t>(0, 3));

// The folder holds the named file but no results, so each reading would add a MISSING_MESH box.
// Exactly one box shows that the file name does not cause a second reading on top of the one at
// the start.
TEST_F(ViewerApp, AFileNamedOnTheCommandLineReadsTheResultsOnce)
{
    WriteBytes(folder.Path() / "vue.drw", "");
    char name[] = "Lumitra";
    char file[] = "vue.drw";
    char* argv[] = {name, file};
    app.SetCommandLine(2, argv);
    Start();
    EXPECT_EQ(Texts(), std::vector<std::string>{MISSING_MESH});
}

// With a complete pair of files the start is silent, and the document carries the base name of the
// results in its title and path fields, with an empty extension.
TEST_F(ViewerApp, StartReadsTheResultsOfSample1AndTrimsTheMenu)
{
    WriteCube(folder.Path());
    Start();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(Doc()->results.displayFaces.GetCount(), 24);
    EXPECT_EQ(Doc()->GetTitle().str(), "sample1");
    EXPECT_EQ(Doc()->fullPath.str(), "sample1");
    EXPECT_EQ(Doc()->basePath.str(), "sample1");
    EXPECT_EQ(Doc()->name.str(), "sample1");
    EXPECT_EQ(Doc()->extension.str(), "");
    EXPECT_EQ(Doc()->noFile, 0);
    // Only "&Fichier" with "&Quitter", and "&?", stay.
    CMenu* menu = Frame()->GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    CMenu* file = menu->GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->GetMenuItemCount(), 1u);
    EXPECT_EQ(file->GetMenuItemID(0), static_cast<UINT>(ID_APP_EXIT));
    CMenu* help = menu->GetSubMenu(1);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetMenuItemID(0), static_cast<UINT>(ID_VIEWER_HELP));
    EXPECT_EQ(help->GetMenuItemID(2), static_cast<UINT>(ID_APP_ABOUT));
    // Trimming again changes nothing.
    TrimViewerMenu(menu);
    EXPECT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(file->GetMenuItemCount(), 1u);
}

TEST_F(ViewerApp, AfterStartTheTrianglePlotsAreTheOnlyDisplayModeOnAndNoPaletteIsShown)
{
    WriteCube(folder.Path());
    Start();
    const CMyDrawDoc& doc = *Doc();
    EXPECT_EQ(doc.showCells, 0);
    EXPECT_EQ(doc.showCellPlots, 0);
    EXPECT_EQ(doc.showTrianglePlots, 1);
    EXPECT_EQ(doc.showMesh, 0);
    EXPECT_EQ(doc.paletteShown, 0);
    EXPECT_EQ(doc.GetPalette(), nullptr);
    // What the view draws with.
    const ResultDisplayModes modes = doc.DisplayModes();
    EXPECT_FALSE(modes.cells);
    EXPECT_FALSE(modes.cellPlots);
    EXPECT_TRUE(modes.trianglePlots);
    EXPECT_FALSE(modes.mesh);
}

// Runs short command sequences and compares the four flags at the end of each. For "plots by cells
// twice", the first command turns the plots by cells on and the triangle plots off, and the second
// turns the plots by cells off without bringing the triangle plots back, which leaves 0, 0, 0, 0.
TEST_F(ViewerApp, DisplayCommandsSwitchTheModes)
{
    WriteCube(folder.Path());
    Start();
    // Each row starts from the flags a start gives.
    struct Case {
        const char* name;
        std::vector<UINT> commands;
        // The flags expected after the last command, in the order cells, plots by cells, triangle
        // plots, mesh. The rows show that the mesh is independent of the others, and that the
        // triangle plots may be laid over the cells while choosing the cells turns the triangle
        // plots off.
        BYTE cells, cellPlots, trianglePlots, mesh;
    } cases[] = {
        {"plots by cells twice", {ID_SHOW_CELL_PLOTS, ID_SHOW_CELL_PLOTS}, 0, 0, 0, 0},
        {"cells over triangle plots", {ID_SHOW_MESH, ID_SHOW_CELLS}, 1, 0, 0, 1},
        {"triangle plots keep the cells", {ID_SHOW_CELLS, ID_SHOW_TRIANGLE_PLOTS}, 1, 0, 1, 0},
        {"plots by cells over both", {ID_SHOW_CELLS, ID_SHOW_CELL_PLOTS}, 0, 1, 0, 0},
        {"mesh twice", {ID_SHOW_MESH, ID_SHOW_MESH}, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        CMyDrawDoc& doc = *Doc();
        // The flags are set directly, not by commands, so that a row does not depend on what the
        // row before it left behind.
        doc.showCells = 0;
        doc.showCellPlots = 0;
        doc.showTrianglePlots = 1;
        doc.showMesh = 0;
        for (UINT id : c.commands)
            EXPECT_TRUE(Command(id)) << c.name;
        EXPECT_EQ(doc.showCells, c.cells) << c.name;
        EXPECT_EQ(doc.showCellPlots, c.cellPlots) << c.name;
        EXPECT_EQ(doc.showTrianglePlots, c.trianglePlots) << c.name;
        EXPECT_EQ(doc.showMesh, c.mesh) << c.name;
    }
    // The modes survive a new document.
    Command(ID_SHOW_MESH);
    Command(ID_FILE_NEW);
    EXPECT_EQ(Doc()->showMesh, 1);
}

TEST_F(ViewerApp, CheckMarksFollowTheTrianglePlotMeshAndPaletteFlags)
{
    WriteCube(folder.Path());
    Start();
    // Asks the document itself for the state of a command, without a menu or a toolbar. A fresh
    // item for each question makes sure the answer is not left over from the one before.
    auto check = [this](UINT id) {
        RecordedCmdUI item;
        item.m_nID = id;
        Doc()->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &item, nullptr);
        return item.check;
    };
    EXPECT_EQ(check(ID_SHOW_TRIANGLE_PLOTS), 1);
    EXPECT_EQ(check(ID_SHOW_MESH), 0);
    EXPECT_EQ(check(ID_SHOW_PALETTE), 0);
    // The triangle plots start on and the other two start off, so one command each tests a mark
    // going away as well as marks appearing.
    Command(ID_SHOW_TRIANGLE_PLOTS);
    Command(ID_SHOW_MESH);
    Command(ID_SHOW_PALETTE);
    EXPECT_EQ(check(ID_SHOW_TRIANGLE_PLOTS), 0);
    EXPECT_EQ(check(ID_SHOW_MESH), 1);
    EXPECT_EQ(check(ID_SHOW_PALETTE), 1);
    // The cells and the plots by cells have no update handler of their own.
    EXPECT_EQ(check(ID_SHOW_CELLS), -1);
    EXPECT_EQ(check(ID_SHOW_CELL_PLOTS), -1);
}

TEST_F(ViewerApp, CommandsTheViewerDoesNotOfferAndHelpAnswerWithAMessage)
{
    WriteCube(folder.Path());
    Start();
    const UINT unavailable[] = {ID_ISOVALUES, ID_MAPPING, ID_NO_DISPLAY, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS};
    for (UINT id : unavailable) {
        // Cleared for each command, so that the box counted below belongs to this command and not
        // to an earlier one.
        boxes.boxes.clear();
        EXPECT_TRUE(Command(id)) << id;
        ASSERT_EQ(boxes.boxes.size(), 1u) << id;
        EXPECT_EQ(boxes.boxes[0].text, UNAVAILABLE) << id;
        EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, MB_ICONINFORMATION) << id;
    }
    // Ctrl+O and Ctrl+S are the same commands.
    for (const char* key : {"accelerator57601", "accelerator57603"}) {
        boxes.boxes.clear();
        // The accelerators are children of the main window and are found by object name. Emitting
        // their signal runs the command without a key event, so the test does not depend on which
        // window has the focus.
        auto* shortcut = Frame()->GetMainWindow()->findChild<QShortcut*>(key);
        ASSERT_NE(shortcut, nullptr) << key;
        emit shortcut->activated();
        EXPECT_EQ(Texts(), std::vector<std::string>{UNAVAILABLE}) << key;
    }
    // Help from the menu, the help key over the view and a help request.
    boxes.boxes.clear();
    Command(ID_VIEWER_HELP);
    // A real key event to the client widget, to go the way of the keyboard; the next line sends
    // the help message directly to the view.
    QTest::keyClick(View()->GetClientWidget(), Qt::Key_F1);
    View()->SendMessage(WM_HELP);
    EXPECT_EQ(Texts(), (std::vector<std::string>{HELP, HELP, HELP}));
    for (const auto& box : boxes.boxes)
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONINFORMATION);
    // Printing is refused in a box of its own.
    boxes.boxes.clear();
    Command(ID_FILE_PRINT);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, UNAVAILABLE);
    EXPECT_EQ(boxes.boxes[0].caption, "Information");
}

TEST_F(ViewerApp, ZoomCommandsScaleTheViewAndTheGeometryZoomFitsItAgain)
{
    WriteCube(folder.Path());
    Start();
    CViewMapping& mapping = Doc()->results.mainMapping;
    CRect client;
    View()->GetClientRect(&client);
    // The fit takes the shorter side of the client area, so that the model is not cut off along
    // the other one, and puts the origin in the middle.
    const int side = std::min(client.Width(), client.Height());
    // Makes sure the window has been laid out: with a tiny or empty client area the scaled sizes
    // below would hardly differ and the checks would prove little.
    ASSERT_GT(side, 100);
    EXPECT_EQ(TruncateToInt(mapping.screenSize[0]), side) << "fitted at the first paint";
    EXPECT_EQ(TruncateToInt(mapping.screenOrigin[0]), client.Width() / 2);
    Command(ID_ZOOM_IN);
    EXPECT_EQ(TruncateToInt(mapping.screenSize[0]), TruncateToInt(side * 1.5));
    Command(ID_ZOOM_OUT);
    Command(ID_ZOOM_OUT);
    // The expected size is cut to a whole number after each step, not once at the end. With a side
    // of 401, zooming in gives 601, then zooming out gives 400 and 266; one cut at the end would
    // give 267.
    EXPECT_EQ(TruncateToInt(mapping.screenSize[0]),
              TruncateToInt(TruncateToInt(TruncateToInt(side * 1.5) * (2.0 / 3.0)) * (2.0 / 3.0)));
    // The fit starts from the client area and not from the current size, so the rounding lost in
    // the zooms before it does not remain.
    Command(ID_ZOOM_TO_GEOMETRY);
    EXPECT_EQ(TruncateToInt(mapping.screenSize[0]), side);
}

TEST_F(ViewerApp, ADragInTheViewTurnsTheModel)
{
    WriteCube(folder.Path());
    Start();
    long long now = 0;
    // A clock that advances by one at each reading, so the drag does not depend on how fast the
    // machine runs.
    View()->Scene().clock = [&now] { return ++now; };
    CTransform3D before;
    // A copy taken before the drag, because the drag changes the scene's own rotation.
    before.CopyFrom(View()->Scene().rotation);
    QWidget* client = View()->GetClientWidget();
    PressLeft(client, QPoint(100, 100));
    // A move event has no button of its own, so it carries NoButton as its cause and the left
    // button as the one held down.
    SendMouse(client, QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::LeftButton);
    ReleaseLeft(client, QPoint(200, 100));
    EXPECT_EQ(View()->Scene().dragging, 0);
    CTransform3D expected;
    expected.CopyFrom(before);
    // 100 pixels to the right turn about axis 1 by atan(0.314), about 0.304 radians or 17.4
    // degrees. The drag has no vertical part, so the turn about axis 0 is zero.
    expected.Rotate(1, static_cast<float>(std::atan(100 * 0.00314)));
    expected.Rotate(0, 0.0f);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(View()->Scene().rotation.matrix[i], expected.matrix[i], 1e-6f) << i;
    // Moves without the button turn nothing.
    SendMouse(client, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    EXPECT_NEAR(View()->Scene().rotation.matrix[0], expected.matrix[0], 1e-6f);
}

// Goes through the ways to ask for help and expects exactly one answer for each: two boxes would
// mean that a request was handled and then passed on to a second handler.
TEST_F(ViewerApp, EveryHelpRequestGetsTheViewersAnswerOnce)
{
    WriteCube(folder.Path());
    Start();
    Command(ID_SHOW_PALETTE);
    ASSERT_NE(Doc()->GetPalette(), nullptr);
    const struct {
        const char* name;
        std::function<void()> ask;
    } requests[] = {
        {"the menu's Aide", [&] { Command(ID_VIEWER_HELP); }},
        {"the help key over the view", [&] { QTest::keyClick(View()->GetClientWidget(), Qt::Key_F1); }},
        {"the help key in the palette", [&] { QTest::keyClick(Doc()->GetPalette()->GetWidget(), Qt::Key_F1); }},
        {"the view's help call", [&] { View()->WinHelp(0, HELP_FINDER); }},
        {"a help call at a context number", [&] { AfxWinHelp(12007, HELP_CONTEXT); }},
        {"the help key in the About box",
         [&] {
             // Queued before the command, because the About box is modal and Command returns only
             // once it is closed. The timer fires inside the box's own event loop, presses the
             // help key there and then clicks OK; without that click the test would hang.
             QTimer::singleShot(0, [] {
                 QWidget* about = QApplication::activeModalWidget();
                 ASSERT_NE(about, nullptr);
                 QTest::keyClick(about, Qt::Key_F1);
                 about->findChild<QPushButton*>(QStringLiteral("control%1").arg(IDOK))->click();
             });
             Command(ID_APP_ABOUT);
         }},
    };
    for (const auto& r : requests) {
        boxes.boxes.clear();
        r.ask();
        EXPECT_EQ(Texts(), std::vector<std::string>{HELP}) << r.name;
        for (const auto& box : boxes.boxes)
            EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONINFORMATION) << r.name;
    }
}

TEST_F(ViewerApp, ThePaletteOpensAndClosesWithItsButtonAndItsCloseBox)
{
    WriteCube(folder.Path());
    Start();
    Command(ID_SHOW_PALETTE);
    CElementListDlg* palette = Doc()->GetPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(Doc()->paletteShown, 1);
    EXPECT_TRUE(palette->IsWindowVisible());
    EXPECT_EQ(palette->mode, TABLE_COLOUR_CLASSES);
    CString caption;
    palette->GetWindowText(caption);
    EXPECT_EQ(caption.str(), "Palette");
    ASSERT_NE(palette->GetGrid(), nullptr);
    // One row for each colour class below a header row, so the first class is in row 1 and the
    // last in row COLOUR_CLASS_COUNT.
    EXPECT_EQ(palette->GetGrid()->GetRowCount(), COLOUR_CLASS_COUNT + 1);
    // The outer bounds lie 0.01 beyond the results: the cube runs from 10 to 22, which gives 9.99
    // in the first class and 22.01 in the last.
    EXPECT_EQ(palette->GetGrid()->GetCellText(1, 1).GetText(), std::string("9.99"));
    EXPECT_EQ(palette->GetGrid()->GetCellText(COLOUR_CLASS_COUNT, 3).GetText(), std::string("22.01"));
    EXPECT_EQ(palette->GetMenu(), nullptr);
    EXPECT_FALSE(palette->GetDlgItem(IDOK)->IsWindowVisible());

    // The button again closes it and the window goes.
    Command(ID_SHOW_PALETTE);
    EXPECT_EQ(Doc()->GetPalette(), nullptr);
    EXPECT_EQ(Doc()->paletteShown, 0);

    // Its close box asks the view, which closes it through the document.
    Command(ID_SHOW_PALETTE);
    palette = Doc()->GetPalette();
    ASSERT_NE(palette, nullptr);
    // The close box only makes a request: the same palette is still there right after the call and
    // goes when the pending events are handled. The pointer must not be used after that.
    palette->OnClose();
    EXPECT_EQ(Doc()->GetPalette(), palette) << "the palette never closes itself";
    QApplication::processEvents();
    EXPECT_EQ(Doc()->GetPalette(), nullptr);
    EXPECT_EQ(Doc()->paletteShown, 0);
    // One command is enough to open it again, which shows that the close box also reset the flag;
    // with the flag still on, this command would close instead of open.
    Command(ID_SHOW_PALETTE);
    EXPECT_NE(Doc()->GetPalette(), nullptr);
    EXPECT_EQ(Doc()->paletteShown, 1);
}

TEST_F(ViewerApp, AnOpenPaletteKeepsTheBoundsItWasMadeWith)
{
    WriteCube(folder.Path());
    Start();
    Command(ID_SHOW_PALETTE);
    // New results in the same files, now from 0 to 100. "Nouveau" reads them, but the open palette
    // keeps its old text.
    WriteCube(folder.Path(), 0.0, 100.0);
    Command(ID_FILE_NEW);
    ASSERT_NE(Doc()->GetPalette(), nullptr);
    EXPECT_EQ(Doc()->GetPalette()->GetGrid()->GetCellText(1, 1).GetText(), std::string("9.99"));
    // The first command closes the old palette and the second makes a new one, which takes the
    // current bounds: 0 - 0.01 = -0.01.
    Command(ID_SHOW_PALETTE);
    Command(ID_SHOW_PALETTE);
    EXPECT_EQ(Doc()->GetPalette()->GetGrid()->GetCellText(1, 1).GetText(), std::string("-0.01"));
}

TEST_F(ViewerApp, TheAboutBoxNamesTheProgramAndItsVersion)
{
    CAboutDlg about;
    // Created without a modal loop and without starting the viewer, so the texts can be read at
    // once and no click is needed; the window is then destroyed by hand.
    ASSERT_TRUE(about.Create());
    CString text;
    about.GetWindowText(text);
    EXPECT_EQ(text.str(), "A propos de Lumitra");
    about.GetDlgItemText(IDC_ABOUT_VERSION, text);
    EXPECT_EQ(text.str(), "Lumitra V1.21a");
    about.GetDlgItemText(IDC_ABOUT_NAME, text);
    EXPECT_EQ(text.str(), "Lumitra");
    about.DestroyWindow();
}

TEST_F(ViewerApp, TheShippedExampleInTheWindowForTheEye)
{
    // The solver makes the results in the scratch folder from the example's two input files, so
    // this start reads real output and not a field written by the test.
    ASSERT_TRUE(RunSolver(folder, fs::path(EXAMPLES_DIR) / "sample1.don", fs::path(EXAMPLES_DIR) / "sample1.par"));
    Start();
    EXPECT_TRUE(boxes.boxes.empty());
    Command(ID_SHOW_PALETTE);
    QApplication::processEvents();
    const QImage window = Frame()->GetMainWindow()->grab().toImage();
    EXPECT_TRUE(SavePicture(window, "viewer_window.png"));
    const QImage palette = Doc()->GetPalette()->GetWidget()->grab().toImage();
    EXPECT_TRUE(SavePicture(palette, "viewer_palette.png"));
    // The view shows the model in colours: blue and red are there.
    const QImage view = View()->GetClientWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int blue = 0, red = 0;
    for (int y = 0; y < view.height(); ++y) {
        for (int x = 0; x < view.width(); ++x) {
            // The mask drops the alpha byte and keeps red, green and blue, so only pixels of pure
            // blue or pure red count. Blended edge pixels are left out, and the threshold of 1000
            // asks for areas and not for a few stray dots.
            blue += (view.pixel(x, y) & 0xFFFFFF) == 0x0000FF ? 1 : 0;
            red += (view.pixel(x, y) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 1000);
    EXPECT_GT(red, 1000);
}

TEST_F(ViewerApp, TheDrawingToolbarLeadsToTheModesZoomsAndPalette)
{
    WriteCube(folder.Path());
    Start();
    auto* frame = dynamic_cast<CMainFrame*>(Frame());
    ASSERT_NE(frame, nullptr);
    CString text;
    frame->standardBar.GetWindowText(text);
    EXPECT_EQ(text.str(), "Standard");
    frame->drawingBar.GetWindowText(text);
    EXPECT_EQ(text.str(), "Drawing");
    EXPECT_FALSE(frame->standardBar.IsWindowVisible());
    EXPECT_TRUE(frame->drawingBar.IsWindowVisible());
    EXPECT_EQ(frame->GetMainWindow()->toolBarArea(frame->drawingBar.GetToolBar()), Qt::LeftToolBarArea);
    // The zeros are separators. They take up a position, so the button numbers used below count
    // them: 4 is the mesh, 5 the palette and 8 the zoom in.
    const UINT drawing[] = {ID_SHOW_CELLS, ID_SHOW_CELL_PLOTS, ID_SHOW_TRIANGLE_PLOTS, 0, ID_SHOW_MESH,
                            ID_SHOW_PALETTE, 0, ID_ZOOM_OUT, ID_ZOOM_IN, ID_ZOOM_TO_GEOMETRY};
    ASSERT_EQ(frame->drawingBar.GetCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(frame->drawingBar.GetItemID(i), drawing[i]) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frame->drawingBar.GetButtonStyle(i) & TBBS_CHECKGROUP, static_cast<UINT>(TBBS_CHECKGROUP)) << i;
    EXPECT_EQ(frame->statusBar.GetCount(), 4);

    // The buttons run the document's commands and follow its flags.
    QAction* cellPlots = frame->drawingBar.GetButtonAction(1);
    QAction* triangles = frame->drawingBar.GetButtonAction(2);
    QAction* mesh = frame->drawingBar.GetButtonAction(4);
    QAction* palette = frame->drawingBar.GetButtonAction(5);
    // The buttons take their check state from the document during idle time. Calling the update by
    // hand, here and after the triggers, avoids waiting for the event loop.
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(triangles->isChecked());
    EXPECT_FALSE(mesh->isChecked());
    cellPlots->trigger();
    mesh->trigger();
    palette->trigger();
    frame->OnIdleUpdateCmdUI();
    EXPECT_EQ(Doc()->showCellPlots, 1);
    EXPECT_EQ(Doc()->showTrianglePlots, 0);
    EXPECT_FALSE(triangles->isChecked());
    EXPECT_TRUE(mesh->isChecked());
    EXPECT_TRUE(palette->isChecked());
    EXPECT_NE(Doc()->GetPalette(), nullptr);
    // Read just before the click, so the factor of 1.5 is checked against the current size,
    // whatever size the window gave the view.
    const int before = TruncateToInt(Doc()->results.mainMapping.screenSize[0]);
    frame->drawingBar.GetButtonAction(8)->trigger();
    EXPECT_EQ(TruncateToInt(Doc()->results.mainMapping.screenSize[0]), TruncateToInt(before * 1.5));

    // The button images, four times their size.
    const QImage strips[] = {frame->standardBar.GetToolBar()->grab().toImage(),
                             frame->drawingBar.GetToolBar()->grab().toImage()};
    for (int i = 0; i < 2; ++i) {
        const QImage& bar = strips[i];
        const std::string name = i == 0 ? "viewer_standard_bar.png" : "viewer_drawing_bar.png";
        EXPECT_TRUE(SavePicture(bar.scaled(bar.size() * 4), name));
    }
}
