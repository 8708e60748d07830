#include "platform/fs/WriteFence.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/fs/FileErrors.h"
#include "platform/fs/PathNames.h"
#include "platform/vb/VbError.h"

namespace fsys {

namespace {

// The system's own limit on the links it follows in one path, past which it answers ELOOP.
constexpr int kMostLinks = 40;

// How far a path has been followed: `at` holds no link; past a missing name the rest is appended
// as written, and `existing` is where the path last existed. `broken` is the link it could not be
// followed through.
struct Walk {
    std::string at = "/";
    bool missing = false;
    BrokenLink broken;
    std::string existing = "/";
};

using detail::Join;
using detail::ParentOf;

bool Inside(const std::string& path, const std::string& root) {
    return path == root || (path.starts_with(root) && (root == "/" || path[root.size()] == '/'));
}

std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char buffer[PATH_MAX];
    const std::string here = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
    return path.empty() ? here : Join(here, path);
}

std::string ReadLink(const std::string& path) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// Pushes the names of a path so that the first is taken first.
void PushNames(std::vector<std::string>& pending, const std::string& path) {
    std::size_t end = path.size();
    while (end > 0) {
        const auto slash = path.find_last_of('/', end - 1);
        const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
        if (end > begin) pending.push_back(path.substr(begin, end - begin));
        if (slash == std::string::npos) break;
        end = slash;
    }
}

// Follows the names of `relative` from where `walk` stands, as the system resolves a path.
void Follow(Walk& walk, const std::string& relative) {
    // Marks where the names of a link's target end in `pending`.
    static const std::string kLinkEnd(1, '\0');
    std::vector<std::string> pending;
    PushNames(pending, relative);
    std::vector<std::string> links;  // the links whose targets are being followed, outermost first
    std::string lastLink;            // the outermost link followed last, its target's names taken
    int followed = 0;
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        if (name == kLinkEnd) {
            if (links.size() == 1) lastLink = links.front();
            links.pop_back();
            continue;
        }
        if (name == ".") continue;
        if (name == "..") {
            walk.at = ParentOf(walk.at);
            if (!walk.missing) walk.existing = walk.at;
            continue;
        }
        const std::string next = Join(walk.at, name);
        struct stat st;
        if (!walk.missing && ::lstat(next.c_str(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) {
                const std::string target = ReadLink(next);
                if (++followed <= kMostLinks && !target.empty()) {
                    links.push_back(next);
                    pending.push_back(kLinkEnd);
                    PushNames(pending, target);
                    if (target[0] == '/') walk.at = "/";
                    continue;
                }
                // A loop of links leads nowhere.
                if (walk.broken.link.empty()) walk.broken.link = links.empty() ? next : links.front();
                walk.missing = true;
            }
        } else if (!walk.missing) {
            walk.missing = true;
            // A name past the system's limit, or the path as followed past it: the path was made
            // too long by the link it leads through, whose target may well exist.
            if (errno == ENAMETOOLONG && walk.broken.link.empty()) {
                walk.broken = {links.empty() ? lastLink : links.front(), true};
            } else if (!links.empty() && walk.broken.link.empty()) {
                walk.broken.link = links.front();
            }
        }
        walk.at = next;
        if (!walk.missing) walk.existing = next;
    }
}

// A name that may exist on disk in another form (CP932, "\xHH"); a name of ASCII letters has no
// other.
bool HasOtherForms(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; }) || HoldsNamesFromBytes(name);
}

Walk FolderWalk(const std::string& folder) {
    Walk walk;
    Follow(walk, NativePath(Absolute(folder)));
    return walk;
}

// The walks to the folder that holds the path's last name, and to the path itself. Nothing is
// kept: a link may change between two writes.
std::pair<Walk, Walk> WalkTo(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.find_last_of('/');
    if (slash == std::string::npos) return {FolderWalk("."), FolderWalk(trimmed)};
    const std::string folder = slash == 0 ? "/" : trimmed.substr(0, slash);
    const std::string name = trimmed.substr(slash + 1);
    const Walk walk = FolderWalk(folder);
    Walk last = walk;
    if (walk.missing) {
        last.at = Join(walk.at, name);
        return {walk, last};
    }
    Follow(last, name);
    // A name that exists only in another form on disk is met in that form.
    if (last.missing && last.broken.link.empty() && HasOtherForms(name)) {
        const std::string asWritten = Join(walk.at, name);
        const std::string native = NativePath(asWritten);
        if (native != asWritten) {
            last = walk;
            Follow(last, native.substr(native.find_last_of('/') + 1));
        }
    }
    return {walk, last};
}

// The identity of a file or folder: its device and file number.
struct FileId {
    dev_t dev;
    ino_t ino;
    bool operator==(const FileId&) const = default;
};
struct FileIdHash {
    std::size_t operator()(const FileId& id) const noexcept {
        return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(id.ino) * 1000003u ^ static_cast<std::uint64_t>(id.dev));
    }
};

// What a write is judged by: the type, identity, link count and mount of a name.
constexpr unsigned kLooks = STATX_TYPE | STATX_INO | STATX_NLINK | STATX_MNT_ID;

SystemAnswers answers;

// statx, answered as the system at hand answers it: a mount it does not name is mount 0.
bool LookAt(int folder, const char* path, int flags, struct statx& look) {
    if (::statx(folder, path, flags, kLooks, &look) != 0) return false;
    if (!answers.mountOfName) {
        look.stx_mask &= ~STATX_MNT_ID;
        look.stx_attributes_mask &= ~static_cast<std::uint64_t>(STATX_ATTR_MOUNT_ROOT);
    }
    if (!(look.stx_mask & STATX_MNT_ID)) look.stx_mnt_id = 0;
    if (!(look.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)) look.stx_attributes &= ~static_cast<std::uint64_t>(STATX_ATTR_MOUNT_ROOT);
    return true;
}

bool Look(const std::string& path, int flags, struct statx& look) { return LookAt(AT_FDCWD, path.c_str(), flags, look); }

FileId IdOf(const struct statx& look) { return {makedev(look.stx_dev_major, look.stx_dev_minor), look.stx_ino}; }

// A text of /proc/self/mountinfo: a space, tab, newline or backslash written as "\ooo".
std::string FromMountInfo(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// A place in a file system, whichever mount shows it: the device and the path below the file
// system's own root.
struct Place {
    dev_t dev = 0;
    std::string path;
};

// A mount: the folder `root` of the file system on `dev`, shown at `point`.
struct Mount {
    std::uint64_t id = 0;
    dev_t dev = 0;
    std::string root;
    std::string point;
};

// The mounts of this process as /proc/self/mountinfo tells them. The table is read again only when
// the system says it changed (the open file polled without waiting): the mounts as they stand, for
// one system call per write.
class MountTable {
public:
    MountTable() {
        // A child process (a fork) may stand in another set of mounts: it opens its own table.
        ::pthread_atfork(nullptr, nullptr, [] { Instance().Forget(); });
    }
    static MountTable& Instance() {
        static MountTable table;
        return table;
    }
    void Refresh() {
        pollfd changed{fd_, POLLPRI, 0};
        if (fd_ < 0 || (::poll(&changed, 1, 0) > 0 && (changed.revents & (POLLPRI | POLLERR)) != 0)) Read();
    }
    const std::vector<Mount>& Mounts() const { return mounts_; }
    // The deepest mount point that holds `path`.
    std::string PointHolding(const std::string& path) const {
        std::string best;
        for (const Mount& mount : mounts_)
            if (Inside(path, mount.point) && mount.point.size() > best.size()) best = mount.point;
        return best;
    }
    // Where the folder open as `fd` on mount `id` stands, from the path the system gives for the
    // descriptor (read in the process's folder of descriptors, held open: one name to look up).
    std::optional<Place> PlaceOfOpen(int fd, std::uint64_t id) {
        if (!answers.descriptorPaths) return std::nullopt;
        if (descriptors_ < 0) descriptors_ = ::open("/proc/self/fd", O_PATH | O_DIRECTORY | O_CLOEXEC);
        char name[16], at[PATH_MAX];
        std::snprintf(name, sizeof name, "%d", fd);
        const ssize_t n = ::readlinkat(descriptors_, name, at, sizeof at);
        if (n <= 0 || at[0] != '/') return std::nullopt;
        return PlaceOf(std::string(at, static_cast<std::size_t>(n)), id);
    }

private:
    // Where the folder at `at`, a path as the system gives it for a folder of mount `id`, stands.
    std::optional<Place> PlaceOf(const std::string& at, std::uint64_t id) {
        for (int pass = 0; pass < 2; ++pass) {
            for (const Mount& mount : mounts_)
                if (mount.id == id && Inside(at, mount.point)) {
                    const std::size_t below = mount.point == "/" ? 1 : mount.point.size() + 1;
                    return Place{mount.dev, at.size() <= mount.point.size() ? mount.root : Join(mount.root, at.substr(below))};
                }
            if (pass == 0) Read();
        }
        return std::nullopt;
    }
    void Forget() {
        for (int* fd : {&fd_, &descriptors_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }
    void Read() {
        if (fd_ < 0) fd_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        mounts_.clear();
        if (fd_ < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return;
        std::string text;
        char buffer[1 << 14];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            Mount mount;
            std::string parent, device;
            unsigned major = 0, minor = 0;
            if (!(fields >> mount.id >> parent >> device >> mount.root >> mount.point) ||
                std::sscanf(device.c_str(), "%u:%u", &major, &minor) != 2)
                continue;
            mount.dev = makedev(major, minor);
            mount.root = FromMountInfo(mount.root);
            mount.point = FromMountInfo(mount.point);
            mounts_.push_back(std::move(mount));
        }
    }

    int fd_ = -1;
    int descriptors_ = -1;
    std::vector<Mount> mounts_;
};

// A folder a write is judged by: the path it was met at, its identity and its mount.
struct Met {
    std::string path;
    FileId id;
    std::uint64_t mount;
};

// A folder judged lately, held open: where it stands is read from its descriptor, without
// following its path again, and its names are looked up in it.
struct HeldFolder {
    FileId id{};
    std::uint64_t mount = 0;
    int fd = -1;
    std::uint64_t used = 0;
    ~HeldFolder() { LetGo(); }
    // A folder held open keeps its file system from being unmounted (a memory stick, a share).
    void LetGo() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// The folders judged last, a few: a write lands mostly in the folder the one before it landed in,
// or beside it, and a new folder is made from the one above it.
struct HeldFolders {
    std::array<HeldFolder, 4> folders;
    std::uint64_t uses = 0;
    void LetGo() {
        for (HeldFolder& folder : folders) folder.LetGo();
    }
};
thread_local HeldFolders held;

// The folder `met`, held open; nothing where it cannot be opened.
HeldFolder* HeldOpen(const Met& met) {
    HeldFolder* least = &held.folders[0];
    for (HeldFolder& folder : held.folders) {
        if (folder.fd >= 0 && folder.id == met.id && folder.mount == met.mount) {
            folder.used = ++held.uses;
            return &folder;
        }
        if (folder.used < least->used) least = &folder;
    }
    const int fd = ::open(met.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct statx look;
    if (!LookAt(fd, "", AT_EMPTY_PATH, look)) {
        ::close(fd);
        return nullptr;
    }
    least->LetGo();
    least->id = IdOf(look);
    least->mount = look.stx_mnt_id;
    least->fd = fd;
    least->used = ++held.uses;
    return least;
}

// Where the folder `met` stands now in its file system, whatever links and mounts lead to it. It is
// read anew for every write, the folder held open or not: a folder, or one above it, may have been
// renamed into the tree or mounted there since the last write (two system calls: the mount
// table's poll and the descriptor's path).
std::optional<Place> PlaceOfFolder(const Met& met, MountTable& table) {
    HeldFolder* folder = HeldOpen(met);
    // Mount 0: the system does not say which.
    if (!folder || folder->mount == 0) return std::nullopt;
    table.Refresh();
    return table.PlaceOfOpen(folder->fd, folder->mount);
}

// Counts the forks of this process: a child reads no notices meant for its parent.
std::atomic<unsigned> forks{0};
unsigned Forks() {
    static const bool counted = [] { return ::pthread_atfork(nullptr, nullptr, [] { ++forks; }) == 0; }();
    (void)counted;
    return forks.load();
}

// The files and folders of a fenced tree as they stand: listed by one walk, each folder watched
// before it is listed, and kept current from the system's notices of names made or moved in the
// watched folders (inotify). A name that goes is not told by identity: a file's name is looked at
// again when it is asked for. Each folder is kept as its folder and name, so that a folder renamed
// in the tree renames all below it; each file as its folder and name.
class TreeWatch {
public:
    TreeWatch(const std::string& path, const FileId& root, const std::function<void()>& turn) : forks(Forks()) {
        notices_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (notices_ < 0) {
            blind_ = "フォルダの変更の通知を受けられません";
            return;
        }
        // A file system mounted or unmounted in the tree tells no folder: the table's change does.
        mounts_ = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
        folders_.push_back({0, path, root});
        folderAt_[root] = 0;
        Take(0, turn);
    }
    ~TreeWatch() { StopWatching(); }
    TreeWatch(const TreeWatch&) = delete;
    TreeWatch& operator=(const TreeWatch&) = delete;

    // The forks counted when the watch was made: after a fork, the child makes its own.
    const unsigned forks;

    // Takes in the notices the system gave since the last call, looking only where they say.
    void CatchUp() {
        if (notices_ < 0 || lost_) return;
        pollfd changed{mounts_, POLLPRI, 0};
        if (mounts_ >= 0 && ::poll(&changed, 1, 0) > 0 && (changed.revents & (POLLPRI | POLLERR)) != 0) {
            lost_ = true;
            return;
        }
        // Folders told moved: out of the tree unless they are met arriving in it.
        std::unordered_set<std::uint32_t> moved, arrived;
        alignas(inotify_event) char buffer[1 << 16];
        for (ssize_t n; (n = ::read(notices_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + notice->len);
                if (notice->mask & IN_Q_OVERFLOW) {
                    lost_ = true;
                    return;
                }
                const auto watched = byWatch_.find(notice->wd);
                if (watched == byWatch_.end()) continue;
                const std::uint32_t folder = watched->second;
                if (notice->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                    if (folder == 0) {
                        blind_ = "フォルダそのものが移動または削除されました";
                        StopWatching();
                        return;
                    }
                    if (!(notice->mask & IN_MOVE_SELF)) Leave(folder);
                    else if (!arrived.erase(folder)) moved.insert(folder);
                } else if (notice->len > 0 && (notice->mask & (IN_CREATE | IN_MOVED_TO))) {
                    if (const auto came = Arrive(folder, notice->name)) {
                        moved.erase(*came);
                        arrived.insert(*came);
                    }
                }
                if (!blind_.empty()) return;
            }
        }
        for (const std::uint32_t folder : moved) Leave(folder);
    }
    // The notices were more than the system keeps (or the mounts changed): the tree is walked again.
    bool Lost() const { return lost_; }
    // Why the tree's changes cannot be followed; "" while they are.
    const std::string& Blind() const { return blind_; }
    void GiveUp(const std::string& why) {
        blind_ = why;
        StopWatching();
    }
    bool HoldsFolder(const FileId& id) const { return folderAt_.contains(id); }
    // The tree's name of the file `id` as it stands (one look per name kept); names that have gone
    // are forgotten.
    std::optional<std::string> NameOf(const FileId& id) {
        auto [at, end] = files_.equal_range(id);
        while (at != end) {
            const std::string name = Join(PathOf(at->second.folder), at->second.name);
            struct stat st;
            if (!folders_[at->second.folder].gone && ::lstat(name.c_str(), &st) == 0 && FileId{st.st_dev, st.st_ino} == id)
                return name;
            at = files_.erase(at);
        }
        return std::nullopt;
    }

private:
    struct Folder {
        std::uint32_t parent;
        std::string name;
        FileId id;
        int watch = -1;
        bool gone = false;
    };
    struct Name {
        std::uint32_t folder;
        std::string name;
    };

    std::string PathOf(std::uint32_t folder) const {
        std::vector<const std::string*> names;
        for (; folder != 0; folder = folders_[folder].parent) names.push_back(&folders_[folder].name);
        std::string path = folders_[0].name;
        for (auto name = names.rbegin(); name != names.rend(); ++name) path = Join(path, **name);
        return path;
    }
    void AddFile(const FileId& id, std::uint32_t folder, const std::string& name) {
        auto [at, end] = files_.equal_range(id);
        for (; at != end; ++at)
            if (at->second.folder == folder && at->second.name == name) return;
        files_.emplace(id, Name{folder, name});
    }
    // The folder `folder` and all below it: each watched, then listed.
    void Take(std::uint32_t folder, const std::function<void()>& turn) {
        std::vector<std::uint32_t> pending{folder};
        std::size_t entries = 0;
        while (!pending.empty()) {
            const std::uint32_t at = pending.back();
            pending.pop_back();
            const std::string path = PathOf(at);
            const bool room = answers.folderWatches < 0 || static_cast<int>(byWatch_.size()) < answers.folderWatches;
            const int watch = room ? ::inotify_add_watch(notices_, path.c_str(),
                                                         IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW)
                                   : (errno = ENOSPC, -1);
            if (watch < 0) {
                // Gone meanwhile: its folder's notice tells.
                if (errno == ENOENT || errno == ENOTDIR) continue;
                GiveUp(errno == ENOSPC ? "監視できるフォルダの数がシステムの上限に達し、フォルダの変更を追えません"
                                       : "フォルダ " + path + " の変更を追えません");
                return;
            }
            DIR* listing = ::opendir(path.c_str());
            if (!listing) continue;
            struct stat self;
            if (::fstat(::dirfd(listing), &self) != 0 || FileId{self.st_dev, self.st_ino} != folders_[at].id) {
                // Another folder came to the name between its look and its watch.
                ::closedir(listing);
                ::inotify_rm_watch(notices_, watch);
                lost_ = true;
                return;
            }
            folders_[at].watch = watch;
            byWatch_[watch] = at;
            while (const dirent* entry = ::readdir(listing)) {
                if (turn && ++entries % 256 == 0) turn();
                const std::string_view name = entry->d_name;
                if (entry->d_type == DT_LNK || name == "." || name == "..") continue;
                struct stat st;
                if (::fstatat(::dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
                const FileId id{st.st_dev, st.st_ino};
                if (S_ISREG(st.st_mode)) {
                    AddFile(id, at, std::string(name));
                } else if (S_ISDIR(st.st_mode) && !folderAt_.contains(id)) {
                    folderAt_[id] = static_cast<std::uint32_t>(folders_.size());
                    folders_.push_back({at, std::string(name), id});
                    pending.push_back(static_cast<std::uint32_t>(folders_.size() - 1));
                }
            }
            ::closedir(listing);
        }
    }
    // A name made in, or moved into, the folder `folder`: a file is kept; a folder of the tree
    // moved here is renamed, any other is walked. The folder of the tree that arrived, if any.
    std::optional<std::uint32_t> Arrive(std::uint32_t folder, const char* name) {
        if (folders_[folder].gone) return std::nullopt;
        struct stat st;
        if (::lstat(Join(PathOf(folder), name).c_str(), &st) != 0) return std::nullopt;
        const FileId id{st.st_dev, st.st_ino};
        if (S_ISREG(st.st_mode)) AddFile(id, folder, name);
        if (!S_ISDIR(st.st_mode)) return std::nullopt;
        if (const auto known = folderAt_.find(id); known != folderAt_.end()) {
            folders_[known->second].parent = folder;
            folders_[known->second].name = name;
            // Moved away between its folder's listing and its own watch: not listed yet.
            if (folders_[known->second].watch < 0) Take(known->second, {});
            return known->second;
        }
        folderAt_[id] = static_cast<std::uint32_t>(folders_.size());
        folders_.push_back({folder, name, id});
        Take(static_cast<std::uint32_t>(folders_.size() - 1), {});
        return std::nullopt;
    }
    // The folder `folder` and all below it have left the tree.
    void Leave(std::uint32_t folder) {
        const auto below = [&](std::uint32_t at) {
            for (; at != 0; at = folders_[at].parent)
                if (at == folder) return true;
            return false;
        };
        for (std::uint32_t at = 1; at < folders_.size(); ++at)
            if (!folders_[at].gone && below(at)) {
                Folder& left = folders_[at];
                left.gone = true;
                if (const auto known = folderAt_.find(left.id); known != folderAt_.end() && known->second == at) folderAt_.erase(known);
                if (left.watch >= 0) {
                    ::inotify_rm_watch(notices_, left.watch);
                    byWatch_.erase(left.watch);
                }
            }
    }
    void StopWatching() {
        for (int* fd : {&notices_, &mounts_}) {
            if (*fd >= 0) ::close(*fd);
            *fd = -1;
        }
    }

    int notices_ = -1;
    int mounts_ = -1;
    bool lost_ = false;
    std::string blind_;
    std::vector<Folder> folders_;
    std::unordered_map<int, std::uint32_t> byWatch_;
    std::unordered_map<FileId, std::uint32_t, FileIdHash> folderAt_;
    std::unordered_multimap<FileId, Name, FileIdHash> files_;
};

// What the watch of a tree answers: the tree's name of what was asked, or why it cannot tell.
struct Seen {
    std::optional<std::string> name;
    std::string blind;
};

// A fenced tree: where it stands and the identities of all its folders (the picture taken when
// the fence was raised, which spares a write into the tree the look at where its folder stands);
// and, from the first write that needs them, its files and folders as they stand (TreeWatch).
struct Tree {
    std::string path;
    FileId root{};
    std::unordered_set<FileId, FileIdHash> folders;
    // Where the tree stands in its file system, as a place no mount changes.
    std::optional<Place> home;
    mutable std::mutex watchLock;
    mutable std::unique_ptr<TreeWatch> watch;

    // The tree's name for `place` where the place is in the tree as it stands: below the tree's
    // own folder in its file system, or in a file system mounted inside the tree.
    std::optional<std::string> NameOf(const Place& place, const MountTable& table) const;
    // A folder of the tree when the fence was raised, or now.
    bool HoldsFolder(const FileId& id) const {
        if (folders.contains(id)) return true;
        const std::lock_guard hold(watchLock);
        return watch && watch->HoldsFolder(id);
    }
    // The tree's name of the file `id`, where it has one now.
    Seen FileAmong(const FileId& id, const std::function<void()>& turn) const {
        const auto hold = CaughtUp(turn);
        if (!watch->Blind().empty()) return {std::nullopt, watch->Blind()};
        return {watch->NameOf(id), {}};
    }
    // The first of `met` that is a folder of the tree, or below one, by identity: each folder up
    // to the root compared with the tree's folders as they stand.
    Seen FolderAmong(const std::vector<Met>& met, const std::function<void()>& turn) const;

private:
    // The watch, caught up with the notices given since the last look (returned with its lock
    // held); walked the first time, and again where the system lost count (twice at most).
    std::unique_lock<std::mutex> CaughtUp(const std::function<void()>& turn) const {
        for (int walks = 0;; ++walks) {
            std::unique_lock hold(watchLock);
            if (watch && watch->forks == Forks()) {
                watch->CatchUp();
                if (!watch->Lost()) return hold;
                if (walks > 1) {
                    watch->GiveUp("フォルダの変更が多すぎて追いきれません");
                    return hold;
                }
            }
            // Walked without the lock: the turn may bring another write here.
            hold.unlock();
            auto fresh = std::make_unique<TreeWatch>(path, root, turn);
            hold.lock();
            watch = std::move(fresh);
        }
    }
};

struct Fence {
    std::shared_ptr<const Tree> tree;
    std::string label;
};

// The fences standing: those of the steps, and the program's, one for each folder named, with
// what keeps the program's window alive while a tree is walked.
struct Fences {
    std::mutex lock;
    std::vector<Fence> standing;
    std::vector<Fence> program;
    std::function<void()> turn;
};

Fences& State() {
    static Fences state;
    return state;
}

std::function<void()> Turn() {
    Fences& state = State();
    const std::lock_guard hold(state.lock);
    return state.turn;
}

// Every folder below the tree's root, by identity, each listed once (links are not followed,
// mounts are entered). Only the folders are looked at, not each file; `turn` runs every few
// hundred entries.
void CollectFolders(Tree& tree, const std::function<void()>& turn) {
    std::vector<std::string> pending{tree.path};
    std::size_t entries = 0;
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        DIR* listing = ::opendir(folder.c_str());
        if (!listing) continue;
        while (const dirent* entry = ::readdir(listing)) {
            if (turn && ++entries % 256 == 0) turn();
            if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) continue;
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            struct stat st;
            if (::fstatat(::dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) continue;
            if (tree.folders.insert({st.st_dev, st.st_ino}).second) pending.push_back(Join(folder, std::string(name)));
        }
        ::closedir(listing);
    }
}

// `place` below `region`, which is shown at `shown`: its name there.
std::optional<std::string> Below(const Place& place, const Place& region, const std::string& shown) {
    if (place.dev != region.dev || !Inside(place.path, region.path)) return std::nullopt;
    const std::size_t skip = region.path == "/" ? 1 : region.path.size() + 1;
    return place.path.size() <= region.path.size() ? shown : Join(shown, place.path.substr(skip));
}

std::optional<std::string> Tree::NameOf(const Place& place, const MountTable& table) const {
    if (home)
        if (auto name = Below(place, *home, path)) return name;
    for (const Mount& mount : table.Mounts())
        if (Inside(mount.point, path))
            if (auto name = Below(place, {mount.dev, mount.root}, mount.point)) return name;
    return std::nullopt;
}

Seen Tree::FolderAmong(const std::vector<Met>& met, const std::function<void()>& turn) const {
    const auto hold = CaughtUp(turn);
    if (!watch->Blind().empty()) return {std::nullopt, watch->Blind()};
    for (const Met& folder : met) {
        int at = ::open(folder.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (at < 0) return {std::nullopt, "フォルダ " + folder.path + " を開けません"};
        // Up to the root, whose ".." is itself.
        for (FileId below{};;) {
            struct stat st;
            const bool looked = ::fstat(at, &st) == 0;
            const FileId id{st.st_dev, st.st_ino};
            if (looked && (folders.contains(id) || watch->HoldsFolder(id))) {
                ::close(at);
                return {folder.path, {}};
            }
            const int up = looked && !(id == below) ? ::openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC) : -1;
            ::close(at);
            if (looked && id == below) break;
            if (up < 0) return {std::nullopt, "フォルダ " + folder.path + " の上のフォルダを読めません"};
            below = id;
            at = up;
        }
    }
    return {};
}

// The tree at `path` with its folders: taken from a fence that stands on the same folder, else
// walked now.
std::shared_ptr<const Tree> TreeAt(const std::string& path, const std::function<void()>& turn) {
    auto tree = std::make_shared<Tree>();
    tree->path = WhereWriteLands(path);
    struct statx look;
    if (!Look(tree->path, 0, look) || !S_ISDIR(look.stx_mode)) return tree;
    tree->root = IdOf(look);
    {
        Fences& state = State();
        const std::lock_guard hold(state.lock);
        for (const auto* fences : {&state.program, &state.standing})
            for (const Fence& fence : *fences)
                if (fence.tree->root == tree->root && !fence.tree->folders.empty()) return fence.tree;
        tree->home = PlaceOfFolder({tree->path, tree->root, look.stx_mnt_id}, MountTable::Instance());
        held.LetGo();
    }
    tree->folders.insert(tree->root);
    CollectFolders(*tree, turn);
    return tree;
}

// What a write to `path` is judged by (FencedBy), looked at now: the folders it lands in and, where
// it lands on a file (no folder, no link), that file.
struct WriteTarget {
    std::vector<Met> folders;
    std::string file;
    struct statx fileLook {};
};

WriteTarget TargetOfWrite(const std::string& path) {
    std::string trimmed = path.empty() ? std::string(".") : path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::string folder = ParentOf(trimmed);
    const std::string name = trimmed.substr(trimmed.find_last_of('/') + 1);
    // Mostly a plain name in a folder that exists, or in a folder about to be made in one that
    // does: the system follows the folders' links itself.
    const auto plain = [](const std::string& n) { return n != "." && n != ".." && !n.empty() && !HasOtherForms(n); };
    // `n` in the folder `met`, looked up in it held open: where the folder stands is read from it.
    const auto lookIn = [](const Met& met, const std::string& n, struct statx& look) {
        const HeldFolder* at = HeldOpen(met);
        return at ? LookAt(at->fd, n.c_str(), AT_SYMLINK_NOFOLLOW, look)
                  : Look(Join(met.path, n), AT_SYMLINK_NOFOLLOW, look);
    };
    struct statx holder, named;
    if (name != "." && name != ".." && trimmed != "/") {
        const bool there = Look(folder, 0, holder);
        const int looked = errno;
        if (there) {
            if (S_ISDIR(holder.stx_mode)) {
                Met met{folder, IdOf(holder), holder.stx_mnt_id};
                if (lookIn(met, name, named)) {
                    if (S_ISDIR(named.stx_mode)) return {{std::move(met), {trimmed, IdOf(named), named.stx_mnt_id}}, {}, {}};
                    if (!S_ISLNK(named.stx_mode)) return {{std::move(met)}, trimmed, named};
                } else if (errno == ENOENT && plain(name)) {
                    return {{std::move(met)}, {}, {}};
                }
            }
        } else if (const std::string above = ParentOf(folder), missing = folder.substr(folder.find_last_of('/') + 1);
                   looked == ENOENT && plain(name) && plain(missing) && above != folder && Look(above, 0, holder) &&
                   S_ISDIR(holder.stx_mode)) {
            // A folder not made yet (and no link that leads nowhere) holds nothing: the write is
            // judged by the folder above it.
            Met met{above, IdOf(holder), holder.stx_mnt_id};
            if (!lookIn(met, missing, named) && errno == ENOENT) return {{std::move(met)}, {}, {}};
        }
    }
    const auto [holding, last] = WalkTo(trimmed);
    WriteTarget target;
    // The folder at `at`, or the folder that holds the file there.
    const auto meet = [&](const std::string& at) {
        struct statx look;
        if (!Look(at, 0, look)) return;
        const std::string met = S_ISDIR(look.stx_mode) ? at : ParentOf(at);
        if (met != at && !Look(met, 0, look)) return;
        target.folders.push_back({met, IdOf(look), look.stx_mnt_id});
    };
    meet(holding.missing ? holding.existing : holding.at);
    if (!last.missing) meet(last.at);
    if (last.missing && !holding.missing) meet(last.existing);
    if (!last.missing && Look(last.at, AT_SYMLINK_NOFOLLOW, target.fileLook) && !S_ISDIR(target.fileLook.stx_mode) &&
        !S_ISLNK(target.fileLook.stx_mode))
        target.file = last.at;
    return target;
}

// The deepest link on the way to `path` as it is written: the one a user placed there; "" when
// there is none.
std::string LinkLeadingTo(const std::string& path) {
    for (std::string at = path; at.size() > 1; at = ParentOf(at))
        if (IsLink(at)) return at;
    return {};
}

}  // namespace

std::string WhereWriteLands(const std::string& path) { return WalkTo(path).second.at; }

BrokenLink DanglingLinkOn(const std::string& path) { return WalkTo(path).second.broken; }

WriteFence::WriteFence(const std::string& tree, const std::string& label) {
    Fence fence{TreeAt(tree, Turn()), label};
    Fences& state = State();
    const std::lock_guard hold(state.lock);
    state.standing.push_back(std::move(fence));
}

WriteFence::~WriteFence() {
    Fences& state = State();
    const std::lock_guard hold(state.lock);
    state.standing.pop_back();
    if (state.standing.empty() && state.program.empty()) held.LetGo();
}

void FenceForProgram(const std::string& tree, const std::string& label, const std::function<void()>& turn) {
    Fences& state = State();
    if (tree.empty()) {
        const std::lock_guard hold(state.lock);
        state.program.clear();
        state.turn = nullptr;
        held.LetGo();
        return;
    }
    if (turn) {
        const std::lock_guard hold(state.lock);
        state.turn = turn;
    }
    Fence fence{TreeAt(tree, Turn()), label};
    const std::lock_guard hold(state.lock);
    const bool standing = std::any_of(state.program.begin(), state.program.end(),
                                      [&](const Fence& other) { return other.tree == fence.tree; });
    if (!standing) state.program.push_back(std::move(fence));
}

std::optional<FencedWrite> FencedBy(const std::string& path) {
    Fences& state = State();
    {
        const std::lock_guard hold(state.lock);
        if (state.standing.empty() && state.program.empty()) return std::nullopt;
    }
    const WriteTarget target = TargetOfWrite(path);
    const struct statx& file = target.fileLook;
    // A file that may be an old file under another name: it has other names, or it is a mount (of
    // an old file, under its one name), or the system does not say whether it is.
    const bool byIdentity = !target.file.empty() && S_ISREG(file.stx_mode) &&
                            (file.stx_nlink > 1 || (file.stx_attributes & STATX_ATTR_MOUNT_ROOT) ||
                             !(file.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT));
    std::shared_ptr<const Tree> tree;
    std::string label, mount;
    std::vector<Fence> fences;
    // The folders whose place the system does not tell.
    std::vector<Met> unplaced;
    {
        const std::lock_guard hold(state.lock);
        const auto first = [&](const std::function<bool(const Tree&)>& holds) {
            for (const auto* list : {&state.standing, &state.program})
                for (const Fence& fence : *list)
                    if (!tree && holds(*fence.tree)) tree = fence.tree, label = fence.label;
        };
        // The picture first: a folder of the tree as it stood when the fence was raised.
        first([&](const Tree& fenced) {
            return std::any_of(target.folders.begin(), target.folders.end(),
                               [&](const Met& folder) { return fenced.HoldsFolder(folder.id); });
        });
        MountTable& table = MountTable::Instance();
        if (!tree) {
            // Else where each folder stands now: made or made again since, hidden under a mount, ...
            for (const Met& folder : target.folders)
                if (const auto place = PlaceOfFolder(folder, table))
                    first([&](const Tree& fenced) { return fenced.NameOf(*place, table).has_value(); });
                else
                    unplaced.push_back(folder);
        }
        if (!tree && !target.file.empty() && (file.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0) {
            // A file that is a mount is the file it shows, named by the mount.
            table.Refresh();
            for (const Mount& shown : table.Mounts())
                if (shown.id == file.stx_mnt_id)
                    for (const auto* list : {&state.standing, &state.program})
                        for (const Fence& fence : *list)
                            if (const auto name = fence.tree->NameOf({shown.dev, shown.root}, table))
                                return FencedWrite{target.file, *name, fence.label, true, false, {}};
        }
        if (!tree && (byIdentity || !unplaced.empty())) {
            fences = state.standing;
            fences.insert(fences.end(), state.program.begin(), state.program.end());
        }
    }
    // Judged by identity against the tree as it stands, kept from the system's notices. What
    // cannot be judged is refused.
    const auto turn = fences.empty() ? std::function<void()>() : Turn();
    const auto unseen = [&](const std::string& label, const std::string& why) {
        return FencedWrite{path, {}, label, false, false, "書き込む先が" + label + "の外にあることを確かめられません（" + why + "）。"};
    };
    for (const Fence& fence : unplaced.empty() ? std::vector<Fence>() : fences) {
        const Seen seen = fence.tree->FolderAmong(unplaced, turn);
        if (!seen.blind.empty()) return unseen(fence.label, seen.blind);
        if (seen.name) {
            tree = fence.tree;
            label = fence.label;
            break;
        }
    }
    if (!tree) {
        // A file of the new installation that is another name of an old file: written in place
        // (appended, opened by the engine), it would change the old file. With one name, it is
        // an old file mounted on its name.
        for (const Fence& fence : byIdentity ? fences : std::vector<Fence>()) {
            const Seen seen = fence.tree->FileAmong(IdOf(file), turn);
            if (!seen.blind.empty()) return unseen(fence.label, seen.blind);
            if (seen.name) return FencedWrite{path, *seen.name, fence.label, file.stx_nlink == 1, file.stx_nlink > 1, {}};
        }
        return std::nullopt;
    }
    const std::string landing = WhereWriteLands(path);
    if (!Inside(landing, tree->path)) {
        const std::lock_guard hold(state.lock);
        MountTable& table = MountTable::Instance();
        table.Refresh();
        mount = table.PointHolding(landing);
    }
    FencedWrite fenced{LinkLeadingTo(path), landing, label, false, false, {}};
    if (fenced.link.empty()) {
        // Reached with no link: inside the tree as it stands, or through a second mount of it.
        fenced.mounted = !mount.empty() && !Inside(tree->path, mount);
        fenced.link = fenced.mounted ? mount : path;
    }
    return fenced;
}

void RequireUnfenced(const std::string& path) {
    const auto fenced = FencedBy(path);
    if (!fenced) return;
    const bool linked =
        fenced->unseen.empty() && !fenced->mounted && !fenced->sameFile && (fenced->link != path || IsLink(path));
    struct stat st;
    const bool mountedFolder = fenced->mounted && ::stat(fenced->link.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    const std::string where = !fenced->unseen.empty() ? fenced->unseen
                              : fenced->sameFile ? fenced->label + "の " + fenced->landing + " と同じファイル（ハードリンク）です。"
                              : mountedFolder  ? fenced->link + " には" + fenced->label + "のフォルダがマウントされています。"
                              : fenced->mounted
                                  ? fenced->link + " には" + fenced->label + "のファイル " + fenced->landing + " がマウントされています。"
                              : linked ? fenced->link + " は" + fenced->label + "の " + fenced->landing + " を指すリンクです。"
                                       : fenced->label + "の中にあります。";
    vb::Raise(err::PermissionDenied, "FileSystem",
              "書き込みできません。" + (fenced->link == path && linked ? std::string() : "(" + path + ") ") + where +
                  fenced->label + "には書き込みません。");
}

void SetSystemAnswers(const SystemAnswers& narrowed) {
    answers = narrowed;
    // What was read under other answers is read again.
    held.LetGo();
}

}  // namespace fsys
