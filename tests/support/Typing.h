// Typing into a real line edit: key events as the keyboard sends them.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

inline void PressKey(QWidget* widget, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// Each character is one keystroke at the caret.
inline void TypeText(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        PressKey(widget, c.unicode() < 128 ? static_cast<int>(c.toUpper().unicode()) : static_cast<int>(Qt::Key_unknown), QString(c));
}

inline void PressBackspace(QWidget* widget)
{
    PressKey(widget, Qt::Key_Backspace);
}
