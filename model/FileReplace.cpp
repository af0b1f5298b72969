#include "model/FileReplace.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

// As many links as the system itself follows before it calls the chain a loop.
constexpr int LINK_FOLLOW_LIMIT = 40;

// The temporary of a save: ".<name>" + TEMPORARY_INFIX + the six characters mkstemp chooses.
constexpr const char* TEMPORARY_INFIX = ".tmp-";
constexpr size_t TEMPORARY_RANDOM_CHARS = 6;

// The folder part of a path, with its separator ("" for a bare name).
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The part of a path after its last separator.
std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder to open for a path's folder part ("" is the current folder).
std::string OpenableFolder(const std::string& folder)
{
    return folder.empty() ? std::string(".") : folder;
}

bool OlderThan(const struct stat& info, const timespec& moment)
{
    return info.st_mtim.tv_sec < moment.tv_sec ||
           (info.st_mtim.tv_sec == moment.tv_sec && info.st_mtim.tv_nsec < moment.tv_nsec);
}

// Removes the temporaries that earlier saves of the target left beside it, killed before their
// rename: files of the temporaries' name pattern, regular, of this user, last written before this
// save began and locked by no save that is still running. A save holds the lock on its temporary
// from its creation to its rename, so a save that runs beside this one keeps its own.
void RemoveStaleTemporaries(const std::string& target, const timespec& saveStart)
{
    const std::string folder = FolderOf(target);
    const std::string targetName = NameOf(target);
    DIR* dir = opendir(OpenableFolder(folder).c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsReplacementTemporaryName(targetName, name))
            continue;
        const std::string path = folder + name;
        // Not through a link, and without waiting on a special file that bears the name.
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat info = {};
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() && OlderThan(info, saveStart) &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
}

// Flushes the folder's entries to the disk, so that a rename in it survives a power failure. A
// folder that cannot be opened for it, or a file system that does not flush folders, leaves
// nothing to do; an error of the disk is reported.
bool SyncFolder(const std::string& folder)
{
    const int fd = open(OpenableFolder(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool synced = fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == EROFS;
    close(fd);
    return synced;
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

bool IsReplacementTemporaryName(const std::string& targetName, const std::string& name)
{
    const std::string prefix = "." + targetName + TEMPORARY_INFIX;
    if (name.size() != prefix.size() + TEMPORARY_RANDOM_CHARS || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

int ReplaceFileContents(const std::string& path, const std::string& text)
{
    timespec saveStart = {};
    clock_gettime(CLOCK_REALTIME, &saveStart);
    std::string target;
    if (!ResolveLinks(path, target))
        return FILE_WRITE_OPEN_FAILED;
    RemoveStaleTemporaries(target, saveStart);
    // mkstemp makes a name no other writer holds, in the target's own folder so that the rename
    // stays on one file system.
    const std::string pattern =
        FolderOf(target) + "." + NameOf(target) + TEMPORARY_INFIX + std::string(TEMPORARY_RANDOM_CHARS, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return FILE_WRITE_OPEN_FAILED;
    // The lock lives on its own descriptor of the file, so that it is held until the rename,
    // whatever closing the stream does: a save that starts meanwhile leaves this temporary alone.
    const int lock = dup(fd);
    if (lock >= 0)
        flock(lock, LOCK_EX | LOCK_NB);
    const auto giveUp = [&](int code) {
        std::remove(name.data());
        if (lock >= 0)
            close(lock);
        return code;
    };
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        return giveUp(FILE_WRITE_OPEN_FAILED);
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // A file made by mkstemp is private to its owner (0600): the replacement takes the
    // permissions the target had, so that a shared document stays shared and a private one
    // private.
    const bool permitted = fchmod(fd, ReplacementMode(target)) == 0;
    // On the disk before it takes the target's name: renamed first, a power failure could leave
    // the name on an empty file.
    const bool synced = written && fsync(fd) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !synced)
        return giveUp(FILE_WRITE_FAILED);
    if (!permitted || !closed)
        return giveUp(FILE_WRITE_CLOSE_FAILED);
    if (std::rename(name.data(), target.c_str()) != 0)
        return giveUp(FILE_WRITE_RENAME_FAILED);
    if (lock >= 0)
        close(lock);
    return SyncFolder(FolderOf(target)) ? 0 : FILE_WRITE_FOLDER_SYNC_FAILED;
}
