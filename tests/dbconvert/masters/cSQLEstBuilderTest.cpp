/*
 * Tests of cSQLEstBuilder: its part setters turn line breaks into blanks, trim, and restore
 * defaults when given empty text; Build adds joins for the fields the parts name and rewrites the
 * table side; named select lists can be added, edited and removed, and misuse raises VbError.
 */
#include "dbconvert/masters/cSQLEstBuilder.h"

#include <gtest/gtest.h>

#include "platform/vb/VbError.h"

namespace {

TEST(cSQLEstBuilderTest, EmptyPartsRestoreTheirDefaultsAndLineBreaksBecomeBlanks) {
    cSQLEstBuilder b;
    b.SelectParts("物件番号,\r\n価格");
    b.SortParts(" ORDER BY 価格 ");
    b.BaseFromParts("B_取扱物件\r\n");
    // Each "\r\n" becomes one blank, so the blank after the comma stays.
    EXPECT_EQ(b.SelectParts(), "物件番号, 価格");
    EXPECT_EQ(b.SortParts(), "ORDER BY 価格");
    EXPECT_EQ(b.BaseFromParts(), "B_取扱物件");
    b.SelectParts("");
    b.SortParts("");
    b.BaseFromParts("");
    b.WhereParts("");
    // Empty text restores the select, sort and base defaults, while WHERE stays empty.
    EXPECT_EQ(b.SelectParts(), "物件番号,物件分類");
    EXPECT_EQ(b.SortParts(), "物件番号");
    EXPECT_EQ(b.BaseFromParts(), "B_取扱物件");
    EXPECT_EQ(b.WhereParts(), "");
}

// A base that is itself a join is enclosed before the joins the parts call for; the sort fields
// call for joins only when the sort is merged.
TEST(cSQLEstBuilderTest, JoinsFollowWhatThePartsNameAndTheClassSide) {
    cSQLEstBuilder b;
    // With these settings the expected text reads B_不要物件 in place of B_取扱物件 throughout.
    b.Syubetu(5);
    b.ClassPattern(2);
    b.BaseFromParts("B_取扱物件 INNER JOIN 棟物件 ON B_取扱物件.物件番号=棟物件.物件番号");
    b.SelectParts("SELECT B_取扱物件.物件番号,幅員1");
    b.WhereParts("物件分類=2 AND 諸費用額4>0");
    b.SortParts("客付業者名");
    // 諸費用額4 and 幅員1 each add a join that wraps the FROM built so far, and 物件分類=2 moves after the
    // other condition.
    EXPECT_EQ(b.Build(true, false, ""),
              "SELECT B_不要物件.物件番号,幅員1 FROM (((B_不要物件 INNER JOIN 棟物件 ON B_不要物件.物件番号=棟物件.物件番号)"
              " LEFT JOIN Q_不要物件諸費用4 ON B_不要物件.物件番号=Q_不要物件諸費用4.諸費用物件番号4)"
              " LEFT JOIN Q_不要物件接道1 ON B_不要物件.物件番号=Q_不要物件接道1.接道物件番号1)"
              " LEFT JOIN Q_客付業者 ON B_不要物件.客付業者No=Q_客付業者.客付業者番号"
              " WHERE 諸費用額4>0 AND 物件分類=2 ORDER BY 客付業者名 ASC,物件番号 ASC");
    // Without the class rewrite the conditions stay as they are.
    EXPECT_EQ(b.BuildWithoutClass(false, false, ""),
              "SELECT B_不要物件.物件番号,幅員1 FROM ((B_不要物件 INNER JOIN 棟物件 ON B_不要物件.物件番号=棟物件.物件番号)"
              " LEFT JOIN Q_不要物件諸費用4 ON B_不要物件.物件番号=Q_不要物件諸費用4.諸費用物件番号4)"
              " LEFT JOIN Q_不要物件接道1 ON B_不要物件.物件番号=Q_不要物件接道1.接道物件番号1 WHERE 物件分類=2 AND 諸費用額4>0");
}

TEST(cSQLEstBuilderTest, NamedSelectListsReplaceTheSelectList) {
    cSQLEstBuilder b;
    b.UseSelectPartsCollection("一覧");
    // An empty named list clears the select list, so Build starts at FROM.
    EXPECT_EQ(b.SelectParts(), "");
    EXPECT_EQ(b.Build(false, false, ""), "FROM B_取扱物件 WHERE 種別=0");

    b.AddSelectPartsCollection("一覧", "物件番号,オーナー名");
    // Adding an existing name raises.
    EXPECT_THROW(b.AddSelectPartsCollection("一覧", "物件番号"), vb::VbError);
    b.EditSelectPartsCollection("一覧", "物件番号,価格");
    EXPECT_EQ(b.Build(false, false, "一覧"), "SELECT 物件番号,価格 FROM B_取扱物件 WHERE 種別=0");
    EXPECT_THROW(b.Build(false, false, "詳細"), vb::VbError);
    b.RemoveSelectPartsCollection("一覧");
    // After removal the lookup returns empty text instead of raising.
    EXPECT_EQ(b.GetSelectPartsCollection("一覧"), "");
}

}  // namespace
