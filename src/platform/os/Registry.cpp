#include "platform/os/Registry.h"

#include <algorithm>

#include "platform/fs/FileSystem.h"
#include "platform/os/SpecialFolders.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"

namespace os {

namespace {

const char* const Roots[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                             "HKEY_CURRENT_CONFIG"};

std::string Fold(const std::string& s) { return vb::UCase(s); }

// The key path without doubled, leading or trailing separators.
std::string Normalize(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

bool IsRoot(const std::string& key) {
    return std::any_of(std::begin(Roots), std::end(Roots), [&](const char* r) { return Fold(key) == r; });
}

// Records are lines of tab-separated fields; "%" escapes bytes that would break a line or a field.
std::string Escape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x20 || c == '%') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        int hi = s[i] == '%' && i + 2 < s.size() ? HexDigit(s[i + 1]) : -1;
        int lo = hi >= 0 ? HexDigit(s[i + 2]) : -1;
        if (lo >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f;
    std::size_t start = 0;
    for (;;) {
        auto tab = line.find('\t', start);
        f.push_back(Unescape(line.substr(start, tab - start)));
        if (tab == std::string::npos) return f;
        start = tab + 1;
    }
}

}  // namespace

Registry::Registry(std::string file) : file_(std::move(file)) {}

std::string Registry::DefaultFile() { return SpecialFolderPath(SpecialFolder::Config) + "/vnconvert/registry.dat"; }

std::vector<Registry::Entry> Registry::load() const {
    std::vector<Entry> entries;
    std::string content;
    try {
        content = fsys::ReadFile(file_);
    } catch (const vb::VbError&) {
        return entries;  // no store yet
    }
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find('\n', start);
        auto f = Fields(content.substr(start, end - start));
        start = end == std::string::npos ? content.size() : end + 1;
        if (f.size() == 2 && f[0] == "K") {
            entries.push_back(Entry{f[1], {}, true, {}});
        } else if (f.size() == 5 && f[0] == "V") {
            entries.push_back(Entry{f[1], f[2], false, Value{static_cast<Type>(std::stoul(f[3])), f[4]}});
        }
    }
    return entries;
}

bool Registry::save(const std::vector<Entry>& entries) const {
    std::string content;
    for (const auto& e : entries) {
        if (e.isKey)
            content += "K\t" + Escape(e.key) + "\n";
        else
            content += "V\t" + Escape(e.key) + "\t" + Escape(e.name) + "\t" +
                       std::to_string(static_cast<std::uint32_t>(e.value.type)) + "\t" + Escape(e.value.data) + "\n";
    }
    try {
        auto slash = file_.find_last_of('/');
        if (slash != std::string::npos && slash > 0) fsys::CreateFolders(file_.substr(0, slash));
        fsys::ReplaceFile(file_, content);
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

bool Registry::KeyExists(const std::string& key) const {
    std::string k = Fold(Normalize(key));
    if (IsRoot(k)) return true;
    auto entries = load();
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.isKey && Fold(e.key) == k; });
}

long Registry::CreateKey(const std::string& key) {
    std::string k = Normalize(key);
    auto first = k.find('\\');
    if (!IsRoot(k.substr(0, first))) return FileNotFound;
    auto entries = load();
    bool added = false;
    for (std::size_t end = k.find('\\');; end = k.find('\\', end + 1)) {
        std::string part = k.substr(0, end);
        bool exists = IsRoot(part) || std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
                          return e.isKey && Fold(e.key) == Fold(part);
                      });
        if (!exists) {
            entries.push_back(Entry{part, {}, true, {}});
            added = true;
        }
        if (end == std::string::npos) break;
    }
    return !added || save(entries) ? Success : AccessDenied;
}

long Registry::SetValue(const std::string& key, const std::string& name, const Value& value) {
    if (!KeyExists(key)) return FileNotFound;
    std::string k = Fold(Normalize(key)), n = Fold(name);
    auto entries = load();
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return !e.isKey && Fold(e.key) == k && Fold(e.name) == n; });
    if (it != entries.end())
        it->value = value;
    else
        entries.push_back(Entry{Normalize(key), name, false, value});
    return save(entries) ? Success : AccessDenied;
}

long Registry::QueryValue(const std::string& key, const std::string& name, Value& out) const {
    std::string k = Fold(Normalize(key)), n = Fold(name);
    for (const auto& e : load()) {
        if (!e.isKey && Fold(e.key) == k && Fold(e.name) == n) {
            out = e.value;
            return Success;
        }
    }
    return FileNotFound;
}

std::vector<std::string> Registry::SubKeys(const std::string& key) const {
    std::string prefix = Fold(Normalize(key)) + "\\";
    std::vector<std::string> names;
    for (const auto& e : load()) {
        if (!e.isKey) continue;
        std::string folded = Fold(e.key);
        if (folded.size() > prefix.size() && folded.compare(0, prefix.size(), prefix) == 0 &&
            folded.find('\\', prefix.size()) == std::string::npos)
            names.push_back(e.key.substr(e.key.size() - (folded.size() - prefix.size())));
    }
    return names;
}

}  // namespace os
