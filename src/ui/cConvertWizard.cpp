#include "ui/cConvertWizard.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "fileconvert/folders/cB13FileConvertCore.h"
#include "fileconvert/folders/cFileUtilities.h"
#include "framework/IConverter.h"
#include "framework/IUserAccess.h"
#include "framework/cProcessProgress.h"
#include "framework/cSeriesChecker.h"
#include "framework/cUntouchedRead.h"
#include "framework/mSettings.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/WriteFence.h"
#include "platform/jet/BusyHook.h"
#include "platform/jet/Constants.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "support/ProgramFolder.h"
#include "support/ProgramTitle.h"
#include "support/cFastAddStringEx.h"
#include "support/cFolderDialog.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "support/cPrivateProfile.h"
#include "support/cShellExecuteEx.h"
#include "support/cSpecialFolder.h"
#include "support/cSubItems.h"
#include "support/mFolderDialog.h"
#include "support/mShlwPath.h"
#include "support/mUtilities.h"
#include "ui/IConvertProcessWindow.h"
#include "ui/cConvertProcess.h"

namespace {

// Message box styles: buttons + icon.
constexpr int Exclamation = 48;
constexpr int OkCancelExclamation = 1 + 48;
constexpr int SecondButtonDefault = 256;
constexpr int Critical = 16;
constexpr int Information = 64;

namespace Color {
constexpr std::uint32_t Black = 0;
constexpr std::uint32_t Red = 255;
constexpr std::uint32_t Blue = 0xFF0000;  // OLE colours are BGR
constexpr std::uint32_t WindowText = 0x80000008u;
}  // namespace Color

constexpr const char* SettingsFile = "conv.ini";
constexpr const char* SettingsSection = "ConveterSettings";
constexpr const char* HistoryKey = "FolderHistory";

std::string FormatBytes(unsigned long long bytes) {
    const vb::Currency size{static_cast<std::int64_t>(bytes) * vb::Currency::Scale};
    return vb::Format(size, "###,###,##0") + " ﾊﾞｲﾄ ( " + mShlwPath::FormatKBSize(size) + " ) ";
}

// The folder as every later step names it: without repeated or trailing separators, which would
// otherwise end up inside the file patterns built on it and match nothing.
std::string WithoutTrailingSeparator(const std::string& chosen) {
    std::string folder;
    for (char c : chosen)
        if (c != '/' || folder.empty() || folder.back() != '/') folder += c;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The login boxes take no apostrophe and no vertical bar; the other characters stay in order.
std::string WithoutQuotesAndBars(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\'' && c != '|') out += c;
    return out;
}

// One level of a folder's way up to the root. A folder that exists is known by its identity
// (device and number), whatever names and letter case lead to it; one not made yet by the deepest
// existing folder on its path and the names below that, compared exactly.
struct FolderLevel {
    std::pair<std::uint64_t, std::uint64_t> identity;
    std::vector<std::string> names;
    bool operator==(const FolderLevel&) const = default;
};

std::optional<std::pair<std::uint64_t, std::uint64_t>> ExistingFolder(const std::string& path) {
    try {
        if (fsys::FolderExists(path)) return fsys::Identity(path);
    } catch (const vb::VbError&) {
        // Gone since it was looked at: not there.
    }
    return std::nullopt;
}

// The folder and every folder above it up to the root, the folder first, as the system resolves
// its path: each link followed, ".." taken from where a link leads, mounts crossed.
std::vector<FolderLevel> FolderLevels(const std::string& folder) {
    std::string existing = folder.starts_with('/') ? "/" : ".";
    auto base = ExistingFolder(existing);
    std::vector<std::string> rest;
    for (std::size_t at = 0; at <= folder.size();) {
        const std::size_t end = std::min(folder.find('/', at), folder.size());
        const std::string name = folder.substr(at, end - at);
        at = end + 1;
        if (name.empty() || name == ".") continue;
        if (!rest.empty()) {
            if (name == "..") rest.pop_back();
            else rest.push_back(name);
            continue;
        }
        const std::string next = existing == "/" ? "/" + name : existing + "/" + name;
        if (const auto found = ExistingFolder(next)) {
            existing = next;
            base = found;
        } else {
            rest.push_back(name);
        }
    }
    std::vector<FolderLevel> levels;
    if (!base) return levels;  // not even the start of the path can be looked at
    for (std::size_t n = rest.size(); n > 0; --n)
        levels.push_back({*base, {rest.begin(), rest.begin() + static_cast<long>(n)}});
    levels.push_back({*base, {}});
    // The root is its own parent. A folder above that cannot be looked at ends the way up.
    for (std::string up = existing + "/.."; const auto above = ExistingFolder(up); up += "/..") {
        if (*above == levels.back().identity) break;
        levels.push_back({*above, {}});
    }
    return levels;
}

// True where `outer` is one of the folders above the first of `levels`.
bool LiesIn(const std::vector<FolderLevel>& levels, const FolderLevel& outer) {
    return levels.size() > 1 && std::find(levels.begin() + 1, levels.end(), outer) != levels.end();
}

// Disables a button while its handler runs and enables it again when the handler ends, also
// through an error, so that no error leaves a button dead.
class ButtonHold {
public:
    ButtonHold(WizardButton& button, IConvertWizardView& view) : button_(button), view_(view) {
        button_.enabled = false;
        view_.Refresh();
    }
    ~ButtonHold() {
        button_.enabled = true;
        view_.Refresh();
    }
    ButtonHold(const ButtonHold&) = delete;
    ButtonHold& operator=(const ButtonHold&) = delete;

private:
    WizardButton& button_;
    IConvertWizardView& view_;
};

}  // namespace

const std::array<const char*, 4> cConvertWizard::ConversionCaptions = {
    "マスタデータ (tavikデータベース)", "システムファイル", "メールデータ (タビクメーラーデータベース+メールファイル)",
    "ログファイル"};
const std::array<const char*, 4> cConvertWizard::ExclusionCaptions = {
    "Html (画像フォルダ)をコピーしない", "Jpeg (画像フォルダ)をコピーしない", "Tempフォルダをコピーしない",
    "Drawフォルダをコピーしない"};

WizardEnvironment WizardEnvironment::System(bool debugMode, bool showOptions) {
    WizardEnvironment env;
    env.programFolder = ProgramFolder();
    env.debugMode = debugMode;
    env.showOptions = showOptions;
    env.applySettings = [](std::int32_t& type) { mSettings::ApplySettings(type); };
    env.seriesChecker = [] { return std::make_unique<cSeriesChecker>(); };
    env.oldDatabaseProblem = [](const std::string& path, const std::string& password) {
        try {
            // Read as every step reads it: a file left with a journal or a log is read from a copy,
            // so that the check changes nothing of the old installation.
            const cUntouchedRead check(path, ";pwd=" + password);
            return std::optional<vb::VbError>();
        } catch (const vb::VbError& e) {
            return std::optional<vb::VbError>(e);
        }
    };
    env.freeSpace = [](const std::string& path) { return static_cast<unsigned long long>(fsys::FreeSpace(path)); };
    env.wait = [](float seconds) { mUtilities::Wait(seconds); };
    env.openFile = [](ui::WindowHandle owner, const std::string& path) {
        return cShellExecuteEx().Execute(owner, 2, path, "", cShellExecuteEx::SW_SHOWNORMAL,
                                         cShellExecuteEx::DefaultMask) == 0;
    };
    return env;
}

cConvertWizard::cConvertWizard(IConvertWizardView& view, WizardEnvironment environment)
    : view_(view), env_(std::move(environment)) {}

cConvertWizard::~cConvertWizard() = default;

IConverter& cConvertWizard::Converter() const {
    if (!mSettings::CurrentConverter) vb::Raise(vb::err::CantPerformOperation);
    return *mSettings::CurrentConverter;
}

std::string cConvertWizard::IniPath() const { return mShlwPath::AddBackslash(env_.programFolder) + SettingsFile; }

void cConvertWizard::Busy(bool busy) {
    state_.busy = busy;
    view_.SetBusy(busy);
}

void cConvertWizard::Flash() { ui::Current().FlashWindow(view_.Handle()); }

void cConvertWizard::Load() {
    auto& log = cLogger2::Instance();
    log.OutputPath(cLogger2::DailyPath(env_.programFolder));
    log.Hold();
    log.AllowOutput(true);
    log.AllowConsole(true);
    if (env_.debugMode) {
        log.OutputLevel(0);
        log.DebugOut("-- Debug Start --");
    } else {
        log.OutputLevel(1);
        log.InfoOut("-- Start --");
    }
    env_.applySettings(applicationType_);
    IConverter& converter = Converter();
    state_.caption = converter.ApplicationTitle();
    state_.resource = converter.Resource();
    state_.description[0] = converter.ApplicationDescription();

    folderDialog_ = std::make_unique<cFolderDialog>();
    folderDialog_->DialogOwnerHWnd(view_.Handle());
    cPrivateProfile ini;
    ini.FileName(IniPath());
    ini.SectionName(SettingsSection);
    ini.keyName(HistoryKey);
    ini.Default("");
    const std::string history = ini.GetString();
    folderDialog_->FolderPath(vb::Trim(history).empty()
                                  ? cSpecialFolder().GetSpecialFolder(cSpecialFolder::CSIDL_PROGRAM_FILES)
                                  : history);
    folderDialog_->DialogStyle(mFolderDialog::OsVersion() >= 5.0f
                                   ? cFolderDialog::BIF_STATUSTEXT + cFolderDialog::BIF_UAHINT +
                                         cFolderDialog::BIF_NONEWFOLDERBUTTON
                                   : cFolderDialog::BIF_STATUSTEXT);
    SetAllConversion(true);
    SelectPage(1);
}

bool cConvertWizard::QueryClose(bool fromUser) {
    if (state_.busy) return false;
    if (!fromUser) return true;
    // Cancel is the default answer: a second Enter must not end the program by surprise.
    return ui::MsgBox("データコンバートを終了します。\r\nよろしいですか？", OkCancelExclamation + SecondButtonDefault,
                      ProgramTitle) != ui::Answer::Cancel;
}

bool cConvertWizard::CancelClick() { return QueryClose(true); }

void cConvertWizard::Unload() {
    if (folderDialog_) {
        try {
            // The old installation stays as it is, the folder history unwritten.
            fsys::RequireUnfenced(IniPath());
            cPrivateProfile ini;
            ini.FileName(IniPath());
            ini.SectionName(SettingsSection);
            ini.keyName(HistoryKey);
            ini.SetString(vb::Trim(folderDialog_->FolderPath()));
        } catch (const vb::VbError& e) {
            ui::MsgBox(e.Description(), Exclamation, ProgramTitle);
        }
    }
    if (sourceInventory_) sourceInventory_->Clear();
    sourceInventory_.reset();
    folderDialog_.reset();
    mSettings::CurrentConverter.reset();
    mSettings::CurrentUserAccess.reset();
    cLogger2::Instance().InfoOut(env_.debugMode ? "-- Debug End --" : "-- End --");
    cLogger2::Instance().Release();
    // The program's last write is done.
    fsys::FenceForProgram("", "");
}

void cConvertWizard::SelectPage(int page, bool forward) {
    state_.page = page;
    PageChange(page);
    view_.Refresh();
    if (forward) PageShown(page);
}

void cConvertWizard::PageChange(int page) {
    state_.previous = {"戻る", true, state_.previous.enabled};
    state_.next = {"次へ", true, state_.next.enabled};
    state_.cancel = {"キャンセル", true, state_.cancel.enabled};
    if (page == 1) state_.previous.visible = false;
    if (page == 5) state_.next.caption = "コンバート開始";
    if (page == 6) {
        state_.previous = {"最初に戻る", resultType_ != Completed, state_.previous.enabled};
        state_.next.visible = false;
        state_.cancel.caption = "終了";
    }
    IConverter& converter = Converter();
    const std::string name = page >= 2 && page <= 3 ? converter.OldApplicationName() : std::string();
    switch (page) {
    case 2: {
        state_.productPicture = applicationType_ == 0 ? "B6VN" : "B6VNTS";
        state_.description[2] = name + "がインストールされているフォルダを指定してください。";
        state_.oldFolderLabel = name + "の場所";
        folderDialog_->DialogTitle(state_.description[2]);
        folderDialog_->DialogCaption(state_.oldFolderLabel);
        unsigned long long freeSpace = 0, needSpace = 0;
        ShowSizes(sourceInventory_, freeSpace, needSpace);
        break;
    }
    case 3:
        state_.description[3] =
            name + "上に登録されているユーザーのログイン名、パスワードを入力してください。（「閲覧のみ」権限以外）";
        break;
    case 4:
        state_.description[4] = "コンバートするデータを選択してください。通常は「全てコンバート」を選択します。";
        break;
    case 5:
        state_.description[5] = "コンバートを開始する準備が整いました。「コンバート開始」ボタンをクリックしてください。";
        state_.ready = ConversionSummary();
        break;
    case 6:
        if (resultType_ == Completed) {
            state_.description[6] = "データコンバートが完了しました。「終了」ボタンをクリックしてください。";
            state_.resultColor = Color::Blue;
        } else if (resultType_ == Aborted) {
            state_.description[6] =
                "データコンバートを中止しました。コンバートは完了していません。再度データコンバートを実行してください。";
            state_.resultColor = Color::WindowText;
        } else {
            state_.description[6] =
                "データコンバートでエラーが発生したため中止しました。問題を解決の上、再度データコンバートを実行してください。";
            state_.resultColor = Color::Red;
        }
        state_.resultVisible = resultType_ != Aborted;
        if (state_.resultVisible) state_.result = cFastAddStringEx::Report().Text();
        break;
    default: break;
    }
}

void cConvertWizard::PageShown(int page) {
    if (page == 2) view_.SetFocus(WizardControl::OldFolderButton);
    if (page == 3) view_.SetFocus(WizardControl::Login);
}

std::string cConvertWizard::ConversionSummary() const {
    std::string text = " データコンバート項目\r\n";
    int n = 1;
    for (int i = 0; i < 4; ++i) {
        if (!state_.conversion[i].ticked) continue;
        text += "  " + std::to_string(n) + " : " + ConversionCaptions[i] + "\r\n";
        if (state_.overrides.ticked && i != 0) text += "       ※強制上書きする\r\n";
        if (i == 1)
            for (int e = 0; e < 4; ++e)
                if (state_.exclusion[e].ticked) text += std::string("       ※") + ExclusionCaptions[e] + "\r\n";
        ++n;
    }
    return text;
}

void cConvertWizard::NextClick() {
    const ButtonHold hold(state_.next, view_);
    const int page = state_.page;
    bool goOn = page != 6;
    IConverter& converter = Converter();
    if (page == 2) {
        const std::string folder = vb::Trim(state_.oldFolder);
        if (folder.empty() || !sourceInventory_) {
            ui::MsgBox(state_.description[2], Exclamation, ProgramTitle);
            goOn = false;
        } else {
            converter.OldApplicationPath(folder);
            goOn = CheckSourceFolder(converter.OldApplicationPath(), converter.OldDatabasePath()) &&
                   CheckDatabaseSeries(converter.OldDatabasePath(), converter.OldDatabasePassword(),
                                       converter.ConvertEdition()) &&
                   CheckFreeSpace(sourceInventory_);
            if (goOn && applicationType_ == 0) PrepareOptions();
        }
    } else if (page == 3) {
        if (vb::Trim(state_.login).empty() || vb::Trim(state_.password).empty()) {
            ui::MsgBox(state_.description[3], Exclamation, ProgramTitle);
            view_.SetFocus(vb::Trim(state_.login).empty() ? WizardControl::Login : WizardControl::Password);
            goOn = false;
        } else {
            goOn = CheckLogin();
            if (goOn && applicationType_ == 1) PrepareOptions();
        }
    } else if (page == 4) {
        bool any = false;
        for (const auto& box : state_.conversion) any = any || box.ticked;
        if (!any) {
            ui::MsgBox("コンバートするデータが選択されていません。", Exclamation, ProgramTitle);
            goOn = false;
        }
    } else if (page == 5) {
        goOn = (applicationType_ == 0 || CheckLogin()) &&
               CheckDatabaseSeries(converter.OldDatabasePath(), converter.OldDatabasePassword(),
                                   converter.ConvertEdition()) &&
               ui::MsgBox("データコンバートを開始します。\r\nよろしいですか？", OkCancelExclamation, ProgramTitle) !=
                   ui::Answer::Cancel;
        if (goOn) RunConversion();
    }
    if (goOn) SelectPage(page == 2 ? (applicationType_ == 1 ? 3 : 4) : page + 1);
    // A folder the page refused is mended with the button that chooses another.
    else if (page == 2) view_.SetFocus(WizardControl::OldFolderButton);
}

void cConvertWizard::PreviousClick() {
    const ButtonHold hold(state_.previous, view_);
    const int page = state_.page;
    if (page > 1) SelectPage(page == 4 ? (applicationType_ == 1 ? 3 : 2) : page == 6 ? 1 : page - 1, false);
}

void cConvertWizard::LoginChange(const std::string& text) {
    state_.login = WithoutQuotesAndBars(text);
    view_.Refresh();
}

void cConvertWizard::PasswordChange(const std::string& text) {
    state_.password = WithoutQuotesAndBars(text);
    view_.Refresh();
}

void cConvertWizard::LoginEnter() { view_.SetFocus(WizardControl::Password); }

void cConvertWizard::PasswordEnter() { NextClick(); }

void cConvertWizard::SetAllConversion(bool ticked) {
    state_.all.ticked = ticked;
    AllConversionClick();
    view_.Refresh();
}

void cConvertWizard::SetConversion(int index, bool ticked) {
    state_.conversion.at(index).ticked = ticked;
    ConversionClick(index);
    view_.Refresh();
}

void cConvertWizard::SetExclusion(int index, bool ticked) {
    state_.exclusion.at(index).ticked = ticked;
    view_.Refresh();
}

void cConvertWizard::SetOverrides(bool ticked) {
    state_.overrides.ticked = ticked;
    view_.Refresh();
}

void cConvertWizard::AllConversionClick() {
    if (syncGuard_) return;
    for (int i = 0; i < 4; ++i) SetConversion(i, state_.all.ticked);
}

void cConvertWizard::ConversionClick(int index) {
    if (!state_.conversion[index].ticked) {
        syncGuard_ = true;
        SetAllConversion(false);
        syncGuard_ = false;
    }
    bool all = true;
    for (const auto& box : state_.conversion) all = all && box.ticked;
    if (all) {
        syncGuard_ = true;
        SetAllConversion(true);
        syncGuard_ = false;
    }
    for (auto& box : state_.exclusion) box.enabled = state_.conversion[1].ticked;
}

void cConvertWizard::OldFolderClick() {
    state_.oldFolderButtonEnabled = false;
    view_.Refresh();
    IConverter& converter = Converter();
    std::shared_ptr<cGroupItems> aside;
    try {
        while (folderDialog_->FolderBrowse()) {
            const std::string chosen = WithoutTrailingSeparator(folderDialog_->FolderPath());
            converter.OldApplicationPath(chosen);
            if (!CheckSourceFolder(converter.OldApplicationPath(), converter.OldDatabasePath())) continue;
            if (!CheckDatabaseSeries(converter.OldDatabasePath(), converter.OldDatabasePassword(),
                                     converter.ConvertEdition()))
                break;
            Busy(true);
            CopyInventory(sourceInventory_, aside);
            if (sourceInventory_) sourceInventory_->Clear();
            sourceInventory_.reset();
            if (view_.SearchSource(chosen, sourceInventory_))
                state_.oldFolder = chosen;
            else
                CopyInventory(aside, sourceInventory_);
            CheckFreeSpace(sourceInventory_);
            break;
        }
    } catch (...) {
        Busy(false);
        state_.oldFolderButtonEnabled = true;
        view_.Refresh();
        throw;
    }
    Busy(false);
    state_.oldFolderButtonEnabled = true;
    view_.Refresh();
    Flash();
}

std::string cConvertWizard::PlacingRefusal(const std::string& sourceFolder) const {
    // Folders are one by identity only: `N` and `n` beside it are two folders where the file
    // system tells letter case apart, one where it does not.
    const auto program = FolderLevels(env_.programFolder);
    const auto source = FolderLevels(sourceFolder);
    if (program.empty() || source.empty()) return {};
    if (program.front() == source.front()) return "コンバート元とコンバート先は同じに出来ません。";
    // One inside the other: the conversion would write into its own source.
    if (LiesIn(program, source.front()) || LiesIn(source, program.front()))
        return "コンバート元とコンバート先は、一方のフォルダの中にもう一方を指定できません。";
    return {};
}

void cConvertWizard::NameOldFolder(const std::string& folder) {
    // The program's folder, one that holds it or one inside it is never taken as the old
    // installation: fenced, it would refuse the program its own writes, the new installation's.
    if (PlacingRefusal(folder).empty())
        fsys::FenceForProgram(folder, "コンバート元", [] { ui::Current().PumpEvents(); });
}

bool cConvertWizard::CheckSourceFolder(const std::string& sourceFolder, const std::string& oldDatabasePath) {
    // Named as the old installation, refused or not: fenced from here on.
    NameOldFolder(sourceFolder);
    std::string reason = PlacingRefusal(sourceFolder);
    if (reason.empty() && fsys::FileExists(oldDatabasePath)) {
        // The fence stands: the records held until a folder is accepted are written, whichever
        // way the folder came.
        cLogger2::Instance().Release();
        return true;
    }
    if (reason.empty()) {
        // Say what the right folder holds: the file name alone does not tell a user where to look.
        const std::string folder = mShlwPath::AddBackslash(sourceFolder);
        const std::string expected = oldDatabasePath.starts_with(folder) ? oldDatabasePath.substr(folder.size())
                                                                         : mShlwPath::StripPath(oldDatabasePath);
        reason = "コンバート元のデータベース " + mShlwPath::StripPath(oldDatabasePath) + " が見つかりません。\r\n" +
                 Converter().OldApplicationName() + "がインストールされているフォルダには " + expected + " があります。";
    }
    ui::MsgBox(reason + "\r\n正しい場所を指定してください。", Exclamation, ProgramTitle);
    return false;
}

bool cConvertWizard::CheckDatabaseSeries(const std::string& databasePath, const std::string& password,
                                         std::int32_t edition) {
    bool passed = false;
    if (edition == 1 || edition == 2) {
        auto checker = env_.seriesChecker();
        checker->DatabasePath(databasePath);
        checker->DatabasePassword(password);
        passed = edition == 1 ? !checker->IsSeries() : checker->IsSeries();
    }
    if (!passed) {
        ui::MsgBox("コンバート元のデータベース " + mShlwPath::StripPath(databasePath) +
                       " のデータベースバージョンが違います。\r\nコンバート作業を中止し、弊社窓口へご連絡ください。",
                   Critical, ProgramTitle);
        return false;
    }
    // A database of another generation under the old name would pass the checks above and only
    // fail later as an unknown user: say here what was expected instead.
    const auto problem = env_.oldDatabaseProblem(databasePath, password);
    if (!problem) return true;
    const std::string file = "コンバート元のデータベース " + mShlwPath::StripPath(databasePath);
    // A file that cannot be got at (no right to read it, in use, no room or no temporary folder for
    // its private copy) is no database of another version: the engine's words say what keeps it closed.
    static const std::set<long> unreachable = {jet::errors::FileNotFound,  jet::errors::DiskFull,
                                               jet::errors::ReadOnly,      jet::errors::DiskOrNetworkError,
                                               jet::errors::InvalidPath,   jet::errors::FileInUse,
                                               jet::errors::CannotOpenFile, fsys::err::PathFileAccessError};
    if (unreachable.contains(problem->Number())) {
        ui::MsgBox(file + " を開けません。\r\n" + problem->Description(), Critical, ProgramTitle);
        return false;
    }
    const std::string name = Converter().OldApplicationName();
    ui::MsgBox(file + " は" + name + "のデータベースとして開けません。別のバージョンのデータベースか、壊れている可能性があります。\r\n" +
                   problem->Description() + "\r\n" + name + "がインストールされているフォルダを指定してください。",
               Critical, ProgramTitle);
    return false;
}

void cConvertWizard::ShowSizes(const std::shared_ptr<cGroupItems>& inventory, unsigned long long& freeSpace,
                               unsigned long long& needSpace) {
    freeSpace = env_.freeSpace(env_.programFolder);
    state_.freeSpace = FormatBytes(freeSpace);
    needSpace = 0;
    std::int64_t count = 0;
    // The page counts every file the scan found, but needs room only for those in the folders the
    // steps copy: a backup kept beside the data is never copied. The scan's first group is the
    // old folder itself.
    const std::string root = inventory && inventory->Count() > 0 ? (*inventory->begin())->Name() + "/" : std::string();
    if (inventory)
        for (const auto& group : *inventory) {
            count += group->cSubItems()->Count();
            const std::string folder = group->Name() + "/";
            if (folder.starts_with(root) && !cB13FileConvertCore::IsDataFolder(folder.substr(root.size()))) continue;
            for (const auto& item : *group->cSubItems())
                needSpace += static_cast<unsigned long long>(item->Value().toCurrency().scaled / vb::Currency::Scale);
        }
    state_.needSpace = FormatBytes(needSpace);
    state_.filesCount = vb::Format(static_cast<double>(count), "###,###,##0") + " 個";
    view_.Refresh();
}

bool cConvertWizard::CheckFreeSpace(const std::shared_ptr<cGroupItems>& inventory) {
    unsigned long long freeSpace = 0, needSpace = 0;
    ShowSizes(inventory, freeSpace, needSpace);
    const double limit = static_cast<double>(needSpace) * 1.2;
    state_.needSpaceRed = static_cast<double>(freeSpace) < limit;
    view_.Refresh();
    if (!state_.needSpaceRed) return true;
    ui::MsgBox("コンバート元のファイル容量に対し、コンバート先の空き容量が十分ではありません。\r\n"
               "コンバート先の空き容量を増やしてからコンバートを行ってください。",
               Exclamation, ProgramTitle);
    return false;
}

void cConvertWizard::CopyInventory(const std::shared_ptr<cGroupItems>& source, std::shared_ptr<cGroupItems>& target) {
    if (!source) return;
    if (target) target->Clear();
    target = std::make_shared<cGroupItems>();
    for (const auto& group : *source) {
        auto copy = target->Add("", group->Name());
        for (const auto& item : *group->cSubItems()) copy->cSubItems()->Add("", item->Name())->Value(item->Value());
    }
}

bool cConvertWizard::CheckLogin() {
    IConverter& converter = Converter();
    if (!mSettings::CurrentUserAccess) vb::Raise(vb::err::CantPerformOperation);
    IUserAccess& users = *mSettings::CurrentUserAccess;
    users.EditionSymbol(converter.ApplicationSymbol());
    users.DatabasePath(converter.OldDatabasePath());
    users.DatabasePassword(converter.OldDatabasePassword());
    const std::int32_t level = users.VPNReadAdminLevel2(vb::Trim(state_.login), vb::Trim(state_.password));
    std::string refusal;
    if (level == 0) refusal = "入力されたログイン名、パスワードのユーザーが見つかりません。";
    if (level == 4) refusal = "入力されたログイン名、パスワードのユーザーではこの機能を使用できる権限がありません。";
    if (refusal.empty()) return true;
    ui::MsgBox(refusal, Exclamation, ProgramTitle);
    state_.password.clear();
    view_.Refresh();
    // Neither refusal tells which field was wrong, and a user without the right must sign in as
    // another: the name, selected, so that it is typed over or kept with Tab.
    view_.SetFocus(WizardControl::Login);
    return false;
}

bool cConvertWizard::IsFirstConversion() {
    IConverter& converter = Converter();
    cFileUtilities files;
    files.VersionMark(converter.VersionMark());
    return !files.IsConverted(converter.NewSystemConfigPath());
}

void cConvertWizard::PrepareOptions() {
    const bool first = IsFirstConversion();
    if (first && !env_.showOptions) {
        if (!firstConversionTold_)
            ui::MsgBox("初回コンバートです。強制上書きモードで実行します。", Information, ProgramTitle);
        firstConversionTold_ = true;
        state_.overrides.ticked = true;
        for (auto& box : state_.exclusion) {
            box.visible = false;
            box.ticked = false;
        }
        state_.conversion2Top = 870;
        state_.conversion3Top = 1230;
        state_.frameHeight = 1845;
    } else {
        state_.overrides.ticked = first;
        for (auto& box : state_.exclusion) box.visible = true;
        state_.conversion2Top = 1710;
        state_.conversion3Top = 2040;
        state_.frameHeight = 2415;
    }
    view_.Refresh();
}

bool cConvertWizard::RunConversion() {
    IConverter& converter = Converter();
    resultType_ = Failed;
    Busy(true);
    // The window answers during the run's long database work, and outside a run never inside it.
    const jet::BusyHook pumping([] { ui::Current().PumpEvents(); });
    std::unique_ptr<IConvertProcessWindow> window = view_.ShowProgress([this] { Abort(); });
    progressWindow_ = window.get();
    cFastAddStringEx::Report().Text("");
    auto progress = BindProgress(*window);

    std::string failure;
    try {
        converter.ProcessProgress(progress);
        converter.OldApplicationFiles(sourceInventory_);
        converter.ApplicationType(applicationType_);
        converter.Abort(false);
        converter.ForceOverride(state_.overrides.ticked);
        converter.ExclusionHtml(state_.exclusion[0].ticked);
        converter.ExclusionJpeg(state_.exclusion[1].ticked);
        converter.ExclusionTemp(state_.exclusion[2].ticked);
        converter.ExclusionDraw(state_.exclusion[3].ticked);
        // The log, and the settings written at closing, are files the run cannot do without: one
        // that would land in the old installation stops the run before anything is written.
        for (const std::string& file : {cLogger2::Instance().OutputPath(), IniPath()}) fsys::RequireUnfenced(file);
        converting_ = true;
        if (!converter.OpenDb()) {
            failure = "データベースが開けません。";
        } else {
            env_.wait(1.0f);
            if (!converter.Check()) {
                converter.CloseDb();
                failure = "データベースバージョンが違います。";
            } else {
                env_.wait(1.0f);
                converter.Backup();
                std::string parts;
                for (const auto& box : state_.conversion) parts += box.ticked ? '1' : '0';
                const bool converted = converter.Convert(parts);
                converting_ = false;
                window->Process().LockAbort();
                const bool aborted = converter.Abort();
                if (!converted) {
                    converter.CloseDb();
                    failure = "データコンバートでエラーが発生したため中止しました。";
                } else {
                    converter.CloseDb();
                    env_.wait(1.0f);
                    converter.Compact();
                    env_.wait(1.0f);
                    resultType_ = aborted ? Aborted : Completed;
                }
            }
        }
    } catch (const vb::VbError& e) {
        // A step that raises instead of answering False: the databases are closed as after a
        // failed step, and the error reaches the report and the log.
        cLogger2::Instance().WarnOut("[fConvertWizardEx.RunConversion]", e.Number(), e.Description(), e.Source());
        cFastAddStringEx::Report().AppendLine("【Err.Number】" + std::to_string(e.Number()) +
                                             "\r\n【Err.Description】" + e.Description());
        try {
            converter.CloseDb();
        } catch (const vb::VbError&) {
        }
        failure = "データコンバートでエラーが発生したため中止しました。";
    }
    converting_ = false;
    window->Process().LockAbort();
    if (!failure.empty()) ui::MsgBox(failure, Exclamation, ProgramTitle);

    // The converter keeps the progress object; it must not keep the window's panels.
    progress->Unbind();
    progress.reset();
    progressWindow_ = nullptr;
    window.reset();
    Busy(false);
    Flash();
    return failure.empty();
}

void cConvertWizard::Abort() {
    if (!converting_) return;
    ui::Current().PumpEvents();
    if (progressWindow_) progressWindow_->PrimaryMessage().SetCaption("処理中です...しばらくお待ちください...");
    Converter().Abort(true);
}

void cConvertWizard::OutLogClick() {
    const ButtonHold hold(state_.outLog, view_);
    const std::string file =
        mShlwPath::AddBackslash(env_.programFolder) + vb::Format(vb::Now(), "yyyymmddhhnnss") + ".txt";
    if (!Converter().OutProcessedfile(file))
        ui::MsgBox("処理したファイルはありません。", Information, ProgramTitle);
    else if (!env_.openFile(view_.Handle(), file))
        ui::MsgBox("処理したファイルの一覧を次のファイルに保存しました。\r\n" + file +
                       "\r\nテキストファイルを開くプログラムが見つからないため、表示できません。"
                       "テキストエディタなどで開いてください。",
                   Information, ProgramTitle);
}
