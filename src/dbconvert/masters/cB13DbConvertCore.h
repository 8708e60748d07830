#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbconvert/masters/cB13ConvertCommon.h"
#include "dbconvert/masters/cFieldRule.h"
#include "dbconvert/masters/cPropertySearchRewrite.h"
#include "framework/IDbConvertCore.h"
#include "framework/cDbUtilities.h"
#include "platform/jet/Database.h"

namespace regexp {
class RegExp;
}
class cRowLookup;

// The database conversion core: the run's open databases and progress object, and one table
// converter per entry of the fixed table list. Every converter runs through one frame (Convert):
// the edition guard, the entry line under its tag, the error trap with its error block, and the
// secondary progress around its body. A body is one of the shapes below, or steps of its own, so
// that each converter states only its table, keys, field rules and caption.
//
// The core refers to databases, progress and inventory that belong to others; it never opens or
// closes them. No converter uses a transaction: rows written before an error stay.
class cB13DbConvertCore : public IDbConvertCore {
public:
    cB13DbConvertCore();
    ~cB13DbConvertCore() override;
    cB13DbConvertCore(const cB13DbConvertCore&) = delete;
    cB13DbConvertCore& operator=(const cB13DbConvertCore&) = delete;

    void OldDatabase(jet::Database* db) override { oldDb_ = db; }
    void NewDatabase(jet::Database* db) override { newDb_ = db; }
    void OldMailDatabase(jet::Database* db) override { oldMailDb_ = db; }
    void NewMailDatabase(jet::Database* db) override { newMailDb_ = db; }
    void ConvertDatabase(jet::Database* db) override { convertDb_ = db; }
    // Also the progress that the table utilities report into.
    void ProcessProgress(std::shared_ptr<cProcessProgress> progress) override;
    void OldApplicationFiles(std::shared_ptr<cGroupItems> inventory) override { oldApplicationFiles_ = std::move(inventory); }
    void OldApplicationPath(const std::string& folder) override { oldApplicationPath_ = folder; }
    void ConvertEdition(std::int32_t edition) override { common_->ConvertEdition(edition); }
    // Kept for the orchestrator; a converter that has started always runs to its end.
    void Abort(bool abort) override { abort_ = abort; }

#define VN_CORE_CONVERTER(key, member, scope) bool member() override;
#define VN_CORE_NOTHING(key)
    VN_TABLE_LIST(VN_CORE_CONVERTER, VN_CORE_NOTHING, VN_CORE_NOTHING)
#undef VN_CORE_CONVERTER
#undef VN_CORE_NOTHING
    bool Do郵便番号(const std::string& table) override;

    // Prepares the new databases for a master-data run; run by Do共通定義 before anything else.
    bool DoClear();
    // A complete converter of a table that the table list does not name.
    bool Doレインズ上書き();
    // Appends the step-mail series of the work database to the new main database, each
    // reference carried over to the new keys; no run calls it.
    bool Doステップメールコンバート();
    // Gives the new main database a copy of the base step-mail set (division 0) for every per-user
    // sent list of the old database, under the list's number; no run calls it.
    bool Doステップ分割();

    // The fixes that follow the master-data tables: publication flags of map positions and
    // pictures brought into line with each property's publication option. No edition guard;
    // a failure is reported and goes no further.
    void Change_緯度経度() override;
    void Change_画像マスタ() override;

    // Brings the picture records of the new main database and the picture files below the program
    // folder ("" for the running program's) into agreement, property by property: records of
    // missing files deleted, records added for files without one, records and files moved to the
    // property's publication option. No run calls it; it refuses a folder without pictures.
    bool GazoDataCheck(const std::string& programFolder = {});
    // Not empty and only the digits 0 to 9.
    static bool IsDigitsOnly(std::string_view text);

    // "[" total " 件中 " done " 件まで処理完了]"
    static std::string ProgressCountText(std::int32_t total, std::int32_t done);
    // Whether the table has a field of that name, without regard to case; a missing table raises.
    static bool FieldExistsInTable(jet::Database& db, std::string_view table, std::string_view field);
    // Brings four comma lists of a grid layout into step: entries without a name are dropped, a
    // missing width is 10, a missing caption the name, an unknown alignment 左寄せ. Nothing
    // changes when any of the four is empty.
    static void NormalizeColumnLists(std::string& names, std::string& widths, std::string& captions,
                                     std::string& alignments);
    // The newest video id posted for a property, marked as taken; "" when there is none.
    static std::string GetLatestYouTubeUrlId(jet::Database& db, std::string_view propertyNumber);
    // The condition of the wishes that hold no search criterion, or the property kind -1.
    static std::string GetEmptyWishCondition();

    // The rules by which the conversion writes the fields of an old table converted field by field,
    // a member of a numbered family included (cTableRules::Of); nullptr for any other table.
    static const std::vector<cFieldRule>* FieldRulesOf(std::string_view table);

protected:
    // Where a converter reads and writes: the main databases or the mail databases.
    enum class Route { Main, Mail };

    // Shape A: the whole table copied by the table utilities, as the table of tables declares it
    // (cTableRules: its field copied as stored); error 5 for a table it does not declare so.
    struct GenericCopy {
        std::string_view orderBy = {};     // sort keys of the source query; "" reads it unsorted
        std::string_view autoNumber = {};  // "" lets the copy find the table's counter
        Route route = Route::Main;
    };
    // What a field-by-field copy does to a new row after the rules, before it is saved.
    using RowStep = std::function<void(jet::Recordset& from, jet::Recordset& to)>;
    // Whether a field-by-field copy leaves a source row out.
    using RowFilter = std::function<bool(jet::Recordset& from)>;
    // Shape B: the target emptied, then one new row per source row, written by the rules.
    struct FieldByField {
        std::string_view orderBy = {};
        const std::vector<cFieldRule>& fields;
        std::string_view clearAutoNumber = {};  // the counter argument of the clearing
        std::string_view clearWhere = {};       // empties only the rows it matches; "" empties all
        bool adjustSeed = false;                // re-seed the counter after the rows
        std::string_view seedField = {};
        Route route = Route::Main;
        std::string_view where = {};            // the condition of the source rows taken; "" takes all
        std::int32_t passes = 1;                // the bar counts the rows against passes times the source's rows
        bool countLine = true;                  // "table - count:" after the rows, else "RecordCount:" before them
        RowStep completeRow = {};  // sets what the rules cannot, before saving
        // Source rows it answers true for are not written; they are counted as skipped.
        RowFilter skipRow = {};
        // The target is not emptied: its rows stay, and a converted row whose written fields equal
        // those of a row already there is passed over and counted, so a second run adds nothing.
        bool append = false;
    };
    // What a field-by-field copy read, wrote, and left out by its skip rule or as already present.
    struct CopyCount {
        std::int32_t read = 0;
        std::int32_t written = 0;
        std::int32_t skipped = 0;
        std::int32_t present = 0;
    };
    // How the row writer treats each row: what it sets after the rules, which source rows it leaves
    // out, whether it passes over new rows equal to rows the target already holds, and the bar's
    // passes over the source.
    struct RowOptions {
        RowStep eachRow = {};
        RowFilter skipRow = {};
        bool append = false;
        std::int32_t passes = 1;
    };
    // Shape C: what happens to a member of a numbered family that the target lacks.
    enum class MissingMember { NotCreated, Empty, WithRows };

    // Raises error 17 to the caller when the edition code is 0, before anything is logged.
    void GuardEdition(std::string_view member) const;
    // The frame: the edition guard, then the trapped part.
    bool Convert(std::string_view member, std::string_view caption, const std::function<bool()>& body);
    // The trapped part alone: entry line under the tag, BeginSecondary with the caption (none when
    // it is empty), the body, and the tail: the error block of a trapped error, EndSecondary, the
    // answer (False after an error).
    bool Trapped(std::string_view member, std::string_view caption, const std::function<bool()>& body);
    static std::string Tag(std::string_view member);

    bool CopyGeneric(std::string_view table, const GenericCopy& copy);
    bool CopyFieldByField(std::string_view table, const FieldByField& copy);
    // Shape B without its count line.
    CopyCount CopyRows(std::string_view table, const FieldByField& copy);
    // The body of shape B on open recordsets: each row of `from` added to `to` by the rules and the
    // options, with the per-row progress counting on from `done` towards `total`. `read` of the
    // answer is the progress position after the last row.
    CopyCount WriteRows(jet::Recordset& from, jet::Recordset& to, const std::vector<cFieldRule>& fields,
                        std::int32_t total, std::int32_t done, const RowOptions& options);
    // Creates the members of the source's family that the target lacks from the target's base
    // table, then converts each member in the source's order; the last member's answer, True
    // for an empty family.
    bool ForEachFamilyMember(std::string_view base, MissingMember missing, Route route,
                             const std::function<bool(const std::string& member)>& convertMember);

    // Saved searches of the old schema rewritten for the new one while their rows are copied. A
    // text a rewrite does not concern comes back as it is; one it cannot rewrite comes back as it
    // is with a warning in the log, so a converter never fails on it. `held` tells which tables and
    // saved queries the old database holds.
    static std::string CustSearchQueryFix(const std::string& sql, const cPropertySearchRewrite::OldTables& held);
    // As CustSearchQueryFix. A search one of whose fields arrives with values that change what it
    // finds is kept as stored, the reason in `failure`.
    static std::string CustSearchQueryFixWithReason(const std::string& sql, std::string& failure,
                                                    const cPropertySearchRewrite::OldTables& held);
    static std::string BukkenSearchQueryFix(const std::string& sql, const cPropertySearchRewrite::OldTables& held);
    // As BukkenSearchQueryFix. A search that cannot be converted so that it finds what it found comes
    // back unchanged with the warning, and failure receives the reason (the error's description);
    // failure is emptied otherwise.
    static std::string BukkenSearchQueryFixWithReason(const std::string& sql, std::string& failure,
                                                      const cPropertySearchRewrite::OldTables& held);
    // The tables and saved queries of the old main database, where the stored searches ran: the old
    // schema's saved queries and the shop's own alike.
    cPropertySearchRewrite::OldTables OldDbTables() const;
    // The stored searches of one table that are written as they were stored because on the new
    // data they could find other rows, or the new database cannot run them: each is logged when
    // met, and the result report names the table
    // with their count and every number, so that the shop knows which searches to make again.
    struct KeptSearches {
        std::string_view subject;      // what the table holds: 検索条件, 固定キー, ルール
        std::string_view numberField;  // the field that numbers them
        std::vector<std::string> numbers = {};
    };
    // The rewritten text when the new database runs it; else the stored text, counted in `kept`
    // under the row's number. A text no rewrite changed is opened all the same, as the new schema
    // may lack what it reads. A search whose rewrite failed (`failure` holds the reason, already
    // logged) is kept as stored. An empty text stays empty.
    std::string RunnableSearch(std::string_view rewrite, const std::string& sql, const std::string& rewritten,
                               const std::string& failure, jet::Recordset& row, KeptSearches& kept) const;
    // The members of per-user families that a search names and the run makes later, from the new
    // base table: each held by the old database and not yet by the new one. A member the old
    // database lacks is none of them, so the search stays one the new database cannot run.
    std::vector<jet::Database::StandIn> LaterMembers(const std::string& sql) const;
    // A stored property search rewritten for the new tables, through RunnableSearch.
    std::string RunnablePropertySearch(const std::string& sql, jet::Recordset& row, KeptSearches& kept) const;
    // A stored customer search rewritten for the new tables, through RunnableSearch.
    std::string RunnableCustomerSearch(const std::string& sql, jet::Recordset& row, KeptSearches& kept) const;
    // Shape B on a table of stored searches: the rows copied by the rules, then the report lines of
    // the searches kept as stored, also when the copy stops on an error.
    bool CopySearches(const std::string& table, const FieldByField& copy, KeptSearches& kept);
    // Numbers joined by ", ", the first `limit` of them, with " ほか" when more follow.
    static std::string JoinNumbers(const std::vector<std::string>& numbers, std::size_t limit);
    // Every number, joined by ", " in report lines of at most ReportColumns, each led by a full-width
    // blank as the report's lists are; a line the list goes on after ends with ",". A number wider
    // than a line has one of its own.
    static std::vector<std::string> NumberLines(const std::vector<std::string>& numbers);
    // The result page's box shows some 58 half-width digits a line at the window's font; a number
    // list stays short of that, so that the box never breaks a number in two.
    static constexpr std::size_t ReportColumns = 50;
    // Numbers a report line names before it leaves the rest to its count.
    static constexpr std::size_t NumbersShown = 10;
    static void CustRimawariSearchQueryFix(regexp::RegExp& re, std::string& where);
    static void CustChikuSearchQueryFix(regexp::RegExp& re, std::string& where);
    static std::string ChikunensuQueryFix(std::string phrase);
    static std::string PhotoSearchQueryFix(const std::string& phrase);
    static std::string BusTohoQueryFix(std::string phrase);
    static std::int16_t ClassPatternGet(std::string_view phrase);
    static std::int16_t FindDigitAfter(std::string_view text, std::string_view patterns);
    static std::string ExistsQueryFix(std::string phrase, std::int16_t classPattern);
    // The look-ups of a sent-list row being added: the customer's workplace and department, the
    // property's state and yield, each through the look-up that serves the table's rows. A failing
    // look-up leaves its fields at their defaults and goes to its tally, which logs it and reports
    // all of them once.
    void SetKinmu(jet::Recordset& target, cRowLookup& kinmu);
    void SetRimawari(jet::Recordset& target, cRowLookup& rimawari);

    jet::Database& Source(Route route) const;
    jet::Database& Target(Route route) const;
    jet::Database& OldDb() const { return Source(Route::Main); }
    jet::Database& NewDb() const { return Target(Route::Main); }
    void BeginSecondary(std::string_view caption);
    void UpdateSecondary(std::int32_t done, std::int32_t total);
    void EndSecondary();
    void ShowDescription(const std::string& text);

private:
    // A generic copy of the main databases as one complete converter.
    struct TableCopy {
        std::string_view member;
        std::string_view table;
        std::string_view orderBy = {};
        std::string_view autoNumber;
        std::string_view caption;
    };
    bool RunTableCopy(const TableCopy& copy);
    // The image presence code and publication mode of one property, written into the target's
    // current row from the property's pictures in the old 画像マスタ, read once per run. Raises
    // nothing: a picture without a slot is left out and a failure leaves the table's defaults;
    // both are gathered for one report per run.
    struct PhotoCodeRun;
    void PhotoCodeMake(const vb::Variant& number, jet::Recordset& target, PhotoCodeRun& run);
    void ReportUnclassifiedProperties();
    // The rules of each old table written field by field, declared beside the table's converter;
    // cTableRules names them for the copies and the judge of stored searches.
    friend class cTableRules;
    static const std::vector<cFieldRule>& PropertyFields();          // B_物件
    static const std::vector<cFieldRule>& FrontageFields();          // B_物件接道
    static const std::vector<cFieldRule>& CostFields();              // 諸費用マスタ
    static const std::vector<cFieldRule>& PictureFields();           // 画像マスタ
    static const std::vector<cFieldRule>& BuildingFields();          // 棟マスタ
    static const std::vector<cFieldRule>& BuildingPropertyFields();  // 棟物件
    static const std::vector<cFieldRule>& SearchFields();            // 検索条件マスタ
    static const std::vector<cFieldRule>& FixedKeyFields();          // 固定キーマスタ
    static const std::vector<cFieldRule>& RuleFields();              // ルールマスタ
    static const std::vector<cFieldRule>& RankFields();              // ランクマスタ
    static const std::vector<cFieldRule>& AgentFields();             // 業者マスタ
    static const std::vector<cFieldRule>& CustomerFields();          // 顧客マスタ
    static const std::vector<cFieldRule>& WishFields();              // B_顧客希望管理
    static const std::vector<cFieldRule>& SentListFields();          // 送信済みリスト
    static const std::vector<cFieldRule>& SignatureFields();         // 雛形署名マスタ
    static const std::vector<cFieldRule>& ScenarioFields();          // シナリオマスタ
    static const std::vector<cFieldRule>& ManuscriptFields();        // ステップ原稿マスタ
    static const std::vector<cFieldRule>& DeliveryCustomerFields();  // 配信顧客リスト
    static const std::vector<cFieldRule>& VpnCommonFields();         // VPN共通定義マスタ
    static const std::vector<cFieldRule>& MailFolderFields();        // メールフォルダ (mail)
    static const std::vector<cFieldRule>& MessageIdFields();         // メッセージIDマスタ (mail)
    static const std::vector<cFieldRule>& SortingRuleFields();       // 仕訳マスタ (mail)
    // 沿線番号 to 車 of one station block ("", "2" or "3"), with its texts trimmed or as stored.
    static void AppendStationBlock(std::vector<cFieldRule>& fields, const std::string& suffix, bool trimmed);
    // A property's child rows split by the property's classification into two target tables.
    struct ChildSplit;
    // The working state and steps of GazoDataCheck for one property at a time.
    struct ImageCheck;
    bool RunChildSplit(const ChildSplit& split);
    void Repair沿線Counters();
    void RunFix(std::string_view member, std::string_view subject, const std::vector<std::string>& statements);

    jet::Database* oldDb_ = nullptr;
    jet::Database* newDb_ = nullptr;
    jet::Database* oldMailDb_ = nullptr;
    jet::Database* newMailDb_ = nullptr;
    jet::Database* convertDb_ = nullptr;
    std::shared_ptr<cProcessProgress> progress_;
    std::unique_ptr<cB13ConvertCommon> common_;
    std::unique_ptr<cDbUtilities> utilities_;
    bool abort_ = false;
    std::shared_ptr<cGroupItems> oldApplicationFiles_;
    std::string oldApplicationPath_;
};
