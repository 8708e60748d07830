/*
 * Checks the Qt user interface's modal dialogs by driving them from inside their own event loop.
 * Each test queues an inspector with WhenModalOpens, then makes the blocking call that opens the
 * dialog. The inspector checks the dialog and closes it with a choice, and the test then compares
 * what that call answers. The last test covers the mapping between widgets and handles.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "common/SaveScreen.h"
#include "common/TempFolder.h"
#include "common/WindowInput.h"
#include "ui/QtFolderDialog.h"
#include "ui/QtUserInterface.h"

namespace {

class QtTest : public testing::Test {
protected:
    // Runs `inspect` on the modal window once it is open (the call that opens it blocks).
    static void WhenModalOpens(std::function<void(QWidget*)> inspect) {
        // A zero-delay single shot runs only once the event loop turns again, which is inside the
        // modal loop that the following blocking call starts, so the active modal widget is the
        // dialog under test.
        QTimer::singleShot(0, [inspect] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            inspect(modal);
        });
    }

    // The interface under test; each test makes its own blocking call on it.
    QtUserInterface qt;
    // A fresh temporary folder per test; write() creates the folders a file path names, so the
    // folder trees below are built from files alone.
    testutil::TempFolder dir;
};

TEST_F(QtTest, FolderDialogOpensWithCaptionStartFolderAndOkRule) {
    dir.write("Old B6/b_db/x.mdb", "");
    dir.write("Other/readme.txt", "");
    ui::FolderDialogRequest request;
    request.caption = "コンバート元指定";
    request.instruction = "コンバート元のフォルダ名を指定してください";
    request.root = dir.path();
    request.start = dir / "Old B6";

    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QtFolderDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "コンバート元指定");
        EXPECT_EQ(dialog->instructionText().toStdString(), "コンバート元のフォルダ名を指定してください");
        EXPECT_EQ(dialog->selectedFolder().toStdString(), dir / "Old B6");
        EXPECT_EQ(dialog->statusText().toStdString(), dir / "Old B6");
        EXPECT_TRUE(dialog->okEnabled());

        // An empty path clears the selection: the status line empties and OK is disabled, so no
        // folder can be accepted.
        dialog->selectFolder({});
        EXPECT_EQ(dialog->statusText().toStdString(), "");
        EXPECT_FALSE(dialog->okEnabled());

        dialog->selectFolder(QString::fromStdString(dir / "Other"));
        EXPECT_EQ(dialog->statusText().toStdString(), dir / "Other");
        EXPECT_TRUE(dialog->okEnabled());
        dialog->accept();
    });
    // The answer is the folder selected when the dialog was accepted, not the start folder.
    EXPECT_EQ(qt.BrowseForFolder(request), dir / "Other");
}

TEST_F(QtTest, FolderDialogShowsTheStartFolderSelectedAndEnterTakesIt) {
    // Far down a long list, two levels deep: only expanded and scrolled is it to be seen.
    for (int i = 0; i < 60; i += 3) dir.write("f" + std::to_string(100 + i) + "/x.txt", "");
    dir.write("f157/旧 B6/b_db/x.mdb", "");
    ui::FolderDialogRequest request;
    request.root = dir.path();
    request.start = dir / "f157/旧 B6";
    WhenModalOpens([&](QWidget* modal) {
        auto* tree = modal->findChild<QTreeView*>();
        ASSERT_NE(tree, nullptr);
        const auto inView = [tree] {
            const QModelIndex current = tree->currentIndex();
            return current.isValid() && tree->selectionModel()->isSelected(current) &&
                   tree->viewport()->rect().contains(tree->visualRect(current));
        };
        // qWaitFor keeps processing events until the check passes or 5000 ms pass, since expanding
        // and scrolling to the start folder happens through events.
        EXPECT_TRUE(QTest::qWaitFor(inView, 5000));
        // Still in view once the folders above it are read in the background.
        EXPECT_TRUE(QTest::qWaitFor([tree] { return tree->model()->rowCount(tree->rootIndex()) == 20; }, 5000));
        // Lets any scrolling queued by the late rows run before the check is made again.
        QApplication::processEvents();
        EXPECT_TRUE(inView());
        EXPECT_EQ(modal->focusWidget(), tree);
        testutil::SaveScreen(*modal, "folder-dialog-start");
        // Return accepts the dialog with the current selection, so the answer is the start folder
        // itself.
        testutil::Key(modal, Qt::Key_Return);
    });
    EXPECT_EQ(qt.BrowseForFolder(request), dir / "f157/旧 B6");
}

TEST_F(QtTest, FolderDialogCancelAnswersNothing) {
    ui::FolderDialogRequest request;
    // No root is set and the start folder is never created.
    request.start = dir / "missing";
    WhenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<QtFolderDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->okEnabled()) << "a start folder that does not exist selects nothing";
        dialog->reject();
    });
    // A rejected dialog answers nullopt rather than any path.
    EXPECT_EQ(qt.BrowseForFolder(request), std::nullopt);
}

TEST_F(QtTest, MessageBoxShowsIconButtonsAndDefault) {
    ui::MessageBoxRequest request;
    request.text = "ファイル取得中です。\r\n中止してもよろしいですか？";
    request.title = "ファイル取得";
    request.icon = ui::Icon::Question;
    request.buttons = ui::Buttons::YesNo;
    // Index 2 picks the second button of Yes/No, which the check below expects to be No.
    request.defaultButton = 2;
    WhenModalOpens([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle().toStdString(), "ファイル取得");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        ASSERT_EQ(box->buttons().size(), 2);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        EXPECT_EQ(box->button(QMessageBox::Yes)->text().toStdString(), "はい(&Y)");
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(qt.MessageBox(request), ui::Answer::Yes);
}

TEST_F(QtTest, HandlesNameOnlyLivingWidgets) {
    QWidget window;
    // Only a live widget has a handle; 0 and a handle that was never given both map back to null.
    auto handle = QtUserInterface::HandleOf(&window);
    EXPECT_EQ(QtUserInterface::WidgetOf(handle), &window);
    EXPECT_EQ(QtUserInterface::WidgetOf(0), nullptr);
    EXPECT_EQ(QtUserInterface::WidgetOf(handle + 1), nullptr);
    // Called on a live handle only to see that they run without failing.
    qt.PumpEvents();
    qt.FlashWindow(handle);
}

}  // namespace
