#include "platform/fs/PathNames.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "platform/text/Cp932.h"

namespace fsys {

std::string NameFromDisk(std::string_view raw) {
    if (text::IsValidUtf8(raw)) return std::string(raw);
    std::string decoded = text::FromCp932(raw);
    // The bytes the code page leaves without a character stay escaped in a name, as a name shows
    // them best.
    if (text::ToCp932(decoded) == raw && !text::HoldsBytesWithoutCharacter(decoded)) return decoded;
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    std::size_t i = 0;
    while (i < raw.size()) {
        // The longest valid UTF-8 sequence at i, else one stray byte.
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(raw[i]);
        const std::size_t want = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (want > 0 && i + want <= raw.size() && text::IsValidUtf8(raw.substr(i, want))) n = want;
        if (want == 0 || n != want) {
            out += "\\x";
            out += hex[lead >> 4];
            out += hex[lead & 15];
        } else {
            out.append(raw.substr(i, n));
        }
        i += n;
    }
    return out;
}

namespace {

using detail::Join;

bool Lstat(const std::string& path, struct stat& st) { return ::lstat(path.c_str(), &st) == 0; }

// The bytes a name read by NameFromDisk stands for: "\xHH" with HH from 80 to FF is one byte.
std::string UnescapedName(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto hexAt = [&](std::size_t k) { return std::isxdigit(static_cast<unsigned char>(name[k])) != 0; };
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' && hexAt(i + 2) && hexAt(i + 3)) {
            const int value = std::stoi(name.substr(i + 2, 2), nullptr, 16);
            if (value >= 0x80) {
                out += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        out += name[i];
    }
    return out;
}

// The path of `name` in `folder` as it exists on disk (see NativePath); `below` tells whether
// every name before it exists, and turns false when this one does not. `missing` is a path the
// caller has just found missing, which is not looked up again.
std::string NativeName(const std::string& folder, const std::string& name, bool& below,
                       const std::string& missing = {}) {
    struct stat st;
    std::string candidate = Join(folder, name);
    if (below && candidate != missing && Lstat(candidate, st)) return candidate;
    const std::string cp932 = text::ToCp932(name);
    if (below && cp932 != name && Lstat(Join(folder, cp932), st)) return Join(folder, cp932);
    const std::string bytes = UnescapedName(name);
    if (bytes != name) candidate = Join(folder, bytes);
    // The name as written was looked up above.
    below = below && bytes != name && Lstat(candidate, st);
    return candidate;
}

}  // namespace

namespace detail {

// NativePath of a path that lstat has not found as written.
std::string NativePathOfMissing(const std::string& path) {
    struct stat st;
    bool below = true;  // every name so far exists, so the next one may exist in another form
    // A path that does not exist mostly names a file about to be made in a folder that exists.
    const std::size_t last = path.find_last_of('/');
    if (last != std::string::npos && last > 0 && last + 1 < path.size() && Lstat(path.substr(0, last), st))
        return NativeName(path.substr(0, last), path.substr(last + 1), below, path);
    std::string out = path[0] == '/' ? "/" : "";
    std::size_t i = out.size();
    while (i <= path.size()) {
        std::size_t j = std::min(path.find('/', i), path.size());
        std::string name = path.substr(i, j - i);
        if (!name.empty()) out = NativeName(out, name, below);
        i = j + 1;
    }
    if (path.size() > 1 && path.back() == '/') out += '/';
    return out;
}


}  // namespace detail

std::string NativePath(const std::string& path) {
    struct stat st;
    if (path.empty() || Lstat(path, st)) return path;
    return detail::NativePathOfMissing(path);
}

bool IsLink(const std::string& path) {
    struct stat st;
    return !path.empty() && Lstat(NativePath(path), st) && S_ISLNK(st.st_mode);
}

}  // namespace fsys
