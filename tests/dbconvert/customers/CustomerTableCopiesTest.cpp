#include <gtest/gtest.h>

#include "CustomerFixture.h"
#include "platform/vb/VbError.h"

namespace {

using Member = bool (cB13DbConvertCore::*)();

struct CopyCase {
    const char* name;
    Member member;
    const char* table;
    const char* orderBy;  // "" when the rows keep the source's order
    const char* counter;  // the table's counter field, "" for none
    bool seedKept;        // the counter goes on where the new table's stood
    const char* caption;  // "" for none
};

const CopyCase Copies[] = {
    {"Do移行履歴", &cB13DbConvertCore::Do移行履歴, "移行履歴", "ID", "ID", false, "コンバート中 → 移行履歴データ"},
    {"Doスケジュール管理", &cB13DbConvertCore::Doスケジュール管理, "スケジュール管理", "", "ID", false,
     "コンバート中 → スケジュール管理データ"},
    {"Do接客状況", &cB13DbConvertCore::Do接客状況, "接客状況マスタ", "状況No", "状況No", true, "コンバート中 → 接客状況データ"},
    {"Do帯送信用雛型説明", &cB13DbConvertCore::Do帯送信用雛型説明, "帯送信用雛型説明マスタ", "ID", "ID", true,
     "コンバート中 → 帯送信用雛形説明データ"},
    {"Do口座番号", &cB13DbConvertCore::Do口座番号, "口座番号マスタ", "ID", "ID", false, "コンバート中 → 口座番号データ"},
    {"Doデータパスマスタ", &cB13DbConvertCore::Doデータパスマスタ, "データパスマスタ", "", "", false,
     "コンバート中 → データパスマスタデータ"},
    {"Do客付ダウンロードマスタ", &cB13DbConvertCore::Do客付ダウンロードマスタ, "客付ダウンロードマスタ", "", "", false,
     "コンバート中 → 客付ダウンロードデータ"},
    {"Do業者FAX", &cB13DbConvertCore::Do業者FAX, "業者FAXリスト", "", "", false, "コンバート中 → 業者FAXデータ"},
    {"Do一覧表", &cB13DbConvertCore::Do一覧表, "一覧表マスタ", "", "", false, "コンバート中 → 一覧表データ"},
    {"Do印刷タイトル履歴", &cB13DbConvertCore::Do印刷タイトル履歴, "履歴マスタ", "ID", "ID", false,
     "コンバート中 → 印刷タイトル履歴データ"},
    {"Do図面", &cB13DbConvertCore::Do図面, "図面マスタ", "", "パターン", false, "コンバート中 → 図面データ"},
    {"Do評価", &cB13DbConvertCore::Do評価, "評価条件マスタ", "", "ID", false, "コンバート中 → 評価データ"},
    {"Do評価点", &cB13DbConvertCore::Do評価点, "評価点マスタ", "", "", false, "コンバート中 → Do評価点データ"},
    {"DoHP駅別", &cB13DbConvertCore::DoHP駅別, "駅別一覧表示マスタ", "", "", false, "コンバート中 → HP駅別データ"},
    {"DoHP詳細", &cB13DbConvertCore::DoHP詳細, "詳細画面表示マスタ", "", "", false, "コンバート中 → HP詳細データ"},
    {"DoHPタグ", &cB13DbConvertCore::DoHPタグ, "HP追加タグマスタ", "", "", false, "コンバート中 → HPタグデータ"},
    {"Do重複項目", &cB13DbConvertCore::Do重複項目, "重複処理マスタ", "", "", false, "コンバート中 → 重複項目データ"},
    {"Do緯度経度", &cB13DbConvertCore::Do緯度経度, "緯度経度マスタ", "", "ID", false, ""},
    {"Doルールシナリオ", &cB13DbConvertCore::Doルールシナリオ, "ルールシナリオ", "ルールシナリオID", "ルールシナリオID", false,
     "コンバート中 → ルールシナリオデータ"},
    {"Doステップ認証", &cB13DbConvertCore::Doステップ認証, "ステップ認証マスタ", "", "", false, "コンバート中 → ステップ認証データ"},
    {"Doステップメール区分マスタ", &cB13DbConvertCore::Doステップメール区分マスタ, "ステップメール区分マスタ", "", "区分ID", false,
     "コンバート中 → ステップメール区分マスタデータ"},
    {"Doステップ", &cB13DbConvertCore::Doステップ, "ステップマスタ", "", "ステップID", false, "コンバート中 → ステップデータ"},
    {"Do配信予定", &cB13DbConvertCore::Do配信予定, "配信予定リスト", "", "リストID", false, "コンバート中 → 配信予定リストデータ"},
    {"Do配信履歴", &cB13DbConvertCore::Do配信履歴, "配信履歴リスト", "", "リストID", false, "コンバート中 → 配信履歴リストデータ"},
};

// Each table in a small layout of its own: the counter, which is also the sort key where the copy
// sorts, and one text.
class CustomerTableCopies : public CoreFixture {
protected:
    static void Create(const CopyCase& c, jet::Database& db) {
        db.Execute("CREATE TABLE " + std::string(c.table) + " (" + (*c.counter ? std::string(c.counter) + " COUNTER, " : "") +
                   "名称 TEXT(20) DEFAULT '')");
    }
    // Numbers 9, 5 and 3, added in that order, with gaps; texts padded on either side or Null.
    static void Fill(const CopyCase& c, jet::Database& db) {
        for (const auto& [number, text] : {std::pair<int, const char*>{9, "'  名9'"}, {5, "NULL"}, {3, "'名3 '"}}) {
            if (*c.counter)
                db.Execute("INSERT INTO " + std::string(c.table) + " (" + c.counter + ", 名称) VALUES (" +
                           std::to_string(number) + ", " + text + ")");
            else
                db.Execute("INSERT INTO " + std::string(c.table) + " (名称) VALUES (" + text + ")");
        }
    }
};

TEST_F(CustomerTableCopies, EachCopiesItsTableTrimmedInItsOrderWithItsNumbersUnderItsCaption) {
    for (const CopyCase& c : Copies) {
        SCOPED_TRACE(c.name);
        Create(c, *oldDb);
        Create(c, *newDb);
        Fill(c, *oldDb);
        // A row of the new system whose counter stood at 20.
        newDb->Execute("INSERT INTO " + std::string(c.table) + " (" + (*c.counter ? std::string(c.counter) + ", " : "") +
                       "名称) VALUES (" + (*c.counter ? "19, " : "") + "'古い行')");
        message.captions.clear();

        ASSERT_TRUE((core.*c.member)()) << Report();
        std::vector<std::string> expected = {"名3", "", "名9"};
        if (!*c.orderBy) {
            expected.clear();
            for (const std::string& row : Rows(*oldDb, "SELECT 名称 FROM " + std::string(c.table)))
                expected.push_back(vb::Trim(row));
        }
        EXPECT_EQ(Rows(*newDb, "SELECT 名称 FROM " + std::string(c.table)), expected);
        EXPECT_TRUE(Logged("【INFO】[cB13DbConvertCore." + std::string(c.name) + "]"));
        EXPECT_TRUE(Logged("【INFO】" + std::string(c.table) + " - count:3"));
        if (*c.caption) {
            ASSERT_FALSE(message.captions.empty());
            EXPECT_EQ(message.captions.front(), c.caption);
        } else {
            for (const std::string& caption : message.captions) EXPECT_EQ(caption, "");
        }
        if (*c.counter) {
            const std::string query = "SELECT " + std::string(c.counter) + " FROM " + c.table + " ORDER BY " + c.counter;
            EXPECT_EQ(Rows(*newDb, query), (std::vector<std::string>{"3", "5", "9"}));
            auto rs = newDb->OpenRecordset("SELECT * FROM " + std::string(c.table));
            rs->AddNew();
            // A kept counter goes on from 20, past the numbers the rows were added with.
            const std::int32_t next = rs->Fields(c.counter).Value().toLong();
            if (c.seedKept) EXPECT_GE(next, 20);
            else EXPECT_EQ(next, 10);
            rs->CancelUpdate();
            rs->Close();
        }
    }
    EXPECT_EQ(Report(), "");
}

TEST_F(CustomerTableCopies, DifferentLayoutIsReportedUnderTheConvertersTagAndLosesNothing) {
    const CopyCase& c = Copies[8];  // 一覧表マスタ
    Create(c, *oldDb);
    Create(c, *newDb);
    newDb->Execute("ALTER TABLE 一覧表マスタ ADD COLUMN 追加 LONG");
    newDb->Execute("INSERT INTO 一覧表マスタ (名称) VALUES ('新')");
    Fill(c, *oldDb);
    EXPECT_FALSE(core.Do一覧表());
    EXPECT_EQ(Report(), "【Err.Number】" + std::to_string(cDbUtilities::FieldMismatchError) +
                            "\r\n【Err.Description】対象フィールド数が異なります\r\n");
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do一覧表]"));
    EXPECT_EQ(bar.levels.back(), 100);
}

TEST_F(CustomerTableCopies, EditionZeroRaisesSeventeenBeforeAnything) {
    core.ConvertEdition(0);
    std::vector<Member> members = {&cB13DbConvertCore::Do顧客, &cB13DbConvertCore::Do顧客希望,
                                   &cB13DbConvertCore::Do送信済み, &cB13DbConvertCore::Doスケジュール,
                                   &cB13DbConvertCore::Do雛型署名, &cB13DbConvertCore::Do雛形説明,
                                   &cB13DbConvertCore::Doシナリオ, &cB13DbConvertCore::Doステップ原稿,
                                   &cB13DbConvertCore::Do配信顧客};
    for (const CopyCase& c : Copies) members.push_back(c.member);
    for (Member member : members) {
        try {
            (core.*member)();
            ADD_FAILURE() << "no error raised";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), 17);
        }
    }
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Report(), "");
    EXPECT_TRUE(message.captions.empty());
    EXPECT_TRUE(bar.levels.empty());
}

}  // namespace
