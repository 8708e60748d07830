#include "ui/BusyState.h"

#include <QApplication>
#include <QWidget>

namespace {

// The platforms without a screen have no order of windows to change, and warn on each raise.
bool PlatformStacksWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

void BusyState::Set(QWidget& window, std::initializer_list<QWidget*> parts, bool busy) {
    for (QWidget* part : parts) part->setEnabled(!busy);
    if (busy) {
        if (depth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    if (depth_ > 0 && --depth_ == 0) QApplication::restoreOverrideCursor();
    if (PlatformStacksWindows()) window.raise();
    window.activateWindow();
}
