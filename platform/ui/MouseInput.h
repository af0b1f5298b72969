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
