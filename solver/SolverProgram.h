// The run of the console program Dravon, as a function of its command line and console streams
// so that it can run inside a test.
//
// A run takes a mode, an option, a path and the base name of its files from the command line
// (four arguments; none gives the built-in settings), builds one CThermalProblem, prints a
// banner, reads the inputs, computes, runs the state-matrix test in mode 6, prints the elapsed
// time or "Erreur <code> :" with the text of the code from "message.err", waits for ENTER (a
// line, or the end of the input) and returns the code: 0 for success, 20 to 22 for a bad
// command line, otherwise the first code of the reading or the computation.
#pragma once

#include "foundation/TextString.h"

#include <functional>
#include <iosfwd>

class CThermalProblem;

constexpr const char* DRAVON_PROGRAM_NAME = "Dravon";
constexpr const char* DRAVON_VERSION = "1.20a";

// Codes of the command line.
constexpr int DRAVON_BAD_ARGUMENT_COUNT = 20;
constexpr int DRAVON_BAD_MODE = 21;
constexpr int DRAVON_BAD_OPTION = 22;

// The longest message text that the lookup builds.
constexpr int DRAVON_MESSAGE_LIMIT = 300;

// What a run does with its problem, and its clock. The real steps call the problem's own
// operations and a monotonic wall clock; tests put their own to reach every ending of a run.
struct SolverSteps {
    std::function<int(CThermalProblem&)> readInputs;
    std::function<int(CThermalProblem&)> compute;
    std::function<int(CThermalProblem&)> testStateMatrices; // mode 6 only
    std::function<long long()> milliseconds;
};

SolverSteps RealSolverSteps();

// argv[0] is the program's own name, as main receives it.
int RunSolver(int argc, const char* const argv[], std::istream& input, std::ostream& output);
int RunSolver(int argc, const char* const argv[], std::istream& input, std::ostream& output,
              const SolverSteps& steps);

// Sets text to the message of code from "message.err" (the current folder first, then the
// folder of the running program). Codes of 1000 and more are looked up divided by ten, so
// one message serves a family (4101 to 4108 show message 410); a code that is then 0 or less,
// or 9999 or more, leaves text as it is. A message is made of the line that starts with its
// number and the lines after it up to the next line that starts with another positive number;
// each line gives its characters from the sixth on followed by a blank, and the text stops
// before a line that would take it beyond maxLength. Returns 9999 (text: the opening failure)
// when no message file can be opened, otherwise 0.
int LookupErrorMessage(int code, int maxLength, CTextString& text);

// The process exit status of a run's code. The system keeps only the low eight bits of a status,
// so a code above 255 shows as its low byte (4101 as 5); a failing code whose low byte is 0 would
// then read as success, and exits with 1 instead.
int DravonExitStatus(int code);
