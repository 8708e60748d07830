// The walk of an old installation into the file inventory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "common/AsUnprivilegedUser.h"
#include "common/TempFolder.h"
#include "platform/ui/FakeUserInterface.h"
#include "support/cFastAddStringEx.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cSkippedEntries.h"
#include "support/cSubItems.h"
#include "ui/cSourceScan.h"

namespace {

// Keeps every call the scan makes on its view, in order, so a test can check the messages shown,
// each percentage given to the bar and the descriptions.
struct RecordingScanView : ISourceScanView {
    std::vector<std::string> messages, descriptions;
    std::vector<int> progress;
    void ShowMessage(const std::string& t) override { messages.push_back(t); }
    void ShowProgress(int p) override { progress.push_back(p); }
    void ShowDescription(const std::string& t) override { descriptions.push_back(t); }
};

// Groups as paths below the root ("" for the root), each with its files' names and sizes.
std::vector<std::string> Listing(const cGroupItems& inventory, const std::string& root) {
    std::vector<std::string> out;
    for (const auto& g : inventory) {
        // Cuts the root's length off the group's path, so the root itself gives ":" and a group
        // such as root + "/b_db" gives "/b_db:".
        out.push_back(g->Name().substr(root.size()) + ":");
        // File names are full paths, so cutting the group's path and one separator leaves the bare
        // name, e.g. root + "/b_db/B6VnDB.mdb" gives "B6VnDB.mdb". The size is stored as a
        // currency value and divided by its scale to give whole bytes.
        for (const auto& f : *g->cSubItems())
            out.back() += " " + f->Name().substr(g->Name().size() + 1) + "=" +
                          std::to_string(f->Value().toCurrency().scaled / vb::Currency::Scale);
    }
    return out;
}

// Gives everyone every right on a folder and all in it.
void OpenToEveryone(const std::string& folder) {
    namespace fs = std::filesystem;
    // The folder is opened first so the iterator can enter it. fs::permissions follows links by
    // default, so links are passed over to leave their targets as they are.
    fs::permissions(folder, fs::perms::all);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::all);
}

// Each test gets its own temporary folder, fake user interface and recording view. The shared
// logger writes into that folder at level 0, so Log() returns every line the scan wrote.
class SourceScan : public ::testing::Test {
protected:
    void SetUp() override {
        auto& log = cLogger2::Instance();
        log.OutputPath(folder / "scan.log");
        log.AllowOutput(true);
        log.OutputLevel(0);
    }
    // The logger is one instance for the whole process, so its output is switched off before the
    // folder it writes into goes away.
    void TearDown() override { cLogger2::Instance().AllowOutput(false); }
    std::string Log() const { return testutil::TempFolder::read(folder / "scan.log"); }

    testutil::TempFolder folder;
    ui::FakeUserInterface ui;
    RecordingScanView view;
};

// Every folder, whatever its name: the data folders and the others, which hold files the settings
// steps look for anywhere and which the folder page counts.
TEST_F(SourceScan, TakesEveryFolderDepthFirst) {
    // The root's name holds characters that mean something in a pattern.
    const std::string root = folder / "Old (v6)+.x";
    // Each file has its own size so the listing shows that sizes are kept per file; old.mdb has
    // zero bytes to show that an empty file is still listed.
    const std::pair<const char*, std::size_t> files[] = {
        {"B6.exe", 10},
        {"B_DB/B6VnDB.mdb", 200},
        {"B_DB/old.mdb", 0},
        {"docs/manual.txt", 7},
        {"docs/b_html/stray.html", 5},
        {"b_html/kaiin/1/top.html", 30},
        {"dbx/a.dat", 3},
        {"mail12/m.eml", 4},
        {"archive/db/x.mdb", 9},
        {"T_Temp/t.tmp", 1},
        {"html_backup/p.jpg", 2},
        {"user/SearchFormState.xml", 11},
    };
    for (const auto& [name, size] : files) folder.write("Old (v6)+.x/" + std::string(name), std::string(size, 'x'));
    // b_icon holds nothing, which checks that an empty folder still becomes a group.
    std::filesystem::create_directories(root + "/b_icon");
    // The order is depth first, with siblings sorted without regard to case. /B_DB comes before
    // /b_html, and /docs/b_html comes straight after /docs and before /html_backup.
    const std::vector<std::string> expected = {
        ": B6.exe=10",
        "/archive:",
        "/archive/db: x.mdb=9",
        "/B_DB: B6VnDB.mdb=200 old.mdb=0",
        "/b_html:",
        "/b_html/kaiin:",
        "/b_html/kaiin/1: top.html=30",
        "/b_icon:",
        "/dbx: a.dat=3",
        "/docs: manual.txt=7",
        "/docs/b_html: stray.html=5",
        "/html_backup: p.jpg=2",
        "/mail12: m.eml=4",
        "/T_Temp: t.tmp=1",
        "/user: SearchFormState.xml=11",
    };
    cSourceScan scan(&view);
    std::shared_ptr<cGroupItems> inventory;
    ASSERT_TRUE(scan.SearchFolders(root, inventory));
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(Listing(*inventory, root), expected);
    const std::string log = Log();
    // No entry at all was skipped in this tree.
    EXPECT_EQ(log.find("はスキップしました"), std::string::npos) << log;
    EXPECT_NE(log.find("SearchFolders->"), std::string::npos);
    // Every byte of the tree is listed: the bar reaches its end.
    ASSERT_FALSE(view.progress.empty());
    EXPECT_EQ(view.progress.back(), 100);
    EXPECT_NE(view.messages.front().find("のファイル情報を取得してます。"), std::string::npos);
}

TEST_F(SourceScan, ReplacesTheCallersInventoryAndAcceptsATrailingSeparator) {
    folder.write("old/b_db/B6VnDB.mdb", "db");
    auto former = std::make_shared<cGroupItems>();
    // A leftover group stands in the caller's inventory to show that the scan doesn't add to it.
    former->Add("", "/elsewhere");
    auto inventory = former;
    cSourceScan scan;
    ASSERT_TRUE(scan.SearchFolders(folder / "old/", inventory));
    // The object the caller held is emptied and the pointer is given a new inventory. The root
    // still shows as ":" even though it holds no files.
    EXPECT_EQ(former->Count(), 0);
    EXPECT_NE(inventory, former);
    EXPECT_EQ(Listing(*inventory, folder / "old"), (std::vector<std::string>{":", "/b_db: B6VnDB.mdb=2"}));
}

TEST_F(SourceScan, FollowsNoLinkAndEndsOnALoop) {
    folder.write("old/b_db/B6VnDB.mdb", "db");
    folder.write("outside/secret.txt", "s");
    // There are four links: a folder link that loops back to the root, a folder link standing
    // where a data folder would be, a file link, and a folder link in an ordinary folder. None of
    // them is listed, and b_html is missing altogether. All four count, whether they point to a
    // file or a folder.
    std::filesystem::create_directory_symlink(folder / "old", folder / "old/b_db/loop");
    std::filesystem::create_directory_symlink(folder / "outside", folder / "old/b_html");
    std::filesystem::create_symlink(folder / "outside/secret.txt", folder / "old/b_db/link.txt");
    folder.write("old/docs/readme.txt", "r");
    std::filesystem::create_directory_symlink(folder / "outside", folder / "old/docs/manual");  // not a data folder
    cSourceScan scan;
    std::shared_ptr<cGroupItems> inventory;
    ASSERT_TRUE(scan.SearchFolders(folder / "old", inventory));
    EXPECT_EQ(Listing(*inventory, folder / "old"),
              (std::vector<std::string>{":", "/b_db: B6VnDB.mdb=2", "/docs: readme.txt=1"}));
    // What the links hold is not converted: the user is told how many were passed over.
    EXPECT_EQ(scan.SkippedLinks(), 4);
    // One message gives the total instead of one message for each link.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.Messages()[0].text.find("シンボリックリンクが 4 個ありました。"), std::string::npos);
    EXPECT_NE(Log().find("old/b_db/loop はたどらない"), std::string::npos);
}

TEST_F(SourceScan, RecordsPipesAndTooDeepFoldersForTheReportAndListsTheRest) {
    using Kind = cSkippedEntries::Kind;
    // An entry is left over from an earlier run. Count(Special) expects 2, the two pipes, so the
    // scan starts the run's record afresh.
    cSkippedEntries::Run().Add(Kind::Special, "/from/an/earlier/scan");
    folder.write("old/b_db/B6VnDB.mdb", "db");
    ASSERT_EQ(::mkfifo((folder / "old/b_db/fifo.ini").c_str(), 0644), 0);
    folder.write("old/docs/x.txt", "x");
    ASSERT_EQ(::mkfifo((folder / "old/docs/fifo").c_str(), 0644), 0);  // not a data folder
    // b_html is one below the root: d63 is the deepest folder read, d64 the first left out.
    std::string deep = "old/b_html";
    for (int i = 1; i <= 66; ++i) {
        deep += "/d" + std::to_string(i);
        if (i == 63 || i == 64) folder.write(deep + "/at" + std::to_string(i) + ".htm", "h");
    }
    // The chain of folders goes on to d66. Only d64 is recorded as too deep, because the walk
    // never enters it and so never sees d65 or d66.
    std::filesystem::create_directories(folder / deep);
    cSourceScan scan;
    std::shared_ptr<cGroupItems> inventory;
    ASSERT_TRUE(scan.SearchFolders(folder / "old", inventory));
    std::string listed;
    for (const auto& g : *inventory)
        for (const auto& f : *g->cSubItems()) listed += f->Name() + "\n";
    EXPECT_NE(listed.find("/d63/at63.htm"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("at64.htm"), std::string::npos) << listed;
    EXPECT_NE(listed.find("/old/docs/x.txt"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("fifo"), std::string::npos) << listed;
    const auto& skipped = cSkippedEntries::Run();
    EXPECT_EQ(skipped.Count(Kind::Special), 2u);
    EXPECT_EQ(skipped.Count(Kind::TooDeep), 1u);
    cFastAddStringEx report;
    skipped.AppendTo(report);
    EXPECT_NE(report.Text().find("/old/b_db/fifo.ini\r\n"), std::string::npos) << report.Text();
    EXPECT_NE(report.Text().find("/old/docs/fifo\r\n"), std::string::npos) << report.Text();
    // Each line of the report ends in CR LF.
    EXPECT_NE(report.Text().find("/d63/d64\r\n"), std::string::npos) << report.Text();
    EXPECT_NE(Log().find("は階層が深すぎるため、スキップしました"), std::string::npos);
    // The record is shared by the whole process, so it is cleared to keep it out of later tests.
    cSkippedEntries::Run().Clear();
}

// The only file has zero bytes, so the total is zero, and the bar still gets exactly one value:
// 100.
TEST_F(SourceScan, EmptyTreeEndsWithAFullBar) {
    folder.write("old/b_db/empty.mdb", "");
    cSourceScan scan(&view);
    std::shared_ptr<cGroupItems> inventory;
    ASSERT_TRUE(scan.SearchFolders(folder / "old", inventory));
    EXPECT_EQ(view.progress, (std::vector<int>{100}));
}

TEST_F(SourceScan, UnreadableSubfolderIsReportedAndLeftOut) {
    if (testutil::RanAgainForUnprivilegedUser()) return;
    folder.write("old/b_db/B6VnDB.mdb", "db");
    folder.write("old/b_html/locked/p.jpg", "jpg");
    folder.write("old/b_html/locked/deeper/q.jpg", "jpg");
    folder.write("old/b_jpeg/q.jpg", "jpeg");
    // The log file is made now so that, once OpenToEveryone has run, the unprivileged user can
    // write to it.
    folder.write("scan.log", "");
    OpenToEveryone(folder.path());
    // With no rights the folder can't be listed. It still shows as an empty group, while deeper
    // and its file never appear and aren't counted, since the walk can't reach them.
    std::filesystem::permissions(folder / "old/b_html/locked", std::filesystem::perms::none);
    testutil::AsUnprivilegedUser([&] {
        cSourceScan scan;
        std::shared_ptr<cGroupItems> inventory;
        // A folder that can't be read doesn't make the scan fail; it is counted and reported once.
        EXPECT_TRUE(scan.SearchFolders(folder / "old", inventory));
        EXPECT_EQ(scan.UnreadableFolders(), 1);
        ASSERT_NE(inventory, nullptr);
        EXPECT_EQ(Listing(*inventory, folder / "old"),
                  (std::vector<std::string>{":", "/b_db: B6VnDB.mdb=2", "/b_html:", "/b_html/locked:", "/b_jpeg: q.jpg=4"}));
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_NE(ui.Messages()[0].text.find("読み取れないフォルダが 1 個"), std::string::npos);
        EXPECT_NE(Log().find("locked を読み取れないため"), std::string::npos);
    });
}

TEST_F(SourceScan, AbortAsksOnceAndDropsTheInventory) {
    folder.write("old/b_db/a.mdb", "a");
    folder.write("old/b_db/b.mdb", "b");
    folder.write("old/b_html/c.html", "c");
    cSourceScan scan(&view);
    int pumps = 0;
    // On the second pump, No keeps the scan going and Yes stops it. The third click asks nothing,
    // so exactly two questions reach the user.
    ui.OnPump([&] {
        // No to the first question, Yes to the second; a third click asks nothing.
        if (++pumps == 2) {
            ui.QueueAnswer(ui::Answer::No);
            scan.AbortClick();
            ui.QueueAnswer(ui::Answer::Yes);
            scan.AbortClick();
            scan.AbortClick();
            EXPECT_TRUE(scan.QueryClose());
        }
    });
    std::shared_ptr<cGroupItems> inventory;
    // A scan that was stopped returns false and leaves the caller's pointer null rather than
    // handing back a partial inventory.
    EXPECT_FALSE(scan.SearchFolders(folder / "old", inventory));
    EXPECT_EQ(inventory, nullptr);
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text, "ファイル取得中です。\r\n中止してもよろしいですか？");
    EXPECT_EQ(ui.Messages()[0].title, "ファイル取得");
    EXPECT_NE(Log().find("SearchFolders->"), std::string::npos);
}

TEST_F(SourceScan, TheCountOfFilesFoundGrowsWhileAFolderIsStillBeingRead) {
    folder.write("old/b_db/B6VnDB.mdb", "db");
    // One folder of many pictures, named as cameras and people name them.
    for (int i = 0; i < 1100; ++i) {
        // The names mix cases, extensions and a non-ASCII name with a space. There are 1,100 of
        // them, plus B6VnDB.mdb, for 1,101 files in all.
        const std::string name = i % 3 == 0 ? "IMG_" + std::to_string(4000 + i) + ".JPG"
                                 : i % 3 == 1 ? "img_" + std::to_string(i) + ".jpeg"
                                              : "写真 " + std::to_string(i) + ".jpg";
        folder.write("old/b_jpeg/1/" + name, std::string(i % 7, 'x'));
    }
    struct Seen : RecordingScanView {
        std::vector<long> counts;  // the counts shown before the bar first moved
        void ShowDescription(const std::string& t) override {
            RecordingScanView::ShowDescription(t);
            const std::string head = "ファイル情報を取得しています。（", tail = " 個）";
            // Only descriptions shown before the first progress value are kept. The text must
            // begin with head (rfind at position 0) and end with tail.
            if (!progress.empty() || t.rfind(head, 0) != 0 || !t.ends_with(tail)) return;
            std::string digits = t.substr(head.size(), t.size() - head.size() - tail.size());
            // The thousands separators are taken out before parsing, so "1,050" becomes 1050.
            std::erase(digits, ',');
            counts.push_back(std::stol(digits));
        }
    } seen;
    int pumps = 0, pumpsAtFirstCount = -1;
    ui.OnPump([&] {
        ++pumps;
        // Notes the pump on which the first count was seen, so that later pumps can be set against
        // later counts.
        if (pumpsAtFirstCount < 0 && !seen.counts.empty()) pumpsAtFirstCount = pumps;
    });
    cSourceScan scan(&seen);
    std::shared_ptr<cGroupItems> inventory;
    ASSERT_TRUE(scan.SearchFolders(folder / "old", inventory));

    ASSERT_FALSE(seen.counts.empty());
    EXPECT_TRUE(std::is_sorted(seen.counts.begin(), seen.counts.end()));
    // Counts between the folder before it (1 file) and its end (1,101) were shown while the
    // big folder was read, each after the window had its turn.
    const auto midway = std::count_if(seen.counts.begin(), seen.counts.end(), [](long c) { return c > 1 && c < 1101; });
    EXPECT_GE(midway, 3);
    // There was at least one pump for each midway count, so the window got its turn between
    // updates.
    EXPECT_GE(pumps - pumpsAtFirstCount, midway);
    // A count of 1,000 or more appears with a comma, e.g. "（1,050".
    EXPECT_TRUE(std::any_of(seen.descriptions.begin(), seen.descriptions.end(),
                            [](const std::string& d) { return d.find("（1,0") != std::string::npos; }))
        << "thousands are separated";
}

TEST_F(SourceScan, MissingRootShowsTheErrorAndFails) {
    cSourceScan scan;
    std::shared_ptr<cGroupItems> inventory;
    EXPECT_FALSE(scan.SearchFolders(folder / "nowhere", inventory));
    ASSERT_EQ(ui.Messages().size(), 1u);
    // A missing root gives error 76. The message starts with the number and then the description,
    // and it is shown with the critical icon.
    EXPECT_EQ(ui.Messages()[0].text.rfind("【Err.Number】76\r\n【Err.Description】", 0), 0u) << ui.Messages()[0].text;
    EXPECT_EQ(ui.Messages()[0].icon, ui::Icon::Critical);
    EXPECT_NE(Log().find("[fSearchProcess.SearchFolders]"), std::string::npos);
    // The error is logged under the procedure's name, and the "SearchFolders->" line seen in the
    // finished and stopped runs is not written.
    EXPECT_EQ(Log().find("SearchFolders->"), std::string::npos);
}

}  // namespace
