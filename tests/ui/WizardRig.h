#pragma once
// What the wizard's tests share: an old installation and a program folder in a temporary folder,
// the converter of this build on scripted or real services, a user context answering from a
// table, a headless window for the logic, and the scripted user interface.
#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/GeneratedInstallation.h"
#include "common/TempFolder.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "framework/cConverterServices.h"
#include "framework/cTessaranUserAccess.h"
#include "framework/FakeConversionServices.h"
#include "framework/IUserAccess.h"
#include "framework/cB7VnConverterEx.h"
#include "framework/mSettings.h"
#include "platform/fs/WriteFence.h"
#include "platform/ui/FakeUserInterface.h"
#include "support/cFastAddStringEx.h"
#include "support/cGroupItems.h"
#include "support/cLogger2.h"
#include "ui/IConvertProcessWindow.h"
#include "ui/cConvertProcess.h"
#include "ui/cConvertWizard.h"
#include "ui/cSourceScan.h"
#include "common/RecordingPanel.h"

namespace testutil {

// A user context that knows users by login name and password.
class FakeUserAccess : public IUserAccess {
public:
    std::map<std::pair<std::string, std::string>, std::int32_t> levels;
    std::vector<std::pair<std::string, std::string>> asked;
    std::string symbol, databasePath, databasePassword;

    void EditionSymbol(const std::string& s) override { symbol = s; }
    std::string ApplicationSymbol() const override { return symbol; }
    bool CheckSubKey() override { return true; }
    void DatabasePath(const std::string& p) override { databasePath = p; }
    void DatabasePassword(const std::string& p) override { databasePassword = p; }
    bool CheckFormAccessAuthority() override { return true; }
    bool CheckBukkenOnlyAuthority() override { return false; }
    bool CheckAdminOnlyAuthority() override { return false; }
    void HardkeyUser(std::int32_t, const std::string&) override {}
    std::string HardkeyUser(std::int32_t) override { return {}; }
    void HardkeyAuthority(std::int32_t, std::int32_t) override {}
    std::int32_t HardkeyAuthority(std::int32_t) override { return 0; }
    void HardkeyStartupDisp(std::int32_t, bool) override {}
    bool HardkeyStartupDisp(std::int32_t) override { return false; }
    bool TableExists(const std::string&) override { return false; }
    void SysCfgFilePath(const std::string&) override {}
    std::string SelectTableName(const std::string&) override { return {}; }
    void SelectTableName(const std::string&, const std::string&) override {}
    std::string AddCaptionInfo(const std::string& c) override { return c; }
    std::string AddCaptionInfoShort(const std::string& c) override { return c; }
    std::string VPNLoginUserNmGet() override { return {}; }
    std::int32_t VPNReadAdminLevel() override { return 0; }
    std::int32_t VPNReadAdminLevel2(const std::string& login, const std::string& password) override {
        asked.emplace_back(login, password);
        auto it = levels.find({login, password});
        return it == levels.end() ? 0 : it->second;
    }
    std::string VPNAdminNameGet() override { return {}; }
    std::string VPNReadUserNameGet() override { return {}; }
};

class FakeTimer : public IIntervalTimer {
public:
    void SetInterval(int ms) override { interval = ms; }
    void SetEnabled(bool on) override { enabled = on; }
    void SetTickHandler(std::function<void()> h) override { handler = std::move(h); }
    int interval = 0;
    bool enabled = false;
    std::function<void()> handler;
};

// A progress window without a screen. Its panels die with it, as the real window's do.
class FakeProgressWindow : public IConvertProcessWindow {
public:
    FakeProgressWindow(std::function<void()> ownerAbort, FakeProgressWindow*& current)
        : process(std::move(ownerAbort)), current_(current) {
        current_ = this;
    }
    ~FakeProgressWindow() override { current_ = nullptr; }
    IProgressPanel& PrimaryMessage() override { return panels[0]; }
    IProgressPanel& PrimaryProgress() override { return panels[1]; }
    IProgressPanel& SecondaryMessage() override { return panels[2]; }
    IProgressPanel& SecondaryDescription() override { return panels[3]; }
    IProgressPanel& SecondaryProgress() override { return panels[4]; }
    IProgressPanel& ProcessTimer() override { return panels[5]; }
    IIntervalTimer& IntervalTimer() override { return timer; }
    cConvertProcess& Process() override { return process; }

    RecordingPanel panels[6];
    FakeTimer timer;
    cConvertProcess process;

private:
    FakeProgressWindow*& current_;
};

// The wizard's window without a screen: the scan runs without its window.
class HeadlessWizardView : public IConvertWizardView {
public:
    ui::WindowHandle Handle() const override { return 7; }
    void Refresh() override {}
    void SetBusy(bool b) override { busy.push_back(b); }
    void SetFocus(WizardControl c) override { focus.push_back(c); }
    bool SearchSource(const std::string& folder, std::shared_ptr<cGroupItems>& inventory) override {
        scanned.push_back(folder);
        cSourceScan scan;
        scanning = &scan;
        const bool result = scan.SearchFolders(folder, inventory);
        scanning = nullptr;
        return result;
    }
    std::unique_ptr<IConvertProcessWindow> ShowProgress(std::function<void()> ownerAbort) override {
        ++progressWindows;
        return std::make_unique<FakeProgressWindow>(std::move(ownerAbort), progress);
    }

    std::vector<bool> busy;
    std::vector<WizardControl> focus;
    std::vector<std::string> scanned;
    int progressWindows = 0;
    cSourceScan* scanning = nullptr;
    FakeProgressWindow* progress = nullptr;
};

// An old installation and a program folder, and the environment of a wizard on them.
class WizardRig {
public:
    WizardRig() {
        folder.write("old/b_db/B6VnDB.mdb", std::string(1500, 'd'));
        folder.write("old/B_system/B_syscfg.ini", "[Edition]\r\n");
        folder.write("old/b_html/kaiin/1/top.html", "<html></html>");
        folder.write("old/docs/readme.txt", "not taken");
        folder.write("new/B_system/B_syscfg.ini", "[Edition]\r\n");
        auto& log = cLogger2::Instance();
        log.OutputPath(folder / "run.log");
        cFastAddStringEx::Report().Clear();
    }
    ~WizardRig() {
        mSettings::CurrentConverter.reset();
        mSettings::CurrentUserAccess.reset();
        cLogger2::Instance().AllowOutput(false);
        cFastAddStringEx::Report().Clear();
        // A wizard that was not unloaded leaves the folders it was given fenced; their numbers
        // are free again once the temporary folder goes.
        fsys::FenceForProgram("", "");
    }

    std::string Old() const { return folder / "old"; }
    std::string Program() const { return folder / "new"; }

    WizardEnvironment Environment() {
        WizardEnvironment env;
        env.programFolder = Program();
        env.showOptions = showOptions;
        env.applySettings = [this](std::int32_t& type) {
            mSettings::CurrentConverter = std::make_shared<cB7VnConverterEx>(Program(), services);
            mSettings::CurrentUserAccess = realUsers ? realUsers : users;
            type = applicationType;
            mSettings::CurrentConverter->ApplicationType(type);
        };
        env.seriesChecker = [this] { return std::make_unique<FakeSeriesChecker>(series); };
        if (systemDatabaseCheck)
            env.oldDatabaseProblem = WizardEnvironment::System(false, false).oldDatabaseProblem;
        else
            env.oldDatabaseProblem = [this](const std::string&, const std::string&) { return oldDatabaseProblem; };
        env.freeSpace = [this](const std::string&) { return freeSpace; };
        env.wait = [this](float) {
            ++waits;
            ui::Current().PumpEvents();
            if (onWait) onWait();
        };
        env.openFile = [this](ui::WindowHandle, const std::string& path) {
            opened.push_back(path);
            return opensFiles;
        };
        return env;
    }

    TempFolder folder;
    ui::FakeUserInterface ui;
    std::shared_ptr<IConverterServices> services = std::make_shared<FakeConversionServices>();
    std::shared_ptr<FakeUserAccess> users = std::make_shared<FakeUserAccess>();
    std::shared_ptr<IUserAccess> realUsers;  // when set, the wizard signs in through it
    ConversionScript series;  // answers of the wizard's own series check
    std::int32_t applicationType = 1;
    bool showOptions = false;
    unsigned long long freeSpace = 1ull << 40;
    int waits = 0;
    std::function<void()> onWait;
    std::vector<std::string> opened;
    bool opensFiles = true;  // whether a program opens text files
    std::optional<vb::VbError> oldDatabaseProblem;  // why the old database does not open as one of the old generation
    bool systemDatabaseCheck = false;  // the old database is opened to check it, as the program does

    ConversionScript& Script() { return static_cast<FakeConversionServices&>(*services).script; }

    // The generated installations in place of the small fake, converted by the build's services
    // (the file core writing below the program folder, which is the new installation) and signed
    // in to through the build's user context.
    void UseGeneratedInstallation() {
        std::filesystem::remove_all(folder / "old");
        std::filesystem::remove_all(folder / "new");
        std::filesystem::copy(GeneratedInstallation().path(), folder.path(), std::filesystem::copy_options::recursive);
        services = std::make_shared<cConverterServices>([] { return std::make_unique<cB13DbConvertCore>(); },
                                                        [this] {
                                                            auto core = std::make_unique<cB13FileConvertCore>();
                                                            core->ProgramFolder(Program());
                                                            return core;
                                                        });
        realUsers = std::make_shared<cTessaranUserAccess>();
        systemDatabaseCheck = true;
    }
};

// The visible window of that object name, or nullptr.
template <class W> W* OpenWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return qobject_cast<W*>(w);
    return nullptr;
}

// The texts of the message boxes shown so far.
inline std::vector<std::string> Texts(const ui::FakeUserInterface& ui) {
    std::vector<std::string> out;
    for (const auto& m : ui.Messages()) out.push_back(m.text);
    return out;
}

}  // namespace testutil
