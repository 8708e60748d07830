// The check on opening: every tree sound, each index in step with its table, and every page of the
// file in exactly one tree or in the free list. Damage that leaves each tree sound on its own is the
// kind a run would spread: the next page a write takes from the free list may still be a table's,
// and a row read through an index out of step is another row's.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BrokenInstallation.h"
#include "InstallationGenerator.h"
#include "JetFixture.h"
#include "build_settings.h"
#include "common/CrashedWriter.h"
#include "common/FaultyDisk.h"
#include "common/GeneratedInstallation.h"
#include "platform/jet/BusyHook.h"
#include "platform/jet/Database.h"
#include "platform/jet/Workspace.h"
#include "platform/vb/VbError.h"

namespace jettest {
namespace {

namespace fs = std::filesystem;
using installgen::BrokenInstallation;
using installgen::InstallationGenerator;

// A 4-byte number of the file's header or of a page, as the file stores it (big-endian).
std::uint32_t word(const std::string& file, std::int64_t offset) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(offset);
    unsigned char b[4] = {};
    in.read(reinterpret_cast<char*>(b), 4);
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

void setWord(const std::string& file, std::int64_t offset, std::uint32_t value) {
    std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(offset);
    const char b[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                       static_cast<char>(value)};
    out.write(b, 4);
}

// Where the header keeps the pages of the file, the first free-list trunk and the free pages.
constexpr std::int64_t kPages = 28, kFirstTrunk = 32, kFreePages = 36;

std::int64_t pageSize(const std::string& file) {
    const std::uint32_t size = word(file, 16) >> 16;
    return size == 1 ? 65536 : size;
}

// Appends a page of zeros; answers its number.
std::uint32_t appendPage(const std::string& file) {
    const auto pages = static_cast<std::uint32_t>(fs::file_size(file) / static_cast<std::uintmax_t>(pageSize(file)));
    std::ofstream(file, std::ios::binary | std::ios::app) << std::string(static_cast<std::size_t>(pageSize(file)), '\0');
    return pages + 1;
}

std::string connect(const std::string& file) {
    return std::string(";pwd=") + (file.find("B7Vn") != std::string::npos ? build_settings::kPasswordV7 : build_settings::kPasswordV6);
}

// The number of the error the check raises (0: none), with its text in `told`.
long check(const std::string& file, std::string* told) {
    jet::Workspace ws;
    try {
        ws.OpenDatabase(file, false, false, connect(file))->QuickCheck();
        return 0;
    } catch (const vb::VbError& e) {
        if (told) *told = e.Description();
        return e.Number();
    }
}

// A copy of a database as the generator writes it ("old/..." or "new/...").
std::string generated(const testutil::TempFolder& tmp, const std::string& relative) {
    const std::string file = tmp / fs::path(relative).filename().string();
    fs::copy_file(testutil::GeneratedInstallation() / relative, file);
    return file;
}

const std::string oldMain = std::string("old/") + InstallationGenerator::kOldMainDb;
const std::string newMain = std::string("new/") + InstallationGenerator::kNewMainDb;

TEST(FileCheck, PassesEveryDatabaseAsGenerated) {
    testutil::TempFolder tmp;
    for (const std::string& database :
         {oldMain, "old/" + std::string(InstallationGenerator::kOldMailDb), newMain,
          "new/" + std::string(InstallationGenerator::kNewMailDb), "new/" + std::string(InstallationGenerator::kConvertDb)}) {
        std::string told;
        EXPECT_EQ(check(generated(tmp, database), &told), 0) << database << ": " << told;
    }
}

// Runs SQL on a file through SQLite alone (creating the file if there is none).
void createRaw(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    testutil::detail::Exec(db, sql);
    sqlite3_close(db);
}

// The first value of a query through SQLite alone.
std::string rawValue(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        ADD_FAILURE() << file << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Runs `sql` while an index is out of the schema (`standIn` empty) or stands as another definition
// over the same pages, then puts the index back as it was: rows written meanwhile are in step with
// the stand-in, or not in the index at all.
void behindIndex(const std::string& file, const std::string& index, const std::string& standIn, const std::string& sql) {
    const std::string entry = "FROM sqlite_schema WHERE name = " + quoted(index);
    const std::string table = rawValue(file, "SELECT tbl_name " + entry), root = rawValue(file, "SELECT rootpage " + entry),
                      definition = rawValue(file, "SELECT sql " + entry);
    createRaw(file, "PRAGMA writable_schema=ON;" +
                        (standIn.empty() ? "DELETE " + entry : "UPDATE sqlite_schema SET sql = " + quoted(standIn) + " WHERE name = " + quoted(index)));
    createRaw(file, sql);
    createRaw(file, "PRAGMA writable_schema=ON; DELETE " + entry + "; INSERT INTO sqlite_schema VALUES ('index', " + quoted(index) +
                        ", " + quoted(table) + ", " + root + ", " + quoted(definition) + ")");
}

void setByte(const std::string& file, std::int64_t offset, unsigned char value) {
    std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(offset).put(static_cast<char>(value));
}

// Where a page's header starts: after the file's header on the first page.
std::int64_t pageHeader(const std::string& file, std::int64_t page) { return (page - 1) * pageSize(file) + (page == 1 ? 100 : 0); }

struct Damage {
    const char* name;
    std::string database;
    std::function<void(const std::string&)> damage;
};

const Damage damages[] = {
    {"FreeListNamesTheStationTablesPage", oldMain,
     [](const std::string& f) { BrokenInstallation::FreePageInUse(f, "駅名マスタ"); }},
    {"FreeListNamesAMasterTablesPage", newMain,
     [](const std::string& f) { BrokenInstallation::FreePageInUse(f, "B_種別マスタ"); }},
    {"FreeListNamesAPageOfTheColumnCatalogue", newMain,
     [](const std::string& f) { BrokenInstallation::FreePageInUse(f, "MSysVnColumns"); }},
    {"APageInNoTreeAndNotFree", newMain, [](const std::string& f) { setWord(f, kPages, appendPage(f)); }},
    {"AFileShorterThanItsPages", "new/" + std::string(InstallationGenerator::kNewMailDb),
     [](const std::string& f) { fs::resize_file(f, fs::file_size(f) - static_cast<std::uintmax_t>(pageSize(f))); }},
    // A page of one table's tree that another table names as its root: each tree is sound on its
    // own. The other table's own page was the file's last; the file ends before it.
    {"APageTwoTreesShare", "",
     [](const std::string& f) {
         createRaw(f, "PRAGMA page_size=512; CREATE TABLE a (id INTEGER PRIMARY KEY, note TEXT);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                      "INSERT INTO a SELECT i * 7 + 2, printf('%0100d', i) FROM n;"
                      "CREATE TABLE b (id INTEGER PRIMARY KEY, note TEXT)");
         const std::string leaf = rawValue(f, "SELECT max(pageno) FROM dbstat WHERE name = 'a' AND pagetype = 'leaf'");
         ASSERT_EQ(rawValue(f, "SELECT rootpage FROM sqlite_schema WHERE name = 'b'"), std::to_string(word(f, kPages)));
         createRaw(f, "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET rootpage = " + leaf + " WHERE name = 'b'");
         const std::uint32_t pages = word(f, kPages);
         ASSERT_EQ(rawValue(f, "SELECT rootpage FROM sqlite_schema WHERE name = 'b'"), leaf);
         setWord(f, kPages, pages - 1);
         fs::resize_file(f, std::uintmax_t{pages - 1} * static_cast<std::uintmax_t>(pageSize(f)));
     }},
    // The index holds the values 1001... where the rows hold 501001...
    {"AnIndexOutOfStepWithItsTable", oldMain,
     [](const std::string& f) {
         behindIndex(f, "価格履歴マスタ.価格履歴マスタ_物件No", "", "UPDATE 価格履歴マスタ SET 物件No = 物件No + 500000");
     }},
    {"AKeyTwiceUnderAUniqueIndex", newMain,
     [](const std::string& f) {
         behindIndex(f, "B_種別マスタ.PrimaryKey", "CREATE INDEX \"B_種別マスタ.PrimaryKey\" ON \"B_種別マスタ\" (\"種別番号\")",
                     "UPDATE B_種別マスタ SET 種別番号 = (SELECT min(種別番号) FROM B_種別マスタ) "
                     "WHERE rowid = (SELECT max(rowid) FROM B_種別マスタ)");
     }},
    // Leaf and interior pages of an index, 10 and 2, read 13 and 5 as a table's would. The index
    // of an empty table: its one page, empty, is a sound tree of either kind.
    {"AnIndexRootWhosePageTypeSaysTable", newMain,
     [](const std::string& f) {
         ASSERT_EQ(rawValue(f, "SELECT count(*) FROM 削除履歴マスタ"), "0");
         const std::int64_t root = std::stoll(rawValue(f, "SELECT rootpage FROM sqlite_schema WHERE name = '削除履歴マスタ.PrimaryKey'"));
         std::ifstream in(f, std::ios::binary);
         in.seekg(pageHeader(f, root));
         const int type = in.get();
         ASSERT_TRUE(type == 10 || type == 2) << type;
         setByte(f, pageHeader(f, root), type == 10 ? 13 : 5);
     }},
    {"AFreeListTrunkThatLeadsBackToItself", newMain,
     [](const std::string& f) {
         const std::uint32_t trunk = appendPage(f);
         setWord(f, (trunk - 1) * pageSize(f), trunk);
         setWord(f, kPages, trunk);
         setWord(f, kFirstTrunk, trunk);
         setWord(f, kFreePages, 1);
     }},
    {"AFreePageCountTheListDoesNotHold", oldMain,
     [](const std::string& f) { setWord(f, kFreePages, word(f, kFreePages) + 1); }},
};

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsRefusedNamingIt) {
    testutil::TempFolder tmp;
    const std::string file = GetParam().database.empty() ? tmp / "raw.mdb" : generated(tmp, GetParam().database);
    GetParam().damage(file);
    std::string told;
    EXPECT_EQ(check(file, &told), jet::errors::DatabaseCorrupt) << told;
    EXPECT_EQ(told, "データベース '" + file + "' を開けません。ファイルが壊れている可能性があります。");
}

INSTANTIATE_TEST_SUITE_P(FileCheck, DamagedFile, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Files SQLite keeps sound in ways the generated ones do not show.

// Pages of 512 bytes, 1,500 rows of a table with an index over some 2,500 pages, and those of all
// but a few rows deleted: a free list of several trunks.
const char* const kFreedRows =
    "CREATE TABLE t (id INTEGER PRIMARY KEY, note TEXT); CREATE INDEX t_note ON t (note);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
    "INSERT INTO t SELECT i * 3 + 7, printf('%0400d', i) FROM n;"
    "DELETE FROM t WHERE id % 5 <> 0 OR id > 3000;";

struct Sound {
    const char* name;
    std::function<void(const std::string&)> make;
};

const Sound sounds[] = {
    // A writer that grows the file ahead a megabyte at a time: the bytes past the last page are
    // none of SQLite's.
    {"AFileGrownInStepsOfAMegabyte",
     [](const std::string& f) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
         testutil::detail::Exec(db, "PRAGMA page_size=1024; CREATE TABLE grown (id INTEGER PRIMARY KEY)");
         int step = 1 << 20;
         ASSERT_EQ(sqlite3_file_control(db, "main", SQLITE_FCNTL_CHUNK_SIZE, &step), SQLITE_OK);
         testutil::detail::Exec(db, kFreedRows);
         sqlite3_close(db);
         ASSERT_EQ(fs::file_size(f) % (1 << 20), 0U);
         ASSERT_GT(fs::file_size(f), std::uintmax_t{word(f, kPages)} * 1024);
     }},
    {"APageOfZerosPastTheEnd",
     [](const std::string& f) {
         createRaw(f, std::string("PRAGMA page_size=512;") + kFreedRows);
         appendPage(f);
     }},
    {"HalfAPagePastTheEnd",
     [](const std::string& f) {
         createRaw(f, std::string("PRAGMA page_size=1024;") + kFreedRows);
         std::ofstream(f, std::ios::binary | std::ios::app) << std::string(512, '\0');
     }},
    {"AFreeListOfSeveralTrunks",
     [](const std::string& f) { createRaw(f, std::string("PRAGMA page_size=512;") + kFreedRows); }},
    {"PointerMapPages",
     [](const std::string& f) { createRaw(f, std::string("PRAGMA page_size=512; PRAGMA auto_vacuum=INCREMENTAL;") + kFreedRows); }},
    // Rows that took pages from the free list, in a log the file has not taken in yet.
    {"ALogNotYetCheckpointed",
     [](const std::string& f) {
         createRaw(f, std::string("PRAGMA page_size=512;") + kFreedRows);
         testutil::LeaveWriteAheadLog(f, {"INSERT INTO t SELECT id + 1, note FROM t"});
     }},
    // Past 1 GB: the page that holds the lock byte is in no tree nor in the free list. Pages of
    // 64 KB, a table on page 2 and one free-list trunk on page 3 that holds every other page;
    // the file holds no bytes where it holds only free pages.
    {"TheLockPageOfAFileOverOneGigabyte",
     [](const std::string& f) {
         createRaw(f, "PRAGMA page_size=65536; CREATE TABLE t (x); INSERT INTO t VALUES ('a')");
         const std::uint32_t size = 65536, lockPage = 0x40000000 / size + 1, pages = lockPage + 1, trunk = 3;
         std::vector<std::uint32_t> leaves;
         for (std::uint32_t page = trunk + 1; page <= pages; ++page)
             if (page != lockPage) leaves.push_back(page);
         std::string list(8, '\0');
         for (const std::uint32_t page : leaves)
             for (int shift = 24; shift >= 0; shift -= 8) list += static_cast<char>(page >> shift);
         fs::resize_file(f, std::uintmax_t{pages} * size);
         std::fstream(f, std::ios::in | std::ios::out | std::ios::binary).seekp((trunk - 1) * size).write(list.data(), std::streamsize(list.size()));
         setWord(f, (trunk - 1) * size + 4, static_cast<std::uint32_t>(leaves.size()));
         setWord(f, kPages, pages);
         setWord(f, kFirstTrunk, trunk);
         setWord(f, kFreePages, static_cast<std::uint32_t>(leaves.size()) + 1);
     }},
};

class SoundFile : public ::testing::TestWithParam<Sound> {};

TEST_P(SoundFile, Passes) {
    testutil::TempFolder tmp;
    const std::string file = tmp / "sound.mdb";
    GetParam().make(file);
    std::string told;
    EXPECT_EQ(check(file, &told), 0) << told;
}

INSTANTIATE_TEST_SUITE_P(FileCheck, SoundFile, ::testing::ValuesIn(sounds),
                         [](const ::testing::TestParamInfo<Sound>& info) { return std::string(info.param.name); });

// Every page size, each with an index, rows that run onto overflow pages and a free list.
TEST(FileCheck, PassesFilesOfEveryPageSize) {
    testutil::TempFolder tmp;
    for (int size = 512; size <= 65536; size *= 2) {
        SCOPED_TRACE(size);
        const std::string file = tmp / ("size" + std::to_string(size) + ".mdb");
        createRaw(file, "PRAGMA page_size=" + std::to_string(size) +
                            "; CREATE TABLE t (id INTEGER PRIMARY KEY, note TEXT, picture BLOB); CREATE INDEX t_note ON t (note);"
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                            "INSERT INTO t SELECT i * 3 + 1, CASE WHEN i % 7 THEN printf('%0300d', i) END, "
                            "CASE WHEN i % 10 = 0 THEN randomblob(" + std::to_string(size * 2) + ") END FROM n;"
                            "DELETE FROM t WHERE id % 4 = 0 OR id % 20 = 1");
        ASSERT_NE(rawValue(file, "PRAGMA freelist_count"), "0");
        std::string told;
        EXPECT_EQ(check(file, &told), 0) << told;
    }
}

class FileCheckOpen : public JetFixture {};

// A table's check is one step of SQLite's for as long as its pages take to read: the busy hook
// turns while the check waits on a read of the file.
TEST_F(FileCheckOpen, TheBusyHookTurnsWhileTheCheckReadsTheFile) {
    db->Execute("CREATE TABLE t (id LONG, note MEMO)");
    for (int i = 0; i < 40; ++i) db->Execute("INSERT INTO t (id, note) VALUES (?, ?)", {i * 3 + 1, std::string(2000, 'x')});
    db->Close();
    const testutil::FaultyDisk held(testutil::FaultyDisk::Fault::ReadElsewhereHeld, path);
    jet::Workspace other;
    auto d = other.OpenDatabase(path);
    bool turnedWhileHeld = false;
    {
        const jet::BusyHook hook(
            [&] {
                if (!testutil::FaultyDisk::ReadHeld()) return;
                turnedWhileHeld = true;
                testutil::FaultyDisk::LetReadsGo();
            },
            std::chrono::steady_clock::duration::zero());
        EXPECT_NO_THROW(d->QuickCheck());
    }
    EXPECT_TRUE(turnedWhileHeld);
    d->Close();
}

// What the connection holds back is in the file before the free list is read from it.
TEST_F(FileCheckOpen, CountsRowsJustWritten) {
    db->Execute("CREATE TABLE t (id LONG, note MEMO)");
    for (int i = 0; i < 40; ++i) db->Execute("INSERT INTO t (id, note) VALUES (?, ?)", {i, std::string(3000, 'x')});
    db->Execute("DELETE FROM t WHERE id > 3");
    EXPECT_NO_THROW(db->QuickCheck());
}

// Inside a transaction the file does not hold what the connection sees.
TEST_F(FileCheckOpen, IsRefusedInsideATransaction) {
    db->Execute("CREATE TABLE t (id LONG)");
    ws.BeginTrans();
    db->Execute("INSERT INTO t (id) VALUES (1)");
    EXPECT_EQ(ErrorOf([&] { db->QuickCheck(); }), jet::errors::InvalidOperation);
    ws.Rollback();
    EXPECT_NO_THROW(db->QuickCheck());
}

}  // namespace
}  // namespace jettest
