#include "platform/fs/FolderWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <numeric>

#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Strings.h"

namespace fsys {

namespace {

enum Kind : unsigned { File = 1, Folder = 2, Link = 4, Special = 8 };

// Entries between two reports to a listing's caller: a millisecond's work or so.
constexpr std::size_t kEntriesPerReport = 256;

// Reads the folder once and hands each entry of the kinds asked for to the list `into` names for
// its type; with `named`, only those of that name without regard to case, which spares the look at
// every other entry (a folder may hold thousands).
template <class Into>
void Read(const std::string& folder, unsigned kinds, const std::string* named, Into into,
          const std::function<void()>& reading = {}) {
    std::string native = NativePath(folder);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(native.c_str()), ::closedir);
    if (!dir && (errno == EACCES || errno == EPERM)) RaiseError(err::PermissionDenied, folder);
    if (!dir) RaiseMissingPath(folder);
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::size_t read = 0;
    while (const dirent* d = ::readdir(dir.get())) {
        if (reading && ++read % kEntriesPerReport == 0) reading();
        std::string raw = d->d_name;
        if (raw == "." || raw == "..") continue;
        std::string name = NameFromDisk(raw);
        if (named && vb::StrComp(name, *named, vb::vbTextCompare) != 0) continue;
        // The listing tells most entries' kind: only a file's size, or a kind the file system
        // does not tell, needs a look at the entry itself.
        mode_t type = d->d_type == DT_UNKNOWN ? 0 : DTTOIF(d->d_type);
        struct stat st{};
        const bool sized = type == 0 || (S_ISREG(type) && (kinds & Kind::File));
        if (sized) {
            // By the listing's own descriptor: the folder's path is not walked again per entry.
            if (::fstatat(::dirfd(dir.get()), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // vanished since listed
            type = st.st_mode & S_IFMT;
        }
        const bool special = !S_ISDIR(type) && !S_ISREG(type) && !S_ISLNK(type);
        const bool wanted = ((kinds & Kind::Folder) && S_ISDIR(type)) || ((kinds & Kind::File) && S_ISREG(type)) ||
                            ((kinds & Kind::Link) && S_ISLNK(type)) || ((kinds & Kind::Special) && special);
        if (!wanted) continue;
        FolderEntry e;
        e.name = std::move(name);
        e.path = prefix + e.name;
        if (S_ISREG(type)) e.size = static_cast<std::uintmax_t>(st.st_size);
        into(type).push_back(std::move(e));
    }
}

// The entries of the kinds asked for, in one list.
std::vector<FolderEntry> List(const std::string& folder, unsigned kinds, const std::string* named = nullptr) {
    std::vector<FolderEntry> entries;
    Read(folder, kinds, named, [&](mode_t) -> std::vector<FolderEntry>& { return entries; });
    SortByName(entries);
    return entries;
}

}  // namespace

// Each name is folded once rather than at every comparison: a folder may hold tens of thousands.
void SortByName(std::vector<FolderEntry>& entries) {
    std::vector<std::string> folded;
    folded.reserve(entries.size());
    for (const auto& e : entries) folded.push_back(vb::LCase(e.name));
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int byText = folded[a].compare(folded[b]);
        return byText != 0 ? byText < 0 : entries[a].name < entries[b].name;
    });
    std::vector<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : order) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}


std::vector<FolderEntry> Files(const std::string& folder) { return List(folder, Kind::File); }

std::vector<FolderEntry> SubFolders(const std::string& folder) { return List(folder, Kind::Folder); }

std::vector<FolderEntry> Links(const std::string& folder) { return List(folder, Kind::Link); }

FolderListing ListFolder(const std::string& folder, const std::function<void(std::size_t)>& reading) {
    FolderListing listing;
    Read(
        folder, Kind::File | Kind::Folder | Kind::Link | Kind::Special, nullptr,
        [&](mode_t type) -> std::vector<FolderEntry>& {
            return S_ISREG(type)   ? listing.files
                   : S_ISDIR(type) ? listing.subFolders
                   : S_ISLNK(type) ? listing.links
                                   : listing.specials;
        },
        reading ? std::function<void()>([&] { reading(listing.files.size()); }) : std::function<void()>());
    for (auto* entries : {&listing.files, &listing.subFolders, &listing.links, &listing.specials})
        SortByName(*entries);
    return listing;
}

std::vector<FolderEntry> EntriesNamed(const std::string& folder, const std::string& name) {
    return List(folder, Kind::File | Kind::Folder | Kind::Link, &name);
}

bool WalkFolders(const std::string& root, const std::function<bool(const std::string& folder)>& visit) {
    if (!visit(root)) return false;
    for (const auto& sub : SubFolders(root))
        if (!WalkFolders(sub.path, visit)) return false;
    return true;
}

}  // namespace fsys
