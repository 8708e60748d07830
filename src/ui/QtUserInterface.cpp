#include "ui/QtUserInterface.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/QtFolderDialog.h"

namespace {

QWidget* OwnerOf(ui::WindowHandle handle) {
    QWidget* owner = QtUserInterface::WidgetOf(handle);
    return owner ? owner : QApplication::activeWindow();
}

struct ButtonText {
    ui::Answer answer;
    QMessageBox::StandardButton button;
    const char* text;
};

// Texts of the buttons as the Japanese system shows them.
const ButtonText Buttons[] = {
    {ui::Answer::Ok, QMessageBox::Ok, "OK"},
    {ui::Answer::Cancel, QMessageBox::Cancel, "キャンセル"},
    {ui::Answer::Abort, QMessageBox::Abort, "中止(&A)"},
    {ui::Answer::Retry, QMessageBox::Retry, "再試行(&R)"},
    {ui::Answer::Ignore, QMessageBox::Ignore, "無視(&I)"},
    {ui::Answer::Yes, QMessageBox::Yes, "はい(&Y)"},
    {ui::Answer::No, QMessageBox::No, "いいえ(&N)"},
};

const ButtonText& TextOf(ui::Answer answer) {
    for (const auto& b : Buttons)
        if (b.answer == answer) return b;
    return Buttons[0];
}

QMessageBox::Icon IconOf(ui::Icon icon) {
    switch (icon) {
    case ui::Icon::Critical: return QMessageBox::Critical;
    case ui::Icon::Question: return QMessageBox::Question;
    case ui::Icon::Exclamation: return QMessageBox::Warning;
    case ui::Icon::Information: return QMessageBox::Information;
    case ui::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

ui::WindowHandle QtUserInterface::HandleOf(QWidget* widget) { return reinterpret_cast<ui::WindowHandle>(widget); }

QWidget* QtUserInterface::WidgetOf(ui::WindowHandle handle) {
    if (handle == 0) return nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (HandleOf(w) == handle) return w;
    return nullptr;
}

ui::Answer QtUserInterface::MessageBox(const ui::MessageBoxRequest& request) {
    QString title = request.title.empty() ? QApplication::applicationName() : QString::fromStdString(request.title);
    QMessageBox box(IconOf(request.icon), title, QString::fromStdString(request.text), QMessageBox::NoButton,
                    OwnerOf(request.owner));
    auto answers = ui::ButtonAnswers(request.buttons);
    for (ui::Answer a : answers) box.addButton(TextOf(a).button)->setText(QString::fromUtf8(TextOf(a).text));
    box.setDefaultButton(TextOf(ui::DefaultAnswer(request)).button);
    box.exec();
    auto clicked = box.standardButton(box.clickedButton());
    for (ui::Answer a : answers)
        if (TextOf(a).button == clicked) return a;
    return ui::Answer::Cancel;  // closed without a button where the box could be closed
}

std::optional<std::string> QtUserInterface::BrowseForFolder(const ui::FolderDialogRequest& request) {
    QtFolderDialog dialog(request, OwnerOf(request.owner));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedFolder().toStdString();
}

void QtUserInterface::PumpEvents() {
    if (sincePump_.isValid() && sincePump_.elapsed() < 30) return;
    QApplication::processEvents();
    sincePump_.start();
}

void QtUserInterface::FlashWindow(ui::WindowHandle window) {
    QWidget* w = OwnerOf(window);
    if (w) QApplication::alert(w->window());
}
