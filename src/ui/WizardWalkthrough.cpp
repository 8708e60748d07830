#include "ui/WizardWalkthrough.h"

#include <QApplication>
#include <QCheckBox>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/fs/FileSystem.h"
#include "platform/vb/VbError.h"
#include "ui/WindowInput.h"
#include "ui/cConvertWizard.h"
#include "ui/fConvertWizardEx.h"

void WizardWalkthrough::Show(fConvertWizardEx& window, const std::string& name, const std::string& text) {
    QApplication::processEvents();
    options_.say("[" + std::to_string(window.CurrentPage()) + "] " + text);
    if (options_.screensFolder.empty()) return;
    const std::string path = options_.screensFolder + "/" + std::to_string(window.CurrentPage()) + "-" + name + ".png";
    QByteArray png;
    QBuffer buffer(&png);
    // Written by the file layer, as every file of the program.
    try {
        if (!buffer.open(QIODevice::WriteOnly) || !window.grab().save(&buffer, "PNG"))
            vb::Raise(fsys::err::DeviceIO, "WizardWalkthrough", path);
        fsys::CreateFolders(options_.screensFolder);
        fsys::ReplaceFile(path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    } catch (const vb::VbError&) {
        options_.say("画面を保存できませんでした: " + path);
    }
}

bool WizardWalkthrough::Press(QWidget* control, const std::string& name) {
    if (WindowInput::Click(control)) return true;
    options_.say(name + " を押せませんでした（隠れているか使用できません）");
    return false;
}

bool WizardWalkthrough::Next(fConvertWizardEx& window, int expectedPage) {
    if (!Press(window.NextButton(), window.NextButton()->text().toStdString())) return false;
    if (window.CurrentPage() == expectedPage) return true;
    options_.say("ページ " + std::to_string(expectedPage) + " に進めませんでした（現在のページ " +
                 std::to_string(window.CurrentPage()) + "）");
    return false;
}

bool WizardWalkthrough::Run(fConvertWizardEx& window) {
    if (!options_.oldFolder.empty()) window.Wizard().NameOldFolder(options_.oldFolder);
    Show(window, "welcome", "開始ページ: 次へを押します");
    if (!Next(window, 2)) return false;

    if (!Press(window.OldFolderButton(), "フォルダ選択")) return false;
    Show(window, "source", "コンバート元の選択: " + window.OldFolderBox()->text().toStdString());
    if (!Next(window, 3)) return false;

    if (!WindowInput::Type(window.LoginBox(), QString::fromStdString(options_.login)) ||
        !WindowInput::Type(window.PasswordBox(), QString::fromStdString(options_.password))) {
        options_.say("ログイン名、パスワードを入力できませんでした");
        return false;
    }
    Show(window, "signin", "ログイン: " + options_.login + " でログインします");
    if (!Next(window, 4)) return false;

    for (int part = 0; part < static_cast<int>(cConvertWizard::ConversionCaptions.size()); ++part) {
        QCheckBox* box = window.ConversionBox(part);
        if (box->isVisible() && box->isEnabled() && !box->isChecked() && !Press(box, box->text().toStdString()))
            return false;
    }
    QCheckBox* overrides = window.OverridesBox();
    if (overrides->isVisible() && overrides->isEnabled() && overrides->isChecked() != options_.forceOverwrite &&
        !Press(overrides, overrides->text().toStdString()))
        return false;
    Show(window, "options", std::string("オプション: すべての項目を選択しました（強制上書き ") +
                                (window.OverridesBox()->isChecked() ? "あり" : "なし") + "）");
    if (!Next(window, 5)) return false;

    Show(window, "ready", "コンバート準備完了:\n" + window.ReadyBox()->toPlainText().toStdString());
    options_.say("コンバートを開始します...");
    if (!Next(window, 6)) return false;

    Show(window, "result", window.DescriptionPanel(6)->text().toStdString());
    options_.say("結果レポート:\n" + window.ResultBox()->toPlainText().toStdString());
    return true;
}

int WizardWalkthrough::Status(fConvertWizardEx& window) {
    return Run(window) && window.Wizard().ResultType() == cConvertWizard::Completed ? 0 : 1;
}
