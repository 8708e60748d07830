/*
 * Checks how the admin password store reads and writes the 管理者パスワード column of the old user
 * database. Given a path and a password, it opens its own connection for each call and closes it
 * again. Given a supplied Database, it uses that connection until a path is set. SetAdminPassword
 * answers false on success and true on failure. Failures must roll back and show critical boxes
 * whose text holds no password. HeldOpen finds a leftover connection by trying an exclusive open
 * from a second workspace.
 */
#include "framework/cTessaranAdminPassword.h"

#include <gtest/gtest.h>

#include "OldUserDatabase.h"
#include "platform/ui/FakeUserInterface.h"
#include "platform/vb/VbError.h"

namespace {

using testutil::OldUserDatabase;
using testutil::TempFolder;

class AdminPassword : public ::testing::Test {
protected:
    // db is built from folder, which is declared before it, so the folder exists by the time the
    // database file is made inside it.
    AdminPassword() : db(folder) {}

    std::vector<std::string> Stored() const {
        // Reads the column of every row ordered by VPNID, so a write that touched the wrong row or
        // added one would show up.
        return db.Column("SELECT * FROM VPN共通定義マスタ ORDER BY VPNID", "管理者パスワード");
    }
    // Whether a connection is still open on the file: an exclusive open from elsewhere fails then.
    bool HeldOpen() const {
        try {
            jet::Workspace& other = jet::DBEngine::Instance().CreateWorkspace("probe");
            // Success means no other connection was open; the probe is closed at once so it does
            // not hold the file itself.
            other.OpenDatabase(db.Path(), true, false, ";pwd=" + OldUserDatabase::Password())->Close();
            return false;
        } catch (const vb::VbError&) {
            return true;
        }
    }

    TempFolder folder;
    OldUserDatabase db;
    cTessaranAdminPassword store;
    ui::FakeUserInterface fake;
};

TEST_F(AdminPassword, OwnConnectionPerCallWithAPath) {
    store.DatabasePath(db.Path());
    store.DatabasePassword(OldUserDatabase::Password());
    EXPECT_EQ(store.GetAdminPassword(), "kanri-2013");
    EXPECT_FALSE(HeldOpen());
    EXPECT_FALSE(store.SetAdminPassword(" Neu Pass 7 "));
    EXPECT_FALSE(HeldOpen());
    EXPECT_EQ(Stored(), std::vector<std::string>{" Neu Pass 7 "});  // as typed, in plain text
    EXPECT_FALSE(store.SetAdminPassword(""));
    // An empty password is stored and read back as empty.
    EXPECT_EQ(store.GetAdminPassword(), "");
    EXPECT_TRUE(fake.Messages().empty());
}

TEST_F(AdminPassword, ASuppliedDatabaseStaysOpenUntilAPathIsGiven) {
    TempFolder otherFolder;
    OldUserDatabase other(otherFolder);
    other.Execute("UPDATE VPN共通定義マスタ SET 管理者パスワード = NULL");

    std::shared_ptr<jet::Database> supplied = db.Open();
    store.Database(supplied);
    // With only a supplied Database, the write goes through that connection, and the store leaves
    // it open.
    EXPECT_FALSE(store.SetAdminPassword("shop-2015"));
    EXPECT_EQ(store.GetAdminPassword(), "shop-2015");
    EXPECT_TRUE(supplied->IsOpen());

    store.DatabasePath(other.Path());
    store.DatabasePassword(OldUserDatabase::Password());
    EXPECT_EQ(store.GetAdminPassword(), "");  // Null
    EXPECT_TRUE(supplied->IsOpen());
    // The write made through the supplied connection is still in the first database after the
    // switch of paths.
    EXPECT_EQ(Stored(), std::vector<std::string>{"shop-2015"});
}

TEST_F(AdminPassword, OnlyTheRowWithVpnId1IsChangedWhileTheFirstRowIsRead) {
    db.Execute("DELETE FROM VPN共通定義マスタ");
    db.Execute("INSERT INTO VPN共通定義マスタ (VPNID, 管理者パスワード) VALUES (5, 'five')");
    store.DatabasePath(db.Path());
    store.DatabasePassword(OldUserDatabase::Password());
    // No row has VPNID 1, so the set changes nothing yet still answers false, and the read shows
    // the first row's "five".
    EXPECT_FALSE(store.SetAdminPassword("changed"));
    EXPECT_EQ(store.GetAdminPassword(), "five");
    db.Execute("DELETE FROM VPN共通定義マスタ");
    EXPECT_EQ(store.GetAdminPassword(), "");
}

TEST_F(AdminPassword, FailuresAreRolledBackAndShownWithoutThePassword) {
    const std::string tooLong(51, 'p');
    store.DatabasePath(db.Path());
    store.DatabasePassword(OldUserDatabase::Password());
    // 51 characters exceed the field; the transaction must be back at depth 0, the old value kept
    // and the connection closed.
    EXPECT_TRUE(store.SetAdminPassword(tooLong));
    EXPECT_EQ(jet::DBEngine::Instance().Workspaces(0).TransactionDepth(), 0);
    EXPECT_EQ(Stored(), std::vector<std::string>{"kanri-2013"});
    EXPECT_FALSE(HeldOpen());

    store.DatabasePassword("wrong-db-pass");
    EXPECT_TRUE(store.SetAdminPassword("pw-typed-1"));
    EXPECT_THROW(store.GetAdminPassword(), vb::VbError);

    cTessaranAdminPassword unset;
    // A store with neither path nor database must answer failure on a set and raise error 17 on a
    // read.
    EXPECT_TRUE(unset.SetAdminPassword("pw-typed-2"));
    try {
        unset.GetAdminPassword();
        ADD_FAILURE();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 17);
    }

    ASSERT_EQ(fake.Messages().size(), 3u);
    EXPECT_EQ(fake.Messages()[0].text.substr(0, 6), "3163\r\n");
    EXPECT_EQ(fake.Messages()[2].text.substr(0, 4), "17\r\n");
    for (const ui::MessageBoxRequest& box : fake.Messages()) {
        EXPECT_EQ(box.title, "管理用パスワード変更");
        EXPECT_EQ(box.icon, ui::Icon::Critical);
        // No typed password and neither database password may appear in any box text.
        for (const std::string& secret : {tooLong, std::string("wrong-db-pass"), std::string("pw-typed-1"),
                                          std::string("pw-typed-2"), OldUserDatabase::Password()})
            EXPECT_EQ(box.text.find(secret), std::string::npos) << box.text;
    }
}

}  // namespace
