#include "platform/jet/Connection.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "platform/fs/FileSystem.h"
#include "platform/fs/WriteFence.h"
#include "platform/jet/BusyHook.h"
#include "platform/jet/Constants.h"
#include "platform/jet/JetConcat.h"
#include "platform/jet/JetDateFunctions.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetLike.h"
#include "platform/jet/RecordsetImpl.h"
#include "platform/jet/TableCopy.h"
#include "platform/jet/TextCollation.h"
#include "platform/jet/TurningVfs.h"
#include "platform/vb/VbError.h"

namespace jet::detail {
namespace {

namespace fs = std::filesystem;

// Connections of this process per file, so that one can commit its batch before another reads.
// Never destroyed: a database held by a static object may close after every other static is gone.
std::unordered_map<std::string, std::vector<Connection*>>& groups() {
    static auto* g = new std::unordered_map<std::string, std::vector<Connection*>>;
    return *g;
}

std::string afterColon(const std::string& msg) {
    const auto pos = msg.find(": ");
    return pos == std::string::npos ? std::string() : msg.substr(pos + 2);
}

bool contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

// A database, or a folder on its way, that is missing: where a link on the way leads nowhere (a
// share not mounted), the link is named, the cause an administrator can mend.
[[noreturn]] void RaiseMissing(long number, const std::string& path) {
    const fsys::BrokenLink broken = fsys::DanglingLinkOn(path);
    if (broken.link.empty()) RaiseJet(number, "DAO.Workspace", path);
    throw vb::VbError(number, ErrorText(number, path) + fsys::LinkAtFault(broken), "DAO.Workspace");
}

// SQLite counts every allocation under a process-wide lock unless told otherwise before its first
// use; nothing here reads those counts, and a statement run for every row allocates several times.
void skipMemoryStatistics() {
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

// Virtual machine steps between two looks at the clock. A step can move a whole row, and a
// compaction copies a row in a handful of steps: with rows of 100 KB and more (long histories), a
// thousand steps moved tens of megabytes between looks; a hundred keep that to a few.
constexpr int kStepsPerBusyTurn = 100;
// A wait for a lock is slept in pieces this long, with a turn of the busy hook between them.
constexpr int kLockWaitPiece = 5;

int onProgress(void*) {
    BusyTurn();
    return 0;  // the statement always goes on
}

int onLocked(void* lockWait, int waits) {
    if (waits * kLockWaitPiece >= *static_cast<const int*>(lockWait)) return 0;
    sqlite3_sleep(kLockWaitPiece);
    BusyTurn();
    return 1;
}

}  // namespace

Connection::Connection(std::string path, sqlite3* db, bool readOnly)
    : path_(std::move(path)), db_(db), readOnly_(readOnly), catalog_(*this) {
    group_ = &groups()[path_];
    group_->push_back(this);
}

std::string Connection::CanonicalPath(const std::string& path) {
    std::error_code ec;
    const fs::path p = fs::absolute(fs::path(path), ec);
    return fs::weakly_canonical(p, ec).string();
}

bool Connection::NeedsWriteToRead(const std::string& path) {
    std::error_code ec;
    // A pipe or device is no database (Open says so); reading its header could wait for ever.
    if (!fs::is_regular_file(path, ec)) return false;
    for (const char* side : {"-wal", "-shm"})
        if (fs::exists(path + side, ec)) return true;
    const auto journal = fs::file_size(path + "-journal", ec);
    if (!ec && journal > 0) return true;
    // Bytes 18 and 19 of the header are 2 in write-ahead-log mode.
    char header[20] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(header, sizeof header) && (header[18] == 2 || header[19] == 2);
}

std::shared_ptr<Connection> Connection::Open(const std::string& path, Mode mode, bool exclusive, bool readOnly) {
    RefuseInsideBusyHook("DAO.Workspace");
    std::error_code ec;
    const fs::path p = fs::absolute(fs::path(path), ec);
    const fs::path parent = p.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) RaiseMissing(errors::InvalidPath, path);
    if (mode == Mode::Open) {
        if (!fs::exists(p, ec)) RaiseMissing(errors::FileNotFound, path);
        // A folder, a pipe or a device is no database: SQLite would wait on a pipe for ever.
        if (!fs::is_regular_file(p, ec) || fs::file_size(p, ec) == 0)
            RaiseJet(errors::UnrecognizedFormat, "DAO.Workspace", path);
    } else if (fs::exists(p, ec)) {
        RaiseJet(errors::DatabaseExists, "DAO.Workspace", path);
    }
    const std::string canonical = CanonicalPath(path);
    // SQLite writes the file where its links lead, and its journal or log beside it there: the
    // file layer is asked first, the file by the name it was given so that a refusal names the link.
    if (!readOnly) {
        fsys::RequireUnfenced(path);
        for (const char* side : {"-journal", "-wal", "-shm"}) fsys::RequireUnfenced(canonical + side);
    }
    skipMemoryStatistics();
    // One thread uses a connection, so SQLite's per-call locking is not needed. File names given
    // as URIs (a table copy attaches its source read-only by one) are taken as such; the path
    // opened here is absolute, never one.
    int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (mode == Mode::Create) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(canonical.c_str(), &db, flags, TurningVfs()) != SQLITE_OK) {
        const long number = FileErrorNumber(sqlite3_extended_errcode(db));
        sqlite3_close(db);
        RaiseJet(number ? number : errors::CannotOpenFile, "DAO.Workspace", path);
    }
    sqlite3_extended_result_codes(db, 1);
    RegisterTextCollation(db);
    RegisterJetLike(db);
    RegisterJetConcat(db);
    RegisterJetDateFunctions(db);
    RegisterTableCopyFunctions(db);
    sqlite3_progress_handler(db, kStepsPerBusyTurn, onProgress, nullptr);
    std::shared_ptr<Connection> conn(new Connection(canonical, db, readOnly));
    // A file held by another user is reported soon; later statements wait longer for a lock.
    conn->lockWait_ = 300;
    sqlite3_busy_handler(db, onLocked, &conn->lockWait_);
    // The first read tells a database from any other file, and a file locked by another user.
    const char* probe = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_schema; COMMIT"
                                  : "SELECT count(*) FROM sqlite_schema";
    const int rc = sqlite3_exec(db, probe, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const long number = FileErrorNumber(sqlite3_extended_errcode(db));
        RaiseJet(number ? number : errors::UnrecognizedFormat, "DAO.Workspace", path);
    }
    conn->lockWait_ = 2000;
    // A batch of row writes stays in memory instead of spilling pages to the file before its
    // commit; a run holds several connections at once, so each one's cache stays small enough
    // for an office PC (4 MB).
    sqlite3_exec(db, "PRAGMA cache_size=-4096", nullptr, nullptr, nullptr);
    sqlite3_exec(
        db, "PRAGMA encoding",
        [](void* utf8, int, char** value, char**) {
            *static_cast<bool*>(utf8) = value[0] && std::string_view(value[0]) == "UTF-8";
            return 0;
        },
        &conn->utf8_, nullptr);
    if (mode == Mode::Create) {
        conn->catalog().ensure();
        conn->commitBatch();
    }
    return conn;
}

Connection::~Connection() {
    try {
        commitBatch();
    } catch (...) {
        // Closing cannot report; a failed commit leaves the file as it was before the batch.
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    cache_.clear();
    idle_.clear();
    leased_.clear();
    sqlite3_close_v2(db_);
    auto& members = *group_;
    std::erase(members, this);
    if (members.empty()) groups().erase(path_);
}

sqlite3_stmt* Connection::cached(const std::string& sql) {
    RefuseInsideBusyHook("DAO.Database");  // before the statement, which may be the running one, is reset
    auto it = cache_.find(sql);
    if (it == cache_.end()) it = cache_.emplace(sql, prepare(sql, sql)).first;
    sqlite3_stmt* st = it->second.get();
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return st;
}

Statement Connection::lease(const std::string& sql, std::string_view shown) {
    const long long schema = catalog_.stamp();
    Statement st;
    if (const auto it = idle_.find(sql); it != idle_.end()) {
        if (it->second.schema == schema) st = std::move(it->second.st);
        idle_.erase(it);
    }
    if (!st) st = prepare(sql, shown);
    leased_[st.get()] = schema;
    return st;
}

void Connection::giveBack(const std::string& sql, Statement st) noexcept {
    constexpr std::size_t kept = 16;
    const auto lease = leased_.find(st.get());
    if (lease == leased_.end()) return;
    const long long schema = lease->second;
    leased_.erase(lease);
    try {
        // Kept with the stamp it was prepared under: after a schema change the next lease prepares
        // anew, as a statement of an older schema describes the old columns until it is stepped.
        if (sqlite3_bind_parameter_count(st.get()) == 0 || idle_.size() >= kept) return;
        sqlite3_reset(st.get());
        sqlite3_clear_bindings(st.get());
        idle_.try_emplace(sql, Idle{std::move(st), schema});
    } catch (...) {
        // Finalized instead; the next cursor prepares its own.
    }
}

SqlTranslator::Result Connection::translateQuery(const std::string& text) {
    constexpr std::size_t kept = 16;
    if (text.find('?') == std::string::npos) return SqlTranslator::Translate(text);
    if (const auto it = translations_.find(text); it != translations_.end()) return it->second;
    SqlTranslator::Result query = SqlTranslator::Translate(text);
    if (translations_.size() < kept) translations_.emplace(text, query);
    return query;
}

Statement Connection::prepare(std::string_view sql, std::string_view shown) {
    RefuseInsideBusyHook("DAO.Database");
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &st, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        fail(rc, shown, "DAO.Database");
    }
    // One statement only: a second one after a ";" is refused, never run or silently dropped.
    for (const char* end = sql.data() + sql.size(); tail && tail < end; ++tail) {
        if (*tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n' || *tail == ';') continue;
        sqlite3_finalize(st);
        raise(errors::TextAfterStatement, "DAO.Database", shown);
    }
    return Statement(st);
}

int Connection::step(sqlite3_stmt* st, std::string_view shown, std::string_view source) {
    RefuseInsideBusyHook(source);
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
    sqlite3_reset(st);
    fail(rc, shown, source);
}

void Connection::exec(std::string_view sql) {
    RefuseInsideBusyHook("DAO.Database");
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(sqlite3_errcode(db_), text, "DAO.Database");
}

void Connection::beforeRead() {
    RefuseInsideBusyHook("DAO.Database");  // first of all, before cursors are told of a write
    if (group_->size() > 1)
        for (Connection* other : *group_)
            if (other != this && other->batchOpen_) other->commitBatch();
    openBatch();
}

void Connection::openBatch() {
    if (batchOpen_ && sqlite3_get_autocommit(db_)) batchOpen_ = false;  // an error ended it
    // Reads share the batch too: the file stays locked for reading between statements instead of
    // being locked and checked again for each of them.
    if (levels_ == 0 && !batchOpen_) {
        exec("BEGIN");
        batchOpen_ = true;
    }
}

void Connection::beforeWrite() {
    if (readOnly_) raise(errors::ReadOnly, "DAO.Database", path_);
    beforeRead();
}

void Connection::commitBatch() {
    RefuseInsideBusyHook("DAO.Database");  // before the batch counts as ended
    if (!batchOpen_) return;
    batchOpen_ = false;
    if (sqlite3_get_autocommit(db_)) return;
    catalog_.flushCounters();
    exec("COMMIT");
}

void Connection::commitAfterError() noexcept {
    try {
        commitBatch();
    } catch (...) {
        // The error being raised matters more than the failed commit.
    }
}

void Connection::beginLevel(int level) {
    commitBatch();
    exec("SAVEPOINT jet_level_" + std::to_string(level));
    levels_ = level;
}

void Connection::commitLevel(int level) {
    if (levels_ < level) return;
    catalog_.flushCounters();
    exec("RELEASE jet_level_" + std::to_string(level));
    levels_ = level - 1;
}

void Connection::rollbackLevel(int level) {
    RefuseInsideBusyHook("DAO.Workspace");  // before the cursors are detached
    if (levels_ < level) return;
    detachAllCursors();
    const std::string name = "jet_level_" + std::to_string(level);
    exec("ROLLBACK TO " + name);
    exec("RELEASE " + name);
    levels_ = level - 1;
    catalog_.invalidate();
}

void Connection::fail(int rc, std::string_view shown, std::string_view source) {
    const int ext = sqlite3_extended_errcode(db_);
    const std::string msg = sqlite3_errmsg(db_);
    // Rows written before the error stay: the batch is committed unless SQLite already ended it.
    commitAfterError();
    switch (ext) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY: RaiseJet(errors::DuplicateKey, source);
    case SQLITE_CONSTRAINT_NOTNULL: RaiseJet(errors::RequiredNull, source, afterColon(msg));
    default: break;
    }
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) RaiseJet(errors::RecordLocked, source, path_);
    if (const long number = FileErrorNumber(rc)) RaiseJet(number, source, path_);
    if (msg.rfind("no such table", 0) == 0) RaiseJet(errors::NoSuchTable, source, afterColon(msg));
    if (msg.rfind("no such column", 0) == 0) RaiseJet(errors::TooFewParameters, source, afterColon(msg));
    if (msg.rfind("ambiguous column name", 0) == 0) RaiseJet(errors::TooFewParameters, source, afterColon(msg));
    if (contains(msg, "already exists")) RaiseJet(errors::TableExists, source, shown);
    if (contains(msg, "Expression tree is too large") || contains(msg, "parser stack overflow"))
        RaiseJet(errors::QueryTooComplex, source);
    if (contains(msg, "syntax error") || contains(msg, "incomplete input") || contains(msg, "unrecognized token") ||
        msg.rfind("no such function", 0) == 0 || contains(msg, "wrong number of arguments"))
        RaiseJet(errors::QuerySyntax, source, shown, msg);
    RaiseJet(errors::ReservedError, source, msg);
}

void Connection::raise(long number, std::string_view source, std::string_view a1, std::string_view a2) {
    commitAfterError();
    RaiseJet(number, source, a1, a2);
}

void Connection::addCursor(RecordsetImpl* rs) { cursors_.push_back(rs); }

void Connection::removeCursor(RecordsetImpl* rs) { std::erase(cursors_, rs); }

void Connection::tableWritten(std::string_view table) {
    for (RecordsetImpl* rs : cursors_) rs->tableWritten(table);
}

void Connection::detachAllCursors() {
    for (RecordsetImpl* rs : cursors_) rs->tableWritten({});
}

}  // namespace jet::detail
