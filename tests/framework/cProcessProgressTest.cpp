/*
 * Tests cProcessProgress against recording fakes: BoundProgress wires a RecordingPanel into each
 * of the six panel setters plus a FakeTimer. Each test drives the Begin, Step, Update, Interrupt
 * and End calls and then checks the captions, levels and colors each panel recorded. The tests
 * cover the primary bar arithmetic and the 16-bit range of its maximum, and how an empty message
 * falls back to the remembered one. They also check that a panel bound alone sees what it sees
 * among all six, the elapsed-time display on timer ticks, and the compaction of long descriptions
 * to 79 ANSI bytes.
 */
#include <gtest/gtest.h>


#include "common/RecordingPanel.h"
#include "framework/cProcessProgress.h"
#include "platform/text/Cp932.h"
#include "platform/vb/ManualClock.h"
#include "platform/vb/ErrorOf.h"

namespace {

using testutil::RecordingPanel;

// Keeps every SetEnabled value in order and stores the tick handler, so a test can fire a tick by
// calling handler directly and then see that the timer was turned off and back on around it.
struct FakeTimer : IIntervalTimer {
    int interval = 0;
    bool enabled = false;
    std::vector<bool> enabledHistory;
    std::function<void()> handler;
    void SetInterval(int ms) override { interval = ms; }
    void SetEnabled(bool e) override {
        enabled = e;
        enabledHistory.push_back(e);
    }
    void SetTickHandler(std::function<void()> h) override { handler = std::move(h); }
};

// progress is declared last, so it is built after the panels and timer it binds and destroyed
// before them; its destructor still reaches the timer.
struct BoundProgress {
    RecordingPanel primaryMessage, primaryBar, secondaryMessage, description, secondaryBar, timerPanel;
    FakeTimer timer;
    cProcessProgress progress;
    BoundProgress() {
        progress.PrimaryMessage(&primaryMessage);
        progress.PrimaryProgress(&primaryBar);
        progress.SecondaryMessage(&secondaryMessage);
        progress.SecondaryDescription(&description);
        progress.SecondaryProgress(&secondaryBar);
        progress.ProcessTimer(&timerPanel);
        progress.IntervalTimer(&timer);
    }
};

// Max 7 with 8 steps: Begin records 0, step k records k / 7 * 100 unrounded (14.2857... for k =
// 1), step 7 reaches 100, and step 8 stays at 100 instead of going past it, giving 9 levels.
TEST(ProcessProgressPrimary, StepsMoveTheBarByUnroundedQuotientsUpTo100) {
    BoundProgress b;
    b.progress.PrimaryMax(7);
    b.progress.BeginPrimary("データベースを開いてます...");
    for (int i = 0; i < 8; ++i) b.progress.StepPrimary();
    ASSERT_EQ(b.primaryBar.levels.size(), 9u);
    EXPECT_EQ(b.primaryBar.levels[0], 0);
    EXPECT_DOUBLE_EQ(b.primaryBar.levels[1], 1.0 / 7 * 100);
    EXPECT_DOUBLE_EQ(b.primaryBar.levels[2], 2.0 / 7 * 100);
    EXPECT_DOUBLE_EQ(b.primaryBar.levels[7], 100);
    EXPECT_DOUBLE_EQ(b.primaryBar.levels[8], 100);
}

// With max 0 only Begin's level of 0 is recorded. A step taken while no bar is bound is dropped:
// after binding, one step of max 2 gives 50, not 100.
TEST(ProcessProgressPrimary, NoMaxOrNoBarCountsNothing) {
    BoundProgress b;
    b.progress.BeginPrimary("x");
    b.progress.StepPrimary();  // max 0
    EXPECT_EQ(b.primaryBar.levels, std::vector<double>{0});

    cProcessProgress unbound;
    unbound.PrimaryMax(2);
    unbound.StepPrimary();
    RecordingPanel bar;
    unbound.PrimaryProgress(&bar);
    unbound.StepPrimary();  // the earlier step was not counted
    EXPECT_EQ(bar.levels, std::vector<double>{50});
}

// The maximum accepts the signed 16-bit range; values outside it raise Overflow, which vb::ErrorOf
// catches and returns.
TEST(ProcessProgressPrimary, MaxBeyond16BitsOverflows) {
    cProcessProgress p;
    p.PrimaryMax(32767);
    EXPECT_EQ(p.PrimaryMax(), 32767);
    EXPECT_EQ(vb::ErrorOf([&] { p.PrimaryMax(32768); }), vb::err::Overflow);
    EXPECT_EQ(vb::ErrorOf([&] { p.PrimaryMax(-32769); }), vb::err::Overflow);
}

// An empty message falls back to the text given to the latest Begin, not the latest Update, and to
// an empty caption before any Begin.
TEST(ProcessProgressMessages, EmptyMessagesShowTheRememberedOne) {
    BoundProgress b;
    b.progress.UpdateSecondary(10, "");
    EXPECT_EQ(b.secondaryMessage.Caption(), "");

    b.progress.BeginPrimary("データベースを開いてます...");
    EXPECT_EQ(b.primaryMessage.colors.back(), OleColor::WindowText);
    b.progress.UpdatePrimary("データベースをチェックしています...");
    b.progress.UpdatePrimary("");
    EXPECT_EQ(b.primaryMessage.Caption(), "データベースを開いてます...");
    b.progress.EndPrimary("コンバート処理を中断しました", OleColor::Red);
    EXPECT_EQ(b.primaryMessage.colors.back(), OleColor::Red);
    EXPECT_EQ(b.primaryBar.levels.back(), 100);
    // An interrupted step keeps its bar where it stopped.
    b.progress.BeginPrimary("コンバート中");
    b.progress.StepPrimary();
    const auto stopped = b.primaryBar.levels.back();
    b.progress.InterruptPrimary("コンバート処理を中断しました");
    EXPECT_EQ(b.primaryMessage.Caption(), "コンバート処理を中断しました");
    EXPECT_EQ(b.primaryMessage.colors.back(), OleColor::Red);
    EXPECT_EQ(b.primaryBar.levels.back(), stopped);
    // Interrupting forgets the remembered primary message, so an empty update now clears the
    // caption.
    b.progress.UpdatePrimary("");
    EXPECT_EQ(b.primaryMessage.Caption(), "");

    b.progress.BeginSecondary(0, "コンバート中 → 種別データ");
    b.progress.UpdateSecondary(50, "");
    EXPECT_EQ(b.secondaryMessage.Caption(), "コンバート中 → 種別データ");
    EXPECT_EQ(b.secondaryBar.levels.back(), 50);
    b.progress.EndSecondary();
    EXPECT_EQ(b.secondaryBar.levels.back(), 100);
    EXPECT_EQ(b.secondaryMessage.Caption(), "コンバート中 → 種別データ");  // the panel keeps its text
    // EndSecondary forgets the remembered secondary message in the same way.
    b.progress.UpdateSecondary(0, "");
    EXPECT_EQ(b.secondaryMessage.Caption(), "");
}

// A panel bound alone shows what it shows among all six; the others are left out.
TEST(ProcessProgressMessages, UnboundPanelsAreLeftOut) {
    // run touches each of the five panels at least once, using empty updates, steps and a
    // description.
    const auto run = [](cProcessProgress& p) {
        p.PrimaryMax(4);
        p.BeginPrimary("a");
        p.UpdatePrimary("");
        p.StepPrimary();
        p.BeginSecondary(1, "b");
        p.UpdateSecondary(2, "");
        p.ShowDescription("c");
        p.EndSecondary();
        p.EndPrimary("d", OleColor::Red);
    };
    BoundProgress all;
    run(all.progress);
    // Each case pairs a binding setter with the matching BoundProgress field; the timer panel is
    // left out because it is written only on ticks.
    const struct {
        void (cProcessProgress::*bind)(IProgressPanel*);
        RecordingPanel BoundProgress::*panel;
    } cases[] = {
        {&cProcessProgress::PrimaryMessage, &BoundProgress::primaryMessage},
        {&cProcessProgress::PrimaryProgress, &BoundProgress::primaryBar},
        {&cProcessProgress::SecondaryMessage, &BoundProgress::secondaryMessage},
        {&cProcessProgress::SecondaryDescription, &BoundProgress::description},
        {&cProcessProgress::SecondaryProgress, &BoundProgress::secondaryBar},
    };
    for (const auto& c : cases) {
        const RecordingPanel& among = all.*c.panel;
        // Labels any failure with that panel's last caption.
        SCOPED_TRACE(among.Caption());
        cProcessProgress p;
        RecordingPanel alone;
        (p.*c.bind)(&alone);
        run(p);
        // Guards against a vacuous match where both recordings are empty.
        EXPECT_FALSE(among.captions.empty() && among.levels.empty());
        EXPECT_EQ(alone.captions, among.captions);
        EXPECT_EQ(alone.levels, among.levels);
        EXPECT_EQ(alone.colors, among.colors);
    }
}

// Binding the timer sets a 1000 ms interval and enables it. The elapsed time is counted from
// BeginPrimary: 61,000 ms shows 1 min 1 s, and a further 60,000 ms shows 2 min 1 s.
TEST(ProcessProgressTimer, ShowsTheTimeSinceBeginPrimaryOnEachTick) {
    vb::ManualClock clock;
    BoundProgress b;
    EXPECT_EQ(b.timer.interval, 1000);
    EXPECT_TRUE(b.timer.enabled);

    b.timer.handler();  // before BeginPrimary: the panel is not touched
    EXPECT_TRUE(b.timerPanel.captions.empty());

    b.progress.BeginPrimary("x");
    clock.Advance(61'000);
    b.timer.handler();
    clock.Advance(60'000);
    b.timer.handler();
    EXPECT_EQ(b.timerPanel.captions, (std::vector<std::string>{"経過時間：1分1秒", "経過時間：2分1秒"}));
    // Disabled while the handler works, enabled again after.
    EXPECT_EQ(b.timer.enabledHistory.back(), true);
    // The entry before last is the disable made when the last tick started.
    EXPECT_EQ(b.timer.enabledHistory[b.timer.enabledHistory.size() - 2], false);
}

// Destruction disables the timer and clears its handler, so no tick can call back into the
// destroyed object.
TEST(ProcessProgressTimer, DestructionStopsTheTimer) {
    FakeTimer timer;
    {
        cProcessProgress p;
        p.IntervalTimer(&timer);
    }
    EXPECT_FALSE(timer.enabled);
    EXPECT_FALSE(timer.handler);
}

struct CompactionCase {
    std::string path;
    std::string expected;
};

class Compaction : public ::testing::TestWithParam<CompactionCase> {};

// The result must match exactly and stay within 79 bytes as text::AnsiLength counts them, where
// each double-byte character counts 2.
TEST_P(Compaction, KeepsBeginningAndFileNameWithinTheLimit) {
    const auto& c = GetParam();
    RecordingPanel description;
    cProcessProgress p;
    p.SecondaryDescription(&description);
    p.ShowDescription(c.path);
    EXPECT_EQ(description.Caption(), c.expected);
    EXPECT_LE(text::AnsiLength(description.Caption()), 79u);
}

// Concatenates n copies; n of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    while (n-- > 0) out += s;
    return out;
}

const std::string Folder20 = "/home/user/b6/b_jpeg";  // 20 bytes
const std::string Long200 = Folder20 + std::string(160, 'x') + "/photo_0001.jpg";  // 20 + 160 + 15 = 195

// Worked totals of 79 bytes: 76 + "..." for the 80-byte name; 61 + 3 + 15 for Long200; 1 + 66 + 3
// + 9 for the 写真 path. For the 画 path it is 9 + 60 + 3 + 6 = 78, because a 31st character would
// make 80. The too-long file name gives 4 + 72 + 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Compaction,
    ::testing::Values(
        CompactionCase{"[12 件中 3 件まで処理完了]", "[12 件中 3 件まで処理完了]"},
        CompactionCase{std::string(79, 'a'), std::string(79, 'a')},
        // No folder part: the end of the name gives way.
        CompactionCase{std::string(80, 'a'), std::string(76, 'a') + "..."},
        // 79 bytes: the beginning, "...", the separator and the file name.
        CompactionCase{Long200, Long200.substr(0, 79 - 3 - 15) + ".../photo_0001.jpg"},
        // Double-byte characters count two and are never cut in half.
        CompactionCase{"/" + std::string(90, 'a') + "/写真.jpg", "/" + std::string(66, 'a') + ".../写真.jpg"},
        CompactionCase{"/データa/" + Repeat("画", 40) + "/a.txt", "/データa/" + Repeat("画", 30) + ".../a.txt"},
        // A file name too long to keep: "...", the separator and the start of the name.
        CompactionCase{"/a/" + std::string(100, 'f'), ".../" + std::string(72, 'f') + "..."}));

}  // namespace
