#include "framework/cTessaranAdminPassword.h"

#include "framework/cUntouchedRead.h"
#include "platform/jet/DBEngine.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/VbError.h"

void cTessaranAdminPassword::Database(std::shared_ptr<jet::Database> dbwk) {
    supplied_ = dbwk != nullptr;
    db_ = std::move(dbwk);
}

void cTessaranAdminPassword::DatabasePath(const std::string& path) {
    path_ = path;
    supplied_ = false;
}

void cTessaranAdminPassword::DatabasePassword(const std::string& password) {
    password_ = password;
    supplied_ = false;
}

void cTessaranAdminPassword::RequirePath() const {
    if (path_.empty()) vb::Raise(vb::err::CantPerformOperation, "cTessaranAdminPassword.OpenDatabase");
}

std::shared_ptr<jet::Database> cTessaranAdminPassword::OpenDatabase() const {
    RequirePath();
    return jet::DBEngine::Instance().OpenDatabase(path_, false, false, ";pwd=" + password_);
}

void cTessaranAdminPassword::CloseDatabase() {
    if (db_) db_->Close();
    db_.reset();
}

std::string cTessaranAdminPassword::GetAdminPassword() {
    const auto read = [](jet::Database& db) {
        std::shared_ptr<jet::Recordset> rs = db.OpenRecordset("SELECT [管理者パスワード] FROM [VPN共通定義マスタ]");
        const std::string password = rs->Eof() ? std::string() : rs->Fields("管理者パスワード").Value().text();
        rs->Close();
        return password;
    };
    if (supplied_) return read(*db_);
    // Its own connection reads without writing to the file or beside it.
    RequirePath();
    return read(*cUntouchedRead(path_, ";pwd=" + password_));
}

bool cTessaranAdminPassword::SetAdminPassword(const std::string& sPassword) {
    jet::Workspace& workspace = jet::DBEngine::Instance().Workspaces(0);
    bool begun = false;
    try {
        if (!supplied_) db_ = OpenDatabase();
        workspace.BeginTrans();
        begun = true;
        std::shared_ptr<jet::Recordset> rs =
            db_->OpenRecordset("SELECT * FROM [VPN共通定義マスタ] WHERE [VPNID] = ?", {vb::Variant(1)});
        if (!rs->Eof()) {
            rs->Edit();
            rs->Fields("管理者パスワード").SetValue(sPassword);
            rs->Update();
        }
        rs->Close();
        workspace.CommitTrans();
        begun = false;
        if (!supplied_) CloseDatabase();
        return false;
    } catch (const vb::VbError& e) {
        if (begun) workspace.Rollback();
        // The engine's texts name fields and files, never the value that failed.
        ui::MsgBox(std::to_string(e.Number()) + "\r\n" + e.Description(), 16, "管理用パスワード変更");
        if (!supplied_) CloseDatabase();
        return true;
    }
}
