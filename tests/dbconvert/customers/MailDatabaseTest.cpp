/*
 * Tests the conversions of the mail database, from oldMail to newMail: accounts, the two address
 * lists, folders, message IDs and sorting rules. Each test creates the old and new tables with the
 * fixture, inserts rows, runs one or more core members and reads newMail back. Accounts and
 * address lists are expected to be copied with their ids and the counter set one above the largest
 * id. Folders are expected to be emptied and refilled, with missing members created. Message IDs
 * and rules are expected to be appended after existing rows, skipping rows already there, and the
 * skipped count is logged.
 */
#include <gtest/gtest.h>

#include "CustomerFixture.h"

namespace {

class MailDatabase : public CustomerFixture {};

TEST_F(MailDatabase, AccountsKeepTheirPasswordsAsStoredAndTheAddressListsTheirNumbers) {
    OldMailTable("メールアカウントマスタ");
    NewMailTable("メールアカウントマスタ");
    // The test expects the name to be trimmed but the password kept with its spaces.
    Insert(*oldMail, "メールアカウントマスタ", {{"アカウントID", 4}, {"アカウント名", " 営業 "}, {"パスワード", " pass word "}});
    ASSERT_TRUE(core.Doメールアカウント()) << Report();
    EXPECT_EQ(Rows(*newMail, "SELECT アカウントID, アカウント名, パスワード FROM メールアカウントマスタ"),
              std::vector<std::string>{"4|営業| pass word "});
    // 5 is one above the only id, 4.
    EXPECT_EQ(NextCounter(*newMail, "メールアカウントマスタ", "アカウントID"), 5);

    // Both lists have the same ID and アドレス shape, so one loop runs each table with its
    // member-function pointer.
    const std::pair<const char*, bool (cB13DbConvertCore::*)()> lists[] = {{"迷惑メールマスタ", &cB13DbConvertCore::Do迷惑メール},
                                                                           {"DL禁止マスタ", &cB13DbConvertCore::DoDL禁止}};
    for (const auto& [table, member] : lists) {
        SCOPED_TRACE(table);
        OldMailTable(table);
        NewMailTable(table);
        Insert(*oldMail, table, {{"ID", 8}, {"アドレス", " spam@junk.example.com "}});
        ASSERT_TRUE((core.*member)()) << Report();
        EXPECT_EQ(Rows(*newMail, "SELECT ID, アドレス FROM " + std::string(table)), std::vector<std::string>{"8|spam@junk.example.com"});
        // 9 is one above the inserted ID 8. The address is expected trimmed.
        EXPECT_EQ(NextCounter(*newMail, table, "ID"), 9);
    }
}

TEST_F(MailDatabase, FoldersOfEveryUserAreEmptiedAndFilledMembersCreatedAsNeeded) {
    for (const char* name : {"メールフォルダ", "メールフォルダ2"}) OldMailTable("メールフォルダ", name);
    NewMailTable("メールフォルダ");
    // This stale row must be gone after the run.
    Insert(*newMail, "メールフォルダ", {{"GOID", "古い"}});
    // GOID and 件名 are trimmed, a Null 顧客番号 becomes 0, and a Null PIN stays Null.
    Insert(*oldMail, "メールフォルダ", {{"GOID", " G5 "}, {"顧客番号", vb::Null}, {"件名", " 資料請求 "}, {"PIN", vb::Null}});
    // メールフォルダ2 is not created in newMail here; the conversion must create it.
    Insert(*oldMail, "メールフォルダ2", {{"GOID", "G7"}, {"顧客番号", 12}, {"PIN", std::int16_t{1}}});
    // Each run must leave exactly one row per table, so the tables are emptied and not appended
    // to.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(core.Doメールフォルダ()) << Report();
        EXPECT_EQ(Rows(*newMail, "SELECT GOID, 顧客番号, 件名 FROM メールフォルダ"), std::vector<std::string>{"G5|0|資料請求"});
        EXPECT_TRUE(Value(*newMail, "SELECT PIN FROM メールフォルダ").IsNull());
        EXPECT_EQ(Rows(*newMail, "SELECT GOID, 顧客番号, PIN FROM メールフォルダ2"), std::vector<std::string>{"G7|12|1"});
    }
    EXPECT_TRUE(Logged("【INFO】メールフォルダ2 - count:1"));
    EXPECT_EQ(message.captions.front(), "コンバート中 → メールフォルダデータ");
}

TEST_F(MailDatabase, MessageIdsAndRulesAreAddedOnceAfterTheRowsAlreadyThere) {
    OldMailTable("メッセージIDマスタ");
    OldMailTable("メッセージIDマスタ", "メッセージIDマスタ1");
    // Only member 1 has its own 差出人アドレス column. For the base the test expects the address taken
    // from a trimmed 差出人, and empty when 差出人 is unset.
    oldMail->Execute("ALTER TABLE メッセージIDマスタ1 ADD COLUMN 差出人アドレス TEXT(255)");
    NewMailTable("メッセージIDマスタ");
    // The new system's row must stay first, with the old rows added after it.
    Insert(*newMail, "メッセージIDマスタ", {{"メッセージID", "<new@example.jp>"}, {"アカウントID", 1}});
    Insert(*oldMail, "メッセージIDマスタ", {{"メッセージID", "<1@example.jp>"}, {"アカウントID", 1}, {"差出人", " a@example.jp "}});
    Insert(*oldMail, "メッセージIDマスタ", {{"メッセージID", "<2@example.jp>"}, {"アカウントID", 1}, {"エラー詳細", vb::Null}});
    Insert(*oldMail, "メッセージIDマスタ1",
           {{"メッセージID", "<3@example.jp>"}, {"差出人", "山田 太郎"}, {"差出人アドレス", " yamada@example.jp "}});
    OldMailTable("仕訳マスタ");
    NewMailTable("仕訳マスタ");
    Insert(*newMail, "仕訳マスタ", {{"ルールNo", 9}, {"仕訳名称", "新システムの仕訳"}});
    Insert(*oldMail, "仕訳マスタ", {{"ルールNo", 1}, {"仕訳名称", " 資料請求 "}, {"転送先", vb::Null}});

    // The second run adds nothing. It logs 2 skipped message IDs, 1 skipped rule and a count of 0.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(core.DoメールID()) << Report();
        ASSERT_TRUE(core.Do仕訳ルール()) << Report();
        EXPECT_EQ(Rows(*newMail, "SELECT メッセージID, 差出人, 差出人アドレス FROM メッセージIDマスタ"),
                  (std::vector<std::string>{"<new@example.jp>||", "<1@example.jp>|a@example.jp|a@example.jp", "<2@example.jp>||"}));
        EXPECT_EQ(Rows(*newMail, "SELECT メッセージID, 差出人, 差出人アドレス FROM メッセージIDマスタ1"),
                  std::vector<std::string>{"<3@example.jp>|山田 太郎|yamada@example.jp"});
        // Ordered by number because old rule 1 is appended after the existing rule 9.
        EXPECT_EQ(Rows(*newMail, "SELECT ルールNo, 仕訳名称 FROM 仕訳マスタ ORDER BY ルールNo"),
                  (std::vector<std::string>{"1|資料請求", "9|新システムの仕訳"}));
    }
    EXPECT_TRUE(Logged("【INFO】メッセージIDマスタ - 既にある行と同じため追加しなかった件数:2"));
    EXPECT_TRUE(Logged("【INFO】仕訳マスタ - 既にある行と同じため追加しなかった件数:1"));
    EXPECT_TRUE(Logged("【INFO】メッセージIDマスタ - count:0"));
    EXPECT_EQ(Report(), "");
}

}  // namespace
