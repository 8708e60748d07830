#include <gtest/gtest.h>

#include "platform/vb/Format.h"

using namespace vb;

TEST(Format, DatePatterns) {
    const Variant t(Date::fromParts(2024, 4, 1, 9, 5, 7));
    struct Case { const char* pattern; const char* out; } cases[] = {
        {"yyyy/mm/dd hh:nn:ss", "2024/04/01 09:05:07"},
        {"yyyy/mm/dd hh:mm:ss", "2024/04/01 09:05:07"},  // mm after an hour is minutes
        {"yyyymmdd", "20240401"},
        {"yyyymmddhhnnss", "20240401090507"},
        {"YYYY/MM", "2024/04"},
        {"yy-m-d h:n:s", "24-4-1 9:5:7"},
        {"mm:ss", "05:07"},  // mm before a second is minutes
        {"\"d\"d", "d1"},
        {"yyyy\\y", "2024y"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(t, c.pattern), c.out) << c.pattern;
    EXPECT_EQ(Format(Variant("2023/12/31 23:59:59"), "yyyymmdd"), "20231231");
}

TEST(Format, NumberPatterns) {
    struct Case { double v; const char* pattern; const char* out; } cases[] = {
        {0, "###,##0", "0"},
        {512, "###,##0", "512"},
        {1234567, "###,##0", "1,234,567"},
        {1234567, "###,###,##0", "1,234,567"},
        {-1234.5, "###,##0", "-1,235"},
        {0.5, "###,##0.##", "0.5"},
        {1, "###,##0.##", "1."},  // the point stays
        {1.125, "###,##0.##", "1.13"},  // exact half rounds away from zero
        {0.285, "###,##0.##", "0.29"},  // on the 15-digit decimal form, not the binary value
        {0.5859375, "###,##0.##", "0.59"},
        {1.3969838619232178, "###,##0.##", "1.4"},
        {9.999, "###,##0.##", "10."},
        {999.999, "###,##0.##", "1,000."},
        {2.5, "#0", "3"},
        {0, "#0", "0"},
        {60, "#0", "60"},
        {1.5, "0.00", "1.50"},
        {-0.001, "0.00", "0.00"},
        {0.5, "#.##", ".5"},
        {1e20, "#0", "100000000000000000000"},
        {42, "(#0 件)", "(42 件)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(Variant(c.v), c.pattern), c.out) << c.v << " " << c.pattern;
}

TEST(Format, EmptyValuesAndNoPattern) {
    EXPECT_EQ(Format(Variant(Null), "#0"), "");
    EXPECT_EQ(Format(Variant(), "#0"), "");
    EXPECT_EQ(Format(Variant(2.5)), "2.5");
    EXPECT_EQ(Format(Variant("1234"), "###,##0"), "1,234");
    EXPECT_EQ(Format(Variant(Currency::fromDouble(1536.0 / 1024)), "###,##0.##"), "1.5");
}
