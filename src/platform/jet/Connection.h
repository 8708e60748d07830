#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/jet/Catalog.h"
#include "platform/jet/SqlTranslator.h"
#include "platform/jet/Statement.h"

struct sqlite3;
struct sqlite3_stmt;

namespace jet {
class Workspace;
class RecordsetImpl;
}  // namespace jet

namespace jet::detail {

// One SQLite connection to a database file, shared by the Database objects of a workspace.
//
// Outside a workspace transaction statements run in a batch transaction that is committed before
// another connection on the same file is used, when an error is raised, and on close: writes do
// not pay a disk sync each, and reads do not lock and check the file again for each statement.
class Connection {
public:
    enum class Mode { Open, Create };
    // Opens the file (3024, 3044, 3343, 3045 for one in use) without checking a password.
    static std::shared_ptr<Connection> Open(const std::string& path, Mode mode, bool exclusive, bool readOnly);
    ~Connection();
    // The absolute path with links resolved: the key of a file among connections.
    static std::string CanonicalPath(const std::string& path);
    // True when even reading the file would make SQLite write to it or beside it: a journal left
    // by a writer that did not finish is rolled back into the file on the next open, and a
    // database in write-ahead-log mode gets its -wal and -shm files created and checkpointed.
    static bool NeedsWriteToRead(const std::string& path);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* db() const { return db_; }
    const std::string& path() const { return path_; }
    bool readOnly() const { return readOnly_; }
    // The file keeps its texts in UTF-8 (SQLite's default), so a text is bound as given, not
    // converted into a copy.
    bool utf8() const { return utf8_; }
    Catalog& catalog() { return catalog_; }

    // A statement for SQL of the layer, kept for reuse; it comes back reset with bindings cleared.
    sqlite3_stmt* cached(const std::string& sql);
    // Prepares SQL; errors carry `shown` (the caller's statement) rather than the SQL run.
    Statement prepare(std::string_view sql, std::string_view shown);
    // A statement for a cursor: the one a closed cursor gave back for the same SQL while the schema
    // stayed as it was, else a new one. A look-up that opens the same parameterised query for
    // every row so pays the parse once.
    Statement lease(const std::string& sql, std::string_view shown);
    // Keeps a cursor's statement for the next lease (statements with parameters only, a few).
    void giveBack(const std::string& sql, Statement st) noexcept;
    // The translation of a query text; those with parameters, which look-ups open again for
    // every row, are translated once.
    SqlTranslator::Result translateQuery(const std::string& text);
    // Steps once; errors are raised with the engine's numbers.
    int step(sqlite3_stmt* st, std::string_view shown, std::string_view source);
    // Runs SQL of the layer that returns no rows.
    void exec(std::string_view sql);

    // Before any statement: commits the batch of another connection on the same file and opens
    // this connection's batch (outside a workspace transaction).
    void beforeRead();
    // Before a change: 3027 when read-only, then as beforeRead.
    void beforeWrite();
    void commitBatch();
    // After an error: keeps what was written before it (a failed commit is not reported over the error).
    void commitAfterError() noexcept;
    bool batchOpen() const { return batchOpen_; }

    // Savepoints of the workspace's transactions; level counts from 1.
    void beginLevel(int level);
    void commitLevel(int level);
    void rollbackLevel(int level);
    int levels() const { return levels_; }

    // Commits the batch, then raises the SQLite error as the engine's error.
    [[noreturn]] void fail(int rc, std::string_view shown, std::string_view source);
    [[noreturn]] void raise(long number, std::string_view source, std::string_view a1 = {}, std::string_view a2 = {});

    // Cursors over a table learn of changes to it (empty name: any table).
    void addCursor(RecordsetImpl* rs);
    void removeCursor(RecordsetImpl* rs);
    void tableWritten(std::string_view table);
    // Before a rollback or a schema change: no cursor may depend on a running statement.
    void detachAllCursors();

private:
    Connection(std::string path, sqlite3* db, bool readOnly);
    void openBatch();

    std::string path_;
    sqlite3* db_;
    bool readOnly_;
    bool utf8_ = true;
    int lockWait_ = 0;  // milliseconds a statement waits for a lock another connection holds
    bool batchOpen_ = false;
    int levels_ = 0;
    Catalog catalog_;
    std::unordered_map<std::string, Statement> cache_;
    struct Idle {
        Statement st;
        long long schema;  // the catalogue's stamp it was prepared under
    };
    std::unordered_map<std::string, Idle> idle_;
    std::unordered_map<sqlite3_stmt*, long long> leased_;
    std::unordered_map<std::string, SqlTranslator::Result> translations_;  // the stamp each cursor's statement was prepared under
    std::vector<RecordsetImpl*> cursors_;
    std::vector<Connection*>* group_ = nullptr;  // connections of this process on the same file
};

}  // namespace jet::detail
