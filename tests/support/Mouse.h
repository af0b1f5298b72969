// Mouse clicks on a real widget: the events a mouse sends, in client coordinates of the widget.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void PressLeft(QWidget* widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

inline void ReleaseLeft(QWidget* widget, QPoint at)
{
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

inline void ClickLeft(QWidget* widget, QPoint at)
{
    PressLeft(widget, at);
    ReleaseLeft(widget, at);
}

// A double click as the class library sees it: a click, then the double click and its release.
inline void DoubleClickLeft(QWidget* widget, QPoint at)
{
    ClickLeft(widget, at);
    SendMouse(widget, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    ReleaseLeft(widget, at);
}
