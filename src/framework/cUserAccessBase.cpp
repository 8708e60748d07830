#include "framework/cUserAccessBase.h"

#include "framework/cDbUtilities.h"
#include "framework/cUntouchedRead.h"
#include "platform/jet/DBEngine.h"
#include "platform/profile/Profile.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace {

constexpr const char* kSource = "cUserAccessBase";
// Error 75, the runtime's path/file access error, for a settings file that cannot be written.
constexpr long kFileAccessError = 75;
// The data-set name was read into a buffer of 255 characters, its terminator included.
constexpr std::size_t kTableNameBytes = 254;

std::string DefaultUserName(std::int32_t number) {
    return number == 0 ? "メインユーザー" : "サブユーザー" + std::to_string(number);
}

std::string DefaultTableName(const std::string& number) { return "顧客データ" + number; }

jet::Workspace& DefaultWorkspace() { return jet::DBEngine::Instance().Workspaces(0); }

// A table of exactly this name (letter case counts), system tables included.
bool HasTable(jet::Database& db, const std::string& name) {
    for (const jet::TableDef& table : db.TableDefs())
        if (table.Name() == name) return true;
    return false;
}

// Raises the current error again (kept by a step that trapped it).
[[noreturn]] void RaiseCurrentError() {
    const vb::ErrObject& e = vb::Err();
    throw vb::VbError(e.Number(), e.Description(), e.Source());
}

}  // namespace

void cUserAccessBase::EditionSymbol(const std::string& symbol) {
    editionSymbol_ = symbol;
    const std::string upper = vb::UCase(symbol);
    if (upper == "C")
        editionName_ = "賃貸";
    else if (upper == "B")
        editionName_ = "売買";
    else if (upper == "T")
        editionName_ = "店舗・事務所";
}

std::string cUserAccessBase::Connect() const { return ";pwd=" + databasePassword_; }

cUntouchedRead cUserAccessBase::ReadDatabase() const { return cUntouchedRead(databasePath_, Connect()); }

std::shared_ptr<jet::Database> cUserAccessBase::OpenDatabase() const {
    return DefaultWorkspace().OpenDatabase(databasePath_, false, false, Connect());
}

void cUserAccessBase::HardkeyUser(std::int32_t hardkeyId, const std::string& vData) {
    WriteAdminMasterField(hardkeyId, "使用者名", vData.empty() ? DefaultUserName(hardkeyId) : vData);
}

std::string cUserAccessBase::HardkeyUser(std::int32_t hardkeyId) {
    vb::Variant value(DefaultUserName(hardkeyId));
    ReadAdminMasterField(hardkeyId, "使用者名", value);
    return value.text();
}

void cUserAccessBase::HardkeyAuthority(std::int32_t hardkeyId, std::int32_t vData) {
    WriteAdminMasterField(hardkeyId, "権限レベル", hardkeyId == 0 ? 0 : vData);
}

std::int32_t cUserAccessBase::HardkeyAuthority(std::int32_t hardkeyId) {
    vb::Variant value(hardkeyId == 0 ? 0 : 65535);
    ReadAdminMasterField(hardkeyId, "権限レベル", value);
    return value.toLong();
}

void cUserAccessBase::HardkeyStartupDisp(std::int32_t hardkeyId, bool vData) {
    WriteAdminMasterField(hardkeyId, "起動時表示", vData);
}

bool cUserAccessBase::HardkeyStartupDisp(std::int32_t hardkeyId) {
    vb::Variant value(false);
    ReadAdminMasterField(hardkeyId, "起動時表示", value);
    return value.toBool();
}

bool cUserAccessBase::TableExists(const std::string& sTableName) {
    return HasTable(*ReadDatabase(), sTableName);
}

void cUserAccessBase::ReadAdminMasterField(std::int32_t number, std::string_view field, vb::Variant& value) {
    try {
        cUntouchedRead db = ReadDatabase();
        std::shared_ptr<jet::Recordset> rs = db->OpenRecordset(
            "SELECT * FROM [管理者マスタ] WHERE [HardkeyID] = ?", {vb::Variant(number)});
        if (!rs->Eof() && !rs->Fields(field).Value().IsNull()) value = rs->Fields(field).Value();
    } catch (const vb::VbError&) {
        // No database, no table, no such field: the value stays as it was.
    }
}

void cUserAccessBase::WriteAdminMasterField(std::int32_t number, std::string_view field, const vb::Variant& value) {
    jet::Workspace& workspace = DefaultWorkspace();
    bool begun = false;
    try {
        // Held to the end: the checks below open and close connections of their own, and the
        // last one closed inside the transaction would end it.
        std::shared_ptr<jet::Database> db = OpenDatabase();
        workspace.BeginTrans();
        begun = true;
        if (!HasTable(*db, AdminTable) && CreateAdminMaster(AdminTable)) RaiseCurrentError();
        std::shared_ptr<jet::Recordset> rs =
            db->OpenRecordset("SELECT * FROM [管理者マスタ] WHERE [HardkeyID] = ?", {vb::Variant(number)});
        if (rs->Eof()) {
            rs->AddNew();
            rs->Fields("HardkeyID").SetValue(number);
        } else {
            rs->Edit();
        }
        rs->Fields(field).SetValue(value);
        rs->Update();
        rs->Close();
        workspace.CommitTrans();
        begun = false;
        db->Close();
    } catch (const vb::VbError& e) {
        if (begun) workspace.Rollback();
        throw vb::VbError(e.Number(), e.Description(), std::string(kSource) + ".WriteAdminMasterField");
    }
}

bool cUserAccessBase::CreateAdminMaster(const std::string& tableName) {
    std::shared_ptr<jet::Database> db = OpenDatabase();
    jet::Workspace& workspace = DefaultWorkspace();
    bool begun = false;
    try {
        workspace.BeginTrans();
        begun = true;
        cDbUtilities().CreateAdminTable(*db, false);
        std::shared_ptr<jet::Recordset> rs = db->OpenRecordset(tableName);
        rs->AddNew();
        rs->Fields("HardkeyID").SetValue(0);
        rs->Fields("使用者名").SetValue("メインユーザー");
        rs->Fields("権限レベル").SetValue(0);
        rs->Fields("起動時表示").SetValue(false);
        rs->Update();
        rs->Close();
        workspace.CommitTrans();
        begun = false;
        db->Close();
        return false;
    } catch (const vb::VbError& e) {
        if (begun) workspace.Rollback();
        vb::Err().Set(e.Number(), e.Description(), std::string(kSource) + ".CreateAdminMaster");
        ui::MsgBox(std::to_string(e.Number()) + "\r\n" + e.Description(), 16, "管理者マスタの作成");
        return true;
    }
}

std::string cUserAccessBase::SelectTableName(const std::string& sSelectNum) { return ReadTableNameIni(sSelectNum); }

void cUserAccessBase::SelectTableName(const std::string& sSelectNum, const std::string& vData) {
    WriteTableNameIni(sSelectNum, vData);
}

std::string cUserAccessBase::TableNameIniPath(const std::string& number) const {
    return path_.RemoveExtension(sysCfgFilePath_) + number + ".ini";
}

std::string cUserAccessBase::ReadTableNameIni(const std::string& number) {
    return profile::GetString(TableNameIniPath(number), "Option", "TableName", DefaultTableName(number),
                              kTableNameBytes);
}

void cUserAccessBase::WriteTableNameIni(const std::string& number, const std::string& value) {
    const std::string file = TableNameIniPath(number);
    if (!profile::WriteString(file, "Option", "TableName", value.empty() ? DefaultTableName(number) : value))
        vb::Raise(kFileAccessError, std::string(kSource) + ".WriteTableNameIni",
                  "データセット名を設定ファイルに書き込めませんでした。" + file);
}
