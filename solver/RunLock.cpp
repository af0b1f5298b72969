#include "solver/RunLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Rounds of opening and locking before a lock file that keeps being removed and made anew by
// other runs counts as held.
constexpr int LOCK_ROUNDS = 8;

} // namespace

CRunLock::~CRunLock()
{
    Release();
}

int CRunLock::Acquire(const std::string& baseName)
{
    Release();
    const std::string name = LockFileName(baseName);
    for (int round = 0; round < LOCK_ROUNDS; ++round) {
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0)
            return RUN_LOCK_NOT_MADE;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            return error == EWOULDBLOCK ? RUN_LOCK_HELD : RUN_LOCK_NOT_MADE;
        }
        // The run that held the lock removes its file before it lets the lock go: a lock taken on
        // a file that has lost its name in between claims nothing, and is taken again on the file
        // that now has the name.
        struct stat locked = {};
        struct stat named = {};
        if (fstat(fd, &locked) == 0 && stat(name.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
            locked.st_ino == named.st_ino) {
            m_fd = fd;
            m_name = name;
            return 0;
        }
        close(fd);
    }
    return RUN_LOCK_HELD;
}

void CRunLock::Release()
{
    if (m_fd < 0)
        return;
    // The name goes while the lock still stands, so that no other run locks the file it names.
    unlink(m_name.c_str());
    close(m_fd);
    m_fd = -1;
    m_name.clear();
}
