#include "platform/ui/FakeUserInterface.h"

namespace ui {

FakeUserInterface::FakeUserInterface(bool install) : installed_(install) {
    if (installed_) Install(this);
}

FakeUserInterface::~FakeUserInterface() {
    if (installed_ && &Current() == this) Install(nullptr);
}

Answer FakeUserInterface::MessageBox(const MessageBoxRequest& request) {
    messages_.push_back(request);
    Answer a = DefaultAnswer(request);
    if (!answers_.empty()) {
        a = answers_.front();
        answers_.pop_front();
    }
    // A copy: the hook may replace itself.
    if (const auto whileShown = onMessageBox_) whileShown(request);
    return a;
}

std::optional<std::string> FakeUserInterface::BrowseForFolder(const FolderDialogRequest& request) {
    folderDialogs_.push_back(request);
    if (folders_.empty()) return std::nullopt;
    auto folder = folders_.front();
    folders_.pop_front();
    return folder;
}

void FakeUserInterface::PumpEvents() {
    ++pumps_;
    if (onPump_) onPump_();
}

}  // namespace ui
