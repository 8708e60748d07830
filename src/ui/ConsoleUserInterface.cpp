/*
 * Serves the user interface calls as console output: each message box prints its title and text
 * and returns the request's default answer, and the folder dialog returns a folder set in advance.
 */
#include "ui/ConsoleUserInterface.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

ui::Answer ConsoleUserInterface::MessageBox(const ui::MessageBoxRequest& request) {
    std::string text = request.text;
    // Carriage returns are dropped, so a CR LF in the text prints as a single line break.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    out_ << "[" << request.title << "] " << text << "\n";
    return ui::DefaultAnswer(request);
}

std::optional<std::string> ConsoleUserInterface::BrowseForFolder(const ui::FolderDialogRequest&) {
    // The stored folder is handed out and cleared in one step, so a second dialog gets nullopt.
    return std::exchange(folder_, std::nullopt);
}

// Windows shown offscreen still paint and run their timers.
void ConsoleUserInterface::PumpEvents() { QCoreApplication::processEvents(); }
