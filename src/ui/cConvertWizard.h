#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ISeriesChecker.h"
#include "platform/ui/IUserInterface.h"
#include "platform/vb/VbError.h"

class IConverter;
class IConvertProcessWindow;
class cFolderDialog;
class cGroupItems;

// A button of the wizard as the window shows it.
struct WizardButton {
    std::string caption;
    bool visible = true;
    bool enabled = true;
};

// A check box of the wizard as the window shows it.
struct WizardCheck {
    bool ticked = false;
    bool visible = true;
    bool enabled = true;
};

// Controls the wizard moves the focus to: the button that chooses the old folder (its field is
// locked) and the two sign-in fields, whose text is selected so that typing replaces it.
enum class WizardControl { OldFolderButton, Login, Password };

// What the wizard needs of its window: redraw from the state, the busy state of a long step, the
// focus, and the two secondary windows.
class IConvertWizardView {
public:
    virtual ~IConvertWizardView() = default;

    virtual ui::WindowHandle Handle() const = 0;
    // The state changed: show it.
    virtual void Refresh() = 0;
    // True: the window is disabled and shows the hourglass. False: enabled, brought to the
    // front, the default pointer.
    virtual void SetBusy(bool busy) = 0;
    virtual void SetFocus(WizardControl control) = 0;
    // Scans the folder into the inventory through the scan window (shown and unloaded here).
    virtual bool SearchSource(const std::string& folder, std::shared_ptr<cGroupItems>& inventory) = 0;
    // Shows the progress window for a run; its abort calls ownerAbort.
    virtual std::unique_ptr<IConvertProcessWindow> ShowProgress(std::function<void()> ownerAbort) = 0;
};

// What the wizard takes from the program; tests replace the parts that reach the system.
struct WizardEnvironment {
    std::string programFolder;
    bool debugMode = false;
    bool showOptions = false;
    // Fills the application type and creates the process-wide converter and user context.
    std::function<void(std::int32_t&)> applySettings;
    std::function<std::unique_ptr<ISeriesChecker>()> seriesChecker;
    // Why the old database does not open with the old generation's password (path, password):
    // the database engine's error, or none where it opens.
    std::function<std::optional<vb::VbError>(const std::string&, const std::string&)> oldDatabaseProblem;
    // Free bytes on the drive of a path.
    std::function<unsigned long long(const std::string&)> freeSpace;
    // The pauses of a run, letting window events run meanwhile.
    std::function<void(float seconds)> wait;
    // Opens a file with the desktop's program for it; false where no program could be started.
    std::function<bool(ui::WindowHandle owner, const std::string& path)> openFile;

    // The program's own: its folder, the build settings, the file system and the shell.
    static WizardEnvironment System(bool debugMode, bool showOptions);
};

// Everything the wizard window shows; the window draws it and reports the user's input back.
struct WizardState {
    int page = 1;  // 1 start, 2 source folder, 3 login, 4 options, 5 confirmation, 6 result
    std::string caption;
    std::string resource;
    std::array<std::string, 7> description;  // page texts by panel index (1 unused)
    std::uint32_t resultColor = 0;           // OLE colour of the result text
    std::string productPicture;              // key of page 2's picture
    std::string oldFolderLabel;
    std::string oldFolder;
    bool oldFolderButtonEnabled = true;
    std::string filesCount, needSpace, freeSpace;
    bool needSpaceRed = false;
    std::string login, password;
    WizardCheck all, overrides;
    std::array<WizardCheck, 4> conversion;  // master data, system files, mail data, log files
    std::array<WizardCheck, 4> exclusion;   // html, jpeg, temp, draw
    // Options page layout in twips: with the exclusions hidden, the mail and log boxes move up.
    int conversion2Top = 1710, conversion3Top = 2040, frameHeight = 2415;
    std::string ready;
    std::string result;
    bool resultVisible = true;
    WizardButton previous{"", false}, next{"次へ"}, cancel{"キャンセル"}, outLog{"処理ファイル表示"};
    bool busy = false;  // a scan or a run is going
};

// The conversion wizard's logic: pages, navigation, the checks of each page, the run and its
// result. The window calls its handlers and shows `State()`; it holds no rule itself.
class cConvertWizard {
public:
    enum Result : std::int32_t { Completed = 0, Aborted = 1, Failed = 2 };

    // Captions of the data and exclusion boxes.
    static const std::array<const char*, 4> ConversionCaptions;
    static const std::array<const char*, 4> ExclusionCaptions;

    cConvertWizard(IConvertWizardView& view, WizardEnvironment environment);
    ~cConvertWizard();
    cConvertWizard(const cConvertWizard&) = delete;
    cConvertWizard& operator=(const cConvertWizard&) = delete;

    const WizardState& State() const { return state_; }
    std::int32_t ApplicationType() const { return applicationType_; }
    std::int32_t ResultType() const { return resultType_; }
    const std::shared_ptr<cGroupItems>& SourceInventory() const { return sourceInventory_; }

    // Window events.
    void Load();
    // A close request: the user's asks first; none is let through while a scan or a run is
    // going (the secondary windows offer the abort). True when the window may close.
    bool QueryClose(bool fromUser);
    void Unload();
    // Shows the page. A page reached going forward puts the focus where its work starts; going
    // back leaves it on the button that went back.
    void SelectPage(int page, bool forward = true);
    void NextClick();
    void PreviousClick();
    // True when the window is to unload.
    bool CancelClick();
    void LoginChange(const std::string& text);
    void PasswordChange(const std::string& text);
    void LoginEnter();
    void PasswordEnter();
    // The user (or code) set a box: its handler runs as a click would.
    void SetAllConversion(bool ticked);
    void SetConversion(int index, bool ticked);
    void SetExclusion(int index, bool ticked);
    void SetOverrides(bool ticked);
    void OldFolderClick();
    void OutLogClick();
    // Called by the progress window: asks the converter to stop.
    void Abort();

    // Page operations.
    // Refuses a folder, saying why, that is not an old installation beside the program's folder.
    // Once one is accepted, the run log's records held since the start are written.
    bool CheckSourceFolder(const std::string& sourceFolder, const std::string& oldDatabasePath);
    // A folder named as the old installation, accepted or not: from now until the program's last
    // write nothing writes there.
    void NameOldFolder(const std::string& folder);
    bool CheckDatabaseSeries(const std::string& databasePath, const std::string& password, std::int32_t edition);
    void ShowSizes(const std::shared_ptr<cGroupItems>& inventory, unsigned long long& freeSpace,
                   unsigned long long& needSpace);
    bool CheckFreeSpace(const std::shared_ptr<cGroupItems>& inventory);
    static void CopyInventory(const std::shared_ptr<cGroupItems>& source, std::shared_ptr<cGroupItems>& target);
    bool CheckLogin();
    bool IsFirstConversion();
    void PrepareOptions();
    bool RunConversion();
    // The confirmation summary of the current boxes.
    std::string ConversionSummary() const;

private:
    IConverter& Converter() const;
    void PageChange(int page);
    void PageShown(int page);
    void AllConversionClick();
    void ConversionClick(int index);
    void Busy(bool busy);
    void Flash();
    std::string IniPath() const;
    // Why the folder cannot be the old installation, being the program's folder, holding it or
    // lying in it, by the identity of each folder on the way; empty where it can.
    std::string PlacingRefusal(const std::string& sourceFolder) const;

    IConvertWizardView& view_;
    WizardEnvironment env_;
    WizardState state_;
    std::int32_t applicationType_ = 0;
    std::int32_t resultType_ = Failed;
    bool firstConversionTold_ = false;  // the first-conversion box is shown once per wizard
    std::shared_ptr<cGroupItems> sourceInventory_;
    std::unique_ptr<cFolderDialog> folderDialog_;
    bool syncGuard_ = false;
    // The run's abort is heard only while Convert has not returned: a later abort would turn a
    // finished run into an aborted one and skip the compaction.
    bool converting_ = false;
    IConvertProcessWindow* progressWindow_ = nullptr;
};
