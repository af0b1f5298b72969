// The shipped example as a document (examples/sample1.pvx): Quarvel opens it named on its command
// line, it is a file exactly as the modeler writes it, its calculation writes the solver's files of
// the shipped example (examples/sample1.don: the same materials, conditions and blocks, the same
// parameters) and gives the heat flows that the shipped example gives.
#include "model/DocumentFile.h"
#include "model/ModelData.h"
#include "modeler/MainFrm.h"
#include "modeler/ModelerCommands.h"
#include "modeler/ModelerResources.h"
#include "modeler/MyDrawApp.h"
#include "modeler/MyDrawDoc.h"
#include "tests/modeler/CurrentFolder.h"
#include "tests/modeler/RealDravon.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const fs::path EXAMPLE_DOCUMENT = fs::path(EXAMPLES_DIR) / "sample1.pvx";
const fs::path EXAMPLE_DATA = fs::path(EXAMPLES_DIR) / "sample1.don";
const fs::path EXAMPLE_PARAMETERS = fs::path(EXAMPLES_DIR) / "sample1.par";

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// A data file by its parts: the line of each material, input and output in their order, and the
// block records keyed by their cell address (the order of the records and their numbers follow
// the order in which the cells were made, which says nothing of the model).
struct DataFileModel {
    std::vector<std::string> heading;
    std::vector<std::string> materials;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::map<std::string, std::vector<std::string>> blocks;
    int blockCount = -1;
};

DataFileModel Parse(const fs::path& path)
{
    DataFileModel model;
    const std::vector<std::string> lines = LinesOf(ReadBytes(path));
    size_t i = 0;
    for (; i < lines.size() && model.heading.size() < 2; ++i)
        model.heading.push_back(lines[i]);
    for (; i < lines.size() && lines[i].find("nb de Blocs") == std::string::npos; ++i) {
        const std::string key = lines[i].substr(0, 2);
        if (key == "M=")
            model.materials.push_back(lines[i]);
        else if (key == "I=")
            model.inputs.push_back(lines[i]);
        else if (key == "O=")
            model.outputs.push_back(lines[i]);
    }
    if (i < lines.size())
        model.blockCount = std::atoi(lines[i].substr(2).c_str());
    // Each record: its banner, then ten lines from its cell address on.
    for (++i; i + 10 < lines.size() && lines[i].find(" BLOK") != std::string::npos; i += 11)
        model.blocks[lines[i + 1]] = std::vector<std::string>(lines.begin() + i + 1, lines.begin() + i + 11);
    return model;
}

// An input line's key, flux, exchange coefficient, temperature and name.
struct InputLine {
    std::string key;
    double F = 0, h = 0, T = 0;
    std::string name;
};

InputLine ReadInput(const std::string& line)
{
    InputLine input;
    char key[8] = {};
    int nameAt = 0;
    if (std::sscanf(line.c_str(), "I=%7s F=%lf h=%lf T=%lf N=%n", key, &input.F, &input.h, &input.T, &nameAt) == 4) {
        input.key = key;
        input.name = line.substr(static_cast<size_t>(nameAt));
    }
    return input;
}

// The data lines of a parameter file: the value before each comment, the separators left out.
std::vector<std::string> ParameterValues(const fs::path& path)
{
    std::vector<std::string> values;
    for (const std::string& line : LinesOf(ReadBytes(path))) {
        if (line.find(':') != std::string::npos)
            values.push_back(line.substr(0, line.find(':')));
    }
    return values;
}

// The rows of an averages file, by row number.
std::map<int, double> Averages(const fs::path& path)
{
    std::map<int, double> rows;
    std::ifstream in(path);
    int count = 0, columns = 0, entries = 0;
    in >> count >> columns >> entries;
    for (int e = 0; e < entries; ++e) {
        int row = 0, column = 0;
        double value = 0;
        if (in >> row >> column >> value)
            rows[row] = value;
    }
    return rows;
}

// Quarvel started with the example named on its command line, in a folder of its own.
class ExampleDocument : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(profile.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, profile.path());
        RegisterModelerResources();
        fs::copy_file(fs::path(EXAMPLES_DIR) / "message.err", folder.path / "message.err");
        std::string path = EXAMPLE_DOCUMENT.string();
        char name[] = "Quarvel";
        char* argv[] = {name, path.data()};
        app.SetCommandLine(2, argv);
        ASSERT_TRUE(app.InitInstance());
        frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        ASSERT_NE(frame, nullptr);
        doc = dynamic_cast<CMyDrawDoc*>(frame->GetActiveDocument());
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override
    {
        app.ReleaseTemplates();
        AfxClearResources();
    }

    CurrentFolder folder{"example"};
    QTemporaryDir profile;
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    RealDravon dravon;
    CMyDrawApp app;
    CMainFrame* frame = nullptr;
    CMyDrawDoc* doc = nullptr;
};

} // namespace

TEST_F(ExampleDocument, OpensAsTheModelerWroteIt)
{
    EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    EXPECT_EQ(doc->GetTitle().str(), "sample1");
    EXPECT_FALSE(doc->IsModified());
    const CCellBox* box = doc->FirstCellBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->CountPresentCells(), 18);
    EXPECT_EQ(doc->meshType, 1);
    EXPECT_EQ(doc->meshLevel, 2);
    // Saved again, the document is the same file byte for byte.
    std::string text;
    ASSERT_EQ(BuildDocumentFileText(*doc, text), 0);
    EXPECT_EQ(text, ReadBytes(EXAMPLE_DOCUMENT));
}

TEST_F(ExampleDocument, ItsCalculationIsTheShippedExample)
{
    frame->SendMessage(WM_COMMAND, ID_RUN_CALCULATION);
    EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
    ASSERT_TRUE(folder.Has("sample1.don"));
    ASSERT_TRUE(folder.Has("sample1.par"));

    // The document's lists keep the length of the modeler's presets: the example's materials and
    // conditions are their first entries, and the blocks name no other.
    const DataFileModel written = Parse(folder.path / "sample1.don");
    const DataFileModel shipped = Parse(EXAMPLE_DATA);
    EXPECT_EQ(written.heading, shipped.heading);
    ASSERT_GE(written.materials.size(), shipped.materials.size());
    EXPECT_EQ(std::vector<std::string>(written.materials.begin(), written.materials.begin() + 4), shipped.materials);
    // The exchange coefficients are made from the surface resistances the document holds
    // (0.13 inside): their texts may differ from the shipped ones in their last digit.
    ASSERT_GE(written.inputs.size(), shipped.inputs.size());
    for (size_t i = 0; i < shipped.inputs.size(); ++i) {
        const InputLine a = ReadInput(written.inputs[i]);
        const InputLine b = ReadInput(shipped.inputs[i]);
        EXPECT_FALSE(b.key.empty()) << shipped.inputs[i];
        EXPECT_EQ(a.key, b.key) << i;
        EXPECT_EQ(a.F, b.F) << i;
        EXPECT_NEAR(a.h, b.h, 1e-6 * b.h) << i;
        EXPECT_EQ(a.T, b.T) << i;
        EXPECT_EQ(a.name, b.name) << i;
    }
    ASSERT_GE(written.outputs.size(), shipped.outputs.size());
    EXPECT_EQ(std::vector<std::string>(written.outputs.begin(), written.outputs.begin() + 4), shipped.outputs);
    EXPECT_EQ(written.blockCount, 18);
    EXPECT_EQ(shipped.blockCount, 18);
    EXPECT_EQ(written.blocks.size(), 18u);
    EXPECT_EQ(written.blocks, shipped.blocks);
    EXPECT_EQ(ParameterValues(folder.path / "sample1.par"), ParameterValues(EXAMPLE_PARAMETERS));

    // And it runs: the heat flows through the inside and the outside faces are the shipped
    // example's, run beside it.
    ASSERT_TRUE(folder.Has("sample1.mtS")) << ReadBytes(folder.path / "dravon.log");
    const std::map<int, double> flows = Averages(folder.path / "sample1.mtS");
    const fs::path beside = folder.path / "shipped";
    fs::create_directory(beside);
    for (const char* file : {"sample1.don", "sample1.par", "message.err"})
        fs::copy_file(fs::path(EXAMPLES_DIR) / file, beside / file);
    const std::string command =
        "cd '" + beside.string() + "' && '" + DRAVON_EXE + "' 9 0 sample1 sample1 < /dev/null > console.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::map<int, double> expected = Averages(beside / "sample1.mtS");
    ASSERT_TRUE(flows.count(1) && flows.count(2) && expected.count(1) && expected.count(2));
    EXPECT_GT(flows.at(1), 2.0) << "a flow of some watts through the inside face";
    EXPECT_NEAR(flows.at(1), expected.at(1), 1e-6 * std::fabs(expected.at(1)));
    EXPECT_NEAR(flows.at(2), expected.at(2), 1e-6 * std::fabs(expected.at(2)));
}
