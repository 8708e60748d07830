#include "platform/fs/FolderWalk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/fs/FileSystem.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Strings.h"

namespace fsys {

namespace {

enum class Kind { File, Folder, Link };

std::vector<FolderEntry> List(const std::string& folder, Kind kind) {
    std::string native = NativePath(folder);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(native.c_str()), ::closedir);
    if (!dir) RaiseError((errno == EACCES || errno == EPERM) ? err::PermissionDenied : err::PathNotFound);
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::string nativePrefix = native.empty() || native.back() == '/' ? native : native + "/";
    std::vector<FolderEntry> entries;
    while (const dirent* d = ::readdir(dir.get())) {
        std::string raw = d->d_name;
        if (raw == "." || raw == "..") continue;
        struct stat st;
        if (::lstat((nativePrefix + raw).c_str(), &st) != 0) continue;  // vanished since listed
        const bool wanted = kind == Kind::Folder ? S_ISDIR(st.st_mode)
                            : kind == Kind::Link ? S_ISLNK(st.st_mode)
                                                 : S_ISREG(st.st_mode);
        if (!wanted) continue;  // devices, pipes and the other kinds
        FolderEntry e;
        e.name = NameFromDisk(raw);
        e.path = prefix + e.name;
        if (kind == Kind::File) e.size = static_cast<std::uintmax_t>(st.st_size);
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return CompareNames(a.name, b.name) < 0; });
    return entries;
}

}  // namespace

int CompareNames(const std::string& a, const std::string& b) {
    int byText = vb::StrComp(a, b, vb::vbTextCompare);
    if (byText != 0) return byText;
    int byBytes = a.compare(b);
    return byBytes < 0 ? -1 : byBytes > 0 ? 1 : 0;
}

std::vector<FolderEntry> Files(const std::string& folder) { return List(folder, Kind::File); }

std::vector<FolderEntry> SubFolders(const std::string& folder) { return List(folder, Kind::Folder); }

std::vector<FolderEntry> Links(const std::string& folder) { return List(folder, Kind::Link); }

bool WalkFolders(const std::string& root, const std::function<bool(const std::string& folder)>& visit) {
    if (!visit(root)) return false;
    for (const auto& sub : SubFolders(root))
        if (!WalkFolders(sub.path, visit)) return false;
    return true;
}

}  // namespace fsys
