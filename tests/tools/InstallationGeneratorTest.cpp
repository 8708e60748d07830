#include "InstallationGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "build_settings.h"
#include "common/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/PathResolver.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Field.h"
#include "platform/jet/TableDef.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace installgen {
namespace {

namespace fs = std::filesystem;
using Generator = InstallationGenerator;

std::shared_ptr<jet::Database> Open(const std::string& path, const std::string& password) {
    return jet::DBEngine::Instance().OpenDatabase(path, false, true, password.empty() ? "" : ";pwd=" + password);
}

long Count(jet::Database& db, const std::string& sql) {
    auto rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
    return rs->Fields(0).Value().toLong();
}

std::set<std::string> TableNames(jet::Database& db) {
    std::set<std::string> names;
    for (auto& table : db.TableDefs())
        if ((table.Attributes() & jet::dbSystemObject) == 0) names.insert(table.Name());
    return names;
}

// Name, type and size of every field, in order.
std::vector<std::string> Layout(jet::Database& db, const std::string& table) {
    std::vector<std::string> fields;
    for (auto& f : db.TableDefs().Item(table).Fields())
        fields.push_back(f.Name() + ":" + std::to_string(f.Type()) + ":" + std::to_string(f.Size()));
    return fields;
}

// Relative paths of the files below a folder, with their bytes and times.
std::map<std::string, std::pair<std::string, std::int64_t>> Files(const std::string& root, bool withDatabases) {
    std::map<std::string, std::pair<std::string, std::int64_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        if (!withDatabases && path.ends_with(".mdb")) continue;
        files[path.substr(root.size() + 1)] = {fsys::ReadFile(path), fsys::LastWriteTime(path)};
    }
    return files;
}

// One old installation and one new program folder, generated once for the whole suite.
class GeneratedInstallations : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<testutil::TempFolder>();
        summary_ = Generator(1).WriteOld(*folder_ / "old");
        Generator(1).WriteNew(*folder_ / "new");
    }
    static void TearDownTestSuite() { folder_.reset(); }

    static std::string Old(const std::string& relative) { return *folder_ / ("old/" + relative); }
    static std::string New(const std::string& relative) { return *folder_ / ("new/" + relative); }
    static std::shared_ptr<jet::Database> OldMain() { return Open(Old(Generator::kOldMainDb), build_settings::kPasswordV6); }
    static std::shared_ptr<jet::Database> NewMain() { return Open(New(Generator::kNewMainDb), build_settings::kPasswordV7); }
    static std::shared_ptr<jet::Database> OldMail() { return Open(Old(Generator::kOldMailDb), build_settings::kPasswordV6); }
    static std::shared_ptr<jet::Database> NewMail() { return Open(New(Generator::kNewMailDb), build_settings::kPasswordV7); }
    // The old and the new database of a field of the main (or the mail) database.
    static std::pair<std::shared_ptr<jet::Database>, std::shared_ptr<jet::Database>> Versions(bool mail) {
        return mail ? std::pair{OldMail(), NewMail()} : std::pair{OldMain(), NewMain()};
    }

    static std::unique_ptr<testutil::TempFolder> folder_;
    static Generator::OldSummary summary_;
};

std::unique_ptr<testutil::TempFolder> GeneratedInstallations::folder_;
Generator::OldSummary GeneratedInstallations::summary_;

TEST_F(GeneratedInstallations, DatabasesOpenWithTheirGenerationsPassword) {
    struct Case {
        std::string path;
        std::string right, wrong;
    };
    for (const Case& c : {Case{Old(Generator::kOldMainDb), build_settings::kPasswordV6, build_settings::kPasswordV7},
                          Case{Old(Generator::kOldMailDb), build_settings::kPasswordV6, build_settings::kPasswordV11},
                          Case{New(Generator::kNewMainDb), build_settings::kPasswordV7, build_settings::kPasswordV6},
                          Case{New(Generator::kNewMailDb), build_settings::kPasswordV7, ""}}) {
        EXPECT_NO_THROW(Open(c.path, c.right)->Close()) << c.path;
        try {
            Open(c.path, c.wrong);
            ADD_FAILURE() << c.path << " opened with a wrong password";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), jet::errors::BadPassword) << c.path;
        }
    }
    EXPECT_NO_THROW(Open(New(Generator::kConvertDb), "")->Close());
}

// The tables of the conversion's fixed list, in both versions (the property tables aside).
const std::vector<std::string> kSharedMainTables = {
    "共通定義マスタ", "B_種別マスタ", "特選マスタ", "特色マスタ", "エリアマスタ", "沿線マスタ", "駅名マスタ", "エリア駅",
    "B_間取マスタ", "検索条件マスタ", "検索条件グループマスタ", "固定キーマスタ", "アクションマスタ", "ルールマスタ",
    "ランクマスタ", "価格履歴マスタ", "物件分類変更履歴", "顧客マスタ", "B_顧客希望管理", "移行履歴", "送信済みリスト",
    "スケジュールマスタ", "スケジュール管理", "接客状況マスタ", "帯送信用雛型説明マスタ", "業者マスタ", "口座番号マスタ",
    "データパスマスタ", "客付ダウンロードマスタ", "業者FAXリスト", "一覧表マスタ", "履歴マスタ", "図面マスタ",
    "評価条件マスタ", "評価点マスタ", "駅別一覧表示マスタ", "詳細画面表示マスタ", "HP追加タグマスタ", "雛形署名マスタ",
    "雛形説明マスタ", "重複処理マスタ", "緯度経度マスタ", "オプション機能マスタ", "郵便番号", "郵便番号_顧客", "物件削除履歴",
    "Category", "Recommend", "Trait", "SearchConditions", "SearchSet", "ルールシナリオ", "ステップ認証マスタ",
    "ステップメール区分マスタ", "シナリオマスタ", "シナリオ区分マスタ", "ステップマスタ", "ステップ原稿マスタ",
    "配信顧客リスト", "配信予定リスト", "配信履歴リスト", "管理者マスタ", "画像マスタ", "VPN共通定義マスタ",
    "VPN管理者マスタ", "VPNマスタ", "棟マスタ", "棟物件", "棟削除履歴", "お勧め一覧", "削除履歴マスタ",
    "ワークエリアマスタ", "ワーク駅名マスタ", "B_抜取表", "重複チェックリスト", "レインズ上書きマスタ"};
const std::vector<std::string> kMailTables = {"メールアカウントマスタ", "メールフォルダ", "メッセージIDマスタ",
                                              "仕訳マスタ", "迷惑メールマスタ", "DL禁止マスタ"};

TEST_F(GeneratedInstallations, BothVersionsHoldTheTablesOfTheConversion) {
    const auto oldTables = TableNames(*OldMain());
    const auto newTables = TableNames(*NewMain());
    for (const auto& table : kSharedMainTables) {
        EXPECT_TRUE(oldTables.count(table)) << "old " << table;
        EXPECT_TRUE(newTables.count(table)) << "new " << table;
    }
    for (const char* table : {"B_物件", "B_物件接道", "諸費用マスタ"}) {
        EXPECT_TRUE(oldTables.count(table)) << table;
        EXPECT_FALSE(newTables.count(table)) << table;
    }
    for (const char* table : {"B_取扱物件", "B_不要物件", "B_取扱物件接道", "B_不要物件接道", "B_取扱物件諸費用",
                              "B_不要物件諸費用", "YOUTUBE履歴"})
        EXPECT_TRUE(newTables.count(table)) << table;
    const auto oldMail = TableNames(*OldMail());
    const auto newMail = TableNames(*NewMail());
    for (const auto& table : kMailTables) {
        EXPECT_TRUE(oldMail.count(table)) << table;
        EXPECT_TRUE(newMail.count(table)) << table;
    }
}

// A table that a generic copy moves whole must have the same fields in both versions, or the copy
// refuses it.
TEST_F(GeneratedInstallations, TablesCopiedWholeHaveTheSameFieldsInBothVersions) {
    auto oldMain = OldMain(), newMain = NewMain();
    const std::set<std::string> changedInVersion7 = {"顧客マスタ", "B_顧客希望管理", "送信済みリスト", "業者マスタ", "棟マスタ"};
    for (const auto& table : kSharedMainTables) {
        if (changedInVersion7.count(table)) continue;
        EXPECT_EQ(Layout(*oldMain, table), Layout(*newMain, table)) << table;
    }
    auto oldMail = OldMail(), newMail = NewMail();
    for (const auto& table : kMailTables) {
        if (table == "メッセージIDマスタ") continue;
        EXPECT_EQ(Layout(*oldMail, table), Layout(*newMail, table)) << table;
    }
}

// A field of the main (or the mail) database.
struct FieldOf {
    bool mail;
    const char* table;
    const char* field;
};

TEST_F(GeneratedInstallations, Version7HasTheFieldsItAdded) {
    using Case = FieldOf;
    for (const Case& c : {Case{false, "顧客マスタ", "URL"}, Case{false, "B_顧客希望管理", "築年数"},
                          Case{false, "送信済みリスト", "勤務先"}, Case{false, "送信済みリスト", "部署名"},
                          Case{false, "送信済みリスト", "現状・予想"}, Case{false, "送信済みリスト", "利回り"},
                          Case{false, "業者マスタ", "契約"}, Case{false, "棟マスタ", "棟情報更新"},
                          Case{true, "メッセージIDマスタ", "差出人アドレス"}}) {
        const auto [before, after] = Versions(c.mail);
        EXPECT_EQ(before->TableDefs().Item(c.table).Fields().Find(c.field), nullptr) << c.table << "." << c.field;
        EXPECT_NE(after->TableDefs().Item(c.table).Fields().Find(c.field), nullptr) << c.table << "." << c.field;
    }
}

// The conversion keeps the stored numbers of these fields and then moves their counters past them.
TEST_F(GeneratedInstallations, FieldsWhoseCountersTheConversionSetsCountInBothVersions) {
    using Case = FieldOf;
    auto counts = [](jet::Database& db, const Case& c) {
        return (db.TableDefs().Item(c.table).Fields().Item(c.field).Attributes() & jet::dbAutoIncrField) != 0;
    };
    for (const Case& c : {Case{false, "価格履歴マスタ", "ID"}, Case{false, "物件分類変更履歴", "ID"},
                          Case{false, "物件削除履歴", "ID"}, Case{false, "固定キーマスタ", "オートNo"},
                          Case{false, "画像マスタ", "ID"}, Case{false, "移行履歴", "ID"},
                          Case{false, "スケジュールマスタ", "スケジュールNo"}, Case{false, "接客状況マスタ", "状況No"},
                          Case{false, "帯送信用雛型説明マスタ", "ID"}, Case{false, "口座番号マスタ", "ID"},
                          Case{false, "履歴マスタ", "ID"}, Case{false, "図面マスタ", "パターン"},
                          Case{false, "評価条件マスタ", "ID"}, Case{false, "緯度経度マスタ", "ID"},
                          Case{false, "雛形説明マスタ", "ID"}, Case{false, "ルールシナリオ", "ルールシナリオID"},
                          Case{false, "ステップメール区分マスタ", "区分ID"}, Case{false, "シナリオマスタ", "シナリオID"},
                          Case{false, "ステップ原稿マスタ", "原稿ID"}, Case{false, "ステップマスタ", "ステップID"},
                          Case{false, "配信顧客リスト", "顧客リストID"}, Case{false, "配信予定リスト", "リストID"},
                          Case{false, "配信履歴リスト", "リストID"}, Case{false, "管理者マスタ", "管理ID"},
                          Case{false, "VPN共通定義マスタ", "VPNID"}, Case{false, "VPN管理者マスタ", "管理ID"},
                          Case{false, "VPNマスタ", "VPNID"}, Case{true, "メールアカウントマスタ", "アカウントID"},
                          Case{true, "迷惑メールマスタ", "ID"}, Case{true, "DL禁止マスタ", "ID"}}) {
        const auto [before, after] = Versions(c.mail);
        EXPECT_TRUE(counts(*before, c)) << "old " << c.table << "." << c.field;
        EXPECT_TRUE(counts(*after, c)) << "new " << c.table << "." << c.field;
    }
}

TEST_F(GeneratedInstallations, OldPropertiesCoverEveryClassificationAndSomeWithoutOne) {
    auto db = OldMain();
    ASSERT_EQ(summary_.classCounts.size(), 5u);
    int total = 0;
    for (int k = 0; k < 4; ++k) {
        EXPECT_GT(summary_.classCounts[k], 0);
        EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM B_物件 WHERE 物件分類=" + std::to_string(k)), summary_.classCounts[k]) << k;
        total += summary_.classCounts[k];
    }
    EXPECT_GT(summary_.classCounts[4], 0);
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM B_物件 WHERE 物件分類 IS NULL"), summary_.classCounts[4]);
    EXPECT_EQ(total + summary_.classCounts[4], summary_.properties);
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM 顧客マスタ"), summary_.customers);
}

// Rows that the conversion treats apart must be in every generated installation, whatever its size.
TEST_F(GeneratedInstallations, OldMainHoldsTheRowsTheConversionTreatsApart) {
    const std::string zeros(200, '0');
    auto db = OldMain();
    for (const char* where : {
             "棟マスタ WHERE 沿線番号<0", "棟マスタ WHERE 沿線番号 IS NULL", "棟マスタ WHERE バス=-1",
             "棟マスタ WHERE バス IS NULL", "B_物件 WHERE 沿線番号<0", "B_物件 WHERE 元付業者No<0", "B_物件 WHERE 利回り IS NULL",
             "B_物件接道 WHERE 種別 IS NULL AND 方向<>''", "B_物件接道 WHERE 物件番号 NOT IN (SELECT 物件番号 FROM B_物件)",
             "諸費用マスタ WHERE 諸費用名='' AND 諸費用額=-1", "画像マスタ WHERE 種類=2 AND 表示順=0",
             "画像マスタ WHERE 種類 NOT BETWEEN 0 AND 5", "送信済みリスト WHERE 顧客番号 NOT IN (SELECT 顧客番号 FROM 顧客マスタ)",
             "B_顧客希望管理 WHERE 現状・予想<>''"}) {
        EXPECT_GT(Count(*db, std::string("SELECT COUNT(*) FROM ") + where), 0) << where;
    }
    // A wish left at its defaults counts as empty only while the default codes are 200 "0".
    EXPECT_GT(Count(*db, "SELECT COUNT(*) FROM B_顧客希望管理 WHERE 価格min=-1 AND 特色コード='" + zeros + "' AND 特選コード='" +
                             zeros + "' AND 沿線<>''"),
              0);
}

TEST_F(GeneratedInstallations, NumberedFamiliesHaveGapsAndADecoy) {
    const auto tables = TableNames(*OldMain());
    for (const char* present : {"顧客マスタ1", "顧客マスタ3", "顧客マスタ_bak", "B_顧客希望管理1", "B_顧客希望管理3",
                                "送信済みリスト1", "送信済みリスト3", "スケジュールマスタ1", "スケジュールマスタ2",
                                "検索条件マスタ1", "検索条件マスタ3", "アクションマスタ1", "ランクマスタ1",
                                "雛形署名マスタ1", "雛形説明マスタ2"})
        EXPECT_TRUE(tables.count(present)) << present;
    for (const char* absent : {"顧客マスタ2", "送信済みリスト2", "検索条件マスタ2"}) EXPECT_FALSE(tables.count(absent)) << absent;
    const auto mail = TableNames(*OldMail());
    for (const char* present : {"メールフォルダ1", "メールフォルダ3", "メッセージIDマスタ1", "仕訳マスタ3"})
        EXPECT_TRUE(mail.count(present)) << present;
}

// The queries the conversion opens on each version name their fields through the saved queries.
TEST_F(GeneratedInstallations, SavedQueriesAnswerTheFieldsTheConversionReads) {
    std::string costs, parties, roads;
    for (int i = 1; i <= 4; ++i) {
        const auto n = std::to_string(i);
        costs += ",諸費用名" + n + ",諸費用額" + n;
        roads += ",接道種別" + n + ",位置指定" + n + ",接道方向" + n + ",幅員" + n + ",接面" + n;
    }
    for (const char* p : {"元付業者", "客付業者", "オーナー"})
        for (const char* f : {"名", "Tel", "Fax", "Email", "URL", "携帯電話"}) parties += std::string(",") + p + f;
    auto joins = [](const std::string& table, const std::string& q, const std::string& how) {
        std::string from = table, open;
        for (int i = 1; i <= 4; ++i) {
            const auto n = std::to_string(i);
            open += "(";
            from += " " + how + " JOIN " + q + "諸費用" + n + " ON " + table + ".物件番号=" + q + "諸費用" + n + ".諸費用物件番号" + n + ")";
        }
        for (int i = 1; i <= 4; ++i) {
            const auto n = std::to_string(i);
            open += "(";
            from += " " + how + " JOIN " + q + "接道" + n + " ON " + table + ".物件番号=" + q + "接道" + n + ".接道物件番号" + n + ")";
        }
        open += "((";
        from += " LEFT JOIN Q_元付業者 ON " + table + ".元付業者No=Q_元付業者.元付業者番号)";
        from += " LEFT JOIN Q_客付業者 ON " + table + ".客付業者No=Q_客付業者.客付業者番号)";
        from += " LEFT JOIN Q_オーナー ON " + table + ".オーナーNo=Q_オーナー.オーナー番号";
        return " FROM " + open + from;
    };
    struct Case {
        std::shared_ptr<jet::Database> db;
        std::string table, prefix;
        int fields;
    };
    // Version 6: the property table and 46 joined fields; version 7: the 142 fields of each
    // property table and the same 46, the 188 columns of the property grids.
    for (const Case& c : {Case{OldMain(), "B_物件", "Q_", 176}, Case{NewMain(), "B_取扱物件", "Q_取扱物件", 188},
                          Case{NewMain(), "B_不要物件", "Q_不要物件", 188}}) {
        const std::string sql = "SELECT " + c.table + ".*" + costs + parties + roads +
                                joins(c.table, c.prefix, "LEFT") + " WHERE " + c.table + ".物件番号=0";
        auto rs = c.db->OpenRecordset(sql, jet::dbOpenSnapshot);
        EXPECT_EQ(rs->Fields().Count(), c.fields) << c.table;
    }
    auto oldDb = OldMain();
    for (const char* view : {"Q_物件緯度経度", "Q_価格履歴"})
        EXPECT_GT(oldDb->OpenRecordset(view, jet::dbOpenSnapshot)->Fields().Count(), 1) << view;
}

// The agent lists count each agent's properties per classification through derived tables.
TEST_F(GeneratedInstallations, AgentListsCountPropertiesPerClassification) {
    auto counted = [](const std::string& table, int classification, const std::string& name) {
        return "[SELECT " + table + ".元付業者No,COUNT(" + table + ".元付業者No) AS " + name + " FROM " + table +
               " WHERE " + table + ".物件分類=" + std::to_string(classification) + " GROUP BY " + table + ".元付業者No]. AS B_" + name;
    };
    auto query = [&](const std::string& current, const std::string& closed) {
        return "SELECT 業者マスタ.*,B_通常.通常,B_商談中.商談中,B_成約.成約,B_売止め.売止め FROM (((業者マスタ LEFT JOIN " +
               counted(closed, 1, "商談中") + " ON 業者マスタ.業者No=B_商談中.元付業者No) LEFT JOIN " +
               counted(closed, 2, "成約") + " ON 業者マスタ.業者No=B_成約.元付業者No) LEFT JOIN " +
               counted(closed, 3, "売止め") + " ON 業者マスタ.業者No=B_売止め.元付業者No) LEFT JOIN " +
               counted(current, 0, "通常") + " ON 業者マスタ.業者No=B_通常.元付業者No";
    };
    auto oldDb = OldMain();
    auto rs = oldDb->OpenRecordset(query("B_物件", "B_物件"), jet::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields().Count(), 24 + 4);
    long normal = 0;
    for (; !rs->Eof(); rs->MoveNext()) normal += rs->Fields("通常").Value().IsNull() ? 0 : rs->Fields("通常").Value().toLong();
    EXPECT_GT(normal, 0);
    EXPECT_EQ(NewMain()->OpenRecordset(query("B_取扱物件", "B_不要物件") + " WHERE 業者No=0", jet::dbOpenSnapshot)->Fields().Count(),
              25 + 4);
}

TEST_F(GeneratedInstallations, StoredSearchesAreInTheOldForm) {
    auto db = OldMain();
    int customer = 0, property = 0;
    for (auto rs = db->OpenRecordset("SELECT 物件モード, 検索SQL FROM 検索条件マスタ", jet::dbOpenSnapshot); !rs->Eof(); rs->MoveNext()) {
        const auto mode = rs->Fields(0).Value();
        const std::string sql = rs->Fields(1).Value().text();
        if (sql.empty()) continue;
        if (!mode.IsNull() && !mode.toBool()) {
            EXPECT_NE(sql.find("顧客マスタ"), std::string::npos) << sql;
            ++customer;
        } else {
            // The property table in any letter case, or an old query over it.
            EXPECT_TRUE(vb::InStr(sql, "B_物件", vb::vbTextCompare) > 0 || sql.find("Q_物件") != std::string::npos) << sql;
            EXPECT_EQ(sql.find("B_取扱物件"), std::string::npos) << sql;
            ++property;
        }
    }
    EXPECT_GE(customer, 5);
    EXPECT_GE(property, 10);
}

TEST_F(GeneratedInstallations, NewInstallationHoldsItsStockRows) {
    auto db = NewMain();
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM 共通定義マスタ"), 1);
    EXPECT_GT(Count(*db, "SELECT COUNT(*) FROM ランクマスタ WHERE 切替フラグ>=34"), 0);
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM 管理者マスタ WHERE HardkeyID=0"), 1);
    EXPECT_EQ(Count(*db, "SELECT COUNT(*) FROM B_取扱物件"), 0);

    auto work = Open(New(Generator::kConvertDb), "");
    auto css = work->OpenRecordset("SELECT 内容 FROM CSS WHERE ID=1", jet::dbOpenSnapshot);
    ASSERT_FALSE(css->Eof());
    EXPECT_NE(css->Fields(0).Value().text().find("interior_movie"), std::string::npos);
    auto category = work->OpenRecordset("SELECT 区分名 FROM ステップメール区分マスタ WHERE 区分ID=1", jet::dbOpenSnapshot);
    ASSERT_FALSE(category->Eof());
    EXPECT_EQ(category->Fields(0).Value().text(), build_settings::kStockSeriesCategoryName);
    // Every step joins a scenario and a manuscript of the series.
    EXPECT_EQ(Count(*work, "SELECT COUNT(*) FROM ステップマスタ WHERE シナリオID NOT IN (SELECT シナリオID FROM シナリオマスタ) "
                           "OR PC原稿ID NOT IN (SELECT 原稿ID FROM ステップ原稿マスタ)"),
              0);
    EXPECT_GT(Count(*work, "SELECT COUNT(*) FROM ステップマスタ"), 0);
}

TEST_F(GeneratedInstallations, SettingsFilesReadBackThroughTheProfileFunctions) {
    struct Case {
        std::string file, section, key, expected;
    };
    for (const Case& c : {
             Case{New("B_system/B_syscfg.ini"), "Printer", "URL", build_settings::kPrinterSampleUrl},
             Case{New("B_system/B_syscfg.ini"), "Printer", "Company", "株式会社○△□不動産"},
             Case{New("B_system/B_syscfg.ini"), "SYSTEM", "Manufacturer", build_settings::kMakerNotice},
             Case{New("B_system/B_sysinf.ini"), "IMAGE", "AgentSelect9_5", "7"},
             Case{New("B_system/find/b1.ini"), "Items", "txtChikunensu", "0"},
             // The converters name these files in another case than the old installation has them.
             Case{fsys::ResolveUnder(Old(""), "B_System\\B_SysCfg.ini"), "Area", "WalkMode", "1"},
             Case{fsys::ResolveUnder(Old(""), "b_system\\b_syshp.ini"), "Homepage", "LoanRate", "2.5"},
             Case{Old("b_system/find/b1.ini"), "Items", "txtChikunensu", "***"},
             Case{Old("b_system/b_syscfg12.ini"), "Printer", "Tel", "００－００００－００００"},
             Case{Old("b_system/b_syscfg12.ini"), "Upload", "OuterFtpCmdHpsort", "C:\\OLD\\T3TS_1\\B_TEMP\\ftp\\hpsort.txt"},
             Case{Old("b_system/B_SysCfg.ini"), "Option", "BackUpName", "C:\\Old\\B6\\b_db\\backup"},
             Case{Old("b_system/B_SysCfg.ini"), "Printer", "Address", "〒150-0001　東京都渋谷区神宮前1-2-3"},
             Case{Old("b_system/b_sysdat.ini"), "OutPutCSV", "RegulationsFile_B_物件",
                  "C:\\Old\\B6\\b_system\\output\\bukken.set"},
             Case{Old("b_system/output/bukken.set"), "Fields", "4Field", "171"},
         }) {
        EXPECT_EQ(profile::GetString(c.file, c.section, c.key, "***"), c.expected) << c.file << " " << c.key;
    }
    const std::string raw = fsys::ReadFile(New("B_system/B_syscfg.ini"));
    EXPECT_FALSE(text::IsValidUtf8(raw));  // CP932
    EXPECT_NE(raw.find("\r\n"), std::string::npos);
    EXPECT_EQ(std::regex_search(raw, std::regex("[^\r]\n")), false);
    EXPECT_TRUE(fsys::ReadFile(Old("TweetSettings.xml")).starts_with("\xEF\xBB\xBF"));
    EXPECT_FALSE(fsys::FileExists(New("conv.ini")));
    // A stock file that carried the converted marker would be skipped instead of merged into.
    for (const auto& [path, content] : Files(*folder_ / "new", false)) {
        if (!path.ends_with(".ini")) continue;
        EXPECT_EQ(profile::GetString(New(path), "Edition", "Version_B7Vn", "***"), "***") << path;
    }
}

TEST_F(GeneratedInstallations, DataFoldersHoldSmallRealFiles) {
    for (const char* file : {"b_html/option/css/content.css", "b_html/option/.htaccess", "b_html/index.html",
                             "b_jpeg/4/Thumbs.db", "b_html/THUMBS.DB", "b_jpeg/drw/plan1.jpg", "b_jpeg/35/k1001p35.jpg",
                             "zipup/a.zip", "zipup/b.txt", "b_agent/Agent_List.PDF", "b_icon/b_iclib.dll",
                             "b_output/list.csv", "b_output/flyer1.adv", "b_draw/sample.ems", "b_log/b_Ov-2013.log",
                             "b_db/GoogleCalenderDB.mdb", "b_db/StepmailLogDB.mdb", "b_mail/1.eml",
                             "b_temp/temptou/designtemplate_tk/index.html", "plugin/youtubedata/list.dat",
                             "b_sns/snsTemplate.xml", "dyn/orig/readme.txt", "dyn_srv.ini"})
        EXPECT_TRUE(fsys::FileExists(Old(file))) << file;
    for (const char* file : {"b_agent/readme.txt", "b_jpeg/photos/locked.jpg"})
        EXPECT_TRUE(fsys::GetAttributes(Old(file)) & fsys::attr::ReadOnly) << file;
    const std::string jpeg = fsys::ReadFile(Old("b_jpeg/drw/plan1.jpg"));
    EXPECT_TRUE(jpeg.starts_with("\xFF\xD8") && jpeg.ends_with("\xFF\xD9"));
    EXPECT_TRUE(fsys::ReadFile(Old("zipup/a.zip")).starts_with("PK\x03\x04"));

    const auto oldFiles = Files(*folder_ / "old", true);
    std::set<std::int64_t> times;
    for (const auto& [path, content] : oldFiles) times.insert(content.second);
    EXPECT_GT(times.size(), oldFiles.size() / 2);
    for (const auto& [path, content] : Files(*folder_ / "new", true))
        EXPECT_GT(content.second, *times.rbegin()) << "new " << path << " is not newer than the old files";
}

// Every picture file in a slot folder belongs to a property of the database and to that slot.
TEST_F(GeneratedInstallations, PictureFilesFollowTheImagePathRules) {
    auto db = OldMain();
    std::set<int> properties;
    for (auto rs = db->OpenRecordset("SELECT 物件番号 FROM B_物件", jet::dbOpenSnapshot); !rs->Eof(); rs->MoveNext())
        properties.insert(rs->Fields(0).Value().toLong());
    const std::regex slotFile(R"(^(b_html/kaiin|b_html|b_jpeg)/(\d+)/([kmtzi])(\d+)p(\d+)\.jpg$)");
    int pictures = 0;
    std::set<std::string> folders;
    for (const auto& [path, content] : Files(*folder_ / "old", false)) {
        std::smatch m;
        if (!std::regex_match(path, m, slotFile)) continue;
        ++pictures;
        folders.insert(m[1]);
        EXPECT_EQ(m[2], m[5]) << path;
        EXPECT_TRUE(properties.count(std::stoi(m[4]))) << path;
    }
    EXPECT_GT(pictures, 100);
    EXPECT_EQ(folders, (std::set<std::string>{"b_html", "b_html/kaiin", "b_jpeg"}));
}

TEST(InstallationGenerator, SameSizeGivesTheSameFilesAndLargerSizesMoreRows) {
    testutil::TempFolder folder;
    const auto first = Generator(1).WriteOld(folder / "a");
    const auto second = Generator(1).WriteOld(folder / "b");
    EXPECT_EQ(first.classCounts, second.classCounts);
    EXPECT_EQ(Files(folder / "a", false), Files(folder / "b", false));
    auto a = Open(folder / ("a/" + std::string(Generator::kOldMainDb)), build_settings::kPasswordV6);
    auto b = Open(folder / ("b/" + std::string(Generator::kOldMainDb)), build_settings::kPasswordV6);
    for (const auto& table : TableNames(*a))
        EXPECT_EQ(Count(*a, "SELECT COUNT(*) FROM " + table), Count(*b, "SELECT COUNT(*) FROM " + table)) << table;

    const auto larger = Generator(2).WriteOld(folder / "c");
    EXPECT_EQ(larger.properties, 2 * first.properties);
    EXPECT_EQ(larger.customers, 2 * first.customers);
}

TEST(InstallationGenerator, OlderGenerationDatabasesOpenWithTheirPasswords) {
    testutil::TempFolder folder;
    Generator().WriteOlderGeneration(folder.path());
    EXPECT_NO_THROW(Open(folder / "B_db/B_orvaneJ.mdb", build_settings::kPasswordV11)->Close());
    EXPECT_NO_THROW(Open(folder / "B_db/B_orvaneJ_Mail.mdb", build_settings::kPasswordV11)->Close());
    EXPECT_NO_THROW(Open(folder / "B_db/B_orvaneK.mdb", build_settings::kPasswordV6)->Close());
    EXPECT_NO_THROW(Open(folder / "B_db/B_orvaneK_Mail.mdb", build_settings::kPasswordV6)->Close());
}

}  // namespace
}  // namespace installgen
