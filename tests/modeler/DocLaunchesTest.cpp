// The document's launch commands through its command table: the program each id starts, on the
// document's own model and path.
#include "model/DocumentFile.h"
#include "modeler/ModelerCommands.h"
#include "modeler/SolverLaunch.h"
#include "tests/modeler/CurrentFolder.h"
#include "tests/modeler/DocumentTesting.h"
#include "tests/support/ScriptedLaunches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using DocLaunches = DocumentTest;

// The program and arguments of a start, joined by "|".
std::string Started(const ProcessRequest& request)
{
    // Arguments are joined without quoting, so an argument holding a space still reads as one
    // field between two bars.
    std::string text = request.program;
    for (const std::string& argument : request.arguments)
        text += "|" + argument;
    return text;
}

TEST_F(DocLaunches, EveryLaunchIdStartsItsProgram)
{
    // The calculation writes sample1.don under a relative name, so the test needs a current folder
    // of its own. It also stands above the loop because the files are checked after the last case.
    CurrentFolder folder;
    const fs::path saved = folder.path / "mes essais" / "mur.pvx";
    fs::create_directories(saved.parent_path());
    // The expected base is the document's path without its extension: ".../mes essais/mur.pvx"
    // gives ".../mes essais/mur", which Dravon receives twice.
    const std::string base = (saved.parent_path() / "mur").string();
    struct Case {
        const char* name;
        UINT id;
        bool saved;
        std::string started; // empty: nothing starts
        std::string message; // empty: no box
    };
    const std::string noMatrix = NO_PROBLEM_MATRIX_MESSAGE;
    const std::vector<Case> cases = {
        {"Calculs menu", ID_RUN_CALCULATION, false, "Dravon|9|0|sample1|sample1", ""},
        {"Calculer button", ID_RUN_CALCULATION_BUTTON, false, "Dravon|9|0|sample1|sample1", ""},
        {"Sorties menu, viewer", ID_SHOW_RESULTS, false, "Lumitra", ""},
        {"Tracer button", ID_SHOW_RESULTS_BUTTON, false, "Lumitra", ""},
        {"Sorties menu, averages", ID_SHOW_AVERAGES, false, "", NO_RESULTS_FILE_MESSAGE},
        {"Visualiser button", ID_SHOW_AVERAGES_BUTTON, false, "", NO_RESULTS_FILE_MESSAGE},
        // The double starts nothing, so no matrix is there to show.
        {"problem matrix", ID_PROBLEM_MATRIX, false, "Dravon|1|0|sample1|sample1", noMatrix},
        {"state matrices, no file", ID_BUILD_STATE_MATRICES, false, "", NO_ASSOCIATED_FILE_MESSAGE},
        {"state test, no file", ID_TEST_STATE_MATRICES, false, "", NO_ASSOCIATED_FILE_MESSAGE},
        {"state matrices", ID_BUILD_STATE_MATRICES, true, "Dravon|4|1|" + base + "|" + base, ""},
        {"state test", ID_TEST_STATE_MATRICES, true, "Dravon|6|0|" + base + "|" + base, ""},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that its requests are the starts of this case alone.
        ScriptedLaunches launches;
        // The message boxes and the document belong to the fixture and outlive the iteration.
        // Without these resets a case would count the box of the one before it or inherit its
        // saved path.
        boxes.boxes.clear();
        doc.path = DocumentPath();
        if (c.saved)
            SplitDocumentPath(CString(saved.string()), doc.path);
        ASSERT_TRUE(CMyDrawDoc::HasCommand(c.id)) << c.name;
        EXPECT_TRUE(doc.RunCommand(c.id)) << c.name;
        // Several starts would be joined with "; " and fail the comparison; no start leaves the
        // text empty, which is what the refused commands expect.
        std::string started;
        for (const ProcessRequest& request : launches.requests)
            started += (started.empty() ? "" : "; ") + Started(request);
        EXPECT_EQ(started, c.started) << c.name;
        // Fatal on a mismatch, because the first box is read just below.
        ASSERT_EQ(boxes.boxes.size(), c.message.empty() ? 0u : 1u) << c.name;
        if (!c.message.empty()) {
            EXPECT_EQ(boxes.boxes[0].text, c.message) << c.name;
        }
    }
    // The scripted launches run no program, so these input files were written by the commands
    // themselves before the start.
    EXPECT_TRUE(folder.Has("sample1.don"));
    EXPECT_TRUE(fs::exists(base + ".don"));
    EXPECT_TRUE(fs::exists(base + ".par"));
}

} // namespace
