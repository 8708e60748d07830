#include "platform/jet/DBEngine.h"

#include <sqlite3.h>

#include <filesystem>

#include "platform/fs/FileSystem.h"
#include "platform/fs/WriteFence.h"
#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/JetError.h"
#include "platform/jet/PasswordHash.h"
#include "platform/vb/VbError.h"

namespace jet {

namespace {
constexpr const char* kSource = "DAO.DBEngine";
}

DBEngine::DBEngine() { workspaces_.push_back(std::make_unique<Workspace>()); }

DBEngine& DBEngine::Instance() {
    static DBEngine engine;
    return engine;
}

Workspace& DBEngine::Workspaces(int index) {
    if (index < 0 || index >= WorkspaceCount()) detail::RaiseJet(errors::ItemNotFound, kSource, std::to_string(index));
    return *workspaces_[static_cast<size_t>(index)];
}

Workspace& DBEngine::CreateWorkspace(std::string name) {
    workspaces_.push_back(std::make_unique<Workspace>(std::move(name)));
    return *workspaces_.back();
}

std::shared_ptr<Database> DBEngine::OpenDatabase(const std::string& path, bool exclusive, bool readOnly,
                                                 std::string_view connect) {
    return Workspaces(0).OpenDatabase(path, exclusive, readOnly, connect);
}

std::shared_ptr<Database> DBEngine::OpenDatabaseUntouched(const std::string& path, std::string_view connect,
                                                          const std::string& workFolder) {
    return Workspaces(0).OpenDatabaseUntouched(path, connect, workFolder);
}

std::shared_ptr<Database> DBEngine::CreateDatabase(const std::string& path, std::string_view locale, long options) {
    return Workspaces(0).CreateDatabase(path, locale, options);
}

void DBEngine::BeginTrans() { Workspaces(0).BeginTrans(); }
void DBEngine::CommitTrans() { Workspaces(0).CommitTrans(); }
void DBEngine::Rollback() { Workspaces(0).Rollback(); }

void DBEngine::CommitPendingWrites() {
    for (auto& ws : workspaces_) ws->CommitPendingWrites();
}

void DBEngine::CompactDatabase(const std::string& src, const std::string& dst, std::string_view locale, long,
                               std::string_view srcConnect) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(dst, ec)) detail::RaiseJet(errors::DatabaseExists, kSource, dst);
    const fs::path folder = fs::absolute(dst, ec).parent_path();
    if (!fs::is_directory(folder, ec)) detail::RaiseJet(errors::InvalidPath, kSource, dst);
    // Writes of this process reach the file before it is copied.
    CommitPendingWrites();
    const std::string work = (folder / (".compact-" + fs::path(dst).filename().string())).string();
    // VACUUM INTO writes the work file and its journal; both are asked for before anything is.
    for (const char* side : {"", "-journal"}) fsys::RequireUnfenced(work + side);
    fsys::RemoveLeftover(work);
    {
        auto conn = detail::Connection::Open(src, detail::Connection::Mode::Open, false, true);
        const auto hash = conn->catalog().passwordHash();
        if (hash && !detail::PasswordHash::Verify(*hash, detail::PasswordHash::FromConnect(srcConnect)))
            detail::RaiseJet(errors::BadPassword, kSource);
        detail::Statement st = conn->prepare("VACUUM INTO ?", "VACUUM");
        sqlite3_bind_text(st.get(), 1, work.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st.get()) != SQLITE_DONE) {
            fsys::RemoveLeftover(work);
            // A damaged source is named as such; any other failure is one of writing the copy.
            const int rc = sqlite3_extended_errcode(conn->db());
            const long number = detail::FileErrorNumber(rc);
            if (number == 0 || number == errors::DatabaseCorrupt || number == errors::UnrecognizedFormat)
                conn->fail(rc, src, kSource);
            detail::RaiseJet(number, kSource, dst);
        }
    }
    const std::string password = detail::PasswordHash::FromConnect(locale);
    if (!password.empty()) {
        auto conn = detail::Connection::Open(work, detail::Connection::Mode::Open, false, false);
        conn->catalog().setPasswordHash(detail::PasswordHash::Hash(password));
        conn->commitBatch();
    }
    try {
        fsys::Move(work, dst);
    } catch (const vb::VbError& e) {
        fsys::RemoveLeftover(work);
        detail::RaiseJet(detail::FileErrorNumber(e), kSource, dst);
    }
}

}  // namespace jet
