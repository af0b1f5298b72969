// Starting programs: where a program is found, the argument vector it gets (inside a terminal
// for a console program when one is configured), and a real start with arguments that a shell
// would have split or interpreted.
#include "platform/ui/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace
{

// ASSERT_TRUE returns only from the function it stands in, so if the file can't be opened the
// calling test records the failure and still goes on.
void MakeProgram(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    // The owner's execute bit is what makes the file count as a program; the plain file "notes"
    // below lacks it and is not found.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(ProcessLauncher, AProgramIsFoundBesideTheStarterThenOnThePath)
{
    QTemporaryDir beside;
    QTemporaryDir onPath;
    // The same name lies in both folders, so the result shows which one is searched first; Lumitra
    // lies only on the path, so there the search has to go on.
    MakeProgram(beside.path() + "/Dravon");
    MakeProgram(onPath.path() + "/Dravon");
    MakeProgram(onPath.path() + "/Lumitra");
    QFile plain(onPath.path() + "/notes");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const std::string starter = beside.path().toStdString();
    // The first entry names no folder, so the search has to pass over it and still reach the
    // second.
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
    // The terminal and "-e" go before the found path, and the program's own arguments follow
    // unchanged and in order.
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
    // After -c and the script, sh takes the next argument as $0. So tricky is $1, out is $2 and $#
    // is 2, which gives the "|2" at the end of the file.
    const int code =
        AfxRunProgram("sh", {"-c", "printf '%s|%s' \"$1\" \"$#\" > \"$2\"; exit 3", "sh", tricky, out}, false);
    EXPECT_EQ(code, 3);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), tricky + "|2");
    // A program that can't be found gives -1, which no exit status of a finished process (0 to
    // 255) can equal.
    EXPECT_EQ(AfxRunProgram("no-such-program-here", {}, false), -1);
}
