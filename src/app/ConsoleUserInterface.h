#pragma once
#include <ostream>
#include <string>
#include <utility>

#include "platform/ui/IUserInterface.h"

// Message boxes written to a stream where no one can see a window (the offscreen platform of
// headless runs): each box prints its title and text and answers its default button; the folder
// dialog answers the folder it was given, if any.
class ConsoleUserInterface : public ui::IUserInterface {
public:
    explicit ConsoleUserInterface(std::ostream& out) : out_(out) {}

    ui::Answer MessageBox(const ui::MessageBoxRequest& request) override;
    std::optional<std::string> BrowseForFolder(const ui::FolderDialogRequest&) override;
    void PumpEvents() override;
    void FlashWindow(ui::WindowHandle) override {}

    void AnswerFolder(std::string folder) { folder_ = std::move(folder); }

private:
    std::ostream& out_;
    std::string folder_;
};
