// Helpers of the tests that start real programs: an environment variable and the test
// program's own standard input replaced for a while, the console window found while it waits,
// and the files a started script leaves.
#pragma once

#include "platform/ui/ConsoleWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// Sets (or, with nullopt, removes) a variable for the object's lifetime.
class ScopedEnvironment
{
  public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The test program's standard input reads the given text for the object's lifetime, as a
// modeler started with someone else's data on its input would.
class ScopedStandardInput
{
  public:
    explicit ScopedStandardInput(const std::string& text)
    {
        // The test program may have been started without any standard input.
        m_saved = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
        int ends[2] = {-1, -1};
        EXPECT_EQ(pipe(ends), 0);
        EXPECT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(ends[1]);
        if (ends[0] != STDIN_FILENO) {
            dup2(ends[0], STDIN_FILENO);
            close(ends[0]);
        }
    }
    ~ScopedStandardInput()
    {
        if (m_saved >= 0) {
            dup2(m_saved, STDIN_FILENO);
            close(m_saved);
        } else {
            close(STDIN_FILENO);
        }
    }
    ScopedStandardInput(const ScopedStandardInput&) = delete;
    ScopedStandardInput& operator=(const ScopedStandardInput&) = delete;

  private:
    int m_saved = -1;
};

inline std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline QWidget* ConsoleWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->objectName() == QLatin1String(CONSOLE_WINDOW_NAME) ? modal : nullptr;
}

inline QPlainTextEdit* ConsoleText(QWidget* window)
{
    return window ? window->findChild<QPlainTextEdit*>(QLatin1String(CONSOLE_TEXT_NAME)) : nullptr;
}

// Waits (in the event loop, as the window does) until the console shows the text; false when it
// never does.
inline bool ConsoleShows(QWidget* window, const QString& text)
{
    QPlainTextEdit* edit = ConsoleText(window);
    return edit && QTest::qWaitFor([&] { return edit->toPlainText().contains(text); }, 20000);
}
