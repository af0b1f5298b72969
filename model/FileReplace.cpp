#include "model/FileReplace.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// As many links as the system itself follows before it calls the chain a loop.
constexpr int LINK_FOLLOW_LIMIT = 40;

// The folder part of a path, with its separator ("" for a bare name).
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that a write to path lands on: path itself, or the end of the chain of symbolic links
// that starts there (which need not exist yet: a write through a dangling link makes it). Renaming
// over the link itself would turn it into a plain file and leave the real file as it was. False
// for a chain that loops or a link that cannot be read.
bool ResolveLinks(const std::string& path, std::string& target)
{
    std::string at = path;
    for (int i = 0; i < LINK_FOLLOW_LIMIT; ++i) {
        struct stat info = {};
        if (lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            target = at;
            return true;
        }
        std::vector<char> buffer(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t length = readlink(at.c_str(), buffer.data(), buffer.size());
        if (length < 0 || static_cast<size_t>(length) >= buffer.size())
            return false;
        const std::string next(buffer.data(), static_cast<size_t>(length));
        // A relative link is read from the folder that holds it.
        at = !next.empty() && next[0] == '/' ? next : FolderOf(at) + next;
    }
    return false;
}

// The permissions the new file gets: those of the file it replaces, or an ordinary new file's.
mode_t ReplacementMode(const std::string& target)
{
    struct stat info = {};
    if (stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

int ReplaceFileContents(const std::string& path, const std::string& text)
{
    std::string target;
    if (!ResolveLinks(path, target))
        return FILE_WRITE_OPEN_FAILED;
    // mkstemp makes a name no other writer holds, in the target's own folder so that the rename
    // stays on one file system.
    std::vector<char> name(target.begin(), target.end());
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
    // A file made by mkstemp is private to its owner (0600): the replacement takes the
    // permissions the target had, so that a shared document stays shared and a private one
    // private.
    const bool permitted = fchmod(fd, ReplacementMode(target)) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !permitted || !closed) {
        std::remove(name.data());
        return written ? FILE_WRITE_CLOSE_FAILED : FILE_WRITE_FAILED;
    }
    if (std::rename(name.data(), target.c_str()) != 0) {
        std::remove(name.data());
        return FILE_WRITE_RENAME_FAILED;
    }
    return 0;
}
