#include "platform/jet/FileCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/jet/BusyHook.h"
#include "platform/jet/Connection.h"
#include "platform/jet/Constants.h"
#include "platform/jet/JetError.h"

namespace jet::detail {
namespace {

constexpr const char* kSource = "DAO.Database";
constexpr const char* kShown = "PRAGMA quick_check";
// The file's locks are set on the byte at 1 GB: the page that holds it is in no tree nor in the
// free list.
constexpr std::int64_t kLockByte = 0x40000000;
// Where the file's header keeps the free list: its first trunk page and the pages it holds.
constexpr int kFirstTrunk = 32, kFreePages = 36, kReservedBytes = 20, kHeaderSize = 100;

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

// Reads the file through once, a slice at a time with the busy hook between slices, so that the
// checks afterwards find its pages in memory. A check of one table is one step of SQLite's, and on
// a file not yet in the page cache it reads page after page in tree order: seconds for a large
// table, without a turn of the hook.
void readIntoPageCache(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return;
    std::vector<unsigned char> slice(1 << 20);
    for (sqlite3_int64 offset = 0; offset < size; offset += static_cast<sqlite3_int64>(slice.size())) {
        // A page that cannot be read is for the checks to name.
        if (!readAt(file, slice.data(), std::min<sqlite3_int64>(static_cast<sqlite3_int64>(slice.size()), size - offset), offset))
            return;
        BusyTurn();
    }
}

std::int64_t pragma(Connection& conn, const std::string& name) {
    sqlite3_stmt* st = conn.cached("PRAGMA " + name);
    conn.step(st, kShown, kSource);
    const std::int64_t value = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    return value;
}

// SQLite's check of each table with its indexes (the schema table too), one step each, so that
// the busy hook runs between them: the check of all trees at once is one step as long as the
// whole file takes to read.
bool treesSound(Connection& conn) {
    std::vector<std::string> tables{"sqlite_schema"};
    sqlite3_stmt* list = conn.cached("SELECT name FROM sqlite_schema WHERE type='table'");
    while (conn.step(list, kShown, kSource) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_reset(list);
    for (const std::string& table : tables) {
        Statement st = conn.prepare("PRAGMA quick_check(" + QuoteIdent(table) + ")", kShown);
        const bool ok = conn.step(st.get(), kShown, kSource) == SQLITE_ROW &&
                        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))) == "ok";
        if (!ok) return false;
        BusyTurn();
    }
    return true;
}

// Whether each page of the file is in exactly one tree, in the free list or one of the pages
// SQLite sets aside, and the file holds no more than its pages. Runs inside a read transaction,
// so that the file read directly is the one the statements see.
bool pagesAccountedFor(Connection& conn, sqlite3_file* file) {
    const std::int64_t pageSize = pragma(conn, "page_size"), pages = pragma(conn, "page_count");
    sqlite3_int64 size = 0;
    unsigned char header[kHeaderSize];
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size != pages * pageSize ||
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
    while (conn.step(trees.get(), kShown, kSource) == SQLITE_ROW)
        if (!claim(sqlite3_column_int64(trees.get(), 0))) return false;

    std::int64_t listed = 0;
    std::vector<unsigned char> trunk(static_cast<std::size_t>(pageSize));
    for (std::int64_t page = bigEndian(header + kFirstTrunk); page != 0; page = bigEndian(trunk.data())) {
        if (!claim(page) || !readAt(file, trunk.data(), pageSize, (page - 1) * pageSize)) return false;
        const std::int64_t leaves = bigEndian(&trunk[4]);
        if (leaves > usable / 4 - 2) return false;
        for (std::int64_t i = 0; i < leaves; ++i)
            if (!claim(bigEndian(&trunk[static_cast<std::size_t>(8 + 4 * i)]))) return false;
        listed += 1 + leaves;
        BusyTurn();
    }
    return listed == bigEndian(header + kFreePages) && std::find(claimed.begin() + 1, claimed.end(), false) == claimed.end();
}

}  // namespace

void FileCheck::Run(Connection& conn, std::string_view name) {
    if (conn.levels() > 0) conn.raise(errors::InvalidOperation, kSource);
    // The free list is read from the file itself: what the connection or a log holds back goes
    // there first.
    conn.commitBatch();
    conn.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    conn.beforeRead();
    sqlite3_file* file = fileOf(conn.db());
    if (!file) conn.raise(errors::DatabaseCorrupt, kSource, name);
    readIntoPageCache(file);
    if (!treesSound(conn) || !pagesAccountedFor(conn, file)) conn.raise(errors::DatabaseCorrupt, kSource, name);
}

}  // namespace jet::detail
