#pragma once
#include <string>
#include <vector>

namespace jet {
class Database;
}

// The run's five database connections: old main, new main, old mail, new mail and the work
// database of stock content. The orchestrator creates one per OpenDB, sets the paths and the two
// passwords, and hands the open databases to the conversion cores, which never close them.
class IDbConnections {
public:
    virtual ~IDbConnections() = default;

    virtual void OldDatabasePath(const std::string& path) = 0;
    virtual void OldMailDatabasePath(const std::string& path) = 0;
    virtual void OldDatabasePassword(const std::string& password) = 0;
    virtual void NewDatabasePath(const std::string& path) = 0;
    virtual void NewMailDatabasePath(const std::string& path) = 0;
    virtual void NewDatabasePassword(const std::string& password) = 0;
    virtual void ConvertDatabasePath(const std::string& path) = 0;

    // True when all five are open. On a failure it writes its error block and answers False;
    // the databases opened before the failure stay open until CloseDb.
    virtual bool OpenDb() = 0;
    // Closes the databases that are open and releases every handle; empty handles are passed over.
    virtual void CloseDb() = 0;
    // Each writes its own error block and answers False on a failure.
    virtual bool Backup() = 0;
    virtual bool Compact() = 0;
    // Puts the writes the engine still holds for the open databases on disk; raises its error (a
    // full disk, a failing device) when that fails.
    virtual void CommitWrites() {}
    // The copies the last successful Backup made, as full paths; none before.
    virtual std::vector<std::string> BackupFiles() const { return {}; }

    // Empty (nullptr) until opened.
    virtual jet::Database* OldDatabase() const = 0;
    virtual jet::Database* NewDatabase() const = 0;
    virtual jet::Database* OldMailDatabase() const = 0;
    virtual jet::Database* NewMailDatabase() const = 0;
    virtual jet::Database* ConvertDatabase() const = 0;
};
