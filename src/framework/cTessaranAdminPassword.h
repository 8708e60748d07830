#pragma once
#include <memory>
#include <string>

namespace jet {
class Database;
}

// The administration password of the multi-shop edition: 管理者パスワード of VPN共通定義マスタ,
// kept in plain text as the target system reads it. Works on a database handed in (which it
// neither opens nor closes) or, once a path is given, on a connection of its own per call.
class cTessaranAdminPassword {
public:
    // A database handed in; nullptr hands none.
    void Database(std::shared_ptr<jet::Database> dbwk);
    // Either makes the next call open its own connection instead of a database handed in.
    void DatabasePath(const std::string& path);
    void DatabasePassword(const std::string& password);

    // The first row's password ("" for Null or no row). Its own connection reads without writing
    // to the file or beside it. Errors reach the caller: 17 without a path or database, the
    // engine's when the database or table is missing.
    std::string GetAdminPassword();
    // Stores the password in the row with VPNID 1 (nothing without that row): false when done;
    // true after an error, which is rolled back and shown in a box.
    bool SetAdminPassword(const std::string& sPassword);

private:
    void RequirePath() const;
    std::shared_ptr<jet::Database> OpenDatabase() const;
    void CloseDatabase();

    std::shared_ptr<jet::Database> db_;
    bool supplied_ = false;
    std::string path_;
    std::string password_;
};
