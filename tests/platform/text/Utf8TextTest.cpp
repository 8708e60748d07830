#include <gtest/gtest.h>

#include "platform/text/Utf8Text.h"

using namespace text;

TEST(Utf8Text, ByteOrderMarkIsNotPartOfTheText) {
    struct Case { std::string bytes; std::string text; } cases[] = {
        {"\xEF\xBB\xBF@年間年収@\r\n", "@年間年収@\r\n"},
        {"@年間年収@", "@年間年収@"},
        {"\xEF\xBB\xBF", ""},
        {"", ""},
        {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},  // only at the head
        {"a\x93\xFA" "b", "a\uFFFD\uFFFDb"},
    };
    for (const auto& c : cases) EXPECT_EQ(DecodeUtf8File(c.bytes), c.text) << c.bytes;
}

TEST(Utf8Text, EncodingAddsTheMarkWhenAsked) {
    EXPECT_EQ(EncodeUtf8File("日本", true), "\xEF\xBB\xBF日本");
    EXPECT_EQ(EncodeUtf8File("日本", false), "日本");
    EXPECT_EQ(DecodeUtf8File(EncodeUtf8File("x\r\ny", true)), "x\r\ny");
}
