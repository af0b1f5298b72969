// The start-up both window programs share: the class library's profile with its four recent
// files, the single-document template of the program's document, frame and view, the document of
// the command line, then the main window shown and open to dropped files.
#pragma once

#include "platform/core/Object.h"

class CWinApp;

// FALSE when the program cannot start: a class it lacks (null), or a first document that could
// not be made or opened. Without arguments the first document is a new one, with a file name it
// is that file opened; the programs make it once, so that what a new document reads is read
// (and a failure reported) once.
BOOL StartDocumentProgram(CWinApp& app, const CRuntimeClass* document, const CRuntimeClass* frame,
                          const CRuntimeClass* view);
