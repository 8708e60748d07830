/*
 * Tests of cB13DbConvertCore through CoreFixture, which supplies the converter `core`, the old
 * database, the new database and the new mail database. It also supplies helpers that run SQL on
 * one or both sides and read back rows, the log and the report, plus recorders for the message and
 * description captions and the progress bar levels. The first group fixes the frame every Do*
 * converter shares: it checks the edition, traps errors into a log WARN and a report block,
 * returns false, and begins and ends the progress display. Static helpers are tested next, then
 * the field-by-field copy, the table-family walk, and DoClear with Do共通定義, which runs DoClear
 * first.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/ManualClock.h"
#include "platform/vb/VbError.h"

namespace {

using Member = bool (cB13DbConvertCore::*)();

// Created on both sides for a working Do種別, or only in the new database to make reading the old
// one fail.
const std::vector<std::string> KindTable = {
    "CREATE TABLE B_種別マスタ (種別番号 SHORT NOT NULL, 種別名 TEXT(20) DEFAULT '', "
    "CONSTRAINT PrimaryKey PRIMARY KEY (種別番号))"};

class Frame : public CoreFixture {};

// With edition 0 each converter raises VB error 17 before it writes a log line or report text,
// sets a caption or moves the bar.
TEST_F(Frame, EditionZeroRaisesSeventeenBeforeAnythingIsWrittenOrShown) {
    Both(KindTable);
    core.ConvertEdition(0);
    const struct {
        const char* name;
        Member member;
    } cases[] = {{"Do共通定義", &cB13DbConvertCore::Do共通定義}, {"DoClear", &cB13DbConvertCore::DoClear},
                 {"Do種別", &cB13DbConvertCore::Do種別},         {"Do沿線", &cB13DbConvertCore::Do沿線},
                 {"Do物件", &cB13DbConvertCore::Do物件},         {"Doレインズ上書き", &cB13DbConvertCore::Doレインズ上書き}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // try/catch is used instead of EXPECT_THROW so the error number can be checked, and a
        // normal return counts as a failure.
        try {
            (core.*c.member)();
            ADD_FAILURE() << "no error raised";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), 17);
        }
    }
    // Do郵便番号 takes a table name, so it cannot share the member-pointer table.
    EXPECT_THROW(core.Do郵便番号("郵便番号"), vb::VbError);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Report(), "");
    EXPECT_TRUE(message.captions.empty());
    EXPECT_TRUE(bar.levels.empty());
}

// Opening the missing old table raises 3078. The trap logs the INFO tag first and a WARN tag
// later, writes an Err.Number/Err.Description block ending in CRLF, and leaves vb::Err holding
// 3078.
TEST_F(Frame, TrappedErrorWritesTheBlockUnderTheTagEndsProgressAndAnswersFalse) {
    Run(*newDb, KindTable);  // the old database has no such table
    EXPECT_FALSE(core.Do種別());
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "【INFO】[cB13DbConvertCore.Do種別]");
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do種別]"));
    EXPECT_TRUE(Logged("【Err.Number】3078"));
    EXPECT_EQ(Report().rfind("【Err.Number】3078\r\n【Err.Description】", 0), 0u) << Report();
    EXPECT_EQ(Report().substr(Report().size() - 2), "\r\n");
    EXPECT_EQ(vb::Err().Number(), 3078);
    // Begun with the caption at 0, ended at 100.
    ASSERT_FALSE(message.captions.empty());
    EXPECT_EQ(message.captions.front(), "コンバート中 → 種別データ");
    EXPECT_EQ(bar.levels.front(), 0);
    EXPECT_EQ(bar.levels.back(), 100);
}

TEST_F(Frame, AnyOtherFailureEndsTheConverterTheSameWay) {
    // A std::exception that is not a VbError is reported as number 51, with what() as the
    // description.
    const bool answer = core.Convert("Do試験", "", []() -> bool { throw std::runtime_error("broken"); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(Report(), "【Err.Number】51\r\n【Err.Description】broken\r\n");
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do試験]"));
}

// A null old database must surface as error 91 in the report and a false answer, not as a
// dereference.
TEST_F(Frame, MissingDatabaseIsAnErrorOfTheConverterNotACrash) {
    Both(KindTable);
    core.OldDatabase(nullptr);
    EXPECT_FALSE(core.Do種別());
    EXPECT_NE(Report().find("【Err.Number】91"), std::string::npos);
}

TEST(ProgressCountText, ShowsTotalAndDone) {
    EXPECT_EQ(cB13DbConvertCore::ProgressCountText(0, 0), "[0 件中 0 件まで処理完了]");
    EXPECT_EQ(cB13DbConvertCore::ProgressCountText(120, 7), "[120 件中 7 件まで処理完了]");
}

// Lists are matched by position against the names. In the first case the empty middle name drops
// its alignment x, the missing width becomes 10, and the missing caption becomes the name 住所. In
// the second, surplus widths are cut, and the unknown 上 and the missing alignment both become 左寄せ.
// Empty names, or an empty width list, leave the other lists untouched.
TEST(NormalizeColumnLists, FillsGapsDropsNamelessEntriesAndKnownAlignmentsOnly) {
    struct Case {
        const char *names, *widths, *captions, *alignments;
        const char *outNames, *outWidths, *outCaptions, *outAlignments;
    } cases[] = {
        {"氏名,,住所", "20", "名前", "右寄せ,x,中央寄せ", "氏名,住所", "20,10", "名前,住所", "右寄せ,中央寄せ"},
        {"A,B", "1,2,3", "a", "上", "A,B", "1,2", "a,B", "左寄せ,左寄せ"},
        {"", "20", "名前", "右寄せ", "", "20", "名前", "右寄せ"},
        {"氏名", "", "名前", "右寄せ", "氏名", "", "名前", "右寄せ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names);
        std::string n = c.names, w = c.widths, cap = c.captions, a = c.alignments;
        cB13DbConvertCore::NormalizeColumnLists(n, w, cap, a);
        EXPECT_EQ(n, c.outNames);
        EXPECT_EQ(w, c.outWidths);
        EXPECT_EQ(cap, c.outCaptions);
        EXPECT_EQ(a, c.outAlignments);
    }
}

class Helpers : public CoreFixture {};

// Table and field names match without regard to case, and a field must match whole, so 間取 does not
// match 間取予備. A table that does not exist raises rather than answering false.
TEST_F(Helpers, FieldExistsInTableIgnoresCaseAndRaisesForAMissingTable) {
    Run(*oldDb, {"CREATE TABLE B_物件 (物件番号 LONG, 間取予備 TEXT(10), Memo TEXT(10))"});
    EXPECT_TRUE(cB13DbConvertCore::FieldExistsInTable(*oldDb, "B_物件", "間取予備"));
    EXPECT_TRUE(cB13DbConvertCore::FieldExistsInTable(*oldDb, "b_物件", "MEMO"));
    EXPECT_FALSE(cB13DbConvertCore::FieldExistsInTable(*oldDb, "B_物件", "間取"));
    EXPECT_THROW(cB13DbConvertCore::FieldExistsInTable(*oldDb, "B_不明", "x"), vb::VbError);
}

// Shape B on a table with a counter, driven directly.
class FieldByFieldShape : public CoreFixture {
protected:
    // The old rows are inserted out of 業者No order, and the new database holds two rows of its own
    // for the clearing step to act on.
    void SetUp() override {
        CoreFixture::SetUp();
        Both({"CREATE TABLE 業者 (ID COUNTER, 業者No LONG DEFAULT 0, 名称 TEXT(20) DEFAULT '', 区分 DOUBLE, 備考 TEXT(20), "
              "CONSTRAINT PrimaryKey PRIMARY KEY (ID))"});
        Run(*oldDb, {"INSERT INTO 業者 (業者No, 名称, 区分, 備考) VALUES (3, '  丸三 ', 2, 'a')",
                     "INSERT INTO 業者 (業者No, 名称, 区分, 備考) VALUES (1, NULL, -4, 'b')",
                     "INSERT INTO 業者 (業者No, 名称, 区分, 備考) VALUES (2, '二', NULL, 'c')"});
        Run(*newDb, {"INSERT INTO 業者 (業者No, 名称) VALUES (9, '残す')", "INSERT INTO 業者 (業者No, 名称) VALUES (8, '消す')"});
    }
    // Four rules cover copying, trimming, a negative-to-minus-one number, and a constant that
    // ignores the source.
    const std::vector<cFieldRule> rules = {cFieldRule::AsIs("業者No"), cFieldRule::TrimmedText("名称"),
                                           cFieldRule::NumberElseMinusOne("区分"), cFieldRule::Constant("備考", "移行")};
};

TEST_F(FieldByFieldShape, WritesEachRowByTheRulesInSortOrderAndReportsEveryRow) {
    // IDs restart at 1 after clearing because of clearAutoNumber. Row 1 turns NULL 名称 into "" and
    // -4 into -1, row 2 turns NULL 区分 into 0, and row 3 trims "  丸三 ". The bar moves to k/3 of 100
    // rounded, giving 33, 67 and 100.
    ASSERT_TRUE(core.CopyFieldByField("業者", {.orderBy = "業者No", .fields = rules, .clearAutoNumber = "ID"}));
    EXPECT_EQ(Rows(*newDb, "SELECT ID, 業者No, 名称, 区分, 備考 FROM 業者 ORDER BY ID"),
              (std::vector<std::string>{"1|1||-1|移行", "2|2|二|0|移行", "3|3|丸三|2|移行"}));
    EXPECT_TRUE(Logged("【INFO】業者 - count:3"));
    EXPECT_EQ(description.captions,
              (std::vector<std::string>{"[3 件中 1 件まで処理完了]", "[3 件中 2 件まで処理完了]", "[3 件中 3 件まで処理完了]"}));
    EXPECT_EQ(bar.levels, (std::vector<double>{33, 67, 100}));
}

TEST_F(FieldByFieldShape, ClearsOnlyTheMatchingRowsAndReseedsTheCounter) {
    // Only 業者No=8 is deleted, so 残す remains, and the count is that row plus the three copied ones.
    // adjustSeed reseeds ID from the highest value.
    ASSERT_TRUE(core.CopyFieldByField("業者", {.orderBy = "業者No",
                                               .fields = rules,
                                               .clearWhere = "WHERE 業者No=8",
                                               .adjustSeed = true,
                                               .seedField = "ID"}));
    EXPECT_EQ(Rows(*newDb, "SELECT 名称 FROM 業者 WHERE 業者No>=8"), (std::vector<std::string>{"残す"}));
    EXPECT_EQ(Rows(*newDb, "SELECT COUNT(*) FROM 業者"), (std::vector<std::string>{"4"}));
    const std::string highest = Rows(*newDb, "SELECT MAX(ID) FROM 業者").at(0);
    // The probe row is cancelled, so checking the next counter value writes nothing.
    auto rs = newDb->OpenRecordset("SELECT * FROM 業者");
    rs->AddNew();
    EXPECT_EQ(rs->Fields("ID").Value().toLong(), std::stoi(highest) + 1);
    rs->CancelUpdate();
    rs->Close();
}

// The row writer hands a rule's value to the target field without the conversion where the field
// stores the same: for every rule, value and type of field, what the field holds (or the error it
// raises) is what the rule's conversion gives.
TEST_F(FieldByFieldShape, AppliedValuesAreStoredAsTheirConversions) {
    using R = cFieldRule;
    // A fixed clock makes AsIsElseNow give the same time on both sides of each comparison.
    vb::ManualClock clock;
    Run(*newDb, {"CREATE TABLE 型 (整数 SHORT, 長整数 LONG, バイト BYTE, 実数 DOUBLE, 単精度 SINGLE, 通貨 CURRENCY, "
                 "文字 TEXT(6), メモ MEMO, 真偽 YESNO, 日付 DATETIME)"});
    const struct {
        cFieldRule rule;
        vb::Variant (*convert)(const vb::Variant&);
    } rules[] = {
        {R::AsIs("x"), [](const vb::Variant& v) { return v; }},
        {R::Text("x"), &R::ToText},
        {R::TrimmedText("x"), &R::ToTrimmedText},
        {R::Number("x"), &R::ToNumber},
        {R::NumberElseMinusOne("x"), &R::ToNumberElseMinusOne},
        {R::NumberElseNull("x"), &R::ToNumberElseNull},
        {R::NumberAboveZeroElseZero("x"), &R::ToNumberAboveZeroElseZero},
        {R::AsIsElseNow("x"), &R::ToAsIsElseNow},
        {R::OneOrZero("x"), &R::ToOneOrZero},
    };
    // 70000 and -70000 exceed a SHORT field and "1234567" exceeds TEXT(6), so error outcomes are
    // compared as well as stored values.
    const vb::Variant values[] = {
        std::int16_t{5}, std::int16_t{-3}, std::int32_t{0}, std::int32_t{70000}, std::int32_t{-70000},
        std::uint8_t{200}, 2.5, -1.0, 80.25f, vb::Currency{12345}, vb::Null, vb::Variant(), "", "   ", " 12 ",
        "1234567", " 丸三 ", "abc", "abc  ", "-7", true, vb::Date::fromParts(2013, 5, 6, 7, 8, 9),
    };
    auto rs = newDb->OpenRecordset("SELECT * FROM 型");
    // What the field holds after the value is set, or the error it raises.
    const auto stored = [&](jet::Field& field, const vb::Variant& value) -> std::string {
        rs->AddNew();
        try {
            field.SetValue(value);
        } catch (const vb::VbError& e) {
            rs->CancelUpdate();
            return "error " + std::to_string(e.Number());
        }
        const vb::Variant held = field.Value();
        rs->CancelUpdate();
        return std::to_string(static_cast<int>(held.Type())) + ":" + held.text();
    };
    for (const auto& [rule, convert] : rules) {
        for (const vb::Variant& value : values) {
            for (int k = 0; k < rs->Fields().Count(); ++k) {
                jet::Field& field = rs->Fields(k);
                SCOPED_TRACE(rule.Target() + " " + value.text() + " -> " + field.Name());
                // The second argument is prefilled with text, so a result taken from it rather
                // than from the conversion would be seen.
                vb::Variant scratch = "a text the applied value must not keep";
                EXPECT_EQ(stored(field, rule.Apply(value, scratch)), stored(field, convert(value)));
            }
        }
    }
    rs->Close();
}

// Shape C on a family of three members in the old database, one of which the new database lacks.
class FamilyShape : public CoreFixture {
protected:
    // Only ランク, ランク1 and ランク12 are expected as members, not ランク_旧 or ランク1234. Only ランク12 is
    // missing from the new database, and the row in the new ランク is what the WithRows case expects
    // to find copied.
    void SetUp() override {
        CoreFixture::SetUp();
        const std::string layout = " (番号 LONG, 名前 TEXT(10))";
        for (const char* name : {"ランク", "ランク1", "ランク12", "ランク_旧", "ランク1234"})
            Run(*oldDb, {"CREATE TABLE " + std::string(name) + layout});
        for (const char* name : {"ランク", "ランク1"}) Run(*newDb, {"CREATE TABLE " + std::string(name) + layout});
        Run(*newDb, {"INSERT INTO ランク VALUES (1, '基本')"});
    }
    // The callback returns true for every member, and the names are collected in the order they
    // are visited.
    std::vector<std::string> Visited(OpenCore::MissingMember missing) {
        std::vector<std::string> visited;
        core.ForEachFamilyMember("ランク", missing, OpenCore::Route::Main, [&](const std::string& member) {
            visited.push_back(member);
            return true;
        });
        return visited;
    }
};

TEST_F(FamilyShape, CreatesTheMissingMembersAsEachConverterSays) {
    const struct {
        OpenCore::MissingMember missing;
        bool created;
        std::size_t rows;
    } cases[] = {{OpenCore::MissingMember::NotCreated, false, 0},
                 {OpenCore::MissingMember::Empty, true, 0},
                 {OpenCore::MissingMember::WithRows, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.missing));
        // ランク12 is dropped before each case, so each MissingMember mode starts from the same
        // state.
        if (cDbUtilities::TableExists(*newDb, "ランク12")) newDb->Execute("DROP TABLE ランク12");
        EXPECT_EQ(Visited(c.missing), (std::vector<std::string>{"ランク", "ランク1", "ランク12"}));
        ASSERT_EQ(cDbUtilities::TableExists(*newDb, "ランク12"), c.created);
        if (c.created) {
            EXPECT_EQ(Rows(*newDb, "SELECT * FROM ランク12").size(), c.rows);
        }
    }
    EXPECT_TRUE(Logged("【DEBUG】ランク12"));
}

// The new databases as DoClear finds them: five work tables with rows, the mail and template
// families with their base tables.
class Clearing : public CoreFixture {
protected:
    // The base tables are filled so the tests can tell cleared tables (emptied) from template
    // copies (rows kept), and the new 共通定義マスタ has an extra column 新項目.
    void SetUp() override {
        CoreFixture::SetUp();
        for (const char* table : ClearedTables)
            Run(*newDb, {"CREATE TABLE " + std::string(table) + " (番号 LONG)", "INSERT INTO " + std::string(table) + " VALUES (1)"});
        for (const char* table : {"メールフォルダ", "メッセージIDマスタ", "仕訳マスタ"})
            Run(*newMail, {"CREATE TABLE " + std::string(table) + " (番号 LONG, 名前 TEXT(20))",
                           "INSERT INTO " + std::string(table) + " VALUES (1, '受信箱')"});
        for (const char* table : {"雛形説明マスタ", "帯送信用雛型説明マスタ"})
            Run(*newDb, {"CREATE TABLE " + std::string(table) + " (番号 LONG, 名前 TEXT(20))",
                         "INSERT INTO " + std::string(table) + " VALUES (1, '雛形A')",
                         "INSERT INTO " + std::string(table) + " VALUES (2, '雛形B')"});
        Run(*oldDb, {"CREATE TABLE 共通定義マスタ (ID COUNTER, 物件番号 LONG DEFAULT 0, 顧客番号 LONG DEFAULT 0, "
                     "沿線オートNo LONG DEFAULT 0, ルールNo LONG DEFAULT 0, アクションNo LONG DEFAULT 0, 棟番号 LONG DEFAULT 0)"});
        Run(*newDb, {"CREATE TABLE 共通定義マスタ (ID COUNTER, 物件番号 LONG DEFAULT 0, 顧客番号 LONG DEFAULT 0, "
                     "沿線オートNo LONG DEFAULT 0, ルールNo LONG DEFAULT 0, アクションNo LONG DEFAULT 0, 棟番号 LONG DEFAULT 0, "
                     "新項目 LONG DEFAULT 0)"});
    }
    // Sent lists exist only in the old database, and their name suffixes decide which family
    // numbers DoClear creates.
    void SentLists(std::initializer_list<const char*> names) {
        for (const char* name : names) Run(*oldDb, {"CREATE TABLE " + std::string(name) + " (番号 LONG)"});
    }
    static bool Exists(jet::Database& db, const std::string& name) { return cDbUtilities::TableExists(db, name); }

    static constexpr const char* ClearedTables[] = {"削除履歴マスタ", "ワークエリアマスタ", "ワーク駅名マスタ", "B_抜取表",
                                                    "重複チェックリスト"};
    static constexpr const char* MailFamilies[] = {"メールフォルダ", "メッセージIDマスタ", "仕訳マスタ"};
    static constexpr const char* TemplateFamilies[] = {"雛形説明マスタ", "帯送信用雛型説明マスタ"};
};

TEST_F(Clearing, EmptiesTheWorkTablesStepByStep) {
    ASSERT_TRUE(core.DoClear());
    for (const char* table : ClearedTables) EXPECT_TRUE(Rows(*newDb, "SELECT * FROM " + std::string(table)).empty()) << table;
    EXPECT_EQ(message.captions.front(), "データ初期化しています...");
    // The levels are sevenths of 100, rounded: 1/7 gives 14 and 4/7 gives 57.
    EXPECT_EQ(bar.levels, (std::vector<double>{0, 14, 57, 71, 86, 100, 100}));
    EXPECT_EQ(LogLines().front(), "【INFO】[cB13DbConvertCore.DoClear]");
}

// Numbered mail members are created empty in the mail database, and numbered template members get
// the base table's two rows.
TEST_F(Clearing, CreatesTheFamilyMembersOfEverySentListByItsOwnNumber) {
    const struct {
        const char* name;
        std::initializer_list<const char*> lists;
        std::vector<std::string> created, absent;
    } cases[] = {
        {"base only", {"送信済みリスト"}, {}, {"1"}},
        {"base, 1 and 2", {"送信済みリスト", "送信済みリスト1", "送信済みリスト2"}, {"1", "2"}, {"3"}},
        // The numbers that exist, not as many as there are lists.
        {"gaps", {"送信済みリスト", "送信済みリスト3", "送信済みリスト7"}, {"3", "7"}, {"1", "2"}},
        {"without base", {"送信済みリスト5"}, {"5"}, {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the base tables alone.
        for (const char* stale : {"送信済みリスト", "送信済みリスト1", "送信済みリスト2", "送信済みリスト3", "送信済みリスト5",
                                  "送信済みリスト7"})
            if (Exists(*oldDb, stale)) oldDb->Execute("DROP TABLE " + std::string(stale));
        for (const std::string number : {"1", "2", "3", "5", "7"}) {
            for (const char* base : MailFamilies)
                if (Exists(*newMail, base + number)) newMail->Execute("DROP TABLE " + std::string(base) + number);
            for (const char* base : TemplateFamilies)
                if (Exists(*newDb, base + number)) newDb->Execute("DROP TABLE " + std::string(base) + number);
        }
        SentLists(c.lists);

        ASSERT_TRUE(core.DoClear()) << Report();
        for (const std::string& number : c.created) {
            for (const char* base : MailFamilies) {
                ASSERT_TRUE(Exists(*newMail, base + number)) << base << number;
                EXPECT_TRUE(Rows(*newMail, "SELECT * FROM " + std::string(base) + number).empty());
            }
            for (const char* base : TemplateFamilies) {
                ASSERT_TRUE(Exists(*newDb, base + number)) << base << number;
                EXPECT_EQ(Rows(*newDb, "SELECT 名前 FROM " + std::string(base) + number),
                          (std::vector<std::string>{"雛形A", "雛形B"}));
            }
        }
        for (const std::string& number : c.absent) {
            EXPECT_FALSE(Exists(*newMail, "メールフォルダ" + number)) << number;
            EXPECT_FALSE(Exists(*newDb, "雛形説明マスタ" + number)) << number;
        }
    }
}

// An existing numbered template table keeps its own row and is not refilled, while the missing
// partner for the same number is created.
TEST_F(Clearing, ExistingMembersAreLeftAsTheyAre) {
    SentLists({"送信済みリスト", "送信済みリスト1"});
    Run(*newDb, {"CREATE TABLE 雛形説明マスタ1 (番号 LONG, 名前 TEXT(20))", "INSERT INTO 雛形説明マスタ1 VALUES (5, '個人用')"});
    ASSERT_TRUE(core.DoClear());
    EXPECT_EQ(Rows(*newDb, "SELECT * FROM 雛形説明マスタ1"), (std::vector<std::string>{"5|個人用"}));
    EXPECT_TRUE(Exists(*newDb, "帯送信用雛型説明マスタ1"));
}

// The first log line is DoClear's tag, so Do共通定義 clears before copying. 新項目 keeps its default of
// 0.
TEST_F(Clearing, CommonDefinitionAddsARowWithTheSixCounters) {
    Run(*oldDb, {"INSERT INTO 共通定義マスタ (物件番号, 顧客番号, 沿線オートNo, ルールNo, アクションNo, 棟番号) VALUES (1500, 320, 6, 12, 4, 77)"});
    ASSERT_TRUE(core.Do共通定義()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 物件番号, 顧客番号, 沿線オートNo, ルールNo, アクションNo, 棟番号, 新項目 FROM 共通定義マスタ"),
              (std::vector<std::string>{"1500|320|6|12|4|77|0"}));
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "【INFO】[cB13DbConvertCore.DoClear]");
    EXPECT_TRUE(Logged("【INFO】[cB13DbConvertCore.Do共通定義]"));
    EXPECT_EQ(message.captions.back(), "コンバート中 → 共通定義データ");
}

// Only the new row with the lowest ID is updated, keeping 新項目 42. The second old row is ignored,
// and the second new row stays as it was.
TEST_F(Clearing, CommonDefinitionEditsTheFirstRowAndNothingElse) {
    Run(*oldDb, {"INSERT INTO 共通定義マスタ (物件番号, 顧客番号, 沿線オートNo, ルールNo, アクションNo, 棟番号) VALUES (1500, 320, 6, 12, 4, 77)",
                 "INSERT INTO 共通定義マスタ (物件番号) VALUES (9999)"});
    Run(*newDb, {"INSERT INTO 共通定義マスタ (物件番号, 新項目) VALUES (1, 42)", "INSERT INTO 共通定義マスタ (物件番号) VALUES (2)"});
    ASSERT_TRUE(core.Do共通定義());
    EXPECT_EQ(Rows(*newDb, "SELECT ID, 物件番号, 棟番号, 新項目 FROM 共通定義マスタ ORDER BY ID"),
              (std::vector<std::string>{"1|1500|77|42", "2|2|0|0"}));
}

// A missing old row writes a plain message instead of an error block, with no WARN, and clearing
// has already run and ended the bar at 100.
TEST_F(Clearing, CommonDefinitionWithoutOldRowIsReportedWithoutErrorBlock) {
    EXPECT_FALSE(core.Do共通定義());
    EXPECT_EQ(Report(), "共通定義マスタが異常です。\r\n");
    EXPECT_EQ(Log().find("【WARN】"), std::string::npos);
    for (const char* table : ClearedTables) EXPECT_TRUE(Rows(*newDb, "SELECT * FROM " + std::string(table)).empty()) << table;
    EXPECT_EQ(bar.levels.back(), 100);
}

// Dropping B_抜取表 makes DoClear fail. Do共通定義 then returns false without its own log tag, error
// block or copied row.
TEST_F(Clearing, CommonDefinitionStopsSilentlyWhenClearingFailed) {
    Run(*newDb, {"DROP TABLE B_抜取表"});
    Run(*oldDb, {"INSERT INTO 共通定義マスタ (物件番号) VALUES (1)"});
    EXPECT_FALSE(core.Do共通定義());
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.DoClear]"));
    EXPECT_FALSE(Logged("【INFO】[cB13DbConvertCore.Do共通定義]"));
    EXPECT_EQ(Report().find("【Err.Number】"), Report().rfind("【Err.Number】"));  // DoClear's block only
    EXPECT_TRUE(Rows(*newDb, "SELECT * FROM 共通定義マスタ").empty());
}

}  // namespace
