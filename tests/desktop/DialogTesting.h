// Helpers of the editing dialogs' tests: the real widgets of a dialog found by their object
// names, modal runs scripted from inside their loop, the help requests recorded, and a picture
// of the window saved for a look.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/Help.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

template <class Widget> Widget* Control(const CDialog& dialog, int id)
{
    return dialog.GetWidget() ? dialog.GetWidget()->findChild<Widget*>(QStringLiteral("control%1").arg(id)) : nullptr;
}

inline QLineEdit* EditOf(const CDialog& dialog, int id)
{
    return Control<QLineEdit>(dialog, id);
}

// The text of a control as the dialog's code sees it (Windows-1252).
inline std::string TextOf(const CDialog& dialog, int id)
{
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.str();
}

inline bool IsShown(const CDialog& dialog, int id)
{
    const CWnd* control = dialog.GetDlgItem(id);
    return control && control->GetWidget() && !control->GetWidget()->isHidden();
}

inline void Press(const CDialog& dialog, int id)
{
    if (QPushButton* button = Control<QPushButton>(dialog, id))
        button->click();
    else
        ADD_FAILURE() << "no button " << id;
}

// Runs the dialog modally; the steps run inside its loop, as a user would act on the shown
// window, and should end it (OK or cancel) when they are done.
inline int RunModal(CDialog& dialog, std::function<void()> steps)
{
    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        steps();
        // A script that left the dialog open must not hang the test.
        if (dialog.IsWindowVisible()) {
            ADD_FAILURE() << "the dialog is still open after its steps";
            dialog.EndDialog(-2);
        }
    });
    const int result = dialog.DoModal();
    EXPECT_TRUE(ran);
    return result;
}

// Records the help requests while it lives.
class RecordingHelp : public CHelpService
{
  public:
    RecordingHelp() : m_previous(SetHelpService(this)) {}
    ~RecordingHelp() override { SetHelpService(m_previous); }
    RecordingHelp(const RecordingHelp&) = delete;
    RecordingHelp& operator=(const RecordingHelp&) = delete;

    void WinHelp(DWORD dwData, UINT nCmd) override { requests.emplace_back(dwData, nCmd); }

    std::vector<std::pair<DWORD, UINT>> requests;

  private:
    CHelpService* m_previous;
};

// A help request (F1) while the control of that id has the focus; 0 for the dialog itself.
inline void AskHelp(CDialog& dialog, int id)
{
    HELPINFO info{};
    info.cbSize = sizeof(HELPINFO);
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = id;
    dialog.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// Saves a picture of the shown window in the tests' temporary folder; true when written.
inline bool SavePicture(CDialog& dialog, const std::string& name)
{
    QWidget* window = dialog.GetWidget();
    if (!window)
        return false;
    const QImage picture = window->grab().toImage();
    return !picture.isNull() && picture.save(QString::fromStdString(testing::TempDir() + name));
}

// Inside a modal run: the field of id takes text, and OK is refused with the one message (the
// exclamation mark), the dialog staying open with the focus on that field; then the field takes
// fix and OK ends the dialog. `name` names the case in failures.
inline void RefuseThenAccept(CDialog& dialog, const ScriptedMessageBoxes& boxes, int id, const char* text,
                             const std::string& message, const char* fix, const std::string& name)
{
    dialog.SetDlgItemText(id, text);
    Press(dialog, IDOK);
    EXPECT_TRUE(dialog.IsWindowVisible()) << name;
    ASSERT_EQ(boxes.boxes.size(), 1u) << name;
    EXPECT_EQ(boxes.boxes[0].text, message) << name;
    EXPECT_EQ(boxes.boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION)) << name;
    EXPECT_EQ(dialog.GetWidget()->focusWidget(), EditOf(dialog, id)) << name << ": the field at fault";
    dialog.SetDlgItemText(id, fix);
    Press(dialog, IDOK);
}
