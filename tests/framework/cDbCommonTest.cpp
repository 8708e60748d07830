/*
 * Tests cDbCommon, which holds the paths and passwords of five databases (old main and mail, new
 * main and mail, and a work database), opens and closes them together, and backs up and compacts
 * the two new ones. The fixture builds each file with one table t under a fresh temporary folder
 * and points the object at them. Every failure is read back from the shared cFastAddStringEx
 * report, which SetUp clears. Cases that damage or relink files rebuild the folder by calling
 * SetUp again, and TearDown closes the databases so that a failed assertion leaves no connection
 * open. cSeriesChecker is checked for its fixed answers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "BrokenInstallation.h"
#include "common/CrashedWriter.h"
#include "common/TempFolder.h"
#include "framework/cDbCommon.h"
#include "framework/cSeriesChecker.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"

namespace fs = std::filesystem;

namespace {

class DbCommonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The report is one shared object, so it is cleared first; otherwise text left by an
        // earlier test or case could satisfy the find() checks.
        cFastAddStringEx::Report().Clear();
        create("old/main.mdb", "oldpw");
        create("old/mail.mdb", "oldpw");
        create("new/B_db/main.mdb", "newpw");
        create("new/B_mail/mail.mdb", "newpw");
        // The work database is made without a password, which create() turns into an empty connect
        // string rather than ";pwd=".
        create("new/convert.mdb", "");
        db.OldDatabasePath(tmp / "old/main.mdb");
        db.OldMailDatabasePath(tmp / "old/mail.mdb");
        db.NewDatabasePath(tmp / "new/B_db/main.mdb");
        db.NewMailDatabasePath(tmp / "new/B_mail/mail.mdb");
        db.ConvertDatabasePath(tmp / "new/convert.mdb");
        // The mail databases get no password of their own; each is created with the same password
        // as the main database of its installation.
        db.OldDatabasePassword("oldpw");
        db.NewDatabasePassword("newpw");
    }
    void TearDown() override { db.CloseDb(); }

    void create(const std::string& relative, const std::string& password) {
        // Creates the nested folders each file sits in before the file is made.
        fs::create_directories(fs::path(tmp / relative).parent_path());
        auto d = jet::DBEngine::Instance().CreateDatabase(tmp / relative, password.empty() ? "" : ";pwd=" + password);
        d->Execute("CREATE TABLE t (n LONG)");
        d->Close();
    }

    // Counts the rows of t through an aggregate query and reads the result by its alias c.
    static long rowCount(jet::Database& d) {
        auto rs = d.OpenRecordset("SELECT COUNT(*) AS c FROM t");
        return rs->Fields("c").Value().toLong();
    }

    // Lists the bare file names of one folder, sorted so that tests can compare a whole listing
    // with a fixed vector and index the backup copies in a known order.
    std::vector<std::string> names(const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    testutil::TempFolder tmp;
    cDbCommon db;
};

// All five accessors return a connection after a successful open, and CloseDb sets them back to
// null, as the check on NewDatabase shows.
TEST_F(DbCommonTest, OpensAllFive) {
    ASSERT_TRUE(db.OpenDb());
    for (jet::Database* d : {db.OldDatabase(), db.NewDatabase(), db.OldMailDatabase(), db.NewMailDatabase(),
                             db.ConvertDatabase()})
        ASSERT_NE(d, nullptr);
    db.CloseDb();
    EXPECT_EQ(db.NewDatabase(), nullptr);
}

// With old/mail.mdb gone, OpenDb fails, but the databases it had already opened stay open and the
// missing one stays null. The report carries the error number and a description line in the
// bracketed Err.Number / Err.Description layout.
TEST_F(DbCommonTest, MissingMailDatabaseKeepsTheOpenedOnes) {
    fs::remove(tmp / "old/mail.mdb");
    EXPECT_FALSE(db.OpenDb());
    EXPECT_NE(db.OldDatabase(), nullptr);
    EXPECT_NE(db.NewDatabase(), nullptr);
    EXPECT_EQ(db.OldMailDatabase(), nullptr);
    EXPECT_NE(cFastAddStringEx::Report().Text().find("【Err.Number】3024\r\n【Err.Description】"), std::string::npos);
}

// A wrong password for the new installation must show up as 3031 in the report, while the guessed
// password text itself never appears there.
TEST_F(DbCommonTest, WrongPasswordFailsWithoutShowingIt) {
    db.NewDatabasePassword("secret-guess");
    EXPECT_FALSE(db.OpenDb());
    EXPECT_NE(cFastAddStringEx::Report().Text().find("3031"), std::string::npos);
    EXPECT_EQ(cFastAddStringEx::Report().Text().find("secret-guess"), std::string::npos);
}

// Each case damages one file and expects OpenDb to fail with 3049 and that file's full path. It
// then compares the file's bytes with those read right after the damage, so neither the open nor
// CloseDb may write to a damaged database.
TEST_F(DbCommonTest, ADamagedDatabaseIsFoundWhenTheDatabasesAreOpened) {
    const auto damagedPage = [](const std::string& file) { testutil::DamageTable(file, "t"); };
    const struct {
        const char* file;
        std::function<void(const std::string&)> damage;
    } cases[] = {
        {"old/main.mdb", damagedPage},
        {"new/B_mail/mail.mdb", damagedPage},
        // Every tree is sound, but the next page a write takes would be the table's.
        {"new/B_db/main.mdb", [](const std::string& file) { installgen::BrokenInstallation::FreePageInUse(file, "t"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        c.damage(tmp / c.file);
        const std::string damaged = testutil::TempFolder::read(tmp / c.file);
        EXPECT_FALSE(db.OpenDb());
        const std::string report = cFastAddStringEx::Report().Text();
        EXPECT_NE(report.find("【Err.Number】3049"), std::string::npos) << report;
        EXPECT_NE(report.find(tmp / c.file), std::string::npos) << report;
        db.CloseDb();
        EXPECT_EQ(testutil::TempFolder::read(tmp / c.file), damaged);
        // Removing the folder also deletes the damaged copy; SetUp then recreates it and clears
        // the report, so a later case cannot pass on text this one left.
        fs::remove_all(tmp.path());
        SetUp();  // sound databases for the next case
    }
}

// Two databases of the new installation that are one file, through a link or as two names of it,
// would take each other's writes: refused naming both, before any database is opened or written.
TEST_F(DbCommonTest, NewDatabasesThatAreOneFileAreRefusedNamingBoth) {
    const struct {
        const char* name;
        const char* first;
        const char* second;  // made the first's other name
        bool hardLink;
    } cases[] = {
        {"mail database a link to the main one", "new/B_db/main.mdb", "new/B_mail/mail.mdb", false},
        {"mail database another name of the main one", "new/B_db/main.mdb", "new/B_mail/mail.mdb", true},
        {"work database another name of the mail one", "new/B_mail/mail.mdb", "new/convert.mdb", true},
        // Not neighbours in the list of the three: every pair is compared.
        {"work database a link to the main one", "new/B_db/main.mdb", "new/convert.mdb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second file is deleted and replaced by a symbolic or hard link to the first, so both
        // paths reach one file.
        fs::remove(tmp / c.second);
        if (c.hardLink) fs::create_hard_link(tmp / c.first, tmp / c.second);
        else fs::create_symlink(tmp / c.first, tmp / c.second);
        // The bytes taken here are compared after CloseDb, so the first file must be left exactly
        // as it was.
        const std::string before = testutil::TempFolder::read(tmp / c.first);
        EXPECT_FALSE(db.OpenDb());
        EXPECT_EQ(db.NewDatabase(), nullptr);
        const std::string report = cFastAddStringEx::Report().Text();
        // The message names the first path and then the second, in the order the cases list them.
        EXPECT_NE(report.find("データベース " + (tmp / c.first) + " と " + (tmp / c.second) + " は同じファイルです"),
                  std::string::npos)
            << report;
        db.CloseDb();
        EXPECT_EQ(testutil::TempFolder::read(tmp / c.first), before);
        fs::remove_all(tmp.path());
        SetUp();
    }
}

// A database, or its folder, a link that leads nowhere (a share not mounted): the link is named,
// not only the database.
TEST_F(DbCommonTest, ADatabaseOrItsFolderThatLeadsNowhereIsNamed) {
    const struct {
        const char* link;
        const char* number;
    } cases[] = {{"new/B_db", "3044"}, {"new/B_mail/mail.mdb", "3024"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The real file or folder is moved aside, and its path becomes a symlink to share/gone,
        // which does not exist.
        fs::rename(tmp / c.link, tmp / "moved");
        fs::create_symlink(tmp / "share/gone", tmp / c.link);
        EXPECT_FALSE(db.OpenDb());
        const std::string report = cFastAddStringEx::Report().Text();
        EXPECT_NE(report.find(std::string("【Err.Number】") + c.number), std::string::npos) << report;
        EXPECT_NE(report.find((tmp / c.link) + " はリンク先のないリンクです。"), std::string::npos) << report;
        // Opening must not create the link's missing target.
        EXPECT_FALSE(fs::exists(tmp / "share"));
        db.CloseDb();
        fs::remove_all(tmp.path());
        SetUp();
    }
}

TEST_F(DbCommonTest, BackupSnapshotsBothNewDatabasesBesideTheMainOne) {
    ASSERT_TRUE(db.OpenDb());
    db.NewDatabase()->Execute("INSERT INTO t (n) VALUES (1)");  // not necessarily on disk yet
    // What a killed backup left: cleared by the next one.
    tmp.write("new/B_db/restore/CNV_20240101093000123main.mdb.backup-tmp", "half a database");
    tmp.write("new/B_db/restore/CNV_20240101093000123main.mdb.backup-tmp-journal", "its journal");
    ASSERT_TRUE(db.Backup());
    const auto files = names(tmp / "new/B_db/restore");
    // Backup must leave exactly the two snapshots, so the two leftover .backup-tmp files are
    // removed by it.
    ASSERT_EQ(files.size(), 2u);
    // Each name is CNV_ followed by a 17-digit stamp and then main or mail; BackupPrefix below
    // shows the stamp layout.
    const std::regex stamp("CNV_\\d{17}(main|mail)\\.mdb");
    for (const auto& f : files) EXPECT_TRUE(std::regex_match(f, stamp)) << f;
    // CNV_ (4 characters) plus 17 digits makes 21, so comparing the first 21 characters compares
    // the two stamps.
    EXPECT_EQ(files[0].substr(0, 21), files[1].substr(0, 21));  // one time for both

    // Sorted, the mail copy comes before the main copy when the stamps match, but the name is
    // still searched for main rather than relying on that order.
    const std::string mainCopy = tmp / ("new/B_db/restore/" + (files[0].find("main") != std::string::npos ? files[0] : files[1]));
    auto copy = jet::DBEngine::Instance().OpenDatabase(mainCopy, false, true, ";pwd=newpw");
    // One row in the snapshot shows that the backup includes the insert made through the open
    // connection.
    EXPECT_EQ(rowCount(*copy), 1);
    copy->Close();
}

TEST(DbCommonPrefix, BackupPrefixHasMilliseconds) {
    // 2015-03-05 09:07:03.045 as local milliseconds since the epoch.
    const long long ms = (16499LL * 86400 + 9 * 3600 + 7 * 60 + 3) * 1000 + 45;
    // The time adds 9*3600+7*60+3 = 32823 seconds to 16499 days, giving 1425546423045 ms; the
    // prefix is CNV_ followed by year through second and three millisecond digits.
    EXPECT_EQ(cDbCommon::BackupPrefix(ms), "CNV_20150305090703045");
}

// Compact rebuilds the new main and mail databases in place. Only main.mdb remains in its folder,
// and it still opens with the new password and holds the inserted row.
TEST_F(DbCommonTest, CompactKeepsDataAndPassword) {
    ASSERT_TRUE(db.OpenDb());
    db.NewDatabase()->Execute("INSERT INTO t (n) VALUES (5)");
    db.CloseDb();
    tmp.write("new/B_db/compact_main.mdb", "left by an interrupted run");  // its database exists: rebuilt
    ASSERT_TRUE(db.Compact());
    EXPECT_EQ(names(tmp / "new/B_db"), (std::vector<std::string>{"main.mdb"}));
    EXPECT_EQ(names(tmp / "new/B_mail"), (std::vector<std::string>{"mail.mdb"}));
    auto compacted = jet::DBEngine::Instance().OpenDatabase(tmp / "new/B_db/main.mdb", false, false, ";pwd=newpw");
    EXPECT_EQ(rowCount(*compacted), 1);
    compacted->Close();
}

// main stays writable while mail is made read-only. Compact then fails with 3027 naming mail; both
// files keep their permission bits, mail keeps its bytes, and no working file is left in its
// folder.
TEST_F(DbCommonTest, CompactKeepsPermissionsAndLeavesAReadOnlyDatabaseAlone) {
    const std::string main = tmp / "new/B_db/main.mdb", mail = tmp / "new/B_mail/mail.mdb";
    fs::permissions(main, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::permissions(mail, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = testutil::TempFolder::read(mail);
    EXPECT_FALSE(db.Compact());
    EXPECT_EQ(fs::status(main).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(fs::status(mail).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(testutil::TempFolder::read(mail), before);
    const std::string report = cFastAddStringEx::Report().Text();
    EXPECT_NE(report.find("【Err.Number】3027"), std::string::npos) << report;
    EXPECT_NE(report.find(mail), std::string::npos) << report;
    EXPECT_EQ(names(tmp / "new/B_mail"), (std::vector<std::string>{"mail.mdb"}));
}

// Compacting is refused with 3045 while connections are open, and the row written through the open
// connection is still counted afterwards; once CloseDb runs, the same call succeeds.
TEST_F(DbCommonTest, CompactRefusesWhileTheDatabasesAreOpen) {
    ASSERT_TRUE(db.OpenDb());
    db.NewDatabase()->Execute("INSERT INTO t (n) VALUES (3)");
    EXPECT_FALSE(db.Compact());
    EXPECT_NE(cFastAddStringEx::Report().Text().find("【Err.Number】3045"), std::string::npos);
    EXPECT_EQ(rowCount(*db.NewDatabase()), 1);
    db.CloseDb();
    EXPECT_TRUE(db.Compact());
}

// An open that failed half-way keeps the connections it made: neither new database is compacted
// while one of them is open, whichever database failed.
TEST_F(DbCommonTest, CompactRefusesWhileAnyNewDatabaseIsLeftOpenByAFailedOpen) {
    const std::string main = tmp / "new/B_db/main.mdb", mail = tmp / "new/B_mail/mail.mdb";
    // Each missing file stops OpenDb at a different point, after one or both new databases may be
    // open. The loop has no SetUp, so the file is renamed back at the end of each pass.
    for (const char* missing : {"old/mail.mdb", "new/B_mail/mail.mdb", "new/convert.mdb"}) {
        SCOPED_TRACE(missing);
        fs::rename(tmp / missing, tmp / (std::string(missing) + ".away"));
        // Cleared on each pass, so the 3045 check reads only this pass's text.
        cFastAddStringEx::Report().Clear();
        ASSERT_FALSE(db.OpenDb());
        const std::string mainBefore = testutil::TempFolder::read(main), mailBefore = testutil::TempFolder::read(mail);
        EXPECT_FALSE(db.Compact());
        EXPECT_NE(cFastAddStringEx::Report().Text().find("【Err.Number】3045"), std::string::npos);
        EXPECT_EQ(testutil::TempFolder::read(main), mainBefore);
        EXPECT_EQ(testutil::TempFolder::read(mail), mailBefore);
        // No working copy of main may have been started.
        EXPECT_FALSE(fs::exists(tmp / "new/B_db/compact_main.mdb"));
        db.CloseDb();
        fs::rename(tmp / (std::string(missing) + ".away"), tmp / missing);
        EXPECT_TRUE(db.Compact());
    }
}

// With main.mdb absent and compact_main.mdb holding the only data, Compact must rename it back to
// main.mdb, keeping its row, rather than remove it.
TEST_F(DbCommonTest, CompactFinishesAnInterruptedRenameInsteadOfDeleting) {
    auto d = jet::DBEngine::Instance().OpenDatabase(tmp / "new/B_db/main.mdb", false, false, ";pwd=newpw");
    d->Execute("INSERT INTO t (n) VALUES (42)");
    d->Close();
    fs::rename(tmp / "new/B_db/main.mdb", tmp / "new/B_db/compact_main.mdb");  // the only copy
    ASSERT_TRUE(db.Compact());
    auto finished = jet::DBEngine::Instance().OpenDatabase(tmp / "new/B_db/main.mdb", false, false, ";pwd=newpw");
    EXPECT_EQ(rowCount(*finished), 1);
    finished->Close();
    EXPECT_FALSE(fs::exists(tmp / "new/B_db/compact_main.mdb"));
}

// Given a path that does not exist, the checker still reports a series of version 7.0 and number
// 2, and opening its database raises VbError 17.
TEST(SeriesChecker, FixedAnswers) {
    cSeriesChecker checker;
    checker.DatabasePath("/nowhere/at/all.mdb");
    checker.DatabasePassword("x");
    EXPECT_TRUE(checker.IsSeries());
    EXPECT_EQ(checker.SeriesVersion(), "7.0");
    EXPECT_EQ(checker.SeriesNumber(), 2);
    try {
        checker.OpenSeriesDatabase();
        FAIL();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 17);
    }
}

}  // namespace
