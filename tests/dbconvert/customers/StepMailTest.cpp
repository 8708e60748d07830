#include <gtest/gtest.h>

#include "CustomerFixture.h"
#include "platform/jet/Field.h"
#include "platform/jet/TableDef.h"

namespace {

using Member = bool (cB13DbConvertCore::*)();

class StepAuthentication : public CustomerFixture {};

TEST_F(StepAuthentication, OldInstallationWithoutTheTableLeavesTheNewOneAsItIs) {
    NewTable("ステップ認証マスタ");
    Insert(*newDb, "ステップ認証マスタ", {{"認証ユーザー", "shop"}});
    ASSERT_TRUE(core.Doステップ認証()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 認証ユーザー FROM ステップ認証マスタ"), std::vector<std::string>{"shop"});
    EXPECT_EQ(message.captions.front(), "コンバート中 → ステップ認証データ");
    EXPECT_EQ(bar.levels.back(), 100);
}

TEST_F(StepAuthentication, NewInstallationWithoutTheTableGetsItWithTheOldRows) {
    OldTable("ステップ認証マスタ");
    Insert(*oldDb, "ステップ認証マスタ", {{"認証ユーザー", "shop"}, {"認証タイプ", 2}, {"更新者", "admin"}});
    ASSERT_TRUE(core.Doステップ認証()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 認証ユーザー, 認証コード, 認証タイプ, 更新者 FROM ステップ認証マスタ"),
              std::vector<std::string>{"shop||2|admin"});
    std::vector<std::string> layout;
    for (const jet::Field& f : newDb->TableDefs()("ステップ認証マスタ").Fields())
        layout.push_back(f.Name() + ":" + std::to_string(f.Type()) + ":" + f.DefaultValue());
    EXPECT_EQ(layout, (std::vector<std::string>{"認証ユーザー:10:\"\"", "認証コード:10:\"\"", "認証タイプ:4:-1", "更新日時:8:",
                                                "更新者:10:\"\""}));
}

// The code a user types keeps its blanks; the other texts are trimmed as every copy trims them.
TEST_F(StepAuthentication, TheCodeIsCopiedByteForByte) {
    OldTable("ステップ認証マスタ");
    NewTable("ステップ認証マスタ");
    Insert(*oldDb, "ステップ認証マスタ", {{"認証ユーザー", "shop "}, {"認証コード", " a1b2"}, {"認証タイプ", 2}});
    Insert(*oldDb, "ステップ認証マスタ", {{"認証ユーザー", "web"}, {"認証コード", "ｺｰﾄﾞ　"}});
    ASSERT_TRUE(core.Doステップ認証()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 認証ユーザー, 認証コード FROM ステップ認証マスタ ORDER BY 認証ユーザー"),
              (std::vector<std::string>{"shop| a1b2", "web|ｺｰﾄﾞ　"}));
}

struct FieldCase {
    const char* field;
    vb::Variant old;
    vb::Variant converted;  // Null: stays Null
};

struct StepTable {
    const char* name;
    Member member;
    const char* table;
    const char* id;
    const char* caption;
    std::vector<FieldCase> fields;
};

const StepTable StepTables[] = {
    {"Doシナリオ", &cB13DbConvertCore::Doシナリオ, "シナリオマスタ", "シナリオID", "コンバート中 → シナリオデータ",
     {{"シナリオ名", " 春の案内 ", "春の案内"}, {"メモ", vb::Null, ""}, {"対象SQL", vb::Null, ""},
      {"配信フラグ", vb::Null, vb::Null}, {"更新者", " admin ", " admin "}, {"区分ID", vb::Null, std::int32_t{0}}}},
    {"Doステップ原稿", &cB13DbConvertCore::Doステップ原稿, "ステップ原稿マスタ", "原稿ID", "コンバート中 → ステップ原稿データ",
     {{"タイトル", vb::Null, ""}, {"本文テキスト", " 本文\r\n", " 本文\r\n"}, {"更新者", " admin ", " admin "},
      {"表示順", vb::Null, std::int32_t{0}}}},
    {"Do配信顧客", &cB13DbConvertCore::Do配信顧客, "配信顧客リスト", "顧客リストID", "コンバート中 → 配信顧客リストデータ",
     {{"配信フラグ", vb::Null, std::int16_t{0}}, {"更新者", " admin ", "admin"}, {"メモ", vb::Null, ""},
      {"ルールNo", vb::Null, vb::Null}}},
};

class StepMailFields : public CustomerFixture {};

TEST_F(StepMailFields, RowsKeepTheirNumbersTakeTheirConversionsAndTheCounterFollows) {
    for (const StepTable& t : StepTables) {
        SCOPED_TRACE(t.name);
        OldTable(t.table);
        NewTable(t.table);
        Insert(*newDb, t.table, {{t.id, 40}});
        // Numbers with gaps, out of order; each row carries one case.
        std::vector<int> ids;
        for (std::size_t k = 0; k < t.fields.size(); ++k) {
            ids.push_back(static_cast<int>(k % 2 ? 3 + 4 * k : 30 - 4 * k));
            Insert(*oldDb, t.table, {{t.id, ids.back()}, {t.fields[k].field, t.fields[k].old}});
        }
        message.captions.clear();

        ASSERT_TRUE((core.*t.member)()) << Report();
        for (std::size_t k = 0; k < t.fields.size(); ++k) {
            const FieldCase& c = t.fields[k];
            SCOPED_TRACE(c.field);
            const vb::Variant value = Value(*newDb, "SELECT " + std::string(c.field) + " FROM " + t.table + " WHERE " + t.id +
                                                        "=" + std::to_string(ids[k]));
            EXPECT_EQ(value.IsNull(), c.converted.IsNull());
            if (!c.converted.IsNull()) {
                EXPECT_EQ(value.text(), c.converted.text());
            }
        }
        EXPECT_EQ(Rows(*newDb, "SELECT COUNT(*) FROM " + std::string(t.table)), std::vector<std::string>{std::to_string(ids.size())});
        EXPECT_EQ(NextCounter(*newDb, t.table, t.id), *std::max_element(ids.begin(), ids.end()) + 1);
        EXPECT_TRUE(Logged("【INFO】" + std::string(t.table) + " - count:" + std::to_string(ids.size())));
        EXPECT_EQ(message.captions.front(), t.caption);

        // An empty old table empties the new one and its counter starts again.
        oldDb->Execute("DELETE FROM " + std::string(t.table));
        ASSERT_TRUE((core.*t.member)()) << Report();
        EXPECT_TRUE(Rows(*newDb, "SELECT * FROM " + std::string(t.table)).empty());
        EXPECT_EQ(NextCounter(*newDb, t.table, t.id), 1);
        EXPECT_TRUE(Logged("【INFO】" + std::string(t.table) + " - count:0"));
    }
}

}  // namespace
