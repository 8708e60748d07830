#include <gtest/gtest.h>

#include "platform/vb/Like.h"
#include "platform/vb/VbError.h"

using namespace vb;

TEST(Like, MatchesTheRuntimePatterns) {
    struct Case { const char* text; const char* pattern; bool match; } cases[] = {
        {"b_syscfg", "b*", true},
        {"B_syscfg", "b*", false},  // letter case counts
        {"", "*", true},
        {"", "?", false},
        {"abc", "a?c", true},
        {"a日c", "a?c", true},  // ? is one character, not one byte
        {"ColAlign", "*Align", true},
        {"AlignCol", "*Align", false},
        {"a1b", "a#b", true},
        {"axb", "a#b", false},
        {"1101", "##0#", true},
        {"b", "[a-c]", true},
        {"d", "[a-c]", false},
        {"d", "[!a-c]", true},
        {"*", "[*]", true},
        {"-", "[a-]", true},
        {"ab", "a[]b", true},
        {"aXXbYYb", "a*b", true},
        {"aXXbYYc", "a*b", false},
        {"abcabd", "*ab?", true},
        {"日本語", "日*語", true},
        {"abc", "abc", true},
        {"abcd", "abc", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Like(c.text, c.pattern), c.match) << c.text << " Like " << c.pattern;
}

TEST(Like, UnclosedListIsAnInvalidPattern) {
    try {
        Like("a", "[a");
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), err::InvalidPatternString);
    }
}
