#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbconvert/masters/cB13ConvertCommon.h"
#include "dbconvert/masters/cFieldRule.h"
#include "framework/IDbConvertCore.h"
#include "framework/cDbUtilities.h"

class cLookupTally;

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

protected:
    // Where a converter reads and writes: the main databases or the mail databases.
    enum class Route { Main, Mail };

    // Shape A: the whole table copied by the table utilities.
    struct GenericCopy {
        std::string_view orderBy = {};     // sort keys of the source query; "" reads it unsorted
        std::string_view autoNumber = {};  // "" lets the copy find the table's counter
        Route route = Route::Main;
        std::string_view stored = {};      // a field copied as stored, untrimmed (a password)
    };
    // Shape B: the target emptied, then one new row per source row, written by the rules.
    struct FieldByField {
        std::string_view orderBy;
        const std::vector<cFieldRule>& fields;
        std::string_view clearAutoNumber = {};  // the counter argument of the clearing
        std::string_view clearWhere = {};       // empties only the rows it matches; "" empties all
        bool adjustSeed = false;                // re-seed the counter after the rows
        std::string_view seedField = {};
        Route route = Route::Main;
        std::string_view where = {};            // the condition of the source rows taken; "" takes all
        std::int32_t passes = 1;                // the bar counts the rows against passes times the source's rows
        bool countLine = true;                  // "table - count:" after the rows, else "RecordCount:" before them
        std::function<void(jet::Recordset& source, jet::Recordset& target)> completeRow = {};  // before saving
        // The target is not emptied: its rows stay, and a converted row whose written fields equal
        // those of a row already there is passed over and counted, so a second run adds nothing.
        bool append = false;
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
    // Creates the members of the source's family that the target lacks from the target's base
    // table, then converts each member in the source's order; the last member's answer, True
    // for an empty family.
    bool ForEachFamilyMember(std::string_view base, MissingMember missing, Route route,
                             const std::function<bool(const std::string& member)>& convertMember);

    // The look-ups of a sent-list row being added: the customer's workplace and department, the
    // property's state and yield. A failing look-up leaves its fields at their defaults and goes
    // to its tally, which logs it and reports all of them once.
    void SetKinmu(jet::Recordset& target, cLookupTally& failures);
    void SetRimawari(jet::Recordset& target, cLookupTally& failures);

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
        std::string_view orderBy;
        std::string_view autoNumber;
        std::string_view caption;
    };
    bool RunTableCopy(const TableCopy& copy);
    // A converter that later work supplies: the run ends at it with an error block.
    bool Pending(std::string_view member, std::string_view key);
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
