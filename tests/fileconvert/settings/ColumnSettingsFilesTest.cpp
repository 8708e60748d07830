#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "InstallationGenerator.h"
#include "common/TempFolder.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "fileconvert/settings/cColumnSettingsConverter.h"
#include "platform/fs/PathResolver.h"
#include "platform/profile/Profile.h"
#include "platform/regexp/RegExp.h"
#include "platform/text/Cp932.h"
#include "support/cLogger2.h"
#include "support/cPrivateProfile.h"

namespace {

using Section = std::map<std::string, std::string>;

// The section as key -> value.
Section read(const std::string& file, const std::string& name) {
    Section out;
    for (const std::string& line : profile::GetSection(file, name)) {
        const auto eq = line.find('=');
        out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

// The first n lines of a section, in file order.
std::vector<std::string> head(const std::string& file, const std::string& name, std::size_t n) {
    auto lines = profile::GetSection(file, name);
    lines.resize(std::min(n, lines.size()));
    return lines;
}

// A generated old installation and program folder, copied afresh for each test, and a converter
// wired to them as the file core wires it.
class ColumnFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        generated_ = new testutil::TempFolder;
        installgen::InstallationGenerator generator(1);
        generator.WriteOld(*generated_ / "old");
        generator.WriteNew(*generated_ / "new");
    }
    static void TearDownTestSuite() {
        delete generated_;
        generated_ = nullptr;
    }
    void SetUp() override {
        std::filesystem::copy(generated_->path(), dir.path(), std::filesystem::copy_options::recursive);
        utilities.VersionMark("B7Vn");
        converter.OldApplicationPath(oldRoot);
        converter.ProgramFolder(newRoot);
        auto& log = cLogger2::Instance();
        log.OutputPath(dir / "run.log");
        log.AllowOutput(true);
        log.OutputLevel(1);
    }
    void TearDown() override { cLogger2::Instance().AllowOutput(false); }

    // Converts the old file at the path below the old folder into the same path below the new
    // one, whose folders may differ in case (B_system).
    std::string convert(const std::string& relative) {
        const std::string destination = fsys::ResolveUnder(newRoot, relative);
        converter.ConvertColumnFile(oldRoot + "/" + relative, relative, destination);
        return destination;
    }
    std::string grid(const std::string& name) const { return newRoot + "/B_system/" + name; }
    std::string runLog() const {
        std::ifstream in(dir / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static inline testutil::TempFolder* generated_ = nullptr;
    testutil::TempFolder dir;
    std::string oldRoot = dir / "old";
    std::string newRoot = dir / "new";
    cFileUtilities utilities;
    cPrivateProfile profile;
    regexp::RegExp regex;
    std::vector<std::string> registered;
    cColumnSettingsConverter converter{utilities, profile, regex,
                                       [this](const std::string& source, const std::string& destination, std::int16_t action) {
                                           registered.push_back(source.substr(dir.path().size()) + " -> " +
                                                                destination.substr(dir.path().size()) + " " +
                                                                std::to_string(action));
                                       }};
};

}  // namespace

TEST_F(ColumnFiles, SuffixesOfFileNames) {
    const std::map<std::string, std::string> cases = {
        {"/o/b_system/b_syscolb0.ini", "B0"}, {"/o/b_system/B_SYSCOLTB4.INI", "TB4"},
        {"/o/b_system/b_syscolgb.ini", "GB"}, {"/o/b_system/x/u2b_syscolg.ini", "G"},
        {"/o/b_system/b_syscolcm.ini", "CM"}, {"/o/b_system/b_syscolre.ini", "RE"},
        {"/o/b_system/b_syscolt3.ini", "T3"}, {"/o/b_system/b_syscolb6.ini", ""},
        {"/o/b_system/b_syscol.ini", ""},
    };
    for (const auto& [path, suffix] : cases) EXPECT_EQ(converter.SuffixOf(path), suffix) << path;
}

TEST_F(ColumnFiles, PropertyGridOfKind0BecomesTheMainAndTheUserGridFile) {
    convert("b_system/b_syscolb0.ini");
    const std::string main = grid("B_SysGridb0.ini");
    const std::string user = grid("B_SysGridb0U.ini");
    // Old columns that survive in their old order, plans, photos and areas dropped, then the rest.
    EXPECT_EQ(head(main, "Bukken-Order", 6), (std::vector<std::string>{"物件番号=1", "価格=2", "物件名=3", "住所1=4",
                                                                        "物件分類=5", "物件コード=6"}));
    EXPECT_EQ(profile::GetSection(main, "Bukken-Order").size(), 188u);
    const Section align = read(main, "Bukken-Align");
    EXPECT_EQ(align.at("価格"), "2");
    EXPECT_EQ(align.at("物件名"), "0");
    EXPECT_EQ(align.at("種目"), "9");
    EXPECT_EQ(read(main, "Bukken").at("RowHeight"), "300");
    EXPECT_EQ(read(main, "Bukken").at("FrozenCol"), "2");
    EXPECT_EQ(read(main, "Bukken-Width").at("物件名"), "2400");
    EXPECT_EQ(read(main, "Bukken-Width").at("種目"), "1005");
    // Visibility from the validity table with the old options BCodeMode 1, EvaluationFunction 1,
    // WalkMode 1.
    const Section valid = read(main, "Bukken-Valid"), validAll = read(main, "Bukken-ValidAll");
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"物件コード", {"1", "1"}}, {"評価点", {"1", "0"}}, {"バス", {"0", "0"}},   {"徒歩2", {"0", "0"}},
        {"管理費", {"-1", "-1"}},   {"沿線2", {"1", "0"}},  {"沿線番号", {"0", "0"}}, {"種別", {"0", "0"}}};
    for (const auto& [key, pair] : expected) {
        EXPECT_EQ(valid.at(key), pair.first) << key;
        EXPECT_EQ(validAll.at(key), pair.second) << key;
    }
    EXPECT_TRUE(utilities.IsConverted(main));
    EXPECT_EQ(read(main, "Edition").at("Edition"), "Tessaran");

    EXPECT_EQ(head(user, "Bukken-Order", 4),
              (std::vector<std::string>{"物件名=1", "価格=2", "メモ=3", "物件分類=4"}));
    // The old user section has neither: the grid's own defaults, never a row height of 0.
    EXPECT_EQ(read(user, "Bukken").at("RowHeight"), "255");
    EXPECT_EQ(read(user, "Bukken").at("FrozenCol"), "0");
    EXPECT_EQ(read(user, "Bukken-Width").at("物件名"), "2400");
    EXPECT_EQ(read(user, "Bukken-Valid").at("メモ"), "-1");      // user-list defaults
    EXPECT_EQ(read(user, "Bukken-Valid").at("物件名"), "0");
    EXPECT_EQ(read(user, "Bukken-Align").count("価格"), 1u);
    EXPECT_TRUE(utilities.IsConverted(user));

    EXPECT_EQ(registered, (std::vector<std::string>{
                              "/old/b_system/b_syscolb0.ini -> /new/B_system/B_SysGridb0.ini 1",
                              "/old/b_system/b_syscolb0.ini -> /new/B_system/B_SysGridb0U.ini 1"}));
    EXPECT_FALSE(std::filesystem::exists(newRoot + "/B_system/b_syscolb0.ini"));
}

TEST_F(ColumnFiles, EveryGridSuffixWritesItsFiles) {
    struct Case {
        std::string relative;
        std::vector<std::string> files;
        std::vector<std::string> orderHead;
        std::string valid;  // 種別 in -Valid, kind 5 shows it
    } cases[] = {
        {"b_system/B_SYSCOLB2.INI", {"B_SysGridB2.ini", "B_SysGridB2U.ini"}, {"物件名=1", "価格=2", "土地面積=3"}, "0"},
        {"b_system/user2/u2b_syscolb1.ini", {"u2B_SysGridb1.ini", "u2B_SysGridb1U.ini"},
         {"物件番号=1", "管理費=2", "号室=3"}, "0"},
        {"b_system/b_syscolb5.ini", {"B_SysGridb5.ini"}, {}, "1"},
        {"b_system/b_syscoltb1.ini", {"B_SysGridtb1.ini"}, {}, "0"},
        {"b_system/b_syscolgb.ini", {"B_SysGridgb.ini"}, {"物件番号=1", "元付業者名=2"}, "1"},
    };
    for (const Case& c : cases) {
        registered.clear();
        convert(c.relative);
        ASSERT_EQ(registered.size(), c.files.size()) << c.relative;
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            EXPECT_EQ(registered[i], "/old/" + c.relative + " -> /new/B_system/" + c.files[i] + " 1");
            EXPECT_TRUE(utilities.IsConverted(grid(c.files[i]))) << c.files[i];
        }
        const std::string main = grid(c.files[0]);
        EXPECT_EQ(head(main, "Bukken-Order", c.orderHead.size()), c.orderHead) << c.relative;
        EXPECT_EQ(read(main, "Bukken-Valid").at("種別"), c.valid) << c.relative;
        EXPECT_FALSE(std::filesystem::exists(fsys::ResolveUnder(newRoot, c.relative)));
    }
    // The old upper-case file's user list: only the new order, renumbered from 1.
    EXPECT_EQ(head(grid("B_SysGridB2U.ini"), "Bukken-Order", 2), (std::vector<std::string>{"物件分類=1", "物件番号=2"}));
}

TEST_F(ColumnFiles, TowerListsAreRenumberedAndOtherListsMerged) {
    const std::string t0 = convert("b_system/b_syscolt0.ini");
    EXPECT_EQ(profile::GetSection(t0, "Tou0"),
              (std::vector<std::string>{"棟物件名=2", "棟番号=1", "住所1=3", "住所1Align=2", "FrozenCol=1", "棟情報更新=4"}));
    EXPECT_EQ(profile::GetSection(t0, "Tou0Width"),
              (std::vector<std::string>{"棟物件名=2200", "棟番号=800", "住所1=2500"}));
    EXPECT_TRUE(utilities.IsConverted(t0));

    const std::string ml = convert("b_system/b_syscolml.ini");
    EXPECT_EQ(profile::GetSection(ml, "MailListWidth"), (std::vector<std::string>{"件名=3500", "差出人=1500"}));
    EXPECT_EQ(read(ml, "Gyousya-MailWidth").at("件名"), "2800");
    EXPECT_TRUE(utilities.IsConverted(ml));

    convert("b_system/b_syscolc.ini");
    EXPECT_EQ(registered, (std::vector<std::string>{
                              "/old/b_system/b_syscolt0.ini -> /new/B_system/B_syscolt0.ini 1",
                              "/old/b_system/b_syscolml.ini -> /new/B_system/B_syscolml.ini 1",
                              "/old/b_system/b_syscolc.ini -> /new/B_system/B_syscolc.ini 1"}));
}

TEST_F(ColumnFiles, OrderValuesThatAreNoNumberGoLastWithAWarning) {
    dir.write("old/b_system/b_syscolt1.ini",
              text::ToCp932("[Tou1]\r\n棟物件名=\r\n棟番号=7\r\n住所1=abc\r\n備考=3\r\nFrozenCol=1\r\n"));
    dir.write("new/B_system/b_syscolt1.ini", text::ToCp932("[Tou1]\r\n棟番号=1\r\n新しい列=2\r\n"));
    EXPECT_EQ(profile::GetSection(convert("b_system/b_syscolt1.ini"), "Tou1"),
              (std::vector<std::string>{"棟物件名=3", "棟番号=2", "住所1=4", "備考=1", "FrozenCol=1", "新しい列=2"}));
    EXPECT_NE(runLog().find("[Tou1] 住所1=abc"), std::string::npos);

    // In a property grid the same happens before the new grid's columns are added.
    dir.write("old/b_system/b_syscolb3.ini", text::ToCp932("[Bukken3]\r\n価格=x\r\n物件名=2\r\n"));
    convert("b_system/b_syscolb3.ini");
    EXPECT_EQ(head(grid("B_SysGridb3.ini"), "Bukken-Order", 3),
              (std::vector<std::string>{"物件名=1", "価格=2", "物件分類=3"}));
}
