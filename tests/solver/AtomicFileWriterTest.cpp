#include "solver/files/AtomicFileWriter.h"

#include "common/FileSizeLimit.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace
{

namespace fs = std::filesystem;

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool IsCharacterDevice(const char* path)
{
    struct stat info = {};
    return lstat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

} // namespace

TEST(AtomicFileWriter, AFileTakesItsNameOnlyOnceItIsWhole)
{
    CTestFolder folder("atomic");
    const std::string name = folder.File("sample1.msh");
    Put(name, "older\n");
    {
        CAtomicFileWriter file(name.c_str());
        ASSERT_TRUE(file.IsGood());
        file.Write("first half\n");
        // A reader meanwhile finds the file as it was, and the new one under its temporary name.
        EXPECT_EQ(Read(name), "older\n");
        EXPECT_TRUE(fs::exists(CAtomicFileWriter::TemporaryName(name)));
        file.Write("second half\n");
        ASSERT_TRUE(file.Commit());
    }
    EXPECT_EQ(Read(name), "first half\nsecond half\n");
    EXPECT_FALSE(fs::exists(CAtomicFileWriter::TemporaryName(name)));
    // The next writing of the file replaces it in the same way.
    ASSERT_TRUE(WriteFileAtomically(name.c_str(), "again\n"));
    EXPECT_EQ(Read(name), "again\n");
}

TEST(AtomicFileWriter, AFileThatIsNotWrittenWholeLeavesNothingOfIt)
{
    CTestFolder folder("atomic");
    const std::string name = folder.File("sample1.mtS");
    const std::string temporary = CAtomicFileWriter::TemporaryName(name);
    struct Case {
        const char* name;
        bool older; // a file of an earlier run under the name
        rlim_t sizeLimit;
        bool commit;
    };
    const Case cases[] = {
        {"given up before its end", false, RLIM_INFINITY, false},
        {"given up, with an older file", true, RLIM_INFINITY, false},
        {"a disk that takes only a few bytes", false, 8, true},
        {"a disk that takes only a few bytes, with an older file", true, 8, true},
    };
    for (const Case& c : cases) {
        fs::remove(name);
        if (c.older)
            Put(name, "older\n");
        {
            const std::string text(4096, 'x');
            CAtomicFileWriter file(name.c_str());
            {
                FileSizeLimit limit(c.sizeLimit);
                file.Write(text);
                if (c.commit) {
                    EXPECT_FALSE(file.Commit()) << c.name;
                }
            }
        }
        EXPECT_FALSE(fs::exists(temporary)) << c.name;
        if (c.older) {
            EXPECT_EQ(Read(name), "older\n") << c.name;
        } else {
            EXPECT_FALSE(fs::exists(name)) << c.name;
        }
    }
    // No folder to make it in.
    EXPECT_FALSE(WriteFileAtomically(folder.File("missing/sample1.mtS").c_str(), "x\n"));
    EXPECT_FALSE(fs::exists(folder.File("missing")));
}

TEST(AtomicFileWriter, ATemporaryLeftByAKilledRunIsReplacedNotWrittenThrough)
{
    CTestFolder folder("atomic");
    const std::string name = folder.File("sample1.val");
    const std::string temporary = CAtomicFileWriter::TemporaryName(name);
    // What a killed run left, or a link that would lead the writing elsewhere.
    const std::string elsewhere = folder.File("elsewhere");
    Put(elsewhere, "not a result\n");
    fs::create_symlink(elsewhere, temporary);
    ASSERT_TRUE(WriteFileAtomically(name.c_str(), "values\n"));
    EXPECT_EQ(Read(name), "values\n");
    EXPECT_EQ(Read(elsewhere), "not a result\n");
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::is_symlink(temporary));
}

// A name that holds a device keeps it: the file is written through, never renamed over it.
TEST(AtomicFileWriter, ADeviceIsWrittenThroughAndStaysADevice)
{
    if (!IsCharacterDevice("/dev/null") || !IsCharacterDevice("/dev/full"))
        GTEST_SKIP() << "no devices";
    EXPECT_TRUE(WriteFileAtomically("/dev/null", "x\n"));
    EXPECT_FALSE(WriteFileAtomically("/dev/full", "x\n"));
    EXPECT_TRUE(IsCharacterDevice("/dev/null"));
    EXPECT_TRUE(IsCharacterDevice("/dev/full"));
    EXPECT_FALSE(fs::exists(CAtomicFileWriter::TemporaryName("/dev/full")));
    // Through a link, the link goes when the write fails, and the device stays.
    CTestFolder folder("atomic");
    const std::string link = folder.File("sample1.msh");
    fs::create_symlink("/dev/full", link);
    EXPECT_FALSE(WriteFileAtomically(link.c_str(), "x\n"));
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_TRUE(IsCharacterDevice("/dev/full"));
}
