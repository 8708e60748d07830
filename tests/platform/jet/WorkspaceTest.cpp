#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "JetFixture.h"
#include "common/AsUnprivilegedUser.h"
#include "common/CrashedWriter.h"
#include "common/FaultyDisk.h"
#include "common/PipeInPlace.h"
#include "platform/fs/WriteFence.h"
#include "platform/jet/BusyHook.h"
#include "platform/jet/TableCopy.h"
#include "platform/jet/TurningVfs.h"

namespace jettest {
namespace {

using vb::Variant;

// Every turn of the engine that could run a busy hook runs it: tests count turns, not time.
constexpr std::chrono::steady_clock::duration kEveryTurn = std::chrono::steady_clock::duration::zero();

// While it lives, the thread a disk sync would wait on cannot be started, as start fails: syncs
// are done by the caller, and the hook does not turn while the disk works.
class NoSyncThread {
public:
    explicit NoSyncThread(jet::detail::SyncThreadStart start = [](std::function<int()>) -> std::future<int> {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }) : former_(jet::detail::SetSyncThreadStart(start)) {}
    ~NoSyncThread() { jet::detail::SetSyncThreadStart(former_); }
    NoSyncThread(const NoSyncThread&) = delete;
    NoSyncThread& operator=(const NoSyncThread&) = delete;

private:
    jet::detail::SyncThreadStart former_;
};

// While it lives, SQLite's sleeps (a wait for a lock) are added up instead of slept.
class CountedSleeps {
public:
    inline static long long slept = 0;  // microseconds

    CountedSleeps() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        vfs_.zName = "counted-sleeps";
        vfs_.xSleep = [](sqlite3_vfs*, int microseconds) {
            slept += microseconds;
            return microseconds;
        };
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~CountedSleeps() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    CountedSleeps(const CountedSleeps&) = delete;
    CountedSleeps& operator=(const CountedSleeps&) = delete;

private:
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
};

class WorkspaceTest : public JetFixture {
protected:
    void SetUp() override {
        path = tmp / "secret.mdb";
        db = ws.CreateDatabase(path, ";pwd=s3cr3t!");
        db->Execute("CREATE TABLE t (id COUNTER CONSTRAINT pk PRIMARY KEY, name TEXT(10))");
        db->Execute("INSERT INTO t (name) VALUES ('a')");
        db->Execute("INSERT INTO t (name) VALUES ('b')");
        db->Close();
    }

    // Rows seen by a connection outside this layer (what is committed in the file).
    static long committedRows(const std::string& file, const char* table = "t") {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &st, nullptr);
        const long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(raw);
        return n;
    }
};

TEST_F(WorkspaceTest, OpenTellsWhatWentWrong) {
    const std::string text = tmp.write("notes.mdb", "this is not a database, just some text that is long enough");
    const std::string empty = tmp.write("empty.mdb", "");
    struct Case {
        std::string path;
        std::string connect;
        long error;
    };
    const Case cases[] = {
        {tmp / "missing.mdb", "", jet::errors::FileNotFound},
        {tmp / "no/such/folder/x.mdb", "", jet::errors::InvalidPath},
        {text, "", jet::errors::UnrecognizedFormat},
        {empty, "", jet::errors::UnrecognizedFormat},
        {path, ";pwd=wrong", jet::errors::BadPassword},
        {path, "", jet::errors::BadPassword},
        {path, ";PWD=s3cr3t!", 0},
        {path, "MS Access;pwd=s3cr3t!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.connect);
        jet::Workspace other;
        try {
            auto d = other.OpenDatabase(c.path, false, false, c.connect);
            EXPECT_EQ(c.error, 0);
            EXPECT_EQ(d->TableDefs()("t").RecordCount(), 2);
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), c.error);
            EXPECT_EQ(e.Description().find("s3cr3t"), std::string::npos);
            EXPECT_EQ(e.Description().find("pwd"), std::string::npos);
        }
    }
    EXPECT_EQ(ErrorOf([&] { ws.CreateDatabase(path); }), jet::errors::DatabaseExists);
}

TEST_F(WorkspaceTest, APipeInPlaceOfADatabaseIsRefusedWithoutWaiting) {
    const testutil::PipeInPlace pipe(tmp / "B6VnDB.mdb");
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"open", [&] { jet::Workspace().OpenDatabase(pipe.Path(), false, true); }},
        {"open untouched", [&] { jet::Workspace().OpenDatabaseUntouched(pipe.Path(), "", tmp / "work"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = pipe.Call(c.call);
        EXPECT_FALSE(outcome.waited);
        EXPECT_EQ(outcome.number, jet::errors::UnrecognizedFormat);
        EXPECT_NE(outcome.description.find("B6VnDB.mdb"), std::string::npos) << outcome.description;
    }
}

TEST_F(WorkspaceTest, PasswordIsKeptOnlyAsAHash) {
    const std::string bytes = testutil::TempFolder::read(path);
    EXPECT_EQ(bytes.find("s3cr3t"), std::string::npos);
    db = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    EXPECT_EQ(ErrorOf([&] { db->NewPassword("wrong", "x"); }), jet::errors::BadPassword);
    db->NewPassword("s3cr3t!", "");
    db->Close();
    jet::Workspace other;
    EXPECT_NO_THROW(other.OpenDatabase(path, false, false, ";pwd=anything"));
}

TEST_F(WorkspaceTest, AFileLockedByAnotherUserIsRefused) {
    jet::Workspace owner;
    auto held = owner.OpenDatabase(path, true, false, ";pwd=s3cr3t!");
    jet::Workspace other;
    EXPECT_EQ(ErrorOf([&] { other.OpenDatabase(path, false, false, ";pwd=s3cr3t!"); }), jet::errors::FileInUse);
}

TEST_F(WorkspaceTest, DatabasesOnOneFileShareTheirConnection) {
    auto a = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    auto b = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    auto rs = a->OpenRecordset("SELECT * FROM t ORDER BY id");
    b->Execute("INSERT INTO t (name) VALUES ('c')");
    EXPECT_EQ(b->TableDefs()("t").RecordCount(), 3);
    a->Close();
    EXPECT_EQ(b->OpenRecordset("SELECT COUNT(*) FROM t")->Fields(0).Value(), Variant(std::int32_t{3}));
}

TEST_F(WorkspaceTest, BatchedWritesAreCommittedWhenTheyMustBeSeen) {
    auto a = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    auto rs = a->OpenRecordset("t");
    rs->AddNew();
    rs->Fields("name").SetValue("c");
    rs->Update();
    // Another connection in this process reads: the batch is committed first.
    jet::Workspace other;
    auto b = other.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    EXPECT_EQ(b->OpenRecordset("SELECT COUNT(*) FROM t")->Fields(0).Value(), Variant(std::int32_t{3}));
    b->Close();

    // An error commits what was written before it.
    rs->AddNew();
    rs->Fields("name").SetValue("d");
    rs->Update();
    rs->AddNew();
    rs->Fields("id").SetValue(1);
    EXPECT_EQ(ErrorOf([&] { rs->Update(); }), jet::errors::DuplicateKey);
    EXPECT_EQ(committedRows(path), 4);

    rs->CancelUpdate();
    rs->AddNew();
    rs->Fields("name").SetValue("e");
    rs->Update();
    rs->AddNew();
    EXPECT_EQ(ErrorOf([&] { rs->Fields("name").SetValue("longer than ten"); }), jet::errors::FieldTooSmall);
    EXPECT_EQ(committedRows(path), 5);

    rs->Fields("name").SetValue("f");
    rs->Update();
    rs->Close();
    a->Close();  // closing commits
    EXPECT_EQ(committedRows(path), 6);
}

TEST_F(WorkspaceTest, AnErrorRaisedBeforeTheStatementRunsCommitsEarlierWrites) {
    auto a = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    struct Case {
        const char* what;
        std::function<void()> fail;
        long error;
    };
    const Case cases[] = {
        {"Execute, quote left open", [&] { a->Execute("UPDATE t SET name = 'x WHERE id = 2"); }, jet::errors::QuerySyntax},
        {"Execute, parameter missing", [&] { a->Execute("UPDATE t SET name = ? WHERE id = ?", {Variant("x")}); },
         jet::errors::TooFewParameters},
        {"OpenRecordset, quote left open", [&] { a->OpenRecordset("SELECT * FROM t WHERE name = 'x"); },
         jet::errors::QuerySyntax},
        {"OpenRecordset, TOP PERCENT", [&] { a->OpenRecordset("SELECT TOP 5 PERCENT * FROM t"); }, jet::errors::QuerySyntax},
        {"OpenRecordset, parameter missing", [&] { a->OpenRecordset("SELECT * FROM t WHERE id = ? OR name = ?", {Variant(1)}); },
         jet::errors::TooFewParameters},
    };
    long rows = committedRows(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a->Execute("INSERT INTO t (name) VALUES ('written')");
        EXPECT_EQ(ErrorOf(c.fail), c.error);
        EXPECT_EQ(committedRows(path), ++rows);
    }
}

TEST_F(WorkspaceTest, NestedTransactionsSpanTheWorkspace) {
    auto a = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    const std::string other = tmp / "other.mdb";
    auto b = ws.CreateDatabase(other);
    b->Execute("CREATE TABLE t (name TEXT(10))");
    EXPECT_EQ(ErrorOf([&] { ws.CommitTrans(); }), jet::errors::CommitWithoutBegin);
    ws.BeginTrans();
    a->Execute("INSERT INTO t (name) VALUES ('outer')");
    b->Execute("INSERT INTO t (name) VALUES ('outer')");
    ws.BeginTrans();
    a->Execute("INSERT INTO t (name) VALUES ('inner')");
    b->Execute("INSERT INTO t (name) VALUES ('inner')");
    ws.Rollback();
    ws.CommitTrans();
    auto names = [](jet::Database& d) {
        std::string out;
        auto rs = d.OpenRecordset("SELECT name FROM t ORDER BY name");
        for (; !rs->Eof(); rs->MoveNext()) out += rs->Fields(0).Value().toString() + ";";
        return out;
    };
    EXPECT_EQ(names(*a), "a;b;outer;");
    EXPECT_EQ(names(*b), "outer;");
    ws.BeginTrans();
    b->Execute("DELETE FROM t");
    ws.Rollback();
    EXPECT_EQ(names(*b), "outer;");
}

TEST_F(WorkspaceTest, CompactionKeepsDataPasswordAndCounters) {
    const std::string compacted = tmp / "compact.mdb";
    EXPECT_EQ(ErrorOf([&] { jet::DBEngine::Instance().CompactDatabase(path, compacted, "", 0, ";pwd=bad"); }),
              jet::errors::BadPassword);
    jet::DBEngine::Instance().CompactDatabase(path, compacted, "", 0, ";pwd=s3cr3t!");
    EXPECT_EQ(ErrorOf([&] { jet::DBEngine::Instance().CompactDatabase(path, compacted, "", 0, ";pwd=s3cr3t!"); }),
              jet::errors::DatabaseExists);
    jet::Workspace other;
    EXPECT_EQ(ErrorOf([&] { other.OpenDatabase(compacted); }), jet::errors::BadPassword);
    auto c = other.OpenDatabase(compacted, false, false, ";pwd=s3cr3t!");
    auto rs = c->OpenRecordset("t");
    rs->AddNew();
    EXPECT_EQ(rs->Fields("id").Value(), Variant(std::int32_t{3}));
    rs->CancelUpdate();
    rs->Close();
    EXPECT_EQ(c->TableDefs()("t").Fields()("name").Size(), 10);
    EXPECT_EQ(c->TableDefs()("t").RecordCount(), 2);
    // Only the two database files are left: the work file was renamed into place.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(tmp.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST_F(WorkspaceTest, BackupIsAConsistentCopyOfAnOpenDatabase) {
    auto a = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    a->Execute("INSERT INTO t (name) VALUES ('c')");  // still in the open batch
    const std::string copy = tmp / "restore/CNV_secret.mdb";
    std::filesystem::create_directories(tmp / "restore");
    a->BackupTo(copy);
    a->BackupTo(copy);  // an existing copy is replaced
    jet::Workspace other;
    auto b = other.OpenDatabase(copy, false, false, ";pwd=s3cr3t!");
    EXPECT_EQ(b->TableDefs()("t").RecordCount(), 3);
}

TEST_F(WorkspaceTest, LongWorkLetsTheBusyHookRunAndCopiesAllTheSame) {
    {
        auto d = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
        d->Execute("CREATE TABLE u (id LONG, note MEMO)");
        d->Execute("INSERT INTO u (id, note) VALUES (7, '初め')");
        // 2 rows doubled 13 times: enough pages that each kind of long work takes several steps.
        for (int i = 0; i < 13; ++i) d->Execute("INSERT INTO t (name) SELECT name FROM t");
        d->Execute("INSERT INTO u (id, note) SELECT id, name & 'メモ・めも・MEMO' FROM t");
        for (int i = 0; i < 4; ++i) d->Execute("UPDATE u SET note = note & note WHERE id <> 7");
        d->Close();
    }
    int turns = 0;
    jet::DBEngine& engine = jet::DBEngine::Instance();
    std::filesystem::create_directories(tmp / "restore");
    const std::string copy = tmp / "restore/CNV_big.mdb", compacted = tmp / "compacted.mdb";
    const struct {
        const char* what;
        std::function<void(jet::Database&)> work;
    } works[] = {
        {"statement", [](jet::Database& d) { d.Execute("UPDATE u SET note = note & '!'"); }},
        {"check", [](jet::Database& d) { d.QuickCheck(); }},
        {"backup", [&](jet::Database& d) { d.BackupTo(copy); }},
        {"compaction", [&](jet::Database&) { engine.CompactDatabase(path, compacted, "", 0, ";pwd=s3cr3t!"); }},
    };
    {
        // Every turn runs the hook, and none waits on the disk: what is counted is the engine's
        // turns through its own work, not the clock's.
        const NoSyncThread syncsInline;
        const jet::BusyHook hook([&] { ++turns; }, kEveryTurn);
        for (const auto& w : works) {
            SCOPED_TRACE(w.what);
            auto d = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
            turns = 0;
            w.work(*d);
            EXPECT_GT(turns, 0);
            ws.CommitPendingWrites();
        }
    }
    turns = 0;
    ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!")->Execute("UPDATE u SET note = note & '?'");
    EXPECT_EQ(turns, 0);
    for (const std::string& file : {copy, compacted}) {
        jet::Workspace other;
        auto b = other.OpenDatabase(file, false, false, ";pwd=s3cr3t!");
        EXPECT_EQ(b->TableDefs()("t").RecordCount(), 16384);
        EXPECT_EQ(b->OpenRecordset("SELECT note FROM u WHERE id = 7")->Fields(0).Value(), Variant(std::string("初め!")));
    }
}

// A hook is the thread's that set it, for as long as its guard lives; the one it replaced comes back.
TEST_F(WorkspaceTest, ABusyHookRunsOnItsOwnThreadWhileItsGuardLives) {
    auto d = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    for (int i = 0; i < 8; ++i) d->Execute("INSERT INTO t (name) SELECT name FROM t");
    const auto work = [&] { d->Execute("UPDATE t SET name = 'x' & name WHERE id > 1"); };
    int outer = 0, inner = 0;
    {
        const jet::BusyHook outerHook([&] { ++outer; }, kEveryTurn);
        {
            const jet::BusyHook innerHook([&] { ++inner; }, kEveryTurn);
            work();
            EXPECT_GT(inner, 0);
            EXPECT_EQ(outer, 0);
        }
        inner = 0;
        work();
        EXPECT_GT(outer, 0);
        ws.CommitPendingWrites();
        outer = 0;
        // The same work on another thread leaves the hook alone.
        std::thread elsewhere([&] {
            jet::Workspace w;
            w.OpenDatabase(path, false, false, ";pwd=s3cr3t!")->Execute("UPDATE t SET name = 'y' & name WHERE id > 1");
        });
        elsewhere.join();
        EXPECT_EQ(outer, 0);
    }
    work();
    EXPECT_EQ(outer + inner, 0);
}

// SQLite cannot be entered from inside its own work: whatever the hook asks of the engine is
// refused, and the work the hook interrupted ends as it would have without it.
TEST_F(WorkspaceTest, ACallFromInsideTheBusyHookIsRefusedAndTheWorkItInterruptsEndsIntact) {
    auto d = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    d->Execute("CREATE TABLE w (n LONG, note MEMO)");
    d->Execute("INSERT INTO w (n, note) VALUES (1, 'n')");
    for (int i = 0; i < 11; ++i) d->Execute("INSERT INTO w (n, note) SELECT n + 1, note FROM w");
    auto cursor = d->OpenRecordset("SELECT name FROM t ORDER BY id");
    auto target = ws.CreateDatabase(tmp / "target.mdb");
    target->Execute("CREATE TABLE t (id LONG, name TEXT(10))");
    const std::vector<jet::TableCopy::Column> columns(2);
    jet::TableCopy planned(*d, "SELECT id, name FROM t", *target, "t", columns);
    ASSERT_TRUE(planned.Possible());
    std::filesystem::create_directories(tmp / "restore");
    jet::DBEngine& engine = jet::DBEngine::Instance();
    const struct {
        const char* what;
        std::function<void()> call;
    } calls[] = {
        {"cursor", [&] { cursor->MoveNext(); }},
        {"open", [&] { ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!"); }},
        {"create", [&] { jet::Workspace().CreateDatabase(tmp / "another.mdb"); }},
        {"statement", [&] { d->Execute("DELETE FROM t"); }},
        {"recordset", [&] { d->OpenRecordset("SELECT * FROM t WHERE id < 3"); }},
        {"row count", [&] { d->TableDefs()("t").RecordCount(); }},
        {"table copy", [&] { jet::TableCopy(*d, "SELECT id, name FROM t", *target, "t", columns); }},
        {"planned table copy", [&] { planned.Run({}); }},
        {"commit", [&] { ws.CommitPendingWrites(); }},
        {"transaction", [&] { ws.BeginTrans(); }},
        {"check", [&] { d->QuickCheck(); }},
        {"backup", [&] { d->BackupTo(tmp / "restore/CNV_inside.mdb"); }},
        {"compaction", [&] { engine.CompactDatabase(path, tmp / "inside.mdb", "", 0, ";pwd=s3cr3t!"); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        std::optional<vb::VbError> refused;
        int runs = 0;
        {
            const jet::BusyHook hook(
                [&] {
                    if (runs++ > 0) return;
                    try {
                        c.call();
                    } catch (const vb::VbError& e) {
                        refused = e;
                    }
                },
                kEveryTurn);
            d->Execute("UPDATE w SET note = note & 'x'");
        }
        EXPECT_GT(runs, 0);
        ASSERT_TRUE(refused) << "not refused";
        EXPECT_EQ(refused->Number(), jet::errors::EngineBusy);
        EXPECT_EQ(refused->Description(),
                  "データベース エンジンは別の処理を実行中です。その処理の途中からデータベースを操作することはできません。");
    }
    EXPECT_EQ(ErrorOf([&] { ws.CommitTrans(); }), jet::errors::CommitWithoutBegin);
    EXPECT_EQ(cursor->Fields(0).Value(), Variant(std::string("a")));
    cursor->Close();
    d->Close();
    target->Close();
    EXPECT_EQ(committedRows(tmp / "target.mdb"), 0);
    const std::string updated = "n" + std::string(std::size(calls), 'x');
    EXPECT_EQ(StoredTexts(path, "SELECT DISTINCT note COLLATE BINARY FROM w"), std::vector<std::string>{updated});
    EXPECT_EQ(committedRows(path, "w"), 2048);
    EXPECT_EQ(committedRows(path), 2);
    for (const char* made : {"another.mdb", "restore/CNV_inside.mdb", "inside.mdb"})
        EXPECT_FALSE(std::filesystem::exists(tmp / made)) << made;
}

// A commit waits for the disk to write what it changed; on a slow disk the hook runs meanwhile,
// on the caller's thread, and what was committed is in the file.
TEST_F(WorkspaceTest, TheBusyHookRunsWhileTheDiskSyncsACommit) {
    const std::thread::id caller = std::this_thread::get_id();
    int turns = 0, elsewhere = 0;
    {
        testutil::FaultyDisk disk(testutil::FaultyDisk::Fault::SlowSync, path);
        jet::Workspace w;
        auto d = w.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
        d->Execute("INSERT INTO t (name) VALUES ('c')");
        {
            const jet::BusyHook hook([&] { ++(std::this_thread::get_id() == caller ? turns : elsewhere); }, kEveryTurn);
            w.CommitPendingWrites();
        }
        w.Close();
    }
    EXPECT_GE(turns, 3);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(committedRows(path), 3);
}

// Where the thread a sync would wait on cannot be started, whatever the failure, the sync is done
// by the caller: nothing unwinds through SQLite, and the commit is in the file.
TEST_F(WorkspaceTest, ASyncWhoseThreadCannotStartIsDoneByTheCaller) {
    static int tried = 0;
    const struct {
        const char* what;
        jet::detail::SyncThreadStart start;
    } failures[] = {
        {"no thread",
         [](std::function<int()>) -> std::future<int> {
             ++tried;
             throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
         }},
        {"no memory",
         [](std::function<int()>) -> std::future<int> {
             ++tried;
             throw std::bad_alloc();
         }},
        {"anything else",
         [](std::function<int()>) -> std::future<int> {
             ++tried;
             throw std::runtime_error("no thread today");
         }},
    };
    long rows = 2;
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        tried = 0;
        {
            const NoSyncThread failing(f.start);
            jet::Workspace w;
            auto d = w.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
            d->Execute("INSERT INTO t (name) VALUES ('c')");
            const jet::BusyHook hook([] {}, kEveryTurn);
            EXPECT_NO_THROW(w.CommitPendingWrites());
        }
        EXPECT_GT(tried, 0);
        EXPECT_EQ(committedRows(path), ++rows);
    }
}

// A wait for a lock another connection holds is slept in short pieces with a turn of the hook
// between them, for a statement and for a backup alike (past the connection's own wait, into the
// backup's); once the lock is freed the work goes on. SQLite's sleeps are counted, not slept.
TEST_F(WorkspaceTest, AWaitForALockTurnsTheBusyHookAndGoesOnOnceTheLockIsFreed) {
    auto d = ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!");
    std::filesystem::create_directories(tmp / "restore");
    const std::string copy = tmp / "restore/CNV_locked.mdb";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const struct {
        const char* what;
        int turnsLocked;
        std::function<void()> work;
    } works[] = {
        {"statement", 20, [&] { d->Execute("INSERT INTO t (name) VALUES ('c')"); }},
        {"backup", 500, [&] { d->BackupTo(copy); }},
    };
    const CountedSleeps sleeps;
    for (const auto& w : works) {
        SCOPED_TRACE(w.what);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        int turns = 0;
        long long longestSleep = 0;  // microseconds slept between two turns
        {
            const jet::BusyHook hook(
                [&] {
                    longestSleep = std::max(longestSleep, std::exchange(CountedSleeps::slept, 0));
                    if (++turns == w.turnsLocked) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
                },
                kEveryTurn);
            CountedSleeps::slept = 0;
            EXPECT_NO_THROW(w.work());
            ws.CommitPendingWrites();
        }
        EXPECT_GE(turns, w.turnsLocked);
        EXPECT_LE(longestSleep, 10'000);
        if (sqlite3_get_autocommit(other) == 0) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_close(other);
    EXPECT_EQ(committedRows(path), 3);
    EXPECT_EQ(committedRows(copy), 3);
}

TEST_F(WorkspaceTest, FileFaultsGetTheEnginesNumberAndNameTheFile) {
    using Fault = testutil::FaultyDisk::Fault;
    const auto insert = [](jet::Workspace& w, const std::string& file) {
        w.OpenDatabase(file, false, false, ";pwd=s3cr3t!")->Execute("INSERT INTO t (name) VALUES ('c')");
    };
    const auto check = [](jet::Workspace& w, const std::string& file) {
        w.OpenDatabase(file, false, false, ";pwd=s3cr3t!")->QuickCheck();
    };
    const auto backup = [&](jet::Workspace& w, const std::string& file) {
        w.OpenDatabase(file, false, false, ";pwd=s3cr3t!")->BackupTo(tmp / "restore/CNV_copy.mdb");
    };
    const struct {
        const char* what;
        std::optional<Fault> fault;
        bool damaged;
        std::function<void(jet::Workspace&, const std::string&)> act;
        long error;
        const char* named;  // the file the text names: the database or the backup
    } cases[] = {
        {"full disk", Fault::Full, false, insert, jet::errors::DiskFull, nullptr},
        {"read-only file", Fault::ReadOnlyFile, false, insert, jet::errors::ReadOnly, nullptr},
        {"read-only folder", Fault::ReadOnlyFolder, false, insert, jet::errors::CannotOpenFile, nullptr},
        {"damaged page", std::nullopt, true, check, jet::errors::DatabaseCorrupt, nullptr},
        {"damaged page read", std::nullopt, true,
         [](jet::Workspace& w, const std::string& file) {
             w.OpenDatabase(file, false, false, ";pwd=s3cr3t!")->OpenRecordset("SELECT * FROM t ORDER BY name");
         },
         jet::errors::DatabaseCorrupt, nullptr},
        {"backup onto a full disk", Fault::Full, false, backup, jet::errors::DiskFull, "restore/CNV_copy.mdb"},
        {"sound file", std::nullopt, false, check, 0, nullptr},
    };
    std::filesystem::create_directories(tmp / "restore");
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = tmp / ("case" + std::to_string(k++) + ".mdb");
        std::filesystem::copy_file(path, file);
        if (c.damaged) testutil::DamageTable(file, "t");
        const std::string named = c.named ? tmp / c.named : file;
        std::optional<testutil::FaultyDisk> disk;
        if (c.fault) disk.emplace(*c.fault, c.named ? named : file);
        jet::Workspace w;
        try {
            c.act(w, file);
            EXPECT_EQ(c.error, 0);
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), c.error) << e.Description();
            EXPECT_NE(e.Description().find(named), std::string::npos) << e.Description();
        }
        w.Close();
    }
    EXPECT_FALSE(std::filesystem::exists(tmp / "restore/CNV_copy.mdb.backup-tmp"));
}

enum class Left { Nothing, HotJournal, WriteAheadLog };

// An old database as a crashed writer left it, below old/b_db; with readOnly, as copied from a
// backup medium or a share with read-only rights: the file, its journal or log and its folder
// read-only to everyone.
std::string PutOldDatabase(const std::string& from, const testutil::TempFolder& old, Left left, bool readOnly) {
    namespace fs = std::filesystem;
    const std::string file = old / "b_db/Old.mdb";
    fs::create_directories(old / "b_db");
    fs::copy_file(from, file);
    if (left == Left::HotJournal) testutil::LeaveHotJournal(file);
    if (left == Left::WriteAheadLog) testutil::LeaveWriteAheadLog(file, {"INSERT INTO t (name) VALUES ('logged')"});
    if (!readOnly) return file;
    const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const char* side : {"", "-journal", "-wal", "-shm"})
        if (fs::exists(file + side)) fs::permissions(file + side, readable, fs::perm_options::replace);
    fs::permissions(old.path(), fs::perms::all);
    fs::permissions(old / "b_db", readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::replace);
    return file;
}

TEST_F(WorkspaceTest, ReadingUntouchedNeverWritesTheFileOrBesideIt) {
    const struct {
        Left left;
        bool readOnly;
        long rows;  // what a reader must see: committed rows, never those of an unfinished writer
    } cases[] = {{Left::Nothing, false, 2},      {Left::HotJournal, false, 2}, {Left::WriteAheadLog, false, 3},
                 {Left::Nothing, true, 2},       {Left::HotJournal, true, 2},  {Left::WriteAheadLog, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.left)) + (c.readOnly ? " read-only" : ""));
        testutil::TempFolder old, work;
        const std::string file = PutOldDatabase(path, old, c.left, c.readOnly);
        const auto before = testutil::FolderState(old.path());
        {
            jet::Workspace reader;
            auto d = reader.OpenDatabaseUntouched(file, ";pwd=s3cr3t!", work / "copy");
            EXPECT_EQ(d->Name(), file);
            EXPECT_EQ(d->OpenRecordset("SELECT COUNT(*) FROM t")->Fields(0).Value(), Variant(std::int32_t(c.rows)));
            EXPECT_EQ(ErrorOf([&] { d->Execute("DELETE FROM t"); }), jet::errors::ReadOnly);
            EXPECT_EQ(ErrorOf([&] { reader.OpenDatabaseUntouched(file, ";pwd=wrong", work / "again"); }),
                      jet::errors::BadPassword);
            EXPECT_EQ(std::filesystem::exists(work / "copy"), c.left != Left::Nothing);
            // The copy is one its reader may roll back or check the log into, whatever the old
            // file's mode: the superuser, whom modes do not bind, sees it so.
            if (c.left != Left::Nothing) {
                const auto mode = std::filesystem::status(work / "copy/Old.mdb").permissions();
                EXPECT_TRUE((mode & std::filesystem::perms::owner_write) != std::filesystem::perms::none) << "a read-only copy";
            }
        }
        EXPECT_EQ(testutil::FolderState(old.path()), before);
    }
}

// While a fence stands around the old installation, no file the engine writes lands in it, whichever
// link leads there: a private copy, its work folder, a database opened or made for writing, its
// journal, a compacted file, a backup and its work file. Each is refused naming the link before anything is removed or written;
// the old database, its log and index included, stays as it was.
TEST_F(WorkspaceTest, NoFileOfTheEngineLandsInTheOldInstallation) {
    namespace fs = std::filesystem;
    testutil::TempFolder old, work;
    const std::string file = PutOldDatabase(path, old, Left::WriteAheadLog, false);
    fs::create_directories(old / "b_system");
    fs::create_directory_symlink(old / "b_db", work / "db");
    fs::create_directory_symlink(old / "b_system", work / "settings");
    fs::create_symlink(file, work / "new.mdb");
    // A database of its own whose journal, and a backup whose work file, are links into the old
    // installation: SQLite would write them where they lead.
    ws.CreateDatabase(work / "own.mdb", "")->Close();
    fs::create_symlink(old / "b_db/own.mdb-journal", work / "own.mdb-journal");
    fs::create_directories(work / "restore");
    fs::create_symlink(old / "b_db/backup.mdb", work / "restore/backup.mdb.backup-tmp");
    const auto before = testutil::FolderState(old.path());
    const fsys::WriteFence fence(old.path(), "コンバート元");
    jet::Workspace engine;
    const struct {
        const char* what;
        std::string link;
        std::function<void()> write;
    } writes[] = {
        {"a private copy into the old databases' folder", work / "db",
         [&] { engine.OpenDatabaseUntouched(file, ";pwd=s3cr3t!", work / "db"); }},
        {"a private copy into another old folder", work / "settings",
         [&] { engine.OpenDatabaseUntouched(file, ";pwd=s3cr3t!", work / "settings"); }},
        {"a private copy below a linked work folder", work / "db",
         [&] { engine.OpenDatabaseUntouched(file, ";pwd=s3cr3t!", work / "db/copy"); }},
        {"a database opened for writing", work / "new.mdb",
         [&] { engine.OpenDatabase(work / "new.mdb", false, false, ";pwd=s3cr3t!"); }},
        {"a database made", work / "settings", [&] { engine.CreateDatabase(work / "settings/made.mdb", ""); }},
        {"a compacted file", work / "settings",
         [&] { jet::DBEngine::Instance().CompactDatabase(path, work / "settings/compact.mdb", {}, 0, ";pwd=s3cr3t!"); }},
        {"a backup", work / "db", [&] { ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!")->BackupTo(work / "db/backup.mdb"); }},
        {"a journal", work / "own.mdb-journal", [&] { engine.OpenDatabase(work / "own.mdb", false, false, ""); }},
        {"a backup's work file", work / "restore/backup.mdb.backup-tmp",
         [&] { ws.OpenDatabase(path, false, false, ";pwd=s3cr3t!")->BackupTo(work / "restore/backup.mdb"); }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        try {
            w.write();
            ADD_FAILURE() << "written";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), 70) << e.Description();
            EXPECT_NE(e.Description().find(w.link + " はコンバート元の "), std::string::npos) << e.Description();
        }
        EXPECT_EQ(testutil::FolderState(old.path()), before);
    }
    // Outside the old installation the private copy is made.
    auto copy = engine.OpenDatabaseUntouched(file, ";pwd=s3cr3t!", work / "copy");
    EXPECT_EQ(copy->OpenRecordset("SELECT COUNT(*) FROM t")->Fields(0).Value(), Variant(std::int32_t(3)));
    copy->Close();
    engine.Close();
    EXPECT_EQ(testutil::FolderState(old.path()), before);
}

// An old database that fails only once its private copy is made, as the copy's journal is rolled
// back or the copy is opened with its password, is named as the old file: the user never saw the
// copy, nor the temporary folder it lies in.
TEST_F(WorkspaceTest, AnOldDatabaseThatFailsBehindItsCopyIsNamedNeverTheCopy) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        std::function<void(const std::string& file)> spoil;
        long error;
    } cases[] = {
        {"no database, a journal beside it",
         [](const std::string& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, '\xEE');
             std::ofstream(file + "-journal", std::ios::binary) << std::string(512, '\xEE');
         },
         jet::errors::UnrecognizedFormat},
        {"a damaged catalogue, a crashed writer's journal beside it",
         [](const std::string& file) {
             testutil::DamageTable(file, "MSysVnInfo");
             testutil::LeaveHotJournal(file);
         },
         jet::errors::DatabaseCorrupt},
        {"a damaged catalogue, in write-ahead-log mode",
         [](const std::string& file) {
             testutil::DamageTable(file, "MSysVnInfo");
             testutil::LeaveWriteAheadLog(file, {"CREATE TABLE logged (x)"});
         },
         jet::errors::DatabaseCorrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::TempFolder old, work;
        const std::string file = PutOldDatabase(path, old, Left::Nothing, false);
        c.spoil(file);
        const auto before = testutil::FolderState(old.path());
        jet::Workspace reader;
        try {
            reader.OpenDatabaseUntouched(file, ";pwd=s3cr3t!", work / "copy");
            ADD_FAILURE() << "opened";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.Number(), c.error) << e.Description();
            EXPECT_NE(e.Description().find(file), std::string::npos) << e.Description();
            EXPECT_EQ(e.Description().find(work.path()), std::string::npos) << e.Description();
        }
        EXPECT_TRUE(fs::exists(work / "copy/Old.mdb")) << "failed before the copy";
        reader.Close();
        EXPECT_EQ(testutil::FolderState(old.path()), before);
    }
}

// As the shop's user, whom modes bind: a read-only old database with a crashed writer's journal or
// log reads as the writer left it committed. One this user may not read at all is refused naming
// the old file, never the private copy.
TEST_F(WorkspaceTest, AReadOnlyOldDatabaseWithAJournalOrALogIsReadByAnyUser) {
    if (testutil::RanAgainForUnprivilegedUser()) return;
    const struct {
        Left left;
        long rows;  // 0: the file may not be read
    } cases[] = {{Left::HotJournal, 2}, {Left::WriteAheadLog, 3}, {Left::HotJournal, 0}};
    std::vector<std::unique_ptr<testutil::TempFolder>> olds;
    std::vector<std::string> files;
    for (const auto& c : cases) {
        olds.push_back(std::make_unique<testutil::TempFolder>());
        files.push_back(PutOldDatabase(path, *olds.back(), c.left, true));
        if (c.rows == 0) std::filesystem::permissions(files.back(), std::filesystem::perms::none);
    }
    testutil::AsUnprivilegedUser([&] {
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            SCOPED_TRACE(k);
            const testutil::TempFolder work;
            const auto before = testutil::FolderState(olds[k]->path());
            jet::Workspace reader;
            try {
                auto d = reader.OpenDatabaseUntouched(files[k], ";pwd=s3cr3t!", work / "copy");
                EXPECT_EQ(d->OpenRecordset("SELECT COUNT(*) FROM t")->Fields(0).Value(), Variant(std::int32_t(cases[k].rows)));
            } catch (const vb::VbError& e) {
                EXPECT_EQ(cases[k].rows, 0) << e.Description();
                EXPECT_NE(e.Description().find(files[k]), std::string::npos) << e.Description();
                EXPECT_EQ(e.Description().find(work.path()), std::string::npos) << e.Description();
            }
            reader.Close();
            EXPECT_EQ(testutil::FolderState(olds[k]->path()), before);
        }
    });
}

TEST(WorkspaceAtExit, ADatabaseClosedByALateStaticObjectEndsTheProgramCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the engine's statics come after ours
    testutil::TempFolder tmp;
    const std::string file = tmp / "late.mdb";
    EXPECT_EXIT(
        {
            // std::exit skips tmp's destructor: the folder goes after the late database has closed.
            static const std::string folder = tmp.path();
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(folder, ec);
            });
            static std::shared_ptr<jet::Database> late;
            late = jet::DBEngine::Instance().CreateDatabase(file);
            late->Execute("CREATE TABLE t (n LONG)");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace jettest
