// Dravon started as a process of its own in a folder, for the tests of runs that overlap or are
// killed: its arguments as a vector, standard input and output on /dev/null; the test waits for
// it or kills it. A process still running when the object goes is killed.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

class CDravonProcess
{
  public:
    CDravonProcess(const std::filesystem::path& folder, int mode, const std::string& base = "sample1")
    {
        const std::string folderText = folder.string();
        const std::string modeText = std::to_string(mode);
        m_pid = fork();
        if (m_pid == 0) {
            const int null = open("/dev/null", O_RDWR);
            if (null < 0 || chdir(folderText.c_str()) != 0)
                _exit(127);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            execl(DRAVON_EXE, DRAVON_EXE, modeText.c_str(), "0", base.c_str(), base.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~CDravonProcess()
    {
        if (m_pid > 0 && !m_ended) {
            kill(m_pid, SIGKILL);
            Wait();
        }
    }
    CDravonProcess(const CDravonProcess&) = delete;
    CDravonProcess& operator=(const CDravonProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    // Whether the process is still running (it is reaped when it has ended).
    bool Running()
    {
        if (m_pid <= 0 || m_ended)
            return false;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_ended = true;
            m_status = status;
        }
        return !m_ended;
    }
    void Kill()
    {
        if (m_pid > 0 && !m_ended)
            kill(m_pid, SIGKILL);
    }
    // The exit status, or -1 when the process ended by a signal.
    int Wait()
    {
        if (m_pid <= 0)
            return -1;
        if (!m_ended) {
            while (waitpid(m_pid, &m_status, 0) < 0 && errno == EINTR) {
            }
            m_ended = true;
        }
        return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : -1;
    }

  private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
};
