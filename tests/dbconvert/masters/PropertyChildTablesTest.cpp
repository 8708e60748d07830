#include <gtest/gtest.h>

#include "SchemaFixture.h"

namespace {

class ChildTables : public SchemaFixture {
protected:
    void SetUp() override {
        SchemaFixture::SetUp();
        // A current property, a closed one, one without classification; rows of property 77 have
        // no property at all.
        for (const auto& [number, classification] : {std::pair{12, "0"}, std::pair{5, "2"}, std::pair{30, "NULL"}})
            Insert(*old6, "B_物件", {{"物件番号", std::to_string(number)}, {"物件分類", classification}});
    }
    void Road(int number, int order, const char* kind, const char* place, const char* direction, const char* width,
              const char* side) {
        Insert(*old6, "B_物件接道", {{"物件番号", std::to_string(number)}, {"表示順", std::to_string(order)},
                                      {"種別", kind}, {"位置指定", place}, {"方向", direction}, {"幅員", width},
                                      {"接面", side}});
    }
    void Cost(int number, int order, const char* name, const char* amount) {
        Insert(*old6, "諸費用マスタ", {{"物件番号", std::to_string(number)}, {"表示順", std::to_string(order)},
                                       {"諸費用名", name}, {"諸費用額", amount}});
    }
};

TEST_F(ChildTables, RoadRowsFollowTheirPropertyAndEmptyRowsAreDropped) {
    Road(12, 3, "'公道'", "''", "'北'", "6", "8.5");
    Road(12, 1, "''", "''", "''", "4", "0");
    Road(12, 2, "''", "''", "''", "0", "0");
    Road(12, 4, "NULL", "NULL", "NULL", "NULL", "NULL");
    Road(12, 5, "NULL", "NULL", "'南'", "NULL", "NULL");
    Road(5, 1, "'私道'", "'有'", "'東'", "3", "2");
    Road(30, 1, "'公道'", "''", "'西'", "4", "4");
    Road(77, 1, "'公道'", "''", "'西'", "4", "4");
    Insert(*new7, "B_不要物件接道", {{"物件番号", "900"}, {"表示順", "1"}});

    ASSERT_TRUE(core.Do物件接道()) << Report();
    EXPECT_EQ(Rows(*new7, "SELECT * FROM B_取扱物件接道"),
              (std::vector<std::string>{"12|1||||4|0", "12|3|公道||北|6|8.5", "12|5|||南|0|0"}));
    EXPECT_EQ(Rows(*new7, "SELECT * FROM B_不要物件接道"), std::vector<std::string>{"5|1|私道|有|東|3|2"});
    EXPECT_TRUE(Logged("【INFO】B_物件接道 - count:3"));
    EXPECT_TRUE(Logged("【INFO】B_物件接道 - count:4"));
    EXPECT_EQ(description.Caption(), "[6 件中 4 件まで処理完了]");
    // No caption of its own while the bar moves.
    EXPECT_TRUE(message.captions.empty() || message.Caption().empty()) << message.Caption();
    EXPECT_FALSE(bar.levels.empty());
}

TEST_F(ChildTables, CostRowsAreTrimmedAndCarryTheirUnit) {
    Cost(12, 2, "''", "0");
    Cost(12, 1, "' 仲介手数料 '", "NULL");
    Cost(12, 3, "''", "-1");
    Cost(12, 4, "NULL", "NULL");
    Cost(5, 1, "'登記費用'", "150000");
    ASSERT_TRUE(core.Do諸費用()) << Report();
    EXPECT_EQ(Rows(*new7, "SELECT * FROM B_取扱物件諸費用"),
              (std::vector<std::string>{"12|1|仲介手数料||円", "12|2||0|円"}));
    EXPECT_EQ(Rows(*new7, "SELECT * FROM B_不要物件諸費用"), std::vector<std::string>{"5|1|登記費用|150000|円"});
    EXPECT_TRUE(Logged("【INFO】諸費用マスタ - count:3"));
}

using Member = bool (cB13DbConvertCore::*)();

struct HistoryCase {
    Member member;
    const char* table;
    const char* values;  // the fields after ID of one row
    const char* caption;
};

TEST_F(ChildTables, HistoriesAreCopiedWholeAndTheirCountersGoOnAboveTheCopiedIds) {
    const HistoryCase cases[] = {
        {&cB13DbConvertCore::Do価格履歴, "価格履歴マスタ", "物件No, 旧価格, 新価格) VALUES (%d, 3000, 2980)",
         "コンバート中 → 価格履歴データ"},
        {&cB13DbConvertCore::Do物件分類履歴, "物件分類変更履歴", "物件番号, 旧分類, 新分類) VALUES (%d, 0, 2)",
         "コンバート中 → 物件分類履歴データ"},
        {&cB13DbConvertCore::Do物件削除履歴, "物件削除履歴", "物件番号, 物件名) VALUES (%d, '旧物件')",
         "コンバート中 → 物件削除履歴データ"},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.table);
        for (int id : {20, 3, 8}) {
            std::string values = c.values;
            values.replace(values.find("%d"), 2, std::to_string(id * 10));
            old6->Execute("INSERT INTO " + std::string(c.table) + " (ID, " + values.replace(values.find("VALUES ("), 8,
                                                                                            "VALUES (" + std::to_string(id) + ", "));
        }
        Insert(*new7, c.table, {{"ID", "50"}});
        ASSERT_TRUE((core.*c.member)()) << Report();
        const std::string all = "SELECT * FROM " + std::string(c.table) + " ORDER BY ID";
        EXPECT_EQ(Rows(*new7, all), Rows(*old6, all));
        EXPECT_EQ(NextId(*new7, c.table), 21);
        EXPECT_EQ(message.Caption(), c.caption);
    }
}

TEST_F(ChildTables, EmptyDeletionHistoryEmptiesTheNewOne) {
    Insert(*new7, "物件削除履歴", {{"物件番号", "1"}});
    ASSERT_TRUE(core.Do物件削除履歴());
    EXPECT_TRUE(Rows(*new7, "SELECT * FROM 物件削除履歴").empty());
}

}  // namespace
