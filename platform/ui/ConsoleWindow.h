// The console window of a console program started from a window program when no terminal
// emulator is configured: the window the program's text appears in and the keyboard it reads.
//
// The program runs on a pseudo-terminal of its own, so it writes as it would to a console (line
// by line, its progress bar as it redraws it) and reads only what the user types into the
// window: never the starter's own standard input. Typed text is echoed and handed over line by
// line, as a console does; ENTER ends the line (and the solver's wait for it).
//
// The start waits, as a program started through the command interpreter is waited for: the
// window is modal, so the starter's windows take no command meanwhile, but they keep being
// painted. The window closes when the program ends; closing it ends the program, as closing a
// console does.
#pragma once

#include <string>
#include <vector>

class QWidget;

// Object names of the window and of the text it shows, for those who look for them.
extern const char* const CONSOLE_WINDOW_NAME; // "consoleWindow"
extern const char* const CONSOLE_TEXT_NAME;   // "consoleText"

// Runs the program (vector[0] its path, then its arguments) in a console window owned by owner
// (none: the active window) until it ends: its exit code, 128 plus the signal's number for a
// program ended by a signal, or -1 when it could not be started (no window is shown then).
int RunInConsoleWindow(const std::vector<std::string>& vector, QWidget* owner = nullptr);
