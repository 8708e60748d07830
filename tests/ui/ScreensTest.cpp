// Renders the wizard's pages and the two secondary windows, in the states a user meets, to PNG
// files under the build folder's screens/ for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "common/SaveScreen.h"
#include "WizardRig.h"
#include "framework/cProcessProgress.h"
#include "ui/QtProgressPanel.h"
#include "ui/fConvertProcessEx.h"
#include "ui/fConvertWizardEx.h"
#include "ui/fSearchProcess.h"

namespace {


// One pass through the wizard, saving each page as it is reached (or only the run's windows and
// the result page).
void Tour(testutil::WizardRig& rig, const std::string& prefix, const char* failingStep, bool abort,
          bool everyPage) {
    const auto page = [&](QWidget* window, const std::string& name) {
        if (everyPage) testutil::SaveScreen(*window, prefix + name);
    };
    rig.users->levels[{"yamada", "secret"}] = 1;
    auto& script = rig.Script();
    if (failingStep) script.failing.insert(failingStep);
    // A path long enough to be shortened in the folder box and the scan window.
    const std::string old = rig.folder / "顧客データ/旧システム (6) バックアップ/B6";
    std::filesystem::create_directories(old);
    std::filesystem::copy(rig.Old(), old, std::filesystem::copy_options::recursive);
    fConvertWizardEx window(rig.Environment());
    window.show();
    page(&window, "1-start");
    window.NextButton()->click();
    page(&window, "2-folder-empty");
    bool scanSaved = false;
    rig.ui.OnPump([&] {
        auto* scan = testutil::OpenWindow<fSearchProcess>("fSearchProcess");
        if (scan && everyPage && !scanSaved && !scan->DescriptionPanel()->caption().isEmpty()) {
            scanSaved = true;
            testutil::SaveScreen(*scan, prefix + "scan-running");
        }
    });
    rig.ui.QueueFolder(old);
    window.OldFolderButton()->click();
    EXPECT_EQ(scanSaved, everyPage);
    page(&window, "2-folder-filled");
    window.NextButton()->click();
    page(&window, "3-login-empty");
    window.LoginBox()->setText("yamada");
    window.PasswordBox()->setText("secret");
    page(&window, "3-login-filled");
    window.NextButton()->click();
    page(&window, "4-options-first");
    window.PreviousButton()->click();
    rig.folder.write("new/B_system/B_syscfg.ini", "[Edition]\r\nVersion_B7Vn=OK\r\n");
    window.NextButton()->click();
    window.ExclusionBox(0)->click();
    window.ExclusionBox(3)->click();
    window.OverridesBox()->click();
    page(&window, "4-options-again");
    window.NextButton()->click();
    page(&window, "5-ready");
    bool progressSaved = false;
    script.during["B_物件"] = [&] {
        auto* progress = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx");
        if (!progress || progressSaved) return;
        progressSaved = true;
        progress->SecondaryDescription().SetCaption(
            cProcessProgress::CompactPath(rig.folder / "new/B_html/物件画像/2024/ずっと長い名前のフォルダ/0001234.jpg", 80));
        progress->ProcessTimer().SetCaption("経過時間：00:01:23");
        progress->SecondaryProgress().SetFillLevel(40);
        testutil::SaveScreen(*progress, prefix + "progress-running");
        if (abort) {
            rig.ui.QueueAnswer(ui::Answer::Yes);
            progress->AbortButton()->click();
        }
    };
    window.NextButton()->click();
    EXPECT_TRUE(progressSaved);
    testutil::SaveScreen(window, prefix + "6-result");
    rig.ui.OnPump({});
}

TEST(Screens, EveryPageAndWindowIsRendered) {
    {
        testutil::WizardRig rig;
        cFastAddStringEx::Report().AppendLine("B_物件 - count:1234");
        Tour(rig, "wizard-completed-", nullptr, false, true);
    }
    {
        testutil::WizardRig rig;
        Tour(rig, "wizard-failed-", "B_物件", false, false);
    }
    {
        testutil::WizardRig rig;
        Tour(rig, "wizard-aborted-", nullptr, true, false);
    }
    {
        // Too little space: the needed size in red.
        testutil::WizardRig rig;
        rig.freeSpace = 1000;
        fConvertWizardEx window(rig.Environment());
        window.show();
        window.NextButton()->click();
        rig.ui.QueueFolder(rig.Old());
        window.OldFolderButton()->click();
        testutil::SaveScreen(window, "wizard-2-folder-short-of-space");
    }
    for (const char* name : {"wizard-completed-1-start", "wizard-failed-6-result", "wizard-completed-progress-running",
                             "wizard-completed-scan-running"})
        EXPECT_TRUE(std::filesystem::exists(std::string(VN_SCREENS_DIR) + "/" + name + ".png")) << name;
}

}  // namespace
