/*
 * Maps window calls onto a Qt widget held by a guarded pointer, so a widget that Qt has deleted
 * reads as null. Setting text, reading it into a buffer and asking its length go through the
 * virtual SendMessage, which ends in WindowText or SetWindowTextDirect; posted messages reach the
 * same SendMessage later, from the event loop. Geometry calls work on the outer widget with its
 * frame, while painting and coordinate conversion work on the client widget.
 */
#include "platform/ui/Wnd.h"

#include "platform/gdi/QtText.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QRect>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd::~CWnd()
{
    // A widget still without a parent was never handed to Qt's tree: it is ours to delete.
    if (m_widget && !m_widget->parent())
        delete m_widget.data();
}

// Stores the pointer only; who deletes the widget is settled in the destructor, by whether it has
// a parent at that time.
void CWnd::AttachWidget(QWidget* widget)
{
    m_widget = widget;
}

void CWnd::GetWindowText(CString& rString) const
{
    rString = WindowText();
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    // Sent as a message so that a subclass's SendMessage can answer; the const_cast is needed
    // because SendMessage is not const.
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                                                   reinterpret_cast<LPARAM>(lpszStringBuf)));
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpszString));
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // The result tells whether the window was disabled before.
    if (!m_widget)
        return FALSE;
    const BOOL wasDisabled = m_widget->isEnabled() ? FALSE : TRUE;
    m_widget->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    // Qt also reports a child widget as disabled while its parent is, so FALSE need not mean that
    // this widget was disabled itself.
    return m_widget && m_widget->isEnabled() ? TRUE : FALSE;
}

int CWnd::SetDlgCtrlID(int nID)
{
    const int previous = m_id;
    m_id = nID;
    return previous;
}

void CWnd::Notify(UINT nCode)
{
    // An empty std::function throws when called, so a control without a handler drops its
    // notifications here.
    if (m_notify)
        m_notify(nCode, m_id);
}

CString CWnd::WindowText() const
{
    return m_widget ? FromQString(m_widget->windowTitle()) : CString();
}

// Last step of WM_SETTEXT: an override that called SetWindowText would come back here through
// SendMessage without end.
void CWnd::SetWindowTextDirect(const CString& text)
{
    if (m_widget)
        m_widget->setWindowTitle(ToQString(text));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETTEXT: {
        // Copies at most wParam - 1 bytes and the terminating zero; answers the bytes copied.
        auto* buffer = reinterpret_cast<char*>(lParam);
        // A size of 0 leaves no room even for the terminator, and wParam - 1 would wrap round to a
        // huge count.
        if (!buffer || wParam == 0)
            return 0;
        const CString text = WindowText();
        // With a 10-byte text and wParam 5, count is 4: four bytes are copied and the zero goes to
        // buffer[4].
        const size_t count = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(wParam) - 1);
        std::memcpy(buffer, text.str().data(), count);
        buffer[count] = '\0';
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
        return WindowText().GetLength();
    case WM_SETTEXT:
        SetWindowTextDirect(CString(reinterpret_cast<const char*>(lParam)));
        return TRUE;
    default:
        return 0;
    }
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The lambda holds a bare this, which may be gone when it runs; the weak reference is tested
    // first. Whatever a pointer in wParam or lParam refers to must live until then.
    std::weak_ptr<int> alive = m_alive;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive, message, wParam, lParam] {
            if (!alive.expired())
                SendMessage(message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return TRUE;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    if (widget->isWindow()) {
        // The frame the window system adds is not ours to size: keep its extra around the widget.
        const QRect frame = widget->frameGeometry();
        const QRect inner = widget->geometry();
        widget->move(x, y);
        // If the frame is 816 x 639 around an 800 x 600 widget, asking for 400 x 300 resizes the
        // widget to 384 x 261.
        widget->resize(std::max(0, nWidth - (frame.width() - inner.width())),
                       std::max(0, nHeight - (frame.height() - inner.height())));
    } else {
        widget->setGeometry(x, y, std::max(0, nWidth), std::max(0, nHeight));
    }
    // Comes after both branches, so an override finds the new size already set.
    LayOutWindow();
    if (bRepaint)
        widget->update();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // Right and bottom lie just outside the rectangle: (10, 20, 110, 70) gives a width of 100 and
    // a height of 50.
    if (lpRect)
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    *lpRect = RECT{0, 0, 0, 0};
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    // For a child this is relative to the parent, hence the mapping to screen coordinates below.
    // The far edges are computed as left + width and top + height because QRect::right() and
    // bottom() are one less.
    QRect r = widget->frameGeometry();
    if (!widget->isWindow())
        r = QRect(widget->parentWidget()->mapToGlobal(r.topLeft()), r.size());
    *lpRect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    QWidget* client = GetClientWidget();
    *lpRect = client ? RECT{0, 0, client->width(), client->height()} : RECT{0, 0, 0, 0};
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    QWidget* client = GetClientWidget();
    if (!lpPoint || !client)
        return;
    const QPoint p = client->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    // Treats left and top as one POINT, right and bottom as another, which relies on RECT keeping
    // its members in that order.
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    QWidget* client = GetClientWidget();
    if (!lpPoint || !client)
        return;
    const QPoint p = client->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{p.x(), p.y()};
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    if (!lpRect)
        return;
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->right));
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* widget = GetWidget();
    if (!widget)
        return FALSE;
    // Read before the change, since the result is the earlier state; every command other than
    // SW_HIDE shows the window.
    const BOOL wasVisible = widget->isVisible() ? TRUE : FALSE;
    widget->setVisible(nCmdShow != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return GetWidget() && GetWidget()->isVisible() ? TRUE : FALSE;
}

void CWnd::SetFocus()
{
    if (QWidget* widget = GetWidget())
        widget->setFocus(Qt::OtherFocusReason);
}

void CWnd::Invalidate(BOOL /*bErase*/)
{
    if (QWidget* client = GetClientWidget())
        client->update();
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    QWidget* client = GetClientWidget();
    if (!client)
        return;
    if (!lpRect) {
        // Without a rectangle the whole area is marked through the virtual Invalidate, so a
        // subclass's override takes part.
        Invalidate(bErase);
        return;
    }
    client->update(QRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top));
}

void CWnd::UpdateWindow()
{
    // Unlike update(), repaint() paints a visible widget before it returns, even when no update is
    // pending.
    if (QWidget* client = GetClientWidget())
        client->repaint();
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // Only a null caption is replaced by the application's name; an empty one is passed on as it
    // is.
    const CString caption = lpszCaption ? CString(lpszCaption) : AfxGetAppName();
    return ShowMessageBox(GetWidget(), CString(lpszText), caption, nType);
}
