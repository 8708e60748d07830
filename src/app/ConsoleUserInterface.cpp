#include "ConsoleUserInterface.h"

#include <algorithm>

ui::Answer ConsoleUserInterface::MessageBox(const ui::MessageBoxRequest& request) {
    std::string text = request.text;
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    out_ << "[" << request.title << "] " << text << "\n";
    return ui::DefaultAnswer(request);
}
