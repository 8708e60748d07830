#include "ui/cSourceScan.h"

#include <cmath>
#include <vector>

#include "framework/cProcessProgress.h"
#include "platform/fs/FolderWalk.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cSkippedEntries.h"
#include "support/cStopWatch.h"
#include "support/cSubItems.h"
#include "support/mShlwPath.h"

namespace {

constexpr const char* ScanTitle = "ファイル取得";
constexpr std::size_t MessageLimit = 76;      // display bytes of the folder line, terminator included
constexpr std::size_t DescriptionLimit = 80;  // of the file line
// Folders below the root that the walk reads; deeper ones are left out and reported, so that a
// tree nested without end (a mount of itself, a runaway program) neither exhausts the stack nor
// goes unnoticed. No installation nests nearly as deep.
constexpr int MaxDepth = 64;

}  // namespace

// One folder of the tree as read before the walk, so that the total of its bytes is known before
// the first file is listed.
struct cSourceScan::Folder {
    std::string path;
    std::vector<fsys::FolderEntry> files;
    std::vector<fsys::FolderEntry> links;
    std::vector<fsys::FolderEntry> specials;
    std::vector<Folder> subFolders;
};

bool cSourceScan::AskAbort() {
    // A click or close that arrives while the question stands is the same request.
    if (asking_) return false;
    asking_ = true;
    const ui::Answer answer =
        ui::MsgBox("ファイル取得中です。\r\n中止してもよろしいですか？", 4 + 32, ScanTitle);  // Yes/No, question
    asking_ = false;
    if (answer == ui::Answer::Yes) aborting_ = true;
    return aborting_;
}

void cSourceScan::AbortClick() {
    if (!aborting_) AskAbort();
}

bool cSourceScan::QueryClose() { return aborting_ || AskAbort(); }

void cSourceScan::ShowFound(std::size_t more) {
    ui::Current().PumpEvents();
    if (view_)
        view_->ShowDescription("ファイル情報を取得しています。（" +
                               vb::Format(static_cast<double>(found_ + more), "#,##0") + " 個）");
}

cSourceScan::Folder cSourceScan::ReadTree(const std::string& path, int depth) {
    Folder folder{path, {}, {}, {}, {}};
    ShowFound(0);
    if (aborting_) return folder;
    if (depth > MaxDepth) {
        cSkippedEntries::Run().Add(cSkippedEntries::Kind::TooDeep, path);
        cLogger2::Instance().WarnOut("フォルダ " + path + " は階層が深すぎるため、スキップしました");
        return folder;
    }
    std::vector<fsys::FolderEntry> subFolders;
    try {
        // A folder of tens of thousands of files takes a while: the count goes on meanwhile.
        fsys::FolderListing listing = fsys::ListFolder(path, [this](std::size_t read) { ShowFound(read); });
        folder.files = std::move(listing.files);
        folder.links = std::move(listing.links);
        folder.specials = std::move(listing.specials);
        subFolders = std::move(listing.subFolders);
    } catch (const vb::VbError& e) {
        if (depth == 0) throw;
        // One unreadable folder must not cost the user the rest of the installation.
        ++unreadable_;
        cSkippedEntries::Run().Add(cSkippedEntries::Kind::UnreadableFolder, path);
        folder.files.clear();
        folder.links.clear();
        folder.specials.clear();
        cLogger2::Instance().WarnOut("フォルダ " + path + " を読み取れないため、スキップしました", e.Number(),
                                     e.Description(), e.Source());
        return folder;
    }
    for (const auto& f : folder.files) totalSize_ += f.size;
    found_ += folder.files.size();
    for (const auto& sub : subFolders) {
        folder.subFolders.push_back(ReadTree(sub.path, depth + 1));
        if (aborting_) break;
    }
    return folder;
}

void cSourceScan::Walk(Folder& folder, cGroupItems& inventory) {
    if (aborting_) return;
    auto& log = cLogger2::Instance();
    auto group = inventory.Add("", folder.path);
    auto& skipped = cSkippedEntries::Run();
    for (const auto& link : folder.links) {
        ++links_;
        skipped.Add(cSkippedEntries::Kind::Link, link.path);
        log.WarnOut("シンボリックリンク " + link.path + " はたどらないため、スキップしました");
    }
    for (const auto& special : folder.specials) {
        skipped.Add(cSkippedEntries::Kind::Special, special.path);
        log.WarnOut(special.path + " はファイルではないため、スキップしました");
    }
    for (const auto& file : folder.files) {
        if (aborting_) return;
        log.DebugOut("Targetfile=" + file.path);
        auto item = group->cSubItems()->Add("", file.path);
        item->Value(vb::Currency{static_cast<std::int64_t>(file.size) * vb::Currency::Scale});
        doneSize_ += file.size;
        // An empty tree has nothing left to read; a file that grew since the tree was read
        // must not push the bar past its end.
        const double percent =
            totalSize_ == 0 ? 100.0 : static_cast<double>(doneSize_) / static_cast<double>(totalSize_) * 100.0;
        ui::Current().PumpEvents();
        if (view_) {
            view_->ShowProgress(static_cast<int>(std::min(100.0, std::nearbyint(percent))));
            view_->ShowDescription(
                cProcessProgress::CompactPath("ファイル " + file.path + " を取得しています。", DescriptionLimit));
        }
    }
    // The files are in the inventory now: the tree gives their room back as the walk goes, so
    // that the two never hold every path of a large tree at once.
    std::vector<fsys::FolderEntry>().swap(folder.files);
    for (auto& sub : folder.subFolders) {
        if (aborting_) return;
        Walk(sub, inventory);
    }
}

bool cSourceScan::SearchFolders(const std::string& path, std::shared_ptr<cGroupItems>& inventory) {
    if (inventory) inventory->Clear();
    inventory = std::make_shared<cGroupItems>();
    aborting_ = false;
    unreadable_ = 0;
    links_ = 0;
    cSkippedEntries::Run().Clear();
    totalSize_ = 0;
    doneSize_ = 0;
    found_ = 0;
    auto& log = cLogger2::Instance();
    try {
        if (view_)
            view_->ShowMessage(cProcessProgress::CompactPath(
                "場所 " + mShlwPath::AddBackslash(path) + " のファイル情報を取得してます。", MessageLimit));
        cStopWatch watch;
        watch.StartNew();
        // The root as the file system reports it, without a trailing separator: every path of the
        // inventory begins with it.
        const std::string root = path.size() > 1 ? mShlwPath::RemoveBackslash(path) : path;
        Folder tree = ReadTree(root, 0);
        Walk(tree, *inventory);
        watch.Stoped();
        log.DebugOut("SearchFolders->" + std::to_string(watch.ElapsedMilliseconds()));
    } catch (const vb::VbError& e) {
        ui::MsgBox("【Err.Number】" + std::to_string(e.Number()) + "\r\n【Err.Description】" + e.Description(), 16,
                   ScanTitle);
        log.WarnOut("[fSearchProcess.SearchFolders]", e.Number(), e.Description(), e.Source());
        return false;
    }
    if (aborting_) {
        inventory->Clear();
        inventory.reset();
        return false;
    }
    if (unreadable_ > 0)
        ui::MsgBox("読み取れないフォルダが " + std::to_string(unreadable_) +
                       " 個ありました。\r\nこれらのフォルダのファイルはコンバートされません。詳しくはログファイルをご覧ください。",
                   48, ScanTitle);
    if (links_ > 0)
        ui::MsgBox("シンボリックリンクが " + std::to_string(links_) +
                       " 個ありました。\r\nリンク先のファイルやフォルダはコンバートされません。詳しくはログファイルをご覧ください。",
                   48, ScanTitle);
    return true;
}
