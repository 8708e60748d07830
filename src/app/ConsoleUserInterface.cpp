#include "ConsoleUserInterface.h"

#include <QCoreApplication>
#include <algorithm>

ui::Answer ConsoleUserInterface::MessageBox(const ui::MessageBoxRequest& request) {
    std::string text = request.text;
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    out_ << "[" << request.title << "] " << text << "\n";
    return ui::DefaultAnswer(request);
}

std::optional<std::string> ConsoleUserInterface::BrowseForFolder(const ui::FolderDialogRequest&) {
    if (folder_.empty()) return std::nullopt;
    return folder_;
}

// Windows shown offscreen still paint and run their timers.
void ConsoleUserInterface::PumpEvents() { QCoreApplication::processEvents(); }
