#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "platform/fs/FileSystem.h"
#include "support/cSkippedEntries.h"

class CsvOutputFiles : public SettingsWithDatabases {
protected:
    // A copy of an old setting file placed in the program folder.
    std::string PlaceInProgramFolder(const std::string& oldRelative, const std::string& newRelative) {
        const std::string path = newRoot + "/" + newRelative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(oldRoot + "/" + oldRelative, path);
        return path;
    }
};

TEST_F(CsvOutputFiles, EveryColumnNamesTheSameFieldInTheNewDesign) {
    ASSERT_TRUE(core.DoCsvOutput(""));
    const char* bukken = "B_system/output/bukken.set";
    // 物件番号 and 価格 keep their places, 物件名 too; 地勢 moves from the end of the old list
    // into the middle of the new one, the first cost name one place on; the field 999 is gone.
    EXPECT_EQ(NewSection(bukken, "Fields"), (std::vector<std::string>{"1Field=1", "2Field=22", "3Field=-1", "4Field=172",
                                                                      "5Field=125", "6Field=14", "All=0"}));
    EXPECT_EQ(New(bukken, "SetCount", "Count"), "6");
    EXPECT_EQ(New(bukken, "SetCount", "Title"), "物件一覧CSV");
    EXPECT_EQ(New(bukken, "Format", "価格"), "#,##0");
    EXPECT_EQ(New(bukken, "Edition", "Version_B7Vn"), "OK");
    // The agent list: a dropped column lets the fourth entry become the third; the count stays.
    // The count column 通常 moves one place on, behind the agent field the new version added.
    EXPECT_EQ(NewSection("B_system/output/moto.set3", "Fields"),
              (std::vector<std::string>{"1Field=0", "2Field=1", "3Field=25"}));
    EXPECT_EQ(New("B_system/output/moto.set3", "SetCount", "Count"), "3");
    // Without a count nothing numbered survives.
    EXPECT_EQ(NewSection("b_output/csv/nocount.set", "Fields"), (std::vector<std::string>{"All=1"}));
    EXPECT_EQ(New("b_output/csv/nocount.set", "SetCount", "Count"), "<none>");
    // The kind comes from the extension whatever its case; an unknown kind is left alone.
    EXPECT_EQ(New("b_output/csv/export.SET", "Fields", "1Field"), "0");
    EXPECT_FALSE(std::filesystem::exists(newRoot + "/B_system/output/extra.set7"));
    EXPECT_TRUE(Logged("【WARN】[cB13FileConvertCore.DoCsvOutput] 種類の分からないCSV出力設定ファイルのため、変換しませんでした：" +
                       oldRoot + "/b_system/output/extra.set7"));
}

// Every kind of setting file is converted, whatever the letter case of its extension; only a file
// of no known kind is left out, with a warning that names it.
TEST_F(CsvOutputFiles, EveryKnownKindIsConvertedAndOnlyAnUnknownOneIsLeftOut) {
    const struct {
        const char* name;  // below b_output/csv
        bool converted;
    } cases[] = {
        {"一覧 0.set", true},   {"list1.set1", true}, {"list2.Set2", true}, {"list3.set3", true},
        {"業者 4.set4", true},  {"agents.SET4", true}, {"list5.set5", false}, {"list04.set04", false},
        {"list40.set40", false},
    };
    // Empty columns keep their places in every kind; the count stays.
    const std::string content = "[SetCount]\r\nCount=2\r\n[Fields]\r\n1Field=-1\r\n2Field=-1\r\nAll=1\r\n";
    for (const auto& c : cases) dir.write("Old/B6/b_output/csv/" + std::string(c.name), content);
    Scan();
    ASSERT_TRUE(core.DoCsvOutput(""));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "b_output/csv/" + std::string(c.name);
        const bool warned = Logged("【WARN】[cB13FileConvertCore.DoCsvOutput] 種類の分からないCSV出力設定ファイルのため、変換しませんでした：" +
                                   oldRoot + "/" + file);
        EXPECT_EQ(warned, !c.converted);
        EXPECT_EQ(std::filesystem::exists(newRoot + "/" + file), c.converted);
        if (!c.converted) continue;
        EXPECT_EQ(NewSection(file, "Fields"), (std::vector<std::string>{"1Field=-1", "2Field=-1", "All=1"}));
        EXPECT_EQ(New(file, "SetCount", "Count"), "2");
        EXPECT_EQ(New(file, "Edition", "Version_B7Vn"), "OK");
    }
}

TEST_F(CsvOutputFiles, AFileInTheProgramFolderIsConvertedInPlaceOnceWithItsOriginalKept) {
    const std::string path = PlaceInProgramFolder("b_system/output/bukken.set", "b_output/mine.set");
    const std::string original = testutil::TempFolder::read(path);
    core.ForceOverride(true);
    ASSERT_TRUE(core.DoCsvOutput(path));
    const std::string backup = newRoot + "/b_output/B7Vn_mine.set";
    EXPECT_EQ(testutil::TempFolder::read(backup), original);
    EXPECT_EQ(New("b_output/mine.set", "Fields", "4Field"), "172");
    const std::string converted = testutil::TempFolder::read(path);

    // Another run, even with overwrite on, neither converts the converted values again nor
    // replaces the kept original.
    dir.write("new/b_output/B7Vn_mine.set", "the first original");
    core.ProcessedOldFiles(std::make_shared<cProcessedFiles>());  // another run
    ASSERT_TRUE(core.DoCsvOutput(path));
    EXPECT_EQ(testutil::TempFolder::read(path), converted);
    EXPECT_EQ(testutil::TempFolder::read(backup), "the first original");
}

// A file a folder copy brought into the program folder, then converted where it lies by a step
// that follows an old setting: the copy took that destination, yet the file is its own, not another
// one clashing with it in letter case.
TEST_F(CsvOutputFiles, AFileCopiedIntoTheProgramFolderIsStillConvertedWhereItLies) {
    cSkippedEntries::Run().Clear();
    const std::string path = newRoot + "/b_output/mine.set";
    ASSERT_TRUE(core.CopyFileKeepStamp(oldRoot + "/b_system/output/bukken.set", path, true));
    ASSERT_TRUE(core.DoCsvOutput(path));
    EXPECT_EQ(New("b_output/mine.set", "Fields", "4Field"), "172");
    EXPECT_EQ(New("b_output/mine.set", "Edition", "Version_B7Vn"), "OK");
    EXPECT_EQ(cSkippedEntries::Run().Count(cSkippedEntries::Kind::SameDestination), 0u);
}

// A disk that fills up between two writes of one file: the file stays as it was, count and
// fields together, and nothing half-made is left beside it.
TEST_F(CsvOutputFiles, AConversionStoppedHalfWayLeavesTheFileAsItWas) {
    const std::string path = PlaceInProgramFolder("b_system/output/moto.set3", "B_system/output/moto.set3");
    const std::string original = testutil::TempFolder::read(path);
    static int writes;
    writes = 0;
    fsys::SetWriteFaultHook([](const std::string& destination) {
        return destination.ends_with(".set3.converting") && ++writes >= 3 ? ENOSPC : 0;
    });
    const bool converted = core.DoCsvOutput(path);
    fsys::SetWriteFaultHook(nullptr);
    EXPECT_FALSE(converted);
    EXPECT_GE(writes, 3);
    EXPECT_EQ(testutil::TempFolder::read(path), original);
    EXPECT_FALSE(std::filesystem::exists(path + ".converting"));

    // The next run converts it whole.
    ASSERT_TRUE(core.DoCsvOutput(path)) << cFastAddStringEx::Report().Text();
    EXPECT_EQ(New("B_system/output/moto.set3", "SetCount", "Count"), "3");
    EXPECT_EQ(NewSection("B_system/output/moto.set3", "Fields"), (std::vector<std::string>{"1Field=0", "2Field=1", "3Field=25"}));
}

TEST_F(CsvOutputFiles, PathsOutsideTheProgramFolderAreRefused) {
    const std::string outside = dir.write("elsewhere/x.set", "[SetCount]\r\nCount=1\r\n[Fields]\r\n1Field=1\r\n");
    const std::string climbing = newRoot + "/../elsewhere/x.set";
    const std::string unknown = PlaceInProgramFolder("b_system/output/bukken.set", "b_output/x.set9");
    const std::string underOld = oldRoot + "/b_system/output/bukken.set";
    for (const std::string& path : {outside, climbing, unknown, underOld, newRoot + "/missing.set"}) {
        const std::string before = testutil::TempFolder::read(path);
        EXPECT_TRUE(core.DoCsvOutput(path)) << path;
        EXPECT_EQ(testutil::TempFolder::read(path), before) << path;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere/B7Vn_x.set"));
    EXPECT_FALSE(std::filesystem::exists(oldRoot + "/b_system/output/B7Vn_bukken.set"));
    EXPECT_TRUE(Logged("【WARN】[cB13FileConvertCore.DoCsvOutput] プログラムフォルダの外にあるため、変換しませんでした：" + climbing));
    EXPECT_TRUE(Logged("【DEBUG】旧Ver.フォルダは別途処理します。"));
    EXPECT_TRUE(Converted().empty());
}

TEST_F(CsvOutputFiles, SystemDataConvertsTheFilesItNamesInTheProgramFolder) {
    ASSERT_TRUE(core.DoCsvOutput(""));
    ASSERT_TRUE(core.DoSysDat());
    // Converted by the search already: the marked file is not converted twice, nor backed up as if
    // it were the old version's.
    EXPECT_EQ(New("B_system/output/bukken.set", "Fields", "4Field"), "172");
    EXPECT_FALSE(std::filesystem::exists(newRoot + "/B_system/output/B7Vn_bukken.set"));
    EXPECT_EQ(cFastAddStringEx::Report().Text(), "");
}
