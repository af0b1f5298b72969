#include "platform/ui/ConsoleWindow.h"

#include "platform/gdi/QtText.h"
#include "platform/ui/ConsoleScreen.h"
#include "platform/ui/ProcessLauncher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>

const char* const CONSOLE_WINDOW_NAME = "consoleWindow";
const char* const CONSOLE_TEXT_NAME = "consoleText";

namespace
{

// The size of a console, in characters.
constexpr int CONSOLE_COLUMNS = 80;
constexpr int CONSOLE_ROWS = 25;
// How often the window looks whether its program has ended.
constexpr int EXIT_POLL_MS = 20;

// A descriptor closed with its owner.
class FileDescriptor
{
  public:
    FileDescriptor() = default;
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = fd;
    }

  private:
    int m_fd = -1;
};

// The two ends of a pseudo-terminal: the window holds the master, the program gets the slave
// as its standard streams. The window keeps the slave open as well, so that reading the master
// never fails before the program has ended.
struct Terminal {
    FileDescriptor master;
    FileDescriptor slave;
};

bool OpenTerminal(Terminal& terminal)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0)
        return false;
    terminal.master.reset(master);
    std::array<char, 128> name{};
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name.data(), name.size()) != 0)
        return false;
    const int slave = open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0)
        return false;
    terminal.slave.reset(slave);
    winsize size{};
    size.ws_col = CONSOLE_COLUMNS;
    size.ws_row = CONSOLE_ROWS;
    ioctl(slave, TIOCSWINSZ, &size);
    return fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK) == 0;
}

class ConsoleDialog : public QDialog
{
  public:
    ConsoleDialog(const std::string& title, QWidget* owner) : QDialog(owner)
    {
        setObjectName(QString::fromLatin1(CONSOLE_WINDOW_NAME));
        setWindowTitle(ToQString(std::string_view(title)));
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
        m_text = new QPlainTextEdit(this);
        m_text->setObjectName(QString::fromLatin1(CONSOLE_TEXT_NAME));
        m_text->setReadOnly(true);
        m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
        m_text->setUndoRedoEnabled(false);
        m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // A console's light grey on black.
        QPalette colours = m_text->palette();
        colours.setColor(QPalette::Base, Qt::black);
        colours.setColor(QPalette::Text, QColor(192, 192, 192));
        m_text->setPalette(colours);
        m_text->installEventFilter(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_text);
        const QFontMetrics metrics(m_text->font());
        resize(metrics.horizontalAdvance(QLatin1Char('M')) * CONSOLE_COLUMNS + 40,
               metrics.lineSpacing() * CONSOLE_ROWS + 20);
    }

    ~ConsoleDialog() override { EndProgram(); }

    // Starts the program on a terminal of its own; false when it cannot start.
    bool Start(const std::vector<std::string>& vector)
    {
        if (!OpenTerminal(m_terminal))
            return false;
        ProcessStreams streams;
        streams.input = m_terminal.slave.get();
        streams.output = m_terminal.slave.get();
        streams.newSession = true;
        m_pid = StartProcess(vector, streams);
        if (m_pid <= 0)
            return false;
        m_output = std::make_unique<QSocketNotifier>(m_terminal.master.get(), QSocketNotifier::Read);
        connect(m_output.get(), &QSocketNotifier::activated, this, [this] { ReadOutput(); });
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this] { CheckEnded(); });
        poll->start(EXIT_POLL_MS);
        return true;
    }

    int ExitCode() const { return m_exitCode; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_text && event->type() == QEvent::KeyPress)
            return Type(*static_cast<QKeyEvent*>(event));
        return QDialog::eventFilter(watched, event);
    }

    // The close box ends the program with its window.
    void reject() override
    {
        EndProgram();
        QDialog::reject();
    }

  private:
    // A key typed into the window goes to the program's terminal, which echoes it and hands
    // the line over at ENTER; keys that move or copy in the window's text stay with it.
    bool Type(const QKeyEvent& key)
    {
        QByteArray bytes;
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            bytes = "\r";
            break;
        case Qt::Key_Backspace:
            bytes = "\x7F";
            break;
        case Qt::Key_Escape:
            return true; // a console has nothing to cancel
        default:
            if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                return false;
            for (const QChar c : key.text())
                if (c.isPrint())
                    bytes += FromQString(QString(c)).str().c_str();
            if (bytes.isEmpty())
                return false;
            break;
        }
        if (m_pid > 0 && write(m_terminal.master.get(), bytes.constData(), static_cast<size_t>(bytes.size())) < 0) {
            // A program that no longer reads has its typing dropped, as a console does.
        }
        return true;
    }

    void ReadOutput()
    {
        std::array<char, 4096> buffer{};
        for (;;) {
            const ssize_t count = read(m_terminal.master.get(), buffer.data(), buffer.size());
            if (count > 0) {
                m_screen.Write(std::string_view(buffer.data(), static_cast<size_t>(count)));
                continue;
            }
            if (count < 0 && errno == EINTR)
                continue;
            break;
        }
        ShowChanges();
    }

    // Redraws the lines that changed, from the first one on, and follows the cursor.
    void ShowChanges()
    {
        const size_t first = m_screen.FirstChangedLine();
        const std::vector<std::string>& lines = m_screen.Lines();
        QTextDocument* document = m_text->document();
        if (first < lines.size()) {
            std::string changed;
            for (size_t i = first; i < lines.size(); ++i) {
                if (i > first)
                    changed += '\n';
                changed += lines[i];
            }
            QTextCursor cursor(document);
            const int blocks = document->blockCount();
            if (static_cast<int>(first) < blocks) {
                cursor.setPosition(document->findBlockByNumber(static_cast<int>(first)).position());
                cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            } else {
                cursor.movePosition(QTextCursor::End);
                changed.insert(0, static_cast<size_t>(static_cast<int>(first) - blocks + 1), '\n');
            }
            cursor.insertText(ToQString(std::string_view(changed)));
        }
        m_screen.MarkShown();
        const QTextBlock block = document->findBlockByNumber(static_cast<int>(m_screen.CursorLine()));
        QTextCursor at(block);
        at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                        std::min(static_cast<int>(m_screen.CursorColumn()), block.length() - 1));
        m_text->setTextCursor(at);
        m_text->ensureCursorVisible();
    }

    void CheckEnded()
    {
        if (m_pid <= 0)
            return;
        int status = 0;
        const pid_t ended = waitpid(m_pid, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR))
            return;
        m_pid = -1;
        m_exitCode = ended < 0 ? -1 : ExitCodeOf(status);
        // What the program wrote before it ended is still in its terminal.
        ReadOutput();
        accept();
    }

    void EndProgram()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_exitCode = ExitCodeOf(status);
        m_pid = -1;
    }

    QPlainTextEdit* m_text = nullptr;
    Terminal m_terminal;
    // Goes before the terminal whose master it watches.
    std::unique_ptr<QSocketNotifier> m_output;
    CConsoleScreen m_screen;
    pid_t m_pid = -1;
    int m_exitCode = -1;
};

} // namespace

int RunInConsoleWindow(const std::vector<std::string>& vector, QWidget* owner)
{
    if (vector.empty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return -1;
    ConsoleDialog window(vector.front(), owner ? owner : QApplication::activeWindow());
    if (!window.Start(vector))
        return -1;
    window.exec();
    return window.ExitCode();
}
