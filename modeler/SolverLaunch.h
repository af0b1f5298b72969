// The modeler's runs of the solver and the viewer, without the document: which files a run writes
// first, which program it starts with which arguments, and which matrix file it shows afterwards.
// The document's launch commands are these steps on its own model and path.
//
// The programs meet the modeler only through files and the program start. A start is an argument
// vector handed to the platform's process launch, never a command line for a shell: a document
// path reaches the solver as one argument whatever characters it holds.
//
// A run never leaves results of an earlier run looking current: before the solver starts (and
// when it is refused because its input could not be written) the result files of that run's base
// that the modeler or the viewer read are removed, so that a run that fails shows "no results"
// rather than the results of another model.
#pragma once

#include "platform/ui/ProcessLauncher.h"

#include <string>
#include <vector>

class CModelData;
class CSparseMatrix;
class CWnd;

// The base of the calculation, the problem matrix, the averages table and the viewer, in the
// current folder.
extern const char* const RUN_BASE_NAME;  // "sample1"
extern const char* const SOLVER_PROGRAM; // "Dravon"
extern const char* const VIEWER_PROGRAM; // "Lumitra"

// The solver's modes as the modeler runs them.
constexpr int SOLVER_MODE_PROBLEM_MATRIX = 1;
constexpr int SOLVER_MODE_STATE_MATRICES = 4;
constexpr int SOLVER_MODE_STATE_MATRIX_TEST = 6;
constexpr int SOLVER_MODE_CALCULATION = 9;

// The messages of the launches (Windows-1252).
extern const char* const NO_ASSOCIATED_FILE_MESSAGE; // "Il faut d'abord associer les données à un fichier ..."
extern const char* const NO_RESULTS_FILE_MESSAGE;    // "Le fichier contenant les résultats est inexistant ..."
extern const char* const NO_PROBLEM_MATRIX_MESSAGE; // "Le fichier contenant la matrice du problème est inexistant ..."
extern const char* const INPUT_NOT_WRITTEN_MESSAGE; // the solver's input could not be written: no run
extern const char* const PROGRAM_NOT_STARTED_MESSAGE; // printf form with the program's name

// The console program Dravon with its four arguments: mode, option, path and base, each one
// argument of the started program.
ProcessRequest SolverStart(int mode, int option, const std::string& path, const std::string& base);
// The window program Lumitra without arguments: it reads the results of RUN_BASE_NAME in the
// current folder itself.
ProcessRequest ViewerStart();

// The matrix file of a base: base + ".mt" + letter ("S" the averages, "P" the problem matrix).
std::string ResultMatrixFileName(const std::string& base, const char* letter);
// The files a solver run of that mode writes under base that the modeler or the viewer read.
std::vector<std::string> RunResultFiles(const std::string& base, int mode);

// Writes the data file and then the parameter file of base: 0, or the code of the first writer
// that failed (nothing more is written then).
int WriteSolverInput(const CModelData& model, const std::string& base);

// The steps before a solver run of that mode on base: the results of an earlier run removed and
// the input written. When a value of the lists is one the solver would refuse, the user is told
// which material or ambiance holds it, and nothing is written; when the input could not be
// written, the user is told with the writer's code (stop icon both). The answer is then false:
// the solver must not run on the input an earlier model left.
bool PrepareSolverRun(const CModelData& model, const std::string& base, int mode);

// Reads the matrix file of RUN_BASE_NAME with that letter: 0 or the reader's code.
int ReadResultMatrix(const char* letter, CSparseMatrix& matrix);
