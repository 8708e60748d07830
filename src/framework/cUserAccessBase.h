#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/IUserAccess.h"
#include "framework/cUntouchedRead.h"
#include "platform/vb/Variant.h"
#include "support/cShlwPath.h"

namespace jet {
class Database;
}

// What both editions' user contexts share: the edition, the database whose users are asked, the
// in-system user table 管理者マスタ (one row per user number: 0 the main user, 1 and above the
// sub-users) and the display names of the numbered customer data sets, kept in one settings file
// per data set beside the system settings file.
//
// Every member that reads a table opens its own connection and closes it before it returns.
// The database is the old installation's, which is never changed: reads open it untouched, and
// answer their defaults after a database error, a missing user table included. Writes (which add
// a missing user table) raise their errors to the caller.
class cUserAccessBase : public IUserAccess {
public:
    static constexpr const char* AdminTable = "管理者マスタ";

    // C, B and T (any case) name the edition; another symbol keeps the name it had.
    void EditionSymbol(const std::string& symbol) override;
    const std::string& EditionName() const { return editionName_; }
    void DatabasePath(const std::string& path) override { databasePath_ = path; }
    void DatabasePassword(const std::string& password) override { databasePassword_ = password; }

    // The user's name, authority level and start-up display flag by user number. Without a row
    // (or with a Null field) number 0 reads "メインユーザー", 0 and False, any other number n
    // "サブユーザー" & n, 65535 and False. An empty name writes the default; number 0 always
    // writes the authority 0. A write adds the number's row when it has none.
    void HardkeyUser(std::int32_t hardkeyId, const std::string& vData) override;
    std::string HardkeyUser(std::int32_t hardkeyId) override;
    void HardkeyAuthority(std::int32_t hardkeyId, std::int32_t vData) override;
    std::int32_t HardkeyAuthority(std::int32_t hardkeyId) override;
    void HardkeyStartupDisp(std::int32_t hardkeyId, bool vData) override;
    bool HardkeyStartupDisp(std::int32_t hardkeyId) override;

    // A table of exactly this name (letter case counts), system tables included; database errors
    // reach the caller.
    bool TableExists(const std::string& sTableName) override;

    void SysCfgFilePath(const std::string& path) override { sysCfgFilePath_ = path; }
    // Data set n's display name: section "Option", key "TableName" of the settings file path
    // without its extension & n & ".ini"; "顧客データ" & n when missing. Error 5 when the settings
    // file path has no extension; a write that cannot be saved raises error 75.
    std::string SelectTableName(const std::string& sSelectNum) override;
    void SelectTableName(const std::string& sSelectNum, const std::string& vData) override;

    // The database path with ";pwd=" and the password: for reading without writing to the file or
    // beside it, and for writing, on the engine's default workspace.
    cUntouchedRead ReadDatabase() const;
    std::shared_ptr<jet::Database> OpenDatabase() const;

private:
    std::string Connect() const;
    // Leaves value as it was when there is nothing to read.
    void ReadAdminMasterField(std::int32_t number, std::string_view field, vb::Variant& value);
    void WriteAdminMasterField(std::int32_t number, std::string_view field, const vb::Variant& value);
    // Creates the table with the main user's row: false when done; true after an error, which is
    // shown in a box and kept as the current error.
    bool CreateAdminMaster(const std::string& tableName);
    std::string ReadTableNameIni(const std::string& number);
    void WriteTableNameIni(const std::string& number, const std::string& value);
    std::string TableNameIniPath(const std::string& number) const;

    std::string editionSymbol_;
    std::string editionName_;
    std::string databasePath_;
    std::string databasePassword_;
    std::string sysCfgFilePath_;
    cShlwPath path_;
};
