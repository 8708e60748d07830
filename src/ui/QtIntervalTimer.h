#pragma once
#include <QTimer>

#include "framework/IIntervalTimer.h"

// The progress window's timer on a QTimer: ticks arrive through the event loop, so during a run
// they are heard whenever the run lets pending events run.
class QtIntervalTimer : public IIntervalTimer {
public:
    QtIntervalTimer();

    void SetInterval(int milliseconds) override { timer_.setInterval(milliseconds); }
    void SetEnabled(bool enabled) override;
    void SetTickHandler(std::function<void()> handler) override { handler_ = std::move(handler); }

    bool Enabled() const { return timer_.isActive(); }
    int Interval() const { return timer_.interval(); }
    // Runs the handler as a tick would.
    void Tick();

private:
    QTimer timer_;
    std::function<void()> handler_;
};
