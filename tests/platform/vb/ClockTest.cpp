#include <gtest/gtest.h>

#include "platform/vb/Clock.h"
#include "platform/vb/ManualClock.h"

using namespace vb;

TEST(Clock, ManualClockReplacesTheSystemClockWhileItLives) {
    {
        ManualClock clock(Date::fromParts(2024, 12, 31, 23, 59, 59));
        EXPECT_EQ(Now(), Date::fromParts(2024, 12, 31, 23, 59, 59));
        EXPECT_EQ(Today(), Date::fromParts(2024, 12, 31));
        EXPECT_EQ(TimeOfDay(), Date::fromParts(1899, 12, 30, 23, 59, 59));
        clock.Advance(2000);
        EXPECT_EQ(Variant(Now()).toString(), "2025/01/01 0:00:01");
        EXPECT_EQ(CurrentClock().Milliseconds(), 2000);
    }
    EXPECT_EQ(&CurrentClock(), &SystemClock());
    const auto a = SystemClock().Milliseconds();
    EXPECT_GE(SystemClock().Milliseconds(), a);
}
