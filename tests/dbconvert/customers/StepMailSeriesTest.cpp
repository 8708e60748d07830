#include <gtest/gtest.h>

#include "CustomerFixture.h"
#include "build_settings.h"
#include "platform/jet/DBEngine.h"

namespace {

// The work database as installations deliver it: categories 1 (the stock series) and 2, one
// scenario each, manuscripts 1 to 3 and 4 to 5, and three steps; a new main database with the
// step-mail tables and a category of its own at display position 7.
class StepMailStock : public CustomerFixture {
protected:
    void SetUp() override {
        CustomerFixture::SetUp();
        work = jet::DBEngine::Instance().CreateDatabase(folder / "work.mdb");
        for (const char* file : {"schema/stepmail.sql", "schema/convert.sql", "stock/convert.sql"})
            Run(*work, installgen::SqlScript(installgen::DataFiles::Text(file)).Statements());
        core.ConvertDatabase(work.get());
        for (const char* table : {"ステップメール区分マスタ", "シナリオマスタ", "ステップ原稿マスタ", "ステップマスタ"}) NewTable(table);
        Insert(*newDb, "ステップメール区分マスタ", {{"区分ID", 3}, {"表示順", 7}, {"区分名", "店舗独自"}});
    }
    void TearDown() override {
        work->Close();
        CustomerFixture::TearDown();
    }
    std::shared_ptr<jet::Database> work;
};

TEST_F(StepMailStock, SeriesIsAppendedUnderNewKeysWithItsReferencesCarriedOver) {
    ASSERT_TRUE(core.Doステップメールコンバート()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 区分ID, 表示順, 区分名 FROM ステップメール区分マスタ ORDER BY 区分ID"),
              (std::vector<std::string>{"3|7|店舗独自", "4|8|" + std::string(build_settings::kStockSeriesCategoryName),
                                        "5|9|新着物件ご案内"}));
    EXPECT_EQ(Rows(*newDb, "SELECT シナリオID, 区分ID, シナリオ名, 表示順 FROM シナリオマスタ ORDER BY シナリオID"),
              (std::vector<std::string>{"1|4|反響後フォロー|1", "2|5|新着物件のお知らせ|1"}));
    EXPECT_EQ(Rows(*newDb, "SELECT 原稿ID, 区分ID, 表示順 FROM ステップ原稿マスタ ORDER BY 原稿ID"),
              (std::vector<std::string>{"1|4|1", "2|4|2", "3|4|3", "4|5|1", "5|5|1"}));
    EXPECT_EQ(Rows(*newDb, "SELECT シナリオID, ステップNo, PC原稿ID, 携帯原稿ID FROM ステップマスタ ORDER BY ステップID"),
              (std::vector<std::string>{"1|1|1|3", "1|2|2|3", "2|1|4|5"}));
    EXPECT_EQ(description.captions, (std::vector<std::string>{"[4 件中 1 件まで処理完了]", "[4 件中 2 件まで処理完了]",
                                                              "[4 件中 3 件まで処理完了]"}));
    EXPECT_EQ(message.captions.front(), "コンバート中 → ステップメールコンバート");
}

TEST_F(StepMailStock, StockSeriesAlreadyThereTakesTheMergedRowsAfterItsOwn) {
    // The new database holds the stock series under key 6, with scenarios up to 4 and manuscripts up to 9.
    newDb->Execute("DELETE FROM ステップメール区分マスタ");
    Insert(*newDb, "ステップメール区分マスタ",
           {{"区分ID", 6}, {"表示順", 2}, {"区分名", std::string(build_settings::kStockSeriesCategoryName)}});
    Insert(*newDb, "シナリオマスタ", {{"シナリオID", 20}, {"区分ID", 6}, {"表示順", 4}});
    Insert(*newDb, "ステップ原稿マスタ", {{"原稿ID", 30}, {"区分ID", 6}, {"表示順", 9}});

    ASSERT_TRUE(core.Doステップメールコンバート()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 区分ID, 表示順, 区分名 FROM ステップメール区分マスタ ORDER BY 区分ID"),
              (std::vector<std::string>{"6|2|" + std::string(build_settings::kStockSeriesCategoryName), "7|3|新着物件ご案内"}));
    EXPECT_EQ(Rows(*newDb, "SELECT シナリオID, 区分ID, 表示順 FROM シナリオマスタ ORDER BY シナリオID"),
              (std::vector<std::string>{"20|6|4", "21|6|5", "22|7|1"}));
    EXPECT_EQ(Rows(*newDb, "SELECT 原稿ID, 区分ID, 表示順 FROM ステップ原稿マスタ ORDER BY 原稿ID"),
              (std::vector<std::string>{"30|6|9", "31|6|10", "32|6|11", "33|6|12", "34|7|1", "35|7|1"}));
    EXPECT_EQ(Rows(*newDb, "SELECT シナリオID, PC原稿ID FROM ステップマスタ ORDER BY ステップID"),
              (std::vector<std::string>{"21|31", "21|32", "22|34"}));
}

TEST_F(StepMailStock, EveryCategoryOfTheWorkDatabaseIsMergedAndStepsWithoutTheirRowsAreLeftOut) {
    Run(*work, {"INSERT INTO ステップメール区分マスタ (表示順, 区分名, 分割番号) VALUES (3, NULL, NULL)",
                "INSERT INTO シナリオマスタ (区分ID, シナリオ名) VALUES (3, ' 三番目 ')",
                "INSERT INTO シナリオマスタ (区分ID, シナリオ名) VALUES (3, '二つ目は入らない')",
                "INSERT INTO ステップ原稿マスタ (区分ID, タイトル) VALUES (3, '第三')",
                "INSERT INTO ステップマスタ (シナリオID, ステップNo, PC原稿ID) VALUES (3, 1, 6)",
                "INSERT INTO ステップマスタ (シナリオID, ステップNo, PC原稿ID) VALUES (4, 1, 6)",
                "INSERT INTO ステップマスタ (シナリオID, ステップNo, PC原稿ID) VALUES (3, 2, 99)"});
    ASSERT_TRUE(core.Doステップメールコンバート()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 区分ID, 表示順, 区分名, 分割番号 FROM ステップメール区分マスタ WHERE 区分ID=6"),
              std::vector<std::string>{"6|10||0"});
    EXPECT_EQ(Rows(*newDb, "SELECT 区分ID, シナリオ名 FROM シナリオマスタ WHERE 区分ID=6"), std::vector<std::string>{"6| 三番目 "});
    EXPECT_EQ(Rows(*newDb, "SELECT シナリオID, ステップNo, PC原稿ID FROM ステップマスタ WHERE シナリオID=3"),
              std::vector<std::string>{"3|1|6"});
    EXPECT_EQ(Rows(*newDb, "SELECT COUNT(*) FROM ステップマスタ"), std::vector<std::string>{"4"});
}

// The base set (division 0) of the new database: categories A and B, scenario S1 in A and S2 in
// B, manuscript M1 in A, and the steps (S1, M1) twice and (S2, M1); sent lists 1 and 3 in the old one.
class StepMailDivisions : public CustomerFixture {
protected:
    void SetUp() override {
        CustomerFixture::SetUp();
        for (const char* table : {"ステップメール区分マスタ", "シナリオマスタ", "ステップ原稿マスタ", "ステップマスタ"}) NewTable(table);
        for (const char* name : {"送信済みリスト", "送信済みリスト1", "送信済みリスト3"}) OldTable("送信済みリスト", name);
        const std::int16_t base = 0;
        Insert(*newDb, "ステップメール区分マスタ", {{"区分ID", 1}, {"区分名", "A"}, {"表示順", 5}, {"分割番号", base}});
        Insert(*newDb, "ステップメール区分マスタ", {{"区分ID", 2}, {"区分名", "B"}, {"表示順", 6}, {"分割番号", base}});
        Insert(*newDb, "シナリオマスタ", {{"シナリオID", 1}, {"区分ID", 1}, {"シナリオ名", "S1"}, {"分割番号", base}});
        Insert(*newDb, "シナリオマスタ", {{"シナリオID", 2}, {"区分ID", 2}, {"シナリオ名", "S2"}, {"分割番号", base}});
        Insert(*newDb, "ステップ原稿マスタ",
               {{"原稿ID", 1}, {"区分ID", 1}, {"タイトル", "M1"}, {"本文テキスト", vb::Null}, {"分割番号", base}});
        Insert(*newDb, "ステップマスタ", {{"シナリオID", 1}, {"ステップNo", std::int16_t{1}}, {"PC原稿ID", 1}, {"携帯原稿ID", 9}});
        Insert(*newDb, "ステップマスタ", {{"シナリオID", 1}, {"ステップNo", std::int16_t{2}}, {"PC原稿ID", 1}, {"メモ", vb::Null}});
        Insert(*newDb, "ステップマスタ", {{"シナリオID", 2}, {"ステップNo", std::int16_t{1}}, {"PC原稿ID", 1}});
    }
};

TEST_F(StepMailDivisions, EachSentListNumberGetsACopyOfTheBaseSetOnce) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(core.Doステップ分割()) << Report();
        EXPECT_EQ(Rows(*newDb, "SELECT 区分ID, 区分名, 表示順, 分割番号 FROM ステップメール区分マスタ ORDER BY 区分ID"),
                  (std::vector<std::string>{"1|A|5|0", "2|B|6|0", "3|A|5|1", "4|B|6|1", "5|A|5|3", "6|B|6|3"}));
        EXPECT_EQ(Rows(*newDb, "SELECT シナリオID, 区分ID, シナリオ名, 分割番号 FROM シナリオマスタ ORDER BY シナリオID"),
                  (std::vector<std::string>{"1|1|S1|0", "2|2|S2|0", "3|3|S1|1", "4|4|S2|1", "5|5|S1|3", "6|6|S2|3"}));
        EXPECT_EQ(Rows(*newDb, "SELECT 原稿ID, 区分ID, 分割番号 FROM ステップ原稿マスタ ORDER BY 原稿ID"),
                  (std::vector<std::string>{"1|1|0", "2|3|1", "3|5|3"}));
        EXPECT_TRUE(Value(*newDb, "SELECT 本文テキスト FROM ステップ原稿マスタ WHERE 原稿ID=3").IsNull());
        EXPECT_EQ(Rows(*newDb, "SELECT シナリオID, ステップNo, PC原稿ID, 携帯原稿ID, メモ FROM ステップマスタ WHERE ステップID>3 "
                               "ORDER BY シナリオID, ステップNo"),
                  (std::vector<std::string>{"3|1|2|9|", "3|2|2|0|", "4|1|2|0|", "5|1|3|9|", "5|2|3|0|", "6|1|3|0|"}));
    }
    EXPECT_EQ(message.captions.front(), "コンバート中 → 分割用ステップデータ");
    EXPECT_EQ(description.captions[0], "[3 件中 1 件まで処理完了]");
    EXPECT_EQ(description.captions[1], "[3 件中 2 件まで処理完了]");
}

TEST_F(StepMailDivisions, WithoutNumberedSentListsNothingIsMade) {
    for (const char* name : {"送信済みリスト1", "送信済みリスト3"}) oldDb->Execute("DROP TABLE " + std::string(name));
    ASSERT_TRUE(core.Doステップ分割()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT COUNT(*) FROM ステップメール区分マスタ"), std::vector<std::string>{"2"});
    EXPECT_TRUE(message.captions.empty());
}

}  // namespace
