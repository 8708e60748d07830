// Renders the test window in the states a developer meets to PNG files under the build folder's
// screens/ for review.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <filesystem>

#include "common/SaveScreen.h"
#include "ConvertTestRig.h"
#include "testharness/fConvertTest.h"
#include "ui/fConvertProcessEx.h"

namespace {


TEST(Screens, TheTestWindowIsRendered) {
    testutil::ConvertTestRig rig;
    fConvertTest window(rig.Environment());
    window.show();
    testutil::SaveScreen(window, "test-window-1-loaded");

    rig.ui.QueueFolder(rig.Old());
    window.BrowseItem()->trigger();
    ASSERT_GT(window.FolderTree()->topLevelItemCount(), 1);
    QTreeWidgetItem* system = window.FolderTree()->findItems("B_system", Qt::MatchContains).value(0);
    ASSERT_NE(system, nullptr);
    emit window.FolderTree()->itemClicked(system, 0);
    EXPECT_EQ(window.FileList()->topLevelItemCount(), 2);
    window.DatabaseListItem()->trigger();
    EXPECT_TRUE(window.DatabaseListItem()->isChecked());
    EXPECT_FALSE(window.FilesListItem()->isChecked());
    window.ConvertList()->item(1)->setCheckState(Qt::Unchecked);
    window.ConvertList()->item(3)->setCheckState(Qt::Unchecked);
    testutil::SaveScreen(window, "test-window-2-scanned-table-list");

    window.FilesListItem()->trigger();
    for (int i = 0; i < window.ConvertList()->count(); ++i)
        window.ConvertList()->item(i)->setCheckState(i == 4 || i == window.ConvertList()->count() - 1 ? Qt::Checked
                                                                                                  : Qt::Unchecked);
    bool progressSaved = false;
    rig.Script().during["log"] = [&] {
        cFastAddStringEx::Report().AppendLine("[cB13FileConvertCore.DoLog]");
        cFastAddStringEx::Report().AppendLine("DoLog - count:12");
        auto* progress = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx");
        if (!progress) return;
        progressSaved = true;
        testutil::SaveScreen(*progress, "test-window-3-progress");
    };
    // The last item fails: its error block stays in the result box.
    rig.Script().during["zipup"] = [] {
        cFastAddStringEx::Report().AppendLine("[cB13FileConvertCore.DoZipup]");
        cFastAddStringEx::Report().AppendLine("【Err.Number】70");
        cFastAddStringEx::Report().AppendLine("【Err.Description】書き込みできません。");
    };
    window.ConvertItem()->trigger();
    EXPECT_TRUE(progressSaved);
    EXPECT_NE(window.ResultBox()->toPlainText().indexOf("【Err.Number】70"), -1);
    testutil::SaveScreen(window, "test-window-4-after-folder-run");
}

}  // namespace
