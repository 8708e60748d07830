#include "platform/fs/WriteFence.h"

#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"
#include "platform/vb/VbError.h"

namespace fsys {

namespace {

// The system's own limit on the links it follows in one path, past which it answers ELOOP.
constexpr int kMostLinks = 40;

// How far a path has been followed: `at` holds no link; past a missing name the rest is appended
// as written, and `existing` is where the path last existed.
struct Walk {
    std::string at = "/";
    bool missing = false;
    std::string dangling;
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
    int followed = 0;
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        if (name == kLinkEnd) {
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
                if (walk.dangling.empty()) walk.dangling = links.empty() ? next : links.front();
                walk.missing = true;
            }
        } else if (!walk.missing) {
            walk.missing = true;
            if (!links.empty() && walk.dangling.empty()) walk.dangling = links.front();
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
    if (last.missing && last.dangling.empty() && HasOtherForms(name)) {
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

// A fenced tree: where it stands and the identities of all its folders; its files that have other
// names (hard links), looked for only once a write meets a file with more than one name.
struct Tree {
    std::string path;
    FileId root{};
    std::unordered_set<FileId, FileIdHash> folders;
    mutable std::once_flag linkedOnce;
    mutable std::unordered_map<FileId, std::string, FileIdHash> linked;

    // The path in the tree of the file `id`, where it is one of the tree's files with other names.
    std::optional<std::string> LinkedFile(const FileId& id) const;
};

struct Fence {
    std::shared_ptr<const Tree> tree;
    std::string label;
};

// The fences standing: those of the steps, and the program's, one for each folder named.
struct Fences {
    std::mutex lock;
    std::vector<Fence> standing;
    std::vector<Fence> program;
};

Fences& State() {
    static Fences state;
    return state;
}

// Walks the tree below `root`, each folder once (links are not followed, mounts are entered):
// `look` gets each entry's path and identity, files only where `files` asks for them. `turn` runs
// every few hundred folders.
void WalkTree(const std::string& root, bool files, const std::function<void(const std::string&, const struct stat&)>& look,
              const std::function<void()>& turn) {
    std::vector<std::string> pending{root};
    std::unordered_set<FileId, FileIdHash> seen;
    std::size_t walked = 0;
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        DIR* listing = ::opendir(folder.c_str());
        if (!listing) continue;
        while (const dirent* entry = ::readdir(listing)) {
            if (entry->d_type == DT_LNK || (!files && entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)) continue;
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..") continue;
            struct stat st;
            if (::fstatat(::dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            const bool folderEntry = S_ISDIR(st.st_mode);
            if (!folderEntry && !files) continue;
            std::string at = Join(folder, std::string(name));
            look(at, st);
            if (folderEntry && seen.insert({st.st_dev, st.st_ino}).second) pending.push_back(std::move(at));
        }
        ::closedir(listing);
        if (turn && ++walked % 256 == 0) turn();
    }
}

// Every folder below the tree's root, by identity. Only the folders are looked at, not each file.
void CollectFolders(Tree& tree, const std::function<void()>& turn) {
    WalkTree(
        tree.path, false, [&](const std::string&, const struct stat& st) { tree.folders.insert({st.st_dev, st.st_ino}); },
        turn);
}

std::optional<std::string> Tree::LinkedFile(const FileId& id) const {
    std::call_once(linkedOnce, [this] {
        WalkTree(
            path, true,
            [this](const std::string& at, const struct stat& st) {
                if (S_ISREG(st.st_mode) && st.st_nlink > 1) linked.try_emplace(FileId{st.st_dev, st.st_ino}, at);
            },
            {});
    });
    const auto found = linked.find(id);
    return found == linked.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// The tree at `path` with its folders: taken from a fence that stands on the same folder, else
// walked now.
std::shared_ptr<const Tree> TreeAt(const std::string& path, const std::function<void()>& turn) {
    auto tree = std::make_shared<Tree>();
    tree->path = WhereWriteLands(path);
    struct stat st;
    if (::stat(tree->path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return tree;
    tree->root = {st.st_dev, st.st_ino};
    {
        Fences& state = State();
        const std::lock_guard hold(state.lock);
        for (const auto* fences : {&state.program, &state.standing})
            for (const Fence& fence : *fences)
                if (fence.tree->root == tree->root && !fence.tree->folders.empty()) return fence.tree;
    }
    tree->folders.insert(tree->root);
    CollectFolders(*tree, turn);
    return tree;
}

// The identity of the folder at `path`, or of the folder that holds the file there.
std::optional<FileId> FolderIdentity(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    if (!S_ISDIR(st.st_mode) && ::stat(ParentOf(path).c_str(), &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

// What a write to `path` is judged by (FencedBy), looked at now: the folders it lands in and, where
// it lands on a file that has other names, that file.
struct WriteTarget {
    std::vector<FileId> folders;
    std::optional<FileId> linkedFile;
};

std::optional<FileId> LinkedFileId(const struct stat& st) {
    if (!S_ISREG(st.st_mode) || st.st_nlink < 2) return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

WriteTarget TargetOfWrite(const std::string& path) {
    std::string trimmed = path.empty() ? std::string(".") : path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::string folder = ParentOf(trimmed);
    const std::string name = trimmed.substr(trimmed.find_last_of('/') + 1);
    // Mostly a plain name in a folder that exists: the system follows the folder's links itself.
    struct stat holder, named;
    if (name != "." && name != ".." && trimmed != "/" && ::stat(folder.c_str(), &holder) == 0 &&
        S_ISDIR(holder.st_mode)) {
        const FileId held{holder.st_dev, holder.st_ino};
        if (::lstat(trimmed.c_str(), &named) == 0) {
            if (S_ISDIR(named.st_mode)) return {{held, {named.st_dev, named.st_ino}}, {}};
            if (!S_ISLNK(named.st_mode)) return {{held}, LinkedFileId(named)};
        } else if (errno == ENOENT && !HasOtherForms(name)) {
            return {{held}, {}};
        }
    }
    const auto [holding, last] = WalkTo(trimmed);
    std::vector<FileId> folders;
    if (const auto id = FolderIdentity(holding.missing ? holding.existing : holding.at)) folders.push_back(*id);
    if (!last.missing)
        if (const auto id = FolderIdentity(last.at)) folders.push_back(*id);
    if (last.missing && !holding.missing)
        if (const auto id = FolderIdentity(last.existing)) folders.push_back(*id);
    struct stat landed;
    if (!last.missing && ::stat(last.at.c_str(), &landed) == 0) return {std::move(folders), LinkedFileId(landed)};
    return {std::move(folders), {}};
}

// The deepest link on the way to `path` as it is written: the one a user placed there; "" when
// there is none.
std::string LinkLeadingTo(const std::string& path) {
    for (std::string at = path; at.size() > 1; at = ParentOf(at))
        if (IsLink(at)) return at;
    return {};
}

// A mount point as /proc/self/mountinfo writes it: a space, tab, newline or backslash as "\ooo".
std::string MountPointFromInfo(const std::string& field) {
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

// The deepest mount point that holds `landing`.
std::string MountHolding(const std::string& landing) {
    std::ifstream info("/proc/self/mountinfo");
    std::string line, best;
    while (std::getline(info, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        if (!(fields >> id >> parent >> device >> root >> point)) continue;
        point = MountPointFromInfo(point);
        if (Inside(landing, point) && point.size() > best.size()) best = point;
    }
    return best;
}

}  // namespace

std::string WhereWriteLands(const std::string& path) { return WalkTo(path).second.at; }

std::string DanglingLinkOn(const std::string& path) { return WalkTo(path).second.dangling; }

WriteFence::WriteFence(const std::string& tree, const std::string& label) {
    Fence fence{TreeAt(tree, {}), label};
    Fences& state = State();
    const std::lock_guard hold(state.lock);
    state.standing.push_back(std::move(fence));
}

WriteFence::~WriteFence() {
    Fences& state = State();
    const std::lock_guard hold(state.lock);
    state.standing.pop_back();
}

void FenceForProgram(const std::string& tree, const std::string& label, const std::function<void()>& turn) {
    Fences& state = State();
    if (tree.empty()) {
        const std::lock_guard hold(state.lock);
        state.program.clear();
        return;
    }
    Fence fence{TreeAt(tree, turn), label};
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
    const auto [folders, linkedFile] = TargetOfWrite(path);
    std::shared_ptr<const Tree> tree;
    std::string label;
    {
        const std::lock_guard hold(state.lock);
        const auto holds = [&](const Fence& fence) {
            return std::any_of(folders.begin(), folders.end(),
                               [&](const FileId& id) { return fence.tree->folders.contains(id); });
        };
        for (const Fence& fence : state.standing)
            if (!tree && holds(fence)) tree = fence.tree, label = fence.label;
        for (const Fence& fence : state.program)
            if (!tree && holds(fence)) tree = fence.tree, label = fence.label;
    }
    if (!tree && linkedFile) {
        // A file of the new installation that is another name of an old file: written in place
        // (appended, opened by the engine), it would change the old file.
        std::vector<Fence> fences;
        {
            const std::lock_guard hold(state.lock);
            fences = state.standing;
            fences.insert(fences.end(), state.program.begin(), state.program.end());
        }
        for (const Fence& fence : fences)
            if (const auto old = fence.tree->LinkedFile(*linkedFile))
                return FencedWrite{path, *old, fence.label, false, true};
    }
    if (!tree) return std::nullopt;
    FencedWrite fenced{LinkLeadingTo(path), WhereWriteLands(path), label};
    if (fenced.link.empty()) {
        // Reached with no link: inside the tree as it stands, or through a second mount of it.
        const std::string mount = Inside(fenced.landing, tree->path) ? std::string() : MountHolding(fenced.landing);
        fenced.mounted = !mount.empty() && !Inside(tree->path, mount);
        fenced.link = fenced.mounted ? mount : path;
    }
    return fenced;
}

void RequireUnfenced(const std::string& path) {
    const auto fenced = FencedBy(path);
    if (!fenced) return;
    const bool linked = !fenced->mounted && !fenced->sameFile && (fenced->link != path || IsLink(path));
    const std::string where = fenced->sameFile ? fenced->label + "の " + fenced->landing + " と同じファイル（ハードリンク）です。"
                              : fenced->mounted ? fenced->link + " には" + fenced->label + "のフォルダがマウントされています。"
                              : linked          ? fenced->link + " は" + fenced->label + "の " + fenced->landing + " を指すリンクです。"
                                                : fenced->label + "の中にあります。";
    vb::Raise(err::PermissionDenied, "FileSystem",
              "書き込みできません。" + (fenced->link == path && linked ? std::string() : "(" + path + ") ") + where +
                  fenced->label + "には書き込みません。");
}

}  // namespace fsys
