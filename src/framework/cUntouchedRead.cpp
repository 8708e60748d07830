#include "framework/cUntouchedRead.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/vb/VbError.h"

namespace {
// Error 75, the runtime's path/file access error.
constexpr long kFileAccessError = 75;
}  // namespace

cUntouchedRead::cUntouchedRead(const std::string& path, const std::string& connect) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "vn-read-XXXXXX").string();
    // Made by mkdtemp: only this user may look into it.
    if (ec || !::mkdtemp(pattern.data()))
        vb::Raise(kFileAccessError, "cUntouchedRead", "一時フォルダを作成できませんでした。");
    folder_ = pattern;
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
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}
