#pragma once
#include <string>
#include <string_view>
#include <vector>

// Small utilities, reachable unqualified (as module members are) and as mUtilities::Name.
namespace mUtilities {

// Returns once the given seconds have passed on the monotonic clock, letting the user interface
// process its pending events meanwhile (the window stays responsive). Midnight or a clock change
// neither ends the wait early nor makes it hang. 0 or less returns at once.
void Wait(float seconds);
// Every occurrence of each string removed (exact comparison, in list order), then the spaces at
// both ends.
std::string RemoveStrings(std::string_view text, const std::vector<std::string>& strings);
// Every CR and then every LF removed, then the spaces at both ends.
std::string RemoveCrLf(std::string_view text);

}  // namespace mUtilities

using mUtilities::RemoveCrLf;
using mUtilities::RemoveStrings;
using mUtilities::Wait;
