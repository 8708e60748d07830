#include "support/cStopWatch.h"

#include <algorithm>
#include <limits>

#include "platform/vb/Clock.h"

namespace {
std::int64_t now() { return vb::CurrentClock().Milliseconds(); }
}  // namespace

std::int64_t cStopWatch::elapsed() const { return stop_ ? *stop_ - start_ : 0; }

std::int32_t cStopWatch::ElapsedMilliseconds() const {
    return static_cast<std::int32_t>(std::min<std::int64_t>(elapsed(), std::numeric_limits<std::int32_t>::max()));
}

double cStopWatch::ElapsedSeconds() const { return static_cast<double>(elapsed()) / 1000.0; }

void cStopWatch::Reset() {
    start_ = 0;
    stop_.reset();
    running_ = false;
}

void cStopWatch::Start() {
    if (!running_) {
        if (!stop_) start_ = now();
        stop_.reset();
    }
    running_ = true;
}

void cStopWatch::StartNew() {
    if (!running_) {
        start_ = now();
        stop_.reset();
    }
    running_ = true;
}

void cStopWatch::Stoped() {
    if (running_) stop_ = now();
    running_ = false;
}
