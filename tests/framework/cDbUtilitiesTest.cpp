/*
 * Tests cDbUtilities, whose table helpers copy rows between databases under value rules (trimmed
 * text, Null text as empty, Null numbers as the column default, Null Yes/No as False), reseed
 * counters, clear and clone tables, list numbered table families and create fixed tables. The
 * fixture makes old.mdb and new.mdb with the same shop table. It routes the copy's progress
 * through cProcessProgress into two RecordingPanels, one keeping bar levels and one keeping
 * captions. Several tests run the same copy twice, once into a plain target and once inside a
 * workspace transaction, and require both runs to end with identical rows, errors, progress and
 * counters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/RecordingPanel.h"
#include "common/TempFolder.h"
#include "framework/IProgressPanel.h"
#include "framework/cDbUtilities.h"
#include "framework/cProcessProgress.h"
#include "platform/jet/Constants.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableCopy.h"
#include "platform/ui/FakeUserInterface.h"
#include "platform/jet/TableDef.h"
#include "platform/vb/ErrorOf.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

using testutil::RecordingPanel;

// Shop table used on both sides: a counter primary key, text and memo, a date, numbers with and
// without defaults, and a SHORT whose default is written as the quoted text "2", which the copy
// must turn into the number 2.
const char* kShopTable =
    "CREATE TABLE 業者マスタ (業者No COUNTER CONSTRAINT pk PRIMARY KEY, 業者名 TEXT(20), 備考 MEMO, "
    "登録日 DATETIME, ランク LONG DEFAULT 0, 支店数 LONG, 取引 YESNO DEFAULT False, 階数 SHORT DEFAULT \"2\", "
    "公開 YESNO DEFAULT True)";

class DbUtilitiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& engine = jet::DBEngine::Instance();
        source = engine.CreateDatabase(tmp / "old.mdb");
        target = engine.CreateDatabase(tmp / "new.mdb");
        source->Execute(kShopTable);
        target->Execute(kShopTable);
        // CopyTable reports through progress, which passes levels to bar and captions to
        // description; the tests read those two recordings.
        utilities.ProcessProgress(&progress);
        progress.SecondaryProgress(&bar);
        progress.SecondaryDescription(&description);
    }

    // Writes the counter column directly, so each test picks its own ids; rank defaults to Null to
    // exercise the default rules.
    void addShop(jet::Database& db, int id, const vb::Variant& name, const vb::Variant& rank = vb::Null) {
        auto rs = db.OpenRecordset("業者マスタ");
        rs->AddNew();
        rs->Fields("業者No").SetValue(id);
        rs->Fields("業者名").SetValue(name);
        rs->Fields("ランク").SetValue(rank);
        rs->Update();
        rs->Close();
    }

    // The number the table's counter gives the next new row.
    int nextCounter(jet::Database& db, const std::string& table = "業者マスタ") {
        auto rs = db.OpenRecordset(table);
        rs->AddNew();
        const int id = rs->Fields("業者No").Value().toLong();
        // CancelUpdate drops the new row, so reading the counter adds nothing to the table.
        rs->CancelUpdate();
        rs->Close();
        return id;
    }

    // Reads every row of a query into Variants in column order, for comparison with expected
    // tables.
    std::vector<std::vector<vb::Variant>> rows(jet::Database& db, const std::string& sql) {
        std::vector<std::vector<vb::Variant>> out;
        auto rs = db.OpenRecordset(sql);
        for (; !rs->Eof(); rs->MoveNext()) {
            out.emplace_back();
            for (int i = 0; i < rs->Fields().Count(); ++i) out.back().push_back(rs->Fields(i).Value());
        }
        return out;
    }

    // The query sorts by id, so rows arrive in id order; the table text defaults to the bare table
    // name, and the target's earlier rows do not survive the copy.
    bool copyShops(std::string_view autoNumber, std::string_view tableText = "業者マスタ") {
        return utilities.CopyTable(*source, "SELECT * FROM 業者マスタ ORDER BY 業者No", *target, "業者マスタ", tableText,
                                   autoNumber, true);
    }

    testutil::TempFolder tmp;
    std::shared_ptr<jet::Database> source, target;
    cProcessProgress progress;
    RecordingPanel bar, description;
    cDbUtilities utilities;
};

TEST_F(DbUtilitiesTest, CopyAppliesTheValueRulesAndKeepsNumbers) {
    addShop(*source, 4, "  東都不動産 ", 3);
    addShop(*source, 9, vb::Null);
    // Padding on one side only; Nulls where the defaults are quoted or the column is Yes/No.
    source->Execute("INSERT INTO 業者マスタ (業者No, 業者名, 階数, 公開) VALUES (21, '大和住宅   ', NULL, NULL)");
    source->Execute("INSERT INTO 業者マスタ (業者No, 業者名) VALUES (13, '  成城ハウス')");
    addShop(*target, 1, "消える行");

    // Ids 4, 9, 13 and 21 are copied; the target's own row 1 is gone, so the result has exactly
    // four rows starting at 4.
    ASSERT_TRUE(copyShops("業者No"));

    const auto copied =
        rows(*target, "SELECT 業者No, 業者名, 備考, 登録日, ランク, 支店数, 取引, 階数, 公開 FROM 業者マスタ ORDER BY 業者No");
    ASSERT_EQ(copied.size(), 4u);
    EXPECT_EQ(copied[0][0].toLong(), 4);
    EXPECT_EQ(copied[0][1], vb::Variant("東都不動産"));  // trimmed
    EXPECT_EQ(copied[1][1], vb::Variant(""));            // Null text
    EXPECT_EQ(copied[1][2], vb::Variant(""));            // Null memo
    EXPECT_TRUE(copied[1][3].IsNull());                  // Null date stays Null
    EXPECT_EQ(copied[1][4].toLong(), 0);                 // Null number takes the column default
    EXPECT_TRUE(copied[1][5].IsNull());                  // no default: stays Null
    EXPECT_EQ(copied[2][1], vb::Variant("成城ハウス"));
    EXPECT_EQ(copied[3][1], vb::Variant("大和住宅"));
    EXPECT_EQ(copied[3][7], vb::Variant(std::int16_t{2}));  // the quoted default, without its quotes
    EXPECT_EQ(copied[3][8], vb::Variant(false));            // a Null Yes/No reads as False, not as its default
    EXPECT_EQ(rows(*target, "SELECT 業者No FROM 業者マスタ WHERE 公開 IS NULL").size(), 0u);
    EXPECT_EQ(nextCounter(*target), 22);  // seed after the copy: MAX + 1
}

// Both CopyTable and CloneTable must keep each id with its own row and leave the counter above the
// highest id copied.
TEST_F(DbUtilitiesTest, WholeTableCopiesKeepEachIdWithItsRow) {
    // Ids with gaps, stored in another order than the ids and read in a third one.
    for (const auto& [id, name] : {std::pair{12, "みどり不動産"}, {3, "あおば住宅"}, {40, "さくら地所"}, {7, "かえで商事"}})
        addShop(*source, id, name);
    const std::vector<std::vector<vb::Variant>> expected = {
        {std::int32_t{3}, "あおば住宅"}, {std::int32_t{7}, "かえで商事"}, {std::int32_t{12}, "みどり不動産"},
        {std::int32_t{40}, "さくら地所"}};
    struct Case {
        const char* what;
        std::function<void()> copy;
        jet::Database& db;
        std::string table;
    } cases[] = {
        {"CopyTable",
         [&] {
             // The source is read in descending name order, yet each id must stay with its own
             // name.
             utilities.CopyTable(*source, "SELECT * FROM 業者マスタ ORDER BY 業者名 DESC", *target, "業者マスタ", "業者マスタ",
                                 "業者No", true);
         },
         *target, "業者マスタ"},
        {"CloneTable", [&] { utilities.CloneTable(*source, "業者マスタ", "業者マスタ2", true); }, *source, "業者マスタ2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.copy();
        EXPECT_EQ(rows(c.db, "SELECT 業者No, 業者名 FROM " + c.table + " ORDER BY 業者No"), expected);
        EXPECT_GT(nextCounter(c.db, c.table), 40);  // no copied id is given again
    }
}

TEST_F(DbUtilitiesTest, CopyReportsPerRowProgress) {
    for (int id = 1; id <= 3; ++id) addShop(*source, id, "業者" + std::to_string(id));
    ASSERT_TRUE(copyShops(""));
    // Levels are rounded percentages of three rows: 1/3 gives 33, 2/3 gives 67 and 3/3 gives 100;
    // one caption is shown per row.
    EXPECT_EQ(bar.levels, (std::vector<double>{33, 67, 100}));
    ASSERT_EQ(description.captions.size(), 3u);
    EXPECT_EQ(description.captions[0], "3 件中 1 件まで処理しました。");
    EXPECT_EQ(description.captions[2], "3 件中 3 件まで処理しました。");
}

// An empty source still clears the target and reports no progress level at all. With 業者No named as
// the counter, the counter resets so the next id is 1.
TEST_F(DbUtilitiesTest, EmptySourceEmptiesTargetAndRestartsTheCounter) {
    addShop(*target, 7, "古い行");
    ASSERT_TRUE(copyShops("業者No"));
    EXPECT_TRUE(rows(*target, "業者マスタ").empty());
    EXPECT_TRUE(bar.levels.empty());
    EXPECT_EQ(nextCounter(*target), 1);
}

TEST_F(DbUtilitiesTest, SeedArguments) {
    struct Case {
        const char* autoNumber;
        const char* tableText;
        int expectedNext;  // 0: past the old seed of 51, neither reset nor adjusted
    } cases[] = {
        {"NO RESET AUTONUMBER SEEKCOUNTER", "業者マスタ", 0},
        {"", "業者マスタ", 6},                         // found and adjusted after the copy
        {"業者No", "業者マスタ WHERE 業者No > 2", 6},  // WHERE: no reset, adjusted on the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tableText + std::string(" / ") + c.autoNumber);
        target->Execute("DELETE FROM 業者マスタ");
        source->Execute("DELETE FROM 業者マスタ");
        // Adding row 50 and deleting it leaves the table empty with its counter already past 50,
        // the old seed of 51 that the cases compare against.
        addShop(*target, 50, "先客");
        target->Execute("DELETE FROM 業者マスタ");
        // The single copied row has id 5, so an adjusted counter gives 6.
        addShop(*source, 5, "五");
        ASSERT_TRUE(copyShops(c.autoNumber, c.tableText));
        if (c.expectedNext) {
            EXPECT_EQ(nextCounter(*target), c.expectedNext);
        } else {
            EXPECT_GT(nextCounter(*target), 50);
        }
    }
}

TEST_F(DbUtilitiesTest, WhereClauseDeletesOnlyMatchingRows) {
    addShop(*target, 1, "残る");
    addShop(*target, 8, "消える");
    // The table text may carry a WHERE clause; only rows matching it (id 8) are deleted, leaving
    // id 1.
    utilities.ClearTable(*target, "業者マスタ WHERE 業者No > 2", "業者No");
    const auto left = rows(*target, "SELECT 業者No FROM 業者マスタ");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0][0].toLong(), 1);
}

TEST_F(DbUtilitiesTest, MismatchedLayoutRaisesBeforeTheTargetIsEmptied) {
    const struct {
        const char* sourceColumns;
        const char* description;
    } cases[] = {
        {"ID LONG, 口座名 TEXT(10)", "対象フィールド '口座名' がコピー先のテーブルにありません"},
        {"ID LONG, 口座 TEXT(10), 支店 TEXT(10)", "対象フィールド数が異なります"},
    };
    // k gives each case its own table name, so the first case's tables do not clash with the
    // second's.
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sourceColumns);
        const std::string table = "口座番号マスタ" + std::to_string(k++);
        target->Execute("CREATE TABLE " + table + " (ID LONG, 口座 TEXT(10))");
        target->Execute("INSERT INTO " + table + " (ID, 口座) VALUES (1, 'A')");
        source->Execute("CREATE TABLE " + table + " (" + c.sourceColumns + ")");
        source->Execute("INSERT INTO " + table + " (ID) VALUES (2)");
        try {
            // The first case keeps the column count but renames a column; the second adds a
            // column. Both must raise FieldMismatchError with the listed description while the
            // target keeps its one row, as checked after the catch.
            utilities.CopyTable(*source, table, *target, table, table, "", true);
            ADD_FAILURE() << "no error";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), cDbUtilities::FieldMismatchError);
            EXPECT_EQ(e.Description(), c.description);
        }
        EXPECT_EQ(rows(*target, table).size(), 1u);
    }
}

TEST_F(DbUtilitiesTest, ErrorsReachTheCallerAndEarlierRowsStay) {
    // The target column holds 3 characters: 'ok' fits but 'too long' does not, so the copy raises
    // at the second row.
    target->Execute("CREATE TABLE 評価 (ID LONG, 名 TEXT(3))");
    source->Execute("CREATE TABLE 評価 (ID LONG, 名 TEXT(10))");
    source->Execute("INSERT INTO 評価 (ID, 名) VALUES (1, 'ok')");
    source->Execute("INSERT INTO 評価 (ID, 名) VALUES (2, 'too long')");
    EXPECT_THROW(utilities.CopyTable(*source, "SELECT * FROM 評価 ORDER BY ID", *target, "評価", "評価", "", true),
                 vb::VbError);
    // The first row stays: rows written before the error are not undone.
    EXPECT_EQ(rows(*target, "評価").size(), 1u);
    // A count on a table that does not exist raises rather than returning a number.
    EXPECT_THROW(utilities.GetRecordCount(*target, "無いテーブル"), vb::VbError);
}

// A copy in one statement ends as the row copy ends: the same rows in the same order, the same
// error at the same row, the same progress and the same counter. The row copy runs inside a
// transaction, where a copy cannot be one statement.
TEST_F(DbUtilitiesTest, OneStatementCopyEndsAsTheRowCopy) {
    // Members table of nine columns; ID is the counter that most cases name as the autoNumber
    // column.
    const std::string members =
        "CREATE TABLE 会員 (ID COUNTER CONSTRAINT pk PRIMARY KEY, 氏名 TEXT(6), メモ MEMO, 暗証 TEXT(8), "
        "登録日 DATETIME, 点数 LONG DEFAULT 5, 比率 SINGLE, 残高 CURRENCY, 有効 YESNO DEFAULT True)";
    // Ids with gaps and out of order, padding on one side, full-width blanks, Nulls, and values
    // stored in other forms than the engine writes them (1 for True, a double in a Single column,
    // more than four decimals in a Currency column, a date as other text, a fraction in a Long).
    const std::vector<std::string> untidy = {
        "INSERT INTO 会員 VALUES (7, '  山田', 'メモ  ', ' pw ', '2001-02-03 04:05:06', 1, 0.1, 1.23456, 1)",
        "INSERT INTO 会員 (ID, 氏名, 暗証, 有効) VALUES (3, '佐藤  ', '', NULL)",
        "INSERT INTO 会員 (ID, 氏名, メモ, 点数, 登録日) VALUES (12, '　鈴木　', '   ', NULL, '2004-02-29 23:59:59')",
        "INSERT INTO 会員 (ID, 比率, 残高) VALUES (5, NULL, NULL)",
        "INSERT INTO 会員 (ID, 氏名, 登録日) VALUES (9, '高橋', '2001/2/3')",
        "INSERT INTO 会員 (ID, 氏名, 点数) VALUES (20, '伊藤', 2.5)",
    };
    // Each case gives the source query, the target's table text, the counter argument, a field
    // name passed as CopyTable's last argument, extra source rows, target set-up statements,
    // whether the targets refuse empty names, and the caption at which to stop.
    struct Case {
        const char* what;
        std::string query;
        std::string tableText;
        std::string autoNumber;
        std::string stored;
        std::vector<std::string> moreSource;  // rows added to the untidy ones
        std::vector<std::string> targetSetUp;
        bool refuseEmptyName = false;
        std::string stopAt;  // the progress text at which the user stops the copy
    } const cases[] = {
        {"sorted on a column without an index", "SELECT * FROM 会員 ORDER BY 点数, ID DESC", "会員", "ID", "", {}, {}, false, ""},
        {"a WHERE clause in the table text", "SELECT * FROM 会員 WHERE ID < 9 ORDER BY ID", "会員 WHERE ID < 9", "ID", "", {},
         {"INSERT INTO 会員 (ID, 氏名) VALUES (30, '残る')", "INSERT INTO 会員 (ID, 氏名) VALUES (1, '消える')"}, false, ""},
        {"a text too long in the middle", "SELECT * FROM 会員 WHERE ID <> 9 AND ID <> 20 ORDER BY ID", "会員", "ID", "",
         {"INSERT INTO 会員 (ID, 氏名) VALUES (10, '渡辺あいうえお')"}, {}, false, ""},
        {"the stored field as it is", "SELECT * FROM 会員 WHERE ID < 9 ORDER BY ID", "会員", "ID", "暗証", {}, {}, false, ""},
        {"an empty text where the target refuses it", "SELECT * FROM 会員 WHERE ID < 9 ORDER BY ID DESC", "会員", "ID", "",
         {}, {}, true, ""},
        {"a duplicate once trimmed", "SELECT * FROM 会員 WHERE ID <> 9 AND ID <> 20", "会員",
         std::string(cDbUtilities::NoResetAutoNumber), "",
         {"INSERT INTO 会員 (ID, 氏名) VALUES (4, '山田  ')"},
         {"CREATE UNIQUE INDEX 氏名順 ON 会員 (氏名)"}, false, ""},
        {"the counter kept past the numbers taken", "SELECT * FROM 会員 WHERE ID < 9 ORDER BY ID DESC", "会員",
         std::string(cDbUtilities::NoResetAutoNumber), "", {}, {}, false, ""},
        {"stopped by the user", "SELECT * FROM 会員 WHERE ID < 9 ORDER BY ID", "会員 WHERE ID < 9", "ID", "", {}, {}, false,
         "3 件中 2 件まで処理しました。"},
    };

    // Raises where it is to show the text, as a handler of the abort button that the progress
    // lets run could.
    struct StoppingPanel : RecordingPanel {
        std::string at;
        void SetCaption(const std::string& text) override {
            RecordingPanel::SetCaption(text);
            // Error 18 is raised inside SetCaption, so it comes out of the copy itself at the
            // moment the caption equal to at is shown.
            if (text == at) vb::Raise(18, "ProgressPanel", "中断しました");
        }
    } shown;
    // This test's captions go to shown, in place of the fixture's description panel.
    progress.SecondaryDescription(&shown);
    // Counts message pumps, so the test can check that the copy lets events run while it works.
    ui::FakeUserInterface ui;

    struct Outcome {
        std::vector<std::string> rows;  // in the order they went in, each value with its type
        long error = 0;
        std::string description;
        std::vector<double> levels;
        std::vector<std::string> captions;
        int next = 0;
    };
    // Runs one copy into db and collects its whole outcome: rows as type:text strings, the error
    // number and description if one was raised, progress levels, captions and the next counter
    // value. The recordings are cleared first, so each outcome holds only this copy's progress.
    auto copyInto = [&](jet::Database& db, const Case& c) {
        bar.levels.clear();
        shown.captions.clear();
        shown.at = c.stopAt;
        Outcome out;
        try {
            utilities.CopyTable(*source, c.query, db, "SELECT * FROM 会員", c.tableText, c.autoNumber, true, c.stored);
        } catch (const vb::VbError& e) {
            out.error = e.Number();
            out.description = e.Description();
        }
        for (const auto& row : rows(db, "SELECT * FROM 会員")) {
            out.rows.emplace_back();
            for (const vb::Variant& v : row)
                out.rows.back() += "[" + std::to_string(static_cast<int>(v.Type())) + ":" + v.text() + "]";
        }
        out.levels = bar.levels;
        out.captions = shown.captions;
        auto rs = db.OpenRecordset("会員");
        rs->AddNew();
        out.next = rs->Fields("ID").Value().toLong();
        rs->CancelUpdate();
        return out;
    };

    // A third database receives the row-by-row copy, so the two results can be read side by side.
    auto rowCopy = jet::DBEngine::Instance().CreateDatabase(tmp / "rows.mdb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (jet::Database* db : {source.get(), target.get(), rowCopy.get()}) {
            // Drops and recreates 会員 in all three databases, so each case starts from the same
            // empty layout.
            if (cDbUtilities::TableExists(*db, "会員")) db->Execute("DROP TABLE 会員");
            db->Execute(members);
        }
        for (const std::string& sql : untidy) source->Execute(sql);
        for (const std::string& sql : c.moreSource) source->Execute(sql);
        for (jet::Database* db : {target.get(), rowCopy.get()}) {
            for (const std::string& sql : c.targetSetUp) db->Execute(sql);
            // Both targets refuse empty names alike, so the two runs differ only in how the copy
            // is made.
            if (c.refuseEmptyName) db->TableDefs()("会員").Fields()("氏名").SetAllowZeroLength(false);
        }
        // Asserts that a one-statement copy is possible for this query, so the copy into target
        // takes that path; the nine columns match the table's.
        ASSERT_TRUE(jet::TableCopy(*source, c.query, *target, "会員", std::vector<jet::TableCopy::Column>(9)).Possible());

        // Pumps are counted around the one-statement copy only: at least one per caption it
        // showed.
        const int pumped = ui.Pumps();
        const Outcome oneStatement = copyInto(*target, c);
        EXPECT_GE(ui.Pumps() - pumped, static_cast<int>(oneStatement.captions.size()));  // an abort click is seen
        jet::Workspace& ws = jet::DBEngine::Instance().Workspaces(0);
        // The transaction spans only the second copy and its reading, and it is committed even
        // when the copy raised, because copyInto catches the error.
        ws.BeginTrans();
        const Outcome rowByRow = copyInto(*rowCopy, c);
        ws.CommitTrans();
        EXPECT_EQ(oneStatement.rows, rowByRow.rows);
        EXPECT_EQ(oneStatement.error, rowByRow.error);
        EXPECT_EQ(oneStatement.description, rowByRow.description);
        EXPECT_EQ(oneStatement.levels, rowByRow.levels);
        EXPECT_EQ(oneStatement.captions, rowByRow.captions);
        EXPECT_EQ(oneStatement.next, rowByRow.next);
        // Guards against a case passing because both copies wrote nothing.
        EXPECT_FALSE(rowByRow.rows.empty());
    }
}

// Values stored past their column's range (the file allows it; the engine never writes them) stop
// both copies at the same row with the same error: the copy in one statement takes no value that a
// copy through a recordset refuses. Each type at and just past both ends of its range.
TEST_F(DbUtilitiesTest, BothCopiesRefuseTheSameValuesOfEveryNumberType) {
    // ok is 0, the error value copyInto records when nothing was raised.
    constexpr long ok = 0, overflow = jet::errors::NumericOverflow;
    const struct {
        const char* type;
        const char* value;
        long error;
    } cases[] = {
        {"BYTE", "0", ok},
        {"BYTE", "255", ok},
        {"BYTE", "256", overflow},
        {"BYTE", "-1", overflow},
        {"SHORT", "-32768", ok},
        {"SHORT", "32767", ok},
        {"SHORT", "32768", overflow},
        {"SHORT", "-32769", overflow},
        {"SHORT", "65535", overflow},
        {"LONG", "-2147483648", ok},
        {"LONG", "2147483647", ok},
        {"LONG", "2147483648", overflow},
        {"LONG", "-2147483649", overflow},
    };
    // Ordering by ID makes the copy take id 3, then 17 with the tested value, then 41.
    const std::string query = "SELECT * FROM 範囲 ORDER BY ID";
    auto rowCopy = jet::DBEngine::Instance().CreateDatabase(tmp / "rows.mdb");
    // Each row with its values' types, and the error the copy ended with.
    const auto copyInto = [&](jet::Database& db) {
        long error = 0;
        try {
            utilities.CopyTable(*source, query, db, "範囲", "範囲", "", true);
        } catch (const vb::VbError& e) {
            error = e.Number();
        }
        std::vector<std::string> out;
        for (const auto& row : rows(db, "SELECT * FROM 範囲 ORDER BY ID")) {
            out.emplace_back();
            for (const vb::Variant& v : row) out.back() += "[" + std::to_string(static_cast<int>(v.Type())) + ":" + v.text() + "]";
        }
        // The error is appended as a last line, so one comparison covers both the rows and the
        // error.
        out.push_back("error " + std::to_string(error));
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        // The value column's type changes per case, so the table is rebuilt in all three
        // databases.
        for (jet::Database* db : {source.get(), target.get(), rowCopy.get()}) {
            if (cDbUtilities::TableExists(*db, "範囲")) db->Execute("DROP TABLE 範囲");
            db->Execute("CREATE TABLE 範囲 (ID LONG, 値 " + std::string(c.type) + ", 備考 TEXT(10))");
        }
        // Ids out of order and apart; the value in the middle of the copy.
        source->Execute("INSERT INTO 範囲 VALUES (41, 7, '後')");
        source->Execute("INSERT INTO 範囲 VALUES (3, NULL, ' 前')");
        source->Execute("INSERT INTO 範囲 VALUES (17, " + std::string(c.value) + ", '値')");
        ASSERT_TRUE(jet::TableCopy(*source, query, *target, "範囲", std::vector<jet::TableCopy::Column>(3)).Possible());

        const auto oneStatement = copyInto(*target);
        jet::Workspace& ws = jet::DBEngine::Instance().Workspaces(0);
        ws.BeginTrans();
        const auto rowByRow = copyInto(*rowCopy);
        ws.CommitTrans();
        EXPECT_EQ(oneStatement, rowByRow);
        EXPECT_EQ(rowByRow.back(), "error " + std::to_string(c.error));
        // A value in range gives three rows plus the error line, so 4. An out-of-range value at id
        // 17 stops the copy after id 3, leaving one row plus the error line, so 2.
        EXPECT_EQ(oneStatement.size(), c.error == ok ? 4u : 2u);
    }
}

// Every field type, with a default and without, holds a Null, a value, and a value stored in another
// form than the engine writes it (5 or a text for Yes/No, a fraction in a Single column). The copy in
// one statement stops before a row it cannot take (a fraction in a Long column), and the row copy goes
// on from there: the rows before it and the same rows after it arrive the same, as a copy made row by
// row from the start writes them. A Yes/No field's Null arrives as False, as the engine reads it,
// whatever its default.
TEST_F(DbUtilitiesTest, BothCopiesWriteTheSameValueOfEveryTypeAndEveryNull) {
    // Twenty-four columns: ID, the key 鍵, and the 22 fields listed next, covering each type with
    // and without a default.
    const std::string layout =
        " (ID LONG, 鍵 LONG, 真 YESNO DEFAULT True, 偽 YESNO DEFAULT False, 可否 YESNO, 小 BYTE DEFAULT 3, 小なし BYTE, "
        "短 SHORT DEFAULT -2, 短なし SHORT, 長 LONG DEFAULT 7, 長なし LONG, 単 SINGLE DEFAULT 1.5, 単なし SINGLE, "
        "倍 DOUBLE DEFAULT 2.25, 倍なし DOUBLE, 金 CURRENCY DEFAULT 100, 金なし CURRENCY, 日 DATETIME, 文 TEXT(10) DEFAULT 'x', "
        "文なし TEXT(10), 長文 MEMO, 二進 BINARY, 画 LONGBINARY, 識別 GUID)";
    const std::vector<std::string> fields = {"真", "偽", "可否", "小", "小なし", "短", "短なし", "長", "長なし", "単", "単なし",
                                             "倍", "倍なし", "金", "金なし", "日", "文", "文なし", "長文", "二進", "画", "識別"};
    const std::string values =
        "-1, 0, -1, 200, 0, -5, 32767, 9, -2147483648, 0.1, -3.5, 3.5, 1E+300, 1.2345, -92233720368.5477, "
        "'2001-02-03 04:05:06', ' a ', '　b', 'メモ  ', ?, ?, '{6F9619FF-8B86-D011-B42D-00C04FC964FF}'";
    const std::string untidy = "5, 'yes', 0.5, 1, 2, 3, 4, 5, 6, 0.30000000000000004, 1, 2, 3, 4.56789, 5, '2001/2/3', '', '  ', '', ?, ?, ''";
    // Each value list fills the 22 fields in order; its two ? placeholders take the BINARY and
    // LONGBINARY values from bytes or noBytes.
    const std::vector<vb::Variant> bytes = {vb::Bytes{0, 255}, vb::Bytes{1, 2}}, noBytes = {vb::Bytes{}, vb::Bytes{}};
    std::string nulls;
    // Builds 22 comma-separated NULLs, one per field.
    for (std::size_t i = 0; i < fields.size(); ++i) nulls += i ? ", NULL" : "NULL";
    const std::string names = "ID, 鍵, " + vb::Join(fields, ", ");
    auto rowCopy = jet::DBEngine::Instance().CreateDatabase(tmp / "rows.mdb");
    for (jet::Database* db : {source.get(), target.get(), rowCopy.get()}) db->Execute("CREATE TABLE 型" + layout);
    // The rows in their order; the fourth holds a fraction in 鍵, which the one statement cannot take.
    const std::pair<std::string, std::vector<vb::Variant>> rows[] = {{nulls, {}}, {values, bytes}, {untidy, noBytes},
                                                                     {nulls, {}}, {values, bytes}, {untidy, noBytes}};
    // Row i gets ID i+1 and 鍵 1, except the fourth (i == 3), whose 鍵 is 2.5; each row's byte
    // values fill its placeholders.
    for (std::size_t i = 0; i < std::size(rows); ++i)
        source->Execute("INSERT INTO 型 (" + names + ") VALUES (" + std::to_string(i + 1) + ", " + (i == 3 ? "2.5" : "1") + ", " +
                            rows[i].first + ")",
                        rows[i].second);
    const std::string query = "SELECT * FROM 型 ORDER BY ID";
    ASSERT_TRUE(jet::TableCopy(*source, query, *target, "型", std::vector<jet::TableCopy::Column>(fields.size() + 2)).Possible());

    // Each row as its values are read, with their types, and as they are stored.
    std::string stored;
    // quote() of each field is selected after the plain fields, so each row also shows how every
    // value is stored.
    for (const std::string& f : fields) stored += ", quote(" + f + ")";
    const auto copyInto = [&](jet::Database& db) {
        utilities.CopyTable(*source, query, db, "型", "型", "", true);
        std::vector<std::string> out;
        // this-> is needed because the local array rows hides the member function of that name.
        for (const auto& row : this->rows(db, "SELECT " + vb::Join(fields, ", ") + stored + " FROM 型 ORDER BY ID")) {
            out.emplace_back();
            for (const vb::Variant& v : row) out.back() += "[" + std::to_string(static_cast<int>(v.Type())) + ":" + v.text() + "]";
        }
        return out;
    };
    const std::vector<std::string> oneStatement = copyInto(*target);
    jet::Workspace& ws = jet::DBEngine::Instance().Workspaces(0);
    ws.BeginTrans();
    const std::vector<std::string> rowByRow = copyInto(*rowCopy);
    ws.CommitTrans();
    // All six rows must arrive, so the copy went on past the fourth row.
    ASSERT_EQ(oneStatement.size(), std::size(rows));
    EXPECT_EQ(oneStatement, rowByRow);
    // The selected columns leave out ID and 鍵, so rows 4 to 6, written from the row with 2.5
    // onward, must read exactly as rows 1 to 3.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(oneStatement[i], oneStatement[i + 3]) << "row " << i + 1;
    // A Yes/No Null is written as False, a number's as its default where it has one.
    EXPECT_EQ(this->rows(*target, "SELECT ID FROM 型 WHERE 真 = 0 AND 偽 = 0 AND 可否 = 0 AND 長 = 7 AND 長なし IS NULL AND 文 = '' AND "
                                  "日 IS NULL").size(),
              2u);
}

// Of the six names, the base name and the names ending in 1 and in 12 form the family; a
// four-digit suffix, a prefix and an underscore suffix do not.
TEST_F(DbUtilitiesTest, NumberedFamiliesMatchWholeNamesOnly) {
    for (const char* name : {"顧客マスタ", "顧客マスタ1", "顧客マスタ12", "顧客マスタ1234", "旧顧客マスタ", "顧客マスタ_bak"})
        target->Execute("CREATE TABLE " + std::string(name) + " (ID LONG)");
    EXPECT_EQ(utilities.GetNumberedTables(*target, "顧客マスタ"),
              (std::vector<std::string>{"顧客マスタ", "顧客マスタ1", "顧客マスタ12"}));
    EXPECT_EQ(utilities.CountNumberedTables(*target, "顧客マスタ"), 3);
    EXPECT_TRUE(utilities.GetNumberedTables(*target, "スケジュールマスタ").empty());
    // The dot in a.b is matched as itself, so axb1 is not taken as a member.
    target->Execute("CREATE TABLE [a.b1] (ID LONG)");
    target->Execute("CREATE TABLE axb1 (ID LONG)");
    EXPECT_EQ(utilities.GetNumberedTables(*target, "a.b"), (std::vector<std::string>{"a.b1"}));

    struct Case { const char* text; const char* number; } cases[] = {
        {"顧客マスタ12", "12"}, {"顧客マスタ", ""}, {"顧客マスタ1234", ""}, {"旧顧客マスタ1", ""},
    };
    // GetTableNumber returns the digit suffix after the base name, or an empty string when the
    // name is the bare base, has four digits or does not begin with the base.
    for (const auto& c : cases) EXPECT_EQ(cDbUtilities::GetTableNumber("顧客マスタ", c.text), c.number) << c.text;
}

TEST_F(DbUtilitiesTest, TableAndFieldLookupsIgnoreCase) {
    EXPECT_TRUE(cDbUtilities::TableExists(*target, "業者マスタ"));
    target->Execute("CREATE TABLE Shop (ID LONG)");
    EXPECT_TRUE(cDbUtilities::TableExists(*target, "SHOP"));
    // sqlite_master is not reported as a table, and neither is any table def carrying
    // dbSystemObject.
    EXPECT_FALSE(cDbUtilities::TableExists(*target, "sqlite_master"));
    for (const jet::TableDef& td : target->TableDefs()) {
        if (td.Attributes() & jet::dbSystemObject) {
            EXPECT_FALSE(cDbUtilities::TableExists(*target, td.Name()));
        }
    }
    auto rs = target->OpenRecordset("業者マスタ");
    // Field lookups ignore case too, but they match the whole name: 業者 alone is not a field.
    EXPECT_TRUE(cDbUtilities::FieldExists(*rs, "業者no"));
    EXPECT_FALSE(cDbUtilities::FieldExists(*rs, "業者"));
}

TEST_F(DbUtilitiesTest, CloneCopiesStructureIndexesAndRows) {
    target->Execute(
        "CREATE TABLE 検索条件マスタ (ID COUNTER, 名称 TEXT(30) DEFAULT \"無題\", 金額 CURRENCY DEFAULT 5, "
        "登録日 DATETIME DEFAULT #2020/01/01#, 件数 LONG DEFAULT 7, 有効 YESNO DEFAULT True, "
        "CONSTRAINT PrimaryKey PRIMARY KEY (ID))");
    target->Execute("CREATE UNIQUE INDEX 名称順 ON 検索条件マスタ (名称)");
    target->Execute("INSERT INTO 検索条件マスタ (ID, 名称) VALUES (3, '駅近')");
    target->Execute("INSERT INTO 検索条件マスタ (ID, 名称) VALUES (8, '新築')");

    utilities.CloneTable(*target, "検索条件マスタ", "検索条件マスタ", true);  // own name: nothing
    utilities.CloneTable(*target, "検索条件マスタ", "検索条件マスタ2", true);

    // The clone keeps the text size, 名称's quoted default, the counter attribute, the Long default
    // and the two field properties. The Currency and date defaults come back empty, and the unique
    // name index is rebuilt as non-unique while the primary key stays primary.
    jet::TableDef& clone = target->TableDefs()("検索条件マスタ2");
    EXPECT_EQ(clone.Fields()("名称").Size(), 30);
    EXPECT_EQ(clone.Fields()("名称").DefaultValue(), target->TableDefs()("検索条件マスタ").Fields()("名称").DefaultValue());
    EXPECT_TRUE(clone.Fields()("ID").Attributes() & jet::dbAutoIncrField);
    EXPECT_EQ(clone.Fields()("件数").DefaultValue(), "7");
    EXPECT_EQ(clone.Fields()("金額").DefaultValue(), "");
    EXPECT_EQ(clone.Fields()("登録日").DefaultValue(), "");
    EXPECT_EQ(clone.Fields()("有効").Properties()("DisplayControl").Value().toLong(), 106);
    EXPECT_TRUE(clone.Fields()("名称").Properties()("UnicodeCompression").Value().toBool());
    EXPECT_TRUE(clone.Indexes()("PrimaryKey").Primary());
    EXPECT_FALSE(clone.Indexes()("名称順").Unique());

    const auto copied = rows(*target, "SELECT ID, 名称 FROM 検索条件マスタ2 ORDER BY ID");
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[1][0].toLong(), 8);
    target->Execute("INSERT INTO 検索条件マスタ2 (ID, 名称) VALUES (9, '駅近')");  // duplicates allowed now

    // CloneNumberedTable with number 3 creates 検索条件マスタ3; with false it holds no rows, while the
    // true passed above copied both rows.
    utilities.CloneNumberedTable(*target, "検索条件マスタ", 3, false);
    EXPECT_TRUE(rows(*target, "検索条件マスタ3").empty());
}

// Builds the source table through TableDef and Field objects, so each field's type, size,
// attributes, empty-text rule and default are set exactly, then clones it with false and checks
// that each one survives.
TEST_F(DbUtilitiesTest, CloneKeepsTheFieldPropertiesItCopies) {
    struct Column {
        const char* name;
        int type;
        long size;
        std::int32_t attributes;
        bool allowEmpty;
        const char* defaultValue;
    } const columns[] = {
        {"ID", jet::dbLong, 0, jet::dbAutoIncrField, false, ""},
        {"名称", jet::dbText, 40, 0, true, "\"無題\""},
        {"コード", jet::dbText, 8, 0, false, ""},
        {"備考", jet::dbMemo, 0, 0, false, "\"-\""},
        {"メモ", jet::dbMemo, 0, 0, true, ""},
        {"件数", jet::dbLong, 0, 0, false, "7"},
        {"区分", jet::dbInteger, 0, 0, false, "-1"},
        {"率", jet::dbDouble, 0, 0, false, "0.5"},
        {"有効", jet::dbBoolean, 0, 0, false, "True"},
    };
    std::shared_ptr<jet::TableDef> draft = target->CreateTableDef("条件マスタ");
    for (const Column& column : columns) {
        std::shared_ptr<jet::Field> f = draft->CreateField(column.name, column.type, column.size);
        f->SetAttributes(column.attributes);
        f->SetAllowZeroLength(column.allowEmpty);
        f->SetDefaultValue(column.defaultValue);
        draft->Fields().Append(f);
    }
    target->TableDefs().Append(draft);

    utilities.CloneTable(*target, "条件マスタ", "条件マスタ_複製", false);

    // Whether an empty text is taken into that field of the table.
    auto takesEmptyText = [&](const char* table, const char* field) {
        auto rs = target->OpenRecordset(table);
        rs->AddNew();
        rs->Fields(field).SetValue("");
        // ErrorOf runs Update and returns the raised error number, or 0 when none; a row it
        // accepts stays added.
        return vb::ErrorOf([&] { rs->Update(); }) == 0;
    };
    jet::TableDef& clone = target->TableDefs()("条件マスタ_複製");
    for (const Column& column : columns) {
        SCOPED_TRACE(column.name);
        const jet::Field& f = clone.Fields()(column.name);
        EXPECT_EQ(f.Type(), column.type);
        // Size is compared with the source field's, since only text fields were given a size of
        // their own.
        EXPECT_EQ(f.Size(), target->TableDefs()("条件マスタ").Fields()(column.name).Size());
        EXPECT_EQ(f.Attributes() & jet::dbAutoIncrField, column.attributes);
        EXPECT_EQ(f.AllowZeroLength(), column.allowEmpty);
        EXPECT_EQ(f.DefaultValue(), column.defaultValue);
        // Only text and memo fields are tried with an empty value, on the source and on the clone
        // alike.
        if (column.type == jet::dbText || column.type == jet::dbMemo) {
            EXPECT_EQ(takesEmptyText("条件マスタ", column.name), column.allowEmpty);
            EXPECT_EQ(takesEmptyText("条件マスタ_複製", column.name), column.allowEmpty);
        }
    }
}

TEST_F(DbUtilitiesTest, CreatedTables) {
    // CreateAdminTable builds five fields with the counter 管理ID first, a 50-character text that
    // accepts empty values, a -1 default and a primary key; a second call raises once the table
    // exists.
    utilities.CreateAdminTable(*target);
    jet::TableDef& admin = target->TableDefs()("管理者マスタ");
    ASSERT_EQ(admin.Fields().Count(), 5);
    EXPECT_EQ(admin.Fields()(0).Name(), "管理ID");
    EXPECT_TRUE(admin.Fields()("管理ID").Attributes() & jet::dbAutoIncrField);
    EXPECT_EQ(admin.Fields()("使用者名").Size(), 50);
    EXPECT_TRUE(admin.Fields()("使用者名").AllowZeroLength());
    EXPECT_EQ(admin.Fields()("権限レベル").DefaultValue(), "-1");
    EXPECT_TRUE(admin.Indexes()("PrimaryKey").Primary());
    EXPECT_THROW(utilities.CreateAdminTable(*target), vb::VbError);

    // The second fixed table has five fields, no index and a -1 default on 認証タイプ.
    utilities.CreateStepAuthTable(*target);
    jet::TableDef& auth = target->TableDefs()("ステップ認証マスタ");
    EXPECT_EQ(auth.Fields().Count(), 5);
    EXPECT_EQ(auth.Indexes().Count(), 0);
    EXPECT_EQ(auth.Fields()("認証タイプ").DefaultValue(), "-1");
}

}  // namespace

// Rows whose numbers differ from the row before in their fraction alone come out as they went in,
// copied in one statement and row by row alike.
TEST_F(DbUtilitiesTest, NumbersThatDifferOnlyInTheirFractionAreEachCopied) {
    const std::string query = "SELECT * FROM 計量 ORDER BY ID";
    auto rowCopy = jet::DBEngine::Instance().CreateDatabase(tmp / "rows.mdb");
    for (jet::Database* db : {source.get(), target.get(), rowCopy.get()})
        db->Execute("CREATE TABLE 計量 (ID LONG, 面積 DOUBLE, 比率 SINGLE, 賃料 CURRENCY, 備考 TEXT(10))");
    // Neighbouring rows share their whole part and differ only in the fraction, including negative
    // values, four-decimal currency values and an all-Null row.
    for (const char* row : {"(2, 1.25, 1.25, 1.25, '角地')", "(5, 1.75, 1.75, 1.75, '角地')", "(6, 2.5, 2.5, 2.5, NULL)",
                            "(11, 2.75, 2.875, 2.5001, '')", "(12, -0.25, -0.25, -0.25, ' 南 ')",
                            "(19, -0.75, -0.5, -0.7499, ' 南 ')", "(20, NULL, NULL, NULL, NULL)",
                            "(23, 65.12, 0.1, 0.0001, '狭小')", "(24, 65.87, 0.9, 0.9999, '狭小')"})
        source->Execute(std::string("INSERT INTO 計量 VALUES ") + row);
    ASSERT_TRUE(jet::TableCopy(*source, query, *target, "計量", std::vector<jet::TableCopy::Column>(5)).Possible());
    // The numbers of each row with their types; texts are trimmed by the copy and left out here.
    const auto numbers = [&](jet::Database& db) {
        std::vector<std::string> out;
        for (const auto& row : rows(db, query)) {
            out.emplace_back();
            for (size_t i = 0; i < 4; ++i)
                out.back() += "[" + std::to_string(static_cast<int>(row[i].Type())) + ":" + row[i].text() + "]";
        }
        return out;
    };
    // The source values, read before either copy, are what both results must equal.
    const auto given = numbers(*source);

    utilities.CopyTable(*source, query, *target, "計量", "計量", "", true);
    jet::Workspace& ws = jet::DBEngine::Instance().Workspaces(0);
    // The row-by-row copy runs inside a transaction on workspace 0, while the other copy runs
    // outside one.
    ws.BeginTrans();
    utilities.CopyTable(*source, query, *rowCopy, "計量", "計量", "", true);
    ws.CommitTrans();
    EXPECT_EQ(numbers(*target), given) << "in one statement";
    EXPECT_EQ(numbers(*rowCopy), given) << "row by row";
}
