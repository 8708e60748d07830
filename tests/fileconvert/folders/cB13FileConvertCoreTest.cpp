/*
 * Exercises the file core through the fixture's OpenFileCore. The areas covered are: the step
 * frame RunStep, with its log header, count line, progress bar end and error report; the progress
 * captions; selecting scanned files with FindFiles; the copy and settings-conversion decisions;
 * and CopyFileKeepStamp with its time stamps and attributes. The decisions and copies record what
 * they handled in the fixture's old and new processed lists, and the tests read those lists back
 * through Listed as "path=action" lines relative to the temp folder. The decision methods also
 * create destination folders, so the tests call ShouldSkipCopy before CopyFileKeepStamp the way a
 * step would.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/text/Cp932.h"
#include "platform/vb/VbError.h"

namespace {

using testutil::TempFolder;
using StepEnd = OpenFileCore::StepEnd;

// Returns the VbError number f raised, or 0 if it returned normally. Any other exception type
// escapes and fails the test.
long ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const vb::VbError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

using FileCoreFrame = FileCoreFixture;

// The fresh core has no edition set. RunStep, DoJpeg and DoLog must each raise 17 before the work
// lambda runs and before run.log is created.
TEST_F(FileCoreFrame, WithoutAnEditionEveryStepRaises17BeforeWritingAnything) {
    OpenFileCore fresh;
    fresh.ProgramFolder(newRoot);
    bool worked = false;
    EXPECT_EQ(ErrorOf([&] { fresh.RunStep("DoAgent", [&] { worked = true; return StepEnd::Done(0); }); }), 17);
    EXPECT_EQ(ErrorOf([&] { fresh.DoJpeg(false); }), 17);
    EXPECT_EQ(ErrorOf([&] { fresh.DoLog(); }), 17);
    EXPECT_FALSE(worked);
    EXPECT_FALSE(std::filesystem::exists(dir / "run.log"));
}

// One row per way a step's work can end, with what the frame must then log, return and show on the
// bar.
TEST_F(FileCoreFrame, EachWayOutOfAStepEndsAsTheFrameSays) {
    struct Case {
        const char* name;
        std::function<StepEnd()> work;
        bool result;
        bool countLine;
        bool ended;  // EndSecondary ran (the bar at 100)
        bool errorBlock;
    };
    // Done(3) returns true, logs the count 3 and ends the bar at 100. NothingToDo returns true
    // with neither. Aborted returns false with neither. A raised error 53 returns false, still
    // ends the bar, and writes a WARN block plus the number and description to the report.
    const std::vector<Case> cases = {
        {"done", [] { return StepEnd::Done(3); }, true, true, true, false},
        {"nothing to do", [] { return StepEnd::NothingToDo(); }, true, false, false, false},
        {"aborted", [] { return StepEnd::Aborted(); }, false, false, false, false},
        {"error", []() -> StepEnd { fsys::RaiseError(fsys::err::FileNotFound); }, false, false, true, true},
    };
    // The log, report and bar are reset for each case, so the checks see only that case's output.
    for (const Case& c : cases) {
        std::filesystem::remove(dir / "run.log");
        cFastAddStringEx::Report().Clear();
        bar.levels.clear();
        core.BeginSecondary("コピー中 → テスト");
        EXPECT_EQ(core.RunStep("DoAgent", c.work), c.result) << c.name;
        const auto lines = LogLines();
        ASSERT_FALSE(lines.empty()) << c.name;
        // Every way out starts the log with the step's INFO header line.
        EXPECT_EQ(lines.front(), "【INFO】[cB13FileConvertCore.DoAgent]") << c.name;
        EXPECT_EQ(Logged("【INFO】DoAgent - count:3"), c.countLine) << c.name;
        EXPECT_EQ(!bar.levels.empty() && bar.levels.back() == 100, c.ended) << c.name;
        EXPECT_EQ(Logged("【WARN】[cB13FileConvertCore.DoAgent]"), c.errorBlock) << c.name;
        EXPECT_EQ(cFastAddStringEx::Report().Text(),
                  c.errorBlock ? "【Err.Number】53\r\n【Err.Description】ファイルが見つかりません。\r\n" : "")
            << c.name;
    }
    // After the loop, the error number of the raising case has reached the log as well as the
    // report.
    EXPECT_TRUE(Logged("【Err.Number】53"));
}

// The bar level is done/total×100, rounded half to even: 1/8 gives 12.5 and becomes 12, 3/8 gives
// 37.5 and becomes 38, and 5/8 gives 62.5 and becomes 62.
TEST_F(FileCoreFrame, ProgressShowsEachFileAndRoundsHalvesToEven) {
    EXPECT_EQ(cB13FileConvertCore::ProgressPrefix(12, 3), "[12 個中 3 個まで処理完了] ");
    core.BeginSecondary("コピー中 → 業者データ");
    const std::vector<double> expected = {12, 25, 38, 50, 62, 75, 88, 100};
    for (int done = 1; done <= 8; ++done)
        core.ReportFile(8, done, "/old/b_agent/" + std::to_string(done) + ".txt", OpenFileCore::FileOutcome::Copied);
    // The first bar level, set by BeginSecondary, is dropped so that only the eight per-file
    // levels are compared.
    EXPECT_EQ(std::vector<double>(bar.levels.begin() + 1, bar.levels.end()), expected);
    // The description carries the count prefix, the path and an outcome verb. The message still
    // holds the text given to BeginSecondary.
    EXPECT_EQ(description.Caption(), "[8 個中 8 個まで処理完了] /old/b_agent/8.txt をコピーしました。");
    EXPECT_EQ(message.Caption(), "コピー中 → 業者データ");
    // Skipped and Converted outcomes change only the verb at the end of the caption.
    core.ReportFile(2, 1, "/x.ini", OpenFileCore::FileOutcome::Skipped);
    EXPECT_EQ(description.Caption(), "[2 個中 1 個まで処理完了] /x.ini を除外しました。");
    core.ReportFile(2, 2, "/x.ini", OpenFileCore::FileOutcome::Converted);
    EXPECT_EQ(description.Caption(), "[2 個中 2 個まで処理完了] /x.ini をコンバートしました。");
}

using FileSelection = FileCoreFixture;

// The pattern is matched without regard to case, so B_Agent and b_agent both match. b_agentx does
// not, because the pattern needs "/" right after b_agent. Each match's Tag is its first captured
// group.
TEST_F(FileSelection, FindsFilesByPatternCaseIgnoredWithTheCapturedPathAsTag) {
    Put("Old/B6/B_Agent/1/会社案内.txt", "a");
    Put("Old/B6/b_agent/Agent_List.PDF", "b");
    Put("Old/B6/b_agentx/other.txt", "c");
    Put("Old/B6/b_html/index.html", "d");
    Scan();
    // The temp path is escaped so that its characters match literally inside the pattern.
    const std::string head = cFileUtilities::EscapeRegex(oldRoot);
    auto found = core.FindFiles(head + "/(b_agent/.*)$");
    ASSERT_NE(found, nullptr);
    std::vector<std::string> tags;
    for (const auto& f : *found) tags.push_back(f->Tag() + " <- " + f->Name().substr(oldRoot.size()));
    EXPECT_EQ(tags, (std::vector<std::string>{"B_Agent/1/会社案内.txt <- /B_Agent/1/会社案内.txt",
                                              "b_agent/Agent_List.PDF <- /b_agent/Agent_List.PDF"}));
    auto uncaptured = core.FindFiles(head + "/b_html/index\\.html$");
    ASSERT_NE(uncaptured, nullptr);
    // With no capture group, the tag is empty. The single match is reached as Item(1).
    EXPECT_EQ(uncaptured->Item(1)->Tag(), "");
    // A pattern that matches nothing yields nullptr rather than an empty collection. A pattern
    // that cannot be compiled raises 5017.
    EXPECT_EQ(core.FindFiles(head + "/b_none/(.*)$"), nullptr);
    EXPECT_EQ(ErrorOf([&] { core.FindFiles("(unclosed"); }), 5017);
}

// An existing B_Agent is reused in its own case. b_html does not exist, so it is spelled as the
// relative path gives it.
TEST_F(FileSelection, DestinationReusesAFolderThatExistsInAnotherCase) {
    std::filesystem::create_directories(newRoot + "/B_Agent");
    EXPECT_EQ(core.DestinationOf("b_agent/1/x.txt"), newRoot + "/B_Agent/1/x.txt");
    EXPECT_EQ(core.DestinationOf("b_html/x.html"), newRoot + "/b_html/x.html");
}

using CopyDecision = FileCoreFixture;

// Each row puts a source dated sourceTime below the old root and, when destinationTime is nonzero,
// an older or newer destination. It then checks the decision, the old list's entry and any log
// line.
TEST_F(CopyDecision, CopiesWhenForcedMissingOrOlderAndSkipsTheRest) {
    struct Case {
        const char* name;
        const char* file;                // below the old installation
        std::int64_t destinationTime;    // 0: no destination
        bool overwrite;
        bool listedBefore;               // the source is in the processed list already
        bool skip;
        const char* registered;          // the source's entry afterwards, "" for none
        const char* line;                // a line the decision logs
    };
    // Same time or newer means skip and list the source with 0; missing or older means copy.
    // Forcing ignores the time, but not Thumbs.db in any case, nor a source already listed.
    const std::int64_t sourceTime = 1400000000;
    const std::vector<Case> cases = {
        {"missing destination", "b_jpeg/1/a.jpg", 0, false, false, false, "", ""},
        {"older destination", "b_jpeg/1/b.jpg", sourceTime - 1, false, false, false, "", ""},
        {"same time", "b_jpeg/1/c.jpg", sourceTime, false, false, true, "=0", "【DEBUG】更新日付が新しいため処理しませんでした"},
        {"newer destination", "b_jpeg/1/d.jpg", sourceTime + 3600, false, false, true, "=0", ""},
        {"same time, forced", "b_jpeg/1/e.jpg", sourceTime, true, false, false, "", ""},
        {"thumbs", "b_jpeg/THUMBS.DB", 0, true, false, true, "", "【DEBUG】Thumbs.dbファイルはスキップします"},
        {"already handled", "b_jpeg/1/f.jpg", 0, true, true, true, "=1",
         "【DEBUG】既にコピー済みかコンバート済みのため処理しませんでした"},
    };
    for (const Case& c : cases) {
        const std::string source = Put("Old/B6/" + std::string(c.file), "new content", sourceTime);
        const std::string destination = newRoot + "/" + c.file;
        if (c.destinationTime) Put("new/" + std::string(c.file), "old content", c.destinationTime);
        // The pre-existing entry is listed with action 1, and the "already handled" row expects it
        // to stay "=1".
        if (c.listedBefore) oldList->Add(source, 1, 11);
        EXPECT_EQ(core.ShouldSkipCopy(source, destination, c.overwrite, true), c.skip) << c.name;
        const std::string entry = "Old/B6/" + std::string(c.file);
        const auto listed = Listed(*oldList);
        const auto at = std::find_if(listed.begin(), listed.end(),
                                     [&](const std::string& l) { return l.rfind(entry + "=", 0) == 0; });
        // The text after the entry name is "=N", the action recorded for the source, compared with
        // the row's expectation.
        EXPECT_EQ(at == listed.end() ? "" : at->substr(entry.size()), c.registered) << c.name;
        if (*c.line) {
            EXPECT_TRUE(Logged(c.line)) << c.name;
        }
        if (c.destinationTime) {
            // A decision only decides: the destination's bytes must still be the ones written
            // before.
            EXPECT_EQ(TempFolder::read(destination), "old content") << c.name;  // a decision copies nothing
        }
    }
    // A skip for being up to date also lists the destination, left as it was.
    EXPECT_EQ(Listed(*newList), (std::vector<std::string>{"new/b_jpeg/1/c.jpg=0", "new/b_jpeg/1/d.jpg=0"}));
}

// A source missing from disk is skipped by every decision, makes CopyFileKeepStamp return false,
// and logs one warning. It lists nothing and creates no destination.
TEST_F(CopyDecision, ASourceThatVanishedIsSkippedWithAWarningAndNotListed) {
    const std::string gone = oldRoot + "/b_jpeg/1/gone.jpg";
    EXPECT_TRUE(core.ShouldSkipCopy(gone, newRoot + "/b_jpeg/1/gone.jpg", true, true));
    EXPECT_TRUE(core.ShouldSkipIniConversion(oldRoot + "/b_system/gone.ini", newRoot + "/B_system/gone.ini", false, true));
    EXPECT_FALSE(core.CopyFileKeepStamp(gone, newRoot + "/b_jpeg/1/gone.jpg", true));
    EXPECT_TRUE(Logged("【WARN】ファイルが存在しないため処理しませんでした：" + gone));
    EXPECT_TRUE(Listed(*oldList).empty());
    EXPECT_TRUE(Listed(*newList).empty());
    EXPECT_FALSE(std::filesystem::exists(newRoot + "/b_jpeg/1/gone.jpg"));
}

// A decision to copy creates the destination's whole missing folder chain and logs the folder it
// made.
TEST_F(CopyDecision, CreatesTheDestinationFolderTree) {
    const std::string source = Put("Old/B6/b_html/kaiin/12/a.jpg", "x");
    EXPECT_FALSE(core.ShouldSkipCopy(source, newRoot + "/b_html/kaiin/12/a.jpg", false, true));
    EXPECT_TRUE(std::filesystem::is_directory(newRoot + "/b_html/kaiin/12"));
    EXPECT_TRUE(Logged("【DEBUG】" + newRoot + "/b_html/kaiin/12フォルダを作成しました"));
}

// The version mark must match exactly, so plain.ini with "ok" still gets converted. Overwrite
// converts even a marked file, and a missing destination gets its folder created. None of these
// list anything.
TEST_F(CopyDecision, SettingsFilesAreConvertedUnlessMarkedOrAlreadyHandled) {
    core.VersionMark("B7Vn");
    const std::string source = Put("Old/B6/b_system/B6VnSys.ini", "[Main]\r\nA=1\r\n");
    const std::string marked = Put("new/B_system/marked.ini", "[Edition]\r\nVersion_B7Vn=OK\r\n");
    const std::string plain = Put("new/B_system/plain.ini", "[Edition]\r\nVersion_B7Vn=ok\r\n");
    EXPECT_FALSE(core.ShouldSkipIniConversion(source, plain, false, true));
    EXPECT_FALSE(core.ShouldSkipIniConversion(source, marked, true, true));
    EXPECT_FALSE(core.ShouldSkipIniConversion(source, newRoot + "/B_system/sub/new.ini", false, true));
    EXPECT_TRUE(std::filesystem::is_directory(newRoot + "/B_system/sub"));
    EXPECT_TRUE(Listed(*oldList).empty());

    // A marked destination without overwrite is skipped, and both the source and the destination
    // are listed with 0.
    EXPECT_TRUE(core.ShouldSkipIniConversion(source, marked, false, true));
    EXPECT_TRUE(Logged("【DEBUG】コンバート済みのため処理しませんでした"));
    EXPECT_EQ(Listed(*oldList), (std::vector<std::string>{"Old/B6/b_system/B6VnSys.ini=0"}));
    EXPECT_EQ(Listed(*newList), (std::vector<std::string>{"new/B_system/marked.ini=0"}));
    // The source is now listed, so even plain.ini is skipped. Passing false for the list check
    // turns that off and lets the conversion proceed.
    EXPECT_TRUE(core.ShouldSkipIniConversion(source, plain, false, true));  // listed now
    EXPECT_FALSE(core.ShouldSkipIniConversion(source, plain, false, false));
}

// With the old list removed, a decision that checks the list raises 91.
TEST_F(CopyDecision, ListCheckWithoutAListIsAnError) {
    core.ProcessedOldFiles(nullptr);
    const std::string source = Put("Old/B6/b_icon/a.gif", "x");
    EXPECT_EQ(ErrorOf([&] { core.ShouldSkipCopy(source, newRoot + "/b_icon/a.gif", false, true); }), 91);
}

// A folder the run made holds nothing but what the run put there, so its files are not looked
// for in other forms; a folder the new installation had may hold the file under its CP932 name.
TEST_F(CopyDecision, FoldersTheRunMadeAndFoldersItKeptEachGetTheRightFile) {
    struct Case {
        const char* name;
        bool madeByRun;       // the folder was made by a first copy into it; else the installation had it
        bool sourceGone;      // the source vanished after the scan
        bool putThereSince;   // the destination was written after the folder existed, by its name as written
        bool cp932OnDisk;     // the destination is there under its CP932 name only
        bool overwrite;
        bool skip;
        const char* result;   // the destination's content afterwards, "" for none
    };
    const std::int64_t sourceTime = 1400000000;
    const std::vector<Case> cases = {
        {"made, source gone", true, true, false, false, false, false, ""},
        {"made, source gone, forced", true, true, false, false, true, false, ""},
        {"made, new", true, false, false, false, false, false, "new"},
        {"made, put there since", true, false, true, false, false, true, "since"},
        {"made, put there since, forced", true, false, true, false, true, false, "new"},
        {"kept, CP932 name", false, false, false, true, false, false, "new"},
        {"kept, CP932 name, forced", false, false, false, true, true, false, "new"},
    };
    // Each row gets its own numbered folder, so one row's files and folders cannot affect
    // another's counts.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = "b_plan/" + std::to_string(++n) + "/";
        const std::string name = "図面.pdf";
        // Copying first.pdf through the decision and the copy is what makes the folder count as
        // made by the run.
        if (c.madeByRun) {
            const std::string first = Put("Old/B6/" + folder + "first.pdf", "first", sourceTime);
            ASSERT_FALSE(core.ShouldSkipCopy(first, newRoot + "/" + folder + "first.pdf", c.overwrite, true));
            ASSERT_TRUE(core.CopyFileKeepStamp(first, newRoot + "/" + folder + "first.pdf", true));
        } else {
            std::filesystem::create_directories(newRoot + "/" + folder);
        }
        const std::string source = Put("Old/B6/" + folder + name, "new", sourceTime);
        const std::string destination = newRoot + "/" + folder + name;
        const std::string onDisk = newRoot + "/" + folder + (c.cp932OnDisk ? text::ToCp932(name) : name);
        if (c.putThereSince || c.cp932OnDisk) {
            // The "since" file has the source's time, so a decision that is not forced treats it
            // as up to date. The CP932 file is a minute older, so it is due to be replaced.
            std::ofstream(onDisk, std::ios::binary) << (c.putThereSince ? "since" : "old");
            fsys::SetLastWriteTime(onDisk, c.putThereSince ? sourceTime : sourceTime - 60);
        }
        if (c.sourceGone) std::filesystem::remove(source);

        // In a folder made by the run, a vanished source is not skipped by the decision; the copy
        // then returns false and logs the warning. In a kept folder, the CP932-named file is
        // overwritten in place with "new".
        EXPECT_EQ(core.ShouldSkipCopy(source, destination, c.overwrite, true), c.skip);
        if (!c.skip) {
            EXPECT_EQ(core.CopyFileKeepStamp(source, destination, true), !c.sourceGone);
        }

        EXPECT_EQ(std::filesystem::exists(onDisk) ? TempFolder::read(onDisk) : "", c.result);
        if (c.sourceGone) {
            EXPECT_TRUE(Logged("【WARN】ファイルが存在しないため処理しませんでした：" + source));
        }
        // One file per name: no twin under the other encoding, nothing left beside it.
        const auto held = std::distance(std::filesystem::directory_iterator(newRoot + "/" + folder), {});
        // The expected count is first.pdf when the run made the folder, plus one for the copied
        // file. No second spelling and no leftover temporary file may remain.
        EXPECT_EQ(held, (c.madeByRun ? 1 : 0) + (*c.result ? 1 : 0));
    }
}

using FileCopy = FileCoreFixture;

// Both files are read-only. The copy must still replace the destination, give it the source's
// time, clear ReadOnly, and leave exactly one file in the folder. It lists the destination with 1
// and the value text "11".
TEST_F(FileCopy, ReplacesAReadOnlyDestinationKeepingTheSourceTimeAndLeavesItWritable) {
    const std::string source = Put("Old/B6/b_jpeg/photos/locked.jpg", "new picture", 1300000123);
    std::filesystem::permissions(source, std::filesystem::perms::owner_read);
    const std::string destination = Put("new/b_jpeg/photos/locked.jpg", "old", 1200000000);
    std::filesystem::permissions(destination, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    ASSERT_TRUE(core.CopyFileKeepStamp(source, destination, true));
    EXPECT_EQ(TempFolder::read(destination), "new picture");
    EXPECT_EQ(fsys::LastWriteTime(destination), 1300000123);
    EXPECT_EQ(fsys::GetAttributes(destination) & fsys::attr::ReadOnly, 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(newRoot + "/b_jpeg/photos"), {}), 1);
    EXPECT_EQ(Listed(*newList), (std::vector<std::string>{"new/b_jpeg/photos/locked.jpg=1"}));
    EXPECT_EQ((*(*newList->Items().begin())->cSubItems()->begin())->Value().text(), "11");
    EXPECT_TRUE(Logged("【DEBUG】1個のファイルをコピーしました"));
}

// /proc/self/mem opens but cannot be read. The raised error 57 leaves RunStep through the work
// lambda, so the step returns false, while the destination, the folder and the new list stay as
// they were.
TEST_F(FileCopy, AFailedCopyLeavesTheDestinationAsItWasAndEndsTheStep) {
    const std::string destination = Put("new/b_db/GoogleCalenderDB.mdb", "precious");
    // A file that can be opened but not read.
    const std::string unreadable = "/proc/self/mem";
    EXPECT_EQ(core.RunStep("DoDb", [&] {
        core.CopyFileKeepStamp(unreadable, destination, true);
        return StepEnd::Done(1);
    }), false);
    EXPECT_EQ(TempFolder::read(destination), "precious");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(newRoot + "/b_db"), {}), 1);
    EXPECT_TRUE(Listed(*newList).empty());
    // The read fails with a device error, which names the file it is about.
    const std::string report = cFastAddStringEx::Report().Text();
    EXPECT_NE(report.find("【Err.Number】57\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("デバイス I/O エラーです。(" + unreadable + ")"), std::string::npos) << report;
}

// The directory link makes the source path reach the destination file itself. The copy must raise
// instead of overwriting it, so the file keeps its bytes and nothing is listed.
TEST_F(FileCopy, ASourceThatIsItsOwnDestinationIsRefusedAndEndsTheStep) {
    // The same file reached by a second spelling of its folder (a link into the program folder).
    const std::string destination = Put("new/b_plan/plan 1.pdf", "the only copy", 1300000000);
    std::filesystem::create_directories(oldRoot);
    std::filesystem::create_directory_symlink(newRoot + "/b_plan", oldRoot + "/b_plan");
    const std::string source = oldRoot + "/b_plan/plan 1.pdf";
    EXPECT_EQ(core.RunStep("DoPlan", [&] {
        core.CopyFileKeepStamp(source, destination, true);
        return StepEnd::Done(1);
    }), false);
    EXPECT_EQ(TempFolder::read(destination), "the only copy");
    EXPECT_TRUE(Listed(*newList).empty());
    EXPECT_NE(cFastAddStringEx::Report().Text().find("コピー元とコピー先が同じファイルです"), std::string::npos);
}

// Copying a member password file under b_html/kaiin logs a four-line INFO block: the header, the
// overwrite notice, the newest path (the destination) and the old path (the source).
TEST_F(FileCopy, MemberPasswordFilesAreLoggedWithBothPaths) {
    const std::string source = Put("Old/B6/b_html/kaiin/.htaccess", "AuthType Basic");
    const std::string destination = Put("new/b_html/kaiin/.htaccess", "old");
    ASSERT_TRUE(core.CopyFileKeepStamp(source, destination, false));
    auto lines = LogLines();
    const std::vector<std::string> expected = {"【INFO】[KAIIN_PASSWORD]", "【INFO】ファイルを上書きコピーします。",
                                               "【INFO】最新　" + destination, "【INFO】旧　" + source};
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), expected);
    EXPECT_TRUE(Listed(*newList).empty());  // not registered when not asked

    std::filesystem::remove(dir / "run.log");
    const std::string fresh = Put("Old/B6/b_html/kaiin/.htpasswd", "user:hash");
    // With no destination there yet, the notice says the file is being newly registered rather
    // than overwritten.
    ASSERT_TRUE(core.CopyFileKeepStamp(fresh, newRoot + "/b_html/kaiin/.htpasswd", true));
    EXPECT_TRUE(Logged("【INFO】ファイルを新規登録します。"));
    // Skipping one says so with its source.
    EXPECT_TRUE(core.ShouldSkipCopy(fresh, newRoot + "/b_html/kaiin/.htpasswd", false, true));
    lines = LogLines();
    // After the skip, the block's header, its reason line and the source path are compared,
    // leaving the log's last line out.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end() - 1),
              (std::vector<std::string>{"【INFO】[KAIIN_PASSWORD]", "【INFO】既にコピー済みかコンバート済みのため処理しませんでした",
                                        "【INFO】旧　" + fresh}));
}

// CopyTimeStamp gives a changed, read-only destination the source's time and clears ReadOnly. A
// missing source raises 53.
TEST_F(FileCopy, TimeStampCopyGivesAChangedFileBackTheSourceTime) {
    const std::string source = Put("Old/B6/b_temp/a.html", "x", 1111111111);
    const std::string destination = Put("new/b_temp/a.html", "changed", 1500000000);
    std::filesystem::permissions(destination, std::filesystem::perms::owner_read);
    EXPECT_TRUE(core.CopyTimeStamp(source, destination));
    EXPECT_EQ(fsys::LastWriteTime(destination), 1111111111);
    EXPECT_EQ(fsys::GetAttributes(destination) & fsys::attr::ReadOnly, 0);
    EXPECT_EQ(ErrorOf([&] { core.CopyTimeStamp(dir / "none", destination); }), 53);
}

TEST_F(FileCopy, AFileFirstListedAsLeftAloneStaysSo) {
    const std::string source = Put("Old/B6/b_icon/Icon1.GIF", "gif");
    const std::string destination = Put("new/b_icon/Icon1.GIF", "gif");
    // The pair is listed with action 0 first. The later copy registers with 1, yet both entries
    // keep 0, so the first action recorded stands.
    core.RegisterProcessed(source, destination, 0);
    ASSERT_TRUE(core.CopyFileKeepStamp(source, destination, true));
    core.RegisterProcessed("nofolder", "nofolder", 1);  // a path without folder is not listed
    EXPECT_EQ(Listed(*oldList), (std::vector<std::string>{"Old/B6/b_icon/Icon1.GIF=0"}));
    EXPECT_EQ(Listed(*newList), (std::vector<std::string>{"new/b_icon/Icon1.GIF=0"}));
    // Registering a source that does not exist raises 53.
    EXPECT_EQ(ErrorOf([&] { core.RegisterProcessed(oldRoot + "/b_icon/none.gif", destination, 1); }), 53);
}

// The name's bytes are not valid UTF-8. The tag and the list entry show them as \xFF\xFE escapes,
// but DestinationOf maps the tag back to the raw bytes, so the copy lands under the same name as
// its source.
TEST_F(FileCopy, ANameThatIsNotUtf8IsCopiedByteForByte) {
    Put("Old/B6/b_jpeg/photos/k\xff\xfe.jpg", "raw");
    Scan();
    auto found = core.FindFiles(cFileUtilities::EscapeRegex(oldRoot) + "/(b_jpeg/.*)$");
    ASSERT_NE(found, nullptr);
    const auto& file = *found->begin();
    EXPECT_EQ(file->Tag(), "b_jpeg/photos/k\\xFF\\xFE.jpg");
    const std::string destination = core.DestinationOf(file->Tag());
    ASSERT_FALSE(core.ShouldSkipCopy(file->Name(), destination, false, true));
    ASSERT_TRUE(core.CopyFileKeepStamp(file->Name(), destination, true));
    EXPECT_EQ(TempFolder::read(newRoot + "/b_jpeg/photos/k\xff\xfe.jpg"), "raw");
    EXPECT_EQ(Listed(*newList), (std::vector<std::string>{"new/b_jpeg/photos/k\\xFF\\xFE.jpg=1"}));
    // With the list check off, the skip now comes from the destination having the source's time.
    EXPECT_TRUE(core.ShouldSkipCopy(file->Name(), destination, false, false));  // now up to date
}
