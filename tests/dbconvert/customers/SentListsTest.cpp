/*
 * Tests the sent-list conversion, core.Do送信済み. It completes each row's 勤務先 and 部署名 from the
 * unnumbered old 顧客マスタ and its [現状・予想] and 利回り from B_物件. The fixture creates both sent-list
 * members, the customers with a per-user copy whose values must never be used, and two properties.
 * The tests cover a rerun giving the same rows, the per-field rules, and look-ups that fail on
 * every row or on one row. The last test has the second member fail after the first was written. A
 * failed look-up leaves the new table's defaults in that row. It logs one warning per row and one
 * report block with the count and at most five keys.
 */
#include <gtest/gtest.h>

#include "CustomerFixture.h"

namespace {

// Two sent lists of the old system with a gap in their numbers, the customers (also a per-user
// copy, which the look-up must not use) and the properties they name.
class SentLists : public CustomerFixture {
protected:
    void SetUp() override {
        CustomerFixture::SetUp();
        for (const char* name : {"送信済みリスト", "送信済みリスト2"}) OldTable("送信済みリスト", name);
        for (const char* name : {"顧客マスタ", "顧客マスタ2"}) OldTable("顧客マスタ", name);
        OldTable("B_物件");
        NewTable("送信済みリスト");
        // The stale row must be gone after the run.
        Insert(*newDb, "送信済みリスト", {{"顧客番号", 900}, {"物件番号", 900}});

        Insert(*oldDb, "顧客マスタ", {{"顧客番号", 1}, {"勤務先", " 渋谷商事 "}, {"部署名", "営業部"}});
        Insert(*oldDb, "顧客マスタ", {{"顧客番号", 2}, {"勤務先", vb::Null}});
        // Customer 1 here has other values, which the expected rows never show.
        Insert(*oldDb, "顧客マスタ2", {{"顧客番号", 1}, {"勤務先", "別会社"}, {"部署名", "別部署"}});
        Insert(*oldDb, "B_物件", {{"物件番号", 1001}, {"現状・予想", "賃貸中"}, {"利回り", 5.5}});
        Insert(*oldDb, "B_物件", {{"物件番号", 1002}, {"現状・予想", vb::Null}, {"利回り", vb::Null}});
    }
    // Query prefix; the member table name is appended.
    static constexpr const char* Looked = "SELECT 顧客番号, 物件番号, 勤務先, 部署名, [現状・予想], 利回り FROM ";
};

TEST_F(SentLists, EveryRowIsCompletedFromTheUnnumberedCustomersAndTheProperties) {
    // Added out of order; a customer and a property that are gone.
    for (const auto& [customer, property] : {std::pair{99998, 1001}, {2, 1002}, {1, 99999}, {1, 1001}})
        Insert(*oldDb, "送信済みリスト", {{"顧客番号", customer}, {"物件番号", property}});
    Insert(*oldDb, "送信済みリスト2", {{"顧客番号", 1}, {"物件番号", 1002}});

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(core.Do送信済み()) << Report();
        // Rows come back ordered by customer and then property. 勤務先 keeps its outer spaces, and
        // customer 2's Null 勤務先 becomes empty.
        EXPECT_EQ(Rows(*newDb, Looked + std::string("送信済みリスト")),
                  (std::vector<std::string>{"1|1001| 渋谷商事 |営業部|賃貸中|5.5", "1|99999| 渋谷商事 |営業部||0",
                                            "2|1002||||0", "99998|1001|||賃貸中|5.5"}));
        // Member 2 also looks up the unnumbered customers, not 顧客マスタ2.
        EXPECT_EQ(Rows(*newDb, Looked + std::string("送信済みリスト2")), std::vector<std::string>{"1|1002| 渋谷商事 |営業部||0"});
    }
    EXPECT_EQ(Report(), "");
    EXPECT_TRUE(Logged("【INFO】送信済みリスト - count:4"));
    EXPECT_TRUE(Logged("【INFO】送信済みリスト2 - count:1"));
    EXPECT_EQ(message.captions.front(), "コンバート中 → 送信済みデータ");
}

TEST_F(SentLists, EachFieldTakesItsConversion) {
    const struct {
        const char* field;
        vb::Variant old;
        vb::Variant converted;  // Null: stays Null
    } cases[] = {
        {"氏名", " 山田 太郎 ", "山田 太郎"},  {"価格", " 1480万円 ", "1480万円"}, {"顧客コード", vb::Null, ""},
        {"小学校区", " 神宮前小 ", " 神宮前小 "}, {"小学校区", vb::Null, ""},        {"オーナー名", " 大家 ", " 大家 "},
        {"価格変更送信回数", vb::Null, std::int16_t{0}}, {"案内", vb::Null, vb::Null}, {"案内", std::int16_t{2}, std::int16_t{2}},
        {"売止め送信", true, true},
    };
    int property = 2000;
    // Every case uses customer 1 and its own property number, starting at 2001, so each row is
    // found by 物件番号.
    for (const auto& c : cases) Insert(*oldDb, "送信済みリスト", {{"顧客番号", 1}, {"物件番号", ++property}, {c.field, c.old}});
    ASSERT_TRUE(core.Do送信済み()) << Report();
    property = 2000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.old.text());
        const vb::Variant value =
            Value(*newDb, "SELECT [" + std::string(c.field) + "] FROM 送信済みリスト WHERE 物件番号=" + std::to_string(++property));
        EXPECT_EQ(value.IsNull(), c.converted.IsNull());
        if (!c.converted.IsNull()) {
            EXPECT_EQ(value.text(), c.converted.text());
        }
    }
}

TEST_F(SentLists, LookupFailingOnEveryRowWritesEachRowAndOneBlockWithTheCountAndTheFirstKeys) {
    // Without 部署名 the customer look-up fails on every row, while the property look-up still fills
    // [現状・予想] and 利回り.
    oldDb->Execute("ALTER TABLE 顧客マスタ DROP COLUMN 部署名");
    for (int customer : {7, 3, 1, 2, 6, 5, 4}) Insert(*oldDb, "送信済みリスト", {{"顧客番号", customer}, {"物件番号", 1001}});

    ASSERT_TRUE(core.Do送信済み()) << Report();
    // The failed fields keep the new table's defaults; the other look-up still ran.
    EXPECT_EQ(Rows(*newDb, Looked + std::string("送信済みリスト")),
              (std::vector<std::string>{"1|1001|||賃貸中|5.5", "2|1001|||賃貸中|5.5", "3|1001|||賃貸中|5.5",
                                        "4|1001|||賃貸中|5.5", "5|1001|||賃貸中|5.5", "6|1001|||賃貸中|5.5",
                                        "7|1001|||賃貸中|5.5"}));
    const std::string report = Report();
    EXPECT_EQ(report.rfind("【Err.Number】", 0), 0u) << report;
    EXPECT_EQ(report.find("【Err.Number】", 1), std::string::npos) << report;
    // The rows were added as 7, 3, 1, 2, 6, 5, 4, but the block lists 1 to 5 followed by "...".
    // This matches the rows being handled in number order, with at most five keys shown.
    EXPECT_NE(report.find("\r\n[cB13DbConvertCore.SetKinmu] 参照できなかった行: 7 件 (顧客番号: 1, 2, 3, 4, 5, ...)\r\n"),
              std::string::npos)
        << report;
    int warnings = 0;
    // One warning per failed row gives 7 in all.
    for (const std::string& line : LogLines()) warnings += line.rfind("【WARN】[cB13DbConvertCore.SetKinmu] 顧客番号:", 0) == 0;
    EXPECT_EQ(warnings, 7);
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.SetKinmu] 顧客番号:4"));
}

TEST_F(SentLists, LookupFailingOnOneRowLeavesTheRowsAfterItTheirValues) {
    // A workplace too long for the new field, written past the engine's check.
    Insert(*oldDb, "顧客マスタ", {{"顧客番号", 3}, {"勤務先", "新宿電機"}, {"部署名", vb::Null}});
    oldDb->Execute("UPDATE 顧客マスタ SET 勤務先 = '" + std::string(101, 'x') + "' WHERE 顧客番号 = 2");
    // 1001 + customer % 2 gives property 1002 for customers 3 and 1 and 1001 for customer 2.
    for (int customer : {3, 2, 1}) Insert(*oldDb, "送信済みリスト", {{"顧客番号", customer}, {"物件番号", 1001 + customer % 2}});

    ASSERT_TRUE(core.Do送信済み()) << Report();
    // Only customer 2's look-up fails. Customer 3, handled after it, still gets 新宿電機, and its Null
    // 部署名 becomes empty.
    EXPECT_EQ(Rows(*newDb, Looked + std::string("送信済みリスト")),
              (std::vector<std::string>{"1|1002| 渋谷商事 |営業部||0", "2|1001|||賃貸中|5.5", "3|1002|新宿電機|||0"}));
    EXPECT_NE(Report().find("[cB13DbConvertCore.SetKinmu] 参照できなかった行: 1 件 (顧客番号: 2)"), std::string::npos) << Report();
}

TEST_F(SentLists, FailureInTheSecondMemberKeepsTheFirstAndReportsOneBlock) {
    // Member 2 fails after the base is written. The base keeps row 1 without the stale 900, and
    // member 2 stays empty.
    oldDb->Execute("ALTER TABLE 送信済みリスト2 DROP COLUMN 評価点");
    Insert(*oldDb, "送信済みリスト", {{"顧客番号", 1}, {"物件番号", 1001}});
    Insert(*oldDb, "送信済みリスト2", {{"顧客番号", 2}, {"物件番号", 1002}});
    EXPECT_FALSE(core.Do送信済み());
    EXPECT_EQ(Rows(*newDb, "SELECT 顧客番号 FROM 送信済みリスト"), std::vector<std::string>{"1"});
    EXPECT_TRUE(Rows(*newDb, "SELECT * FROM 送信済みリスト2").empty());
    EXPECT_EQ(Report().rfind("【Err.Number】", 0), 0u) << Report();
    EXPECT_EQ(Report().find("【Err.Number】", 1), std::string::npos) << Report();
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do送信済み]"));
}

}  // namespace
