#include "platform/ui/Wnd.h"

#include "platform/gdi/QtText.h"

#include <algorithm>
#include <cstring>

CWnd::~CWnd()
{
    // A widget still without a parent was never handed to Qt's tree: it is ours to delete.
    if (m_widget && !m_widget->parent())
        delete m_widget.data();
}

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
    if (m_notify)
        m_notify(nCode, m_id);
}

CString CWnd::WindowText() const
{
    return m_widget ? FromQString(m_widget->windowTitle()) : CString();
}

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
        if (!buffer || wParam == 0)
            return 0;
        const CString text = WindowText();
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
