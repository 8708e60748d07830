#include "platform/jet/FileCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/jet/BusyHook.h"
#include "platform/jet/Connection.h"
#include "platform/jet/Constants.h"
#include "platform/jet/JetError.h"

namespace jet::detail {
namespace {

constexpr const char* kSource = "DAO.Database";
constexpr const char* kShown = "PRAGMA integrity_check";
// How often the caller, while the check runs on its own thread, looks whether the busy hook is due.
constexpr auto kPoll = std::chrono::milliseconds(5);
// The file's locks are set on the byte at 1 GB: the page that holds it is in no tree nor in the
// free list.
constexpr std::int64_t kLockByte = 0x40000000;
// Where the file's header keeps the free list: its first trunk page and the pages it holds.
constexpr int kFirstTrunk = 32, kReservedBytes = 20, kHeaderSize = 100;

std::uint32_t bigEndian(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// SQLite's own handle on the file: a second handle's close would drop the locks the connection
// holds on the file.
sqlite3_file* fileOf(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return nullptr;
    return file;
}

bool readAt(sqlite3_file* file, unsigned char* into, std::int64_t length, std::int64_t offset) {
    return file->pMethods->xRead(file, into, static_cast<int>(length), offset) == SQLITE_OK;
}

// A damaged page met on the way, where SQLite gives up the statement rather than report it.
struct Damaged {};

// Steps once: SQLITE_ROW or SQLITE_DONE; damage is thrown as such, other errors are the engine's.
int stepChecked(Connection& conn, sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
    sqlite3_reset(st);
    if ((rc & 0xFF) == SQLITE_CORRUPT) throw Damaged{};
    conn.fail(rc, kShown, kSource);
}

std::int64_t pragma(Connection& conn, const std::string& name) {
    sqlite3_stmt* st = conn.cached("PRAGMA " + name);
    stepChecked(conn, st);
    const std::int64_t value = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    return value;
}

// SQLite's full check of each table with its indexes: each tree's pages, and each index against its
// table, entry for entry, unique ones without a key twice (the quick check leaves the indexes'
// content out). The check of the schema table walks the free list too, with the count of its
// pages the header keeps.
bool treesSound(Connection& conn) {
    std::vector<std::string> tables{"sqlite_schema"};
    sqlite3_stmt* list = conn.cached("SELECT name FROM sqlite_schema WHERE type='table'");
    while (stepChecked(conn, list) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_reset(list);
    for (const std::string& table : tables) {
        Statement st = conn.prepare("PRAGMA integrity_check(" + QuoteIdent(table) + ")", kShown);
        const bool ok = stepChecked(conn, st.get()) == SQLITE_ROW &&
                        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))) == "ok";
        if (!ok) return false;
    }
    return true;
}

// Whether each page SQLite counts is in exactly one tree, in the free list or one of the pages
// SQLite sets aside. Bytes past the last page are none of SQLite's (a writer may grow the file
// ahead in steps); fewer bytes than the pages is a cut file. Runs inside a read transaction, so
// that the file read directly is the one the statements see.
bool pagesAccountedFor(Connection& conn, sqlite3_file* file) {
    const std::int64_t pageSize = pragma(conn, "page_size"), pages = pragma(conn, "page_count");
    sqlite3_int64 size = 0;
    unsigned char header[kHeaderSize];
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size < pages * pageSize ||
        !readAt(file, header, kHeaderSize, 0))
        return false;
    const std::int64_t usable = pageSize - header[kReservedBytes];
    std::vector<bool> claimed(static_cast<std::size_t>(pages) + 1);
    const auto claim = [&](std::int64_t page) {
        if (page < 1 || page > pages || claimed[static_cast<std::size_t>(page)]) return false;
        claimed[static_cast<std::size_t>(page)] = true;
        return true;
    };
    const std::int64_t lockPage = kLockByte / pageSize + 1;
    if (lockPage <= pages) claim(lockPage);
    // A file that keeps pointer maps has one every usable/5 pages, the first on page 2; one that
    // would fall on the lock page follows it.
    if (pragma(conn, "auto_vacuum") != 0)
        for (std::int64_t map = 2; map <= pages; map += usable / 5 + 1)
            if (!claim(map == lockPage ? map + 1 : map)) return false;

    Statement trees = conn.prepare("SELECT pageno FROM dbstat", kShown);
    while (stepChecked(conn, trees.get()) == SQLITE_ROW)
        if (!claim(sqlite3_column_int64(trees.get(), 0))) return false;

    std::vector<unsigned char> trunk(static_cast<std::size_t>(pageSize));
    for (std::int64_t page = bigEndian(header + kFirstTrunk); page != 0; page = bigEndian(trunk.data())) {
        if (!claim(page) || !readAt(file, trunk.data(), pageSize, (page - 1) * pageSize)) return false;
        const std::int64_t leaves = bigEndian(&trunk[4]);
        if (leaves > usable / 4 - 2) return false;
        for (std::int64_t i = 0; i < leaves; ++i)
            if (!claim(bigEndian(&trunk[static_cast<std::size_t>(8 + 4 * i)]))) return false;
    }
    return std::find(claimed.begin() + 1, claimed.end(), false) == claimed.end();
}

bool fileSound(Connection& conn) {
    sqlite3_file* file = fileOf(conn.db());
    try {
        return file && treesSound(conn) && pagesAccountedFor(conn, file);
    } catch (const Damaged&) {
        return false;
    }
}

// Runs the check on a thread of its own while the caller's thread waits and runs the busy hook:
// one step of a table's check takes as long as its pages take to read, seconds on a large one.
// The connection is the check's until it ends: the caller's thread only runs the hook, which may
// not use the engine. Whatever ends the wait early stops the check before the connection is left.
bool fileSoundAside(Connection& conn) {
    std::packaged_task<bool()> task([&conn] { return fileSound(conn); });
    std::future<bool> sound = task.get_future();
    std::thread worker;
    try {
        worker = std::thread(std::move(task));
    } catch (const std::system_error&) {
        return fileSound(conn);  // no thread to be had: the check holds the caller
    }
    struct Join {
        std::thread& worker;
        sqlite3* db;
        ~Join() {
            if (!worker.joinable()) return;
            sqlite3_interrupt(db);
            worker.join();
        }
    } join{worker, conn.db()};
    BusyTurn();
    while (sound.wait_for(kPoll) != std::future_status::ready) BusyTurn();
    worker.join();
    return sound.get();
}

}  // namespace

void FileCheck::Run(Connection& conn, std::string_view name) {
    RefuseInsideBusyHook(kSource);
    if (conn.levels() > 0) conn.raise(errors::InvalidOperation, kSource);
    // The free list is read from the file itself: what this or another connection on the file
    // holds back, and what a log holds, goes there first.
    conn.beforeRead();
    conn.commitBatch();
    conn.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    conn.beforeRead();
    if (!fileSoundAside(conn)) conn.raise(errors::DatabaseCorrupt, kSource, name);
}

}  // namespace jet::detail
