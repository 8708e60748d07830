#pragma once
// Input as a person gives it: mouse clicks and keys go to the top-level window at a control's
// place, so what lies on top there, which control has the focus, the default button and disabled
// controls are what they are on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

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
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, widget->rect().center());
    QWidget* under = top->childAt(at);
    if (!widget->isVisible() || (under != widget && !widget->isAncestorOf(under))) {
        ADD_FAILURE() << "no click on " << widget->metaObject()->className() << " \""
                      << widget->objectName().toStdString() << "\": "
                      << (widget->isVisible() ? std::string("covered by ") +
                                                    (under ? under->metaObject()->className() : "nothing")
                                              : std::string("hidden"));
        return false;
    }
    QTest::mouseClick(WindowOf(widget), button, Qt::NoModifier, at);
    return true;
}

// A key pressed and released in the widget's window; it goes to the control with the focus.
inline void Key(QWidget* inWindow, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(WindowOf(inWindow), key, modifiers);
}

// Clicks into the box, selects what it holds and types the text over it, one key per character.
inline void Type(QWidget* box, const QString& text) {
    if (!Click(box)) return;
    Key(box, Qt::Key_A, Qt::ControlModifier);
    Key(box, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, WindowOf(box), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

}  // namespace testutil
