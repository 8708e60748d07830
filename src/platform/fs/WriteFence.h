#pragma once
#include <functional>
#include <optional>
#include <string>

// Where a write really lands, and the folder trees no write may land in.
//
// A name in a folder can be a symbolic link, and so can every folder on the way to it: a write to
// the path lands where the links lead. A folder of a fenced tree can also be reached with no link
// at all, where it is mounted a second time elsewhere (a bind mount, a share mounted twice), and
// the tree can change while the fence stands. So a write is judged by the folder it lands in as it
// stands at that moment: by its identity (device, file number) where it is one of the folders the
// tree held when the fence was raised, else by its place in its file system (device, and path
// below the file system's root, through the table of mounts), which lies in the tree or not,
// whichever mount shows it. A file that is itself a mount is judged as the file it shows. Where
// the system does not tell a folder's place, the folder and those above it are compared with the
// tree's folders by identity; where nothing can tell, the write is refused. What cannot be seen:
// one file system known by two device numbers (a share mounted twice where each mount gets its
// own). The file layer's writes (FileSystem.h) refuse such a write with error 70, naming the link
// or mount that leads there, or why it cannot be judged; nothing else in the program writes a file.
namespace fsys {

// The path a write to `path` lands on: each symbolic link on it followed, folders and the last
// name alike, as the system follows them, ".." applied to the folder it is met in; from the first
// name that does not exist on, the names stay as written. A relative path is taken from the
// current folder.
std::string WhereWriteLands(const std::string& path);

// A symbolic link on the way to a path that the path cannot be followed through.
struct BrokenLink {
    std::string link;      // "" when there is none
    bool tooLong = false;  // it leads through a path longer than the system takes, not to nothing
};
// The first symbolic link on the way to `path`, as met on the way, that leads to nothing (its
// target missing, or a loop of links) or through a path longer than the system takes (a name past
// its limit, or the path as followed past it), whatever lies beyond.
BrokenLink DanglingLinkOn(const std::string& path);

// While it stands, no write of this process lands in a folder of `tree` (the old installation
// during a step); `label` names the tree in messages. Fences may stand one inside another.
class WriteFence {
public:
    explicit WriteFence(const std::string& tree, const std::string& label = "書き込まないフォルダ");
    ~WriteFence();
    WriteFence(const WriteFence&) = delete;
    WriteFence& operator=(const WriteFence&) = delete;
};

// The fence that stands from the moment a folder is first named as the old installation until the
// program ends, beside any WriteFence: a later call fences another tree beside it (every folder
// the user named stays fenced), an empty `tree` lifts them all (after the program's last write).
// Its folders are walked once here; a fence raised later on the same tree takes them from it.
// `turn` stays with the fences until they are lifted: every walk of a fenced tree, here or later,
// runs it every few hundred entries so that a window stays alive over a large tree.
void FenceForProgram(const std::string& tree, const std::string& label, const std::function<void()>& turn = {});

// A write to a path that lands in a fenced tree: the link that leads it there, the deepest on the
// path as written (the path itself where no link does), or, where the tree is reached through a
// mount and no link, the folder it is mounted on (`mounted`); the place it lands and the tree's
// label. A file that is another name of a file of the tree (a hard link) is its own `link`, and
// `landing` the tree's name of it (`sameFile`); a file that is a mount of a file of the tree is
// `mounted` on itself, `landing` the tree's name of the file it shows. A write the fence cannot
// judge is refused all the same, `unseen` saying why.
struct FencedWrite {
    std::string link;
    std::string landing;
    std::string label;
    bool mounted = false;
    bool sameFile = false;
    std::string unseen;
};
// Where a write to `path` lands in a fenced tree; nothing when it lands outside every fence, or
// none stands. A write is judged by the folder that holds its last name (the deepest existing
// folder on its path, links followed) and, where that name exists, by the folder it is or the
// folder of the file it leads to: a name is removed or renamed where it stands, and written
// where its links lead. A file with other names is looked for by its identity among the tree's
// files, listed once (a walk of the tree, the first time such a file is met) and kept as they
// stand from the system's notices of changes to the tree's folders.
std::optional<FencedWrite> FencedBy(const std::string& path);
// Raises error 70 naming the path and the link or mount when a write to `path` would land in a
// fenced tree.
void RequireUnfenced(const std::string& path);

// Test seam: the fence answered as a narrower system answers it. The program leaves it as it is.
struct SystemAnswers {
    // statx names the mount of a name and tells whether it is a mount's root (Linux 5.8 on).
    bool mountOfName = true;
    // /proc/self/fd gives the path of an open folder.
    bool descriptorPaths = true;
    // How many folders may be watched for changes at once; -1 for the system's own limit.
    int folderWatches = -1;
};
void SetSystemAnswers(const SystemAnswers& answers);

}  // namespace fsys
