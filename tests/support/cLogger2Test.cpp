#include <gtest/gtest.h>

#include "common/TempFolder.h"
#include "platform/vb/ManualClock.h"
#include "platform/vb/VbError.h"
#include "support/cLogger2.h"

class cLogger2Test : public ::testing::Test {
protected:
    void SetUp() override {
        log.OutputPath(path);
        log.AllowOutput(true);
        log.OutputLevel(0);
        vb::Err().Clear();
    }
    void TearDown() override { vb::Err().Clear(); }
    std::string contents() const { return testutil::TempFolder::read(path); }

    vb::ManualClock clock{vb::Date::fromParts(2024, 4, 1, 9, 5, 7)};
    testutil::TempFolder folder;
    std::string path = folder / "conv.log";
    cLogger2 log;
};

TEST_F(cLogger2Test, RecordIsTimeStampTagAndMessage) {
    log.InfoOut("-- Start --");
    log.DebugOut("d");
    log.ErrorOut("e");
    log.Out(7, "not shown");
    EXPECT_EQ(contents(),
              "2024/04/01 09:05:07【INFO】-- Start --\r\n"
              "2024/04/01 09:05:07【DEBUG】d\r\n"
              "2024/04/01 09:05:07【ERROR】e\r\n"
              "2024/04/01 09:05:07\r\n");
}

TEST_F(cLogger2Test, ErrorBlockFollowsWhenANumberIsGiven) {
    log.WarnOut("m", 13, "d", "s");
    log.InfoOut("x", 0, "d", "s");
    log.Out(7, "", 5, "desc", "src");
    EXPECT_EQ(contents(),
              "2024/04/01 09:05:07【WARN】m\r\n【Err.Number】13\r\n【Err.Description】d\r\n【Err.Source】s\r\n"
              "2024/04/01 09:05:07【INFO】x\r\n"
              "2024/04/01 09:05:07\r\n【Err.Number】5\r\n【Err.Description】desc\r\n【Err.Source】src\r\n");
}

TEST_F(cLogger2Test, LevelAndSwitchFilterRecords) {
    log.OutputLevel(1);
    log.DebugOut("hidden");
    log.InfoOut("shown");
    log.AllowOutput(false);
    log.ErrorOut("hidden too");
    EXPECT_EQ(contents(), "2024/04/01 09:05:07【INFO】shown\r\n");
}

TEST_F(cLogger2Test, DefaultsWriteNothing) {
    cLogger2 fresh;
    EXPECT_EQ(fresh.OutputLevel(), 3);
    EXPECT_FALSE(fresh.AllowOutput());
    EXPECT_TRUE(fresh.OutputPath().ends_with("/logger.log"));
    fresh.OutputPath(path);
    fresh.ErrorOut("x", 5, "d", "s");
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(vb::Err().Number(), 0);  // not even the error is taken over
}

TEST_F(cLogger2Test, CallersCurrentErrorSurvives) {
    vb::Err().Set(5, "current", "here");
    log.WarnOut("trap", 0, "", "");
    log.WarnOut("other", 13, "d", "s");
    EXPECT_EQ(vb::Err().Number(), 5);
    EXPECT_EQ(vb::Err().Description(), "current");
    EXPECT_EQ(vb::Err().Source(), "here");

    vb::Err().Clear();
    log.WarnOut("passed", 13, "d", "s");
    EXPECT_EQ(vb::Err().Number(), 13);
    EXPECT_EQ(vb::Err().Description(), "d");
    EXPECT_EQ(vb::Err().Source(), "s");
}

TEST_F(cLogger2Test, UnwritableFileIsIgnored) {
    log.OutputPath(folder / "missing/conv.log");
    log.InfoOut("lost", 13, "d", "s");
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    EXPECT_EQ(vb::Err().Number(), 13);
}

TEST_F(cLogger2Test, DailyFileIsNamedByTheDate) {
    EXPECT_EQ(cLogger2::DailyPath("/opt/app"), "/opt/app/conv20240401.log");
    EXPECT_EQ(&cLogger2::Instance(), &cLogger2::Instance());
}
