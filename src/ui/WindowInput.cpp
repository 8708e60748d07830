#include "ui/WindowInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

QWindow* WindowOf(QWidget* widget) {
    QWidget* top = widget->window();
    if (!top->windowHandle()) top->winId();
    return top->windowHandle();
}

void Send(QWidget* inWindow, QEvent& event) {
    QApplication::sendEvent(WindowOf(inWindow), &event);
    QApplication::processEvents();
}

}  // namespace

bool WindowInput::Click(QWidget* control) {
    QWidget* top = control->window();
    const QPoint at = control->mapTo(top, control->rect().center());
    QWidget* under = top->childAt(at);
    if (!control->isVisible() || !control->isEnabled() || (under != control && !control->isAncestorOf(under)))
        return false;
    const QPointF global = top->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    Send(control, press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    Send(control, release);
    return true;
}

void WindowInput::Key(QWidget* inWindow, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    Send(inWindow, press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    Send(inWindow, release);
}

bool WindowInput::Type(QWidget* box, const QString& text) {
    if (!Click(box)) return false;
    Key(box, Qt::Key_A, Qt::ControlModifier);
    Key(box, Qt::Key_Delete);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        Send(box, press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        Send(box, release);
    }
    return true;
}
