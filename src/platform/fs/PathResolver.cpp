#include "platform/fs/PathResolver.h"

#include <sys/stat.h>

#include <cctype>

#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"
#include "platform/fs/FolderWalk.h"
#include "platform/vb/Strings.h"

namespace fsys {

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(NativePath(path).c_str(), &st) == 0;
}

// The existing entry of `folder` whose name equals `name` without regard to case, or "": the first
// match in listing order; unless `anyKind`, one that is no link before a link, so that a folder and
// a link to elsewhere under one name in two cases keep the folder.
std::string FindNoCase(const std::string& folder, const std::string& name, bool anyKind) {
    std::string link;
    for (const auto& match : EntriesNamed(folder, name)) {
        if (anyKind || !IsLink(match.path)) return match.name;
        if (link.empty()) link = match.name;
    }
    return link;
}

// The next "/" or "\" from `from` on (the end when there is none); a "\" that begins a byte
// written as "\xHH" by the folder listing belongs to its name.
std::size_t NextSeparator(const std::string& relative, std::size_t from) {
    for (std::size_t k = from; k < relative.size(); ++k) {
        if (relative[k] == '/') return k;
        if (relative[k] != '\\') continue;
        const bool escapedByte = k + 3 < relative.size() && relative[k + 1] == 'x' &&
                                 std::isxdigit(static_cast<unsigned char>(relative[k + 2])) &&
                                 std::isxdigit(static_cast<unsigned char>(relative[k + 3])) &&
                                 std::string("89ABCDEFabcdef").find(relative[k + 2]) != std::string::npos;
        if (!escapedByte) return k;
    }
    return relative.size();
}

}  // namespace

std::string ResolveUnder(const std::string& base, const std::string& relative, bool file) {
    std::string out = base;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    bool exists = FolderExists(out);
    std::size_t i = 0;
    while (i <= relative.size()) {
        std::size_t j = NextSeparator(relative, i);
        std::string name = relative.substr(i, j - i);
        i = j + 1;
        if (name.empty() || name == ".") continue;
        std::string folder = out;
        out = out == "/" ? "/" + name : out + "/" + name;
        if (!exists || Exists(out)) continue;
        // A name without letters has no other case: the listing could only find it as written.
        // Below a link that leads nowhere (or to a file) nothing is listed: the names stay as
        // written, and a write there names the link.
        const bool anyKind = file && j >= relative.size();
        std::string other;
        if (vb::LCase(name) != vb::UCase(name)) {
            if (!FolderExists(folder)) {
                exists = false;
                continue;
            }
            other = FindNoCase(folder, name, anyKind);
        }
        if (other.empty()) {
            exists = false;
        } else {
            out = folder == "/" ? "/" + other : folder + "/" + other;
        }
    }
    return out;
}

}  // namespace fsys
