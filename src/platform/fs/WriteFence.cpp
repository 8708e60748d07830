#include "platform/fs/WriteFence.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/fs/FileSystem.h"
#include "platform/fs/PathNames.h"
#include "platform/vb/VbError.h"

namespace fsys {

namespace {

// The system's own limit on the links it follows in one path, past which it answers ELOOP.
constexpr int kMostLinks = 40;

// How far a path has been followed: `at` holds no link; past a missing name the rest is appended
// as written.
struct Walk {
    std::string at = "/";
    bool missing = false;
    std::string dangling;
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
    }
}

struct Fence {
    std::string tree, open, label;
};

// The fences standing and, while any does, the walks of the folders asked about.
struct Fences {
    std::mutex lock;
    std::vector<Fence> standing;
    std::unordered_map<std::string, Walk> folders;
};

Fences& State() {
    static Fences state;
    return state;
}

// The walk to a folder, kept while a fence stands: a run asks about every file of a folder.
Walk FolderWalk(const std::string& folder) {
    Fences& state = State();
    {
        const std::lock_guard hold(state.lock);
        if (const auto found = state.folders.find(folder); found != state.folders.end()) return found->second;
    }
    Walk walk;
    Follow(walk, NativePath(Absolute(folder)));
    const std::lock_guard hold(state.lock);
    if (!state.standing.empty()) state.folders.emplace(folder, walk);
    return walk;
}

Walk WalkTo(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.find_last_of('/');
    if (slash == std::string::npos) return FolderWalk(trimmed);
    const std::string folder = slash == 0 ? "/" : trimmed.substr(0, slash);
    const std::string name = trimmed.substr(slash + 1);
    Walk walk = FolderWalk(folder);
    if (walk.missing) {
        walk.at = Join(walk.at, name);
        return walk;
    }
    Walk last = walk;
    Follow(last, name);
    // A name that exists only in another form on disk (CP932, "\xHH") is met in that form; a name
    // of ASCII letters has no other.
    const bool otherForms = std::any_of(name.begin(), name.end(), [](char c) { return (c & 0x80) != 0; }) ||
                            HoldsNamesFromBytes(name);
    if (last.missing && last.dangling.empty() && otherForms) {
        const std::string asWritten = Join(walk.at, name);
        const std::string native = NativePath(asWritten);
        if (native != asWritten) {
            last = walk;
            Follow(last, native.substr(native.find_last_of('/') + 1));
        }
    }
    return last;
}

// The deepest link on the way to `path` as it is written: the one a user placed there.
std::string LinkLeadingTo(const std::string& path) {
    for (std::string at = path; at.size() > 1; at = ParentOf(at))
        if (IsLink(at)) return at;
    return path;
}

}  // namespace

std::string WhereWriteLands(const std::string& path) { return WalkTo(path).at; }

std::string DanglingLinkOn(const std::string& path) { return WalkTo(path).dangling; }

WriteFence::WriteFence(const std::string& tree, const std::string& open, const std::string& label) {
    Fence fence{tree.empty() ? std::string() : WhereWriteLands(tree), {}, label};
    if (!open.empty() && !fence.tree.empty()) {
        fence.open = WhereWriteLands(open);
        if (!Inside(fence.open, fence.tree) || fence.open == fence.tree) fence.open.clear();
    }
    Fences& state = State();
    const std::lock_guard hold(state.lock);
    state.standing.push_back(std::move(fence));
}

WriteFence::~WriteFence() {
    Fences& state = State();
    const std::lock_guard hold(state.lock);
    state.standing.pop_back();
    if (state.standing.empty()) state.folders.clear();
}

std::optional<FencedWrite> FencedBy(const std::string& path) {
    Fences& state = State();
    {
        const std::lock_guard hold(state.lock);
        if (state.standing.empty()) return std::nullopt;
    }
    const std::string landing = WhereWriteLands(path);
    std::optional<std::string> label;
    {
        const std::lock_guard hold(state.lock);
        for (const Fence& fence : state.standing) {
            if (fence.tree.empty() || !Inside(landing, fence.tree)) continue;
            if (!fence.open.empty() && Inside(landing, fence.open)) continue;
            label = fence.label;
            break;
        }
    }
    if (!label) return std::nullopt;
    return FencedWrite{LinkLeadingTo(path), landing, *label};
}

void RequireUnfenced(const std::string& path) {
    const auto fenced = FencedBy(path);
    if (!fenced) return;
    const bool linked = fenced->link != path || IsLink(path);
    const std::string where = linked ? fenced->link + " は" + fenced->label + "の " + fenced->landing + " を指すリンクです。"
                                     : fenced->label + "の中にあります。";
    vb::Raise(err::PermissionDenied, "FileSystem",
              "書き込みできません。" + (fenced->link == path && linked ? std::string() : "(" + path + ") ") + where +
                  fenced->label + "には書き込みません。");
}

}  // namespace fsys
