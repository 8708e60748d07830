#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SettingsFixture.h"
#include "common/CrashedWriter.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Strings.h"
#include "support/cFastAddStringEx.h"
#include "support/cSkippedEntries.h"

namespace {

// The first n lines of a section of a file of the program folder, in file order.
std::vector<std::string> head(std::vector<std::string> lines, std::size_t n) {
    lines.resize(std::min(n, lines.size()));
    return lines;
}

}  // namespace

class ColumnSettingsFiles : public SettingsFixture {
protected:
    // Every key of every grid section writes DEBUG lines; the checks here need INFO and above.
    void SetUp() override {
        SettingsFixture::SetUp();
        cLogger2::Instance().OutputLevel(1);
    }
    // A line "key=value" of the section, "<none>" when the key is missing.
    std::string line(const std::string& file, const std::string& section, const std::string& key) const {
        return key + "=" + New(file, section, key);
    }
};

TEST_F(ColumnSettingsFiles, PropertyGridsBecomeGridLayoutFiles) {
    ASSERT_TRUE(core.DoSysCol());
    const std::string main = "B_system/B_SysGridb0.ini", user = "B_system/B_SysGridb0U.ini";
    // Old columns that survive in their old order (plans, photos and areas dropped), then the rest.
    EXPECT_EQ(head(NewSection(main, "Bukken-Order"), 6),
              (std::vector<std::string>{"物件番号=1", "価格=2", "物件名=3", "住所1=4", "物件分類=5", "物件コード=6"}));
    EXPECT_EQ(NewSection(main, "Bukken-Order").size(), 188u);
    EXPECT_EQ(head(NewSection(user, "Bukken-Order"), 4),
              (std::vector<std::string>{"物件名=1", "価格=2", "メモ=3", "物件分類=4"}));
    // The old configuration has BCodeMode 1, EvaluationFunction 1 and WalkMode 1.
    struct Value {
        std::string file, section, key, value;
    } values[] = {
        {main, "Bukken-Align", "価格", "2"},       {main, "Bukken-Align", "物件名", "0"},
        {main, "Bukken-Align", "種目", "9"},       {main, "Bukken", "RowHeight", "300"},
        {main, "Bukken", "FrozenCol", "2"},        {main, "Bukken-Width", "物件名", "2400"},
        {main, "Bukken-Width", "種目", "1005"},    {main, "Bukken-Valid", "物件コード", "1"},
        {main, "Bukken-ValidAll", "物件コード", "1"}, {main, "Bukken-Valid", "評価点", "1"},
        {main, "Bukken-ValidAll", "評価点", "0"},  {main, "Bukken-Valid", "バス", "0"},
        {main, "Bukken-Valid", "徒歩2", "0"},      {main, "Bukken-Valid", "管理費", "-1"},
        {main, "Bukken-ValidAll", "沿線2", "0"},   {main, "Bukken-Valid", "沿線番号", "0"},
        {main, "Edition", "Edition", "Tessaran"},  {main, "Edition", "Version_B7Vn", "OK"},
        // The old user list has no row height: the grid's default, never a row height of 0.
        {user, "Bukken", "RowHeight", "255"},      {user, "Bukken", "FrozenCol", "0"},
        {user, "Bukken-Width", "物件名", "2400"},  {user, "Bukken-Valid", "メモ", "-1"},
        {user, "Bukken-Valid", "物件名", "0"},     {user, "Edition", "Version_B7Vn", "OK"},
        // Upper-case name, a section whose first column is a plan column; a user list from the
        // new grid's defaults alone.
        {"B_system/B_SysGridB2.ini", "Bukken-Order", "物件名", "1"},
        {"B_system/B_SysGridB2.ini", "Bukken-Order", "価格", "2"},
        {"B_system/B_SysGridB2.ini", "Bukken-Order", "土地面積", "3"},
        {"B_system/B_SysGridB2.ini", "Bukken-Valid", "消費税", "-1"},
        {"B_system/B_SysGridB2U.ini", "Bukken-Order", "物件分類", "1"},
        // A name prefix in a subfolder: the grid file carries the prefix in B_system.
        {"B_system/u2B_SysGridb1.ini", "Bukken-Order", "号室", "3"},
        {"B_system/u2B_SysGridb1.ini", "Bukken", "FrozenCol", "1"},
        {"B_system/u2B_SysGridb1.ini", "Bukken-Valid", "管理費", "1"},
        {"B_system/u2B_SysGridb1U.ini", "Bukken-Order", "号室", "1"},
        {"B_system/B_SysGridb5.ini", "Bukken-Valid", "種別", "1"},
        {"B_system/B_SysGridb5.ini", "Bukken-ValidAll", "携帯Webコメント", "0"},
        {"B_system/B_SysGridtb1.ini", "Bukken-Valid", "種別", "0"},
        {"B_system/B_SysGridgb.ini", "Bukken-Order", "元付業者名", "2"},
        {"B_system/B_SysGridgb.ini", "Bukken-Valid", "種別", "1"},
        // Every grid's widths, the agents' grid's too.
        {"B_system/B_SysGridgb.ini", "Bukken-Width", "元付業者名", "2000"},
        {"B_system/B_SysGridgb.ini", "Bukken-Width", "物件番号", "1005"},
        {"B_system/B_SysGridtb1.ini", "Bukken-Width", "号室", "700"},
        {"B_system/B_SysGridb5.ini", "Bukken-Width", "種別", "600"},
    };
    for (const Value& v : values) EXPECT_EQ(line(v.file, v.section, v.key), v.key + "=" + v.value) << v.file << " " << v.section;
    for (const char* none : {"B_system/B_SysGridb5U.ini", "B_system/B_SysGridtb1U.ini", "B_system/B_SysGridgbU.ini",
                             "B_system/b_syscolb0.ini", "B_system/user2/u2b_syscolb1.ini"})
        EXPECT_FALSE(std::filesystem::exists(newRoot + "/" + none)) << none;
}

// A grid layout file that is a link, under its name in any letter case, is written where the link
// leads; one whose link leads into the old installation is not written, the old file behind it stays
// as it was, and the link is named. A plain file in another case is rewritten where it lies. No file
// whose name differs only in case appears beside any of them.
TEST_F(ColumnSettingsFiles, AGridLayoutFileThatIsALinkIsWrittenWhereItLeadsButNeverIntoTheOldInstallation) {
    namespace fs = std::filesystem;
    enum class Is { LinkElsewhere, LinkIntoOld, PlainFile };
    const struct {
        const char* name;  // below the new B_system
        Is is;
        const char* old;  // the old file a link into the old installation leads to, below its b_system
        const char* section;  // a value the conversion writes, read where the file is written
        const char* key;
        const char* value;
    } cases[] = {
        {"B_SysGridb0.ini", Is::LinkElsewhere, nullptr, "Bukken-Order", "物件番号", "1"},
        {"B_SysGridb0U.ini", Is::LinkIntoOld, "b_syscolb0.ini", nullptr, nullptr, nullptr},
        {"B_SYSGRIDB2.INI", Is::LinkElsewhere, nullptr, "Bukken-Order", "物件名", "1"},
        {"b_sysgridb5.ini", Is::LinkIntoOld, "b_syscolb5.ini", nullptr, nullptr, nullptr},
        {"b_sysgridGB.ini", Is::LinkIntoOld, "b_syscolgb.ini", nullptr, nullptr, nullptr},
        {"b_sysgridTB1.ini", Is::PlainFile, nullptr, "Bukken-Valid", "種別", "0"},
    };
    const std::string grids = newRoot + "/B_system/";
    const auto targetOf = [this](const auto& c) {
        return c.old ? oldRoot + "/b_system/" + c.old : dir / ("shared/" + std::string(c.name));
    };
    for (const auto& c : cases) {
        if (c.is == Is::LinkElsewhere) dir.write("shared/" + std::string(c.name), "");
        if (c.is == Is::PlainFile) dir.write("new/B_system/" + std::string(c.name), "");
        if (c.is != Is::PlainFile) fs::create_symlink(targetOf(c), grids + c.name);
    }
    const auto oldState = testutil::FolderState(oldRoot);
    cSkippedEntries::Run().Clear();

    ASSERT_TRUE(core.DoSysCol());
    EXPECT_EQ(testutil::FolderState(oldRoot), oldState);
    cFastAddStringEx report;
    cSkippedEntries::Run().AppendTo(report);
    std::size_t intoOld = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = grids + c.name;
        int named = 0;
        for (const auto& entry : fs::directory_iterator(grids))
            named += vb::LCase(entry.path().filename().string()) == vb::LCase(c.name);
        EXPECT_EQ(named, 1) << "a second file under the name in another case";
        if (c.is == Is::PlainFile) {
            EXPECT_FALSE(fs::is_symlink(file));
            EXPECT_EQ(profile::GetString(file, c.section, c.key, "<none>"), c.value);
            continue;
        }
        const std::string target = targetOf(c);
        ASSERT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(fs::read_symlink(file), target);
        if (c.is == Is::LinkElsewhere) {
            EXPECT_EQ(profile::GetString(target, c.section, c.key, "<none>"), c.value);
            continue;
        }
        ++intoOld;
        EXPECT_NE(report.Text().find("　" + file + "\r\n"), std::string::npos) << report.Text();
        EXPECT_TRUE(Logged("【WARN】" + file + " はコンバート元のファイル " + target +
                           " を指すリンクのため、書き込みませんでした。コンバート元には書き込みません。"));
    }
    EXPECT_EQ(cSkippedEntries::Run().Count(cSkippedEntries::Kind::LinkIntoSource), intoOld);
    cSkippedEntries::Run().Clear();
}

TEST_F(ColumnSettingsFiles, ListsAreMergedMarkedAndRegisteredBySuffix) {
    ASSERT_TRUE(core.DoSysCol());
    // Tower list: the old order renumbered 1 to n, FrozenCol kept, the new file's own keys after.
    EXPECT_EQ(NewSection("B_system/B_syscolt0.ini", "Tou0"),
              (std::vector<std::string>{"棟物件名=2", "棟番号=1", "住所1=3", "住所1Align=2", "FrozenCol=1", "棟情報更新=4"}));
    EXPECT_EQ(NewSection("B_system/B_syscolt0.ini", "Tou0Width"),
              (std::vector<std::string>{"棟物件名=2200", "棟番号=800", "住所1=2500"}));
    EXPECT_EQ(NewSection("B_system/B_syscolml.ini", "MailListWidth"), (std::vector<std::string>{"件名=3500", "差出人=1500"}));
    EXPECT_EQ(New("B_system/B_syscolml.ini", "Gyousya-MailWidth", "件名"), "2800");

    std::vector<std::string> converted = Converted();
    std::sort(converted.begin(), converted.end());
    EXPECT_EQ(converted, (std::vector<std::string>{
                             "B_system/B_SysGridB2.ini=1",   "B_system/B_SysGridB2U.ini=1", "B_system/B_SysGridb0.ini=1",
                             "B_system/B_SysGridb0U.ini=1",  "B_system/B_SysGridb5.ini=1",  "B_system/B_SysGridgb.ini=1",
                             "B_system/B_SysGridtb1.ini=1",  "B_system/B_syscolc.ini=1",    "B_system/B_syscolml.ini=1",
                             "B_system/B_syscolt0.ini=1",    "B_system/b_syscolcm.ini=1",   "B_system/b_syscolr.ini=1",
                             "B_system/b_syscolre.ini=1",    "B_system/u2B_SysGridb1.ini=1",
                             "B_system/u2B_SysGridb1U.ini=1"}));
    for (const char* file : {"B_system/B_syscolt0.ini", "B_system/B_syscolml.ini", "B_system/b_syscolcm.ini"})
        EXPECT_EQ(New(file, "Edition", "Version_B7Vn"), "OK") << file;
    EXPECT_TRUE(Logged("【INFO】DoSysCol - count:12"));

    // A second run in the same conversion finds every file processed.
    ASSERT_TRUE(core.DoSysCol());
    EXPECT_EQ(Converted().size(), converted.size());
}

// The lists merged section by section keep the user's values in each section they name, widths
// included; the new file's own keys follow, and a section the row does not name stays as it was.
TEST_F(ColumnSettingsFiles, MergedListsCarryEverySectionTheyNameWidthsIncluded) {
    const struct {
        const char* suffix;
        std::vector<const char*> sections;
    } rows[] = {
        {"g", {"Gyosya", "GyosyaWidth"}},
        {"bm", {"BukkenMatch", "BukkenMatchWidth", "BukkenSend", "BukkenSendWidth"}},
        {"d", {"DataMaimte1", "DataMaimte1Width", "DataMaimte2", "DataMaimte2Width", "DataMaimte3", "DataMaimte3Width"}},
        {"s", {"Send", "SendWidth"}},
        {"si", {"Sign", "SignWidth"}},
        {"cl", {"CustList", "CustListWidth"}},
    };
    int value = 1730;
    for (const auto& row : rows) {
        std::string old, fresh = "[Other]\r\n業者名=9\r\n";
        for (const char* section : row.sections) {
            // The old file writes a key in another case than the new one.
            const std::string name = std::to_string(++value), tel = std::to_string(++value);
            old += "[" + std::string(section) + "]\r\n業者名=" + name + "\r\nTEL=" + tel + "\r\n";
            fresh += "[" + std::string(section) + "]\r\ntel=100\r\n業者名=100\r\n新しい列=1005\r\n";
        }
        dir.write("Old/B6/b_system/b_syscol" + std::string(row.suffix) + ".ini", text::ToCp932(old));
        dir.write("new/B_system/b_syscol" + std::string(row.suffix) + ".ini", text::ToCp932(fresh));
    }
    Scan();
    ASSERT_TRUE(core.DoSysCol());
    value = 1730;
    for (const auto& row : rows) {
        const std::string file = "B_system/b_syscol" + std::string(row.suffix) + ".ini";
        for (const char* section : row.sections) {
            SCOPED_TRACE(file + " [" + section + "]");
            const std::string name = std::to_string(++value), tel = std::to_string(++value);
            EXPECT_EQ(New(file, section, "業者名"), name);
            EXPECT_EQ(New(file, section, "TEL"), tel);
            EXPECT_EQ(New(file, section, "新しい列"), "1005");
        }
        EXPECT_EQ(New(file, "Other", "業者名"), "9") << file;
        EXPECT_EQ(New(file, "Edition", "Version_B7Vn"), "OK") << file;
    }
}

// Another run over the converted installation writes every grid layout file byte for byte as the
// first run did: the sections in display order, whatever order the merges left them in.
TEST_F(ColumnSettingsFiles, AnotherRunWritesTheGridLayoutFilesAsTheFirst) {
    ASSERT_TRUE(core.DoSysCol());
    std::map<std::string, std::string> first;
    for (const auto& entry : std::filesystem::directory_iterator(newRoot + "/B_system"))
        if (entry.path().filename().string().find("B_SysGrid") != std::string::npos)
            first[entry.path().string()] = testutil::TempFolder::read(entry.path().string());
    ASSERT_GE(first.size(), 4u);
    core.ProcessedOldFiles(std::make_shared<cProcessedFiles>());
    core.ProcessedNewFiles(std::make_shared<cProcessedFiles>());
    ASSERT_TRUE(core.DoSysCol());
    for (const auto& [path, bytes] : first) EXPECT_TRUE(testutil::TempFolder::read(path) == bytes) << path;
}

TEST_F(ColumnSettingsFiles, OrderValuesThatAreNoNumberGoLastWithAWarning) {
    dir.write("Old/B6/b_system/b_syscolt1.ini",
              text::ToCp932("[Tou1]\r\n棟物件名=\r\n棟番号=7\r\n住所1=abc\r\n備考=3\r\nFrozenCol=1\r\n"));
    dir.write("new/B_system/B_syscolt1.ini", text::ToCp932("[Tou1]\r\n棟番号=1\r\n新しい列=2\r\n"));
    dir.write("Old/B6/b_system/b_syscolb3.ini", text::ToCp932("[Bukken3]\r\n価格=x\r\n物件名=2\r\n"));
    std::shared_ptr<cGroupItems> inventory;
    ASSERT_TRUE(cFileUtilities().ScanFolder(oldRoot, inventory, ""));
    core.OldApplicationFiles(inventory);
    ASSERT_TRUE(core.DoSysCol());
    EXPECT_EQ(NewSection("B_system/B_syscolt1.ini", "Tou1"),
              (std::vector<std::string>{"棟物件名=3", "棟番号=2", "住所1=4", "備考=1", "FrozenCol=1", "新しい列=2"}));
    EXPECT_TRUE(Logged("【WARN】カラムの表示順が数値ではないため、後ろに並べます：[Tou1] 住所1=abc"));
    // In a property grid the same happens before the new grid's columns are added.
    EXPECT_EQ(head(NewSection("B_system/B_SysGridb3.ini", "Bukken-Order"), 3),
              (std::vector<std::string>{"物件名=1", "価格=2", "物件分類=3"}));
}
