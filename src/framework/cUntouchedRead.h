#pragma once
#include <memory>
#include <string>

namespace jet {
class Database;
}

// A read-only connection to a database of the old installation that writes neither to its file
// nor beside it. A file that can only be read from a copy (a crashed writer's journal, a
// write-ahead log) is copied into a private temporary folder, which goes with this object: the
// copy holds the user table, passwords included.
class cUntouchedRead {
public:
    // connect may carry ";pwd=" and the password. The engine's errors reach the caller; a private
    // folder that cannot be made raises 75, saying where and why.
    cUntouchedRead(const std::string& path, const std::string& connect);
    ~cUntouchedRead();
    cUntouchedRead(const cUntouchedRead&) = delete;
    cUntouchedRead& operator=(const cUntouchedRead&) = delete;

    jet::Database& operator*() const { return *db_; }
    jet::Database* operator->() const { return db_.get(); }

private:
    void RemoveFolder() noexcept;

    std::string folder_;
    std::shared_ptr<jet::Database> db_;
};
