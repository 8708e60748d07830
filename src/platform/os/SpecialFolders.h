#pragma once
#include <string>

namespace os {

// Folders of the user's session, as the desktop's conventions (XDG) place them.
enum class SpecialFolder {
    Home,
    Desktop,       // XDG_DESKTOP_DIR, else ~/Desktop
    Documents,     // XDG_DOCUMENTS_DIR, else ~/Documents
    Config,        // XDG_CONFIG_HOME, else ~/.config: settings of programs
    Data,          // XDG_DATA_HOME, else ~/.local/share: data of programs
    Programs,      // /opt: where programs outside the system's packages are installed
    Temp,          // TMPDIR, else /tmp
};

// The folder's path without a trailing "/"; it need not exist.
std::string SpecialFolderPath(SpecialFolder folder);

}  // namespace os
