#pragma once
#include <memory>
#include <string>

#include "framework/IDbConnections.h"

// The five database connections of one conversion run (old main, new main, old mail, new mail and
// the work database of stock content) and the file operations on the new databases: a backup
// before the conversion and a compaction after it.
class cDbCommon : public IDbConnections {
public:
    void OldDatabasePath(const std::string& path) override { oldPath_ = path; }
    void OldMailDatabasePath(const std::string& path) override { oldMailPath_ = path; }
    void OldDatabasePassword(const std::string& password) override { oldPassword_ = password; }
    void NewDatabasePath(const std::string& path) override { newPath_ = path; }
    void NewMailDatabasePath(const std::string& path) override { newMailPath_ = path; }
    void NewDatabasePassword(const std::string& password) override { newPassword_ = password; }
    void ConvertDatabasePath(const std::string& path) override { convertPath_ = path; }
    const std::string& OldDatabasePath() const { return oldPath_; }
    const std::string& OldMailDatabasePath() const { return oldMailPath_; }
    const std::string& NewDatabasePath() const { return newPath_; }
    const std::string& NewMailDatabasePath() const { return newMailPath_; }
    const std::string& ConvertDatabasePath() const { return convertPath_; }

    // The old databases are opened read-only; one that could not be read without writing to it
    // (a crashed writer's journal, write-ahead log) is read from a copy in WorkFolder().
    bool OpenDb() override;
    // Also deletes WorkFolder().
    void CloseDb() override;
    // "convert_work" beside the new main database.
    std::string WorkFolder() const;
    // Copies a consistent snapshot of each new database into "restore" beside the new main
    // database, named "CNV_" + local time to the millisecond + the database's file name.
    bool Backup() override;
    std::vector<std::string> BackupFiles() const override { return backupFiles_; }
    // Compacts each new database into "compact_" + its name beside it, then puts the compacted
    // file in its place in one step. A database that is a link is compacted beside the file it
    // leads to, which the compacted file replaces: the link stays. A "compact_" file whose
    // database file is missing is the finished result of an interrupted compaction: it is given
    // its name, never deleted.
    bool Compact() override;
    void CommitWrites() override;
    // Opens one more database at path with password into db; False after an error block.
    bool OpenYouTubeDB(const std::string& path, const std::string& password, std::shared_ptr<jet::Database>& db);

    jet::Database* OldDatabase() const override { return oldDb_.get(); }
    jet::Database* NewDatabase() const override { return newDb_.get(); }
    jet::Database* OldMailDatabase() const override { return oldMailDb_.get(); }
    jet::Database* NewMailDatabase() const override { return newMailDb_.get(); }
    jet::Database* ConvertDatabase() const override { return convertDb_.get(); }

    // The backup name prefix for a local time given as milliseconds since 1970-01-01 local.
    static std::string BackupPrefix(long long localMilliseconds);

private:
    // Answers the copy's path.
    std::string backupOne(jet::Database* open, const std::string& path, const std::string& folder,
                          const std::string& prefix);
    void compactOne(const std::string& database);
    void refuseOneFileForTwo() const;

    std::string oldPath_, oldMailPath_, newPath_, newMailPath_, convertPath_;
    std::string oldPassword_, newPassword_;
    std::vector<std::string> backupFiles_;
    std::shared_ptr<jet::Database> oldDb_, newDb_, oldMailDb_, newMailDb_, convertDb_;
};
