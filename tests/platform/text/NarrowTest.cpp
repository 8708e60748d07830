#include <gtest/gtest.h>

#include "platform/text/Narrow.h"

using text::narrow;

TEST(Narrow, HalfWidthFormsReplaceFullWidthOnes) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"ＡＢＣａｂｃ０１２", "ABCabc012"},
        {"（社）", "(社)"},
        {"！～＼", "!~\\"},
        {"〒000-0000　○○県", "〒000-0000 ○○県"},
        {"アイウエオ", "ｱｲｳｴｵ"},
        {"ガギパピヴ", "ｶﾞｷﾞﾊﾟﾋﾟｳﾞ"},
        {"カ\u3099", "ｶﾞ"},
        {"「テスト」、。・ー", "｢ﾃｽﾄ｣､｡･ｰ"},
        {"ッャュョァ", "ｯｬｭｮｧ"},
        {"ヵヶヮ", "ヵヶヮ"},  // small kana without half-width forms stay
        {"ひらがな漢字○△□", "ひらがな漢字○△□"},
        {"ｱｲｳ abc", "ｱｲｳ abc"},
        {"￥￠", "￥￠"},  // outside U+FF01..U+FF5E
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(narrow(c.in), c.out) << c.in;
}

TEST(Narrow, SampleTextsCompareAfterNarrowing) {
    EXPECT_EQ(narrow("○○○知事免許（△）□□□□□号"), narrow("○○○知事免許(△)□□□□□号"));
    EXPECT_NE(narrow("株式会社○△□不動産本店"), narrow("株式会社○△□不動産"));
}
