#include <gtest/gtest.h>

#include "platform/regexp/RegExp.h"
#include "platform/vb/ErrorOf.h"

using regexp::RegExp;

namespace {

// The old installation folder as the folder copiers put it in front of their patterns: escaped,
// so that its parentheses, dot and plus sign match literally.
const std::string Root = "/home/u/Old B6\\(1\\)\\.\\+";
const std::string RootPath = "/home/u/Old B6(1).+";

struct MatchCase {
    const char* name;
    std::string pattern;
    std::string text;
    bool ignoreCase;
    std::vector<std::string> subMatches;  // empty: no match expected
};

class Matching : public testing::TestWithParam<MatchCase> {};

TEST_P(Matching, FindsFirstMatchWithSubMatches) {
    const auto& c = GetParam();
    RegExp re;
    re.Pattern(c.pattern);
    re.IgnoreCase(c.ignoreCase);
    re.Global(true);
    EXPECT_EQ(re.Test(c.text), !c.subMatches.empty());
    auto matches = re.Execute(c.text);
    if (c.subMatches.empty()) {
        EXPECT_TRUE(matches.empty());
        return;
    }
    ASSERT_FALSE(matches.empty());
    EXPECT_EQ(matches[0].SubMatches, c.subMatches);
}

INSTANTIATE_TEST_SUITE_P(
    FolderCopierPatterns, Matching,
    testing::Values(
        MatchCase{"AgentFileBelowRoot", Root + "/(b_agent/.*)$", RootPath + "/B_Agent/sub/a.txt", true,
                  {"B_Agent/sub/a.txt"}},
        MatchCase{"AgentNeedsIgnoreCase", Root + "/(b_agent/.*)$", RootPath + "/B_Agent/a.txt", false, {}},
        MatchCase{"UnescapedRootDoesNotMatchItself", "/home/u/Old B6(1).+/(b_agent/.*)$",
                  RootPath + "/b_agent/a.txt", true, {}},
        MatchCase{"HtmlNumberedImageFolder", Root + "/(b_html/(?:kaiin/)?(?:\\d{1,}|a)/.*)$",
                  RootPath + "/b_html/kaiin/12/x.jpg", true, {"b_html/kaiin/12/x.jpg"}},
        MatchCase{"HtmlNonImageFolder", Root + "/(b_html/(?:kaiin/)?(?:\\d{1,}|a)/.*)$",
                  RootPath + "/b_html/kaiin/top/x.jpg", true, {}},
        MatchCase{"LogFileOnly", Root + "/(b_log/b_Ov-.*?\\.log)$", RootPath + "/b_log/b_Ov-20240101.log", true,
                  {"b_log/b_Ov-20240101.log"}},
        MatchCase{"DollarOnlyAtTheEnd", Root + "/(b_log/b_Ov-.*?\\.log)$", RootPath + "/b_log/b_Ov-1.log\n", true,
                  {}},
        MatchCase{"DrawingFileAnywhere",
                  Root + "/((?:b_draw/[kmtzi]\\d{1,}p3\\.txt|.*?/?.*?\\.dcf|.*?/?.*?\\.ems))$",
                  RootPath + "/b_jpeg/3/plan.DCF", true, {"b_jpeg/3/plan.DCF"}},
        MatchCase{"ColumnSettingsThreeGroups",
                  Root + "/(b_system/)(.*?)(b_syscol(?:b[0-5]|bm|c|cm|d|g)\\.ini)$",
                  RootPath + "/B_System/user1/B_SysColB3.ini", true, {"B_System/", "user1/", "B_SysColB3.ini"}},
        MatchCase{"EmptyGroupGivesEmptyText", Root + "/(b_system/)(.*?)(b_syscol(?:c|d)\\.ini)$",
                  RootPath + "/b_system/b_syscold.ini", true, {"b_system/", "", "b_syscold.ini"}},
        MatchCase{"GroupNotTakingPartGivesEmptyText", "(a)|(b)", "b", false, {"", "b"}},
        MatchCase{"DigitClassStaysAscii", "(\\d+)", "１２", false, {}},
        MatchCase{"IgnoreCaseFoldsFullWidthLetters", "(ａｂ)", "ＡＢ", true, {"ＡＢ"}},
        MatchCase{"InvalidUtf8TextIsSearched", "(b_db)", "/old/\x93\xfa/B_DB", true, {"B_DB"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegExp, PositionsCountCharacters) {
    RegExp re;
    re.Pattern("物件");
    re.Global(true);
    auto m = re.Execute("新しい物件と物件");
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].FirstIndex, 3);
    EXPECT_EQ(m[1].FirstIndex, 6);
    EXPECT_EQ(m[1].Length, 2);
    EXPECT_EQ(m[1].Value, "物件");
}

TEST(RegExp, EmptyMatchesAdvanceByOneCharacter) {
    RegExp re;
    re.Pattern("x*");
    re.Global(true);
    auto m = re.Execute("aあxxb");
    std::vector<std::int32_t> at;
    std::vector<std::string> values;
    for (const auto& x : m) {
        at.push_back(x.FirstIndex);
        values.push_back(x.Value);
    }
    EXPECT_EQ(at, (std::vector<std::int32_t>{0, 1, 2, 4, 5}));
    EXPECT_EQ(values, (std::vector<std::string>{"", "", "xx", "", ""}));
}

TEST(RegExp, WithoutGlobalOnlyTheFirstMatch) {
    RegExp re;
    re.Pattern("a");
    EXPECT_EQ(re.Execute("banana").size(), 1u);
    EXPECT_EQ(re.Replace("banana", "o"), "bonana");
    re.Global(true);
    EXPECT_EQ(re.Execute("banana").size(), 3u);
    EXPECT_EQ(re.Replace("banana", "o"), "bonono");
}

TEST(RegExp, MultilineLetsAnchorsMatchAtLineEnds) {
    RegExp re;
    re.Pattern("^b$");
    EXPECT_FALSE(re.Test("a\nb\nc"));
    re.Multiline(true);
    EXPECT_TRUE(re.Test("a\nb\nc"));
}

TEST(RegExp, ReplacementReferences) {
    struct Case { const char* pattern; const char* text; const char* replacement; const char* expected; } cases[] = {
        // Re-rooting of an old installation path: group 1 is the part before the installation folder.
        {"(.+?)/((?:c|b|t)\\d{1,}(?:ts_?\\d{0,})?)", "/old/B12/b_temp", "/apps/Sales", "/apps/Sales/b_temp"},
        {"(.+?)/((?:c|b|t)\\d{1,}(?:ts_?\\d{0,})?)", "//srv/share/T3TS_1/b_db", "$1/Sales", "//srv/share/Sales/b_db"},
        {"(\\w+)@(\\w+)", "x a@b y", "$2 at $1", "x b at a y"},
        {"(\\w+)@(\\w+)", "x a@b y", "[$&]", "x [a@b] y"},
        {"(\\w+)@(\\w+)", "x a@b y", "$3$0$$", "x $3$0$ y"},
        {"@", "a@b", "$`$'", "aab" "b"},
        {"@", "a@b", "cost $", "acost $b"},
    };
    for (const auto& c : cases) {
        RegExp re;
        re.Pattern(c.pattern);
        re.IgnoreCase(true);
        re.Global(true);
        EXPECT_EQ(re.Replace(c.text, c.replacement), c.expected) << c.pattern << " " << c.replacement;
    }
}

TEST(RegExp, InvalidPatternRaisesSyntaxError) {
    RegExp re;
    re.Pattern("(b_db");
    EXPECT_EQ(vb::ErrorOf([&] { re.Test("x"); }), 5017);
    re.Pattern("b_db");  // a new pattern compiles again
    EXPECT_TRUE(re.Test("/b_db"));
}

TEST(RegExp, ObjectsWithTheSamePatternAgree) {
    // Compiled code is shared; options that differ must not share it.
    RegExp a, b;
    a.Pattern("abc");
    b.Pattern("abc");
    b.IgnoreCase(true);
    EXPECT_FALSE(a.Test("ABC"));
    EXPECT_TRUE(b.Test("ABC"));
}

}  // namespace
