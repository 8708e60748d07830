#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "CoreFixture.h"
#include "KeptSearchReport.h"
#include "SchemaFixture.h"
#include "framework/cDbUtilities.h"
#include "platform/jet/Recordset.h"
#include "platform/text/Cp932.h"

namespace {

const char* const SearchLayout =
    " (番号 LONG NOT NULL, タイトル TEXT(100) DEFAULT '', 並び順 LONG DEFAULT 0, 物件モード SHORT DEFAULT -1, "
    "物件種別 SHORT DEFAULT 5, ページ公開 YESNO DEFAULT FALSE, 表示名 TEXT(100) DEFAULT '', ファイル名 TEXT(100) DEFAULT '', "
    "HP表示 YESNO DEFAULT FALSE, 検索SQL MEMO, グループ番号 LONG DEFAULT 0, Title TEXT(255) DEFAULT '', "
    "description TEXT(255) DEFAULT '', keywords TEXT(255) DEFAULT '', 分類 SHORT DEFAULT 0, "
    "CONSTRAINT PrimaryKey PRIMARY KEY (番号))";
const char* const RuleLayout =
    " (ルールNo LONG NOT NULL, ルール名 TEXT(50) DEFAULT '', 種別 SHORT DEFAULT 0, 指定日 TEXT(20) DEFAULT '', "
    "指定曜日 TEXT(20) DEFAULT '', 指定時間 TEXT(10) DEFAULT '', メモ MEMO, 対象SQL MEMO, 固定条件 TEXT(255) DEFAULT '', "
    "アクションNo LONG DEFAULT 0, CONSTRAINT PrimaryKey PRIMARY KEY (ルールNo))";
const char* const ActionLayout =
    " (アクションNo LONG NOT NULL, アクション名 TEXT(50) DEFAULT '', 種別 SHORT DEFAULT 0, 内容 MEMO, "
    "CONSTRAINT PrimaryKey PRIMARY KEY (アクションNo))";
const char* const RankLayout =
    " (番号 LONG DEFAULT 0, 切替フラグ SHORT DEFAULT 0, ランク名称 TEXT(50) DEFAULT '', 表示順位 SHORT DEFAULT 0)";

class SearchRuleRankMasters : public CoreFixture {
protected:
    void Create(jet::Database& db, const std::string& table, const char* layout) {
        db.Execute("CREATE TABLE " + table + layout);
    }
    void CreateBoth(const std::string& table, const char* layout) {
        Create(*oldDb, table, layout);
        Create(*newDb, table, layout);
    }
    // The tables the stored searches read in the old database, and their rewritten forms in the new one.
    void SearchedTables() {
        const std::string property = " (物件番号 LONG, 物件分類 SHORT, 種別 SHORT, 価格 DOUBLE, 物件名 TEXT(50), バス2 SHORT)";
        const std::string customers = "CREATE TABLE 顧客マスタ (顧客番号 LONG, 顧客種別 SHORT, 利回りmin DOUBLE, 利回りmax DOUBLE)";
        Run(*oldDb, {"CREATE TABLE B_物件" + property, customers});
        Run(*newDb, {"CREATE TABLE B_取扱物件" + property, "CREATE TABLE B_不要物件" + property, customers});
    }
};

// Every search written to the new database runs there; one whose rewrite would not run keeps its
// stored text, with the warning of a search that could not be rewritten.
TEST_F(SearchRuleRankMasters, RewrittenSearchesRunOrStayAsStored) {
    CreateBoth("検索条件マスタ", SearchLayout);
    SearchedTables();
    struct Search {
        int number;
        const char* stored;
        const char* written;  // nullptr: kept as stored, with the warning
    };
    const Search searches[] = {
        // Kinds joined by OR stay as written; only the class of the AND chain chooses the table.
        {4, "SELECT * FROM B_物件 WHERE 価格>100 AND (種別=1 OR 種別=2) AND 物件分類=0",
         "SELECT 物件番号,物件分類 FROM B_取扱物件 WHERE 価格>100 AND (種別=1 OR 種別=2)"},
        {9, "SELECT * FROM B_物件 WHERE (価格>100 AND 物件分類=0) ORDER BY 物件番号",
         "SELECT 物件番号,物件分類 FROM B_取扱物件 WHERE (価格>100)"},
        {12, "SELECT * FROM B_物件 WHERE (物件名 LIKE '*(A*' OR 価格>5000) AND 物件分類=1",
         "SELECT 物件番号,物件分類 FROM B_不要物件 WHERE (物件名 LIKE '*(A*' OR 価格>5000) AND 物件分類=1"},
        // A field the new schema lacks, and parentheses that do not close.
        {13, "SELECT * FROM B_物件 WHERE 旧項目=1 AND 物件分類=0", nullptr},
        {20, "SELECT * FROM B_物件 WHERE (価格>100 AND 種別=1", nullptr},
    };
    for (const Search& search : searches) {
        auto rs = oldDb->OpenRecordset("検索条件マスタ");
        rs->AddNew();
        rs->Fields("番号").SetValue(search.number);
        rs->Fields("検索SQL").SetValue(std::string(search.stored));
        rs->Update();
        rs->Close();
    }

    ASSERT_TRUE(core.Do検索条件()) << Report();
    const auto written = Rows(*newDb, "SELECT 検索SQL FROM 検索条件マスタ ORDER BY 番号");
    ASSERT_EQ(written.size(), std::size(searches));
    for (std::size_t i = 0; i < written.size(); ++i) {
        const Search& search = searches[i];
        if (!search.written) {
            EXPECT_EQ(written[i], search.stored);
            EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.BukkenSearchQueryFix] 検索SQLを変換できないため、そのまま書き込みます：" +
                               std::string(search.stored)))
                << search.stored;
            continue;
        }
        EXPECT_EQ(written[i], search.written);
        EXPECT_NO_THROW(newDb->OpenRecordset(written[i])->Close()) << written[i];
    }
}

// Every stored text is opened on the new database, rewritten or not. One that does not run there
// is written as stored, and the report names its table with the count and every number.
TEST_F(SearchRuleRankMasters, SearchesTheNewDatabaseCannotRunAreKeptAndTheReportNamesThem) {
    CreateBoth("検索条件マスタ", SearchLayout);
    Create(*oldDb, "検索条件マスタ12", SearchLayout);
    CreateBoth("固定キーマスタ", " (オートNo COUNTER, 固定キー名称 TEXT(50), 固定キー TEXT(50), 固定キー定義 MEMO, モード SHORT)");
    CreateBoth("ルールマスタ", RuleLayout);
    SearchedTables();
    struct Stored {
        const char* table;
        int number;
        const char* sql;  // nullptr: a Null field
        bool runs;
    };
    const Stored stored[] = {
        {"検索条件マスタ", 3, "SELECT * FROM 顧客マスタ WHERE 旧区分=1 ORDER BY 顧客番号", false},
        {"検索条件マスタ", 8, "SELECT 物件番号 FROM Q_物件緯度経度 WHERE GoogleMap公開=True", false},
        {"検索条件マスタ", 15, "SELECT * FROM 顧客マスタ WHERE 顧客種別=1", true},
        {"検索条件マスタ", 16, nullptr, true},
        {"検索条件マスタ", 21, "SELECT * FROM B_物件 WHERE 旧項目=1 AND 物件分類=0", false},
        // Already on the new table, which no old database holds: what it found there is not known.
        {"検索条件マスタ", 25, "SELECT * FROM B_取扱物件 WHERE 物件名 LIKE '*B_物件*' AND 種別=1 AND 種別=2", false},
        {"検索条件マスタ12", 40, "SELECT * FROM 顧客マスタ WHERE 旧区分=2", false},
        {"固定キーマスタ", 7, "SELECT * FROM 物件一覧 WHERE 価格>100", false},
        {"固定キーマスタ", 9, "SELECT * FROM B_物件 WHERE 価格 > (SELECT AVG(価格) FROM B_物件)", false},
        {"固定キーマスタ", 10, "SELECT * FROM 顧客マスタ　WHERE 顧客種別=1", true},
        {"固定キーマスタ", 12, "SELECT 物件番号 FROM B_取扱物件 WHERE 価格>100", false},
        {"ルールマスタ", 11, "SELECT * FROM B_物件 WHERE 物件分類=0", false},
        {"ルールマスタ", 14, "SELECT * FROM 顧客マスタ WHERE 利回りmin>=5", true},
        // A wished code arrives padded; a yield bound under NOT has no new form that keeps its meaning.
        {"ルールマスタ", 17, "SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 顧客番号 FROM B_顧客希望管理 WHERE 特色コード='1010')", false},
        {"ルールマスタ", 18, "SELECT * FROM 顧客マスタ WHERE NOT 利回りmin>=5", false},
    };
    const auto add = [&](const std::string& table, int number, const char* sql) {
        const bool search = table.starts_with("検索条件");
        auto rs = oldDb->OpenRecordset(table);
        rs->AddNew();
        rs->Fields(search ? "番号" : table == "固定キーマスタ" ? "オートNo" : "ルールNo").SetValue(number);
        if (search) rs->Fields("物件モード").SetValue(std::string_view(sql ? sql : "").find("顧客") == std::string_view::npos);
        rs->Fields(search ? "検索SQL" : table == "固定キーマスタ" ? "固定キー定義" : "対象SQL")
            .SetValue(sql ? vb::Variant(std::string(sql)) : vb::Variant(vb::Null));
        rs->Update();
        rs->Close();
    };
    for (const Stored& s : stored) add(s.table, s.number, s.sql);
    // More than a report line holds.
    for (int number = 41; number < 52; ++number) add("検索条件マスタ12", number * 3, "SELECT * FROM 顧客マスタ WHERE 旧区分=3");

    ASSERT_TRUE(core.Do検索条件()) << Report();
    ASSERT_TRUE(core.Do固定キー()) << Report();
    ASSERT_TRUE(core.Doルール()) << Report();
    for (const Stored& s : stored) {
        if (s.runs || !s.sql) continue;
        const std::string table = s.table;
        const std::string number = std::to_string(s.number);
        const std::string query = table.starts_with("検索条件")  ? "SELECT 検索SQL FROM " + table + " WHERE 番号=" + number
                                  : table == "固定キーマスタ" ? "SELECT 固定キー定義 FROM 固定キーマスタ WHERE オートNo=" + number
                                                              : "SELECT 対象SQL FROM ルールマスタ WHERE ルールNo=" + number;
        EXPECT_EQ(Rows(*newDb, query), std::vector<std::string>{s.sql}) << table << " " << number;
    }
    const std::string tail = " 件は、新しいデータでは別の行を見つけるか新しいデータベースでは実行できないおそれがあるため、コンバートせずに元のまま書き込みました。作り直してください。";
    EXPECT_EQ(Report(), "検索条件マスタ の検索条件 4" + tail + "番号：\r\n　3, 8, 21, 25\r\n" +
                            "検索条件マスタ12 の検索条件 12" + tail + "番号：\r\n" +
                            "　40, 123, 126, 129, 132, 135, 138, 141, 144, 147,\r\n　150, 153\r\n" +
                            "固定キーマスタ の固定キー 3" + tail + "オートNo：\r\n　7, 9, 12\r\n" +
                            "ルールマスタ のルール 3" + tail + "ルールNo：\r\n　11, 17, 18\r\n");
    // Each one is in the log with its text.
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.CustSearchQueryFix] 検索SQLを変換できないため、そのまま書き込みます：" +
                       std::string(stored[0].sql)));
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.BukkenSearchQueryFix] 検索SQLを変換できないため、そのまま書き込みます：" +
                       std::string(stored[1].sql)));
}

// However many searches of a table are kept, the report names every one of them: the table and
// their count on the first line, the numbers in lines short enough that the result page's box,
// which shows some 58 half-width digits a line, never breaks a number in two.
TEST_F(SearchRuleRankMasters, TheReportNamesEveryKeptSearchInLinesThatFitTheResultBox) {
    CreateBoth("検索条件マスタ", SearchLayout);
    SearchedTables();
    // Numbers with gaps, from one digit to the largest a search can have, not in order; three
    // searches among them run on the new database.
    const std::vector<std::string> kept = {"17", "2", "3", "5", "9", "18", "40", "41", "99", "100", "101", "256",
                                           "1000", "1001", "4096", "12345", "65536", "99999", "123456", "2147483647"};
    for (const std::string& number : kept)
        Run(*oldDb, {"INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL) VALUES (" + number +
                     ", 0, 'SELECT * FROM 顧客マスタ WHERE 旧区分=" + number + " ')"});
    for (const char* number : {"4", "50", "7777"})
        Run(*oldDb, {"INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL) VALUES (" + std::string(number) +
                     ", 0, 'SELECT * FROM 顧客マスタ WHERE 顧客種別=1')"});

    ASSERT_TRUE(core.Do検索条件()) << Report();
    const std::vector<std::string> lines = vb::Split(Report(), "\r\n");
    EXPECT_TRUE(lines.front().starts_with("検索条件マスタ の検索条件 20 件は")) << Report();
    std::vector<std::string> named = KeptSearchNumbers(Report(), "検索条件マスタ");
    std::vector<std::string> expected = kept;
    std::ranges::sort(named);
    std::ranges::sort(expected);
    EXPECT_EQ(named, expected) << Report();
    for (std::size_t k = 1; k < lines.size(); ++k) EXPECT_LE(text::AnsiLength(lines[k]), 58u) << lines[k];
}

// A table whose copy stops on a row the new table cannot hold still names in the report the
// searches it kept before that row.
TEST_F(SearchRuleRankMasters, KeptSearchesAreNamedWhenTheCopyOfTheirTableStops) {
    Create(*oldDb, "検索条件マスタ", SearchLayout);
    Create(*newDb, "検索条件マスタ", vb::Replace(SearchLayout, "タイトル TEXT(100)", "タイトル TEXT(10)").c_str());
    SearchedTables();
    Run(*oldDb, {"INSERT INTO 検索条件マスタ (番号, タイトル, 物件モード, 検索SQL) VALUES (6, '旧区分', 0, "
                 "'SELECT * FROM 顧客マスタ WHERE 旧区分=1')",
                 "INSERT INTO 検索条件マスタ (番号, タイトル, 物件モード, 検索SQL) VALUES (9, ' 利回りの高い順の顧客の一覧 ', 0, "
                 "'SELECT * FROM 顧客マスタ WHERE 顧客種別=1')"});

    EXPECT_FALSE(core.Do検索条件());
    const std::string report = Report();
    EXPECT_EQ(KeptSearchNumbers(report, "検索条件マスタ"), std::vector<std::string>{"6"}) << report;
    const std::size_t error = report.find("【Err.Number】3163");
    ASSERT_NE(error, std::string::npos) << report;
    EXPECT_LT(report.find("検索条件マスタ の検索条件 1 件は"), error) << report;
}

TEST_F(SearchRuleRankMasters, SearchConditionsOfEveryUserArriveWithTheirSearchRewritten) {
    CreateBoth("検索条件マスタ", SearchLayout);
    Create(*oldDb, "検索条件マスタ12", SearchLayout);
    Run(*oldDb, {
        // A property search with a Null mode, a customer search, and a search without SQL.
        "INSERT INTO 検索条件マスタ (番号, タイトル, 並び順, 物件モード, 物件種別, 表示名, ファイル名, 検索SQL, グループ番号, "
        "Title, keywords, 分類) VALUES (7, ' 戸建 ', NULL, NULL, 1, '戸建 ', ' s07.html', "
        "'SELECT * FROM B_物件 WHERE 物件分類=0 AND 種別=1 ORDER BY 物件番号', 1, ' 戸建｜検索 ', NULL, 2)",
        "INSERT INTO 検索条件マスタ (番号, タイトル, 物件モード, 検索SQL, グループ番号) VALUES (3, '顧客', 0, "
        "'SELECT * FROM 顧客マスタ WHERE 利回りmax<=9', 2)",
        "INSERT INTO 検索条件マスタ12 (番号, タイトル, 物件モード, 検索SQL) VALUES (40, '空', -1, NULL)",
    });
    Run(*newDb, {"INSERT INTO 検索条件マスタ (番号, タイトル) VALUES (1, '標準の検索')"});
    SearchedTables();

    ASSERT_TRUE(core.Do検索条件()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 番号, タイトル, 並び順, 物件モード, 物件種別, 表示名, ファイル名, グループ番号, Title, "
                           "keywords, 分類 FROM 検索条件マスタ ORDER BY 番号"),
              (std::vector<std::string>{"3|顧客|0|0|5|||2|||0", "7|戸建|0||1|戸建|s07.html|1| 戸建｜検索 ||2"}));
    EXPECT_EQ(Rows(*newDb, "SELECT 検索SQL FROM 検索条件マスタ ORDER BY 番号"),
              (std::vector<std::string>{
                  "SELECT * FROM 顧客マスタ WHERE ((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=9) OR (利回りmin>0 AND "
                  "利回りmax=0 AND 利回りmin<=9) OR (利回りmin=0 AND 利回りmax>0))",
                  "SELECT 物件番号,物件分類 FROM B_取扱物件 WHERE 種別=1"}));
    // The member the new database lacked was made empty, then filled.
    EXPECT_EQ(Rows(*newDb, "SELECT 番号, 検索SQL FROM 検索条件マスタ12"), std::vector<std::string>{"40|"});
    EXPECT_TRUE(Logged("【DEBUG】検索条件マスタ12"));
    EXPECT_TRUE(Logged("【DEBUG】利回り検索修正前： WHERE 利回りmax<=9"));
    EXPECT_TRUE(Logged("【DEBUG】利回り検索修正後： WHERE ((利回りmin>0 AND 利回りmax>0 AND 利回りmin<=9) OR (利回りmin>0 AND "
                       "利回りmax=0 AND 利回りmin<=9) OR (利回りmin=0 AND 利回りmax>0))"));
    EXPECT_TRUE(Logged("【INFO】検索条件マスタ - count:2"));
    EXPECT_TRUE(Logged("【INFO】検索条件マスタ12 - count:1"));
    EXPECT_EQ(message.captions.front(), "コンバート中 → 検索条件データ");
}

TEST_F(SearchRuleRankMasters, FixedKeysKeepTheirNumbersAndTheCounterFollows) {
    CreateBoth("固定キーマスタ", " (オートNo COUNTER, 固定キー名称 TEXT(50) DEFAULT '', 固定キー TEXT(50) DEFAULT '', "
                              "固定キー定義 MEMO, モード SHORT DEFAULT 0, CONSTRAINT PrimaryKey PRIMARY KEY (オートNo))");
    Run(*oldDb, {"INSERT INTO 固定キーマスタ (オートNo, 固定キー名称, 固定キー, 固定キー定義, モード) VALUES "
                 "(9, ' 駅徒歩 ', 'WALK ', 'SELECT * FROM B_物件 WHERE 物件分類=0 AND バス2<=0', NULL)",
                 "INSERT INTO 固定キーマスタ (オートNo, 固定キー名称, 固定キー定義) VALUES (4, '顧客', "
                 "'SELECT * FROM 顧客マスタ WHERE 顧客種別=1')"});
    SearchedTables();

    ASSERT_TRUE(core.Do固定キー()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT オートNo, 固定キー名称, 固定キー, 固定キー定義, モード FROM 固定キーマスタ ORDER BY オートNo"),
              (std::vector<std::string>{
                  "4|顧客||SELECT * FROM 顧客マスタ WHERE 顧客種別=1|0",
                  "9|駅徒歩|WALK|SELECT 物件番号,物件分類 FROM B_取扱物件 WHERE (バス2<=0 OR バス2 IS NULL)|0"}));
    auto added = newDb->OpenRecordset("SELECT * FROM 固定キーマスタ");
    added->AddNew();
    EXPECT_EQ(added->Fields("オートNo").Value().toLong(), 10);
    added->CancelUpdate();
    added->Close();
    EXPECT_TRUE(Logged("【INFO】固定キーマスタ - count:2"));
}

TEST_F(SearchRuleRankMasters, EmptyFixedKeysAreCountedAndTheCounterStartsAgain) {
    CreateBoth("固定キーマスタ", " (オートNo COUNTER, 固定キー名称 TEXT(50), 固定キー TEXT(50), 固定キー定義 MEMO, モード SHORT)");
    Run(*newDb, {"INSERT INTO 固定キーマスタ (固定キー名称) VALUES ('古い')"});
    ASSERT_TRUE(core.Do固定キー()) << Report();
    EXPECT_TRUE(Rows(*newDb, "SELECT * FROM 固定キーマスタ").empty());
    EXPECT_TRUE(Logged("【INFO】固定キーマスタ - count:0"));
    Run(*newDb, {"INSERT INTO 固定キーマスタ (固定キー名称) VALUES ('新しい')"});
    EXPECT_EQ(Rows(*newDb, "SELECT オートNo FROM 固定キーマスタ"), std::vector<std::string>{"1"});
}

TEST_F(SearchRuleRankMasters, ActionsOfEveryUserReplaceTheNewRows) {
    CreateBoth("アクションマスタ", ActionLayout);
    Create(*oldDb, "アクションマスタ3", ActionLayout);
    Run(*oldDb, {"INSERT INTO アクションマスタ (アクションNo, アクション名) VALUES (5, ' ランク変更 ')",
                 "INSERT INTO アクションマスタ (アクションNo, アクション名) VALUES (2, 'メール送信')",
                 "INSERT INTO アクションマスタ3 (アクションNo, アクション名) VALUES (8, '個人用')"});
    Run(*newDb, {"INSERT INTO アクションマスタ (アクションNo, アクション名) VALUES (1, '標準')"});

    ASSERT_TRUE(core.Doアクション()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT アクションNo, アクション名 FROM アクションマスタ"),
              (std::vector<std::string>{"2|メール送信", "5|ランク変更"}));
    // Made with the base table's rows, which the copy then replaced.
    EXPECT_EQ(Rows(*newDb, "SELECT アクションNo, アクション名 FROM アクションマスタ3"), std::vector<std::string>{"8|個人用"});
    EXPECT_TRUE(Logged("【INFO】アクションマスタ3 - count:1"));
}

TEST_F(SearchRuleRankMasters, RulesOfAUserTheNewDatabaseLacksArriveInANewMember) {
    CreateBoth("ルールマスタ", RuleLayout);
    Create(*oldDb, "ルールマスタ2", RuleLayout);
    Run(*oldDb, {"INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, メモ, 対象SQL, 固定条件, アクションNo) VALUES "
                 "(6, ' 利回り希望 ', '1', ' 月 ', ' そのまま ', "
                 "'SELECT * FROM 顧客マスタ WHERE 利回りmin>=5.5 AND 利回りmax<=8 ORDER BY 顧客番号', ' 条件 ', NULL)",
                 "INSERT INTO ルールマスタ2 (ルールNo, ルール名, 対象SQL) VALUES (11, '物件のルール', 'SELECT * FROM B_物件')"});
    Run(*newDb, {"INSERT INTO ルールマスタ (ルールNo, ルール名) VALUES (1, '標準')"});
    SearchedTables();

    ASSERT_TRUE(core.Doルール()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT ルールNo, ルール名, 種別, 指定曜日, メモ, 対象SQL, 固定条件, アクションNo FROM ルールマスタ"),
              std::vector<std::string>{
                  "6|利回り希望|1|月| そのまま |SELECT * FROM 顧客マスタ WHERE ((利回りmin>0 AND 利回りmax>0 AND "
                  "利回りmin<=8 AND 利回りmax>=5.5) OR (利回りmin>0 AND 利回りmax=0 AND 利回りmin<=8) OR (利回りmin=0 AND "
                  "利回りmax>0 AND 利回りmax>=5.5)) ORDER BY 顧客番号|条件|0"});
    // Rules rewrite customer searches only.
    EXPECT_EQ(Rows(*newDb, "SELECT ルールNo, 対象SQL FROM ルールマスタ2"), std::vector<std::string>{"11|SELECT * FROM B_物件"});
    EXPECT_TRUE(Logged("【INFO】ルールマスタ2 - count:1"));
}

TEST_F(SearchRuleRankMasters, RanksReplaceTheUsersOwnAndKeepTheInstallationsOnce) {
    CreateBoth("ランクマスタ", RankLayout);
    Create(*oldDb, "ランクマスタ1", RankLayout);
    Run(*oldDb, {"INSERT INTO ランクマスタ VALUES (2, 0, ' B ', 2)", "INSERT INTO ランクマスタ VALUES (1, 0, 'A', 1)",
                 // The new member holds the installation rank 1 of flag 34 already; 2 of 34 and 1 of 36 it does not.
                 "INSERT INTO ランクマスタ VALUES (1, 34, '旧自動上位', 1)", "INSERT INTO ランクマスタ VALUES (2, 34, '旧自動下位', 2)",
                 "INSERT INTO ランクマスタ VALUES (1, 36, '旧特別', 1)", "INSERT INTO ランクマスタ VALUES (NULL, 1, '見込み', NULL)",
                 "INSERT INTO ランクマスタ1 VALUES (5, 0, '個人', 1)"});
    Run(*newDb, {"INSERT INTO ランクマスタ VALUES (1, 0, '標準A', 1)", "INSERT INTO ランクマスタ VALUES (1, 34, '自動上位', 1)",
                 "INSERT INTO ランクマスタ VALUES (1, 35, '自動下位', 2)"});

    ASSERT_TRUE(core.Doランク()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 切替フラグ, 番号, ランク名称, 表示順位 FROM ランクマスタ ORDER BY 切替フラグ, 番号, ランク名称"),
              (std::vector<std::string>{"0|1|A|1", "0|2| B |2", "1|0|見込み|0", "34|1|自動上位|1", "34|2|旧自動下位|2",
                                        "35|1|自動下位|2", "36|1|旧特別|1"}));
    // Made with the base table's rows: its installation ranks stay beside the user's own.
    EXPECT_EQ(Rows(*newDb, "SELECT 切替フラグ, 番号, ランク名称 FROM ランクマスタ1 ORDER BY 切替フラグ, 番号"),
              (std::vector<std::string>{"0|5|個人", "34|1|自動上位", "35|1|自動下位"}));
    // One count line after the last member, with the rows left out in the whole family.
    std::vector<std::string> countLines;
    for (const std::string& line : LogLines())
        if (line.find(" - count:") != std::string::npos) countLines.push_back(line);
    EXPECT_EQ(countLines, std::vector<std::string>{"【INFO】ランクマスタ1 - count:1 skip:1"});
}

// An old database without any member of a family gives nothing to convert, which is no failure.
TEST_F(SearchRuleRankMasters, FamilyWithoutAnyOldMemberIsConvertedAsEmpty) {
    Create(*newDb, "検索条件マスタ", SearchLayout);
    Create(*newDb, "アクションマスタ", ActionLayout);
    Create(*newDb, "ルールマスタ", RuleLayout);
    Create(*newDb, "ランクマスタ", RankLayout);
    Run(*newDb, {"INSERT INTO ランクマスタ VALUES (1, 0, '標準A', 1)"});
    for (auto convert : {&cB13DbConvertCore::Do検索条件, &cB13DbConvertCore::Doアクション, &cB13DbConvertCore::Doルール,
                         &cB13DbConvertCore::Doランク})
        EXPECT_TRUE((core.*convert)()) << Report();
    EXPECT_EQ(Report(), "");
    EXPECT_EQ(Rows(*newDb, "SELECT ランク名称 FROM ランクマスタ"), std::vector<std::string>{"標準A"});
}

// A user's own customer tables are judged as their base table: a search or a rule that names a
// member is carried as the same search on the base would be, although the member arrives only when
// the customers are converted later in the run, and then finds there what the rule decided. A member
// the old database does not hold cannot run and is kept, and so is a search the base's rules keep,
// and one that reads the ranks, whose new table is not the old rows one for one.
class UsersOwnTables : public SchemaFixture {};

TEST_F(UsersOwnTables, SearchesAndRulesOnAMemberAreCarriedAsOnItsBase) {
    cDbUtilities utilities;
    for (const auto& [base, member] : {std::pair{"顧客マスタ", "顧客マスタ1"}, std::pair{"顧客マスタ", "顧客マスタ3"},
                                       std::pair{"B_顧客希望管理", "B_顧客希望管理1"}, std::pair{"送信済みリスト", "送信済みリスト12"},
                                       std::pair{"ランクマスタ", "ランクマスタ1"}})
        utilities.CloneTable(*old6, base, member, false);
    // Customer 2's kind is Null and arrives as 0; the numbers have gaps.
    for (const char* row : {"(3, 0, '山田', '個人')", "(2, NULL, NULL, NULL)", "(5, 1, ' 佐藤', '自動下位')", "(8, 0, '', '')",
                            "(11, 0, '鈴木 ', '個人')"})
        old6->Execute(std::string("INSERT INTO 顧客マスタ1 (顧客番号, 顧客種別, 担当者, ランク) VALUES ") + row);
    for (const char* row : {"(2, 1, 'A')", "(3, 0, '旧自動ランク')", "(5, 0, '自動上位')", "(8, NULL, '自動下位')"})
        old6->Execute(std::string("INSERT INTO 顧客マスタ (顧客番号, 顧客種別, ランク) VALUES ") + row);
    // The old installation rank 1 of flag 34 gives way to the new one under the same key; the new
    // ranks of 34 and 35 stay, in the new member as well.
    for (const char* row : {"(1, 0, 'A', 1)", "(1, 34, '旧自動ランク', 1)", "(NULL, 1, '見込み', 2)"})
        old6->Execute(std::string("INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES ") + row);
    old6->Execute("INSERT INTO ランクマスタ1 (番号, 切替フラグ, ランク名称, 表示順位) VALUES (5, 0, '個人', 1)");
    for (const char* row : {"(1, 0, '標準A', 1)", "(1, 34, '自動上位', 1)", "(1, 35, '自動下位', 2)"})
        new7->Execute(std::string("INSERT INTO ランクマスタ (番号, 切替フラグ, ランク名称, 表示順位) VALUES ") + row);
    struct Stored {
        const char* table;
        int number;
        const char* sql;
        bool carried;
    };
    const Stored stored[] = {
        {"検索条件マスタ", 1, "SELECT * FROM 顧客マスタ1 WHERE 顧客種別 = 0", true},
        {"検索条件マスタ", 4,
         "SELECT 顧客マスタ1.* FROM 顧客マスタ1 INNER JOIN B_顧客希望管理1 ON 顧客マスタ1.顧客番号=B_顧客希望管理1.顧客番号 WHERE "
         "B_顧客希望管理1.価格max>=3000",
         true},
        {"検索条件マスタ", 6,
         "SELECT 顧客マスタ.* FROM 顧客マスタ LEFT JOIN [顧客マスタ1] ON 顧客マスタ.顧客番号=[顧客マスタ1].顧客番号 WHERE "
         "[顧客マスタ1].顧客番号 IS NULL",
         true},
        {"検索条件マスタ", 9, "SELECT * FROM 顧客マスタ9 WHERE 顧客種別 = 0", false},
        {"検索条件マスタ", 12, "SELECT * FROM 顧客マスタ1 WHERE 担当者 IS NULL", false},
        {"ルールマスタ", 2, "SELECT * FROM 顧客マスタ3 WHERE 顧客種別 = 0", true},
        {"ルールマスタ", 5, "SELECT * FROM 送信済みリスト12 WHERE 顧客番号=3", true},
        {"ルールマスタ", 7, "SELECT * FROM 顧客マスタ WHERE ランク IN (SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ = 34)", false},
        {"ルールマスタ", 10, "SELECT * FROM 顧客マスタ1 WHERE ランク IN (SELECT ランク名称 FROM ランクマスタ1)", false},
    };
    for (const Stored& s : stored) {
        const bool search = std::string_view(s.table) == "検索条件マスタ";
        Insert(*old6, s.table, {{search ? "番号" : "ルールNo", std::to_string(s.number)},
                                {search ? "検索SQL" : "対象SQL", "'" + std::string(s.sql) + "'"}});
        if (search) old6->Execute("UPDATE 検索条件マスタ SET 物件モード=0 WHERE 番号=" + std::to_string(s.number));
    }

    ASSERT_TRUE(core.Do検索条件()) << Report();
    ASSERT_TRUE(core.Doルール()) << Report();
    for (const Stored& s : stored) {
        const bool search = std::string_view(s.table) == "検索条件マスタ";
        EXPECT_EQ(Rows(*new7, std::string("SELECT ") + (search ? "検索SQL FROM 検索条件マスタ WHERE 番号=" : "対象SQL FROM ルールマスタ WHERE ルールNo=") +
                                  std::to_string(s.number)),
                  std::vector<std::string>{s.sql});
    }
    EXPECT_EQ(KeptSearchNumbers(Report(), "検索条件マスタ"), (std::vector<std::string>{"9", "12"}));
    EXPECT_EQ(KeptSearchNumbers(Report(), "ルールマスタ"), (std::vector<std::string>{"7", "10"}));
    // Nothing was made ahead of the customers' own step.
    EXPECT_FALSE(cDbUtilities::TableExists(*new7, "顧客マスタ1"));

    // Once the customers arrive, the carried search finds the old customers of kind 0 and the one
    // whose kind was Null, as the same search made on the new data does.
    ASSERT_TRUE(core.Do顧客()) << Report();
    EXPECT_EQ(Rows(*new7, "SELECT 顧客番号 FROM (" + std::string(stored[0].sql) + ") ORDER BY 顧客番号"),
              (std::vector<std::string>{"2", "3", "8", "11"}));
    EXPECT_EQ(Rows(*new7, "SELECT 顧客番号 FROM (" + std::string(stored[2].sql) + ") ORDER BY 顧客番号"), std::vector<std::string>{});
    // Once the ranks arrive too, the rules kept would find other customers than they found.
    ASSERT_TRUE(core.Doランク()) << Report();
    for (const auto& [rule, before, after] : {std::tuple{stored[7].sql, std::vector<std::string>{"3"}, std::vector<std::string>{"5"}},
                                              std::tuple{stored[8].sql, std::vector<std::string>{"3", "11"},
                                                         std::vector<std::string>{"3", "5", "11"}}}) {
        const std::string found = "SELECT 顧客番号 FROM (" + std::string(rule) + ") ORDER BY 顧客番号";
        EXPECT_EQ(Rows(*old6, found), before) << rule;
        EXPECT_EQ(Rows(*new7, found), after) << rule;
    }
}

}  // namespace
