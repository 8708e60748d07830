#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "common/TempFolder.h"
#include "fileconvert/settings/cGridManager.h"
#include "platform/profile/Profile.h"
#include "platform/text/Cp932.h"
#include "platform/vb/ErrorOf.h"
#include "platform/vb/Strings.h"

namespace {

constexpr const char* kKey = "B_SysGridb0.ini";

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The section as key -> value.
std::map<std::string, std::string> section(const std::string& file, const std::string& name) {
    std::map<std::string, std::string> out;
    for (const std::string& line : profile::GetSection(file, name)) {
        const auto eq = line.find('=');
        out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

struct GridFile : ::testing::Test {
    testutil::TempFolder dir;
    std::string file = dir / kKey;

    // A manager over the folder with the built-in master columns.
    static void setUp(cGridManager& m, const std::string& folder) {
        m.GridFileDirectory(folder);
        m.GridFileBase("B_SysGrid.ini");
        m.SetMasterColumnsForInner();
    }
    // Reads the layout for a kind and writes it back with every section.
    void readAndSave(std::int32_t kind, bool userMode) {
        cGridManager m;
        setUp(m, dir.path());
        m.Readfile(kKey, "Bukken", kind, false, userMode, "");
        m.SaveFile(kKey, "Bukken", kind, "", true, true, true, true);
    }
    void writeOld(const std::string& text) { dir.write(kKey, text::ToCp932(text)); }
};

}  // namespace

TEST_F(GridFile, MissingFileGivesTheDefaultLayoutOfTheKind) {
    struct Case {
        std::int32_t kind;
        bool userMode;
        std::map<std::string, std::string> valid, validAll;
    } cases[] = {
        {0, false, {{"物件コード", "0"}, {"管理費", "-1"}, {"種目", "1"}, {"物件番号", "1"}, {"地下階", "1"}},
         {{"沿線2", "0"}, {"建ぺい率2", "1"}}},
        {5, false, {{"種別", "1"}, {"携帯Webコメント", "1"}}, {{"種別", "1"}, {"携帯Webコメント", "0"}}},
        {4, false, {{"建ぺい率2", "1"}, {"セットバック区分", "-1"}}, {{"建ぺい率2", "0"}}},
        {9, false, {{"種別", "0"}, {"管理費", "1"}, {"元付業者No", "-1"}}, {{"接道種別3", "0"}}},
        {0, true, {{"沿線番号", "-1"}, {"メモ", "-1"}, {"物件名", "0"}, {"価格", "1"}, {"号室", "-1"}},
         {{"オーナーURL", "-1"}, {"住所2", "0"}}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        readAndSave(c.kind, c.userMode);
        const auto valid = section(file, "Bukken-Valid");
        const auto validAll = section(file, "Bukken-ValidAll");
        for (const auto& [key, value] : c.valid) EXPECT_EQ(valid.at(key), value) << c.kind << " " << key;
        for (const auto& [key, value] : c.validAll) EXPECT_EQ(validAll.at(key), value) << c.kind << " " << key;
    }
    const auto order = profile::GetSection(file, "Bukken-Order");
    const auto master = vb::Split(cGridManager::SetInnerMasterColumns(), ",");
    ASSERT_EQ(order.size(), 188u);
    for (std::size_t i = 0; i < master.size(); ++i) EXPECT_EQ(order[i], master[i] + "=" + std::to_string(i + 1));
    EXPECT_EQ(section(file, "Bukken"), (std::map<std::string, std::string>{
                                           {"FrozenCol", "0"}, {"RowHeight", "255"}, {"ClassSync", "0"}}));
    EXPECT_EQ(section(file, "Bukken-Align").at("価格"), "9");
    EXPECT_EQ(section(file, "Bukken-Width").at("接面4"), "1005");
    // Sections in the order base, -Valid, -ValidAll, -Order, -Align, -Width.
    const std::string text = text::FromCp932(readBytes(file));
    std::size_t last = 0;
    for (const char* name : {"[Bukken]", "[Bukken-Valid]", "[Bukken-ValidAll]", "[Bukken-Order]", "[Bukken-Align]",
                             "[Bukken-Width]"}) {
        const std::size_t at = text.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GE(at, last) << name;
        last = at;
    }
}

TEST_F(GridFile, FileValuesOverTheDefaultsAndWrittenBackByteStable) {
    writeOld(
        "; 古いレイアウト\r\n"
        "[Edition]\r\nVersion_B7Vn=1\r\n"
        "[Bukken]\r\nRowHeight=300\r\nFrozenCol= 2\r\nMemo=keep\r\n"
        "[Bukken-Valid]\r\n管理費=1\r\n種目=-1\r\n物件コード=1\r\n物件番号=0\r\n価格=0\r\n不明な列=1\r\n"
        "[Bukken-ValidAll]\r\n種目=-1\r\n管理費=1\r\n地番=abc\r\n"
        "[Bukken-Order]\r\n価格=3\r\n物件名=1\r\n種目=2\r\n住所1=\r\n"
        "[Bukken-Align]\r\n価格=7\r\n"
        "[Bukken-Width]\r\n価格=1500.5\r\n物件名=x\r\n");
    readAndSave(0, false);
    const auto valid = section(file, "Bukken-Valid");
    EXPECT_EQ(valid.at("管理費"), "-1");    // a file cannot show a locked column
    EXPECT_EQ(valid.at("種目"), "1");       // nor lock one
    EXPECT_EQ(valid.at("物件コード"), "1");
    EXPECT_EQ(valid.at("物件番号"), "1");   // never read, always written as 1
    EXPECT_EQ(valid.at("価格"), "0");
    EXPECT_EQ(valid.count("不明な列"), 0u);
    const auto validAll = section(file, "Bukken-ValidAll");
    EXPECT_EQ(validAll.at("種目"), "0");
    EXPECT_EQ(validAll.at("管理費"), "-1");
    EXPECT_EQ(validAll.at("地番"), "0");    // not a number reads as 0
    // Ordered columns first by their numbers, then the rest in master-list order from 4.
    const auto order = profile::GetSection(file, "Bukken-Order");
    ASSERT_EQ(order.size(), 188u);
    EXPECT_EQ(order[0], "物件名=1");
    EXPECT_EQ(order[1], "種目=2");
    EXPECT_EQ(order[2], "価格=3");
    EXPECT_EQ(order[3], "物件分類=4");
    EXPECT_EQ(order[187], "接面4=188");
    EXPECT_EQ(section(file, "Bukken-Align").at("価格"), "7");
    EXPECT_EQ(section(file, "Bukken-Width").at("価格"), "1500");
    EXPECT_EQ(section(file, "Bukken-Width").at("物件名"), "0");
    const auto base = section(file, "Bukken");
    EXPECT_EQ(base.at("RowHeight"), "300");
    EXPECT_EQ(base.at("FrozenCol"), "2");
    EXPECT_EQ(base.at("Memo"), "keep");
    EXPECT_EQ(section(file, "Edition").at("Version_B7Vn"), "1");

    const std::string first = readBytes(file);
    readAndSave(0, false);
    EXPECT_EQ(readBytes(file), first);
}

TEST_F(GridFile, ReadOnceUnlessForcedAndResetKeepsClassSync) {
    writeOld("[Bukken]\r\nClassSync=1\r\n[Bukken-Width]\r\n価格=1200\r\n");
    cGridManager m;
    setUp(m, dir.path());
    m.Readfile(kKey, "Bukken", 0, false, false, "");
    auto g = m.Groups().Find(kKey, 1);
    g->Columns().Find("価格", 1)->Width(50);
    g->Columns().Find("価格", 1)->Valid(0);
    m.Readfile(kKey, "Bukken", 0, false, false, "");
    EXPECT_EQ(g->Columns().Find("価格", 1)->Width(), 50);
    m.Readfile(kKey, "Bukken", 0, true, false, "");
    EXPECT_EQ(g->Columns().Find("価格", 1)->Width(), 1200);
    EXPECT_EQ(g->Columns().Find("価格", 1)->Valid(), 1);
    EXPECT_EQ(g->Columns().Count(), 188);

    g->RowHeight(400);
    m.ResetFile(kKey, "Bukken", 0, false, true);
    const auto fresh = m.Groups().Find(kKey, 1);
    EXPECT_NE(fresh, g);
    EXPECT_EQ(fresh->ClassSync(), 1);
    EXPECT_EQ(fresh->RowHeight(), 255);
    EXPECT_EQ(fresh->Columns().Find("価格", 1)->Width(), 1005);
    EXPECT_EQ(readBytes(file).find("1005"), std::string::npos);  // NotSave wrote nothing
    m.ResetFile(kKey, "Bukken", 0, false, false);
    EXPECT_EQ(section(file, "Bukken-Width").at("価格"), "1005");
}

TEST_F(GridFile, KeysColumnListsAndSortParts) {
    cGridManager m;
    m.GridFileBase("B_SysGrid.ini");
    m.UniqueName("x");
    EXPECT_EQ(m.BuildKey("b1", -1, ""), "xB_SysGridb1.ini");
    EXPECT_EQ(m.LastBuildKey(), "xB_SysGridb1.ini");
    EXPECT_EQ(m.BuildKey("b0", 2, "p"), "pB_SysGridb02.ini");
    m.GridFileBase("B_SysGrid");
    EXPECT_EQ(vb::ErrorOf([&] { m.BuildKey("b0", -1, ""); }), 5);

    setUp(m, dir.path());
    m.Readfile(kKey, "Bukken", 0, false, false, "");
    EXPECT_EQ(m.CheckFixSortParts(kKey, 0, "価格,,元付業者No,ないもの"), "価格");
    EXPECT_EQ(m.CheckFixSortParts("other.ini", 0, "a,,b"), "a,,b");
    EXPECT_EQ(m.CheckFixSortParts(kKey, 0, "元付業者No"), "");

    m.IncludeHiddenSortColumns(kKey, false, "", "物件コード");
    EXPECT_EQ(m.GetColumns(kKey, false, true), m.GetValidColumns(kKey, false));
    m.IncludeHiddenSortColumns(kKey, false, "価格,沿線番号", "物件コード,元付業者No");
    const auto withHidden = m.GetColumns(kKey, false, true);
    const auto shown = m.GetColumns(kKey, false, false);
    EXPECT_EQ(shown.find("沿線番号"), std::string::npos);
    EXPECT_NE(withHidden.find(",沿線番号,"), std::string::npos);
    EXPECT_NE(withHidden.find(",物件コード,"), std::string::npos);
    EXPECT_EQ(withHidden.find("元付業者No"), std::string::npos);  // locked columns are never fetched
    EXPECT_EQ(m.GetColumns("other.ini", false, true), "");
}

TEST(cGridManager, MasterColumnLists) {
    cGridManager m;
    EXPECT_EQ(m.GetMasterColumns(), "");
    m.SetMasterColumnsForInner();
    const std::string inner = m.GetMasterColumns();
    EXPECT_EQ(vb::Split(inner, ",").size(), 188u);
    EXPECT_EQ(inner, cGridManager::SetInnerMasterColumns());
    m.SetMasterColumnsForString("");
    EXPECT_EQ(m.GetMasterColumns(), "");
    EXPECT_EQ(vb::ErrorOf([&] { m.SetMasterColumnsForString("a,b,A,c"); }), 457);
    EXPECT_EQ(m.GetMasterColumns(), "a,b");
}

TEST_F(GridFile, SaveOfAnUnknownKeyWritesNothing) {
    cGridManager m;
    setUp(m, dir.path());
    m.SaveFile(kKey, "Bukken", 0, "", true, true, true, true);
    EXPECT_FALSE(std::filesystem::exists(file));
}
