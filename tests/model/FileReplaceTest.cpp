// Replacing a file whole: through symbolic links the real file is written and the links stay, the
// replaced file keeps its permissions, a write that fails leaves the old file and no temporary, and
// a save removes the temporary that a killed save of the same file left, and nothing else.
#include "model/FileReplace.h"
#include "common/FileSizeLimit.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

mode_t ModeOf(const fs::path& path)
{
    struct stat info = {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Every entry of the folders below root (links not followed), so that a temporary left anywhere
// shows.
std::set<std::string> Entries(const fs::path& root)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        names.insert(entry.path().lexically_relative(root).string());
    return names;
}

// The layouts a save may meet. Each row makes its files under the folder and names the path the
// writer is given, the file the bytes must reach, the links that must stay links to their old
// targets, and the mode the file must have afterwards (0: that of an ordinary new file).
struct Layout {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* path;
    const char* file;
    std::vector<std::pair<const char*, const char*>> links;
    mode_t mode;
};

std::vector<Layout> Layouts()
{
    return {
        {"a new file", [](const fs::path&) {}, "mur.pvx", "mur.pvx", {}, 0},
        {"a private file",
         [](const fs::path& d) {
             WriteFile(d / "mur.pvx", "ancien\n");
             fs::permissions(d / "mur.pvx", static_cast<fs::perms>(0600));
         },
         "mur.pvx",
         "mur.pvx",
         {},
         0600},
        {"a file shared with its group",
         [](const fs::path& d) {
             WriteFile(d / "mur.pvx", "ancien\n");
             fs::permissions(d / "mur.pvx", static_cast<fs::perms>(0640));
         },
         "mur.pvx",
         "mur.pvx",
         {},
         0640},
        {"a link by absolute path to a private file",
         [](const fs::path& d) {
             fs::create_directory(d / "projets");
             WriteFile(d / "projets" / "mur.pvx", "ancien\n");
             fs::permissions(d / "projets" / "mur.pvx", static_cast<fs::perms>(0600));
             fs::create_symlink(d / "projets" / "mur.pvx", d / "lien.pvx");
         },
         "lien.pvx",
         "projets/mur.pvx",
         {{"lien.pvx", nullptr}},
         0600},
        {"a relative link into another folder",
         [](const fs::path& d) {
             fs::create_directories(d / "a");
             fs::create_directories(d / "b");
             WriteFile(d / "b" / "mur.pvx", "ancien\n");
             fs::permissions(d / "b" / "mur.pvx", static_cast<fs::perms>(0604));
             fs::create_symlink("../b/mur.pvx", d / "a" / "lien.pvx");
         },
         "a/lien.pvx",
         "b/mur.pvx",
         {{"a/lien.pvx", "../b/mur.pvx"}},
         0604},
        {"a chain of two links",
         [](const fs::path& d) {
             fs::create_directory(d / "b");
             WriteFile(d / "b" / "mur.pvx", "ancien\n");
             fs::permissions(d / "b" / "mur.pvx", static_cast<fs::perms>(0600));
             fs::create_symlink("b/mur.pvx", d / "second.pvx");
             fs::create_symlink("second.pvx", d / "premier.pvx");
         },
         "premier.pvx",
         "b/mur.pvx",
         {{"premier.pvx", "second.pvx"}, {"second.pvx", "b/mur.pvx"}},
         0600},
        {"a link whose file does not exist yet",
         [](const fs::path& d) { fs::create_symlink("nouveau.pvx", d / "lien.pvx"); },
         "lien.pvx",
         "nouveau.pvx",
         {{"lien.pvx", "nouveau.pvx"}},
         0},
    };
}

TEST(FileReplace, TheBytesReachTheRealFileWithItsPermissions)
{
    for (const Layout& layout : Layouts()) {
        CTestFolder folder;
        layout.make(folder.Path());
        const std::set<std::string> before = Entries(folder.Path());
        ASSERT_EQ(ReplaceFileContents((folder.Path() / layout.path).string(), "nouveau\n"), 0) << layout.name;
        EXPECT_EQ(ReadFile(folder.Path() / layout.file), "nouveau\n") << layout.name;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.Path() / layout.file))) << layout.name;
        EXPECT_EQ(ModeOf(folder.Path() / layout.file), layout.mode ? layout.mode : NewFileMode()) << layout.name;
        for (const auto& [link, target] : layout.links) {
            ASSERT_TRUE(fs::is_symlink(fs::symlink_status(folder.Path() / link))) << layout.name << ": " << link;
            if (target) {
                EXPECT_EQ(fs::read_symlink(folder.Path() / link), fs::path(target)) << layout.name << ": " << link;
            }
        }
        // Nothing but the file itself, when it is new, has come.
        std::set<std::string> expected = before;
        expected.insert(layout.file);
        EXPECT_EQ(Entries(folder.Path()), expected) << layout.name;
    }
}

TEST(FileReplace, AFailedWriteLeavesTheRealFileAndTheLinkAsTheyWere)
{
    for (const Layout& layout : Layouts()) {
        CTestFolder folder;
        layout.make(folder.Path());
        const bool existed = fs::exists(folder.Path() / layout.file);
        const std::set<std::string> before = Entries(folder.Path());
        {
            FileSizeLimit limit(4);
            EXPECT_EQ(ReplaceFileContents((folder.Path() / layout.path).string(), "bien plus long que quatre\n"),
                      FILE_WRITE_FAILED)
                << layout.name;
        }
        EXPECT_EQ(Entries(folder.Path()), before) << layout.name << ": no temporary left, nothing made";
        if (existed) {
            EXPECT_EQ(ReadFile(folder.Path() / layout.file), "ancien\n") << layout.name;
            EXPECT_EQ(ModeOf(folder.Path() / layout.file), layout.mode) << layout.name;
        }
        for (const auto& [link, target] : layout.links)
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.Path() / link))) << layout.name << ": " << link;
    }
}

TEST(FileReplace, ALoopOfLinksIsRefused)
{
    CTestFolder folder;
    fs::create_symlink("b.pvx", folder.Path() / "a.pvx");
    fs::create_symlink("a.pvx", folder.Path() / "b.pvx");
    EXPECT_EQ(ReplaceFileContents((folder.Path() / "a.pvx").string(), "x\n"), FILE_WRITE_OPEN_FAILED);
    EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"a.pvx", "b.pvx"}));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.Path() / "a.pvx")));
}

} // namespace

namespace
{

// A save killed by the system in the middle of writing: the file-size limit's signal ends the
// process, as a kill or a crash would, before its rename. The temporary it leaves is returned.
fs::path KilledSave(const fs::path& target, const fs::path& folder)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit = {};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 10;
        setrlimit(RLIMIT_FSIZE, &limit);
        ReplaceFileContents(target.string(), std::string(100000, 'x'));
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the save was to be killed";
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (IsReplacementTemporaryName(target.filename().string(), entry.path().filename().string()))
            return entry.path();
    }
    return {};
}

void SetAge(const fs::path& path, std::chrono::seconds age)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

} // namespace

TEST(FileReplace, ASaveRemovesTheTemporaryThatAKilledSaveLeft)
{
    CTestFolder folder;
    const fs::path target = folder.Path() / "mur.pvx";
    WriteFile(target, "ancien\n");
    const fs::path left = KilledSave(target, folder.Path());
    ASSERT_FALSE(left.empty()) << "the killed save left its temporary";
    EXPECT_EQ(ReadFile(target), "ancien\n") << "the killed save did not touch the document";

    ASSERT_EQ(ReplaceFileContents(target.string(), "nouveau\n"), 0);
    EXPECT_EQ(ReadFile(target), "nouveau\n");
    EXPECT_EQ(Entries(folder.Path()), (std::set<std::string>{"mur.pvx"}));
}

TEST(FileReplace, ASaveLeavesWhatIsNotALeftTemporaryOfItsTarget)
{
    using namespace std::chrono_literals;
    CTestFolder folder;
    const fs::path d = folder.Path();
    WriteFile(d / "mur.pvx", "ancien\n");
    // The user's files and those of other documents, all old.
    for (const char* name : {"mur.pvx.backup", "mur.pvx.tmp-a1B2c3", ".autre.pvx.tmp-a1B2c3", ".mur.pvx.tmp-a1B2",
                             ".mur.pvx.tmp-a1B2c3d"}) {
        WriteFile(d / name, "autre\n");
        SetAge(d / name, 1h);
    }
    // Of the temporaries' own pattern: a folder, a link, a temporary newer than the save, and one
    // that a save running beside this one holds.
    fs::create_directory(d / ".mur.pvx.tmp-folder");
    SetAge(d / ".mur.pvx.tmp-folder", 1h);
    fs::create_symlink("mur.pvx", d / ".mur.pvx.tmp-symlnk");
    WriteFile(d / ".mur.pvx.tmp-future", "plus tard\n");
    fs::last_write_time(d / ".mur.pvx.tmp-future", fs::file_time_type::clock::now() + 1h);
    WriteFile(d / ".mur.pvx.tmp-inUse1", "en cours\n");
    SetAge(d / ".mur.pvx.tmp-inUse1", 1h);
    const int held = open((d / ".mur.pvx.tmp-inUse1").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // And one a killed save left, which goes.
    WriteFile(d / ".mur.pvx.tmp-X9y8Z7", "anc");
    SetAge(d / ".mur.pvx.tmp-X9y8Z7", 1h);

    std::set<std::string> expected = Entries(d);
    expected.erase(".mur.pvx.tmp-X9y8Z7");
    ASSERT_EQ(ReplaceFileContents((d / "mur.pvx").string(), "nouveau\n"), 0);
    close(held);
    EXPECT_EQ(Entries(d), expected);
    EXPECT_EQ(ReadFile(d / "mur.pvx"), "nouveau\n");
    EXPECT_EQ(ReadFile(d / ".mur.pvx.tmp-inUse1"), "en cours\n");
}

TEST(FileReplace, TheTemporariesOfATargetAreNamedAfterIt)
{
    struct Case {
        const char* name;
        bool temporary;
    } cases[] = {
        {".mur.pvx.tmp-a1B2c3", true}, {".mur.pvx.tmp-XXXXXX", true},   {"mur.pvx.tmp-a1B2c3", false},
        {".mur.pvx.tmp-a1B2c", false}, {".mur.pvx.tmp-a1B2c3.", false}, {".mur.pvx.tmp-a1 2c3", false},
        {".mur.pvxtmp-a1B2c3", false}, {".Mur.pvx.tmp-a1B2c3", false},  {"mur.pvx.a1B2c3", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsReplacementTemporaryName("mur.pvx", c.name), c.temporary) << c.name;
}
