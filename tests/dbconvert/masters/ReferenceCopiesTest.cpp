#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/VbError.h"

namespace {

using Member = bool (cB13DbConvertCore::*)();

struct CopyCase {
    const char* name;
    Member member;
    const char* table;
    std::vector<std::string> sortKeys;  // empty: the rows keep the source's order
    bool counter;                       // the table numbers its rows with the counter ID
    const char* caption;
};

const CopyCase Copies[] = {
    {"Do種別", &cB13DbConvertCore::Do種別, "B_種別マスタ", {"種別番号"}, false, "コンバート中 → 種別データ"},
    {"Do特選", &cB13DbConvertCore::Do特選, "特選マスタ", {"切替フラグ", "特選No"}, true, "コンバート中 → 特選データ"},
    {"Do特色", &cB13DbConvertCore::Do特色, "特色マスタ", {"種別番号", "特色No"}, true, "コンバート中 → 特色データ"},
    {"Doエリア", &cB13DbConvertCore::Doエリア, "エリアマスタ", {"エリア番号"}, false, "コンバート中 → エリアデータ"},
    {"Do駅名", &cB13DbConvertCore::Do駅名, "駅名マスタ", {"沿線番号", "駅番号"}, false, "コンバート中 → 駅名データ"},
    {"Doエリア駅", &cB13DbConvertCore::Doエリア駅, "エリア駅", {"エリア番号", "沿線番号", "駅番号"}, false,
     "コンバート中 → エリア駅データ"},
    {"Do間取", &cB13DbConvertCore::Do間取, "B_間取マスタ", {"間取番号"}, false, "コンバート中 → 間取データ"},
    {"DoCategory", &cB13DbConvertCore::DoCategory, "Category", {}, false, "コンバート中 → Categoryデータ(動的ページ用)"},
    {"DoRecommend", &cB13DbConvertCore::DoRecommend, "Recommend", {}, false, "コンバート中 → Recommendデータ(動的ページ用)"},
    {"DoTrait", &cB13DbConvertCore::DoTrait, "Trait", {}, false, "コンバート中 → Traitデータ(動的ページ用)"},
    {"DoSearchConditions", &cB13DbConvertCore::DoSearchConditions, "SearchConditions", {}, false,
     "コンバート中 → SearchConditionsデータ(動的ページ用)"},
    {"DoSearchSet", &cB13DbConvertCore::DoSearchSet, "SearchSet", {}, false, "コンバート中 → SearchSetデータ(動的ページ用)"},
    {"Doお勧め一覧", &cB13DbConvertCore::Doお勧め一覧, "お勧め一覧", {"ID"}, true, "コンバート中 → お勧め一覧データ"},
    {"Doレインズ上書き", &cB13DbConvertCore::Doレインズ上書き, "レインズ上書きマスタ", {"レインズID"}, false,
     "コンバート中 → レインズ上書きデータ"},
};

class ReferenceCopies : public CoreFixture {
protected:
    // The table with its sort keys, a counter where it has one, and a name.
    void Create(const CopyCase& c, jet::Database& db, const std::string& extra = {}) {
        std::string ddl = "CREATE TABLE " + std::string(c.table) + " (";
        if (c.counter) ddl += "ID COUNTER, ";
        for (const auto& key : c.sortKeys)
            if (key != "ID") ddl += key + " LONG DEFAULT 0, ";
        db.Execute(ddl + "名称 TEXT(20) DEFAULT ''" + extra + ")");
    }
    // Three rows whose keys fall as they are added: 3, 2, 1; names padded with blanks.
    void Fill(const CopyCase& c) {
        for (int key = 3; key >= 1; --key) {
            std::string fields = "名称", values = "'  名" + std::to_string(key) + " '";
            for (const auto& k : c.sortKeys) {
                fields += ", " + k;
                values += ", " + std::to_string(key);
            }
            oldDb->Execute("INSERT INTO " + std::string(c.table) + " (" + fields + ") VALUES (" + values + ")");
        }
    }
};

TEST_F(ReferenceCopies, EachCopiesItsTableTrimmedInItsOrderUnderItsCaption) {
    for (const CopyCase& c : Copies) {
        SCOPED_TRACE(c.name);
        Create(c, *oldDb);
        Create(c, *newDb);
        Fill(c);
        newDb->Execute("INSERT INTO " + std::string(c.table) + " (名称) VALUES ('古い行')");
        message.captions.clear();

        ASSERT_TRUE((core.*c.member)()) << Report();
        const std::vector<std::string> expected = c.sortKeys.empty() ? std::vector<std::string>{"名3", "名2", "名1"}
                                                                     : std::vector<std::string>{"名1", "名2", "名3"};
        EXPECT_EQ(Rows(*newDb, "SELECT 名称 FROM " + std::string(c.table)), expected);
        EXPECT_TRUE(Logged("【INFO】[cB13DbConvertCore." + std::string(c.name) + "]"));
        EXPECT_TRUE(Logged("【INFO】" + std::string(c.table) + " - count:3"));
        ASSERT_FALSE(message.captions.empty());
        EXPECT_EQ(message.captions.front(), c.caption);
        if (c.counter) {
            // Numbers kept from the source, the counter set above them.
            EXPECT_EQ(Rows(*oldDb, "SELECT ID FROM " + std::string(c.table) + " ORDER BY ID"),
                      Rows(*newDb, "SELECT ID FROM " + std::string(c.table) + " ORDER BY ID"));
            auto rs = newDb->OpenRecordset("SELECT * FROM " + std::string(c.table));
            rs->AddNew();
            EXPECT_EQ(rs->Fields("ID").Value().toLong(), 4);
            rs->CancelUpdate();
            rs->Close();
        }
    }
    EXPECT_EQ(Report(), "");
}

TEST_F(ReferenceCopies, EmptySourceEmptiesTheTarget) {
    const CopyCase& c = Copies[0];
    Create(c, *oldDb);
    Create(c, *newDb);
    newDb->Execute("INSERT INTO B_種別マスタ (種別番号, 名称) VALUES (7, '古い行')");
    EXPECT_TRUE(core.Do種別());
    EXPECT_TRUE(Rows(*newDb, "SELECT * FROM B_種別マスタ").empty());
    EXPECT_TRUE(Logged("【INFO】B_種別マスタ - count:0"));
}

TEST_F(ReferenceCopies, DifferentLayoutIsReportedUnderTheConvertersOwnTag) {
    const CopyCase& c = Copies[11];  // SearchSet
    Create(c, *oldDb);
    Create(c, *newDb, ", 追加 LONG");
    Fill(c);
    EXPECT_FALSE(core.DoSearchSet());
    EXPECT_EQ(Report().rfind("【Err.Number】" + std::to_string(cDbUtilities::FieldMismatchError), 0), 0u) << Report();
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.DoSearchSet]"));
}

// Do沿線: the next-station counter of each line, after the copy.
class LineCounters : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        Both({"CREATE TABLE 沿線マスタ (沿線番号 LONG NOT NULL, 沿線名 TEXT(50) DEFAULT '', オートNo LONG DEFAULT 0, "
              "CONSTRAINT PrimaryKey PRIMARY KEY (沿線番号))",
              "CREATE TABLE 駅名マスタ (沿線番号 LONG NOT NULL, 駅番号 LONG NOT NULL, 駅名 TEXT(50) DEFAULT '')"});
    }
};

TEST_F(LineCounters, CounterIsRaisedAboveTheHighestOldStationOrSetFromEmptyToZero) {
    const struct {
        const char* counter;  // SQL literal
        int highestStation;   // 0: the line has no stations
        int expected;
        const char* debugLine;  // "" when nothing changes
    } cases[] = {
        {"5", 12, 13, "沿線番号: 1 新オートNo: 13(error fix)"},
        {"12", 12, 13, "沿線番号: 1 新オートNo: 13(error fix)"},
        {"13", 12, 13, ""},
        {"40", 12, 40, ""},
        {"-1", 0, 0, "沿線番号: 1 新オートNo: 0(null fix)"},
        {"NULL", 0, 0, "沿線番号: 1 新オートNo: 0(null fix)"},
        {"0", 0, 0, ""},
        {"3", 0, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.counter) + " / " + std::to_string(c.highestStation));
        oldDb->Execute("DELETE FROM 沿線マスタ");
        oldDb->Execute("DELETE FROM 駅名マスタ");
        oldDb->Execute("INSERT INTO 沿線マスタ (沿線番号, 沿線名, オートNo) VALUES (1, '京王線', " + std::string(c.counter) + ")");
        if (c.highestStation)
            Run(*oldDb, {"INSERT INTO 駅名マスタ (沿線番号, 駅番号) VALUES (1, 3)",
                         "INSERT INTO 駅名マスタ (沿線番号, 駅番号) VALUES (1, " + std::to_string(c.highestStation) + ")"});
        const std::size_t logBefore = LogLines().size();

        ASSERT_TRUE(core.Do沿線()) << Report();
        EXPECT_EQ(Rows(*newDb, "SELECT オートNo FROM 沿線マスタ WHERE 沿線番号=1"),
                  (std::vector<std::string>{std::to_string(c.expected)}));
        const auto lines = LogLines();
        const std::vector<std::string> run(lines.begin() + static_cast<long>(logBefore), lines.end());
        const bool fixed = std::any_of(run.begin(), run.end(), [](const std::string& l) { return l.find("新オートNo") != std::string::npos; });
        EXPECT_EQ(fixed, *c.debugLine != 0);
        if (*c.debugLine) {
            EXPECT_NE(std::find(run.begin(), run.end(), "【DEBUG】" + std::string(c.debugLine)), run.end());
        }
    }
}

TEST_F(LineCounters, OnlyLinesPresentInTheNewTableAreRepairedAndTheOldOneStaysUntouched) {
    Run(*oldDb, {"INSERT INTO 沿線マスタ (沿線番号, オートNo) VALUES (1, 2)", "INSERT INTO 沿線マスタ (沿線番号, オートNo) VALUES (2, 1)",
                 "INSERT INTO 駅名マスタ (沿線番号, 駅番号) VALUES (1, 6)", "INSERT INTO 駅名マスタ (沿線番号, 駅番号) VALUES (2, 9)"});
    ASSERT_TRUE(core.Do沿線());
    EXPECT_EQ(Rows(*newDb, "SELECT 沿線番号, オートNo FROM 沿線マスタ ORDER BY 沿線番号"),
              (std::vector<std::string>{"1|7", "2|10"}));
    EXPECT_EQ(Rows(*oldDb, "SELECT オートNo FROM 沿線マスタ ORDER BY 沿線番号"), (std::vector<std::string>{"2", "1"}));
    EXPECT_TRUE(Logged("【DEBUG】沿線番号: 2 旧オートNo: 1"));
}

TEST_F(LineCounters, StationNumberAtTheTopOfTheRangeIsReportedAsOverflowAfterTheCopy) {
    Run(*oldDb, {"INSERT INTO 沿線マスタ (沿線番号, オートNo) VALUES (1, 0)",
                 "INSERT INTO 駅名マスタ (沿線番号, 駅番号) VALUES (1, 2147483647)"});
    EXPECT_FALSE(core.Do沿線());
    EXPECT_EQ(Report().rfind("【Err.Number】6\r\n", 0), 0u) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT オートNo FROM 沿線マスタ"), (std::vector<std::string>{"0"}));
}

TEST_F(ReferenceCopies, LatestVideoIdIsTheNewestPostAndIsMarkedAsTaken) {
    Run(*newDb, {"CREATE TABLE YOUTUBE履歴 (ID COUNTER, 物件番号 LONG DEFAULT 0, URLID TEXT(50) DEFAULT '', "
                 "取込フラグ SHORT DEFAULT 0, 投稿時間 DATETIME, CONSTRAINT PrimaryKey PRIMARY KEY (ID))",
                 "INSERT INTO YOUTUBE履歴 (物件番号, URLID, 投稿時間) VALUES (1001, 'old', #2020/01/01#)",
                 "INSERT INTO YOUTUBE履歴 (物件番号, URLID, 投稿時間) VALUES (1001, 'new', #2021/05/01#)",
                 "INSERT INTO YOUTUBE履歴 (物件番号, URLID, 投稿時間) VALUES (1002, 'other', #2022/01/01#)"});
    EXPECT_EQ(cB13DbConvertCore::GetLatestYouTubeUrlId(*newDb, "1001"), "new");
    EXPECT_EQ(Rows(*newDb, "SELECT URLID, 取込フラグ FROM YOUTUBE履歴 ORDER BY ID"),
              (std::vector<std::string>{"old|0", "new|1", "other|0"}));
    EXPECT_EQ(cB13DbConvertCore::GetLatestYouTubeUrlId(*newDb, "999"), "");
    EXPECT_EQ(cB13DbConvertCore::GetLatestYouTubeUrlId(*newDb, "1001 OR 1=1"), "");
}

}  // namespace
