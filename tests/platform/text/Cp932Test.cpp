#include <gtest/gtest.h>

#include <utility>

#include "platform/text/Cp932.h"

using namespace text;

TEST(Cp932, RoundTripsMicrosoftRowsAndHalfWidthKana) {
    // ～ － ∥ ￠ ￡ ￢ (Microsoft forms), ① (NEC row 13), ⅰ (NEC-selected IBM), 纊 (IBM extension), ｱ
    const std::string samples[] = {"～－∥①ｱ", "￠￡￢", "ⅰⅱ纊髙", "日本語テキスト abc"};
    for (const auto& s : samples) EXPECT_EQ(FromCp932(ToCp932(s)), s) << s;
    EXPECT_EQ(ToCp932("～"), "\x81\x60");
    EXPECT_EQ(ToCp932("①"), "\x87\x40");
    EXPECT_EQ(ToCp932("ｱ"), "\xB1");
}

TEST(Cp932, AcceptsJisStyleCodePoints) {
    struct Case { const char* jis; const char* microsoft; } cases[] = {
        {"\u301C", "～"}, {"\u2016", "∥"}, {"\u2212", "－"}, {"\u00A2", "￠"}, {"\u00A3", "￡"}, {"\u00AC", "￢"},
    };
    for (const auto& c : cases) EXPECT_EQ(ToCp932(c.jis), ToCp932(c.microsoft)) << c.microsoft;
}

TEST(Cp932, UnmappableBecomesQuestionMark) {
    EXPECT_EQ(ToCp932("a😀b"), "a?b");
    EXPECT_EQ(ToCp932("한"), "?");
}

TEST(Cp932, AnsiLengthCountsBytes) {
    EXPECT_EQ(AnsiLength("abc"), 3u);
    EXPECT_EQ(AnsiLength("日本"), 4u);
    EXPECT_EQ(AnsiLength("ｱｲ"), 2u);
    EXPECT_EQ(AnsiLength("😀"), 1u);
}

// The bytes the code page leaves without a character decode as Windows decodes them and encode
// back, also beside and inside double-byte characters (0x81 0x80 is one character, ÷).
TEST(Cp932, SingleBytesWithoutACharacterRoundTrip) {
    const std::pair<std::string, std::string> cases[] = {
        {"\x80", "\u0080"},
        {"\xA0", "\uF8F0"},
        {"\xFD\xFE\xFF", "\uF8F1\uF8F2\uF8F3"},
        {"\x82\x81\xFD\xFE\xFF\x80", "ａ\uF8F1\uF8F2\uF8F3\u0080"},
        {"\x81\x80\xA0\xB1", "÷\uF8F0ｱ"},
        {"x\xFF\x93\xfa", "x\uF8F3日"},
    };
    for (const auto& [bytes, decoded] : cases) {
        EXPECT_EQ(FromCp932(bytes), decoded) << bytes;
        EXPECT_EQ(ToCp932(decoded), bytes) << bytes;
    }
}

// A lead byte that starts no character keeps its byte through a decode and an encode: at the end
// of a text, before a byte that cannot follow it, before a byte that could but makes no character
// (0x85 0x40), before another lead byte; the byte after it is read for itself.
TEST(Cp932, LeadBytesWithoutACharacterRoundTrip) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\x81", "a\uF781"},
        {"abc\x82", "abc\uF782"},
        {"\x82=1", "\uF782=1"},
        {"\x93 x\xFC", "\uF793 x\uF7FC"},
        {"\x85\x40\xEA\xA5", "\uF785@\uF7EA\uFF65"},
        {"\x85\x82\xA0\x9F", "\uF785あ\uF79F"},
        {"\xE0\x0D\x81\xFD", "\uF7E0\r\uF781\uF8F1"},
    };
    for (const auto& [bytes, decoded] : cases) {
        EXPECT_EQ(FromCp932(bytes), decoded) << bytes;
        EXPECT_EQ(ToCp932(decoded), bytes) << bytes;
        EXPECT_TRUE(HoldsBytesWithoutCharacter(decoded)) << bytes;
    }
    EXPECT_FALSE(HoldsBytesWithoutCharacter("日本語 ｱ ～ \uF700\uF7A0"));
    EXPECT_TRUE(IsValidUtf8("日本"));
    EXPECT_FALSE(IsValidUtf8("\x93\xfa"));
}

// The code point of a lone lead byte is written as the byte only where the byte cannot pair with
// the byte written after it; before one it would pair with (0x82 0x4F is ０, 0x82 0x82 ｂ, 0x82
// 0xA0 あ) it is a private-use character of its own, which the code page lacks. Each text reads
// back from its bytes as the text with "?" in place of such a character, never as another one.
TEST(Cp932, ALoneLeadBytesCodePointIsItsByteOnlyWhereItCannotPair) {
    const struct {
        const char* name;
        std::string text;
        std::string bytes;
        std::string readBack;
    } cases[] = {
        {"at the end", "ab\uF782", "ab\x82", "ab\uF782"},
        {"before ASCII that is no trail", "\uF782=1", "\x82=1", "\uF782=1"},
        {"before a trail it makes no character with", "\uF785@", "\x85@", "\uF785@"},
        {"before the \"?\" of a character the code page lacks", "\uF782😀", "\x82?", "\uF782?"},
        {"before O", "\uF782O", "?O", "?O"},
        {"before a double-byte character", "\uF782０x", "?\x82\x4Fx", "?０x"},
        {"before a single byte", "\uF782\uF8F0", "?\xA0", "?\uF8F0"},
        {"before one that becomes \"?\"", "\uF781\uF782O", "\x81?O", "\uF781?O"},
        {"before a lone byte that stays", "\uF793\uF781", "?\x81", "?\uF781"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCp932(c.text), c.bytes) << c.name;
        EXPECT_EQ(FromCp932(c.bytes), c.readBack) << c.name;
    }
}
