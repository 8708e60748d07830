#pragma once
// Input as a person gives it: mouse clicks and keys go to the top-level window at a control's
// place, so what lies on top there, which control has the focus, the default button and disabled
// controls are what they are on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "ui/WindowInput.h"

namespace testutil {

// The window-system window of the widget's top-level window.
inline QWindow* WindowOf(QWidget* widget) {
    QWidget* top = widget->window();
    if (!top->windowHandle()) top->winId();
    return top->windowHandle();
}

// Clicks the widget at its centre through its window. Where the widget is hidden or another
// control lies over that point, the test fails and nothing is clicked: a user could not click it.
inline bool Click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    const QString obstacle = WindowInput::Obstacle(widget);
    if (!obstacle.isEmpty()) {
        ADD_FAILURE() << "no click on " << widget->metaObject()->className() << " \""
                      << widget->objectName().toStdString() << "\": " << obstacle.toStdString();
        return false;
    }
    QTest::mouseClick(WindowOf(widget), button, Qt::NoModifier,
                      widget->mapTo(widget->window(), widget->rect().center()));
    return true;
}

// A key pressed and released in the widget's window; it goes to the control with the focus.
inline void Key(QWidget* inWindow, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(WindowOf(inWindow), key, modifiers);
}

// Clicks into the box, selects what it holds and types the text over it, one key per character.
inline void Type(QWidget* box, const QString& text) {
    if (!WindowInput::Type(box, text))
        ADD_FAILURE() << "no typing into \"" << box->objectName().toStdString() << "\": "
                      << (box->isEnabled() ? WindowInput::Obstacle(box).toStdString() : "disabled");
}

}  // namespace testutil
