#include "ui/BusyState.h"

#include <QApplication>
#include <QWidget>

void BusyState::Set(QWidget& window, std::initializer_list<QWidget*> parts, bool busy) {
    for (QWidget* part : parts) part->setEnabled(!busy);
    if (busy) {
        if (depth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    if (depth_ > 0 && --depth_ == 0) QApplication::restoreOverrideCursor();
    window.raise();
    window.activateWindow();
}
