#pragma once
#include <deque>
#include <functional>

#include "platform/ui/IUserInterface.h"

namespace ui {

// A user interface for tests: it records every request and answers from a script. A message box
// with no scripted answer left answers its default button; a folder dialog with none left is
// cancelled. Made with `install` true it installs itself for its lifetime.
class FakeUserInterface final : public IUserInterface {
public:
    explicit FakeUserInterface(bool install = true);
    ~FakeUserInterface() override;
    FakeUserInterface(const FakeUserInterface&) = delete;
    FakeUserInterface& operator=(const FakeUserInterface&) = delete;

    void QueueAnswer(Answer answer) { answers_.push_back(answer); }
    // A folder, or nothing for a cancelled dialog.
    void QueueFolder(std::optional<std::string> folder) { folders_.push_back(std::move(folder)); }
    // Called on every PumpEvents, where a real interface would deliver a click (an abort button).
    void OnPump(std::function<void()> hook) { onPump_ = std::move(hook); }
    // Called while each message box stands, its answer taken, where a real interface would still
    // deliver clicks on other windows.
    void OnMessageBox(std::function<void(const MessageBoxRequest&)> hook) { onMessageBox_ = std::move(hook); }

    const std::vector<MessageBoxRequest>& Messages() const { return messages_; }
    const std::vector<FolderDialogRequest>& FolderDialogs() const { return folderDialogs_; }
    const std::vector<WindowHandle>& Flashes() const { return flashes_; }
    int Pumps() const { return pumps_; }

    Answer MessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> BrowseForFolder(const FolderDialogRequest& request) override;
    void PumpEvents() override;
    void FlashWindow(WindowHandle window) override { flashes_.push_back(window); }

private:
    bool installed_;
    std::deque<Answer> answers_;
    std::deque<std::optional<std::string>> folders_;
    std::function<void()> onPump_;
    std::function<void(const MessageBoxRequest&)> onMessageBox_;
    std::vector<MessageBoxRequest> messages_;
    std::vector<FolderDialogRequest> folderDialogs_;
    std::vector<WindowHandle> flashes_;
    int pumps_ = 0;
};

}  // namespace ui
