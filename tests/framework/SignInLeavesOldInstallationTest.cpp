// Signing in reads the old installation's main database and must change nothing of the old
// installation: not its files, not their times, not even a journal left by a crashed writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "InstallationGenerator.h"
#include "common/CrashedWriter.h"
#include "common/ScopedEnvironment.h"
#include "common/TempFolder.h"
#include "framework/BuildSettings.h"
#include "framework/cTessaranAdminPassword.h"
#include "framework/cTessaranUserAccess.h"
#include "platform/ui/FakeUserInterface.h"
#include "platform/vb/VbError.h"

namespace {

namespace fs = std::filesystem;
using installgen::InstallationGenerator;
using testutil::TempFolder;

struct OldDatabaseState {
    const char* name;
    // Leaves the old main database as a writer did; the password admin signs in with after it.
    std::function<void(const std::string& db)> leave;
    const char* adminPassword;
};

void Plain(const std::string&) {}

void WithWriteAheadLog(const std::string& db) {
    testutil::LeaveWriteAheadLog(
        db, {"UPDATE VPN管理者マスタ SET パスワード = 'wal-7' WHERE 権限番号 = 1", "DROP TABLE 管理者マスタ"});
}

void WithHotJournal(const std::string& db) { testutil::LeaveHotJournal(db); }

}  // namespace

TEST(SignIn, LeavesEveryFileOfTheOldInstallationAsItWas) {
    TempFolder dir;
    const std::string generated = dir / "generated";
    InstallationGenerator(1).WriteOld(generated);
    // Copies of a database are made in the temporary folder and must go with the sign-in.
    testutil::ScopedEnvironment env;
    const std::string temp = dir / "tmp";
    fs::create_directories(temp);
    env.set("TMPDIR", temp);
    ui::FakeUserInterface fake;

    const OldDatabaseState states[] = {
        {"plain", Plain, "admin6"},
        {"write-ahead log", WithWriteAheadLog, "wal-7"},
        {"crashed writer's journal", WithHotJournal, "admin6"},
    };
    for (const OldDatabaseState& state : states) {
        SCOPED_TRACE(state.name);
        const std::string oldRoot = dir / state.name;
        fs::copy(generated, oldRoot, fs::copy_options::recursive);
        const std::string oldDb = oldRoot + "/" + InstallationGenerator::kOldMainDb;
        state.leave(oldDb);
        const std::string password = BuildSettings::DatabasePassword(BuildSettings::DbGeneration::Vornel6);
        const auto before = testutil::FolderState(oldRoot);

        cTessaranUserAccess users;
        users.EditionSymbol("B");
        users.DatabasePath(oldDb);
        users.DatabasePassword(password);
        EXPECT_EQ(users.VPNReadAdminLevel2("admin", state.adminPassword), 1);
        EXPECT_EQ(users.VPNReadAdminLevel2("admin", "wrong"), 0);
        EXPECT_EQ(users.HardkeyUser(3), users.TableExists("管理者マスタ") ? "営業 佐藤" : "サブユーザー3");
        EXPECT_FALSE(users.VPNReadUserNameGet().empty());

        cTessaranAdminPassword admin;
        admin.DatabasePath(oldDb);
        admin.DatabasePassword(password);
        EXPECT_EQ(admin.GetAdminPassword(), "kanri-2013");

        users.DatabasePassword("wrong");
        EXPECT_THROW(users.VPNReadAdminLevel2("admin", state.adminPassword), vb::VbError);

        EXPECT_EQ(testutil::FolderState(oldRoot), before);
        EXPECT_TRUE(fs::is_empty(temp));
    }
    EXPECT_TRUE(fake.Messages().empty());
}
