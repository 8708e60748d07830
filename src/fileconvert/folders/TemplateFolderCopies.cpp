// Templates with placeholders the new version names differently, the dynamic pages with their
// update marker, two single files of the installation's top folder, and the archive folder
// without its archives.
#include <string_view>
#include <utility>

#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/PathResolver.h"
#include "platform/text/Utf8Text.h"
#include "platform/vb/Strings.h"
#include "support/cSubItems.h"

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Replaces the pairs in the file's bytes and writes it back when one was found; only the bytes of
// the placeholders change. A design template is ANSI or UTF-8 and is searched as it is written;
// an SNS or tweet template is UTF-8 and begins with the byte-order mark. Answers whether the file
// was written.
bool ReplacePlaceholders(const std::string& target, std::initializer_list<Pair> pairs, bool utf8Template) {
    if (!fsys::FileExists(target)) return false;
    std::string bytes = fsys::ReadFile(target);
    const bool utf8 = utf8Template || cFileUtilities::IsUtf8Text(bytes);
    int replaced = 0;
    for (const auto& [from, to] : pairs) replaced += cFileUtilities::ReplaceInBytes(bytes, from, to, utf8);
    if (!replaced) return false;
    if (utf8Template && !bytes.starts_with(text::Utf8Bom)) bytes.insert(0, text::Utf8Bom);
    fsys::ReplaceFile(target, bytes);
    return true;
}

}  // namespace

void cB13FileConvertCore::FixDesignTemplatePlaceholders(const std::string& source, const std::string& target,
                                                        std::int16_t kind) {
    constexpr Pair analytics{"%GoogleAnlytics%", "%GoogleAnalytics%"};
    constexpr Pair title{"%タイトル%", "%Title%"};
    const bool written = kind == 2 ? ReplacePlaceholders(target, {analytics, title}, false)
                                   : ReplacePlaceholders(target, {analytics}, false);
    if (written) CopyTimeStamp(source, target);
}

void cB13FileConvertCore::FixPlaceholderNames(const std::string& source, const std::string& target, std::int16_t kind) {
    const bool written =
        kind == 0 ? ReplacePlaceholders(target, {{"@年間年収@", "@年間収入@"}, {"@元付業者名Tel@", "@元付業者Tel@"}}, true)
                  : ReplacePlaceholders(target, {{"%年間年収%", "%年間収入%"}, {"%元付業者名Tel%", "%元付業者Tel%"}}, true);
    if (written) CopyTimeStamp(source, target);
}

void cB13FileConvertCore::CreateEmptyFile(const std::string& path) {
    if (TakenByAnother({}, path) || LinkLeftAlone({}, path)) return;
    try {
        fsys::ReplaceFile(path, "");
    } catch (...) {
        // A missing folder or a locked file: the marker is only a convenience for the new version.
    }
}

bool cB13FileConvertCore::DoTemp(bool exclusion) {
    return CopyFolder({.member = "DoTemp",
                       .folderTest = R"(/b_temp)",
                       .caption = "コピー中 → Tempフォルダ",
                       .pattern = R"(/(b_temp/.*)$)",
                       .excluded = exclusion,
                       .namesFileOnError = true,
                       .afterCopy = [this](const std::string& source, const std::string& destination) {
                           if (!Utilities().RegexTest(destination, R"(/(b_temp/temptou)/(.*)$)")) return;
                           // The design's name may stand in a folder name as well as in the file name.
                           const std::string lower = vb::LCase(destination);
                           const auto has = [&](std::string_view name) { return lower.find(name) != std::string::npos; };
                           std::int16_t kind = 0;
                           if (has("designtemplate_h_tk") || has("designtemplate_h_tj"))
                               kind = 2;
                           else if (has("designtemplate_tk") || has("designtemplate_tm") || has("designtemplate_tt") ||
                                    has("designtemplate_tz") || has("designtemplate_ti"))
                               kind = 1;
                           if (kind) FixDesignTemplatePlaceholders(source, destination, kind);
                       }});
}

bool cB13FileConvertCore::DoDyn_srv() {
    // Only the file at the top of the old installation.
    return CopyFolder({.member = "DoDyn_srv",
                       .folderTest = "",
                       .caption = "コピー中 → tavikサブファイル",
                       .pattern = R"(/(dyn_srv.ini)$)"});
}

bool cB13FileConvertCore::DoDyn(bool exclusion) {
    const FolderCopy dyn{.member = "DoDyn", .caption = "コピー中 → dynフォルダ", .pattern = R"(/(dyn/.*)$)"};
    fileInHand_.clear();
    return RunStep(
        "DoDyn",
        [&] {
            if (exclusion) return StepEnd::NothingToDo();
            // The new version expects the folder, whether the old installation had one or not.
            MakeProgramSubfolder("dyn");
            if (!FolderFound(R"(/dyn)")) return StepEnd::NothingToDo();
            const StepEnd end = CopyFolderFiles(dyn);
            if (end.kind == StepEnd::Kind::Done) {
                // Tells the new version to build its pages again.
                const std::string update = fsys::ResolveUnder(ProgramFolder(), "dyn/orig/update");
                if (!fsys::FileExists(update)) CreateEmptyFile(update);
            }
            return end;
        },
        [this](long n, const std::string& d, const std::string& s) { NameFileOfError(n, d, s); });
}

bool cB13FileConvertCore::DoTwitter() {
    return CopyFolder({.member = "DoTwitter",
                       .folderTest = "",
                       .caption = "コピー中 → tavikサブファイル",
                       .pattern = R"(/(TweetSettings.xml)$)",
                       .afterCopy = [this](const std::string& source, const std::string& destination) {
                           FixPlaceholderNames(source, destination, 0);
                       }});
}

bool cB13FileConvertCore::DoZipup() {
    // The archives are made again by the new version.
    return CopyFolder({.member = "DoZipup",
                       .folderTest = R"(/zipup)",
                       .caption = "コピー中 → zipupフォルダ",
                       .pattern = R"(/(zipup/.*)$)",
                       .makeFolder = "zipup",
                       .leaveOut = [this](const std::string& destination) -> LeaveOut {
                           if (!Utilities().RegexTest(destination, R"(/zipup/.*?\.zip$)")) return {};
                           return {LeaveOut::Kind::Described, "zipupフォルダ内のzipファイルはコピーされません"};
                       }});
}
