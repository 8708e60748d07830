#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "build_settings.h"

using SystemConfiguration = SettingsFixture;

TEST_F(SystemConfiguration, MergesItsSectionsByTheirRulesAndMarksTheFile) {
    ASSERT_TRUE(core.DoSysCfg());
    const std::string cfg = "B_system/B_syscfg.ini";
    struct Expected {
        const char* section;
        const char* key;
        std::string value;
    };
    const std::vector<Expected> expected = {
        {"SYSTEM", "SystemName", "＠tavik-vornel(売買版)"},
        {"SYSTEM", "ProgramName", "売買営業支援システム"},
        {"SYSTEM", "Manufacturer", build_settings::kMakerNotice},
        {"SYSTEM", "URL", build_settings::kMakerUrl},
        {"SYSTEM", "Version", "7.0.0"},  // only the new file has it
        {"Option", "MailMax", "300"},
        {"Option", "Startup", "0"},
        {"Option", "BackUpName", newRoot + "/B_db/backup"},
        {"Option", "MastSortItem0", "物件番号,駐車場,価格"},
        {"Option", "MastSortItem1", "価格"},
        {"Option", "MastSortItem2", "物件番号,価格"},
        {"Option", "MastSortItem3", ""},
        {"Option", "MastSortItem4", ""},  // the old file had none: the new list is not taken
        {"Option", "MastSortItem5", "物件番号,種別,価格"},
        {"Option", "OldOnly", "1"},
        {"Option", "ImageResize", "1"},
        {"Upload", "UseFtpClient", "0"},
        {"Upload", "OuterFtpCmdHp", newRoot + "/b_temp/ftp/hp.txt"},
        {"Upload", "OuterFtpCmdHpsort", ""},
        {"Upload", "OuterFtpCmdFlash", R"(D:\Tools\flash.txt)"},
        {"Upload", "OuterFtpCmdPm", newRoot + "/b_temp/ftp/pm.txt"},
        {"Upload", "OuterFtpCmdMailForm", R"(\\fileserver\share\new\b_temp\mailform.txt)"},
        {"Upload", "intTikunenNoInput", "<none>"},
        {"Upload", "strTikunenNoInput", "<none>"},
        {"Upload", "PassiveMode", "1"},
        {"Printer", "Company", ""},
        {"Printer", "Address", "〒150-0001　東京都渋谷区神宮前1-2-3"},
        {"Printer", "Tel", "03-1234-5678"},
        {"Printer", "Fax", ""},
        {"Printer", "URL", ""},
        {"Printer", "Email", "info@maruyama-fudousan.example.jp"},
        {"Printer", "License", ""},  // the sample with half-width parentheses
        {"Printer", "Member1", "（社）○○○○協会会員本店"},
        {"Printer", "Member2", ""},
        {"Printer", "Member3", "（社）東京都宅地建物取引業協会会員"},
        {"Printer", "Member4", "保証協会会員"},
        {"Printer", "Member5", ""},
        {"Area", "WalkMode", "1"},
        {"Internet", "Proxy", ""},
        {"Edition", "Version_B7Vn", "OK"},
    };
    for (const Expected& e : expected) EXPECT_EQ(New(cfg, e.section, e.key), e.value) << e.section << " " << e.key;
    EXPECT_TRUE(std::filesystem::is_directory(newRoot + "/B_db/backup"));
    EXPECT_FALSE(std::filesystem::exists(newRoot + "/b_db"));

    // The numbered copies start as the stock file; the three-digit one is not selected.
    EXPECT_EQ(New("B_system/b_syscfg1.ini", "Option", "MailMax"), "100");
    EXPECT_EQ(New("B_system/b_syscfg1.ini", "Option", "BackUpName"), newRoot + "/B_db/backup");
    EXPECT_EQ(New("B_system/b_syscfg1.ini", "Option", "ImageResize"), "1");
    EXPECT_EQ(New("B_system/b_syscfg1.ini", "Printer", "Company"), "有限会社駅前不動産");
    EXPECT_TRUE(Logged("【DEBUG】B_syscfg.ini を b_syscfg1.ini にコピーしました。"));
    EXPECT_FALSE(std::filesystem::exists(newRoot + "/B_system/b_syscfg123.ini"));
    EXPECT_TRUE(Logged("【INFO】DoSysCfg - count:3"));
    EXPECT_EQ(Converted(), (std::vector<std::string>{"B_system/B_syscfg.ini=1", "B_system/b_syscfg1.ini=1",
                                                     "B_system/b_syscfg12.ini=1"}));
}

// The old file as a shop's editor left it: a key written twice further down, a line without "=".
// The value the old program read (the first) arrives, here a sample text the rules empty; the line
// without "=" arrives as it stood.
TEST_F(SystemConfiguration, AKeyWrittenTwiceArrivesWithItsFirstValueAndALineWithoutEqualsSignAsItStood) {
    const std::string old = oldRoot + "/b_system/B_SysCfg.ini";
    std::string bytes = testutil::TempFolder::read(old);
    const auto next = bytes.find("[Area]");
    ASSERT_NE(next, std::string::npos);
    bytes.insert(next, "Company=SHADOW\r\nNoEqualsLine\r\nTel=03-9999-9999\r\n");
    dir.write("Old/B6/b_system/B_SysCfg.ini", bytes);
    ASSERT_EQ(profile::GetString(old, "Printer", "Tel", ""), "03-1234-5678");

    ASSERT_TRUE(core.DoSysCfg());
    const std::string cfg = "B_system/B_syscfg.ini";
    EXPECT_EQ(New(cfg, "Printer", "Company"), "");
    EXPECT_EQ(New(cfg, "Printer", "Tel"), "03-1234-5678");
    const auto printer = NewSection(cfg, "Printer");
    EXPECT_EQ(std::count(printer.begin(), printer.end(), "NoEqualsLine"), 1) << ::testing::PrintToString(printer);
    EXPECT_EQ(std::count_if(printer.begin(), printer.end(), [](const std::string& l) { return l.starts_with("Company="); }), 1);
}

TEST_F(SystemConfiguration, ASecondRunLeavesConvertedFilesAlone) {
    ASSERT_TRUE(core.DoSysCfg());
    const std::string before = testutil::TempFolder::read(newRoot + "/B_system/B_syscfg.ini");
    cB13FileConvertCore again;
    again.ProgramFolder(newRoot);
    again.OldApplicationPath(oldRoot);
    std::shared_ptr<cGroupItems> inventory;
    ASSERT_TRUE(cFileUtilities().ScanFolder(oldRoot, inventory, ""));
    again.OldApplicationFiles(inventory);
    auto oldFiles = std::make_shared<cProcessedFiles>();
    auto newFiles = std::make_shared<cProcessedFiles>();
    again.ProcessedOldFiles(oldFiles);
    again.ProcessedNewFiles(newFiles);
    again.ProcessProgress(progress);
    again.VersionMark("B7Vn");
    again.ConvertEdition(2);
    ASSERT_TRUE(again.DoSysCfg());
    EXPECT_EQ(testutil::TempFolder::read(newRoot + "/B_system/B_syscfg.ini"), before);
    EXPECT_NE(description.Caption().find(" を除外しました。"), std::string::npos);
    for (const auto& group : newFiles->Items())
        for (const auto& file : *group->cSubItems()) EXPECT_EQ(file->Action(), 0) << file->Name();
}

TEST(SortColumns, OnlyWholeItemsOfTheKindAreRemoved) {
    struct Case {
        const char* list;
        std::int16_t kind;
        const char* expected;
    };
    for (const Case& c : {Case{"物件番号,間取,間取詳細,価格,駐車場,駐車場月額", 2, "物件番号,価格"},
                          Case{"駐車場,駐車場月額,価格", 0, "駐車場,価格"}, Case{"元付業者No,価格", 1, "価格"},
                          Case{"元付業者No,客付業者No", 5, ""}, Case{"土地面積,価格,土地面積", 1, "価格"},
                          Case{"土地面積,価格", 0, "土地面積,価格"}, Case{"ｵｰﾅｰNo,オーナーno", 4, "ｵｰﾅｰNo,オーナーno"}})
        EXPECT_EQ(cB13FileConvertCore::RemoveSortItemColumns(c.list, c.kind), c.expected) << c.list << " " << c.kind;
}

using SystemData = SettingsFixture;

TEST_F(SystemData, MovesPathsRenamesTheOldListKeyAndDefaultsTheDeletePassword) {
    ASSERT_TRUE(core.DoSysDat());
    const std::string dat = "B_system/B_sysdat.ini";
    EXPECT_EQ(New(dat, "OutPutCSV", "RegulationsFile_B_物件"), "<none>");
    EXPECT_EQ(New(dat, "OutPutCSV", "RegulationsFile_B_取扱物件"), newRoot + "/B_system/output/bukken.set");
    EXPECT_EQ(New(dat, "OutPutCSV", "RegulationsFile_顧客マスタ"), newRoot + "/B_system/output/kokyaku.set1");
    EXPECT_EQ(New(dat, "OutPutCSV", "RegulationsFile_元付業者マスタ"), R"(D:\Shared\csv\moto.set3)");
    EXPECT_EQ(New(dat, "CsvOutPutFolder", "CsvOutFld"), newRoot + "/b_output/csv");
    EXPECT_EQ(New(dat, "CsvGetFolder", "CsvGetFld"), R"(D:\Download)");
    EXPECT_EQ(New(dat, "FileManageFolder", "FileManager"), newRoot + "/b_filemanager");
    EXPECT_EQ(New(dat, "FileManageFolder", "AgentFileManager"), "");
    EXPECT_EQ(New(dat, "FileManageFolder", "CustFileManager"), R"(\\fileserver\share\new\b_custfilemanager)");
    EXPECT_EQ(New(dat, "MessagePut", "DeletePassword"), "1");
    EXPECT_EQ(New(dat, "System", "OldSystemKey"), "1");
    EXPECT_EQ(New(dat, "Edition", "Version_B7Vn"), "OK");
    const auto output = NewSection(dat, "OutPutCSV");
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.front().rfind("RegulationsFile_顧客マスタ=", 0), 0u) << "the moved key follows the old keys";
    EXPECT_TRUE(Logged("【DEBUG】DoSysDat→StackCall"));
}
