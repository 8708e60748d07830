/*
 * Tests that the settings chain run by core.DoSystem calls its converters in a fixed order. It
 * also checks that counted files are copied with their timestamps, and that a newer destination is
 * kept unless overwrite is forced. The chain must stop at the first failing converter or at an
 * abort, and run nothing without a settings folder. Each test calls the core first and then
 * inspects the run log, the new installation's files and the Converted list. Entered and
 * CountLines rebuild the chain's progress from run.log, so they are only meaningful after a
 * DoSystem call.
 */
#include <algorithm>

#include "SettingsFixture.h"
#include "platform/fs/FileSystem.h"
#include "platform/vb/VbError.h"

namespace {

// The settings chain on the generated installations, both main databases open.
class SettingsChain : public SettingsWithDatabases {
protected:
    // True when any caption ends with the given text. The size check comes first so that c.size()
    // - ending.size() cannot wrap around for a caption shorter than the ending.
    bool Described(const std::string& ending) const {
        return std::any_of(description.captions.begin(), description.captions.end(), [&](const std::string& c) {
            return c.size() >= ending.size() && c.compare(c.size() - ending.size(), ending.size(), ending) == 0;
        });
    }
    // The converters in the order their entry lines were written, without DoSystem's own.
    std::vector<std::string> Entered() const {
        std::vector<std::string> out;
        const std::string prefix = "【INFO】[cB13FileConvertCore.";
        for (const std::string& line : RunLogLines(dir / "run.log")) {
            // rfind at position 0 acts as a prefix test, so only converter entry lines pass.
            if (line.rfind(prefix, 0) != 0) continue;
            std::string name = line.substr(prefix.size());
            // The name ends at the first ']' or '('. For example, "…DoSysGoPano(GoPanoImgDir.txt)"
            // yields "DoSysGoPano". With neither character present, npos keeps the whole rest.
            name = name.substr(0, name.find_first_of("]("));
            if (name != "DoSystem") out.push_back(name);
        }
        return out;
    }
    std::vector<std::string> CountLines() const {
        std::vector<std::string> out;
        for (const std::string& line : RunLogLines(dir / "run.log"))
            if (line.find(" - count:") != std::string::npos) out.push_back(line);
        return out;
    }
};

TEST_F(SettingsChain, RunsEveryConverterOnceInItsFixedOrder) {
    ASSERT_TRUE(core.DoSystem()) << cFastAddStringEx::Report().Text();
    const std::vector<std::string> chain = {
        "DoSysCfg",    "DoSysDat",          "DoSysHp",           "DoSysInf",          "DoSysCol",          "DoSysEnv",
        "DoSysMail",   "DoWinDat",          "DoSysEgg",          "DoSysExp",          "DoSysStep",
        "DoSysWinPos", "DoSysGoPano",       "DoSysGoPano",       "DoSysMapple",       "DoSysMapple",
        "DoDyn_srv",   "DoTwitter",         "DoSearchFormState", "DoSearchCondition", "DoSearchCondition",
        "DoSearchCondition", "DoCsvOutput"};
    // Converters that a converter calls for the files it names come in between; the chain's own
    // converters keep their order.
    std::vector<std::string> entered = Entered();
    // Matches chain as a subsequence of entered. next only advances when a name equals the next
    // expected converter, so nested calls between them are skipped. A missing or reordered
    // converter leaves own shorter than chain.
    std::vector<std::string> own;
    std::size_t next = 0;
    for (const std::string& name : entered)
        if (next < chain.size() && name == chain[next]) own.push_back(name), ++next;
    EXPECT_EQ(own, chain) << testing::PrintToString(entered);
    const auto counts = CountLines();
    // Each count line must appear verbatim, number included. DoSysGoPano and DoSysMapple are each
    // listed twice in chain, yet each has its own count.
    for (const char* line : {"【INFO】DoSysWinPos - count:2", "【INFO】DoSysGoPano - count:1",
                             "【INFO】DoSysMapple - count:3", "【INFO】DoSearchFormState - count:2"})
        EXPECT_NE(std::find(counts.begin(), counts.end(), line), counts.end()) << line;
    // The parenthesised file name shows DoSysGoPano was also entered for GoPanoImgDir.txt.
    EXPECT_TRUE(Logged("【INFO】[cB13FileConvertCore.DoSysGoPano(GoPanoImgDir.txt)"));
}

TEST_F(SettingsChain, CopiesTheFilesItCountsAsConvertedAtTheirPathsWithTheirTimeStamps) {
    const std::string orphan = newRoot + "/B_system/user2/GoPanoConfig.xml";
    ASSERT_FALSE(fsys::FileExists(orphan));
    ASSERT_TRUE(core.DoSystem());
    for (const char* relative :
         {"b_system/frmMainWinPos.xml", "b_system/user2/frmBukkenwinpos.xml", "b_system/GoPanoConfig.xml",
          "b_system/GoPanoImgDir.txt", "b_system/MapConfig.xml", "b_system/OldMapConfig.xml",
          "b_system/user2/MapConfig.xml", "b_system/MappleWindow.xml", "b_system/SearchFormState.xml",
          "user/SearchFormState.xml"}) {
        const std::string source = oldRoot + "/" + relative;
        std::string rest = relative;
        // substr(9) drops the nine characters of "b_system/" and puts back the new installation's
        // capitalised folder name. For example, "b_system/MapConfig.xml" becomes
        // "B_system/MapConfig.xml". Paths under "user/" keep their spelling.
        if (rest.rfind("b_system/", 0) == 0) rest = "B_system/" + rest.substr(9);
        const std::string destination = newRoot + "/" + rest;
        ASSERT_TRUE(fsys::FileExists(destination)) << relative;
        EXPECT_EQ(testutil::TempFolder::read(destination), testutil::TempFolder::read(source)) << relative;
        EXPECT_EQ(fsys::LastWriteTime(destination), fsys::LastWriteTime(source)) << relative;
        const auto converted = Converted();
        // Converted entries have the form "path=action", and "=1" marks a file counted as
        // converted.
        EXPECT_NE(std::find(converted.begin(), converted.end(), rest + "=1"), converted.end()) << relative;
    }
    // The panorama file is taken only directly in the settings folder.
    EXPECT_FALSE(fsys::FileExists(orphan));
}

TEST_F(SettingsChain, AFileAsNewAsItsSourceIsLeftUnlessOverwriteIsOn) {
    const std::string source = oldRoot + "/b_system/MappleWindow.xml";
    const std::string destination = dir.write("new/B_system/MappleWindow.xml", "<kept/>");
    // The destination is made 60 seconds newer than its source, so the date rule leaves "<kept/>"
    // untouched on the first call.
    fsys::SetLastWriteTime(destination, fsys::LastWriteTime(source) + 60);
    ASSERT_TRUE(core.DoSysMapple("MappleWindow.xml", "MappleWindow.xml"));
    EXPECT_EQ(testutil::TempFolder::read(destination), "<kept/>");
    EXPECT_TRUE(Described("MappleWindow.xml を除外しました。"));

    // Forcing overwrite makes the same call replace the newer destination with the source's
    // content.
    core.ForceOverride(true);
    core.ProcessedOldFiles(std::make_shared<cProcessedFiles>());
    ASSERT_TRUE(core.DoSysMapple("MappleWindow.xml", "MappleWindow.xml"));
    EXPECT_EQ(testutil::TempFolder::read(destination), testutil::TempFolder::read(source));
    EXPECT_TRUE(Described("MappleWindow.xml をコンバートしました。"));
}

TEST_F(SettingsChain, StopsAtTheFirstConverterThatFails) {
    // The environment file cannot be written: a folder stands where it should be.
    std::filesystem::remove(newRoot + "/B_system/B_sysenv.ini");
    // With a folder where B_sysenv.ini should be, writing fails, so DoSysEnv is the last entry and
    // DoSysMail is never entered. The earlier DoSysInf still logs its count.
    std::filesystem::create_directories(newRoot + "/B_system/B_sysenv.ini");
    EXPECT_FALSE(core.DoSystem());
    const auto entered = Entered();
    ASSERT_FALSE(entered.empty());
    EXPECT_EQ(entered.back(), "DoSysEnv");
    EXPECT_EQ(std::count(entered.begin(), entered.end(), "DoSysMail"), 0);
    EXPECT_TRUE(Logged("【INFO】DoSysInf - count:1"));
    EXPECT_NE(cFastAddStringEx::Report().Text().find("【Err.Number】"), std::string::npos)
        << cFastAddStringEx::Report().Text();
}

TEST_F(SettingsChain, AnAbortBeforeTheChainStopsItAtTheFirstFileFound) {
    // With abort set before the chain starts, only DoSysCfg is entered, and no converter reaches
    // its count line.
    core.Abort(true);
    EXPECT_FALSE(core.DoSystem());
    EXPECT_EQ(Entered(), (std::vector<std::string>{"DoSysCfg"}));
    EXPECT_TRUE(CountLines().empty());
}

TEST_F(SettingsChain, WithoutASettingsFolderNothingRuns) {
    auto inventory = std::make_shared<cGroupItems>();
    // The inventory holds only an html folder, so there is no settings folder. DoSystem then
    // succeeds, logging just its own entry and touching neither bar nor message.
    inventory->Add("", oldRoot + "/b_html")->cSubItems()->Add("", oldRoot + "/b_html/b_system.html");
    core.OldApplicationFiles(inventory);
    EXPECT_TRUE(core.DoSystem());
    EXPECT_EQ(RunLogLines(dir / "run.log").front(), "【INFO】[cB13FileConvertCore.DoSystem]");
    EXPECT_TRUE(Entered().empty());
    EXPECT_TRUE(bar.captions.empty() && message.captions.empty());

    // With edition 0 set, the same call raises vb::VbError instead of returning.
    core.ConvertEdition(0);
    EXPECT_THROW(core.DoSystem(), vb::VbError);
}

}  // namespace
