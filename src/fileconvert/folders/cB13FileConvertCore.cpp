#include "fileconvert/folders/cB13FileConvertCore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "dbconvert/masters/cB13ConvertCommon.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "framework/cProcessProgress.h"
#include "framework/cProcessedFiles.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"
#include "platform/fs/WriteFence.h"
#include "platform/fs/PathResolver.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/ProgramFolder.h"
#include "support/cFileTimeStamp.h"
#include "support/cFileSelection.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cPrivateProfile.h"
#include "support/cShlwPath.h"
#include "support/cSkippedEntries.h"
#include "support/cSubItems.h"
#include "support/mErrorBlock.h"
#include "support/mShlwPath.h"

namespace {

constexpr long ObjectNotSet = 91;
constexpr long InternalError = 51;

// An installation folder of the old system, by its name alone: the older product's names
// (c_, b_ or t_, its word, a letter, "_svr") or a letter c, b or t with a version number and an
// optional "ts" suffix. The name ends at a separator or at the end of the value, so a folder
// that only begins like one (B2Setup) is not taken. Groups: 1 the part before it, 2 its name.
constexpr const char* InstallationFolderPattern =
    R"((.+?)[\\/]((?:(?:c_|b_|t_)orvane[a-z](?:_svr)?|(?:c|b|t)\d{1,}(?:ts_?\d{0,})?))(?=[\\/]|$))";

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string WithSlashes(std::string text) {
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

// The part of an old path below its installation folder, put below the program folder: "/"
// between names, each name matched without regard to case so that an existing folder is found
// as this platform spells it, a closing separator kept.
// The part below a folder with "." and ".." resolved; false when a ".." climbs out of the folder.
bool WithoutDots(const std::string& rest, std::string& relative) {
    std::vector<std::string> names;
    for (const std::string& name : vb::Split(WithSlashes(rest), "/")) {
        if (name.empty() || name == ".") continue;
        if (name != "..") {
            names.push_back(name);
        } else if (names.empty()) {
            return false;
        } else {
            names.pop_back();
        }
    }
    relative.clear();
    for (const std::string& name : names) relative += "/" + name;
    if (!relative.empty() && WithSlashes(rest).back() == '/') relative += '/';
    return true;
}

// The path below the program folder, each folder in the case it has there, or, where the run has
// yet to copy it, in the case of the old installation's folder that its copy will have; false when
// the rest leads out of the program folder.
bool Below(const std::string& programFolder, const std::string& oldFolder, const std::string& rest, std::string& path) {
    std::string relative;
    if (!WithoutDots(rest, relative)) return false;
    std::string oldRoot = oldFolder;
    while (oldRoot.size() > 1 && oldRoot.back() == '/') oldRoot.pop_back();
    if (!relative.empty() && oldRoot.size() > 1 && fsys::FolderExists(oldRoot)) {
        const bool trailing = relative.back() == '/';
        relative = fsys::ResolveUnder(oldRoot, relative).substr(oldRoot.size());
        if (trailing && relative.back() != '/') relative += '/';
    }
    path = fsys::ResolveUnder(programFolder, relative);
    if (!relative.empty() && relative.back() == '/' && path.back() != '/') path += '/';
    return true;
}

cLogger2& Log() { return cLogger2::Instance(); }

bool IsPasswordFile(const std::string& path) {
    const std::string extension = FindExtension(path, true);
    return extension == ".htpasswd" || extension == ".htaccess";
}

// The three lines that follow a decision on a member password file.
void PasswordFileLines(const std::string& source, const std::string& message) {
    if (!IsPasswordFile(source)) return;
    Log().InfoOut("[KAIIN_PASSWORD]");
    Log().InfoOut(message);
    Log().InfoOut("旧　" + source);
}

void SkipLines(const std::string& source, const std::string& message) {
    Log().DebugOut(message);
    PasswordFileLines(source, message);
}

// A source that was in the inventory and is gone now: nothing to copy, nothing lost by going on.
void VanishedLine(const std::string& source) {
    static const std::string message = "ファイルが存在しないため処理しませんでした";
    Log().WarnOut(message + "：" + source);
    PasswordFileLines(source, message);
}

// The Action of a source left where it is, not copied: the result report names it under its reason.
constexpr std::int16_t NotCopied = -1;

// The size is read only for a path the list does not hold yet, and only when it is not known.
void RegisterOne(cProcessedFiles* list, const std::string& path, std::int16_t action,
                 std::optional<std::uintmax_t> size = {}) {
    if (!list || list->Contains(path)) return;
    const std::string folder = FindPathName(path, false);
    if (folder.empty() || folder == path) return;
    list->Add(path, action, static_cast<double>(size ? *size : fsys::FileSize(path)));
}

}  // namespace

cB13FileConvertCore::cB13FileConvertCore()
    : regex_(std::make_unique<regexp::RegExp>()), common_(std::make_unique<cB13ConvertCommon>()),
      utilities_(std::make_unique<cFileUtilities>()), timeStamp_(std::make_unique<cFileTimeStamp>()),
      profile_(std::make_unique<cPrivateProfile>()), programFolder_(::ProgramFolder()) {}

cB13FileConvertCore::~cB13FileConvertCore() {
    profile_.reset();
    timeStamp_.reset();
    utilities_.reset();
    common_.reset();
    regex_.reset();
}

void cB13FileConvertCore::VersionMark(const std::string& mark) { utilities_->VersionMark(mark); }

void cB13FileConvertCore::ConvertEdition(std::int32_t edition) { common_->ConvertEdition(edition); }

std::int32_t cB13FileConvertCore::ConvertEdition() const { return common_->ConvertEdition(); }

void cB13FileConvertCore::ProgramFolder(const std::string& folder) {
    programFolder_ = folder.size() > 1 ? RemoveBackslash(folder) : folder;
    resolved_ = {};
}

bool cB13FileConvertCore::IsDataFolder(std::string_view relativeFolder) {
    if (relativeFolder.empty()) return true;
    std::string name(relativeFolder.substr(0, relativeFolder.find('/')));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.starts_with("b_") || name.starts_with("t_")) name.erase(0, 2);
    static const std::set<std::string, std::less<>> names = {
        "adv", "agent", "custfilemanager", "db", "draw", "dyn", "filemanager", "html", "icon", "inquiry", "jpeg",
        "log", "output", "placement", "plan", "plugin", "reins", "sns", "system", "temp", "zipup"};
    if (names.count(name)) return true;
    // The mail folders are numbered: b_mail, b_mail2, ...
    return name.starts_with("mail") && name.find_first_not_of("0123456789", 4) == std::string::npos;
}

std::string cB13FileConvertCore::Tag(std::string_view member) {
    return "[cB13FileConvertCore." + std::string(member) + "]";
}

bool cB13FileConvertCore::RunStep(std::string_view member, const std::function<StepEnd()>& work,
                                  const std::function<void(long, const std::string&, const std::string&)>& afterError,
                                  const std::string& entryLine) {
    const std::string tag = Tag(member);
    if (ConvertEdition() == 0) vb::Raise(vb::err::CantPerformOperation, tag);
    // Whatever a step writes, it writes nothing in the old installation, whichever link leads there.
    const fsys::WriteFence fence(oldApplicationPath_, "コンバート元");
    // Two writes of the run that land on one file do not silently replace each other.
    const fsys::WriteRecord::Keeping keep(written_);
    Log().InfoOut(entryLine.empty() ? tag : entryLine);
    std::optional<StepEnd> end;
    bool result = false;
    if (Trapped(tag, [&] { end = work(); }, afterError)) {
        if (end->kind == StepEnd::Kind::NothingToDo) return true;
        if (end->kind == StepEnd::Kind::Aborted) return false;
        Log().InfoOut((end->countName.empty() ? std::string(member) : end->countName) + " - count:" +
                      std::to_string(end->count));
        result = true;
    }
    EndSecondary();
    return result;
}

bool cB13FileConvertCore::Trapped(const std::string& tag, const std::function<void()>& work,
                                  const std::function<void(long, const std::string&, const std::string&)>& afterError) {
    try {
        work();
        return true;
    } catch (const vb::VbError& e) {
        vb::Err().Set(e);
        mErrorBlock::Write(tag, e);
        if (afterError) afterError(e.Number(), e.Description(), e.Source());
    } catch (const std::exception& e) {
        // Whatever else goes wrong ends the work the same way, so the run stops with a report.
        vb::Err().Set(InternalError, e.what(), tag);
        mErrorBlock::Write(tag, InternalError, e.what(), tag);
        if (afterError) afterError(InternalError, e.what(), tag);
    }
    return false;
}

void cB13FileConvertCore::BeginSecondary(const std::string& caption) {
    if (progress_) progress_->BeginSecondary(0, caption);
}

void cB13FileConvertCore::EndSecondary() {
    if (progress_) progress_->EndSecondary();
}

std::string cB13FileConvertCore::ProgressPrefix(std::int32_t total, std::int32_t done) {
    return "[" + std::to_string(total) + " 個中 " + std::to_string(done) + " 個まで処理完了] ";
}

void cB13FileConvertCore::ReportFile(std::int32_t total, std::int32_t done, const std::string& source,
                                     FileOutcome outcome) {
    if (!progress_) return;
    static constexpr const char* outcomes[] = {" を除外しました。", " をコピーしました。", " をコンバートしました。"};
    if (outcome != FileOutcome::PassedOver)
        progress_->ShowDescription(ProgressPrefix(total, done) + source + outcomes[static_cast<int>(outcome)]);
    // Halves go to the even neighbour, as the runtime rounds.
    const double percent = total > 0 ? static_cast<double>(done) / total * 100 : 100;
    progress_->UpdateSecondary(static_cast<std::int16_t>(std::nearbyint(percent)), "");
}

std::shared_ptr<cFileSelection> cB13FileConvertCore::FindFiles(const std::string& pattern, const cGroupItems* tree) {
    if (!tree) tree = inventory_.get();
    if (!tree) vb::Raise(ObjectNotSet, Tag("FindFiles"), "オブジェクト変数が設定されていません。(ファイル一覧)");
    regexp::RegExp& re = *regex_;
    re.Global(true);
    re.IgnoreCase(true);
    re.Pattern(pattern);
    std::shared_ptr<cFileSelection> found;
    std::string tag;
    for (const auto& group : *tree) {
        for (const auto& file : *group->cSubItems()) {
            // Every step looks through the whole inventory, which a large installation makes long.
            ui::Current().PumpEvents();
            const auto matches = re.Execute(file->Name());
            if (matches.empty()) continue;
            if (!found) found = std::make_shared<cFileSelection>();
            tag.clear();
            for (const std::string& part : matches.front().SubMatches) tag += part;
            found->Add(file, tag);
        }
    }
    return found;
}

std::string cB13FileConvertCore::DestinationOf(const std::string& tag) const {
    // Folders are matched without regard to case; the file keeps its name (looking for it in
    // another case would list its folder once per file).
    const std::string folder = FindPathName(tag, false);
    if (folder == tag) return AddBackslash(programFolder_) + tag;
    // Files come folder by folder: the files after the first of a folder take its resolution.
    // Only that folder is made meanwhile, under the name the resolution gave.
    if (folder != resolved_.folder) resolved_ = {folder, AddBackslash(fsys::ResolveUnder(programFolder_, folder))};
    return resolved_.path + StripPath(tag);
}

void cB13FileConvertCore::EnsureFolderOf(const std::string& destination) {
    const std::string folder = FindPathName(destination, false);
    // The core makes folders and never removes one: a folder it found or made stays.
    if (folder.empty() || folder == destination || folder == ensuredFolder_) return;
    if (!fsys::FolderExists(folder)) {
        if (!MakeSureDirectoryPathExists(folder)) madeFolders_.insert(folder);  // false when made
        Log().DebugOut(folder + "フォルダを作成しました");
    }
    ensuredFolder_ = folder;
}

bool cB13FileConvertCore::InMadeFolder(const std::string& destination) const {
    // A name written as "\xHH" is on disk as other bytes: such a path is never taken as written.
    return !madeFolders_.empty() && !fsys::HoldsNamesFromBytes(destination) &&
           madeFolders_.contains(FindPathName(destination, false));
}

bool cB13FileConvertCore::IsAlreadyProcessed(const std::string& source, bool ownFolderOnly) {
    (void)ownFolderOnly;  // a path is only ever filed under its own folder, so both searches agree
    if (!processedOld_) vb::Raise(ObjectNotSet, Tag("IsAlreadyProcessed"), "オブジェクト変数が設定されていません。(処理済みファイル一覧)");
    if (!processedOld_->Contains(source)) return false;
    Log().DebugOut("既にコピー済みかコンバート済みのため処理しませんでした");
    return true;
}

bool cB13FileConvertCore::OutsideProgramFolder(const std::string& destination) const {
    // Most destinations are the program folder followed by names without "..": inside, with no
    // normalisation to build.
    const std::string_view folder =
        programFolder_.size() > 1 && programFolder_.back() == '/' ? std::string_view(programFolder_).substr(0, programFolder_.size() - 1)
                                                                 : std::string_view(programFolder_);
    if (!folder.empty() && folder.find("/.") == std::string_view::npos && destination.size() > folder.size() + 1 &&
        destination.starts_with(folder) && destination[folder.size()] == '/' &&
        ("/" + destination.substr(folder.size() + 1) + "/").find("/../") == std::string::npos)
        return false;
    namespace fs = std::filesystem;
    const fs::path relative =
        fs::path(destination).lexically_normal().lexically_relative(fs::path(programFolder_).lexically_normal());
    return relative.empty() || *relative.begin() == "..";
}

// A file whose names would lead out of the program folder ("..", or a folder name holding "\..")
// is left where it is: nothing outside the new installation is ever written.
bool cB13FileConvertCore::LeftOutside(const std::string& source, const std::string& destination) const {
    if (!OutsideProgramFolder(destination)) return false;
    Log().WarnOut("プログラムフォルダの外を指すため処理しませんでした：" + source);
    return true;
}

bool cB13FileConvertCore::LinkLeftAlone(const std::string& source, const std::string& destination) {
    if (fsys::IsLink(destination)) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path target = fs::canonical(fsys::NativePath(destination), ec);
        if (ec || !fs::is_regular_file(target, ec)) {
            Log().WarnOut(destination + " はファイルでないものを指すリンクのため、書き込みませんでした。");
            LeaveNotCopied(cSkippedEntries::Kind::LinkToNoFile, source, destination);
            return true;
        }
    }
    // The file's own link, or a link to a folder on its way, may lead into the old installation.
    // Another name of an old file is no link to leave alone: the write stops the run naming it.
    const auto fenced = fsys::FencedBy(destination);
    if (!fenced || fenced->sameFile) return false;
    if (fenced->link == destination)
        Log().WarnOut(destination + " はコンバート元のファイル " + fenced->landing +
                      " を指すリンクのため、書き込みませんでした。コンバート元には書き込みません。");
    else
        Log().WarnOut(destination + " はコンバート元のフォルダを指すリンク " + fenced->link + " の先（" +
                      fenced->landing + "）にあるため、書き込みませんでした。コンバート元には書き込みません。");
    LeaveNotCopied(cSkippedEntries::Kind::LinkIntoSource, source, destination);
    return true;
}

bool cB13FileConvertCore::ShouldSkipCopy(const std::string& source, const std::string& destination, bool overwrite,
                                         bool checkList) {
    newDestination_.clear();
    if (LeftOutside(source, destination)) return true;
    // A folder this run made holds no other form of a name, and nothing the run did not put there.
    // A source going to it is found there or missing when it is opened for the copy; only one
    // left out here is looked at, for the line that says why.
    const bool madeFolder = InMadeFolder(destination);
    const bool thumbs = vb::StrComp(StripPath(source), "thumbs.db", vb::vbTextCompare) == 0;
    const bool mayCopy = madeFolder && !thumbs && !(checkList && processedOld_ && processedOld_->Contains(source));
    if (!mayCopy && !fsys::FileExists(source)) {
        VanishedLine(source);
        return true;
    }
    if (thumbs) {
        Log().DebugOut("Thumbs.dbファイルはスキップします");
        return true;
    }
    if (checkList && IsAlreadyProcessed(source, true)) {
        SkipLines(source, "既にコピー済みかコンバート済みのため処理しませんでした");
        return true;
    }
    if (TakenByAnother(source, destination, madeFolder)) return true;
    // A folder this run made holds no link.
    if (!madeFolder && LinkLeftAlone(source, destination)) return true;
    EnsureFolderOf(destination);
    // No file in a folder this run made is a source, and one there is taken by its name as written.
    if (overwrite && madeFolder) newDestination_ = destination;
    if (overwrite) return false;
    if (madeFolder ? !fsys::ExistsAsWritten(destination) : !fsys::FileExists(destination)) {
        newDestination_ = destination;
        return false;
    }
    if (timeStamp_->CompareLastWriteTime(source, destination) > 0) return false;
    RegisterProcessed(source, destination, 0);
    SkipLines(source, "更新日付が新しいため処理しませんでした");
    return true;
}

bool cB13FileConvertCore::ShouldSkipIniConversion(const std::string& source, const std::string& destination,
                                                  bool overwrite, bool checkList) {
    if (LeftOutside(source, destination)) return true;
    if (!fsys::FileExists(source)) {
        VanishedLine(source);
        return true;
    }
    if (TakenByAnother(source, destination) || LinkLeftAlone(source, destination)) return true;
    if (utilities_->IsConverted(destination) && !overwrite) {
        RegisterProcessed(source, destination, 0);
        SkipLines(source, "コンバート済みのため処理しませんでした");
        return true;
    }
    if (checkList && IsAlreadyProcessed(source, true)) {
        SkipLines(source, "既にコピー済みかコンバート済みのため処理しませんでした");
        return true;
    }
    EnsureFolderOf(destination);
    return false;
}

bool cB13FileConvertCore::CopyFileKeepStamp(const std::string& source, const std::string& destination,
                                            bool registerFile) {
    EnsureFolderOf(destination);
    // A source that is its own destination (a source folder inside the program folder or holding
    // it) has nothing to copy; going on would stand for a copy that never happened. A destination
    // the skip test has just found missing, or one in a folder this run made, is not the source.
    const bool knownNew = destination == newDestination_;
    newDestination_.clear();
    if (!knownNew && fsys::IsSameFile(source, destination))
        vb::Raise(vb::err::CantPerformOperation, "CopyFileKeepStamp",
                  "コピー元とコピー先が同じファイルです。コピーしません: " + source);
    if (IsPasswordFile(source)) {
        Log().InfoOut("[KAIIN_PASSWORD]");
        Log().InfoOut(fsys::FileExists(destination) ? "ファイルを上書きコピーします。" : "ファイルを新規登録します。");
        Log().InfoOut("最新　" + destination);
        Log().InfoOut("旧　" + source);
    }
    std::uintmax_t copied = 0;
    try {
        // Written beside the destination and renamed over it, read-only or not, with the
        // source's last-write time and writable: the old destination stays until the copy is whole.
        // Such a destination, none of its names written as "\xHH", is the name the copy takes
        // as it stands; the copy still never replaces a file there unseen.
        copied = knownNew && !fsys::HoldsNamesFromBytes(destination) ? fsys::CopyFileToNew(source, destination)
                                                                      : fsys::CopyFile(source, destination);
    } catch (const vb::VbError& e) {
        if (e.Number() == fsys::err::FileNotFound && !fsys::FileExists(source)) {
            VanishedLine(source);
            return false;
        }
        // The error's own text names no file, and error 70 speaks of writing also where the
        // source could not be read: the report tells the user which file and which side.
        throw vb::VbError(e.Number(),
                          Unreadable(source) ? "ファイル " + source + " を読み込めないため、コピーできませんでした。"
                                             : "ファイル " + source + " をコピーできませんでした。" + e.Description(),
                          e.Source());
    }
    Log().DebugOut("1個のファイルをコピーしました");
    // Both sides hold the bytes just copied: their sizes need no second look.
    if (registerFile) RegisterProcessed(source, destination, 1, copied);
    return true;
}

bool cB13FileConvertCore::Unreadable(const std::string& path) {
    if (!fsys::FileExists(path)) return false;
    // Without waiting for a writer where a pipe stands in the file's place.
    const int fd = ::open(fsys::NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    ::close(fd);
    return false;
}

bool cB13FileConvertCore::CopyTimeStamp(const std::string& source, const std::string& destination) {
    if (!fsys::SetLastWriteTime(destination, fsys::LastWriteTime(source))) fsys::RaiseError(fsys::err::PermissionDenied);
    utilities_->ClearAttribute(destination, fsys::attr::ReadOnly);
    return true;
}

void cB13FileConvertCore::RegisterProcessed(const std::string& source, const std::string& destination,
                                            std::int16_t action, std::optional<std::uintmax_t> size) {
    RegisterOne(processedOld_.get(), source, action, size);
    RegisterOne(processedNew_.get(), destination, action, size);
    // A destination left as it is stays this source's for the run, as one written does.
    if (action == 0) written_.Claim(destination);
}

void cB13FileConvertCore::ProcessedNewFiles(std::shared_ptr<cProcessedFiles> list) {
    if (list != processedNew_) written_.Clear();
    processedNew_ = std::move(list);
}

bool cB13FileConvertCore::TakenByAnother(const std::string& source, const std::string& destination, bool madeFolder) {
    // A file converted where it lies, or a source met again by a step that goes by date alone,
    // is its own destination's: the record holds it under the same writer.
    const auto landing = written_.TakenBy(destination, madeFolder);
    if (!landing) return false;
    static const std::string message = "別のファイルを同じコピー先に書き込み済みのため、書き込みませんでした";
    // Where a link leads the destination onto the other file, the log says where it lands.
    Log().WarnOut(message + "：" + (source.empty() ? std::string() : source + " → ") + destination +
                  (*landing == destination ? std::string() : "（" + *landing + "）"));
    PasswordFileLines(source, message);
    LeaveNotCopied(cSkippedEntries::Kind::SameDestination, source, source.empty() ? destination : source);
    return true;
}

void cB13FileConvertCore::LeaveNotCopied(cSkippedEntries::Kind why, const std::string& source,
                                         const std::string& named) {
    cSkippedEntries::Run().Add(why, named.empty() ? source : named);
    RegisterOne(processedOld_.get(), source, NotCopied);
}

bool cB13FileConvertCore::BelowOldFolder(const std::string& path, std::string& rest) const {
    std::string root = oldApplicationPath_;
    while (root.size() > 1 && IsSeparator(root.back())) root.pop_back();
    if (root.empty() || path.size() < root.size()) return false;
    if (path.size() > root.size() && !IsSeparator(path[root.size()])) return false;
    if (vb::StrComp(WithSlashes(path.substr(0, root.size())), WithSlashes(root), vb::vbTextCompare) != 0) return false;
    rest = path.substr(root.size());
    return true;
}

bool cB13FileConvertCore::Reroot(const std::string& path, const std::string& tailPattern, std::string& result) {
    const bool withTail = !tailPattern.empty();
    regexp::RegExp& re = *regex_;
    re.Global(false);  // the first installation folder only
    re.IgnoreCase(true);

    // A value whose ".." leads out of the program folder would name a file of somebody else.
    const auto below = [&](const std::string& rest) {
        if (Below(programFolder_, oldApplicationPath_, rest, result)) return true;
        Log().WarnOut("[cB13FileConvertCore.ReplacementDefaultPath] プログラムフォルダの外を指すため、変換しませんでした：" + path);
        return false;
    };
    std::string rest;
    if (BelowOldFolder(path, rest)) {
        if (!withTail) return below(rest);
        re.Pattern("^(?:" + tailPattern + ")");
        const auto matches = re.Execute(rest);
        if (matches.empty()) return false;
        const auto& m = matches.front();
        return below("/" + (m.SubMatches.empty() ? "" : m.SubMatches[0]) + vb::Mid(rest, m.FirstIndex + m.Length + 1));
    }

    re.Pattern(std::string(InstallationFolderPattern) + tailPattern);
    const auto matches = re.Execute(path);
    if (matches.empty()) return false;
    const auto& m = matches.front();
    const std::string before = vb::Left(path, m.FirstIndex);
    const std::string after = vb::Mid(path, m.FirstIndex + m.Length + 1);
    const std::string& head = m.SubMatches[0];
    const std::string tail = withTail && m.SubMatches.size() > 2 ? m.SubMatches[2] : "";
    // Everything is joined as text: a "$" or "\" in the program folder is no reference.
    if (cShlwPath().IsUNC(path)) {
        const std::string separator(1, path[before.size() + head.size()]);
        result = before + head + separator + StripPath(programFolder_) + (withTail ? separator + tail : "") + after;
    } else {
        if (!below((withTail ? "/" + tail : "") + after)) return false;
        result = before + result;
    }
    return true;
}

std::string cB13FileConvertCore::TestReplacementDefaultPath(const std::string& path) {
    Log().DebugOut("TestReplacementDefaultPath.OldPath=" + path);
    std::string result;
    if (!Reroot(path, "", result)) return path;
    Log().DebugOut("TestReplacementDefaultPath.NewPath=" + result);
    return result;
}

std::string cB13FileConvertCore::ReplacementDefaultPath(const std::string& path, const std::string& tailPattern) {
    Log().DebugOut("ReplacementDefaultPath.OldPath=" + path);
    std::string result;
    if (!Reroot(path, tailPattern, result)) return path;
    Log().DebugOut("ReplacementDefaultPath.NewPath=" + result);
    return result;
}
