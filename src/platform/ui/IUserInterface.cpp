#include "platform/ui/IUserInterface.h"

#include <sys/stat.h>

#include "platform/fs/FileSystem.h"
#include "platform/ui/FakeUserInterface.h"

namespace ui {

namespace {

IUserInterface*& Installed() {
    static IUserInterface* ui = nullptr;
    return ui;
}

}  // namespace

std::vector<Answer> ButtonAnswers(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkOnly: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    return {Answer::Ok};
}

Answer DefaultAnswer(const MessageBoxRequest& request) {
    auto answers = ButtonAnswers(request.buttons);
    std::size_t index = request.defaultButton >= 1 ? static_cast<std::size_t>(request.defaultButton - 1) : 0;
    return index < answers.size() ? answers[index] : answers.front();
}

bool FolderDialogAccepts(const std::string& path) {
    return !path.empty() && path.front() == '/' && fsys::FolderExists(path);
}

Answer MsgBox(const std::string& prompt, int style, const std::string& title) {
    MessageBoxRequest request;
    request.text = prompt;
    request.title = title;
    request.buttons = static_cast<Buttons>(style & 7);
    request.icon = static_cast<Icon>(style & 0x70);
    request.defaultButton = ((style >> 8) & 3) + 1;
    return Current().MessageBox(request);
}

IUserInterface& Current() {
    static FakeUserInterface headless(false);
    return Installed() ? *Installed() : headless;
}

void Install(IUserInterface* ui) { Installed() = ui; }

}  // namespace ui
