// A window of the platform layer: a Qt widget with the members the system's code calls on windows
// (text, enabling, messages) and the notifications a control sends to its owner.
//
// Ownership: a window made without a parent widget owns its widget; once the widget has a parent,
// Qt's parent owns it, and the window forgets it when Qt deletes it first.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/ui/WindowMessages.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CWnd : public CObject {
public:
    // Notifications (EN_CHANGE ...) go to this handler with the control's id, as the owner's
    // message map would receive them.
    using NotifyHandler = std::function<void(UINT nCode, int nID)>;

    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    QWidget* GetWidget() const { return m_widget.data(); }
    // Null while the window has no widget (not created, or deleted by its Qt parent).
    QWidget* GetSafeHwnd() const { return GetWidget(); }

    // Texts are Windows-1252 bytes; a control answers with its own text (WindowText), also to
    // WM_GETTEXT and WM_SETTEXT.
    void GetWindowText(CString& rString) const;
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    int GetWindowTextLength() const;
    void SetWindowText(LPCTSTR lpszString);

    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;

    int GetDlgCtrlID() const { return m_id; }
    int SetDlgCtrlID(int nID);

    void SetNotifyHandler(NotifyHandler handler) { m_notify = std::move(handler); }

    // Handles a message at once and returns its result; 0 for a message the window does not know.
    virtual LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    // Takes a widget; owned when it has no parent.
    void AttachWidget(QWidget* widget);
    void Notify(UINT nCode);
    // The window text of a plain window is its widget's title.
    virtual CString WindowText() const;
    virtual void SetWindowTextDirect(const CString& text);

private:
    QPointer<QWidget> m_widget;
    NotifyHandler m_notify;
    int m_id = 0;
};
