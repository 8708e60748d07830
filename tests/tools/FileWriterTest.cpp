#include "FileWriter.h"

#include <gtest/gtest.h>

namespace installgen {
namespace {

TEST(FileWriter, TimeCountsSecondsSinceTheEpochInUtc) {
    struct Case {
        int y, mo, d, h, mi, s;
        std::int64_t seconds;
    };
    for (const Case& c : {Case{1970, 1, 1, 0, 0, 0, 0}, Case{2000, 2, 29, 12, 0, 0, 951825600},
                          Case{2015, 4, 1, 9, 0, 0, 1427878800}, Case{1969, 12, 31, 23, 59, 59, -1}}) {
        EXPECT_EQ(FileWriter::Time(c.y, c.mo, c.d, c.h, c.mi, c.s), c.seconds) << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST(FileWriter, WithCrLfTurnsLoneLineFeedsIntoPairs) {
    EXPECT_EQ(FileWriter::WithCrLf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(FileWriter::WithCrLf("\n\n"), "\r\n\r\n");
    EXPECT_EQ(FileWriter::WithCrLf("no break"), "no break");
}

TEST(FileWriter, SpreadTimeStaysInItsSpanAndDependsOnThePath) {
    const std::int64_t earliest = FileWriter::Time(2012, 4, 1);
    const std::int64_t span = 700LL * 86400;
    const auto a = FileWriter::SpreadTime("b_html/index.html", earliest, span);
    EXPECT_EQ(a, FileWriter::SpreadTime("b_html/index.html", earliest, span));
    EXPECT_NE(a, FileWriter::SpreadTime("b_html/index.htm", earliest, span));
    for (const char* path : {"", "a", "b_jpeg/4/k1001p4.jpg", "zipup/a.zip"}) {
        const auto t = FileWriter::SpreadTime(path, earliest, span);
        EXPECT_GE(t, earliest);
        EXPECT_LT(t, earliest + span);
    }
}

}  // namespace
}  // namespace installgen
