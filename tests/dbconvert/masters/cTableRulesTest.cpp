// The table of tables: the run's field-by-field copies and the judge of stored searches read the
// same rules, for every old table so copied; the saved queries of the old schema lead to the tables
// behind them.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>

#include "DataFiles.h"
#include "DatabaseBuilder.h"
#include "SchemaFixture.h"
#include "common/TempFolder.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "dbconvert/masters/cTableRules.h"
#include "framework/cDbUtilities.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/jet/Constants.h"
#include "platform/jet/TableDef.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

// Every old table that a run writes field by field (of a numbered family, the base), with the new
// table its rules write, by the converter that copies it, and whether the new table keeps rows of its
// own: the others are emptied and take every old row once, or every one but those that hold nothing.
struct Copied {
    const char* old;
    const char* written;
    bool mail = false;
    bool ownRows = false;
};
const Copied CopiedFieldByField[] = {
    {"B_物件", "B_取扱物件"},                            // Do物件, also into B_不要物件
    {"B_物件接道", "B_取扱物件接道"},                    // Do物件接道, also into B_不要物件接道
    {"諸費用マスタ", "B_取扱物件諸費用"},                // Do諸費用, also into B_不要物件諸費用
    {"画像マスタ", "画像マスタ"},                        // Do画像マスタ
    {"棟マスタ", "棟マスタ"},                            // Do棟マスタ
    {"棟物件", "棟物件"},                                // Do棟物件
    {"検索条件マスタ", "検索条件マスタ"},                // Do検索条件
    {"固定キーマスタ", "固定キーマスタ"},                // Do固定キー
    {"ルールマスタ", "ルールマスタ"},                    // Doルール
    {"ランクマスタ", "ランクマスタ", false, true},       // Doランク: the installation's ranks stay
    {"業者マスタ", "業者マスタ"},                        // Do業者
    {"顧客マスタ", "顧客マスタ"},                        // Do顧客
    {"B_顧客希望管理", "B_顧客希望管理"},                // Do顧客希望
    {"送信済みリスト", "送信済みリスト"},                // Do送信済み
    {"雛形署名マスタ", "雛形署名マスタ"},                // Do雛型署名: a new member made with rows, then emptied
    {"シナリオマスタ", "シナリオマスタ"},                // Doシナリオ
    {"ステップ原稿マスタ", "ステップ原稿マスタ"},        // Doステップ原稿
    {"配信顧客リスト", "配信顧客リスト"},                // Do配信顧客
    {"VPN共通定義マスタ", "VPN共通定義マスタ", false, true},  // DoVPN共通定義, in the multi-shop edition only
    {"メールフォルダ", "メールフォルダ", true},          // Doメールフォルダ
    {"メッセージIDマスタ", "メッセージIDマスタ", true, true},  // DoメールID: added to the new ones
    {"仕訳マスタ", "仕訳マスタ", true, true},            // Do仕訳ルール: added to the new ones
};

class Judge : public cB13DbConvertCore {
public:
    using cB13DbConvertCore::CustSearchQueryFixWithReason;
};

// Built without an old database, the judge is told that it holds every table a search names but the
// ones an older installation lacks: the option functions and the administrators, whose converters
// copy nothing then, and the first member of the template descriptions, which the run makes from the
// new installation's base table.
bool HeldByTheOldDatabase(std::string_view table) {
    for (const char* lacking : {"オプション機能マスタ", "管理者マスタ", "雛形説明マスタ1"})
        if (vb::StrComp(table, lacking, vb::vbTextCompare) == 0) return false;
    return true;
}

bool HasField(jet::Database& db, const std::string& table, const std::string& field) {
    return cB13DbConvertCore::FieldExistsInTable(db, table, field);
}

TEST(TableRules, TheJudgeKnowsEveryTableTheRunCopiesFieldByField) {
    std::map<std::string, const Copied*> listed;
    for (const Copied& c : CopiedFieldByField) {
        listed[c.old] = &c;
        EXPECT_NE(cB13DbConvertCore::FieldRulesOf(c.old), nullptr) << c.old;
    }
    // The table of tables gives rules to no table that no run copies field by field, each in its
    // database and marked where its new rows are not the old ones one for one; the judge reads the
    // copy's rules, but where a fix changes the field after the copy.
    for (const cTableRules::Table& t : cTableRules::Tables()) {
        if (!t.rules) continue;
        const auto copied = listed.find(std::string(t.name));
        ASSERT_NE(copied, listed.end()) << t.name;
        EXPECT_EQ(copied->second->mail, t.mail) << t.name;
        EXPECT_EQ(copied->second->ownRows, t.keepsItsOwnRows) << t.name;
        EXPECT_FALSE(t.Whole()) << t.name;
        if (t.changedAfter.empty()) EXPECT_EQ(cB13DbConvertCore::FieldRulesOf(t.name), &t.rules()) << t.name;
    }
}

// A database of the installations' layouts, written from the schema scripts into the folder.
std::shared_ptr<jet::Database> Built(const testutil::TempFolder& folder, const char* file, std::initializer_list<const char*> scripts) {
    installgen::DatabaseBuilder db(folder / file, "");
    for (const char* script : scripts) db.Run(script);
    db.Close();
    return jet::DBEngine::Instance().OpenDatabase(folder / file);
}

// The Jet type codes of the old schema's fields that the whole copy writes as texts.
bool IsText(const jet::Field& f) { return f.Type() == jet::dbText || f.Type() == jet::dbMemo; }

// Every table of the old main and mail databases is declared once, in its database, and nothing
// else is; a table copied whole states every old field, in the old order, as the copy writes it: a
// text trimmed with a Null as '' (but the one copied as stored), a Yes/No field its Null as False
// whatever its default, another field with a default its Null as the default, the rest as stored.
TEST(TableRules, EveryTableOfTheOldDatabasesIsDeclaredAndEachWholeCopyFieldByItsType) {
    const testutil::TempFolder folder;
    const auto oldMain = Built(folder, "old.mdb", {"schema/main_common.sql", "schema/stepmail.sql", "schema/v6/main.sql"});
    const auto oldMail = Built(folder, "oldmail.mdb", {"schema/mail_common.sql"});
    std::map<std::string, bool> old;  // table, of the mail database
    for (const auto& [db, mail] : {std::pair{oldMain, false}, std::pair{oldMail, true}})
        for (const jet::TableDef& td : db->TableDefs())
            if (cDbUtilities::TableExists(*db, td.Name())) old[td.Name()] = mail;
    ASSERT_GT(old.size(), 80u);
    std::map<std::string, int> declared;
    for (const cTableRules::Table& t : cTableRules::Tables()) {
        const std::string name(t.name);
        ++declared[name];
        const auto found = old.find(name);
        ASSERT_NE(found, old.end()) << name << " is no table of the old databases";
        EXPECT_EQ(t.mail, found->second) << name;
        EXPECT_FALSE(t.rules && t.Whole()) << name;
        if (!t.Whole()) continue;
        std::vector<std::string> expected;
        for (const jet::Field& f : (t.mail ? *oldMail : *oldMain).TableDefs()(name).Fields()) {
            std::string def = f.Type() == jet::dbBoolean ? "0" : f.DefaultValue();
            const bool stored = f.Name() == t.stored;
            expected.push_back(f.Name() + (IsText(f) && !stored ? "=''" : f.Type() == jet::dbDate || def.empty() || stored ? "" : "=" + def));
        }
        std::vector<std::string> layout;
        for (const std::string& item : vb::Split(t.layout, ",")) layout.push_back(vb::Trim(item));
        EXPECT_EQ(layout, expected) << name;
    }
    for (const auto& [name, mail] : old) EXPECT_EQ(declared[name], 1) << name;
    for (const auto& db : {oldMain, oldMail}) db->Close();
}

// Each declared rule reads a field the old table has and writes one the new table has: the
// declaration is the one the copy of the generated installations' layouts runs by.
TEST(TableRules, DeclaredRulesReadTheOldTableAndWriteTheNew) {
    const testutil::TempFolder folder;
    const auto oldMain = Built(folder, "old.mdb", {"schema/main_common.sql", "schema/stepmail.sql", "schema/v6/main.sql"});
    const auto newMain = Built(folder, "new.mdb", {"schema/main_common.sql", "schema/stepmail.sql", "schema/v7/main.sql"});
    const auto oldMail = Built(folder, "oldmail.mdb", {"schema/mail_common.sql"});
    const auto newMail = Built(folder, "newmail.mdb", {"schema/mail_common.sql", "schema/v7/mail.sql"});
    for (const Copied& c : CopiedFieldByField) {
        const std::vector<cFieldRule>* rules = cB13DbConvertCore::FieldRulesOf(c.old);
        ASSERT_NE(rules, nullptr) << c.old;
        jet::Database& from = c.mail ? *oldMail : *oldMain;
        jet::Database& to = c.mail ? *newMail : *newMain;
        for (const cFieldRule& rule : *rules) {
            EXPECT_TRUE(rule.Source().empty() || HasField(from, c.old, rule.Source())) << c.old << "." << rule.Source();
            EXPECT_TRUE(HasField(to, c.written, rule.Target())) << c.written << "." << rule.Target();
        }
        // The fields declared to hold no Null are those the old table requires, a family member's alike.
        for (const jet::Field& f : from.TableDefs()(c.old).Fields()) {
            EXPECT_EQ(cTableRules::HoldsNoNull(c.old, f.Name()), f.Required()) << c.old << "." << f.Name();
            if (cTableRules::TableOf(c.old)->family)
                EXPECT_EQ(cTableRules::HoldsNoNull(std::string(c.old) + "2", f.Name()), f.Required()) << c.old << "." << f.Name();
        }
    }
    for (const auto& db : {oldMain, newMain, oldMail, newMail}) db->Close();
}

// Whether two values are the same as a search compares them: Null with Null, texts as texts, numbers
// (a Yes/No value included) as numbers.
bool Same(const vb::Variant& a, const vb::Variant& b) {
    if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
    if (a.IsString() || b.IsString()) return a.IsString() && b.IsString() && a.text() == b.text();
    return a.toDouble() == b.toDouble();
}

class WholeCopies : public SchemaFixture {};

// The copy of each table of the main database declared as copied whole writes what the declaration
// says of every field, the judge's rules: a row of Nulls (the required fields aside), each read as the
// Null the old table holds, and a row of texts with blanks at both ends.
TEST_F(WholeCopies, WriteWhatTheirDeclarationSays) {
    int copied = 0;
    for (const cTableRules::Table& t : cTableRules::Tables()) {
        if (!t.Whole() || t.mail) continue;
        const std::string name(t.name);
        const std::vector<cFieldRule>& rules = *cTableRules::Of(name);
        for (const bool nulls : {true, false}) {
            old6->Execute("DELETE FROM " + name);
            std::map<std::string, std::string> values;
            for (const jet::Field& f : old6->TableDefs()(name).Fields()) {
                if (f.Attributes() & jet::dbAutoIncrField) continue;
                const bool text = IsText(f);
                if (nulls && !f.Required()) values[f.Name()] = "NULL";
                else if (text) values[f.Name()] = f.Type() == jet::dbText && f.Size() < 3 ? "'x'" : "' x '";
                else values[f.Name()] = f.Type() == jet::dbDate ? "#2020/01/02#" : "7";
            }
            Insert(*old6, name, values);
            ASSERT_TRUE(core.CopyGeneric(name, {})) << name << "\n" << Report() << Log();
            const auto from = old6->OpenRecordset("SELECT * FROM " + name);
            const auto to = new7->OpenRecordset("SELECT * FROM " + name);
            ASSERT_FALSE(to->Eof()) << name;
            for (const cFieldRule& rule : rules) {
                if (rule.Source().empty()) continue;  // a field a fix changes after the copy
                // The engine reads a Null of a Yes/No field as False; a search of the old table sees it Null.
                const bool null = values.count(rule.Source()) && values.at(rule.Source()) == "NULL";
                const vb::Variant before = null ? vb::Variant(vb::Null) : from->Fields(rule.Source()).Value();
                EXPECT_TRUE(Same(rule.Convert(before), to->Fields(rule.Target()).Value()))
                    << name << "." << rule.Target() << ": " << before.text() << " -> " << to->Fields(rule.Target()).Value().text();
            }
            from->Close();
            to->Close();
        }
        ++copied;
    }
    EXPECT_GT(copied, 50);
}

// A member of a numbered family (the base and one to three digits) is judged by its base's rules,
// in any letter case; anything else is not a member.
TEST(TableRules, NumberedMembersAndLetterCaseTakeTheBasesRules) {
    const struct {
        const char* table;
        const char* base;  // nullptr: not written field by field
    } cases[] = {
        {"顧客マスタ2", "顧客マスタ"},           {"ルールマスタ12", "ルールマスタ"},
        {"B_顧客希望管理123", "B_顧客希望管理"}, {"b_物件", "B_物件"},
        {"vpn共通定義マスタ", "VPN共通定義マスタ"}, {"メールフォルダ7", "メールフォルダ"},
        {"b_顧客希望管理4", "B_顧客希望管理"},   {"顧客マスタ1234", nullptr},
        {"顧客マスタ2a", nullptr},               {"顧客マスタ_2", nullptr},
        {"顧客", nullptr},                       {"Q_接道1", nullptr},
        // Only a family's members are its base's; a table the run does not convert has no rules.
        {"B_物件1", nullptr},                    {"スケジュールマスタ3", "スケジュールマスタ"},
        {"帯送信用雛型説明マスタ3", nullptr},    {"シナリオ区分マスタ", nullptr},
        {"共通定義マスタ", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cB13DbConvertCore::FieldRulesOf(c.table), c.base ? cB13DbConvertCore::FieldRulesOf(c.base) : nullptr)
            << c.table;
    // Only a per-user family's members are made by the run from their base.
    for (const auto& [table, family] : {std::pair{"顧客マスタ12", "顧客マスタ"}, std::pair{"b_顧客希望管理3", "B_顧客希望管理"},
                                        std::pair{"送信済みリスト1", "送信済みリスト"}, std::pair{"顧客マスタ", ""},
                                        std::pair{"B_物件1", ""}, std::pair{"顧客マスタ1234", ""}})
        EXPECT_EQ(cTableRules::FamilyOf(table), family) << table;
}

// A customer search is judged by the rules of the customer table it names, a member's included: a
// Null that the copy writes as "" no longer answers IS NULL. One that reads the ranks is kept.
TEST(TableRules, CustomerSearchesAreJudgedByTheCustomerRules) {
    const struct {
        const char* sql;
        bool kept;
    } cases[] = {
        {"SELECT 顧客番号 FROM 顧客マスタ WHERE 担当者 IS NULL", true},
        {"SELECT 顧客番号 FROM 顧客マスタ3 WHERE 担当者 IS NULL", true},
        {"SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号=5", false},
        // A wished code arrives trimmed and padded: a pattern of its first places finds the same
        // wishes, a whole code does not.
        {"SELECT 顧客マスタ.* FROM 顧客マスタ INNER JOIN B_顧客希望管理 ON 顧客マスタ.顧客番号=B_顧客希望管理.顧客番号 WHERE "
         "特色コード LIKE '1*'",
         false},
        {"SELECT 顧客番号 FROM B_顧客希望管理3 WHERE NOT 特選コード LIKE '??1*'", false},
        {"SELECT 顧客番号 FROM B_顧客希望管理 WHERE 特色コード LIKE '1'", true},
        // Count(*) counts the wishes that arrive, as the same count made on the new data does, and so
        // does a count of a constant; a count of Null is 0 on either.
        {"SELECT 顧客番号 FROM 顧客マスタ1 WHERE 顧客番号 IN (SELECT 顧客番号 FROM B_顧客希望管理1 GROUP BY 顧客番号 HAVING "
         "Count(*) >= 2)",
         false},
        {"SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 顧客番号 FROM B_顧客希望管理 GROUP BY 顧客番号 HAVING "
         "Count(1) >= 2 AND Count(Null) = 0)",
         false},
        // The new rank table keeps the installation's ranks beside the old ones, and leaves out an old
        // one it holds under the same key: whatever reads its rows, in any clause, finds others.
        {"SELECT * FROM 顧客マスタ WHERE ランク IN (SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ = 34)", true},
        {"SELECT * FROM 顧客マスタ WHERE ランク NOT IN (SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ <> 0)", true},
        {"SELECT * FROM 顧客マスタ WHERE EXISTS (SELECT * FROM ランクマスタ WHERE 切替フラグ = 35) AND 顧客番号 <= 3", true},
        {"SELECT * FROM 顧客マスタ1 WHERE ランク IN (SELECT ランク名称 FROM ランクマスタ1)", true},
        {"SELECT 顧客マスタ.* FROM 顧客マスタ INNER JOIN ランクマスタ ON 顧客マスタ.ランク = ランクマスタ.ランク名称 WHERE "
         "ランクマスタ.切替フラグ >= 34",
         true},
        {"SELECT * FROM 顧客マスタ WHERE ランク = (SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ = 34 AND 番号 = 1)", true},
        // Only the multi-shop edition converts the shops' common settings.
        {"SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号 <= (SELECT 契約ライセンス数 FROM VPN共通定義マスタ WHERE VPNID = 1)", true},
        // Counted, a count of a constant as Count(*), in a sub-query, HAVING or ORDER BY.
        {"SELECT * FROM 顧客マスタ WHERE (SELECT Count(1) FROM ランクマスタ) > 6", true},
        {"SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 顧客マスタ.顧客番号 FROM 顧客マスタ INNER JOIN ランクマスタ ON "
         "顧客マスタ.ランク = ランクマスタ.ランク名称 GROUP BY 顧客マスタ.顧客番号 HAVING Count('x') >= 2)",
         true},
        {"SELECT 顧客マスタ.顧客番号 FROM 顧客マスタ LEFT JOIN ランクマスタ ON 顧客マスタ.ランク = ランクマスタ.ランク名称 GROUP BY "
         "顧客マスタ.顧客番号 ORDER BY Count((-1)) DESC",
         true},
        // No step converts the scenario divisions: the new table holds the new installation's rows.
        {"SELECT * FROM 顧客マスタ WHERE EXISTS (SELECT * FROM シナリオ区分マスタ WHERE 区分名 = '標準') AND 顧客番号 <= 3", true},
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT シナリオマスタ.シナリオID FROM シナリオマスタ INNER JOIN [シナリオ区分マスタ] "
         "AS k ON シナリオマスタ.区分ID = k.区分ID WHERE k.表示順 = 1)",
         true},
        // A table no declaration names, at any level: one of no old database, and a member of a table
        // that is no family (the run makes it from the new base table).
        {"SELECT * FROM 顧客マスタ WHERE EXISTS (SELECT * FROM 顧客メモ WHERE 顧客メモ.顧客番号 = 顧客マスタ.顧客番号)", true},
        {"SELECT * FROM 顧客マスタ WHERE EXISTS (SELECT * FROM 顧客マスタ2 WHERE EXISTS (SELECT * FROM 帯送信用雛型説明マスタ3))", true},
        // The whole copy writes a Null text as '': a count of it changes, a count of rows does not.
        {"SELECT * FROM 顧客マスタ WHERE (SELECT Count(メモ) FROM ステップマスタ) = 0 AND 顧客番号 <= 3", true},
        {"SELECT * FROM 顧客マスタ WHERE (SELECT Count(*) FROM ステップマスタ) > 0 AND 顧客番号 <= 3", false},
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 顧客番号 FROM 移行履歴 WHERE 内容 LIKE '*本店*' AND 移行日 IS NULL)", false},
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 顧客番号 FROM 移行履歴 WHERE 内容 IS NULL)", true},
        // A number's Null arrives as its default.
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 顧客番号 FROM 移行履歴 WHERE 顧客番号 > 0 OR ID = 1)", false},
        {"SELECT * FROM 顧客マスタ WHERE EXISTS (SELECT * FROM 移行履歴 WHERE 顧客番号 IS NULL)", true},
        // The pictures' publication changes after the copy; no step rewrites a customer search.
        {"SELECT * FROM 顧客マスタ WHERE 成約物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 画像公開 = 1)", true},
        {"SELECT * FROM 顧客マスタ WHERE 成約物件番号 IN (SELECT 物件番号 FROM 画像マスタ WHERE 種類 = 2)", false},
        // Nor the picture condition or a time of its sub-query on the property table: each is judged.
        {"SELECT * FROM 顧客マスタ WHERE 成約物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE 物件番号 IN (SELECT 物件番号 FROM 画像マスタ "
         "WHERE 種類 = 2 AND 表示順 = 1 AND 画像公開 = 1))",
         true},
        {"SELECT * FROM 顧客マスタ WHERE 成約物件番号 IN (SELECT 物件番号 FROM B_物件 WHERE バス <= 0)", true},
        // A table the old database lacks, whatever the declaration says: the old search read nothing.
        {"SELECT * FROM 顧客マスタ WHERE EXISTS (SELECT * FROM オプション機能マスタ)", true},
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 管理ID FROM 管理者マスタ WHERE 権限レベル = 1)", true},
        {"SELECT * FROM 顧客マスタ WHERE EXISTS (SELECT * FROM 雛形説明マスタ1 WHERE 表示順 = 0)", true},
        {"SELECT * FROM 顧客マスタ WHERE EXISTS (SELECT * FROM 雛形説明マスタ2 WHERE 表示順 = 0)", false},
        // A field without its table's name that no table of the join declares.
        {"SELECT 顧客マスタ.* FROM 顧客マスタ INNER JOIN 送信済みリスト ON 顧客マスタ.顧客番号 = 送信済みリスト.顧客番号 WHERE 価格max > 0", true},
        // A field the declaration of its table lacks.
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 顧客番号 FROM 移行履歴 WHERE 旧内容 = '本店')", true},
        // A fix after the copy changes a line's counter and a map position's publication to members.
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT オートNo FROM 沿線マスタ)", true},
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 物件ID FROM 緯度経度マスタ WHERE 会員公開 = 0)", true},
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 物件ID FROM 緯度経度マスタ WHERE GoogleMap公開 = 0)", false},
        // The WHERE of a sub-query in ORDER BY is the sub-query's own.
        {"SELECT TOP 2 * FROM 顧客マスタ ORDER BY (SELECT Count(1) FROM 送信済みリスト WHERE 送信済みリスト.顧客番号 = 顧客マスタ.顧客番号) "
         "DESC, 顧客番号",
         false},
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号 IN (SELECT 顧客番号 FROM 送信済みリスト WHERE 物件番号 = 3) ORDER BY (SELECT Count(1) "
         "FROM 送信済みリスト WHERE 送信済みリスト.顧客番号 = 顧客マスタ.顧客番号) DESC",
         false},
    };
    for (const auto& c : cases) {
        std::string failure;
        const std::string rewritten = Judge::CustSearchQueryFixWithReason(c.sql, failure, HeldByTheOldDatabase);
        EXPECT_EQ(!failure.empty(), c.kept) << c.sql << ": " << failure;
        EXPECT_EQ(rewritten, c.sql);
    }
}

// A run's own rule takes the place of the declared one of its field, the others staying as declared.
TEST(TableRules, WithRuleReplacesTheRuleOfItsTargetOnly) {
    using R = cFieldRule;
    const std::vector<cFieldRule> declared = {R::Number("番号"), cTableRules::WrittenByTheRun("検索SQL"), R::Text("メモ")};
    const std::vector<cFieldRule> run = cTableRules::WithRule(declared, R::Constant("検索sql", "x"));
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0].Target(), "番号");
    EXPECT_EQ(run[0].Source(), "番号");
    EXPECT_EQ(run[1].Target(), "検索sql");
    EXPECT_EQ(run[2].Target(), "メモ");
    EXPECT_EQ(run[2].Convert(vb::Variant(vb::Null)).text(), "");
    EXPECT_THROW(cTableRules::WithRule(declared, R::Constant("件名", "")), vb::VbError);
}

// Every view of the old schema: each column leads to the table and field it shows.
TEST(TableRules, SavedQueriesLeadToTheFieldsBehindTheirColumns) {
    const std::string schema = installgen::DataFiles::Text("schema/v6/main.sql");
    const std::regex view(R"(CREATE VIEW (\S+) AS SELECT (.+?) FROM ([^\s;]+)[^;]*;)");
    const std::regex item(R"(\s*(?:(\S+)\.)?(\S+?)(?: AS (\S+))?\s*)");
    std::size_t views = 0;
    for (std::sregex_iterator v(schema.begin(), schema.end(), view), end; v != end; ++v, ++views) {
        const std::string name = (*v)[1], from = (*v)[3];
        for (const std::string& column : vb::Split((*v)[2].str(), ",")) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(column, m, item)) << name << ": " << column;
            const std::string table = m[1].matched ? m[1].str() : from, field = m[2];
            const std::string shown = m[3].matched ? m[3].str() : field;
            const std::optional<cTableRules::Origin> origin = cTableRules::OriginOf(name, shown);
            ASSERT_TRUE(origin) << name << "." << shown;
            EXPECT_EQ(origin->table, table) << name << "." << shown;
            EXPECT_EQ(origin->field, field) << name << "." << shown;
            EXPECT_TRUE(cTableRules::OriginOf(vb::LCase(name), vb::LCase(shown))) << name << "." << shown;
        }
        // A column of another query of the set is not this one's.
        EXPECT_FALSE(cTableRules::OriginOf(name, "幅員9")) << name;
    }
    std::size_t created = 0;
    for (std::size_t at = schema.find("CREATE VIEW"); at != std::string::npos; at = schema.find("CREATE VIEW", at + 1)) ++created;
    EXPECT_EQ(views, created);
    EXPECT_GT(views, 0u);
    EXPECT_FALSE(cTableRules::OriginOf("Q_接道5", "幅員5"));
    EXPECT_FALSE(cTableRules::OriginOf("Q_接道1", "幅員2"));
    EXPECT_FALSE(cTableRules::OriginOf("B_物件接道", "幅員"));
}

}  // namespace
