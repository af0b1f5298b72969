#include "model/FileReplace.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int ReplaceFileContents(const std::string& path, const std::string& text)
{
    // mkstemp makes a name no other writer holds, in the target's own folder so that the rename
    // stays on one file system.
    std::vector<char> name(path.begin(), path.end());
    for (char c : std::string(".XXXXXX"))
        name.push_back(c);
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return FILE_WRITE_OPEN_FAILED;
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        std::remove(name.data());
        return FILE_WRITE_OPEN_FAILED;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // A file made by mkstemp is private to its owner; the solver's files are ordinary ones.
    const mode_t mask = umask(0);
    umask(mask);
    const bool permitted = fchmod(fd, 0666 & ~mask) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !permitted || !closed) {
        std::remove(name.data());
        return written ? FILE_WRITE_CLOSE_FAILED : FILE_WRITE_FAILED;
    }
    if (std::rename(name.data(), path.c_str()) != 0) {
        std::remove(name.data());
        return FILE_WRITE_RENAME_FAILED;
    }
    return 0;
}
