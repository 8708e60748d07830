#include <gtest/gtest.h>

#include <algorithm>

#include "CustomerFixture.h"
#include "platform/vb/Strings.h"

namespace {

const std::string Zeros(200, '0');

class CustomerWishes : public CustomerFixture {
protected:
    void SetUp() override {
        CustomerFixture::SetUp();
        OldTable("B_顧客希望管理");
        NewTable("B_顧客希望管理");
        Insert(*newDb, "B_顧客希望管理", {{"顧客番号", 900}, {"希望番号", std::int16_t{1}}, {"物件種別", std::int16_t{0}}});
    }
    static void Wish(jet::Database& db, const std::string& table, int customer, Values values) {
        values.insert(values.begin(), {{"顧客番号", customer}, {"希望番号", std::int16_t{1}}});
        Insert(db, table, values);
    }
    const std::string table = "B_顧客希望管理";
};

TEST_F(CustomerWishes, OnlyWishesWithACriterionAreConvertedWithTheirCodesPadded) {
    const vb::Variant kind0 = std::int16_t{0};
    const struct {
        const char* what;
        Values values;
        bool converted;
    } cases[] = {
        {"no criterion", {{"物件種別", kind0}}, false},
        {"kind -1 with a price", {{"物件種別", std::int16_t{-1}}, {"価格min", 2000.0}}, false},
        {"kind Null with a price", {{"物件種別", vb::Null}, {"価格min", 2000.0}}, false},
        {"only what is no criterion",
         {{"物件種別", kind0}, {"徒歩min", std::int16_t{3}}, {"沿線", "JR山手線"}, {"駅名min", "渋谷"}, {"駅名max", "原宿"},
          {"間取min", "1LDK"}, {"間取max", "3LDK"}, {"部屋数min", std::int16_t{1}}, {"部屋数max", std::int16_t{3}}},
         false},
        {"codes Null, nothing else", {{"物件種別", kind0}, {"特色コード", vb::Null}, {"特選コード", vb::Null}}, false},
        {"a shorter selection code", {{"物件種別", kind0}, {"特選コード", "0000"}}, true},
        {"a price, kind 1", {{"物件種別", std::int16_t{1}}, {"価格max", 5000.0}}, true},
        {"a yield", {{"物件種別", kind0}, {"利回りmin", 5.5}}, true},
        {"a school district", {{"物件種別", kind0}, {"小学校区", " 神宮前小 "}}, true},
        {"a state", {{"物件種別", kind0}, {"現状・予想", "賃貸中"}}, true},
        {"a type", {{"物件種別", kind0}, {"物件種目", " 中古マンション "}}, true},
        {"a feature code of 10", {{"物件種別", kind0}, {"特色コード", "1010110001"}}, true},
        {"a feature code of 250", {{"物件種別", kind0}, {"特色コード", std::string(250, '1')}}, true},
        {"a feature code Null with a price", {{"物件種別", kind0}, {"価格min", 1000.0}, {"特色コード", vb::Null}}, true},
        {"only a maximum yield", {{"物件種別", kind0}, {"利回りmax", 7.25}}, true},
        {"a yield range", {{"物件種別", kind0}, {"利回りmin", 4.0}, {"利回りmax", 6.5}}, true},
        {"an area of at most 0", {{"物件種別", kind0}, {"面積max", 0.0}}, true},
    };
    // Added from the highest customer down: the conversion writes them by number.
    for (int k = static_cast<int>(std::size(cases)) - 1; k >= 0; --k) Wish(*oldDb, table, k + 1, cases[k].values);

    ASSERT_TRUE(core.Do顧客希望()) << Report();
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < std::size(cases); ++k)
        if (cases[k].converted) expected.push_back(std::to_string(k + 1));
    EXPECT_EQ(Rows(*newDb, "SELECT 顧客番号 FROM B_顧客希望管理"), expected);

    const auto field = [&](int customer, const char* name) {
        return Value(*newDb, "SELECT [" + std::string(name) + "] FROM B_顧客希望管理 WHERE 顧客番号=" + std::to_string(customer));
    };
    EXPECT_EQ(field(6, "特選コード"), vb::Variant(Zeros));
    EXPECT_EQ(field(6, "特色コード"), vb::Variant(Zeros));
    EXPECT_EQ(field(9, "小学校区"), vb::Variant(" 神宮前小 "));
    EXPECT_EQ(field(11, "物件種目"), vb::Variant("中古マンション"));
    EXPECT_EQ(field(12, "特色コード"), vb::Variant("1010110001" + Zeros.substr(10)));
    EXPECT_EQ(field(13, "特色コード"), vb::Variant(std::string(200, '1')));
    EXPECT_EQ(field(14, "特色コード"), vb::Variant(Zeros));
    EXPECT_EQ(field(8, "利回りmin").toDouble(), 5.5);
    EXPECT_EQ(field(15, "利回りmax").toDouble(), 7.25);
    EXPECT_EQ(field(15, "利回りmin").toDouble(), 0.0);
    for (const std::string& customer : expected) EXPECT_EQ(field(std::stoi(customer), "築年数").toLong(), -1) << customer;
}

TEST_F(CustomerWishes, ProgressCountsEveryOldRowAgainstTwiceTheirNumberAndTheLogTheRecordCount) {
    for (int customer = 1; customer <= 10; ++customer)
        Wish(*oldDb, table, customer, {{"物件種別", std::int16_t{0}}, {"価格min", customer % 3 == 1 ? 1000.0 : -1.0}});

    ASSERT_TRUE(core.Do顧客希望()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT COUNT(*) FROM B_顧客希望管理"), std::vector<std::string>{"4"});
    EXPECT_EQ(description.captions.back(), "[10 件中 4 件まで処理完了]");
    ASSERT_GE(bar.levels.size(), 2u);
    EXPECT_EQ(bar.levels[bar.levels.size() - 2], 20);
    EXPECT_EQ(message.captions.front(), "コンバート中 → 顧客希望データ");
    const auto lines = LogFrom("【DEBUG】B_顧客希望管理");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "【DEBUG】RecordCount:10");
    EXPECT_FALSE(Log().find("B_顧客希望管理 - count:") != std::string::npos);
}

TEST_F(CustomerWishes, WishesWithoutAKindAreNamedInTheLogAndCountedInTheReportOfTheirTable) {
    OldTable("B_顧客希望管理", "B_顧客希望管理2");
    Wish(*oldDb, table, 3, {{"物件種別", vb::Null}, {"価格min", 1000.0}});
    Wish(*oldDb, table, 4, {{"物件種別", std::int16_t{2}}, {"価格min", 1000.0}});
    Wish(*oldDb, "B_顧客希望管理2", 21, {{"物件種別", vb::Null}});
    Insert(*oldDb, "B_顧客希望管理2", {{"顧客番号", 21}, {"希望番号", std::int16_t{2}}, {"物件種別", vb::Null}, {"住所", "渋谷区"}});

    ASSERT_TRUE(core.Do顧客希望()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 顧客番号 FROM B_顧客希望管理"), std::vector<std::string>{"4"});
    EXPECT_TRUE(Rows(*newDb, "SELECT * FROM B_顧客希望管理2").empty());
    EXPECT_EQ(Report(),
              "B_顧客希望管理 の顧客希望 1 件はコンバートしていません。（物件種別が空のもの 1 件）"
              "物件種別が空のものは顧客番号をログに記録しています。\r\n"
              "B_顧客希望管理2 の顧客希望 2 件はコンバートしていません。（物件種別が空のもの 2 件）"
              "物件種別が空のものは顧客番号をログに記録しています。\r\n");
    for (const char* line : {" B_顧客希望管理 顧客番号:3 希望番号:1", " B_顧客希望管理2 顧客番号:21 希望番号:1",
                             " B_顧客希望管理2 顧客番号:21 希望番号:2"})
        EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do顧客希望]" + std::string(line) + " 物件種別が空のためコンバートしません"))
            << line;
}

// Every wish left behind is counted in the report under its table and its reason, so that the
// counts add up to the rows that did not arrive.
TEST_F(CustomerWishes, EveryWishLeftOutIsCountedPerTableWithItsReason) {
    enum Reason { Arrives, NoCriterion, KindMinusOne, NoKind };
    const std::string base = table, second = "B_顧客希望管理2", fifteenth = "B_顧客希望管理15";
    const vb::Variant kind0 = std::int16_t{0};
    const struct {
        const std::string& table;
        int customer;
        std::int16_t wish;
        Values values;
        Reason reason;
    } cases[] = {
        {base, 3, 1, {{"物件種別", kind0}}, NoCriterion},
        {base, 3, 4, {{"物件種別", kind0}, {"価格min", vb::Null}}, NoCriterion},  // undecided: taken neither way
        {base, 8, 2, {{"物件種別", std::int16_t{1}}, {"沿線", "  "}, {"駅名min", " 渋谷"}}, NoCriterion},
        {base, 11, 1, {{"物件種別", std::int16_t{-1}}, {"価格min", 2000.0}}, KindMinusOne},
        {base, 11, 2, {{"物件種別", std::int16_t{2}}, {"住所", " 渋谷区 "}}, Arrives},
        {base, 20, 1, {{"物件種別", kind0}, {"価格min", vb::Null}, {"住所", "新宿区"}}, Arrives},
        {second, 5, 1, {{"物件種別", vb::Null}, {"価格min", 1000.0}}, NoKind},
        {second, 5, 3, {{"物件種別", vb::Null}, {"特色コード", vb::Null}}, NoKind},
        {second, 9, 1, {}, KindMinusOne},  // the kind's default
        {second, 9, 2, {{"物件種別", std::int16_t{-1}}, {"住所", "中央区"}, {"利回りmin", vb::Null}}, KindMinusOne},
        {second, 30, 1, {{"物件種別", std::int16_t{4}}, {"特選コード", "0000"}}, Arrives},
        {fifteenth, 2, 1, {{"物件種別", vb::Null}}, NoKind},
        {fifteenth, 7000, 1, {{"物件種別", std::int16_t{1}}, {"価格max", 5000.0}}, Arrives},
    };
    OldTable("B_顧客希望管理", second);
    OldTable("B_顧客希望管理", fifteenth);
    for (const auto& c : cases) {
        Values values = c.values;
        values.insert(values.begin(), {{"顧客番号", c.customer}, {"希望番号", c.wish}});
        Insert(*oldDb, c.table, values);
    }
    // Enough wishes without a criterion for the count to be grouped; half of them with a Null code.
    for (int k = 0; k < 1000; ++k)
        Insert(*oldDb, fifteenth,
               {{"顧客番号", 3 * k + 100},
                {"希望番号", static_cast<std::int16_t>(k % 4 + 1)},
                {"物件種別", static_cast<std::int16_t>(k % 5)},
                {"特色コード", k % 2 ? vb::Variant(vb::Null) : vb::Variant(Zeros)}});

    ASSERT_TRUE(core.Do顧客希望()) << Report();
    const std::string logged = "物件種別が空のものは顧客番号をログに記録しています。";
    const struct {
        const std::string& table;
        int leftOut;
        std::string line;  // as logged; the report adds where the wishes without a kind are named
        bool withoutKind;
    } expected[] = {
        {base, 4, "B_顧客希望管理 の顧客希望 4 件はコンバートしていません。（検索条件のないもの 3 件、物件種別が -1 のもの 1 件）",
         false},
        {second, 4, "B_顧客希望管理2 の顧客希望 4 件はコンバートしていません。（物件種別が -1 のもの 2 件、物件種別が空のもの 2 件）",
         true},
        {fifteenth, 1001,
         "B_顧客希望管理15 の顧客希望 1,001 件はコンバートしていません。（検索条件のないもの 1,000 件、物件種別が空のもの 1 件）",
         true},
    };
    std::vector<std::string> lines;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.table);
        const auto count = [&e](jet::Database& db) {
            return std::stoi(Rows(db, "SELECT COUNT(*) FROM " + e.table).at(0));
        };
        EXPECT_EQ(count(*oldDb) - count(*newDb), e.leftOut);
        std::vector<std::string> arrived;
        for (const auto& c : cases)
            if (&c.table == &e.table && c.reason == Arrives)
                arrived.push_back(std::to_string(c.customer) + "|" + std::to_string(c.wish));
        EXPECT_EQ(Rows(*newDb, "SELECT 顧客番号, 希望番号 FROM " + e.table + " ORDER BY 顧客番号, 希望番号"), arrived);
        EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do顧客希望] " + e.line));
        lines.push_back(e.line + (e.withoutKind ? logged : ""));
    }
    std::vector<std::string> reported = vb::Split(Report(), "\r\n");
    ASSERT_EQ(reported.back(), "") << Report();
    reported.pop_back();
    std::sort(reported.begin(), reported.end());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(reported, lines) << Report();
}

TEST_F(CustomerWishes, OnlyEmptyWishesEmptyTheTargetWithoutADescription) {
    Wish(*oldDb, table, 1, {{"物件種別", std::int16_t{0}}});
    Wish(*oldDb, table, 2, {{"物件種別", std::int16_t{-1}}, {"住所", "新宿区"}});
    ASSERT_TRUE(core.Do顧客希望()) << Report();
    EXPECT_TRUE(Rows(*newDb, "SELECT * FROM B_顧客希望管理").empty());
    EXPECT_TRUE(description.captions.empty());
    EXPECT_EQ(Report(), "B_顧客希望管理 の顧客希望 2 件はコンバートしていません。（検索条件のないもの 1 件、物件種別が -1 のもの 1 件）\r\n");
}

TEST_F(CustomerWishes, OldTableWithoutAFieldOfTheConditionFailsAfterEmptyingTheMember) {
    oldDb->Execute("ALTER TABLE B_顧客希望管理 DROP COLUMN [現状・予想]");
    Wish(*oldDb, table, 1, {{"物件種別", std::int16_t{0}}, {"価格min", 1000.0}});
    EXPECT_FALSE(core.Do顧客希望());
    EXPECT_TRUE(Rows(*newDb, "SELECT * FROM B_顧客希望管理").empty());
    EXPECT_EQ(Report().rfind("【Err.Number】", 0), 0u) << Report();
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do顧客希望]"));
}

}  // namespace
