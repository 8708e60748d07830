#include "framework/cDbCommon.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>

#include "platform/fs/FileSystem.h"
#include "platform/fs/WriteFence.h"
#include "platform/jet/Constants.h"
#include "platform/jet/DBEngine.h"
#include "platform/jet/Database.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/VbError.h"
#include "support/cLogger2.h"
#include "support/mErrorBlock.h"
#include "support/mShlwPath.h"

namespace {

std::string connect(const std::string& password) { return ";pwd=" + password; }

long long localNowMilliseconds() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const long long ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return (static_cast<long long>(t) + local.tm_gmtoff) * 1000 + ms;
}

}  // namespace

bool cDbCommon::OpenDb() {
    try {
        jet::DBEngine& engine = jet::DBEngine::Instance();
        // A new database, or the work folder, that leads into the old installation is refused before
        // anything is opened: the old database would be opened as the new one and written.
        for (const std::string& path : {newPath_, newMailPath_, convertPath_, WorkFolder()}) fsys::RequireUnfenced(path);
        refuseOneFileForTwo();
        // The old installation is only read, and never written: not even a journal is rolled back.
        oldDb_ = engine.OpenDatabaseUntouched(oldPath_, connect(oldPassword_), AddBackslash(WorkFolder()) + "main");
        newDb_ = engine.OpenDatabase(newPath_, false, false, connect(newPassword_));
        oldMailDb_ = engine.OpenDatabaseUntouched(oldMailPath_, connect(oldPassword_), AddBackslash(WorkFolder()) + "mail");
        newMailDb_ = engine.OpenDatabase(newMailPath_, false, false, connect(newPassword_));
        convertDb_ = engine.OpenDatabase(convertPath_, false, false, connect(""));
        // A damaged page is found now, before anything is backed up or written.
        for (jet::Database* db : {oldDb_.get(), newDb_.get(), oldMailDb_.get(), newMailDb_.get(), convertDb_.get()})
            db->QuickCheck();
        return true;
    } catch (const vb::VbError& e) {
        mErrorBlock::Write("[cDbCommon.OpenDb]", e);
        return false;
    }
}

// Two databases of the new installation that are one file (a link, or another name of it) would
// take each other's tables and writes: named both, before either is opened.
void cDbCommon::refuseOneFileForTwo() const {
    const std::string databases[] = {newPath_, newMailPath_, convertPath_};
    for (std::size_t i = 0; i < std::size(databases); ++i)
        for (std::size_t j = i + 1; j < std::size(databases); ++j)
            if (fsys::IsSameFile(databases[i], databases[j]))
                vb::Raise(jet::errors::CannotOpenFile, "cDbCommon.OpenDb",
                          "データベース " + databases[i] + " と " + databases[j] +
                              " は同じファイルです（リンクまたはハードリンク）。別々のファイルにしてください。");
}

void cDbCommon::CloseDb() {
    for (std::shared_ptr<jet::Database>* db : {&oldDb_, &newDb_, &oldMailDb_, &newMailDb_, &convertDb_})
        if (*db) (*db)->Close();
    oldDb_.reset();
    newDb_.reset();
    oldMailDb_.reset();
    newMailDb_.reset();
    convertDb_.reset();
    // Copies of old databases are of no use once closed.
    if (!newPath_.empty() && fsys::FolderExists(WorkFolder())) {
        try {
            fsys::DeleteFolder(WorkFolder());
        } catch (const vb::VbError& e) {
            cLogger2::Instance().WarnOut("[cDbCommon.CloseDb] " + WorkFolder() + " " + e.Description());
        }
    }
}

std::string cDbCommon::WorkFolder() const { return mShlwPath::FindPathName(newPath_, true) + "convert_work"; }

std::string cDbCommon::BackupPrefix(long long localMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(localMilliseconds / 1000);
    std::tm t{};
    gmtime_r(&seconds, &t);  // the value is local time already
    char buf[64];
    std::snprintf(buf, sizeof buf, "CNV_%04d%02d%02d%02d%02d%02d%03lld", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, localMilliseconds % 1000);
    return buf;
}

bool cDbCommon::Backup() {
    try {
        const std::string folder = mShlwPath::FindPathName(newPath_, true) + "restore";
        fsys::CreateFolders(folder);
        const std::string prefix = BackupPrefix(localNowMilliseconds());
        backupFiles_.clear();
        std::vector<std::string> files{backupOne(newDb_.get(), newPath_, folder, prefix)};
        files.push_back(backupOne(newMailDb_.get(), newMailPath_, folder, prefix));
        backupFiles_ = std::move(files);
        return true;
    } catch (const vb::VbError& e) {
        mErrorBlock::Write("[cDbCommon.Backup]", e);
        return false;
    }
}

// An open database is copied through the engine, so writes not yet on disk are in the copy.
std::string cDbCommon::backupOne(jet::Database* open, const std::string& path, const std::string& folder,
                                 const std::string& prefix) {
    const std::string target = AddBackslash(folder) + prefix + mShlwPath::StripPath(path);
    fsys::RequireUnfenced(target);
    if (open && open->IsOpen()) open->BackupTo(target);
    else fsys::CopyFile(path, target);
    return target;
}

void cDbCommon::CommitWrites() { jet::DBEngine::Instance().CommitPendingWrites(); }

bool cDbCommon::Compact() {
    try {
        // The compacted file replaces the database: writes through a connection still open on
        // the old file would be lost.
        if (newDb_ || newMailDb_)
            vb::Raise(jet::errors::FileInUse, "cDbCommon.Compact",
                      "データベースが開かれたままのため、最適化できません。");
        compactOne(newPath_);
        compactOne(newMailPath_);
        return true;
    } catch (const vb::VbError& e) {
        mErrorBlock::Write("[cDbCommon.Compact]", e);
        return false;
    }
}

void cDbCommon::compactOne(const std::string& database) {
    // A database that is a link stays one: the compacted file is written beside the file the link
    // leads to, and replaces that file.
    const std::string path = fsys::WhereWriteLands(database);
    const std::string work = mShlwPath::FindPathName(path, true) + "compact_" + mShlwPath::StripPath(path);
    if (fsys::FileExists(work)) {
        if (!fsys::FileExists(path)) {
            // The compacted data of an interrupted run: finish its renaming.
            fsys::Move(work, path);
            cLogger2::Instance().InfoOut("[cDbCommon.Compact] " + work + " -> " + path);
        } else {
            fsys::DeleteFile(work);
        }
    }
    // The compacted file takes the database's place with its permissions; a database that refuses
    // writing is not replaced.
    if (fsys::GetAttributes(path) & fsys::attr::ReadOnly)
        vb::Raise(jet::errors::ReadOnly, "cDbCommon.Compact", path + " は読み取り専用のため、最適化できません。");
    fsys::RequireUnfenced(work);
    jet::DBEngine::Instance().CompactDatabase(path, work, {}, 0, connect(newPassword_));
    bool replaced = true;
    try {
        fsys::CopyMode(path, work);
        fsys::RenameOver(work, path, [] { ui::Current().PumpEvents(); });
    } catch (const vb::VbError&) {
        replaced = false;
    }
    if (!replaced)
        vb::Raise(fsys::err::PermissionDenied, "cDbCommon.Compact",
                  "最適化したデータベースで " + path + " を置き換えられませんでした。");
}

bool cDbCommon::OpenYouTubeDB(const std::string& path, const std::string& password,
                              std::shared_ptr<jet::Database>& db) {
    try {
        db = jet::DBEngine::Instance().OpenDatabase(path, false, false, connect(password));
        return true;
    } catch (const vb::VbError& e) {
        mErrorBlock::Write("[cDbCommon.OpenYouTubeDB]", e);
        return false;
    }
}
