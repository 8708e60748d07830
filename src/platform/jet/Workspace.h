#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/jet/Database.h"

namespace jet {

// A session of the engine: the databases it opened share one connection per file, and its
// transactions span all of them.
//
// Outside a transaction, writes are batched: they are committed before another connection reads
// the same file, when an error is raised, when the database is closed and by CommitPendingWrites,
// so rows written before an error stay without one disk sync per row.
class Workspace {
public:
    explicit Workspace(std::string name = "#Default Workspace#");
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    const std::string& Name() const { return name_; }

    // Opens a database. The connect string may carry ";pwd=" and the password. Errors: 3024 missing
    // file, 3044 missing folder, 3031 wrong password, 3343 not a database, 3045 file locked.
    std::shared_ptr<Database> OpenDatabase(const std::string& path, bool exclusive = false, bool readOnly = false,
                                           std::string_view connect = {});
    // Opens a database read-only without writing to its file or beside it. A file that SQLite
    // would have to write to read it (an unfinished writer's journal, write-ahead-log mode) is
    // copied with its journal or log into workFolder, brought to a consistent state there, and
    // the copy is opened instead; Name() stays path.
    std::shared_ptr<Database> OpenDatabaseUntouched(const std::string& path, std::string_view connect,
                                                    const std::string& workFolder);
    // Creates an empty database (3204 when the file exists). The locale argument may carry
    // ";pwd=" and a password for the new database.
    std::shared_ptr<Database> CreateDatabase(const std::string& path, std::string_view locale = {}, long options = 0);

    // Nested transactions over every database of the workspace. 3034 without BeginTrans.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionDepth() const { return depth_; }

    void CommitPendingWrites();
    void Close();

private:
    friend class detail::Connection;
    std::shared_ptr<detail::Connection> connectionFor(const std::string& canonicalPath, bool exclusive, bool readOnly);
    std::vector<std::shared_ptr<detail::Connection>> liveConnections();
    // A Database on the connection once the password in connect matches (3031).
    std::shared_ptr<Database> open(const std::string& name, std::shared_ptr<detail::Connection> conn,
                                   std::string_view connect);

    std::string name_;
    int depth_ = 0;
    std::map<std::string, std::weak_ptr<detail::Connection>> connections_;
};

}  // namespace jet
