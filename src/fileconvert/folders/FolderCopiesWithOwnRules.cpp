// Folders copied with a rule of their own: a folder made first, files left out by name, drawing
// files from anywhere, the flyer files converted before the output folder, two side databases.
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "platform/text/Narrow.h"
#include "support/cSubItems.h"

bool cB13FileConvertCore::DoPlacement() {
    return CopyFolder({.member = "DoPlacement",
                       .folderTest = R"(/b_placement)",
                       .caption = "コピー中 → Placementフォルダ",
                       .pattern = R"(/(b_placement/.*)$)",
                       .makeFolder = "B_Placement"});
}

bool cB13FileConvertCore::DoAdv() {
    return CopyFolder({.member = "DoAdv",
                       .folderTest = std::nullopt,
                       .caption = "コピー中 → Advフォルダ",
                       .pattern = R"(/(b_adv/.*)$)"});
}

bool cB13FileConvertCore::DoPlugin() {
    // The video lists of the plug-in are made again by the new version.
    return CopyFolder({.member = "DoPlugin",
                       .folderTest = R"(/plugin)",
                       .caption = "コピー中 → pluginフォルダ",
                       .pattern = R"(/(plugin/.*)$)",
                       .makeFolder = "plugin",
                       .leaveOut = [this](const std::string& destination) -> LeaveOut {
                           if (!Utilities().RegexTest(destination, R"(/plugin/youtubedata/*)")) return {};
                           return {LeaveOut::Kind::Described, "YouTubedataフォルダ内のファイルはコピーされません"};
                       }});
}

bool cB13FileConvertCore::DoSns() {
    return CopyFolder({.member = "DoSns",
                       .folderTest = R"(/b_sns)",
                       .caption = "コピー中 → SNSフォルダ",
                       .pattern = R"(/(b_sns/.*)$)",
                       .makeFolder = "B_SNS",
                       .afterCopy = [this](const std::string& source, const std::string& destination) {
                           if (text::narrow(destination).find("snsTemplate.xml") != std::string::npos)
                               FixPlaceholderNames(source, destination, 1);
                       }});
}

bool cB13FileConvertCore::DoDraw(bool exclusion) {
    // Drawing files of b_draw, and every .dcf and .ems file of the installation where it lies.
    return CopyFolder({.member = "DoDraw",
                       .folderTest = R"(/b_draw)",
                       .caption = "コピー中 → Drawフォルダ",
                       .pattern = R"(/((?:b_draw/[kmtzi]\d{1,}p3\.txt|.*?/?.*?\.dcf|.*?/?.*?\.ems))$)",
                       .listCheck = false,
                       .excluded = exclusion,
                       .timing = {"DoDraw.copy.1->", "DoDraw.copy.2->"}});
}

bool cB13FileConvertCore::DoIcon() {
    // The icon library belongs to the program; the new installation brings its own.
    return CopyFolder({.member = "DoIcon",
                       .folderTest = R"(/b_icon)",
                       .caption = "コピー中 → Iconフォルダ",
                       .pattern = R"(/(b_icon/.*)$)",
                       .leaveOut = [this](const std::string& destination) -> LeaveOut {
                           if (!Utilities().RegexTest(destination, R"(/b_iclib\.dll$)")) return {};
                           return {LeaveOut::Kind::InsteadOfCopy, "アイコンライブラリファイルはコピーされません"};
                       }});
}

bool cB13FileConvertCore::DoOutput() {
    return RunStep("DoOutput", [this] {
        // The flyer files first, so that the copy finds them handled; their failure ends this step.
        if (!DoAdvDoc()) return StepEnd::Aborted();
        return CopyFolderWork({.member = "DoOutput",
                               .folderTest = R"(/b_output)",
                               .caption = "コピー中 → Outputフォルダ",
                               .pattern = R"(/(b_output/.*)$)",
                               .leaveOut = [this](const std::string& destination) -> LeaveOut {
                                   if (!Utilities().RegexTest(destination, R"(/.+\.csv$)")) return {};
                                   return {LeaveOut::Kind::Quietly, "CSVファイルはコピーされません"};
                               }});
    });
}

bool cB13FileConvertCore::DoDb() {
    return RunStep("DoDb", [this] {
        if (!FolderFound(R"(/b_db)")) return StepEnd::NothingToDo();
        DataBaseCopy(R"(/(b_db/GoogleCalenderDB.mdb)$)", "GoogleCalenderDB");
        DataBaseCopy(R"(/(b_db/StepmailLogDB.mdb)$)", "StepmailLogDB");
        // True without a count line of its own: each copy wrote its own and ended its progress.
        return StepEnd::NothingToDo();
    });
}

void cB13FileConvertCore::DataBaseCopy(const std::string& pattern, const std::string& captionName) {
    const auto found = FindFiles(SourcePattern(pattern));
    if (!found) return;
    BeginSecondary("コピー中 → " + captionName);
    FinishInnerCopy("DataBaseCopy", CopyFiles({.member = "DataBaseCopy"}, *found));
}
