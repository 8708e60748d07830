/*
 * Tests the customer conversion: the rule that strips line breaks and outer spaces, then core.Do顧客
 * over the old tables named 顧客マスタ plus a numeric suffix. Before each test the fixture fills the
 * old and new databases through the CustomerFixture helpers. Each test then runs Do顧客 and reads
 * the new database with Rows and Value, checking Report, the log and the captions. The tests
 * expect a rerun to give the same result, the members to be chosen by numeric suffix and visited
 * in name order, and each field to take its own rule. On failure they expect what was written to
 * stay and later members to be left untouched.
 */
#include <gtest/gtest.h>

#include "CustomerFixture.h"
#include "dbconvert/masters/cFieldRule.h"

namespace {

TEST(cFieldRule, TextWithoutCrLfDropsEveryLineBreakAndTheOuterSpaces) {
    // A lone \r between characters is removed as well as a \r\n pair. Null becomes empty text
    // rather than staying Null, and a non-text 7 becomes "7".
    const std::pair<vb::Variant, const char*> cases[] = {
        {" 山田\r\n太郎 ", "山田太郎"}, {"a@b.jp\r\n", "a@b.jp"}, {"\n上\r下\n", "上下"}, {vb::Null, ""}, {std::int32_t{7}, "7"}};
    // The input's text is streamed so that a failing case names itself.
    for (const auto& [in, out] : cases) EXPECT_EQ(cFieldRule::ToTextWithoutCrLf(in), vb::Variant(out)) << in.text();
}

// The customer family: the base table, two members with a gap in the numbers, a kept copy whose
// name only begins like the family, and a customer table of the new system with stale rows.
class Customers : public CustomerFixture {
protected:
    void SetUp() override {
        CustomerFixture::SetUp();
        // 顧客マスタ_bak has the family prefix but no numeric suffix, and the first test expects it
        // never to appear in the new database.
        for (const char* name : {"顧客マスタ", "顧客マスタ3", "顧客マスタ12", "顧客マスタ_bak"}) OldTable("顧客マスタ", name);
        NewTable("顧客マスタ");
        // Only the base and member 3 exist in the new database, so member 12 must be created by
        // the conversion.
        NewTable("顧客マスタ", "顧客マスタ3");
        // The stale row 900 must be gone after a full run. When member 12 fails first, member 3 is
        // expected to keep it.
        for (const char* table : {"顧客マスタ", "顧客マスタ3"}) Insert(*newDb, table, {{"顧客番号", 900}, {"氏名", "古い顧客"}});
        // Added out of order: the conversion writes them by number.
        for (int number : {7, 2, 4}) Insert(*oldDb, "顧客マスタ", {{"顧客番号", number}, {"氏名", "顧客" + std::to_string(number)}});
        // Only the key is set; the other fields keep the old table's defaults.
        Insert(*oldDb, "顧客マスタ3", {{"顧客番号", 31}});
        Insert(*oldDb, "顧客マスタ_bak", {{"顧客番号", 99}});
    }
};

TEST_F(Customers, EveryMemberOfTheFamilyIsConvertedInOrderIntoTheNewLayoutAndAgainTheSame) {
    // The second run must give the same three rows, not six, so each member is emptied before it
    // is filled.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(core.Do顧客()) << Report();
        // Rows joins fields with "|", so the trailing empty field is URL. The old rows have no
        // URL, and it is written as empty text.
        EXPECT_EQ(Rows(*newDb, "SELECT 顧客番号, 氏名, URL FROM 顧客マスタ"), (std::vector<std::string>{"2|顧客2|", "4|顧客4|", "7|顧客7|"}));
        EXPECT_EQ(Rows(*newDb, "SELECT 顧客番号 FROM 顧客マスタ3"), std::vector<std::string>{"31"});
        // Created with the new layout, which has URL.
        EXPECT_TRUE(Rows(*newDb, "SELECT URL FROM 顧客マスタ12").empty());
    }
    EXPECT_FALSE(cDbUtilities::TableExists(*newDb, "顧客マスタ_bak"));
    EXPECT_EQ(Report(), "");
    const auto lines = LogFrom("【INFO】[cB13DbConvertCore.Do顧客]");
    // The expected order is 12 before 3, which is the order of the names as text, not as numbers.
    const std::vector<std::string> members = {"顧客マスタ", "顧客マスタ12", "顧客マスタ3"};
    std::vector<std::string> seen;
    // Keeps, in log order, each member's DEBUG line and its "- count:" INFO line without the INFO
    // tag.
    for (const std::string& line : lines) {
        for (const std::string& member : members) {
            if (line == "【DEBUG】" + member) seen.push_back(member);
            if (line.rfind("【INFO】" + member + " - count:", 0) == 0) seen.push_back(line.substr(std::string("【INFO】").size()));
        }
    }
    // Only the first six entries are compared because the second run logs the same sequence again.
    // The counts are 3, 0 and 1 rows.
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
              (std::vector<std::string>{"顧客マスタ", "顧客マスタ - count:3", "顧客マスタ12", "顧客マスタ12 - count:0",
                                        "顧客マスタ3", "顧客マスタ3 - count:1"}));
    EXPECT_EQ(message.captions.front(), "コンバート中 → 顧客データ");
    EXPECT_EQ(description.captions.back(), "[1 件中 1 件まで処理完了]");
}

TEST_F(Customers, EachFieldTakesItsConversion) {
    const vb::Variant date = vb::Variant(vb::Date::fromParts(2014, 3, 9, 10, 30, 0));
    const struct {
        const char* field;
        vb::Variant old;
        vb::Variant converted;  // Null: stays Null
    } cases[] = {
        {"氏名", " 山田\r\n太郎 ", "山田太郎"},
        {"Email", "a@example.jp\r\n", "a@example.jp"},
        {"携帯Email", " m@example.jp", "m@example.jp"},
        {"携帯Email2", "m2@example.jp\r\n", "m2@example.jp\r\n"},
        {"顧客コード", vb::Null, ""},
        {"勤務先", " 渋谷商事 ", "渋谷商事"},
        {"メモ", " 駅近\r\n希望 ", "駅近\r\n希望"},
        {"接客状況", " 案内済み ", " 案内済み "},
        {"フリー1", vb::Null, ""},
        {"年収", vb::Null, std::int32_t{0}},
        {"年齢", std::int16_t{35}, std::int16_t{35}},
        {"成約物件番号", vb::Null, vb::Null},
        {"成約物件番号", std::int32_t{1501}, std::int32_t{1501}},
        {"携帯送信2", true, true},
        {"編集日", date, date},
    };
    int number = 100;
    // Each case gets its own row, keyed 101 and up, so every field is checked alone. The counter
    // is reset below to read the keys back in the same order.
    for (const auto& c : cases) Insert(*oldDb, "顧客マスタ", {{"顧客番号", ++number}, {c.field, c.old}});
    ASSERT_TRUE(core.Do顧客()) << Report();
    number = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.old.text());
        const vb::Variant value = Value(*newDb, "SELECT [" + std::string(c.field) + "], URL FROM 顧客マスタ WHERE 顧客番号=" +
                                                    std::to_string(++number));
        // Null-ness is compared first and the text only when a value is expected, so the stored
        // type itself is not compared.
        EXPECT_EQ(value.IsNull(), c.converted.IsNull());
        if (!c.converted.IsNull()) {
            EXPECT_EQ(value.text(), c.converted.text());
        }
        // URL is written as empty text, never Null, on every converted row.
        EXPECT_EQ(Value(*newDb, "SELECT URL FROM 顧客マスタ WHERE 顧客番号=" + std::to_string(number)), vb::Variant(""));
    }
}

TEST_F(Customers, FailureInAMemberKeepsWhatWasWrittenAndLeavesTheLaterMembers) {
    // The member's layout without its key, so that it can hold a number twice.
    const std::string layout = installgen::SqlScript(installgen::DataFiles::Text("schema/main_common.sql"))
                                   .DefinitionOf("顧客マスタ", "顧客マスタ12")
                                   .front();
    // Recreates old member 12 from the schema script's definition cut before its primary-key
    // clause. This depends on the text ",\n  CONSTRAINT PrimaryKey" being found in that
    // definition.
    oldDb->Execute("DROP TABLE 顧客マスタ12");
    oldDb->Execute(layout.substr(0, layout.find(",\n  CONSTRAINT PrimaryKey")) + ")");
    // The second 122 breaks the new table's key and is expected to raise error 3022. Rows 121 and
    // 122 stay written, and member 3, which comes after 12, keeps its stale 900.
    for (int number : {121, 122, 122, 123}) Insert(*oldDb, "顧客マスタ12", {{"顧客番号", number}});

    EXPECT_FALSE(core.Do顧客());
    EXPECT_EQ(Rows(*newDb, "SELECT 顧客番号 FROM 顧客マスタ"), (std::vector<std::string>{"2", "4", "7"}));
    EXPECT_EQ(Rows(*newDb, "SELECT 顧客番号 FROM 顧客マスタ12"), (std::vector<std::string>{"121", "122"}));
    EXPECT_EQ(Rows(*newDb, "SELECT 顧客番号 FROM 顧客マスタ3"), std::vector<std::string>{"900"});
    EXPECT_EQ(Report().rfind("【Err.Number】3022\r\n【Err.Description】", 0), 0u) << Report();
    // Only one error block may appear in the report.
    EXPECT_EQ(Report().find("【Err.Number】", 1), std::string::npos);
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do顧客]"));
}

TEST_F(Customers, FieldMissingInAnOldMemberFailsTheConverter) {
    // Member 3 fails after the base succeeded. Unlike the previous test, its stale 900 is expected
    // to be gone, so the new member is emptied before the failing copy.
    oldDb->Execute("ALTER TABLE 顧客マスタ3 DROP COLUMN 携帯Email3");
    EXPECT_FALSE(core.Do顧客());
    EXPECT_EQ(Rows(*newDb, "SELECT 顧客番号 FROM 顧客マスタ").size(), 3u);
    EXPECT_TRUE(Rows(*newDb, "SELECT 顧客番号 FROM 顧客マスタ3").empty());
    EXPECT_NE(Report().find("【Err.Number】"), std::string::npos);
}

}  // namespace
