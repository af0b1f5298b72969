#include "platform/ui/Help.h"

#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

CString Describe(DWORD dwData, UINT nCmd)
{
    CString text;
    text.Format("%s %lu", nCmd == HELP_FINDER ? "contents" : "context", static_cast<unsigned long>(dwData));
    return text;
}

} // namespace

TEST(HelpMessageService, AnswersEveryRequestWithAnInformationBoxWhileItIsInstalled)
{
    ScriptedMessageBoxes boxes;
    AfxWinHelp(12007, HELP_CONTEXT);
    EXPECT_TRUE(boxes.boxes.empty()) << "without a service a request is dropped";
    {
        CHelpMessageService help(Describe);
        EXPECT_EQ(GetHelpService(), &help);
        AfxWinHelp(12007, HELP_CONTEXT);
        AfxWinHelp(0, HELP_FINDER);
        ASSERT_EQ(boxes.boxes.size(), 2u);
        EXPECT_EQ(boxes.boxes[0].text, "context 12007");
        EXPECT_EQ(boxes.boxes[1].text, "contents 0");
        for (const auto& box : boxes.boxes)
            EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONINFORMATION));
    }
    EXPECT_EQ(GetHelpService(), nullptr);
}

TEST(HelpMessageService, PutsBackTheServiceItReplacedUnlessAnotherTookItsPlace)
{
    ScriptedMessageBoxes boxes;
    CHelpMessageService outer(Describe);
    {
        CHelpMessageService inner([](DWORD, UINT) { return CString("inner"); });
        AfxWinHelp(0, HELP_FINDER);
    }
    EXPECT_EQ(GetHelpService(), &outer);
    // A service installed over one that goes first keeps its place.
    auto first = std::make_unique<CHelpMessageService>(Describe);
    CHelpMessageService second([](DWORD, UINT) { return CString("second"); });
    first.reset();
    EXPECT_EQ(GetHelpService(), &second);
    AfxWinHelp(0, HELP_FINDER);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, "inner");
    EXPECT_EQ(boxes.boxes[1].text, "second");
    SetHelpService(&outer);
}
