#pragma once
#include <cstdint>

#include "platform/vb/Variant.h"

namespace vb {

// Where the program reads the time: the local date and time for texts and file names, and a
// monotonic millisecond count for elapsed times (never jumps at midnight, on a clock change or a
// counter wrap). Tests install a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time in whole seconds, as the runtime's Now.
    virtual Date Now() const = 0;
    // Milliseconds from an arbitrary fixed point; never goes back.
    virtual std::int64_t Milliseconds() const = 0;
};

Clock& SystemClock();
// The clock every caller reads; the system clock unless a test installed another.
Clock& CurrentClock();
// Installs a clock (not owned); nullptr restores the system clock.
void SetClock(Clock* clock);

// The runtime's Now, Date and Time on the current clock.
Date Now();
Date Today();
Date TimeOfDay();

}  // namespace vb
