// Renders the wizard's pages and the two secondary windows, in the states a user meets, to PNG
// files under the build folder's screens/ for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "common/SaveScreen.h"
#include "common/WindowInput.h"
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
    // Saves a page only on the tour that renders every page; the others still walk the same steps.
    const auto page = [&](QWidget* window, const std::string& name) {
        if (everyPage) testutil::SaveScreen(*window, prefix + name);
    };
    // Registers this login so the second password typed below is accepted and the first is
    // refused.
    rig.users->levels[{"yamada", "secret"}] = 1;
    auto& script = rig.Script();
    // The script makes the named step fail; null leaves every step working.
    if (failingStep) script.failing.insert(failingStep);
    // A path long enough to be shortened in the folder box and the scan window.
    const std::string old = rig.folder / "顧客データ/旧システム (6) バックアップ/B6";
    // Copies the rig's old installation under the long path so the dialog answer below points at
    // it.
    std::filesystem::create_directories(old);
    std::filesystem::copy(rig.Old(), old, std::filesystem::copy_options::recursive);
    fConvertWizardEx window(rig.Environment());
    window.show();
    page(&window, "1-start");
    testutil::Click(window.NextButton());
    page(&window, "2-folder-empty");
    bool scanSaved = false;
    // Runs while events are pumped during the folder scan. It saves the scan window once, and only
    // after its description has text, so the shot is not of an empty window.
    rig.ui.OnPump([&] {
        auto* scan = testutil::OpenWindow<fSearchProcess>("fSearchProcess");
        if (scan && everyPage && !scanSaved && !scan->DescriptionPanel()->caption().isEmpty()) {
            scanSaved = true;
            testutil::SaveScreen(*scan, prefix + "scan-running");
        }
    });
    // Queues the folder the dialog will answer, which the button click then uses.
    rig.ui.QueueFolder(old);
    testutil::Click(window.OldFolderButton());
    EXPECT_EQ(scanSaved, everyPage);
    page(&window, "2-folder-filled");
    testutil::Click(window.NextButton());
    page(&window, "3-login-empty");
    testutil::Type(window.LoginBox(), "yamada");
    testutil::Type(window.PasswordBox(), "wrong");
    testutil::Click(window.NextButton());
    page(&window, "3-login-refused");
    testutil::Type(window.PasswordBox(), "secret");
    page(&window, "3-login-filled");
    testutil::Click(window.NextButton());
    page(&window, "4-options-first");
    testutil::Click(window.PreviousButton());
    // Written between two visits so the options page is shown again with this settings file in
    // place.
    rig.folder.write("new/B_system/B_syscfg.ini", "[Edition]\r\nVersion_B7Vn=OK\r\n");
    testutil::Click(window.NextButton());
    testutil::Click(window.ExclusionBox(0));
    testutil::Click(window.ExclusionBox(3));
    testutil::Click(window.OverridesBox());
    page(&window, "4-options-again");
    testutil::Click(window.NextButton());
    // Forward and back again, to capture the options as they stand after a return.
    testutil::Click(window.PreviousButton());
    page(&window, "4-options-back");
    testutil::Click(window.NextButton());
    page(&window, "5-ready");
    bool progressSaved = false;
    // Runs while that step converts. It saves the progress window once, after filling its captions
    // and bar with fixed values so every render looks the same.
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
            // Queues Yes for the confirmation that the abort button asks for.
            rig.ui.QueueAnswer(ui::Answer::Yes);
            testutil::Click(progress->AbortButton());
            testutil::SaveScreen(*progress, prefix + "progress-abort-confirmed");
        }
        // A report with a line longer than the box is wide and more lines than it is high.
        auto& report = cFastAddStringEx::Report();
        report.AppendLine("コンバート前のデータベースは次のフォルダにバックアップしてあります：" +
                          (rig.folder / "new/B_db/restore/CNV_20261215_0530"));
        for (int i = 1; i <= 24; ++i) report.AppendLine("MasterToConvert.テーブル" + std::to_string(i) + " の処理時間：00:00:01");
        report.AppendLine("処理時間は 00:01:23 でした。");
    };
    bool lockedSaved = false;
    // Runs at each wait of the run. Once the journal holds CloseDb, the abort button must be
    // disabled and the window is saved.
    rig.onWait = [&] {
        // From the pause after the databases are closed the abort is locked.
        auto* progress = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx");
        if (!everyPage || !progress || lockedSaved ||
            std::find(script.journal.begin(), script.journal.end(), "CloseDb") == script.journal.end())
            return;
        lockedSaved = true;
        EXPECT_FALSE(progress->AbortButton()->isEnabled());
        testutil::SaveScreen(*progress, prefix + "progress-locked");
    };
    // The whole run happens inside this click, so both callbacks above fire before it returns.
    testutil::Click(window.NextButton());
    // Both callbacks capture this function's locals by reference, so they are cleared before those
    // locals go out of scope.
    rig.onWait = {};
    EXPECT_TRUE(progressSaved);
    EXPECT_EQ(lockedSaved, everyPage);
    testutil::SaveScreen(window, prefix + "6-result");
    if (everyPage && window.ResultBox()->isVisible()) {
        // Read to its end by keyboard.
        testutil::Click(window.ResultBox());
        testutil::Key(&window, Qt::Key_End, Qt::ControlModifier);
        testutil::SaveScreen(window, prefix + "6-result-end");
    }
    rig.ui.OnPump({});
}

TEST(Screens, EveryPageAndWindowIsRendered) {
    {
        testutil::WizardRig rig;
        // Gives the completed tour's report a line before the run adds its own.
        cFastAddStringEx::Report().AppendLine("B_物件 - count:1234");
        Tour(rig, "wizard-completed-", nullptr, false, true);
    }
    {
        testutil::WizardRig rig;
        // The failed run only saves its run windows and result page.
        Tour(rig, "wizard-failed-", "B_物件", false, false);
    }
    {
        testutil::WizardRig rig;
        Tour(rig, "wizard-aborted-", nullptr, true, false);
    }
    {
        // Too little space: the needed size in red.
        testutil::WizardRig rig;
        // Too little free space, so the folder page shows the size needed.
        rig.freeSpace = 1000;
        fConvertWizardEx window(rig.Environment());
        window.show();
        testutil::Click(window.NextButton());
        rig.ui.QueueFolder(rig.Old());
        testutil::Click(window.OldFolderButton());
        testutil::SaveScreen(window, "wizard-2-folder-short-of-space");
    }
    // A sample of the expected PNG files from the completed and failed tours must exist.
    for (const char* name : {"wizard-completed-1-start", "wizard-failed-6-result", "wizard-completed-progress-running",
                             "wizard-completed-progress-locked", "wizard-completed-scan-running"})
        EXPECT_TRUE(std::filesystem::exists(std::string(VN_SCREENS_DIR) + "/" + name + ".png")) << name;
}

}  // namespace
