#include "platform/vb/VbError.h"
#include "platform/jet/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/fs/FileSystem.h"
#include "platform/fs/WriteFence.h"
#include "platform/jet/BusyHook.h"
#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/FileCheck.h"
#include "platform/jet/JetDdl.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetLexer.h"
#include "platform/jet/PasswordHash.h"
#include "platform/jet/RecordsetImpl.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/jet/TurningVfs.h"
#include "platform/jet/ValueCodec.h"

namespace jet {
namespace {

constexpr const char* kSource = "DAO.Database";
// Appended to the name of a backup while it is written.
constexpr const char* kBackupWorkSuffix = ".backup-tmp";
// Pages a backup step copies (4 MB of pages of 4 KB), and how often and how long it waits for a
// lock another process holds on the source: as long as a statement waits, with a turn of the busy
// hook after each wait.
constexpr int kBackupPagesPerStep = 1024;
constexpr int kBackupWaits = 400;
constexpr int kBackupWaitMilliseconds = 5;

// The translation of the SELECT a recordset opens (3219 for any other statement).
detail::SqlTranslator::Result selectQuery(detail::Connection& conn, const std::string& text) {
    auto query = conn.translateQuery(text);
    if (query.kind != detail::SqlTranslator::Kind::Select) conn.raise(errors::InvalidOperation, kSource);
    return query;
}

// A table or view name alone (OpenRecordset("table")), with or without brackets.
bool bareName(std::string_view s, std::string& name) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']') {
        name = std::string(s.substr(1, s.size() - 2));
        return name.find(']') == std::string::npos;
    }
    for (char c : s)
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(' || c == ',' || c == '\'' || c == '"') return false;
    name = std::string(s);
    return !name.empty();
}

void bindAll(sqlite3_stmt* st, const std::vector<vb::Variant>& parameters) {
    const int wanted = sqlite3_bind_parameter_count(st);
    if (static_cast<int>(parameters.size()) < wanted)
        detail::RaiseJet(errors::TooFewParameters, kSource, std::to_string(wanted - static_cast<int>(parameters.size())));
    for (int i = 0; i < wanted; ++i) detail::ValueCodec::Bind(st, i + 1, parameters[static_cast<size_t>(i)]);
}

}  // namespace

Database::Database(std::string name, std::shared_ptr<detail::Connection> conn)
    : name_(std::move(name)), conn_(std::move(conn)) {}

Database::~Database() { Close(); }

detail::Connection& Database::connection() const {
    if (!conn_) detail::RaiseJet(errors::ObjectClosed, kSource);
    return *conn_;
}

void Database::Execute(std::string_view sql, long options) { Execute(sql, {}, options); }

void Database::Execute(std::string_view sql, const std::vector<vb::Variant>& parameters, long options) {
    detail::Connection& conn = connection();
    try {
        execute(conn, sql, parameters, options);
    } catch (const vb::VbError&) {
        conn.commitAfterError();  // writes batched before the error stay
        throw;
    }
}

void Database::execute(detail::Connection& conn, std::string_view sql, const std::vector<vb::Variant>& parameters,
                       long options) {
    recordsAffected_ = 0;
    if (detail::JetDdl::IsDdl(sql)) {
        conn.detachAllCursors();
        detail::JetDdl::Execute(conn, sql);
        return;
    }
    const auto query = detail::SqlTranslator::Translate(sql, (options & dbFailOnError) == 0);
    if (query.kind == detail::SqlTranslator::Kind::Select) conn.raise(errors::CannotExecuteSelect, kSource);
    conn.beforeWrite();
    conn.tableWritten(query.kind == detail::SqlTranslator::Kind::Other ? std::string_view() : query.table);

    // Rows added by INSERT get their counters afterwards: note where the new row ids begin.
    std::shared_ptr<const detail::TableMeta> counted;
    std::int64_t lastRowid = 0;
    if (query.kind == detail::SqlTranslator::Kind::Insert) {
        counted = conn.catalog().find(query.table);
        const bool hasCounter = counted && std::any_of(counted->columns.begin(), counted->columns.end(),
                                                       [](const auto& c) { return c.isCounter(); });
        if (!hasCounter) counted.reset();
        if (counted) {
            detail::Statement st = conn.prepare("SELECT max(rowid) FROM " + detail::QuoteIdent(counted->name), sql);
            conn.step(st.get(), sql, kSource);
            lastRowid = sqlite3_column_int64(st.get(), 0);
        }
    }
    detail::Statement st = conn.prepare(query.sql, sql);
    bindAll(st.get(), parameters);
    while (conn.step(st.get(), sql, kSource) == SQLITE_ROW) {
    }
    recordsAffected_ = static_cast<long>(sqlite3_changes(conn.db()));
    if (counted) numberNewRows(*counted, lastRowid);
}

void Database::numberNewRows(const detail::TableMeta& table, std::int64_t lastRowid) {
    detail::Connection& conn = connection();
    for (const auto& c : table.columns) {
        if (!c.counter) continue;
        detail::CounterState& counter = *c.counter;
        const std::string col = detail::QuoteIdent(c.name), tbl = detail::QuoteIdent(table.name);
        std::vector<std::int64_t> unnumbered;
        detail::Statement read = conn.prepare("SELECT rowid, " + col + " FROM " + tbl + " WHERE rowid > ? ORDER BY rowid", c.name);
        sqlite3_bind_int64(read.get(), 1, lastRowid);
        while (conn.step(read.get(), c.name, kSource) == SQLITE_ROW) {
            if (sqlite3_column_type(read.get(), 1) == SQLITE_NULL) {
                unnumbered.push_back(sqlite3_column_int64(read.get(), 0));
            } else if (const std::int64_t v = sqlite3_column_int64(read.get(), 1); v >= counter.next) {
                counter.next = v + (counter.step > 0 ? counter.step : 1);
            }
        }
        detail::Statement write = conn.prepare("UPDATE " + tbl + " SET " + col + "=? WHERE rowid=?", c.name);
        for (const std::int64_t rowid : unnumbered) {
            sqlite3_reset(write.get());
            sqlite3_bind_int64(write.get(), 1, counter.next);
            sqlite3_bind_int64(write.get(), 2, rowid);
            conn.step(write.get(), c.name, kSource);
            counter.next += counter.step;
        }
        counter.dirty = true;
    }
}

std::shared_ptr<Recordset> Database::OpenRecordset(std::string_view source, int type, long) {
    return open(source, nullptr, type);
}

std::shared_ptr<Recordset> Database::OpenRecordset(std::string_view sql, const std::vector<vb::Variant>& parameters,
                                                   int type, long) {
    return open(sql, &parameters, type);
}

std::shared_ptr<Recordset> Database::open(std::string_view source, const std::vector<vb::Variant>* parameters, int type) {
    detail::Connection& conn = connection();
    conn.beforeRead();
    const std::string text = selectText(conn, source);
    auto impl = std::make_unique<RecordsetImpl>(conn_, std::string(source),
                                                parameters ? *parameters : std::vector<vb::Variant>{}, type);
    try {
        impl->open(selectQuery(conn, text));
    } catch (const vb::VbError&) {
        conn.commitAfterError();  // writes batched before the error stay, as for an error of the engine
        throw;
    }
    auto rs = std::make_shared<Recordset>(std::move(impl));
    trackRecordset(rs);
    return rs;
}

std::string Database::selectText(detail::Connection& conn, std::string_view source) const {
    std::string name;
    if (!bareName(source, name) || detail::JetDdl::IsDdl(source)) return std::string(source);
    const auto meta = conn.catalog().find(name);
    if (!meta) conn.raise(errors::NoSuchTable, kSource, name);
    return "SELECT * FROM [" + meta->name + "]";
}

void Database::CheckQuery(std::string_view source, const std::vector<StandIn>& standIns) {
    detail::Connection& conn = connection();
    conn.beforeRead();
    // Each stand-in is a view in the connection's own temporary schema, which the file never holds,
    // dropped again before the check answers.
    std::size_t made = 0;
    const auto dropStandIns = [&]() noexcept {
        for (std::size_t i = 0; i < made; ++i) {
            try {
                conn.exec("DROP VIEW temp." + detail::QuoteIdent(standIns[i].table));
            } catch (const vb::VbError&) {
                // The connection's temporary schema ends with it.
            }
        }
    };
    try {
        for (; made < standIns.size(); ++made)
            conn.exec("CREATE TEMP VIEW " + detail::QuoteIdent(standIns[made].table) + " AS SELECT * FROM main." +
                      detail::QuoteIdent(standIns[made].layoutOf));
        conn.prepare(selectQuery(conn, selectText(conn, source)).sql, source);
    } catch (const vb::VbError&) {
        dropStandIns();
        conn.commitAfterError();
        throw;
    }
    dropStandIns();
}

void Database::trackRecordset(const std::shared_ptr<Recordset>& rs) {
    std::erase_if(recordsets_, [](const auto& w) { return w.expired(); });
    recordsets_.push_back(rs);
}

jet::TableDefs& Database::TableDefs() {
    detail::Connection& conn = connection();
    if (!tableDefs_) tableDefs_.reset(new jet::TableDefs(conn_));
    conn.beforeRead();
    return *tableDefs_;
}

std::shared_ptr<TableDef> Database::CreateTableDef(std::string name, std::int32_t attributes) const {
    return std::make_shared<TableDef>(std::move(name), attributes);
}

jet::Properties& Database::Properties() {
    connection();
    auto p = [](const char* name, int type, vb::Variant v) { return std::make_shared<Property>(name, type, std::move(v)); };
    properties_.setBuiltIns({
        p("Name", dbText, name_),
        p("Connect", dbText, std::string()),
        p("Updatable", dbBoolean, !conn_->readOnly()),
        p("Transactions", dbBoolean, true),
    });
    return properties_;
}

void Database::NewPassword(std::string_view oldPassword, std::string_view newPassword) {
    detail::Connection& conn = connection();
    const auto hash = conn.catalog().passwordHash();
    const bool oldMatches = hash ? detail::PasswordHash::Verify(*hash, oldPassword) : oldPassword.empty();
    if (!oldMatches) conn.raise(errors::BadPassword, kSource);
    conn.catalog().setPasswordHash(newPassword.empty() ? std::nullopt
                                                       : std::optional<std::string>(detail::PasswordHash::Hash(newPassword)));
    conn.commitBatch();
}

void Database::BackupTo(const std::string& path) {
    detail::Connection& conn = connection();
    conn.commitBatch();
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string work = path + kBackupWorkSuffix;
    // SQLite writes the work file and its journal; the backup is renamed over `path`.
    for (const std::string& written : {path, work, work + "-journal"}) fsys::RequireUnfenced(written);
    // A backup that was killed left its work file and journal: the next one clears them.
    const fs::path folder = fs::absolute(path, ec).parent_path();
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(kBackupWorkSuffix) || name.ends_with(std::string(kBackupWorkSuffix) + "-journal"))
            fsys::RemoveLeftover(entry.path().string());
    }
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(work.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, detail::TurningVfs());
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", conn.db(), "main");
        int step = SQLITE_DONE;
        if (backup) {
            // In steps, so that the busy hook runs between them; nothing writes to the source
            // meanwhile (the engine refuses calls from the hook), so the steps copy one state of it.
            step = SQLITE_OK;
            for (int waits = 0; step != SQLITE_DONE;) {
                step = sqlite3_backup_step(backup, kBackupPagesPerStep);
                if (step == SQLITE_OK) {
                    detail::BusyTurn();
                } else if ((step == SQLITE_BUSY || step == SQLITE_LOCKED) && waits++ < kBackupWaits) {
                    sqlite3_sleep(kBackupWaitMilliseconds);  // a lock held by another process
                    detail::BusyTurn();
                } else if (step != SQLITE_DONE) {
                    break;
                }
            }
            sqlite3_backup_finish(backup);
        }
        rc = sqlite3_extended_errcode(dest);
        // A copy that stopped short is no backup, even when the error was the source's.
        if (step != SQLITE_DONE && rc == SQLITE_OK) rc = step;
    }
    sqlite3_close_v2(dest);
    if (rc != SQLITE_OK) {
        fsys::RemoveLeftover(work);
        fsys::RemoveLeftover(work + "-journal");
        const long number = detail::FileErrorNumber(rc);
        detail::RaiseJet(number ? number : errors::CannotOpenFile, kSource, path);
    }
    try {
        fsys::RenameOver(work, path, detail::BusyTurn);
    } catch (const vb::VbError& e) {
        fsys::RemoveLeftover(work);
        detail::RaiseJet(detail::FileErrorNumber(e), kSource, path);
    }
}

void Database::QuickCheck() { detail::FileCheck::Run(connection(), name_); }

void Database::Close() {
    for (auto& weak : recordsets_)
        if (auto rs = weak.lock()) rs->Close();
    recordsets_.clear();
    tableDefs_.reset();
    if (conn_) {
        try {
            conn_->commitBatch();
        } catch (const vb::VbError&) {
            // Closing reports nothing; the connection retries when it ends.
        }
    }
    conn_.reset();
}

}  // namespace jet
