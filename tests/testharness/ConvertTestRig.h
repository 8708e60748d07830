#pragma once
// What the test window's tests share: an old installation and a program folder side by side, the
// scripted services, a window without a screen and the scripted user interface.
#include <memory>
#include <string>

#include "common/TempFolder.h"
#include "framework/FakeConversionServices.h"
#include "framework/mSettings.h"
#include "platform/ui/FakeUserInterface.h"
#include "support/cFastAddStringEx.h"
#include "support/cLogger2.h"
#include "testharness/cConvertTest.h"
#include "ui/WizardRig.h"

namespace testutil {

class HeadlessTestView : public IConvertTestView {
public:
    ui::WindowHandle Handle() const override { return 9; }
    void Refresh() override {}
    void SetBusy(bool b) override { busy.push_back(b); }
    bool SearchSource(const std::string& folder, std::shared_ptr<cGroupItems>& inventory) override {
        return cSourceScan().SearchFolders(folder, inventory);
    }
    std::unique_ptr<IConvertProcessWindow> ShowProgress(std::function<void()> ownerAbort) override {
        ++progressWindows;
        return std::make_unique<FakeProgressWindow>(std::move(ownerAbort), progress);
    }

    std::vector<bool> busy;
    int progressWindows = 0;
    FakeProgressWindow* progress = nullptr;
};

class ConvertTestRig {
public:
    ConvertTestRig() {
        folder.write("old/b_db/B6VnDB.mdb", std::string(1500, 'd'));
        folder.write("old/B_system/B_syscfg.ini", "[Edition]\r\n");
        folder.write("old/B_system/b_syscolC.ini", "[Cust]\r\n名前=1\r\n");
        folder.write("old/b_html/kaiin/1/top.html", "<html></html>");
        folder.write("old/docs/readme.txt", "not taken");
        folder.write("new/B_system/B_syscfg.ini", "[Edition]\r\n");
        cFastAddStringEx::Report().Clear();
    }
    ~ConvertTestRig() {
        mSettings::CurrentConverter.reset();
        mSettings::CurrentUserAccess.reset();
        cLogger2::Instance().AllowOutput(false);
        cLogger2::Instance().AllowConsole(false);
        cFastAddStringEx::Report().Clear();
    }

    std::string Old() const { return folder / "old"; }
    std::string Program() const { return folder / "new"; }
    ConvertTestEnvironment Environment() { return {Program(), services}; }
    ConversionScript& Script() { return services->script; }

    TempFolder folder;
    ui::FakeUserInterface ui;
    std::shared_ptr<FakeConversionServices> services = std::make_shared<FakeConversionServices>();
};

}  // namespace testutil
