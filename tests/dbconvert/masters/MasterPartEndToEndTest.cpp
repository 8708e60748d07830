// A master-data run of the orchestrator on generated installations: the converters of this build
// work on the real databases; the entries whose converters later stages supply are stood in for
// by a core that records them and touches nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>

#include "BuildingAge.h"
#include "InstallationGenerator.h"
#include "KeptSearchReport.h"
#include "common/GeneratedInstallation.h"
#include "RunLog.h"
#include "common/CrashedWriter.h"
#include "common/TempFolder.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "framework/BuildSettings.h"
#include "framework/FakeConversionServices.h"
#include "framework/cConverterCommon.h"
#include "framework/cDbCommon.h"
#include "framework/cSeriesChecker.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"

namespace {

using installgen::InstallationGenerator;

// The table keys whose converters this build carries.
const std::set<std::string> Converted = {
    "共通定義マスタ", "B_種別マスタ", "特選マスタ", "特色マスタ", "エリアマスタ", "沿線マスタ", "駅名マスタ", "エリア駅",
    "B_間取マスタ",  "Category",    "Recommend",  "Trait",      "SearchConditions", "SearchSet", "お勧め一覧",
    "B_物件", "B_物件接道", "諸費用マスタ", "価格履歴マスタ", "物件分類変更履歴", "物件削除履歴", "画像マスタ", "棟マスタ",
    "棟物件", "棟削除履歴",
    // customers, wishes, sent lists, schedules, templates and the customer-side copies
    "顧客マスタ", "B_顧客希望管理", "移行履歴", "送信済みリスト", "スケジュールマスタ", "スケジュール管理", "接客状況マスタ",
    "帯送信用雛型説明マスタ", "口座番号マスタ", "データパスマスタ", "客付ダウンロードマスタ", "業者FAXリスト", "一覧表マスタ",
    "履歴マスタ", "図面マスタ", "評価条件マスタ", "評価点マスタ", "駅別一覧表示マスタ", "詳細画面表示マスタ", "HP追加タグマスタ",
    "雛形署名マスタ", "雛形説明マスタ", "重複処理マスタ", "緯度経度マスタ",
    // stored searches, rules and ranks
    "検索条件マスタ", "検索条件グループマスタ", "固定キーマスタ", "アクションマスタ", "ルールマスタ", "ランクマスタ",
    // step mail, delivery lists and agents
    "ルールシナリオマスタ", "ステップ認証マスタ", "ステップメール区分マスタ", "シナリオマスタ", "ステップマスタ",
    "ステップ原稿マスタ", "配信顧客リスト", "配信予定リスト", "配信履歴リスト", "業者マスタ",
    // system masters and the mail database
    "オプション機能マスタ", "管理者マスタ", "メールアカウントマスタ", "メールフォルダ", "メッセージIDマスタ", "仕訳マスタ",
    "迷惑メールマスタ", "DL禁止マスタ"};

// The error block of the pictures of a kind that has no slot, which the generated old installation holds.
const std::string UnplacedPictures = "画像枠に割り当てられない画像の種類があります";

class StagedCore : public cB13DbConvertCore {
public:
    explicit StagedCore(std::vector<std::string>& stoodIn) : stoodIn_(stoodIn) {}

#define VN_STAGED(key, member, scope) \
    bool member() override { return Converted.count(key) ? cB13DbConvertCore::member() : StandIn(key); }
#define VN_STAGED_NOTHING(key)
    VN_TABLE_LIST(VN_STAGED, VN_STAGED_NOTHING, VN_STAGED_NOTHING)
#undef VN_STAGED
#undef VN_STAGED_NOTHING
    bool Do郵便番号(const std::string& table) override { return cB13DbConvertCore::Do郵便番号(table); }

private:
    bool StandIn(const std::string& key) {
        stoodIn_.push_back(key);
        return true;
    }
    std::vector<std::string>& stoodIn_;
};

class RunServices : public IConverterServices {
public:
    std::unique_ptr<IDbConnections> CreateConnections() override { return std::make_unique<cDbCommon>(); }
    std::unique_ptr<ISeriesChecker> CreateSeriesChecker() override { return std::make_unique<cSeriesChecker>(); }
    std::unique_ptr<IDbConvertCore> CreateDbConvertCore() override { return std::make_unique<StagedCore>(stoodIn); }
    // The master-data part leaves the file core alone.
    std::unique_ptr<IFileConvertCore> CreateFileConvertCore() override { return std::make_unique<FakeFileCore>(script); }

    std::vector<std::string> stoodIn;
    ConversionScript script;
};

// What the fixes work on: current and closed properties with publication options 2 and 3, their
// pictures and their map positions, all converted from the old installation.
const char* const FixedPropertyRows[] = {
    "INSERT INTO B_物件 (物件分類, 物件番号, 公開オプション) VALUES (0, 5001, 2)",
    "INSERT INTO B_物件 (物件分類, 物件番号, 公開オプション) VALUES (0, 5002, 3)",
    "INSERT INTO B_物件 (物件分類, 物件番号, 公開オプション) VALUES (1, 5003, 2)",
    "INSERT INTO B_物件 (物件分類, 物件番号, 公開オプション) VALUES (3, 5004, 3)",
    "INSERT INTO 画像マスタ (物件番号, 種類, 公開, 画像公開) VALUES (5001, 1, 0, 0)",
    "INSERT INTO 画像マスタ (物件番号, 種類, 公開, 画像公開) VALUES (5002, 2, 1, 1)",
    "INSERT INTO 画像マスタ (物件番号, 種類, 公開, 画像公開) VALUES (5003, 5, 0, 0)",
    "INSERT INTO 画像マスタ (物件番号, 種類, 公開, 画像公開) VALUES (5004, 3, 1, 1)",
    "INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (5001, FALSE)",
    "INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (5002, TRUE)",
    "INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (5003, FALSE)",
    "INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (5004, TRUE)",
};

class MasterPart : public ::testing::Test {
protected:

    void SetUp() override {
        std::filesystem::copy(testutil::GeneratedInstallation().path(), folder.path(), std::filesystem::copy_options::recursive);
        auto& log = cLogger2::Instance();
        log.OutputPath(folder / "run.log");
        log.AllowOutput(true);
        log.OutputLevel(0);
        cFastAddStringEx::Report().Clear();
        Change(OldMain(), {std::begin(FixedPropertyRows), std::end(FixedPropertyRows)});
    }
    void TearDown() override {
        cLogger2::Instance().AllowOutput(false);
        cFastAddStringEx::Report().Clear();
    }

    std::string OldMain() const { return folder / (std::string("old/") + InstallationGenerator::kOldMainDb); }
    std::string NewMain() const { return folder / (std::string("new/") + InstallationGenerator::kNewMainDb); }
    std::string NewMail() const { return folder / (std::string("new/") + InstallationGenerator::kNewMailDb); }
    // The new main database as the installation holds it before a conversion.
    static std::string GeneratedNewMain() { return testutil::GeneratedInstallation() / (std::string("new/") + InstallationGenerator::kNewMainDb); }
    static std::string Password(const std::string& path) {
        return BuildSettings::DatabasePassword(path.find("B7Vn") != std::string::npos ? BuildSettings::DbGeneration::Vornel7
                                                                                     : BuildSettings::DbGeneration::Vornel6);
    }
    static std::shared_ptr<jet::Database> Open(const std::string& path) {
        return jet::DBEngine::Instance().OpenDatabase(path, false, false, ";pwd=" + Password(path));
    }
    static void Change(const std::string& path, const std::vector<std::string>& statements) {
        auto db = Open(path);
        for (const auto& sql : statements) db->Execute(sql);
        db->Close();
    }
    // Each row as its fields' texts joined by "|", optionally each trimmed.
    static std::vector<std::string> Rows(const std::string& path, const std::string& query, bool trimmed = false) {
        auto db = Open(path);
        std::vector<std::string> rows;
        auto rs = db->OpenRecordset(query);
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string row;
            for (int i = 0; i < rs->Fields().Count(); ++i) {
                const std::string text = rs->Fields(i).Value().text();
                row += (i ? "|" : "") + (trimmed ? vb::Trim(text) : text);
            }
            rows.push_back(row);
        }
        rs->Close();
        db->Close();
        return rows;
    }
    static bool HasTable(const std::string& path, const std::string& name) {
        auto db = Open(path);
        const bool exists = cDbUtilities::TableExists(*db, name);
        db->Close();
        return exists;
    }
    // The counter value a new row of the table would get.
    static std::int32_t NextCounter(const std::string& path, const std::string& table) {
        auto db = Open(path);
        auto rs = db->OpenRecordset("SELECT * FROM " + table);
        rs->AddNew();
        const std::int32_t next = rs->Fields("ID").Value().toLong();
        rs->CancelUpdate();
        rs->Close();
        db->Close();
        return next;
    }
    bool Logged(const std::string& line) const { return RunLogHas(folder / "run.log", line); }

    // OpenDB, Backup, the chosen parts (master data alone unless told), CloseDB, Compact; the answer of the parts.
    bool RunMasterPart(const std::string& parts = "1") {
        auto services = std::make_shared<RunServices>();
        cConverterCommon conv(services);
        conv.ConverterName("cB7VnConverterEx");
        conv.ConvertEdition(2);
        conv.OldDatabasePath(OldMain());
        conv.OldMailDatabasePath(folder / (std::string("old/") + InstallationGenerator::kOldMailDb));
        conv.OldDatabasePassword(Password(OldMain()));
        conv.NewDatabasePath(NewMain());
        conv.NewMailDatabasePath(NewMail());
        conv.NewDatabasePassword(Password(NewMain()));
        conv.ConvertDatabasePath(folder / (std::string("new/") + InstallationGenerator::kConvertDb));
        EXPECT_TRUE(conv.OpenDB()) << cFastAddStringEx::Report().Text();
        EXPECT_TRUE(conv.Backup()) << cFastAddStringEx::Report().Text();
        const bool converted = conv.Convert(parts);
        conv.CloseDB();
        EXPECT_TRUE(conv.Compact()) << cFastAddStringEx::Report().Text();
        stoodIn = services->stoodIn;
        return converted;
    }

    testutil::TempFolder folder;
    std::vector<std::string> stoodIn;
};


TEST_F(MasterPart, ConvertsTheReferenceTablesAndRunsTheFixes) {
    // A padded name in the old installation arrives trimmed.
    Change(OldMain(), {"INSERT INTO エリアマスタ (エリア番号, エリア名, 表示順) VALUES (9, '  東京都港区 ', 9)"});
    ASSERT_TRUE(RunMasterPart()) << cFastAddStringEx::Report().Text();

    const struct {
        const char* table;
        const char* order;
    } copies[] = {{"B_種別マスタ", "種別番号"},       {"特選マスタ", "切替フラグ,特選No"},
                  {"エリアマスタ", "エリア番号"},     {"駅名マスタ", "沿線番号,駅番号"},
                  {"エリア駅", "エリア番号,沿線番号,駅番号"}, {"Category", "ID"}, {"お勧め一覧", "ID"},
                  {"検索条件グループマスタ", "表示順"}, {"アクションマスタ1", "アクションNo"}};
    for (const auto& c : copies) {
        SCOPED_TRACE(c.table);
        const std::string query = "SELECT * FROM " + std::string(c.table) + " ORDER BY " + c.order;
        const auto expected = Rows(OldMain(), query, true);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Rows(NewMain(), query), expected);
        EXPECT_TRUE(Logged("【INFO】" + std::string(c.table) + " - count:" + std::to_string(expected.size())));
    }
    EXPECT_EQ(Rows(NewMain(), "SELECT エリア名 FROM エリアマスタ WHERE エリア番号=9"), std::vector<std::string>{"東京都港区"});

    // Counters continue above the copied numbers.
    for (const char* table : {"特選マスタ", "お勧め一覧"})
        EXPECT_EQ(NextCounter(NewMain(), table), std::stoi(Rows(OldMain(), "SELECT MAX(ID) FROM " + std::string(table)).at(0)) + 1)
            << table;

    // Line 3's counter lagged behind its stations; lines 4 and 5 have none and no valid counter.
    EXPECT_EQ(Rows(NewMain(), "SELECT 沿線番号, オートNo FROM 沿線マスタ ORDER BY 沿線番号"),
              (std::vector<std::string>{"1|8", "2|6", "3|13", "4|0", "5|0"}));
    EXPECT_TRUE(Logged("【DEBUG】沿線番号: 3 新オートNo: 13(error fix)"));

    EXPECT_EQ(Rows(NewMain(), "SELECT 物件番号, 顧客番号, 沿線オートNo, ルールNo, アクションNo, 棟番号 FROM 共通定義マスタ").at(0),
              Rows(OldMain(), "SELECT 物件番号, 顧客番号, 沿線オートNo, ルールNo, アクションNo, 棟番号 FROM 共通定義マスタ").at(0));

    // Work tables emptied; the families of the old sent lists 1 and 3 exist, no member 2.
    for (const char* table : {"削除履歴マスタ", "ワークエリアマスタ", "ワーク駅名マスタ", "B_抜取表", "重複チェックリスト"})
        EXPECT_TRUE(Rows(NewMain(), "SELECT * FROM " + std::string(table)).empty()) << table;
    for (const std::string number : {"1", "3"}) {
        for (const char* base : {"メールフォルダ", "メッセージIDマスタ", "仕訳マスタ"})
            EXPECT_TRUE(HasTable(NewMail(), base + number)) << base << number;
        for (const char* base : {"雛形説明マスタ", "帯送信用雛型説明マスタ"}) {
            ASSERT_TRUE(HasTable(NewMain(), base + number)) << base << number;
            EXPECT_EQ(Rows(NewMain(), "SELECT タイトル FROM " + std::string(base) + number),
                      Rows(GeneratedNewMain(), "SELECT タイトル FROM " + std::string(base)));
        }
    }
    EXPECT_FALSE(HasTable(NewMail(), "メールフォルダ2"));

    // The fixes.
    EXPECT_EQ(Rows(NewMain(), "SELECT 物件ID, 会員公開 FROM 緯度経度マスタ WHERE 物件ID>5000 ORDER BY 物件ID"),
              (std::vector<std::string>{"5001|True", "5002|False", "5003|True", "5004|False"}));
    EXPECT_EQ(Rows(NewMain(), "SELECT 物件番号, 公開, 画像公開 FROM 画像マスタ WHERE 物件番号>5000 ORDER BY 物件番号"),
              (std::vector<std::string>{"5001|0|1", "5002|0|0", "5003|0|1", "5004|1|1"}));
    EXPECT_TRUE(Logged("【INFO】緯度経度マスタデータチェック - count:4"));
    EXPECT_TRUE(Logged("【INFO】画像マスタデータチェック - count:4"));

    // Every other master-data entry went to the stand-ins, in list order; mail and multi-shop none.
    std::vector<std::string> expectedStandIns;
#define VN_EXPECT_STANDIN(key, member, scope) \
    if (TableScope::scope == TableScope::Master && !Converted.count(key)) expectedStandIns.push_back(key);
#define VN_EXPECT_POSTAL(key)
#define VN_EXPECT_NOTHING(key)
    VN_TABLE_LIST(VN_EXPECT_STANDIN, VN_EXPECT_POSTAL, VN_EXPECT_NOTHING)
#undef VN_EXPECT_STANDIN
#undef VN_EXPECT_POSTAL
#undef VN_EXPECT_NOTHING
    EXPECT_EQ(stoodIn, expectedStandIns);

    // The one error block: the generated picture of a kind that has no slot.
    const std::string report = cFastAddStringEx::Report().Text();
    EXPECT_EQ(vb::Split(report, "【Err.Number】").size(), 2u) << report;
    EXPECT_NE(report.find("画像枠に割り当てられない画像の種類があります（物件 1 件: 物件番号 1007）"), std::string::npos);
    bool backedUp = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "new/B_db/restore"))
        backedUp = backedUp || entry.path().filename().string().ends_with("B7VnDB.mdb");
    EXPECT_TRUE(backedUp);
}

TEST_F(MasterPart, LeavesAnOldInstallationThatAWriterLeftBehindUntouched) {
    // The main database in write-ahead-log mode with a committed row in its log only, the mail
    // database with the journal of a writer that crashed.
    testutil::LeaveWriteAheadLog(OldMain(), {"INSERT INTO エリアマスタ (エリア番号, エリア名, 表示順) VALUES (31, '札幌市', 4)"});
    testutil::LeaveHotJournal(folder / (std::string("old/") + InstallationGenerator::kOldMailDb));
    const auto before = testutil::FolderState(folder / "old");
    ASSERT_TRUE(RunMasterPart()) << cFastAddStringEx::Report().Text();
    EXPECT_EQ(testutil::FolderState(folder / "old"), before);
    EXPECT_EQ(Rows(NewMain(), "SELECT エリア名 FROM エリアマスタ WHERE エリア番号 = 31"), std::vector<std::string>{"札幌市"});
    EXPECT_FALSE(std::filesystem::exists(folder / "new/B_db/convert_work"));
}

TEST_F(MasterPart, ConvertsThePropertiesWithTheirChildTablesPicturesAndBuildings) {
    ASSERT_TRUE(RunMasterPart()) << cFastAddStringEx::Report().Text();

    // Each property row by row in the table of its classification, texts trimmed; none without one.
    const auto properties = [](const std::string& table, const std::string& condition) {
        return "SELECT 物件番号, 物件分類, 物件コード, 物件名, 住所1, 小学校区, 備考 FROM " + table + " WHERE " + condition +
               " ORDER BY 物件番号";
    };
    for (const auto& [table, condition] : {std::pair{"B_取扱物件", "物件分類=0"}, std::pair{"B_不要物件", "物件分類<>0"}}) {
        SCOPED_TRACE(table);
        const auto expected = Rows(OldMain(), properties("B_物件", condition), true);
        ASSERT_GT(expected.size(), 3u);
        EXPECT_EQ(Rows(NewMain(), properties(table, "TRUE")), expected);
        // Lines below 0 become -1.
        EXPECT_EQ(Rows(NewMain(), "SELECT 物件番号 FROM " + std::string(table) + " WHERE 沿線番号=-1 ORDER BY 物件番号"),
                  Rows(OldMain(), "SELECT 物件番号 FROM B_物件 WHERE " + std::string(condition) +
                                      " AND 沿線番号<0 ORDER BY 物件番号"));
    }
    const auto unclassified = Rows(OldMain(), "SELECT 物件番号 FROM B_物件 WHERE 物件分類 IS NULL ORDER BY 物件番号");
    ASSERT_FALSE(unclassified.empty());
    EXPECT_NE(cFastAddStringEx::Report().Text().find("物件分類が未設定の物件 " + std::to_string(unclassified.size()) +
                                                     " 件はコンバートしていません。（物件番号 " + unclassified[0]),
              std::string::npos);
    // The property with a picture of an unknown kind keeps its other pictures in its code.
    EXPECT_EQ(Rows(NewMain(), "SELECT 画像有無コード, 画像公開方式 FROM B_不要物件 WHERE 物件番号=1007"),
              std::vector<std::string>{"11001111100001100000000000001|3"});

    // Child rows of non-empty content follow their property.
    const std::string roads = "SELECT r.物件番号, r.表示順, r.種別, r.方向 FROM B_物件接道 AS r INNER JOIN B_物件 AS p "
                              "ON r.物件番号=p.物件番号 WHERE (r.種別<>'' OR r.位置指定<>'' OR r.方向<>'' OR r.幅員<>0 "
                              "OR r.接面<>0) AND p.物件分類";
    EXPECT_EQ(Rows(NewMain(), "SELECT 物件番号, 表示順, 種別, 方向 FROM B_取扱物件接道 ORDER BY 物件番号, 表示順"),
              Rows(OldMain(), roads + "=0 ORDER BY r.物件番号, r.表示順"));
    EXPECT_EQ(Rows(NewMain(), "SELECT 物件番号, 表示順, 種別, 方向 FROM B_不要物件接道 ORDER BY 物件番号, 表示順"),
              Rows(OldMain(), roads + "<>0 ORDER BY r.物件番号, r.表示順"));
    const std::string costs = "SELECT c.物件番号, c.表示順, c.諸費用名, c.諸費用額 FROM 諸費用マスタ AS c INNER JOIN B_物件 AS p "
                              "ON c.物件番号=p.物件番号 WHERE (c.諸費用名<>'' OR c.諸費用額<>-1) AND p.物件分類";
    EXPECT_EQ(Rows(NewMain(), "SELECT 物件番号, 表示順, 諸費用名, 諸費用額 FROM B_不要物件諸費用 ORDER BY 物件番号, 表示順"),
              Rows(OldMain(), costs + "<>0 ORDER BY c.物件番号, c.表示順", true));

    // Histories, pictures and buildings row for row; counters go on above the copied numbers.
    for (const char* table : {"価格履歴マスタ", "物件分類変更履歴", "物件削除履歴", "画像マスタ"}) {
        const std::string ids = "SELECT ID FROM " + std::string(table) + " ORDER BY ID";
        const auto expected = Rows(OldMain(), ids);
        ASSERT_FALSE(expected.empty()) << table;
        EXPECT_EQ(Rows(NewMain(), ids), expected) << table;
        EXPECT_EQ(NextCounter(NewMain(), table), std::stoi(expected.back()) + 1) << table;
    }
    EXPECT_EQ(Rows(NewMain(), "SELECT ID, 物件番号, 種類, 表示順, コメント FROM 画像マスタ ORDER BY ID"),
              Rows(OldMain(), "SELECT ID, 物件番号, 種類, 表示順, コメント FROM 画像マスタ ORDER BY ID"));
    EXPECT_EQ(Rows(NewMain(), "SELECT 棟番号, 棟物件名, 住所1, 区分, 棟情報更新 FROM 棟マスタ ORDER BY 棟番号"),
              Rows(OldMain(), "SELECT 棟番号, 棟物件名, 住所1, '', 1 FROM 棟マスタ ORDER BY 棟番号"));
    EXPECT_EQ(Rows(NewMain(), "SELECT 棟番号, 物件番号 FROM 棟物件 ORDER BY 棟番号, 物件番号"),
              Rows(OldMain(), "SELECT 棟番号, 物件番号 FROM 棟物件 ORDER BY 棟番号, 物件番号"));
    EXPECT_EQ(Rows(NewMain(), "SELECT 棟番号 FROM 棟削除履歴"), Rows(OldMain(), "SELECT 棟番号 FROM 棟削除履歴"));
}

TEST_F(MasterPart, FailingConverterEndsThePartWithItsErrorBlockAndNoFixes) {
    Change(NewMain(), {"ALTER TABLE SearchSet ADD COLUMN 追加 LONG"});
    EXPECT_FALSE(RunMasterPart());

    const std::string report = cFastAddStringEx::Report().Text();
    const std::string failure = "【Err.Number】" + std::to_string(cDbUtilities::FieldMismatchError) +
                                "\r\n【Err.Description】対象フィールド数が異なります\r\n";
    // One block of the failure, after the one of the pictures without a slot that the generated
    // installation holds on purpose.
    EXPECT_EQ(report.find("【Err.Number】", report.find(UnplacedPictures)), report.find(failure)) << report;
    EXPECT_EQ(report.rfind("【Err.Number】"), report.find(failure)) << report;
    // Then where the databases as they were before the run lie.
    EXPECT_NE(report.find("バックアップしてあります：" + folder / "new/B_db/restore\r\n"), std::string::npos) << report;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "new/B_db/restore"))
        EXPECT_NE(report.find("\r\n　" + entry.path().filename().string() + "\r\n"), std::string::npos) << report;
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.DoSearchSet]"));
    // Converted up to the failure, nothing after it.
    EXPECT_TRUE(Logged("【INFO】Category - count:3"));
    EXPECT_TRUE(Logged("【INFO】[cB13DbConvertCore.Do郵便番号]"));
    EXPECT_FALSE(Logged("【INFO】[cB13DbConvertCore.Doルールシナリオ]"));
    EXPECT_FALSE(Logged("【INFO】[cB13DbConvertCore.Change_緯度経度]"));
    EXPECT_EQ(Rows(NewMain(), "SELECT 会員公開 FROM 緯度経度マスタ WHERE 物件ID=5001"), std::vector<std::string>{"False"});
}

TEST_F(MasterPart, ConvertsTheCustomerTablesRowByRow) {
    ASSERT_TRUE(RunMasterPart()) << cFastAddStringEx::Report().Text();
    const std::string report = cFastAddStringEx::Report().Text();
    // No error block but the one of the pictures without a slot.
    EXPECT_EQ(report.rfind("【Err.Number】"), report.find("【Err.Number】")) << report;
    EXPECT_NE(report.find(UnplacedPictures), std::string::npos) << report;
    // Every member of each family arrives whole (wishes: those with a criterion, and the report
    // counts the others under their table).
    auto oldDb = Open(OldMain());
    cDbUtilities utilities;
    for (const char* base : {"顧客マスタ", "B_顧客希望管理", "送信済みリスト", "スケジュールマスタ", "雛形署名マスタ", "雛形説明マスタ"}) {
        const auto members = utilities.GetNumberedTables(*oldDb, base);
        ASSERT_GE(members.size(), 2u) << base;
        for (const std::string& member : members) {
            SCOPED_TRACE(member);
            const std::string filter =
                std::string(base) == "B_顧客希望管理" ? " WHERE NOT (" + cB13DbConvertCore::GetEmptyWishCondition() + ")" : "";
            const auto expected = Rows(OldMain(), "SELECT COUNT(*) FROM " + member + filter);
            ASSERT_NE(expected.at(0), "0");
            EXPECT_EQ(Rows(NewMain(), "SELECT COUNT(*) FROM " + member), expected);
            if (filter.empty()) continue;
            const int leftOut = std::stoi(Rows(OldMain(), "SELECT COUNT(*) FROM " + member).at(0)) - std::stoi(expected.at(0));
            ASSERT_GT(leftOut, 0);
            EXPECT_NE(report.find("\r\n" + member + " の顧客希望 " + vb::Format(vb::Variant(leftOut), "###,##0") +
                                  " 件はコンバートしていません。（"),
                      std::string::npos)
                << report;
        }
    }
    oldDb->Close();

    // Customers: trimmed texts, names and addresses without line breaks, texts kept as they are.
    EXPECT_EQ(Rows(NewMain(), "SELECT 顧客番号, 顧客コード, 勤務先, 住所, 職業 FROM 顧客マスタ3 ORDER BY 顧客番号"),
              Rows(OldMain(), "SELECT 顧客番号, 顧客コード, 勤務先, 住所, 職業 FROM 顧客マスタ3 ORDER BY 顧客番号", true));
    std::vector<std::string> untrimmed;
    for (const auto& row : Rows(OldMain(), "SELECT 接客状況, 携帯Email2 FROM 顧客マスタ ORDER BY 顧客番号")) untrimmed.push_back(row + "|");
    EXPECT_EQ(Rows(NewMain(), "SELECT 接客状況, 携帯Email2, URL FROM 顧客マスタ ORDER BY 顧客番号"), untrimmed);
    EXPECT_EQ(Rows(NewMain(), "SELECT 氏名, Email, 年収 FROM 顧客マスタ WHERE 顧客番号 IN (2, 3) ORDER BY 顧客番号"),
              (std::vector<std::string>{"山田太郎|cust2@example.jp|420", "高橋 恵子|cust3@example.jp|0"}));

    // Sent lists: each row completed from the unnumbered customers and the old properties.
    std::map<std::string, std::string> workplaces, properties;
    for (const auto& row : Rows(OldMain(), "SELECT 顧客番号, 勤務先, 部署名 FROM 顧客マスタ"))
        workplaces[row.substr(0, row.find('|'))] = row.substr(row.find('|') + 1);
    for (const auto& row : Rows(OldMain(), "SELECT 物件番号, [現状・予想], 利回り FROM B_物件"))
        properties[row.substr(0, row.find('|'))] = row.substr(row.find('|') + 1);
    const auto sent = Rows(NewMain(), "SELECT 顧客番号, 物件番号, 勤務先, 部署名, [現状・予想], 利回り FROM 送信済みリスト3");
    ASSERT_FALSE(sent.empty());
    for (const std::string& row : sent) {
        const auto f = vb::Split(row, "|");
        const std::string customer = workplaces.count(f[0]) ? workplaces[f[0]] : "|";
        const std::string property = properties.count(f[1]) ? properties[f[1]] : "|";
        EXPECT_EQ(f[2] + "|" + f[3], customer) << row;
        EXPECT_EQ(f[4] + "|" + (f[5] == "0" && property.ends_with("|") ? "" : f[5]), property) << row;
    }
    EXPECT_TRUE(Logged("【INFO】送信済みリスト3 - count:" + std::to_string(sent.size())));

    // The whole-table copies and the schedules: the same rows, texts trimmed, numbers kept.
    const struct {
        const char* table;
        const char* order;
        const char* fields = "*";
    } copies[] = {{"移行履歴", "ID"},           {"スケジュール管理", "ID"}, {"接客状況マスタ", "状況No"},
                  {"口座番号マスタ", "ID"},     {"データパスマスタ", "パス名"}, {"客付ダウンロードマスタ", "ID"},
                  {"業者FAXリスト", "業者No, FAX番号, 送信日"}, {"履歴マスタ", "ID"}, {"図面マスタ", "パターン"},
                  {"評価条件マスタ", "ID"},     {"評価点マスタ", "物件番号"}, {"詳細画面表示マスタ", "項目名"},
                  {"緯度経度マスタ", "ID", "ID, 物件ID, 緯度, 経度"},  // the fixes set the publication flags
                  {"スケジュールマスタ1", "スケジュールNo"}, {"雛形説明マスタ2", "ID"},
                  {"ルールシナリオ", "ルールシナリオID"}, {"ステップマスタ", "ステップID"}, {"配信予定リスト", "リストID"},
                  {"配信履歴リスト", "リストID"}, {"ステップメール区分マスタ", "区分ID"},
                  {"シナリオマスタ", "シナリオID", "シナリオID, 区分ID, シナリオ名, 対象SQL"},
                  {"ステップ原稿マスタ", "原稿ID", "原稿ID, 区分ID, 件名テキスト"},
                  {"配信顧客リスト", "顧客リストID", "顧客リストID, 顧客番号, シナリオID, 登録日時, 更新者"},
                  {"業者マスタ", "業者No", "業者No, 業者名フリガナ, 業者Tel, 住所"},
                  {"郵便番号", "郵便番号"}, {"郵便番号_顧客", "郵便番号"}, {"管理者マスタ", "管理ID"},
                  {"オプション機能マスタ", "機能ID"}};
    for (const auto& c : copies) {
        SCOPED_TRACE(c.table);
        const std::string query = "SELECT " + std::string(c.fields) + " FROM " + c.table + " ORDER BY " + c.order;
        const auto expected = Rows(OldMain(), query, true);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Rows(NewMain(), query), expected);
    }
    const std::string highest = Rows(OldMain(), "SELECT MAX(ID) FROM 移行履歴").at(0);
    EXPECT_EQ(NextCounter(NewMain(), "移行履歴"), std::stoi(highest) + 1);
    EXPECT_EQ(Rows(NewMain(), "SELECT 番号, タイトル FROM 雛形署名マスタ1"), Rows(OldMain(), "SELECT 番号, タイトル FROM 雛形署名マスタ1 ORDER BY 動作, 表示順"));
}

// The saved searches, fixed keys and rules arrive with their SQL rewritten: no text keeps a form
// of the old schema, and every text runs on the new database, but for one that cannot be
// rewritten, which is kept as stored.
TEST_F(MasterPart, SavedSearchesRunOnTheNewDatabase) {
    ASSERT_TRUE(RunMasterPart()) << cFastAddStringEx::Report().Text();
    auto db = Open(NewMain());
    cDbUtilities utilities;
    std::vector<std::string> queries;
    const auto collect = [&](const std::string& table, const std::string& field) {
        for (const std::string& name : utilities.GetNumberedTables(*db, table)) {
            const auto texts = Rows(NewMain(), "SELECT " + field + " FROM " + name);
            EXPECT_EQ(texts.size(), Rows(OldMain(), "SELECT " + field + " FROM " + name).size()) << name;
            for (const auto& sql : texts)
                if (!sql.empty()) queries.push_back(sql);
        }
    };
    collect("検索条件マスタ", "検索SQL");
    collect("固定キーマスタ", "固定キー定義");
    ASSERT_GT(queries.size(), 20u);
    // A search the new database cannot run keeps its stored text, and the log names it.
    const auto keptAsStored = [&](const std::string& sql) {
        for (const char* rewrite : {"BukkenSearchQueryFix", "CustSearchQueryFix"})
            if (Logged("【WARN】[cB13DbConvertCore." + std::string(rewrite) + "] 検索SQLを変換できないため、そのまま書き込みます：" + sql))
                return true;
        return false;
    };
    const auto kept = std::erase_if(queries, keptAsStored);
    EXPECT_EQ(kept, 4u);
    for (const std::string& sql : queries)
        for (const char* oldForm : {"B_物件", "Q_物件緯度経度", "Q_価格履歴", "画像マスタ", "徒歩>-1", "バス<=0 AND",
                                    "利回りmin>=", "築年月min is Not NULL", "Now) < 36"})
            EXPECT_EQ(sql.find(oldForm), std::string::npos) << oldForm << " in " << sql;
    // Rules rewrite customer searches; a rule on properties is kept as the old installation wrote it.
    const std::size_t searches = queries.size();
    collect("ルールマスタ", "対象SQL");
    for (std::size_t k = searches; k < queries.size(); ++k) {
        if (queries[k].find("B_物件") != std::string::npos) continue;
        EXPECT_EQ(queries[k].find("利回りmin>="), std::string::npos) << queries[k];
    }
    for (const std::string& sql : queries) {
        if (keptAsStored(sql)) continue;
        try {
            db->OpenRecordset(sql)->Close();
        } catch (const vb::VbError& e) {
            ADD_FAILURE() << sql << "\n" << e.Description();
        }
    }
    db->Close();
    EXPECT_TRUE(Logged("【INFO】固定キーマスタ - count:6"));
    EXPECT_TRUE(Logged("【INFO】ランクマスタ1 - count:4 skip:1"));
}

// The customers (those the condition on 顧客マスタ leaves, when there is one) with a wish whose
// yield range meets the searched one, from `lowest` up to `highest` (either may be open): a bound of
// 0 is not set, a set lowest yield must not lie above the range nor a set highest below it, and a
// wish with neither bound set wishes no yield. A wish without a property kind stays behind.
std::string WishedYield(const std::string& customers, const std::string& lowest, const std::string& highest) {
    std::string wish = "物件種別<>-1 AND (利回りmin>0 OR 利回りmax>0)";
    if (!highest.empty()) wish += " AND (利回りmin=0 OR 利回りmin<=" + highest + ")";
    if (!lowest.empty()) wish += " AND (利回りmax=0 OR 利回りmax>=" + lowest + ")";
    return "SELECT 顧客番号 FROM 顧客マスタ WHERE " + customers + "顧客番号 IN (SELECT 顧客番号 FROM B_顧客希望管理 WHERE " +
           wish + ")";
}

// The customers of kind 0 with a wish whose building-date range holds April 2005: an empty or Null
// bound is open, a wish with neither bound wishes no date.
const std::string WishedBuildingDate =
    "SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客種別=0 AND 顧客番号 IN (SELECT 顧客番号 FROM B_顧客希望管理 WHERE "
    "物件種別<>-1 AND (Trim(Nz(築年月min,''))<>'' OR Trim(Nz(築年月max,''))<>'') "
    "AND (Trim(Nz(築年月min,''))='' OR Trim(築年月min)<='2005/04') AND (Trim(Nz(築年月max,''))='' OR Trim(築年月max)>='2005/04'))";

const char* const WishedYieldMeets = "a wished yield range is found when it meets the searched one";
const char* const WishedDateHolds = "a wished building-date range is found when it holds the searched month";

// A stored search whose converted form does not find what the original found, on purpose, or that
// the conversion cannot carry over. `expected` is a query on the old database that finds what the
// converted form means; empty when the search is reported as not converted.
struct Changed {
    const char* table;
    int number;
    std::string expected;
    const char* why;
};

const Changed ChangedSearches[] = {
    {"検索条件マスタ", 1, "SELECT * FROM B_物件 WHERE 種別=1 AND " + BuildingAge + " <= 36 AND 物件分類=0",
     "a building-age limit other than 12 includes its last month"},
    {"検索条件マスタ", 64, "SELECT * FROM B_物件 WHERE 種別=0 AND " + BuildingAge + " <= 360 AND 物件分類=0",
     "a building-age limit other than 12 includes its last month"},
    {"検索条件マスタ", 24, "SELECT * FROM B_物件 WHERE " + BuildingAge + " <= 24 OR 物件分類=0",
     "a building-age limit other than 12 includes its last month"},
    {"検索条件マスタ", 3, "SELECT * FROM B_物件 WHERE 種別=1 AND 物件分類=0", "the negative-age condition is dropped"},
    {"検索条件マスタ", 4,
     "SELECT * FROM B_物件 WHERE 物件分類=0 AND (物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1) "
     "OR 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=1 AND 表示順=2)) "
     "AND 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類 IN (1,2,5) AND 画像公開=1)",
     "each picture becomes an image-code pattern where it stands, and a published picture of any slot"},
    {"検索条件マスタ", 5,
     "SELECT * FROM B_物件 WHERE 物件分類=0 AND NOT EXISTS (SELECT * FROM 画像マスタ WHERE 画像マスタ.物件番号=B_物件.物件番号 "
     "AND 種類=3)",
     "a missing drawing becomes an empty drawing slot, whatever the drawing's order"},
    {"検索条件マスタ", 35,
     "SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE (種類=1 AND 表示順>=20) "
     "OR (種類=2 AND 表示順>=21))",
     "an image order no slot holds becomes the last slot of the image code"},
    // A time below 0 arrives as NULL, a NULL one as 0.
    {"検索条件マスタ", 8, "SELECT * FROM B_物件 WHERE (バス<=0 OR バス IS NULL) AND (徒歩<=10 AND 徒歩>-1 OR 徒歩 IS NULL)",
     "a missing bus time is found with the times of 0 and less; a Null walking time is 0"},
    {"固定キーマスタ", 2, "SELECT * FROM B_物件 WHERE (バス2<=0 OR バス2 IS NULL) AND (徒歩2<=5 AND 徒歩2>-1 OR 徒歩2 IS NULL)",
     "a missing bus time is found with the times of 0 and less; a Null walking time is 0"},
    {"検索条件マスタ", 23,
     "SELECT * FROM B_物件 WHERE 物件分類 <>0 AND 物件番号 IN (SELECT 物件No FROM 価格履歴マスタ WHERE 新価格<旧価格)",
     "the price history is searched in its table, whose prices the old query did not show"},
    {"検索条件マスタ", 74, "SELECT * FROM B_物件 WHERE (バス<=0 OR バス IS NULL) AND (徒歩<=10 AND 徒歩>-1 OR 徒歩 IS NULL)",
     "a missing bus time is found with the times of 0 and less; a Null walking time is 0"},
    {"検索条件マスタ", 78, "SELECT * FROM B_物件 WHERE (徒歩<=10 AND 徒歩>-1 OR 徒歩 IS NULL) AND 物件分類=0",
     "a Null walking time is 0"},
    {"検索条件マスタ", 75,
     "SELECT * FROM B_物件 WHERE 物件分類=0 AND 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類=2 AND 表示順=1) "
     "AND 物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類 IN (1,2,5) AND 画像公開=1)",
     "a published picture of any slot"},
    {"検索条件マスタ", 77, "SELECT * FROM B_物件 WHERE 種別=1 AND " + BuildingAge + " <= 24 AND 物件分類=0",
     "a building-age limit other than 12 includes its last month"},
    {"検索条件マスタ", 36, "", "parentheses that do not close"},
    {"検索条件マスタ", 70, "", "TOP over both new tables"},
    {"検索条件マスタ", 71, "", "a UNION"},
    {"検索条件マスタ", 56, "", "the old query of map positions alone"},
    // The conversion writes a Null price as 0 and a Null date as empty: a test or a sort key whose
    // answer for the Null was Unknown finds or sorts the row as that value, as on the new data.
    {"検索条件マスタ", 31, "SELECT * FROM B_物件 WHERE (IIf(価格 IS NULL, 0, 価格)<=3000 AND 物件分類=0) ORDER BY 物件番号",
     "a price up to a bound finds the Null prices that arrive as 0"},
    {"検索条件マスタ", 51, "select * from B_物件 where 物件分類<=1 and IIf(価格 IS NULL, 0, 価格)<3000",
     "a price below a bound finds the Null prices that arrive as 0"},
    {"検索条件マスタ", 69, "SELECT TOP 5 * FROM B_物件 WHERE 物件分類=0 ORDER BY IIf(価格 IS NULL, 0, 価格) DESC, 物件番号",
     "TOP sorts a Null price as the 0 it arrives as"},
    {"固定キーマスタ", 6,
     "SELECT TOP 4 * FROM B_物件 WHERE 物件分類=0 ORDER BY IIf(登録日 IS NULL, '', Trim(登録日)) DESC, 物件番号",
     "TOP sorts a Null registration date as the empty text it arrives as"},
    {"ルールマスタ", 3, "", "a rule on the old property table"},
    {"ルールマスタ", 9, "", "a rule on the old property table"},
    // The originals find a wish that lies inside the searched range or beyond one bound of it.
    {"検索条件マスタ", 13, WishedYield("", "5", "8"), WishedYieldMeets},
    {"検索条件マスタ", 18, WishedYield("", "5", "8"), WishedYieldMeets},
    {"ルールマスタ", 1, WishedYield("", "5", "8"), WishedYieldMeets},
    {"検索条件マスタ", 14, WishedYield("", "6.5", ""), WishedYieldMeets},
    {"検索条件マスタ", 67, WishedYield("", "6", ""), WishedYieldMeets},
    {"検索条件マスタ", 15, WishedYield("", "", "9"), WishedYieldMeets},
    {"ルールマスタ", 4, WishedYield("顧客種別<>1 AND ", "", "9"), WishedYieldMeets},
    {"検索条件マスタ", 16, WishedBuildingDate, WishedDateHolds},
    {"ルールマスタ", 2, WishedBuildingDate, WishedDateHolds},
};

// Customers whose wishes set one yield bound or both, one building-date bound or both, on the bounds
// that the stored searches name and past them, a wish without a property kind, and one customer of
// kind 1 and one of kind 2.
const char* const WishingCustomers[] = {
    "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (41, 0, '下限のみ ')",
    "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (57, 0, NULL)",
    "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (77, 0, '種別なし')",
    "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (203, 0, ' 範囲')",
    "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (315, 0, '上限のみ')",
    "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (1004, 1, '業者')",
    "INSERT INTO 顧客マスタ (顧客番号, 顧客種別, 氏名) VALUES (99001, 2, '法人')",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 利回りmin, 利回りmax) VALUES (41, 1, 0, 8, 0)",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 築年月min, 築年月max) VALUES (41, 3, 1, '2005/04', NULL)",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 利回りmin, 利回りmax) VALUES (57, 1, 2, 0, 5)",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 築年月min, 築年月max) VALUES (57, 2, 0, NULL, '2005/04')",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 利回りmin, 利回りmax) VALUES (77, 1, NULL, 6, 7)",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 利回りmin, 利回りmax) VALUES (203, 1, 3, 3.5, 4.5)",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 築年月min, 築年月max) VALUES (203, 2, 0, '2005/04', '2005/04')",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 利回りmin, 利回りmax) VALUES (203, 4, 2, 8, 9)",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 築年月min, 築年月max) VALUES (315, 1, 0, '', '2004/12')",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 利回りmin, 利回りmax) VALUES (315, 2, 0, 0, 10)",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 利回りmin, 利回りmax) VALUES (1004, 1, 4, 8.5, 12)",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 築年月min, 築年月max) VALUES (1004, 2, 0, '2006/01', '')",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 利回りmin, 利回りmax) VALUES (99001, 1, 0, 9.5, 0)",
    "INSERT INTO B_顧客希望管理 (顧客番号, 希望番号, 物件種別, 築年月min, 築年月max) VALUES (99001, 2, 1, '', '2007/03 ')",
};

// After a whole master-data run, every stored search, fixed key and rule finds in the new database
// the properties (or customers) its original found in the old one, but where the conversion
// changes the meaning on purpose; one it cannot carry over is kept as stored and named in the report.
TEST_F(MasterPart, ConvertedSearchesFindWhatTheOriginalsFound) {
    Change(OldMain(), {std::begin(WishingCustomers), std::end(WishingCustomers)});
    ASSERT_TRUE(RunMasterPart()) << cFastAddStringEx::Report().Text();
    const std::string report = cFastAddStringEx::Report().Text();
    auto oldDb = Open(OldMain());
    auto newDb = Open(NewMain());
    const auto found = [](jet::Database& db, const std::string& sql, const std::string& key) {
        std::set<std::string> numbers;
        auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) numbers.insert(rs->Fields(key).Value().text());
        rs->Close();
        return numbers;
    };
    // Properties without a classification and customers the conversion leaves out are not searched for.
    const std::set<std::string> properties = found(*newDb, "SELECT 物件番号 FROM B_取扱物件 UNION SELECT 物件番号 FROM B_不要物件", "物件番号");
    const std::set<std::string> customers = found(*newDb, "SELECT 顧客番号 FROM 顧客マスタ", "顧客番号");
    const auto limited = [](const std::set<std::string>& numbers, const std::set<std::string>& converted) {
        std::set<std::string> kept;
        std::set_intersection(numbers.begin(), numbers.end(), converted.begin(), converted.end(), std::inserter(kept, kept.end()));
        return kept;
    };

    struct Family {
        const char* base;
        const char* number;
        const char* sql;
    };
    int compared = 0;
    cDbUtilities utilities;
    for (const Family& family : {Family{"検索条件マスタ", "番号", "検索SQL"}, Family{"固定キーマスタ", "オートNo", "固定キー定義"},
                                 Family{"ルールマスタ", "ルールNo", "対象SQL"}}) {
        for (const std::string& table : utilities.GetNumberedTables(*oldDb, family.base)) {
            const std::vector<std::string> named = KeptSearchNumbers(report, table);
            const std::set<std::string> reported(named.begin(), named.end());
            // The members of a family hold copies of the base table's searches.
            const std::string base = family.base;
            const std::string query = "SELECT " + std::string(family.number) + ", " + family.sql + " FROM " + table;
            std::map<int, std::string> converted;
            auto rs = newDb->OpenRecordset(query, jet::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext()) converted[rs->Fields(0).Value().toLong()] = rs->Fields(1).Value().text();
            rs->Close();
            rs = oldDb->OpenRecordset(query, jet::dbOpenSnapshot);
            for (; !rs->Eof(); rs->MoveNext()) {
                const int number = rs->Fields(0).Value().toLong();
                const std::string original = rs->Fields(1).Value().text();
                SCOPED_TRACE(table + " " + std::to_string(number) + ": " + original + "\n→ " + converted[number]);
                if (original.empty()) continue;
                const auto change = std::find_if(std::begin(ChangedSearches), std::end(ChangedSearches), [&](const Changed& c) {
                    return c.number == number && base == c.table;
                });
                const bool expectReported = change != std::end(ChangedSearches) && change->expected.empty();
                EXPECT_EQ(reported.count(std::to_string(number)) > 0, expectReported) << report;
                if (expectReported) {
                    EXPECT_EQ(converted[number], original);
                    continue;
                }
                const bool customer = original.find("顧客マスタ") != std::string::npos;
                const std::string key = customer ? "顧客番号" : "物件番号";
                const std::string expected = change != std::end(ChangedSearches) ? change->expected : original;
                std::set<std::string> before, after;
                try {
                    before = limited(found(*oldDb, expected, key), customer ? customers : properties);
                    after = found(*newDb, converted[number], key);
                } catch (const vb::VbError& e) {
                    ADD_FAILURE() << e.Description();
                    continue;
                }
                EXPECT_EQ(after, before) << (change != std::end(ChangedSearches) ? change->why : "");
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 40);
}

TEST_F(MasterPart, ConvertsTheMailDatabaseAfterTheMasterDataAndAgainWithoutDoubles) {
    const std::string oldMail = folder / (std::string("old/") + InstallationGenerator::kOldMailDb);
    ASSERT_TRUE(RunMasterPart("1010")) << cFastAddStringEx::Report().Text();
    ASSERT_TRUE(RunMasterPart("0010")) << cFastAddStringEx::Report().Text();
    // No error block but the one of the pictures without a slot.
    const std::string report = cFastAddStringEx::Report().Text();
    EXPECT_EQ(report.rfind("【Err.Number】"), report.find("【Err.Number】")) << report;
    EXPECT_NE(report.find(UnplacedPictures), std::string::npos) << report;

    auto oldDb = Open(oldMail);
    cDbUtilities utilities;
    for (const char* base : {"メールフォルダ", "メッセージIDマスタ", "仕訳マスタ"}) {
        const auto members = utilities.GetNumberedTables(*oldDb, base);
        ASSERT_GE(members.size(), 2u) << base;
        for (const std::string& member : members)
            EXPECT_EQ(Rows(NewMail(), "SELECT COUNT(*) FROM " + member), Rows(oldMail, "SELECT COUNT(*) FROM " + member)) << member;
    }
    oldDb->Close();
    EXPECT_EQ(Rows(NewMail(), "SELECT アカウントID, パスワード FROM メールアカウントマスタ ORDER BY アカウントID"),
              Rows(oldMail, "SELECT アカウントID, パスワード FROM メールアカウントマスタ ORDER BY アカウントID"));
    EXPECT_EQ(Rows(NewMail(), "SELECT メッセージID, 差出人, 差出人アドレス FROM メッセージIDマスタ ORDER BY メッセージID"),
              [&] {
                  std::vector<std::string> rows;
                  for (const auto& row : Rows(oldMail, "SELECT メッセージID, 差出人, 差出人 FROM メッセージIDマスタ ORDER BY メッセージID", true))
                      rows.push_back(row);
                  return rows;
              }());
    for (const char* table : {"迷惑メールマスタ", "DL禁止マスタ"})
        EXPECT_EQ(Rows(NewMail(), "SELECT * FROM " + std::string(table) + " ORDER BY ID"),
                  Rows(oldMail, "SELECT * FROM " + std::string(table) + " ORDER BY ID", true))
            << table;
}

}  // namespace
