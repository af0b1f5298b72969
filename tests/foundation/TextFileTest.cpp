/*
 * Checks reading a text file line by line, writing one in a single call, and writing one in pieces
 * through CTextFileWriter. Scratch files supply the bytes and show what reached the disk. The
 * write tests care most about failure: an error may appear at the open, during a write or only at
 * the flush, and the final answer has to be false in each case.
 */
#include "foundation/TextFile.h"

#include "common/ScratchFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty list here, the same as an empty file, so the test
// for a missing file asks the reader itself.
std::vector<std::string> AllLines(const char* path)
{
    CTextLineReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(TextLineReader, ReadsLineEndsOfBothKindsAndALastLineWithoutEnd)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"lf", "a\nbc\n", {"a", "bc"}},
        {"crlf", "a\r\nbc\r\n", {"a", "bc"}},
        {"mixed", "a\r\nbc\nd", {"a", "bc", "d"}},
        {"empty lines kept", "\n\r\nx\n", {"", "", "x"}},
        {"empty file", "", {}},
        {"inner cr kept", "a\rb\n", {"a\rb"}},
    };
    CScratchFile file("lines");
    for (const Case& c : cases) {
        // The scratch file is reused, and each row expects its own bytes alone, with nothing left
        // from the row before.
        file.Put(c.bytes);
        EXPECT_EQ(AllLines(file.Path()), c.lines) << c.name;
    }
}

TEST(TextLineReader, HandsOutALongLineWhole)
{
    CScratchFile file("long");
    std::string longLine(100000, 'x');
    // The carriage return comes after 100000 characters and must still be removed as part of the
    // line end.
    file.Put(longLine + "\r\nend\n");
    EXPECT_EQ(AllLines(file.Path()), (std::vector<std::string>{longLine, "end"}));
}

TEST(TextLineReader, MissingFileIsNotOpenAndHasNoLines)
{
    CScratchFile file("missing");
    CTextLineReader reader(file.Path());
    EXPECT_FALSE(reader.IsOpen());
    std::string line;
    EXPECT_FALSE(reader.ReadLine(line));
}

TEST(WriteTextFile, WritesEveryByteAndReplacesOldContent)
{
    CScratchFile file("write");
    file.Put("old content that is longer\n");
    ASSERT_TRUE(WriteTextFile(file.Path(), "new\n"));
    EXPECT_EQ(file.Get(), "new\n");
}

TEST(WriteTextFile, AnswersFailureWhenOpeningOrWritingFails)
{
    // Nothing is put under this name, so the path built below it has no folder to be created in.
    CScratchFile folder("nofolder");
    std::string inMissingFolder = std::string(folder.Path()) + "/file.txt";
    EXPECT_FALSE(WriteTextFile(inMissingFolder.c_str(), "x\n"));
    EXPECT_FALSE(WriteTextFile(nullptr, "x\n"));
    // A full device accepts the open and fails only when the bytes are flushed.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_FALSE(WriteTextFile("/dev/full", "x\n"));
        // The two-byte text and the long one cover an error that shows only at the flush and one
        // that can come while bytes are still being written.
        EXPECT_FALSE(WriteTextFile("/dev/full", std::string(100000, 'x')));
    }
}

TEST(TextFileWriter, WritesThePiecesInOrderAndAnswersAtTheClose)
{
    CScratchFile file("stream");
    file.Put("old content that is longer than the new\n");
    CTextFileWriter writer(file.Path());
    ASSERT_TRUE(writer.IsGood());
    writer.Write("first ");
    writer.Write(std::string("line\n"));
    // A piece of length 0 must neither add bytes nor count as a failure.
    writer.Write("", 0);
    writer.Write(std::string(70000, 'y'));
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(file.Get(), "first line\n" + std::string(70000, 'y'));
    // A second close has no file to answer for.
    EXPECT_FALSE(writer.Close());
}

TEST(TextFileWriter, AFailureSticksUntilTheClose)
{
    CScratchFile folder("nostreamfolder");
    CTextFileWriter missing((std::string(folder.Path()) + "/file.txt").c_str());
    EXPECT_FALSE(missing.IsOpen());
    missing.Write("x\n");
    EXPECT_FALSE(missing.Close());
    CTextFileWriter unnamed(nullptr);
    EXPECT_FALSE(unnamed.IsGood());
    EXPECT_FALSE(unnamed.Close());
    // More than stdio's buffer: the device refuses it before the close, and nothing after that
    // is taken for written.
    if (std::filesystem::exists("/dev/full")) {
        CTextFileWriter full("/dev/full");
        ASSERT_TRUE(full.IsOpen());
        full.Write(std::string(1 << 20, 'x'));
        EXPECT_FALSE(full.IsGood());
        // This write follows a failed one; the close must still answer for the earlier loss.
        full.Write("y\n");
        EXPECT_FALSE(full.Close());
    }
}
