/*
 * Tests cB7VnConverterEx over the fake services. Each test scripts answers, hooks and failures in
 * the shared ConversionScript and drives the wizard's OpenDb, Check, Backup and Convert through
 * Run. It then reads the call journal, the progress bar's fill levels, the log file and the report
 * text. The fixture gives each test its own folder with old and new database files of known sizes,
 * points the log there and clears the report, so totals and log lines belong to that test alone.
 * Hooks registered for a table or folder key run inside the step, which is how tests abort, raise
 * errors or record processed files at a chosen point of the run.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "framework/cB7VnConverterEx.h"
#include "framework/cProcessProgress.h"
#include "framework/mProcessedFiles.h"
#include "common/ReportBreakdown.h"
#include "framework/FakeConversionServices.h"
#include "platform/ui/FakeUserInterface.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"
#include "support/cGroupItems.h"
#include "support/cSkippedEntries.h"
#include "support/cLogger2.h"
#include "support/cSubItems.h"

namespace {

namespace fs = std::filesystem;

// Progress panel that keeps every caption, colour and fill level it is given, in order, so a test
// can read the last one or count the calls.
struct Bar : IProgressPanel {
    std::vector<double> levels;
    std::vector<std::string> captions;
    std::vector<std::uint32_t> colors;
    void SetCaption(const std::string& t) override { captions.push_back(t); }
    void SetForeColor(std::uint32_t c) override { colors.push_back(c); }
    void SetFillLevel(double p) override { levels.push_back(p); }
};

// Reads the whole file as bytes; a file that cannot be opened gives empty text.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool Contains(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// One converter of this build over fake cores, with its log and report in a temporary folder.
class Orchestrator : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name makes the folder differ between tests. remove_all clears whatever an
        // earlier run of the same test left behind.
        root = fs::temp_directory_path() / ("fw-orch-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "new" / "B_db");
        fs::create_directories(root / "old" / "B_db");
        // The main database's 3000 bytes are what the totals count for it in the tests below.
        WriteFile(root / "new" / "B_db" / "B7VnDB.mdb", 3000);
        WriteFile(root / "old" / "B_db" / "B6VnDB.mdb", 1000);
        WriteFile(root / "new" / "B_db" / "B7VnMailDB.mdb", 200);
        WriteFile(root / "old" / "B_db" / "B6VnMailDB.mdb", 100);

        // Logging goes to a file in the test folder at every level, and the report text is
        // emptied, because both are singletons that outlive a single test.
        auto& log = cLogger2::Instance();
        log.OutputPath((root / "conv.log").string());
        log.AllowOutput(true);
        log.OutputLevel(0);
        cFastAddStringEx::Report().Text("");

        services = std::make_shared<FakeConversionServices>();
        // The fixture keeps its own shared pointer to the services, so it can still reach the
        // script and the last file core.
        conv = std::make_unique<cB7VnConverterEx>((root / "new").string(), services);
        progress = std::make_shared<cProcessProgress>();
        progress->PrimaryMessage(&message);
        progress->PrimaryProgress(&bar);
        conv->ProcessProgress(progress);
        conv->ApplicationType(1);
        conv->OldApplicationPath((root / "old").string());
        conv->Abort(false);
        // Cleared so that the journal holds only the calls the test itself causes.
        services->script.journal.clear();
    }

    void TearDown() override {
        // Output is turned off before the folder holding the log file is removed.
        cLogger2::Instance().AllowOutput(false);
        conv.reset();
        fs::remove_all(root);
    }

    static void WriteFile(const fs::path& p, std::size_t size) { std::ofstream(p, std::ios::binary) << std::string(size, 'x'); }

    // The steps of a wizard run up to Convert.
    bool Run(const std::string& flags) {
        // Each step is skipped once a step before it fails, so a false answer does not tell which
        // step refused.
        if (!conv->OpenDb() || !conv->Check() || !conv->Backup()) return false;
        return conv->Convert(flags);
    }

    // Messages of the log, without time stamps and level tags.
    std::vector<std::string> LogMessages() const {
        std::vector<std::string> out;
        for (auto line : vb::Split(ReadAll(root / "conv.log"), "\r\n")) {
            // A line longer than 19 characters whose fifth character is '/' is taken to start with
            // a 19-character stamp and is cut there. The level tag is then removed only when the
            // line starts with it.
            if (line.size() > 19 && line[4] == '/') line = line.substr(19);
            for (const char* tag : {"【DEBUG】", "【INFO】", "【WARN】"})
                if (line.rfind(tag, 0) == 0) line = line.substr(std::string(tag).size());
            out.push_back(line);
        }
        return out;
    }
    int LinesStartingWith(const std::string& prefix) const {
        const auto lines = LogMessages();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // Journal entries that start with prefix, with the prefix cut off, in call order.
    std::vector<std::string> Journal(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : services->script.journal)
            if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size()));
        return out;
    }
    int Steps() const { return static_cast<int>(bar.levels.size()) - 1; }  // BeginPrimary sets 0 once
    std::string Report() const { return cFastAddStringEx::Report().Text(); }

    fs::path root;
    std::shared_ptr<FakeConversionServices> services;
    std::unique_ptr<cB7VnConverterEx> conv;
    std::shared_ptr<cProcessProgress> progress;
    Bar message, bar;
};

// With mask "1111" every part runs: 78 table steps and 22 folder steps, and the bar takes exactly
// 100 steps past its initial 0.
TEST_F(Orchestrator, FullRunCallsEveryConverterInListOrder) {
    ASSERT_TRUE(Run("1111"));
    EXPECT_EQ(Steps(), 100);
    EXPECT_EQ(bar.levels.back(), 100);
    conv->CloseDb();
    ASSERT_TRUE(conv->Compact());

    const auto tables = Journal("table:");
    ASSERT_EQ(tables.size(), 78u);  // 79 entries, one without converter
    EXPECT_EQ(tables.front(), "共通定義マスタ");
    EXPECT_EQ(tables[46], "郵便番号");
    EXPECT_EQ(tables[47], "郵便番号_顧客");
    EXPECT_EQ(tables[71], "お勧め一覧");
    EXPECT_EQ(tables[72], "メールアカウントマスタ");
    EXPECT_EQ(tables.back(), "DL禁止マスタ");
    EXPECT_EQ(Journal("folder:"),
              (std::vector<std::string>{"system", "draw(0)", "html(0)", "icon", "plan", "output", "reins", "agent", "jpeg(0)",
                                        "temp(0)", "placement", "adv", "sns", "plugin", "db", "dyn(0)", "inquiry",
                                        "filemanager", "custfilemanager", "zipup", "mail", "log"}));
    const auto& j = services->script.journal;
    EXPECT_EQ(j.front(), "OpenDb");
    EXPECT_EQ(j[1], "Backup");
    // The fixes follow the master tables, before the system files.
    const auto fix = std::find(j.begin(), j.end(), "fix:緯度経度");
    ASSERT_NE(fix, j.end());
    EXPECT_EQ(*(fix - 1), "table:お勧め一覧");
    EXPECT_EQ(*(fix + 1), "fix:画像マスタ");
    EXPECT_EQ(*(fix + 2), "folder:system");
    // CloseDb comes before Compact and openHandles ends at zero, so the fake journalled a plain
    // "Compact" rather than the open-database variant.
    EXPECT_EQ(j[j.size() - 2], "CloseDb");
    EXPECT_EQ(j.back(), "Compact");
    EXPECT_EQ(message.captions.back(), "データベースを最適化してます...");
    EXPECT_EQ(message.colors.back(), OleColor::WindowText);
    EXPECT_EQ(services->script.openHandles, 0);
}

// From the cases, the first digit chooses 72 table steps, the second 20 folder steps, the third
// the mail part with 6 tables and one folder (7), and the fourth one folder. That gives 72 + 20 +
// 7 + 1 = 100 steps, 72 + 6 = 78 tables and 20 + 1 + 1 = 22 folders. A fifth digit adds nothing,
// any character other than '1' counts as off ("x1" acts like "01"), and an empty mask runs
// nothing.
TEST_F(Orchestrator, MaskChoosesThePartsAndTheirWeights) {
    struct Case {
        const char* flags;
        int max;
        std::size_t tables, folders;
    } cases[] = {
        {"0000", 0, 0, 0}, {"1", 72, 72, 0}, {"0001", 1, 0, 1}, {"01", 20, 0, 20},
        {"0010", 7, 6, 1}, {"11111", 100, 78, 22}, {"x1", 20, 0, 20}, {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        cFastAddStringEx::Report().Text("");
        services->script.journal.clear();
        ASSERT_TRUE(Run(c.flags));
        EXPECT_EQ(progress->PrimaryMax(), c.max);
        EXPECT_EQ(Journal("table:").size(), c.tables);
        EXPECT_EQ(Journal("folder:").size(), c.folders);
        // Closed at the end of each case so that the next case's Run can open again.
        conv->CloseDb();
    }
}

// A run with nothing chosen still reports its time and totals of zero files and zero bytes.
TEST_F(Orchestrator, EmptyMaskWritesZeroTotals) {
    ASSERT_TRUE(Run("0000"));
    EXPECT_NE(Report().find("処理時間は "), std::string::npos);
    EXPECT_NE(Report().find("0 個のファイルを処理しました。\r\n処理したファイル容量は 0 byte ( 0 ﾊﾞｲﾄ ) です。\r\n"),
              std::string::npos);
}

// Type 0 leaves 69 of the 72 steps of the main part. The tables it skips are neither called,
// counted nor logged with a time, while the part's own timing line is still written once.
TEST_F(Orchestrator, StandaloneTypeSkipsTheMultiShopTablesWithoutSteps) {
    conv->ApplicationType(0);
    ASSERT_TRUE(Run("1"));
    EXPECT_EQ(Steps(), 69);
    EXPECT_FALSE(Contains(Journal("table:"), "VPNマスタ"));
    EXPECT_EQ(LinesStartingWith("MasterToConvert.VPN"), 0);
    EXPECT_EQ(LinesStartingWith("MasterToConvert.シナリオ区分マスタ"), 0);
    EXPECT_EQ(LinesStartingWith("MasterToConvert.B_物件 の処理時間："), 1);
    EXPECT_EQ(LinesStartingWith("MasterToConvert の処理時間："), 1);
}

// Edition code 1 removes the six folder steps named below from the 20 of the second digit, giving
// 14, and their timing lines are missing from the log. The log folder belongs to the fourth digit,
// which is off here.
TEST_F(Orchestrator, OlderEditionCodeSkipsTheSixNewerFolders) {
    conv->ConvertEdition(1);
    ASSERT_TRUE(Run("01"));
    EXPECT_EQ(Steps(), 14);
    for (const char* f : {"placement", "adv", "sns", "plugin", "db", "dyn"}) {
        EXPECT_EQ(LinesStartingWith(std::string("SystemToConvert.") + f + " "), 0) << f;
    }
    EXPECT_EQ(LinesStartingWith("SystemToConvert.log"), 0);
}

// Each exclusion reaches only its own folder step as "(1)", and the others get "(0)". The display
// name handed to the file core is checked as well.
TEST_F(Orchestrator, ExclusionsReachTheirFolderSteps) {
    conv->ExclusionDraw(true);
    conv->ExclusionTemp(true);
    ASSERT_TRUE(Run("01"));
    const auto folders = Journal("folder:");
    EXPECT_TRUE(Contains(folders, "draw(1)"));
    EXPECT_TRUE(Contains(folders, "html(0)"));
    EXPECT_TRUE(Contains(folders, "jpeg(0)"));
    EXPECT_TRUE(Contains(folders, "temp(1)"));
    EXPECT_TRUE(Contains(folders, "dyn(0)"));
    EXPECT_EQ(services->script.applicationName, "＠tavik-vornel(Tessaran売買版)");
}

// An application type other than 0 and 1 hands the file core the same display name as type 1 does.
TEST_F(Orchestrator, UnknownApplicationTypeKeepsTheDisplayName) {
    conv->ApplicationType(2);
    ASSERT_TRUE(Run("01"));
    EXPECT_EQ(services->script.applicationName, "＠tavik-vornel(Tessaran売買版)");
}

// Mask "0010" runs only the mail part: its six tables in order, only the mail databases handed to
// the core, and one new file recorded, which is the new mail database.
TEST_F(Orchestrator, MailPartUsesTheMailDatabases) {
    ASSERT_TRUE(Run("0010"));
    EXPECT_EQ(Journal("table:"), (std::vector<std::string>{"メールアカウントマスタ", "メールフォルダ", "メッセージIDマスタ",
                                                           "仕訳マスタ", "迷惑メールマスタ", "DL禁止マスタ"}));
    EXPECT_EQ(services->script.inputsOfDbCore,
              (std::vector<std::string>{"OldMailDatabase", "NewMailDatabase", "ProcessProgress", "ConvertEdition"}));
    const auto files = conv->Common().ProcessedNewFiles();
    ASSERT_EQ(files->Items().Count(), 1);
    EXPECT_EQ((*files->Items().begin())->cSubItems()->Item(1)->Name(), conv->NewMailDatabasePath());
}

// An abort raised inside the tenth table stops further converter calls, yet the progress counts
// all 79 entries and later tables still log their timing lines. The two fixes still run, both
// cores get the abort, no folder step runs and no totals are written, while the main database is
// still recorded as processed.
TEST_F(Orchestrator, AbortDuringATableCountsTheRestAndStillRunsTheFixes) {
    services->script.during["検索条件マスタ"] = [this] { conv->Abort(true); };
    ASSERT_TRUE(Run("1111"));
    const auto tables = Journal("table:");
    ASSERT_EQ(tables.size(), 10u);
    EXPECT_EQ(tables.back(), "検索条件マスタ");
    EXPECT_EQ(Steps(), 79);  // every entry counted, also those without converter
    EXPECT_EQ(LinesStartingWith("MasterToConvert.シナリオ区分マスタ の処理時間："), 1);
    EXPECT_EQ(LinesStartingWith("MasterToConvert.DL禁止マスタ の処理時間："), 1);
    EXPECT_TRUE(Contains(services->script.journal, "fix:緯度経度"));
    EXPECT_TRUE(Contains(services->script.journal, "fix:画像マスタ"));
    EXPECT_TRUE(Contains(services->script.journal, "core abort"));
    EXPECT_TRUE(Contains(services->script.journal, "files abort"));
    EXPECT_TRUE(Journal("folder:").empty());
    EXPECT_EQ(LinesStartingWith("[cB7VnConverterEx.SystemToConvert]"), 0);
    EXPECT_EQ(Report().find("処理時間は "), std::string::npos);  // no totals
    ASSERT_EQ(conv->Common().ProcessedNewFiles()->Items().Count(), 1);  // the main database is recorded

    conv->CloseDb();
    // After an aborted run, CloseDb shows the aborted caption in red. Compact then answers true
    // without reaching the connections, so CloseDb stays the last journal entry.
    EXPECT_EQ(message.captions.back(), "コンバート処理を中断しました");
    EXPECT_EQ(message.colors.back(), OleColor::Red);
    EXPECT_TRUE(conv->Compact());  // skipped once aborted
    EXPECT_EQ(services->script.journal.back(), "CloseDb");
}

// Hooks capture the secondary caption while each chosen table is inside its step, so the converter
// must set the caption before calling the core. The key is captured by value because the loop
// variable changes.
TEST_F(Orchestrator, TheSecondaryMessageNamesTheTableInHand) {
    // The fake converters show nothing of their own, as some real ones do not.
    Bar secondary;
    progress->SecondaryMessage(&secondary);
    std::map<std::string, std::string> shown;
    for (const char* key : {"共通定義マスタ", "B_物件接道", "棟マスタ", "郵便番号_顧客", "VPNマスタ", "DL禁止マスタ"})
        services->script.during[key] = [&, key] { shown[key] = secondary.captions.empty() ? "" : secondary.captions.back(); };
    ASSERT_TRUE(Run("1010"));
    ASSERT_EQ(shown.size(), 6u);
    for (const auto& [key, caption] : shown) EXPECT_EQ(caption, "コンバート中 → " + key);
}

// Two aborts during one table, followed by a reset with Abort(false), leave exactly one abort line
// in the log.
TEST_F(Orchestrator, TheUsersAbortIsLoggedOnce) {
    services->script.during["B_物件"] = [this] {
        conv->Abort(true);
        conv->Abort(true);  // a second click while the first is being handled
    };
    ASSERT_TRUE(Run("1111"));
    conv->CloseDb();
    EXPECT_EQ(LinesStartingWith("[cB7VnConverterEx.Abort] ユーザーが中止したため、コンバート処理を中断します"), 1);
    conv->Abort(false);  // the next run starts
    EXPECT_EQ(LinesStartingWith("[cB7VnConverterEx.Abort]"), 1);
}

// Aborting in the last table of the only chosen part leaves nothing further to skip, so the run
// still writes its totals.
TEST_F(Orchestrator, AbortInTheLastChosenPartStillWritesTheTotals) {
    services->script.during["DL禁止マスタ"] = [this] { conv->Abort(true); };
    ASSERT_TRUE(Run("0010"));
    EXPECT_EQ(Journal("folder:").size(), 0u);
    EXPECT_EQ(Steps(), 6 + 22);  // after the last mail table every folder entry is counted
    EXPECT_NE(Report().find("処理時間は "), std::string::npos);
}

// When a folder step answers false after an abort was requested, Run answers true and the run ends
// as aborted, without totals, rather than as a failure.
TEST_F(Orchestrator, AbortNoticedByAFolderStepEndsTheRunAsAborted) {
    services->script.during["html"] = [this] { conv->Abort(true); };
    services->script.failing.insert("html");
    ASSERT_TRUE(Run("01"));
    EXPECT_EQ(Journal("folder:").back(), "html(0)");
    EXPECT_EQ(Report().find("処理時間は "), std::string::npos);
}

// An abort set before Convert leaves Check and Backup working and makes Convert answer true
// without a log line, a processed-file list or any table call.
TEST_F(Orchestrator, AbortBeforeConvertDoesNothing) {
    ASSERT_TRUE(conv->OpenDb() && conv->Backup());
    conv->Abort(true);
    EXPECT_TRUE(conv->Check());
    EXPECT_TRUE(conv->Backup());
    EXPECT_TRUE(conv->Convert("1111"));
    EXPECT_EQ(LinesStartingWith("[cB7VnConverterEx.Convert]"), 0);
    EXPECT_EQ(conv->Common().ProcessedNewFiles(), nullptr);
    EXPECT_TRUE(Journal("table:").empty());
}

// A table answering false ends Run with false after 15 steps. There is no timing line for that
// table or the part, no fixes, no folders, and nothing recorded as processed.
TEST_F(Orchestrator, FailingTableEndsTheRunAsAFailure) {
    services->script.failing.insert("B_物件");
    EXPECT_FALSE(Run("1111"));
    EXPECT_EQ(Journal("table:").back(), "B_物件");
    EXPECT_EQ(Steps(), 15);
    EXPECT_EQ(LinesStartingWith("MasterToConvert.B_物件 "), 0);
    EXPECT_EQ(LinesStartingWith("MasterToConvert の処理時間："), 0);
    EXPECT_FALSE(Contains(services->script.journal, "fix:緯度経度"));
    EXPECT_EQ(conv->Common().ProcessedNewFiles()->Items().Count(), 0);
    EXPECT_TRUE(Journal("folder:").empty());
}

// The backup folder and the two file names from BackupFiles appear in the report only for a failed
// or aborted run. A completed run does not print them, and neither does a run whose backup failed,
// since BackupFiles is then empty.
TEST_F(Orchestrator, AFailedOrAbortedRunSaysWhereTheBackupIs) {
    const struct {
        const char* what;
        bool backedUp;
        const char* failing;
        const char* abortDuring;
        bool reported;
    } cases[] = {
        {"completed", true, nullptr, nullptr, false},
        {"failed", true, "B_物件", nullptr, true},
        {"aborted", true, nullptr, "B_物件", true},
        {"failed without a backup", false, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets abort, report, backup answer, failures and hooks, because the fixture's
        // converter and script carry them over from the previous case.
        conv->Abort(false);
        cFastAddStringEx::Report().Text("");
        services->script.backupSucceeds = c.backedUp;
        services->script.failing.clear();
        services->script.during.clear();
        if (c.failing) services->script.failing.insert(c.failing);
        if (c.abortDuring) services->script.during[c.abortDuring] = [this] { conv->Abort(true); };
        // Run's answer is not checked here, since it differs between the cases.
        Run("1");
        conv->CloseDb();
        const bool reported = Report().find("コンバート前のデータベースは次のフォルダにバックアップしてあります：/new/B_db/restore\r\n"
                                            "　CNV_20240101093000123main.mdb\r\n　CNV_20240101093000123mail.mdb\r\n") !=
                              std::string::npos;
        EXPECT_EQ(reported, c.reported) << Report();
    }
}

// An error raised inside a table, a folder of the second part or the log folder makes Run answer
// false and leaves only the error number and description block as the report. Each run logs two
// Convert lines, so 3 × 2 = 6.
TEST_F(Orchestrator, ErrorRaisedByACoreEndsTheRunWithItsErrorBlock) {
    struct Case {
        const char* key;
        const char* flags;
    } cases[] = {{"共通定義マスタ", "1"}, {"system", "01"}, {"log", "0001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        cFastAddStringEx::Report().Text("");
        services->script.during.clear();
        services->script.during[c.key] = [] { vb::Raise(vb::err::CantPerformOperation, "cB13DbConvertCore"); };
        EXPECT_FALSE(Run(c.flags));
        EXPECT_EQ(Report(), "【Err.Number】17\r\n【Err.Description】要求された操作を実行できません。\r\n");
        conv->CloseDb();
    }
    EXPECT_EQ(LinesStartingWith("[cB7VnConverterEx.Convert]"), 3 * 2);  // entry line and warning of each run
}

// Without a file core only the database part "1" succeeds; any mask with a folder digit fails with
// the error 17 block.
TEST_F(Orchestrator, MissingFileCoreFailsOnlyThePartsThatNeedIt) {
    services->withoutFileCore = true;
    const struct {
        const char* flags;
        bool converted;
    } cases[] = {{"1", true}, {"01", false}, {"001", false}, {"0001", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        cFastAddStringEx::Report().Text("");
        EXPECT_EQ(Run(c.flags), c.converted);
        if (c.converted)
            EXPECT_EQ(Report().find("【Err.Number】"), std::string::npos);
        else
            EXPECT_EQ(Report(), "【Err.Number】17\r\n【Err.Description】要求された操作を実行できません。\r\n");
        conv->CloseDb();
    }
}

// Connections are exposed only between a successful OpenDb and CloseDb; a failed open exposes
// none.
TEST_F(Orchestrator, OpenConnectionsAreReachableOnlyWhileOpen) {
    EXPECT_EQ(conv->Common().OpenConnections(), nullptr);
    ASSERT_TRUE(conv->OpenDb());
    ASSERT_NE(conv->Common().OpenConnections(), nullptr);
    EXPECT_NE(conv->Common().OpenConnections()->NewDatabase(), nullptr);
    conv->CloseDb();
    EXPECT_EQ(conv->Common().OpenConnections(), nullptr);
    services->script.openSucceeds = false;
    EXPECT_FALSE(conv->OpenDb());
    EXPECT_EQ(conv->Common().OpenConnections(), nullptr);
}

// A failed open leaves openHandles at zero although the fake counted two, so the closing happens
// inside OpenDb and the later CloseDb adds no second entry. Every wizard step after the failed
// open refuses.
TEST_F(Orchestrator, FailedOpenClosesWhatItOpenedAndRefusesTheRest) {
    services->script.openSucceeds = false;
    EXPECT_FALSE(conv->OpenDb());
    EXPECT_EQ(services->script.openHandles, 0);
    EXPECT_FALSE(conv->Check());
    EXPECT_FALSE(conv->Backup());
    EXPECT_FALSE(conv->Convert("1111"));
    EXPECT_FALSE(conv->Compact());
    conv->CloseDb();
    EXPECT_EQ(services->script.journal, (std::vector<std::string>{"OpenDb", "CloseDb"}));
    EXPECT_NE(Report().find("データベースが開かれていないため"), std::string::npos);
}

// Without a successful Backup, Convert refuses and no table runs. The second half reopens with a
// working backup but calls Convert without Backup, which is refused too.
TEST_F(Orchestrator, NothingIsConvertedWithoutABackup) {
    services->script.backupSucceeds = false;
    ASSERT_TRUE(conv->OpenDb());
    EXPECT_FALSE(conv->Backup());
    EXPECT_FALSE(conv->Convert("1111"));
    EXPECT_TRUE(Journal("table:").empty());
    EXPECT_NE(Report().find("バックアップが出来なかったため、コンバート作業を中止しました。"), std::string::npos);

    services->script.backupSucceeds = true;  // a Convert without any Backup is refused as well
    ASSERT_TRUE(conv->OpenDb());
    EXPECT_FALSE(conv->Convert("1111"));
}

// Check answers false before OpenDb and after a failed series check, which writes the version
// message naming the new database file.
TEST_F(Orchestrator, CheckReportsAForeignSeries) {
    EXPECT_FALSE(conv->Check());  // before OpenDb
    ASSERT_TRUE(conv->OpenDb());
    services->script.isSeries = false;
    EXPECT_FALSE(conv->Check());
    EXPECT_EQ(Report(), "B7VnDB.mdb のデータベースバージョンが違います。コンバート作業を中止し、弊社窓口へご連絡ください。\r\n");
    services->script.isSeries = true;
    EXPECT_TRUE(conv->Check());
}

TEST_F(Orchestrator, CompactBeforeOpenAnswersFalse) { EXPECT_FALSE(conv->Compact()); }

// The 3000 bytes of the main database plus 1234 and 567 for the two pictures give 4,801 bytes, and
// 4801 / 1024 = 4.69 KB.
TEST_F(Orchestrator, TotalsAndListCountOnlyProcessedFiles) {
    const fs::path a = root / "new" / "b_jpeg" / "a.jpg";
    const fs::path b = root / "new" / "b_jpeg" / "b.jpg";
    const fs::path c = root / "new" / "b_html" / "c.html";
    fs::create_directories(a.parent_path());
    fs::create_directories(c.parent_path());
    WriteFile(a, 1234);
    WriteFile(b, 567);
    WriteFile(c, 99);
    services->script.during["jpeg"] = [&] {
        auto* list = services->lastFileCore->newFiles.get();
        mProcessedFiles::Record(list, a.string(), 1);
        mProcessedFiles::Record(list, b.string(), 1);
        mProcessedFiles::Record(list, a.string(), 0);  // recorded once: stays processed
        mProcessedFiles::Record(list, c.string(), 0);  // left as it was: not counted
    };
    // Before any run there is nothing to list, so the call answers false and creates no file.
    EXPECT_FALSE(conv->OutProcessedfile((root / "none.txt").string()));  // no run yet
    EXPECT_FALSE(fs::exists(root / "none.txt"));

    ASSERT_TRUE(Run("11"));
    // The main database (3000 bytes) and the two pictures.
    EXPECT_NE(Report().find("3 個のファイルを処理しました。\r\n処理したファイル容量は 4,801 byte ( 4.69 KB ) です。\r\n"),
              std::string::npos);
    EXPECT_EQ(LinesStartingWith("3 個のファイルを処理しました。"), 1);

    const fs::path list = root / "processed.txt";
    // A second call appends to the list instead of replacing it, so the file holds the block
    // twice.
    ASSERT_TRUE(conv->OutProcessedfile(list.string()));
    ASSERT_TRUE(conv->OutProcessedfile(list.string()));
    const std::string block = conv->NewDatabasePath() + " ( 3,000 ﾊﾞｲﾄ ) \r\n" + a.string() + " ( 1,234 ﾊﾞｲﾄ ) \r\n" +
                              b.string() + " ( 567 ﾊﾞｲﾄ ) \r\n3 個のファイルを処理しました。\r\n"
                              "処理したファイル容量は 4,801 byte ( 4.69 KB ) です。\r\n";
    EXPECT_EQ(ReadAll(list), block + block);
}

// The report holds the old folder's files, as the folder page counted them, against what the
// run did with each: every file of the inventory is of one kind, and the processed files written
// for the kinds add up to the count above them.
TEST_F(Orchestrator, ReportAccountsForEveryFileOfTheOldFolder) {
    // The inventory holds 2 database files, 1 backup, 2 system files, 1203 pictures and Thumbs.db,
    // 1,209 files in all. The bytes are 1000 + 100 + 7 + 300 + 45 + 1203 × 1000 + 12 = 1,204,464.
    const std::string old = (root / "old").string(), neu = (root / "new").string();
    auto inventory = std::make_shared<cGroupItems>();
    const auto add = [](const std::shared_ptr<cGroupItem>& group, const std::string& path, std::int64_t bytes) {
        group->cSubItems()->Add("", path)->Value(vb::Currency{bytes * vb::Currency::Scale});
    };
    auto db = inventory->Add("", old + "/B_db");
    add(db, conv->OldDatabasePath(), 1000);
    add(db, conv->OldMailDatabasePath(), 100);  // the mail part is not chosen
    add(inventory->Add("", old + "/B_db/backup"), old + "/B_db/backup/B6VnDB_2013 旧.bak", 7);
    auto system = inventory->Add("", old + "/B_system");
    add(system, old + "/B_system/B_syscolb0.ini", 300);  // becomes two files
    add(system, old + "/B_system/B_syscfg.ini", 45);     // the new one is up to date
    auto pictures = inventory->Add("", old + "/b_jpeg/0");
    std::vector<std::string> names;
    for (int i = 0; i < 1203; ++i) {
        // Every seventh name, starting at i = 0, ends in upper-case .JPG; the numbers run p1000,
        // p1003 and so on.
        names.push_back("p" + std::to_string(1000 + 3 * i) + (i % 7 ? ".jpg" : ".JPG"));
        add(pictures, old + "/b_jpeg/0/" + names.back(), 1000);
        if (i == 600) add(pictures, old + "/b_jpeg/0/Thumbs.db", 12);
    }
    inventory->Add("", old + "/b_html");  // a folder without files
    conv->OldApplicationFiles(inventory);
    services->script.during["system"] = [&] {
        auto& core = *services->lastFileCore;
        const auto record = [&](const std::string& from, const std::vector<std::string>& to, int action) {
            mProcessedFiles::Record(core.oldFiles.get(), old + "/" + from, action);
            for (const auto& target : to) {
                fs::create_directories(fs::path(neu + "/" + target).parent_path());
                WriteFile(neu + "/" + target, 0);
                mProcessedFiles::Record(core.newFiles.get(), neu + "/" + target, action);
            }
        };
        record("B_system/B_syscolb0.ini", {"B_system/B_sysgridb0.ini", "B_system/B_sysgridb0u.ini"}, 1);
        record("B_system/B_syscfg.ini", {"B_system/B_syscfg.ini"}, 0);
        for (std::size_t i = 0; i < 1200; ++i)
            record("b_jpeg/0/" + names[i], {"b_jpeg/0/" + names[i]}, i < 1150 ? 1 : 0);
        record("b_jpeg/0/" + names[7], {"b_jpeg/0/" + names[7]}, 0);  // already listed: stays copied
    };

    ASSERT_TRUE(Run("11"));
    // Copied old files are B_syscolb0.ini and pictures 0 to 1149, 1,151 files, which write 2 +
    // 1150 = 1,152 new files; with the main database that makes 1,153 processed, at 3,000 bytes
    // since the written files are empty. Not needed are B_syscfg.ini and pictures 1150 to 1199
    // (51), and out of scope are the mail database, the backup, Thumbs.db and pictures 1200 to
    // 1202 (6): 1151 + 1 + 51 + 6 = 1,209.
    const std::string block =
        "1,153 個のファイルを処理しました。\r\n"
        "処理したファイル容量は 3,000 byte ( 2.93 KB ) です。\r\n"
        "コンバート元のファイル 1,209 個（1,204,464 byte）の内訳：\r\n"
        "　コピー・コンバート 1,151 個（処理したファイル 1,152 個）\r\n"
        "　データベース（テーブルごと）1 個（処理したファイル 1 個）\r\n"
        "　処理不要（更新日付が新しいかコンバート済み）51 個\r\n"
        "　対象外（選んだ項目のどれにも含まれない）6 個\r\n";
    EXPECT_NE(Report().find(block), std::string::npos) << Report();
    EXPECT_EQ(LinesStartingWith("コンバート元のファイル 1,209 個"), 1);
    testutil::ReportBreakdown(Report());
}

// The files written for the copies are counted where they are, not worked out from the count line:
// a file listed as processed that no step wrote leaves the breakdown short of the count line, so
// that the check the whole runs make fails, and the log names the file.
TEST_F(Orchestrator, AFileListedAsProcessedButNeverWrittenLeavesTheBreakdownShort) {
    // Both pictures are recorded as processed but only a.jpg is written. The count line therefore
    // says 3 (the main database and two pictures), the copy line finds 1 written file, and the log
    // names B.JPG.
    const std::string old = (root / "old").string(), neu = (root / "new").string();
    auto inventory = std::make_shared<cGroupItems>();
    auto pictures = inventory->Add("", old + "/b_jpeg/1");
    for (const char* name : {"a.jpg", "B.JPG"})
        pictures->cSubItems()->Add("", old + "/b_jpeg/1/" + name)->Value(vb::Currency{10 * vb::Currency::Scale});
    conv->OldApplicationFiles(inventory);
    services->script.during["jpeg"] = [&] {
        auto& core = *services->lastFileCore;
        fs::create_directories(neu + "/b_jpeg/1");
        WriteFile(neu + "/b_jpeg/1/a.jpg", 10);
        for (const char* name : {"a.jpg", "B.JPG"}) {
            mProcessedFiles::Record(core.oldFiles.get(), old + "/b_jpeg/1/" + name, 1);
            mProcessedFiles::Record(core.newFiles.get(), neu + "/b_jpeg/1/" + name, 1);
        }
    };

    ASSERT_TRUE(Run("11"));
    EXPECT_NE(Report().find("3 個のファイルを処理しました。"), std::string::npos) << Report();
    EXPECT_NE(Report().find("　コピー・コンバート 2 個（処理したファイル 1 個）\r\n"), std::string::npos) << Report();
    EXPECT_NONFATAL_FAILURE(testutil::ReportBreakdown(Report()), "the files written add up to the count line");
    EXPECT_EQ(LinesStartingWith("処理したファイルとして記録されていますが、コンバート先にありません：" + neu + "/b_jpeg/1/B.JPG"), 1);
}

// A file left where it is because another one took its destination is a kind of its own in the
// breakdown, named below it; what an earlier run's steps left out, in this way or another, is not
// told again.
TEST_F(Orchestrator, AFileNotCopiedIsCountedApartAndNamedUnderItsReason) {
    // These entries are added before the run and must not show up in this run's report.
    const std::string old = (root / "old").string(), neu = (root / "new").string();
    using Kind = cSkippedEntries::Kind;
    for (const Kind kind : {Kind::UnreadableFile, Kind::SameDestination, Kind::FileForFolder, Kind::LinkIntoSource,
                            Kind::LinkToNoFile})
        cSkippedEntries::Run().Add(kind, old + "/an earlier run/x.jpg");
    auto inventory = std::make_shared<cGroupItems>();
    // Two old folders that differ only in case hold the same two names. Only the upper-case
    // folder's i1010p1.jpg is copied, the lower-case one is recorded with -1 and as
    // SameDestination, and both i1011p1.jpg files are out of scope.
    for (const char* folder : {"/B_JPEG/1", "/b_jpeg/1"}) {
        auto group = inventory->Add("", old + folder);
        for (const char* name : {"/i1010p1.jpg", "/i1011p1.jpg"})
            group->cSubItems()->Add("", old + folder + name)->Value(vb::Currency{10 * vb::Currency::Scale});
    }
    conv->OldApplicationFiles(inventory);
    services->script.during["jpeg"] = [&] {
        auto& core = *services->lastFileCore;
        fs::create_directories(neu + "/b_jpeg/1");
        WriteFile(neu + "/b_jpeg/1/i1010p1.jpg", 10);
        mProcessedFiles::Record(core.oldFiles.get(), old + "/B_JPEG/1/i1010p1.jpg", 1);
        mProcessedFiles::Record(core.newFiles.get(), neu + "/b_jpeg/1/i1010p1.jpg", 1);
        mProcessedFiles::Record(core.oldFiles.get(), old + "/b_jpeg/1/i1010p1.jpg", -1);
        cSkippedEntries::Run().Add(cSkippedEntries::Kind::SameDestination, old + "/b_jpeg/1/i1010p1.jpg");
    };

    ASSERT_TRUE(Run("11"));
    const std::string block =
        "　コピー・コンバート 1 個（処理したファイル 1 個）\r\n"
        "　データベース（テーブルごと）0 個（処理したファイル 1 個）\r\n"
        "　処理不要（更新日付が新しいかコンバート済み）0 個\r\n"
        "　対象外（選んだ項目のどれにも含まれない）2 個\r\n"
        "　コピーしなかった（理由は下に）1 個\r\n"
        "コピー先が別のファイルと重なるファイル（フォルダ名の大文字・小文字だけが違うか、リンクで同じファイルに着くもの） 1 個はコンバートせずにスキップしました。\r\n"
        "　" + old + "/b_jpeg/1/i1010p1.jpg\r\n";
    EXPECT_NE(Report().find(block), std::string::npos) << Report();
    EXPECT_EQ(Report().find("an earlier run"), std::string::npos) << Report();
    EXPECT_EQ(testutil::ReportBreakdown(Report())[5], 1);
    // The fixture does not reset the skipped-entries list, so it is emptied here for the tests
    // that follow.
    cSkippedEntries::Run().Clear();
}

// Writing the list into a folder that does not exist answers false and shows one message box,
// without an icon, whose text starts with the error number 76.
TEST_F(Orchestrator, UnwritableListAnswersFalseWithItsErrorBox) {
    ui::FakeUserInterface ui;
    ASSERT_TRUE(Run("0000"));
    EXPECT_FALSE(conv->OutProcessedfile((root / "missing" / "list.txt").string()));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text.rfind("76\r\n", 0), 0u) << ui.Messages()[0].text;
    EXPECT_EQ(ui.Messages()[0].icon, ui::Icon::None);
}

// An abort requested from the UI's pump on its 40th call is noticed before 40 tables have run. The
// progress still counts all 79 entries and no folder step runs.
TEST_F(Orchestrator, AbortButtonIsHeardBetweenEntries) {
    ui::FakeUserInterface ui;
    int pumps = 0;
    ui.OnPump([&] {
        if (++pumps == 40) conv->Abort(true);
    });
    ASSERT_TRUE(Run("11"));
    EXPECT_LT(Journal("table:").size(), 40u);
    EXPECT_EQ(Steps(), 79);
    EXPECT_TRUE(Journal("folder:").empty());
}

// A path recorded twice is kept once, an empty path and a null list are ignored, and files are
// grouped under their parent folder.
TEST(ProcessedFiles, SameDatabasePathIsRecordedOnce) {
    cProcessedFiles list;
    mProcessedFiles::Record(&list, "/p/B_db/B7VnDB.mdb", 1);
    mProcessedFiles::Record(&list, "/p/B_db/B7VnDB.mdb", 1);
    mProcessedFiles::Record(&list, "", 1);
    mProcessedFiles::Record(nullptr, "/p/x", 1);
    ASSERT_EQ(list.Items().Count(), 1);
    const auto& group = *list.Items().begin();
    EXPECT_EQ(group->Name(), "/p/B_db");
    EXPECT_EQ(group->cSubItems()->Count(), 1);
}

// Both lists are separated by a comma and a space: 79 tables and 22 folders, with the fixed
// entries at the positions checked.
TEST(ConverterLists, HoldTheFixedEntriesInOrder) {
    const auto tables = vb::Split(cConverterCommon::DatabaseList(), ", ");
    ASSERT_EQ(tables.size(), 79u);
    EXPECT_EQ(tables[58], "シナリオ区分マスタ");
    EXPECT_EQ(tables[66], "VPN共通定義マスタ");
    const auto folders = vb::Split(cConverterCommon::FolderList(), ", ");
    ASSERT_EQ(folders.size(), 22u);
    EXPECT_EQ(folders.front(), "system");
    EXPECT_EQ(folders.back(), "zipup");
}

}  // namespace
