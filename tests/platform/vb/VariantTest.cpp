#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/vb/ErrorOf.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Variant.h"

using namespace vb;

TEST(Variant, CStrFollowsTheRuntime) {
    struct Case { Variant v; const char* text; } cases[] = {
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(0.1), "0.1"},
        {Variant(1e15), "1E+15"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(1.5e-7), "1.5E-07"},
        {Variant(-2.5), "-2.5"},
        {Variant(std::int16_t{-7}), "-7"},
        {Variant(Date::fromParts(2024, 1, 5)), "2024/01/05"},
        {Variant(Date::fromParts(2024, 1, 5, 9, 3, 7)), "2024/01/05 9:03:07"},
        {Variant(Date{0.5}), "12:00:00"},
        {Variant(Currency::fromDouble(1.25)), "1.25"},
        {Variant(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.v.toString(), c.text);
}

TEST(Variant, IntegerConversionsRoundHalfToEven) {
    struct Case { double in; std::int32_t out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {3.49, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Variant(c.in).toLong(), c.out) << c.in;
        EXPECT_EQ(Variant(c.in).toInteger(), c.out) << c.in;
    }
    EXPECT_EQ(Variant("  2.5 ").toInteger(), 2);
    EXPECT_EQ(Variant("&H7FFF").toInteger(), 32767);
    EXPECT_EQ(Variant("&HFFFF").toInteger(), -1);
}

TEST(Variant, ConversionErrors) {
    EXPECT_EQ(ErrorOf([] { Variant(32767.5).toInteger(); }), err::Overflow);
    EXPECT_EQ(ErrorOf([] { Variant(-32768.6).toInteger(); }), err::Overflow);
    EXPECT_EQ(ErrorOf([] { Variant(3e9).toLong(); }), err::Overflow);
    EXPECT_EQ(ErrorOf([] { Variant("abc").toLong(); }), err::TypeMismatch);
    EXPECT_EQ(ErrorOf([] { Variant(Null).toString(); }), err::InvalidUseOfNull);
    EXPECT_EQ(ErrorOf([] { Variant(Null).toDouble(); }), err::InvalidUseOfNull);
    EXPECT_EQ(Variant(Null).text(), "");
}

TEST(Variant, BeyondADoubleOrTheDateRangeIsAnOverflow) {
    const struct {
        const char* what;
        std::function<void()> convert;
    } cases[] = {
        {"CDbl 1e400", [] { CDbl(Variant("1e400")); }},
        {"CLng -1e400", [] { CLng(Variant("-1e400")); }},
        {"CDate 1e11", [] { CDate(Variant(1e11)); }},
        {"CDate text", [] { CDate(Variant("3e6")); }},
        {"CStr of a date too late", [] { CStr(Variant(Date{1e18})); }},
        {"CStr of a date too early", [] { CStr(Variant(Date{-657435.0})); }},
        {"CStr of no date", [] { CStr(Variant(Date{std::nan("")})); }},
        {"Format of an infinity", [] { Format(Variant(std::numeric_limits<double>::infinity()), "#,##0"); }},
        {"Format of a date too late", [] { Format(Variant(Date{3e6}), "yyyy/mm/dd"); }},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.convert), err::Overflow) << c.what;
    EXPECT_FALSE(Variant("1e400").IsNumeric());
    Date d;
    EXPECT_FALSE(ParseDate("0099/12/31", d));
    EXPECT_EQ(CStr(Variant(Date{-657434.0})), "0100/01/01");
    EXPECT_EQ(CStr(Variant(Date{2958465.5})), "9999/12/31 12:00:00");
}

TEST(Variant, DatesRoundTripThroughText) {
    Date d;
    ASSERT_TRUE(ParseDate("2023/12/31 23:59:59", d));
    EXPECT_EQ(Variant(d).toString(), "2023/12/31 23:59:59");
    ASSERT_TRUE(ParseDate("1899-12-30T00:00:00", d));
    EXPECT_EQ(d.serial, 0);
    ASSERT_TRUE(ParseDate("1900/01/01", d));
    EXPECT_EQ(d.serial, 2);
    EXPECT_FALSE(ParseDate("2023/02/30", d));
    EXPECT_FALSE(ParseDate("2023/13/01", d));
    EXPECT_EQ(Variant("2024/02/29 10:00:00").toDate(), Date::fromParts(2024, 2, 29, 10));
    EXPECT_EQ(Variant(Date::fromParts(1850, 6, 1, 6)).toString(), "1850/06/01 6:00:00");
}

TEST(Variant, ATimeRoundsToTheNearestSecondHalfUp) {
    // Day fractions whose seconds are exact in binary: 1/256 of a day is 337.5 seconds.
    const struct {
        double serial;
        const char* text;
    } cases[] = {
        {45000 + 1.0 / 256, "2023/03/15 0:05:38"},
        {45000 + 1.0 / 1024, "2023/03/15 0:01:24"},  // 84.375 seconds
        {45000 + 1 - 1.0 / 1048576, "2023/03/16"},    // 86399.92 seconds: midnight of the next day
        {-1 - 1.0 / 256, "1899/12/29 0:05:38"},       // before the epoch the fraction counts forward
        {-1 - (1 - 1.0 / 1048576), "1899/12/28"},
    };
    for (const auto& c : cases) EXPECT_EQ(CStr(Variant(Date{c.serial})), c.text) << c.serial;
}

TEST(Variant, AssignTextReusesTheTextItHolds) {
    Variant v(std::string("物件コード"));
    const std::string tail = "コード";
    v.assignText(std::string_view(v.get<std::string>()).substr(v.get<std::string>().size() - tail.size()));
    EXPECT_EQ(v, Variant(tail));  // a part of its own text, shorter
    v.assignText(v.get<std::string>());
    EXPECT_EQ(v, Variant(tail));  // itself
    v.assignText("a longer text than the one held");
    EXPECT_EQ(v, Variant("a longer text than the one held"));
    v.assignText("");
    EXPECT_EQ(v, Variant(""));
    Variant number(std::int32_t{5});
    number.assignText("5");
    EXPECT_EQ(number, Variant("5"));
}

TEST(Variant, BooleansAreMinusOne) {
    EXPECT_EQ(Variant(true).toLong(), -1);
    EXPECT_TRUE(Variant("True").toBool());
    EXPECT_FALSE(Variant("false").toBool());
    EXPECT_TRUE(Variant(2).toBool());
    EXPECT_EQ(Variant(true).Type(), VarType::Boolean);
}
