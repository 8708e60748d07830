#include <gtest/gtest.h>

#include "platform/vb/ErrorOf.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

using namespace vb;

TEST(Strings, CutsCountCharactersNotBytes) {
    const std::string s = "日本語abc";
    EXPECT_EQ(Len(s), 6);
    EXPECT_EQ(Left(s, 2), "日本");
    EXPECT_EQ(Left(s, 99), s);
    EXPECT_EQ(Right(s, 4), "語abc");
    EXPECT_EQ(Right(s, 0), "");
    EXPECT_EQ(Mid(s, 3), "語abc");
    EXPECT_EQ(Mid(s, 3, 2), "語a");
    EXPECT_EQ(Mid(s, 7), "");
    EXPECT_EQ(Mid(s, 99, 2), "");
    EXPECT_EQ(Len(""), 0);
}

TEST(Strings, InvalidArgumentsRaiseError5) {
    EXPECT_EQ(ErrorOf([] { Mid("abc", 0); }), err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([] { Mid("abc", 1, -1); }), err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([] { Left("abc", -1); }), err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([] { InStr(0, "abc", "a"); }), err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([] { InStrRev("abc", "a", 0); }), err::InvalidProcedureCall);
    EXPECT_EQ(ErrorOf([] { Replace("abc", "a", "b", 0); }), err::InvalidProcedureCall);
}

TEST(Strings, InStrFindsCharacterPositions) {
    struct Case { std::int32_t start; const char* s; const char* find; CompareMethod cmp; std::int32_t pos; } cases[] = {
        {1, "日本語の本", "本", vbBinaryCompare, 2},
        {3, "日本語の本", "本", vbBinaryCompare, 5},
        {6, "日本語の本", "本", vbBinaryCompare, 0},
        {5, "日本語の本", "本", vbBinaryCompare, 5},  // the search starts at the last character
        {6, "abcABC", "C", vbBinaryCompare, 6},
        {1, "本", "本", vbBinaryCompare, 1},  // a one-character text
        {1, "a", "A", vbTextCompare, 1},
        {1, "a", "ab", vbBinaryCompare, 0},
        {1, "abcABC", "C", vbBinaryCompare, 6},
        {1, "abcABC", "C", vbTextCompare, 3},
        {1, "ＡＢＣ", "ｂ", vbTextCompare, 2},
        {1, "ＡＢＣ", "b", vbTextCompare, 0},  // width stays distinct
        {2, "abc", "", vbBinaryCompare, 2},
        {1, "", "", vbBinaryCompare, 0},
        {1, "abc", "x", vbBinaryCompare, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(InStr(c.start, c.s, c.find, c.cmp), c.pos) << c.s << " / " << c.find;
}

TEST(Strings, InStrRevFindsMatchesEndingBeforeStart) {
    struct Case { const char* s; const char* find; std::int32_t start; std::int32_t pos; } cases[] = {
        {"C:/a.b/c.txt", ".", -1, 9},
        {"abcabc", "bc", -1, 5},
        {"abcabc", "bc", 5, 2},
        {"abcabc", "bc", 6, 5},
        {"日本日本", "日", -1, 3},
        {"abc", "x", -1, 0},
        {"abc", "a", 4, 0},
        {"abc", "", 2, 2},
        {"", "a", -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(InStrRev(c.s, c.find, c.start), c.pos) << c.s << " / " << c.find;
    EXPECT_EQ(InStrRev("aXbx", "x", -1, vbTextCompare), 4);
    EXPECT_EQ(InStrRev("aXb", "x", -1, vbTextCompare), 2);
}

TEST(Strings, TrimRemovesOnlyAsciiSpaces) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("a b  "), "a b");  // padding on one side only
    EXPECT_EQ(Trim("  a b"), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim(" a  "), " a");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("　a　"), "　a　");  // ideographic space stays
    EXPECT_EQ(Trim("   "), "");
}

TEST(Strings, CaseMappingCoversAsciiAndFullWidthLatin) {
    EXPECT_EQ(UCase("abcＸｙｚ日本ｱ"), "ABCＸＹＺ日本ｱ");
    EXPECT_EQ(LCase("ABCＸｙＺ"), "abcｘｙｚ");
    EXPECT_EQ(StrComp("abc", "ABC", vbTextCompare), 0);
    EXPECT_EQ(StrComp("abc", "ABC", vbBinaryCompare), 1);
    EXPECT_EQ(StrComp("a", "b"), -1);
    EXPECT_NE(StrComp("ｱ", "ア", vbTextCompare), 0);  // kana and width stay distinct
}

TEST(Strings, ReplaceFollowsTheRuntime) {
    struct Case { const char* s; const char* find; const char* with; std::int32_t start, count; CompareMethod cmp; const char* out; } cases[] = {
        {"aXbxc", "x", "-", 1, -1, vbBinaryCompare, "aXb-c"},
        {"aXbxc", "x", "-", 1, -1, vbTextCompare, "a-b-c"},
        {"aaaa", "a", "b", 1, 2, vbBinaryCompare, "bbaa"},
        {"abcabc", "b", "", 3, -1, vbBinaryCompare, "cac"},  // text before start is dropped
        {"abc", "", "x", 1, -1, vbBinaryCompare, "abc"},
        {"abc", "b", "x", 4, -1, vbBinaryCompare, ""},
        {"日本の日本", "日本", "ニホン", 1, -1, vbBinaryCompare, "ニホンのニホン"},
        {"aaa", "aa", "a", 1, -1, vbBinaryCompare, "aa"},
        {"Align1Align", "Align", "", 1, -1, vbBinaryCompare, "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(Replace(c.s, c.find, c.with, c.start, c.count, c.cmp), c.out) << c.s;
}

TEST(Strings, SplitAndJoin) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Split("a,b,,c", ","), (V{"a", "b", "", "c"}));
    EXPECT_EQ(Split("", ","), V{});
    EXPECT_EQ(Split("abc", ""), V{"abc"});
    EXPECT_EQ(Split("a,b,c", ",", 2), (V{"a", "b,c"}));
    EXPECT_EQ(Split("a,b", ",", 0), V{});
    EXPECT_EQ(Split("aXbxc", "x", -1, vbTextCompare), (V{"a", "b", "c"}));
    EXPECT_EQ(Split("a b"), (V{"a", "b"}));
    EXPECT_EQ(Split("a,", ","), (V{"a", ""}));
    EXPECT_EQ(Join({"a", "b", "c"}, ","), "a,b,c");
    EXPECT_EQ(Join({}, ","), "");
    EXPECT_EQ(Join(Split("k1=v1\r\nk2=v2", "\r\n"), "|"), "k1=v1|k2=v2");
}

TEST(Strings, ValReadsTheLeadingNumber) {
    struct Case { const char* s; double v; } cases[] = {
        {"", 0},          {"abc", 0},      {"123", 123},      {" 1 2 3", 123},  {"-1.5e3x", -1500},
        {"+5", 5},        {".5", 0.5},     {"1,000", 1},      {"12abc", 12},    {"1e", 1},
        {"1.2.3", 1.2},   {"2D2", 200},    {"&HFF", 255},     {"&HFFFF", -1},   {"&H10000", 65536},
        {"&O17", 15},     {"&hzz", 0},     {"\t7\n8", 78},    {"-", 0},         {"1E-2", 0.01},
        {"３", 0},        {"  -0.25 ", -0.25},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.s), c.v) << c.s;
    EXPECT_EQ(ErrorOf([] { Val("1e999"); }), err::Overflow);
}

// Numbers read from old data that no 32-bit integer holds count as no number at all.
TEST(Strings, ValLongCutsToTheWholePartOrGivesZero) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"12.9", 12},         {"-12.9", -12},       {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},    {"99999999999", 0},   {"-1e300", 0},              {"x", 0},
        {" 7 7", 77},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ValLong(text), value) << text;
}
