/*
 * Checks which help service answers a request and what it shows. Requests made with AfxWinHelp go
 * to the installed CHelpMessageService, whose function turns them into a text, and the text ends
 * in a message box that ScriptedMessageBoxes records. Services install themselves when constructed
 * and step back when destroyed, so the order of lifetimes is what the tests vary.
 */
#include "platform/ui/Help.h"

#include "platform/ui/Dialog.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// The text names both the command and its value, so a recorded box proves what arrived: 12007 with
// HELP_CONTEXT gives "context 12007".
CString Describe(DWORD dwData, UINT nCmd)
{
    CString text;
    text.Format("%s %lu", nCmd == HELP_FINDER ? "contents" : "context", static_cast<unsigned long>(dwData));
    return text;
}

const DialogTemplate HELP_TEMPLATE{
    910, "Aide", "MS Sans Serif", 8, 120, 40, {{DLG_DEFPUSHBUTTON, IDOK, "OK", 60, 20, 50, 14}}, nullptr,
};

// A dialog that opens the help at a context of its own, or has no help at all.
class HelpedDialog : public CDialog
{
  public:
    explicit HelpedDialog(DWORD context) : CDialog(HELP_TEMPLATE), m_context(context) {}
    BOOL OnHelpInfo(HELPINFO* pHelpInfo) override
    {
        // With context 0 nothing is asked here and the base class makes the request, seen as
        // "contents 0". With 13090 the base class must add no second box.
        if (m_context)
            AfxWinHelp(m_context, HELP_CONTEXT);
        return CDialog::OnHelpInfo(pHelpInfo);
    }

  private:
    DWORD m_context;
};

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
    // The service that second replaced, first, is already destroyed. With outer current, second
    // finds another in its place when it ends and does not put first back.
    SetHelpService(&outer);
}

TEST(HelpMessageService, TheHelpKeyInADialogIsAnsweredOnceWhetherItHasHelpOrNot)
{
    ScriptedMessageBoxes boxes;
    CHelpMessageService help(Describe);
    const struct {
        DWORD context;
        const char* answer;
    } cases[] = {{13090, "context 13090"}, {0, "contents 0"}};
    for (const auto& c : cases) {
        boxes.boxes.clear();
        HelpedDialog dialog(c.context);
        ASSERT_TRUE(dialog.Create());
        dialog.SendMessage(WM_HELP);
        ASSERT_EQ(boxes.boxes.size(), 1u) << c.context;
        EXPECT_EQ(boxes.boxes[0].text, c.answer);
    }
}
