#include "solver/SolverProgram.h"

#include "foundation/TextFormat.h"
#include "solver/AllocationGuard.h"
#include "solver/ComputeCodes.h"
#include "solver/InputCodes.h"
#include "solver/files/MatrixFile.h"
#include "solver/MonotonicClock.h"
#include "solver/RunLock.h"
#include "solver/ThermalProblem.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>

namespace {

// The third text of the banner, after the program's name and version.
const char* const BANNER_TEXT = "Conduction thermique 3D par blocs";

const char* const MESSAGE_FILE_NAME = "message.err";

// The built-in settings of a run without arguments; the files are those of the current folder.
constexpr int BUILT_IN_MODE = 5;
constexpr int BUILT_IN_OPTION = 3;
const char* const BUILT_IN_PATH = "toto";
const char* const BUILT_IN_BASE_NAME = "aaaa";

// A whole argument read as an int: the number "%d" reads, within the int range, with nothing
// behind it but blanks ("9x" and "99999999999" are no mode).
bool ReadIntArgument(const char* text, int& value)
{
    const char* end = nullptr;
    if (!ScanInt(text, value, &end))
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == 0;
}

// Fills the run's settings of problem from the command line; 0 or the command line's code.
int ReadCommandLine(int argc, const char* const argv[], CThermalProblem& problem)
{
    const int count = argc - 1;
    if (count == 0) {
        problem.mode = BUILT_IN_MODE;
        problem.option = BUILT_IN_OPTION;
        problem.pathText = BUILT_IN_PATH;
        problem.baseName = BUILT_IN_BASE_NAME;
    } else if (count == 4) {
        if (!ReadIntArgument(argv[1], problem.mode))
            return DRAVON_BAD_MODE;
        if (!ReadIntArgument(argv[2], problem.option))
            return DRAVON_BAD_OPTION;
        // Held whole, whatever their length.
        problem.pathText = argv[3];
        problem.baseName = argv[4];
    } else {
        return DRAVON_BAD_ARGUMENT_COUNT;
    }
    problem.writeMatrices = problem.mode == 4 || problem.mode == 5 || problem.mode == 6;
    return 0;
}

std::string Banner()
{
    // The rule is as long as the name and the version plus 30; the third text does not count.
    const std::string rule(std::strlen(DRAVON_PROGRAM_NAME) + std::strlen(DRAVON_VERSION) + 30, '-');
    return FormatText("\n        %s %s %s\n        ", DRAVON_PROGRAM_NAME, DRAVON_VERSION, BANNER_TEXT) + rule + "\n\n";
}

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

// The message file of the current folder, else the one beside the running program.
std::ifstream OpenMessageFile()
{
    std::ifstream file(MESSAGE_FILE_NAME, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        const std::filesystem::path folder = ProgramFolder();
        if (!folder.empty())
            file.open(folder / MESSAGE_FILE_NAME, std::ios::in | std::ios::binary);
    }
    return file;
}

// The number of a line of the message file: the integer of its first three characters alone;
// 0 when they do not begin with one.
int MessageLineNumber(const std::string& line)
{
    const std::string head = line.substr(0, 3);
    int number = 0;
    return ScanInt(head.c_str(), number) ? number : 0;
}

} // namespace

SolverSteps RealSolverSteps()
{
    SolverSteps steps;
    steps.readInputs = [](CThermalProblem& problem) { return problem.ReadInputs(); };
    steps.compute = [](CThermalProblem& problem) { return problem.Compute(); };
    steps.testStateMatrices = [](CThermalProblem& problem) { return problem.TestStateMatrices(); };
    steps.milliseconds = [] { return MonotonicMilliseconds(); };
    return steps;
}

int RunSolver(int argc, const char* const argv[], std::istream& input, std::ostream& output)
{
    return RunSolver(argc, argv, input, output, RealSolverSteps());
}

int RunSolver(int argc, const char* const argv[], std::istream& input, std::ostream& output,
              const SolverSteps& steps)
{
    const long long start = steps.milliseconds();
    CThermalProblem problem;
    problem.console = &output;
    CTextString message;

    int code = ReadCommandLine(argc, argv, problem);
    if (code == 0) {
        problem.path.Parse(problem.pathText);
        output << Banner();
        // The stages turn the failed allocations under them into their own codes; what a step
        // lets through still ends the run with a code of that step.
        code = GuardAllocation(DATA_NO_RECORDS, [&] { return steps.readInputs(problem); });
        // The results of the base name are this run's alone from before it removes the older ones
        // until the test of mode 6 has read back its matrices.
        CRunLock lock;
        if (code == 0)
            code = lock.Acquire(problem.baseName.GetText());
        if (code == 0)
            code = GuardAllocation(COMPUTE_NETWORK_MEMORY, [&] { return steps.compute(problem); });
        if (code == 0 && problem.mode == 6)
            code = GuardAllocation(MATRIX_FILE_NOT_OPENED, [&] { return steps.testStateMatrices(problem); });
    }

    if (code == 0) {
        const float seconds = static_cast<float>(steps.milliseconds() - start) * 0.001f;
        output << FormatText("\nGlobal Elapsed Time : %.2f s\n", static_cast<double>(seconds));
    } else {
        LookupErrorMessage(code, DRAVON_MESSAGE_LIMIT, message);
        output << FormatText("Erreur %d :\n\n%s\n", code, message.GetText());
    }
    output << "Hit key ENTER to continue ...\n" << std::flush;
    // One character, or the end of the input, ends the wait.
    input.get();
    return code;
}

int LookupErrorMessage(int code, int maxLength, CTextString& text)
{
    if (code >= 1000)
        code /= 10;
    if (code <= 0 || code >= 9999)
        return 0;

    std::ifstream file = OpenMessageFile();
    if (!file.is_open()) {
        text = "Erreur en ouverture du fichier de messages";
        return 9999;
    }

    bool found = false;
    std::string line;
    // Every line is read whole, however long; a line end of "\r\n" counts as one.
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const int number = MessageLineNumber(line);
        if (number > 0 && number != code) {
            if (found)
                return 0;
            continue;
        }
        if (number == code)
            found = true;
        else if (!found)
            continue;
        // The line counts with its line end, which becomes the blank behind its text.
        const long long lineLength = static_cast<long long>(line.size()) + 1;
        if (text.GetCharCount() + lineLength > maxLength)
            return 0;
        if (line.size() > 5) {
            text.AppendText(line.c_str() + 5);
            text.AppendText(" ");
        }
    }
    if (!found)
        text = FormatText("Le code d'erreur %d n'est pas reference dans le fichier de messages", code).c_str();
    return 0;
}

int DravonExitStatus(int code)
{
    const int status = code & 0xff;
    return code != 0 && status == 0 ? 1 : status;
}
