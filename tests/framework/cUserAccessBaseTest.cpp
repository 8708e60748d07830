/*
 * Runs the same tests against both access classes to check the 管理者マスタ user table and the
 * per-data-set settings files. Reads answer stored values, or defaults derived from the number,
 * and leave a missing table missing. Writes edit the number's row or add one, creating the table
 * when it is missing, and a failing write raises and leaves no transaction open. Each data set's
 * name lives in a settings file named by the configured base path with the data-set number before
 * the extension.
 */
#include "framework/cUserAccessBase.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "OldUserDatabase.h"
#include "framework/cStandaloneUserAccess.h"
#include "framework/cTessaranUserAccess.h"
#include "platform/jet/Field.h"
#include "platform/jet/TableDef.h"
#include "platform/text/Cp932.h"
#include "platform/ui/FakeUserInterface.h"
#include "platform/vb/VbError.h"

namespace {

using testutil::OldUserDatabase;
using testutil::TempFolder;

// The user table and data-set names behave alike in both editions.
template <class Access>
class UserTable : public ::testing::Test {
protected:
    // Rows 7 and 8 are added beside the sample rows, and the settings path points at a file
    // holding only an [Edition] section.
    UserTable() : db(folder) {
        // Rows the sample lacks: a Null name and authority, an empty name.
        db.Execute("INSERT INTO 管理者マスタ (HardkeyID, 使用者名, 権限レベル, 起動時表示) VALUES (7, NULL, NULL, TRUE)");
        db.Execute("INSERT INTO 管理者マスタ (HardkeyID, 使用者名, 権限レベル, 起動時表示) VALUES (8, '', 9, FALSE)");
        access.DatabasePath(db.Path());
        access.DatabasePassword(OldUserDatabase::Password());
        access.SysCfgFilePath(folder.write("B_system/B_SysCfg.ini", "[Edition]\r\n"));
    }
    // Answers the given field of every row with that HardkeyID, so duplicates would show up as
    // extra entries.
    std::vector<std::string> RowsOf(std::int32_t number, const char* field) const {
        return db.Column("SELECT * FROM 管理者マスタ WHERE HardkeyID = ?", field, {number});
    }

    TempFolder folder;
    OldUserDatabase db;
    Access access;
    ui::FakeUserInterface fake;
};

using Editions = ::testing::Types<cTessaranUserAccess, cStandaloneUserAccess>;
TYPED_TEST_SUITE(UserTable, Editions);

TYPED_TEST(UserTable, ReadsStoredValuesOrTheDefaultsOfTheNumber) {
    struct Read {
        std::int32_t number;
        const char* user;
        std::int32_t authority;
        bool startup;
    };
    // Defaults: number 0 gives メインユーザー, any other n gives サブユーザーn, with authority 65535 and
    // startup false. A Null field takes the default for that field only, so row 7 keeps its TRUE
    // startup.
    const Read cases[] = {
        {0, "メインユーザー", 0, false}, {1, "サブユーザー1", 2, true}, {3, "営業 佐藤", 3, false},
        {2, "サブユーザー2", 65535, false},  // no row
        {7, "サブユーザー7", 65535, true},   // Null fields
        {8, "", 9, false},                   // an empty name is a name
        {-1, "サブユーザー-1", 65535, false},
    };
    for (const Read& c : cases) {
        EXPECT_EQ(this->access.HardkeyUser(c.number), c.user) << c.number;
        EXPECT_EQ(this->access.HardkeyAuthority(c.number), c.authority) << c.number;
        EXPECT_EQ(this->access.HardkeyStartupDisp(c.number), c.startup) << c.number;
    }
    // With a wrong database password, reads fall back to the defaults silently, with no box.
    this->access.DatabasePassword("wrong");
    EXPECT_EQ(this->access.HardkeyUser(3), "サブユーザー3");
    EXPECT_EQ(this->access.HardkeyAuthority(1), 65535);
    EXPECT_TRUE(this->fake.Messages().empty());
}

TYPED_TEST(UserTable, WritesEditTheNumbersRowOrAddOne) {
    // Number 0's authority stays 0 after a write of 5, as the row read back shows.
    this->access.HardkeyAuthority(0, 5);
    EXPECT_EQ(this->RowsOf(0, "権限レベル"), std::vector<std::string>{"0"});
    // Writing an empty name for the missing number 2 adds the row with the default name サブユーザー2.
    this->access.HardkeyUser(2, "");
    EXPECT_EQ(this->RowsOf(2, "使用者名"), std::vector<std::string>{"サブユーザー2"});
    EXPECT_EQ(this->access.HardkeyAuthority(2), -1);  // the column's default, not the reader's
    EXPECT_FALSE(this->access.HardkeyStartupDisp(2));
    this->access.HardkeyUser(2, "事務 鈴木");
    this->access.HardkeyStartupDisp(2, true);
    this->access.HardkeyAuthority(2, 3);
    EXPECT_EQ(this->RowsOf(2, "使用者名"), std::vector<std::string>{"事務 鈴木"});
    EXPECT_EQ(this->RowsOf(2, "起動時表示"), std::vector<std::string>{"True"});
    EXPECT_EQ(this->RowsOf(2, "権限レベル"), std::vector<std::string>{"3"});
    // Row 1 is untouched by the writes to row 2.
    EXPECT_EQ(this->RowsOf(1, "使用者名"), std::vector<std::string>{"サブユーザー1"});
}

TYPED_TEST(UserTable, AMissingTableIsLeftMissingByReadsAndCreatedByAWrite) {
    this->db.Execute("DROP TABLE 管理者マスタ");
    // With the table gone, reads still answer the defaults.
    EXPECT_EQ(this->access.HardkeyUser(0), "メインユーザー");
    EXPECT_EQ(this->access.HardkeyUser(3), "サブユーザー3");
    EXPECT_EQ(this->access.HardkeyAuthority(3), 65535);
    EXPECT_FALSE(this->access.TableExists("管理者マスタ"));  // the old database is never changed

    // A write that has to create the table keeps both the seed row and its own.
    this->access.HardkeyStartupDisp(4, true);
    // The created table holds the seed row 0 with メインユーザー plus row 4 with an empty name, since
    // only the startup field was written for 4.
    EXPECT_EQ(this->db.Column("SELECT * FROM 管理者マスタ ORDER BY HardkeyID", "HardkeyID"),
              (std::vector<std::string>{"0", "4"}));
    EXPECT_EQ(this->db.Column("SELECT * FROM 管理者マスタ ORDER BY HardkeyID", "使用者名"),
              (std::vector<std::string>{"メインユーザー", ""}));
    {
        auto open = this->db.Open();
        jet::TableDef& table = open->TableDefs()("管理者マスタ");
        // The created startup field carries DisplayControl 106 as a 16-bit value, and the name
        // field has no UnicodeCompression property.
        EXPECT_EQ(table.Fields()("起動時表示").Properties()("DisplayControl").Value(), vb::Variant(std::int16_t{106}));
        EXPECT_EQ(table.Fields()("使用者名").Properties().Find("UnicodeCompression"), nullptr);
    }
    // The create leaves no transaction open and shows no box.
    EXPECT_EQ(jet::DBEngine::Instance().Workspaces(0).TransactionDepth(), 0);
    EXPECT_TRUE(this->fake.Messages().empty());
}

TYPED_TEST(UserTable, FailuresReachTheCaller) {
    // A view in the table's place: the table cannot be created.
    this->db.Execute("DROP TABLE 管理者マスタ");
    // A view named like the table makes the create fail.
    this->db.Execute("CREATE VIEW 管理者マスタ AS SELECT VPNID AS HardkeyID FROM VPNマスタ");
    EXPECT_EQ(this->access.HardkeyUser(1), "サブユーザー1");  // a read answers the default
    EXPECT_TRUE(this->fake.Messages().empty());
    // The write raises and also shows one critical box, and the transaction is rolled back to
    // depth 0.
    EXPECT_THROW(this->access.HardkeyAuthority(1, 2), vb::VbError);
    ASSERT_EQ(this->fake.Messages().size(), 1u);
    EXPECT_EQ(this->fake.Messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(jet::DBEngine::Instance().Workspaces(0).TransactionDepth(), 0);

    TempFolder other;
    OldUserDatabase intact(other);
    this->access.DatabasePath(intact.Path());
    // 51 characters exceed the name field, so the write must raise and leave 営業 佐藤 in row 3.
    EXPECT_THROW(this->access.HardkeyUser(3, std::string(51, 'x')), vb::VbError);  // longer than the field
    EXPECT_TRUE(intact.Column("SELECT * FROM 管理者マスタ WHERE HardkeyID = 3", "使用者名") ==
                std::vector<std::string>{"営業 佐藤"});
    this->access.DatabasePassword("wrong");
    // A write with a wrong password raises rather than falling back as a read does.
    EXPECT_THROW(this->access.HardkeyStartupDisp(3, true), vb::VbError);
    EXPECT_EQ(jet::DBEngine::Instance().Workspaces(0).TransactionDepth(), 0);
}

TYPED_TEST(UserTable, TableExistsComparesNamesExactly) {
    EXPECT_TRUE(this->access.TableExists("管理者マスタ"));
    EXPECT_TRUE(this->access.TableExists("VPNマスタ"));
    // Names compare exactly, so a lower-case "vpn" misses.
    EXPECT_FALSE(this->access.TableExists("vpnマスタ"));
    // System tables are found too.
    EXPECT_TRUE(this->access.TableExists("MSysVnColumns"));
    // A name holding quotes is taken as text and matches nothing.
    EXPECT_FALSE(this->access.TableExists("VPN管理者マスタ' OR '1'='1"));
    this->access.DatabasePath(this->folder / "none.mdb");
    // Without the file, TableExists raises instead of answering false.
    EXPECT_THROW(this->access.TableExists("VPNマスタ"), vb::VbError);
}

TYPED_TEST(UserTable, DataSetNamesLiveInOneSettingsFilePerDataSet) {
    auto& access = this->access;
    // No file exists for data set 2 yet, so the default, 顧客データ plus the number, is answered.
    EXPECT_EQ(access.SelectTableName("2"), "顧客データ2");
    // Writing an empty name stores the default name in B_SysCfg2.ini, in CP932 with CRLF line
    // ends.
    access.SelectTableName("2", "");
    EXPECT_EQ(TempFolder::read(this->folder / "B_system/B_SysCfg2.ini"),
              text::ToCp932("[Option]\r\nTableName=顧客データ2\r\n"));
    access.SelectTableName("3", "賃貸 顧客");
    EXPECT_EQ(access.SelectTableName("3"), "賃貸 顧客");
    this->folder.write("B_system/B_SysCfg4.ini", "[option]\ntablename=\n");
    // Section and key are found in lower case, and an empty value is answered as empty rather than
    // as the default.
    EXPECT_EQ(access.SelectTableName("4"), "");
    // Read into 255 characters with the terminator: at most 254 CP932 bytes, whole characters.
    const std::string longName(251, 'a');
    this->folder.write("B_system/B_SysCfg5.ini", text::ToCp932("[Option]\r\nTableName=" + longName + "漢字\r\n"));
    // Worked: 251 bytes of 'a' plus 2 bytes for the first kanji make 253, which fits in 254; the
    // second kanji would make 255, so it is dropped whole.
    EXPECT_EQ(access.SelectTableName("5"), longName + "漢");
}

TYPED_TEST(UserTable, DataSetNameErrors) {
    auto& access = this->access;
    // A base path without ".ini" makes a read raise error number 5.
    access.SysCfgFilePath(this->folder / "B_system/B_SysCfg");
    try {
        access.SelectTableName("2");
        ADD_FAILURE();
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    // A folder where the data set's file should be: the file cannot be written.
    std::filesystem::create_directories(this->folder / "B_system/B_SysCfg2.ini");
    access.SysCfgFilePath(this->folder / "B_system/B_SysCfg.ini");
    try {
        access.SelectTableName("2", "店舗");
        ADD_FAILURE() << "a write that failed answered as done";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), 75);
    }
}

}  // namespace
