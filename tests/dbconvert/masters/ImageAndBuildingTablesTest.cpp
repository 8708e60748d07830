/*
 * Tests of the picture and building converters on the fixture's old6 and new7 databases. Each test
 * inserts rows into the old tables, sometimes a stale row into the new one, runs a single core
 * converter, and then checks the new rows, the ID counter, the log count line and the caption.
 */
#include <gtest/gtest.h>

#include "SchemaFixture.h"

namespace {

using ImageAndBuildingTables = SchemaFixture;

TEST_F(ImageAndBuildingTables, PicturesKeepTheirIdsAndFlagsBecomeOneOrZero) {
    const struct {
        int id;
        const char* published;
        const char* members;
        const char* expected;  // 公開|画像公開
    } cases[] = {{12, "5", "-1", "1|1"}, {3, "0", "NULL", "0|0"}, {7, "NULL", "2", "0|1"}};
    // Any nonzero flag becomes 1, and 0 or Null becomes 0. For example, 5 and -1 both give 1, and
    // NULL gives 0.
    for (const auto& c : cases)
        Insert(*old6, "画像マスタ", {{"ID", std::to_string(c.id)}, {"物件番号", "1001"}, {"種類", "2"}, {"表示順", "1"},
                                     {"公開", c.published}, {"画像公開", c.members}, {"コメント", "NULL"}});
    // This stale row is gone after the run, so the conversion replaces the table's contents.
    Insert(*new7, "画像マスタ", {{"ID", "40"}});

    ASSERT_TRUE(core.Do画像マスタ()) << Report();
    std::vector<std::string> expected;
    for (const char* row : {"3|1001|2|1|0|0||", "7|1001|2|1|0|1||", "12|1001|2|1|1|1||"}) expected.push_back(row);
    EXPECT_EQ(Rows(*new7, "SELECT * FROM 画像マスタ ORDER BY ID"), expected);
    // The counter is the highest copied ID (12) plus 1. The stale 40 does not count.
    EXPECT_EQ(NextId(*new7, "画像マスタ"), 13);
    EXPECT_TRUE(Logged("【INFO】画像マスタ - count:3"));
    EXPECT_EQ(message.captions.front(), "コンバート中 → 画像マスタデータ");
}

TEST_F(ImageAndBuildingTables, EmptyPictureTableRestartsTheCounter) {
    Insert(*new7, "画像マスタ", {{"ID", "40"}});
    ASSERT_TRUE(core.Do画像マスタ());
    EXPECT_TRUE(Rows(*new7, "SELECT * FROM 画像マスタ").empty());
    // With nothing copied, the counter starts again at 1.
    EXPECT_EQ(NextId(*new7, "画像マスタ"), 1);
    EXPECT_TRUE(Logged("【INFO】画像マスタ - count:0"));
}

TEST_F(ImageAndBuildingTables, BuildingsKeepTheirTextsAndGetTheNewFlags) {
    Insert(*old6, "棟マスタ", {{"棟番号", "9"}, {"沿線番号", "-5"}, {"バス", "-1"}, {"住所1", "' 渋谷区神宮前 '"},
                               {"区分", "'分譲'"}, {"沿線番号2", "NULL"}, {"バス3", "NULL"}, {"メモ", "' 管理良好 '"}});
    Insert(*old6, "棟マスタ", {{"棟番号", "2"}, {"沿線番号", "3"}, {"駅番号3", "-2"}, {"バス停時間", "-4"}});
    ASSERT_TRUE(core.Do棟マスタ()) << Report();
    // Line numbers below 0 become -1, and negative bus times become empty. Null numbers become 0.
    // Texts keep their blanks, 区分 is emptied, and 棟情報更新 is set to 1.
    EXPECT_EQ(Rows(*new7, "SELECT 棟番号, 沿線番号, バス, 住所1, 区分, 棟情報更新, 沿線番号2, バス3, メモ, 駅番号3, バス停時間 "
                          "FROM 棟マスタ ORDER BY 棟番号"),
              (std::vector<std::string>{"2|3|0|||1|0|0||-1|", "9|-1|| 渋谷区神宮前 ||1|0|0| 管理良好 |0|0"}));
    EXPECT_TRUE(Logged("【INFO】棟マスタ - count:2"));
    EXPECT_TRUE(message.captions.empty() || message.Caption().empty()) << message.Caption();
}

TEST_F(ImageAndBuildingTables, BuildingMembersAndDeletedBuildings) {
    Insert(*old6, "棟物件", {{"棟番号", "4"}, {"物件番号", "1001"}, {"表示順位", "2"}});
    Insert(*old6, "棟物件", {{"棟番号", "4"}, {"物件番号", "1006"}, {"表示順位", "NULL"}});
    // The whole-table copy trims texts.
    Insert(*old6, "棟削除履歴", {{"棟番号", "8"}, {"棟物件名", "' 旧棟 '"}});
    Insert(*new7, "棟削除履歴", {{"棟番号", "1"}});
    ASSERT_TRUE(core.Do棟物件()) << Report();
    ASSERT_TRUE(core.Do棟削除履歴()) << Report();
    // A Null 表示順位 arrives as 0, so 1006 sorts first.
    EXPECT_EQ(Rows(*new7, "SELECT 棟番号, 物件番号, 表示順位 FROM 棟物件 ORDER BY 表示順位"),
              (std::vector<std::string>{"4|1006|0", "4|1001|2"}));
    EXPECT_EQ(Rows(*new7, "SELECT 棟番号, 棟物件名 FROM 棟削除履歴"), std::vector<std::string>{"8|旧棟"});
}

}  // namespace
