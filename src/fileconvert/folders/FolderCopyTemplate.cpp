// The folder copy template, and the folders copied file by file as they are.
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "framework/cProcessProgress.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/PathResolver.h"
#include "support/cFileSelection.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cStopWatch.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

// Builds a search pattern by putting the escaped old installation path in front of the step's
// pattern, so only names below that folder match. FindFiles joins the captured groups into the
// file's tag. For example, ".../b_agent/x/y.txt" matched by "/(b_agent/.*)$" gets the tag
// "b_agent/x/y.txt".
std::string cB13FileConvertCore::SourcePattern(std::string_view pattern) const {
    return cFileUtilities::EscapeRegex(OldApplicationPath()) + std::string(pattern);
}

// Answers whether any inventory group is named like the folder. When none is, it looks for plain
// files of that name in the old installation's top group, warns about each one and records it as
// not copied, then answers false.
bool cB13FileConvertCore::FolderFound(const std::string& test) {
    cFileUtilities& u = Utilities();
    if (u.AnyGroupNameMatches(Inventory(), SourcePattern(test))) return true;
    if (!Inventory()) return false;
    // Passed over, a file in the folder's place would count as a file no step takes.
    const auto oldFolder = u.FilterGroups(*Inventory(), "^" + cFileUtilities::EscapeRegex(OldApplicationPath()) + "$");
    if (!oldFolder) return false;
    for (const auto& folder : *oldFolder)
        if (const auto files = u.FilterSubItems(SourcePattern(test) + "$", *folder))
            for (const auto& file : *files) {
                cLogger2::Instance().WarnOut(file->Name() + " はフォルダではなくファイルのため、コピーできませんでした。");
                LeaveNotCopied(cSkippedEntries::Kind::FileForFolder, file->Name());
            }
    return false;
}

void cB13FileConvertCore::MakeProgramSubfolder(std::string_view relative) {
    // A folder the new installation has in another case is the one used.
    const std::string folder = fsys::ResolveUnder(ProgramFolder(), std::string(relative));
    if (!fsys::FolderExists(folder)) MakeSureDirectoryPathExists(folder);
}

// Names fileInHand_, the source CopyFiles was working on when the error was thrown, or nothing
// when no file had been reached.
void cB13FileConvertCore::NameFileOfError(long number, const std::string& description, const std::string& source) {
    cLogger2::Instance().WarnOut("ERR_FILE:" + fileInHand_, static_cast<std::int32_t>(number), description, source);
}

// fileInHand_ is cleared first, so an error before the first file does not name a file from an
// earlier step. Without namesFileOnError an empty handler is passed, and Trapped skips it.
bool cB13FileConvertCore::CopyFolder(const FolderCopy& copy) {
    fileInHand_.clear();
    return RunStep(
        copy.member, [&] { return copy.excluded ? StepEnd::NothingToDo() : CopyFolderWork(copy); },
        copy.namesFileOnError ? [this](long n, const std::string& d, const std::string& s) { NameFileOfError(n, d, s); }
                              : std::function<void(long, const std::string&, const std::string&)>());
}

// Order matters: a failed folder test ends the step before the destination subfolder is made.
cB13FileConvertCore::StepEnd cB13FileConvertCore::CopyFolderWork(const FolderCopy& copy) {
    if (copy.folderTest && !FolderFound(*copy.folderTest)) return StepEnd::NothingToDo();
    if (!copy.makeFolder.empty()) MakeProgramSubfolder(copy.makeFolder);
    return CopyFolderFiles(copy);
}

cB13FileConvertCore::StepEnd cB13FileConvertCore::CopyFolderFiles(const FolderCopy& copy) {
    BeginSecondary(copy.caption);
    const auto found = FindFiles(SourcePattern(copy.pattern));
    if (!found) return StepEnd::NothingToDo();
    return CopyFiles(copy, *found);
}

// Each file goes through the leave-out rule, the skip test and then the copy. done counts every
// file visited, left out or not. For example, three files with one passed over quietly end as
// Done(3).
cB13FileConvertCore::StepEnd cB13FileConvertCore::CopyFiles(const FolderCopy& copy, const cFileSelection& files) {
    cLogger2& log = cLogger2::Instance();
    // timing holds two labels: the first times the skip test, the second times the copy.
    const bool timed = !copy.timing[0].empty();
    cStopWatch watch;
    const auto lap = [&](std::string_view label) {
        watch.Stoped();
        log.DebugOut(std::string(label) + std::to_string(watch.ElapsedMilliseconds()));
    };

    const std::int32_t total = files.Count();
    std::int32_t done = 0;
    for (const auto& file : files) {
        // Checked before each file: files already copied stay copied when the step stops.
        if (Aborted()) return StepEnd::Aborted();
        const std::string& source = file->Name();
        const std::string destination = DestinationOf(file->Tag());
        const auto converting = Converting(source);
        // Set before anything that may throw, so NameFileOfError names this file.
        fileInHand_ = source;
        ++done;
        // A step without a rule gets the same default that a rule returns with {} for a file it
        // lets through.
        const LeaveOut rule = copy.leaveOut ? copy.leaveOut(destination) : LeaveOut{};
        const auto leave = [&](FileOutcome outcome) {
            if (!rule.line.empty()) log.DebugOut(rule.line);
            ReportFile(total, done, source, outcome);
        };
        // Quietly comes before the source and destination lines, so only the rule's own line is
        // logged. PassedOver moves the bar without a description.
        if (rule.kind == LeaveOut::Kind::Quietly) {
            leave(FileOutcome::PassedOver);
            continue;
        }
        log.DebugOut(source);
        log.DebugOut(destination);
        // Described leaves the file out before any test of existence or date.
        if (rule.kind == LeaveOut::Kind::Described) {
            leave(FileOutcome::Skipped);
            continue;
        }
        if (timed) watch.StartNew();
        if (ShouldSkipCopy(source, destination, Overwrite(), copy.listCheck)) {
            ReportFile(total, done, source, FileOutcome::Skipped);
            continue;
        }
        // InsteadOfCopy applies only to a file the skip test would copy, and by then
        // ShouldSkipCopy has already made its destination folder.
        if (rule.kind == LeaveOut::Kind::InsteadOfCopy) {
            leave(FileOutcome::Skipped);
            continue;
        }
        if (timed) lap(copy.timing[0]);
        log.DebugOut("Processing...");
        if (timed) watch.StartNew();
        // Returns false only when the source vanished. afterCopy therefore runs only after an
        // actual copy.
        const bool copied = CopyFileKeepStamp(source, destination, true);
        if (copied && copy.afterCopy) copy.afterCopy(source, destination);
        ReportFile(total, done, source, copied ? FileOutcome::Copied : FileOutcome::Skipped);
        if (timed) lap(copy.timing[1]);
    }
    return StepEnd::Done(done);
}

// For a copy run inside another step: it logs the count and ends the secondary bar it began, which
// the outer RunStep does not end.
bool cB13FileConvertCore::FinishInnerCopy(std::string_view name, const StepEnd& end) {
    if (end.kind == StepEnd::Kind::Aborted) return false;
    cLogger2::Instance().InfoOut(std::string(name) + " - count:" + std::to_string(end.count));
    if (Progress()) Progress()->EndSecondary();
    return true;
}

bool cB13FileConvertCore::DoAgent() {
    // The folder test has no "$", while the pattern captures from the folder's name onward, so the
    // destination is the same relative path below the program folder.
    return CopyFolder({.member = "DoAgent",
                       .folderTest = R"(/b_agent)",
                       .caption = "コピー中 → Agentフォルダ",
                       .pattern = R"(/(b_agent/.*)$)"});
}

bool cB13FileConvertCore::DoLog() {
    // Only the program's own logs; other files of b_log stay behind.
    return CopyFolder({.member = "DoLog",
                       .folderTest = R"(/b_log)",
                       .caption = "コピー中 → Logフォルダ",
                       .pattern = R"(/(b_log/b_Ov-.*?\.log)$)"});
}

bool cB13FileConvertCore::DoMail() {
    // b_mail and its numbered siblings, not a folder that only begins like them (b_mailbox).
    return CopyFolder({.member = "DoMail",
                       .folderTest = R"(/b_mail\d{0,})",
                       .caption = "コピー中 → Mailフォルダ",
                       .pattern = R"(/(b_mail\d{0,}/.*)$)"});
}

bool cB13FileConvertCore::DoPlan() {
    return CopyFolder({.member = "DoPlan",
                       .folderTest = R"(/b_plan)",
                       .caption = "コピー中 → Planフォルダ",
                       .pattern = R"(/(b_plan/.*)$)"});
}

bool cB13FileConvertCore::DoReins() {
    return CopyFolder({.member = "DoReins",
                       .folderTest = R"(/b_reins)",
                       .caption = "コピー中 → Reinsフォルダ",
                       .pattern = R"(/(b_reins/.*)$)"});
}

bool cB13FileConvertCore::DoInquiry() {
    // The one folder without a "b_" prefix.
    return CopyFolder({.member = "DoInquiry",
                       .folderTest = R"(/inquiry)",
                       .caption = "コピー中 → Inquiryフォルダ",
                       .pattern = R"(/(inquiry/.*)$)"});
}

bool cB13FileConvertCore::DoFileManager() {
    return CopyFolder({.member = "DoFileManager",
                       .folderTest = R"(/b_filemanager)",
                       .caption = "コピー中 → FileManagerフォルダ",
                       .pattern = R"(/(b_filemanager/.*)$)"});
}

bool cB13FileConvertCore::DoCustFileManager() {
    return CopyFolder({.member = "DoCustFileManager",
                       .folderTest = R"(/b_custfilemanager)",
                       .caption = "コピー中 → CustFileManagerフォルダ",
                       .pattern = R"(/(b_custfilemanager/.*)$)"});
}
