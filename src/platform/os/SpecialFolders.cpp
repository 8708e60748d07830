#include "platform/os/SpecialFolders.h"

#include <cstdlib>
#include <fstream>

namespace os {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : "";
}

// HOME is set in every session a desktop program runs in.
std::string Home() {
    std::string home = Env("HOME");
    return home.empty() ? "/" : home;
}

std::string StripSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// A folder named in the user-dirs file: lines such as XDG_DESKTOP_DIR="$HOME/Desktop".
std::string UserDir(const std::string& key, const std::string& fallback) {
    std::string config = Env("XDG_CONFIG_HOME");
    std::ifstream in((config.empty() ? Home() + "/.config" : config) + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + "=\"", 0) != 0 || line.size() < key.size() + 3 || line.back() != '"') continue;
        std::string value = line.substr(key.size() + 2, line.size() - key.size() - 3);
        if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
        if (!value.empty() && value[0] == '/') return StripSlash(value);
    }
    return Home() + "/" + fallback;
}

std::string EnvOr(const char* name, const std::string& fallback) {
    std::string v = Env(name);
    return StripSlash(v.empty() ? fallback : v);
}

}  // namespace

std::string SpecialFolderPath(SpecialFolder folder) {
    switch (folder) {
    case SpecialFolder::Home: return StripSlash(Home());
    case SpecialFolder::Desktop: return UserDir("XDG_DESKTOP_DIR", "Desktop");
    case SpecialFolder::Documents: return UserDir("XDG_DOCUMENTS_DIR", "Documents");
    case SpecialFolder::Config: return EnvOr("XDG_CONFIG_HOME", Home() + "/.config");
    case SpecialFolder::Data: return EnvOr("XDG_DATA_HOME", Home() + "/.local/share");
    case SpecialFolder::Programs: return "/opt";
    case SpecialFolder::Temp: return EnvOr("TMPDIR", "/tmp");
    }
    return {};
}

}  // namespace os
