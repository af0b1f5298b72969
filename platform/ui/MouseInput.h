// The mouse as the class library's handlers receive it: key and button flags, points in client
// coordinates, and points packed into a message's lParam.
#pragma once

#include "platform/core/Rect.h"
#include "platform/ui/WindowMessages.h"

#include <QMouseEvent>

inline UINT MouseFlags(const QMouseEvent* event)
{
    UINT flags = 0;
    if (event->buttons() & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (event->buttons() & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

inline CPoint ClientPoint(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return CPoint(p.x(), p.y());
}

inline CPoint PointOf(LPARAM lParam)
{
    const DWORD packed = static_cast<DWORD>(lParam);
    return CPoint(static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed)));
}

// The mouse of a client area handed to its window's handlers (a dialog's or a view's).
template <class Owner> void ForwardMousePress(Owner* owner, const QMouseEvent* event)
{
    // The second press of a double click comes as the double click alone, as on the original
    // platform; Qt versions that also deliver that press mark it.
    if (event->flags() & Qt::MouseEventCreatedDoubleClick)
        return;
    if (event->button() == Qt::LeftButton)
        owner->OnLButtonDown(MouseFlags(event), ClientPoint(event));
}

template <class Owner> void ForwardMouseRelease(Owner* owner, const QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        owner->OnLButtonUp(MouseFlags(event), ClientPoint(event));
}

template <class Owner> void ForwardMouseDoubleClick(Owner* owner, const QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        owner->OnLButtonDblClk(MouseFlags(event), ClientPoint(event));
}

// A mouse message sent to a window runs its handler; false for any other message.
template <class Owner> bool DispatchMouseMessage(Owner* owner, UINT message, WPARAM wParam, LPARAM lParam)
{
    const UINT flags = static_cast<UINT>(wParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        owner->OnLButtonDown(flags, PointOf(lParam));
        return true;
    case WM_LBUTTONUP:
        owner->OnLButtonUp(flags, PointOf(lParam));
        return true;
    case WM_LBUTTONDBLCLK:
        owner->OnLButtonDblClk(flags, PointOf(lParam));
        return true;
    case WM_MOUSEMOVE:
        owner->OnMouseMove(flags, PointOf(lParam));
        return true;
    default:
        return false;
    }
}
