#pragma once
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string_view>

namespace testutil {

// Input as the system delivers a user's: sent to the control's top-level window at the control's
// place, so that a disabled, hidden or covered control takes nothing.

// A left click in the middle of the control.
inline void Click(QWidget* control) {
    QWidget* top = control->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, control->mapTo(top, control->rect().center()));
}

// Clicks into the box, selects what it holds and types the text (ASCII) over it, key by key.
inline void Type(QWidget* box, std::string_view text) {
    Click(box);
    QWindow* window = box->window()->windowHandle();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const char c : text) QTest::keyClick(window, c);
}

}  // namespace testutil
