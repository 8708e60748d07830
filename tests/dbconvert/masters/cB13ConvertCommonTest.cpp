/*
 * Table-driven tests pin down the value helpers of cB13ConvertCommon and cFieldRule, each
 * streaming its input into the failure message. They cover the edition accessor, exact-match
 * renaming of status names, dropping of picture field names, and rewriting of template
 * placeholders into one form. They also cover the per-value conversions of cFieldRule and how
 * ToAsIsElseNow reads a ManualClock. A final check requires that a number converted from its
 * binary form has the same bits as the number read back from its text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "dbconvert/masters/cB13ConvertCommon.h"
#include "dbconvert/masters/cFieldRule.h"
#include "platform/vb/ManualClock.h"
#include "platform/vb/Strings.h"

namespace {

TEST(cB13ConvertCommon, EditionIsZeroUntilSet) {
    cB13ConvertCommon common;
    EXPECT_EQ(common.ConvertEdition(), 0);
    common.ConvertEdition(2);
    EXPECT_EQ(common.ConvertEdition(), 2);
}

// Only a whole-string match of one of the two unsent names is renamed, so a trailing space or the
// half-width form passes through unchanged.
TEST(cB13ConvertCommon, SentStatusNamesChangeOnlyOnAnExactMatch) {
    const std::pair<const char*, const char*> cases[] = {
        {"売止め未送信", "売止め送信"}, {"商談中未送信", "商談中送信"}, {"売止め送信", "売止め送信"},
        {"", ""}, {"売止め未送信 ", "売止め未送信 "}, {"ｼｮｳﾀﾞﾝ", "ｼｮｳﾀﾞﾝ"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(cB13ConvertCommon::ToSentStatusName(in), out) << in;
}

// 写真1 and 写真20 are dropped but 写真21 is kept, and 画像コード2 survives while 画像コード goes, so matching is
// by whole name, not by prefix.
TEST(cB13ConvertCommon, PictureFieldNamesAreFilteredOut) {
    for (const char* dropped : {"画像コード", "画像公開", "間取1", "間取2", "写真1", "写真20", "動画"})
        EXPECT_EQ(cB13ConvertCommon::FilterImageFieldName(dropped), "") << dropped;
    for (const char* kept : {"写真21", "写真", "間取3", "地図", "画像コード2", "物件名"})
        EXPECT_EQ(cB13ConvertCommon::FilterImageFieldName(kept), kept) << kept;
}

// The forms [[x]], [[ x ]] and [[[x]]] all become "[[ %x% ]]". Picture placeholders vanish with
// their brackets, including 地図 and 原紙, which FilterImageFieldName keeps. "[[$1]]" shows that $ is
// copied literally, and a lone "[[" is left as it is.
TEST(cB13ConvertCommon, TemplatePlaceholdersTakeOneFormAndPicturePlaceholdersGo) {
    const std::pair<const char*, const char*> cases[] = {
        {"価格: [[価格]] 円", "価格: [[ %価格% ]] 円"},
        {"[[ %物件名% ]]", "[[ %物件名% ]]"},
        {"[[[所在地]]]", "[[ %所在地% ]]"},
        {"A[[写真3]]B[[地図]]C[[原紙]]D[[ %動画% ]]E", "ABCDE"},
        {"[[写真21]]", "[[ %写真21% ]]"},
        {"[[a]] und [[a]] und [[ a ]]", "[[ %a% ]] und [[ %a% ]] und [[ %a% ]]"},
        {"[[$1]]", "[[ %$1% ]]"},
        {"[単独] [[", "[単独] [["},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(cB13ConvertCommon::NormalizeTemplatePlaceholders(in), out) << in;
}

TEST(cFieldRule, ConversionsOfOneValue) {
    using R = cFieldRule;
    // Each row gives one input and what every conversion must return for it. For " -3" the
    // ElseMinusOne form yields an int16 -1 and the ElseNull form yields Null, while Number keeps
    // -3.
    const struct {
        vb::Variant in;
        vb::Variant text, trimmed, number, elseMinusOne, elseNull;
    } cases[] = {
        {vb::Null, "", "", 0.0, 0.0, 0.0},
        {"", "", "", 0.0, 0.0, 0.0},
        {"  12.5abc ", "  12.5abc ", "12.5abc", 12.5, 12.5, 12.5},
        {"abc", "abc", "abc", 0.0, 0.0, 0.0},
        {" -3", " -3", "-3", -3.0, std::int16_t{-1}, vb::Null},
        {"7 ", "7 ", "7", 7.0, 7.0, 7.0},
        {std::int32_t{42}, "42", "42", 42.0, 42.0, 42.0},
        {"1 000", "1 000", "1 000", 1000.0, 1000.0, 1000.0},
    };
    for (const auto& c : cases) {
        // Null has text too, so the trace labels every row.
        SCOPED_TRACE(c.in.text());
        EXPECT_EQ(R::ToText(c.in), c.text);
        EXPECT_EQ(R::ToTrimmedText(c.in), c.trimmed);
        EXPECT_EQ(R::ToNumber(c.in), c.number);
        EXPECT_EQ(R::ToNumberElseMinusOne(c.in), c.elseMinusOne);
        EXPECT_EQ(R::ToNumberElseNull(c.in), c.elseNull);
    }
}

TEST(cFieldRule, EmptyValuesTakeTheTimeOfTheRowBeingWritten) {
    vb::ManualClock clock(vb::Date::fromParts(2024, 4, 1, 9, 5, 7));
    const vb::Date kept = vb::Date::fromParts(2013, 5, 6, 7, 8, 9);
    // Null, "" and an empty Variant all count as empty and become the clock's time as "yyyy/mm/dd
    // hh:nn:ss" text, while a Date is returned unchanged.
    EXPECT_EQ(cFieldRule::ToAsIsElseNow(vb::Null), vb::Variant("2024/04/01 09:05:07"));
    EXPECT_EQ(cFieldRule::ToAsIsElseNow(kept), vb::Variant(kept));
    // Advance counts milliseconds: 09:05:07 plus 1000 gives 09:05:08.
    clock.Advance(1000);
    EXPECT_EQ(cFieldRule::ToAsIsElseNow(""), vb::Variant("2024/04/01 09:05:08"));
    clock.SetNow(vb::Date::fromParts(2025, 12, 31, 23, 59, 59));
    EXPECT_EQ(cFieldRule::ToAsIsElseNow(vb::Variant()), vb::Variant("2025/12/31 23:59:59"));
}

// A number the rules take as it is must be the number its text reads back as, bit for bit.
TEST(cFieldRule, NumbersTakenWithoutTheirTextAreThoseTheTextGives) {
    // Singles such as 0.1f and 80.5f, near-limit doubles and currency values up to the int64
    // maximum are the cases where widening the binary value would differ from reading its text.
    const vb::Variant values[] = {
        80.5, -0.25, 1.0 / 1024 / 1024, 0.1 + 0.2, 1.0 / 3, 123456789012345.5, 12345678901234.5, 1e15 + 0.5,
        -7.75e-5, 0.1, 6.02e23, 80.5f, 0.1f, 1.0f / 3, 1234567.5f, 123456.5f, -3.0f,
        vb::Currency{123456}, vb::Currency{-5}, vb::Currency{999999999999999}, vb::Currency{1000000000000001},
        vb::Currency{std::int64_t{9223372036854775807}},
    };
    for (const vb::Variant& v : values) {
        const double fromText = vb::Val(v.text());
        const vb::Variant number = cFieldRule::ToNumber(v);
        ASSERT_TRUE(number.holds<double>()) << v.text();
        // Comparing bit patterns rather than doubles catches a last-digit difference and would
        // also tell -0.0 from 0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(number.get<double>()), std::bit_cast<std::uint64_t>(fromText)) << v.text();
    }
}

}  // namespace
