#include <gtest/gtest.h>

#include "platform/jet/TextCollation.h"

namespace jet::detail {
namespace {

TEST(TextCollationTest, FoldsAsciiAndFullWidthLatinOnly) {
    EXPECT_EQ(FoldCase("AbC"), "abc");
    EXPECT_EQ(FoldCase("ＡＢＣｘ"), "ａｂｃｘ");
    EXPECT_EQ(FoldCase("アイウ漢字"), "アイウ漢字");
    EXPECT_TRUE(EqualsNoCase("Ｂ_物件", "ｂ_物件"));
    EXPECT_FALSE(EqualsNoCase("ABC", "ＡＢＣ"));  // width stays distinct
    EXPECT_FALSE(EqualsNoCase("ｱ", "ア"));        // and so does kana
    EXPECT_LT(CompareNoCase("apple", "Banana"), 0);
    EXPECT_GT(CompareNoCase("b", "A"), 0);
    EXPECT_LT(CompareNoCase("ab", "ABC"), 0);
}

}  // namespace
}  // namespace jet::detail
