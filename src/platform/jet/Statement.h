#pragma once
#include <utility>

struct sqlite3_stmt;

namespace jet::detail {

// Owns a prepared SQLite statement.
class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* st) : st_(st) {}
    ~Statement();
    Statement(Statement&& o) noexcept : st_(std::exchange(o.st_, nullptr)) {}
    Statement& operator=(Statement&& o) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return st_; }
    explicit operator bool() const { return st_ != nullptr; }

private:
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace jet::detail
