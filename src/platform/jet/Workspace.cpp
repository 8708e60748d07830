#include "platform/vb/VbError.h"
#include "platform/jet/Workspace.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"
#include "platform/fs/WriteFence.h"
#include "platform/jet/Catalog.h"
#include "platform/jet/Connection.h"
#include "platform/jet/JetError.h"
#include "platform/jet/PasswordHash.h"
#include "platform/vb/Strings.h"

namespace jet {

namespace {
constexpr const char* kSource = "DAO.Workspace";

// An error of a private copy, told of the file the copy stands for: the user never saw the copy.
[[noreturn]] void RaiseOfOriginal(const vb::VbError& e, const std::string& copy, const std::string& original) {
    throw vb::VbError(e.Number(), vb::Replace(e.Description(), copy, original), e.Source());
}
}  // namespace

Workspace::Workspace(std::string name) : name_(std::move(name)) {}

Workspace::~Workspace() { Close(); }

std::vector<std::shared_ptr<detail::Connection>> Workspace::liveConnections() {
    std::vector<std::shared_ptr<detail::Connection>> out;
    for (auto it = connections_.begin(); it != connections_.end();) {
        if (auto c = it->second.lock()) {
            out.push_back(std::move(c));
            ++it;
        } else {
            it = connections_.erase(it);
        }
    }
    return out;
}

std::shared_ptr<detail::Connection> Workspace::connectionFor(const std::string& path, bool exclusive, bool readOnly) {
    const std::string key = detail::Connection::CanonicalPath(path) + (readOnly ? "\n(read-only)" : "");
    if (auto it = connections_.find(key); it != connections_.end())
        if (auto c = it->second.lock()) return c;
    auto conn = detail::Connection::Open(path, detail::Connection::Mode::Open, exclusive, readOnly);
    connections_[key] = conn;
    return conn;
}

std::shared_ptr<Database> Workspace::OpenDatabase(const std::string& path, bool exclusive, bool readOnly,
                                                  std::string_view connect) {
    return open(path, connectionFor(path, exclusive, readOnly), connect);
}

std::shared_ptr<Database> Workspace::OpenDatabaseUntouched(const std::string& path, std::string_view connect,
                                                           const std::string& workFolder) {
    const std::string source = detail::Connection::CanonicalPath(path);
    if (!detail::Connection::NeedsWriteToRead(source)) return OpenDatabase(path, false, true, connect);
    const std::string copy = fsys::detail::Join(workFolder, source.substr(source.find_last_of('/') + 1));
    // The journal or log belongs to the file: without it the copy would lose committed writes
    // (log) or keep half of an unfinished one (journal).
    static constexpr const char* kSides[] = {"", "-journal", "-wal", "-shm"};
    // Nothing is removed nor copied unless every file of the copy may be written where it lands.
    fsys::RequireUnfenced(workFolder);
    for (const char* side : kSides) fsys::RequireUnfenced(copy + side);
    std::string failing = workFolder;
    try {
        fsys::CreateFolders(workFolder);
        for (const char* side : kSides) fsys::RemoveLeftover(copy + side);
        for (const char* side : {"", "-journal", "-wal"}) {
            if (*side && !fsys::ExistsAsWritten(source + side)) continue;
            failing = source + side;
            // Writable, whatever the old file's mode: this user rolls its journal back or
            // checkpoints its log into it.
            fsys::CopyFile(source + side, copy + side);
        }
    } catch (const vb::VbError& e) {
        const long number = detail::FileErrorNumber(e);
        // A full disk is the work folder's; anything else is the old file's.
        detail::RaiseJet(number, kSource, number == errors::DiskFull ? workFolder : failing);
    }
    try {
        {
            // Rolls the journal back, or checkpoints the log and leaves its mode, on the copy.
            auto recovered = detail::Connection::Open(copy, detail::Connection::Mode::Open, false, false);
            recovered->exec("PRAGMA journal_mode=DELETE");
        }
        return open(path, connectionFor(copy, false, true), connect);
    } catch (const vb::VbError& e) {
        RaiseOfOriginal(e, copy, path);
    }
}

std::shared_ptr<Database> Workspace::open(const std::string& name, std::shared_ptr<detail::Connection> conn,
                                          std::string_view connect) {
    const auto hash = conn->catalog().passwordHash();
    // A database without a password opens whatever the connect string holds, as the engine does.
    if (hash && !detail::PasswordHash::Verify(*hash, detail::PasswordHash::FromConnect(connect)))
        detail::RaiseJet(errors::BadPassword, kSource);
    for (int level = conn->levels() + 1; level <= depth_; ++level) conn->beginLevel(level);
    return std::shared_ptr<Database>(new Database(name, std::move(conn)));
}

std::shared_ptr<Database> Workspace::CreateDatabase(const std::string& path, std::string_view locale, long) {
    auto conn = detail::Connection::Open(path, detail::Connection::Mode::Create, false, false);
    const std::string password = detail::PasswordHash::FromConnect(locale);
    if (!password.empty()) {
        conn->catalog().setPasswordHash(detail::PasswordHash::Hash(password));
        conn->commitBatch();
    }
    connections_[detail::Connection::CanonicalPath(path)] = conn;
    for (int level = 1; level <= depth_; ++level) conn->beginLevel(level);
    return std::shared_ptr<Database>(new Database(path, std::move(conn)));
}

void Workspace::BeginTrans() {
    // Counted once begun: a refused call leaves the workspace outside the transaction.
    for (auto& c : liveConnections()) c->beginLevel(depth_ + 1);
    ++depth_;
}

void Workspace::CommitTrans() {
    if (depth_ == 0) detail::RaiseJet(errors::CommitWithoutBegin, kSource);
    for (auto& c : liveConnections()) c->commitLevel(depth_);
    --depth_;
}

void Workspace::Rollback() {
    if (depth_ == 0) detail::RaiseJet(errors::CommitWithoutBegin, kSource);
    for (auto& c : liveConnections()) c->rollbackLevel(depth_);
    --depth_;
}

void Workspace::CommitPendingWrites() {
    for (auto& c : liveConnections()) c->commitBatch();
}

void Workspace::Close() {
    try {
        while (depth_ > 0) Rollback();
        CommitPendingWrites();
    } catch (const vb::VbError&) {
        // Closing reports nothing.
    }
}

}  // namespace jet
