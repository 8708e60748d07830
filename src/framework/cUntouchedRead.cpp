#include "framework/cUntouchedRead.h"

#include "platform/fs/FileSystem.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/vb/VbError.h"

namespace {
// Error 75, the runtime's path/file access error.
constexpr long kFileAccessError = 75;
}  // namespace

cUntouchedRead::cUntouchedRead(const std::string& path, const std::string& connect) {
    try {
        folder_ = fsys::CreatePrivateFolder("vn-read-");
    } catch (const vb::VbError&) {
        vb::Raise(kFileAccessError, "cUntouchedRead", "一時フォルダを作成できませんでした。");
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
