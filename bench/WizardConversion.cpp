#include "WizardConversion.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "CopyBenchTable.h"
#include "dbconvert/masters/cB13DbConvertCore.h"
#include "fileconvert/folders/cB13FileConvertCore.h"
#include "framework/cB7VnConverterEx.h"
#include "framework/cConverterServices.h"
#include "framework/mSettings.h"
#include "support/cFastAddStringEx.h"
#include "ui/IConvertProcessWindow.h"
#include "ui/cConvertProcess.h"
#include "ui/cSourceScan.h"

extern char** environ;

namespace bench {

namespace {

// A progress window nobody looks at: its panels keep what they are shown, its timer never ticks.
class QuietProgressWindow : public IConvertProcessWindow {
public:
    explicit QuietProgressWindow(std::function<void()> ownerAbort) : process_(std::move(ownerAbort)) {}
    IProgressPanel& PrimaryMessage() override { return panels_[0]; }
    IProgressPanel& PrimaryProgress() override { return panels_[1]; }
    IProgressPanel& SecondaryMessage() override { return panels_[2]; }
    IProgressPanel& SecondaryDescription() override { return panels_[3]; }
    IProgressPanel& SecondaryProgress() override { return panels_[4]; }
    IProgressPanel& ProcessTimer() override { return panels_[5]; }
    IIntervalTimer& IntervalTimer() override { return timer_; }
    cConvertProcess& Process() override { return process_; }

private:
    struct StillTimer : IIntervalTimer {
        void SetInterval(int) override {}
        void SetEnabled(bool) override {}
        void SetTickHandler(std::function<void()>) override {}
    };
    std::array<bench::QuietPanel, 6> panels_;
    StillTimer timer_;
    cConvertProcess process_;
};

// The wizard's window without a screen: the scan runs without its window.
class QuietWizardView : public IConvertWizardView {
public:
    ui::WindowHandle Handle() const override { return 1; }
    void Refresh() override {}
    void SetBusy(bool) override {}
    void SetFocus(WizardControl) override {}
    bool SearchSource(const std::string& folder, std::shared_ptr<cGroupItems>& inventory) override {
        return cSourceScan().SearchFolders(folder, inventory);
    }
    std::unique_ptr<IConvertProcessWindow> ShowProgress(std::function<void()> ownerAbort) override {
        return std::make_unique<QuietProgressWindow>(std::move(ownerAbort));
    }
};

}  // namespace

WizardEnvironment ConversionEnvironment(const std::string& program) {
    auto services = std::make_shared<cConverterServices>([] { return std::make_unique<cB13DbConvertCore>(); },
                                                         [program] {
                                                             auto core = std::make_unique<cB13FileConvertCore>();
                                                             core->ProgramFolder(program);
                                                             return core;
                                                         });
    WizardEnvironment env = WizardEnvironment::System(false, false);
    env.programFolder = program;
    env.applySettings = [program, services](std::int32_t& type) {
        mSettings::ApplySettings(type);
        mSettings::CurrentConverter = std::make_shared<cB7VnConverterEx>(program, services);
        mSettings::CurrentConverter->ApplicationType(type);
    };
    env.wait = [](float) {};
    env.openFile = [](ui::WindowHandle, const std::string&) { return true; };
    return env;
}

void ConvertWithoutWindows(ui::FakeUserInterface& ui, const std::string& oldRoot, const std::string& program) {
    QuietWizardView view;
    cConvertWizard wizard(view, ConversionEnvironment(program));
    const auto stopped = [&](const std::string& where) {
        std::string why = "the wizard stopped " + where + " on page " + std::to_string(wizard.State().page);
        for (const auto& box : ui.Messages()) why += "\n  box: " + box.text;
        return std::runtime_error(why + "\n" + cFastAddStringEx::Report().Text());
    };
    const auto next = [&](int expected) {
        wizard.NextClick();
        if (wizard.State().page != expected) throw stopped("before page " + std::to_string(expected));
    };

    wizard.Load();
    next(2);
    ui.QueueFolder(oldRoot);
    wizard.OldFolderClick();
    if (wizard.State().oldFolder.empty()) throw stopped("at the scan");
    next(wizard.ApplicationType() == 1 ? 3 : 4);
    if (wizard.State().page == 3) {
        wizard.LoginChange("admin");
        wizard.PasswordChange("admin6");
        next(4);
    }
    wizard.SetAllConversion(true);
    next(5);
    next(6);
    if (wizard.ResultType() != cConvertWizard::Completed) throw stopped("with a failed run");
    wizard.Unload();
}

std::string RunProgram(const std::vector<std::string>& arguments) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, std::size_t(n));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " " + arguments[1] + " failed");
    return output;
}

}  // namespace bench
