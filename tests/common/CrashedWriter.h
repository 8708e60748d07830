#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Database files as a writer that died in the middle of its work leaves them, or damaged, for
// tests of readers that must leave such files as they are or refuse them.
namespace testutil {

namespace detail {

inline void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << sql << ": " << message;
}

// Runs work on the file, copies the file and its side files while the writer still has them,
// lets the writer end, and puts the copies in place: what is left after a crash at that moment.
template <class Work>
void CrashWhile(const std::string& path, std::initializer_list<const char*> sides, Work work) {
    namespace fs = std::filesystem;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    work(db);
    fs::copy_file(path, path + ".crash");
    for (const char* side : sides) {
        ASSERT_TRUE(fs::exists(path + side)) << path << side;
        fs::copy_file(path + side, path + ".crash" + side);
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    fs::rename(path + ".crash", path);
    for (const char* side : sides) fs::rename(path + ".crash" + side, path + side);
}

}  // namespace detail

// The file holds pages of a transaction that did not finish (a table of 2,000 rows) and its
// journal the pages that undo them.
inline void LeaveHotJournal(const std::string& path) {
    detail::CrashWhile(path, {"-journal"}, [](sqlite3* db) {
        detail::Exec(db, "PRAGMA cache_size=10; BEGIN; CREATE TABLE unfinished (x);"
                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                         "INSERT INTO unfinished SELECT zeroblob(1000) FROM n");
    });
}

// The file is in write-ahead-log mode, and the statements are committed to its log only; the
// log's shared-memory index lies beside it, as the writer left it.
inline void LeaveWriteAheadLog(const std::string& path, const std::vector<std::string>& statements) {
    detail::CrashWhile(path, {"-wal", "-shm"}, [&](sqlite3* db) {
        detail::Exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0");
        for (const auto& sql : statements) detail::Exec(db, sql);
    });
}

// Overwrites the first page of a table with bytes that are no page.
inline void DamageTable(const std::string& file, const char* table) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, (std::string("SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                                         "WHERE name = '") + table + "'").c_str(), -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const long page = sqlite3_column_int(st, 0), size = sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    sqlite3_close(raw);
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((page - 1) * size);
    f << std::string(static_cast<size_t>(size), '\xEE');
}

// Every file below a folder with a hash of its content and its last-write time, and every link
// with its target: what a reader must leave as it is.
inline std::map<std::string, std::string> FolderState(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> state;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_symlink())
            state[entry.path().lexically_relative(folder).string()] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            state[entry.path().lexically_relative(folder).string()] =
                std::to_string(std::hash<std::string>{}(TempFolder::read(entry.path().string()))) + " @" +
                std::to_string(entry.last_write_time().time_since_epoch().count());
    return state;
}

}  // namespace testutil
