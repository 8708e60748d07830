#include "ui/QtIntervalTimer.h"

QtIntervalTimer::QtIntervalTimer() {
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
}

void QtIntervalTimer::SetEnabled(bool enabled) {
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}

void QtIntervalTimer::Tick() {
    if (handler_) handler_();
}
