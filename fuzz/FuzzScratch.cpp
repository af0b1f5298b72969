/*
 * Gives a fuzzing process its scratch folder and input files, and aborts it when one of these
 * cannot be made or a checked property fails. The first request for the folder creates it and
 * registers its removal at exit. An abort skips the exit handlers, so the folder stays on disk
 * with the input that caused it.
 */
#include "fuzz/FuzzScratch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

std::string MakeFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pavelto-fuzz-XXXXXX").string();
    // mkdtemp writes the final name over the six X's, so it needs the string's own writable
    // buffer.
    if (!mkdtemp(pattern.data())) {
        std::perror("pavelto fuzz: cannot make a scratch folder");
        std::abort();
    }
    return pattern;
}

std::string& Folder()
{
    static std::string folder = MakeFolder();
    return folder;
}

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

} // namespace

const std::string& FuzzFolder()
{
    // Registered after the folder's name is made, so that the removal runs before the name goes.
    static const bool registered = (Folder(), std::atexit(RemoveFolder) == 0);
    (void)registered;
    return Folder();
}

std::string PutFuzzFile(const char* name, const uint8_t* data, size_t size)
{
    std::string path = FuzzFolder() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && (size == 0 || std::fwrite(data, 1, size, file) == size);
    // fclose flushes buffered bytes, so a full disk may show only here; the file is closed even
    // after a short write.
    if (file)
        written = std::fclose(file) == 0 && written;
    if (!written) {
        std::perror("pavelto fuzz: cannot write the input file");
        std::abort();
    }
    return path;
}

void SilenceStandardOutput()
{
    if (!std::freopen("/dev/null", "w", stdout))
        std::perror("pavelto fuzz: standard output stays open");
}

void FuzzCheck(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "pavelto fuzz: broken promise: %s\n", what);
    std::abort();
}
