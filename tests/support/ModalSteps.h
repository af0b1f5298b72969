// Acting on a modal window from inside its loop, as a user acts on the shown window: the steps
// run once the window has opened, and should end it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// The window of the running modal dialog, as the user sees it.
inline QWidget* ActiveModal()
{
    return QApplication::activeModalWidget();
}

// Runs steps on the next modal window that opens (from inside its loop); they should end it.
inline void OnNextModal(std::function<void(QWidget*)> steps)
{
    QTimer::singleShot(0, [steps] {
        QWidget* window = ActiveModal();
        if (!window) {
            ADD_FAILURE() << "no modal window opened";
            return;
        }
        steps(window);
    });
}
