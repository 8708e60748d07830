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

}  // namespace
