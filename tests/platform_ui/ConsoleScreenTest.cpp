// The console's screen: where each byte a program writes lands, a progress bar redrawn over
// itself by backspaces above all.
#include "platform/ui/ConsoleScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each case writes its pieces in turn to a new screen, so the cursor and the text must carry over
// from one write to the next, as they do when a program's output arrives in parts.
TEST(ConsoleScreen, EachByteLandsWhereAConsoleShowsIt)
{
    const std::string back40(40, '\b');
    struct Case {
        const char* name;
        std::vector<std::string> writes; // written one after the other
        std::string text;
        // Where the cursor stands after the last write, both counted from 0.
        size_t line;
        size_t column;
    };
    // A backspace only moves the cursor; the text changes when something is written over it. The
    // counter ends at column 16, four backspaces lead to 12, and " 200" replaces the last four
    // characters. The tabs go from column 1 to 8, then from 9 to 16 and on to 24, so the c ends at
    // 25.
    const std::vector<Case> cases = {
        {"plain lines", {"Lecture\nCalcul\n"}, "Lecture\nCalcul\n", 2, 0},
        {"a bar drawn at the start of its line ignores the backspaces before it",
         {back40 + "***" + std::string(37, '-')},
         "***" + std::string(37, '-'),
         0,
         40},
        {"a bar redrawn over itself",
         {"\n", back40 + "*" + std::string(39, '-'), back40 + std::string(20, '*') + std::string(20, '-'),
          back40 + std::string(40, '*'), "\n\nFin\n"},
         "\n" + std::string(40, '*') + "\n\nFin\n",
         4,
         0},
        {"a bar after a text keeps the text",
         {"Passe : " + std::string(4, '-'), "\b\b\b\b**--"},
         "Passe : **--",
         0,
         12},
        {"a counter stepped back over", {"iteration :   10", "\b\b\b\b 200"}, "iteration :  200", 0, 16},
        {"a carriage return rewrites from the start", {"abcdef\rXY"}, "XYcdef", 0, 2},
        {"a carriage return and line feed end a line",
         {"Hit key ENTER to continue ...\r\n"},
         "Hit key ENTER to continue ...\n",
         1,
         0},
        {"a tab goes to the next column of eight",
         {"a\tb\t\tc"},
         "a" + std::string(7, ' ') + "b" + std::string(15, ' ') + "c",
         0,
         25},
        {"the erase echo of a terminal removes the last letter", {"oux", "\b \b", "i"}, "oui", 0, 3},
        {"a backspace does not leave its line", {"ab\ncd", "\b\b\b\bX"}, "ab\nXd", 1, 1},
        {"bells and other control bytes show nothing",
         {"a\a\x01\x1B\x7F"
          "b"},
         "ab",
         0,
         2},
        {"Windows-1252 letters stay as they are",
         {"Temp\xE9rature : 20 \xB0"
          "C"},
         "Temp\xE9rature : 20 \xB0"
         "C",
         0,
         19},
        {"nothing written", {}, "", 0, 0},
    };
    for (const Case& c : cases) {
        CConsoleScreen screen;
        for (const std::string& bytes : c.writes)
            screen.Write(bytes);
        EXPECT_EQ(screen.Text(), c.text) << c.name;
        EXPECT_EQ(screen.CursorLine(), c.line) << c.name;
        EXPECT_EQ(screen.CursorColumn(), c.column) << c.name;
    }
}

// Changes are counted from the last MarkShown, so each step marks the screen as shown before it
// writes again.
TEST(ConsoleScreen, TheFirstChangedLineTellsAWindowWhatToRedraw)
{
    CConsoleScreen screen;
    screen.Write("Dravon\n\n");
    EXPECT_EQ(screen.FirstChangedLine(), 0u);
    screen.MarkShown();
    EXPECT_EQ(screen.FirstChangedLine(), std::string::npos) << "nothing new";
    screen.Write(std::string(40, '-'));
    EXPECT_EQ(screen.FirstChangedLine(), 2u);
    screen.MarkShown();
    screen.Write(std::string(40, '\b'));
    EXPECT_EQ(screen.FirstChangedLine(), std::string::npos) << "moving the cursor changes no line";
    screen.Write("**");
    EXPECT_EQ(screen.FirstChangedLine(), 2u);
    screen.MarkShown();
    screen.Write("\n");
    EXPECT_EQ(screen.FirstChangedLine(), 3u) << "a new line is a change";
    screen.MarkShown();
    screen.Write("\r\b\n");
    EXPECT_EQ(screen.FirstChangedLine(), 4u);
    EXPECT_EQ(screen.Lines().size(), 5u);
}
