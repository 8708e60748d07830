/*
 * Checks sign-in and authority answers of cTessaranUserAccess against the VPN管理者マスタ table of a
 * temporary old user database. VPNReadAdminLevel2 trims the login and the password, matches the
 * login as the engine compares text but the password exactly, and uses only the first row of a
 * login. It answers 0 when nothing matches, while any failure to read the database must raise
 * instead. For the machine's own login, the stored authority decides each Check member, the names
 * and the captions, and database errors give no rights. No password may reach the log, the report
 * or an error text.
 */
#include "framework/cTessaranUserAccess.h"

#include <gtest/gtest.h>

#include <optional>

#include "OldUserDatabase.h"
#include "platform/os/SystemInfo.h"
#include "platform/ui/FakeUserInterface.h"
#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"

namespace {

using testutil::OldUserDatabase;
using testutil::TempFolder;

// Users the sample rows lack: authorities outside 1 to 5, a Null authority, a second row for a
// login name, a name with "|".
void AddUntidyUsers(const OldUserDatabase& db) {
    // Values are passed apart from the statement text, so quotes and '|' in them are stored as
    // given.
    const char* insert = "INSERT INTO VPN管理者マスタ (ログイン名, パスワード, 権限番号, 使用者名) VALUES (?, ?, ?, ?)";
    db.Execute(insert, {"zero", "z0", 0, "零"});
    db.Execute(insert, {"roku", "r6", 6, "六"});
    db.Execute(insert, {"minus", "m-2", -2, "負"});
    // vb::NullValue stores a Null authority, which sign-in must treat as no authority.
    db.Execute(insert, {"nullauth", "na", vb::NullValue{}, "権限 無し"});
    // This second admin row has another password and authority 3; the sample's admin row comes
    // first.
    db.Execute(insert, {"admin", "other", 3, "二人目の admin"});
    db.Execute(insert, {"a|b", "pipe|7", 2, "縦棒"});
}

class TessaranSignIn : public ::testing::Test {
protected:
    // Edition, path and password are set before each test, and single tests change the password to
    // provoke failures.
    TessaranSignIn() : db(folder) {
        AddUntidyUsers(db);
        access.EditionSymbol("B");
        access.DatabasePath(db.Path());
        access.DatabasePassword(OldUserDatabase::Password());
    }

    TempFolder folder;
    OldUserDatabase db;
    cTessaranUserAccess access;
};

struct SignIn {
    const char* login;
    const char* password;
    std::int32_t level;
};

TEST_F(TessaranSignIn, AnswersTheAuthorityOfTheUserWithThisLoginAndPassword) {
    // Each row holds a login, a password and the expected level. The blank password for nopass
    // matches because trimming leaves it empty. The logins holding quotes or comment marks must
    // match no row when taken as plain text.
    const SignIn cases[] = {
        {"admin", "admin6", 1},
        {"  admin ", " admin6  ", 1},     // both sides trimmed
        {"tanaka", " Tanaka01", 2},       // stored with a trailing space
        {"TANAKA", "Tanaka01", 2},        // login names compare as the engine compares text
        {"tanaka", "tanaka01", 0},        // the password keeps its letter case
        {"sato", "sato03", 3},
        {"viewer", "view04", 4},
        {"bukken", "bk05", 5},
        {"roku", "r6", 6},
        {"minus", "m-2", -2},
        {"zero", "z0", 0},
        {"o'neil", "on06", 2},
        {"a|b", "pipe|7", 2},
        {"nopass", "", 2},                // a Null password takes only an empty one
        {"nopass", "   ", 2},
        {"nopass", "x", 0},
        {"admin", "other", 0},            // only the first row of a login name counts
        {"nullauth", "na", 0},            // right password, no authority
        {"nobody", "x", 0},
        {"", "", 0},
        {"x' OR '1'='1", "x' OR '1'='1", 0},
        {"admin' --", "", 0},
        {"admin\" OR \"\"=\"", "", 0},
    };
    for (const SignIn& c : cases)
        EXPECT_EQ(access.VPNReadAdminLevel2(c.login, c.password), c.level) << c.login << " / " << c.password;
}

TEST(TessaranSignInFailure, ADatabaseThatCannotBeReadIsReportedNotAnsweredAsUserNotFound) {
    struct Failure {
        const char* what;
        void (*arrange)(const OldUserDatabase& db, cTessaranUserAccess& access, std::shared_ptr<jet::Database>& locker);
    };
    // Each arrangement breaks the read in one way; a fresh folder and database on each pass keep
    // one case from affecting the next.
    const Failure failures[] = {
        {"wrong database password", [](auto&, auto& access, auto&) { access.DatabasePassword("not-the-password"); }},
        {"missing file", [](auto& db, auto& access, auto&) { access.DatabasePath(db.Path() + ".none"); }},
        {"missing table", [](auto& db, auto&, auto&) { db.Execute("DROP TABLE VPN管理者マスタ"); }},
        {"missing field", [](auto& db, auto&, auto&) { db.Execute("ALTER TABLE VPN管理者マスタ DROP COLUMN パスワード"); }},
        {"file locked", [](auto& db, auto&, auto& locker) {
             // Opening exclusively from another workspace keeps the file locked while the sign-in
             // runs.
             locker = jet::DBEngine::Instance().CreateWorkspace("locker").OpenDatabase(
                 db.Path(), true, false, ";pwd=" + OldUserDatabase::Password());
         }},
    };
    for (const Failure& f : failures) {
        TempFolder folder;
        OldUserDatabase db(folder);
        cTessaranUserAccess access;
        access.DatabasePath(db.Path());
        access.DatabasePassword(OldUserDatabase::Password());
        std::shared_ptr<jet::Database> locker;
        f.arrange(db, access, locker);
        try {
            access.VPNReadAdminLevel2("admin", "admin6");
            ADD_FAILURE() << f.what << ": answered instead of raising";
        } catch (const vb::VbError& e) {
            // The expected description names a failed read of the old database, so a caller can
            // tell it from a user who is not found.
            EXPECT_NE(e.Description().find("旧システムのデータベースを読み込めない"), std::string::npos) << f.what;
        }
        // The lock is released before the pass ends so the database is no longer held open.
        if (locker) locker->Close();
    }
}

TEST_F(TessaranSignIn, NoPasswordReachesTheLogTheReportOrAnErrorText) {
    cLogger2& log = cLogger2::Instance();
    // The singleton logger is copied so that its path, switch and level can be put back at the
    // end.
    const cLogger2 saved = log;
    log.OutputPath(folder / "conv.log");
    log.AllowOutput(true);
    log.OutputLevel(0);
    // The shared report is cleared so that only text from these calls is searched.
    cFastAddStringEx::Report().Clear();
    std::string errors;

    EXPECT_EQ(access.VPNReadAdminLevel2("admin", "admin6"), 1);
    // A wrong password answers 0 without raising.
    EXPECT_EQ(access.VPNReadAdminLevel2("tanaka", "Secret-Typed-9"), 0);
    // A wrong database password and then a dropped table each make the sign-in raise, and both
    // error texts are gathered.
    access.DatabasePassword("Wrong-Db-Password-3");
    try {
        access.VPNReadAdminLevel2("admin", "admin6");
    } catch (const vb::VbError& e) {
        errors += e.Description() + e.Source();
    }
    db.Execute("DROP TABLE VPN管理者マスタ");
    access.DatabasePassword(OldUserDatabase::Password());
    try {
        access.VPNReadAdminLevel2("sato", "sato03");
    } catch (const vb::VbError& e) {
        errors += e.Description() + e.Source();
    }
    log = saved;

    const std::string logText = TempFolder::read(folder / "conv.log");
    const std::string report = cFastAddStringEx::Report().Text();
    // The log must hold the error marker, so the search for secrets runs over real failure
    // entries.
    ASSERT_NE(logText.find("【Err.Number】"), std::string::npos) << "the failures are logged";
    ASSERT_FALSE(errors.empty());
    // Tanaka01 exists only in the database, so this also checks that stored passwords are not
    // copied out.
    for (const std::string& secret : {std::string("admin6"), std::string("Secret-Typed-9"), std::string("Tanaka01"),
                                      std::string("Wrong-Db-Password-3"), std::string("sato03"), OldUserDatabase::Password()})
        for (const std::string& text : {logText, report, errors})
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in: " << text;
}

// The user running the program, by the machine's login name, with the given authority (none: no row).
class RunningUser : public TessaranSignIn {
protected:
    // Removes every row for the current user's login name and inserts one with password 'pw' only
    // when a level is given, so nullopt means no row.
    void Register(std::optional<std::int32_t> level) {
        db.Execute("DELETE FROM VPN管理者マスタ WHERE ログイン名 = ?", {os::UserName()});
        if (level)
            db.Execute("INSERT INTO VPN管理者マスタ (ログイン名, パスワード, 権限番号, 使用者名) VALUES (?, 'pw', ?, '店長 山本')",
                       {os::UserName(), *level});
    }
};

struct Authority {
    std::optional<std::int32_t> stored;
    std::int32_t level;
    bool admin, form, bukken, subKey, gate;
    const char* name;
};

TEST_F(RunningUser, AuthorityDecidesTheChecksAndTheRightsGate) {
    // A stored 0 is an engaged optional, a row with authority 0, unlike nullopt, which means no
    // row; with no row the level read is 4.
    const Authority cases[] = {
        {0, 0, false, false, false, false, false, "権限未設定"},
        {1, 1, true, true, false, false, true, "管理者"},
        {2, 2, false, true, false, true, true, "一般"},
        {3, 3, false, false, false, true, true, "制限付き"},
        {4, 4, false, false, false, true, false, "閲覧のみ"},
        {5, 5, false, true, true, true, true, "物件専用"},
        {6, 6, false, false, false, true, false, "権限未設定"},
        {-2, -2, false, false, false, false, false, "権限未設定"},
        {std::nullopt, 4, false, false, false, true, false, "閲覧のみ"},
    };
    for (const Authority& c : cases) {
        Register(c.stored);
        // A new fake on each pass, so the count of boxes belongs to this authority alone.
        ui::FakeUserInterface fake;
        SCOPED_TRACE(c.level);
        EXPECT_EQ(access.VPNReadAdminLevel(), c.level);
        EXPECT_EQ(access.CheckAdminOnlyAuthority(), c.admin);
        EXPECT_EQ(access.CheckFormAccessAuthority(), c.form);
        EXPECT_EQ(access.CheckBukkenOnlyAuthority(), c.bukken);
        EXPECT_EQ(access.CheckSubKey(), c.subKey);
        // CheckFunctionAuthority answers 0 when allowed and 1 when refused, and a refusal shows
        // exactly one critical box.
        EXPECT_EQ(access.CheckFunctionAuthority(), c.gate ? 0 : 1);
        ASSERT_EQ(fake.Messages().size(), c.gate ? 0u : 1u);
        if (!c.gate) {
            EXPECT_EQ(fake.Messages()[0].text, "この機能を使用できる権限がありません！！");
            EXPECT_EQ(fake.Messages()[0].icon, ui::Icon::Critical);
        }
        EXPECT_EQ(access.VPNAdminNameGet(), c.name);
        // An optional holding 0 is still true here, so any existing row, whatever its authority,
        // gives the stored user name.
        EXPECT_EQ(access.VPNReadUserNameGet(), c.stored ? "店長 山本" : "使用者未設定");
    }
}

TEST_F(RunningUser, CaptionsNameTheUserAndTheAuthority) {
    Register(2);
    // The long form for authority 2 shows the user name and the authority name between full-width
    // brackets.
    EXPECT_EQ(access.AddCaptionInfo("顧客管理"), "顧客管理 ＜ユーザー名 [店長 山本] ／ 権限 [一般]＞");
    Register(std::nullopt);
    // With no row the level is 4. Deleting the VPNマスタ row with 区分ID 1 and 登録NO 4 must turn that
    // level's name into 権限未設定, so authority names are looked up in that table.
    db.Execute("DELETE FROM VPNマスタ WHERE 区分ID = 1 AND 登録NO = 4");
    EXPECT_EQ(access.AddCaptionInfoShort("顧客管理"), "顧客管理 ＜[使用者未設定]／[権限未設定]＞");
}

TEST_F(RunningUser, DatabaseErrorsGiveNoRightsAndEmptyNames) {
    Register(1);
    // A row with authority 1 exists, but the wrong database password makes every read fail.
    access.DatabasePassword("wrong");
    ui::FakeUserInterface fake;
    EXPECT_EQ(access.VPNReadAdminLevel(), 0);
    EXPECT_FALSE(access.CheckAdminOnlyAuthority());
    EXPECT_FALSE(access.CheckFormAccessAuthority());
    EXPECT_FALSE(access.CheckSubKey());
    EXPECT_EQ(access.CheckFunctionAuthority(), 1);
    EXPECT_EQ(fake.Messages().size(), 1u);
    EXPECT_EQ(access.VPNAdminNameGet(), "");
    EXPECT_EQ(access.VPNReadUserNameGet(), "");
    // Empty names still leave the brackets of the short caption in place.
    EXPECT_EQ(access.AddCaptionInfoShort("X"), "X ＜[]／[]＞");
}

TEST(TessaranEdition, SymbolNamesTheEditionAndTheContextIsTheMultiShopOne) {
    cTessaranUserAccess access;
    EXPECT_EQ(access.ApplicationSymbol(), "TS");
    EXPECT_EQ(access.EditionName(), "");
    const std::pair<const char*, const char*> steps[] = {
        {"b", "売買"}, {"X", "売買"}, {"C", "賃貸"}, {"", "賃貸"}, {"t", "店舗・事務所"}, {"BB", "店舗・事務所"}, {"B", "売買"}};
    // An unknown symbol, an empty one and "BB" keep the previous name, so "X" after "b" still
    // gives 売買; "b" and "B" both give 売買.
    for (const auto& [symbol, name] : steps) {
        access.EditionSymbol(symbol);
        EXPECT_EQ(access.EditionName(), name) << symbol;
    }
}

}  // namespace
