#pragma once
#include <QString>
#include <Qt>

class QWidget;

// Input given to a window as the window system gives a person's: a click goes to the top-level
// window at the control's place and reaches whatever lies on top there; a key goes to the window
// and reaches the control with the focus. A demo driven this way cannot pass where a user would
// be stuck.
class WindowInput {
public:
    // Why a click at the control's centre would not reach it: it is hidden or covered by another
    // control; empty where it would (a disabled control is reached, and ignores the click).
    static QString Obstacle(QWidget* control);
    // Clicks the control at its centre; false (and no click) where there is an obstacle or the
    // control is disabled.
    static bool Click(QWidget* control);
    // A key pressed and released in the control's window.
    static void Key(QWidget* inWindow, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks into the box, selects what it holds and types the text over it; false where the box
    // could not be clicked.
    static bool Type(QWidget* box, const QString& text);
};
