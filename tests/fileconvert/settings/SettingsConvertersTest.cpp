#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "common/CrashedWriter.h"
#include "common/WithoutFileRights.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"
#include "support/cSkippedEntries.h"

namespace {

struct Expected {
    const char* file;
    const char* section;
    const char* key;
    const char* value;
};

}  // namespace

class SettingsConverters : public SettingsFixture {
protected:
    void Check(const std::vector<Expected>& expected) const {
        for (const Expected& e : expected)
            EXPECT_EQ(New(e.file, e.section, e.key), e.value) << e.file << " [" << e.section << "] " << e.key;
    }
};

TEST_F(SettingsConverters, HomePageFansOutTheLoanKeysAndDerivesTheBuildingFonts) {
    ASSERT_TRUE(core.DoSysHp());
    const char* hp = "B_system/B_syshp.ini";
    Check({{hp, "Homepage", "LoanDownPayK", "500"},  {hp, "Homepage", "LoanDownPayI", "500"},
           {hp, "Homepage", "LoanBonusK", ""},        {hp, "Homepage", "LoanSpanZ", ""},
           {hp, "Homepage", "LoanRateM", "2.5"},      {hp, "Homepage", "LoanRate", "<none>"},
           {hp, "Homepage", "NewID", "New"},          {hp, "Homepage", "PriceChangeID", ""},
           {hp, "Homepage", "TokuID", "Toku"},        {hp, "Homepage", "SiteTitle", "サンプル不動産の物件情報"},
           {hp, "Kyojyu", "ToulistFont", "ＭＳ ゴシック"}, {hp, "Kyojyu", "ToulistFontSize", "10"},
           {hp, "Kyojyu", "ToulistFontBold", ""},     {hp, "Kyojyu", "TouDetailFont", ""},
           {hp, "Kyojyu", "TouDetailFontSize", "11"}, {hp, "Kyojyu", "BukkenFont", "ＭＳ ゴシック"},
           {hp, "Jigyo", "TouDetailFont", "ＭＳ 明朝"}, {hp, "Jigyo", "TouDetailFontItalic", "1"},
           {hp, "Kyojyu-kaiin", "BukkenFont", "ＭＳ ゴシック"}, {hp, "HPColor", "Back", "#F0F0F0"},
           {hp, "Edition", "Version_B7Vn", "OK"}});
}

TEST_F(SettingsConverters, SystemInformationGetsTheNewImageKindCodes) {
    ASSERT_TRUE(core.DoSysInf());
    const char* inf = "B_system/B_sysinf.ini";
    Check({{inf, "IMAGE", "AgentSelect2_0u", "1"},   {inf, "IMAGE", "AgentSelect2_0d", "12"},
           {inf, "IMAGE", "AgentSelect2_1u", ""},    {inf, "IMAGE", "AgentSelect2_1d", ""},
           {inf, "IMAGE", "AgentSelect4_0u", "13"},  {inf, "IMAGE", "AgentSelect4_1d", "999"},
           {inf, "IMAGE", "AgentSelect4_2u", "999"}, {inf, "IMAGE", "AgentSelect9_0", "27"},
           {inf, "IMAGE", "AgentSelect9_3", "9"},    {inf, "IMAGE", "AgentSelect9_5", ""},
           {inf, "IMAGE", "OldKey", "5"},            {inf, "IMAGE", "Quality", "80"},
           {inf, "COLOR", "Back", "15790320"},       {inf, "COLOR", "Fore", "0"},
           {inf, "FONT", "Name", "ＭＳ 明朝"},       {inf, "Edition", "Version_B7Vn", "OK"}});
    EXPECT_EQ(NewSection(inf, "IMAGE").size(), 22u);  // every one of the twenty keys, the old and the new one
}

// The system information file as the old programs left it after an editor had put a byte-order
// mark in front: every line CP932, some of them valid UTF-8 by chance (ﾎｼ ﾐｶ is the bytes of
// "μ ж"), one with an LF line end, and a kind code the conversion changes among them.
class MarkedSettingsFile : public SettingsConverters {
protected:
    struct Line {
        const char* key;
        std::string bytes;  // of the value, in the old file
        const char* value;
        const char* eol = "\r\n";
    };
    const std::vector<Line> lines = {
        {"Member4", "\xCE\xBC \xD0\xB6", "ﾎｼ ﾐｶ"},
        {"Shop", "カフェ Café", "繧ｫ繝輔ぉ Cafﾃｩ"},
        {"Greek", "\xCE\x91\x41", "ﾎ羨"},
        {"Private", "\xEF\x9E\x82 O", "\uF7EF桙 O"},
        {"Caption", text::ToCp932("写真 ﾃｽﾄ ①"), "写真 ﾃｽﾄ ①", "\n"},
    };
    const std::string inf = "B_system/B_sysinf.ini";

    void SetUp() override {
        SettingsConverters::SetUp();
        std::string bytes = "\xEF\xBB\xBF[COLOR]\r\nBack=15790320\r\n[IMAGE]\r\nAgentSelect2_0u=0\r\n";
        for (const Line& l : lines) bytes += l.key + ("=" + l.bytes) + l.eol;
        Put("Old/B6/b_system/b_sysinf.ini", bytes + "Quality=80\r\n");
        Scan();
    }
    // Each value read as the old programs read it, and the bytes of its line in a file: its own
    // line end where the line stays in the old file, CRLF where it was written.
    void ExpectValuesIn(const std::string& file, bool oldLines) const {
        const std::string bytes = testutil::TempFolder::read(newRoot + "/" + file);
        for (const Line& l : lines) {
            EXPECT_EQ(New(file, "IMAGE", l.key), l.value) << l.key;
            EXPECT_NE(bytes.find(l.key + ("=" + l.bytes) + (oldLines ? l.eol : "\r\n")), std::string::npos) << l.key;
        }
        EXPECT_EQ(New(file, "IMAGE", "AgentSelect2_0u"), "1");
        EXPECT_EQ(New(file, "COLOR", "Back"), "15790320");
        EXPECT_EQ(New(file, "Edition", "Version_B7Vn"), "OK");
    }
};

TEST_F(MarkedSettingsFile, ItsValuesArriveInTheNewFileWithTheirBytes) {
    ASSERT_TRUE(core.DoSysInf());
    ExpectValuesIn(inf, false);
    EXPECT_TRUE(testutil::TempFolder::read(newRoot + "/" + inf).starts_with("[COLOR]"));
}

// Without a new file the old one is converted whole: it keeps its mark, each line the conversion
// leaves keeps its bytes, and the lines it writes are CP932.
TEST_F(MarkedSettingsFile, TakenWholeItKeepsItsMarkAndTheBytesOfEveryLineLeft) {
    std::filesystem::remove(newRoot + "/" + inf);
    ASSERT_TRUE(core.DoSysInf());
    const std::string taken = "B_system/b_sysinf.ini";
    ExpectValuesIn(taken, true);
    const std::string bytes = testutil::TempFolder::read(newRoot + "/" + taken);
    EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF[COLOR]\r\nBack=15790320\r\n[IMAGE]\r\nAgentSelect2_0u=1\r\n"));
    EXPECT_NE(bytes.find("Quality=80\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\xEF\xBB\xBF", 3), std::string::npos);
}

TEST(ImageKindCodes, FollowTheCodeTable) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"0", "1"},   {"1", "2"},  {"2", "11"},  {"3", "12"},   {"8", "8"},    {"9", "13"},  {"23", "27"},
        {"24", "9"},  {"25", "999"}, {"01", "999"}, {" 1", "999"}, {"abc", "999"}, {"", "999"}};
    for (const auto& [old, expected] : cases) EXPECT_EQ(cB13FileConvertCore::ConvertImageKindCode(old), expected) << old;
}

TEST_F(SettingsConverters, FlyersAnywhereAreConvertedWhenTheirFirstPictureHasACode) {
    ASSERT_TRUE(core.DoAdvDoc());
    const char* one = "b_output/flyer1.adv";
    const char* two = "b_adv/flyer2.adv";
    Check({{one, "ADV1", "Title", "新着物件チラシ"}, {one, "ADV2", "Image10", "12"}, {one, "ADV2", "Image11", "14"},
           {one, "ADV2", "Image20", ""},              {one, "ADV4", "Image10", "<none>"}, {one, "ADV4", "Image11", "9"},
           {one, "ADV4", "Image12", "2"},             {one, "ADV8", "Image10", "1"},   {one, "ADV8", "Image11", "9"},
           {one, "ADV8", "Image12", "999"},           {one, "ADV8", "Image17", ""},    {one, "Custom", "Note", "旧版のみの項目"},
           {one, "Edition", "Version_B7Vn", "OK"},    {two, "ADV4", "Image10", "2"},   {two, "ADV4", "Image11", "11"},
           {two, "ADV4", "Image20", "27"},            {two, "ADV4", "Image23", ""}});
    EXPECT_TRUE(Logged("【INFO】DoAdvDoc - count:2"));

    // Decided by date: the converted copies are newer, so a second pass leaves them alone.
    const std::string before = testutil::TempFolder::read(newRoot + "/" + one);
    auto again = std::make_shared<cProcessedFiles>();
    core.ProcessedNewFiles(again);
    ASSERT_TRUE(core.DoAdvDoc());
    EXPECT_EQ(testutil::TempFolder::read(newRoot + "/" + one), before);
    for (const auto& group : again->Items())
        for (const auto& file : *group->cSubItems()) EXPECT_EQ(file->Action(), 0) << file->Name();
}

TEST_F(SettingsConverters, PlainSectionsAreMergedAsTheyAre) {
    ASSERT_TRUE(core.DoSysEnv());
    ASSERT_TRUE(core.DoSysExp());
    const char* env = "B_system/B_sysenv.ini";
    Check({{env, "Mailer", "Client", "1"},
           {env, "MAP", "Provider", "1"},
           {env, "FAX", "Driver", ""},
           {env, "ImageFolder", "Path", R"(C:\Old\B6\b_jpeg)"},
           {env, "Stepmail_Scheduler", "Interval", "10"},
           {env, "OldOnly", "Key", "<none>"},
           {env, "Edition", "Version_B7Vn", "OK"},
           {"B_system/user2/old_b_sysenv.ini", "Mailer", "Client", "2"},
           {"B_system/user2/old_b_sysenv.ini", "Edition", "Version_B7Vn", "OK"},
           // The whole old text, and the marker.
           {"B_system/B_sysexp1.ini", "Export", "Format", "tsv"},
           {"B_system/B_sysexp1.ini", "Export", "NewOnly", "<none>"},
           {"B_system/B_sysexp1.ini", "OldExport", "Target", R"(C:\Old\B6\b_output)"},
           {"B_system/B_sysexp1.ini", "Edition", "Version_B7Vn", "OK"}});
    EXPECT_TRUE(std::filesystem::exists(newRoot + "/B_system/b_sysexp2.ini"));
    EXPECT_FALSE(std::filesystem::exists(newRoot + "/B_system/user2/b_sysexp3.ini"));
}

TEST_F(SettingsConverters, SearchConditionsOfAUserCountTheBuildingAgeTheNewWay) {
    ASSERT_TRUE(core.DoSearchCondition(0));
    ASSERT_TRUE(core.DoSearchCondition(1));
    ASSERT_TRUE(core.DoSearchCondition(2));
    Check({{"B_system/find/b12.ini", "Items", "txtChikunensu", "0"},
           {"B_system/find/b12.ini", "Items", "txtKakakuMax", "3000"},
           {"B_system/find/12.ini", "Items", "txtChikunensu", "1"},
           {"B_system/find/B13.ini", "Items", "txtChikunensu", "1"},
           {"B_system/find/b1.ini", "Items", "txtChikunensu", "0"},  // the old file lacks it
           {"B_system/find/b1.ini", "Items", "cboSyubetu", "3"},
           {"B_system/find/b1.ini", "Items", "txtKakakuMax", ""},
           {"B_system/find2/b3.ini", "Items", "txtChikunensu", "01"},
           {"B_system/fixedkey/1.ini", "Items", "txtChikunensu", "1"},
           {"B_system/schedul3/c2.ini", "Edition", "Version_B7Vn", "OK"}});
    EXPECT_TRUE(Logged("【INFO】DoSearchCondition.0 - count:5"));
    EXPECT_TRUE(Logged("【INFO】DoSearchCondition.2 - count:2"));
    EXPECT_FALSE(core.DoSearchCondition(3));
}

TEST_F(SettingsConverters, TheFrameAnswersForNothingFoundAbortAndProgress) {
    ASSERT_TRUE(core.DoSysCfg());
    EXPECT_EQ(std::vector<double>(bar.levels.end() - 4, bar.levels.end()), (std::vector<double>{33, 67, 100, 100}));

    core.OldApplicationFiles(std::make_shared<cGroupItems>());
    bar.levels.clear();
    EXPECT_TRUE(core.DoSysEgg());
    EXPECT_EQ(message.Caption(), "コンバート中 → SysEgg.ini");
    EXPECT_EQ(bar.levels, (std::vector<double>{0}));  // begun, not ended
    EXPECT_FALSE(Logged("【INFO】DoSysEgg - count:0"));

    core.Abort(true);
    EXPECT_TRUE(core.DoSysEgg());  // nothing to do comes first
    std::shared_ptr<cGroupItems> inventory;
    ASSERT_TRUE(cFileUtilities().ScanFolder(oldRoot, inventory, ""));
    core.OldApplicationFiles(inventory);
    EXPECT_FALSE(core.DoSysEgg());
    EXPECT_EQ(New("B_system/B_sysegg.ini", "Edition", "Version_B7Vn"), "<none>");
}

TEST_F(SettingsConverters, AFileThatCannotBeWrittenIsNotMarkedAndStopsTheStep) {
    // A folder stands where the new file should be.
    std::filesystem::remove(newRoot + "/B_system/B_sysstep.ini");
    std::filesystem::create_directories(newRoot + "/B_system/B_sysstep.ini");
    EXPECT_FALSE(core.DoSysStep());
    EXPECT_EQ(cFastAddStringEx::Report().Text().rfind("【Err.Number】", 0), 0u);
    EXPECT_TRUE(Logged("【WARN】[cB13FileConvertCore.DoSysStep]"));
    EXPECT_TRUE(Converted().empty());
    EXPECT_TRUE(std::filesystem::is_empty(newRoot + "/B_system/B_sysstep.ini"));
    // Nor is its work file left: the new installation is as it was.
    EXPECT_FALSE(std::filesystem::exists(newRoot + "/B_system/B_sysstep.ini.converting"));
}

// A settings file of the new installation that is a link, as an administrator may set one up, is
// converted where the link leads, which is what the new version reads; the link stays, and no file
// whose name differs only in case takes the values beside it. A link into the old installation,
// which is never written, or to no file, is left as it is, and the run log and the report name it:
// a numbered file the stock file would start included.
TEST_F(SettingsConverters, ANewFileThatIsALinkIsConvertedWhereItLeadsOrLeftAndNamed) {
    namespace fs = std::filesystem;
    using Kind = cSkippedEntries::Kind;
    const std::string folder = newRoot + "/B_system/";
    const std::string stock = testutil::TempFolder::read(folder + "B_syscfg.ini");
    const std::string oldFile = oldRoot + "/b_system/B_SysCfg.ini";
    const std::string oldBytes = testutil::TempFolder::read(oldFile);
    const std::string noFile = " はファイルでないものを指すリンクのため、書き込みませんでした。";
    const struct {
        const char* what;
        const char* link;    // below the new B_system
        const char* source;  // the old file converted into it, below the old b_system
        std::string target;
        std::function<void(const std::string& target)> make;
        std::optional<Kind> named;  // none: converted behind the link
        std::string logged;         // after the link's path
    } cases[] = {
        {"a file elsewhere", "B_syscfg.ini", "B_SysCfg.ini", dir / "shared/B_syscfg.ini",
         [&](const std::string&) { dir.write("shared/B_syscfg.ini", stock); }, std::nullopt, {}},
        {"the old file", "B_syscfg.ini", "B_SysCfg.ini", oldFile, [](const std::string&) {}, Kind::LinkIntoSource,
         " はコンバート元のファイル " + oldFile + " を指すリンクのため、書き込みませんでした。コンバート元には書き込みません。"},
        {"nothing", "B_syscfg.ini", "B_SysCfg.ini", dir / "gone/B_syscfg.ini", [](const std::string&) {},
         Kind::LinkToNoFile, noFile},
        {"a folder", "B_syscfg.ini", "B_SysCfg.ini", dir / "folder.ini",
         [](const std::string& t) { fs::create_directories(t); }, Kind::LinkToNoFile, noFile},
        // The stock file is copied to the numbered files the new installation lacks, before any is converted.
        {"nothing, in place of a numbered file", "B_syscfg1.ini", "b_syscfg1.ini", dir / "gone/B_syscfg1.ini",
         [](const std::string&) {}, Kind::LinkToNoFile, noFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from the new installation as shipped, its link in place of its file: the
        // stock file, and no numbered file an earlier row made from it.
        for (const char* shipped : {"B_syscfg.ini", "b_syscfg1.ini"}) fs::remove(folder + shipped);
        dir.write("new/B_system/B_syscfg.ini", stock);
        const std::string link = folder + c.link;
        fs::remove(link);
        c.make(c.target);
        fs::create_symlink(c.target, link);
        cSkippedEntries::Run().Clear();
        oldList = std::make_shared<cProcessedFiles>();
        core.ProcessedOldFiles(oldList);

        EXPECT_TRUE(core.DoSysCfg());
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.target);
        int named = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            named += vb::LCase(entry.path().filename().string()) == vb::LCase(c.link);
        EXPECT_EQ(named, 1) << "a second file under the name in another case";
        EXPECT_EQ(testutil::TempFolder::read(oldFile), oldBytes);
        if (!c.named) {
            EXPECT_EQ(profile::GetString(c.target, "Printer", "Tel", "<none>"), "03-1234-5678");
            EXPECT_EQ(profile::GetString(c.target, "Edition", "Version_B7Vn", "<none>"), "OK");
            EXPECT_TRUE(cSkippedEntries::Run().Empty());
            continue;
        }
        EXPECT_EQ(cSkippedEntries::Run().Count(*c.named), 1u);
        cFastAddStringEx report;
        cSkippedEntries::Run().AppendTo(report);
        EXPECT_NE(report.Text().find("　" + link + "\r\n"), std::string::npos) << report.Text();
        EXPECT_TRUE(Logged("【WARN】" + link + c.logged)) << c.logged;
        EXPECT_EQ(oldList->ActionOf(oldRoot + "/b_system/" + c.source), std::optional<std::int32_t>(-1));
        EXPECT_FALSE(fs::exists(dir / "gone"));
        if (fs::is_directory(c.target)) {
            EXPECT_TRUE(fs::is_empty(c.target));
        }
    }
    cSkippedEntries::Run().Clear();
}

// The new settings folder a link to a folder of the old installation that holds only the stock
// file: no numbered file is started from it there, nor any written, and the step goes on.
TEST_F(SettingsConverters, NoNumberedFileStartsFromTheStockFileInsideTheOldInstallation) {
    namespace fs = std::filesystem;
    const std::string folder = newRoot + "/B_system";
    const std::string stockOnly = oldRoot + "/stock";
    fs::create_directories(stockOnly);
    fs::copy_file(folder + "/B_syscfg.ini", stockOnly + "/B_syscfg.ini");
    fs::remove_all(folder);
    fs::create_directory_symlink(stockOnly, folder);
    // Spelt as the new folder is, the old one's files are found behind the link.
    fs::rename(oldRoot + "/b_system", oldRoot + "/B_system");
    Scan();
    ASSERT_TRUE(fs::exists(oldRoot + "/B_system/b_syscfg1.ini"));
    const auto before = testutil::FolderState(oldRoot);
    EXPECT_TRUE(core.DoSysCfg()) << testutil::TempFolder::read(dir / "run.log");
    EXPECT_EQ(testutil::FolderState(oldRoot), before);
    cSkippedEntries::Run().Clear();
}

// An old settings file that cannot be read, or a folder standing under its name, is left out: the
// run log warns, the result report names it among the skipped entries, and the new file keeps
// what it has.
TEST_F(SettingsConverters, AnOldFileThatCannotBeReadIsSkippedForTheReportAndLeavesTheNewFile) {
    namespace fs = std::filesystem;
    const struct {
        const char* old;
        const char* program;
        std::function<bool()> convert;
        std::function<void(const std::string& oldFile)> spoil;
        const char* loggedBefore;  // the warning line, around the old file's path
        const char* loggedAfter;
    } cases[] = {
        {"b_system/b_sysinf.ini", "B_system/B_sysinf.ini", [this] { return core.DoSysInf(); },
         [](const std::string& file) { fs::permissions(file, fs::perms::none); },
         "【WARN】[cB13FileConvertCore.DoSysInf] ファイル ", " を読み込めないため、コンバートできませんでした。"},
        {"b_system/b_sysegg.ini", "B_system/B_sysegg.ini", [this] { return core.DoSysEgg(); },
         [](const std::string& file) {
             fs::remove(file);
             fs::create_directories(file + "/古い設定");
             std::ofstream(file + "/古い設定/memo.txt") << "x";
         },
         "【WARN】[cB13FileConvertCore.DoSysEgg] ", " はファイルではなくフォルダのため、コンバートできませんでした。"},
    };
    std::vector<std::string> shipped;
    for (const auto& c : cases) {
        shipped.push_back(testutil::TempFolder::read(newRoot + "/" + c.program));
        c.spoil(oldRoot + "/" + c.old);
    }
    Scan();
    cSkippedEntries::Run().Clear();
    {
        testutil::WithoutFileRights asAnyUser;
        for (const auto& c : cases) EXPECT_TRUE(c.convert()) << c.old;
    }
    EXPECT_EQ(cSkippedEntries::Run().Count(cSkippedEntries::Kind::UnreadableFile), std::size(cases));
    cFastAddStringEx named;
    cSkippedEntries::Run().AppendTo(named);
    cSkippedEntries::Run().Clear();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_NE(named.Text().find(std::string(c.old) + "\r\n"), std::string::npos) << named.Text();
        EXPECT_TRUE(Logged(c.loggedBefore + oldRoot + "/" + c.old + c.loggedAfter)) << c.old;
        EXPECT_EQ(testutil::TempFolder::read(newRoot + "/" + c.program), shipped[i]) << c.old;
    }
    EXPECT_TRUE(Converted().empty());
}

TEST_F(SettingsConverters, WithoutANewFileTheOldOneIsTakenWholeAndItsRulesStillHold) {
    std::filesystem::remove(newRoot + "/B_system/B_sysenv.ini");
    std::filesystem::remove(newRoot + "/B_system/B_syshp.ini");
    ASSERT_TRUE(core.DoSysEnv());
    ASSERT_TRUE(core.DoSysHp());
    // Now created under the old file's own name.
    const char* env = "B_system/b_sysenv.ini";
    const char* hp = "B_system/B_SysHp.ini";
    Check({{env, "OldOnly", "Key", "1"},      {env, "Mailer", "Client", "1"},    {env, "FAX", "Driver", "<none>"},
           {env, "Edition", "Version_B7Vn", "OK"}, {hp, "Homepage", "LoanRate", "<none>"},
           {hp, "Homepage", "LoanRateK", "2.5"},   {hp, "Homepage", "NewID", "New"},
           {hp, "Homepage", "SiteTitle", "サンプル不動産の物件情報"}});
}

class SystemDataLookUp : public FileCoreFixture {
protected:
    void SetUp() override {
        FileCoreFixture::SetUp();
        // Named in another case than the one looked for, as a copied installation may have it.
        Put("Old/B6/b_system/b_sysdat.ini", text::ToCp932("[Option]\r\nMode=  12abc \r\nName= サンプル不動産\r\n"
                                                          "Empty=\r\n[Other]\r\nName=x\r\n"));
        Put("Old/B6/b_system/sub/b_sysenv.ini", "[Option]\r\nMode=3\r\n");
    }
};

TEST_F(SystemDataLookUp, ReadsTextOrNumberByKindAndTrapsItsErrors) {
    const std::string beside = oldRoot + "/b_system/b_sysenv.ini";  // need not exist itself
    struct Case {
        std::string path, section, key, kind;
        vb::Variant expected;
        long error;  // 0: none
    } cases[] = {
        {beside, "Option", "Name", "1", vb::Variant(std::string("サンプル不動産")), 0},
        {beside, "option", "name", " -2 ", vb::Variant(std::string("サンプル不動産")), 0},
        {beside, "Option", "Missing", "1", vb::Variant(std::string()), 0},
        {beside, "Option", "Mode", "0", vb::Variant(std::int32_t{12}), 0},
        {beside, "Option", "Mode", "0.0", vb::Variant(std::int32_t{12}), 0},
        {beside, "Option", "Missing", "0", vb::Variant(std::int32_t{1}), 0},
        {beside, "Option", "Empty", "0", vb::Variant(std::int32_t{1}), 0},
        {beside, "Nowhere", "Mode", "0", vb::Variant(std::int32_t{1}), 0},
        // No system data file beside the path: nothing is read, and that is no error.
        {oldRoot + "/b_system/sub/b_sysenv.ini", "Option", "Mode", "0", vb::Variant(), 0},
        {oldRoot + "/b_system/sub/b_sysenv.ini", "Option", "Mode", "テキスト", vb::Variant(), 0},
        {"b_sysenv.ini", "Option", "Mode", "0", vb::Variant(), 0},
        // A kind that is no number, and a section without a name.
        {beside, "Option", "Name", "テキスト", vb::Variant(), vb::err::TypeMismatch},
        {beside, "Option", "Name", "", vb::Variant(), vb::err::TypeMismatch},
        {beside, "", "Name", "1", vb::Variant(), vb::err::CantPerformOperation},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "run.log");
        cFastAddStringEx::Report().Clear();
        const vb::Variant value = core.DoSysDatToSysEnv(c.path, c.section, c.key, c.kind);
        const std::string label = c.path + " [" + c.section + "] " + c.key + " kind '" + c.kind + "'";
        EXPECT_EQ(value, c.expected) << label;
        ASSERT_FALSE(LogLines().empty()) << label;
        EXPECT_EQ(LogLines().front(), "【INFO】[cB13FileConvertCore.DoSysDatToSysEnv]") << label;
        EXPECT_EQ(Logged("【WARN】[cB13FileConvertCore.DoSysDatToSysEnv]"), c.error != 0) << label;
        EXPECT_EQ(cFastAddStringEx::Report().Text().rfind("【Err.Number】" + std::to_string(c.error) + "\r\n", 0) == 0,
                  c.error != 0)
            << label << ": " << cFastAddStringEx::Report().Text();
    }
    EXPECT_TRUE(bar.levels.empty()) << "the progress display is not touched";
}

TEST(ImagePlaceholders, AreRemovedOneByOneAndTheAreasGetTheirUnits) {
    struct Case {
        const char* text;
        bool keepAreas;
        const char* expected;
    } cases[] = {
        {"", false, ""},
        {"間取:[[ %間取1% ]]/[[ %写真10% ]][[ %写真1% ]][[ %画像公開% ]]x", true, "間取:/x"},
        // Each photo goes by its own entry: 写真1 is no part of 写真10, and 写真21 is not listed.
        {"<p>[[ %写真10% ]]</p><p>[[ %写真1% ]]</p><p>[[ %写真21% ]]</p>", true, "<p></p><p></p><p>[[ %写真21% ]]</p>"},
        {"[[ %写真20% ]][[ %動画% ]][[ %画像コード% ]][[ %間取2% ]][[ %写真9% ]]", false, ""},
        // Near misses stay: no blanks, a full-width digit, a bracket short.
        {"[[%写真1%]] [[ %写真１% ]] [[ %動画% ]", false, "[[%写真1%]] [[ %写真１% ]] [[ %動画% ]"},
        // The order counts: the video goes last, so a photo it splits stays; a photo inside a
        // video placeholder goes first and takes the video with it.
        {"[[ %写[[ %動画% ]]真1% ]]", true, "[[ %写真1% ]]"},
        {"[[ %動[[ %写真1% ]]画% ]]", true, ""},
        {"面積 [[ %土地面積% ]] / [[ %建物面積% ]]", true, "面積 [[ %土地面積% ]] / [[ %建物面積% ]]"},
        {"[[ %土地面積% ]][[ %写真3% ]][[ %建物面積% ]] [[ %土地面積% ]]", false,
         "[[ %土地面積㎡(坪)% ]][[ %建物面積㎡(坪)% ]] [[ %土地面積㎡(坪)% ]]"},
        // Already converted: left as it is.
        {"[[ %土地面積㎡(坪)% ]]", false, "[[ %土地面積㎡(坪)% ]]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cB13FileConvertCore::RemoveImagePlaceholders(c.text, c.keepAreas), c.expected)
            << c.text << " keepAreas " << c.keepAreas;
}
