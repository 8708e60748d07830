#include "support/mUtilities.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/ui/IUserInterface.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Strings.h"

namespace mUtilities {

void Wait(float seconds) {
    if (!(seconds > 0)) return;
    const vb::Clock& clock = vb::CurrentClock();
    const std::int64_t wanted = std::llround(static_cast<double>(seconds) * 1000.0);
    const std::int64_t start = clock.Milliseconds();
    for (;;) {
        const std::int64_t left = wanted - (clock.Milliseconds() - start);
        if (left <= 0) return;
        ui::Current().PumpEvents();
        // A short nap instead of spinning: the pump still runs many times a second.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<std::int64_t>(left, 10)));
    }
}

std::string RemoveStrings(std::string_view text, const std::vector<std::string>& strings) {
    std::string out(text);
    for (const std::string& s : strings) out = vb::Replace(out, s, "");
    return vb::Trim(out);
}

std::string RemoveCrLf(std::string_view text) { return RemoveStrings(text, {"\r", "\n"}); }

}  // namespace mUtilities
