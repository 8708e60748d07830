#include <gtest/gtest.h>

#include "platform/ui/FakeUserInterface.h"
#include "platform/vb/ManualClock.h"
#include "support/mUtilities.h"

TEST(mUtilities, RemoveStringsThenTrims) {
    EXPECT_EQ(RemoveCrLf("ab\r\ncd "), "abcd");
    EXPECT_EQ(RemoveCrLf(" a\rb\nc\r\n "), "abc");
    EXPECT_EQ(RemoveCrLf(""), "");
    EXPECT_EQ(RemoveStrings("  x-y_z  ", {"-", "_"}), "xyz");
    EXPECT_EQ(RemoveStrings("aXbx", {"x"}), "aXb");  // exact comparison
    EXPECT_EQ(RemoveStrings("abab", {"ab", "a"}), "");
}

TEST(mUtilities, WaitPumpsEventsUntilTheTimeHasPassed) {
    vb::ManualClock clock(vb::Date::fromParts(2024, 4, 1, 23, 59, 59));
    ui::FakeUserInterface ui;
    ui.OnPump([&] { clock.Advance(300); });
    Wait(1.0f);  // crosses midnight
    EXPECT_EQ(ui.Pumps(), 4);
    EXPECT_EQ(clock.Milliseconds(), 1200);
    Wait(0);
    Wait(-1);
    EXPECT_EQ(ui.Pumps(), 4);
}
