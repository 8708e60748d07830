#include "platform/profile/Profile.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"
#include "platform/profile/IniDocument.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Utf8.h"
#include "platform/vb/VbError.h"

namespace profile {

namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> h;
    return h;
}

void Warn(const std::string& message) {
    if (Handler()) Handler()(message);
}

std::string Where(const std::string& file, const std::string& section, const std::string& key = {}) {
    return " [" + file + "] [" + section + "]" + (key.empty() ? "" : " " + key);
}

struct Cached {
    struct stat st;
    std::shared_ptr<IniDocument> doc;
};

std::unordered_map<std::string, Cached>& Cache() {
    static std::unordered_map<std::string, Cached> c;
    return c;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

void Remember(const std::string& file, const struct stat& st, std::shared_ptr<IniDocument> doc) {
    std::lock_guard lock(Mutex());
    auto& cache = Cache();
    constexpr std::size_t MaxCachedFiles = 256;
    if (cache.size() >= MaxCachedFiles) cache.clear();
    cache[file] = Cached{st, std::move(doc)};
}

// The parsed file, or nullptr when it does not exist or cannot be read (why, in readError).
std::shared_ptr<IniDocument> Load(const std::string& file, std::optional<vb::VbError>* readError = nullptr) {
    // A file found as written is the one its other forms would lead to: one look answers both.
    std::string native = file;
    struct stat st;
    if (::stat(file.c_str(), &st) != 0) {
        native = fsys::NativePath(file);
        if (native == file || ::stat(native.c_str(), &st) != 0) return nullptr;
    }
    if (S_ISDIR(st.st_mode)) return nullptr;
    {
        std::lock_guard lock(Mutex());
        auto& cache = Cache();
        if (auto it = cache.find(file); it != cache.end() && SameFile(it->second.st, st)) return it->second.doc;
    }
    std::shared_ptr<IniDocument> doc;
    try {
        doc = std::make_shared<IniDocument>(fsys::ReadFile(native));
    } catch (const vb::VbError& e) {
        if (readError) *readError = e;
        return nullptr;
    }
    Remember(file, st, doc);
    return doc;
}

// A line break in a name or value would start new lines, even a section that wins on reading.
bool BreaksLines(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

std::optional<vb::VbError>& LastError() {
    thread_local std::optional<vb::VbError> error;
    return error;
}

// Applies an edit to the file (a missing file starts empty) and writes it when it changed. The
// written document stays parsed, so a run of edits parses the file once.
template <class Edit> bool Modify(const std::string& file, const std::string& what, bool createFile, Edit edit) {
    LastError().reset();
    std::optional<vb::VbError> unreadable;
    auto loaded = Load(file, &unreadable);
    // Written from an empty document, a file that is there but cannot be read would lose its other lines.
    if (unreadable) {
        Warn("ini ファイルを読めないため書き込みませんでした。" + what + " " + unreadable->Description());
        LastError() = std::move(unreadable);
        return false;
    }
    if (!loaded && !createFile) return true;
    {
        std::lock_guard lock(Mutex());
        Cache().erase(file);
    }
    // Edited in place unless a reader still holds it.
    auto doc = !loaded ? std::make_shared<IniDocument>()
               : loaded.use_count() == 1 ? loaded
                                         : std::make_shared<IniDocument>(*loaded);
    loaded.reset();
    if (!edit(*doc)) return true;
    try {
        // A read-only file is not written, as the original functions could not open it.
        if (fsys::FileExists(file) && (fsys::GetAttributes(file) & fsys::attr::ReadOnly))
            fsys::RaiseError(fsys::err::PermissionDenied, file);
        fsys::ReplaceFile(file, doc->Bytes());
    } catch (const vb::VbError& e) {
        Warn("ini ファイルに書き込めませんでした。" + what + " " + e.Description());
        LastError() = e;
        return false;
    }
    struct stat st;
    if (::stat(fsys::NativePath(file).c_str(), &st) == 0) Remember(file, st, std::move(doc));
    return true;
}

// The longest head of `value` that fits in `limit` CP932 bytes, in whole characters.
std::string CutToAnsiBytes(const std::string& value, std::size_t limit) {
    std::size_t bytes = 0, at = 0;
    while (at < value.size()) {
        std::size_t size = vb::utf8::CharSize(value, at);
        std::size_t ansi = text::AnsiLength(std::string_view(value).substr(at, size));
        if (bytes + ansi > limit) break;
        bytes += ansi;
        at += size;
    }
    return value.substr(0, at);
}

}  // namespace

std::optional<vb::VbError> LastWriteError() { return LastError(); }

void SetWarningHandler(std::function<void(const std::string& message)> handler) {
    std::lock_guard lock(Mutex());
    Handler() = std::move(handler);
}

std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& def, std::size_t maxBytes) {
    auto doc = Load(file);
    const std::string* found = doc ? doc->Value(section, key) : nullptr;
    // The default loses its trailing blanks, as with the original functions.
    std::string value = found ? *found : def.substr(0, def.find_last_not_of(" \t") + 1);
    if (found && value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    // Cheap test first: a value cannot take more CP932 bytes than UTF-8 bytes.
    if (value.size() > maxBytes && text::AnsiLength(value) > maxBytes) {
        Warn("ini の値が " + std::to_string(maxBytes) + " バイトを超えるため切り詰めました。" +
             Where(file, section, key));
        value = CutToAnsiBytes(value, maxBytes);
    }
    return value;
}

std::int32_t GetInt(const std::string& file, const std::string& section, const std::string& key, std::int32_t def) {
    std::string value = GetString(file, section, key, "");
    if (value.empty()) return def;
    std::size_t i = 0;
    bool negative = value[0] == '-';
    if (value[0] == '-' || value[0] == '+') ++i;
    std::uint32_t n = 0;  // wraps at 32 bits, as the original's conversion does
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) n = n * 10 + static_cast<std::uint32_t>(value[i] - '0');
    return static_cast<std::int32_t>(negative ? 0u - n : n);
}

std::vector<std::string> GetSection(const std::string& file, const std::string& section) {
    auto doc = Load(file);
    if (!doc) return {};
    auto lines = doc->SectionLines(section);
    std::size_t bytes = 1;  // the closing NUL of the original's buffer
    for (const auto& l : lines) bytes += l.size() + 1;
    if (bytes > MaxSectionBytes) {
        bytes = 1;
        for (const auto& l : lines) bytes += text::AnsiLength(l) + 1;
        if (bytes > MaxSectionBytes)
            Warn("ini のセクションが " + std::to_string(MaxSectionBytes) + " 文字を超えています（" +
                 std::to_string(bytes) + " 文字、切り詰めずに読みました）。" + Where(file, section));
    }
    return lines;
}

bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
    if (BreaksLines(section) || BreaksLines(key) || BreaksLines(value)) {
        Warn("改行を含むため ini ファイルに書き込みませんでした。" + Where(file, section, key));
        return false;
    }
    return Modify(file, Where(file, section, key), true,
                  [&](IniDocument& doc) { return doc.SetValue(section, key, value); });
}

bool WriteSection(const std::string& file, const std::string& section, const std::vector<std::string>& lines) {
    if (BreaksLines(section) || std::any_of(lines.begin(), lines.end(), BreaksLines)) {
        Warn("改行を含むため ini ファイルに書き込みませんでした。" + Where(file, section));
        return false;
    }
    return Modify(file, Where(file, section), true, [&](IniDocument& doc) { return doc.ReplaceSection(section, lines); });
}

bool DeleteKey(const std::string& file, const std::string& section, const std::string& key) {
    return Modify(file, Where(file, section, key), false, [&](IniDocument& doc) { return doc.DeleteKey(section, key); });
}

bool DeleteSection(const std::string& file, const std::string& section) {
    return Modify(file, Where(file, section), false, [&](IniDocument& doc) { return doc.DeleteSection(section); });
}

}  // namespace profile
