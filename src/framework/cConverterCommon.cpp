#include "framework/cConverterCommon.h"

#include <array>
#include <unordered_map>

#include "framework/cProcessProgress.h"
#include "framework/cProcessedFiles.h"
#include "framework/mProcessedFiles.h"
#include "platform/fs/FileSystem.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/cFastAddStringEx.h"
#include "support/cGroupItems.h"
#include "support/cSubItems.h"
#include "support/cLogger2.h"
#include "support/cSkippedEntries.h"
#include "support/cStopWatch.h"
#include "support/mErrorBlock.h"
#include "support/mShlwPath.h"

namespace {

// The fixed lists in processing order, built once from the table list and the folder names.
const std::vector<std::string>& TableKeys() {
    static const std::vector<std::string> keys = {
#define VN_KEY(key, ...) key,
#define VN_KEY1(key) key,
        VN_TABLE_LIST(VN_KEY, VN_KEY1, VN_KEY1)
#undef VN_KEY
#undef VN_KEY1
    };
    return keys;
}

const std::vector<std::string>& FolderNames() {
    static const std::vector<std::string> names = {
        "system", "draw", "html", "icon", "log", "mail", "plan", "output", "reins", "agent", "jpeg",
        "temp", "placement", "adv", "sns", "plugin", "db", "dyn", "inquiry", "filemanager",
        "custfilemanager", "zipup"};
    return names;
}

std::string JoinList(const std::vector<std::string>& items) { return vb::Join(items, ", "); }

// Splits a list text at every comma and trims each piece, as the lists are read back.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& piece : vb::Split(text, ",")) out.push_back(vb::Trim(piece));
    return out;
}


// Weights of the parts in primary steps: the steps each makes in a full multi-shop run of
// edition 2.
constexpr std::array<int, 4> PartWeights = {72, 20, 7, 1};

}  // namespace

const TableConverter* FindTableConverter(const std::string& key) {
    static const std::unordered_map<std::string, TableConverter> map = {
#define VN_CONVERTER(key, member, scope) \
    {key, {TableScope::scope, [](IDbConvertCore& core, const std::string&) { return core.member(); }}},
#define VN_POSTAL(key) \
    {key, {TableScope::Master, [](IDbConvertCore& core, const std::string& k) { return core.Do郵便番号(k); }}},
#define VN_NONE(key)
        VN_TABLE_LIST(VN_CONVERTER, VN_POSTAL, VN_NONE)
#undef VN_CONVERTER
#undef VN_POSTAL
#undef VN_NONE
    };
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

cConverterCommon::cConverterCommon(std::shared_ptr<IConverterServices> services)
    : services_(std::move(services)), progress_(std::make_shared<cProcessProgress>()),
      databaseItems_(SplitList(DatabaseList())), folderItems_(SplitList(FolderList())) {}

cConverterCommon::~cConverterCommon() {
    dbCore_.reset();
    fileCore_.reset();
    ReleaseConnections();
}

void cConverterCommon::ProcessProgress(std::shared_ptr<cProcessProgress> progress) {
    progress_ = progress ? std::move(progress) : std::make_shared<cProcessProgress>();
}

const std::string& cConverterCommon::DatabaseList() {
    static const std::string text = JoinList(TableKeys());
    return text;
}

const std::string& cConverterCommon::FolderList() {
    static const std::string text = JoinList(FolderNames());
    return text;
}

std::string cConverterCommon::Tag(const std::string& member) const { return "[" + converterName_ + "." + member + "]"; }

void cConverterCommon::InfoLine(const std::string& member) const { cLogger2::Instance().InfoOut(Tag(member)); }

fsys::WriteFence cConverterCommon::OldInstallationFence() const {
    return fsys::WriteFence(oldApplicationPath_, "コンバート元");
}

void cConverterCommon::CloseDatabases() {
    if (!connections_ || !databasesOpen_) return;
    databasesOpen_ = false;
    try {
        connections_->CloseDb();
    } catch (const vb::VbError& e) {
        mErrorBlock::Write(Tag("CloseDB"), e);
    }
}

void cConverterCommon::ReleaseConnections() {
    CloseDatabases();
    connections_.reset();
    backedUp_ = false;
}

bool cConverterCommon::OpenDB() {
    InfoLine("OpenDB");
    const fsys::WriteFence fence = OldInstallationFence();
    ReleaseConnections();
    connections_ = services_ ? services_->CreateConnections() : nullptr;
    if (!connections_) {
        mErrorBlock::Write(Tag("OpenDB"), vb::err::CantPerformOperation, vb::ErrorText(vb::err::CantPerformOperation),
                           Tag("OpenDB"));
        return false;
    }
    connections_->OldDatabasePassword(oldDatabasePassword_);
    connections_->NewDatabasePassword(newDatabasePassword_);
    connections_->OldDatabasePath(oldDatabasePath_);
    connections_->NewDatabasePath(newDatabasePath_);
    connections_->OldMailDatabasePath(oldMailDatabasePath_);
    connections_->NewMailDatabasePath(newMailDatabasePath_);
    connections_->ConvertDatabasePath(convertDatabasePath_);
    progress_->BeginPrimary("データベースを開いてます...");
    databasesOpen_ = true;  // so that a failed open closes what it did open
    if (connections_->OpenDb()) return true;
    ReleaseConnections();
    return false;
}

bool cConverterCommon::Check(bool expected) {
    if (abort_) return true;
    if (!databasesOpen_) return false;
    InfoLine("Check");
    progress_->UpdatePrimary("データベースをチェックしています...");
    auto checker = services_->CreateSeriesChecker();
    checker->DatabasePath(newDatabasePath_);
    checker->DatabasePassword(newDatabasePassword_);
    cLogger2::Instance().DebugOut(checker->SeriesVersion());
    if (checker->IsSeries() == expected) return true;
    cFastAddStringEx::Report().AppendLine(StripPath(newDatabasePath_) + " のデータベースバージョンが違います。" +
                              "コンバート作業を中止し、弊社窓口へご連絡ください。");
    return false;
}

bool cConverterCommon::Backup() {
    if (abort_) return true;
    if (!databasesOpen_) return false;
    InfoLine("Backup");
    const fsys::WriteFence fence = OldInstallationFence();
    progress_->UpdatePrimary("データベースをバックアップしてます...");
    backedUp_ = connections_->Backup();
    return backedUp_;
}

bool cConverterCommon::Compact() {
    if (abort_) return true;
    if (!connections_) return false;
    InfoLine("Compact");
    const fsys::WriteFence fence = OldInstallationFence();
    progress_->UpdatePrimary("データベースを最適化してます...");
    return connections_->Compact();
}

bool cConverterCommon::CloseDB() {
    InfoLine("CloseDB");
    const fsys::WriteFence fence = OldInstallationFence();
    progress_->UpdatePrimary("データベースを閉じてます...");
    CloseDatabases();
    if (backedUp_ && (abort_ || !converted_)) ReportBackup();
    if (abort_)
        progress_->InterruptPrimary("コンバート処理を中断しました");
    else
        progress_->EndPrimary("コンバート処理を完了しました", OleColor::WindowText);
    return false;
}

void cConverterCommon::ReportBackup() {
    const std::vector<std::string> files = connections_ ? connections_->BackupFiles() : std::vector<std::string>{};
    if (files.empty()) return;
    auto& report = cFastAddStringEx::Report();
    report.AppendLine("コンバート前のデータベースは次のフォルダにバックアップしてあります：" +
                      mShlwPath::FindPathName(files.front(), false));
    for (const auto& file : files) report.AppendLine("　" + StripPath(file));
}

void cConverterCommon::Abort(bool abort) {
    // Only the user's confirmed abort sets the flag during a run.
    if (abort && !abort_) cLogger2::Instance().InfoOut(Tag("Abort") + " ユーザーが中止したため、コンバート処理を中断します");
    abort_ = abort;
    if (dbCore_) dbCore_->Abort(abort);
    if (fileCore_) fileCore_->Abort(abort);
}

bool cConverterCommon::Convert(const std::string& flags) {
    if (abort_) return true;
    InfoLine("Convert");
    const fsys::WriteFence fence = OldInstallationFence();
    converted_ = false;
    processedOldFiles_ = std::make_shared<cProcessedFiles>();
    processedNewFiles_ = std::make_shared<cProcessedFiles>();
    processedOldDatabases_.clear();
    processedNewDatabases_.clear();
    // What the folder scan left out stays; what the steps left out is told anew.
    cSkippedEntries::Run().Clear(cSkippedEntries::Kind::UnreadableFile);
    cSkippedEntries::Run().Clear(cSkippedEntries::Kind::SameDestination);
    cSkippedEntries::Run().Clear(cSkippedEntries::Kind::FileForFolder);
    cSkippedEntries::Run().Clear(cSkippedEntries::Kind::LinkIntoSource);
    cSkippedEntries::Run().Clear(cSkippedEntries::Kind::LinkToNoFile);
    if (!databasesOpen_ || !backedUp_) {
        const char* reason = databasesOpen_ ? "新しいデータベースのバックアップが出来なかったため、コンバート作業を中止しました。"
                                            : "データベースが開かれていないため、コンバート作業を中止しました。";
        cFastAddStringEx::Report().AppendLine(reason);
        cLogger2::Instance().WarnOut(Tag("Convert") + reason);
        return false;
    }
    try {
        converted_ = RunParts(flags);
        return converted_;
    } catch (const vb::VbError& e) {
        mErrorBlock::Write(Tag("Convert"), e);
    } catch (const std::exception& e) {
        mErrorBlock::Write(Tag("Convert"), 51, e.what(), Tag("Convert"));
    }
    return false;
}

bool cConverterCommon::RunParts(const std::string& flags) {
    if (!dbCore_) dbCore_ = services_->CreateDbConvertCore();
    if (!fileCore_) fileCore_ = services_->CreateFileConvertCore();

    using Part = bool (cConverterCommon::*)();
    const std::array<Part, 4> parts = {&cConverterCommon::MasterToConvert, &cConverterCommon::SystemToConvert,
                                       &cConverterCommon::MailToConvert, &cConverterCommon::LogToConvert};
    std::array<bool, 4> chosen{};
    int max = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        chosen[i] = i < flags.size() && flags[i] == '1';
        if (chosen[i]) max += PartWeights[i];
    }
    progress_->PrimaryMax(max);

    cStopWatch watch;
    watch.Start();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!chosen[i]) continue;
        if (!(this->*parts[i])()) return abort_;
        if (i == 0) AddProcessedDatabaseFiles(oldDatabasePath_, newDatabasePath_);
        if (i == 2) AddProcessedDatabaseFiles(oldMailDatabasePath_, newMailDatabasePath_);
    }
    // The last writes are on disk before the run counts as done: closing the databases could not
    // report them lost.
    connections_->CommitWrites();
    watch.Stoped();
    cLogger2::Instance().InfoOut("Convert の処理時間：" + FromTimeInterval(watch.ElapsedMilliseconds()));
    WriteTotals(watch.ElapsedMilliseconds());
    dbCore_.reset();
    fileCore_.reset();
    return true;
}

bool cConverterCommon::WalkItems(const std::string& part, const std::vector<std::string>& items,
                                 const std::function<Outcome(const std::string&)>& dispatch) {
    for (const auto& item : items) {
        ui::Current().PumpEvents();
        cStopWatch watch;
        watch.Start();
        if (!abort_) {
            const Outcome outcome = dispatch(item);
            if (outcome == Outcome::Failed) return false;
            if (outcome == Outcome::Skipped) continue;
        }
        progress_->StepPrimary();
        watch.Stoped();
        cLogger2::Instance().InfoOut(part + "." + item + " の処理時間：" + FromTimeInterval(watch.ElapsedMilliseconds()));
    }
    return true;
}

cConverterCommon::Outcome cConverterCommon::DispatchTable(const std::string& key, bool mailPart) {
    const TableConverter* converter = FindTableConverter(key);
    if (!converter) return Outcome::Skipped;
    if ((converter->scope == TableScope::Mail) != mailPart) return Outcome::Skipped;
    if (converter->scope == TableScope::MultiShop && applicationType_ != 1) return Outcome::Skipped;
    // Names the table for a converter that shows no caption of its own; one that does replaces it.
    progress_->BeginSecondary(0, "コンバート中 → " + key);
    return converter->run(DbCore(), key) ? Outcome::Converted : Outcome::Failed;
}

cConverterCommon::Outcome cConverterCommon::DispatchFolder(const std::string& folder) {
    IFileConvertCore& core = FileCore();
    const std::string name = vb::LCase(folder);
    const auto result = [](bool ok) { return ok ? Outcome::Converted : Outcome::Failed; };
    if (name == "system") return result(core.DoSystem());
    if (name == "draw") return result(core.DoDraw(exclusionDraw_));
    if (name == "html") return result(core.DoHtml(exclusionHtml_));
    if (name == "icon") return result(core.DoIcon());
    if (name == "plan") return result(core.DoPlan());
    if (name == "output") return result(core.DoOutput());
    if (name == "reins") return result(core.DoReins());
    if (name == "agent") return result(core.DoAgent());
    if (name == "jpeg") return result(core.DoJpeg(exclusionJpeg_));
    if (name == "temp") return result(core.DoTemp(exclusionTemp_));
    if (name == "inquiry") return result(core.DoInquiry());
    if (name == "filemanager") return result(core.DoFileManager());
    if (name == "custfilemanager") return result(core.DoCustFileManager());
    if (name == "zipup") return result(core.DoZipup());
    if (core.ConvertEdition() != 2) return Outcome::Skipped;
    if (name == "placement") return result(core.DoPlacement());
    if (name == "adv") return result(core.DoAdv());
    if (name == "sns") return result(core.DoSns());
    if (name == "plugin") return result(core.DoPlugin());
    if (name == "db") return result(core.DoDb());
    if (name == "dyn") return result(core.DoDyn(false));
    return Outcome::Skipped;  // log and mail have parts of their own
}

IDbConvertCore& cConverterCommon::DbCore() {
    if (!dbCore_) dbCore_ = services_->CreateDbConvertCore();
    if (!dbCore_) vb::Raise(vb::err::CantPerformOperation, Tag("Convert"));
    return *dbCore_;
}

IFileConvertCore& cConverterCommon::FileCore() {
    if (!fileCore_) fileCore_ = services_->CreateFileConvertCore();
    if (!fileCore_) vb::Raise(vb::err::CantPerformOperation, Tag("Convert"));
    return *fileCore_;
}

void cConverterCommon::SetUpFileCore(bool systemPart) {
    IFileConvertCore& core = FileCore();
    core.OldDatabase(connections_->OldDatabase());
    core.NewDatabase(connections_->NewDatabase());
    if (systemPart) core.ConvertDatabase(connections_->ConvertDatabase());
    core.ProcessProgress(progress_);
    core.OldApplicationFiles(oldApplicationFiles_);
    core.ProcessedOldFiles(processedOldFiles_);
    core.ProcessedNewFiles(processedNewFiles_);
    if (systemPart) core.ApplicationName(applicationName_);
    core.OldApplicationPath(oldApplicationPath_);
    core.ConvertEdition(convertEdition_);
    core.ForceOverride(forceOverride_);
    core.VersionMark(versionMark_);
}

bool cConverterCommon::RunPart(const std::string& part, const std::string& message, const std::function<bool()>& body) {
    if (abort_) return false;
    InfoLine(part);
    progress_->UpdatePrimary(message);
    cStopWatch watch;
    watch.Start();
    if (!body()) return false;
    watch.Stoped();
    cLogger2::Instance().InfoOut(part + " の処理時間：" + FromTimeInterval(watch.ElapsedMilliseconds()));
    return true;
}

bool cConverterCommon::MasterToConvert() {
    return RunPart("MasterToConvert", "マスタデータをコンバート中です...", [this] {
        IDbConvertCore& core = DbCore();
        core.OldDatabase(connections_->OldDatabase());
        core.NewDatabase(connections_->NewDatabase());
        core.OldMailDatabase(connections_->OldMailDatabase());
        core.NewMailDatabase(connections_->NewMailDatabase());
        core.ConvertDatabase(connections_->ConvertDatabase());
        core.ProcessProgress(progress_);
        core.OldApplicationFiles(oldApplicationFiles_);
        core.OldApplicationPath(oldApplicationPath_);
        core.ConvertEdition(convertEdition_);
        const bool walked =
            WalkItems("MasterToConvert", databaseItems_, [this](const std::string& key) { return DispatchTable(key, false); });
        if (!walked) return false;
        // The fixes run after an abort during the walk as well.
        core.Change_緯度経度();
        core.Change_画像マスタ();
        return true;
    });
}

bool cConverterCommon::SystemToConvert() {
    return RunPart("SystemToConvert", "システムファイルをコンバート中です...", [this] {
        SetUpFileCore(true);
        return WalkItems("SystemToConvert", folderItems_, [this](const std::string& folder) { return DispatchFolder(folder); });
    });
}

bool cConverterCommon::MailToConvert() {
    return RunPart("MailToConvert", "メールデータをコンバート中です...", [this] {
        IDbConvertCore& core = DbCore();
        FileCore();
        core.OldMailDatabase(connections_->OldMailDatabase());
        core.NewMailDatabase(connections_->NewMailDatabase());
        core.ProcessProgress(progress_);
        core.ConvertEdition(convertEdition_);
        if (!WalkItems("MailToConvert", databaseItems_, [this](const std::string& key) { return DispatchTable(key, true); }))
            return false;
        SetUpFileCore(false);
        return WalkItems("MailToConvert", folderItems_, [this](const std::string& folder) {
            return DispatchOnly(folder, "mail", [this] { return FileCore().DoMail(); });
        });
    });
}

bool cConverterCommon::LogToConvert() {
    return RunPart("LogToConvert", "ログファイルをコンバート中です...", [this] {
        SetUpFileCore(false);
        return WalkItems("LogToConvert", folderItems_, [this](const std::string& folder) {
            return DispatchOnly(folder, "log", [this] { return FileCore().DoLog(); });
        });
    });
}

cConverterCommon::Outcome cConverterCommon::DispatchOnly(const std::string& folder, const std::string& name,
                                                        const std::function<bool()>& step) {
    if (vb::LCase(folder) != name) return Outcome::Skipped;
    return step() ? Outcome::Converted : Outcome::Failed;
}

void cConverterCommon::AddProcessedDatabaseFiles(const std::string& oldPath, const std::string& newPath) {
    mProcessedFiles::Record(processedOldFiles_.get(), oldPath, 1);
    mProcessedFiles::Record(processedNewFiles_.get(), newPath, 1);
    processedOldDatabases_.push_back(oldPath);
    processedNewDatabases_.push_back(newPath);
}

void cConverterCommon::WriteTotals(std::int32_t runMilliseconds) {
    const auto totals = mProcessedFiles::Sum(*processedNewFiles_);
    const std::string count = mProcessedFiles::CountLine(totals.count);
    const std::string size = mProcessedFiles::SizeLine(totals.bytes);
    // The files of the old folder by what became of them, so that the count above can be held
    // against the count the folder page showed.
    const std::vector<std::string> breakdown =
        oldApplicationFiles_ ? mProcessedFiles::BreakdownLines(mProcessedFiles::Reconcile(
                                   *oldApplicationFiles_, *processedOldFiles_, *processedNewFiles_,
                                   processedOldDatabases_, processedNewDatabases_))
                             : std::vector<std::string>{};
    cLogger2::Instance().InfoOut(count);
    cLogger2::Instance().InfoOut(size);
    for (const auto& line : breakdown) cLogger2::Instance().InfoOut(line);
    auto& report = cFastAddStringEx::Report();
    report.AppendLine("処理時間は " + FromTimeInterval(runMilliseconds) + " でした。");
    report.AppendLine(count);
    report.AppendLine(size);
    for (const auto& line : breakdown) report.AppendLine(line);
    cSkippedEntries::Run().AppendTo(report);
}

bool cConverterCommon::OutProcessedfile(const std::string& path) {
    if (!processedNewFiles_) return false;
    try {
        std::string out;
        mProcessedFiles::Totals totals;
        mProcessedFiles::ForEachProcessed(*processedNewFiles_, [&](const cProcessedFiles::File& file) {
            out += file.Name() + " ( " + vb::Format(file.Value().toDouble(), "###,##0") + " ﾊﾞｲﾄ ) \r\n";
            totals.Add(file);
        });
        out += mProcessedFiles::CountLine(totals.count) + "\r\n" + mProcessedFiles::SizeLine(totals.bytes) + "\r\n";
        fsys::AppendFile(path, out);
        return true;
    } catch (const vb::VbError& e) {
        ui::MsgBox(std::to_string(e.Number()) + "\r\n" + e.Description());
        return false;
    }
}
