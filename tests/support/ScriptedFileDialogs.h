// The file-dialog service of the tests: records every request and answers from a script (a path
// chooses it, an empty text cancels; an empty script cancels). Installed for its lifetime.
#pragma once

#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"

#include <deque>
#include <string>
#include <vector>

class ScriptedFileDialogs : public CFileDialogService
{
  public:
    ScriptedFileDialogs() : m_previous(SetFileDialogService(this)) {}
    ~ScriptedFileDialogs() override { SetFileDialogService(m_previous); }
    ScriptedFileDialogs(const ScriptedFileDialogs&) = delete;
    ScriptedFileDialogs& operator=(const ScriptedFileDialogs&) = delete;

    void Choose(const std::string& path) { m_answers.push_back(path); }
    void Cancel() { m_answers.push_back(std::string()); }

    int Show(const FileDialogRequest& request, CString& chosenPath) override
    {
        requests.push_back(request);
        if (m_answers.empty())
            return IDCANCEL;
        const std::string answer = m_answers.front();
        m_answers.pop_front();
        if (answer.empty())
            return IDCANCEL;
        chosenPath = CString(answer);
        return IDOK;
    }

    std::vector<FileDialogRequest> requests;

  private:
    CFileDialogService* m_previous;
    std::deque<std::string> m_answers;
};
