/*
 * Tests the schedule, signature-template and description-template conversions. Each fixture
 * creates the old member tables and a partial new database with stale rows, and each test runs one
 * core member and checks the new tables, counters, captions, log and report. Schedules are
 * expected to be copied with their numbers and counters set above them, and a member whose layout
 * differs stops the run. Signatures are expected to be ordered by 動作 and 表示順, and a member missing
 * from the new database starts with the new system's rows. Descriptions are expected to run
 * without a caption and keep their counters.
 */
#include <gtest/gtest.h>

#include "CustomerFixture.h"

namespace {

class Schedules : public CustomerFixture {
protected:
    void SetUp() override {
        CustomerFixture::SetUp();
        // Member 1 is empty in the old database, and member 7 is absent from the new one.
        for (const char* name : {"スケジュールマスタ", "スケジュールマスタ1", "スケジュールマスタ7"}) OldTable("スケジュールマスタ", name);
        NewTable("スケジュールマスタ");
        NewTable("スケジュールマスタ", "スケジュールマスタ1");
        // This stale row must be removed, and the counter must not stay above it.
        Insert(*newDb, "スケジュールマスタ1", {{"スケジュールNo", 40}, {"件名", "新システムの予定"}});
        // Numbers with gaps, added out of order; member 1 stays empty.
        for (int number : {12, 3, 8}) Insert(*oldDb, "スケジュールマスタ", {{"スケジュールNo", number}, {"件名", " 案内 "}});
        Insert(*oldDb, "スケジュールマスタ7", {{"スケジュールNo", 5}, {"件名", "契約"}});
    }
};

TEST_F(Schedules, EachMemberIsCopiedWithItsNumbersAndItsCounterSetAboveThem) {
    ASSERT_TRUE(core.Doスケジュール()) << Report();
    // 件名 " 案内 " is trimmed, and the rows come back in number order 3, 8, 12.
    EXPECT_EQ(Rows(*newDb, "SELECT スケジュールNo, 件名 FROM スケジュールマスタ"), (std::vector<std::string>{"3|案内", "8|案内", "12|案内"}));
    EXPECT_TRUE(Rows(*newDb, "SELECT * FROM スケジュールマスタ1").empty());
    EXPECT_EQ(Rows(*newDb, "SELECT スケジュールNo, 件名 FROM スケジュールマスタ7"), std::vector<std::string>{"5|契約"});
    // 13 = 12 + 1. The empty member 1 restarts at 1 despite its removed row 40, and member 7 gives
    // 5 + 1 = 6.
    EXPECT_EQ(NextCounter(*newDb, "スケジュールマスタ", "スケジュールNo"), 13);
    EXPECT_EQ(NextCounter(*newDb, "スケジュールマスタ1", "スケジュールNo"), 1);
    EXPECT_EQ(NextCounter(*newDb, "スケジュールマスタ7", "スケジュールNo"), 6);
    // The log from member 1's DEBUG line on must hold its count of 0.
    const auto lines = LogFrom("【DEBUG】スケジュールマスタ1");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "【INFO】スケジュールマスタ1 - count:0"), lines.end());
    EXPECT_EQ(message.captions.front(), "コンバート中 → スケジュールデータ");
}

TEST_F(Schedules, MemberOfAnotherLayoutStopsTheConverterEmptyAfterTheFirstIsComplete) {
    // An extra column in new member 1 makes the field counts differ.
    newDb->Execute("ALTER TABLE スケジュールマスタ1 ADD COLUMN 追加 LONG");
    EXPECT_FALSE(core.Doスケジュール());
    // The base is complete, member 1 is untouched with its 40, and member 7 is either absent or
    // empty.
    EXPECT_EQ(Rows(*newDb, "SELECT スケジュールNo FROM スケジュールマスタ").size(), 3u);
    EXPECT_EQ(Rows(*newDb, "SELECT スケジュールNo FROM スケジュールマスタ1"), std::vector<std::string>{"40"});
    EXPECT_FALSE(cDbUtilities::TableExists(*newDb, "スケジュールマスタ7") &&
                 !Rows(*newDb, "SELECT * FROM スケジュールマスタ7").empty());
    EXPECT_EQ(Report(), "【Err.Number】" + std::to_string(cDbUtilities::FieldMismatchError) +
                            "\r\n【Err.Description】対象フィールド数が異なります\r\n");
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Doスケジュール]"));
}

// The signature templates: the new system's own two, an old base table and a member that the new
// database lacks.
class Signatures : public CustomerFixture {
protected:
    // The new system has rows 1 and 2 (標準1, 標準2). The old base has three rows, and old member 1
    // has no table in the new database.
    void SetUp() override {
        CustomerFixture::SetUp();
        for (const char* name : {"雛形署名マスタ", "雛形署名マスタ1"}) OldTable("雛形署名マスタ", name);
        NewTable("雛形署名マスタ");
        for (int k : {1, 2}) Insert(*newDb, "雛形署名マスタ", {{"番号", k}, {"タイトル", "標準" + std::to_string(k)}});
        const std::int16_t one = 1, zero = 0;
        Insert(*oldDb, "雛形署名マスタ", {{"番号", 1}, {"タイトル", "  店舗署名"}, {"動作", one}, {"表示順", std::int16_t{2}}});
        Insert(*oldDb, "雛形署名マスタ", {{"番号", 2}, {"タイトル", vb::Null}, {"規定", vb::Null}, {"動作", zero}, {"表示順", zero}});
        Insert(*oldDb, "雛形署名マスタ", {{"番号", 3}, {"本体", "-----\r\nサンプル不動産"}, {"動作", one}, {"表示順", vb::Null}});
        Insert(*oldDb, "雛形署名マスタ1", {{"番号", 7}, {"タイトル", "担当署名"}});
    }
};

TEST_F(Signatures, EveryMemberEndsWithExactlyTheOldRowsByActionAndOrder) {
    ASSERT_TRUE(core.Do雛型署名()) << Report();
    // Expected order 2, 3, 1: 動作 0 before 1, then 表示順 with Null read as 0. The title keeps its
    // leading spaces, and the new system's own rows are gone.
    EXPECT_EQ(Rows(*newDb, "SELECT 番号, タイトル, 本体, 規定, 表示順 FROM 雛形署名マスタ"),
              (std::vector<std::string>{"2||||0", "3||-----\r\nサンプル不動産|0|0", "1|  店舗署名||0|2"}));
    // An explicit Null in 規定 stays Null, while row 3, which did not set it, shows 0.
    EXPECT_TRUE(Value(*newDb, "SELECT 規定 FROM 雛形署名マスタ WHERE 番号=2").IsNull());
    EXPECT_EQ(Rows(*newDb, "SELECT 番号, タイトル FROM 雛形署名マスタ1"), std::vector<std::string>{"7|担当署名"});
    EXPECT_TRUE(Logged("【INFO】雛形署名マスタ1 - count:1"));
    EXPECT_EQ(message.captions.front(), "コンバート中 → 雛型署名データ");
}

TEST_F(Signatures, MemberMissingInTheNewDatabaseStartsWithTheNewSystemsRows) {
    oldDb->Execute("ALTER TABLE 雛形署名マスタ DROP COLUMN 動作Index");  // the base fails first
    EXPECT_FALSE(core.Do雛型署名());
    // Although the base fails, member 1 is expected to exist holding the new system's two rows.
    EXPECT_EQ(Rows(*newDb, "SELECT タイトル FROM 雛形署名マスタ1"), (std::vector<std::string>{"標準1", "標準2"}));
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do雛型署名]"));
}

class Descriptions : public CustomerFixture {
protected:
    // Stale row 30 is in the new base, old IDs 4 and 2 are added out of order, and member 2 is
    // absent from the new database.
    void SetUp() override {
        CustomerFixture::SetUp();
        for (const char* name : {"雛形説明マスタ", "雛形説明マスタ2"}) OldTable("雛形説明マスタ", name);
        NewTable("雛形説明マスタ");
        Insert(*newDb, "雛形説明マスタ", {{"ID", 30}, {"タイトル", "新"}});
        for (int id : {4, 2}) Insert(*oldDb, "雛形説明マスタ", {{"ID", id}, {"タイトル", " 説明" + std::to_string(id)}});
        Insert(*oldDb, "雛形説明マスタ2", {{"ID", 1}, {"タイトル", "個人用"}});
    }
};

TEST_F(Descriptions, MembersAreCopiedWithoutACaptionAndTheirCountersAreNotReset) {
    // Cleared so that only this run's captions are checked; each must be empty text.
    message.captions.clear();
    ASSERT_TRUE(core.Do雛形説明()) << Report();
    // Kept in the order added, 4 then 2, with the titles trimmed.
    EXPECT_EQ(Rows(*newDb, "SELECT ID, タイトル FROM 雛形説明マスタ"), (std::vector<std::string>{"4|説明4", "2|説明2"}));
    EXPECT_EQ(Rows(*newDb, "SELECT ID, タイトル FROM 雛形説明マスタ2"), std::vector<std::string>{"1|個人用"});
    // At least 31: the counter is not set back below the removed row 30.
    EXPECT_GE(NextCounter(*newDb, "雛形説明マスタ", "ID"), 31);
    for (const std::string& caption : message.captions) EXPECT_EQ(caption, "");
    EXPECT_EQ(bar.levels.back(), 100);
}

TEST_F(Descriptions, FailureIsReportedUnderItsOwnTag) {
    // An extra column in old member 2 fails the run, while the base keeps its two rows.
    oldDb->Execute("ALTER TABLE 雛形説明マスタ2 ADD COLUMN 追加 LONG");
    EXPECT_FALSE(core.Do雛形説明());
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do雛形説明]"));
    EXPECT_EQ(Rows(*newDb, "SELECT ID FROM 雛形説明マスタ").size(), 2u);
}

}  // namespace
