#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "platform/ui/IUserInterface.h"

// Message boxes written to a stream where no one can see a window (the offscreen platform of
// headless runs): each box prints its title and text and answers its default button. The folder
// dialog answers the folder it was given once; a dialog that opens again means the wizard refused
// that folder, and with no other to give it is cancelled, so that a refusal ends the walk instead
// of repeating it without end.
class ConsoleUserInterface : public ui::IUserInterface {
public:
    explicit ConsoleUserInterface(std::ostream& out) : out_(out) {}

    ui::Answer MessageBox(const ui::MessageBoxRequest& request) override;
    std::optional<std::string> BrowseForFolder(const ui::FolderDialogRequest&) override;
    void PumpEvents() override;
    void FlashWindow(ui::WindowHandle) override {}

    // The folder the next dialog answers; none when empty.
    void AnswerFolder(std::string folder) {
        folder_ = folder.empty() ? std::nullopt : std::optional<std::string>(std::move(folder));
    }

private:
    std::ostream& out_;
    std::optional<std::string> folder_;
};
