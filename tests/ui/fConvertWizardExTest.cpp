// The wizard's window driven as a user drives it: clicks and keys sent to the window at the
// controls' places, with the boxes answered through the scripted user interface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "InstallationGenerator.h"
#include "WizardRig.h"
#include "common/InsideDatabaseWork.h"
#include "common/WindowInput.h"
#include "ui/QtProgressPanel.h"
#include "ui/fConvertProcessEx.h"
#include "ui/fConvertWizardEx.h"
#include "ui/fSearchProcess.h"

namespace {

using testutil::Click;
using testutil::Key;
using testutil::Type;

class WizardWindow : public ::testing::Test {
protected:
    void SetUp() override {
        rig.UseGeneratedInstallation();
        window = std::make_unique<fConvertWizardEx>(rig.Environment());
        window->show();
    }

    // Next on the first pages: folder chosen, signed in, on the options page.
    void ToOptions() {
        Click(window->NextButton());
        rig.ui.QueueFolder(rig.Old());
        Click(window->OldFolderButton());
        Click(window->NextButton());
        Type(window->LoginBox(), " admin");
        Type(window->PasswordBox(), "admin6");
        Click(window->NextButton());
        ASSERT_EQ(window->CurrentPage(), 4) << ::testing::PrintToString(testutil::Texts(rig.ui));
    }

    // While the question stands, clicks once more on the button that asked it (none: no click);
    // counts the times the question is asked.
    void ClickAgainWhileAsked(const std::string& question, std::function<QWidget*()> button) {
        rig.ui.OnMessageBox([this, question, button](const ui::MessageBoxRequest& box) {
            if (box.text != question) return;
            ++asked;
            QWidget* again = button();
            if (!again || clickedWhileAsked) return;
            clickedWhileAsked = true;
            testutil::Click(again);
        });
    }

    // On the source page: chooses the old folder and, once the scan window is open, clicks its
    // 中止 and confirms. True where the scan window was met.
    bool ChooseTheOldFolderAndAbortItsScan() {
        bool clicked = false;
        rig.ui.OnPump([&] {
            auto* scan = testutil::OpenWindow<fSearchProcess>("fSearchProcess");
            if (!scan || clicked) return;
            clicked = true;
            rig.ui.QueueAnswer(ui::Answer::Yes);
            testutil::Click(scan->AbortButton());
        });
        rig.ui.QueueFolder(rig.Old());
        testutil::Click(window->OldFolderButton());
        rig.ui.OnPump({});
        return clicked;
    }

    testutil::WizardRig rig;
    std::unique_ptr<fConvertWizardEx> window;
    int asked = 0;
    bool clickedWhileAsked = false;
};

TEST_F(WizardWindow, WholeConversionOfAGeneratedInstallationEndsOnTheResultPage) {
    ToOptions();
    // A first conversion: forced overwrite, no exclusions offered.
    EXPECT_TRUE(window->OverridesBox()->isChecked());
    EXPECT_FALSE(window->ExclusionBox(0)->isVisible());
    Click(window->ConversionBox(3));
    EXPECT_FALSE(window->AllConversionBox()->isChecked());
    Click(window->ConversionBox(3));
    EXPECT_TRUE(window->AllConversionBox()->isChecked());
    // The parts whose converters this build carries: the master data.
    for (int part : {1, 2, 3}) Click(window->ConversionBox(part));
    Click(window->NextButton());
    ASSERT_EQ(window->CurrentPage(), 5);
    EXPECT_EQ(window->ReadyBox()->toPlainText(), QStringLiteral(" データコンバート項目\n  1 : マスタデータ (tavikデータベース)\n"));
    bool progressShown = false, abortUsable = false, abortLocked = false;
    rig.ui.OnPump([&] {
        if (auto* p = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx")) {
            progressShown = true;
            // The wizard is disabled for the whole run and refuses to close; the abort stays usable
            // until the end of the run locks it.
            EXPECT_FALSE(window->CancelButton()->isEnabled());
            if (p->AbortButton()->isEnabled()) {
                EXPECT_FALSE(abortLocked);
                abortUsable = true;
            } else {
                abortLocked = true;
            }
            EXPECT_FALSE(window->close());
        }
    });
    // Enter presses the page's default button, コンバート開始.
    Key(window.get(), Qt::Key_Return);
    rig.ui.OnPump({});
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(abortUsable);
    ASSERT_EQ(window->CurrentPage(), 6);
    // Every converter of the master part is built: the run completes.
    EXPECT_EQ(window->Wizard().ResultType(), cConvertWizard::Completed) << window->ResultBox()->toPlainText().toStdString();
    EXPECT_TRUE(window->DescriptionPanel(6)->text().startsWith(QStringLiteral("データコンバートが完了しました")));
    EXPECT_TRUE(window->ResultBox()->isVisible());
    EXPECT_FALSE(window->ResultBox()->toPlainText().isEmpty());
    EXPECT_EQ(testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx"), nullptr);
    // A completed run offers no way back; the cancel button ends the program.
    EXPECT_FALSE(window->PreviousButton()->isVisible());
    EXPECT_EQ(window->CancelButton()->text(), QStringLiteral("終了"));
    // The report reads by keyboard to its last line, and no line runs on past the right edge.
    QPlainTextEdit* report = window->ResultBox();
    Click(report);
    Key(window.get(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(report->textCursor().blockNumber(), report->document()->blockCount() - 1);
    EXPECT_TRUE(report->viewport()->rect().contains(report->cursorRect()));
    EXPECT_EQ(report->horizontalScrollBar()->maximum(), 0);
    EXPECT_TRUE(report->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(report->verticalScrollBar()->isVisible());
    // Where no program opens text files, a box names the file that holds the processed-file list.
    rig.opensFiles = false;
    Click(window->OutLogButton());
    ASSERT_EQ(rig.opened.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(rig.opened[0]));
    EXPECT_NE(rig.ui.Messages().back().text.find(rig.opened[0]), std::string::npos) << rig.ui.Messages().back().text;
    // The converter that still holds the run's progress object goes after the window.
    rig.ui.QueueAnswer(ui::Answer::Ok);
    Click(window->CancelButton());
    EXPECT_TRUE(window->Unloaded());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WizardWindow, AbortFromTheProgressWindowAsksAndEndsTheRunAsAborted) {
    ToOptions();
    Click(window->NextButton());
    int asked = 0;
    rig.ui.OnPump([&] {
        auto* p = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx");
        if (!p || asked >= 2) return;
        // No first: the run goes on; then Yes.
        rig.ui.QueueAnswer(asked == 0 ? ui::Answer::No : ui::Answer::Yes);
        ++asked;
        Click(p->AbortButton());
        if (asked == 2) {
            EXPECT_EQ(static_cast<QtProgressPanel&>(p->PrimaryMessage()).caption(),
                      QStringLiteral("処理中です...しばらくお待ちください..."));
            // Once confirmed, the button is disabled and further clicks ask nothing.
            EXPECT_FALSE(p->AbortButton()->isEnabled());
            const auto boxes = rig.ui.Messages().size();
            Click(p->AbortButton());
            EXPECT_EQ(rig.ui.Messages().size(), boxes);
        }
    });
    // In the pause after the databases are closed: the overall bar stays where the run stopped.
    double overallAtTheEnd = -1;
    rig.onWait = [&] {
        if (auto* p = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx"))
            overallAtTheEnd = static_cast<QtProgressPanel&>(p->PrimaryProgress()).fillLevel();
    };
    Click(window->NextButton());
    rig.ui.OnPump({});
    ASSERT_EQ(window->CurrentPage(), 6);
    EXPECT_EQ(asked, 2);
    EXPECT_GE(overallAtTheEnd, 0);
    EXPECT_LT(overallAtTheEnd, 100);
    EXPECT_EQ(window->Wizard().ResultType(), cConvertWizard::Aborted);
    EXPECT_FALSE(window->ResultBox()->isVisible());
    EXPECT_EQ(window->CancelButton()->text(), QStringLiteral("終了"));
}

// Clicks on 中止 while its question stands, and while the abort it confirmed is being handled, ask
// nothing more; the window then serves a second run, which converts.
TEST_F(WizardWindow, AbortAsksOnceAndTheNextRunInTheSameWindowConverts) {
    using testutil::Click;
    // From the welcome page to the confirmation page, the master data only, as a user clicks and types.
    const auto toConfirmation = [&] {
        Click(window->NextButton());
        rig.ui.QueueFolder(rig.Old());
        Click(window->OldFolderButton());
        Click(window->NextButton());
        testutil::Type(window->LoginBox(), "admin");
        testutil::Type(window->PasswordBox(), "admin6");
        Click(window->NextButton());
        ASSERT_EQ(window->CurrentPage(), 4) << ::testing::PrintToString(testutil::Texts(rig.ui));
        for (int part : {1, 2, 3})
            if (window->ConversionBox(part)->isChecked()) Click(window->ConversionBox(part));
        Click(window->NextButton());
        ASSERT_EQ(window->CurrentPage(), 5);
    };
    bool clickedWhileHandled = false, confirmed = false;
    ClickAgainWhileAsked("データコンバートを中止しますか？", []() -> QWidget* {
        auto* progress = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx");
        return progress ? progress->AbortButton() : nullptr;
    });
    rig.ui.OnPump([&] {
        auto* progress = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx");
        if (!progress) return;
        if (!confirmed) {
            confirmed = true;
            rig.ui.QueueAnswer(ui::Answer::Yes);
            Click(progress->AbortButton());
        } else if (!clickedWhileHandled) {
            // The wizard lets events run while it passes the abort on.
            clickedWhileHandled = true;
            Click(progress->AbortButton());
        }
    });
    toConfirmation();
    Click(window->NextButton());
    rig.ui.OnPump({});
    rig.ui.OnMessageBox({});
    ASSERT_EQ(window->CurrentPage(), 6);
    EXPECT_TRUE(clickedWhileAsked);
    EXPECT_TRUE(clickedWhileHandled);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window->Wizard().ResultType(), cConvertWizard::Aborted);

    Click(window->PreviousButton());
    ASSERT_EQ(window->CurrentPage(), 1);
    toConfirmation();
    Click(window->NextButton());
    ASSERT_EQ(window->CurrentPage(), 6);
    EXPECT_EQ(window->Wizard().ResultType(), cConvertWizard::Completed) << window->ResultBox()->toPlainText().toStdString();
    EXPECT_TRUE(window->DescriptionPanel(6)->text().startsWith(QStringLiteral("データコンバートが完了しました")));
}

// 中止 is enabled while a click on it can stop the run, and disabled while it cannot: once an
// abort is confirmed, and while the abort is locked for the closing and compaction at the end,
// where a click at its place asks nothing and the run completes. The next run in the same wizard
// starts with it enabled.
TEST_F(WizardWindow, TheAbortButtonIsDisabledWhereItCannotAct) {
    // At each pause of the run: whether 中止 was enabled, and whether a click on it asked.
    std::vector<std::pair<bool, bool>> seen;
    ui::Answer answer = ui::Answer::Yes;
    rig.onWait = [&] {
        auto* p = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx");
        if (!p) return;
        const bool enabled = p->AbortButton()->isEnabled();
        if (enabled) rig.ui.QueueAnswer(answer);
        const auto boxes = rig.ui.Messages().size();
        Click(p->AbortButton());
        seen.emplace_back(enabled, rig.ui.Messages().size() > boxes);
    };
    const auto run = [&] {
        seen.clear();
        ToOptions();
        for (int part : {1, 2, 3}) Click(window->ConversionBox(part));
        Click(window->NextButton());
        ASSERT_EQ(window->CurrentPage(), 5);
        Click(window->NextButton());
        ASSERT_EQ(window->CurrentPage(), 6);
    };
    // Confirmed at the pause after opening: no click asks again.
    run();
    EXPECT_EQ(window->Wizard().ResultType(), cConvertWizard::Aborted);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}, {false, false}, {false, false}}));
    // Declined at each pause before the end; the pauses after closing and after compacting are
    // where the abort is locked.
    answer = ui::Answer::No;
    Click(window->PreviousButton());
    ASSERT_EQ(window->CurrentPage(), 1);
    run();
    EXPECT_EQ(window->Wizard().ResultType(), cConvertWizard::Completed) << window->ResultBox()->toPlainText().toStdString();
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}, {false, false}, {false, false}}));
}

// The window answers inside long database work during a run, and only then: after an aborted run,
// 最初に戻る leads to the checks of the folder and sign-in pages, which open the old databases
// without handling any event inside a database step (where a queued click would be handled).
TEST_F(WizardWindow, EventsAreHandledInsideDatabaseWorkDuringTheRunOnly) {
    ToOptions();
    Click(window->NextButton());
    int insideTheRun = 0;
    bool aborted = false;
    rig.ui.OnPump([&] {
        insideTheRun += testutil::InsideDatabaseWork();
        auto* progress = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx");
        if (!progress || aborted || insideTheRun == 0) return;
        aborted = true;
        rig.ui.QueueAnswer(ui::Answer::Yes);
        Click(progress->AbortButton());
    });
    Click(window->NextButton());
    rig.ui.OnPump({});
    ASSERT_EQ(window->CurrentPage(), 6);
    EXPECT_GT(insideTheRun, 0);
    ASSERT_EQ(window->Wizard().ResultType(), cConvertWizard::Aborted);

    Click(window->PreviousButton());
    ASSERT_EQ(window->CurrentPage(), 1);
    Click(window->NextButton());
    rig.ui.QueueFolder(rig.Old());
    Click(window->OldFolderButton());
    const int pumps = rig.ui.Pumps();
    Click(window->NextButton());
    ASSERT_EQ(window->CurrentPage(), 3) << ::testing::PrintToString(testutil::Texts(rig.ui));
    Type(window->LoginBox(), "admin");
    Type(window->PasswordBox(), "admin6");
    Click(window->NextButton());
    ASSERT_EQ(window->CurrentPage(), 4) << ::testing::PrintToString(testutil::Texts(rig.ui));
    EXPECT_EQ(rig.ui.Pumps(), pumps);
}

TEST_F(WizardWindow, AbortFromTheScanWindowLeavesThePageWithoutAFolder) {
    Click(window->NextButton());
    EXPECT_TRUE(ChooseTheOldFolderAndAbortItsScan());
    EXPECT_EQ(testutil::OpenWindow<fSearchProcess>("fSearchProcess"), nullptr);
    EXPECT_EQ(window->Wizard().SourceInventory(), nullptr);
    EXPECT_TRUE(window->OldFolderButton()->isEnabled());
    Click(window->NextButton());
    EXPECT_EQ(window->CurrentPage(), 2);
    EXPECT_EQ(rig.ui.Messages().back().text, window->Wizard().State().description[2]);
}

// A second click on the scan window's 中止 while its question stands asks nothing more.
TEST_F(WizardWindow, TheScanWindowAsksOnceWhileItsQuestionStands) {
    using testutil::Click;
    Click(window->NextButton());
    ClickAgainWhileAsked("ファイル取得中です。\r\n中止してもよろしいですか？", []() -> QWidget* {
        auto* scan = testutil::OpenWindow<fSearchProcess>("fSearchProcess");
        return scan ? scan->AbortButton() : nullptr;
    });
    EXPECT_TRUE(ChooseTheOldFolderAndAbortItsScan());
    rig.ui.OnMessageBox({});
    EXPECT_TRUE(clickedWhileAsked);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(testutil::OpenWindow<fSearchProcess>("fSearchProcess"), nullptr);
    EXPECT_EQ(window->Wizard().SourceInventory(), nullptr);
    // The page's buttons take clicks again.
    Click(window->PreviousButton());
    EXPECT_EQ(window->CurrentPage(), 1);
}

TEST_F(WizardWindow, BackAndCancelOnEveryPage) {
    ToOptions();
    for (int page = 4; page > 1; --page) {
        ASSERT_EQ(window->CurrentPage(), page);
        // Cancel asks; Cancel in the box keeps the window. Escape asks as Cancel does.
        rig.ui.QueueAnswer(ui::Answer::Cancel);
        Click(window->CancelButton());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(rig.ui.Messages().back().text, "データコンバートを終了します。\r\nよろしいですか？");
        const auto boxes = rig.ui.Messages().size();
        Key(window.get(), Qt::Key_Escape);
        EXPECT_EQ(rig.ui.Messages().size(), boxes + 1);
        EXPECT_FALSE(window->Unloaded());
        Click(window->PreviousButton());
    }
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_FALSE(window->PreviousButton()->isVisible());
    // Enter presses Next, page after page; the focus comes back to Next after each page change.
    Key(window.get(), Qt::Key_Return);
    EXPECT_EQ(window->CurrentPage(), 2);
    Click(window->NextButton());
    ASSERT_EQ(window->CurrentPage(), 3);
    EXPECT_TRUE(window->LoginBox()->hasFocus());
    // Sign-in failures against the old installation's users; Enter in the login box moves on to
    // the password, Enter there is Next.
    const struct {
        const char* login;
        const char* password;
        const char* refusal;
    } refusals[] = {
        {"admin", "wrong", "入力されたログイン名、パスワードのユーザーが見つかりません。"},
        {"viewer", "view04", "入力されたログイン名、パスワードのユーザーではこの機能を使用できる権限がありません。"},
        {"nobody", "x", "入力されたログイン名、パスワードのユーザーが見つかりません。"},
    };
    for (const auto& r : refusals) {
        Type(window->LoginBox(), QString::fromUtf8(r.login));
        Key(window.get(), Qt::Key_Return);
        EXPECT_TRUE(window->PasswordBox()->hasFocus()) << r.login;
        EXPECT_EQ(window->CurrentPage(), 3) << r.login;
        Type(window->PasswordBox(), QString::fromUtf8(r.password));
        Key(window.get(), Qt::Key_Return);
        EXPECT_EQ(window->CurrentPage(), 3) << r.login;
        EXPECT_EQ(rig.ui.Messages().back().text, r.refusal) << r.login;
        EXPECT_EQ(window->PasswordBox()->text(), QString());
        EXPECT_EQ(window->LoginBox()->text(), QString::fromUtf8(r.login));
        // The focus waits in the name, which the message cannot tell right from wrong.
        EXPECT_TRUE(window->LoginBox()->hasFocus()) << r.login;
    }
    // A user of another level than view-only passes.
    Type(window->LoginBox(), "sato");
    Type(window->PasswordBox(), "sato03");
    Key(window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(window->CurrentPage(), 4);
    // On a page without a box to fill the focus is back on Next, not on Cancel.
    EXPECT_TRUE(window->NextButton()->hasFocus());
    Click(window->PreviousButton());
    EXPECT_EQ(window->CurrentPage(), 3);
    EXPECT_TRUE(window->PreviousButton()->hasFocus());
    Click(window->LoginBox());
    Key(window.get(), Qt::Key_Return);  // Enter in the login box: on to the password
    EXPECT_TRUE(window->PasswordBox()->hasFocus());
}

// Keys typed into the window one by one, into the control with the focus, without selecting
// anything first.
void Keys(QWidget* window, const std::string& text) {
    for (const char c : text) QTest::keyClick(testutil::WindowOf(window), c);
}

TEST_F(WizardWindow, TheFolderPageLeadsToTheFolderButton) {
    Click(window->NextButton());
    ASSERT_EQ(window->CurrentPage(), 2);
    QLineEdit* field = window->OldFolderBox();
    EXPECT_TRUE(window->OldFolderButton()->hasFocus());
    // The locked field is drawn as a read-only field, in the window's colour, and a click does not
    // put a caret into it.
    const QImage look = field->grab().toImage();
    EXPECT_EQ(look.pixelColor(look.width() / 2, look.height() / 2), field->palette().color(QPalette::Window));
    Click(field);
    EXPECT_FALSE(field->hasFocus());
    Keys(window.get(), "/tmp");
    EXPECT_EQ(field->text(), QString());
    // Next without a folder: after the warning the focus is on the button that chooses one, and
    // Space there opens the folder dialog.
    Click(window->NextButton());
    ASSERT_FALSE(rig.ui.Messages().empty());
    EXPECT_EQ(rig.ui.Messages().back().text, window->DescriptionPanel(2)->text().toStdString());
    EXPECT_TRUE(window->OldFolderButton()->hasFocus());
    // The dialog closed with Esc, and then with a folder: the focus comes back to the button each
    // time, so a second Space opens the dialog again rather than pressing what follows it.
    rig.ui.QueueFolder(std::nullopt);
    Key(window.get(), Qt::Key_Space);
    EXPECT_TRUE(window->OldFolderButton()->hasFocus());
    rig.ui.QueueFolder(rig.Old());
    Key(window.get(), Qt::Key_Space);
    EXPECT_EQ(field->text(), QString::fromStdString(rig.Old()));
    EXPECT_TRUE(window->OldFolderButton()->hasFocus());
    EXPECT_EQ(window->CurrentPage(), 2);
}

TEST_F(WizardWindow, ARefusedSignInWaitsInTheFieldToCorrect) {
    Click(window->NextButton());
    rig.ui.QueueFolder(rig.Old());
    Click(window->OldFolderButton());
    Click(window->NextButton());
    ASSERT_EQ(window->CurrentPage(), 3);
    const struct {
        const char* login;
        const char* password;
        bool toLogin;  // else to the password
    } refusals[] = {
        {"admin", "wrong", true},   // not found: either may be wrong, the name comes first
        {"viewer", "view04", true},  // found without the right: another user must sign in
        {"  ", "admin6", true},      // no name
        {"admin", "", false},        // no password
        {"ADMIN ", "admin6x", true},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.login);
        Type(window->LoginBox(), QString::fromUtf8(r.login));
        Type(window->PasswordBox(), QString::fromUtf8(r.password));
        const auto boxes = rig.ui.Messages().size();
        Click(window->NextButton());
        ASSERT_EQ(rig.ui.Messages().size(), boxes + 1);
        EXPECT_EQ(window->CurrentPage(), 3);
        QLineEdit* box = r.toLogin ? window->LoginBox() : window->PasswordBox();
        EXPECT_TRUE(box->hasFocus());
        // What is typed now replaces what the field held.
        EXPECT_EQ(box->selectedText(), box->text());
    }
    Keys(window.get(), "sato");
    EXPECT_EQ(window->LoginBox()->text(), "sato");
}

TEST_F(WizardWindow, SignInFieldsReachedByKeyboardAreTypedOver) {
    ToOptions();
    Click(window->PreviousButton());
    ASSERT_EQ(window->CurrentPage(), 3);
    // Back on the sign-in page, the name and the password still filled in: each field that the
    // keyboard reaches is typed over, never added to.
    for (int i = 0; i < 8 && !window->LoginBox()->hasFocus(); ++i) Key(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(window->LoginBox()->hasFocus());
    EXPECT_EQ(window->LoginBox()->selectedText(), " admin");
    Key(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(window->PasswordBox()->hasFocus());
    EXPECT_EQ(window->PasswordBox()->selectedText(), "admin6");
    Key(window.get(), Qt::Key_Backtab);
    ASSERT_TRUE(window->LoginBox()->hasFocus());
    Keys(window.get(), "admin");
    EXPECT_EQ(window->LoginBox()->text(), "admin");
}

TEST_F(WizardWindow, BackKeepsTheFocusOnBack) {
    ToOptions();
    Key(window.get(), Qt::Key_Return);
    ASSERT_EQ(window->CurrentPage(), 5);
    // From the last page before the run back to the first by the keyboard: Shift+Tab onto 戻る,
    // then Space on it, page after page.
    Key(window.get(), Qt::Key_Backtab);
    ASSERT_TRUE(window->PreviousButton()->hasFocus());
    for (int page = 5; page > 1; --page) {
        ASSERT_EQ(window->CurrentPage(), page);
        Key(window.get(), Qt::Key_Space);
        EXPECT_TRUE(window->PreviousButton()->hasFocus() || page == 2) << page;
    }
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_TRUE(window->NextButton()->hasFocus());
}

TEST_F(WizardWindow, TheFirstConversionIsToldOnce) {
    const std::string told = "初回コンバートです。強制上書きモードで実行します。";
    const auto times = [&] {
        const auto& boxes = rig.ui.Messages();
        return std::count_if(boxes.begin(), boxes.end(), [&](const auto& box) { return box.text == told; });
    };
    ToOptions();
    EXPECT_EQ(times(), 1);
    // Back to the sign-in page and on again, and back to the folder page and on again: the
    // options are set as for a first conversion each time, the box is not shown again.
    Click(window->OverridesBox());
    Click(window->PreviousButton());
    Click(window->NextButton());
    ASSERT_EQ(window->CurrentPage(), 4);
    Click(window->PreviousButton());
    Click(window->PreviousButton());
    Click(window->NextButton());
    Click(window->NextButton());
    ASSERT_EQ(window->CurrentPage(), 4);
    EXPECT_EQ(times(), 1);
    EXPECT_TRUE(window->OverridesBox()->isChecked());
    EXPECT_FALSE(window->ExclusionBox(0)->isVisible());
}

TEST_F(WizardWindow, TheQuitQuestionDefaultsToStaying) {
    // No answer scripted: the box is answered with its default button, as Enter does.
    Key(window.get(), Qt::Key_Escape);
    EXPECT_EQ(rig.ui.Messages().back().text, "データコンバートを終了します。\r\nよろしいですか？");
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Unloaded());
    rig.ui.QueueAnswer(ui::Answer::Ok);
    Key(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->Unloaded());
}

}  // namespace
