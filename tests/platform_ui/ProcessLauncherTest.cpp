// Starting programs: where a program is found, the argument vector it gets (inside a terminal
// for a console program when one is configured), real starts with arguments that a shell would
// have split or interpreted, the input a started program reads, and what a failed start names.
#include "ProcessTesting.h"

#include "platform/ui/ProcessLauncher.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

namespace
{

// The execute permission is what makes the file count as a program; its content is never run here.
// A failed ASSERT_TRUE leaves this helper but not the test that called it.
void MakeProgram(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(ProcessLauncher, AProgramIsFoundBesideTheStarterThenOnThePath)
{
    QTemporaryDir beside;
    QTemporaryDir onPath;
    // Dravon exists in both folders, so finding the starter's copy proves that its folder is
    // searched first. Lumitra exists on the path alone and shows the fallback.
    MakeProgram(beside.path() + "/Dravon");
    MakeProgram(onPath.path() + "/Dravon");
    MakeProgram(onPath.path() + "/Lumitra");
    QFile plain(onPath.path() + "/notes");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const std::string starter = beside.path().toStdString();
    // The first folder of the path does not exist, and the search has to go on to the next one.
    const std::string path = "/nonexistent:" + onPath.path().toStdString();
    EXPECT_EQ(FindProgram("Dravon", starter, path), starter + "/Dravon");
    EXPECT_EQ(FindProgram("Lumitra", starter, path), onPath.path().toStdString() + "/Lumitra");
    EXPECT_EQ(FindProgram("notes", starter, path), "") << "a file that is not executable is no program";
    EXPECT_EQ(FindProgram("Absent", starter, path), "");
    EXPECT_EQ(FindProgram(starter + "/Dravon", "", ""), starter + "/Dravon") << "a path stands as it is";
}

TEST(ProcessLauncher, AConsoleProgramRunsInsideTheConfiguredTerminal)
{
    const ProcessRequest solver{"Dravon", {"9", "0", "sample1", "sample1"}, true};
    const ProcessRequest viewer{"Lumitra", {}, false};
    // The terminal and "-e" go in front of the program, which appears by the path it was found at,
    // not by its requested name.
    EXPECT_EQ(LaunchVector(solver, "/bin/Dravon", "xterm"),
              (std::vector<std::string>{"xterm", "-e", "/bin/Dravon", "9", "0", "sample1", "sample1"}));
    EXPECT_EQ(LaunchVector(solver, "/bin/Dravon", ""),
              (std::vector<std::string>{"/bin/Dravon", "9", "0", "sample1", "sample1"}))
        << "without a terminal it runs on the starter's streams";
    EXPECT_EQ(LaunchVector(viewer, "/bin/Lumitra", "xterm"), (std::vector<std::string>{"/bin/Lumitra"}))
        << "a window program needs no terminal";
}

TEST(ProcessLauncher, EveryArgumentReachesTheProgramAsItIsAndTheWaitGivesItsExitCode)
{
    QTemporaryDir folder;
    const std::string out = folder.path().toStdString() + "/out.txt";
    const std::string tricky = "a b;c $(echo x) 'd' \"e\" > f";
    // The shell takes the argument after the script as $0, so tricky is $1 and out is $2. The
    // script writes the first argument and the count, hence "|2" at the end of the expected text;
    // a split argument would change both.
    const int code =
        AfxRunProgram("sh", {"-c", "printf '%s|%s' \"$1\" \"$#\" > \"$2\"; exit 3", "sh", tricky, out}, false);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(FileText(out), tricky + "|2");
    EXPECT_EQ(AfxRunProgram("no-such-program-here", {}, false), PROCESS_NOT_STARTED);
    // The shell ends itself with SIGTERM, number 15, reported in the shells' way as 128 + 15 =
    // 143, which keeps it apart from PROCESS_NOT_STARTED.
    EXPECT_EQ(AfxRunProgram("sh", {"-c", "kill -TERM $$"}, false), 128 + 15) << "a program ended by a signal did start";
}

// The test program's input holds someone else's line. Whether the program is a window program,
// runs in a terminal emulator or in the console window, it reads only its own input: nothing, or
// what the user typed into its console (here ENTER alone).
TEST(ProcessLauncher, NoStartedProgramReadsTheStartersInput)
{
    QTemporaryDir folder;
    const QString terminal = folder.path() + "/terminal";
    QFile script(terminal);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // A terminal emulator that runs "-e program arguments..." on the streams it was given.
    script.write("#!/bin/sh\n[ \"$1\" = -e ] || exit 9\nshift\nexec \"$@\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // An empty folder serves as the whole PATH below.
    QDir(folder.path()).mkdir("empty");
    struct Case {
        const char* name;
        bool console;
        std::optional<std::string> terminal;
        bool consoleWindow;
    };
    const Case cases[] = {
        {"window program", false, std::nullopt, false},
        {"console program in a terminal emulator", true, terminal.toStdString(), false},
        {"console program in the console window", true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const std::string out = folder.path().toStdString() + "/read.txt";
        // Removes the result of the case before, so that a program that never ran cannot pass with
        // an old file.
        QFile::remove(QString::fromStdString(out));
        ScopedEnvironment terminalVariable("TERMINAL", c.terminal);
        // No x-terminal-emulator to be found either.
        ScopedEnvironment path("PATH", folder.path().toStdString() + "/empty");
        // A program that inherited this input would read the line and write "[du modeleur]"
        // instead of "[]".
        ScopedStandardInput input("du modeleur\n");
        bool windowShown = false;
        if (c.consoleWindow)
            QTimer::singleShot(0, [&] {
                QWidget* window = ConsoleWindow();
                windowShown = window != nullptr;
                if (window)
                    PressKey(ConsoleText(window), Qt::Key_Return);
            });
        // The shell is named by its full path because PATH leads to an empty folder.
        EXPECT_EQ(AfxRunProgram("/bin/sh", {"-c", "read line; printf '[%s]' \"$line\" > \"$1\"", "sh", out}, c.console),
                  0)
            << c.name;
        EXPECT_EQ(FileText(out), "[]") << c.name;
        // The flag stays false in the cases that queue no timer, and true here requires that the
        // window was there when the timer ran.
        EXPECT_EQ(windowShown, c.consoleWindow) << c.name;
    }
}

TEST(ProcessLauncher, AFailedStartNamesTheProgramThatCouldNotStart)
{
    struct Case {
        const char* name;
        ProcessRequest request;
        std::optional<std::string> terminal;
        std::string notStarted;
    };
    // In each case one part is missing and has to be the one named. Where the program is absent,
    // the terminal is absent too or is the existing /bin/sh; where the terminal is absent, the
    // program is the existing /bin/true.
    const std::vector<Case> cases = {
        {"a program that is nowhere", {"no-such-program-here", {}, false}, std::nullopt, "no-such-program-here"},
        {"a console program that is nowhere", {"no-such-program-here", {}, true}, "/bin/sh", "no-such-program-here"},
        {"a terminal emulator that is nowhere", {"/bin/true", {}, true}, "no-such-terminal", "no-such-terminal"},
        {"a terminal emulator's path that leads nowhere",
         {"/bin/true", {}, true},
         "/nonexistent/xterm",
         "/nonexistent/xterm"},
    };
    for (const Case& c : cases) {
        // Lives until the end of the iteration, so Run and NotStarted see the same terminal
        // setting.
        ScopedEnvironment terminal("TERMINAL", c.terminal);
        EXPECT_EQ(GetProcessLauncher().Run(c.request), PROCESS_NOT_STARTED) << c.name;
        EXPECT_EQ(GetProcessLauncher().NotStarted(c.request), c.notStarted) << c.name;
    }
}
