// The document's launch commands on what they need of it: its model, its path and the window that
// owns their boxes and tables. Each command runs to its end: the started program is waited for,
// and the tables are modal.
//
// Programs start through the platform's process launch (an argument vector, no shell; the
// started program is waited for). A program that could not be started is reported by its name,
// or by the terminal emulator's when the solver was to run in one that did not start; its exit
// code is not looked at otherwise (in a terminal emulator it is the terminal's): a run's results
// are judged by the files it leaves (see SolverLaunch.h).
#pragma once

#include "modeler/SolverLaunch.h"

struct DocumentPath;

// "Calculer": the input of RUN_BASE_NAME written, then Dravon 9 0 sample1 sample1. No file need be
// associated with the document.
void RunCalculation(const CModelData& model);
// "Tracer": Lumitra without arguments.
void ShowResults();
// "Visualiser": the averages of the last run in the table "Moyennes", rows labelled with the
// model's output averages; "Le fichier contenant les résultats est inexistant ..." without them.
void ShowAverages(const CModelData& model, CWnd* pParentWnd = nullptr);
// The problem matrix: the input of RUN_BASE_NAME written, Dravon 1 0 sample1 sample1, then its
// matrix in the table "Matrice du problème", rows labelled with the model's ambiances.
void ShowProblemMatrix(const CModelData& model, CWnd* pParentWnd = nullptr);
// The state matrices (Dravon 4 1 base base) or the state matrices and their test (6 0 base base)
// beside the document's file, base its path without extension; only the information message
// while no file is associated.
void BuildStateMatrices(const CModelData& model, const DocumentPath& path, bool withTest);
