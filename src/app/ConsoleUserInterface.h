#pragma once
#include <ostream>

#include "platform/ui/IUserInterface.h"

// Message boxes written to a stream where no one can see a window (the offscreen platform of
// headless runs): each box prints its title and text and answers its default button.
class ConsoleUserInterface : public ui::IUserInterface {
public:
    explicit ConsoleUserInterface(std::ostream& out) : out_(out) {}

    ui::Answer MessageBox(const ui::MessageBoxRequest& request) override;
    std::optional<std::string> BrowseForFolder(const ui::FolderDialogRequest&) override { return std::nullopt; }
    void PumpEvents() override {}
    void FlashWindow(ui::WindowHandle) override {}

private:
    std::ostream& out_;
};
