#include "testharness/cConvertTest.h"

#include <exception>
#include <filesystem>
#include <map>

#include "framework/IConverterServices.h"
#include "framework/IDbConnections.h"
#include "framework/IDbConvertCore.h"
#include "framework/IFileConvertCore.h"
#include "framework/IProgressPanel.h"
#include "framework/cB7VnConverterEx.h"
#include "framework/cBOv13ConverterEx.h"
#include "framework/cProcessProgress.h"
#include "framework/cProcessedFiles.h"
#include "framework/cStandaloneUserAccess.h"
#include "framework/cTessaranUserAccess.h"
#include "framework/mSettings.h"
#include "platform/fs/WriteFence.h"
#include "platform/jet/BusyHook.h"
#include "platform/vb/Strings.h"
#include "support/ProgramFolder.h"
#include "support/cFastAddStringEx.h"
#include "support/cFolderDialog.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cSubItems.h"
#include "support/mFolderDialog.h"
#include "support/mShlwPath.h"
#include "ui/IConvertProcessWindow.h"

namespace {

constexpr const char* DatabaseGroup = "DB";
constexpr const char* FolderGroup = "FL";

// A single run goes on whatever one statement raises: the developer sees each item's result.
void PassOver(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const std::exception& e) {
        cLogger2::Instance().InfoOut(std::string("[fConvertTest] ") + e.what());
    }
}

using FolderStep = std::function<bool(IFileConvertCore&)>;
struct FolderEntry {
    FolderStep run;
    bool editionTwoOnly = false;
};

const std::map<std::string, FolderEntry>& FolderSteps() {
    static const std::map<std::string, FolderEntry> steps = {
        {"agent", {[](IFileConvertCore& c) { return c.DoAgent(); }}},
        {"draw", {[](IFileConvertCore& c) { return c.DoDraw(false); }}},
        {"html", {[](IFileConvertCore& c) { return c.DoHtml(false); }}},
        {"icon", {[](IFileConvertCore& c) { return c.DoIcon(); }}},
        {"jpeg", {[](IFileConvertCore& c) { return c.DoJpeg(false); }}},
        {"log", {[](IFileConvertCore& c) { return c.DoLog(); }}},
        {"mail", {[](IFileConvertCore& c) { return c.DoMail(); }}},
        {"output", {[](IFileConvertCore& c) { return c.DoOutput(); }}},
        {"plan", {[](IFileConvertCore& c) { return c.DoPlan(); }}},
        {"reins", {[](IFileConvertCore& c) { return c.DoReins(); }}},
        {"system", {[](IFileConvertCore& c) { return c.DoSystem(); }}},
        {"temp", {[](IFileConvertCore& c) { return c.DoTemp(false); }}},
        {"placement", {[](IFileConvertCore& c) { return c.DoPlacement(); }, true}},
        {"db", {[](IFileConvertCore& c) { return c.DoDb(); }, true}},
        {"dyn", {[](IFileConvertCore& c) { return c.DoDyn(false); }, true}},
        {"sns", {[](IFileConvertCore& c) { return c.DoSns(); }, true}},
        {"plugin", {[](IFileConvertCore& c) { return c.DoPlugin(); }, true}},
        {"adv", {[](IFileConvertCore& c) { return c.DoAdv(); }, true}},
        {"inquiry", {[](IFileConvertCore& c) { return c.DoInquiry(); }, true}},
        {"filemanager", {[](IFileConvertCore& c) { return c.DoFileManager(); }, true}},
        {"custfilemanager", {[](IFileConvertCore& c) { return c.DoCustFileManager(); }, true}},
        {"zipup", {[](IFileConvertCore& c) { return c.DoZipup(); }, true}},
    };
    return steps;
}

void AddList(cGroupItems& lists, const char* key, const std::string& entries) {
    auto group = lists.Add(key, "");
    for (const std::string& raw : vb::Split(entries, ",")) {
        const std::string entry = vb::Trim(raw);
        auto item = group->cSubItems()->Add(entry, entry);
        item->Visible(true);
        item->Flags(true);
    }
}

std::filesystem::path Canonical(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? std::filesystem::path(path).lexically_normal() : p;
}

// Whether the folder `inner` is `outer` or lies below it.
bool Within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

ConvertTestEnvironment ConvertTestEnvironment::System() {
    return {ProgramFolder(), ConverterServices()};
}

cConvertTest::cConvertTest(IConvertTestView& view, ConvertTestEnvironment environment)
    : view_(view), env_(std::move(environment)) {}

cConvertTest::~cConvertTest() = default;

void cConvertTest::Load() {
    auto& log = cLogger2::Instance();
    log.OutputPath(cLogger2::DailyPath(env_.programFolder));
    log.AllowOutput(true);
    log.AllowConsole(true);
    log.OutputLevel(0);
    log.DebugOut("-- Test Start --");

    folderDialog_ = std::make_unique<cFolderDialog>();
    folderDialog_->FolderPath(FindPathName(env_.programFolder, true));
    folderDialog_->DialogOwnerHWnd(view_.Handle());
    folderDialog_->DialogTitle("コンバート元のフォルダ名を指定してください");
    folderDialog_->DialogCaption("コンバート元指定");
    folderDialog_->DialogStyle(mFolderDialog::OsVersion() >= 5.0f ? cFolderDialog::BIF_STATUSTEXT +
                                                                        cFolderDialog::BIF_UAHINT +
                                                                        cFolderDialog::BIF_NONEWFOLDERBUTTON
                                                                  : cFolderDialog::BIF_STATUSTEXT);
    ChooseEdition(1);
    ChooseType(0);
    sourceInventory_ = std::make_shared<cGroupItems>();
    view_.Refresh();
}

void cConvertTest::Unload() {
    mSettings::CurrentConverter.reset();
    mSettings::CurrentUserAccess.reset();
    sourceInventory_.reset();
    convertLists_.reset();
    folderDialog_.reset();
    cLogger2::Instance().InfoOut("-- Test End --");
    // The program's last write is done.
    fsys::FenceForProgram("", "");
}

void cConvertTest::ChooseEdition(int index) {
    state_.edition = index;
    mSettings::CurrentConverter.reset();
    if (index == 0) {
        mSettings::CurrentConverter = std::make_shared<cBOv13ConverterEx>(env_.programFolder, env_.services);
    } else {
        mSettings::CurrentConverter = std::make_shared<cB7VnConverterEx>(env_.programFolder, env_.services);
        mSettings::CurrentConverter->ConvertEdition(2);
    }
    convertLists_ = std::make_shared<cGroupItems>();
    AddList(*convertLists_, DatabaseGroup, mSettings::CurrentConverter->DatabaseList());
    AddList(*convertLists_, FolderGroup, mSettings::CurrentConverter->FolderList());
    view_.Refresh();
}

void cConvertTest::ChooseType(int index) {
    state_.type = index;
    mSettings::CurrentUserAccess.reset();
    if (index == 0)
        mSettings::CurrentUserAccess = std::make_shared<cStandaloneUserAccess>();
    else
        mSettings::CurrentUserAccess = std::make_shared<cTessaranUserAccess>();
    view_.Refresh();
}

void cConvertTest::Browse() {
    if (!folderDialog_->FolderBrowse()) return;
    state_.sourcePath = folderDialog_->FolderPath();
    if (sourceInventory_) sourceInventory_->Clear();
    sourceInventory_.reset();
    view_.Refresh();
    if (view_.SearchSource(state_.sourcePath, sourceInventory_) && sourceInventory_) {
        state_.folders.clear();
        for (const auto& group : *sourceInventory_)
            state_.folders.push_back(
                {group->Name(), group->Name() + " (" + std::to_string(group->cSubItems()->Count()) + ")", false});
    }
    view_.Refresh();
}

void cConvertTest::NodeClick(const std::string& key) {
    state_.files.clear();
    // After a failed scan the tree still shows an earlier scan's folders: nothing to list then.
    auto group = sourceInventory_ ? sourceInventory_->FindItem(1, key, 0) : nullptr;
    if (group) {
        for (const auto& file : *group->cSubItems())
            state_.files.push_back({StripPath(file->Name()), file->Name(), file->Value().text()});
    }
    view_.Refresh();
}

void cConvertTest::ChooseList(ConvertTestState::List list) {
    if (!mSettings::CurrentConverter) {
        ui::MsgBox(NoConverter);
        return;
    }
    state_.list = list;
    state_.rows.clear();
    auto group = convertLists_->Item(list == ConvertTestState::List::Database ? DatabaseGroup : FolderGroup);
    for (const auto& item : *group->cSubItems())
        if (item->Visible()) state_.rows.push_back({item->Key(), item->Name(), item->Flags()});
    view_.Refresh();
}

void cConvertTest::SetTick(std::size_t row, bool ticked) {
    if (row < state_.rows.size()) state_.rows[row].ticked = ticked;
}

void cConvertTest::Backup() {
    if (!mSettings::CurrentConverter) {
        ui::MsgBox(NoConverter);
        return;
    }
    PassOver([] { mSettings::CurrentConverter->Backup(); });
}

void cConvertTest::Compact() {
    if (!mSettings::CurrentConverter) {
        ui::MsgBox(NoConverter);
        return;
    }
    // Without a run of its own the converter has no databases open; what it raises then is logged.
    PassOver([] { mSettings::CurrentConverter->Compact(); });
}

void cConvertTest::Abort() {
    ui::Current().PumpEvents();
    abortRequested_ = true;
    if (mSettings::CurrentConverter) mSettings::CurrentConverter->Abort(true);
}

bool cConvertTest::Overlaps(const std::string& source, const std::string& programFolder) {
    if (source.empty() || programFolder.empty()) return false;  // no folder chosen: nothing can open
    const auto a = Canonical(source), b = Canonical(programFolder);
    return Within(a, b) || Within(b, a);
}

std::int32_t cConvertTest::CheckedEdition() const {
    return state_.edition == 0 ? 1 : state_.edition == 1 ? 2 : 0;
}

void cConvertTest::Convert() {
    abortRequested_ = false;
    if (!mSettings::CurrentConverter) {
        ui::MsgBox(NoConverter);
        return;
    }
    if (!mSettings::CurrentUserAccess) {
        ui::MsgBox("ユーザーアクセスのオブジェクトが選ばれていません。");
        return;
    }
    IConverter& converter = *mSettings::CurrentConverter;
    PassOver([&] { mSettings::CurrentUserAccess->EditionSymbol(converter.ApplicationSymbol()); });

    state_.busy = true;
    view_.SetBusy(true);
    // As in the wizard's run: events are handled inside database work during the run only.
    const jet::BusyHook pumping([] { ui::Current().PumpEvents(); });
    std::unique_ptr<IConvertProcessWindow> window = view_.ShowProgress([this] { Abort(); });
    std::shared_ptr<cProcessProgress> progress = BindProgress(*window);
    PassOver([&] { progress->PrimaryMax(100); });

    const ConvertTestState::List list = state_.list;
    if (list != ConvertTestState::List::None) {
        const bool folders = list == ConvertTestState::List::Files;
        auto group = convertLists_->Item(folders ? FolderGroup : DatabaseGroup);
        for (const ConvertTestRow& row : state_.rows)
            if (auto item = group->cSubItems()->FindItem(0, row.key, 1)) item->Flags(row.ticked);

        if (folders && Overlaps(state_.sourcePath, env_.programFolder)) {
            // Copying with overwrite from a folder that is, holds or lies in the program folder
            // would copy files onto themselves or into their own tree.
            ui::MsgBox("コンバート元のフォルダ「" + state_.sourcePath + "」は、プログラムのフォルダ「" +
                           env_.programFolder +
                           "」と同じか、一方が他方を含んでいます。\n"
                           "上書きでコピーするとファイルが失われるため、コンバートしません。",
                       static_cast<int>(ui::Icon::Exclamation), "データコンバート");
        } else {
            PassOver([&] { converter.OldApplicationPath(state_.sourcePath); });
            // Nothing this window runs writes in the source folder, until the program ends.
            PassOver([&] { fsys::FenceForProgram(state_.sourcePath, "コンバート元", [] { ui::Current().PumpEvents(); }); });
            std::unique_ptr<IDbConnections> db = env_.services->CreateConnections();
            // Without a source folder the old paths cannot be given: the opening then fails.
            PassOver([&] { db->OldDatabasePath(converter.OldDatabasePath()); });
            PassOver([&] { db->OldMailDatabasePath(converter.OldMailDatabasePath()); });
            PassOver([&] { db->OldDatabasePassword(converter.OldDatabasePassword()); });
            PassOver([&] { db->NewDatabasePath(converter.NewDatabasePath()); });
            PassOver([&] { db->NewMailDatabasePath(converter.NewMailDatabasePath()); });
            PassOver([&] { db->NewDatabasePassword(converter.NewDatabasePassword()); });
            PassOver([&] { db->ConvertDatabasePath(converter.ConvertDatabasePath()); });
            bool opened = false;
            PassOver([&] { opened = db->OpenDb(); });
            if (!opened) {
                ui::MsgBox("データベースが開けません。", static_cast<int>(ui::Icon::Exclamation), "データコンバート");
            } else {
                if (folders)
                    RunFolders(*db, progress);
                else
                    RunTables(*db, progress);
                PassOver([&] { db->CloseDb(); });
            }
        }
    }

    progress.reset();
    window.reset();  // hides the window, lets pending events run and unloads it
    state_.busy = false;
    view_.SetBusy(false);
    view_.Refresh();
}

void cConvertTest::RunItem(const std::shared_ptr<cProcessProgress>& progress, const std::string& key, bool ticked,
                           const std::function<void()>& step) {
    auto& report = cFastAddStringEx::Report();
    report.Clear();
    if (ticked) {
        PassOver([&] { progress->UpdatePrimary("files conveting... " + key); });
        PassOver(step);
        PassOver([&] { progress->StepPrimary(); });
    }
    state_.resultText = report.Text().empty() ? "" : report.Text() + "\r\n";
    view_.Refresh();
}

void cConvertTest::RunFolders(IDbConnections& db, const std::shared_ptr<cProcessProgress>& progress) {
    state_.resultText.clear();
    view_.Refresh();
    std::unique_ptr<IFileConvertCore> core = env_.services->CreateFileConvertCore();
    const std::int32_t edition = CheckedEdition();
    PassOver([&] {
        core->ConvertEdition(edition);
        core->OldDatabase(db.OldDatabase());
        core->NewDatabase(db.NewDatabase());
        core->ConvertDatabase(db.ConvertDatabase());
        core->ProcessProgress(progress);
        core->OldApplicationFiles(sourceInventory_);
        core->ProcessedOldFiles(std::make_shared<cProcessedFiles>());
        core->ProcessedNewFiles(std::make_shared<cProcessedFiles>());
        core->OldApplicationPath(state_.sourcePath);
        core->VersionMark(mSettings::CurrentConverter->VersionMark());
        core->ApplicationName(edition == 1 ? "orvane(売買版)" : "tavik-vornel(売買版)");
        core->ForceOverride(true);
    });
    PassOver([&] { progress->BeginPrimary("files conveting..."); });
    for (const auto& item : *convertLists_->Item(FolderGroup)->cSubItems()) {
        ui::Current().PumpEvents();
        if (abortRequested_) break;
        const auto found = FolderSteps().find(item->Key());
        RunItem(progress, item->Key(), item->Flags(), [&] {
            if (found == FolderSteps().end()) return;
            if (found->second.editionTwoOnly && core->ConvertEdition() != 2) return;
            found->second.run(*core);
        });
    }
    PassOver([&] { progress->EndPrimary("", OleColor::WindowText); });
}

void cConvertTest::RunTables(IDbConnections& db, const std::shared_ptr<cProcessProgress>& progress) {
    state_.resultText.clear();
    view_.Refresh();
    std::unique_ptr<IDbConvertCore> core = env_.services->CreateDbConvertCore();
    PassOver([&] {
        core->ConvertEdition(CheckedEdition());
        core->OldDatabase(db.OldDatabase());
        core->OldMailDatabase(db.OldMailDatabase());
        core->NewDatabase(db.NewDatabase());
        core->NewMailDatabase(db.NewMailDatabase());
        core->ConvertDatabase(db.ConvertDatabase());
        core->ProcessProgress(progress);
    });
    PassOver([&] { progress->BeginPrimary("database conveting..."); });
    for (const auto& item : *convertLists_->Item(DatabaseGroup)->cSubItems()) {
        ui::Current().PumpEvents();
        if (abortRequested_) break;
        // Every converter runs here, whatever the application type.
        const TableConverter* converter = FindTableConverter(item->Key());
        RunItem(progress, item->Key(), item->Flags(), [&] {
            if (converter) converter->run(*core, item->Key());
        });
    }
    // The two fixes after the tables run also after an abort.
    ui::Current().PumpEvents();
    PassOver([&] { core->Change_緯度経度(); });
    PassOver([&] { core->Change_画像マスタ(); });
    PassOver([&] { progress->StepPrimary(); });
    PassOver([&] { progress->EndPrimary("", OleColor::WindowText); });
}
