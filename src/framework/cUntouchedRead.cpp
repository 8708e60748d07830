#include "framework/cUntouchedRead.h"

#include "platform/fs/FileSystem.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/vb/VbError.h"

cUntouchedRead::cUntouchedRead(const std::string& path, const std::string& connect) {
    try {
        folder_ = fsys::CreatePrivateFolder("vn-read-");
    } catch (const vb::VbError& e) {
        // The file layer's words say where the folder was to be made and why not (a temporary
        // folder inside the old installation, one that is missing or full).
        vb::Raise(fsys::err::PathFileAccessError, "cUntouchedRead", "一時フォルダを作成できませんでした。" + e.Description());
    }
    try {
        db_ = jet::DBEngine::Instance().OpenDatabaseUntouched(path, connect, folder_);
    } catch (...) {
        RemoveFolder();
        throw;
    }
}

cUntouchedRead::~cUntouchedRead() {
    try {
        db_->Close();
    } catch (...) {
        // Closing a read-only connection has nothing to save.
    }
    db_.reset();
    RemoveFolder();
}

void cUntouchedRead::RemoveFolder() noexcept {
    try {
        fsys::DeleteFolder(folder_);
    } catch (...) {
        // A copy left in the temporary folder harms nothing.
    }
}
