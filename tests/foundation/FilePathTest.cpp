/*
 * Checks how CFilePath cuts a path into its parts. One table of paths and expected parts serves
 * both new objects and an object parsed repeatedly, with ExpectParts comparing six results for
 * each row. The remaining tests join directory and name again and try parts of tens of thousands
 * of characters.
 */
#include "foundation/FilePath.h"

#include <gtest/gtest.h>

#include <string>

// Reads the two parts that have no getter.
struct FilePathParts {
    // The text is copied into a std::string, so EXPECT_EQ can compare it with a C string by
    // content.
    static std::string Drive(const CFilePath& p) { return p.m_drive.GetText(); }
    static std::string DirectoryWithoutDrive(const CFilePath& p) { return p.m_directoryWithoutDrive.GetText(); }
};

namespace {

// The full path can differ from the input: surrounding blanks go, and so does one final dot, which
// turns "model.." into "model.".
struct Case {
    const char* path;
    const char* fullPath;
    const char* directory;
    const char* name;
    const char* extension;
    const char* drive;
    const char* directoryWithoutDrive;
};

// A directory keeps its final separator, and the name ends at the first dot after it: "x.y.z"
// gives "x" and "y.z", while dots in folder names do not count. "C:" alone is a name without a
// drive, but "C:a.txt" has the drive "C:" and still the name "C:a".
const Case CASES[] = {
    {"C:\\Data\\model.pvx", "C:\\Data\\model.pvx", "C:\\Data\\", "model", "pvx", "C:", "\\Data\\"},
    {"  C:\\Data\\model.pvx  ", "C:\\Data\\model.pvx", "C:\\Data\\", "model", "pvx", "C:", "\\Data\\"},
    {"C:\\Data.old\\model", "C:\\Data.old\\model", "C:\\Data.old\\", "model", "", "C:", "\\Data.old\\"},
    {"C:\\r2.0\\x.y.z", "C:\\r2.0\\x.y.z", "C:\\r2.0\\", "x", "y.z", "C:", "\\r2.0\\"},
    {"a.tar.gz", "a.tar.gz", "", "a", "tar.gz", "", ""},
    {"model.", "model", "", "model", "", "", ""},
    {"model..", "model.", "", "model", "", "", ""},
    {"sample1", "sample1", "", "sample1", "", "", ""},
    {"C:", "C:", "", "C:", "", "", ""},
    {"C:a.txt", "C:a.txt", "", "C:a", "txt", "C:", ""},
    {"\\\\server\\share\\f.txt", "\\\\server\\share\\f.txt", "\\\\server\\share\\", "f", "txt", "", "\\\\server\\share\\"},
    {"", "", "", "", "", "", ""},
    {"D:\\dir\\", "D:\\dir\\", "D:\\dir\\", "", "", "D:", "\\dir\\"},
    {"\\.profile", "\\.profile", "\\", "", "profile", "", "\\"},
    // '/' separates folders as '\' does; the last separator of either kind counts.
    {"/home/u/v1.2/wall.pvx", "/home/u/v1.2/wall.pvx", "/home/u/v1.2/", "wall", "pvx", "", "/home/u/v1.2/"},
    {"/home/u/v1.2/wall", "/home/u/v1.2/wall", "/home/u/v1.2/", "wall", "", "", "/home/u/v1.2/"},
    {"C:\\a.b/c\\d.e", "C:\\a.b/c\\d.e", "C:\\a.b/c\\", "d", "e", "C:", "\\a.b/c\\"},
    {"C:/a\\b.c/d", "C:/a\\b.c/d", "C:/a\\b.c/", "d", "", "C:", "/a\\b.c/"},
    {"./sample1", "./sample1", "./", "sample1", "", "", "./"},
    {"../x.don", "../x.don", "../", "x", "don", "", "../"},
};

void ExpectParts(const CFilePath& p, const Case& c)
{
    // The quotes in the message make leading blanks and an empty path visible when a row fails.
    EXPECT_STREQ(p.GetFullPath().GetText(), c.fullPath) << "'" << c.path << "'";
    EXPECT_STREQ(p.GetDirectory().GetText(), c.directory) << "'" << c.path << "'";
    EXPECT_STREQ(p.GetName().GetText(), c.name) << "'" << c.path << "'";
    EXPECT_STREQ(p.GetExtension().GetText(), c.extension) << "'" << c.path << "'";
    EXPECT_EQ(FilePathParts::Drive(p), c.drive) << "'" << c.path << "'";
    EXPECT_EQ(FilePathParts::DirectoryWithoutDrive(p), c.directoryWithoutDrive) << "'" << c.path << "'";
}

TEST(FilePathTest, SplitsIntoItsParts)
{
    for (const Case& c : CASES)
        ExpectParts(CFilePath(CTextString(c.path)), c);
}

// One object parsed again and again: every part follows the latest path, none keeps a piece of
// an earlier one.
TEST(FilePathTest, ParseRecomputesEveryPart)
{
    CFilePath p;
    // Row 11 is the empty path. It is picked by number, so a row inserted before it would break
    // this check.
    ExpectParts(p, CASES[11]); // a new object is all empty
    for (const Case& c : CASES)
        p.Parse(CTextString(c.path));
    // The last path has no drive, so a drive left over from an earlier row would show here.
    ExpectParts(p, CASES[std::size(CASES) - 1]);
    for (const Case& c : CASES) {
        // This path fills every part, so each part that the next path lacks has to be cleared and
        // not just left alone.
        p.Parse(CTextString("Z:\\long\\folder.name\\previous.file.ext"));
        p.Parse(CTextString(c.path));
        ExpectParts(p, c);
    }
}

// The base path of the solver's files is the directory followed by the name.
TEST(FilePathTest, BasePathOfADocument)
{
    CFilePath p(CTextString("/home/u/projets/mur 1.pvx"));
    EXPECT_STREQ((p.GetDirectory() + p.GetName()).GetText(), "/home/u/projets/mur 1");
}

TEST(FilePathTest, LongPathsKeepEveryCharacter)
{
    // Both lengths exceed 32767, so a signed 16-bit length could not hold them.
    std::string folder = "/" + std::string(40000, 'd') + "/";
    std::string name(33000, 'n');
    CFilePath p(CTextString((folder + name + ".ext").c_str()));
    EXPECT_EQ(std::string(p.GetDirectory().GetText()), folder);
    EXPECT_EQ(std::string(p.GetName().GetText()), name);
    EXPECT_STREQ(p.GetExtension().GetText(), "ext");

    // Without a folder the first dot splits the text in the middle, which makes the extension the
    // long part as well.
    CFilePath q(CTextString((name + "." + name).c_str()));
    EXPECT_EQ(std::string(q.GetExtension().GetText()), name);
}

} // namespace
