#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cFastAddStringEx.h"
#include "support/cSkippedEntries.h"

namespace {

using Kind = cSkippedEntries::Kind;

std::string Report(const cSkippedEntries& skipped) {
    cFastAddStringEx report;
    report.AppendLine("前の行");
    skipped.AppendTo(report);
    return report.Text();
}

}  // namespace

TEST(cSkippedEntries, NothingSkippedAddsNoLine) {
    cSkippedEntries skipped;
    EXPECT_TRUE(skipped.Empty());
    EXPECT_EQ(Report(skipped), "前の行\r\n");
}

TEST(cSkippedEntries, CountsEachPathOncePerKindAndNamesTheFirstFive) {
    cSkippedEntries skipped;
    // Seven links, one of them met twice, given out of order; a pipe that is also a link's name
    // counts once under each kind.
    const std::vector<std::string> links = {"/o/b_jpeg/z", "/o/b_jpeg/a", "/o/b_html/日本", "/o/b_jpeg/a ",
                                            "/o/b_jpeg/q", "/o/b_jpeg/r", "/o/b_temp/s"};
    for (const auto& path : links) skipped.Add(Kind::Link, path);
    skipped.Add(Kind::Link, "/o/b_jpeg/a");
    skipped.Add(Kind::Special, "/o/b_jpeg/a");
    skipped.Add(Kind::UnreadableFile, "/o/b_system/b_sysinf.ini");
    EXPECT_EQ(skipped.Count(Kind::Link), 7u);
    EXPECT_EQ(skipped.Count(Kind::Special), 1u);
    EXPECT_EQ(skipped.Count(Kind::TooDeep), 0u);
    EXPECT_EQ(Report(skipped),
              "前の行\r\n"
              "シンボリックリンク 7 個はコンバートせずにスキップしました。\r\n"
              "　/o/b_jpeg/z\r\n　/o/b_jpeg/a\r\n　/o/b_html/日本\r\n　/o/b_jpeg/a \r\n　/o/b_jpeg/q\r\n"
              "　ほか 2 個\r\n"
              "ファイルでないもの（名前付きパイプやデバイス） 1 個はコンバートせずにスキップしました。\r\n"
              "　/o/b_jpeg/a\r\n"
              "読み込めない設定ファイル 1 個はコンバートせずにスキップしました。\r\n"
              "　/o/b_system/b_sysinf.ini\r\n");
}

TEST(cSkippedEntries, ClearingOneKindKeepsTheOthers) {
    cSkippedEntries skipped;
    for (int i = 0; i < 6; ++i) skipped.Add(Kind::TooDeep, "/o/d" + std::to_string(i));
    skipped.Add(Kind::UnreadableFile, "/o/x.ini");
    skipped.Clear(Kind::UnreadableFile);
    EXPECT_EQ(skipped.Count(Kind::UnreadableFile), 0u);
    EXPECT_EQ(skipped.Count(Kind::TooDeep), 6u);
    // Named anew after a clear: the first five of the new run, not of the former one.
    skipped.Add(Kind::UnreadableFile, "/o/y.ini");
    EXPECT_NE(Report(skipped).find("読み込めない設定ファイル 1 個"), std::string::npos);
    EXPECT_NE(Report(skipped).find("階層が深すぎるフォルダ 6 個"), std::string::npos);
    EXPECT_NE(Report(skipped).find("　ほか 1 個"), std::string::npos);
    skipped.Clear();
    EXPECT_TRUE(skipped.Empty());
}

TEST(cSkippedEntries, LargeCountsCarryThousandsSeparators) {
    cSkippedEntries skipped;
    for (int i = 0; i < 1234; ++i) skipped.Add(Kind::Link, "/o/b_jpeg/" + std::to_string(7 * i) + ".jpg");
    const std::string report = Report(skipped);
    EXPECT_NE(report.find("シンボリックリンク 1,234 個はコンバートせずにスキップしました。"), std::string::npos) << report;
    EXPECT_NE(report.find("　ほか 1,229 個"), std::string::npos) << report;
}
