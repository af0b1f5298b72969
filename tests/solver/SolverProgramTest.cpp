/*
 * Runs the solver's entry point, its message lookup and the built program, and compares their
 * codes and whole console texts with expected ones. Most tests call RunSolver in this process
 * through RunWith, with string streams for the console; where a run must take a given turn, its
 * steps are replaced by lambdas that note what they get and return a chosen code. The last tests
 * start the executable through a shell. Message, input and lock files are reached by relative
 * name, so the fixture makes an empty scratch folder current. A test that expects the shipped
 * texts therefore copies the message file there before its first run or lookup.
 */
#include "solver/SolverProgram.h"

#include "foundation/TextFormat.h"
#include "solver/RunLock.h"
#include "solver/ThermalProblem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Closes the output of failed and successful runs alike; the program then waits for one character
// or the end of its input.
const char* const PROMPT = "Hit key ENTER to continue ...\n";
// Printed once the command line is accepted, so its presence in an expected output also says how
// far the run came. Errors 20, 21 and 22 come without it.
const std::string BANNER = "\n        Dravon 1.20a Conduction thermique 3D par blocs\n        " + std::string(41, '-') + "\n\n";
// Texts of the shipped message file, as the lookup builds them (each line's text and a blank).
const std::string TEXT_20 = "Nombre d'arguments incorrect : Dravon attend quatre arguments (mode, "
                            "option, chemin et nom de base des fichiers) ou aucun. ";
const std::string TEXT_21 = "Le mode de calcul (premier argument) n'est pas un nombre entier. ";
const std::string TEXT_22 = "L'option de calcul (deuxieme argument) n'est pas un nombre entier. ";
// One text for a family of codes: the lookup divides a code of 1000 or more by ten, so 4101 and
// 4103 both end up here, as does 410 itself.
const std::string TEXT_410 = "Calcul impossible avec ces parametres : le fichier de parametres est "
                             "introuvable, incomplet ou errone, ou demande un calcul instationnaire, "
                             "que ce programme ne fait pas, ou bien la resolution diverge. ";

// Expected console text of a failed run. The number is the full code, though the text belongs to
// its family: 4103 gives "Erreur 4103 :" above the text of 410. A text from the message file ends
// in a blank, which stays before the line end.
std::string ErrorLines(int code, const std::string& text)
{
    return "Erreur " + std::to_string(code) + " :\n\n" + text + "\n" + PROMPT;
}

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string, which then shows up as a failed comparison.
std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream all;
    all << file.rdbuf();
    return all.str();
}

// Replaces what the file held, so a table of cases can reuse one name. Binary mode lets a case
// spell out CR LF itself, and the stream closes on return, before the code under test opens the
// file.
void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
}

// Each test runs in a scratch folder of its own, which is the current folder meanwhile.
class SolverProgramTest : public ::testing::Test {
protected:
    // The test name and process id in the folder name keep tests that run at the same time in
    // separate processes apart. The previous folder has to be noted before the change of folder.
    void SetUp() override
    {
        m_previous = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() /
                   ("dravon-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        // An earlier process with the same id may have left a folder of this name; its files would
        // change what the test finds.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        fs::current_path(m_folder);
    }
    void TearDown() override
    {
        // The scratch folder is left before it is removed, so that the process does not stay in a
        // deleted folder and the next test can read its current path.
        fs::current_path(m_previous);
        // With an error code the removal does not throw, so a file that cannot be deleted does not
        // fail the test.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    // Call it once per test at most: copy_file reports an error by exception when the target is
    // already there.
    static void UseShippedMessages() { fs::copy_file(fs::path(EXAMPLES_DIR) / "message.err", "message.err"); }

    // The code here is what RunSolver returned, whole; ProgramRun below holds what is left of it
    // in an exit status.
    struct Run {
        int code;
        std::string output;
    };

    // Runs the solver in this process. Without steps the overload with the real ones is used. The
    // default empty input matters: the wait at the end of the run meets the end of the stream
    // instead of blocking.
    static Run RunWith(const std::vector<std::string>& arguments, const SolverSteps* steps = nullptr,
                       const std::string& input = "")
    {
        // The program name comes first, so four arguments give an argc of 5. The pointers borrow
        // from the caller's strings, which outlive the call.
        std::vector<const char*> argv{"Dravon"};
        for (const std::string& a : arguments)
            argv.push_back(a.c_str());
        std::istringstream in(input);
        std::ostringstream out;
        const int argc = static_cast<int>(argv.size());
        int code = steps ? RunSolver(argc, argv.data(), in, out, *steps) : RunSolver(argc, argv.data(), in, out);
        return {code, out.str()};
    }

    // Gives the text and drops the return code, so a failed lookup shows only in the text. Tests
    // that take their expected text from here check that the run prints what the lookup finds, not
    // the wording.
    static std::string Lookup(int code)
    {
        CTextString text;
        LookupErrorMessage(code, DRAVON_MESSAGE_LIMIT, text);
        return text.GetText();
    }

    fs::path m_folder;

private:
    fs::path m_previous;
};

// --- command line --------------------------------------------------------------------------------

TEST_F(SolverProgramTest, CommandLineErrorsPrintNoBanner)
{
    UseShippedMessages();
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string text;
    } cases[] = {
        {{"9", "0"}, 20, TEXT_20},
        {{"9"}, 20, TEXT_20},
        {{"9", "0", "sample1"}, 20, TEXT_20},
        {{"9", "0", "sample1", "sample1", "extra"}, 20, TEXT_20},
        {{"x", "0", "p", "b"}, 21, TEXT_21},
        {{"", "0", "p", "b"}, 21, TEXT_21},
        {{"9x", "0", "p", "b"}, 21, TEXT_21},        // trailing garbage
        {{"9 0", "0", "p", "b"}, 21, TEXT_21},
        {{"1e3", "0", "p", "b"}, 21, TEXT_21},
        {{"99999999999", "0", "p", "b"}, 21, TEXT_21}, // beyond the int range
        {{"x", "y", "p", "b"}, 21, TEXT_21},          // the mode is read first
        {{"9", "y", "p", "b"}, 22, TEXT_22},
        {{"9", "0.5", "p", "b"}, 22, TEXT_22},
        {{"9", "2147483648", "p", "b"}, 22, TEXT_22},
    };
    for (const Case& c : cases) {
        // The quotes make empty and padded arguments visible in a failure message, as in '9 0' '0'
        // 'p' 'b'.
        std::string row;
        for (const std::string& a : c.arguments)
            row += "'" + a + "' ";
        Run run = RunWith(c.arguments);
        EXPECT_EQ(run.code, c.code) << row;
        EXPECT_EQ(run.output, ErrorLines(c.code, c.text)) << row;
    }
}

TEST_F(SolverProgramTest, FourArgumentsWithoutInputFilesStopWith4101)
{
    // The arguments are good, so the banner appears; the folder holds nothing but the messages, so
    // reading the inputs stops the run. The text is that of 4101 / 10 = 410.
    UseShippedMessages();
    Run run = RunWith({"9", "0", "sample1", "sample1"});
    EXPECT_EQ(run.code, 4101);
    EXPECT_EQ(run.output, BANNER + ErrorLines(4101, TEXT_410));
}

TEST_F(SolverProgramTest, NoArgumentsRunTheBuiltInSettingsInTheCurrentFolder)
{
    UseShippedMessages();
    Run run = RunWith({});
    EXPECT_EQ(run.code, 4101); // no aaaa.par here
    EXPECT_EQ(run.output, BANNER + ErrorLines(4101, TEXT_410));

    // Second run, to see the settings themselves: the reading step is replaced by one that copies
    // them out. Its nonzero code ends the run before the real computation would start.
    SolverSteps steps = RealSolverSteps();
    CThermalProblem seen;
    steps.readInputs = [&seen](CThermalProblem& p) {
        seen.mode = p.mode;
        seen.option = p.option;
        seen.pathText = p.pathText;
        seen.baseName = p.baseName;
        seen.writeMatrices = p.writeMatrices;
        return 4101;
    };
    RunWith({}, &steps);
    EXPECT_EQ(seen.mode, 5);
    EXPECT_EQ(seen.option, 3);
    EXPECT_STREQ(seen.pathText.GetText(), "toto");
    EXPECT_STREQ(seen.baseName.GetText(), "aaaa");
    EXPECT_TRUE(seen.writeMatrices);
}

TEST_F(SolverProgramTest, ArgumentsBecomeTheRunsSettings)
{
    // 1009 characters of path and 500 of base name, to show that neither is cut to a fixed length
    // on its way into the problem.
    const std::string longPath = "/tmp/" + std::string(1000, 'p') + "/doc";
    const std::string longBase = std::string(500, 'b');
    // In these rows the matrices are written for modes 4, 5 and 6 alone. Blanks around a number
    // and a leading sign are accepted (" 9" is 9, "+7" is 7), unlike the "9 0" of the error table.
    // The name is the last part of the path, and the dot in the folder "v1.2" does not disturb it.
    struct Case {
        std::vector<std::string> arguments;
        int mode;
        int option;
        bool writeMatrices;
        std::string name; // of the path
    } cases[] = {
        {{"9", "0", "sample1", "sample1"}, 9, 0, false, "sample1"},
        {{"1", "0", "sample1", "sample1"}, 1, 0, false, "sample1"},
        {{"4", "1", "/home/u/v1.2/mur", "/home/u/v1.2/mur"}, 4, 1, true, "mur"},
        {{"5", "-2", "p", "b"}, 5, -2, true, "p"},
        {{"6", "0", "p", "b"}, 6, 0, true, "p"},
        {{"0", "0", "p", "b"}, 0, 0, false, "p"},
        {{"-4", "+7", "p", "b"}, -4, 7, false, "p"},
        {{" 9", "0 ", "p", "b"}, 9, 0, false, "p"},
        {{"7", "0", longPath, longBase}, 7, 0, false, "doc"},
    };
    for (const Case& c : cases) {
        CThermalProblem seen;
        std::string name;
        SolverSteps steps = RealSolverSteps();
        steps.readInputs = [&](CThermalProblem& p) {
            seen.mode = p.mode;
            seen.option = p.option;
            seen.pathText = p.pathText;
            seen.baseName = p.baseName;
            seen.writeMatrices = p.writeMatrices;
            name = p.path.GetName().GetText();
            return 4101;
        };
        // The result is not looked at: 4101 serves just to end the run once the settings have been
        // seen.
        RunWith(c.arguments, &steps);
        const std::string row = c.arguments[0] + " " + c.arguments[1];
        EXPECT_EQ(seen.mode, c.mode) << row;
        EXPECT_EQ(seen.option, c.option) << row;
        EXPECT_EQ(seen.writeMatrices, c.writeMatrices) << row;
        EXPECT_EQ(std::string(seen.pathText.GetText()), c.arguments[2]) << row; // held whole
        EXPECT_EQ(std::string(seen.baseName.GetText()), c.arguments[3]) << row;
        EXPECT_EQ(name, c.name) << row;
    }
}

// --- the endings of a run --------------------------------------------------------------------------

struct StepLog {
    // Names of the steps in the order they were called. Tests compare the whole list, so a
    // missing, extra or misplaced call fails.
    std::vector<std::string> calls;
};

// Steps that do no work: each notes its name and returns its given code. The log is captured by
// reference and must outlive the returned steps; the codes are copied.
SolverSteps FakeSteps(StepLog& log, int readCode, int computeCode, int testCode, long long startMs, long long endMs)
{
    SolverSteps steps;
    steps.readInputs = [&log, readCode](CThermalProblem&) {
        log.calls.push_back("read");
        return readCode;
    };
    steps.compute = [&log, computeCode](CThermalProblem&) {
        log.calls.push_back("compute");
        return computeCode;
    };
    steps.testStateMatrices = [&log, testCode](CThermalProblem&) {
        log.calls.push_back("test");
        return testCode;
    };
    // The count is shared by pointer, so copies of the clock step go on counting together. The
    // first call gives the start time and later ones the end time.
    auto clockCalls = std::make_shared<int>(0);
    steps.milliseconds = [clockCalls, startMs, endMs] { return (*clockCalls)++ == 0 ? startMs : endMs; };
    return steps;
}

TEST_F(SolverProgramTest, EveryEndingOfARun)
{
    UseShippedMessages();
    // Needs the shipped file in place already. The assertion below keeps an empty text from
    // passing as the expected one.
    const std::string text999 = Lookup(999);
    const std::string text212 = Lookup(212);
    ASSERT_FALSE(text999.empty());
    struct Case {
        const char* name;
        const char* mode;
        int readCode, computeCode, testCode;
        std::vector<std::string> calls;
        int code;
        std::string tail; // what follows the banner
    } cases[] = {
        {"success", "9", 0, 0, 0, {"read", "compute"}, 0, "\nGlobal Elapsed Time : 1.23 s\n" + std::string(PROMPT)},
        {"mode 6 tests the matrices", "6", 0, 0, 0, {"read", "compute", "test"}, 0,
         "\nGlobal Elapsed Time : 1.23 s\n" + std::string(PROMPT)},
        {"reading fails", "9", 4103, 0, 0, {"read"}, 4103, ErrorLines(4103, TEXT_410)},
        {"data file missing", "9", 9999, 0, 0, {"read"}, 9999, ErrorLines(9999, text999)},
        {"diverging solve", "9", 0, 410, 0, {"read", "compute"}, 410, ErrorLines(410, TEXT_410)},
        {"solve that cannot reach the balance", "9", 0, 4110, 0, {"read", "compute"}, 4110,
         ErrorLines(4110, Lookup(4110))},
        {"matrix unreadable in mode 6", "6", 0, 0, 212, {"read", "compute", "test"}, 212, ErrorLines(212, text212)},
        {"mode 5 runs no test", "5", 0, 0, 212, {"read", "compute"}, 0,
         "\nGlobal Elapsed Time : 1.23 s\n" + std::string(PROMPT)},
    };
    for (const Case& c : cases) {
        StepLog log;
        // The clock goes from 5000 to 6234 ms, so a successful run reports 1234 ms as "1.23 s".
        SolverSteps steps = FakeSteps(log, c.readCode, c.computeCode, c.testCode, 5000, 6234);
        Run run = RunWith({c.mode, "0", "sample1", "sample1"}, &steps);
        EXPECT_EQ(run.code, c.code) << c.name;
        // A step that fails must be the last one called. In the mode 5 row the matrix test would
        // return 212, so the 0 of that run also shows that it was not called.
        EXPECT_EQ(log.calls, c.calls) << c.name;
        EXPECT_EQ(run.output, BANNER + c.tail) << c.name;
    }
}

// The results of a base name are claimed once the inputs are read: while another run holds them
// the run is refused before it computes (or removes) anything; the claim goes with the run.
TEST_F(SolverProgramTest, ARunIsRefusedTheResultsThatAnotherRunHolds)
{
    UseShippedMessages();
    {
        // Stands for the other run: a lock held by another object of the same process refuses the
        // run too. It goes at the end of this block, which frees the name for the run below.
        CRunLock other;
        ASSERT_EQ(other.Acquire("sample1"), 0);
        StepLog log;
        SolverSteps steps = FakeSteps(log, 0, 0, 0, 5000, 6234);
        Run run = RunWith({"6", "0", "sample1", "sample1"}, &steps);
        EXPECT_EQ(run.code, RUN_LOCK_HELD);
        // The inputs had been read when the lock was tried, and nothing was computed. Mode 6 is
        // used so that a matrix test would show up as well.
        EXPECT_EQ(log.calls, std::vector<std::string>{"read"});
        EXPECT_EQ(run.output, BANNER + ErrorLines(RUN_LOCK_HELD, Lookup(RUN_LOCK_HELD)));
        // Another base name in the same folder is another run's to write.
        StepLog elsewhere;
        SolverSteps free = FakeSteps(elsewhere, 0, 0, 0, 5000, 6234);
        EXPECT_EQ(RunWith({"9", "0", "other", "other"}, &free).code, 0);
    }
    // The same run, now with the name free, passes through its three steps; afterwards its lock
    // file must be gone, or it would remain among the results.
    StepLog log;
    SolverSteps steps = FakeSteps(log, 0, 0, 0, 5000, 6234);
    EXPECT_EQ(RunWith({"6", "0", "sample1", "sample1"}, &steps).code, 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"read", "compute", "test"}));
    EXPECT_FALSE(fs::exists(CRunLock::LockFileName("sample1")));
}

TEST_F(SolverProgramTest, TheWaitReadsOneCharacterOrTheEndOfTheInput)
{
    UseShippedMessages();
    // Two arguments are too few, which is the shortest way to the prompt: error 20 comes before
    // any file is read.
    std::vector<const char*> argv{"Dravon", "9", "0"};
    std::istringstream in("\nnext");
    std::ostringstream out;
    EXPECT_EQ(RunSolver(3, argv.data(), in, out), 20);
    // Position 1 means that the line end was taken and "next" left for whoever reads the stream
    // afterwards.
    EXPECT_EQ(static_cast<long long>(in.tellg()), 1);

    std::istringstream empty("");
    EXPECT_EQ(RunSolver(3, argv.data(), empty, out), 20);
    // The end-of-file flag is set by an attempt to read, so the wait did take place and returned
    // without a character.
    EXPECT_TRUE(empty.eof());
}

// --- the message lookup ----------------------------------------------------------------------------

TEST_F(SolverProgramTest, LookupTable)
{
    // Lengths for the limit rows. Each line adds its text and one blank: 150 + 1, then 140 + 1,
    // then 1 + 1 make 294; "wwwww" would make 300, so it is left out with all that follows. A
    // single line of 294 makes 295 and still fits, one of 295 makes 296 and does not.
    const std::string x150(150, 'x'), y140(140, 'y'), a150(150, 'a');
    // A line holds its number in the first three characters and its text from the sixth on. No
    // positive number there means that the line continues the message before it. Codes of 1000 and
    // more are divided by ten once: 2128 gives 212, whereas 99990 is not looked up and leaves the
    // text empty.
    struct Case {
        const char* name;
        std::string file;
        int code;
        std::string text;
    } cases[] = {
        {"continuation line", "410  a\n     b\n411  c\n", 410, "a b "},
        {"same number again", "410  a\n410  b\n411  c\n", 410, "a b "},
        {"blank and negative lines continue", "410  a\n\n-1   b\n  0  c\n411  d\n", 410, "a b c "},
        {"the message ends at the next number", "409  z\n410  a\n412  c\n", 410, "a "},
        {"header lines are skipped", "Messages\n  de Dravon\n410  a\n", 410, "a "},
        {"codes of 1000 and more", "410  a\n", 4103, "a "},
        {"2128 is 212", "212  fichier\n", 2128, "fichier "},
        {"9999 is 999", "999  ouverture\n", 9999, "ouverture "},
        {"first three characters alone", "4100 a\n", 410, "a "},
        {"number padded with blanks", " 20  arguments\n  5  cinq\n", 20, "arguments "},
        {"plus sign", "+20  x\n", 20, "x "},
        {"short lines append nothing", "410\n     \n     b\n", 410, "b "},
        {"CR LF line ends", "410  a\r\n     b\r\n411  c\r\n", 410, "a b "},
        {"last line without its end", "410  ab", 410, "ab "},
        {"a long line is one line", "600  " + a150 + "\n601  b\n", 600, a150 + " "},
        {"the limit stops before the line that passes it",
         "500  " + x150 + "\n     " + y140 + "\n     z\n     wwwww\n     v\n", 500, x150 + " " + y140 + " z "},
        {"a line may reach the limit exactly", "500  " + std::string(294, 'q') + "\n", 500, std::string(294, 'q') + " "},
        {"a first line beyond the limit", "500  " + std::string(295, 'q') + "\n", 500, ""},
        {"unknown code", "410  a\n", 777, "Le code d'erreur 777 n'est pas reference dans le fichier de messages"},
        {"unknown family shows the divided code", "411  a\n", 4101,
         "Le code d'erreur 410 n'est pas reference dans le fichier de messages"},
        {"empty file", "", 410, "Le code d'erreur 410 n'est pas reference dans le fichier de messages"},
        {"99990 is not looked up", "999  a\n", 99990, ""},
        {"0 is not looked up", "  0  a\n", 0, ""},
        {"negative codes are not looked up", "410  a\n", -410, ""},
    };
    for (const Case& c : cases) {
        WriteFile("message.err", c.file);
        CTextString text;
        // The return code is 0 even for a code that the file lacks; the text alone tells the
        // difference.
        EXPECT_EQ(LookupErrorMessage(c.code, DRAVON_MESSAGE_LIMIT, text), 0) << c.name;
        EXPECT_EQ(std::string(text.GetText()), c.text) << c.name;
        EXPECT_LE(text.GetCharCount(), DRAVON_MESSAGE_LIMIT) << c.name;
    }
}

TEST_F(SolverProgramTest, LookupWithoutAMessageFile)
{
    // The test program's folder holds no message file either.
    CTextString text;
    // Here 9999 reports that the message file could not be opened, and the text is a fixed one,
    // without the trailing blank of texts read from the file.
    EXPECT_EQ(LookupErrorMessage(410, DRAVON_MESSAGE_LIMIT, text), 9999);
    EXPECT_STREQ(text.GetText(), "Erreur en ouverture du fichier de messages");

    CTextString untouched;
    // A code outside the range looked up does not depend on the file: no error, and the text stays
    // as it was.
    EXPECT_EQ(LookupErrorMessage(99990, DRAVON_MESSAGE_LIMIT, untouched), 0);
    EXPECT_STREQ(untouched.GetText(), "");

    // The run's code is printed and returned all the same.
    Run run = RunWith({"9", "0", "sample1", "sample1"});
    // The lookup's own 9999 must not replace the code that ended the run.
    EXPECT_EQ(run.code, 4101);
    EXPECT_EQ(run.output, BANNER + ErrorLines(4101, "Erreur en ouverture du fichier de messages"));
}

// Every message of the shipped file fits the limit, and every family the solver returns has one.
TEST_F(SolverProgramTest, ShippedMessagesCoverEveryCode)
{
    UseShippedMessages();
    // Every code the command line, the readers, the meshes, the solve and the matrix files return.
    const int codes[] = {20,   21,   22,   4101, 4102, 4103, 4104, 4105, 4106, 4107, 4108, 222,  9999, 999,
                         212,  2101, 2102, 2103, 2104, 2105, 2106, 2107, 2108, 2109, 2112, 2113, 2114, 2115,
                         2120, 2128, 2129, 2130, 2131, 2132, 2134, 2138, 2139, 171,  405,  998,  131,  132,
                         2140, 145,  146,  147,  148,  990,  410,  4109, 4110, 4120, 4121, 241};
    for (int code : codes) {
        const std::string text = Lookup(code);
        EXPECT_FALSE(text.empty()) << code;
        // An unknown code also gives a text that is not empty, so this check is needed beside the
        // one above.
        EXPECT_EQ(text.find("n'est pas reference"), std::string::npos) << code;
        // The lookup puts a blank after each line it takes from the file; its fixed texts end
        // without one.
        EXPECT_EQ(text.back(), ' ') << code;
        // Accented letters and a carriage return left at a line end would both fail here.
        for (unsigned char ch : text)
            EXPECT_TRUE(ch >= 32 && ch < 127) << code << ": not printable ASCII";
    }
    // No message is cut by the limit: each one ends where the file's next message begins.
    const std::string file = ReadFile("message.err");
    std::istringstream lines(file);
    std::string line;
    // Number stays 0 until the first numbered line, so header lines are not counted towards a
    // message.
    int number = 0, length = 0;
    while (std::getline(lines, line)) {
        int n = 0;
        // Blank, zero and negative numbers fall through as continuation lines, the same rule as in
        // the lookup.
        if (ScanInt(line.substr(0, 3).c_str(), n) && n > 0) {
            number = n;
            length = 0;
        }
        if (number > 0) {
            // Counts the whole line with its number columns, so the sum is above what the lookup
            // builds: "     b" counts 7 here and adds 2 there. A message that passes this check is
            // therefore short enough for the lookup.
            length += static_cast<int>(line.size()) + 1;
            EXPECT_LE(length, DRAVON_MESSAGE_LIMIT) << "message " << number;
        }
    }
}

// --- the program itself ----------------------------------------------------------------------------

struct ProgramRun {
    // An exit status keeps eight bits, so this is not the solver's full code; that one is to be
    // read in the output.
    int exitCode;
    std::string output;
};

// Runs Dravon in folder with its standard input at the end of the file.
ProgramRun RunProgram(const fs::path& folder, const std::string& arguments)
{
    // Lies in the scratch folder, so it goes with it, and a second run in the same folder
    // overwrites it.
    const fs::path out = folder / "console.txt";
    // The paths are quoted against blanks, but the arguments are not: the shell splits them, so "9
    // 0" is two arguments and an empty string none. Input from /dev/null ends the wait at once,
    // and both output streams go to one file.
    const std::string command = "cd '" + folder.string() + "' && '" + std::string(DRAVON_EXE) + "' " + arguments +
                                " </dev/null >'" + out.string() + "' 2>&1";
    // The call returns when the program has ended, so the console file is complete when it is
    // read. Its result is a wait status, from which the exit code has to be extracted.
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return {WEXITSTATUS(status), ReadFile(out)};
}

TEST_F(SolverProgramTest, TheProgramPrintsAndExitsWithItsCode)
{
    UseShippedMessages();
    // The expected status of 4101 is 4101 % 256 = 5, while the printed text still shows 4101.
    struct Case {
        const char* arguments;
        int code;
        std::string output;
    } cases[] = {
        {"9 0", 20, ErrorLines(20, TEXT_20)},
        {"x 0 sample1 sample1", 21, ErrorLines(21, TEXT_21)},
        {"9 y sample1 sample1", 22, ErrorLines(22, TEXT_22)},
        {"9 0 sample1 sample1", 4101 % 256, BANNER + ErrorLines(4101, TEXT_410)},
        {"", 4101 % 256, BANNER + ErrorLines(4101, TEXT_410)},
    };
    for (const Case& c : cases) {
        ProgramRun run = RunProgram(m_folder, c.arguments);
        EXPECT_EQ(run.exitCode, c.code) << c.arguments;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
}

TEST_F(SolverProgramTest, ExitStatusIsTheCodeAsFarAsAStatusHoldsItAndNeverSuccessForAFailure)
{
    // 9999 leaves 15 in the low byte. 256 and 2304 (9 * 256) leave 0 there, which a shell would
    // take for success, so they become 1.
    const struct {
        int code;
        int status;
    } cases[] = {{0, 0}, {20, 20}, {255, 255}, {4101, 4101 % 256}, {9999, 9999 % 256},
                 {256, 1}, {2304, 1}, {-1, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(DravonExitStatus(c.code), c.status) << c.code;
}

TEST_F(SolverProgramTest, TheProgramReadsTheMessagesOfTheCurrentFolderFirst)
{
    // None here: the file beside the program serves.
    ProgramRun beside = RunProgram(m_folder, "9 0");
    EXPECT_EQ(beside.output, ErrorLines(20, TEXT_20));

    // Holds message 20 alone, with another wording, so the output shows which of the two files was
    // read.
    WriteFile("message.err", " 20  Texte local\n");
    ProgramRun local = RunProgram(m_folder, "9 0");
    EXPECT_EQ(local.exitCode, 20);
    EXPECT_EQ(local.output, ErrorLines(20, "Texte local "));
}

} // namespace
