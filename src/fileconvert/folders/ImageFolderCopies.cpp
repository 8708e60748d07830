// The picture and web page folders b_jpeg and b_html: their image folders in one pass without
// the processed-file lookup, the options folder with the stock style text, and the rest of each
// folder without the pages the system makes again.
#include <memory>

#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "platform/fs/FileSystem.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cStopWatch.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

namespace {

// Numbered folders or "a", optionally below kaiin: the same set DoHtml's rule passes over quietly.
// For example, "b_html/kaiin/12/p.jpg" falls to the image pass, while "b_html/kaiin/i/x.html" does
// not.
constexpr const char* HtmlImages = R"(/(b_html/(?:kaiin/)?(?:\d{1,}|a)/.*)$)";
// Adds drw to the numbered folders and "a"; DoJpeg's rule passes over the same set.
constexpr const char* JpegImages = R"(/(b_jpeg/(?:\d{1,}|a|drw)/.*)$)";
constexpr const char* ImagesSkipped = "画像フォルダのファイルコピーをスキップします";

// Stops the watch and logs the label with its milliseconds; the caller restarts it with StartNew.
void Lap(cStopWatch& watch, const std::string& label) {
    watch.Stoped();
    cLogger2::Instance().DebugOut(label + std::to_string(watch.ElapsedMilliseconds()));
}

}  // namespace

bool cB13FileConvertCore::DoImages(const std::string& pattern, const std::string& captionName,
                                   const std::string& filter) {
    // Runs inside the step that called it: its errors end that step.
    cLogger2::Instance().InfoOut(Tag("DoImages"));
    BeginSecondary("コピー中 → " + captionName + " (画像ファイル)");
    cStopWatch watch;
    watch.StartNew();
    std::shared_ptr<cGroupItems> tree;
    // With an empty filter, as DoHtml and DoJpeg pass, FindFiles searches the whole inventory.
    if (!filter.empty() && Inventory()) tree = Utilities().FilterGroups(*Inventory(), filter);
    Lap(watch, "DoImages.0->");
    watch.StartNew();
    const auto found = FindFiles(SourcePattern(pattern), tree.get());
    // Nothing found is no failure: the outer step goes on.
    if (!found) return true;
    Lap(watch, "DoImages.1->");
    // listCheck false skips the processed-list lookup for every image. Without a leave-out rule,
    // every match is a candidate. FinishInnerCopy ends the bar begun above.
    return FinishInnerCopy("DoImages", CopyFiles({.member = "DoImages",
                                                  .listCheck = false,
                                                  .timing = {"DoImages.2->", "DoImages.3->"}},
                                                 *found));
}

// Appends the work database's CSS row with ID 1 to the copied style sheet, unless the sheet
// already holds "interior_movie". It answers true only when the file was written, and that decides
// whether the time stamp is restored.
bool cB13FileConvertCore::AppendContentCss(const std::string& destination) {
    if (!ConvertDb()) vb::Raise(91, Tag("AppendContentCss"), "オブジェクト変数が設定されていません。(作業データベース)");
    std::string bytes = fsys::ReadFile(destination);
    const auto rs = ConvertDb()->OpenRecordset("SELECT * FROM CSS WHERE ID=1");
    bool appended = false;
    if (!rs->Eof() && bytes.find("interior_movie") == std::string::npos) {
        // No text is an empty addition; the text goes in the style sheet's own encoding.
        const vb::Variant content = rs->Fields("内容").Value();
        const std::string text = content.IsNull() ? std::string() : content.text();
        // The encoding follows the existing bytes: UTF-8 when the sheet already reads as UTF-8.
        bytes += cFileUtilities::EncodeAs(text, cFileUtilities::IsUtf8Text(bytes));
        fsys::ReplaceFile(destination, bytes);
        appended = true;
    }
    rs->Close();
    return appended;
}

// Has no folder test, so it runs whenever option files exist. DoHtml also calls it as a step of
// its own.
bool cB13FileConvertCore::DoHtmlOptions() {
    return CopyFolder({.member = "DoHtmlOptions",
                       .folderTest = std::nullopt,
                       .caption = "コピー中 → Optionフォルダ",
                       .pattern = R"(/(b_html/option/.*)$)",
                       .afterCopy = [this](const std::string& source, const std::string& destination) {
                           // Restoring the source's time makes a later run find the dates equal
                           // and skip the file, rather than copying over the appended text.
                           if (Utilities().RegexTest(destination, R"(/option/css/content\.css$)") &&
                               fsys::FileExists(destination) && AppendContentCss(destination))
                               CopyTimeStamp(source, destination);
                       }});
}

// The order is images, then options, then the rest. exclusion skips only the image pass.
bool cB13FileConvertCore::DoHtml(bool exclusion) {
    return RunStep("DoHtml", [&] {
        if (!FolderFound(R"(/b_html)")) return StepEnd::NothingToDo();
        // A False of the inner steps ends this one as they left it.
        if (exclusion)
            cLogger2::Instance().DebugOut(ImagesSkipped);
        else if (!DoImages(HtmlImages, "Htmlフォルダ", ""))
            return StepEnd::Aborted();
        if (!DoHtmlOptions()) return StepEnd::Aborted();
        return CopyFolderFiles(
            {.member = "DoHtml",
             .caption = "コピー中 → Htmlフォルダ",
             .pattern = R"(/(b_html/.*)$)",
             .leaveOut = [this](const std::string& destination) -> LeaveOut {
                 cFileUtilities& u = Utilities();
                 // Image files belong to DoImages, or to exclusion, and are passed over without a
                 // line.
                 if (u.RegexTest(destination, R"(/b_html/(?:kaiin/)?(?:\d{1,}|a)/.*)")) return {LeaveOut::Kind::Quietly};
                 // The pages the system makes again, where it makes them.
                 const std::string folder = FindPathName(destination, true);
                 // The first two tests take files directly in b_html, b_html/kaiin or b_html/mail;
                 // the others take the i, syousai and option/point2 names.
                 const bool regenerated =
                     u.RegexTest(folder, R"(/b_html/(?:kaiin/)?$)") || u.RegexTest(folder, R"(/b_html/(?:mail/)?$)") ||
                     u.RegexTest(destination, R"(/b_html/(?:kaiin/)?i/.*)") ||
                     u.RegexTest(destination, R"(/b_html/(?:kaiin/)?syousai/.*)") ||
                     u.RegexTest(destination, R"(/b_html/(?:mail/)?i/.*)") ||
                     u.RegexTest(destination, R"(/b_html/(?:mail/)?syousai/.*)") ||
                     u.RegexTest(destination, R"(/b_html/option/point2.*)");
                 if (!regenerated) return {};
                 const std::string name = " (" + StripPath(destination) + ")";
                 // In those places only pages and point2 images are left out. For example,
                 // "b_html/i/style.css" is regenerated but still copied.
                 if (u.RegexTest(destination, R"(/.*?\.html$)"))
                     return {LeaveOut::Kind::Quietly, "システムで再作成される為コピーされません" + name};
                 if (u.RegexTest(destination, R"(/point2.gif$)") || u.RegexTest(destination, R"(/point2.png$)"))
                     return {LeaveOut::Kind::Quietly, "DoHtmlOptionsで処理する為、ここではコピーしません" + name};
                 return {};
             }});
    });
}

// Same shape as DoHtml, without an options pass. The search and copy are written out here so each
// phase can be timed.
bool cB13FileConvertCore::DoJpeg(bool exclusion) {
    return RunStep("DoJpeg", [&] {
        if (!FolderFound(R"(/b_jpeg)")) return StepEnd::NothingToDo();
        cStopWatch watch;
        watch.StartNew();
        if (exclusion)
            cLogger2::Instance().DebugOut(ImagesSkipped);
        else if (!DoImages(JpegImages, "Jpegフォルダ", "") || Aborted())
            return StepEnd::Aborted();
        Lap(watch, "DoJpeg.0->");
        BeginSecondary("コピー中 → Jpegフォルダ");
        watch.StartNew();
        const auto found = FindFiles(SourcePattern(R"(/(b_jpeg/.*)$)"));
        if (!found) return StepEnd::NothingToDo();
        Lap(watch, "DoJpeg.1->");
        return CopyFiles({.member = "DoJpeg",
                          .leaveOut = [this](const std::string& destination) -> LeaveOut {
                              // The image folders were handled by DoImages, or skipped with
                              // exclusion.
                              if (Utilities().RegexTest(destination, R"(/b_jpeg/(?:\d{1,}|a|drw)/.*)"))
                                  return {LeaveOut::Kind::Quietly};
                              return {};
                          },
                          .timing = {"DoJpeg.2->", "DoJpeg.3->"}},
                         *found);
    });
}
