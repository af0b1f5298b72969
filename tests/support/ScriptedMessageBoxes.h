// The message-box service of the tests: records every box and answers from a script (IDOK, or
// the cancelling answer of the box's buttons, when the script is empty). Installed for its
// lifetime.
#pragma once

#include "platform/ui/MessageBox.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedMessageBoxes : public CMessageBoxService
{
  public:
    struct Box {
        std::string text;
        std::string caption;
        UINT type;
        bool owned; // shown with an owner window
    };

    ScriptedMessageBoxes() : m_previous(SetMessageBoxService(this)) {}
    ~ScriptedMessageBoxes() override { SetMessageBoxService(m_previous); }
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    void Answer(int answer) { m_answers.push_back(answer); }

    int Show(QWidget* owner, const CString& text, const CString& caption, UINT nType) override
    {
        boxes.push_back(Box{text.str(), caption.str(), nType, owner != nullptr});
        if (!m_answers.empty()) {
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
        return (nType & MB_TYPEMASK) == MB_OK ? IDOK : IDCANCEL;
    }

    std::vector<Box> boxes;

  private:
    CMessageBoxService* m_previous;
    std::deque<int> m_answers;
};
