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

QString WindowInput::Obstacle(QWidget* control) {
    if (!control->isVisible()) return QStringLiteral("hidden");
    QWidget* top = control->window();
    QWidget* under = top->childAt(control->mapTo(top, control->rect().center()));
    if (under != control && !control->isAncestorOf(under))
        return QStringLiteral("covered by ") + (under ? under->metaObject()->className() : "nothing");
    return {};
}

bool WindowInput::Click(QWidget* control) {
    if (!control->isEnabled() || !Obstacle(control).isEmpty()) return false;
    QWidget* top = control->window();
    const QPoint at = control->mapTo(top, control->rect().center());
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
