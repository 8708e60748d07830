#pragma once
#include <cstdint>

#include "platform/vb/Clock.h"

namespace vb {

// A clock that shows what it was set to and moves only when told (Advance); it installs itself for its
// lifetime so that code under test reads it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(Date now = Date::fromParts(2024, 4, 1, 9, 5, 7)) : now_(now) { SetClock(this); }
    ~ManualClock() override { SetClock(nullptr); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    Date Now() const override { return now_; }
    std::int64_t Milliseconds() const override { return ms_; }

    void SetNow(Date now) { now_ = now; }
    // Moves both the monotonic count and the date and time.
    void Advance(std::int64_t ms) {
        ms_ += ms;
        now_.serial += static_cast<double>(ms) / 86'400'000.0;
    }

private:
    Date now_;
    std::int64_t ms_ = 0;
};

}  // namespace vb
