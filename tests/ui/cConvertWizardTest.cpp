// The wizard's pages, checks and run, driven headless through its logic.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "InstallationGenerator.h"
#include "WizardRig.h"
#include "common/CrashedWriter.h"
#include "common/ScopedEnvironment.h"
#include "framework/BuildSettings.h"
#include "framework/cProcessProgress.h"
#include "platform/fs/WriteFence.h"
#include "platform/jet/Constants.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cSubItems.h"

namespace {

using testutil::Texts;

class Wizard : public ::testing::Test {
protected:
    void Start() {
        wizard = std::make_unique<cConvertWizard>(view, rig.Environment());
        wizard->Load();
    }
    const WizardState& S() const { return wizard->State(); }
    void Browse(const std::string& folder) {
        rig.ui.QueueFolder(folder);
        wizard->OldFolderClick();
    }
    // Start, the old folder chosen and scanned, and on to the options page with a known user.
    void ToOptions() {
        Start();
        wizard->NextClick();
        Browse(rig.Old());
        wizard->NextClick();
        if (rig.applicationType == 1) {
            rig.users->levels[{"tanaka", "pw"}] = 2;
            wizard->LoginChange("tanaka");
            wizard->PasswordChange("pw");
            wizard->NextClick();
        }
        ASSERT_EQ(S().page, 4) << ::testing::PrintToString(Texts(rig.ui));
    }
    bool Shown(const std::string& part) const {
        for (const auto& t : Texts(rig.ui))
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    testutil::WizardRig rig;
    testutil::HeadlessWizardView view;
    std::unique_ptr<cConvertWizard> wizard;
};

TEST_F(Wizard, PagesFollowTheApplicationTypeAndButtonsFollowThePage) {
    for (const std::int32_t type : {0, 1}) {
        testutil::WizardRig rig2;
        rig2.applicationType = type;
        rig2.users->levels[{"tanaka", "pw"}] = 1;
        testutil::HeadlessWizardView view2;
        cConvertWizard w(view2, rig2.Environment());
        w.Load();
        EXPECT_FALSE(w.State().previous.visible);
        EXPECT_EQ(w.State().next.caption, "次へ");
        w.NextClick();
        rig2.ui.QueueFolder(rig2.Old());
        w.OldFolderClick();
        w.NextClick();
        EXPECT_EQ(w.State().page, type == 1 ? 3 : 4) << type;
        if (type == 1) {
            w.LoginChange("tanaka");
            w.PasswordChange("pw");
            w.NextClick();
        }
        ASSERT_EQ(w.State().page, 4);
        w.PreviousClick();
        EXPECT_EQ(w.State().page, type == 1 ? 3 : 2) << type;
        w.SelectPage(5);
        EXPECT_EQ(w.State().next.caption, "コンバート開始");
        EXPECT_EQ(w.State().previous.caption, "戻る");
        // With the standalone type the start does not ask the user context again.
        const auto asked = rig2.users->asked.size();
        w.NextClick();
        EXPECT_EQ(w.State().page, 6);
        EXPECT_EQ(rig2.users->asked.size(), asked + (type == 1 ? 1 : 0)) << type;
        EXPECT_EQ(w.State().cancel.caption, "終了");
        EXPECT_FALSE(w.State().next.visible);
    }
}

TEST_F(Wizard, SourceFolderChecksRefuseWithTheirReason) {
    rig.folder.write("nodb/B_system/x.ini", "x");
    std::filesystem::create_directories(rig.Program() + "/inner/b_db");
    rig.folder.write("new/inner/b_db/B6VnDB.mdb", "d");
    // The program's folder and the one above it under other names.
    std::filesystem::create_directory_symlink(rig.Program(), rig.folder / "alias");
    std::filesystem::create_directory_symlink(rig.folder.path(), rig.Program() + "/up");
    // ".." after a link goes up from where the link leads, as the system takes it.
    std::filesystem::create_directory_symlink(rig.Program() + "/inner", rig.folder / "deep");
    const struct {
        std::string folder;
        const char* reason;
    } cases[] = {
        {rig.Program(), "コンバート元とコンバート先は同じに出来ません。"},
        {rig.Program() + "/", "コンバート元とコンバート先は同じに出来ません。"},
        {rig.Program() + "/../new", "コンバート元とコンバート先は同じに出来ません。"},
        {rig.folder / "alias", "コンバート元とコンバート先は同じに出来ません。"},
        {rig.folder / "alias/inner/..", "コンバート元とコンバート先は同じに出来ません。"},
        {rig.Program() + "/up/alias", "コンバート元とコンバート先は同じに出来ません。"},
        {rig.folder / "deep/..", "コンバート元とコンバート先は同じに出来ません。"},
        {rig.Program() + "/inner", "一方のフォルダの中にもう一方"},
        {rig.folder / "alias/inner", "一方のフォルダの中にもう一方"},
        {rig.folder / "alias/not/made/yet", "一方のフォルダの中にもう一方"},
        {rig.folder.path(), "一方のフォルダの中にもう一方"},
        {rig.Program() + "/up", "一方のフォルダの中にもう一方"},
        {rig.folder / "nodb", "コンバート元のデータベース B6VnDB.mdb が見つかりません。"},
        {rig.folder / "nodb", "がインストールされているフォルダには B_db/B6VnDB.mdb があります。"},
    };
    Start();
    wizard->NextClick();
    for (const auto& c : cases) {
        rig.ui.QueueFolder(c.folder);
        rig.ui.QueueFolder(std::nullopt);
        const auto dialogs = rig.ui.FolderDialogs().size();
        const auto boxes = rig.ui.Messages().size();
        wizard->OldFolderClick();
        // A refused folder opens the dialog again at once.
        EXPECT_EQ(rig.ui.FolderDialogs().size(), dialogs + 2) << c.folder;
        ASSERT_EQ(rig.ui.Messages().size(), boxes + 1) << c.folder;
        EXPECT_NE(rig.ui.Messages().back().text.find(c.reason), std::string::npos) << rig.ui.Messages().back().text;
        EXPECT_NE(rig.ui.Messages().back().text.find("正しい場所を指定してください。"), std::string::npos);
        EXPECT_TRUE(S().oldFolder.empty());
        EXPECT_EQ(wizard->SourceInventory(), nullptr);
    }
    EXPECT_TRUE(view.scanned.empty());
    // Every use of the browse button flashes the taskbar button, a cancelled one too.
    EXPECT_EQ(rig.ui.Flashes().size(), std::size(cases));
    // Next without a scanned folder repeats the page text.
    wizard->NextClick();
    EXPECT_EQ(S().page, 2);
    EXPECT_EQ(rig.ui.Messages().back().text, S().description[2]);
}

// The folder named is fenced though the page refuses it: the closing's writes (the converter's
// settings, the run log) that links lead into it are not written there.
TEST_F(Wizard, AFolderRefusedIsFencedUntilTheLastWrite) {
    std::filesystem::remove(rig.Old() + "/b_db/B6VnDB.mdb");
    rig.folder.write("old/conv.ini", "[old]\r\n");
    rig.folder.write("old/b_log/error.log", "old log\r\n");
    std::filesystem::create_symlink(rig.Old() + "/conv.ini", rig.Program() + "/conv.ini");
    std::filesystem::create_symlink(rig.Old() + "/b_log/error.log", cLogger2::DailyPath(rig.Program()));
    const auto before = testutil::FolderState(rig.Old());
    Start();
    wizard->NextClick();
    rig.ui.QueueFolder(rig.Old());
    rig.ui.QueueFolder(std::nullopt);
    wizard->OldFolderClick();
    ASSERT_EQ(rig.ui.Messages().size(), 1u);
    wizard->Unload();
    EXPECT_EQ(testutil::FolderState(rig.Old()), before);
    ASSERT_EQ(rig.ui.Messages().size(), 2u);
    EXPECT_NE(rig.ui.Messages()[1].text.find(rig.Program() + "/conv.ini はコンバート元の "), std::string::npos)
        << rig.ui.Messages()[1].text;
}

// A folder refused as the program's own, one that holds it or one inside it, is no old
// installation to fence: the program writes its own files there as before.
TEST_F(Wizard, AFolderRefusedAsTheProgramsOwnLeavesItsWritesAlone) {
    Start();
    wizard->NextClick();
    for (const std::string& folder : {rig.Program(), rig.folder.path(), rig.Program() + "/B_system"}) {
        rig.ui.QueueFolder(folder);
        rig.ui.QueueFolder(std::nullopt);
        wizard->OldFolderClick();
    }
    ASSERT_EQ(rig.ui.Messages().size(), 3u);
    wizard->Unload();
    EXPECT_EQ(rig.ui.Messages().size(), 3u) << rig.ui.Messages().back().text;
    const std::string ini = testutil::TempFolder::read(rig.Program() + "/conv.ini");
    EXPECT_NE(ini.find("FolderHistory=" + rig.Program() + "/B_system"), std::string::npos) << ini;
}

// Two folders whose names differ only in letter case are two folders where the file system tells
// them apart: an old installation beside the program's folder, or inside such a folder, is taken
// and fenced from the moment it is named, so the closing's writes that links lead into it (the
// converter's settings, the run log) are not written there.
TEST(WizardFolders, AFolderNamedAsTheProgramsInAnotherCaseIsAnotherFolder) {
    namespace fs = std::filesystem;
    for (const std::string place : {"NEW", "New/old"}) {
        SCOPED_TRACE(place);
        testutil::WizardRig rig;
        const std::string old = rig.folder / place;
        fs::create_directories(fs::path(old).parent_path());
        fs::rename(rig.Old(), old);
        rig.folder.write(place + "/conv.ini", "[old]\r\n");
        rig.folder.write(place + "/b_log/error.log", "old log\r\n");
        fs::create_symlink(old + "/conv.ini", rig.Program() + "/conv.ini");
        fs::create_symlink(old + "/b_log/error.log", cLogger2::DailyPath(rig.Program()));
        const auto before = testutil::FolderState(old);
        testutil::HeadlessWizardView view;
        cConvertWizard wizard(view, rig.Environment());
        wizard.Load();
        wizard.NextClick();
        rig.ui.QueueFolder(old);
        wizard.OldFolderClick();
        EXPECT_TRUE(rig.ui.Messages().empty()) << ::testing::PrintToString(Texts(rig.ui));
        EXPECT_EQ(wizard.State().oldFolder, old);
        const auto fenced = fsys::FencedBy(old + "/b_db/B6VnDB.mdb");
        EXPECT_EQ(fenced ? fenced->label : "", "コンバート元");
        wizard.Unload();
        EXPECT_EQ(testutil::FolderState(old), before);
        EXPECT_NE(rig.ui.Messages().back().text.find(rig.Program() + "/conv.ini はコンバート元の "), std::string::npos)
            << rig.ui.Messages().back().text;
    }
}

// The records held since the start reach the day's log in the program folder as soon as a folder
// is accepted, not when the program closes: by the folder button, and by Next, which accepts the
// folder the page shows again (here with records held anew after the button's acceptance).
TEST(WizardFolders, TheHeldRecordsAreWrittenOnceAFolderIsAccepted) {
    for (const bool byNext : {false, true}) {
        SCOPED_TRACE(byNext ? "Next" : "the folder button");
        testutil::WizardRig rig;
        rig.users->levels[{"tanaka", "pw"}] = 2;
        testutil::HeadlessWizardView view;
        cConvertWizard wizard(view, rig.Environment());
        wizard.Load();
        const std::string log = cLogger2::DailyPath(rig.Program());
        wizard.NextClick();
        rig.ui.QueueFolder(rig.Old());
        if (byNext) {
            wizard.OldFolderClick();
            cLogger2::Instance().Hold();
            cLogger2::Instance().InfoOut("held until a folder is accepted");
            EXPECT_EQ(testutil::TempFolder::read(log).find("held until a folder is accepted"), std::string::npos);
            wizard.NextClick();
            ASSERT_EQ(wizard.State().page, 3) << ::testing::PrintToString(Texts(rig.ui));
            EXPECT_NE(testutil::TempFolder::read(log).find("【INFO】held until a folder is accepted\r\n"), std::string::npos)
                << testutil::TempFolder::read(log);
        } else {
            EXPECT_FALSE(std::filesystem::exists(log));
            wizard.OldFolderClick();
            ASSERT_EQ(wizard.State().oldFolder, rig.Old()) << ::testing::PrintToString(Texts(rig.ui));
            EXPECT_NE(testutil::TempFolder::read(log).find("【INFO】-- Start --\r\n"), std::string::npos)
                << testutil::TempFolder::read(log);
        }
        wizard.Unload();
    }
}

// Folder A chosen, then folder B browsed to and left: Next goes on with A, the folder the page
// shows, and the program's fence stands on A.
TEST(WizardFolders, NextGoesOnWithTheFolderShownAndThatFolderIsFenced) {
    using Arrange = std::function<std::optional<std::string>(testutil::WizardRig&, testutil::HeadlessWizardView&)>;
    const struct {
        const char* name;
        Arrange browsed;  // folder B as the dialog gives it, arranged
    } cases[] = {
        {"B without its database",
         [](testutil::WizardRig& rig, testutil::HeadlessWizardView&) {
             rig.folder.write("nodb/B_system/x.ini", "x");
             return std::optional<std::string>(rig.folder / "nodb");
         }},
        {"B the program's folder",
         [](testutil::WizardRig& rig, testutil::HeadlessWizardView&) { return std::optional<std::string>(rig.Program()); }},
        {"the dialog cancelled",
         [](testutil::WizardRig&, testutil::HeadlessWizardView&) { return std::optional<std::string>(); }},
        {"B's scan aborted",
         [](testutil::WizardRig& rig, testutil::HeadlessWizardView& view) {
             rig.folder.write("old2/b_db/B6VnDB.mdb", "x");
             rig.ui.OnPump([&rig, &view] {
                 if (!view.scanning) return;
                 rig.ui.QueueAnswer(ui::Answer::Yes);
                 view.scanning->AbortClick();
             });
             return std::optional<std::string>(rig.folder / "old2");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::WizardRig rig;
        testutil::HeadlessWizardView view;
        rig.users->levels[{"tanaka", "pw"}] = 2;
        cConvertWizard wizard(view, rig.Environment());
        wizard.Load();
        wizard.NextClick();
        rig.ui.QueueFolder(rig.Old());
        wizard.OldFolderClick();
        rig.ui.QueueFolder(c.browsed(rig, view));
        rig.ui.QueueFolder(std::nullopt);
        wizard.OldFolderClick();
        rig.ui.OnPump({});
        EXPECT_EQ(wizard.State().oldFolder, rig.Old());
        wizard.NextClick();
        EXPECT_EQ(wizard.State().page, 3) << ::testing::PrintToString(Texts(rig.ui));
        EXPECT_EQ(mSettings::CurrentConverter->OldApplicationPath(), rig.Old());
        const auto fenced = fsys::FencedBy(rig.Old() + "/b_db/B6VnDB.mdb");
        ASSERT_TRUE(fenced);
        EXPECT_EQ(fenced->label, "コンバート元");
    }
}

// A temporary folder inside the old installation: the old database's check cannot make its
// private folder there and says where it lies, not that the database is of another version.
TEST_F(Wizard, ATemporaryFolderInsideTheOldInstallationIsNamed) {
    rig.systemDatabaseCheck = true;
    std::filesystem::create_directories(rig.Old() + "/tmp");
    testutil::ScopedEnvironment env;
    env.set("TMPDIR", rig.Old() + "/tmp");
    Start();
    wizard->NextClick();
    Browse(rig.Old());
    ASSERT_EQ(rig.ui.Messages().size(), 1u);
    const std::string text = rig.ui.Messages()[0].text;
    EXPECT_NE(text.find("コンバート元のデータベース B6VnDB.mdb を開けません。\r\n一時フォルダを作成できませんでした。"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("(" + rig.Old() + "/tmp/vn-read-XXXXXX) コンバート元の中にあります。"), std::string::npos) << text;
    EXPECT_EQ(text.find("別のバージョン"), std::string::npos) << text;
    EXPECT_TRUE(std::filesystem::is_empty(rig.Old() + "/tmp"));
    EXPECT_TRUE(view.scanned.empty());
}

TEST_F(Wizard, WrongSeriesStopsBeforeTheScan) {
    rig.series.isSeries = false;
    Start();
    wizard->NextClick();
    Browse(rig.Old());
    ASSERT_EQ(rig.ui.Messages().size(), 1u);
    EXPECT_EQ(rig.ui.Messages()[0].text,
              "コンバート元のデータベース B6VnDB.mdb のデータベースバージョンが違います。\r\n"
              "コンバート作業を中止し、弊社窓口へご連絡ください。");
    EXPECT_EQ(rig.ui.Messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(view.scanned.empty());
    EXPECT_EQ(rig.ui.FolderDialogs().size(), 1u);
}

TEST_F(Wizard, ADatabaseOfAnotherGenerationIsNamedAsSuchBeforeTheScan) {
    rig.oldDatabaseProblem = vb::VbError(jet::errors::BadPassword, "パスワードが正しくありません。");
    Start();
    wizard->NextClick();
    Browse(rig.Old());
    ASSERT_EQ(rig.ui.Messages().size(), 1u);
    EXPECT_NE(rig.ui.Messages()[0].text.find("B6VnDB.mdb は"), std::string::npos) << rig.ui.Messages()[0].text;
    EXPECT_NE(rig.ui.Messages()[0].text.find("のデータベースとして開けません。別のバージョンのデータベースか"),
              std::string::npos);
    EXPECT_NE(rig.ui.Messages()[0].text.find("\r\nパスワードが正しくありません。\r\n"), std::string::npos);
    EXPECT_NE(rig.ui.Messages()[0].text.find("がインストールされているフォルダを指定してください。"), std::string::npos);
    EXPECT_TRUE(view.scanned.empty());
    EXPECT_TRUE(S().oldFolder.empty());
}

TEST_F(Wizard, TheProgramsDatabaseCheckTellsTheGenerationsApart) {
    rig.UseGeneratedInstallation();
    const auto problem = WizardEnvironment::System(false, false).oldDatabaseProblem;
    const std::string oldPassword = BuildSettings::DatabasePassword(BuildSettings::DbGeneration::Vornel6);
    EXPECT_FALSE(problem(rig.Old() + "/" + installgen::InstallationGenerator::kOldMainDb, oldPassword));
    EXPECT_TRUE(problem(rig.Program() + "/" + installgen::InstallationGenerator::kNewMainDb, oldPassword));
    EXPECT_TRUE(problem(rig.Old() + "/B_system/B_syscfg.ini", oldPassword));
}

// A database that cannot be got at is no other version: the message names the old file and says
// what keeps it closed.
TEST_F(Wizard, AnOldDatabaseThatCannotBeOpenedIsNamedWithWhatKeepsItClosed) {
    const std::string file = rig.Old() + "/b_db/B6VnDB.mdb";
    rig.oldDatabaseProblem = vb::VbError(jet::errors::CannotOpenFile,
                                         "ファイル '" + file + "' を開けません。ほかのユーザーが排他的に使用しているか、アクセス許可がありません。");
    Start();
    wizard->NextClick();
    Browse(rig.Old());
    ASSERT_EQ(rig.ui.Messages().size(), 1u);
    EXPECT_EQ(rig.ui.Messages()[0].text, "コンバート元のデータベース B6VnDB.mdb を開けません。\r\n" + rig.oldDatabaseProblem->Description());
    EXPECT_EQ(rig.ui.Messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(view.scanned.empty());
}

TEST_F(Wizard, ScanFillsTheInventoryAndThePageSizes) {
    Start();
    wizard->NextClick();
    Browse(rig.Old());
    ASSERT_NE(wizard->SourceInventory(), nullptr);
    EXPECT_EQ(S().oldFolder, rig.Old());
    std::vector<std::string> groups;
    for (const auto& g : *wizard->SourceInventory()) groups.push_back(g->Name().substr(rig.Old().size()));
    // Every file of the old folder, also those no step copies.
    EXPECT_EQ(groups,
              (std::vector<std::string>{"", "/b_db", "/b_html", "/b_html/kaiin", "/b_html/kaiin/1", "/B_system", "/docs"}));
    EXPECT_EQ(S().filesCount, "4 個");
    // docs/readme.txt is counted, yet no step copies it: it needs no room.
    EXPECT_EQ(S().needSpace, "1,524 ﾊﾞｲﾄ ( 1.49 KB ) ");
    EXPECT_FALSE(S().needSpaceRed);
    EXPECT_EQ(view.busy, (std::vector<bool>{true, false}));
}

// The folder as the dialog gives it, however its separators are typed, reaches the scan, the page
// and the converter in one form: the file steps build their patterns on it.
TEST_F(Wizard, ChosenFolderLosesItsTrailingSeparators) {
    for (const std::string& typed : std::vector<std::string>{rig.Old() + "/", rig.Old() + "//", rig.folder / "/old"}) {
        Start();
        wizard->NextClick();
        Browse(typed);
        EXPECT_EQ(S().oldFolder, rig.Old()) << typed;
        EXPECT_EQ(view.scanned.back(), rig.Old()) << typed;
        EXPECT_EQ(mSettings::CurrentConverter->OldApplicationPath(), rig.Old()) << typed;
        EXPECT_EQ(mSettings::CurrentConverter->OldDatabasePath(), rig.Old() + "/b_db/B6VnDB.mdb") << typed;
        wizard->Unload();
    }
}

TEST_F(Wizard, AbortedScanKeepsTheEarlierFolderAndInventory) {
    Start();
    wizard->NextClick();
    Browse(rig.Old());
    const auto before = wizard->SourceInventory();
    rig.folder.write("old2/b_db/B6VnDB.mdb", "x");
    rig.folder.write("old2/b_html/p.jpg", "jpg");
    rig.ui.OnPump([&] {
        if (view.scanning) {
            rig.ui.QueueAnswer(ui::Answer::Yes);
            view.scanning->AbortClick();
        }
    });
    Browse(rig.folder / "old2");
    rig.ui.OnPump({});
    EXPECT_EQ(S().oldFolder, rig.Old());
    ASSERT_NE(wizard->SourceInventory(), nullptr);
    EXPECT_NE(wizard->SourceInventory(), before);  // a copy of the earlier one
    EXPECT_EQ(wizard->SourceInventory()->Count(), before ? 7 : 0);
    EXPECT_EQ(S().filesCount, "4 個");
}

TEST_F(Wizard, FreeSpaceMustBeAFifthAboveTheOldFiles) {
    Start();
    auto inventory = std::make_shared<cGroupItems>();
    auto group = inventory->Add("", "/old");
    group->cSubItems()->Add("", "/old/a")->Value(vb::Currency{600 * vb::Currency::Scale});
    group->cSubItems()->Add("", "/old/b")->Value(vb::Currency{400 * vb::Currency::Scale});
    const struct {
        unsigned long long free;
        bool passes;
    } cases[] = {{1200, true}, {1199, false}, {5000, true}};
    for (const auto& c : cases) {
        rig.freeSpace = c.free;
        const auto boxes = rig.ui.Messages().size();
        EXPECT_EQ(wizard->CheckFreeSpace(inventory), c.passes) << c.free;
        EXPECT_EQ(S().needSpaceRed, !c.passes);
        EXPECT_EQ(rig.ui.Messages().size(), boxes + (c.passes ? 0 : 1));
    }
    // No inventory: nothing needed.
    rig.freeSpace = 0;
    EXPECT_TRUE(wizard->CheckFreeSpace(nullptr));
    EXPECT_EQ(S().filesCount, "0 個");
}

TEST_F(Wizard, TooLittleSpaceIsReportedAfterTheScanAndKeepsNextOnThePage) {
    rig.freeSpace = 100;
    Start();
    wizard->NextClick();
    Browse(rig.Old());
    EXPECT_TRUE(Shown("コンバート先の空き容量が十分ではありません。"));
    EXPECT_TRUE(S().needSpaceRed);
    wizard->NextClick();
    EXPECT_EQ(S().page, 2);
    EXPECT_EQ(rig.ui.Messages().size(), 2u);
}

// Room is needed only for what the steps copy: a file outside the data folders (a backup, an
// archive) is counted on the page but needs no room, however large; one in a data folder or
// directly in the old folder does.
TEST_F(Wizard, FreeSpaceCountsOnlyTheFilesTheStepsCopy) {
    const std::uintmax_t large = 64ull << 30;  // sparse: it takes no room on the test's disk
    const struct {
        const char* file;
        bool needed;
    } cases[] = {
        {"backup_2019/B6VnDB_full.bak", false},
        {"Backup_2019/b_jpeg/1/i1010p1.jpg", false},  // a data folder's name below another folder
        {"b_html_old/video.mp4", false},              // a name that only begins like a data folder's
        {"b_mailbox/export.pst", false},
        {"b_jpeg/1/i1010p1.jpg", true},
        {"B_MAIL2/inbox.dat", true},
        {"T_Temp/x.tmp", true},
        {"archive.zip", true},  // directly in the old folder
    };
    rig.freeSpace = 1 << 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = rig.Old() + "/" + c.file;
        rig.folder.write(std::string("old/") + c.file, "");
        std::filesystem::resize_file(path, large);
        const auto boxes = rig.ui.Messages().size();
        Start();
        wizard->NextClick();
        Browse(rig.Old());
        EXPECT_EQ(S().filesCount, "5 個");
        EXPECT_EQ(S().needSpaceRed, c.needed);
        const auto& shown = rig.ui.Messages();
        EXPECT_EQ(std::any_of(shown.begin() + static_cast<long>(boxes), shown.end(),
                              [](const ui::MessageBoxRequest& m) {
                                  return m.text.find("コンバート先の空き容量が十分ではありません。") != std::string::npos;
                              }),
                  c.needed);
        if (!c.needed) {
            EXPECT_EQ(S().needSpace, "1,524 ﾊﾞｲﾄ ( 1.49 KB ) ");
        }
        wizard->NextClick();
        EXPECT_EQ(S().page, c.needed ? 2 : 3);
        wizard->Unload();
        std::filesystem::remove_all(rig.Old() + "/" + std::filesystem::path(c.file).begin()->string());
    }
}

TEST_F(Wizard, SignInRefusesUnknownAndViewOnlyUsers) {
    rig.users->levels = {{{"tanaka", "pw"}, 2}, {{"sato", "ro"}, 4}, {{"admin", "x"}, 9}};
    const struct {
        const char* login;
        const char* password;
        const char* refusal;  // none: passes
    } cases[] = {
        {"  tanaka ", " pw  ", nullptr},
        {"admin", "x", nullptr},
        {"tanaka", "PW", "入力されたログイン名、パスワードのユーザーが見つかりません。"},
        {"sato", "ro", "入力されたログイン名、パスワードのユーザーではこの機能を使用できる権限がありません。"},
        {"", "pw", "ログイン名、パスワードを入力してください。"},
        {"tanaka", "   ", "ログイン名、パスワードを入力してください。"},
    };
    Start();
    wizard->NextClick();
    Browse(rig.Old());
    for (const auto& c : cases) {
        wizard->SelectPage(3);
        wizard->LoginChange(c.login);
        wizard->PasswordChange(c.password);
        const auto boxes = rig.ui.Messages().size();
        wizard->NextClick();
        if (!c.refusal) {
            EXPECT_EQ(S().page, 4) << c.login;
            continue;
        }
        EXPECT_EQ(S().page, 3) << c.login;
        ASSERT_EQ(rig.ui.Messages().size(), boxes + 1) << c.login;
        EXPECT_NE(rig.ui.Messages().back().text.find(c.refusal), std::string::npos) << rig.ui.Messages().back().text;
        EXPECT_EQ(S().login, c.login);
    }
    EXPECT_EQ(rig.users->asked.front(), std::make_pair(std::string("tanaka"), std::string("pw")));
    EXPECT_EQ(rig.users->symbol, "B");
    EXPECT_EQ(rig.users->databasePath, mSettings::CurrentConverter->OldDatabasePath());
    // A refusal empties the password and keeps the login name.
    wizard->SelectPage(3);
    wizard->LoginChange("tanaka");
    wizard->PasswordChange("wrong");
    wizard->PasswordEnter();
    EXPECT_EQ(S().page, 3);
    EXPECT_TRUE(S().password.empty());
    EXPECT_EQ(S().login, "tanaka");
}

TEST_F(Wizard, AnErrorInAPageCheckLeavesNextUsable) {
    rig.users = nullptr;  // a build without a user context
    Start();
    wizard->NextClick();
    Browse(rig.Old());
    wizard->NextClick();
    wizard->LoginChange("tanaka");
    wizard->PasswordChange("pw");
    EXPECT_THROW(wizard->NextClick(), vb::VbError);
    EXPECT_EQ(S().page, 3);
    EXPECT_TRUE(S().next.enabled);
}

TEST_F(Wizard, LoginBoxesDropApostrophesAndBars) {
    Start();
    wizard->LoginChange("o'neil|x' or '1'='1");
    wizard->PasswordChange("|p'a|ss'");
    EXPECT_EQ(S().login, "oneilx or 1=1");
    EXPECT_EQ(S().password, "pass");
}

TEST_F(Wizard, FirstConversionForcesOverwriteUnlessOptionsAreShown) {
    const struct {
        const char* marker;  // line in the new system configuration's Edition section
        bool showOptions;
        bool first;
    } cases[] = {
        {"", false, true},
        {"Version_B7Vn=ok", false, true},
        {"Version_B7Vn=OK", false, false},
        {"", true, true},
        {"Version_B7Vn=OK", true, false},
    };
    for (const auto& c : cases) {
        testutil::WizardRig rig2;
        rig2.applicationType = 0;
        rig2.showOptions = c.showOptions;
        rig2.folder.write("new/B_system/B_syscfg.ini", std::string("[Edition]\r\n") + c.marker + "\r\n");
        testutil::HeadlessWizardView view2;
        cConvertWizard w(view2, rig2.Environment());
        w.Load();
        w.NextClick();
        rig2.ui.QueueFolder(rig2.Old());
        w.OldFolderClick();
        w.SetExclusion(2, true);
        w.NextClick();
        ASSERT_EQ(w.State().page, 4);
        const bool asked = !rig2.ui.Messages().empty() &&
                           rig2.ui.Messages().back().text == "初回コンバートです。強制上書きモードで実行します。";
        const bool hidden = c.first && !c.showOptions;
        EXPECT_EQ(asked, hidden) << c.marker;
        EXPECT_EQ(w.State().overrides.ticked, c.first) << c.marker;
        EXPECT_EQ(w.State().exclusion[2].visible, !hidden) << c.marker;
        EXPECT_EQ(w.State().exclusion[2].ticked, !hidden) << c.marker;
        EXPECT_EQ(w.State().frameHeight, hidden ? 1845 : 2415);
        EXPECT_EQ(w.State().conversion2Top, hidden ? 870 : 1710);
    }
}

TEST_F(Wizard, DataBoxesKeepTheAllBoxInStep) {
    Start();
    for (const auto& box : S().conversion) EXPECT_TRUE(box.ticked);
    wizard->SetConversion(2, false);
    EXPECT_FALSE(S().all.ticked);
    EXPECT_TRUE(S().conversion[0].ticked && S().conversion[1].ticked && S().conversion[3].ticked);
    wizard->SetConversion(2, true);
    EXPECT_TRUE(S().all.ticked);
    wizard->SetExclusion(1, true);
    wizard->SetConversion(1, false);
    for (const auto& box : S().exclusion) EXPECT_FALSE(box.enabled);
    EXPECT_TRUE(S().exclusion[1].ticked);
    wizard->SetAllConversion(false);
    for (const auto& box : S().conversion) EXPECT_FALSE(box.ticked);
    // No data box: page 4 refuses.
    wizard->SelectPage(4);
    wizard->NextClick();
    EXPECT_EQ(S().page, 4);
    EXPECT_EQ(rig.ui.Messages().back().text, "コンバートするデータが選択されていません。");
}

TEST_F(Wizard, SummaryListsTheChosenPartsWithTheirNotes) {
    Start();
    wizard->SetOverrides(true);
    wizard->SetExclusion(0, true);
    EXPECT_EQ(wizard->ConversionSummary(),
              " データコンバート項目\r\n"
              "  1 : マスタデータ (tavikデータベース)\r\n"
              "  2 : システムファイル\r\n"
              "       ※強制上書きする\r\n"
              "       ※Html (画像フォルダ)をコピーしない\r\n"
              "  3 : メールデータ (タビクメーラーデータベース+メールファイル)\r\n"
              "       ※強制上書きする\r\n"
              "  4 : ログファイル\r\n"
              "       ※強制上書きする\r\n");
    // Without system files no exclusion line; the numbers stay consecutive.
    wizard->SetConversion(1, false);
    wizard->SetConversion(0, false);
    wizard->SetOverrides(false);
    EXPECT_EQ(wizard->ConversionSummary(),
              " データコンバート項目\r\n"
              "  1 : メールデータ (タビクメーラーデータベース+メールファイル)\r\n"
              "  2 : ログファイル\r\n");
}

// Outcomes of a run started from page 5.
struct RunCase {
    const char* name;
    bool openSucceeds = true;
    bool isSeries = true;
    const char* failingStep = nullptr;  // a table or folder step answering False
    const char* abortDuring = nullptr;  // the step during which the user confirms the abort
    bool abortAfterConvert = false;     // the abort arrives in the pause after Convert
    int resultType = 0;
    const char* message = nullptr;
    bool closes = true;
    bool compacts = true;  // Compact did its work (after an abort it answers at once)
};

class Run : public Wizard, public ::testing::WithParamInterface<RunCase> {};

TEST_P(Run, EndsOnTheResultPage) {
    const RunCase& c = GetParam();
    auto& script = rig.Script();
    script.openSucceeds = c.openSucceeds;
    script.isSeries = c.isSeries;
    if (c.failingStep) script.failing.insert(c.failingStep);
    auto confirmAbort = [&] {
        rig.ui.QueueAnswer(ui::Answer::Yes);
        view.progress->Process().AbortClick();
    };
    if (c.abortDuring) script.during[c.abortDuring] = confirmAbort;
    ToOptions();
    bool convertDone = false;
    rig.onWait = [&] {
        if (c.abortAfterConvert && !convertDone &&
            std::find(script.journal.begin(), script.journal.end(), "folder:log") != script.journal.end()) {
            convertDone = true;
            confirmAbort();
        }
    };
    wizard->NextClick();
    wizard->NextClick();
    ASSERT_EQ(S().page, 6) << ::testing::PrintToString(Texts(rig.ui));
    EXPECT_EQ(wizard->ResultType(), c.resultType);
    const auto has = [&](const char* entry) {
        return std::find(script.journal.begin(), script.journal.end(), entry) != script.journal.end();
    };
    EXPECT_EQ(has("CloseDb"), c.closes);
    EXPECT_EQ(has("Compact"), c.compacts);
    if (c.message)
        EXPECT_EQ(rig.ui.Messages().back().text, c.message);
    else
        EXPECT_EQ(rig.ui.Messages().back().text, "データコンバートを開始します。\r\nよろしいですか？");
    EXPECT_EQ(S().previous.visible, c.resultType != 0);
    EXPECT_EQ(S().resultVisible, c.resultType != 1);
    EXPECT_EQ(S().resultColor, c.resultType == 0 ? 0xFF0000u : c.resultType == 1 ? 0x80000008u : 255u);
    // The window is gone, the converter still holds the progress object and must not reach it.
    EXPECT_EQ(view.progress, nullptr);
    EXPECT_EQ(view.busy.back(), false);
    mSettings::CurrentConverter.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, Run,
    ::testing::Values(
        RunCase{.name = "completed"},
        // The connections close what they opened themselves.
        RunCase{.name = "openFails", .openSucceeds = false, .resultType = 2, .message = "データベースが開けません。",
                .compacts = false},
        RunCase{.name = "checkFails", .isSeries = false, .resultType = 2, .message = "データベースバージョンが違います。",
                .compacts = false},
        RunCase{.name = "convertFails", .failingStep = "B_物件", .resultType = 2,
                .message = "データコンバートでエラーが発生したため中止しました。", .compacts = false},
        RunCase{.name = "aborted", .abortDuring = "B_物件", .resultType = 1, .message = "データコンバートを中止しますか？",
                .compacts = false},
        RunCase{.name = "abortAfterConvert", .abortAfterConvert = true, .resultType = 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wizard, RunHandsTheChoicesToTheConverter) {
    ToOptions();
    wizard->SetAllConversion(false);
    wizard->SetConversion(3, true);
    wizard->NextClick();
    rig.ui.QueueAnswer(ui::Answer::Cancel);
    wizard->NextClick();
    EXPECT_EQ(S().page, 5);  // the start question answered Cancel
    EXPECT_EQ(view.progressWindows, 0);
    wizard->NextClick();
    ASSERT_EQ(S().page, 6);
    const auto& journal = rig.Script().journal;
    EXPECT_NE(std::find(journal.begin(), journal.end(), "folder:log"), journal.end());
    for (const auto& entry : journal) EXPECT_NE(entry.rfind("table:", 0), 0u) << entry;
    EXPECT_EQ(rig.waits, 4);
}

TEST_F(Wizard, ProcessedFileListIsWrittenBesideTheProgramOrReportedMissing) {
    ToOptions();
    wizard->SelectPage(6);
    wizard->OutLogClick();
    EXPECT_EQ(rig.ui.Messages().back().text, "処理したファイルはありません。");
    EXPECT_TRUE(rig.opened.empty());
    EXPECT_TRUE(S().outLog.enabled);
}

TEST_F(Wizard, CloseIsAskedAndRefusedWhileWorkRuns) {
    Start();
    rig.ui.QueueAnswer(ui::Answer::Cancel);
    EXPECT_FALSE(wizard->QueryClose(true));
    EXPECT_TRUE(wizard->QueryClose(false));
    // Unanswered, the question keeps the wizard: its default is not to quit.
    EXPECT_FALSE(wizard->CancelClick());
    EXPECT_EQ(rig.ui.Messages().back().defaultButton, 2);
    rig.ui.QueueAnswer(ui::Answer::Ok);
    EXPECT_TRUE(wizard->CancelClick());
    // During a scan the close asks nothing and is refused.
    wizard->NextClick();
    bool refused = false;
    rig.ui.OnPump([&] {
        if (view.scanning && !refused) refused = !wizard->QueryClose(true) && !wizard->QueryClose(false);
    });
    const auto boxes = rig.ui.Messages().size();
    Browse(rig.Old());
    EXPECT_TRUE(refused);
    EXPECT_EQ(rig.ui.Messages().size(), boxes);
}

TEST_F(Wizard, UnloadRemembersTheFolderOfTheDialog) {
    Start();
    EXPECT_EQ(rig.ui.FolderDialogs().size(), 0u);
    wizard->NextClick();
    Browse(rig.Old());
    wizard->Unload();
    EXPECT_EQ(mSettings::CurrentConverter, nullptr);
    const std::string ini = testutil::TempFolder::read(rig.Program() + "/conv.ini");
    EXPECT_NE(ini.find("[ConveterSettings]\r\nFolderHistory=" + rig.Old()), std::string::npos) << ini;
    // The next start begins the browse there.
    testutil::HeadlessWizardView view2;
    cConvertWizard again(view2, rig.Environment());
    again.Load();
    again.SelectPage(2);
    rig.ui.QueueFolder(std::nullopt);
    again.OldFolderClick();
    EXPECT_EQ(rig.ui.FolderDialogs().back().start, rig.Old());
}

}  // namespace
