#pragma once
#include <cstdint>
#include <string>

namespace os {

// The name the user signed in to this machine with ("" when none can be found).
std::string UserName();

// The kernel's version as major and minor number (6.1 gives 6 and 1); 0 and 0 when unknown.
struct SystemVersion {
    int major = 0;
    int minor = 0;
};
SystemVersion GetSystemVersion();

// Milliseconds on the monotonic clock of the runtime (vb::CurrentClock), wrapping at 2^32 as the
// original tick count did; differences of two readings stay right across the wrap.
std::uint32_t TickCount();

}  // namespace os
