#include <gtest/gtest.h>

#include "CustomerFixture.h"
#include "platform/jet/Field.h"
#include "platform/jet/Index.h"
#include "platform/jet/TableDef.h"

namespace {

using Member = bool (cB13DbConvertCore::*)();

class SystemMasters : public CustomerFixture {};

TEST_F(SystemMasters, OptionsAndUsersOfAnOldInstallationWithoutThemLeaveTheNewTablesAsTheyAre) {
    const std::pair<const char*, Member> cases[] = {{"オプション機能マスタ", &cB13DbConvertCore::Doオプション機能},
                                                    {"管理者マスタ", &cB13DbConvertCore::Do管理者}};
    NewTable("オプション機能マスタ");
    NewTable("管理者マスタ");
    Insert(*newDb, "オプション機能マスタ", {{"機能ID", 1}, {"機能名", "新機能"}});
    Insert(*newDb, "管理者マスタ", {{"使用者名", "管理者"}});
    for (const auto& [table, member] : cases) {
        SCOPED_TRACE(table);
        ASSERT_TRUE((core.*member)()) << Report();
        EXPECT_EQ(Rows(*newDb, "SELECT COUNT(*) FROM " + std::string(table)), std::vector<std::string>{"1"});
    }
    EXPECT_TRUE(message.captions.empty());
}

TEST_F(SystemMasters, UsersGoIntoATableCreatedWithItsKeyAndKeepTheirNumbers) {
    OldTable("管理者マスタ");
    for (int id : {4, 9}) Insert(*oldDb, "管理者マスタ", {{"管理ID", id}, {"使用者名", " 佐藤 "}, {"権限レベル", 1}});
    ASSERT_TRUE(core.Do管理者()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 管理ID, HardkeyID, 使用者名, 権限レベル, 起動時表示 FROM 管理者マスタ ORDER BY 管理ID"),
              (std::vector<std::string>{"4|-1|佐藤|1|False", "9|-1|佐藤|1|False"}));
    jet::TableDef& users = newDb->TableDefs()("管理者マスタ");
    ASSERT_EQ(users.Indexes().Count(), 1);
    EXPECT_TRUE(users.Indexes()(0).Primary());
    EXPECT_EQ(message.captions.front(), "コンバート中 → 管理者データ");
}

TEST_F(SystemMasters, BothPostcodeTablesUnderOneTagAndCaption) {
    for (const char* table : {"郵便番号", "郵便番号_顧客"}) {
        SCOPED_TRACE(table);
        OldTable(table);
        NewTable(table);
        Insert(*oldDb, table, {{"郵便番号", "150-0001 "}, {"町域", "神宮前"}});
        message.captions.clear();
        ASSERT_TRUE(core.Do郵便番号(table)) << Report();
        EXPECT_EQ(Rows(*newDb, "SELECT 郵便番号, 町域 FROM " + std::string(table)), std::vector<std::string>{"150-0001|神宮前"});
        EXPECT_EQ(message.captions.front(), "コンバート中 → 郵便番号データ");
    }
    EXPECT_FALSE(core.Do郵便番号("郵便番号_旧"));
    EXPECT_TRUE(Logged("【WARN】[cB13DbConvertCore.Do郵便番号]"));
}

TEST_F(SystemMasters, MultiShopPasswordsArriveExactlyAsStored) {
    OldTable("VPN管理者マスタ");
    NewTable("VPN管理者マスタ");
    Insert(*oldDb, "VPN管理者マスタ", {{"管理ID", 3}, {"ログイン名", " tanaka "}, {"パスワード", "Tanaka01 "}});
    Insert(*oldDb, "VPN管理者マスタ", {{"管理ID", 5}, {"ログイン名", "sato"}, {"パスワード", vb::Null}});
    ASSERT_TRUE(core.DoVPN管理者()) << Report();
    EXPECT_EQ(Rows(*newDb, "SELECT 管理ID, ログイン名, パスワード FROM VPN管理者マスタ ORDER BY 管理ID"),
              (std::vector<std::string>{"3|tanaka|Tanaka01 ", "5|sato|"}));
    EXPECT_EQ(NextCounter(*newDb, "VPN管理者マスタ", "管理ID"), 6);
}

TEST_F(SystemMasters, CommonMultiShopSettingsTakeTheCustomerNumberOnlyWhereOneWasEntered) {
    NewTable("VPN共通定義マスタ");
    const struct {
        const char* what;
        bool oldHasNumber;
        vb::Variant number;
        const char* expected;
    } cases[] = {{"old layout", false, vb::Null, "既定"},
                 {"blank", true, "  ", "既定"},
                 {"Null", true, vb::Null, "既定"},
                 {"padded", true, " A-123 ", " A-123 "}};
    newDb->TableDefs()("VPN共通定義マスタ").Fields()("お客様番号").SetDefaultValue("\"既定\"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (cDbUtilities::TableExists(*oldDb, "VPN共通定義マスタ")) oldDb->Execute("DROP TABLE VPN共通定義マスタ");
        OldTable("VPN共通定義マスタ");
        if (!c.oldHasNumber) oldDb->Execute("ALTER TABLE VPN共通定義マスタ DROP COLUMN お客様番号");
        Values row = {{"VPNID", 7}, {"契約ライセンス数", 5}, {"管理者パスワード", " Secret1 "}};
        if (c.oldHasNumber) row.push_back({"お客様番号", c.number});
        Insert(*oldDb, "VPN共通定義マスタ", row);
        ASSERT_TRUE(core.DoVPN共通定義()) << Report();
        EXPECT_EQ(Rows(*newDb, "SELECT VPNID, 契約ライセンス数, 管理者パスワード, お客様番号 FROM VPN共通定義マスタ"),
                  std::vector<std::string>{"7|5| Secret1 |" + std::string(c.expected)});
    }
    oldDb->Execute("DELETE FROM VPN共通定義マスタ");
    ASSERT_TRUE(core.DoVPN共通定義()) << Report();
    EXPECT_TRUE(Rows(*newDb, "SELECT * FROM VPN共通定義マスタ").empty());
    EXPECT_EQ(NextCounter(*newDb, "VPN共通定義マスタ", "VPNID"), 1);
    EXPECT_TRUE(Logged("【INFO】VPN共通定義マスタ - count:0"));
}

}  // namespace
