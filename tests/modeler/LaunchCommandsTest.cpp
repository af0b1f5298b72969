// The launch commands: the files each writes, the program start it hands to the platform, the
// refusals, and real runs of Dravon on a model written as the modeler writes it.
#include "modeler/LaunchCommands.h"

#include "model/BoxShape.h"
#include "model/DocumentFile.h"
#include "model/ModelData.h"
#include "solver/matrices/SparseMatrix.h"
#include "tests/desktop/ListTesting.h"
#include "tests/modeler/CurrentFolder.h"
#include "tests/modeler/RealDravon.h"
#include "tests/support/ScriptedLaunches.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// A new document's model, with an inside and an outside ambiance on the two X faces and two
// averages, on the coarsest mesh so that the runs stay short.
void TwoAmbianceWall(CModelData& model)
{
    // NewModel comes first: the box fetched next and the conditions looked up by id both belong to
    // the model it fills.
    model.NewModel({2, 1, 1}, {400, 1000, 1000});
    CCellBox* box = model.FirstCellBox();
    // The conditions are assigned while every cell is selected. The selection is cleared again
    // below, so a test that wants to act on cells has to select them itself.
    box->SetAllSelected(true);
    // The first two arguments name the axis and the side. Side 0 of X gets ambiance 4006 and
    // output 4002, side 1 gets ambiance 4009 and output 4005. The ids are looked up in two
    // separate lists, so the list constant has to match the kind of condition.
    box->AssignCondition(0, 0, model.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006), false);
    box->AssignCondition(0, 1, model.conditions.FindById(CONDITION_LIST_AMBIANCES, 4009), false);
    box->AssignCondition(0, 1, model.conditions.FindById(CONDITION_LIST_OUTPUTS, 4005), false);
    box->AssignCondition(0, 0, model.conditions.FindById(CONDITION_LIST_OUTPUTS, 4002), false);
    box->SetAllSelected(false);
    model.meshType = 0;
    model.meshLevel = 1;
}

DocumentPath SavedAt(const fs::path& file)
{
    // Only the text of the path is taken apart, so the file need not exist; one test relies on
    // this and passes a path in a folder that is not there. A default-constructed DocumentPath, by
    // contrast, stands for a document without a file.
    DocumentPath path;
    SplitDocumentPath(CString(file.string()), path);
    return path;
}

std::vector<std::string> Args(std::initializer_list<const char*> words)
{
    // The range constructor turns each literal into a std::string, so the result compares directly
    // with the arguments recorded for a launch.
    return std::vector<std::string>(words.begin(), words.end());
}

TEST(LaunchCommands, EachCommandWritesItsInputAndStartsItsProgram)
{
    // The command is wrapped in a function taking the model so that one loop can drive them all,
    // although ShowResults takes no argument. The remaining members are the expected launch and
    // whether sample1.don and sample1.par must appear.
    struct Case {
        const char* name;
        std::function<void(const CModelData&)> command;
        std::string program;
        std::vector<std::string> arguments;
        bool console;
        bool writesSample1;
    };
    // The two Dravon rows differ only in their first argument, "9" for the calculation and "1" for
    // the problem matrix; both pass the base name sample1 twice. The viewer gets no arguments and
    // no console.
    const std::vector<Case> cases = {
        {"calculation", [](const CModelData& m) { RunCalculation(m); }, "Dravon",
         Args({"9", "0", "sample1", "sample1"}), true, true},
        {"results viewer", [](const CModelData&) { ShowResults(); }, "Lumitra", {}, false, false},
        {"problem matrix", [](const CModelData& m) { ShowProblemMatrix(m); }, "Dravon",
         Args({"1", "0", "sample1", "sample1"}), true, true},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh folder: the viewer row expects no sample1.don, and would find
        // the one written by the calculation row before it if they shared a folder.
        CurrentFolder folder;
        ScriptedMessageBoxes boxes;
        CModelData model;
        TwoAmbianceWall(model);
        ScriptedLaunches launches;
        c.command(model);
        // A fatal check, because the lines below read requests[0].
        ASSERT_EQ(launches.requests.size(), 1u) << c.name;
        EXPECT_EQ(launches.requests[0].program, c.program) << c.name;
        EXPECT_EQ(launches.requests[0].arguments, c.arguments) << c.name;
        EXPECT_EQ(launches.requests[0].console, c.console) << c.name;
        EXPECT_EQ(folder.Has("sample1.don"), c.writesSample1) << c.name;
        EXPECT_EQ(folder.Has("sample1.par"), c.writesSample1) << c.name;
    }

    // The state matrices beside a saved document whose folder name a shell would split and run:
    // each part of the path stays within its one argument.
    CurrentFolder folder;
    // Split by a shell, this name would create pris through the semicolon and pris2 through the
    // substitution; the end of the test looks for both. The byte \xE8 is an accented letter in
    // Windows-1252 and must come through to the arguments unchanged.
    const fs::path saved = folder.path / "dossier avec espaces; touch pris $(touch pris2) & 'x\"" / "mod\xE8le.pvx";
    // Only the folder is made, since the input files are written into it. The document itself
    // never exists on disk.
    fs::create_directories(saved.parent_path());
    const DocumentPath path = SavedAt(saved);
    const std::string expectedBase = (saved.parent_path() / "mod\xE8le").string();
    // The base path is the document's path without its extension, so .pvx is gone while the folder
    // and the accented byte remain.
    ASSERT_EQ(path.basePath.str(), expectedBase);
    for (const bool withTest : {false, true}) {
        CModelData model;
        TwoAmbianceWall(model);
        ScriptedLaunches launches;
        BuildStateMatrices(model, path, withTest);
        ASSERT_EQ(launches.requests.size(), 1u);
        EXPECT_EQ(launches.requests[0].program, "Dravon");
        // Without the test the arguments begin "4", "1"; with it they begin "6", "0". The base
        // follows twice, as with sample1, but here it is the document's own path.
        const std::vector<std::string> expected = {withTest ? "6" : "4", withTest ? "0" : "1", expectedBase,
                                                   expectedBase};
        EXPECT_EQ(launches.requests[0].arguments, expected);
        EXPECT_TRUE(launches.requests[0].console);
        EXPECT_TRUE(fs::exists(expectedBase + ".don"));
        EXPECT_TRUE(fs::exists(expectedBase + ".par"));
    }
    EXPECT_FALSE(folder.Has("pris"));
    EXPECT_FALSE(folder.Has("pris2"));
}

TEST(LaunchCommands, TheStateMatricesOfADocumentWithoutFileOnlyShowTheHint)
{
    CurrentFolder folder;
    ScriptedMessageBoxes boxes;
    CModelData model;
    TwoAmbianceWall(model);
    ScriptedLaunches launches;
    // Left as constructed, this path has no file behind it, which is the case BuildStateMatrices
    // has to refuse.
    const DocumentPath unsaved;
    for (const bool withTest : {false, true})
        BuildStateMatrices(model, unsaved, withTest);
    EXPECT_TRUE(launches.requests.empty());
    ASSERT_EQ(boxes.boxes.size(), 2u);
    for (const auto& box : boxes.boxes) {
        // The literal is cut after \xE9 because a hex escape takes every hex digit that follows:
        // the "e" of "es" would otherwise become part of the escape.
        EXPECT_EQ(box.text, "Il faut d'abord associer les donn\xE9"
                            "es \xE0 un fichier ...");
        // The type holds button and icon flags together, so the mask isolates the icon. This hint
        // is information, whereas the failures in the other tests carry the stop icon.
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONINFORMATION);
    }
    EXPECT_TRUE(fs::is_empty(folder.path)) << "nothing written";

    // The calculation needs no file.
    RunCalculation(model);
    // The count goes from 0 to 1 because the same recorder has been in place since before the two
    // refusals.
    EXPECT_EQ(launches.requests.size(), 1u);
}

TEST(LaunchCommands, TheAveragesBeforeAnyCalculationAreMissing)
{
    CurrentFolder folder;
    ScriptedMessageBoxes boxes;
    CModelData model;
    TwoAmbianceWall(model);
    ShowAverages(model);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Le fichier contenant les r\xE9sultats est inexistant ...");
    EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, MB_ICONSTOP);

    // A file that is not a matrix file is missing results too.
    folder.Put("sample1.mtS", "pas une matrice\n");
    ShowAverages(model);
    // The recorder keeps earlier boxes, so the second call brings the count to 2 and its text can
    // be compared with the first.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].text, boxes.boxes[0].text);
}

// Results of an earlier run lie in the folder; the run fails: its input cannot be written, the
// solver does not start, or it ends with an error before its results. The earlier results are
// gone, so that neither table nor viewer shows them as those of the current model.
TEST(LaunchCommands, ARunThatFailsLeavesNoEarlierResultsBehind)
{
    // A calculation clears .mtS, .msh and .val; a problem matrix run clears .mtS, .msh and .mtP.
    // Every case starts with all four files, so the checks see both what is removed and what
    // stays.
    const char* const earlier[] = {"sample1.mtS", "sample1.mtP", "sample1.msh", "sample1.val"};
    struct Case {
        const char* name;
        bool inputWritable;
        int exitCode; // -1: the solver does not start
        bool problemMatrix;
        std::string message;
        std::string notStarted = ""; // what did not start, when not the solver itself
    };
    const std::string notWritten = "Erreur 4 en \xE9"
                                   "criture des fichiers de donn\xE9"
                                   "es du calcul : le calcul n'est pas lanc\xE9 ...";
    const std::string notStarted = "Le programme Dravon n'a pas pu \xEAtre lanc\xE9 ...";
    const std::string terminalNotStarted = "Le programme no-such-terminal n'a pas pu \xEAtre lanc\xE9 ...";
    const std::string noMatrix = "Le fichier contenant la matrice du probl\xE8me est inexistant ...";
    // An exit code of 998 gives no message after a calculation, but the problem matrix command
    // reports the missing matrix, since it goes on to show one. Where the input cannot be written
    // the exit code 0 plays no part, as nothing is launched.
    const std::vector<Case> cases = {
        {"calculation, input not written", false, 0, false, notWritten},
        {"calculation, solver not started", true, -1, false, notStarted},
        {"calculation, solver ends with an error", true, 998, false, ""},
        {"calculation, terminal emulator not started", true, -1, false, terminalNotStarted, "no-such-terminal"},
        {"problem matrix, input not written", false, 0, true, notWritten},
        {"problem matrix, solver not started", true, -1, true, notStarted},
        {"problem matrix, solver ends with an error", true, 998, true, noMatrix},
    };
    for (const Case& c : cases) {
        CurrentFolder folder;
        // The files hold numbers rather than arbitrary text because ShowAverages reports an
        // unreadable file as missing, which would hide a leftover one.
        for (const char* file : earlier)
            folder.Put(file, "     1     1     1\n     0     0   1.000000000000e+000\n");
        // A folder of that name makes opening the data file for writing fail whatever the rights
        // of the user running the tests.
        if (!c.inputWritable)
            fs::create_directory(folder.path / "sample1.don"); // a folder where the data file goes
        ScriptedMessageBoxes boxes;
        CModelData model;
        TwoAmbianceWall(model);
        ScriptedLaunches launches;
        // Both settings must be in place before the command runs, as they decide how the recorded
        // launch turns out.
        launches.exitCode = c.exitCode;
        launches.notStarted = c.notStarted;
        if (c.problemMatrix)
            ShowProblemMatrix(model);
        else
            RunCalculation(model);
        // A start that fails still counts as a request; only unwritable input stops the command
        // before it asks for a launch.
        EXPECT_EQ(launches.requests.size(), c.inputWritable ? 1u : 0u) << c.name;
        // The number serves twice: as the boxes expected from the run, and as the offset for
        // ShowAverages below. A calculation ending with 998 gives 0 and then 1 box, the other
        // cases 1 and then 2.
        const size_t messages = c.message.empty() ? 0 : 1;
        ASSERT_EQ(boxes.boxes.size(), messages) << c.name << ": at most one message, no table";
        if (messages) {
            EXPECT_EQ(boxes.boxes[0].text, c.message) << c.name;
            EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, MB_ICONSTOP) << c.name;
        }
        EXPECT_FALSE(folder.Has("sample1.mtS")) << c.name;
        EXPECT_FALSE(folder.Has("sample1.msh")) << c.name;
        EXPECT_EQ(folder.Has("sample1.mtP"), !c.problemMatrix) << c.name << ": only the run's own results go";
        EXPECT_EQ(folder.Has("sample1.val"), c.problemMatrix) << c.name << ": only the run's own results go";
        ShowAverages(model);
        ASSERT_EQ(boxes.boxes.size(), messages + 1) << c.name;
        EXPECT_EQ(boxes.boxes.back().text, "Le fichier contenant les r\xE9sultats est inexistant ...") << c.name;
    }
}

TEST(LaunchCommands, StateMatricesRefusedWhenTheirInputCannotBeWritten)
{
    CurrentFolder folder;
    ScriptedMessageBoxes boxes;
    CModelData model;
    TwoAmbianceWall(model);
    ScriptedLaunches launches;
    // Saved in a folder that has gone since.
    BuildStateMatrices(model, SavedAt(folder.path / "parti" / "mur.pvx"), true);
    EXPECT_TRUE(launches.requests.empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // Only this fragment is compared, which leaves the error number at the start of the message
    // open.
    EXPECT_NE(boxes.boxes[0].text.find("le calcul n'est pas lanc\xE9"), std::string::npos);
}

// ---- Dravon itself

// The two-ambiance wall in a folder of its own, Dravon in place of the process launch.
class LaunchCommandsWithDravon : public ::testing::Test
{
  protected:
    void SetUp() override { TwoAmbianceWall(model); }

    // The folder is declared first, so it is there before the other members are built and goes
    // after them. GoogleTest makes a new fixture object for each test, so no results carry over.
    CurrentFolder folder;
    RealDravon dravon;
    ScriptedMessageBoxes boxes;
    CModelData model;
};

TEST_F(LaunchCommandsWithDravon, TheCalculationGivesTheAveragesTable)
{
    RunCalculation(model);
    ASSERT_TRUE(boxes.boxes.empty());
    // The files are looked for straight after the call without waiting, so RunCalculation must not
    // return before the solver has finished.
    ASSERT_TRUE(folder.Has("sample1.mtS")) << folder.path;
    EXPECT_TRUE(folder.Has("sample1.msh"));
    EXPECT_TRUE(folder.Has("sample1.val"));

    CSparseMatrix averages;
    // The letter selects the result file, here sample1.mtS, and 0 means that it was read.
    ASSERT_EQ(ReadResultMatrix("S", averages), 0);
    EXPECT_EQ(averages.GetColumns(), 1);
    EXPECT_GT(averages.GetRows(), 0);

    bool shown = false;
    // The step is registered before ShowAverages because that call does not return until its
    // window closes. The step has to close it with IDCANCEL or the test would hang, and the flag
    // proves that the step ran at all.
    OnNextModal([&](QWidget* window) {
        shown = true;
        EXPECT_EQ(window->windowTitle(), "Moyennes");
        EXPECT_TRUE(SaveWindowPicture(window, "averages_after_calculation.png"));
        PressButton(window, IDCANCEL);
    });
    ShowAverages(model);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(LaunchCommandsWithDravon, AFailedCalculationShowsNoAveragesOfTheRunBefore)
{
    RunCalculation(model);
    // Without this check the later absence of the file would prove nothing, as it might never have
    // been written.
    ASSERT_TRUE(folder.Has("sample1.mtS"));
    // Every cell removed: the solver refuses a data file without blocks.
    CCellBox* box = model.FirstCellBox();
    box->SetAllSelected(true);
    box->RemoveSelectedCells(2, 0, true);
    RunCalculation(model);
    EXPECT_FALSE(folder.Has("sample1.mtS"));
    ShowAverages(model);
    // The single box is the one from ShowAverages: the failed calculation adds none, as in the 998
    // case above.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Le fichier contenant les r\xE9sultats est inexistant ...");
}

TEST_F(LaunchCommandsWithDravon, TheProblemMatrixIsShown)
{
    bool shown = false;
    OnNextModal([&](QWidget* window) {
        shown = true;
        // The title is Unicode text, so the single byte \xE8 is converted from Latin-1 before the
        // comparison.
        EXPECT_EQ(window->windowTitle(), QString::fromLatin1("Matrice du probl\xE8me"));
        EXPECT_TRUE(SaveWindowPicture(window, "problem_matrix_after_run.png"));
        PressButton(window, IDCANCEL);
    });
    // One call both runs the solver and opens the table, so the modal step has to be waiting
    // before the run starts.
    ShowProblemMatrix(model);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    CSparseMatrix matrix;
    ASSERT_EQ(ReadResultMatrix("P", matrix), 0);
    EXPECT_GT(matrix.GetRows(), 0);
}

TEST_F(LaunchCommandsWithDravon, TheStateMatricesLandBesideADocumentInAFolderWithSpaces)
{
    // Here a real process receives the path: a space or special character that split the argument
    // would send the results elsewhere or stop the run.
    const fs::path saved = folder.path / "mes essais; & $(x)" / "mur.pvx";
    fs::create_directories(saved.parent_path());
    BuildStateMatrices(model, SavedAt(saved), false);
    EXPECT_TRUE(boxes.boxes.empty());
    const std::string base = (saved.parent_path() / "mur").string();
    // Each result is the document's base followed by .mt and a letter. S is among them, so this
    // run's averages also land beside the document, and the check below makes sure that they do
    // not replace those of the calculation.
    for (const char* letter : {"A", "B", "D", "G", "H", "U", "X", "S"})
        EXPECT_TRUE(fs::exists(base + ".mt" + letter)) << letter;
    EXPECT_FALSE(folder.Has("sample1.mtS")) << "nothing under the calculation's base";
}

} // namespace
