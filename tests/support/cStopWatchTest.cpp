#include <gtest/gtest.h>

#include "platform/vb/ManualClock.h"
#include "support/cStopWatch.h"

class cStopWatchTest : public ::testing::Test {
protected:
    vb::ManualClock clock;
    cStopWatch watch;
};

TEST_F(cStopWatchTest, ReadsZeroUntilStopped) {
    watch.StartNew();
    clock.Advance(100);
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Stoped();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 100);
    EXPECT_DOUBLE_EQ(watch.ElapsedSeconds(), 0.1);
    EXPECT_FALSE(watch.IsRunning());
}

TEST_F(cStopWatchTest, StartResumesFromTheFirstStartStartNewStartsAfresh) {
    struct Case { void (cStopWatch::*restart)(); std::int32_t reading; } cases[] = {
        {&cStopWatch::Start, 300},
        {&cStopWatch::StartNew, 100},
    };
    for (const auto& c : cases) {
        watch.Reset();
        watch.StartNew();
        clock.Advance(100);
        watch.Stoped();
        clock.Advance(100);
        (watch.*c.restart)();
        clock.Advance(100);
        watch.Stoped();
        EXPECT_EQ(watch.ElapsedMilliseconds(), c.reading);
    }
}

TEST_F(cStopWatchTest, RepeatedCallsKeepTheirFirstEffect) {
    watch.StartNew();
    clock.Advance(50);
    watch.StartNew();  // a running watch is not restarted
    clock.Advance(50);
    watch.Stoped();
    clock.Advance(50);
    watch.Stoped();  // keeps the first reading
    EXPECT_EQ(watch.ElapsedMilliseconds(), 100);
    watch.Reset();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    EXPECT_FALSE(watch.IsRunning());
}

TEST_F(cStopWatchTest, SpansThatOutgrowA32BitTickCountStayExact) {
    clock.Advance(0xFFFFFF00LL);  // just before a 32-bit tick count would wrap
    watch.StartNew();
    clock.Advance(0x200);
    watch.Stoped();
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0x200);
    watch.Reset();
    watch.StartNew();
    clock.Advance(60LL * 24 * 3600 * 1000);  // 60 days: more than the reading can hold
    watch.Stoped();
    EXPECT_EQ(watch.ElapsedMilliseconds(), std::numeric_limits<std::int32_t>::max());
}
