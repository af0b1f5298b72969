// Helpers of the editing dialogs' tests: the real widgets of a dialog found by their object
// names, modal runs scripted from inside their loop, the help requests recorded, and a picture
// of the window saved for a look and read.
#pragma once

#include "platform/ui/Dialog.h"
#include "platform/ui/Help.h"
#include "tests/support/Pictures.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <initializer_list>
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

// A picture of the shown window; null when the dialog has no window.
inline QImage PictureOf(const CDialog& dialog)
{
    QWidget* window = dialog.GetWidget();
    return window ? window->grab().toImage() : QImage();
}

// Saves a picture of the shown window for a look (tests/support/Pictures.h); true when written.
inline bool SavePicture(const CDialog& dialog, const std::string& name)
{
    return SavePicture(PictureOf(dialog), name);
}

// Creates the dialog modeless, shows it and gives the picture of its window, saved for a look
// under that name; null when the window cannot be made.
inline QImage ShownPicture(CDialog& dialog, const std::string& name)
{
    if (!dialog.Create()) {
        ADD_FAILURE() << name << ": the window is not made";
        return QImage();
    }
    dialog.ShowWindow(SW_SHOW);
    const QImage picture = PictureOf(dialog);
    EXPECT_TRUE(SavePicture(picture, name));
    return picture;
}

// The rectangle of a control in a picture of its dialog's window.
inline QRect ControlRect(const CDialog& dialog, int id)
{
    const CWnd* control = dialog.GetDlgItem(id);
    QWidget* widget = control ? control->GetWidget() : nullptr;
    QWidget* window = dialog.GetWidget();
    if (!widget || !window)
        return QRect();
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The rectangle of the label or button whose text is `text` (Windows-1252), or of the title line
// of the group box of that title, in a picture of its dialog's window; empty when there is none.
inline QRect TextRect(const CDialog& dialog, const char* text)
{
    QWidget* window = dialog.GetWidget();
    if (!window)
        return QRect();
    const QString wanted = QString::fromLatin1(text);
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QRect all(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (group->title().remove(QLatin1Char('&')) == wanted)
                return QRect(all.topLeft(), QSize(all.width(), group->fontMetrics().height()));
            continue;
        }
        const QVariant shown = widget->property("text");
        if (shown.isValid() && shown.toString().remove(QLatin1Char('&')) == wanted && !qobject_cast<QLineEdit*>(widget))
            return all;
    }
    return QRect();
}

// In a picture of a dialog: something is written inside the rectangle, which lies in the window
// (the outer two pixels, where a frame may be, are not looked at).
inline void ExpectWritten(const QImage& picture, const QRect& where, const std::string& what)
{
    ASSERT_FALSE(where.isEmpty()) << what << ": not in the window";
    EXPECT_TRUE(picture.rect().contains(where)) << what;
    EXPECT_GT(CountInk(picture, where.adjusted(2, 2, -2, -2)), 0) << what;
}

// The field of that id shows its text in the dark text colour on its white ground (more than the
// one column of ink that the text cursor of the focused field makes).
inline void ExpectFieldShown(const QImage& picture, const CDialog& dialog, int id)
{
    const QRect field = ControlRect(dialog, id);
    const std::string what = "field " + std::to_string(id) + " \"" + TextOf(dialog, id) + "\"";
    ExpectWritten(picture, field, what);
    EXPECT_GT(CountInkColumns(picture, field.adjusted(2, 2, -2, -2)), 1) << what;
    EXPECT_GT(CountColour(picture, field, Qt::white), field.width() * field.height() / 2) << what;
}

inline void ExpectFieldsShown(const QImage& picture, const CDialog& dialog, std::initializer_list<int> ids)
{
    for (int id : ids)
        ExpectFieldShown(picture, dialog, id);
}

// Each of the labels, buttons or group titles of those texts is written in the picture.
inline void ExpectTextsWritten(const QImage& picture, const CDialog& dialog, std::initializer_list<const char*> texts,
                               const std::string& where = "")
{
    for (const char* text : texts)
        ExpectWritten(picture, TextRect(dialog, text), where + text);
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
