// The wizard's window driven as a user drives it: clicks, typing and ticks, with the boxes answered
// through the scripted user interface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "InstallationGenerator.h"
#include "WizardRig.h"
#include "common/UserInput.h"
#include "ui/QtProgressPanel.h"
#include "ui/fConvertProcessEx.h"
#include "ui/fConvertWizardEx.h"
#include "ui/fSearchProcess.h"

namespace {

class WizardWindow : public ::testing::Test {
protected:
    void SetUp() override {
        rig.UseGeneratedInstallation();
        window = std::make_unique<fConvertWizardEx>(rig.Environment());
        window->show();
    }

    // Next on the first pages: folder chosen, signed in, on the options page.
    void ToOptions() {
        window->NextButton()->click();
        rig.ui.QueueFolder(rig.Old());
        window->OldFolderButton()->click();
        window->NextButton()->click();
        window->LoginBox()->setText(" admin");
        window->PasswordBox()->setText("admin6");
        window->NextButton()->click();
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
    window->ConversionBox(3)->click();
    EXPECT_FALSE(window->AllConversionBox()->isChecked());
    window->ConversionBox(3)->click();
    EXPECT_TRUE(window->AllConversionBox()->isChecked());
    // The parts whose converters this build carries: the master data.
    for (int part : {1, 2, 3}) window->ConversionBox(part)->click();
    window->NextButton()->click();
    ASSERT_EQ(window->CurrentPage(), 5);
    EXPECT_EQ(window->ReadyBox()->toPlainText(), QStringLiteral(" データコンバート項目\n  1 : マスタデータ (tavikデータベース)\n"));
    bool progressShown = false;
    rig.ui.OnPump([&] {
        if (auto* p = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx")) {
            progressShown = true;
            // The wizard is disabled for the whole run and refuses to close; the abort stays usable.
            EXPECT_FALSE(window->CancelButton()->isEnabled());
            EXPECT_TRUE(p->AbortButton()->isEnabled());
            EXPECT_FALSE(window->close());
        }
    });
    window->NextButton()->click();
    rig.ui.OnPump({});
    EXPECT_TRUE(progressShown);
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
    // The converter that still holds the run's progress object goes after the window.
    rig.ui.QueueAnswer(ui::Answer::Ok);
    window->CancelButton()->click();
    EXPECT_TRUE(window->Unloaded());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WizardWindow, AbortFromTheProgressWindowAsksAndEndsTheRunAsAborted) {
    ToOptions();
    window->NextButton()->click();
    int asked = 0;
    rig.ui.OnPump([&] {
        auto* p = testutil::OpenWindow<fConvertProcessEx>("fConvertProcessEx");
        if (!p || asked >= 2) return;
        // No first: the run goes on; then Yes.
        rig.ui.QueueAnswer(asked == 0 ? ui::Answer::No : ui::Answer::Yes);
        ++asked;
        p->AbortButton()->click();
        if (asked == 2) {
            EXPECT_EQ(static_cast<QtProgressPanel&>(p->PrimaryMessage()).caption(),
                      QStringLiteral("処理中です...しばらくお待ちください..."));
            // Once confirmed, further clicks ask nothing.
            const auto boxes = rig.ui.Messages().size();
            p->AbortButton()->click();
            EXPECT_EQ(rig.ui.Messages().size(), boxes);
        }
    });
    window->NextButton()->click();
    rig.ui.OnPump({});
    ASSERT_EQ(window->CurrentPage(), 6);
    EXPECT_EQ(asked, 2);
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

TEST_F(WizardWindow, AbortFromTheScanWindowLeavesThePageWithoutAFolder) {
    window->NextButton()->click();
    bool clicked = false;
    rig.ui.OnPump([&] {
        auto* scan = testutil::OpenWindow<fSearchProcess>("fSearchProcess");
        if (!scan || clicked) return;
        clicked = true;
        rig.ui.QueueAnswer(ui::Answer::Yes);
        scan->AbortButton()->click();
    });
    rig.ui.QueueFolder(rig.Old());
    window->OldFolderButton()->click();
    rig.ui.OnPump({});
    EXPECT_TRUE(clicked);
    EXPECT_EQ(testutil::OpenWindow<fSearchProcess>("fSearchProcess"), nullptr);
    EXPECT_EQ(window->Wizard().SourceInventory(), nullptr);
    EXPECT_TRUE(window->OldFolderButton()->isEnabled());
    window->NextButton()->click();
    EXPECT_EQ(window->CurrentPage(), 2);
    EXPECT_EQ(rig.ui.Messages().back().text, window->Wizard().State().description[2]);
}

// A second click on the scan window's 中止 while its question stands asks nothing more.
TEST_F(WizardWindow, TheScanWindowAsksOnceWhileItsQuestionStands) {
    using testutil::Click;
    Click(window->NextButton());
    bool clicked = false;
    ClickAgainWhileAsked("ファイル取得中です。\r\n中止してもよろしいですか？", []() -> QWidget* {
        auto* scan = testutil::OpenWindow<fSearchProcess>("fSearchProcess");
        return scan ? scan->AbortButton() : nullptr;
    });
    rig.ui.OnPump([&] {
        auto* scan = testutil::OpenWindow<fSearchProcess>("fSearchProcess");
        if (!scan || clicked) return;
        clicked = true;
        rig.ui.QueueAnswer(ui::Answer::Yes);
        Click(scan->AbortButton());
    });
    rig.ui.QueueFolder(rig.Old());
    Click(window->OldFolderButton());
    rig.ui.OnPump({});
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
        // Cancel asks; Cancel in the box keeps the window.
        rig.ui.QueueAnswer(ui::Answer::Cancel);
        window->CancelButton()->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(rig.ui.Messages().back().text, "データコンバートを終了します。\r\nよろしいですか？");
        window->PreviousButton()->click();
    }
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_FALSE(window->PreviousButton()->isVisible());
    // Enter in the login box moves on to the password; Enter there is Next.
    window->NextButton()->click();
    window->NextButton()->click();
    ASSERT_EQ(window->CurrentPage(), 3);
    // Sign-in failures against the old installation's users.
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
        window->LoginBox()->setText(r.login);
        window->PasswordBox()->setText(r.password);
        emit window->PasswordBox()->returnPressed();
        EXPECT_EQ(window->CurrentPage(), 3) << r.login;
        EXPECT_EQ(rig.ui.Messages().back().text, r.refusal) << r.login;
        EXPECT_EQ(window->PasswordBox()->text(), QString());
        EXPECT_EQ(window->LoginBox()->text(), QString::fromUtf8(r.login));
    }
    // A user of another level than view-only passes.
    window->LoginBox()->setText("sato");
    window->PasswordBox()->setText("sato03");
    emit window->PasswordBox()->returnPressed();
    EXPECT_EQ(window->CurrentPage(), 4);
}

}  // namespace
