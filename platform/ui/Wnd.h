// A window of the platform layer: a Qt widget with the members the system's code calls on windows
// (text, enabling, messages) and the notifications a control sends to its owner.
//
// Ownership: a window made without a parent widget owns its widget; once the widget has a parent,
// Qt's parent owns it, and the window forgets it when Qt deletes it first.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/ui/WindowMessages.h"

#include "platform/core/Rect.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QImage;

enum ShowWindowCommand { SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOW = 5 };

class CWnd : public CObject {
    DECLARE_DYNAMIC(CWnd)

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
    // Queues the message for the event loop, which sends it to this window later; dropped when the
    // window is destroyed first.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Geometry. A child window's position is in its parent's client coordinates, a top-level
    // window's in screen coordinates; the window rectangle includes the non-client parts (a
    // dialog's menu bar), the client rectangle starts at (0, 0).
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;

    // The result tells whether the window was visible before.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    void SetFocus();

    // Marks the client area, or a part of it, for repainting; the paint handler runs from the event
    // loop. Erasing always happens: a window paints on its own background colour.
    virtual void Invalidate(BOOL bErase = TRUE);
    virtual void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    // Runs a pending repaint now.
    void UpdateWindow();

    // A message box owned by this window, through the message-box service.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = 0);

    // The widget of the client area: the window's own widget unless the window has non-client
    // parts of its own.
    virtual QWidget* GetClientWidget() const { return GetWidget(); }
    // The picture that paint and client device contexts draw into; none for a window that does not
    // paint through device contexts.
    virtual std::shared_ptr<QImage> GetPaintSurface() { return nullptr; }

protected:
    // Places the window's own parts (a dialog's menu bar and client area) after its size changed;
    // a hidden window gets no resize event from Qt until it is shown.
    virtual void LayOutWindow() {}

public:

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
    // Posted messages hold a weak reference to it and are dropped once the window is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
