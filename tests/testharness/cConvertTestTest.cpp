#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ConvertTestRig.h"
#include "InstallationGenerator.h"
#include "common/InsideDatabaseWork.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "framework/cConverterServices.h"
#include "framework/IConverter.h"
#include "support/cFolderDialog.h"
#include "support/cGroupItems.h"
#include "support/cSubItems.h"

namespace {

using List = ConvertTestState::List;

class ConvertTest : public testing::Test {
protected:
    void SetUp() override { test.Load(); }

    // Ticks only the rows of these keys in the shown list.
    void TickOnly(const std::vector<std::string>& keys) {
        const auto& rows = test.State().rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            test.SetTick(i, std::find(keys.begin(), keys.end(), rows[i].key) != keys.end());
    }
    std::vector<std::string> Journal(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const auto& e : rig.services->script.journal)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    bool Flag(const char* group, const std::string& key) {
        return test.ConvertLists()->Item(group)->cSubItems()->Item(key)->Flags();
    }

    testutil::ConvertTestRig rig;
    testutil::HeadlessTestView view;
    cConvertTest test{view, rig.Environment()};
};

TEST_F(ConvertTest, LoadsTheNewerLineStandaloneWithFullTickedListsAndNoListShown) {
    EXPECT_EQ(test.State().edition, 1);
    EXPECT_EQ(test.State().type, 0);
    EXPECT_EQ(test.State().list, List::None);
    EXPECT_EQ(mSettings::CurrentConverter->ConvertEdition(), 2);
    EXPECT_EQ(mSettings::CurrentUserAccess->ApplicationSymbol(), "SA");
    EXPECT_EQ(test.ConvertLists()->Item("DB")->cSubItems()->Count(), 79);
    EXPECT_EQ(test.ConvertLists()->Item("FL")->cSubItems()->Count(), 22);
    for (const auto& group : *test.ConvertLists())
        for (const auto& item : *group->cSubItems()) {
            EXPECT_TRUE(item->Flags() && item->Visible()) << item->Key();
            EXPECT_EQ(item->Key(), item->Name());
        }
    EXPECT_TRUE(std::filesystem::equivalent(test.FolderDialog().FolderPath(), rig.folder.path()));
    EXPECT_EQ(test.SourceInventory()->Count(), 0);

    test.ChooseEdition(0);
    test.ChooseType(1);
    EXPECT_EQ(mSettings::CurrentConverter->ConvertEdition(), 1);
    EXPECT_EQ(mSettings::CurrentUserAccess->ApplicationSymbol(), "TS");
    test.Unload();
    EXPECT_FALSE(mSettings::CurrentConverter || mSettings::CurrentUserAccess);
}

TEST_F(ConvertTest, ScansTheChosenFolderIntoTheTreeAndListsTheFilesOfAClickedFolder) {
    rig.ui.QueueFolder(rig.Old());
    test.Browse();
    EXPECT_EQ(test.State().sourcePath, rig.Old());
    const auto& folders = test.State().folders;
    const auto system = std::find_if(folders.begin(), folders.end(),
                                     [&](const ConvertTestRow& r) { return r.key == rig.Old() + "/B_system"; });
    ASSERT_NE(system, folders.end());
    EXPECT_EQ(system->text, rig.Old() + "/B_system (2)");
    // A folder no step copies is in the tree as well.
    const auto docs = std::find_if(folders.begin(), folders.end(),
                                   [&](const ConvertTestRow& r) { return r.key == rig.Old() + "/docs"; });
    ASSERT_NE(docs, folders.end());
    EXPECT_EQ(docs->text, rig.Old() + "/docs (1)");

    test.NodeClick(system->key);
    ASSERT_EQ(test.State().files.size(), 2u);
    const ConvertTestFile& cust = test.State().files[0].name == "b_syscolC.ini" ? test.State().files[0]
                                                                                : test.State().files[1];
    EXPECT_EQ(cust.path, rig.Old() + "/B_system/b_syscolC.ini");
    EXPECT_EQ(cust.size, "18");

    // A cancelled browse changes nothing; a key no folder has lists nothing.
    rig.ui.QueueFolder(std::nullopt);
    test.Browse();
    EXPECT_EQ(test.State().sourcePath, rig.Old());
    EXPECT_EQ(test.State().folders.size(), folders.size());
    test.NodeClick(rig.Old() + "/b_system");
    EXPECT_TRUE(test.State().files.empty());
}

TEST_F(ConvertTest, ATableRunConvertsTheTickedTablesInListOrderAndShowsEachItemsResult) {
    rig.ui.QueueFolder(rig.Old());
    test.Browse();
    test.ChooseList(List::Database);
    TickOnly({"郵便番号_顧客", "B_物件", "B_物件接道", "シナリオ区分マスタ"});
    // Another edition keeps the rows and ticks shown; the run copies them into the new lists.
    test.ChooseEdition(0);
    EXPECT_EQ(test.State().rows.size(), 79u);
    rig.Script().failing.insert("B_物件");
    rig.Script().during["B_物件"] = [] { cFastAddStringEx::Report().AppendLine("B_物件 - count:3"); };
    std::string shownDuringNext;
    rig.Script().during["B_物件接道"] = [&] { shownDuringNext = test.State().resultText; };
    test.Convert();

    EXPECT_EQ(Journal(), (std::vector<std::string>{"OpenDb", "table:B_物件", "table:B_物件接道", "table:郵便番号_顧客",
                                                   "fix:緯度経度", "fix:画像マスタ", "CloseDb"}));
    EXPECT_EQ(shownDuringNext, "B_物件 - count:3\r\n\r\n");
    EXPECT_EQ(test.State().resultText, "");  // the last item was not ticked
    EXPECT_FALSE(Flag("DB", "共通定義マスタ"));
    EXPECT_TRUE(Flag("DB", "B_物件"));
    EXPECT_EQ(view.busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(view.progressWindows, 1);
    EXPECT_EQ(view.progress, nullptr);  // unloaded again
    EXPECT_EQ(rig.services->script.openHandles, 0);
}

TEST_F(ConvertTest, AFolderRunPassesOverTheNewerFoldersForTheOlderLine) {
    rig.ui.QueueFolder(rig.Old());
    test.Browse();
    const struct {
        int edition;  // item of the edition menu
        std::vector<std::string> ran;
        const char* name;
    } cases[] = {
        {1, {"folder:system", "folder:placement", "folder:zipup", "folder:log", "folder:html(0)"}, "tavik-vornel(売買版)"},
        {0, {"folder:system", "folder:log", "folder:html(0)"}, "orvane(売買版)"},
    };
    for (const auto& c : cases) {
        rig.Script().journal.clear();
        test.ChooseEdition(c.edition);
        test.ChooseList(List::Files);
        TickOnly({"system", "placement", "zipup", "log", "html"});
        test.Convert();
        std::vector<std::string> ran = Journal("folder:");
        std::vector<std::string> expected = c.ran;
        std::sort(ran.begin(), ran.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ran, expected) << c.edition;
        EXPECT_EQ(rig.Script().applicationName, c.name);
    }
}

TEST_F(ConvertTest, AFolderRunFromTheProgramFolderOrAFolderHoldingOrInsideItIsRefused) {
    rig.folder.write("new/b_html/kaiin/1/top.html", "<html>the only copy</html>");
    const struct {
        std::string source;
        bool refused;
    } cases[] = {
        {rig.Program(), true},
        {rig.Program() + "/", true},
        {rig.folder.path(), true},
        {rig.Program() + "/b_html", true},
        {rig.Program() + "/b_html/../b_html/kaiin", true},
        {rig.Old(), false},
        {rig.Program() + "2", false},
    };
    test.ChooseList(List::Files);
    TickOnly({"html"});
    for (const auto& c : cases) {
        std::filesystem::create_directories(c.source);
        rig.Script().journal.clear();
        const auto boxes = rig.ui.Messages().size();
        rig.ui.QueueFolder(c.source);
        test.Browse();
        test.Convert();
        EXPECT_EQ(Journal().empty(), c.refused) << c.source;
        if (c.refused) {
            ASSERT_EQ(rig.ui.Messages().size(), boxes + 1) << c.source;
            EXPECT_NE(rig.ui.Messages().back().text.find("コンバートしません"), std::string::npos);
            EXPECT_EQ(rig.ui.Messages().back().icon, ui::Icon::Exclamation);
        }
        EXPECT_FALSE(test.State().busy);
    }
    // A table run does not copy folders: it is not refused.
    rig.Script().journal.clear();
    rig.ui.QueueFolder(rig.Program());
    test.Browse();
    test.ChooseList(List::Database);
    TickOnly({"B_物件"});
    test.Convert();
    EXPECT_EQ(Journal("table:"), (std::vector<std::string>{"table:B_物件"}));
}

TEST_F(ConvertTest, AbortEndsTheLoopBeforeTheNextItemAndTheTableFixesStillRun) {
    rig.ui.QueueFolder(rig.Old());
    test.Browse();
    test.ChooseList(List::Database);
    TickOnly({"B_物件", "顧客マスタ"});
    rig.Script().during["B_物件"] = [&] {
        rig.ui.QueueAnswer(ui::Answer::Yes);
        view.progress->process.AbortClick();
    };
    test.Convert();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OpenDb", "table:B_物件", "fix:緯度経度", "fix:画像マスタ",
                                                   "CloseDb"}));
    EXPECT_TRUE(test.AbortRequested());
    EXPECT_TRUE(mSettings::CurrentConverter->Abort());
}

TEST_F(ConvertTest, RunsThatCannotStartCloseUpBehindThemselves) {
    // No list chosen: the progress window opens and closes, nothing is converted.
    test.Convert();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(view.progressWindows, 1);
    EXPECT_EQ(view.busy, (std::vector<bool>{true, false}));

    // Databases that cannot be opened: the box, and no close of what never opened. A folder run
    // without a chosen source folder gets there too.
    rig.Script().openSucceeds = false;
    test.ChooseList(List::Files);
    test.Convert();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"OpenDb"}));
    ASSERT_FALSE(rig.ui.Messages().empty());
    EXPECT_EQ(rig.ui.Messages().back().text, "データベースが開けません。");
    EXPECT_EQ(rig.ui.Messages().back().title, "データコンバート");

    // Backup and compaction have no run of their own to work on: nothing is copied or compacted.
    rig.Script().journal.clear();
    const auto boxes = rig.ui.Messages().size();
    test.Backup();
    test.Compact();
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(rig.ui.Messages().size(), boxes);

    // Without a converter nothing happens but the box.
    mSettings::CurrentConverter.reset();
    for (auto action : {&cConvertTest::Convert, &cConvertTest::Backup, &cConvertTest::Compact}) {
        (test.*action)();
        EXPECT_EQ(rig.ui.Messages().back().text, "Converter Is Nothing!");
    }
    EXPECT_EQ(view.progressWindows, 2);
}

}  // namespace

namespace {

// Single runs on the real conversion cores over generated installations.
TEST(ConvertTestOnRealCores, ConvertsATickedFolderAndATickedTable) {
    testutil::TempFolder folder;
    ui::FakeUserInterface userInterface;
    const std::string old = folder / "Old/B6", program = folder / "new";
    installgen::InstallationGenerator(1).WriteOld(old);
    installgen::InstallationGenerator(1).WriteNew(program);
    auto services = std::make_shared<cConverterServices>([] { return std::make_unique<cB13DbConvertCore>(); },
                                                         [program] {
                                                             auto core = std::make_unique<cB13FileConvertCore>();
                                                             core->ProgramFolder(program);
                                                             return core;
                                                         });
    testutil::HeadlessTestView view;
    cConvertTest test(view, {program, services});
    test.Load();
    userInterface.QueueFolder(old);
    test.Browse();
    // The window answers inside the runs' long database work.
    int insideDatabaseWork = 0;
    userInterface.OnPump([&] { insideDatabaseWork += testutil::InsideDatabaseWork(); });

    test.ChooseList(List::Files);
    for (std::size_t i = 0; i < test.State().rows.size(); ++i) test.SetTick(i, test.State().rows[i].key == "system");
    test.Convert();
    EXPECT_EQ(testutil::TempFolder::read(program + "/B_system/MappleWindow.xml"),
              testutil::TempFolder::read(old + "/b_system/MappleWindow.xml"));
    EXPECT_FALSE(std::filesystem::exists(program + "/b_html"));  // folders not ticked stay out

    test.ChooseList(List::Database);
    for (std::size_t i = 0; i < test.State().rows.size(); ++i) test.SetTick(i, test.State().rows[i].key == "B_種別マスタ");
    test.Convert();
    const std::string log = testutil::TempFolder::read(cLogger2::DailyPath(program));
    EXPECT_NE(log.find("[cB13DbConvertCore.Do種別]"), std::string::npos);
    EXPECT_EQ(log.find("[cB13DbConvertCore.Do特選]"), std::string::npos);
    EXPECT_EQ(log.find("【Err.Number】"), std::string::npos) << log;
    EXPECT_TRUE(userInterface.Messages().empty());
    EXPECT_GT(insideDatabaseWork, 0);
    test.Unload();
}

}  // namespace
