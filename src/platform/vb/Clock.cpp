#include "platform/vb/Clock.h"

#include <chrono>
#include <ctime>

namespace vb {
namespace {

class System final : public Clock {
public:
    Date Now() const override {
        const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&t, &local);
        return Date::fromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
    }

    std::int64_t Milliseconds() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

Clock* installed = nullptr;

}  // namespace

Clock& SystemClock() {
    static System clock;
    return clock;
}

Clock& CurrentClock() { return installed ? *installed : SystemClock(); }

void SetClock(Clock* clock) { installed = clock; }

Date Now() { return CurrentClock().Now(); }

Date Today() {
    int y, m, d, h, n, s;
    Now().toParts(y, m, d, h, n, s);
    return Date::fromParts(y, m, d);
}

Date TimeOfDay() {
    int y, m, d, h, n, s;
    Now().toParts(y, m, d, h, n, s);
    return Date::fromParts(1899, 12, 30, h, n, s);
}

}  // namespace vb
