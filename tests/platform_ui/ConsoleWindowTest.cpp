// The console window of a console program: its text as the program writes it (a progress bar
// redrawn over itself), the user's ENTER that ends the program's wait, the starter's windows
// painted but taking no command meanwhile, and the close box that ends the program.
#include "ProcessTesting.h"

#include "platform/ui/ConsoleWindow.h"
#include "tests/support/ModalSteps.h"
#include "tests/support/Typing.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

// A program that writes as the solver does: a title, a bar of 4 redrawn with backspaces, the
// prompt; then it reads a line, leaves it in the file $1 and ends with 3.
const char* const SOLVER_LIKE = "printf 'Calcul\\n----'; "
                                "for bar in '*---' '**--' '***-' '****'; do printf '\\b\\b\\b\\b%s' \"$bar\"; done; "
                                "printf '\\n\\nHit key ENTER to continue ...\\n'; "
                                "read line; printf '%s' \"$line\" > \"$1\"; exit 3";

std::vector<std::string> Shell(const char* script, const std::string& argument)
{
    return {"/bin/sh", "-c", script, "sh", argument};
}

// Runs steps inside the console window's wait, as the user acts on the shown window.
void WhileTheConsoleWaits(std::function<void(QWidget*)> steps)
{
    OnNextModal([steps](QWidget* window) {
        ASSERT_EQ(window, ConsoleWindow()) << "the console window is the modal one";
        steps(window);
    });
}

// A window of the starter that counts its paintings and its button's clicks.
class StarterWindow : public QWidget
{
  public:
    StarterWindow()
    {
        setObjectName(QStringLiteral("starter"));
        button = new QPushButton(QStringLiteral("Calculer"), this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        resize(300, 200);
    }
    // A click as the window system delivers it, which a modal window holds back.
    void ClickButton()
    {
        QTest::mouseClick(windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
        QApplication::processEvents();
    }

    QPushButton* button;
    int paints = 0;
    int clicks = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

TEST(ConsoleWindow, ShowsTheTextAsWrittenAndTheTypedLineEndsTheWait)
{
    QTemporaryDir folder;
    const std::string out = folder.path().toStdString() + "/typed.txt";
    bool shown = false;
    WhileTheConsoleWaits([&](QWidget* window) {
        ASSERT_TRUE(ConsoleShows(window, QStringLiteral("Hit key ENTER")));
        shown = true;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("/bin/sh"));
        QPlainTextEdit* text = ConsoleText(window);
        EXPECT_EQ(text->toPlainText(), QStringLiteral("Calcul\n****\n\nHit key ENTER to continue ...\n"))
            << "the bar is redrawn in place, not written four times";
        // Typing is echoed as a console does, erasing included; ENTER hands the line over.
        TypeText(text, QStringLiteral("ouo"));
        PressBackspace(text);
        TypeText(text, QStringLiteral("i"));
        EXPECT_TRUE(ConsoleShows(window, QStringLiteral("continue ...\noui")));
        PressKey(text, Qt::Key_Return);
    });
    EXPECT_EQ(RunInConsoleWindow(Shell(SOLVER_LIKE, out)), 3) << "the program's exit code";
    EXPECT_TRUE(shown);
    EXPECT_EQ(FileText(out), "oui");
    EXPECT_EQ(ConsoleWindow(), nullptr) << "the window closed with its program";
}

TEST(ConsoleWindow, TheStarterIsPaintedButTakesNoCommandWhileTheProgramRuns)
{
    QTemporaryDir folder;
    StarterWindow starter;
    starter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&starter));
    WhileTheConsoleWaits([&](QWidget* window) {
        ASSERT_TRUE(ConsoleShows(window, QStringLiteral("Hit key ENTER")));
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        starter.paints = 0;
        starter.update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return starter.paints > 0; }, 20000)) << "the starter is painted";
        starter.ClickButton();
        EXPECT_EQ(starter.clicks, 0) << "no command of the starter runs during the wait";
        PressKey(ConsoleText(window), Qt::Key_Enter);
    });
    EXPECT_EQ(RunInConsoleWindow(Shell(SOLVER_LIKE, folder.path().toStdString() + "/typed.txt")), 3);
    starter.ClickButton();
    EXPECT_EQ(starter.clicks, 1) << "after the wait the starter takes commands again";
}

TEST(ConsoleWindow, ClosingTheWindowEndsTheProgram)
{
    QTemporaryDir folder;
    const std::string out = folder.path().toStdString() + "/typed.txt";
    WhileTheConsoleWaits([&](QWidget* window) {
        ASSERT_TRUE(ConsoleShows(window, QStringLiteral("Hit key ENTER")));
        window->close();
    });
    EXPECT_EQ(RunInConsoleWindow(Shell(SOLVER_LIKE, out)), 128 + 9) << "ended by SIGKILL";
    EXPECT_FALSE(std::filesystem::exists(out)) << "the program read no line";
}

TEST(ConsoleWindow, AProgramThatCannotStartShowsNoWindow)
{
    EXPECT_EQ(RunInConsoleWindow({"/nonexistent/Dravon", "9"}), -1);
    EXPECT_EQ(RunInConsoleWindow({}), -1);
}
