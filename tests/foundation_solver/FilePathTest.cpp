#include "foundation/FilePath.h"

#include <gtest/gtest.h>

// The solver's build parses through Parse (it has no constructor from a path).
TEST(SolverFilePathTest, ParseSplitsAPath)
{
    CFilePath p;
    p.Parse(CTextString("  /tmp/run.1/sample1.par "));
    EXPECT_STREQ(p.GetFullPath().GetText(), "/tmp/run.1/sample1.par");
    EXPECT_STREQ(p.GetDirectory().GetText(), "/tmp/run.1/");
    EXPECT_STREQ(p.GetName().GetText(), "sample1");
    EXPECT_STREQ(p.GetExtension().GetText(), "par");

    p.Parse(CTextString("sample1"));
    EXPECT_STREQ(p.GetDirectory().GetText(), "");
    EXPECT_STREQ(p.GetName().GetText(), "sample1");
    EXPECT_STREQ(p.GetExtension().GetText(), "");
}
