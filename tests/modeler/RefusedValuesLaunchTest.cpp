// A solver run on a model holding a value that the solver would refuse: the run is not started,
// the message names the ambiance or the material and what is wrong with it, and neither the input
// of that model nor the results of an earlier one are left for the solver, the tables or the
// viewer.
#include "modeler/LaunchCommands.h"

#include "foundation/BCondition.h"
#include "foundation/Material.h"
#include "model/DocumentFile.h"
#include "model/ModelData.h"
#include "modeler/SolverValueMessages.h"
#include "tests/modeler/CurrentFolder.h"
#include "tests/support/ScriptedLaunches.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Both commands meet every spoiled value, and each pairing gets its own folder, doubles and model,
// so nothing left by one case can pass or fail the next. The assertions print the command and the
// case, because a failure inside the two loops would not show which pairing it came from.
TEST(RefusedValues, TheRunIsNotStartedAndTheMessageNamesTheElement)
{
    // spoil changes one field of an otherwise valid new model, so the one box that follows can
    // only be about that field; message is the whole text expected, in single-byte Windows-1252
    // letters.
    struct Case {
        const char* name;
        std::function<void(CModelData&)> spoil;
        std::string message;
    };
    // A hex escape takes in every hex digit after it, so a literal is cut where the next letter is
    // one: "\xB0" "C" stays a degree sign and a C, where "\xB0C" would be a single escape too
    // large for a char. The values are text: "-0,06", with its decimal comma, gets the message for
    // a negative coefficient, and 1e40 is a number but lies beyond the largest float, about
    // 3.4e38.
    const std::vector<Case> cases = {
        {"a resistance giving an infinite coefficient",
         [](CModelData& m) { m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4006)->R = "-1e-10"; },
         "L'ambiance \xAB Interieur standard (20\xB0"
         "C) \xBB a une r\xE9sistance superficielle qui donne un "
         "coefficient d'\xE9"
         "change infini ou n\xE9gatif : le calcul n'est pas lanc\xE9 ..."},
        {"a negative resistance",
         [](CModelData& m) { m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4009)->R = "-0,06"; },
         "L'ambiance \xAB Exterieur froid (-10\xB0"
         "C) \xBB a une r\xE9sistance superficielle qui donne un "
         "coefficient d'\xE9"
         "change infini ou n\xE9gatif : le calcul n'est pas lanc\xE9 ..."},
        {"a flux that is no number",
         [](CModelData& m) { m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4012)->F = "mille"; },
         "L'ambiance \xAB Flux (F=1000) \xBB a un flux qui n'est pas un nombre : le calcul n'est pas lanc\xE9 ..."},
        {"a temperature that is no number",
         [](CModelData& m) { m.conditions.FindById(CONDITION_LIST_AMBIANCES, 4003)->T = ""; },
         "L'ambiance \xAB Temp\xE9rature = 20 \xBB a une temp\xE9rature qui n'est pas un nombre : le calcul n'est "
         "pas lanc\xE9 ..."},
        {"a conductivity of 0", [](CModelData& m) { m.materials.FindById(3011)->conductivity = "0"; },
         "Le mat\xE9riau \xAB Isolant2 \xBB a une conductivit\xE9 qui n'est pas un nombre sup\xE9rieur \xE0 0 : le "
         "calcul n'est pas lanc\xE9 ..."},
        {"a negative density", [](CModelData& m) { m.materials.FindById(3004)->density = "-2000"; },
         "Le mat\xE9riau \xAB Brique1 \xBB a une masse volumique qui n'est pas un nombre positif ou nul : le "
         "calcul n'est pas lanc\xE9 ..."},
        {"a specific heat beyond the float range",
         [](CModelData& m) { m.materials.FindById(3007)->specificHeat = "1e40"; },
         "Le mat\xE9riau \xAB Pl\xE2tre1 \xBB a une chaleur sp\xE9"
         "cifique qui n'est pas un nombre positif ou "
         "nul : le calcul n'est pas lanc\xE9 ..."},
    };
    // mode has to be the one that run launches the solver with: it chooses which result files are
    // planted before the run and looked for after it.
    struct Command {
        const char* name;
        int mode;
        std::function<void(const CModelData&)> run;
    };
    const std::vector<Command> commands = {
        {"calculation", SOLVER_MODE_CALCULATION, [](const CModelData& m) { RunCalculation(m); }},
        {"problem matrix", SOLVER_MODE_PROBLEM_MATRIX, [](const CModelData& m) { ShowProblemMatrix(m); }},
    };
    for (const auto& [command, mode, run] : commands) {
        // The names depend on the mode alone, so one list per command serves all its cases; the
        // files themselves are written anew in each case's folder.
        const std::vector<std::string> earlier = RunResultFiles(RUN_BASE_NAME, mode);
        for (const Case& c : cases) {
            // Declared first and so destroyed last, after the doubles and the model that are used
            // inside it.
            CurrentFolder folder;
            for (const std::string& file : earlier)
                folder.Put(file, "     1     1\n");
            // Both doubles must be in place before the command runs: one receives the message box,
            // the other records the launch requests.
            ScriptedMessageBoxes boxes;
            ScriptedLaunches launches;
            CModelData model;
            model.NewModel({2, 1, 1}, {400, 1000, 1000});
            // The lambdas use the result of FindById without a check, so the model must already
            // hold its materials and ambiances when they run.
            c.spoil(model);
            run(model);
            EXPECT_TRUE(launches.requests.empty()) << command << ", " << c.name;
            // An assertion that stops the test, because boxes[0] is read next and would be out of
            // range without a box.
            ASSERT_EQ(boxes.boxes.size(), 1u) << command << ", " << c.name;
            EXPECT_EQ(boxes.boxes[0].text, c.message) << command << ", " << c.name;
            // type carries the buttons as well as the icon; the mask leaves the icon alone to be
            // compared.
            EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP)) << command << ", " << c.name;
            EXPECT_FALSE(folder.Has("sample1.don")) << command << ", " << c.name;
            EXPECT_FALSE(folder.Has("sample1.par")) << command << ", " << c.name;
            // These files were there before the run, so their absence shows that the command
            // removed them even though it refused to start the solver.
            for (const std::string& file : earlier)
                EXPECT_FALSE(folder.Has(file)) << command << ", " << c.name << ": " << file;
        }
    }
}

TEST(RefusedValues, TheStateMatricesBesideADocumentAreRefusedAlike)
{
    CurrentFolder folder;
    ScriptedMessageBoxes boxes;
    ScriptedLaunches launches;
    CModelData model;
    model.NewModel({2, 1, 1}, {400, 1000, 1000});
    model.materials.FindById(3001)->conductivity = "-1.75";
    DocumentPath path;
    // The files are named after the document: mur.pvx in the test's folder leads to mur.don beside
    // it.
    SplitDocumentPath(CString((folder.path / "mur.pvx").string()), path);
    for (const bool withTest : {false, true})
        BuildStateMatrices(model, path, withTest);
    EXPECT_TRUE(launches.requests.empty());
    // The box list grows over both calls, so 2 means one message for each value of withTest.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    for (const auto& box : boxes.boxes)
        EXPECT_NE(box.text.find("B\xE9ton1"), std::string::npos) << box.text;
    // Checked before the accepted run below, which writes this very file.
    EXPECT_FALSE(folder.Has("mur.don"));

    // Mended, the run starts.
    model.materials.FindById(3001)->conductivity = "1.75";
    BuildStateMatrices(model, path, false);
    // The count covers the whole test: the two refused calls added nothing, the accepted one adds
    // the only request.
    EXPECT_EQ(launches.requests.size(), 1u);
    EXPECT_TRUE(folder.Has("mur.don"));
}

} // namespace
